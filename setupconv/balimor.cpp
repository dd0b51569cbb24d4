#include "setupconv/balimor.h"

#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "common/little_endian.h"
#include "common/setup_file.h"
#include "common/program_info.h"
#include "common/text_helpers.h"
#include "platform/dos/file_lock.h"
#include "platform/dos/replacing_file.h"
#include "platform/platform.h"

namespace {

constexpr size_t kMaxNameLength = 80;
constexpr std::string_view kSetupExt = ".SET";

void writeUsage(std::ostream& out) {
  out << "BALIMOR version 1 .SET to version 2 .SET file converter program\n"
         "\n"
         "BALIMOR  <old .SET file> <new .SET file>\n"
         "    or\n"
         "BALIMOR  ALL\n"
         "\n"
         "Note: if you do not specify new .SET name, old .SET\n"
         "      is copied to .BAK file and then overwritten\n"
         "\n";
}

std::string cleanName(std::string_view param) {
  std::string name = removeSpaces(param);
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  return name;
}

// Gives a name without extension ".SET"; false (after the report line) when the extension is
// another one, which ends the run.
bool checkExtension(Dos& dos, std::string& name, std::ostream& out) {
  std::string ext = upperCase(dos.splitPath(name).ext);
  if (trim(ext).empty()) {
    name += kSetupExt;
    ext = kSetupExt;
  }
  if (ext != kSetupExt) {
    out << "Invalid file extension: " << ext << " - should be SET\n";
    return false;
  }
  return true;
}

std::string backupName(Dos& dos, const std::string& name) {
  PathParts parts = dos.splitPath(name);
  // A bare drive ("C:NAME") means the drive's current directory, not its root.
  const bool needSeparator = !trim(parts.dir).empty() && parts.dir.back() != '\\' &&
                             parts.dir.back() != '/' && parts.dir.back() != ':';
  return parts.dir + (needSeparator ? "\\" : "") + parts.name + ".BAK";
}

// "NEW.SET: No space left on device" -> "No space left on device" where the line names the
// file already.
std::string withoutOwnName(std::string why, const std::string& name) {
  const std::string own = name.substr(name.find_last_of("\\/:") + 1) + ": ";
  if (why.starts_with(own)) why.erase(0, own.size());
  return why;
}

enum class Head { Unreadable, Version2, TooShort, OddSize, Version1 };

// The first two 16-bit values tell the version; the size tells whether a version 1 reader
// can take anything from the file at all.
Head headOf(const std::vector<uint8_t>& bytes, uint64_t size) {
  if (bytes.size() < 4) return Head::Unreadable;
  if (getLE16(bytes.data()) == kSetupSignature) return Head::Version2;
  if (size < kSetupV1ShortSize) return Head::TooShort;
  // A version 1 file is one of its two records, the long one perhaps with the author's tail:
  // any other size is some other file that happens to have the extension.
  if (size != kSetupV1ShortSize && size != kSetupV1LongSize &&
      size != kSetupV1LongSize + kSetupAuthorTailSize)
    return Head::OddSize;
  return Head::Version1;
}

struct Conversion {
  Platform& platform;
  std::ostream& out;
  bool converted = false;
  bool allMode = false;
  // A setup file holds only the DBF names and directory of a layout; the rest of this large
  // table is never touched, so one serves the whole run.
  std::unique_ptr<Layout> layout = std::make_unique<Layout>();
};

// The rest of a conversion, the file locked: read, converted, saved. `saved` tells whether
// the new version went in place.
bool convertLocked(Conversion& run, FileLock& lock, const std::string& oldName,
                   const std::string& newName, bool inPlace, bool& saved) {
  Dos& dos = run.platform.dos;
  std::ostream& out = run.out;
  // Read once, through the lock's handle: as much as the longest version 1 form holds.
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  if (!lock.readStart(kSetupV1LongSize + kSetupAuthorTailSize, bytes, size)) {
    run.converted = true;  // one to convert all the same
    out << "Setup file: " << oldName << " cannot be read - " << describe(lock.result())
        << " - not converted\n";
    return false;
  }
  switch (headOf(bytes, size)) {
    case Head::Unreadable: return false;
    case Head::Version2: return true;
    case Head::TooShort:
      out << "Setup file: " << oldName << " is too short to be a setup file - not converted\n";
      return false;
    case Head::OddSize:
      out << "Setup file: " << oldName << " is " << size << " bytes, not a version 1 setup file ("
          << kSetupV1ShortSize << ", " << kSetupV1LongSize << " or "
          << kSetupV1LongSize + kSetupAuthorTailSize << " bytes) - not converted\n";
      return false;
    case Head::Version1: break;
  }
  const std::string backup = inPlace ? backupName(dos, oldName) : std::string();
  if (inPlace) {
    // A directory or a device under the backup name takes nothing.
    if (const std::string problem = backupProblem(dos, backup); !problem.empty()) {
      out << "Setup file: " << oldName << " not converted - " << backup << " " << problem << "\n";
      return false;
    }
  }
  // From here on the file counts as one to convert, as in quendir: a read or write that
  // fails has its own line, and "None to convert" would not be true.
  run.converted = true;
  // Each file starts from the defaults, so no setting of one file leaks into the next.
  DesignerSettings settings;
  Layout& layout = *run.layout;
  for (auto& name : layout.dbfNames) name = "";
  layout.dbfDirectory = "";
  layout.dbfDirSeparator = "";
  uint8_t dosMajor = kDefaultDosMajor;
  SetupFileContext ctx{settings, layout, dosMajor, false, dos};
  if (!setupTaken(takeSetupFileV1Bytes(ctx, bytes, size))) {
    out << "Setup file: " << oldName << " could not be read - not converted\n";
    return false;
  }
  for (int n = 11; n <= kMaxDbfFiles; ++n) layout.dbfNames[n] = "";
  // In place, the original is in its backup: the file system may take its time to flush.
  // The backup takes its name only once the new version is in place, so a failure leaves
  // the file and an older backup as they were.
  std::string failure, notice, made;
  const DosResult written =
      WriteSetupFile(ctx, newName, !inPlace, &failure, backup, &notice, &made);
  saved = written == DosResult::Ok;
  // The count line of the copy to the backup, as a command processor's COPY gives it.
  // It shares standard output's buffer with the report lines, so it stands between them; a
  // report going elsewhere gets it too, in its place.
  if (inPlace) {
    run.platform.reportCopy(saved && !made.empty());
    if (&out != &std::cout) out << run.platform.lastCommandOutput << "\n";
  }
  if (!saved) {
    out << "Setup file: " << newName << " could not be written - "
        << withoutOwnName(failure.empty() ? describe(written) : failure, newName);
    if (inPlace) out << " - " << newName << " is unchanged";
    out << "\n";
    return false;
  }
  out << oldName << " converted to " << newName;
  if (!notice.empty()) out << " - " << notice;
  out << "\n";
  return true;
}

// One old file to one new name (the same name for an in-place conversion). False when the
// file was not converted (exit code 1); a file in version 2 already needs nothing.
bool convertOne(Conversion& run, const std::string& oldName, const std::string& newName,
                bool inPlace) {
  Dos& dos = run.platform.dos;
  std::ostream& out = run.out;
  // Held until the new version is in place: a second run waits, then finds version 2.
  FileLock lock(dos);
  bool found = false;
  const bool locked = lock.acquire(oldName, found);
  if (!found) {
    out << "Setup file: " << oldName << " not found\n";
    return run.allMode;  // in ALL an entry that is no file is only told
  }
  if (!locked) {
    out << "Setup file: " << oldName << " is in use by another program - not converted\n";
    return false;
  }
  // A run of ours killed on this file may have left its old version on the way to the backup.
  // A save in place puts that right on its way; without one it is put right here, the file
  // still locked.
  bool saved = false;
  const bool converted = convertLocked(run, lock, oldName, newName, inPlace, saved);
  if (inPlace && !saved) ReplacingFile(dos).tidy(oldName, backupName(dos, oldName));
  return converted;
}

}  // namespace

