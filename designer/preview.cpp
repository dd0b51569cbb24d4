#include "designer/preview.h"

#include <algorithm>
#include <string>

#include "common/text_helpers.h"
#include "designer/help_topics.h"
#include "designer/preview_tables.h"
#include "designer/preview_values.h"
#include "designer/services.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

constexpr uint8_t kRunAttr = 0x07;     // the program's screen after CLEAR
constexpr uint8_t kMarkAttr = 0x4F;    // what does not fit: white on red
constexpr uint8_t kOrderAttr = 0x70;   // GET numbers: black on white
constexpr uint8_t kStatusAttr = 0x70;
constexpr size_t kMemoLimit = 8192;    // a memo window shows a few lines: more is never read

bool isMemo(char type) { return type == 'M' || type == 'm'; }

struct Rect {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool empty() const { return right < left || bottom < top; }
  bool meets(const Rect& o) const {
    return !empty() && !o.empty() && left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
  }
};

// One thing on the running screen, for the checks of what overlaps.
struct Placed {
  Rect r;
  std::string label;
  int field = 0;  // the field it belongs to (its prompt, data area or memo window)
  int box = 0;    // the box an edge belongs to
  bool memoWindow = false;
};

std::string fieldLabel(const LayoutField& f) { return trim(f.name.str()); }

Rect dataRect(const Designer& d, int f) {
  const LayoutItem& a = d.layout.items[Layout::dataItem(f)];
  Rect r{a.left, a.top, a.right, a.bottom};
  if (a.left < 1 || a.top < 1) return Rect{};
  return r;
}

// Where a memo shows its text: in its data area with memo style 3 (as wide as the field),
// else in the window the generated code edits it in: from the data area to the right edge,
// five rows deep.
Rect memoWindow(const Designer& d, int f) {
  Rect a = dataRect(d, f);
  if (a.left < 1) return a;
  if (d.settings.memoStyle == 3) return a;
  return Rect{a.left, a.top, d.display.screenColumns, std::min<int>(a.top + 4, d.display.screenLines)};
}

void markRect(Screen& s, const Rect& r) {
  for (int row = r.top; row <= r.bottom; ++row)
    s.changeAttr(row, r.left, r.right - r.left + 1, kMarkAttr);
}

// Shown text with stand-ins marked: their cells take the attribute's colours swapped.
void paintShown(Screen& s, int row, int col, const ShownValue& v, uint8_t attr) {
  s.write(row, col, v.cells, attr);
  const uint8_t swapped = static_cast<uint8_t>(((attr & 0x0F) << 4) | ((attr >> 4) & 0x0F));
  for (size_t i = 0; i < v.standIn.size(); ++i)
    if (v.standIn[i]) s.changeAttr(row, col + static_cast<int>(i), 1, swapped);
}

std::string templateText(const Designer& d, int f, int width) {
  // The canvas template of the field, cut or padded to its area.
  const LayoutField& field = d.layout.fields[f];
  std::string t;
  switch (field.type) {
    case 'N': case 'n': case 'F': case 'f': t.assign(static_cast<size_t>(std::max(width, 0)), '#'); break;
    case 'D': case 'd': t = "@D"; break;
    case 'L': case 'l': t = ".F."; break;
    default: t.assign(static_cast<size_t>(std::max(width, 0)), 'X'); break;
  }
  t.resize(static_cast<size_t>(std::max(width, 0)), ' ');
  return t;
}

struct FieldSource {
  PreviewTable* table = nullptr;
  const DbfColumn* column = nullptr;
  std::string why;  // why the template shows instead of a value
};

FieldSource sourceOf(Designer& d, PreviewTables& tables, int f) {
  FieldSource s;
  const LayoutField& field = d.layout.fields[f];
  PreviewTable& t = tables.forAlias(field.alias);
  s.table = &t;
  if (!t.table) {
    s.why = fieldLabel(field) + ": " + (t.why.empty() ? std::string("no table") : t.why);
    return s;
  }
  s.column = t.table->column(field.name.str());
  if (!s.column) s.why = fieldLabel(field) + ": no field " + fieldLabel(field) + " in " + t.name;
  return s;
}

