// Any bytes, as a version 2 or a version 1 layout file: no crash, no write outside a table,
// and a refused version 2 file leaves the layout empty.
#include <cstdlib>
#include <memory>

#include "common/layout_file.h"
#include "common/layout_file_v1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto layout = std::make_unique<Layout>();
  DesignerSettings settings;
  uint8_t dosMajor = 5;
  const bool ok = parseLayoutFileBytes(data, size, *layout, settings, dosMajor);
  if (!ok && layout->fieldCount != 0) std::abort();
  if (layout->fieldCount > kMaxFields || layout->titleCount > kMaxTitles ||
      layout->boxCount > kMaxBoxes)
    std::abort();
  if (ok) {
    // What was accepted must write back to a file that is accepted again.
    const std::vector<uint8_t> again = buildLayoutFileBytes(*layout, settings, dosMajor);
    auto second = std::make_unique<Layout>();
    if (!parseLayoutFileBytes(again.data(), again.size(), *second, settings, dosMajor)) std::abort();
  }
  parseLayoutFileV1Bytes(data, size, *layout, settings);
  if (layout->titleCount > kMaxTitles || layout->boxCount > kMaxBoxes) std::abort();
  return 0;
}
