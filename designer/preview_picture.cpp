/*
 * Formats one stored value the way an xBase PICTURE shows it. pictureText splits the picture into
 * its @ functions and its template, has readFunctions turn the former into flags, and picks a
 * formatter by the value's kind: number for numbers, characters for text and blanks, and short
 * rules in place for dates and logicals. What cannot be read gives no result instead of a partly
 * formatted one.
 */
#include "designer/preview_picture.h"

#include <algorithm>
#include <cctype>

namespace {

// Changes only a to z: bytes above 0x7F, such as accented letters of a code page, pass unchanged.
char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

struct Functions {
  bool upper = false, insert = false, british = false, left = false, blankZero = false;
  int scroll = 0;  // @S n: the window's width
};

// One unknown letter rejects the whole picture, so a new function must be added here before
// pictureText can use it. An empty string is valid and leaves all flags off.
std::optional<Functions> readFunctions(const std::string& f) {
  Functions out;
  for (size_t i = 0; i < f.size(); ++i) {
    switch (upper(f[i])) {
      case '!': out.upper = true; break;
      case 'R': out.insert = true; break;
      case 'E': out.british = true; break;
      case 'B': out.left = true; break;
      case 'Z': out.blankZero = true; break;
      case 'D':
      case 'K':
      case ' ': break;  // @D is the default date form; @K changes only the editing
      case 'S': {
        size_t end = i + 1;
        while (end < f.size() && std::isdigit(static_cast<unsigned char>(f[end]))) ++end;
        // S without a number is rejected. At most four digits are converted, so stoi cannot
        // overflow, yet i moves past all of them: in "S10!" it ends on the 0, and the loop goes on
        // with the "!".
        if (end == i + 1) return std::nullopt;
        out.scroll = std::stoi(f.substr(i + 1, std::min<size_t>(end - i - 1, 4)));
        i = end - 1;
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

bool takesChar(char c) {
  switch (c) {
    case 'X':
    case 'x':
    case 'A':
    case 'a':
    case 'N':
    case 'n':
    case '!':
    case '9':
    case '#':
    case 'L':
    case 'l':
    case 'Y':
    case 'y': return true;
  }
  return false;
}

// With @R, "5551234" in "999-9999" gives "555-1234". Without it the dash uses up the 1, giving
// "555-234 ". Text too short is padded with blanks, and text beyond the template is dropped.
std::string characters(const std::string& text, const std::string& templ, const Functions& fn) {
  std::string out;
  if (templ.empty()) {
    out = text;
  } else {
    size_t k = 0;
    for (char t : templ) {
      if (takesChar(t)) {
        const char c = k < text.size() ? text[k] : ' ';
        ++k;
        out += t == '!' ? upper(c) : c;
      } else {
        out += t;
        if (!fn.insert) ++k;  // without @R a literal stands in the value's place
      }
    }
  }
  if (fn.upper)
    for (char& c : out) c = upper(c);
  return out;
}

std::string number(const std::string& value, const std::string& templ, const Functions& fn) {
  const size_t point = templ.find('.');
  const int places = point == std::string::npos
                         ? 0
                         : static_cast<int>(std::count_if(
                               templ.begin() + static_cast<long>(point) + 1, templ.end(),
                               [](char c) { return c == '9' || c == '#'; }));
  std::string digits = withDecimals(value.empty() ? "0" : value, places);
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  const size_t dot = digits.find('.');
  std::string whole = digits.substr(0, dot),
              fraction = dot == std::string::npos ? "" : digits.substr(dot + 1);
  if (whole == "0" && point != std::string::npos) {
    // ".##" has no place before the point: 0.5 shows as ".50".
    const size_t before =
        static_cast<size_t>(std::count_if(templ.begin(), templ.begin() + static_cast<long>(point),
                                          [](char c) { return c == '9' || c == '#'; }));
    if (before == 0) whole.clear();
  }
  // Tested after the value was brought to the template's places, so @Z goes by the digits that
  // would be shown.
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  std::string out(templ.size(), ' ');
  // The places before the point, filled from the right.
  const size_t end = point == std::string::npos ? templ.size() : point;
  // The sign takes a digit's place: -5 fits "99" but not "9".
  std::string left = (negative ? "-" : "") + whole;
  int k = static_cast<int>(left.size()) - 1;
  char fill = ' ';
  for (size_t i = end; i-- > 0;) {
    const char t = templ[i];
    if (t == '9' || t == '#' || t == '*' || t == '$') {
      if (t == '*' || t == '$') fill = t;
      out[i] = k >= 0 ? left[static_cast<size_t>(k--)] : ' ';
    } else if (t == ',') {
      out[i] = k >= 0 ? ',' : ' ';
    } else {
      out[i] = t;
    }
  }
  // k still at 0 or above means characters were left without a place: 1000 in "999" gives "***".
  if (k >= 0) return std::string(templ.size(), '*');  // does not fit: xBase shows asterisks
  // Only the leading blanks are filled: 5 in "$999" becomes "$$$5".
  if (fill != ' ')
    for (size_t i = 0; i < end && out[i] == ' '; ++i) out[i] = fill;
  if (point != std::string::npos) {
    out[point] = '.';
    size_t f = 0;
    for (size_t i = point + 1; i < templ.size(); ++i) {
      const char t = templ[i];
      out[i] = t == '9' || t == '#' ? (f < fraction.size() ? fraction[f++] : '0') : t;
    }
  }
  if (fn.blankZero && zero) return std::string(templ.size(), ' ');
  // Leading blanks move to the end, so the length stays the same: "  5.00" becomes "5.00  ".
  if (fn.left) {
    const size_t first = out.find_first_not_of(' ');
    if (first != std::string::npos) out = out.substr(first) + std::string(first, ' ');
  }
  return out;
}

}  // namespace

std::optional<std::string> pictureText(const DbfValue& stored, ValueKind kind,
                                       const std::string& picture) {
  std::string functions, templ = picture;
  if (!picture.empty() && picture[0] == '@') {
    // The first blank ends the functions: "@R 999-999" splits into "R" and "999-999", while "@!"
    // leaves the template empty.
    const size_t blank = picture.find(' ');
    functions = picture.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
    templ = blank == std::string::npos ? "" : picture.substr(blank + 1);
  }
  const std::optional<Functions> fn = readFunctions(functions);
  if (!fn) return std::nullopt;
  // A blank stored value is the empty value of the memory variable's type.
  DbfValue empty;
  if (stored.kind == DbfValueKind::Blank) {
    if (kind == ValueKind::Numeric) empty = DbfValue{DbfValueKind::Number, "0", ""};
    if (kind == ValueKind::Logical) empty = DbfValue{DbfValueKind::Logical, "F", ""};
    if (kind == ValueKind::Date) empty = DbfValue{DbfValueKind::Date, "        ", ""};
  }
  // Relies on a default DbfValue being Blank: only the three kinds above replace the stored value.
  // A blank number in "999.99" so shows as "  0.00".
  const DbfValue& value = empty.kind != DbfValueKind::Blank ? empty : stored;
  std::string out;
  switch (value.kind) {
    case DbfValueKind::Number:
      // Without a template there is no width to lay the digits out in, so functions alone leave a
      // number to the caller's plain display.
      if (templ.empty()) return std::nullopt;
      out = number(value.text, templ, *fn);
      break;
    case DbfValueKind::Date: {
      // A date that is not blank must hold eight digits, year first: "19991231" gives "12/31/99",
      // or "31/12/99" with @E.
      const std::string& d = value.text;
      if (d.find_first_not_of(' ') == std::string::npos) {
        out = "  /  /  ";
        break;
      }
      out = fn->british ? d.substr(6, 2) + "/" + d.substr(4, 2) + "/" + d.substr(2, 2)
                        : d.substr(4, 2) + "/" + d.substr(6, 2) + "/" + d.substr(2, 2);
      break;
    }
    case DbfValueKind::Logical: {
      // Only the template's first character counts: Y turns T and F into Y and N, anything else
      // shows the stored letter.
      const char t = templ.empty() ? 'L' : upper(templ[0]);
      out = t == 'Y' ? (value.text == "T" ? "Y" : "N") : value.text;
      break;
    }
    case DbfValueKind::Blank: out = characters("", templ, *fn); break;
    case DbfValueKind::Text: out = characters(value.text, templ, *fn); break;
    default: return std::nullopt;
  }
  // The window only cuts, keeping the left part; a shorter text is not padded, and 0 means no @S
  // was given.
  if (fn->scroll > 0 && static_cast<int>(out.size()) > fn->scroll)
    out.resize(static_cast<size_t>(fn->scroll));
  return out;
}
