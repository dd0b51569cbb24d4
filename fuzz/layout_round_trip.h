#pragma once
// The round trip of a layout through its version 2 file, for the fuzz targets that write
// layouts: the layout read back from a written image builds that image again. One byte is
// exempt: a title or box that stands on no screen is written with zero coordinates but the
// width of the columns it had, which the file does not keep.
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/layout_file.h"

namespace fuzz {

inline bool sameLayoutImage(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  constexpr size_t kKind = 93, kWidth = 94, kScreen = 104;  // offsets within a record
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    if (i < kLayoutHeaderSize) return false;
    const size_t record = i - (i - kLayoutHeaderSize) % kLayoutRecordSize;
    if (record + kLayoutRecordSize > a.size() || i - record != kWidth) return false;
    const uint8_t kind = a[record + kKind];
    const bool titleOrBox = kind == 'T' || kind == 'Y' || kind == 'Z' || kind == 'X';
    if (!titleOrBox || a[record + kScreen] != 0 || b[record + kScreen] != 0) return false;
  }
  return true;
}

// Aborts unless `written` (an image buildLayoutFileBytes made) reads back into a layout that
// builds the same image.
inline void checkLayoutReadsBack(const std::vector<uint8_t>& written) {
  auto back = std::make_unique<Layout>();
  DesignerSettings settings;
  uint8_t dosMajor = 0;
  if (!parseLayoutFileBytes(written.data(), written.size(), *back, settings, dosMajor))
    std::abort();
  if (!sameLayoutImage(buildLayoutFileBytes(*back, settings, dosMajor), written)) std::abort();
}

}  // namespace fuzz
