// The designer's saves and generated files, with every file step failing in turn.
#include "tests/faults/operations.h"

namespace {

using namespace faults;

// OLD.SLF is the only other file with the stem OLD, so putFiles marks OLD.BAK as its backup and
// the save may replace it.
TEST(NoDataLost, KovarSaveAsOverAnOldLayout) {
  proveNoDataLost(kovar("kovar save as OLD.SLF", {{"OLD.SLF", oldLayout()}, {"OLD.BAK", "older"}},
                        "OLD.SLF", [](HeadlessBackend& b) {
                          // The last y agrees to replace the old file; the test for a new name
                          // types none.
                          b.type("fa").key(k::ctrl('Y')).type("OLD.SLF").key(k::Enter).type("y");
                        }));
}

// NEW.SLF has no old contents to keep, so what counts here is that a run ending without the clean
// result says so.
TEST(NoDataLost, KovarSaveAsANewLayout) {
  proveNoDataLost(kovar("kovar save as NEW.SLF", {}, "NEW.SLF", [](HeadlessBackend& b) {
    b.type("fa").key(k::ctrl('Y')).type("NEW.SLF").key(k::Enter);
  }));
}

// The old bytes need not be a real layout, as the proof compares them without reading them.
TEST(NoDataLost, KovarSaveVersionOne) {
  proveNoDataLost(kovar("kovar save version 1 over OLD.SL1", {{"OLD.SL1", "old version one"}},
                        "OLD.SL1", [](HeadlessBackend& b) {
                          b.type("fv").key(k::ctrl('Y')).type("OLD.SL1").key(k::Enter).type("y");
                        }));
}

// The old text may move to VARS.PBK instead of VARS.BAK; the check accepts either.
TEST(NoDataLost, KovarProceduresOverAnOldFile) {
  proveNoDataLost(kovar("kovar procedures over VARS.PRG", {{"VARS.PRG", "* old procedures\r\n"}},
                        "VARS.PRG", [](HeadlessBackend& b) {
                          b.type("fg").key(k::ctrl('Y')).type("VARS.PRG").key(k::Enter).type("y");
                        }));
}

TEST(NoDataLost, KovarScreenCodeOverAnOldFile) {
  proveNoDataLost(
      kovar("kovar screen code over SCREENS.PRG", {{"SCREENS.PRG", "* old code\r\n"}},
            "SCREENS.PRG", [](HeadlessBackend& b) {
              b.type("fc").key(k::ctrl('Y')).type("SCREENS.PRG").key(k::Enter).type("y");
            }));
}

// Options, Save settings: the setup file is replaced.
TEST(NoDataLost, KovarSaveSettings) {
  proveNoDataLost(kovarSaveSettings());
}

}  // namespace
