#include "common/fixed_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Table = FixedTable<std::unique_ptr<int>, 100>;

bool allEmpty(const Table& t) {
  for (size_t i = 1; i <= Table::capacity(); ++i)
    if (t[i]) return false;
  return true;
}

// Whatever was written, by index or through iteration, a clear leaves every entry empty,
// and a clear after that one leaves it so too.
TEST(FixedTable, ClearEmptiesEveryEntryWrittenSinceTheLastClear) {
  const std::vector<std::vector<size_t>> cases = {
      {}, {1}, {8}, {9}, {100}, {1, 100}, {3, 40, 41, 97}, {8, 9, 16, 17, 64, 65}};
  for (const auto& written : cases) {
    Table t;
    for (size_t i : written) t[i] = std::make_unique<int>(static_cast<int>(i));
    t.clear();
    EXPECT_TRUE(allEmpty(t)) << written.size() << " entries written";
    t.clear();
    EXPECT_TRUE(allEmpty(t));
  }
  Table t;
  for (auto& entry : t) entry = std::make_unique<int>(1);
  t.clear();
  EXPECT_TRUE(allEmpty(t));
  // Entries written after a clear are cleared by the next one.
  t[50] = std::make_unique<int>(2);
  t[99] = std::make_unique<int>(3);
  t.clear();
  EXPECT_TRUE(allEmpty(t));
}

TEST(FixedTable, ACopyClearsWhatTheOriginalWrote) {
  FixedTable<int, 40> a;
  a[33] = 7;
  FixedTable<int, 40> b = a;
  b.clear();
  for (size_t i = 1; i <= 40; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(a[33], 7);
}

}  // namespace
