/*
 * Tests the help compiler from source text to finished file. Small sources go through
 * parseHelpSource, and the document goes on to writeHelpFile where the writer is under test; the
 * character table and the packing are also tested directly. Two tests hand the result to the
 * reader's decoder and file class, so the writing and reading sides have to agree. Parser and
 * writer append to one Diagnostics, so the expected messages depend on the order in which problems
 * are found.
 */
#include <gtest/gtest.h>

#include <string>

#include "helpviewer/help_file.h"
#include "helpviewer/help_pages.h"
#include "helpviewer/help_test_files.h"
#include "tools/helpc/help_compress.h"
#include "tools/helpc/help_source.h"
#include "tools/helpc/help_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes textBytes(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

// A mark becomes its number as a byte before and after its text, and nested marks close innermost
// first. A reference is a 4, the topic number low byte first, then the text between two 5 bytes.
// Blank lines at the end of a topic are dropped, and a zero byte closes it.
TEST(HelpcSource, MarksBecomeTheirBytes) {
  const char* src =
      ".width 40\n"
      ".topic 3 Third\n"
      "Plain {1:one} {2:two {3:three}}\n"
      "See {@7:keys} or {@0:the index}.\n"
      "\\{braces\\} \\\\ \\x41\tX\n"
      ".page\n"
      "..dot line\n"
      "\n"
      "\n"
      ".topic 7\n"
      "seven\n";
  HelpDocument doc;
  Diagnostics diag;
  ASSERT_TRUE(parseHelpSource(src, "t.txt", doc, diag))
      << (diag.errors.empty() ? "" : diag.errors[0]);
  ASSERT_EQ(doc.topics.size(), 2u);
  EXPECT_EQ(doc.width, 40);
  EXPECT_EQ(doc.topics[0].number, 3);
  EXPECT_EQ(doc.topics[0].name, "Third");
  std::string expect = "Plain \x01one\x01 \x02two \x03three\x03\x02\r";
  // The length is given because the literal holds zero bytes, at which the string would otherwise
  // end.
  expect += std::string("See \x04\x07\x00\x05keys\x05 or \x04\x00\x00\x05the index\x05.\r", 33);
  // Twelve characters stand before the tab, so its four spaces reach column 16.
  expect += "{braces} \\ A    X\r\x0c.dot line";
  expect += '\0';
  EXPECT_EQ(std::string(doc.topics[0].text.begin(), doc.topics[0].text.end()), expect);
  EXPECT_EQ(doc.topics[1].name, "");
}

// U+00E9, U+00EF and U+2550 become the single bytes 0x82, 0x8B and 0xCD. In the second source 0x82
// and 0x8B stand without a lead byte, which is not valid UTF-8, and pass unchanged.
TEST(HelpcSource, Utf8SourceGivesItsCp437Characters) {
  struct Case {
    std::string src, text;
  } cases[] = {
      {".topic 1 Caf\xC3\xA9\nna\xC3\xAFve \xE2\x95\x90\n", std::string("na\x8Bve \xCD") + '\0'},
      {".topic 1 Caf\x82\nna\x8Bve\n", std::string("na\x8Bve") + '\0'},  // CP437 as it stands
  };
  for (const Case& c : cases) {
    HelpDocument doc;
    Diagnostics diag;
    ASSERT_TRUE(parseHelpSource(c.src, "t", doc, diag)) << c.src;
    ASSERT_EQ(doc.topics.size(), 1u);
    EXPECT_EQ(doc.topics[0].name, "Caf\x82");
    EXPECT_EQ(std::string(doc.topics[0].text.begin(), doc.topics[0].text.end()), c.text);
  }
}

