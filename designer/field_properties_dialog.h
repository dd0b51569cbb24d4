#pragma once
// F6 on the canvas (and Screen / Field properties in the edit menu): the properties of the
// field under the edit cursor in a dialog, one line each. A value that would break the
// generated code is refused with a message naming it, and the dialog stays on that line.
#include <string>

#include "designer/designer_state.h"
#include "designer/field_properties.h"

// The field whose data area or prompt lies under the edit cursor on the current screen; 0.
int fieldAtEditCursor(const Designer& d);
// The dialog for field f: true when the user kept a change (the table holds it).
bool editFieldProperties(Designer& d, int field);
// F6: the dialog for the field under the cursor, or a message that there is none.
void fieldPropertiesAtCursor(Designer& d);
// The PICTURE the field's kind gives when none is set (what the dialog proposes).
std::string defaultPicture(const LayoutField& field);
