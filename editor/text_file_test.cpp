#include "editor/text_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "editor/editor_test_support.h"
#include "platform/dos/dos.h"

namespace {

struct FileFixture {
  TempDir dir;
  Dos dos;
  std::vector<uint8_t> buffer = std::vector<uint8_t>(200, 0);
  uint32_t size = 0;
  LineEnds ends = LineEnds::CrLf;
  TextFileForm form;
  int dosError = 0;

  uint8_t load(const std::string& name, uint16_t bufferSize = 200) {
    uint8_t r = LoadTextFile(dos, buffer.data(), bufferSize, name, size, &form, &dosError);
    ends = form.lineEnds;
    return r;
  }
  std::string held() const {
    const uint8_t* end = static_cast<const uint8_t*>(std::memchr(buffer.data(), 0x1A, buffer.size()));
    return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(end - buffer.data()));
  }
  // A state over the held text, as the editor sets it up.
  EditorState stateFor(const std::string& text, LineEnds e = LineEnds::CrLf) {
    std::copy(text.begin(), text.end(), buffer.begin());
    buffer[text.size()] = 0x1A;
    EditorState s;
    s.Buffer = buffer.data();
    s.BufferSize = static_cast<uint16_t>(buffer.size());
    s.TextLength = static_cast<uint16_t>(text.size() + 1);
    s.lineEnds = e;
    s.Modified = true;
    return s;
  }
};

}  // namespace

TEST(LoadTextFile, ReadsTheBytesAndMarksTheEnd) {
  FileFixture f;
  writeBytes(f.dir.file("A.TXT"), "one\r\ntwo\r\n");
  EXPECT_EQ(f.load(f.dir.file("A.TXT")), 0);
  EXPECT_EQ(f.size, 10u);
  EXPECT_EQ(f.held(), "one\r\ntwo\r\n");
  EXPECT_EQ(f.ends, LineEnds::CrLf);
  // Case-insensitive lookup of existing names.
  EXPECT_EQ(f.load(f.dir.file("a.txt")), 0);
}

TEST(LoadTextFile, ResultCodes) {
  FileFixture f;
  writeBytes(f.dir.file("BIG.TXT"), std::string(200, 'x'));
  writeBytes(f.dir.file("FIT.TXT"), std::string(199, 'x'));
  std::filesystem::create_directory(f.dir.file("SUB"));
  EXPECT_EQ(f.load(""), 1);
  EXPECT_EQ(f.load(f.dir.file("MISSING.TXT")), 1);
  EXPECT_EQ(f.load(f.dir.file("NODIR/A.TXT")), 2);
  EXPECT_EQ(f.load(f.dir.file("SUB")), 1);
  EXPECT_EQ(f.load(f.dir.file("BIG.TXT")), 4);
  EXPECT_EQ(f.buffer[0], 0x1A);  // nothing read
  EXPECT_EQ(f.load(f.dir.file("FIT.TXT")), 0);  // exactly the buffer minus one byte
  EXPECT_EQ(f.buffer[199], 0x1A);
  f.dos.fault = [](DosOp op, const std::string&) { return op == DosOp::Read ? dos_error::DiskReadError : 0; };
  EXPECT_EQ(f.load(f.dir.file("FIT.TXT")), 3);
  EXPECT_EQ(f.buffer[0], 0x1A);
}

TEST(LoadTextFile, BareLineFeedsBecomeLines) {
  struct Case {
    std::string file, held;
    LineEnds ends;
  };
  const Case cases[] = {
      {"a\nb\n", "a\r\nb\r\n", LineEnds::Lf},
      {"a\r\nb\nc", "a\r\nb\r\nc", LineEnds::CrLf},     // a stray LF in CR LF text
      {"a\nb\nc\r\nd\n", "a\r\nb\r\nc\r\nd\r\n", LineEnds::Lf},  // a stray CR LF in LF text
      {"a\rb\nc", "a\rb\r\nc", LineEnds::Lf},           // a lone CR stays a character
      {"a\rb", "a\rb", LineEnds::CrLf},
      {"", "", LineEnds::CrLf},
      {"a\nb\x1A" "c\nd", "a\r\nb", LineEnds::Lf},     // nothing after the end byte
  };
  for (const Case& c : cases) {
    FileFixture f;
    writeBytes(f.dir.file("T"), c.file);
    ASSERT_EQ(f.load(f.dir.file("T")), 0);
    EXPECT_EQ(f.held(), c.held);
    EXPECT_EQ(f.ends, c.ends);
  }
}