// The first error must match exactly, line number included; others may follow unless the case
// limits the count. An unclosed mark is reported at the line that opens it, not where the topic
// ends.
TEST(HelpcSource, Errors) {
  struct Case {
    const char* src;
    const char* message;
    size_t only = 0;  // when set, the number of errors
  } cases[] = {
      {"text first\n.topic 1 A\n", "t:1: text before the first .topic"},
      {".topic 1 A\n.bogus\n", "t:2: unknown directive .bogus"},
      {".topic 1 A\n{1:open\n\n", "t:2: a mark opened here is not closed by the end of topic 1"},
      {".topic 1 A\nclose}\n", "t:2: } without an open mark (write \\} for the character)"},
      {".topic 1 A\n{x:bad}\n",
       "t:2: { must start {1: {2: {3: or {@topic: (write \\{ for the character)"},
      {".topic 1 A\n\\q\n", "t:2: unknown escape \\q"},
      {".topic 1 A\n.topic 1 B\n", "t:2: topic 1 is defined twice"},
      // The text of a rejected topic is not reported again as text before the first topic.
      {".topic 1 A\n.topic 1 B\ntext of B\n", "t:2: topic 1 is defined twice", 1},
      {".topic 0 Zero\ntext\n.topic 1 A\n", "t:1: .topic needs a number from 1 to 65535", 1},
      {".topic 1 A\n{@2:{@3:x}}\n", "t:2: a reference inside a reference"},
      {".width 200\n.topic 1 A\n", "t:1: .width needs a number from 8 to 76"},
      {"", "t: no .topic in the source"},
      {".topic 1 A\nprice \xE2\x82\xAC\n",
       "t:2: \xE2\x82\xAC (U+20AC) has no place in the help file's character set"},
  };
  for (const Case& c : cases) {
    HelpDocument doc;
    Diagnostics diag;
    EXPECT_FALSE(parseHelpSource(c.src, "t", doc, diag)) << c.src;
    ASSERT_FALSE(diag.errors.empty()) << c.src;
    EXPECT_EQ(diag.errors[0], c.message);
    if (c.only) {
      EXPECT_EQ(diag.errors.size(), c.only) << c.src << diag.errors.back();
    }
  }
}

TEST(HelpcSource, WarnsOfLongLinesAndPagesThatSplit) {
  std::string src = ".width 20\n.topic 1 A\n" + std::string(17, 'x') + "\n";
  for (int i = 0; i < 16; ++i) src += "l\n";
  src += ".page\nend\n";
  HelpDocument doc;
  Diagnostics diag;
  ASSERT_TRUE(parseHelpSource(src, "t", doc, diag));
  ASSERT_EQ(diag.warnings.size(), 2u);
  EXPECT_EQ(diag.warnings[0], "t:3: line is 17 characters; the window shows 16");
  EXPECT_EQ(diag.warnings[1],
            "t:20: the page before this break has 17 lines; the window shows 16, so it splits");
}

// The parser accepts targets that do not exist; the writer finds them. Topic 1 is the highest, so
// two index entries also exceed the single index slot and give the third error.
TEST(HelpcWriter, MissingTargetsAreErrors) {
  HelpDocument doc;
  Diagnostics diag;
  ASSERT_TRUE(parseHelpSource(".topic 1 A\n{@5:five}\n.index 1 9\n", "t", doc, diag));
  Bytes out;
  EXPECT_FALSE(writeHelpFile(doc, out, diag));
  ASSERT_EQ(diag.errors.size(), 3u);
  // Every message names the source file, as the parser's do.
  EXPECT_EQ(diag.errors[0], "t:2: topic 5 does not exist");
  // An index entry is reported with its own line because the writer checks it through the same
  // reference list as a mark in the text.
  EXPECT_EQ(diag.errors[1], "t:3: topic 9 does not exist");
  EXPECT_EQ(diag.errors[2], "t: the index has more entries than there are topic numbers");
}

TEST(HelpcWriter, LongNameWarningNamesTheFile) {
  HelpDocument doc;
  Diagnostics diag;
  // Four bytes leave three for the name after the length byte. Cutting is just a warning, so the
  // file is still built.
  ASSERT_TRUE(parseHelpSource(".namesize 4\n.topic 1 Longer\nx\n", "t", doc, diag));
  Bytes out;
  EXPECT_TRUE(writeHelpFile(doc, out, diag));
  ASSERT_EQ(diag.warnings.size(), 1u);
  EXPECT_EQ(diag.warnings[0], "t:2: name cut to 3 characters");
}

