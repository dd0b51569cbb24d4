// Any bytes as a field properties file (NAME.SLP): no crash; every value kept is one the
// generated code can take; what was read writes a text that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/property_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  PropertyFile file;
  std::vector<PropertyFileError> errors;
  parsePropertyFile(text, file, errors);
  for (const FieldPropertyLine& line : file.fields)
    for (const auto& [key, value] : line.values)
      if (!isPropertyKey(key) || value.empty() || !propertyValueProblem(key, value).empty())
        std::abort();
  const std::string written = propertyFileText(file);
  PropertyFile again;
  std::vector<PropertyFileError> none;
  if (!parsePropertyFile(written, again, none) || propertyFileText(again) != written) std::abort();
  return 0;
}
