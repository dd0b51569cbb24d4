#pragma once
// A value as a GET or SAY with a PICTURE shows it: the functions @! (upper case), @S n (a
// window n wide), @R (literals put in), @D, @E, @B, @Z, @K and a template of 9 # for digits,
// . for the decimal point, , between thousands, * and $ filling the blanks before a number,
// X A N ! 9 # for any character (! upper case), L and Y for logicals; other characters of a
// template stand as they are.
#include <optional>
#include <string>

#include "common/dbf_values.h"
#include "designer/field_kinds.h"

// The text shown for a stored value of a field whose memory variable is of `kind` (a blank
// number shows as 0, as the variable holds it), or none for a picture this does not read:
// the caller then shows the value plainly.
std::optional<std::string> pictureText(const DbfValue& value, ValueKind kind,
                                       const std::string& picture);
