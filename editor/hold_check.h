#pragma once
// Whether the edit buffer can hold a file's text unchanged: it ends the text at the first
// 0x1A, breaks lines longer than the editor's lines when the cursor enters them, and writes
// one kind of line end. A file it cannot hold opens read-only, with the reason.
#include <string>
#include <string_view>

struct HoldProblem {
  std::string why;         // "line 3 has 1,638 characters; ...: opened read-only"
  std::string savingWill;  // what a save after editing changes, for the question
  bool any() const { return !why.empty(); }
};

// text: the file as CP437 bytes, line ends as in the file.
HoldProblem checkHeldUnchanged(std::string_view text, int maxLineLength);

// 1638 -> "1,638".
std::string withThousands(long value);
