// Paging through a table of a million records in "Try the screen", against a plain C loop
// that reads the same records (a pread of each). Ours is the whole page: the record
// read, every field decoded and formatted, the screen painted (the virtual screen; the
// terminal's own drawing is not part of it). Also: showing record 500,000 right after opening
// against showing record 1, and how much the process grows while paging.
// Prints "RESULT name ours peer ratio unit ..." lines for ./bench, and exits 1 when paging
// takes more than twice the C loop or record 500,000 more than twice record 1.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "designer/designer_state.h"
#include "designer/preview.h"
#include "designer/preview_painter.h"
#include "designer/preview_tables.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

namespace {

using Timer = std::chrono::steady_clock;
constexpr uint32_t kRecords = 1000000;
constexpr int kPages = 200000;

struct Col {
  const char* name;
  char type;
  int length, decimals;
};
const Col kCols[] = {{"NUM", 'N', 7, 0}, {"NAME", 'C', 25, 0},    {"CITY", 'C', 15, 0},
                     {"DUE", 'D', 8, 0}, {"BALANCE", 'N', 10, 2}, {"ACTIVE", 'L', 1, 0}};

int recordLength() {
  int n = 1;
  for (const Col& c : kCols) n += c.length;
  return n;
}

void writeTable(const std::string& path) {
  const int count = static_cast<int>(std::size(kCols));
  const int headerLength = 32 + 32 * count + 1, rl = recordLength();
  std::string h(32, '\0');
  h[0] = 0x03;
  for (int i = 0; i < 4; ++i) h[4 + i] = static_cast<char>((kRecords >> (8 * i)) & 0xFF);
  h[8] = static_cast<char>(headerLength & 0xFF);
  h[9] = static_cast<char>(headerLength >> 8);
  h[10] = static_cast<char>(rl & 0xFF);
  h[11] = static_cast<char>(rl >> 8);
  for (const Col& c : kCols) {
    std::string d(32, '\0');
    std::copy(c.name, c.name + std::char_traits<char>::length(c.name), d.begin());
    d[11] = c.type;
    d[16] = static_cast<char>(c.length);
    d[17] = static_cast<char>(c.decimals);
    h += d;
  }
  h += '\x0D';
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::exit(2);
  std::fwrite(h.data(), 1, h.size(), f);
  std::vector<char> rec(static_cast<size_t>(rl) + 1);
  for (uint32_t n = 1; n <= kRecords; ++n) {
    std::snprintf(rec.data(), rec.size(), " %7u%-25s%-15s2024%02u%02u%10.2fT", n,
                  "Customer of the bench", "Springfield", n % 12 + 1, n % 28 + 1, n * 0.25);
    std::fwrite(rec.data(), 1, static_cast<size_t>(rl), f);
  }
  std::fputc(0x1A, f);
  std::fclose(f);
}

// The record numbers paged through: forward from the middle, then back.
uint32_t pageRecord(int i) {
  const uint32_t start = kRecords / 2;
  return i < kPages / 2 ? start + static_cast<uint32_t>(i)
                        : start + static_cast<uint32_t>(kPages - i);
}

// The plain loop reads each record from the file as the preview must (another program may
// be writing the table: a record is never taken from an earlier read).
double cLoopSeconds(const std::string& path, unsigned& sum) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) std::exit(2);
  const long header = 32 + 32 * static_cast<long>(std::size(kCols)) + 1, rl = recordLength();
  std::vector<char> rec(static_cast<size_t>(rl));
  const auto t0 = Timer::now();
  for (int i = 0; i < kPages; ++i) {
    const off_t at = header + (static_cast<off_t>(pageRecord(i)) - 1) * rl;
    if (::pread(fd, rec.data(), rec.size(), at) != static_cast<ssize_t>(rec.size())) std::exit(3);
    sum += static_cast<unsigned char>(rec[5]);
  }
  const double s = std::chrono::duration<double>(Timer::now() - t0).count();
  ::close(fd);
  return s;
}

struct Machine {
  HeadlessBackend backend;
  Platform platform{backend};
  std::ostringstream out;
  Designer d{platform, {}, out};

