#pragma once
// The tables behind the fields of a screen, found the way the generated code finds them:
// a field's alias number is a line of DBFiles.tmp and its prefix letter (1 to 10 give a to
// j, 0 and numbers above 10 give a, the work area of line 1). The line names the table: a
// plain alias is that name's .DBF (or the file an "#ALIAS NAME = FILE" line gave it), an
// alias command line names its file. Without DBFiles.tmp (a layout read from its file) line
// n is the layout's n-th DBF name. A table is looked for in the layout's DBF directory, then
// in the current directory.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/dbf_records.h"
#include "designer/designer_state.h"

// The alias number whose line the generated code's prefix letter reads.
uint8_t workAreaLine(uint8_t alias);

// The name of the table for `alias` from the lines of DBFiles.tmp and the layout's DBF names;
// "" with `why` filled when nothing names one.
std::string tableNameForAlias(const std::vector<std::string>& aliasLines, const Layout& layout,
                              uint8_t alias, std::string& why);

struct PreviewTable {
  std::string name;                 // as found ("CUSTOMER.DBF")
  std::unique_ptr<DbfTable> table;  // open, or null when it could not be
  std::string why;                  // why there is no table, or what is wrong with it

  // Record n, read once for all the fields of one paint (forget() before the next).
  const DbfRecord* record(uint32_t n);
  void forget() { held_ = false; }

 private:
  DbfRecord current_;
  bool held_ = false, readOk_ = false;
};

// The tables of one preview, opened once each (read only) and kept while it runs.
class PreviewTables {
 public:
  explicit PreviewTables(Designer& d);
  // The table of a field's alias; never null (a missing one has no `table`).
  PreviewTable& forAlias(uint8_t alias);
  // Every table met so far, in the order they were first asked for.
  const std::vector<std::unique_ptr<PreviewTable>>& all() const { return tables_; }
  // Every table reads its record afresh at the next paint.
  void forgetRecords() {
    for (auto& t : tables_) t->forget();
  }

 private:
  Designer& d_;
  std::vector<std::string> aliasLines_;
  std::vector<std::unique_ptr<PreviewTable>> tables_;
  std::vector<int> byLine_;  // work-area line -> index into tables_ + 1 (0: not asked yet)
};
