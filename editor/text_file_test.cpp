/*
 * Exercises loading, backup naming and saving of text on real files in a scratch directory, with a
 * hook on the Dos object that makes a chosen operation fail. A test builds its own fixture, loads
 * into a 200-byte buffer or makes an editor state by hand, and compares result codes, the text
 * held and the bytes on disk. Held text ends at its 0x1A mark, and the form noted at loading is
 * what turns it back into the file's own bytes. The failure tables break one operation per case
 * and count the directory entries afterwards, so that leftovers show up.
 */
#include "editor/text_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "editor/editor_test_support.h"
#include "platform/dos/dos.h"

namespace {

// The fields that load() fills describe the latest load, while the buffer keeps its bytes from one
// load to the next. A test can therefore load twice and see what the second load did to the text
// of the first.
struct FileFixture {
  ScratchDir dir{"tavire"};
  Dos dos;
  // Zeros to begin with, so a 0x1A found here was put in by a load.
  std::vector<uint8_t> buffer = std::vector<uint8_t>(200, 0);
  uint32_t size = 0;
  LineEnds ends = LineEnds::CrLf;
  TextFileForm form;
  DosResult dosError = DosResult::Ok;

  // bufferSize is the capacity told to the loader and must not exceed the 200 bytes that are
  // there. The fields of the result are copied whatever the code, so they can be looked at after a
  // failed load too.
  TextLoadCode load(const std::string& name, uint16_t bufferSize = 200) {
    TextLoad r = LoadTextFile(dos, {.name = name, .capacity = bufferSize}, buffer.data());
    size = r.fileSize;
    form = r.form;
    dosError = r.dosError;
    ends = form.lineEnds;
    return r.code;
  }
  // Call this after a load that left an end mark: the length is the distance from the start of the
  // buffer to the first 0x1A, and the mark itself is left out.
  std::string held() const {
    const uint8_t* end =
        static_cast<const uint8_t*>(std::memchr(buffer.data(), 0x1A, buffer.size()));
    return std::string(reinterpret_cast<const char*>(buffer.data()),
                       static_cast<size_t>(end - buffer.data()));
  }
  // A state over the held text, as the editor sets it up.
  EditorState stateFor(const std::string& text, LineEnds e = LineEnds::CrLf) {
    EditorState s;
    // The end mark is part of the buffer and is counted in TextLength: "second" gives 6 + 1 = 7
    // and the empty text gives 1.
    s.Buffer.assign(text + "\x1A");
    s.BufferSize = static_cast<uint32_t>(buffer.size());
    s.TextLength = static_cast<uint32_t>(text.size() + 1);
    s.lineEnds = e;
    // Set so that a test can tell a save that worked, which clears it, from one that failed and
    // has to leave it.
    s.Modified = true;
    return s;
  }
};

}  // namespace

// A failing check prints the code's number.
void PrintTo(TextLoadCode code, std::ostream* os) {
  *os << static_cast<int>(code);
}
// Both overloads stand outside the unnamed namespace because gtest finds PrintTo through the
// namespace of the argument's type.
void PrintTo(TextSaveCode code, std::ostream* os) {
  *os << static_cast<int>(code);
}

// The codes are documented numbers, and their words are the editor's messages.
TEST(TextFileResults, KeepTheirNumbersAndWords) {
  // The number 8 is a failed close in both tables but has different words in each, so the enum's
  // type picks the message and not the number alone.
  const struct {
    TextLoadCode code;
    int number;
    const char* words;
  } loads[] = {
      {TextLoadCode::Loaded, 0, "loaded"},
      {TextLoadCode::CannotOpen, 1, "cannot open the file"},
      {TextLoadCode::PathNotFound, 2, "path not found"},
      {TextLoadCode::ReadError, 3, "read error"},
      {TextLoadCode::TooLarge, 4, "file too large"},
      {TextLoadCode::CloseError, 8, "error closing the file"},
  };
  for (const auto& c : loads) {
    EXPECT_EQ(static_cast<int>(c.code), c.number);
    EXPECT_EQ(describe(c.code), c.words);
  }
  const struct {
    TextSaveCode code;
    int number;
    const char* words;
  } saves[] = {
      {TextSaveCode::Saved, 0, "saved"},
      {TextSaveCode::CannotCreate, 6, "cannot create the file"},
      {TextSaveCode::WriteError, 7, "write error"},
      {TextSaveCode::CloseError, 8, "close error"},
  };
  for (const auto& c : saves) {
    EXPECT_EQ(static_cast<int>(c.code), c.number);
    EXPECT_EQ(describe(c.code), c.words);
  }
}

