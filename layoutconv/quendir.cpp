#include "layoutconv/quendir.h"

#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "common/layout_file.h"
#include "common/layout_file_v1.h"
#include "common/message_box.h"
#include "common/program_info.h"
#include "common/text_helpers.h"
#include "platform/dos/file_lock.h"
#include "platform/dos/replacing_file.h"
#include "platform/platform.h"

namespace {

constexpr size_t kMaxNameLength = 80;

constexpr const char* kUsage[] = {
    "QUENDIR version 1 SLF to version 2 SLF file converter program",
    "",
    "QUENDIR  <old SLF file> <new SLF file>",
    "    or",
    "QUENDIR  ALL",
    "",
    "Note: if you do not specify new SLF name, old SLF",
    "      is copied to .BAK file and then overwritten",
    "",
};

// Everything one run works on.
struct Quendir {
  Quendir(Platform& p, std::ostream& o)
      : platform(p),
        out(o),
        layout(std::make_unique<Layout>()),
        ctx{*layout,     settings, dosMajor,
            boxEditFlag, p.dos,    [this](std::string_view text) { message(text); }} {}

  void message(std::string_view text) {
    // The screen is taken only for a message and given back right after it, so the report
    // lines that follow land on the user's terminal, and a run without errors never
    // touches it.
    out.flush();
    if (shownMessage) platform.backend.resume();
    // The driver is set up only now, so a click can end the box; a run without a message
    // never asks the terminal about a mouse.
    else platform.mouse.reset();
    showMessage(platform, settings, text, settings.messageTime, true);
    platform.backend.suspend();
    shownMessage = true;
  }
  bool shownMessage = false;

  Platform& platform;
  std::ostream& out;
  std::unique_ptr<Layout> layout;
  DesignerSettings settings;
  uint8_t dosMajor = 5;
  bool boxEditFlag = false;
  LayoutFileContext ctx;
  std::vector<uint8_t> fileBytes;  // the file being converted, its memory reused file to file
  bool converted = false;
  bool failed = false;   // a file not converted, not found or not written: exit code 1
  bool allMode = false;  // an entry that is no file is then only told, not a failure
};

// How one file went: converted or nothing to do, not converted (exit code 1), or the run ends.
enum class Step { Next, Failed, EndRun };

// "NEW.SLF: No space left on device" -> "No space left on device" where the line names the
// file already.
std::string withoutOwnName(std::string why, const std::string& name) {
  const std::string own = name.substr(name.find_last_of("\\/:") + 1) + ": ";
  if (why.starts_with(own)) why.erase(0, own.size());
  return why;
}

bool hasLayoutExtension(Quendir& q, const std::string& name) {
  const std::string ext = upperCase(q.platform.dos.splitPath(name).ext);
  if (ext == ".SLF") return true;
  q.out << "Invalid file extension: " << ext << " - should be SLF\n";
  return false;
}

std::string backupName(Dos& dos, const std::string& name) {
  const PathParts parts = dos.splitPath(name);
  // A bare drive ("C:NAME") means the drive's current directory: no separator either, or
  // the backup would land in the root.
  const bool ownSeparator =
      !parts.dir.empty() &&
      (parts.dir.back() == '\\' || parts.dir.back() == '/' || parts.dir.back() == ':');
  const std::string separator = ownSeparator || trim(parts.dir).empty() ? "" : "\\";
  return parts.dir + separator + parts.name + ".BAK";
}

// In place, the writer keeps the old version as the backup (a second name of the same file),
// put under its name only once the new version is in place, so a failure leaves the file and
// an older backup as they were. Every original is in its backup, so the new file is not
// flushed to disk one by one.
bool writeVersion2(Quendir& q, const std::string& newName, bool inPlace) {
  q.ctx.flushToDisk = !inPlace;
  const bool saved = WriteLayoutFile(q.ctx, newName, true);
  // The count line of the copy to the backup, as a command processor's COPY gives it.
  // It shares standard output's buffer with the report lines, so it stands between them.
  if (inPlace) q.platform.reportCopy(saved && !q.ctx.backupMade.empty());
  return saved;
}

// The rest of a conversion, the file locked: read, converted, saved. `saved` tells whether
// the new version went in place.
Step convertLocked(Quendir& q, FileLock& lock, const std::string& oldName,
                   const std::string& newName, bool inPlace, bool& saved) {
  Dos& dos = q.platform.dos;
  // The file is read once, through the lock's handle, with no second open. One that cannot
  // be read is named with the reason; one too short for its first two values is passed over
  // without a word (not converted), and version 2 already needs nothing.
  std::vector<uint8_t>& bytes = q.fileBytes;
  uint64_t size = 0;
  const size_t limit = maxLayoutFileV1Size();
  if (!lock.readStart(limit + 1, bytes, size)) {
    q.converted = true;  // one to convert all the same
    q.out << "SLF file: " << oldName << " cannot be read - " << describe(lock.result())
          << " - not converted\n";
    return Step::Failed;
  }
  if (bytes.size() >= 4 && getLE16(bytes.data()) == kLayoutSignature) return Step::Next;
  // Not a version 1 layout (or one the reader refuses below): not converted.
  if (bytes.size() < 4) return Step::Failed;
  if (size > limit) {
    q.converted = true;
    q.out << "SLF file: " << oldName << " is " << size
          << " bytes, more than a version 1 file can hold (" << limit << ") - not converted\n";
    return Step::Failed;
  }
  if (bytes.size() != size) return Step::Failed;
  // What a file without the second block lacks starts from the defaults for every file, so
  // a file converts the same alone or in a run.
  q.settings.presetByte = 4;
  q.settings.selectedLines = 25;
  if (takeLayoutFileV1Bytes(q.ctx, bytes) != LayoutReadV1::Read) return Step::Failed;

  q.converted = true;
  if (inPlace) {
    const std::string backup = backupName(dos, oldName);
    if (const std::string problem = backupProblem(dos, backup); !problem.empty()) {
      q.out << "SLF file: " << oldName << " not converted - " << backup << " " << problem << "\n";
      return Step::Failed;
    }
  }
  prepareV1LayoutForVersion2(*q.layout, q.dosMajor);
  saved = writeVersion2(q, newName, inPlace);
  if (saved) {
    q.out << oldName << " converted to " << newName;
    if (!q.ctx.notice.empty()) q.out << " - " << q.ctx.notice;
    q.out << "\n";
    return Step::Next;
  }
  q.out << "SLF file: " << newName << " could not be written - "
        << withoutOwnName(q.ctx.failure.empty() ? describe(q.ctx.result) : q.ctx.failure, newName);
  if (inPlace) q.out << " - " << newName << " is unchanged";
  q.out << "\n";
  return Step::Failed;
}

Step convertOne(Quendir& q, const std::string& oldName, std::string newName) {
  Dos& dos = q.platform.dos;
  if (!hasLayoutExtension(q, oldName)) return Step::EndRun;
  const bool inPlace = newName.empty();
  if (inPlace) newName = oldName;
  if (!hasLayoutExtension(q, newName)) return Step::EndRun;
  // Held until the new version is in place: a second run waits, then finds version 2.
  FileLock lock(dos);
  bool found = false;
  const bool locked = lock.acquire(oldName, found);
  if (!found) {
    q.out << "SLF file: " << oldName << " not found\n";
    return q.allMode ? Step::Next : Step::Failed;
  }
  if (!locked) {
    q.converted = true;  // one to convert all the same
    q.out << "SLF file: " << oldName << " is in use by another program - not converted\n";
    return Step::Failed;
  }
  // A run of ours killed on this file may have left its old version on the way to the backup.
  // A save in place puts that right on its way; without one it is put right here, the file
  // still locked.
  bool saved = false;
  const Step step = convertLocked(q, lock, oldName, newName, inPlace, saved);
  if (!(inPlace && saved)) ReplacingFile(dos).tidy(oldName, backupName(dos, oldName));
  return step;
}

std::string parameter(const std::vector<std::string>& args, size_t i) {
  if (i >= args.size()) return {};
  std::string s = removeSpaces(args[i]);
  if (s.size() > kMaxNameLength) s.resize(kMaxNameLength);
  return s;
}

}  // namespace

