#pragma once
// What every writing program is put through by the file tests: one Operation per program run
// (the files it starts from, how it runs in a scratch directory, how it tells of a failure).
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "common/layout_file.h"
#include "common/layout_file_v1.h"
#include "common/setup_file.h"
#include "dbflister/nostrim.h"
#include "designer/designer_state.h"
#include "editor/tavire.h"
#include "layoutconv/quendir.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "setupconv/balimor.h"
#include "tests/faults/fault_harness.h"
#include "tests/faults/recording_backend.h"

namespace faults {
namespace k = keys;

inline std::string bytes(const std::vector<uint8_t>& b) {
  return std::string(b.begin(), b.end());
}

inline std::string fileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// --- Setup files ---

inline std::string setupV1(size_t size, const std::string& author = "") {
  std::string b(size, '\0');
  b[0] = 0x1E;
  b[40] = 2;
  b[417] = 6;
  b.replace(418, 6, "ED.EXE");
  b[660] = 4;
  b.replace(661, 4, "CUST");
  if (size >= 834) b[767] = 9, b[768] = 43, b[769] = 3;
  if (!author.empty()) {
    b.resize(834 + 21, '\0');
    b[834] = static_cast<char>(author.size());
    b.replace(835, author.size(), author);
  }
  return b;
}

inline std::string setupV2() {
  DesignerSettings s;
  auto layout = std::make_unique<Layout>();
  s.authorName = "JONES";
  return bytes(buildSetupRecord(s, *layout, 5));
}

inline Operation balimor(const std::string& name, std::vector<std::string> args, Files before,
                         std::vector<std::string> writes) {
  Operation op;
  op.name = name;
  op.writes = std::move(writes);
  op.before = std::move(before);
  op.run = [args](ScratchDir& dir, FaultHook& hook) {
    testkit::CurrentDir in(dir.path());  // names are relative to it
    RecordingBackend backend;
    Platform platform(backend);
    hook.install(platform.dos);
    std::ostringstream out;
    runBalimorTo(platform, args, out);
    return out.str();
  };
  op.saysFailed = [](const std::string& told) {
    return told.find("could not be written") != std::string::npos ||
           told.find("not converted") != std::string::npos;
  };
  return op;
}

// --- Layout files ---

inline std::unique_ptr<Layout> smallLayout() {
  auto l = std::make_unique<Layout>();
  l->fieldCount = 2;
  for (int f = 1; f <= 2; ++f) {
    LayoutField& F = l->fields[f];
    F.screen = 1;
    F.alias = 1;
    F.name = f == 1 ? "CUSTNO" : "NAME";
    F.type = f == 1 ? 'N' : 'C';
    F.width = 10;
    F.prompt = std::make_unique<PromptText>(f == 1 ? "Number" : "Name");
    l->items[Layout::dataItem(f)] =
        LayoutItem{12, 21, static_cast<uint8_t>(4 + f), static_cast<uint8_t>(4 + f), {}};
    l->items[Layout::promptItem(f)] =
        LayoutItem{3, 9, static_cast<uint8_t>(4 + f), static_cast<uint8_t>(4 + f), {}};
  }
  l->titleCount = 1;
  l->titles[1].left = 10, l->titles[1].right = 18, l->titles[1].row = 2, l->titles[1].screen = 1;
  l->titles[1].text = std::make_unique<TitleText>("Customers");
  l->boxCount = 1;
  l->boxes[1].left = 1, l->boxes[1].right = 80, l->boxes[1].top = 1, l->boxes[1].bottom = 24;
  l->boxes[1].screen = 1, l->boxes[1].attr = 0x1F;
  l->dbfNames[1] = "CUSTOMER";
  return l;
}

inline std::string layoutV1() {
  DesignerSettings s;
  return bytes(buildLayoutFileV1Bytes(*smallLayout(), s, 3));
}

// A version 2 file of another layout (one field less), so a conversion over it changes it.
inline std::string layoutV2() {
  DesignerSettings s;
  auto l = smallLayout();
  l->fieldCount = 1;
  return bytes(buildLayoutFileBytes(*l, s, 5));
}

inline Operation quendir(const std::string& name, std::vector<std::string> args, Files before,
                         std::vector<std::string> writes) {
  Operation op;
  op.name = name;
  op.writes = std::move(writes);
  op.before = std::move(before);
  op.run = [args](ScratchDir& dir, FaultHook& hook) {
    testkit::CurrentDir in(dir.path());  // names are relative to it
    RecordingBackend backend;
    // Keys for the messages a failure may bring; a clean run needs none of them.
    backend.allowUnreachedSteps();
    for (int i = 0; i < 20; ++i) backend.after(5000).key(0x011B);
    Platform platform(backend);
    hook.install(platform.dos);
    std::ostringstream out;
    try {
      runQuendirTo(platform, args, out);
    } catch (const HeadlessInputExhausted&) {
      out << "(waited for a key)\n";
    }
    return out.str() + backend.shown;
  };
  op.saysFailed = [](const std::string& told) {
    return told.find("could not be written") != std::string::npos ||
           told.find("not converted") != std::string::npos ||
           told.find("Error writing") != std::string::npos;
  };
  return op;
}

// --- The DBF lister ---

inline Operation nostrim(const std::string& name, Files before) {
  Operation op;
  op.name = name;
  op.before = std::move(before);
  op.writes = {"FIELDS.TXT"};
  op.derived = {"FIELDS.TXT"};
  op.run = [](ScratchDir& dir, FaultHook& hook) {
    testkit::CurrentDir in(dir.path());  // names are relative to it
    RecordingBackend backend;
    Platform platform(backend);
    hook.install(platform.dos);
    std::ostringstream out, err;
    runNostrimTo(platform, {"FIELDS.TXT"}, out, err);
    return out.str() + err.str();
  };
  op.saysFailed = [](const std::string& told) {
    return told.find("Cannot write the field list file") != std::string::npos ||
           told.find("Cannot read") != std::string::npos;
  };
  return op;
}

inline Files dbfFiles() {
  const std::string examples = std::string(SUITE_SOURCE_DIR) + "/examples/";
  return {{"CUSTOMER.DBF", fileBytes(examples + "CUSTOMER.DBF")},
          {"ORDERS.DBF", fileBytes(examples + "ORDERS.DBF")},
          {"DBFTMP.TMP", "CUSTOMER\r\nORDERS.DBF\r\n"}};
}

inline const char* kFields =
    "CUST->NAME C 20 0\r\n"
    "CUST->CITY C 15 0\r\n"
    "#SCREEN 2\r\n"
    "ORD->NUMBER N 6 0\r\n";

// A message of the designer that names an error.
inline bool saysError(const std::string& told) {
  size_t at = 0;
  while ((at = told.find("message: ", at)) != std::string::npos) {
    const size_t end = told.find('\n', at);
    if (told.substr(at, end - at).find("Error") != std::string::npos) return true;
    at = end;
  }
  return false;
}

// Runs the designer on the keys `backend` holds, in `dir`, without message pauses: what it
// told (messages, a wait for keys that never came), printed and showed.
inline std::string designerRun(Platform& platform, RecordingBackend& backend, ScratchDir& dir) {
  std::string told;
  std::ostringstream out;
  try {
    runKovar(platform, {}, out, [&](Designer& d) {
      d.settings.messageTime = 0;
      d.platform.dos.setProgramDirectory(dir.path());
      d.hooks.messageShown = [&](std::string_view t) {
        told += "message: " + std::string(t) + "\n";
      };
    });
  } catch (const HeadlessInputExhausted&) {
    told += "(still waiting for keys)\n";
  }
  return told + out.str() + backend.shown;
}

// kovar: read FIELDS.TXT, then `keys` (from the edit menu), then leave, confirming the quit
// when a failed save left the layout unsaved. The step counting starts after the field list
// is read, so only the operation under test is made to fail.
inline Operation kovar(const std::string& name, Files before, const std::string& writes,
                       const std::function<void(HeadlessBackend&)>& keys) {
  Operation op;
  op.name = name;
  op.writes = {writes};
  op.before = std::move(before);
  op.before["FIELDS.TXT"] = kFields;
  op.backupsReplaced = true;
  op.run = [keys](ScratchDir& dir, FaultHook& hook) {
    testkit::CurrentDir in(dir.path());  // names are relative to it
    RecordingBackend backend;
    auto platform = std::make_unique<Platform>(backend);
    backend.type("f").type("FIELDS.TXT").key(k::Enter);
    backend.call([&] { hook.install(platform->dos); });
    keys(backend);
    backend.call([&] { platform->dos.fault = nullptr; });
    backend.key(k::Esc).type("qq").type("y").type("q");
    return designerRun(*platform, backend, dir);
  };
  op.saysFailed = saysError;
  return op;
}

inline std::string oldLayout() {
  auto l = std::make_unique<Layout>();
  DesignerSettings s;
  const auto b = buildLayoutFileBytes(*l, s, 5);
  return std::string(b.begin(), b.end());
}

// tavire FILE: type a word, save and leave (F1); when the save fails, the message takes a
// key, and quitting without saving is confirmed.
inline Operation tavire(const std::string& file, Files before) {
  Operation op;
  op.name = "tavire " + file;
  op.before = std::move(before);
  op.backupsReplaced = true;
  op.writes = {file};
  op.run = [file](ScratchDir& dir, FaultHook& hook) {
    RecordingBackend backend;
    // The keys after F1 answer the message of a failed save; a clean run leaves at F1.
    backend.allowUnreachedSteps();
    backend.type("NEW ").key(0x3B00);
    backend.after(3000).key(0x3920);
    backend.after(3000).key(0x3E00).after(1000).type("Y");
    auto platform = std::make_unique<Platform>(backend);
    hook.install(platform->dos);
    std::ostringstream out, err;
    try {
      runTavire(*platform, {dir.file(file)}, out, err);
    } catch (const HeadlessInputExhausted&) {
      err << "(still waiting for keys)\n";
    }
    return out.str() + err.str() + backend.shown;
  };
  // A save failure is shown on the screen; a file that could not be opened at all is said on
  // the error output after the screen is given back.
  op.saysFailed = [](const std::string& told) {
    return told.find("NOT SAVED") != std::string::npos || told.rfind("tavire: ", 0) == 0;
  };
  return op;
}

// kovar, Options, Save settings over SETUPS.SET after a changed setting.
inline Operation kovarSaveSettings() {
  DesignerSettings old;
  old.authorName = "JONES";
  auto layout = std::make_unique<Layout>();
  const auto image = buildSetupRecord(old, *layout, 5);
  Operation op;
  op.name = "kovar save settings over SETUPS.SET";
  op.before = {{"SETUPS.SET", std::string(image.begin(), image.end())}};
  op.writes = {"SETUPS.SET"};
  op.run = [](ScratchDir& dir, FaultHook& hook) {
    testkit::CurrentDir in(dir.path());  // names are relative to it
    RecordingBackend backend;
    auto platform = std::make_unique<Platform>(backend);
    const uint64_t pause = 5000;
    // A setting changed (procedure file per screen), so the saved file differs from the old one.
    backend.after(pause).type("O").after(pause).call([&] { hook.install(platform->dos); });
    backend.type("P").after(pause).type("S");
    backend.after(pause).call([&] { platform->dos.fault = nullptr; });
    backend.after(pause).key(k::Esc).after(pause).type("Q");
    return designerRun(*platform, backend, dir);
  };
  // "Error writing the setup file: Access denied".
  op.saysFailed = saysError;
  return op;
}

}  // namespace faults