// The main table: the first GET's that has one, else any field's.
PreviewTable* mainTable(Designer& d, PreviewTables& tables) {
  const Layout& L = d.layout;
  for (int f : previewGetOrder(d)) {
    PreviewTable& t = tables.forAlias(L.fields[f].alias);
    if (t.table) return &t;
  }
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f) {
    if (L.fields[f].screen != d.edit.currentScreen) continue;
    PreviewTable& t = tables.forAlias(L.fields[f].alias);
    if (t.table) return &t;
  }
  return nullptr;
}

void addPlaced(std::vector<Placed>& out, Rect r, std::string label, int field = 0, int box = 0, bool memo = false) {
  if (r.empty() || r.left < 1 || r.top < 1) return;
  out.push_back(Placed{r, std::move(label), field, box, memo});
}

}  // namespace

std::vector<int> previewGetOrder(const Designer& d) {
  const Layout& L = d.layout;
  std::vector<int> order;
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f) {
    if (L.fields[f].screen != d.edit.currentScreen || isMemo(L.fields[f].type)) continue;
    if (dataRect(d, f).empty()) continue;
    order.push_back(f);
  }
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const LayoutItem& x = L.items[Layout::dataItem(a)];
    const LayoutItem& y = L.items[Layout::dataItem(b)];
    return x.top != y.top ? x.top < y.top : x.left < y.left;
  });
  return order;
}

