/*
 * Turns one screen of the layout into what the running program would show for a record. The
 * constructor works out what does not depend on the record: the fields' areas, columns, pictures
 * and code pages, the GET order, the main table and the overlaps. paintStatic then draws boxes,
 * titles and prompts, and finish lays the values, GET numbers and marks over them. The constructor
 * and paintStatic both read the current screen number, so a change of screen or layout needs a new
 * painter. The designer and the tables are held by reference and must outlive it.
 */
#include "designer/preview_painter.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "common/code_pages.h"
#include "common/dbf_values.h"
#include "common/text_helpers.h"
#include "designer/field_kinds.h"
#include "designer/field_template.h"
#include "designer/memo_window.h"
#include "designer/preview_picture.h"
#include "designer/preview_tables.h"
#include "designer/preview_values.h"
#include "designer/screen_code_generator.h"
#include "platform/platform.h"

namespace {

constexpr uint8_t kRunAttr = 0x07;    // the program's screen after CLEAR
constexpr uint8_t kMarkAttr = 0x4F;   // what does not fit: white on red
constexpr uint8_t kOrderAttr = 0x70;  // GET numbers: black on white
constexpr size_t kMemoLimit = 8192;   // a memo window shows a few lines: more is never read

using Rect = PreviewRect;

std::string fieldLabel(const LayoutField& f) {
  return trim(f.name.str());
}

// An area without a position (left or top below 1) becomes the default Rect, whose right of -1
// makes it empty, so the constructor can drop such a field with empty() alone.
Rect dataRect(const Designer& d, int f) {
  const LayoutItem& a = d.layout.items[Layout::dataItem(f)];
  if (a.left < 1 || a.top < 1) return Rect{};
  return Rect{a.left, a.top, a.right, a.bottom};
}

Rect frameRect(const MemoWindow& w) {
  return Rect{w.left, w.top, w.right, w.bottom};
}

// The frame the screen code draws around a memo (@ ... TO: single lines).
void paintFrame(Screen& s, const Rect& r, uint8_t attr) {
  // The corners take the two ends: a frame from column 12 to 80 has 67 dashes between them. The
  // max keeps a one-column frame from turning -1 into a huge size_t.
  const size_t inner = static_cast<size_t>(std::max(0, r.right - r.left - 1));
  s.write(r.top, r.left, "\xDA" + std::string(inner, '\xC4') + "\xBF", attr);
  s.write(r.bottom, r.left, "\xC0" + std::string(inner, '\xC4') + "\xD9", attr);
  for (int row = r.top + 1; row < r.bottom; ++row) {
    s.put(row, r.left, 0xB3, attr);
    s.put(row, r.right, 0xB3, attr);
  }
}

// Shown text with stand-ins marked: their cells take the attribute's colours swapped.
void paintShown(Screen& s, int row, int col, const ShownValue& v, uint8_t attr) {
  s.write(row, col, v.text(), attr);
  if (!v.anyStandIn) return;
  // The two halves of the attribute change places: 0x1F becomes 0xF1.
  const uint8_t swapped = static_cast<uint8_t>(((attr & 0x0F) << 4) | ((attr >> 4) & 0x0F));
  for (int i = 0; i < v.width; ++i)
    if (v.standIn[i]) s.changeAttr(row, col + i, 1, swapped);
}

// The canvas template of a field whose value cannot be had, cut or padded to its area.
std::string templateText(const Designer& d, int f, int width) {
  std::string t = fieldTemplate(d, f, d.layout.fields[f].type);
  // The result has exactly `width` characters, so it overwrites the whole area and nothing beyond
  // it.
  t.resize(static_cast<size_t>(std::max(0, width)), ' ');
  return t;
}

// One thing on the running screen, for the checks of what overlaps.
struct Placed {
  Rect r;
  std::string label;
  // Fields and boxes are numbered from 1, so 0 means none and the overlap check can test these
  // numbers as flags.
  int field = 0;  // the field it belongs to (its prompt, data area or memo window)
  int box = 0;    // the box an edge belongs to
  bool memoWindow = false;
};

// Empty and unplaced rectangles are dropped here, so callers may pass them without a check of
// their own: an empty title, or the sides of a box only two rows high.
void addPlaced(std::vector<Placed>& out, Rect r, std::string label, int field = 0, int box = 0,
               bool memo = false) {
  if (r.empty() || r.left < 1 || r.top < 1) return;
  out.push_back(Placed{r, std::move(label), field, box, memo});
}

}  // namespace

