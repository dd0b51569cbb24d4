#pragma once
// The viewer's eight colours and the colour parameter that changes four of them.
#include <array>
#include <cstdint>
#include <string>

namespace help_colour {
constexpr int Frame = 0, Text = 1, Title = 2, SelectedXref = 3, Xref = 4;
constexpr int Style1 = 5, Style2 = 6, Style3 = 7;
}  // namespace help_colour

using HelpColours = std::array<uint8_t, 8>;

HelpColours defaultHelpColours();

// Fields of three decimal digits at positions 1, 4, 7 and 10: frame and title, text,
// style 1, selected cross-reference. An empty text keeps every default; a field that is
// missing or not a number from 0 to 255 keeps its entry's default.
HelpColours helpColoursFrom(const std::string& parameter);