std::vector<std::string> paintPreview(Designer& d, PreviewTables& tables, const PreviewState& state) {
  Screen& s = d.platform.screen;
  const Layout& L = d.layout;
  const DesignerSettings& set = d.settings;
  const int screen = d.edit.currentScreen;
  std::vector<std::string> problems;
  std::vector<Rect> marks;
  std::vector<Placed> placed;
  s.fill(1, 1, s.lines(), s.columns(), ' ', kRunAttr);

  for (int i = 1; i <= L.boxCount && i <= kMaxBoxes; ++i) {
    const LayoutBox& b = L.boxes[i];
    if (b.screen != screen || b.left < 1 || b.top < 1 || b.right <= b.left || b.bottom <= b.top) continue;
    const int w = b.right - b.left + 1;
    s.write(b.top, b.left, "\xDA" + std::string(static_cast<size_t>(w - 2), '\xC4') + "\xBF", b.attr);
    s.write(b.bottom, b.left, "\xC0" + std::string(static_cast<size_t>(w - 2), '\xC4') + "\xD9", b.attr);
    for (int r = b.top + 1; r < b.bottom; ++r) {
      s.put(r, b.left, 0xB3, b.attr);
      s.put(r, b.right, 0xB3, b.attr);
    }
    const std::string label = "the box at " + std::to_string(b.top) + "," + std::to_string(b.left);
    addPlaced(placed, Rect{b.left, b.top, b.right, b.top}, label, 0, i);
    addPlaced(placed, Rect{b.left, b.bottom, b.right, b.bottom}, label, 0, i);
    addPlaced(placed, Rect{b.left, b.top + 1, b.left, b.bottom - 1}, label, 0, i);
    addPlaced(placed, Rect{b.right, b.top + 1, b.right, b.bottom - 1}, label, 0, i);
  }
  for (int i = 1; i <= L.titleCount && i <= kMaxTitles; ++i) {
    const LayoutTitle& t = L.titles[i];
    if (t.screen != screen || t.row < 1 || t.left < 1) continue;
    const uint8_t attr = t.menu == 0 ? set.colours[5] : set.colours[8];
    const std::string text = t.text ? t.text->str() : std::string();
    s.write(t.row, t.left, text, attr);
    const std::string label = std::string(t.menu ? "option \"" : "title \"") + trim(text).substr(0, 16) + "\"";
    addPlaced(placed, Rect{t.left, t.row, t.left + static_cast<int>(text.size()) - 1, t.row}, label);
  }

  struct Memo {
    int field;
    Rect window;
    std::vector<std::string> lines;
    bool binaryOrMissing;
  };
  std::vector<Memo> memos;
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f) {
    const LayoutField& field = L.fields[f];
    if (field.screen != screen) continue;
    const LayoutItem& p = L.items[Layout::promptItem(f)];
    const std::string prompt = field.prompt ? field.prompt->str() : field.name.str();
    if (p.left >= 1 && p.top >= 1 && !trim(prompt).empty()) {
      s.write(p.top, p.left, prompt, set.colours[4]);
      addPlaced(placed, Rect{p.left, p.top, p.left + static_cast<int>(prompt.size()) - 1, p.top},
                "the prompt of " + fieldLabel(field), f);
    }
    const Rect area = dataRect(d, f);
    if (area.empty()) continue;
    const int width = area.right - area.left + 1;
    addPlaced(placed, area, fieldLabel(field), f);
    FieldSource src = sourceOf(d, tables, f);
    if (!src.column) {
      s.write(area.top, area.left, templateText(d, f, width), set.colours[2]);
      problems.push_back(src.why);
      continue;
    }
    DbfTable& table = *src.table->table;
    const code_pages::CellMap cells(table.codePageMark());
    DbfRecord rec;
    const bool have = table.read(state.record, rec);
    if (!have) {
      s.write(area.top, area.left, std::string(static_cast<size_t>(width), ' '), set.colours[2]);
      if (state.record > table.recordCount())
        problems.push_back(fieldLabel(field) + ": " + src.table->name + " has " + std::to_string(table.recordCount()) +
                           " records");
      continue;
    }
    const DbfValue value = decodeDbfValue(table, *src.column, rec);
    if (toupper(static_cast<unsigned char>(field.type)) != toupper(static_cast<unsigned char>(src.column->type)))
      problems.push_back(fieldLabel(field) + ": type " + std::string(1, field.type) + " here, " +
                         std::string(1, src.column->type) + " in " + src.table->name);
    if (value.kind == DbfValueKind::Bad) {
      problems.push_back(fieldLabel(field) + ": " + value.problem + " in record " + std::to_string(state.record));
      marks.push_back(area);
    }
    if (value.kind == DbfValueKind::Memo || isMemo(field.type)) {
      Memo m{f, memoWindow(d, f), {}, false};
      const int mw = m.window.right - m.window.left + 1, mh = m.window.bottom - m.window.top + 1;
      if (value.kind == DbfValueKind::Memo) {
        DbfMemo memo = table.memo(*src.column, rec, kMemoLimit);
        if (!memo.problem.empty()) {
          problems.push_back(fieldLabel(field) + ": " + memo.problem);
          m.lines.push_back("<" + memo.problem + ">");
          m.binaryOrMissing = true;
        } else if (memo.binary) {
          m.lines.push_back("<binary, " + std::to_string(memo.length ? memo.length : memo.bytes.size()) + " bytes>");
          m.binaryOrMissing = true;
        } else {
          m.lines = memoLines(memo.bytes, mw, mh);
        }
      } else {
        m.lines = memoLines(value.text, mw, mh);
      }
      memos.push_back(std::move(m));
      continue;
    }
    const ShownValue shown = showValue(value, field.decimals, width, cells);
    paintShown(s, area.top, area.left, shown, set.colours[2]);
    if (shown.tooWide) {
      problems.push_back(fieldLabel(field) + ": the value takes " + std::to_string(shown.needed) + " columns, the area " +
                         std::to_string(width));
      marks.push_back(area);
    }
  }
  // The memo windows come last, as the program opens them after its READ.
  for (const Memo& m : memos) {
    const int mw = m.window.right - m.window.left + 1;
    s.fill(m.window.top, m.window.left, m.window.bottom, m.window.right, ' ', set.colours[2]);
    const code_pages::CellMap cells(0);
    FieldSource src = sourceOf(d, tables, m.field);
    const code_pages::CellMap shownCells(src.table && src.table->table ? src.table->table->codePageMark() : 0);
    for (size_t i = 0; i < m.lines.size(); ++i) {
      DbfValue text;
      text.kind = DbfValueKind::Text;
      text.text = m.lines[i];
      paintShown(s, m.window.top + static_cast<int>(i), m.window.left, showValue(text, 0, mw, m.binaryOrMissing ? cells : shownCells),
                 set.colours[2]);
    }
    addPlaced(placed, m.window, "the memo window of " + fieldLabel(L.fields[m.field]), m.field, 0, true);
  }

  // What overlaps: any two things but a field's own parts and the edges of one box.
  for (size_t i = 0; i < placed.size(); ++i)
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const Placed& a = placed[i];
      const Placed& b = placed[j];
      if (!a.r.meets(b.r)) continue;
      if (a.field && a.field == b.field) continue;
      if (a.box && b.box) continue;
      const Placed& first = b.memoWindow ? b : a;
      const Placed& second = b.memoWindow ? a : b;
      problems.push_back(first.label + (first.memoWindow ? " covers " : " overlaps ") + second.label);
      marks.push_back(Rect{std::max(a.r.left, b.r.left), std::max(a.r.top, b.r.top), std::min(a.r.right, b.r.right),
                           std::min(a.r.bottom, b.r.bottom)});
    }

  if (state.showOrder) {
    int n = 0;
    for (int f : previewGetOrder(d)) {
      const Rect a = dataRect(d, f);
      std::string number = std::to_string(++n);
      s.write(a.top, a.left, number, kOrderAttr);
    }
  }
  if (state.showFit)
    for (const Rect& r : marks) markRect(s, r);
  return problems;
}

