/*
 * Checks help-file reading from packed nibbles up to named topics, on small files built in memory.
 * A typical test takes the FileSpec of twoTopics, changes a field or patches the built bytes,
 * stores the result and opens it through its own Dos. Opening can succeed although the tables are
 * unusable, so damage there must show as a false or empty result from the call that needs them.
 * The two decompression tests work on raw arrays and need no file.
 */
#include "helpviewer/help_file.h"

#include <gtest/gtest.h>

#include "helpviewer/help_decompress.h"
#include "helpviewer/help_pages.h"
#include "helpviewer/help_test_files.h"
#include "platform/dos/memory_host_files.h"

using namespace helptest;

namespace {

// The index lists the topics in reverse: entry 1 gives topic 2, so mixing up entry and topic
// numbers shows.
FileSpec twoTopics() {
  FileSpec s;
  s.topics = {{"First", withEnd("Hello there\rsecond line")}, {"Second", withEnd("Zebra ~ {}")}};
  s.index = {2, 1};
  return s;
}

// Takes the size from the result because a topic holds zero bytes, where a plain C string would
// end. The copy also outlives the next read, which reuses the buffer.
std::string textOf(const HelpText& t) {
  return std::string(reinterpret_cast<const char*>(t.data), t.size);
}

TEST(HelpDecompress, TableNibblesAndLiteralsLowNibbleFirst) {
  HelpCharTable table{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o'};
  // 'b' (1), 'a' (0); then literal 'Z' = 0x5A: 15, 0xA, 0x5; then padding nibble 2 ('c').
  const uint8_t in[] = {0x01, 0xAF, 0x25};
  uint8_t out[8] = {};
  DecompressResult r = decompressTopic(in, sizeof in, table, out, sizeof out);
  EXPECT_EQ(r.size, 4u);
  EXPECT_FALSE(r.overflow);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 4), "baZc");
}

// Three bytes hold six table nibbles, two more than the capacity of 4, so the size stops at 4 and
// overflow is set. The fifth byte of out keeps its 1 only if nothing is written past the capacity.
TEST(HelpDecompress, NeverWritesPastCapacityAndDropsCutLiteral) {
  HelpCharTable table{};
  table.fill('x');
  const uint8_t in[] = {0x00, 0x00, 0x00};
  uint8_t out[5] = {1, 1, 1, 1, 1};
  DecompressResult r = decompressTopic(in, sizeof in, table, out, 4);
  EXPECT_EQ(r.size, 4u);
  EXPECT_TRUE(r.overflow);
  EXPECT_EQ(out[4], 1);
  // A literal whose two halves are missing is the padding of the last byte: dropped.
  const uint8_t cut[] = {0xF0};
  // Low nibble 0 gives one 'x'; high nibble 15 opens a literal with no nibbles left, which neither
  // adds a byte nor counts as overflow.
  r = decompressTopic(cut, sizeof cut, table, out, 4);
  EXPECT_EQ(r.size, 1u);
  EXPECT_FALSE(r.overflow);
}

TEST(HelpFileOpen, ReadsHeaderNamesTopicsAndIndex) {
  ScratchDir dir;
  dir.write("A.HLP", build(twoTopics()));
  Dos dos;
  HelpFile f(dos);
  ASSERT_EQ(f.open(dir.file("A.HLP")), HelpOpen::Ok);
  EXPECT_EQ(f.header().highestTopic, 2);
  EXPECT_EQ(f.header().windowWidth, 60);
  EXPECT_EQ(f.header().nameSize, 21);
  EXPECT_EQ(f.readName(1), "First");
  EXPECT_EQ(f.readName(2), "Second");
  EXPECT_EQ(f.readName(3), "");
  HelpText t;
  ASSERT_TRUE(f.readTopic(1, t));
  EXPECT_EQ(textOf(t).substr(0, 24), std::string("Hello there\rsecond line") + '\0');
  ASSERT_TRUE(f.readTopic(2, t));
  EXPECT_EQ(textOf(t).substr(0, 10), "Zebra ~ {}");
  EXPECT_FALSE(f.indexLoaded());
  ASSERT_TRUE(f.loadIndex());
  EXPECT_EQ(f.indexCount(), 2);
  EXPECT_EQ(f.indexTopic(1), 2);
  EXPECT_EQ(f.indexTopic(2), 1);
  EXPECT_EQ(f.indexName(2), "Second");
}

