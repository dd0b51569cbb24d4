#pragma once
// The timed message box: a framed box on rows 21 to 23, centred on column 40, that stays
// time x messageTimeFactor ms or until a key or mouse button (which is consumed), then puts
// the screen back. Without a display (a batch program run from a script) the text goes to
// standard error as one line instead.
#include <cstdint>
#include <string_view>

#include "common/designer_settings.h"

class Platform;
namespace kit {
class Kit;
}

// Colours from monoColours / messageColours[1..2], the factor from messageTimeFactor.
void showMessage(kit::Kit& kit, const DesignerSettings& settings, std::string_view text,
                 uint16_t time, bool stopOnKey);
// For programs without a kit of their own (the converters): a kit is made for the call.
void showMessage(Platform& platform, const DesignerSettings& settings, std::string_view text,
                 uint16_t time, bool stopOnKey);