TEST(LoadTextFile, ReadsTheBytesAndMarksTheEnd) {
  FileFixture f;
  writeFile(f.dir.file("A.TXT"), "one\r\ntwo\r\n");
  EXPECT_EQ(f.load(f.dir.file("A.TXT")), TextLoadCode::Loaded);
  // Two words of three letters and two CR LF pairs make 10. The end mark is not counted, as it is
  // no part of this file.
  EXPECT_EQ(f.size, 10u);
  EXPECT_EQ(f.held(), "one\r\ntwo\r\n");
  EXPECT_EQ(f.ends, LineEnds::CrLf);
  // Case-insensitive lookup of existing names.
  EXPECT_EQ(f.load(f.dir.file("a.txt")), TextLoadCode::Loaded);
}

TEST(LoadTextFile, ResultCodes) {
  FileFixture f;
  // With a capacity of 200 one byte is kept for the end mark, so 199 bytes fit and 200 do not.
  writeFile(f.dir.file("BIG.TXT"), std::string(200, 'x'));
  writeFile(f.dir.file("FIT.TXT"), std::string(199, 'x'));
  std::filesystem::create_directory(f.dir.file("SUB"));
  EXPECT_EQ(f.load(""), TextLoadCode::CannotOpen);
  EXPECT_EQ(f.load(f.dir.file("MISSING.TXT")), TextLoadCode::CannotOpen);
  // A missing directory on the way has a code of its own; a missing file in a directory that
  // exists, or a directory named as the file, is one that cannot be opened.
  EXPECT_EQ(f.load(f.dir.file("NODIR/A.TXT")), TextLoadCode::PathNotFound);
  EXPECT_EQ(f.load(f.dir.file("SUB")), TextLoadCode::CannotOpen);
  EXPECT_EQ(f.load(f.dir.file("BIG.TXT")), TextLoadCode::TooLarge);
  EXPECT_EQ(f.buffer[0], 0x1A);  // nothing read
  // Exactly the buffer minus one byte.
  EXPECT_EQ(f.load(f.dir.file("FIT.TXT")), TextLoadCode::Loaded);
  EXPECT_EQ(f.buffer[199], 0x1A);
  // Reads alone fail from here on, so the same FIT.TXT that has just loaded is still found and
  // opened, and the error comes from reading it.
  f.dos.fault = [](DosOp op, const std::string&) {
    return op == DosOp::Read ? DosResult::DiskReadError : DosResult::Ok;
  };
  EXPECT_EQ(f.load(f.dir.file("FIT.TXT")), TextLoadCode::ReadError);
  // The load before left an 'x' here, so the mark shows that a failed read leaves an empty text
  // and not the old one.
  EXPECT_EQ(f.buffer[0], 0x1A);
}

TEST(LoadTextFile, BareLineFeedsBecomeLines) {
  struct Case {
    std::string file, held;
    LineEnds ends;
  };
  // Every bare LF is held as CR LF, whichever line ends are noted for the file. One of each kind,
  // CR LF first, counts as CrLf; three LF against one CR LF count as Lf; a text without any LF
  // counts as CrLf. The last literal is split after \x1A because the c behind it would be read as
  // one more hex digit.
  const Case cases[] = {
      {"a\nb\n", "a\r\nb\r\n", LineEnds::Lf},
      {"a\r\nb\nc", "a\r\nb\r\nc", LineEnds::CrLf},              // a stray LF in CR LF text
      {"a\nb\nc\r\nd\n", "a\r\nb\r\nc\r\nd\r\n", LineEnds::Lf},  // a stray CR LF in LF text
      {"a\rb\nc", "a\rb\r\nc", LineEnds::Lf},                    // a lone CR stays a character
      {"a\rb", "a\rb", LineEnds::CrLf},
      {"", "", LineEnds::CrLf},
      {"a\nb\x1A"
       "c\nd",
       "a\r\nb", LineEnds::Lf},  // nothing after the end byte
  };
  for (const Case& c : cases) {
    FileFixture f;
    writeFile(f.dir.file("T"), c.file);
    ASSERT_EQ(f.load(f.dir.file("T")), TextLoadCode::Loaded);
    EXPECT_EQ(f.held(), c.held);
    EXPECT_EQ(f.ends, c.ends);
  }
}