TEST(HelpFileOpen, ResultCodesForBrokenFiles) {
  ScratchDir dir;
  Bytes good = build(twoTopics());
  Bytes badMark = good;
  badMark[3] = '1';
  dir.write("BADMARK.HLP", badMark);
  dir.write("SHORT.HLP", Bytes(good.begin(), good.begin() + 27));
  dir.write("EMPTY.HLP", Bytes{});
  struct Case {
    const char* name;
    HelpOpen code;
  } cases[] = {
      {"BADMARK.HLP", HelpOpen::BadMark},
      {"SHORT.HLP", HelpOpen::ShortHeader},
      {"EMPTY.HLP", HelpOpen::ShortHeader},
      {"MISSING.HLP", HelpOpen::NotFound},
  };
  for (const Case& c : cases) {
    Dos dos;
    HelpFile f(dos);
    EXPECT_EQ(f.open(dir.file(c.name)), c.code) << c.name;
    EXPECT_FALSE(f.isOpen()) << c.name;
  }
}

TEST(HelpFileOpen, DosErrorFromOpeningIsPassedOn) {
  ScratchDir dir;
  dir.write("A.HLP", build(twoTopics()));
  Dos dos;
  // Only the open step fails, and not for a missing file, so open() reports DosFailure and leaves
  // the cause in dosResult().
  dos.fault = [](DosOp op, const std::string&) {
    return op == DosOp::Open ? DosResult::TooManyOpenFiles : DosResult::Ok;
  };
  HelpFile f(dos);
  EXPECT_EQ(f.open(dir.file("A.HLP")), HelpOpen::DosFailure);
  EXPECT_EQ(f.dosResult(), DosResult::TooManyOpenFiles);
}

TEST(HelpFileOpen, ReadOnlyFileOpensAndReads) {
  // A store that refuses writing by the permission bits, as the host does for a user (and
  // for root too, unlike the host): a file we may only read opens with one open and reads.
  for (const uint32_t mode : {0444u, 0400u}) {
    auto files = std::make_shared<MemoryHostFiles>("/work");
    const Bytes bytes = build(twoTopics());
    ASSERT_TRUE(files->putFile("/work/A.HLP", bytes.data(), bytes.size(), mode));
    Dos dos;
    dos.useFiles(files);
    int opens = 0;
    // The hook lets each step through and only counts opens. A reader that tried read-write access
    // first and then fell back would count 2.
    dos.fault = [&opens](DosOp op, const std::string&) {
      if (op == DosOp::Open) ++opens;
      return DosResult::Ok;
    };
    HelpFile f(dos);
    ASSERT_EQ(f.open("A.HLP"), HelpOpen::Ok) << std::oct << mode;
    HelpText t;
    ASSERT_TRUE(f.readTopic(2, t)) << std::oct << mode;
    EXPECT_EQ(textOf(t).substr(0, 10), "Zebra ~ {}") << std::oct << mode;
    EXPECT_EQ(opens, 1) << std::oct << mode;
  }
}

TEST(HelpFileOpen, RealReadOnlyFileWhenPermissionsApply) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  ScratchDir dir;
  dir.write("A.HLP", build(twoTopics()));
  chmod(dir.file("A.HLP").c_str(), 0444);
  Dos dos;
  HelpFile f(dos);
  ASSERT_EQ(f.open(dir.file("A.HLP")), HelpOpen::Ok);
  HelpText t;
  EXPECT_TRUE(f.readTopic(1, t));
}

TEST(HelpFileTopics, TopicsThatCannotBeShown) {
  ScratchDir dir;
  FileSpec s = twoTopics();
  s.topics.push_back({"Gone", withEnd("x"), false});
  Bytes f = build(s);
  // Topic 2's directory entry points past the end of the file.
  const size_t dir2 = 28 + 3 * 21 + 6;
  // The directory starts at 28 + 63 = 91, after the header and three name slots. Topic 1's entry
  // takes six bytes, so topic 2's starts at 97 with the text's offset, lowest byte first.
  Bytes pastEnd = f;
  uint32_t beyond = static_cast<uint32_t>(f.size() + 10);
  for (int i = 0; i < 4; ++i) pastEnd[dir2 + i] = (beyond >> (8 * i)) & 0xFF;
  dir.write("A.HLP", f);
  dir.write("PAST.HLP", pastEnd);
  Dos dos;
  HelpFile a(dos);
  ASSERT_EQ(a.open(dir.file("A.HLP")), HelpOpen::Ok);
  HelpText t;
  EXPECT_FALSE(a.readTopic(0, t));
  EXPECT_FALSE(a.readTopic(4, t));
  EXPECT_FALSE(a.readTopic(3, t));  // no such topic
  EXPECT_TRUE(a.readTopic(1, t));
  HelpFile b(dos);
  ASSERT_EQ(b.open(dir.file("PAST.HLP")), HelpOpen::Ok);
  EXPECT_FALSE(b.readTopic(2, t));
  EXPECT_TRUE(b.readTopic(1, t));
}

