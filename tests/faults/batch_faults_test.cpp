// The two converters and the DBF lister, with every file step failing in turn.
#include "tests/faults/operations.h"

namespace {

using namespace faults;

// The bare name A must find A.SET. A clean run has to write both A.SET and A.BAK, or the proof
// stops before it tries a fault.
TEST(NoDataLost, BalimorInPlace) {
  proveNoDataLost(
      balimor("balimor A", {"A"}, {{"A.SET", setupV1(834, "SMITH")}}, {"A.SET", "A.BAK"}));
}

TEST(NoDataLost, BalimorInPlaceOverAnOldBackup) {
  proveNoDataLost(
      balimor("balimor A.SET", {"A.SET"}, {{"A.SET", setupV1(767)}, {"README", "x"}}, {"A.SET"}));
}

// B.SET starts with bytes of its own: after each fault they must be in B.SET or its backup, unless
// B.SET already equals the clean result.
TEST(NoDataLost, BalimorToAnExistingNewName) {
  proveNoDataLost(balimor("balimor A.SET B.SET", {"A.SET", "B.SET"},
                          {{"A.SET", setupV1(834)}, {"B.SET", setupV2()}}, {"B.SET"}));
}

// C.SET is already version 2, so it is not among the files to be written, but its bytes are
// checked too.
TEST(NoDataLost, BalimorAll) {
  proveNoDataLost(
      balimor("balimor ALL", {"ALL"},
              {{"A.SET", setupV1(834, "SMITH")}, {"B.SET", setupV1(767)}, {"C.SET", setupV2()}},
              {"A.SET", "B.SET"}));
}

TEST(NoDataLost, QuendirInPlace) {
  proveNoDataLost(quendir("quendir A.SLF", {"A.SLF"}, {{"A.SLF", layoutV1()}}, {"A.SLF", "A.BAK"}));
}

TEST(NoDataLost, QuendirToAnExistingNewName) {
  proveNoDataLost(quendir("quendir A.SLF B.SLF", {"A.SLF", "B.SLF"},
                          {{"A.SLF", layoutV1()}, {"B.SLF", layoutV2()}}, {"B.SLF"}));
}

// With two files to convert, a fault can strike after the first is done; that one then passes as
// equal to the clean result.
TEST(NoDataLost, QuendirAll) {
  proveNoDataLost(quendir("quendir ALL", {"ALL"},
                          {{"A.SLF", layoutV1()}, {"B.SLF", layoutV1()}, {"C.SLF", layoutV2()}},
                          {"A.SLF", "B.SLF"}));
}

TEST(NoDataLost, NostrimNewList) {
  proveNoDataLost(nostrim("nostrim FIELDS.TXT", dbfFiles()));
}

TEST(NoDataLost, NostrimOverAnOldList) {
  Files f = dbfFiles();
  f["FIELDS.TXT"] = "OLD->LIST C 10 0\r\n";
  proveNoDataLost(nostrim("nostrim FIELDS.TXT over an old list", f));
}

}  // namespace
