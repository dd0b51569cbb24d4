#pragma once
// Reading the records of a DBF table for showing them: dBASE III, IV, 5 and 7, FoxPro and
// Visual FoxPro, with their memo files (.DBT in the dBASE III and IV block forms, .FPT).
// Random access by record number (one seek to header + (n - 1) * record length); nothing is
// held but the header and the record asked for, so memory does not grow with the table.
// The table is opened for reading only and never locked: another program may go on
// writing it, which is why the record count is read again whenever it matters.
//
// A damaged table (a file shorter than its header says, lengths that disagree, a memo past
// the end of its file) gives what can still be read and one line saying what is wrong.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"

struct DbfColumn {
  std::string name;
  char type = 'C';      // the type byte as it stands
  uint16_t length = 0;  // bytes in the record (a long C field's high byte counted)
  uint8_t decimals = 0;
  uint32_t offset = 0;  // from the start of the record (the flag byte is at 0)
  bool system = false;  // Visual FoxPro's own column (_NullFlags): not shown
};

enum class DbfMemoFormat : uint8_t { None, Dbase3, Dbase4, Fpt };

struct DbfRecord {
  uint32_t number = 0;   // 1-based
  bool deleted = false;  // flag byte '*'
  std::string bytes;     // the whole record, flag byte first
};

struct DbfMemo {
  bool present = false;  // the record points at a memo
  bool binary = false;   // a picture or object, or bytes no text holds
  bool cut = false;      // longer than the limit asked for
  uint32_t block = 0;
  uint32_t length = 0;  // the memo's whole length, where its block says it
  std::string bytes;    // at most the limit
  std::string problem;  // why it cannot be read ("" when it could)
};

class DbfTable {
 public:
  explicit DbfTable(Dos& dos) : dos_(dos), file_(dos), memoFile_(dos) {}
  DbfTable(const DbfTable&) = delete;
  DbfTable& operator=(const DbfTable&) = delete;

  // Opens the table and its memo file, if it has one. False when no record can be shown
  // (then `problem` says why); true may still carry a problem.
  bool open(std::string_view path);
  bool isOpen() const { return file_.isOpen(); }
  const std::string& path() const { return path_; }

  uint8_t version() const { return version_; }
  uint8_t codePageMark() const { return codePageMark_; }
  bool visualFoxPro() const { return version_ == 0x30 || version_ == 0x31 || version_ == 0x32; }
  const std::vector<DbfColumn>& columns() const { return columns_; }
  // The shown column of that name (case ignored; a name of 9 or 10 characters also finds the
  // one longer name it begins, as field lists cut them), or nullptr.
  const DbfColumn* column(std::string_view name) const;
  size_t headerLength() const { return headerLength_; }
  size_t recordLength() const { return recordLength_; }

  // The records that can be shown: the count the header states, or fewer when the file ends
  // before them. Known since the last `refresh`.
  uint32_t recordCount() const { return recordCount_; }
  // Reads the header's count and the file's size again (another program may have added
  // records since). Returns the count.
  uint32_t refresh();

  // Record n (1-based). False when it cannot be read (past the end, a read error).
  bool read(uint32_t n, DbfRecord& record);

  DbfMemoFormat memoFormat() const { return memoFormat_; }
  const std::string& memoPath() const { return memoPath_; }
  // The memo a memo column of the record points at, at most `limit` bytes of it.
  DbfMemo memo(const DbfColumn& column, const DbfRecord& record, size_t limit = 65536);

  // One line: what is wrong with the table, "" when nothing is.
  const std::string& problem() const { return problem_; }

 private:
  bool parseHeader(const std::vector<uint8_t>& head, size_t fileSize);
  void openMemoFile();
  void note(const std::string& line) {
    if (problem_.empty()) problem_ = line;
  }
  std::string baseName() const;

  Dos& dos_;
  DosFile file_;
  DosFile memoFile_;
  std::string path_, memoPath_;
  uint8_t version_ = 0, codePageMark_ = 0;
  std::vector<DbfColumn> columns_;
  size_t headerLength_ = 0, recordLength_ = 0;
  uint32_t statedCount_ = 0, recordCount_ = 0;
  DbfMemoFormat memoFormat_ = DbfMemoFormat::None;
  uint32_t memoBlockSize_ = 512;
  std::string problem_;
  std::string countProblem_;  // the count part of the problem, renewed by refresh
};
