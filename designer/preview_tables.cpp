/*
 * Turns a field's alias number into a table and the record to show from it. The constructor reads
 * the alias lines once; forAlias() reduces the alias to a work-area line, gets a name from
 * tableNameForAlias(), opens the table and remembers the outcome for that line, failures included.
 * A failure leaves `table` null with the reason in `why`, so a missing table is not looked for
 * again.
 */
#include "designer/preview_tables.h"

#include "common/text_helpers.h"
#include "designer/field_list_parser.h"
#include "platform/platform.h"

uint8_t workAreaLine(uint8_t alias) {
  return alias >= 1 && alias <= 10 ? alias : 1;
}

namespace {

constexpr std::string_view kAliasCommand = "#ALIAS";

bool startsWithCommand(const std::string& line) {
  return line.size() >= kAliasCommand.size() &&
         upperCase(line.substr(0, kAliasCommand.size())) == kAliasCommand;
}

// "#ALIASCUST = CUSTOMER.DBF" -> CUST and CUSTOMER.DBF.
bool splitAliasCommand(const std::string& line, std::string& name, std::string& file) {
  if (!startsWithCommand(line)) return false;
  const std::string rest = line.substr(kAliasCommand.size());
  const size_t eq = rest.find('=');
  if (eq == std::string::npos) return false;
  name = upperCase(trim(rest.substr(0, eq)));
  // Both outputs are already overwritten when an empty file name makes this return false.
  file = trim(rest.substr(eq + 1));
  return !file.empty();
}

std::string withDbfExtension(Dos& dos, const std::string& name) {
  return dos.splitPath(name).ext.empty() ? name + ".DBF" : name;
}

}  // namespace

std::string tableNameForAlias(const std::vector<std::string>& aliasLines, const Layout& layout,
                              uint8_t alias, std::string& why) {
  const int line = workAreaLine(alias);
  const char letter = static_cast<char>('a' + line - 1);
  // Once there are alias lines the layout's names are not consulted, even when the wanted line is
  // missing or blank.
  if (!aliasLines.empty()) {
    if (line > static_cast<int>(aliasLines.size())) {
      why =
          std::string("work area ") + letter + ": DBFiles.tmp has no line " + std::to_string(line);
      return "";
    }
    const std::string entry = trim(aliasLines[static_cast<size_t>(line - 1)]);
    std::string name, file;
    if (splitAliasCommand(entry, name, file)) return file;
    // A command line that did not split must stop here, or its raw text would be returned as a
    // table name.
    if (entry.empty() || startsWithCommand(entry)) {
      why = std::string("work area ") + letter + ": line " + std::to_string(line) +
            " of DBFiles.tmp names no table";
      return "";
    }
    // An alias named by an alias command reads that command's file.
    for (const std::string& other : aliasLines)
      if (splitAliasCommand(trim(other), name, file) && name == upperCase(entry)) return file;
    return entry;
  }
  if (line <= kMaxDbfFiles && !layout.dbfNames[line].empty()) return layout.dbfNames[line].str();
  why = std::string("work area ") + letter + ": no DBFiles.tmp and no DBF name " +
        std::to_string(line) + " in the layout";
  return "";
}

PreviewTables::PreviewTables(Designer& d) : d_(d), byLine_(11, 0) {
  Dos& dos = d.platform.dos;
  if (dos.exists(kAliasFile)) {
    DosFile f(dos);
    std::string line;
    // A file that is empty or does not open leaves no lines, which selects the layout's DBF names.
    if (f.openRead(kAliasFile))
      while (f.readLine(line)) aliasLines_.push_back(line);
  }
}

PreviewTable& PreviewTables::forAlias(uint8_t alias) {
  const int line = workAreaLine(alias);
  if (byLine_[static_cast<size_t>(line)] != 0)
    return *tables_[static_cast<size_t>(byLine_[static_cast<size_t>(line)] - 1)];
  auto t = std::make_unique<PreviewTable>();
  Dos& dos = d_.platform.dos;
  std::string name = tableNameForAlias(aliasLines_, d_.layout, alias, t->why);
  if (!name.empty()) {
    name = withDbfExtension(dos, name);
    t->name = name;
    // A bare name is looked for in the layout's DBF directory first, then here.
    std::vector<std::string> places;
    const bool bare = dos.splitPath(name).dir.empty();
    if (bare && !d_.layout.dbfDirectory.empty())
      places.push_back(d_.layout.dbfDirectory.str() + d_.layout.dbfDirSeparator.str() + name);
    places.push_back(name);
    std::string found;
    for (const std::string& p : places)
      if (found.empty() && dos.exists(p)) found = p;
    if (found.empty()) {
      t->why = name + " not found";
    } else {
      t->table = std::make_unique<DbfTable>(dos);
      if (!t->table->open(found)) {
        // The text is taken before reset() destroys the table that supplies it.
        t->why = t->table->problem();
        t->table.reset();
      } else {
        t->why = t->table->problem();
      }
    }
  }
  // Two lines naming one file share it.
  for (size_t i = 0; i < tables_.size(); ++i) {
    // Names are compared with their extension and without case, so "CUST" and "cust.dbf" share one
    // entry and its held record; the table just opened is then dropped. Nameless entries stay
    // apart because each has its own reason.
    if (!t->name.empty() && upperCase(tables_[i]->name) == upperCase(t->name)) {
      byLine_[static_cast<size_t>(line)] = static_cast<int>(i) + 1;
      return *tables_[i];
    }
  }
  // The entries are held by pointer, so references returned earlier survive growth of the vector.
  tables_.push_back(std::move(t));
  byLine_[static_cast<size_t>(line)] = static_cast<int>(tables_.size());
  return *tables_.back();
}

// The result points into current_, so asking for another record overwrites what an earlier caller
// still holds.
const DbfRecord* PreviewTable::record(uint32_t n) {
  if (!table) return nullptr;
  if (!held_ || current_.number != n) {
    readOk_ = table->read(n, current_);
    held_ = true;
  }
  return readOk_ ? &current_ : nullptr;
}