TEST(LoadTextFile, LineFeedFileThatOutgrowsTheBufferIsTooLarge) {
  FileFixture f;
  // Each LF takes two bytes once held: 100 of them fill all 200 and leave no room for the mark,
  // while 99 need 198 + 1 = 199. The file's own 100 bytes would fit, so the limit has to be
  // applied to the widened text.
  writeFile(f.dir.file("T"), std::string(100, '\n'));
  // 200 bytes held plus the end mark.
  EXPECT_EQ(f.load(f.dir.file("T"), 200), TextLoadCode::TooLarge);
  EXPECT_EQ(f.buffer[0], 0x1A);
  writeFile(f.dir.file("T"), std::string(99, '\n'));
  EXPECT_EQ(f.load(f.dir.file("T"), 200), TextLoadCode::Loaded);
}

TEST(BackupName, ReplacesOrAddsTheExtension) {
  EXPECT_EQ(backupName("FILE.TXT"), "FILE.BAK");
  EXPECT_EQ(backupName("NAME"), "NAME.BAK");
  EXPECT_EQ(backupName("DIR.X\\NAME"), "DIR.X\\NAME.BAK");
  EXPECT_EQ(backupName("dir.x/name"), "dir.x/name.BAK");
  EXPECT_EQ(backupName("a.b.c"), "a.b.BAK");
}

TEST(SaveTextFile, WritesTheTextWithItsEndByteAndKeepsABackup) {
  FileFixture f;
  const std::string name = f.dir.file("FILE.TXT");
  EditorState s = f.stateFor("new\r\ntext");
  ASSERT_EQ(SaveTextFile(f.dos, s, name, true), TextSaveCode::Saved);
  EXPECT_FALSE(s.Modified);
  EXPECT_EQ(readFile(name), "new\r\ntext\x1A");
  // Nothing stood under the name before the first save, so there was nothing to keep.
  EXPECT_FALSE(fileExists(f.dir.file("FILE.BAK")));
  f.dos.backedUpThisRun.clear();  // each save here as in a run of its own
  s = f.stateFor("second");
  ASSERT_EQ(SaveTextFile(f.dos, s, name, true), TextSaveCode::Saved);
  EXPECT_EQ(readFile(name), "second\x1A");
  EXPECT_EQ(readFile(f.dir.file("FILE.BAK")), "new\r\ntext\x1A");
  f.dos.backedUpThisRun.clear();
  s = f.stateFor("");
  ASSERT_EQ(SaveTextFile(f.dos, s, name, true), TextSaveCode::Saved);
  EXPECT_EQ(readFile(name), "\x1A");  // the empty text is the end byte alone
  // The backup is one version behind the file: it held the first text after the second save and
  // holds the second text now.
  EXPECT_EQ(readFile(f.dir.file("FILE.BAK")), "second\x1A");
}

TEST(SaveTextFile, NameWithoutExtensionGetsDotBak) {
  FileFixture f;
  writeFile(f.dir.file("NAME"), "old");
  EditorState s = f.stateFor("x");
  ASSERT_EQ(SaveTextFile(f.dos, s, f.dir.file("NAME"), true), TextSaveCode::Saved);
  // The old bytes are kept exactly, without an end byte, since the old file had none.
  EXPECT_EQ(readFile(f.dir.file("NAME.BAK")), "old");
}

TEST(SaveTextFile, LineFeedFilesAreWrittenBackThatWay) {
  FileFixture f;
  // Only the CR LF pairs shrink to LF; the lone CR between b and c is a character of the text and
  // has to come through.
  EditorState s = f.stateFor("a\r\nb\rc\r\n", LineEnds::Lf);
  // States that leave this alone get a 0x1A at the end of the file; with it off the file ends with
  // its last line.
  s.endMark = false;
  ASSERT_EQ(SaveTextFile(f.dos, s, f.dir.file("u.txt"), true), TextSaveCode::Saved);
  EXPECT_EQ(readFile(f.dir.file("u.txt")), "a\nb\rc\n");
}

