#include "common/command_table.h"

#include <algorithm>

namespace {

// Entries of a table, walked safely: a length byte that would run past the block ends the walk.
template <class Fn>
void forEachEntry(const KeyTable& table, Fn fn) {
  size_t i = 0;
  while (i < KeyTable::kCapacity && table.bytes[i] != 0) {
    size_t n = table.bytes[i];
    if (i + n >= KeyTable::kCapacity) return;
    if (!fn(i, n)) return;
    i += n + 1;
  }
}

bool isDisabled(const KeyTable& table, size_t at, size_t n) {
  if (table.bytes[at + n] != 0) return false;
  for (size_t k = 1; k < n; ++k)
    if (table.bytes[at + k] != 0xFF) return false;
  return true;
}

enum class Match { None, Exact, Prefix, Shorter };

struct Found {
  Match match = Match::None;
  size_t at = 0;
  size_t n = 0;
};

// The first entry whose first min(sequence length, key bytes) bytes equal the sequence's.
// Disabled slots never match, so a typed 0xFF character is not swallowed by one.
Found findEntry(const KeyTable& table, const std::vector<uint8_t>& seq) {
  Found found;
  forEachEntry(table, [&](size_t at, size_t n) {
    if (isDisabled(table, at, n)) return true;
    size_t keyLen = n - 1;
    size_t len = std::min(seq.size(), keyLen);
    if (!std::equal(seq.begin(), seq.begin() + static_cast<std::ptrdiff_t>(len),
                    table.bytes.begin() + static_cast<std::ptrdiff_t>(at + 1)))
      return true;
    found.at = at;
    found.n = n;
    found.match = keyLen == seq.size()  ? Match::Exact
                  : keyLen > seq.size() ? Match::Prefix
                                        : Match::Shorter;
    return false;
  });
  return found;
}

}  // namespace

// CP437 lower-case national letters and their capitals, as the DOS upper-case table maps them.
uint8_t upperCp437(uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return static_cast<uint8_t>(ch - 32);
  switch (ch) {
    case 0x81: return 0x9A;  // u umlaut
    case 0x82: return 0x90;  // e acute
    case 0x84: return 0x8E;  // a umlaut
    case 0x86: return 0x8F;  // a ring
    case 0x87: return 0x80;  // c cedilla
    case 0x91: return 0x92;  // ae
    case 0x94: return 0x99;  // o umlaut
    case 0xA4: return 0xA5;  // n tilde
    default: return ch;
  }
}

uint8_t foldLaterKey(uint8_t ch) {
  uint8_t up = upperCp437(ch);
  if (up >= 65 && up <= 95) return static_cast<uint8_t>(up - 64);
  return up;
}

std::vector<uint8_t> keyBytes(uint16_t key, bool later) {
  uint8_t ch = static_cast<uint8_t>(key & 0xFF);
  if (ch == 0) return {0x00, static_cast<uint8_t>(key >> 8)};
  return {later ? foldLaterKey(ch) : ch};
}

uint8_t ReadCommand(const KeyTable& table, const KeyReader& keyReader, uint16_t& lastKey) {
  return ReadCommand(table, nullptr, keyReader, lastKey);
}

uint8_t ReadCommand(const KeyTable& table, const KeyTable* more, const KeyReader& keyReader,
                    uint16_t& lastKey) {
  std::vector<uint8_t> seq;
  int strokes = 0;
  for (;;) {
    lastKey = keyReader();
    std::vector<uint8_t> kb = keyBytes(lastKey, strokes > 0);
    seq.insert(seq.end(), kb.begin(), kb.end());
    ++strokes;
    // The second table reads as the first one's continuation.
    const KeyTable* in = &table;
    Found f = findEntry(table, seq);
    if (f.match == Match::None && more) {
      in = more;
      f = findEntry(*more, seq);
    }
    if (f.match == Match::Exact) return in->bytes[f.at + f.n];
    if (f.match == Match::Prefix) continue;
    // No entry decides (a shorter match cannot come from a table built by BindKeys).
    uint8_t ch = static_cast<uint8_t>(lastKey & 0xFF);
    if (strokes == 1 && ch >= 32 && ch != 127) return 1;
    return 0;
  }
}

bool BindKeys(KeyTable& table, size_t capacity, uint8_t command, int count, uint16_t key1,
              uint16_t key2) {
  if (count < 1 || count > 2) return false;
  capacity = std::min(capacity, KeyTable::kCapacity);
  std::vector<uint8_t> seq = keyBytes(key1, false);
  if (count == 2) {
    std::vector<uint8_t> second = keyBytes(key2, true);
    seq.insert(seq.end(), second.begin(), second.end());
  }
  Found f = findEntry(table, seq);
  if (f.match == Match::Exact) {
    table.bytes[f.at + f.n] = command;
    if (command == 0)
      std::fill_n(table.bytes.begin() + static_cast<std::ptrdiff_t>(f.at + 1), f.n - 1, 0xFF);
    return true;
  }
  if (f.match != Match::None) return false;
  if (command == 0) return true;  // nothing bound to disable

  uint8_t n = static_cast<uint8_t>(seq.size() + 1);
  size_t at = keyTableUsed(table);  // the closing 0, where a new entry goes
  forEachEntry(table, [&](size_t i, size_t len) {
    if (len == n && isDisabled(table, i, len)) {
      at = i;
      return false;
    }
    return true;
  });
  // 1-based offset of the entry, so the closing 0 always stays inside the block.
  if (capacity < at + 1 || capacity - (at + 1) < seq.size() + 2) return false;
  table.bytes[at] = n;
  std::copy(seq.begin(), seq.end(), table.bytes.begin() + static_cast<std::ptrdiff_t>(at + 1));
  table.bytes[at + n] = command;
  return true;
}

bool bindKeys(KeyTable& table, uint8_t command, int count, uint16_t key1, uint16_t key2) {
  return BindKeys(table, KeyTable::kCapacity, command, count, key1, key2);
}

bool bindKeysAfter(KeyTable& table, const KeyTable& before, uint8_t command, int count,
                   uint16_t key1, uint16_t key2) {
  if (count < 1 || count > 2) return false;
  std::vector<uint8_t> seq = keyBytes(key1, false);
  if (count == 2) {
    std::vector<uint8_t> second = keyBytes(key2, true);
    seq.insert(seq.end(), second.begin(), second.end());
  }
  if (findEntry(before, seq).match != Match::None) return false;
  return bindKeys(table, command, count, key1, key2);
}

size_t keyTableUsed(const KeyTable& table) {
  size_t end = 0;
  forEachEntry(table, [&](size_t at, size_t n) {
    end = at + n + 1;
    return true;
  });
  return end;
}

int keyTableEntries(const KeyTable& table) {
  int count = 0;
  forEachEntry(table, [&](size_t, size_t) {
    ++count;
    return true;
  });
  return count;
}