std::string previewStatus(Designer& d, PreviewTables& tables, const PreviewState& state) {
  PreviewTable* t = mainTable(d, tables);
  std::string text;
  if (!t) {
    text = " No table for this screen";
  } else {
    DbfRecord rec;
    const bool deleted = t->table->read(state.record, rec) && rec.deleted;
    text = " " + t->name + "  record " + std::to_string(state.record) + " of " + std::to_string(t->table->recordCount());
    if (deleted) text += "  deleted";
    if (t->table->recordCount() == 0) text = " " + t->name + "  no records";
  }
  return text;
}

namespace {

// The record number typed in a small dialog; 0 for Esc or no number.
uint32_t askRecordNumber(Designer& d, uint32_t count) {
  kit::LookGuard look(d.kit, dialogLook());
  DialogColours c = dialogColours(d, d.settings.monoColours);
  const std::string question = "Go to record (1-" + std::to_string(count) + "): ";
  const int row = d.platform.screen.lines() / 2;
  const int width = static_cast<int>(question.size()) + 12;
  kit::WindowSpec shape = dialogShape(c, 40 - width / 2, row - 1, 40 - width / 2 + width + 1, row + 1);
  kit::WindowHandle w = d.kit.openWindow(shape);
  std::string text;
  d.lineEditor.reset();
  d.lineEditor.fieldWidth = 11;
  d.lineEditor.edit(text, row, shape.left + 2, question, 10, kit::LineEditColours{c.prompt, c.text, c.editControl});
  d.lineEditor.fieldWidth = 0;
  if (d.lineEditor.escaped) return 0;
  const std::string t = trim(text);
  if (t.empty() || t.size() > 10 || t.find_first_not_of("0123456789") != std::string::npos) return 0;
  const unsigned long long n = std::stoull(t);
  return n > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(n);
}

// The list of what does not fit, in a window over the lower half, until a key.
void showProblemList(Designer& d, const std::vector<std::string>& problems) {
  kit::LookGuard look(d.kit, dialogLook());
  DialogColours c = dialogColours(d, d.settings.monoColours);
  Screen& s = d.platform.screen;
  const int rows = std::clamp(static_cast<int>(problems.size()), 1, s.lines() / 2 - 2);
  const int bottom = s.lines() - 1, top = bottom - rows - 1;
  kit::WindowHandle w = d.kit.openWindow(dialogShape(c, 3, top, 78, bottom, " What does not fit "));
  size_t first = 0;
  for (;;) {
    for (int r = 0; r < rows; ++r) {
      const size_t i = first + static_cast<size_t>(r);
      std::string line = problems.empty() ? std::string("Everything fits.") : i < problems.size() ? problems[i] : "";
      line = padRight(line, 74).substr(0, 74);
      w->writeText(r + 1, 1, line, c.window);
    }
    const uint16_t key = d.platform.keyboard.readKey();
    if (key == keys::Down && first + static_cast<size_t>(rows) < problems.size()) ++first;
    else if (key == keys::Up && first > 0) --first;
    else if (key == keys::PgDn) first = std::min(first + static_cast<size_t>(rows), problems.size() > static_cast<size_t>(rows) ? problems.size() - static_cast<size_t>(rows) : 0);
    else if (key == keys::PgUp) first = first > static_cast<size_t>(rows) ? first - static_cast<size_t>(rows) : 0;
    else if (d.kit.helpKey(key)) continue;
    else return;
  }
}

}  // namespace