TEST(LoadTextFile, LineFeedFileThatOutgrowsTheBufferIsTooLarge) {
  FileFixture f;
  writeBytes(f.dir.file("T"), std::string(100, '\n'));
  EXPECT_EQ(f.load(f.dir.file("T"), 200), 4);  // 200 bytes held plus the end mark
  EXPECT_EQ(f.buffer[0], 0x1A);
  writeBytes(f.dir.file("T"), std::string(99, '\n'));
  EXPECT_EQ(f.load(f.dir.file("T"), 200), 0);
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
  ASSERT_EQ(SaveTextFile(f.dos, s, name, true), 0);
  EXPECT_FALSE(s.Modified);
  EXPECT_EQ(readBytes(name), "new\r\ntext\x1A");
  EXPECT_FALSE(fileExists(f.dir.file("FILE.BAK")));
  s = f.stateFor("second");
  ASSERT_EQ(SaveTextFile(f.dos, s, name, true), 0);
  EXPECT_EQ(readBytes(name), "second\x1A");
  EXPECT_EQ(readBytes(f.dir.file("FILE.BAK")), "new\r\ntext\x1A");
  s = f.stateFor("");
  ASSERT_EQ(SaveTextFile(f.dos, s, name, true), 0);
  EXPECT_EQ(readBytes(name), "\x1A");  // the empty text is the end byte alone
  EXPECT_EQ(readBytes(f.dir.file("FILE.BAK")), "second\x1A");
}

TEST(SaveTextFile, NameWithoutExtensionGetsDotBak) {
  FileFixture f;
  writeBytes(f.dir.file("NAME"), "old");
  EditorState s = f.stateFor("x");
  ASSERT_EQ(SaveTextFile(f.dos, s, f.dir.file("NAME"), true), 0);
  EXPECT_EQ(readBytes(f.dir.file("NAME.BAK")), "old");
}

TEST(SaveTextFile, LineFeedFilesAreWrittenBackThatWay) {
  FileFixture f;
  EditorState s = f.stateFor("a\r\nb\rc\r\n", LineEnds::Lf);
  ASSERT_EQ(SaveTextFile(f.dos, s, f.dir.file("u.txt"), true), 0);
  EXPECT_EQ(readBytes(f.dir.file("u.txt")), "a\nb\rc\n");
}

TEST(SaveTextFile, FileNamedLikeItsBackupIsNotLost) {
  FileFixture f;
  writeBytes(f.dir.file("NOTES.BAK"), "old");
  EditorState s = f.stateFor("new");
  ASSERT_EQ(SaveTextFile(f.dos, s, f.dir.file("NOTES.BAK"), true), 0);
  EXPECT_EQ(readBytes(f.dir.file("NOTES.BAK")), "new\x1A");
}

// A file named like its own backup is written beside itself; the old version steps aside and
// must come back, or be named truly, whichever step fails.
TEST(SaveTextFile, FileNamedLikeItsBackupKeepsItsOldTextOnEveryFailure) {
  struct Case {
    const char* what;
    DosOp op;
    int nth;            // fail the nth step of that kind
    bool andLater;      // and every one after it
    uint8_t result;
    const char* inFile;  // NOTES.BAK afterwards
    bool inPlace;       // what the report says
  };
  const Case cases[] = {
      {"scratch file cannot be created", DosOp::Create, 1, false, 6, "old", true},
      {"write fails", DosOp::Write, 1, false, 7, "old", true},
      {"close fails", DosOp::Close, 1, false, 8, "old", true},
      {"old file cannot step aside", DosOp::Rename, 1, false, 6, "old", true},
      {"new file cannot take the name", DosOp::Rename, 2, false, 6, "old", true},
      {"old file cannot come back either", DosOp::Rename, 2, true, 6, nullptr, false},
      {"old file cannot be deleted at the end", DosOp::Delete, 1, false, 0, "new\x1A", true},
  };
  for (const Case& c : cases) {
    FileFixture f;
    const std::string name = f.dir.file("NOTES.BAK");
    writeBytes(name, "old");
    int seen = 0;
    f.dos.fault = [&](DosOp op, const std::string&) {
      if (op != c.op) return 0;
      ++seen;
      if (seen < c.nth || (seen > c.nth && !c.andLater)) return 0;
      return op == DosOp::Write || op == DosOp::Close ? dos_error::DiskWriteError
                                                      : dos_error::AccessDenied;
    };
    EditorState s = f.stateFor("new");
    SaveReport rep;
    EXPECT_EQ(SaveTextFile(f.dos, s, name, true, &rep), c.result) << c.what;
    EXPECT_EQ(s.Modified, c.result != 0) << c.what;
    f.dos.fault = nullptr;
    EXPECT_EQ(rep.previousInPlace, c.inPlace) << c.what;
    if (c.inFile) {
      EXPECT_EQ(readBytes(name), c.inFile) << c.what;
    } else {
      EXPECT_FALSE(fileExists(name)) << c.what;
      ASSERT_FALSE(rep.backupName.empty()) << c.what;
      EXPECT_EQ(readBytes(f.dos.hostPath(rep.backupName)), "old") << c.what;
    }
    // Nothing is left but the file and, when it could not go, the old text beside it.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(f.dir.path)) ++entries;
    const bool oldLeftAside = c.op == DosOp::Delete || !c.inPlace;
    EXPECT_EQ(entries, (c.inFile ? 1u : 0u) + (oldLeftAside ? 1u : 0u)) << c.what;
  }
}

