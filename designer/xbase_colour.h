#pragma once
// A video attribute as an xBase colour string: "W+/B" (foreground, "+" for the bright half,
// slash, background, "*" for the bright or blinking background of bit 7).
#include <cstdint>
#include <string>

std::string xbaseColour(uint8_t attr);
// "standard,enhanced": the attribute, then its inverse for the active GET or menu option.
std::string xbaseColourPair(uint8_t attr);