PreviewPainter::PreviewPainter(Designer& d, PreviewTables& tables, FieldPropertiesLookup propsOf)
    : d_(d), tables_(tables), propsOf_(std::move(propsOf)) {
  const Layout& L = d.layout;
  const int screen = d.edit.currentScreen;
  const std::map<int, MemoWindow> windows = memoWindows(d, screen);
  std::vector<Placed> placed;
  for (int i = 1; i <= L.boxCount && i <= kMaxBoxes; ++i) {
    const LayoutBox& b = L.boxes[i];
    // paintStatic repeats this test; the two must stay alike, or the overlap check would judge
    // boxes that are not painted.
    if (b.screen != screen || b.left < 1 || b.top < 1 || b.right <= b.left || b.bottom <= b.top)
      continue;
    const std::string label = "the box at " + std::to_string(b.top) + "," + std::to_string(b.left);
    // A box goes in as four thin edges, not as one area, so that what stands inside it does not
    // count as overlapping. The sides leave out the corner rows, which the top and bottom edges
    // already hold.
    addPlaced(placed, Rect{b.left, b.top, b.right, b.top}, label, 0, i);
    addPlaced(placed, Rect{b.left, b.bottom, b.right, b.bottom}, label, 0, i);
    addPlaced(placed, Rect{b.left, b.top + 1, b.left, b.bottom - 1}, label, 0, i);
    addPlaced(placed, Rect{b.right, b.top + 1, b.right, b.bottom - 1}, label, 0, i);
  }
  for (int i = 1; i <= L.titleCount && i <= kMaxTitles; ++i) {
    const LayoutTitle& t = L.titles[i];
    if (t.screen != screen || t.row < 1 || t.left < 1) continue;
    const std::string text = t.text ? t.text->str() : std::string();
    const std::string label =
        std::string(t.menu ? "option \"" : "title \"") + trim(text).substr(0, 16) + "\"";
    addPlaced(placed, Rect{t.left, t.row, t.left + static_cast<int>(text.size()) - 1, t.row},
              label);
  }
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f) {
    const LayoutField& field = L.fields[f];
    if (field.screen != screen) continue;
    const LayoutItem& p = L.items[Layout::promptItem(f)];
    const std::string prompt = field.prompt ? field.prompt->str() : field.name.str();
    // trim only decides whether there is a prompt at all; the width counts its blanks too, because
    // paintStatic writes it untrimmed.
    if (p.left >= 1 && p.top >= 1 && !trim(prompt).empty())
      addPlaced(placed, Rect{p.left, p.top, p.left + static_cast<int>(prompt.size()) - 1, p.top},
                "the prompt of " + fieldLabel(field), f);
    Field fl;
    fl.f = f;
    fl.area = dataRect(d, f);
    if (fl.area.empty()) continue;
    const FieldKind& kind = fieldKind(field.type);
    if (kind.access == FieldAccess::LoadOnly) {
      // The screen code loads such a field but never shows it: its area stays blank.
      staticProblems_.push_back(fieldLabel(field) + ": a " + std::string(kind.what) +
                                " field is not shown on the running screen");
      // Leaving here keeps the field out of fields_ and of the placed things: paintValues never
      // writes its area, and only its prompt can be reported as overlapping.
      continue;
    }
    fl.isMemo = kind.access == FieldAccess::Memo;
    if (fl.isMemo) {
      // at() throws if the map has no window for f, so memoWindows must give one for a memo field
      // whose data area is placed.
      fl.memo = frameRect(windows.at(f));
    } else {
      // A given propsOf replaces the designer's own properties altogether. It may return null, and
      // then only a numeric field still gets a picture.
      const FieldProperties* props = propsOf_ ? propsOf_(f) : &d.properties.of(f);
      // A number always through its GET picture: the canvas area is wider than the GET, and
      // the running screen shows the value where the picture puts it.
      if ((props && (!props->picture.empty() || !props->functions.empty())) ||
          kind.value == ValueKind::Numeric)
        fl.picture = fieldPicture(d, f, props);
    }
    // The address is kept in fl.table and perhaps in main_, so entries of PreviewTables must stay
    // where they are while the painter lives.
    PreviewTable& t = tables.forAlias(field.alias);
    fl.table = &t;
    if (!t.table) {
      fl.why = fieldLabel(field) + ": " + (t.why.empty() ? std::string("no table") : t.why);
    } else {
      fl.cells = code_pages::CellMap(t.table->codePageMark());
      // column stays null both without a table and without the field in it; paintValues tests this
      // one pointer to choose the template instead of a value.
      fl.column = t.table->column(field.name.str());
      if (!fl.column) {
        fl.why = fieldLabel(field) + ": no field " + fieldLabel(field) + " in " + t.name;
      } else {
        // A different type is only reported: the value is still decoded by the table's own column.
        if (std::toupper(static_cast<unsigned char>(field.type)) != fl.column->type)
          staticProblems_.push_back(fieldLabel(field) + ": type " + std::string(1, field.type) +
                                    " here, " + std::string(1, fl.column->type) + " in " + t.name);
      }
    }
    if (!fl.why.empty()) staticProblems_.push_back(fl.why);
    addPlaced(placed, fl.area, fieldLabel(field), f);
    if (fl.isMemo)
      addPlaced(placed, fl.memo, "the memo window of " + fieldLabel(field), f, 0, true);
    else if (kind.access == FieldAccess::Get)
      getOrder_.push_back(f);  // a field shown only is an @ ... SAY, no GET
    fields_.push_back(fl);
  }
  // GETs at (5,40), (5,10) and (3,60) come out as (3,60), (5,10), (5,40). Two at the same place
  // keep their field order.
  std::stable_sort(getOrder_.begin(), getOrder_.end(), [&](int a, int b) {
    const LayoutItem& x = L.items[Layout::dataItem(a)];
    const LayoutItem& y = L.items[Layout::dataItem(b)];
    return x.top != y.top ? x.top < y.top : x.left < y.left;
  });
  // The first GET in this order with an open table decides the main table. The loop below is the
  // fallback for a screen whose only tables belong to memos or shown-only fields.
  for (int f : getOrder_) {
    PreviewTable& t = tables.forAlias(L.fields[f].alias);
    if (t.table && !main_) main_ = &t;
  }
  for (const Field& fl : fields_)
    if (fl.table && fl.table->table && !main_) main_ = fl.table;

  // What overlaps: any two things but a field's own parts and the edges of one box.
  for (size_t i = 0; i < placed.size(); ++i)
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const Placed& a = placed[i];
      const Placed& b = placed[j];
      // A prompt, data area and memo window of one field share its number and may touch. A pair of
      // box edges is passed over whichever boxes they come from.
      if (!a.r.meets(b.r) || (a.field && a.field == b.field) || (a.box && b.box)) continue;
      // The memo window is named first whatever its place in the list, so the message reads that
      // the window covers the other thing.
      const Placed& first = b.memoWindow ? b : a;
      const Placed& second = b.memoWindow ? a : b;
      staticProblems_.push_back(first.label + (first.memoWindow ? " covers " : " overlaps ") +
                                second.label);
      // The mark is only the shared part: columns 5 to 20 against 15 to 30 on one row mark 15 to
      // 20.
      staticMarks_.push_back(Rect{std::max(a.r.left, b.r.left), std::max(a.r.top, b.r.top),
                                  std::min(a.r.right, b.r.right),
                                  std::min(a.r.bottom, b.r.bottom)});
    }
}

