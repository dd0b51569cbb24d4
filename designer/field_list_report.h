#pragma once
// What reading a field list (or a set of DBF files) left out or took with doubt, line by line,
// for one report at the end of the read. The reader stays as it is; it hands each line it
// took or refused to this collector, which decides what is worth saying.
#include <string>
#include <string_view>
#include <vector>

struct Designer;
struct LayoutField;

struct FieldListNote {
  int line = 0;      // 1-based line of the file; 0 for a note about a whole file
  std::string text;  // the line as the file has it (shortened), or the file's name
  std::string why;   // "left out: ..." or what is doubtful
};

struct FieldListReport {
  std::string source;   // the file the notes are about (the log goes beside it)
  std::string heading;  // the window's header when not about the lines of `source`
  std::vector<FieldListNote> notes;

  void clear(std::string_view fileName);
  void leftOut(int line, std::string_view raw, std::string_view why);
  void doubt(int line, std::string_view raw, std::string_view why);
  // A field line taken as `stored`: every doubt about it (type, width, decimals, name).
  void checkField(int line, std::string_view raw, const LayoutField& stored);

 private:
  struct Seen {
    int line;
    std::string key;  // alias and name, upper case
  };
  std::vector<Seen> seen_;
};

// The doubts about one field line (its normalised text), as checkField finds them; for tests.
std::vector<std::string> fieldLineDoubts(std::string_view normalised, const LayoutField& stored);

// The report's lines for the window and the log: "Line 12  PRICE N 5 9: 9 decimals ...".
std::vector<std::string> reportLines(const FieldListReport& r);

// The lines cut to the window's width, a reason too long going on under its own column.
std::vector<std::string> wrappedRows(const std::vector<std::string>& lines, size_t width);

// The name of the log beside the file read: FIELDS.TXT gives FIELDS.LOG.
std::string reportLogName(std::string_view source);

// The report in a window that stays until Esc: arrows and PgUp/PgDn scroll, W writes the log.
// Nothing is shown when the report is empty.
void showFieldListReport(Designer& d, const FieldListReport& r);
