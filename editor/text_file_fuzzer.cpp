// Any bytes as a text file: the loader keeps within its buffer and marks the end, a pure LF
// file comes back byte for byte, and the whole editor then runs over the
// text with keys chosen by the input (moves, typing, deleting, reformatting, saving).
// Layout of the input: byte 0 picks the buffer size and the key count, the next bytes are
// keys, the rest is the file. The files live in a store in memory.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editor/tavire.h"
#include "editor/text_file.h"
#include "platform/dos/memory_host_files.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

namespace {

constexpr uint16_t kKeys[32] = {
    0x4800, 0x5000, 0x4B00, 0x4D00,
    0x4700, 0x4F00, 0x4900, 0x5100,  // arrows, Home, End, PgUp/Dn
    0x7600, 0x8400, 0x7700, 0x7500,
    0x7300, 0x7400, 0x5200, 0x5300,  // Ctrl moves, Ins, Del
    0x1C0D, 0x0E08, 0x0F09, 0x1E61,
    0x3920, 0x1519, 0x3002, 0x1414,  // Enter, BS, Tab, a, space, ^Y ^B ^T
    0x260C, 0x1910, 0x250B, 0x1011,
    0x2D78, 0x3C00, 0x1312, 0x1615,  // ^L ^P ^K ^Q x F2 ^R ^U
};

bool has(const uint8_t* d, size_t n, uint8_t c) {
  return std::memchr(d, c, n) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string path = "T.TXT";
  const size_t keyCount = data[0] & 31;
  const uint16_t bufferSize =
      (data[0] & 0x80) ? 65521 : static_cast<uint16_t>(64 + (data[0] & 0x60) * 8);
  const size_t keysEnd = 1 + keyCount < size ? 1 + keyCount : size;
  const uint8_t* text = data + keysEnd;
  const size_t textSize = size - keysEnd;
  auto files = std::make_shared<MemoryHostFiles>("/fuzz");
  files->putFile(path, text, textSize);

  // The loader alone, in a buffer of exactly its size.
  {
    Dos dos;
    dos.useFiles(files);
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[bufferSize]);
    const TextLoad r = LoadTextFile(dos, {.name = path, .capacity = bufferSize}, buffer.get());
    const TextFileForm& form = r.form;
    const LineEnds ends = form.lineEnds;
    if (r.loaded()) {
      const void* mark = std::memchr(buffer.get(), 0x1A, bufferSize);
      if (!mark) std::abort();
      const size_t held = static_cast<size_t>(static_cast<const uint8_t*>(mark) - buffer.get());
      const bool noEof = !has(text, textSize, 0x1A);
      const bool noCr = !has(text, textSize, '\r');
      if (noEof && noCr && ends == LineEnds::Lf) {
        // A bare LF file: held with CR LF, written back as it was.
        EditorState s;
        s.Buffer.assign(std::string_view(reinterpret_cast<const char*>(buffer.get()), held + 1));
        s.BufferSize = bufferSize;
        s.TextLength = static_cast<uint32_t>(held + 1);
        applyForm(s, form);
        const std::string back = textFileBytes(s);
        if (back != std::string(reinterpret_cast<const char*>(text), textSize)) std::abort();
      }
    } else if (r.code != TextLoadCode::TooLarge) {
      std::abort();
    }
  }

  // The whole editor over the file.
  HeadlessBackend backend;
  auto platform = std::make_unique<Platform>(backend);
  platform->dos.useFiles(files);
  for (size_t i = 1; i < keysEnd; ++i) backend.key(kKeys[data[i] & 31]);
  backend.key(0x011B);
  std::ostringstream out, err;
  try {
    runTavire(*platform, {path}, out, err);
  } catch (const HeadlessInputExhausted&) {
    // The script ended while the editor waited for more keys.
  }
  return 0;
}