// Later things overwrite earlier ones: boxes, then titles, then prompts. Clearing the whole screen
// first also removes marks and numbers left by an earlier paint.
void PreviewPainter::paintStatic() {
  Screen& s = d_.platform.screen;
  const Layout& L = d_.layout;
  const DesignerSettings& set = d_.settings;
  const int screen = d_.edit.currentScreen;
  s.fill(1, 1, s.lines(), s.columns(), ' ', kRunAttr);
  for (int i = 1; i <= L.boxCount && i <= kMaxBoxes; ++i) {
    const LayoutBox& b = L.boxes[i];
    if (b.screen != screen || b.left < 1 || b.top < 1 || b.right <= b.left || b.bottom <= b.top)
      continue;
    const size_t inner = static_cast<size_t>(b.right - b.left - 1);
    s.write(b.top, b.left, "\xDA" + std::string(inner, '\xC4') + "\xBF", b.attr);
    s.write(b.bottom, b.left, "\xC0" + std::string(inner, '\xC4') + "\xD9", b.attr);
    for (int r = b.top + 1; r < b.bottom; ++r) {
      s.put(r, b.left, 0xB3, b.attr);
      s.put(r, b.right, 0xB3, b.attr);
    }
  }
  for (int i = 1; i <= L.titleCount && i <= kMaxTitles; ++i) {
    const LayoutTitle& t = L.titles[i];
    if (t.screen != screen || t.row < 1 || t.left < 1) continue;
    s.write(t.row, t.left, t.text ? t.text->view() : std::string_view(),
            t.menu == 0 ? set.colours[5] : set.colours[8]);
  }
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f) {
    const LayoutField& field = L.fields[f];
    if (field.screen != screen) continue;
    const LayoutItem& p = L.items[Layout::promptItem(f)];
    const std::string prompt = field.prompt ? field.prompt->str() : field.name.str();
    if (p.left >= 1 && p.top >= 1 && !trim(prompt).empty())
      s.write(p.top, p.left, prompt, set.colours[4]);
  }
}

