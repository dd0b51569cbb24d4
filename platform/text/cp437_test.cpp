/*
 * Pins the CP437 tables from both sides: chosen glyphs against their code points, then nearly the
 * whole byte range to Unicode and back, and last the UTF-8 bytes produced.
 */
#include "platform/text/cp437.h"

#include <gtest/gtest.h>

#include <set>

TEST(Cp437, KnownGlyphs) {
  struct Case {
    uint8_t byte;
    char32_t cp;
  };
  const Case cases[] = {{0x01, U'\u263A'}, {0x04, U'\u2666'}, {0x18, U'\u2191'}, {0x19, U'\u2193'},
                        {0x1A, U'\u2192'}, {0x1B, U'\u2190'}, {0x7F, U'\u2302'}, {0x80, U'\u00C7'},
                        {0xB0, U'\u2591'}, {0xB3, U'\u2502'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'},
                        {0xDB, U'\u2588'}, {0xDF, U'\u2580'}, {0xE1, U'\u00DF'}, {0xFE, U'\u25A0'},
                        {0xFF, U'\u00A0'}, {'A', U'A'},       {0x00, U' '}};
  for (const Case& c : cases) EXPECT_EQ(cp437::toUnicode(c.byte), c.cp) << int(c.byte);
}

// Starts at 1 because byte 0 shows as a blank, the same code point as 0x20, and would count as a
// duplicate.
TEST(Cp437, EveryGlyphIsDistinctAndTypesBack) {
  std::set<char32_t> seen;
  for (int b = 1; b < 256; ++b) {
    char32_t cp = cp437::toUnicode(static_cast<uint8_t>(b));
    EXPECT_TRUE(seen.insert(cp).second) << "duplicate glyph for " << b;
    auto back = cp437::fromUnicode(cp);
    if (b < 0x20 || b == 0x7F) {
      EXPECT_FALSE(back.has_value()) << b;  // control glyphs are not typed back
    } else {
      ASSERT_TRUE(back.has_value()) << b;
      EXPECT_EQ(*back, b);
    }
  }
  EXPECT_FALSE(cp437::fromUnicode(U'\u20AC').has_value());  // euro: not in CP437
  // The byte's own glyph is U+00DF, so this match works one way: beta goes in, sharp s comes out.
  EXPECT_EQ(cp437::fromUnicode(U'\u03B2'), 0xE1);           // beta typed for sharp s
}

// Covers three lengths: U+2554 takes three bytes, U+00E9 two and z one.
TEST(Cp437, Utf8Encoding) {
  std::string s;
  cp437::appendUtf8(s, 0xC9);
  cp437::appendUtf8(s, 0x82);
  cp437::appendUtf8(s, 'z');
  EXPECT_EQ(s, "\xe2\x95\x94\xc3\xa9z");
}
