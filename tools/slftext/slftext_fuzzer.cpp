// Any bytes both ways: as a file, its text must build the same bytes again; as text, what
// builds must show as a text that builds the same bytes once more.
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/slftext/text_form.h"

namespace {
void checkRoundTrip(const std::vector<uint8_t>& bytes, FileKind kind) {
  std::vector<uint8_t> back;
  TextError error;
  if (!textToFile(fileToText(bytes, kind), back, error) || back != bytes) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  for (const char* name : {"X.SLF", "X.SET"}) checkRoundTrip(bytes, detectKind(bytes, name));
  std::vector<uint8_t> built;
  TextError error;
  if (textToFile(std::string(data, data + size), built, error)) {
    for (const char* name : {"X.SLF", "X.SET"}) checkRoundTrip(built, detectKind(built, name));
  } else if (error.message.empty()) {
    std::abort();
  }
  return 0;
}