// Works in two passes: plain values go straight to the screen, while memos are gathered and drawn
// after the loop, so that a window covers the fields beneath it whatever their number. Problems
// and marks are appended to what the caller passes in.
void PreviewPainter::paintValues(uint32_t record, std::vector<std::string>& problems,
                                 std::vector<Rect>& marks) {
  Screen& s = d_.platform.screen;
  const uint8_t attr = d_.settings.colours[2];
  tables_.forgetRecords();
  struct Memo {
    const Field* field;
    std::vector<std::string> lines;
    bool plain;  // lines of our own (a note), not the table's text
  };
  std::vector<Memo> memos;
  for (Field& fl : fields_) {
    const LayoutField& field = d_.layout.fields[fl.f];
    const int width = fl.area.right - fl.area.left + 1;
    // The reason was already put into staticProblems_ by the constructor, so nothing is reported
    // here. A memo still gets its empty window.
    if (!fl.column) {
      if (fl.isMemo) memos.push_back(Memo{&fl, {}, true});
      else s.write(fl.area.top, fl.area.left, templateText(d_, fl.f, width), attr);
      continue;
    }
    DbfTable& t = *fl.table->table;
    const DbfRecord* rec = fl.table->record(record);
    if (!rec) {
      // The area is blanked even without a record, or paging would leave the previous record's
      // value standing.
      if (!fl.isMemo)
        s.write(fl.area.top, fl.area.left, std::string(static_cast<size_t>(width), ' '), attr);
      // The record number comes from the main table, and another table may be shorter: record 15
      // over a table of 12 is reported as having 12 records.
      if (record > t.recordCount())
        problems.push_back(fieldLabel(field) + ": " + fl.table->name + " has " +
                           std::to_string(t.recordCount()) + " records");
      if (fl.isMemo) memos.push_back(Memo{&fl, {}, true});
      continue;
    }
    decodeDbfValue(t, *fl.column, *rec, fl.value);
    const DbfValue& value = fl.value;
    // A damaged value is reported and marked but still goes on to be shown; pictureText returns
    // none for this kind, so the plain path takes it.
    if (value.kind == DbfValueKind::Bad) {
      problems.push_back(fieldLabel(field) + ": " + value.problem + " in record " +
                         std::to_string(record));
      marks.push_back(fl.area);
    }
    if (fl.isMemo) {
      Memo m{&fl, {}, false};
      // The text goes inside the frame, as MEMOEDIT() shows it.
      const int mw = fl.memo.right - fl.memo.left - 1, mh = fl.memo.bottom - fl.memo.top - 1;
      // mw and mh are the room inside the frame: a window from (1,12) to (8,80) holds 6 lines of
      // 67 columns. Only a Memo value needs its text fetched from the table; another kind brings
      // what it has in value.text.
      if (value.kind == DbfValueKind::Memo) {
        const DbfMemo memo = t.memo(*fl.column, *rec, kMemoLimit);
        if (!memo.problem.empty()) {
          problems.push_back(fieldLabel(field) + ": " + memo.problem);
          m.lines.push_back("<" + memo.problem + ">");
          m.plain = true;
        } else if (memo.binary) {
          m.lines.push_back("<binary, " +
                            std::to_string(memo.length ? memo.length : memo.bytes.size()) +
                            " bytes>");
          // A note is our own wording, so plain keeps it from being read through the table's code
          // page below.
          m.plain = true;
        } else {
          m.lines = memoLines(memo.bytes, mw, mh);
        }
      } else {
        m.lines = memoLines(value.text, mw, mh);
      }
      memos.push_back(std::move(m));
      continue;
    }
    std::optional<std::string> pictured;
    if (!fl.picture.empty()) pictured = pictureText(value, fieldKind(field.type).value, fl.picture);
    if (pictured) {
      // The pictured text is passed on as Text with no decimals, so the digits and blanks the
      // picture placed are not laid out again as a number.
      DbfValue text;
      text.kind = DbfValueKind::Text;
      text.text = *pictured;
      showValue(text, 0, width, fl.cells, shown_);
    } else {
      showValue(value, field.decimals, width, fl.cells, shown_);
    }
    // shown_ is one buffer shared by the fields and the memo lines; it must be painted and checked
    // before the next showValue overwrites it.
    const ShownValue& shown = shown_;
    paintShown(s, fl.area.top, fl.area.left, shown, attr);
    if (shown.tooWide) {
      problems.push_back(fieldLabel(field) + ": the value takes " + std::to_string(shown.needed) +
                         " columns, the area " + std::to_string(width));
      marks.push_back(fl.area);
    }
  }
  // The memo windows come last, as the program opens them after its READ.
  // The frame in the field colour, the text in the screen's own, as MEMOEDIT() writes it.
  for (const Memo& m : memos) {
    const Rect& w = m.field->memo;
    if (w.empty()) continue;
    // Clearing the window first removes the fields beneath it and the lines of the previous
    // record's memo.
    s.fill(w.top, w.left, w.bottom, w.right, ' ', kRunAttr);
    paintFrame(s, w, attr);
    const code_pages::CellMap cells = m.plain ? code_pages::CellMap() : m.field->cells;
    for (size_t i = 0; i < m.lines.size(); ++i) {
      DbfValue text;
      text.kind = DbfValueKind::Text;
      text.text = m.lines[i];
      // The width leaves out both frame columns, so a long line cannot overwrite the right edge.
      showValue(text, 0, w.right - w.left - 1, cells, shown_);
      paintShown(s, w.top + 1 + static_cast<int>(i), w.left + 1, shown_, kRunAttr);
    }
  }
}

