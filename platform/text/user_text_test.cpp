/*
 * Checks that text survives the way from UTF-8 to CP437 and back. The file tests give raw bytes to
 * decode, look at the flags and text that come back, and where a round trip is due hand the result
 * to encode with the encoding and mark that decode reported. Lines are converted as one group, and
 * file names have a lossy path of their own to the screen.
 */
#include "platform/text/user_text.h"

#include <gtest/gtest.h>

using user_text::Encoding;

TEST(UserText, Utf8FileBecomesCp437AndComesBackByteForByte) {
  // Two and three byte sequences each shrink to one byte: C3 A9 becomes 82 and E2 95 90 becomes
  // CD, so text is shorter than the file and offsets do not carry over.
  const std::string file =
      "Caf\xC3\xA9 \xC2\xBD \xE2\x95\x90\xE2\x95\x97\nna\xC3\xAFve\n";  // é ½ ═╗ ï
  user_text::Decoded d = user_text::decode(file);
  EXPECT_EQ(d.encoding, Encoding::Utf8);
  EXPECT_TRUE(d.fits);
  EXPECT_EQ(d.text, "Caf\x82 \xAB \xCD\xBB\nna\x8Bve\n");
  EXPECT_EQ(user_text::encode(d.text, d.encoding, d.byteOrderMark), file);
}

TEST(UserText, ByteOrderMarkIsKeptAside) {
  const std::string file = "\xEF\xBB\xBFh\xC3\xA9";
  user_text::Decoded d = user_text::decode(file);
  EXPECT_TRUE(d.byteOrderMark);
  EXPECT_EQ(d.text, "h\x82");
  // The mark has to be handed back to encode: its parameter defaults to false, and the three bytes
  // would then be missing from the result.
  EXPECT_EQ(user_text::encode(d.text, d.encoding, d.byteOrderMark), file);
}

TEST(UserText, CharacterWithoutACp437PlaceKeepsTheRawBytes) {
  struct Case {
    std::string file;
    char32_t misfit;
    size_t line;
  } cases[] = {
      {"price\n5 \xE2\x82\xAC\n", 0x20AC, 2},  // euro sign
      {"\xE2\x98\xBA smile", 0x263A, 1},       // the glyph of 0x01 is a control byte in files
      {"e\xCC\x81\n", 0x0301, 1},              // combining accent
      {"a\nb\nc \xCE\xB2", 0x03B2, 3},         // beta: CP437 shows sharp s, not beta
  };
  for (const Case& c : cases) {
    user_text::Decoded d = user_text::decode(c.file);
    EXPECT_FALSE(d.fits) << c.file;
    EXPECT_EQ(d.misfit, c.misfit) << c.file;
    EXPECT_EQ(d.misfitLine, c.line) << c.file;
    EXPECT_EQ(d.text, c.file);
  }
}

TEST(UserText, FilesThatAreNotUtf8StayBytes) {
  // The last entry gives its length because a plain literal would end at the zero byte and test
  // only "a".
  const std::string cases[] = {
      "plain ascii\r\n",
      "Caf\x82\r\n\x1A",  // CP437 e acute
      "\xC3",             // cut-off sequence
      "\xC0\xAF",         // overlong slash
      "\xED\xA0\x80",     // surrogate
      std::string("a\0b", 3),
  };
  for (const std::string& c : cases) {
    user_text::Decoded d = user_text::decode(c);
    EXPECT_EQ(d.encoding, Encoding::Bytes);
    EXPECT_TRUE(d.fits);
    EXPECT_EQ(d.text, c);
    EXPECT_EQ(user_text::encode(d.text, d.encoding), c);
  }
}

TEST(UserText, EveryHighCp437ByteRoundTripsThroughUtf8) {
  std::string all;
  // The counter is an int: an 8-bit one would wrap from 0xFF to 0 and never reach 0x100.
  for (int b = 0x80; b < 0x100; ++b) all.push_back(static_cast<char>(b));
  std::string file = user_text::encode(all, Encoding::Utf8);
  user_text::Decoded d = user_text::decode(file);
  EXPECT_TRUE(d.fits);
  EXPECT_EQ(d.text, all);
}

TEST(UserText, LinesOfAUtf8FileAreDecodedTogether) {
  // The first literal is split after the mark because a hex escape takes in all hex digits that
  // follow, and c, a and f are hex digits.
  std::vector<std::string> lines{
      "\xEF\xBB\xBF"
      "caf\xC3\xA9",
      "", "plain"};
  user_text::decodeLines(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"caf\x82", "", "plain"}));
  // 0x82 is a continuation byte with no lead byte before it, so the group as a whole is not UTF-8
  // and the valid first line stays unconverted too.
  std::vector<std::string> mixed{"caf\xC3\xA9", "caf\x82"};  // one CP437 line: not UTF-8
  user_text::decodeLines(mixed);
  EXPECT_EQ(mixed, (std::vector<std::string>{"caf\xC3\xA9", "caf\x82"}));
}

#include "platform/text/file_names.h"

TEST(FileNames, Utf8NamesShowAsTheirCharactersAndTypedNamesGoOutAsUtf8) {
  const std::string utf8 =
      "M\xC3\x9C"
      "LLER.SLF";  // MÜLLER.SLF as Linux keeps it
  const std::string cp437 =
      "M\x9A"
      "LLER.SLF";  // ... as the screen shows it
  EXPECT_EQ(file_names::forScreen(utf8), cp437);
  EXPECT_EQ(file_names::forHost(cp437), utf8);
  EXPECT_EQ(file_names::forHost(file_names::forScreen(utf8)), utf8);
  EXPECT_EQ(file_names::forScreen("plain/SUB/LIST.TXT"), "plain/SUB/LIST.TXT");
  // Three bytes become one question mark, so the original name cannot be had back from the screen
  // form.
  EXPECT_EQ(file_names::forScreen("\xE2\x82\xAC.TXT"), "?.TXT");  // the euro sign: not in CP437
  EXPECT_EQ(file_names::forScreen("M\x9A"
                                  "LLER"),
            "M\x9A"
            "LLER");                                 // an 8-bit name stays
  EXPECT_EQ(file_names::forScreen("\xC3"), "\xC3");  // cut short
}
