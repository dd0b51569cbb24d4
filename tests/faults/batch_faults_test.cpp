// The two converters and the DBF lister, with every file step failing in turn.
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "common/layout_file.h"
#include "common/layout_file_v1.h"
#include "common/setup_file.h"
#include "dbflister/nostrim.h"
#include "layoutconv/quendir.h"
#include "platform/platform.h"
#include "setupconv/balimor.h"
#include "tests/faults/fault_harness.h"
#include "tests/faults/recording_backend.h"

namespace {

using namespace faults;

// Works in the scratch directory for one run: the batch programs take names relative to it.
class InDir {
 public:
  explicit InDir(const ScratchDir& d) : old_(fs::current_path()) { fs::current_path(d.path()); }
  ~InDir() {
    std::error_code ec;
    fs::current_path(old_, ec);
  }

 private:
  fs::path old_;
};

std::string bytes(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

std::string fileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// --- Setup files ---

std::string setupV1(size_t size, const std::string& author = "") {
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

std::string setupV2() {
  DesignerSettings s;
  auto layout = std::make_unique<Layout>();
  s.authorName = "JONES";
  return bytes(BuildSetupRecord(s, *layout, 5));
}

Operation balimor(const std::string& name, std::vector<std::string> args, Files before,
                  std::vector<std::string> writes) {
  Operation op;
  op.name = name;
  op.writes = std::move(writes);
  op.before = std::move(before);
  op.run = [args](ScratchDir& dir, FaultHook& hook) {
    InDir in(dir);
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

TEST(NoDataLost, BalimorInPlace) {
  proveNoDataLost(balimor("balimor A", {"A"}, {{"A.SET", setupV1(834, "SMITH")}}, {"A.SET", "A.BAK"}));
}

TEST(NoDataLost, BalimorInPlaceOverAnOldBackup) {
  proveNoDataLost(balimor("balimor A.SET", {"A.SET"}, {{"A.SET", setupV1(767)}, {"README", "x"}}, {"A.SET"}));
}

TEST(NoDataLost, BalimorToAnExistingNewName) {
  proveNoDataLost(balimor("balimor A.SET B.SET", {"A.SET", "B.SET"},
                          {{"A.SET", setupV1(834)}, {"B.SET", setupV2()}}, {"B.SET"}));
}

TEST(NoDataLost, BalimorAll) {
  proveNoDataLost(balimor("balimor ALL", {"ALL"},
                          {{"A.SET", setupV1(834, "SMITH")}, {"B.SET", setupV1(767)}, {"C.SET", setupV2()}},
                          {"A.SET", "B.SET"}));
}

// --- Layout files ---

std::unique_ptr<Layout> smallLayout() {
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
    l->items[Layout::dataItem(f)] = LayoutItem{12, 21, static_cast<uint8_t>(4 + f), static_cast<uint8_t>(4 + f), {}};
    l->items[Layout::promptItem(f)] = LayoutItem{3, 9, static_cast<uint8_t>(4 + f), static_cast<uint8_t>(4 + f), {}};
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

std::string layoutV1() {
  DesignerSettings s;
  return bytes(BuildLayoutFileV1Bytes(*smallLayout(), s, 3));
}

// A version 2 file of another layout (one field less), so a conversion over it changes it.
std::string layoutV2() {
  DesignerSettings s;
  auto l = smallLayout();
  l->fieldCount = 1;
  return bytes(BuildLayoutFileBytes(*l, s, 5));
}

Operation quendir(const std::string& name, std::vector<std::string> args, Files before,
                  std::vector<std::string> writes) {
  Operation op;
  op.name = name;
  op.writes = std::move(writes);
  op.before = std::move(before);
  op.run = [args](ScratchDir& dir, FaultHook& hook) {
    InDir in(dir);
    RecordingBackend backend;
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

TEST(NoDataLost, QuendirInPlace) {
  proveNoDataLost(quendir("quendir A.SLF", {"A.SLF"}, {{"A.SLF", layoutV1()}}, {"A.SLF", "A.BAK"}));
}

TEST(NoDataLost, QuendirToAnExistingNewName) {
  proveNoDataLost(quendir("quendir A.SLF B.SLF", {"A.SLF", "B.SLF"},
                          {{"A.SLF", layoutV1()}, {"B.SLF", layoutV2()}}, {"B.SLF"}));
}

TEST(NoDataLost, QuendirAll) {
  proveNoDataLost(quendir("quendir ALL", {"ALL"},
                          {{"A.SLF", layoutV1()}, {"B.SLF", layoutV1()}, {"C.SLF", layoutV2()}},
                          {"A.SLF", "B.SLF"}));
}

// --- The DBF lister ---

Operation nostrim(const std::string& name, Files before) {
  Operation op;
  op.name = name;
  op.before = std::move(before);
  op.writes = {"FIELDS.TXT"};
  op.derived = {"FIELDS.TXT"};
  op.run = [](ScratchDir& dir, FaultHook& hook) {
    InDir in(dir);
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

Files dbfFiles() {
  const std::string examples = std::string(SUITE_SOURCE_DIR) + "/examples/";
  return {{"CUSTOMER.DBF", fileBytes(examples + "CUSTOMER.DBF")},
          {"ORDERS.DBF", fileBytes(examples + "ORDERS.DBF")},
          {"DBFTMP.TMP", "CUSTOMER\r\nORDERS.DBF\r\n"}};
}

TEST(NoDataLost, NostrimNewList) { proveNoDataLost(nostrim("nostrim FIELDS.TXT", dbfFiles())); }

TEST(NoDataLost, NostrimOverAnOldList) {
  Files f = dbfFiles();
  f["FIELDS.TXT"] = "OLD->LIST C 10 0\r\n";
  proveNoDataLost(nostrim("nostrim FIELDS.TXT over an old list", f));
}

}  // namespace