// Starts from copies of the static problems and marks, so those of one record do not pile up on
// the next. The order counts: values first, then the GET numbers over them, then the marks, which
// change only colours and leave the numbers readable.
std::vector<std::string> PreviewPainter::finish(uint32_t record, bool showOrder, bool showFit) {
  Screen& s = d_.platform.screen;
  std::vector<std::string> problems = staticProblems_;
  std::vector<Rect> marks = staticMarks_;
  paintValues(record, problems, marks);
  if (showOrder) {
    int n = 0;
    // The number is the place in getOrder_, counted from 1, so memo and shown-only fields have
    // none and leave no gap.
    for (int f : getOrder_) {
      const Rect a = dataRect(d_, f);
      s.write(a.top, a.left, std::to_string(++n), kOrderAttr);
    }
  }
  if (showFit)
    for (const Rect& r : marks)
      for (int row = r.top; row <= r.bottom; ++row)
        s.changeAttr(row, r.left, r.right - r.left + 1, kMarkAttr);
  return problems;
}

std::vector<std::string> PreviewPainter::paint(uint32_t record, bool showOrder, bool showFit) {
  paintStatic();
  return finish(record, showOrder, showFit);
}

// Needs a screen that paint has drawn. Titles, boxes and prompts are not redrawn, so marks on them
// stay: switching showFit off takes a full paint.
std::vector<std::string> PreviewPainter::paintRecord(uint32_t record, bool showOrder,
                                                     bool showFit) {
  return finish(record, showOrder, showFit);
}
