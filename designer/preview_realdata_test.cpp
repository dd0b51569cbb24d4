// Try the screen on the real tables of the workplace (realdata/records, where present): every
// field of the first records painted on a screen of its own layout, and the cells compared
// with the values a reference reader took from the same tables (Tnn.json), not with our own
// reader's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code_pages.h"
#include "common/dbf_values.h"
#include "designer/field_kinds.h"
#include "designer/preview.h"
#include "designer/preview_tables.h"
#include "designer/screen_code_generator.h"
#include "designer/test_support.h"
#include "platform/text/cp437.h"
#include "tests/support/json_reader.h"
#include "tests/support/real_data.h"

namespace {

using testkit::Json;
constexpr int kRows = 23, kDataLeft = 12;

std::string usDate(const std::string& iso) {
  return iso.substr(5, 2) + "/" + iso.substr(8, 2) + "/" + iso.substr(2, 2);
}

struct Tally {
  int cells = 0, values = 0;
};

// The cells of one data area against the reference's value.
// A number stands right-aligned in its GET's `getWidth` columns at the area's left, as the
// running screen shows it, the rest of the area blank.
void compareArea(const Screen& s, int row, int width, int getWidth, const std::string& type,
                 int decimals, const Json& want, bool sameCodePage, uint8_t areaAttr,
                 const std::string& where, Tally& tally) {
  const uint8_t standInAttr = static_cast<uint8_t>(((areaAttr & 0x0F) << 4) | (areaAttr >> 4));
  const std::string shown = s.read(row, kDataLeft, width);
  auto expectText = [&](const std::string& text, bool right) {
    std::string e = text;
    const int w = right ? std::min(width, getWidth) : width;
    if (static_cast<int>(e.size()) > w)
      e = right ? std::string(static_cast<size_t>(w), '*') : e.substr(0, static_cast<size_t>(w));
    if (right) e = std::string(static_cast<size_t>(w) - e.size(), ' ') + e;
    e += std::string(static_cast<size_t>(width) - e.size(), ' ');
    EXPECT_EQ(shown, e) << where;
    ++tally.values;
  };
  const char t = type[0];
  if (fieldKind(t).access == FieldAccess::LoadOnly) {
    // The screen code loads such a field and never shows it: its area stays blank.
    EXPECT_EQ(shown, std::string(static_cast<size_t>(width), ' ')) << where;
    ++tally.values;
    return;
  }
  if (want.kind == Json::Null) {
    // A blank number is 0 in its memory variable, and the GET shows it so.
    if (fieldKind(t).value == ValueKind::Numeric) expectText(withDecimals("0", decimals), true);
    else if (t != 'M' && t != 'G' && t != 'P' && t != 'W') expectText("", false);
    return;
  }
  switch (t) {
    case 'N':
    case 'F':
    case 'I':
    case '+':
    case 'Y':
    case 'O':
      if (want.text.find_first_of("eEn") != std::string::npos) return;  // exponents, nan
      expectText(withDecimals(want.text, decimals), true);
      return;
    case 'D':
      if (want.kind == Json::String) expectText(usDate(want.text), false);
      return;
    case 'L': expectText(want.boolean ? "T" : "F", false); return;
    case 'T':
    case '@':
      if (want.kind == Json::String && want.text.size() >= 19)
        expectText(usDate(want.text) + " " + want.text.substr(11, 8), false);
      return;
    case 'C': {
      if (want.kind != Json::String) return;
      const std::vector<char32_t> cps = testkit::codePoints(want.text);
      for (size_t i = 0; i < cps.size() && static_cast<int>(i) < width; ++i) {
        const Cell c = s.cell(row, kDataLeft + static_cast<int>(i));
        if (cps[i] == 0) {
          EXPECT_EQ(c.ch, ' ') << where << " at " << i;  // a zero byte shows blank, as on DOS
        } else if (cps[i] < 0x20) {
          EXPECT_EQ(c.ch, cps[i]) << where << " at " << i;
        } else if (cps[i] < 0x80) {
          EXPECT_EQ(c.ch, cps[i]) << where << " at " << i;
        } else if (sameCodePage) {
          auto b = cp437::fromUnicode(cps[i]);
          if (b) {
            EXPECT_EQ(c.ch, *b) << where << " at " << i;
          } else {
            EXPECT_EQ(c.attr, standInAttr) << where << " stand-in at " << i;
          }
        } else {
          continue;
        }
        ++tally.cells;
      }
      ++tally.values;
      return;
    }
    default: return;
  }
}

TEST(TryTheScreenOnRealTables, ShowsTheReferenceReadersValues) {
  const std::string root = testkit::realDataDir();
  if (root.empty()) GTEST_SKIP() << "no real tables here (shared/realdata is absent)";
  Tally tally;
  int tables = 0;
  for (const testkit::ReferencedTable& rt : testkit::referencedTables(root)) {
    const std::string& name = rt.name;
    const std::string text = testkit::readFile(rt.json);
    testkit::JsonReader reader(text);
    const Json ref = reader.parse();
    ASSERT_TRUE(reader.ok) << rt.json;
    if (ref["mode"].text.find("raw=True") != std::string::npos) continue;
    const std::string encoding = ref["encoding"].text;

    designer_test::ScratchDir dir;
    designer_test::Bench b;
    Designer& d = b.d;
    const std::string table = rt.table;
    designer_test::writeFile(dir.file("DBFiles.tmp"), "#ALIAST = " + table + "\r\nT\r\n");
    // One field a row, 23 to a screen, as far as the layout can hold them.
    struct Placed {
      int field, index, width;
    };
    std::vector<Placed> placed;
    int memoIndex = -1;
    Layout& L = d.layout;
    const auto& fields = ref["fields"].items;
    for (size_t i = 0; i < fields.size() && L.fieldCount < kMaxFields; ++i) {
      const std::string fname = fields[i]["name"].text;
      const std::string type = fields[i]["type"].text;
      if (fname.size() > 10 ||
          fname.find_first_not_of(
              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") !=
              std::string::npos ||
          type.size() != 1)
        continue;
      // With one field a row a memo has no room for its window, which would pop up over the
      // fields below: the first memo goes on a screen of its own (below).
      if (isMemoKind(type[0])) {
        if (memoIndex < 0) memoIndex = static_cast<int>(i);
        continue;
      }
      const int f = ++L.fieldCount;
      const int slot = static_cast<int>(placed.size());
      LayoutField& fl = L.fields[f];
      fl.name = fname;
      fl.type = type[0];
      fl.width = static_cast<uint8_t>(std::min(255, std::stoi(fields[i]["length"].text)));
      fl.decimals = static_cast<uint8_t>(std::stoi(fields[i]["decimal_count"].text));
      fl.alias = 2;
      fl.screen = static_cast<uint8_t>(1 + slot / kRows);
      if (fl.screen > kMaxScreens) {
        --L.fieldCount;
        break;
      }
      fl.prompt = std::make_unique<PromptText>(fname);
      const int row = 1 + slot % kRows;
      int width =
          std::min<int>(std::stoi(fields[i]["length"].text) + (fl.decimals ? 1 + fl.decimals : 0),
                        80 - kDataLeft);
      if (fl.type == 'T' || fl.type == '@') width = 17;
      LayoutItem& p = L.items[Layout::promptItem(f)];
      p.left = 1;
      p.right = static_cast<uint8_t>(std::min<size_t>(fname.size(), 10));
      p.top = p.bottom = static_cast<uint8_t>(row);
      LayoutItem& a = L.items[Layout::dataItem(f)];
      a.left = kDataLeft;
      a.right = static_cast<uint8_t>(kDataLeft + width - 1);
      a.top = a.bottom = static_cast<uint8_t>(row);
      placed.push_back(Placed{f, static_cast<int>(i), width});
    }
    L.screenCount =
        static_cast<uint8_t>(placed.empty() ? 1 : d.layout.fields[placed.back().field].screen);
    // The memo alone on the next screen: its window grows from (1, 12) to column 80, eight rows.
    int memoField = 0;
    if (memoIndex >= 0 && L.screenCount < kMaxScreens && L.fieldCount < kMaxFields) {
      memoField = ++L.fieldCount;
      LayoutField& fl = L.fields[memoField];
      fl.name = fields[static_cast<size_t>(memoIndex)]["name"].text;
      fl.type = 'M';
      fl.width = 10;
      fl.alias = 2;
      fl.screen = ++L.screenCount;
      LayoutItem& a = L.items[Layout::dataItem(memoField)];
      a.left = a.right = kDataLeft;
      a.top = a.bottom = 1;
    }
    ++tables;
    PreviewTables found(d);
    const int recordsShown = std::min<int>(3, static_cast<int>(ref["records"].items.size()));
    for (int r = 0; r < recordsShown; ++r) {
      const Json& rec = ref["records"].items[static_cast<size_t>(r)];
      PreviewState state;
      state.record = static_cast<uint32_t>(std::stoul(rec["index"].text)) + 1;
      for (int s = 1; s <= L.screenCount; ++s) {
        d.edit.currentScreen = static_cast<uint8_t>(s);
        paintPreview(d, found, state);
        for (const Placed& p : placed) {
          const LayoutField& fl = L.fields[p.field];
          if (fl.screen != s) continue;
          const int page = found.forAlias(2).table
                               ? code_pages::CellMap(found.forAlias(2).table->codePageMark()).page()
                               : -1;
          const bool same =
              (page == 1252 && encoding == "cp1252") || (page == 1251 && encoding == "cp1251") ||
              (page == 1250 && encoding == "cp1250") || (page == 850 && encoding == "cp850") ||
              (page == 437 && encoding == "cp437");
          // The GET's picture is the one the generated screen code writes.
          const int getWidth = static_cast<int>(fieldPicture(d, p.field).size());
          compareArea(
              b.platform.screen, L.items[Layout::dataItem(p.field)].top, p.width, getWidth,
              std::string(1, fl.type), fl.decimals,
              rec["values"].items[static_cast<size_t>(p.index)], same, d.settings.colours[2],
              std::string(name) + " record " + std::to_string(state.record) + " " + fl.name.str(),
              tally);
        }
        if (memoField && L.fields[memoField].screen == s) {
          // The first line of the memo's text inside the frame: the reference's first line, or
          // the start of it up to a blank where it is wider than the window.
          const Json& want = rec["values"].items[static_cast<size_t>(memoIndex)];
          const std::string where =
              std::string(name) + " record " + std::to_string(state.record) + " memo";
          EXPECT_EQ(b.platform.screen.cell(1, kDataLeft).ch, 0xDA) << where;
          EXPECT_EQ(b.platform.screen.cell(8, 80).ch, 0xD9) << where;
          if (want.kind != Json::String) continue;
          std::string line = want.text.substr(0, want.text.find_first_of("\r\n"));
          if (line.find_first_not_of(
                  " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                  "abcdefghijklmnopqrstuvwxyz{|}~") != std::string::npos)
            continue;
          constexpr int kInner = 80 - kDataLeft - 1;
          std::string shown = b.platform.screen.read(2, kDataLeft + 1, kInner);
          while (!shown.empty() && shown.back() == ' ') shown.pop_back();
          while (!line.empty() && line.back() == ' ') line.pop_back();
          if (static_cast<int>(line.size()) <= kInner) EXPECT_EQ(shown, line) << where;
          else EXPECT_EQ(line.compare(0, shown.size(), shown), 0) << where << ": " << shown;
          ++tally.values;
        }
      }
    }
  }
  if (tables == 0) GTEST_SKIP() << "no Tnn.json in " << root << "/records";
  EXPECT_GT(tally.values, 500);
  std::printf("%d tables tried, %d values and %d text cells compared\n", tables, tally.values,
              tally.cells);
}

}  // namespace
