#include "common/layout.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Each entry back to its empty state. A batch converter resets the whole layout for every
// file although a file uses a few entries: a run of entries whose bytes are those of empty
// ones already is left alone (same bytes, same value; a mere difference in padding only costs
// the reset), and one comparison covers many entries.
template <class Table>
void resetEntries(Table& table) {
  using Entry = std::remove_reference_t<decltype(*table.begin())>;
  constexpr size_t kRun = 32;
  static const std::array<Entry, kRun> empty{};
  Entry* const first = &*table.begin();
  const size_t count = static_cast<size_t>(table.end() - table.begin());
  for (size_t at = 0; at < count; at += kRun) {
    const size_t n = std::min(kRun, count - at);
    if (std::memcmp(static_cast<const void*>(first + at), static_cast<const void*>(empty.data()),
                    n * sizeof(Entry)) == 0)
      continue;
    for (size_t i = at; i < at + n; ++i) first[i] = Entry{};
  }
}

}  // namespace

void resetLayout(Layout& layout) {
  layout.screenCount = 1;
  layout.fieldCount = 0;
  resetEntries(layout.fields);
  resetEntries(layout.items);
  layout.titleCount = 0;
  resetEntries(layout.titles);
  layout.boxCount = 0;
  resetEntries(layout.boxes);
  layout.menuCount = 0;
  for (auto& m : layout.menuScreen) m = 0;
  for (auto& m : layout.menuAux) m = 0;
  for (auto& b : layout.auxBytes) b = 0;
  for (auto& n : layout.dbfNames) n = "";
  layout.dbfDirectory = "";
  layout.dbfDirSeparator = "";
}