TEST(SaveTextFile, ReadOnlyFileNamedLikeItsBackupIsRefused) {
  FileFixture f;
  const std::string name = f.dir.file("RO.BAK");
  writeBytes(name, "old");
  chmod(name.c_str(), 0444);
  if (access(name.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights over every file";
  EditorState s = f.stateFor("new");
  SaveReport rep;
  EXPECT_EQ(SaveTextFile(f.dos, s, name, true, &rep), 6);
  EXPECT_EQ(rep.dosError, dos_error::AccessDenied);
  EXPECT_TRUE(rep.previousInPlace);
  EXPECT_EQ(readBytes(name), "old");
}

TEST(SaveTextFile, FailuresKeepThePreviousVersion) {
  struct Case {
    const char* what;
    DosOp op;
    bool onTarget;  // fail the step on FILE.TXT itself, else on any file
    uint8_t result;
    bool backupKept;  // the older backup survives (it goes once the file is renamed)
  };
  const Case cases[] = {
      {"old backup cannot be deleted", DosOp::Delete, false, 6, true},
      {"file cannot be renamed", DosOp::Rename, true, 6, false},
      {"file cannot be created", DosOp::Create, true, 6, false},
      {"write fails", DosOp::Write, true, 7, false},
      {"close fails", DosOp::Close, true, 8, false},
  };
  for (const Case& c : cases) {
    FileFixture f;
    const std::string name = f.dir.file("FILE.TXT");
    writeBytes(name, "previous\x1A");
    writeBytes(f.dir.file("FILE.BAK"), "older\x1A");
    const std::string target = f.dos.hostPath(name);
    f.dos.fault = [&](DosOp op, const std::string& host) {
      if (op != c.op) return 0;
      if (c.onTarget && host != target) return 0;
      return op == DosOp::Write ? dos_error::DiskWriteError : dos_error::AccessDenied;
    };
    EditorState s = f.stateFor("edited");
    SaveReport rep;
    EXPECT_EQ(SaveTextFile(f.dos, s, name, true, &rep), c.result) << c.what;
    EXPECT_TRUE(s.Modified) << c.what;
    f.dos.fault = nullptr;
    EXPECT_EQ(readBytes(name), "previous\x1A") << c.what;
    EXPECT_TRUE(rep.previousInPlace) << c.what;
    if (c.backupKept) {
      EXPECT_TRUE(fileExists(f.dir.file("FILE.BAK"))) << c.what;
    }
  }
}

TEST(SaveTextFile, PreviousVersionStaysInTheBackupWhenItCannotGoBack) {
  FileFixture f;
  const std::string name = f.dir.file("FILE.TXT");
  writeBytes(name, "previous");
  int renames = 0;
  f.dos.fault = [&](DosOp op, const std::string&) {
    if (op == DosOp::Write) return dos_error::DiskWriteError;
    if (op == DosOp::Rename && ++renames > 1) return dos_error::AccessDenied;
    return 0;
  };
  EditorState s = f.stateFor("edited");
  SaveReport rep;
  EXPECT_EQ(SaveTextFile(f.dos, s, name, true, &rep), 7);
  EXPECT_FALSE(rep.previousInPlace);
  EXPECT_EQ(rep.backupName, backupName(name));
  EXPECT_EQ(readBytes(f.dir.file("FILE.BAK")), "previous");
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
  for (const Case& c : cases) {
    FileFixture f;
    writeBytes(f.dir.file("T.TXT"), c.text);
    ASSERT_EQ(f.load(f.dir.file("T.TXT")), load_result::Loaded);
    EXPECT_EQ(f.form.encoding, c.encoding) << c.text;
    EditorState s = f.stateFor(f.held(), f.ends);
    applyForm(s, f.form);
    EXPECT_EQ(textFileBytes(s), c.text + (f.ends == LineEnds::CrLf ? "\x1A" : ""));
  }
}
