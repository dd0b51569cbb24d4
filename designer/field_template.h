#pragma once
// The placeholder text of a field's data area ("XXXX", "###.##", "@D", ".F.").
#include <string>

#include "designer/designer_state.h"

// At most 40 characters, for field i with the type letter `letter`.
std::string fieldTemplate(const Designer& d, int i, char letter);
