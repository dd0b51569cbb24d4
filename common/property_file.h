#pragma once
// The companion file of a layout, NAME.SLP beside NAME.SLF: what the layout file has no room
// for, as text a person can read and a diff can show. One line per field that has
// properties, and one per work area the generated program opens:
//
//   * comment
//   area 3 CUST "CUSTOMER.DBF"
//   field 1 CUSTNO picture="999999" valid="cCUSTNO > 0" message="The customer's number"
//
// A field is named by its number in the layout and, as a check, its name. Values are quoted;
// a '"' or '\' inside is written "\"" or "\\", other bytes below 32 or above 126 as \xHH, so
// the file is plain ASCII whatever the layout holds. Programs that do not know the file
// never read it; the layout file's bytes do not depend on it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The property keys, in the order a line writes them.
inline constexpr std::string_view kPropertyKeys[] = {"picture",  "function",  "valid",  "when",
                                                     "rangelow", "rangehigh", "colour", "message"};
bool isPropertyKey(std::string_view key);
// A key whose value is an xBase expression (valid, when, rangelow, rangehigh); the others are
// texts the generator quotes.
bool isExpressionKey(std::string_view key);

struct FieldPropertyLine {
  int field = 0;     // 1-based number of the field in the layout
  std::string name;  // the field's name when written
  std::vector<std::pair<std::string, std::string>> values;  // key, value (never empty)
  std::string value(std::string_view key) const;
};

struct WorkAreaLine {
  int area = 0;       // 1..26
  std::string alias;  // as the field list named it
  std::string file;   // the table, as the generated program opens it
};

struct PropertyFile {
  std::vector<WorkAreaLine> areas;
  std::vector<FieldPropertyLine> fields;
  bool empty() const { return areas.empty() && fields.empty(); }
};

struct PropertyFileError {
  int line = 0;  // 1-based
  std::string message;
};

// The file's text (lines end in CR LF), a comment line first.
std::string propertyFileText(const PropertyFile& file);
// Reads the text; a line that cannot be read is left out and reported, the others are kept.
// True when no line was left out.
bool parsePropertyFile(std::string_view text, PropertyFile& out,
                       std::vector<PropertyFileError>& errors);

// Why `value` cannot stand in a generated GET line as the value of `key`, or "" when it can:
// a control character (a line end) anywhere; in an expression also an unbalanced quote or
// bracket, or outside quotes a ';' or a comment mark ("//", "&&", "/*", "*/"), which would
// end the line early. Expressions are not checked as xBase beyond that.
std::string propertyValueProblem(std::string_view key, std::string_view value);

// One value as the file writes it: quoted, with the escapes above.
std::string quotePropertyValue(std::string_view value);
