// Any bytes as a version 1 layout file converted in place by the whole converter: no crash,
// the old bytes end up in the backup, and a file reported as converted reads back as version 2
// into a layout that builds the very file written. The files live in a store in memory.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/layout_file.h"
#include "fuzz/layout_round_trip.h"
#include "layoutconv/quendir.h"
#include "platform/dos/memory_host_files.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto files = std::make_shared<MemoryHostFiles>("/fuzz");
  files->putFile("A.SLF", data, size);
  HeadlessBackend backend;
  for (int i = 0; i < 4; ++i) backend.after(5000).key(0x011B);
  auto platform = std::make_unique<Platform>(backend);
  platform->dos.useFiles(files);
  std::ostringstream out;
  try {
    runQuendirTo(*platform, {"A.SLF"}, out);
  } catch (const HeadlessInputExhausted&) {
  }
  platform.reset();
  const std::string report = out.str();
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string now, backup;
  files->getFile("A.SLF", now);
  if (report.find("converted to") != std::string::npos) {
    // The old file went to the backup, the new one reads as version 2 and back.
    if (!files->getFile("A.BAK", backup) || backup != input) std::abort();
    fuzz::checkLayoutReadsBack(std::vector<uint8_t>(now.begin(), now.end()));
  } else if (report.find("could not be written") == std::string::npos) {
    // Passed over: the file is as it was.
    if (now != input) std::abort();
  }
  return 0;
}
