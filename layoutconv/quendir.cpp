#include "layoutconv/quendir.h"

#include <iostream>
#include <memory>
#include <string_view>

#include "common/layout_file.h"
#include "common/layout_file_v1.h"
#include "common/message_box.h"
#include "common/text_helpers.h"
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

// One command-line word for the command runner, which splits at blanks.
std::string commandWord(const std::string& name) {
  return name.find_first_of(" \t") == std::string::npos ? name : "\"" + name + "\"";
}

// Everything one run works on.
struct Quendir {
  Quendir(Platform& p, std::ostream& o)
      : platform(p),
        out(o),
        layout(std::make_unique<Layout>()),
        ctx{*layout, settings, dosMajor, boxEditFlag, p.dos,
            [this](std::string_view text) { message(text); }} {}

  void message(std::string_view text) {
    // The screen is opened only here, so a run without errors leaves the terminal alone.
    out.flush();
    showMessage(platform, settings, text, settings.messageTime, true);
  }

  Platform& platform;
  std::ostream& out;
  std::unique_ptr<Layout> layout;
  DesignerSettings settings;
  uint8_t dosMajor = 5;
  bool boxEditFlag = false;
  LayoutFileContext ctx;
  bool converted = false;
};

enum class Step { Next, EndRun };

bool hasLayoutExtension(Quendir& q, const std::string& name) {
  const std::string ext = upperCase(q.platform.dos.splitPath(name).ext);
  if (ext == ".SLF") return true;
  q.out << "Invalid file extension: " << ext << " - should be SLF\n";
  return false;
}

// The first two 16-bit values: a file that is too short, or already version 2, is passed over.
bool startsAsVersion1(Dos& dos, const std::string& name) {
  DosFile file(dos);
  uint8_t head[4];
  if (!file.openRead(name) || !file.readExact(head, sizeof head)) return false;
  file.close();
  return getLE16(head) != kLayoutSignature;
}

std::string backupName(Dos& dos, const std::string& name) {
  const PathParts parts = dos.splitPath(name);
  const bool ownSeparator =
      !parts.dir.empty() && (parts.dir.back() == '\\' || parts.dir.back() == '/');
  const std::string separator = ownSeparator || trim(parts.dir).empty() ? "" : "\\";
  return parts.dir + separator + parts.name + ".BAK";
}

Step convertOne(Quendir& q, const std::string& oldName, std::string newName) {
  Dos& dos = q.platform.dos;
  if (!hasLayoutExtension(q, oldName)) return Step::EndRun;
  const bool inPlace = newName.empty();
  if (inPlace) newName = oldName;
  if (!hasLayoutExtension(q, newName)) return Step::EndRun;
  if (!dos.exists(oldName)) {
    q.out << "SLF file: " << oldName << " not found\n";
    return Step::Next;
  }
  if (!startsAsVersion1(dos, oldName)) return Step::Next;
  // What a file without the second block lacks starts from the defaults for every file, so
  // a file converts the same alone or in a run.
  q.settings.presetByte = 4;
  q.settings.selectedLines = 25;
  if (!ReadLayoutFileV1(q.ctx, oldName)) return Step::Next;

  q.converted = true;
  if (inPlace) {
    q.out.flush();  // the command's own count line stands between the report lines
    q.platform.runCommand("COPY " + commandWord(oldName) + " " +
                          commandWord(backupName(dos, oldName)));
  }
  PrepareV1LayoutForVersion2(*q.layout, q.dosMajor);
  if (WriteLayoutFile(q.ctx, newName, true))
    q.out << oldName << " converted to " << newName << "\n";
  else
    q.out << "SLF file: " << newName << " could not be written\n";
  return Step::Next;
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
  const std::string oldName = parameter(args, 0);
  const std::string newName = parameter(args, 1);

  if (upperCase(oldName) == "ALL") {
    SearchRec rec;
    const uint8_t everyEntry = dos_attr::AnyFile;
    for (int found = platform.dos.findFirst("*.SLF", everyEntry, rec); found == 0;
         found = platform.dos.findNext(rec)) {
      if (convertOne(q, trim(rec.name), "") == Step::EndRun) {
        out.flush();
        return 0;
      }
    }
  } else if (convertOne(q, oldName, newName) == Step::EndRun) {
    out.flush();
    return 0;
  }
  if (!q.converted) out << "None to convert\n";
  out.flush();
  return 0;
}

int runQuendir(Platform& platform, const std::vector<std::string>& args) {
  return runQuendirTo(platform, args, std::cout);
}
