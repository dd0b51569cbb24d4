// Any bytes as a help file shown by the whole viewer on a headless screen, with keys chosen
// by the input: no crash, no read outside a table, the run ends. Byte 0 gives the key count,
// the next bytes are keys, the rest is the file, which lives in a store in memory.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "helpviewer/molven.h"
#include "platform/dos/memory_host_files.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

namespace {

constexpr uint16_t kKeys[16] = {
    0x4800, 0x5000, 0x4B00, 0x4D00,
    0x4900, 0x5100, 0x4700, 0x4F00,  // arrows, PgUp/Dn, Home, End
    0x1C0D, 0x0F09, 0x0F00, 0x3B00,
    0x6800, 0x0E08, 0x1E61, 0x011B,  // Enter, Tab, Shift-Tab, F1, Alt-F1, BS, a, Esc
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string path = "FUZZ.HLP";
  const size_t keyCount = data[0] & 31;
  const size_t keysEnd = 1 + keyCount < size ? 1 + keyCount : size;
  auto files = std::make_shared<MemoryHostFiles>("/fuzz");
  files->putFile(path, data + keysEnd, size - keysEnd);
  HeadlessBackend backend;
  backend.mouseOn = (data[0] & 0x80) != 0;
  auto platform = std::make_unique<Platform>(backend);
  platform->dos.useFiles(files);
  for (size_t i = 1; i < keysEnd; ++i) {
    if ((data[i] & 0xF0) == 0xF0) backend.click(5 + (data[i] & 7) * 9, 5 + (data[i] & 8) * 2);
    else backend.key(kKeys[data[i] & 15]);
  }
  for (int i = 0; i < 4; ++i) backend.key(0x011B);
  std::ostringstream out;
  try {
    runMolven(*platform, {path}, out);
  } catch (const HeadlessInputExhausted&) {
    // The script ended while the viewer waited for more keys.
  }
  return 0;
}
