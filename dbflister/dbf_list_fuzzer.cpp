// Any list file and any DBF: the lister ends, writes only whole field lines, creates the
// output only for a first line, and says when it stopped. The bytes up to the first zero are
// the list (kept within the scratch directory); the rest is A.DBF.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/scratch_dir.h"
#include "common/dbf_lister.h"

namespace {

const std::string& scratchDir() { return fuzz::scratchDir("dbflistfuzz"); }

void put(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = scratchDir();
  static bool entered = [&] { return chdir(dir.c_str()) == 0; }();
  if (!entered) std::abort();

  size_t split = 0;
  while (split < size && data[split] != 0) ++split;
  std::string list(reinterpret_cast<const char*>(data), split);
  for (char& c : list)
    if (c == '/' || c == '\\' || c == ':') c = '_';
  put("DBFTMP.TMP", reinterpret_cast<const uint8_t*>(list.data()), list.size());
  if (split < size)
    put("A.DBF", data + split + 1, size - split - 1);
  else
    std::filesystem::remove("A.DBF");
  std::filesystem::remove("OUT.TXT");

  Dos dos;
  std::ostringstream err;
  const DbfListResult r = listDbfFields(dos, "DBFTMP.TMP", "OUT.TXT", err);
  if (!r.listOpened || r.outputFailed) std::abort();
  const bool made = std::filesystem::exists("OUT.TXT");
  if (made != r.outputCreated || (made && r.fieldLines == 0)) std::abort();
  if (made) {
    std::ifstream f("OUT.TXT", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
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
