// Any list file and any DBF: the lister ends, writes only whole field lines, creates the
// output only for a first line, and says when it stopped. The bytes up to the first zero are
// the list (kept within the working directory); the rest is A.DBF. The files live in a store
// in memory.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "common/dbf_lister.h"
#include "platform/dos/memory_host_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t split = 0;
  while (split < size && data[split] != 0) ++split;
  std::string list(reinterpret_cast<const char*>(data), split);
  for (char& c : list)
    if (c == '/' || c == '\\' || c == ':') c = '_';
  auto files = std::make_shared<MemoryHostFiles>("/fuzz");
  files->putFile("DBFTMP.TMP", list);
  if (split < size) files->putFile("A.DBF", data + split + 1, size - split - 1);

  Dos dos;
  dos.useFiles(files);
  std::ostringstream err;
  const DbfListResult r = listDbfFields(dos, "DBFTMP.TMP", "OUT.TXT", err);
  if (!r.listOpened || r.outputFailed) std::abort();
  std::string text;
  const bool made = files->getFile("OUT.TXT", text);
  if (made != r.outputCreated || (made && r.fieldLines == 0)) std::abort();
  if (made) {
    int lines = 0;
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find("\r\n", start);
      if (end == std::string::npos || end - start > 30) std::abort();
      ++lines;
      start = end + 2;
    }
    if (lines != r.fieldLines) std::abort();
  }
  if (r.stoppedAtName && err.str().find("List stopped at") == std::string::npos) std::abort();
  return 0;
}
