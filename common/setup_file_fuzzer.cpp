// Any bytes as a setup file of either version, from memory and through the file reader: no
// crash, no read past the record, and what was taken writes back to a record that reads the
// same again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/setup_file.h"
#include "platform/dos/memory_host_files.h"

namespace {

struct Machine {
  std::unique_ptr<Layout> layout = std::make_unique<Layout>();
  DesignerSettings settings;
  uint8_t dosMajor = kDefaultDosMajor;
  Dos dos;
  SetupFileContext ctx{settings, *layout, dosMajor, false, dos};
};

constexpr const char* kFile = "SETUPS.SET";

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

  // Through the file readers (over a store in memory): a refused file leaves every setting
  // as it was.
  auto files = std::make_shared<MemoryHostFiles>("/fuzz");
  files->putFile(kFile, data, size);
  Machine m;
  m.dos.useFiles(files);
  const std::vector<uint8_t> before = buildSetupRecord(m.settings, *m.layout, m.dosMajor);
  const SetupRead r = loadSetupAnyVersion(m.ctx, kFile);
  if (!setupTaken(r) && buildSetupRecord(m.settings, *m.layout, m.dosMajor) != before) std::abort();
  if (setupTaken(r)) checkRoundTrip(m);
  Machine v2;
  v2.dos.useFiles(files);
  const SetupRead r2 = readSetupFile(v2.ctx, kFile);
  if (setupTaken(r2) && size < kSetupRecordSize) std::abort();
  return 0;
}
