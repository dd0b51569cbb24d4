#pragma once
// "Repeat titles of another screen": copies of the titles of a chosen screen onto the
// current screen, at the same places, appended behind titleIndex while the table has room.
#include <string_view>

#include "designer/designer_state.h"

void appendTitles(Designer& d);
// The copying alone, from screen `from`; returns how many were appended and counts in
// notCopied the titles the full table could not take.
// Titles already standing on the screen as they are (text and place) are counted in skipped.
int appendTitlesFrom(Designer& d, int from, int* notCopied = nullptr, int* skipped = nullptr);
// A small dialog asking for a screen number; 0 when cancelled, -1 for text that is no number.
int askScreenNumber(Designer& d, std::string_view question, int proposed);
