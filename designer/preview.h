#pragma once
// "Try the screen" (F7 on the canvas, Screen menu T): the current screen as the generated
// code will show it, its fields filled from the records of their tables. PgDn / PgUp next and
// previous record, Ctrl-PgUp / Ctrl-PgDn first and last, G a record number, O the GET order
// as numbers on the fields, F marks and lists what does not fit, S hides the status row, F1
// help, Esc back to the canvas exactly as it was. Nothing of the layout changes and no table
// is written.
#include <string>
#include <vector>

#include "designer/designer_state.h"
#include "designer/screen_code_generator.h"

class PreviewTables;
struct PreviewTable;

struct PreviewState {
  uint32_t record = 1;  // of the screen's main table (the first GET's)
  bool showOrder = false;
  bool showFit = false;
  bool statusShown = true;
};

// Paints the current screen filled from record `state.record` (see PreviewPainter); returns
// the lines saying what does not fit and what cannot be shown (a missing table, a field not
// in its table, a damaged value). A PICTURE among a field's properties (the designer's, or
// those `propsOf` gives) formats its value.
std::vector<std::string> paintPreview(Designer& d, PreviewTables& tables, const PreviewState& state,
                                      const FieldPropertiesLookup& propsOf = {});

// The status row's text: the main table, record n of count, "deleted".
std::string previewStatus(PreviewTable* mainTable, const PreviewState& state);
// The same into `text` (its buffer used again).
void previewStatus(PreviewTable* mainTable, const PreviewState& state, std::string& text);

// The whole preview, until Esc; the screen, cursor and mouse as they were afterwards.
void runPreview(Designer& d);
