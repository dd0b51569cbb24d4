// The designer's saves and generated files, with every file step failing in turn.
#include <algorithm>
#include <memory>
#include <sstream>

#include "common/layout_file.h"
#include "common/setup_file.h"
#include "designer/designer_state.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "tests/faults/fault_harness.h"
#include "tests/faults/recording_backend.h"

namespace {

using namespace faults;
namespace k = keys;

const char* kFields =
    "CUST->NAME C 20 0\r\n"
    "CUST->CITY C 15 0\r\n"
    "#SCREEN 2\r\n"
    "ORD->NUMBER N 6 0\r\n";

// A message of the designer that names an error.
bool saysError(const std::string& told) {
  size_t at = 0;
  while ((at = told.find("message: ", at)) != std::string::npos) {
    const size_t end = told.find('\n', at);
    if (told.substr(at, end - at).find("Error") != std::string::npos) return true;
    at = end;
  }
  return false;
}

// kovar: read FIELDS.TXT, then `keys` (from the edit menu), then leave, confirming the quit
// when a failed save left the layout unsaved. The step counting starts after the field list
// is read, so only the operation under test is made to fail.
Operation kovar(const std::string& name, Files before, const std::string& writes,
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
    std::string told;
    backend.type("f").type("FIELDS.TXT").key(k::Enter);
    backend.call([&] { hook.install(platform->dos); });
    keys(backend);
    backend.call([&] { platform->dos.fault = nullptr; });
    backend.key(k::Esc).type("qq").type("y").type("q");
    std::ostringstream out;
    try {
      runKovar(*platform, {}, out, [&](Designer& d) {
        d.settings.messageTime = 0;
        d.platform.dos.setProgramDirectory(dir.path());
        d.hooks.messageShown = [&](std::string_view t) { told += "message: " + std::string(t) + "\n"; };
      });
    } catch (const HeadlessInputExhausted&) {
      told += "(still waiting for keys)\n";
    }
    return told + out.str() + backend.shown;
  };
  op.saysFailed = saysError;
  return op;
}

std::string oldLayout() {
  auto l = std::make_unique<Layout>();
  DesignerSettings s;
  const auto b = buildLayoutFileBytes(*l, s, 5);
  return std::string(b.begin(), b.end());
}

TEST(NoDataLost, KovarSaveAsOverAnOldLayout) {
  proveNoDataLost(kovar("kovar save as OLD.SLF", {{"OLD.SLF", oldLayout()}, {"OLD.BAK", "older"}}, "OLD.SLF",
                        [](HeadlessBackend& b) { b.type("fa").key(k::ctrl('Y')).type("OLD.SLF").key(k::Enter); }));
}

TEST(NoDataLost, KovarSaveAsANewLayout) {
  proveNoDataLost(kovar("kovar save as NEW.SLF", {}, "NEW.SLF",
                        [](HeadlessBackend& b) { b.type("fa").key(k::ctrl('Y')).type("NEW.SLF").key(k::Enter); }));
}

TEST(NoDataLost, KovarSaveVersionOne) {
  proveNoDataLost(kovar("kovar save version 1 over OLD.SL1", {{"OLD.SL1", "old version one"}}, "OLD.SL1",
                        [](HeadlessBackend& b) { b.type("fv").key(k::ctrl('Y')).type("OLD.SL1").key(k::Enter); }));
}

TEST(NoDataLost, KovarProceduresOverAnOldFile) {
  proveNoDataLost(kovar("kovar procedures over VARS.PRG", {{"VARS.PRG", "* old procedures\r\n"}}, "VARS.PRG",
                        [](HeadlessBackend& b) {
                          b.type("fg").key(k::ctrl('Y')).type("VARS.PRG").key(k::Enter).type("y");
                        }));
}

TEST(NoDataLost, KovarScreenCodeOverAnOldFile) {
  proveNoDataLost(kovar("kovar screen code over SCREENS.PRG", {{"SCREENS.PRG", "* old code\r\n"}}, "SCREENS.PRG",
                        [](HeadlessBackend& b) {
                          b.type("fc").key(k::ctrl('Y')).type("SCREENS.PRG").key(k::Enter).type("y");
                        }));
}

// Options, Save settings: the setup file is replaced.
TEST(NoDataLost, KovarSaveSettings) {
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
    std::string told;
    const uint64_t pause = 5000;
    // A setting changed (procedure file per screen), so the saved file differs from the old one.
    backend.after(pause).type("O").after(pause).call([&] { hook.install(platform->dos); });
    backend.type("P").after(pause).type("S");
    backend.after(pause).call([&] { platform->dos.fault = nullptr; });
    backend.after(pause).key(k::Esc).after(pause).type("Q");
    std::ostringstream out;
    try {
      runKovar(*platform, {}, out, [&](Designer& d) {
        d.settings.messageTime = 0;
        d.platform.dos.setProgramDirectory(dir.path());
        d.hooks.messageShown = [&](std::string_view t) { told += "message: " + std::string(t) + "\n"; };
      });
    } catch (const HeadlessInputExhausted&) {
      told += "(still waiting for keys)\n";
    }
    return told + out.str() + backend.shown;
  };
  // "Error writing the setup file: Access denied".
  op.saysFailed = saysError;
  proveNoDataLost(op);
}

}  // namespace
