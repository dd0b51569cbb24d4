// Any key table and any keystrokes: ReadCommand never reads outside the table, always decides
// within a bounded number of keys, and BindKeys keeps a table that walks to its end.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/command_table.h"
#include "editor/editor_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  size_t pos = 1;
  KeyTable table = defaultEditorKeyTable();
  if (mode & 1) {
    // A raw table from the input: whatever a damaged table might hold.
    const size_t n = size - pos < KeyTable::kCapacity ? size - pos : KeyTable::kCapacity;
    const size_t take = n < (mode >> 1) ? n : (mode >> 1);
    table.bytes.fill(0);
    std::memcpy(table.bytes.data(), data + pos, take);
    pos += take;
  } else {
    // Bindings made from the input: 1 + count + 2 key words each.
    const int bindings = (mode >> 1) & 15;
    for (int b = 0; b < bindings && pos + 5 <= size; ++b, pos += 5) {
      const uint16_t k1 = static_cast<uint16_t>(data[pos + 1] | data[pos + 2] << 8);
      const uint16_t k2 = static_cast<uint16_t>(data[pos + 3] | data[pos + 4] << 8);
      BindKeys(table, KeyTable::kCapacity, data[pos], (data[pos] & 1) + 1, k1, k2);
    }
    if (keyTableUsed(table) >= KeyTable::kCapacity) std::abort();
    if (keyTableEntries(table) < 0) std::abort();
  }

  // The keystrokes: 16-bit words; once they run out the reader gives Esc.
  size_t readsThisCall = 0;
  const KeyReader reader = [&]() -> uint16_t {
    ++readsThisCall;
    if (pos + 2 > size) return 0x011B;
    const uint16_t k = static_cast<uint16_t>(data[pos] | data[pos + 1] << 8);
    pos += 2;
    return k;
  };
  for (int call = 0; call < 64 && pos + 2 <= size; ++call) {
    readsThisCall = 0;
    uint16_t lastKey = 0;
    ReadCommand(table, reader, lastKey);
    // No entry is longer than the table, and every keystroke gives at least one key byte.
    if (readsThisCall == 0 || readsThisCall > KeyTable::kCapacity) std::abort();
  }
  return 0;
}