TEST(HelpcCompress, TableHoldsTheFifteenMostFrequentBytes) {
  std::string s;
  // The letters a to t occur 30 down to 11 times. No two counts are equal, so the expected order
  // is definite: a to o.
  for (int i = 0; i < 20; ++i)
    s += std::string(static_cast<size_t>(30 - i), static_cast<char>('a' + i));
  CharTable t = chooseCharTable({textBytes(s)});
  for (int i = 0; i < 15; ++i) EXPECT_EQ(t[i], 'a' + i);
  // Fewer distinct bytes than slots: the rest is filled with bytes that never occur.
  CharTable few = chooseCharTable({textBytes("aab")});
  EXPECT_EQ(few[0], 'a');
  EXPECT_EQ(few[1], 'b');
  // textBytes adds no closing zero, so 0 does not occur in the text and can fill the slot.
  EXPECT_EQ(few[2], 0);
}

TEST(HelpcCompress, PackingRoundTripsThroughTheReadersDecoder) {
  Bytes text = textBytes("Zebras \x01quietly\x01 eat grass \xB3\xCD\r");
  text.push_back(0);
  CharTable t = chooseCharTable({text});
  PackedTopic p = packTopic(text, t);
  // The four spare bytes let a decoder that runs too far show it in r.size, where an exact buffer
  // would hide it.
  Bytes out(p.decodedSize + 4, 0xAA);
  DecompressResult r = decompressTopic(p.bytes.data(), p.bytes.size(), t, out.data(), out.size());
  EXPECT_EQ(r.size, p.decodedSize);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<long>(text.size())), text);
  EXPECT_LT(p.bytes.size(), text.size());
}

// Numbers 3 and 4 are left out, so the reader must report them as missing while topic 5 keeps its
// place.
TEST(HelpcRoundTrip, CompiledFileReadsBack) {
  std::string src =
      ".width 64\n"
      ".topic 1 Introduction\n"
      "Welcome to the help.\n"
      "Go to {@2:the keys} now.\n"
      ".topic 2 Keys\n";
  for (int i = 1; i <= 40; ++i) src += "key line " + std::to_string(i) + "\n";
  src += ".topic 5 Gap after\n{3:last}\n.index 2 1 5\n";
  HelpDocument doc;
  Diagnostics diag;
  ASSERT_TRUE(parseHelpSource(src, "t", doc, diag));
  Bytes file;
  HelpFileStats stats;
  ASSERT_TRUE(writeHelpFile(doc, file, diag, &stats));
  EXPECT_EQ(stats.highestTopic, 5);
  EXPECT_EQ(stats.nameSize, 13);  // "Introduction" + 1

  helptest::ScratchDir dir;
  dir.write("RT.HLP", file);
  Dos dos;
  HelpFile f(dos);
  ASSERT_EQ(f.open(dir.file("RT.HLP")), HelpOpen::Ok);
  EXPECT_EQ(f.header().windowWidth, 64);
  EXPECT_EQ(f.header().highestTopic, 5);
  EXPECT_EQ(f.header().indexCount, 3);
  EXPECT_EQ(f.readName(1), "Introduction");
  EXPECT_EQ(f.readName(3), "");
  HelpText t;
  EXPECT_FALSE(f.readTopic(3, t));
  EXPECT_FALSE(f.readTopic(4, t));
  for (const SourceTopic& st : doc.topics) {
    ASSERT_TRUE(f.readTopic(st.number, t)) << st.number;
    ASSERT_GE(t.size, st.text.size());
    EXPECT_EQ(Bytes(t.data, t.data + st.text.size()), st.text) << st.number;
    EXPECT_FALSE(t.truncated);
  }
  ASSERT_TRUE(f.readTopic(2, t));
  PagedTopic paged;
  ASSERT_TRUE(pageTopic(t.data, t.size, t.truncated, 16, paged));
  // 40 lines at 16 a page make pages of 16, 16 and 8 lines.
  EXPECT_EQ(paged.pages.size(), 3u);
  ASSERT_TRUE(f.loadIndex());
  EXPECT_EQ(f.indexTopic(1), 2);
  EXPECT_EQ(f.indexTopic(2), 1);
  EXPECT_EQ(f.indexTopic(3), 5);
  // The 5 is a topic number, not an index position: the index has three entries.
  EXPECT_EQ(f.indexName(5), "Gap after");
}

}  // namespace
