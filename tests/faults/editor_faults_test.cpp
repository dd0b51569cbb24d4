// The editor's save, with every file step failing in turn.
#include "tests/faults/operations.h"

namespace {

using namespace faults;

TEST(NoDataLost, TavireCrLfFile) {
  proveNoDataLost(tavire("T.TXT", {{"T.TXT", "first line\r\nsecond line\r\n\x1a"}}));
}

TEST(NoDataLost, TavireOverAnOldBackup) {
  proveNoDataLost(tavire("T.TXT", {{"T.TXT", "first line\r\n"}, {"T.BAK", "older text\r\n"}}));
}

TEST(NoDataLost, TavireLineFeedFile) {
  proveNoDataLost(tavire("L.TXT", {{"L.TXT", "one\ntwo\nthree\n"}}));
}

TEST(NoDataLost, TavireNewFile) {
  proveNoDataLost(tavire("NEW.TXT", {{"OTHER.TXT", "x"}}));
}

// A file named like its own backup keeps its old text whichever step fails.
TEST(NoDataLost, TavireFileThatIsItsOwnBackupName) {
  Operation op = tavire("X.BAK", {{"X.BAK", "kept text\r\n"}});
  op.backupsReplaced = false;
  proveNoDataLost(op);
}

}  // namespace