  Machine() {
    Layout& L = d.layout;
    int row = 3;
    for (const Col& c : kCols) {
      int f = ++L.fieldCount;
      LayoutField& fl = L.fields[f];
      fl.name = c.name;
      fl.type = c.type;
      fl.width = static_cast<uint8_t>(c.length);
      fl.decimals = static_cast<uint8_t>(c.decimals);
      fl.alias = 1;
      fl.screen = 1;
      fl.prompt = std::make_unique<PromptText>(c.name);
      LayoutItem& p = L.items[Layout::promptItem(f)];
      p.left = 3;
      p.right = static_cast<uint8_t>(3 + std::char_traits<char>::length(c.name));
      p.top = p.bottom = static_cast<uint8_t>(row);
      LayoutItem& a = L.items[Layout::dataItem(f)];
      a.left = 14;
      a.right = static_cast<uint8_t>(14 + c.length + (c.decimals ? c.decimals + 1 : 0) - 1);
      a.top = a.bottom = static_cast<uint8_t>(row);
      row += 2;
    }
    L.dbfNames[1] = "BENCH";
  }
};

long maxRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("preview_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "BENCH.DBF").string();
  writeTable(path);
  fs::current_path(dir);

  Machine m;
  double oursBest = 1e9, cBest = 1e9, firstBest = 1e9, middleBest = 1e9;
  unsigned sum = 0;
  long rssBefore = 0, rssAfter = 0;
  for (int run = 0; run < 5; ++run) {
    // Opening and showing record 1, then record 500,000, each in a fresh preview.
    for (uint32_t target : {1u, kRecords / 2}) {
      const auto t0 = Timer::now();
      PreviewTables tables(m.d);
      PreviewState state;
      state.record = target;
      paintPreview(m.d, tables, state);
      const double s = std::chrono::duration<double>(Timer::now() - t0).count();
      (target == 1 ? firstBest : middleBest) = std::min(target == 1 ? firstBest : middleBest, s);
    }
    // Paging as the preview does it: the screen painted once, then each record's values.
    PreviewTables tables(m.d);
    PreviewPainter painter(m.d, tables);
    PreviewState state;
    std::string status;
    painter.paint(1, false, false);
    if (run == 0) rssBefore = maxRssKb();
    const auto t0 = Timer::now();
    for (int i = 0; i < kPages; ++i) {
      state.record = pageRecord(i);
      painter.paintRecord(state.record, false, false);
      previewStatus(painter.mainTable(), state, status);
    }
    oursBest = std::min(oursBest, std::chrono::duration<double>(Timer::now() - t0).count());
    if (run == 0) rssAfter = maxRssKb();
    cBest = std::min(cBest, cLoopSeconds(path, sum));
  }
  // The page shown must be the record asked for.
  char expected[16];
  std::snprintf(expected, sizeof expected, "%7u", pageRecord(kPages - 1));
  const std::string shown = m.platform.screen.read(3, 14, 7);
  const bool right = shown == expected;

  const double oursUs = oursBest / kPages * 1e6, cUs = cBest / kPages * 1e6;
  std::printf(
      "paging %d pages of a %u-record table: %.2f us a page, the C loop %.2f us a record (%.2fx)\n",
      kPages, kRecords, oursUs, cUs, oursUs / cUs);
  std::printf("open and show record 1: %.0f us; record 500,000: %.0f us\n", firstBest * 1e6,
              middleBest * 1e6);
  std::printf("largest size while paging: %ld KB before, %ld KB after %d pages\n", rssBefore,
              rssAfter, kPages);
  std::printf("RESULT preview_page %.2f %.2f %.2f us 0 0 a C loop of pread of the same records\n",
              oursUs, cUs, oursUs / cUs);
  std::printf("INTERNAL preview_record_500000 %.0f %.0f %.2f us 0 0 record 1 of the same table\n",
              middleBest * 1e6, firstBest * 1e6, middleBest / firstBest);
  std::printf("INTERNAL preview_rss_growth %ld 0 - KB 0 0 while paging %d pages\n",
              rssAfter - rssBefore, kPages);
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
  (void)sum;
  if (!right) std::printf("CHECK FAILED: the last page shows '%s'\n", shown.c_str());
  bool ok = right && oursUs <= 2 * cUs && middleBest <= 2 * firstBest + 50e-6 &&
            rssAfter - rssBefore < 1024;
  if (!ok) std::printf("CHECK FAILED\n");
  return ok ? 0 : 1;
}
