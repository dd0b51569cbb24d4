#pragma once
// The placeholder text of a field's data area ("XXXX", "###.##", "@D", ".F.").
#include <string>

#include "designer/designer_state.h"

// At most 40 characters, for field i with the type letter `letter`.
std::string fieldTemplate(const Designer& d, int i, char letter);

// What a data area `width` columns wide shows: the template, and a dot in each column the
// template does not reach (a C 50 field's last ten, a date's last six), so that nothing is put
// over a part of the field unseen.
std::string dataAreaText(const Designer& d, int i, int width);
