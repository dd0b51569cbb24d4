/*
 * Turns the text of a field property file into a PropertyFile and back, and checks the values on
 * the way in. The parser takes one line at a time and hands it to the field or area reader, which
 * consumes a string_view from the front through shared helpers; these advance the caller's view,
 * so they must run in the order of the grammar. A bad line is reported with its number and
 * skipped, and reading goes on. quotePropertyValue writes the escapes that quoted decodes, so the
 * two must change together.
 */
#include "common/property_file.h"

#include <algorithm>
#include <charconv>

namespace {

// Counted in bytes after escapes are decoded: 200 pass, 201 do not.
constexpr size_t kMaxValueLength = 200;

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

void skipBlanks(std::string_view& rest) {
  while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
}

// The next blank-separated word (not a quoted value).
std::string_view word(std::string_view& rest) {
  // Gives an empty word at the end of the line; the blank that ends a word stays in rest.
  skipBlanks(rest);
  size_t n = 0;
  while (n < rest.size() && !isBlank(rest[n])) ++n;
  std::string_view w = rest.substr(0, n);
  rest.remove_prefix(n);
  return w;
}

bool toInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: for "12x" from_chars stops at the x, so the end test refuses
  // it. A value too big for int fails through ec.
  return ec == std::errc() && end == text.data() + text.size();
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A quoted value at the start of `rest`; false when it is not one.
bool quoted(std::string_view& rest, std::string& value) {
  value.clear();
  if (rest.empty() || rest.front() != '"') return false;
  size_t i = 1;
  while (i < rest.size()) {
    char c = rest[i];
    if (c == '"') {
      rest.remove_prefix(i + 1);
      // A closing quote needs a blank or the end of the line behind it, so "A"B is refused.
      return rest.empty() || isBlank(rest.front());
    }
    if (c != '\\') {
      value += c;
      ++i;
      continue;
    }
    if (i + 1 >= rest.size()) return false;
    char e = rest[i + 1];
    if (e == '"' || e == '\\') {
      value += e;
      i += 2;
    } else if (e == 'x' && i + 3 < rest.size() && hexDigit(rest[i + 2]) >= 0 &&
               hexDigit(rest[i + 3]) >= 0) {
      // \x41 gives 4 * 16 + 1 = 65, the letter A.
      value += static_cast<char>(hexDigit(rest[i + 2]) * 16 + hexDigit(rest[i + 3]));
      i += 4;
    } else {
      return false;
    }
  }
  return false;
}

// A name as the file writes it: bare, or quoted when it holds a blank, a quote, a backslash,
// an "=" or a byte outside printable ASCII (real tables have names with blanks).
std::string nameToken(std::string_view name) {
  // An empty name is quoted too, as a bare one would vanish from the line.
  bool bare = !name.empty();
  for (unsigned char c : name)
    if (c <= 32 || c > 126 || c == '"' || c == '\\' || c == '=') bare = false;
  return bare ? std::string(name) : quotePropertyValue(name);
}

// The next name: a word, or a quoted text.
bool takeName(std::string_view& rest, std::string& name) {
  skipBlanks(rest);
  if (!rest.empty() && rest.front() == '"') return quoted(rest, name);
  name = std::string(word(rest));
  // True even at the end of the line, with an empty name; the callers test for that.
  return true;
}

bool parseFieldLine(std::string_view rest, FieldPropertyLine& line, std::string& why) {
  if (!toInt(word(rest), line.field) || line.field < 1) {
    why = "a field number is missing";
    return false;
  }
  if (!takeName(rest, line.name) || line.name.empty()) {
    why = "the field name is missing";
    return false;
  }
  for (;;) {
    skipBlanks(rest);
    if (rest.empty()) break;
    // The key is all that stands before the "=", blanks included, so valid ="X" is refused as an
    // unknown property.
    size_t eq = rest.find('=');
    if (eq == std::string_view::npos) {
      why = "key=\"value\" expected";
      return false;
    }
    std::string key(rest.substr(0, eq));
    if (!isPropertyKey(key)) {
      why = "unknown property " + key;
      return false;
    }
    rest.remove_prefix(eq + 1);
    std::string value;
    if (!quoted(rest, value)) {
      why = "the value of " + key + " is not a quoted text";
      return false;
    }
    if (std::string problem = propertyValueProblem(key, value); !problem.empty()) {
      why = key + ": " + problem;
      return false;
    }
    // An empty value is not stored, and the first non-empty value of a repeated key stays.
    if (line.value(key).empty() && !value.empty()) line.values.emplace_back(key, value);
  }
  // The written order, whatever order the line had.
  auto rank = [](const std::string& key) {
    // The position in kPropertyKeys; the keys here have passed isPropertyKey, so the search finds
    // them.
    return std::find(std::begin(kPropertyKeys), std::end(kPropertyKeys), key) -
           std::begin(kPropertyKeys);
  };
  std::stable_sort(line.values.begin(), line.values.end(),
                   [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
  return true;
}

bool parseAreaLine(std::string_view rest, WorkAreaLine& line, std::string& why) {
  if (!toInt(word(rest), line.area) || line.area < 1 || line.area > 26) {
    why = "a work area 1 to 26 is expected";
    return false;
  }
  const bool named = takeName(rest, line.alias);
  // quoted does not skip blanks itself, so this must come before it.
  skipBlanks(rest);
  if (!named || line.alias.empty() || !quoted(rest, line.file) || line.file.empty()) {
    why = "area N ALIAS \"FILE\" expected";
    return false;
  }
  skipBlanks(rest);
  if (!rest.empty()) {
    why = "more than area N ALIAS \"FILE\"";
    return false;
  }
  return true;
}

}  // namespace

bool isPropertyKey(std::string_view key) {
  return std::find(std::begin(kPropertyKeys), std::end(kPropertyKeys), key) !=
         std::end(kPropertyKeys);
}

// These values get the bracket, quote and comment checks of propertyValueProblem; for the others,
// length and control characters alone count.
bool isExpressionKey(std::string_view key) {
  return key == "valid" || key == "when" || key == "rangelow" || key == "rangehigh";
}

std::string FieldPropertyLine::value(std::string_view key) const {
  for (const auto& [k, v] : values)
    if (k == key) return v;
  // A missing key and an empty value look alike to the caller.
  return {};
}

std::string quotePropertyValue(std::string_view value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "\"";
  // unsigned char keeps bytes above 127 positive, so that the shift below stays within the 16 hex
  // digits: 0x84 is written as \x84.
  for (unsigned char c : value) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 32 || c > 126) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string propertyFileText(const PropertyFile& file) {
  std::string out =
      "* Kovar field properties: one field a line, beside the layout of the same name.\r\n";
  for (const WorkAreaLine& a : file.areas)
    out += "area " + std::to_string(a.area) + " " + nameToken(a.alias) + " " +
           quotePropertyValue(a.file) + "\r\n";
  for (const FieldPropertyLine& f : file.fields) {
    // A field without values has nothing to record, so it gets no line and is absent when the text
    // is read back.
    if (f.values.empty()) continue;
    out += "field " + std::to_string(f.field) + " " + nameToken(f.name);
    for (const auto& [key, value] : f.values) out += " " + key + "=" + quotePropertyValue(value);
    out += "\r\n";
  }
  return out;
}

bool parsePropertyFile(std::string_view text, PropertyFile& out,
                       std::vector<PropertyFileError>& errors) {
  // Old contents go, while errors is appended to.
  out = PropertyFile{};
  bool allRead = true;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a line feed; then the rest of the text is the line, and emptying the
    // view ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Blank and comment lines count too, so that the number in an error matches the line in the
    // file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view rest = line;
    skipBlanks(rest);
    // A lone 0x1A, the DOS end-of-file mark, is passed over like a blank line.
    if (rest.empty() || rest.front() == '*' || (rest.size() == 1 && rest.front() == '\x1A'))
      continue;
    std::string_view kind = word(rest);
    std::string why;
    if (kind == "field") {
      FieldPropertyLine f;
      if (parseFieldLine(rest, f, why)) {
        // A later line for the same field takes its place.
        auto same = std::find_if(out.fields.begin(), out.fields.end(),
                                 [&](const FieldPropertyLine& g) { return g.field == f.field; });
        if (same != out.fields.end()) *same = std::move(f);
        else out.fields.push_back(std::move(f));
        continue;
      }
    } else if (kind == "area") {
      WorkAreaLine a;
      if (parseAreaLine(rest, a, why)) {
        // Kept in file order, repeats included.
        out.areas.push_back(std::move(a));
        continue;
      }
    } else {
      why = "a line starts with field, area or *";
    }
    // Reached by failed lines alone, since the successful ones have gone on to the next line.
    errors.push_back({number, why});
    allRead = false;
  }
  std::sort(
      out.fields.begin(), out.fields.end(),
      [](const FieldPropertyLine& a, const FieldPropertyLine& b) { return a.field < b.field; });
  return allRead;
}

// Returns the problem as text, or an empty string when none is found. Expression values are
// scanned once with a stack of open brackets; while a quote is open, characters up to the matching
// one are passed over, so a ";" or ")" inside a quoted text raises no problem.
std::string propertyValueProblem(std::string_view key, std::string_view value) {
  if (value.size() > kMaxValueLength)
    return "longer than " + std::to_string(kMaxValueLength) + " characters";
  // Bytes above 127 pass, while a tab is refused like a line end.
  for (unsigned char c : value)
    if (c < 32 || c == 127) return "a control character (a line end) cannot stand in the code";
  if (!isExpressionKey(key)) return {};
  std::string open;  // the brackets not closed yet, innermost last
  char quote = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (quote != 0) {
      // The same mark must close the text: in "it's" the apostrophe is plain text.
      if (c == quote) quote = 0;
      continue;
    }
    // The '\0' at the end keeps the two-character tests from reading past the value.
    const char next = i + 1 < value.size() ? value[i + 1] : '\0';
    switch (c) {
      case '"':
      case '\'': quote = c; break;
      case '(':
      case '[':
      case '{': open += c; break;
      case ')':
      case ']':
      case '}': {
        const char want = c == ')' ? '(' : c == ']' ? '[' : '{';
        // In "(]" the innermost open bracket is "(" where "]" wants "[", so "]" is reported.
        if (open.empty() || open.back() != want) return std::string("unbalanced ") + c;
        open.pop_back();
        break;
      }
      case ';': return "a ';' outside quotes would end the line";
      case '/':
        if (next == '/' || next == '*') return "a comment mark outside quotes would end the line";
        break;
      case '*':
        if (next == '/') return "a comment mark outside quotes would end the line";
        break;
      case '&':
        if (next == '&') return "a comment mark outside quotes would end the line";
        break;
      default: break;
    }
  }
  if (quote != 0) return std::string("unbalanced ") + quote;
  // The innermost open bracket is named: "(a[1" gives "unbalanced [".
  if (!open.empty()) return std::string("unbalanced ") + open.back();
  return {};
}
