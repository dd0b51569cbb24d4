#include "helpviewer/help_options.h"

#include <cctype>

namespace {
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// Decimal number with an optional sign; false when it is not one.
bool parseNumber(const std::string& text, long& value) {
  std::string s = trimmed(text);
  if (s.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    i = 1;
  }
  if (i >= s.size()) return false;
  long v = 0;
  // The value stops growing once it reaches 1000000, so a long row of digits cannot overflow and
  // still ends far above the topic limit. The remaining characters are checked all the same.
  for (; i < s.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    if (v < 1000000) v = v * 10 + (s[i] - '0');
  }
  value = negative ? -v : v;
  return true;
}
}  // namespace

MolvenOptions parseMolvenArgs(const std::vector<std::string>& args) {
  MolvenOptions o;
  auto param = [&args](size_t n) {
    return n >= 1 && n <= args.size() ? args[n - 1] : std::string();
  };
  const std::string first = upper(param(1));
  if (first == "/?") {
    o.usage = true;
    return o;
  }
  std::string name, topicText;
  if (first == "TRUE" || first == "FALSE" || first == "NOESC") {
    o.indexFirst = first == "TRUE";
    o.noEsc = first == "NOESC";
    topicText = param(2);
    name = param(3);
  } else {
    // "molven FILE TOPIC" opens at the topic (Esc then gives the index); without a topic the
    // index comes first.
    name = param(1);
    topicText = param(2);
    o.indexFirst = trimmed(topicText).empty();
  }
  o.silent = upper(param(4)) == "SILENT";
  o.colours = param(o.silent ? 5 : 4).substr(0, 15);

  long number = 1;
  if (!parseNumber(topicText, number)) number = 1;
  // Negative numbers count as very large ones, as a 16-bit word would hold them. The limit is
  // the help compiler's highest topic number.
  if (number < 0 || number > kMaxTopicNumber) {
    o.usage = true;
    o.badTopic = true;
    return o;
  }
  o.topic = static_cast<int>(number);

  name = trimmed(name);
  if (!name.empty()) o.fileName = name;
  return o;
}

std::vector<std::string> molvenUsageLines() {
  return {"MOLVEN  <showindex> <topicno> <helpfile>",
          "",
          "        showindex = true/false/noesc",
          "        topicno   = 1 +",
          "Or:",
          "MOLVEN  <helpfile>"};
}
