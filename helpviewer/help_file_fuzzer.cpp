// Any bytes as a help file: the header, name table, index list and directory are read only
// within the file, every topic decompresses into its buffer, pages and draws within the window.
// The file lives in a store in memory.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "helpviewer/help_file.h"
#include "helpviewer/help_pages.h"
#include "helpviewer/molven_state.h"
#include "platform/dos/memory_host_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto files = std::make_shared<MemoryHostFiles>("/fuzz");
  files->putFile("FUZZ.HLP", data, size);
  Dos dos;
  dos.useFiles(files);
  HelpFile file(dos);
  if (file.open("FUZZ.HLP") != HelpOpen::Ok) return 0;
  const HelpHeader& h = file.header();
  if (file.loadIndex()) {
    for (int i = 1; i <= file.indexCount() && i <= 64; ++i) {
      const uint16_t t = file.indexTopic(i);
      if (file.indexName(t).size() >= std::max<size_t>(h.nameSize, 1)) std::abort();
    }
  }
  const int columns =
      std::clamp<int>(h.windowWidth, help_place::MinWidth, help_place::MaxWidth) - 4;
  const int last = std::min<int>(h.highestTopic, 64);
  for (int n = 0; n <= last + 1; ++n) {
    if (file.readName(n).size() >= std::max<size_t>(h.nameSize, 1)) std::abort();
    HelpText text;
    if (!file.readTopic(n, text)) continue;
    if (text.size > h.biggestTopic) std::abort();
    PagedTopic paged;
    if (!pageTopic(text.data, text.size, text.truncated, help_place::Rows, paged)) continue;
    if (paged.pages.empty() || paged.xrefs.size() > kMaxHelpXrefs) std::abort();
    for (int p = 1; p <= static_cast<int>(paged.pages.size()); ++p) {
      for (const HelpCell& c :
           renderPage(text.data, text.size, paged, p, help_place::Rows, columns))
        if (c.row < 1 || c.row > help_place::Rows || c.column < 1 || c.column > columns)
          std::abort();
    }
  }
  return 0;
}
