// Any bytes as a version 1 layout file converted in place by the whole converter: no crash,
// the old bytes end up in the backup, and a file reported as converted reads back as version 2.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/layout_file.h"
#include "fuzz/scratch_dir.h"
#include "layoutconv/quendir.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enterScratchDir("quendirfuzz");
  std::filesystem::remove("A.BAK");
  fuzz::writeBytes("A.SLF", data, size);
  HeadlessBackend backend;
  for (int i = 0; i < 4; ++i) backend.after(5000).key(0x011B);
  auto platform = std::make_unique<Platform>(backend);
  std::ostringstream out;
  try {
    runQuendirTo(*platform, {"A.SLF"}, out);
  } catch (const HeadlessInputExhausted&) {
  }
  platform.reset();
  const std::string report = out.str();
  const std::vector<uint8_t> input(data, data + size);
  if (report.find("converted to") != std::string::npos) {
    // The old file went to the backup, the new one reads as version 2.
    if (fuzz::readBytes("A.BAK") != input) std::abort();
    const std::vector<uint8_t> now = fuzz::readBytes("A.SLF");
    auto layout = std::make_unique<Layout>();
    DesignerSettings settings;
    uint8_t dosMajor = 5;
    if (!parseLayoutFileBytes(now.data(), now.size(), *layout, settings, dosMajor)) std::abort();
  } else if (report.find("could not be written") == std::string::npos) {
    // Passed over: the file is as it was.
    if (fuzz::readBytes("A.SLF") != input) std::abort();
  }
  return 0;
}
