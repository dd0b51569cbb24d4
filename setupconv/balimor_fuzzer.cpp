// Any bytes as a setup file converted in place by the whole converter: no crash, the old bytes
// end up in the backup, and a file reported as converted reads back as version 2. The files
// live in a store in memory.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/setup_file.h"
#include "platform/dos/memory_host_files.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "setupconv/balimor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto files = std::make_shared<MemoryHostFiles>("/fuzz");
  files->putFile("A.SET", data, size);
  HeadlessBackend backend;
  auto platform = std::make_unique<Platform>(backend);
  platform->dos.useFiles(files);
  std::ostringstream out;
  runBalimorTo(*platform, {"A.SET"}, out);
  const std::string report = out.str();
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string now, backup;
  if (report.find("converted to") != std::string::npos) {
    if (!files->getFile("A.BAK", backup) || backup != input) std::abort();
    auto layout = std::make_unique<Layout>();
    DesignerSettings settings;
    uint8_t dosMajor = 5;
    SetupFileContext ctx{settings, *layout, dosMajor, false, platform->dos};
    if (readSetupFile(ctx, "A.SET") != SetupRead::TakenVersion2) std::abort();
  } else {
    if (!files->getFile("A.SET", now) || now != input) std::abort();
  }
  return 0;
}