TEST(SaveTextFile, FileNamedLikeItsBackupIsNotLost) {
  FileFixture f;
  writeFile(f.dir.file("NOTES.BAK"), "old");
  // The backup name of NOTES.BAK is NOTES.BAK again, so there is no second name to keep the old
  // text under, and the new text has to end up there.
  EditorState s = f.stateFor("new");
  ASSERT_EQ(SaveTextFile(f.dos, s, f.dir.file("NOTES.BAK"), true), TextSaveCode::Saved);
  EXPECT_EQ(readFile(f.dir.file("NOTES.BAK")), "new\x1A");
}

// A file named like its own backup is written beside itself and takes the name in one rename:
// whichever step fails, the old text is still under the name and nothing else is left.
TEST(SaveTextFile, FileNamedLikeItsBackupKeepsItsOldTextOnEveryFailure) {
  // Failing to make the file, lock it or give it the name reports CannotCreate; a failed write has
  // its own code; flush, close and permissions share CloseError.
  const struct {
    const char* what;
    DosOp op;
    TextSaveCode result;
  } cases[] = {
      {"scratch file cannot be created", DosOp::Create, TextSaveCode::CannotCreate},
      {"write fails", DosOp::Write, TextSaveCode::WriteError},
      {"flush fails", DosOp::Flush, TextSaveCode::CloseError},
      {"close fails", DosOp::Close, TextSaveCode::CloseError},
      {"permissions cannot be set", DosOp::Attributes, TextSaveCode::CloseError},
      {"new file cannot take the name", DosOp::Rename, TextSaveCode::CannotCreate},
      {"file is held by another program", DosOp::Lock, TextSaveCode::CannotCreate},
  };
  for (const auto& c : cases) {
    FileFixture f;
    const std::string name = f.dir.file("NOTES.BAK");
    writeFile(name, "old");
    // Only the operation under test fails, every time it is asked for. The hook holds c by
    // reference, which works because the fixture that owns the hook ends with this turn of the
    // loop.
    f.dos.fault = [&](DosOp op, const std::string&) {
      if (op != c.op) return DosResult::Ok;
      return op == DosOp::Write || op == DosOp::Close ? DosResult::DiskWriteError
                                                      : DosResult::AccessDenied;
    };
    EditorState s = f.stateFor("new");
    SaveReport rep;
    EXPECT_EQ(SaveTextFile(f.dos, s, name, true, &rep), c.result) << c.what;
    // The text must still count as unsaved, since the disk does not have it.
    EXPECT_TRUE(s.Modified) << c.what;
    f.dos.fault = nullptr;
    EXPECT_TRUE(rep.previousInPlace) << c.what;
    EXPECT_EQ(readFile(name), "old") << c.what;
    // A scratch file left behind would make this two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path()), {}), 1) << c.what;
  }
}

