/*
 * Sorts the command line into files and option words, and later makes the files the input of the
 * first layout. readStartArguments checks the names as text and puts a conflict in problem;
 * openStartFiles does the file tests, messages and changes to the designer. The second relies on
 * the first having run without a problem: it takes the kind from the first file alone and fills a
 * fixed number of DBF slots.
 */
#include "designer/start_files.h"

#include "common/layout.h"
#include "common/text_helpers.h"
#include "designer/designer_state.h"
#include "designer/services.h"
#include "platform/platform.h"

namespace {

enum class Kind { Layout, FieldList, Dbf };

// The extension that tells the kind; an emergency file (NAME.SLF.save, NAME.SLF.save.2) is
// of the kind of the file it stands for.
std::string kindExtension(const Dos& dos, const std::string& name) {
  std::string base = name;
  // Searched in upper case, but the position is used on the original text, which has the same
  // length. CUST.SLF.save.2 leaves the rest .2, a dot and digits, so it is cut to CUST.SLF and
  // gives .SLF; X.save.old is not cut.
  const size_t save = upperCase(base).rfind(".SAVE");
  if (save != std::string::npos && save > 0) {
    const std::string rest = base.substr(save + 5);
    if (rest.empty() || (rest.size() >= 2 && rest[0] == '.' &&
                         rest.find_first_not_of("0123456789", 1) == std::string::npos))
      base.resize(save);
  }
  return upperCase(dos.splitPath(base).ext);
}

// Whatever is neither .SLF nor .DBF counts as a field list, so an existing file like NOTES.LST is
// read as one.
Kind kindOf(const Dos& dos, const std::string& name) {
  const std::string ext = kindExtension(dos, name);
  if (ext == ".SLF") return Kind::Layout;
  if (ext == ".DBF") return Kind::Dbf;
  return Kind::FieldList;
}

// A word without an extension stays an option word even when a file has that name, so
// "kovar m" keeps its meaning everywhere.
bool looksLikeFile(const Dos& dos, const std::string& arg) {
  const std::string ext = kindExtension(dos, arg);
  // The three known extensions count as files even when the file is missing, so a mistyped name is
  // reported by openStartFiles and does not pass as an option. Other extensions need an existing
  // file.
  return ext == ".SLF" || ext == ".TXT" || ext == ".DBF" || (!ext.empty() && dos.exists(arg));
}

// The directory part without its trailing separator, as the DBF dialog takes it.
std::string directoryOf(const Dos& dos, const std::string& name) {
  // Stops at one character, so the root directory stays / and does not become empty, which would
  // mean the current directory.
  std::string dir = dos.splitPath(name).dir;
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  return dir;
}

constexpr size_t kMaxNameLength = 80;
constexpr size_t kMaxDirectoryLength = 50;

}  // namespace

StartArguments readStartArguments(const Dos& dos, const std::vector<std::string>& args) {
  StartArguments a;
  for (const std::string& arg : args)
    (looksLikeFile(dos, arg) ? a.files : a.options).push_back(arg);
  if (a.files.empty()) return a;
  const Kind first = kindOf(dos, a.files.front());
  for (const std::string& f : a.files) {
    // Mixed kinds end the check at once, because the limits below differ by kind.
    if (kindOf(dos, f) != first) {
      a.problem = "a layout, a field list and DBF files cannot be opened together";
      return a;
    }
    if (f.size() > kMaxNameLength) {
      a.problem = "file name longer than 80 characters: " + f;
      return a;
    }
  }
  if (first != Kind::Dbf && a.files.size() > 1) {
    a.problem = first == Kind::Layout ? "only one layout file can be opened"
                                      : "only one field list file can be opened";
  } else if (first == Kind::Dbf) {
    if (a.files.size() > static_cast<size_t>(kMaxDbfFiles))
      a.problem = "at most 20 DBF files can be taken";
    // Directories are compared as text with the first file's. These checks do not return early, so
    // when several fail the last one's message remains.
    const std::string dir = directoryOf(dos, a.files.front());
    for (const std::string& f : a.files)
      if (directoryOf(dos, f) != dir) a.problem = "the DBF files must be in one directory";
    if (dir.size() > kMaxDirectoryLength) a.problem = "directory name too long: " + dir;
  }
  return a;
}

bool openStartFiles(Designer& d, const std::vector<std::string>& files) {
  if (files.empty()) return false;
  Dos& dos = d.platform.dos;
  // Every file is looked for before any setting changes, so a missing one leaves the designer as
  // it was.
  for (const std::string& f : files) {
    if (!dos.exists(f)) {
      showMessage(d, "Cannot find " + f.substr(0, 60));
      return false;
    }
  }
  DesignerSettings& s = d.settings;
  const std::string& name = files.front();
  switch (kindOf(dos, name)) {
    case Kind::Layout:
      // The layout is both the source to read and the file that is set as the designer's layout
      // file.
      s.layoutSourceFile = name;
      s.layoutFile = name;
      d.layoutFileChosen = true;
      s.inputFromLayout = true;
      s.inputFromDbf = false;
      return true;
    case Kind::FieldList:
      s.fieldListFile = name;
      s.inputFromDbf = false;
      s.inputFromLayout = false;
      d.layoutFileChosen = false;
      return true;
    case Kind::Dbf: break;
  }
  Layout& L = d.layout;
  std::vector<std::string> bases;
  for (const std::string& f : files) {
    const PathParts parts = dos.splitPath(f);
    // The base name must have 1 to 8 characters. The names are collected first and stored after
    // the question below, so a refusal here changes nothing.
    if (parts.name.size() > 8 || parts.name.empty()) {
      showMessage(d, "DBF name longer than 8 characters: " + parts.name.substr(0, 40));
      return false;
    }
    bases.push_back(parts.name);
  }
  // The field list the DBF headers become: the DBF dialog's own proposal, replaced only when
  // the user says so, as that dialog asks.
  const std::string listName = "DBFIELDS.TXT";
  if (fileExists(d, listName)) {
    const std::string q = "Replace " + listName + " (Y/N)?";
    const int col = d.display.screenColumns / 2 - static_cast<int>(q.size()) / 2;
    // Esc counts as a refusal like N, and the designer keeps its earlier input.
    if (askYesNo(d, q, col, d.display.screenLines / 2, true) != Answer::Yes) return false;
  }
  const std::string dir = directoryOf(dos, name);
  // The slots count from 1. All are emptied first, so names from an earlier choice do not remain
  // behind a shorter list.
  for (int n = 1; n <= kMaxDbfFiles; ++n) L.dbfNames[n] = "";
  for (size_t i = 0; i < bases.size(); ++i) L.dbfNames[static_cast<int>(i) + 1] = bases[i];
  L.dbfDirectory = dir;
  // directoryOf removed the trailing separator, so it is supplied here, and left empty when there
  // is no directory.
  L.dbfDirSeparator = dir.empty() ? "" : "\\";
  s.fieldListFile = listName;
  s.inputFromDbf = true;
  s.inputFromLayout = false;
  d.layoutFileChosen = false;
  return true;
}
