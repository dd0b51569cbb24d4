/*
 * Looks through a file's bytes for what the edit buffer would not keep, and words the findings for
 * the user. One pass over the text before the end mark gathers line numbers and counts; the
 * messages are built afterwards in a fixed order: end mark, NUL, long lines, mixed line ends. That
 * order matters, because the first finding becomes the reason shown while each one adds to the
 * list of changes.
 */
#include "editor/hold_check.h"

#include <algorithm>

namespace {

constexpr char kEndMark = 0x1A;

std::string lineName(long line) {
  return "line " + withThousands(line);
}

}  // namespace

std::string withThousands(long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  // A comma goes in wherever a multiple of three digits is left: in 1638 that is at i = 1, with
  // three to come.
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return value < 0 ? "-" + out : out;
}

HoldProblem checkHeldUnchanged(std::string_view text, int maxLineLength) {
  HoldProblem p;
  // The reason shown is the first found; what saving changes lists every one.
  auto add = [&p](const std::string& why, const std::string& change) {
    if (p.why.empty()) p.why = why;
    p.savingWill += (p.savingWill.empty() ? "" : " ") + change;
  };
  const size_t mark = text.find(kEndMark);
  // An end mark as the very last byte hides nothing and is no problem.
  if (mark != std::string_view::npos && mark + 1 < text.size()) {
    long line = 1 + static_cast<long>(
                        std::count(text.begin(), text.begin() + static_cast<long>(mark), '\n'));
    add(lineName(line) + " holds a 0x1A byte, where this editor's text ends: opened read-only",
        "Saving drops the 0x1A on " + lineName(line) + " and the " +
            withThousands(static_cast<long>(text.size() - mark - 1)) + " bytes after it.");
  }
  // Without a mark, find gives npos and min picks the whole text.
  const std::string_view body = text.substr(0, std::min(mark, text.size()));

  long line = 1, longLine = 0, longLength = 0, longCount = 0, nulLine = 0;
  long firstBare = 0, firstPair = 0, bare = 0, pairs = 0;
  size_t start = 0;
  // Running one step past the last byte lets a final line without a line end be measured too.
  for (size_t i = 0; i <= body.size(); ++i) {
    if (i < body.size() && body[i] == '\0' && nulLine == 0) nulLine = line;
    if (i < body.size() && body[i] != '\n') continue;
    bool pair = i > start && body[i - 1] == '\r' && i < body.size();
    // For "ab" with CR LF, i - start is 3 and the CR is taken off, leaving 2.
    long length = static_cast<long>(i - start) - (pair ? 1 : 0);
    if (length > maxLineLength) {
      ++longCount;
      if (longLine == 0) {
        longLine = line;
        longLength = length;
      }
    }
    if (i < body.size()) {
      if (pair) {
        ++pairs;
        if (!firstPair) firstPair = line;
      } else {
        ++bare;
        if (!firstBare) firstBare = line;
      }
    }
    start = i + 1;
    ++line;
  }
  if (nulLine)
    add(lineName(nulLine) + " holds a NUL byte: this is no text file: opened read-only",
        "Saving keeps its NUL bytes.");
  if (longLine) {
    const std::string head =
        lineName(longLine) + " has " + withThousands(longLength) + " characters; ";
    const std::string tail = "lines hold " + std::to_string(maxLineLength) + ": opened read-only";
    std::string why = head + "this editor's " + tail;
    if (why.size() > 80) why = head + tail;  // the message line has 80 columns
    add(why, "Lines over " + std::to_string(maxLineLength) + " characters (" +
                 withThousands(longCount) + ") are broken where the cursor enters.");
  }
  if (bare > 0 && pairs > 0) {
    if (bare > pairs)
      add(lineName(firstPair) + " ends in CR LF, most lines in LF alone: opened read-only",
          "Saving ends the " + withThousands(pairs) +
              (pairs == 1 ? " CR LF line" : " CR LF lines") + " in LF alone.");
    else
      add(lineName(firstBare) + " ends in LF alone, most lines in CR LF: opened read-only",
          "Saving ends the " + withThousands(bare) + (bare == 1 ? " LF line" : " LF lines") +
              " in CR LF.");
  }
  return p;
}
