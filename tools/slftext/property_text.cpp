/*
 * Finds the property file that belongs beside a layout and prints its content as prefixed lines:
 * the text is parsed, written out again from the parsed form, and split at each CR LF.
 */
#include "tools/slftext/property_text.h"

#include <string_view>

std::string companionPropertyPath(const std::string& layoutPath) {
  const size_t dot = layoutPath.find_last_of('.');
  const size_t slash = layoutPath.find_last_of("/\\");
  // In "dir.x/NOEXT" the last dot comes before the last slash, so it belongs to a directory.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  // The first letter after the dot decides the case alone.
  const bool lower =
      dot + 1 < layoutPath.size() && layoutPath[dot + 1] >= 'a' && layoutPath[dot + 1] <= 'z';
  return layoutPath.substr(0, dot) + (lower ? ".slp" : ".SLP");
}

std::string propertyLines(const std::string& text, const std::string& prefix,
                          std::vector<PropertyFileError>& errors) {
  PropertyFile file;
  parsePropertyFile(text, file, errors);
  std::string lines = propertyFileText(file);
  std::string out;
  size_t pos = 0;
  bool first = true;
  while (pos < lines.size()) {
    size_t end = lines.find("\r\n", pos);
    if (end == std::string::npos) end = lines.size();
    if (!first)
      out += prefix + lines.substr(pos, end - pos) + "\n";  // the file's own comment line stays out
    first = false;
    pos = end + 2;
  }
  return out;
}