int runBalimorTo(Platform& platform, const std::vector<std::string>& args, std::ostream& out) {
  if (args.empty()) {
    writeUsage(out);
    return 0;
  }
  Dos& dos = platform.dos;
  Conversion run{platform, out};
  dos.backedUpThisRun.clear();  // a run of its own, with backups of its own
  std::string givenOld = cleanName(args[0]);
  const std::string givenNew = args.size() > 1 ? cleanName(args[1]) : std::string();
  const bool allMode = upperCase(givenOld) == "ALL";
  run.allMode = allMode;
  // A run over the whole directory reads its names once, not for every new backup name.
  struct KeptNames {
    Dos& dos;
    explicit KeptNames(Dos& d, bool on) : dos(d) { dos.keepDirectoryNames(on); }
    ~KeptNames() { dos.keepDirectoryNames(false); }
  } keptNames(dos, allMode);

  // Every kind of entry, by name only: each one is looked at as it comes.
  std::vector<std::string> names;
  if (allMode) dos.findNames("*.SET", names);
  size_t next = 0;
  bool found = !allMode || !names.empty();
  bool failed = false;  // a file not converted, not found or not written: exit code 1
  while (found) {
    std::string oldName = allMode ? trim(names[next]) : givenOld;
    std::string newName = allMode ? std::string() : givenNew;
    if (!checkExtension(dos, oldName, out)) return kExitFailed;
    bool inPlace = newName.empty();
    if (inPlace) newName = oldName;
    if (!checkExtension(dos, newName, out)) return kExitFailed;
    // A new name that is the old file itself still gets the backup.
    if (!inPlace && dos.exists(oldName) && dos.hostPath(oldName) == dos.hostPath(newName))
      inPlace = true;
    if (!convertOne(run, oldName, newName, inPlace)) failed = true;
    found = allMode && ++next < names.size();
  }
  if (!run.converted) out << "None to convert\n";
  return failed ? kExitFailed : kExitOk;
}

int runBalimor(Platform& platform, const std::vector<std::string>& args) {
  return runBalimorTo(platform, args, std::cout);
}
