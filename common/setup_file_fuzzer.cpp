// Any bytes as a setup file of either version, from memory and through the file reader: no
// crash, no read past the record, and what was taken writes back to a record that reads the
// same again.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/scratch_dir.h"
#include "common/setup_file.h"

namespace {

struct Machine {
  std::unique_ptr<Layout> layout = std::make_unique<Layout>();
  DesignerSettings settings;
  uint8_t dosMajor = kDefaultDosMajor;
  Dos dos;
  SetupFileContext ctx{settings, *layout, dosMajor, false, dos};
};

const std::string& scratchFile() {
  static const std::string path = fuzz::scratchDir("setupfuzz") + "/SETUPS.SET";
  return path;
}

// A record taken and built again is a fixed point: taking it once more builds the same bytes.
void checkRoundTrip(Machine& m) {
  const std::vector<uint8_t> once = buildSetupRecord(m.settings, *m.layout, m.dosMajor);
  if (once.size() != kSetupRecordSize) std::abort();
  Machine again;
  takeSetupRecord(again.ctx, once.data());
  again.dosMajor = m.dosMajor;
  if (buildSetupRecord(again.settings, *again.layout, again.dosMajor) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exact-size copies, so a read past the record is caught by the address checks.
  if (size >= kSetupRecordSize) {
    std::vector<uint8_t> rec(data, data + kSetupRecordSize);
    Machine m;
    takeSetupRecord(m.ctx, rec.data());
    checkRoundTrip(m);
  }
  if (size >= kSetupV1ShortSize) {
    std::vector<uint8_t> rec(data, data + kSetupV1ShortSize);
    Machine m;
    takeSetupRecordV1(m.ctx, rec.data(), rec.size(), nullptr);
    checkRoundTrip(m);
  }
  if (size >= kSetupV1LongSize) {
    std::vector<uint8_t> rec(data, data + kSetupV1LongSize);
    std::vector<uint8_t> tail;
    if (size >= kSetupV1LongSize + kSetupAuthorTailSize)
      tail.assign(data + kSetupV1LongSize, data + kSetupV1LongSize + kSetupAuthorTailSize);
    Machine m;
    takeSetupRecordV1(m.ctx, rec.data(), rec.size(), tail.empty() ? nullptr : tail.data());
    checkRoundTrip(m);
  }

  // Through the file readers: a refused file leaves every setting as it was.
  {
    std::ofstream f(scratchFile(), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Machine m;
  const std::vector<uint8_t> before = buildSetupRecord(m.settings, *m.layout, m.dosMajor);
  const SetupRead r = loadSetupAnyVersion(m.ctx, scratchFile());
  if (!setupTaken(r) && buildSetupRecord(m.settings, *m.layout, m.dosMajor) != before) std::abort();
  if (setupTaken(r)) checkRoundTrip(m);
  Machine v2;
  const SetupRead r2 = readSetupFile(v2.ctx, scratchFile());
  if (setupTaken(r2) && size < kSetupRecordSize) std::abort();
  return 0;
}
