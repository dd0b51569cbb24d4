// Any bytes as a table and its memo file: the first byte picks the memo file's kind (.DBT or
// .FPT), the next two give the table's length, the rest is the memo file. Every record and
// every memo is read; nothing is read outside the files, no count or memo outgrows them,
// and a table that opens but is damaged says so in one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/code_pages.h"
#include "common/dbf_records.h"
#include "common/dbf_values.h"
#include "platform/dos/memory_host_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const bool fpt = data[0] & 1;
  const size_t tableSize = std::min<size_t>(size - 3, data[1] | (data[2] << 8));
  const uint8_t* table = data + 3;
  const uint8_t* memo = table + tableSize;
  const size_t memoSize = size - 3 - tableSize;
  auto files = std::make_shared<MemoryHostFiles>("/fuzz");
  files->putFile("/fuzz/T.DBF", table, tableSize);
  files->putFile(fpt ? "/fuzz/T.FPT" : "/fuzz/T.DBT", memo, memoSize);
  Dos dos;
  dos.useFiles(files);
  DbfTable t(dos);
  const bool opened = t.open("T.DBF");
  if (!opened && t.problem().empty()) std::abort();
  if (t.problem().find('\n') != std::string::npos) std::abort();
  if (!opened) return 0;
  if (t.headerLength() > tableSize && t.recordCount() != 0) std::abort();
  // At most one record more than the file holds whole (the part of the last one).
  if (t.recordLength() && t.recordCount() > tableSize / t.recordLength() + 1) std::abort();
  const code_pages::CellMap cells(t.codePageMark());
  DbfRecord r;
  for (uint32_t n = 1; n <= t.recordCount() && n <= 64; ++n) {
    if (!t.read(n, r)) continue;
    if (r.bytes.size() != t.recordLength()) std::abort();
    for (const DbfColumn& c : t.columns()) {
      DbfValue v = decodeDbfValue(t, c, r);
      if (v.text.size() > c.length && v.kind != DbfValueKind::Number &&
          v.kind != DbfValueKind::DateTime)
        std::abort();
      if (v.kind == DbfValueKind::Number) withDecimals(v.text, c.decimals);
      for (unsigned char ch : v.text) cells(ch);
      if (v.kind == DbfValueKind::Memo) {
        DbfMemo m = t.memo(c, r, 4096);
        if (m.bytes.size() > 4096 || m.bytes.size() > memoSize) std::abort();
      }
    }
  }
  return 0;
}
