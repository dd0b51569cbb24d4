#pragma once
// The properties of the layout's fields as the designer holds them, beside the layout (they
// live in NAME.SLP, not in the layout file), and the tables the layout's work areas open.
#include <vector>

#include "common/layout.h"
#include "common/property_file.h"
#include "designer/field_properties.h"

struct LayoutProperties {
  std::vector<FieldProperties> fields =
      std::vector<FieldProperties>(kMaxFields + 1);  // [f], 1-based
  std::vector<WorkAreaLine> areas;                   // as NAME.SLP kept them

  FieldProperties& of(int field) { return fields[static_cast<size_t>(validField(field))]; }
  const FieldProperties& of(int field) const {
    return fields[static_cast<size_t>(validField(field))];
  }
  bool anyField() const {
    for (const FieldProperties& p : fields)
      if (!p.empty()) return true;
    return false;
  }
  void clear() {
    for (FieldProperties& p : fields) p = FieldProperties{};
    areas.clear();
  }

 private:
  static int validField(int f) { return f >= 1 && f <= kMaxFields ? f : 0; }  // 0: a spare entry
};
