#include "common/dbf_lister.h"

#include "common/text_helpers.h"
#include "common/dbf_header.h"
#include "common/field_line.h"
#include "platform/dos/replacing_file.h"

namespace {

constexpr size_t kMaxLine = 80;
constexpr uint64_t kMostListBytes = 1 << 20;
// Lines go to the file in blocks of about this size, not one write a line.
constexpr size_t kOutputBlock = 64 * 1024;

enum class Entry { Use, Skip, Stop };

// A list line names a DBF when it holds ".DBF" or no extension at all (".DBF" is added);
// any other extension ends the list.
Entry dbfNameFromLine(std::string_view line, std::string& name) {
  name = removeSpaces(line.substr(0, kMaxLine));
  if (name.empty()) return Entry::Skip;
  if (name.find(".DBF") != std::string::npos) return Entry::Use;
  if (name.find('.') != std::string::npos) return Entry::Stop;
  name += ".DBF";
  return Entry::Use;
}

class FieldListOutput {
 public:
  FieldListOutput(Dos& dos, std::string_view path, DbfListResult& result, std::ostream& err)
      : file_(dos), path_(path), result_(result), err_(err) {}

  // Creates the file at the first line, so a run without fields leaves none behind.
  bool writeLine(std::string_view alias, const DbfField& f) {
    if (result_.outputFailed) return false;
    if (!result_.outputCreated) {
      if (!file_.create(path_)) return fail();
      result_.outputCreated = true;
    }
    appendFieldLine(pending_, alias, f.name, f.type, f.length, f.decimals);
    pending_ += "\r\n";
    ++result_.fieldLines;
    return pending_.size() < kOutputBlock || flush();
  }
  void abandon() {
    pending_.clear();
    file_.abandon();
  }
  // The new list takes the place of an old one only when it is whole.
  void close() {
    if (result_.outputFailed || (result_.outputCreated && !flush())) {
      file_.abandon();
      return;
    }
    if (result_.outputCreated && !file_.commit()) fail();
  }

 private:
  bool flush() {
    if (pending_.empty()) return true;
    const bool written = file_.write(pending_.data(), pending_.size());
    pending_.clear();
    return written || fail();
  }
  bool fail() {
    result_.outputFailed = true;
    std::string why = file_.failure().empty() ? describe(file_.result()) : file_.failure();
    // The file is named already.
    const std::string own = path_.substr(path_.find_last_of("\\/:") + 1) + ": ";
    if (why.starts_with(own)) why.erase(0, own.size());
    err_ << "Cannot write the field list file " << path_ << ": " << why << "\n";
    return false;
  }
  ReplacingFile file_;
  std::string path_;
  DbfListResult& result_;
  std::ostream& err_;
  std::string pending_;  // lines not yet written
};

// False when the output can take no more lines.
bool listOneDbf(Dos& dos, const std::string& name, FieldListOutput& out, std::ostream& err,
                int& notListed) {
  const DbfHeader header = readDbfHeader(dos, name);
  switch (header.status) {
    case DbfHeaderStatus::Unreadable:
      // A missing DBF (or a directory of the name) leaves no trace; asked only when the open
      // failed, so a table that is there costs no look of its own before it is read.
      if (!dos.exists(name)) return true;
      err << "Cannot read " << name << "\n";
      ++notListed;
      return true;
    case DbfHeaderStatus::TooShort:
      err << name << ": the file ends inside the 32-byte header\n";
      ++notListed;
      return true;
    case DbfHeaderStatus::Unterminated:
      err << name << ": no field descriptors end before the end of the file\n";
      ++notListed;
      return true;
    case DbfHeaderStatus::Endless:
      err << name << ": no field descriptors end within the first " << kDbfSearchLimit
          << " bytes\n";
      ++notListed;
      return true;
    case DbfHeaderStatus::NamelessField:
      err << name << ": field descriptor " << header.namelessField << " has no name\n";
      ++notListed;
      return true;
    case DbfHeaderStatus::Fields: break;
  }
  // The 0x0D byte is what the writing tool put after the last descriptor; a header length
  // that says otherwise is the damaged part.
  if (header.headerLengthDisagrees())
    err << name << ": header length " << header.headerLength << ", but the descriptors end at "
        << header.descriptorsEnd << "; listed up to the 0x0D byte\n";
  const std::string alias = upperCase(dos.splitPath(name).name);
  for (const DbfField& f : header.fields)
    if (!out.writeLine(alias, f)) return false;
  return true;
}

}  // namespace

DbfListResult listDbfFields(Dos& dos, std::string_view listFile, std::string_view outFile,
                            std::ostream& err) {
  DbfListResult result;
  DosFile list(dos);
  if (!dos.exists(listFile) || !list.openRead(listFile)) {
    const std::string why =
        list.result() != DosResult::Ok ? describe(list.result()) : "No such file or directory";
    err << "Cannot read the DBF list file " << listFile << ": " << why << "\n";
    return result;
  }
  // A list of DBF names, one a line: anything near this size is no such list, and reading
  // it line by line would fill memory.
  if (list.size() > kMostListBytes) {
    err << "Cannot read the DBF list file " << listFile << ": larger than " << kMostListBytes
        << " bytes\n";
    return result;
  }
  result.listOpened = true;
  // Nothing in the run makes or drops a DBF: each directory's names are read once, not looked
  // up name by name.
  struct KeptNames {
    Dos& dos;
    explicit KeptNames(Dos& d) : dos(d) { dos.keepDirectoryNames(true); }
    ~KeptNames() { dos.keepDirectoryNames(false); }
  } keptNames(dos);
  FieldListOutput out(dos, outFile, result, err);
  std::string line, name;
  while (list.readLine(line)) {
    const Entry entry = dbfNameFromLine(line, name);
    if (entry == Entry::Skip) continue;
    if (entry == Entry::Stop) {
      result.stoppedAtName = true;
      err << "List stopped at " << name << ": only .DBF names can be listed\n";
      break;
    }
    if (!listOneDbf(dos, name, out, err, result.dbfsNotListed)) break;
  }
  // A list that could not be read to its end gives no field list: one cut short would take
  // the place of the old file without a word.
  if (!result.stoppedAtName && !result.outputFailed && list.result() != DosResult::Ok) {
    err << "Cannot read the DBF list file " << listFile << ": " << describe(list.result()) << "\n";
    result.listFailed = true;
    out.abandon();
    return result;
  }
  out.close();
  return result;
}
