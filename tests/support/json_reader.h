/*
 * A recursive descent parser over one text with a single read position. parse() calls value(),
 * which looks at the next character, builds the matching kind and calls itself for array items and
 * object members. Errors are not thrown from the grammar checks but gathered in ok, so callers
 * look at ok before they trust the tree, which may hold what was built before the error.
 */
#pragma once
// A small JSON reader for tests that compare with reference dumps: objects, arrays,
// strings (UTF-8, \u escapes with surrogates), numbers (kept as their text), true, false,
// null. Malformed input gives a null value and `ok` false.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

struct Json {
  enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
  bool boolean = false;
  std::string text;  // String: UTF-8; Number: as written
  std::vector<Json> items;
  std::map<std::string, Json> members;

  const Json& operator[](const std::string& key) const {
    // One shared null value answers for a missing key, so a chain such as j["a"]["b"] needs no
    // check at each step.
    static const Json none;
    auto it = members.find(key);
    return it == members.end() ? none : it->second;
  }
  // Tells an absent key from one whose value is null; operator[] gives a null value for both.
  bool has(const std::string& key) const { return members.count(key) != 0; }
};

// Meant for one parse: neither the position nor ok is set back.
class JsonReader {
 public:
  // Keeps a view: the text must outlive the reader.
  explicit JsonReader(std::string_view s) : s_(s) {}
  bool ok = true;

  Json parse() {
    Json v = value();
    space();
    // Anything but white space after the first value is an error, as in "1 2".
    if (i_ != s_.size()) ok = false;
    return v;
  }

 private:
  void space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
      ++i_;
  }
  // Skips white space first, and leaves the position on the next other character when it is not c.
  bool take(char c) {
    space();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  // Appends one code point as one to four bytes; 0xE9 becomes C3 A9.
  static void utf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  unsigned hex4() {
    if (i_ + 4 > s_.size()) {
      ok = false;
      return 0;
    }
    unsigned v = static_cast<unsigned>(std::stoul(std::string(s_.substr(i_, 4)), nullptr, 16));
    i_ += 4;
    return v;
  }
  // Starts just after the opening quote, which the caller has taken, and ends after the closing
  // one.
  std::string string() {
    std::string out;
    while (i_ < s_.size() && s_[i_] != '"') {
      char c = s_[i_++];
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) break;
      char e = s_[i_++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
          unsigned cp = hex4();
          // A high surrogate joins the escape after it: D83D and DE00 give 0x10000 + 0xF400 +
          // 0x200 = 0x1F600.
          if (cp >= 0xD800 && cp < 0xDC00 && i_ + 1 < s_.size() && s_[i_] == '\\' &&
              s_[i_ + 1] == 'u') {
            i_ += 2;
            unsigned low = hex4();
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          utf8(out, cp);
          break;
        }
        // Covers the quote, backslash and slash, which stand for themselves.
        default: out += e; break;
      }
    }
    if (i_ < s_.size()) ++i_;
    else ok = false;
    return out;
  }
  Json value() {
    Json v;
    space();
    if (i_ >= s_.size()) {
      ok = false;
      return v;
    }
    char c = s_[i_];
    if (c == '{') {
      ++i_;
      v.kind = Json::Object;
      if (take('}')) return v;
      do {
        if (!take('"')) {
          ok = false;
          return v;
        }
        std::string key = string();
        if (!take(':')) ok = false;
        // A repeated key keeps its last value.
        v.members[key] = value();
      } while (ok && take(','));
      if (!take('}')) ok = false;
    } else if (c == '[') {
      ++i_;
      v.kind = Json::Array;
      if (take(']')) return v;
      do v.items.push_back(value());
      while (ok && take(','));
      if (!take(']')) ok = false;
    } else if (c == '"') {
      ++i_;
      v.kind = Json::String;
      v.text = string();
    } else if (s_.substr(i_, 4) == "true") {
      i_ += 4;
      v.kind = Json::Bool;
      v.boolean = true;
    } else if (s_.substr(i_, 5) == "false") {
      i_ += 5;
      v.kind = Json::Bool;
    } else if (s_.substr(i_, 4) == "null") {
      i_ += 4;
    } else {
      size_t start = i_;
      while (i_ < s_.size() &&
             std::string_view("+-0123456789.eE").find(s_[i_]) != std::string_view::npos)
        ++i_;
      // No number character here means no value starts here, which also catches the trailing comma
      // in "[1,]".
      if (start == i_) ok = false;
      v.kind = Json::Number;
      v.text = std::string(s_.substr(start, i_ - start));
    }
    return v;
  }

  std::string_view s_;
  size_t i_ = 0;
};

}  // namespace testkit
