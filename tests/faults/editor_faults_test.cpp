// The editor's save, with every file step failing in turn.
#include <memory>
#include <sstream>

#include "editor/tavire.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "tests/faults/fault_harness.h"
#include "tests/faults/recording_backend.h"

namespace {

using namespace faults;

// tavire FILE: type a word, save and leave (F1); when the save fails, the message takes a
// key, and quitting without saving is confirmed.
Operation tavire(const std::string& file, Files before) {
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

TEST(NoDataLost, TavireCrLfFile) {
  proveNoDataLost(tavire("T.TXT", {{"T.TXT", "first line\r\nsecond line\r\n\x1a"}}));
}

TEST(NoDataLost, TavireOverAnOldBackup) {
  proveNoDataLost(tavire("T.TXT", {{"T.TXT", "first line\r\n"}, {"T.BAK", "older text\r\n"}}));
}

TEST(NoDataLost, TavireLineFeedFile) {
  proveNoDataLost(tavire("L.TXT", {{"L.TXT", "one\ntwo\nthree\n"}}));
}

TEST(NoDataLost, TavireNewFile) { proveNoDataLost(tavire("NEW.TXT", {{"OTHER.TXT", "x"}})); }

// Off until the save of a file named like its own backup keeps the old text when the last
// rename fails: the old file is deleted before the new one takes its name.
TEST(NoDataLost, TavireFileThatIsItsOwnBackupName) {
  Operation op = tavire("X.BAK", {{"X.BAK", "kept text\r\n"}});
  op.backupsReplaced = false;
  proveNoDataLost(op);
}

}  // namespace