TEST(HelpFileTopics, HugeHighestTopicNeverReadsOutsideTheFile) {
  ScratchDir dir;
  FileSpec s = twoTopics();
  Bytes f = build(s);
  // 65535 names of 255 bytes put the directory at 28 + 16711425, so even topic 1, whose text is in
  // the file, cannot be found.
  f[4] = 0xFF;  // HighestTopic 65535: every table now lies past the end of the file
  f[5] = 0xFF;
  f[10] = 255;  // NameSize 255
  dir.write("HUGE.HLP", f);
  Dos dos;
  HelpFile h(dos);
  ASSERT_EQ(h.open(dir.file("HUGE.HLP")), HelpOpen::Ok);
  HelpText t;
  EXPECT_FALSE(h.readTopic(65535, t));
  EXPECT_FALSE(h.readTopic(1, t));
  EXPECT_EQ(h.readName(65535), "");
  EXPECT_FALSE(h.loadIndex());
}

TEST(HelpFileTopics, TextLongerThanBiggestTopicIsMarkedTruncated) {
  ScratchDir dir;
  FileSpec s = twoTopics();
  s.biggest = 5;
  dir.write("A.HLP", build(s));
  Dos dos;
  HelpFile f(dos);
  ASSERT_EQ(f.open(dir.file("A.HLP")), HelpOpen::Ok);
  HelpText t;
  // The read itself succeeds with the first five bytes, "Hello", and the flag; it is pageTopic
  // that refuses a cut text.
  ASSERT_TRUE(f.readTopic(1, t));
  EXPECT_EQ(t.size, 5u);
  EXPECT_TRUE(t.truncated);
  PagedTopic p;
  EXPECT_FALSE(pageTopic(t.data, t.size, t.truncated, 16, p));
}

TEST(HelpFileTopics, IndexCountAboveHighestTopicIsCut) {
  ScratchDir dir;
  FileSpec s = twoTopics();
  s.indexCount = 9;
  dir.write("A.HLP", build(s));
  Dos dos;
  HelpFile f(dos);
  ASSERT_EQ(f.open(dir.file("A.HLP")), HelpOpen::Ok);
  ASSERT_TRUE(f.loadIndex());
  EXPECT_EQ(f.indexCount(), 2);
  // An entry past the cut count gives 0, which is no topic number.
  EXPECT_EQ(f.indexTopic(3), 0);
}

TEST(HelpFileNames, NoNamesWhenNameSizeIsZero) {
  ScratchDir dir;
  FileSpec s = twoTopics();
  s.nameSize = 0;
  dir.write("A.HLP", build(s));
  Dos dos;
  HelpFile f(dos);
  ASSERT_EQ(f.open(dir.file("A.HLP")), HelpOpen::Ok);
  EXPECT_EQ(f.readName(1), "");
  HelpText t;
  // With no name slots the directory follows the header directly, at offset 28; reading topic 2
  // shows that the zero size enters the offset.
  ASSERT_TRUE(f.readTopic(2, t));
  EXPECT_EQ(textOf(t).substr(0, 5), "Zebra");
}

TEST(HelpFileNames, LengthByteAboveSlotIsCut) {
  ScratchDir dir;
  FileSpec s = twoTopics();
  s.nameSize = 4;
  Bytes f = build(s);
  // Byte 28 is the length byte of the first slot. A 4-byte slot leaves 3 characters after it, so
  // 200 is cut to 3 and "First" comes back as "Fir".
  f[28] = 200;  // slot of topic 1 claims 200 bytes
  dir.write("A.HLP", f);
  Dos dos;
  HelpFile h(dos);
  ASSERT_EQ(h.open(dir.file("A.HLP")), HelpOpen::Ok);
  EXPECT_EQ(h.readName(1), "Fir");
}

}  // namespace
