#pragma once
// What a user may set for one field beyond its kind: every member empty means the field is
// generated as its kind alone gives it.
#include <string>

struct FieldProperties {
  std::string picture;    // a template that replaces the kind's ("99/99/99", "!XXXX")
  std::string functions;  // picture functions put before the template ("@!", "@K", "@S20")
  std::string valid;      // an xBase expression, written as it stands
  std::string when;       // an xBase expression, written as it stands
  std::string rangeLow;   // RANGE bounds: xBase expressions, both needed for the clause
  std::string rangeHigh;
  std::string colour;   // an xBase colour string ("W+/B,N/W"), written quoted
  std::string message;  // a text shown while the GET is active, written quoted

  bool empty() const {
    return picture.empty() && functions.empty() && valid.empty() && when.empty() &&
           rangeLow.empty() && rangeHigh.empty() && colour.empty() && message.empty();
  }
};