void runPreview(Designer& d) {
  Platform& p = d.platform;
  Screen& s = p.screen;
  const std::vector<Cell> saved = s.snapshot();
  const int row = s.cursorRow(), col = s.cursorCol();
  const uint8_t cs = s.cursorStart(), ce = s.cursorEnd();
  const bool mouseShown = p.mouse.visible();
  p.mouse.hide();
  s.setCursorShape(0x20, 0);
  kit::HelpPlace place(d.kit, help_topic::Preview);
  PreviewTables tables(d);
  PreviewState state;
  PreviewTable* main = mainTable(d, tables);
  std::string note = main ? main->why : std::string();
  for (;;) {
    const uint32_t count = main ? main->table->recordCount() : 0;
    if (count > 0) state.record = std::clamp<uint32_t>(state.record, 1, count);
    std::vector<std::string> problems = paintPreview(d, tables, state);
    // What is wrong with a table that opened comes first.
    std::vector<std::string> damaged;
    for (const auto& t : tables.all())
      if (t->table && !t->why.empty()) damaged.push_back(t->why);
    problems.insert(problems.begin(), damaged.begin(), damaged.end());
    if (state.statusShown) {
      std::string text = note.empty() ? previewStatus(d, tables, state) : " " + note;
      const std::string keysText = "PgDn PgUp ^PgUp ^PgDn G O F Esc ";
      text = padRight(text, s.columns() - static_cast<int>(keysText.size())).substr(0, static_cast<size_t>(s.columns()) - keysText.size()) + keysText;
      s.write(s.lines(), 1, text, kStatusAttr);
    }
    note.clear();
    const uint16_t key = p.keyboard.readKey();
    if (keys::charOf(key) == keys::EscChar || key == keys::MouseRight) break;
    const char letter = static_cast<char>(toupper(keys::charOf(key)));
    if (key == keys::PgDn) {
      if (main && state.record >= count) main->table->refresh();  // another program may have added some
      if (main && state.record < main->table->recordCount()) ++state.record;
      else note = "That is the last record";
    } else if (key == keys::PgUp) {
      if (state.record > 1) --state.record;
      else note = "That is the first record";
    } else if (key == keys::CtrlPgUp) {
      state.record = 1;
    } else if (key == keys::CtrlPgDn) {
      if (main) state.record = std::max<uint32_t>(1, main->table->refresh());
    } else if (letter == 'G' && main) {
      const uint32_t n = askRecordNumber(d, main->table->refresh());
      if (n >= 1 && n <= main->table->recordCount()) state.record = n;
      else if (n != 0) note = "No record " + std::to_string(n);
    } else if (letter == 'O') {
      state.showOrder = !state.showOrder;
    } else if (letter == 'F') {
      state.showFit = !state.showFit;
      if (state.showFit) {
        paintPreview(d, tables, state);
        showProblemList(d, problems);
      }
    } else if (letter == 'S') {
      state.statusShown = !state.statusShown;
    } else if (key == keys::F1) {
      showHelpAt(d, help_topic::Preview);
    }
  }
  s.restore(saved);
  s.setCursorShape(cs, ce);
  s.setCursor(row, col);
  if (mouseShown) p.mouse.show();
}