int runQuendirTo(Platform& platform, const std::vector<std::string>& args, std::ostream& out) {
  if (args.empty()) {
    for (const char* line : kUsage) out << line << "\n";
    out.flush();
    return 0;
  }
  Quendir q(platform, out);
  platform.dos.backedUpThisRun.clear();  // a run of its own, with backups of its own
  const std::string oldName = parameter(args, 0);
  const std::string newName = parameter(args, 1);

  if (upperCase(oldName) == "ALL") {
    q.allMode = true;
    // The run owns the directory: its names are read once, not for every new backup.
    struct KeptNames {
      Dos& dos;
      explicit KeptNames(Dos& d) : dos(d) { dos.keepDirectoryNames(true); }
      ~KeptNames() { dos.keepDirectoryNames(false); }
    } keptNames(platform.dos);
    // Every kind of entry, by name only: each one is looked at as it comes.
    std::vector<std::string> names;
    platform.dos.findNames("*.SLF", names);
    for (const std::string& name : names) {
      const Step step = convertOne(q, trim(name), "");
      if (step == Step::EndRun) {
        out.flush();
        return kExitFailed;
      }
      if (step == Step::Failed) q.failed = true;
    }
  } else {
    const Step step = convertOne(q, oldName, newName);
    if (step == Step::EndRun) {
      out.flush();
      return kExitFailed;
    }
    if (step == Step::Failed) q.failed = true;
  }
  if (!q.converted) out << "None to convert\n";
  out.flush();
  return q.failed ? kExitFailed : kExitOk;
}

int runQuendir(Platform& platform, const std::vector<std::string>& args) {
  return runQuendirTo(platform, args, std::cout);
}
