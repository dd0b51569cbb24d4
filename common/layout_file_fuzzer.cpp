// Any bytes, as a version 2 or a version 1 layout file: no crash, no write outside a table,
// a refused version 2 file leaves the layout empty, and whatever was taken, written as
// version 2 and read back, is the layout that was written (both build the same file).
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/layout_file.h"
#include "common/layout_file_v1.h"
#include "fuzz/layout_round_trip.h"

namespace {

void checkRoundTrip(const Layout& layout, const DesignerSettings& settings, uint8_t dosMajor) {
  fuzz::checkLayoutReadsBack(buildLayoutFileBytes(layout, settings, dosMajor));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto layout = std::make_unique<Layout>();
  DesignerSettings settings;
  uint8_t dosMajor = 5;
  const bool ok = parseLayoutFileBytes(data, size, *layout, settings, dosMajor);
  if (!ok && layout->fieldCount != 0) std::abort();
  if (layout->fieldCount > kMaxFields || layout->titleCount > kMaxTitles ||
      layout->boxCount > kMaxBoxes)
    std::abort();
  if (ok) checkRoundTrip(*layout, settings, dosMajor);

  auto v1 = std::make_unique<Layout>();
  DesignerSettings v1Settings;
  if (parseLayoutFileV1Bytes(data, size, *v1, v1Settings) == LayoutReadV1::Read) {
    // As the converter does: what version 1 lacks is cleared, then it goes out as version 2.
    uint8_t v1DosMajor = 5;
    prepareV1LayoutForVersion2(*v1, v1DosMajor);
    checkRoundTrip(*v1, v1Settings, v1DosMajor);
  }
  if (v1->titleCount > kMaxTitles || v1->boxCount > kMaxBoxes) std::abort();
  return 0;
}
