#pragma once
// Command tables: byte tables mapping one- or two-keystroke sequences to command codes, and
// the reader that turns keystrokes into commands. Shared by the editor and the help viewer.
//
// Layout of a table: a list of entries, then a 0 byte; the unused rest is zero.
//   byte 0      n = number of key bytes + 1
//   bytes 1..   the key bytes, in keystroke order
//   byte n      command code
// A keystroke is one byte (its character) or, for an extended key, 0x00 and its scan code.
// A disabled entry keeps its slot with every key byte 0xFF and command 0.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct KeyTable {
  static constexpr size_t kCapacity = 250;
  std::array<uint8_t, kCapacity> bytes{};
};

// Returns one 16-bit key code (scan code high, character low; extended keys have 0 low).
using KeyReader = std::function<uint16_t()>;

// The key bytes of one keystroke (folded when it is not the first of its sequence).
std::vector<uint8_t> keyBytes(uint16_t key, bool later);
// Later keystrokes are upper-cased (CP437 national letters too) and "A".."_" become ^A..^_,
// so ^K S, ^K s and ^K ^S are one sequence.
uint8_t foldLaterKey(uint8_t ch);

// Reads keystrokes until the table decides: the command of the entry the sequence matches
// exactly, 1 for an unbound printable character (32 and up, not 127), otherwise 0. The keys
// read are consumed either way; lastKey holds the last key code read.
uint8_t ReadCommand(const KeyTable& table, const KeyReader& keyReader, uint16_t& lastKey);
// The same over two tables searched as one list, table first: a program's own keys go in
// `more` when the first table is to stay as it is.
uint8_t ReadCommand(const KeyTable& table, const KeyTable* more, const KeyReader& keyReader,
                    uint16_t& lastKey);

// Adds, replaces or (command 0) disables the binding of a one- or two-keystroke sequence.
// A sequence that is a prefix of another, or has one as its prefix, is refused.
bool BindKeys(KeyTable& table, size_t capacity, uint8_t command, int count, uint16_t key1,
              uint16_t key2 = 0);
// The same with the whole table to fill (a program's own table, not one a file limits).
bool bindKeys(KeyTable& table, uint8_t command, int count, uint16_t key1, uint16_t key2 = 0);

// BindKeys into a table read after `before`: refused when the sequence meets one of
// `before`'s, which would hide it or be hidden.
bool bindKeysAfter(KeyTable& table, const KeyTable& before, uint8_t command, int count,
                   uint16_t key1, uint16_t key2 = 0);

// Upper case as the DOS table gives it: a-z and the CP437 national letters.
uint8_t upperCp437(uint8_t ch);

// Bytes taken by the entries, without the closing 0.
size_t keyTableUsed(const KeyTable& table);
// Number of entries.
int keyTableEntries(const KeyTable& table);
