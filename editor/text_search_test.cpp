/*
 * Checks the option letters and then the search, whose table passes its options through the same
 * parser.
 */
#include "editor/text_search.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(FindOptions, ParsesWordStarLetters) {
  auto o = parseFindOptions("bUw g12 n");
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->backwards && o->ignoreCase && o->wholeWords && o->fromStart && o->noAsking);
  EXPECT_EQ(o->count, 12);
  EXPECT_TRUE(o->counted);
  EXPECT_EQ(parseFindOptions(""), FindOptions{});
  EXPECT_FALSE(parseFindOptions("x"));
  EXPECT_FALSE(parseFindOptions("0"));
}

TEST(FindMatch, ForwardsBackwardsCaseAndWords) {
  // Cat starts at 0, the cat inside concat at 7, the last cat at 11, and the bytes after CR LF at
  // 16. Backwards from 11 leaves out the match at 11 itself and finds 7; with W that one is
  // refused as part of a word, and Cat at 0 differs in case.
  const std::string text = "Cat concat cat\r\n\x82t\x90T";
  struct Case {
    const char* options;
    std::string pattern;
    size_t from;
    std::optional<size_t> at;
  } cases[] = {
      {"", "cat", 0, 7},
      {"U", "cat", 0, 0},
      {"W", "cat", 0, 11},
      {"W", "cat", 12, std::nullopt},
      {"B", "cat", 14, 11},
      {"B", "cat", 11, 7},
      {"BW", "cat", 11, std::nullopt},
      {"U", "\x90T", 0, 16},  // CP437 e acute in any case
      {"", "", 0, std::nullopt},
      {"", "cat cat cat cat cat", 0, std::nullopt},
      // Starts past the end (a cursor position of 0 gave SIZE_MAX): nothing, nothing read.
      {"", "cat", text.size() + 1, std::nullopt},
      {"W", "T", SIZE_MAX, std::nullopt},
      {"", "Cat", SIZE_MAX, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(findMatch(text, c.pattern, c.from, *parseFindOptions(c.options)), c.at)
        << c.options << " " << c.pattern << " from " << c.from;
}
