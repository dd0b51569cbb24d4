#pragma once
// Paints one screen of the layout as the generated code shows it, filled from a record. What
// does not change from record to record (boxes, titles, prompts, where every table and field
// is, what overlaps) is worked out once; paging then paints the data areas and memo windows
// alone.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/code_pages.h"
#include "common/dbf_values.h"
#include "designer/designer_state.h"
#include "designer/preview_values.h"
#include "designer/screen_code_generator.h"

class PreviewTables;
struct PreviewTable;
struct DbfColumn;

struct PreviewRect {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool empty() const { return right < left || bottom < top; }
  bool meets(const PreviewRect& o) const {
    return !empty() && !o.empty() && left <= o.right && o.left <= right && top <= o.bottom &&
           o.top <= bottom;
  }
};

class PreviewPainter {
 public:
  // A PICTURE among a field's properties formats its value: the designer's own (NAME.SLP),
  // or those `propsOf` gives.
  PreviewPainter(Designer& d, PreviewTables& tables, FieldPropertiesLookup propsOf = {});

  // The fields in GET order (row, then column; memo fields are no GET).
  const std::vector<int>& getOrder() const { return getOrder_; }
  // The table of the first GET that has one (else of any field), or null.
  PreviewTable* mainTable() const { return main_; }

  // The whole screen; returns what does not fit and what cannot be shown, in screen order.
  std::vector<std::string> paint(uint32_t record, bool showOrder, bool showFit);
  // The values of another record over a screen `paint` painted, with the same marks.
  std::vector<std::string> paintRecord(uint32_t record, bool showOrder, bool showFit);

 private:
  struct Field {
    int f = 0;
    PreviewRect area, memo;  // memo: the memo window's frame, as the screen code draws it
    bool isMemo = false;
    std::string picture;  // a PICTURE the field's properties set (the GET's whole picture)
    PreviewTable* table = nullptr;
    const DbfColumn* column = nullptr;
    std::string why;            // the template shows: why
    code_pages::CellMap cells;  // the table's code page
    DbfValue value;             // the last one decoded (its text buffer is used again)
  };
  void paintStatic();
  void paintValues(uint32_t record, std::vector<std::string>& problems,
                   std::vector<PreviewRect>& marks);
  std::vector<std::string> finish(uint32_t record, bool showOrder, bool showFit);

  Designer& d_;
  PreviewTables& tables_;
  FieldPropertiesLookup propsOf_;
  std::vector<Field> fields_;
  std::vector<int> getOrder_;
  PreviewTable* main_ = nullptr;
  std::vector<std::string> staticProblems_;
  std::vector<PreviewRect> staticMarks_;
  std::unique_ptr<ShownValue> shown_holder_ = std::make_unique<ShownValue>();
  ShownValue& shown_ = *shown_holder_;
};
