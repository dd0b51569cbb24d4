// Any bytes as a setup file converted in place by the whole converter: no crash, the old bytes
// end up in the backup, and a file reported as converted reads back as version 2.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/setup_file.h"
#include "fuzz/scratch_dir.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "setupconv/balimor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enterScratchDir("balimorfuzz");
  std::filesystem::remove("A.BAK");
  fuzz::writeBytes("A.SET", data, size);
  HeadlessBackend backend;
  auto platform = std::make_unique<Platform>(backend);
  std::ostringstream out;
  runBalimorTo(*platform, {"A.SET"}, out);
  const std::string report = out.str();
  const std::vector<uint8_t> input(data, data + size);
  if (report.find("converted to") != std::string::npos) {
    if (fuzz::readBytes("A.BAK") != input) std::abort();
    auto layout = std::make_unique<Layout>();
    DesignerSettings settings;
    uint8_t dosMajor = 5;
    SetupFileContext ctx{settings, *layout, dosMajor, false, platform->dos};
    if (readSetupFile(ctx, "A.SET") != SetupRead::TakenVersion2) std::abort();
  } else {
    if (fuzz::readBytes("A.SET") != input) std::abort();
  }
  return 0;
}
