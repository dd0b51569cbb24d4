// Any bytes as a DBF header: one pass, no read outside the input, names never empty, a list
// only where a 0x0D byte ends it within the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/dbf_header.h"
#include "common/field_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DbfHeader h = parseDbfHeader(data, size);
  if (h.status != DbfHeaderStatus::Fields && !h.fields.empty()) std::abort();
  if (h.fields.size() > size / 32) std::abort();
  if (h.status == DbfHeaderStatus::Fields &&
      (h.descriptorsEnd == 0 || h.descriptorsEnd > size || data[h.descriptorsEnd - 1] != 0x0D))
    std::abort();
  for (const DbfField& f : h.fields) {
    if (f.name.empty()) std::abort();
    if (formatFieldLine("ALIAS", f.name, f.type, f.length, f.decimals).size() > 30) std::abort();
  }
  return 0;
}
