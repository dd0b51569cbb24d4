#pragma once
// The options menu (main menu O, edit menu O): screen lines, memo style, prompt gap, fields
// per screen, paging by alias, procedure files, author, editor command, the setup file.
#include "designer/designer_state.h"

// NewScreen when the screen lines changed (displayResetPending is then set), else None.
DesignerState secondMenu(Designer& d);