TEST(SaveTextFile, ReadOnlyFileNamedLikeItsBackupIsRefused) {
  FileFixture f;
  const std::string name = f.dir.file("RO.BAK");
  writeFile(name, "old");
  chmod(name.c_str(), 0444);
  // A user such as root can write to a file of mode 0444, and then there is no refusal to test.
  if (access(name.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights over every file";
  EditorState s = f.stateFor("new");
  SaveReport rep;
  // Renaming over a name needs rights to the directory, not to the file, so the rename alone would
  // replace a read-only file. The refusal therefore depends on the file's own rights being looked
  // at.
  EXPECT_EQ(SaveTextFile(f.dos, s, name, true, &rep), TextSaveCode::CannotCreate);
  EXPECT_EQ(rep.dosError, DosResult::AccessDenied);
  EXPECT_TRUE(rep.previousInPlace);
  EXPECT_EQ(readFile(name), "old");
}

// A failed save keeps the file and the older backup as they were: the new backup takes its
// name only once the new text is in place.
TEST(SaveTextFile, FailuresKeepThePreviousVersionAndTheOlderBackup) {
  // Unlike the table for NOTES.BAK, the backup has a name of its own here, so linking it is one
  // more step that can fail.
  const struct {
    const char* what;
    DosOp op;
    TextSaveCode result;
  } cases[] = {
      {"file cannot be created", DosOp::Create, TextSaveCode::CannotCreate},
      {"write fails", DosOp::Write, TextSaveCode::WriteError},
      {"flush fails", DosOp::Flush, TextSaveCode::CloseError},
      {"close fails", DosOp::Close, TextSaveCode::CloseError},
      {"backup cannot be linked", DosOp::Link, TextSaveCode::CannotCreate},
      {"a rename fails", DosOp::Rename, TextSaveCode::CannotCreate},
      {"file is held elsewhere", DosOp::Lock, TextSaveCode::CannotCreate},
  };
  for (const auto& c : cases) {
    FileFixture f;
    const std::string name = f.dir.file("FILE.TXT");
    writeFile(name, "previous\x1A");
    writeFile(f.dir.file("FILE.BAK"), "older\x1A");
    f.dos.fault = [&](DosOp op, const std::string&) {
      if (op != c.op) return DosResult::Ok;
      return op == DosOp::Write ? DosResult::DiskWriteError : DosResult::AccessDenied;
    };
    EditorState s = f.stateFor("edited");
    SaveReport rep;
    EXPECT_EQ(SaveTextFile(f.dos, s, name, true, &rep), c.result) << c.what;
    EXPECT_TRUE(s.Modified) << c.what;
    f.dos.fault = nullptr;
    EXPECT_EQ(readFile(name), "previous\x1A") << c.what;
    EXPECT_EQ(readFile(f.dir.file("FILE.BAK")), "older\x1A") << c.what;
    EXPECT_TRUE(rep.previousInPlace) << c.what;
    // The file and its older backup; a scratch file or a half-made backup would make three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path()), {}), 2) << c.what;
  }
}

// The previous version never leaves its name for a save that fails, so no backup is made.
TEST(SaveTextFile, AFailedWriteMakesNoBackup) {
  FileFixture f;
  const std::string name = f.dir.file("FILE.TXT");
  writeFile(name, "previous");
  f.dos.fault = [&](DosOp op, const std::string&) {
    return op == DosOp::Write ? DosResult::DiskWriteError : DosResult::Ok;
  };
  EditorState s = f.stateFor("edited");
  SaveReport rep;
  EXPECT_EQ(SaveTextFile(f.dos, s, name, true, &rep), TextSaveCode::WriteError);
  EXPECT_TRUE(rep.previousInPlace);
  EXPECT_EQ(readFile(name), "previous");
  // No backup was there beforehand, so one made too early and left behind would be seen here.
  EXPECT_FALSE(fileExists(f.dir.file("FILE.BAK")));
}

TEST(LoadTextFile, EncodingOfAnLfFileIsToldByAllItsBytes) {
  // Plain ASCII with LF is a Linux text (UTF-8); one byte of the upper half anywhere, even
  // after the line ends that loading widens, keeps the file as its bytes.
  struct Case {
    std::string text;
    user_text::Encoding encoding;
  } cases[] = {
      {"one\ntwo\n", user_text::Encoding::Utf8},
      {"one\ntwo\nthree words her\x1D\x85", user_text::Encoding::Bytes},
      {"one\r\ntwo\r\n", user_text::Encoding::Bytes},
  };
  // In the second text 0x85 is the last of 25 bytes. Widening its two line ends makes 27 held
  // bytes and moves 0x85 to index 26, so a scan of the held text over the file's length alone
  // would miss it.
  for (const Case& c : cases) {
    FileFixture f;
    writeFile(f.dir.file("T.TXT"), c.text);
    ASSERT_EQ(f.load(f.dir.file("T.TXT")), TextLoadCode::Loaded);
    EXPECT_EQ(f.form.encoding, c.encoding) << c.text;
    // This state starts with the defaults for its end byte, so applyForm has to come before
    // textFileBytes to carry over what the load noted.
    EditorState s = f.stateFor(f.held(), f.ends);
    applyForm(s, f.form);
    EXPECT_EQ(textFileBytes(s), c.text);  // no end byte came, none goes
  }
}
