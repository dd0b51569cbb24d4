/*
 * Applies 5000 random edits to a TextBuffer and a std::string alike, comparing sizes after each
 * edit and searches, copies and single bytes at random positions. The fixed seed starts each run
 * from the same random sequence.
 */
#include "editor/text_buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

TEST(TextBuffer, ReplaceFindAndCopyMatchAPlainString) {
  std::mt19937 rng(7);
  TextBuffer b;
  std::string want = "one\ntwo\nthree\n";
  b.assign(want);
  for (int step = 0; step < 5000; ++step) {
    const uint32_t size = static_cast<uint32_t>(want.size());
    const uint32_t pos = 1 + rng() % (size + 1);
    // At pos size + 1 this gives 0, so an append removes nothing.
    const uint32_t old = std::min<uint32_t>(rng() % 6, size + 1 - pos);
    std::string with(rng() % 8, 'a' + static_cast<char>(rng() % 3));
    if (rng() % 4 == 0) with += '\n';
    b.replace(pos, old, with);
    want.replace(pos - 1, old, with);
    ASSERT_EQ(b.size(), want.size()) << step;
    if (want.empty()) continue;
    const uint32_t from = 1 + rng() % static_cast<uint32_t>(want.size());
    const size_t lf = want.find('\n', from - 1);
    ASSERT_EQ(b.find('\n', from, b.size() + 1),
              lf == std::string::npos ? 0u : static_cast<uint32_t>(lf) + 1)
        << step;
    // findBack leaves out its end, so the last position searched is from - 1, index from - 2 in
    // the string.
    const size_t back = from > 1 ? want.rfind('\n', from - 2) : std::string::npos;
    ASSERT_EQ(b.findBack('\n', 1, from),
              back == std::string::npos ? 0u : static_cast<uint32_t>(back) + 1)
        << step;
    const uint32_t len = rng() % (static_cast<uint32_t>(want.size()) - from + 2);
    ASSERT_EQ(b.copy(from, len), want.substr(from - 1, len)) << step;
    ASSERT_EQ(b.at(from), static_cast<uint8_t>(want[from - 1])) << step;
  }
  EXPECT_EQ(b.copy(1, b.size()), want);
}
