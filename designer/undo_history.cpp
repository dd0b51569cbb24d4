/*
 * Keeps undo steps as before and after copies of the records that changed. A commit takes a fresh
 * set of records, compares it slot by slot with the copy in known_ and turns the differences into
 * one step. Undo and redo write one side of a step into both the layout and known_, so the two
 * stay alike and the next commit finds only new edits. position_ divides steps_ into those applied
 * and those that can be redone. reset comes before the first commit, because it fills the copy
 * that commits are compared with.
 */
#include "designer/undo_history.h"

#include <algorithm>
#include <memory>

#include "designer/field_properties_file.h"

namespace undo {

namespace {

// An optional text held by pointer takes the record's: none, or the text in place.
template <class Text>
void assignText(std::unique_ptr<Text>& held, bool has, const Text& text) {
  // Text already held is overwritten where it stands, so its address survives an undo; only a
  // change between none and some frees or allocates.
  if (!has) held.reset();
  else if (held) *held = text;
  else held = std::make_unique<Text>(text);
}

void corners(const LayoutItem& it, uint8_t (&out)[4]) {
  out[0] = it.left;
  out[1] = it.top;
  out[2] = it.right;
  out[3] = it.bottom;
}

void setCorners(LayoutItem& it, const uint8_t (&in)[4]) {
  it.left = in[0];
  it.top = in[1];
  it.right = in[2];
  it.bottom = in[3];
}

// Without a prompt or a properties table those parts of the record keep their defaults, so they
// cannot show up as a difference between two records.
FieldRecord fieldRecord(const Layout& L, int f, const LayoutProperties* properties) {
  const LayoutField& x = L.fields[f];
  FieldRecord r;
  r.screen = x.screen;
  r.alias = x.alias;
  r.name = x.name;
  r.type = x.type;
  r.width = x.width;
  r.decimals = x.decimals;
  r.hasPrompt = x.prompt != nullptr;
  if (x.prompt) r.prompt = *x.prompt;
  corners(L.items[Layout::dataItem(f)], r.data);
  corners(L.items[Layout::promptItem(f)], r.promptItem);
  if (properties) r.properties.values = properties->of(f);
  return r;
}

// Writes the whole slot, both items and the properties included, so nothing from the other side of
// the step is left behind.
void putField(Layout& L, int f, const FieldRecord& r, LayoutProperties* properties) {
  LayoutField& x = L.fields[f];
  x.screen = r.screen;
  x.alias = r.alias;
  x.name = r.name;
  x.type = r.type;
  x.width = r.width;
  x.decimals = r.decimals;
  assignText(x.prompt, r.hasPrompt, r.prompt);
  setCorners(L.items[Layout::dataItem(f)], r.data);
  setCorners(L.items[Layout::promptItem(f)], r.promptItem);
  if (properties) properties->of(f) = r.properties.values;
}

TitleRecord titleRecord(const Layout& L, int i) {
  const LayoutTitle& t = L.titles[i];
  TitleRecord r{t.left, t.right, t.row, t.screen, t.menu, t.text != nullptr, {}};
  if (t.text) r.text = *t.text;
  return r;
}

void putTitle(Layout& L, int i, const TitleRecord& r) {
  LayoutTitle& t = L.titles[i];
  t.left = r.left;
  t.right = r.right;
  t.row = r.row;
  t.screen = r.screen;
  t.menu = r.menu;
  assignText(t.text, r.hasText, r.text);
}

BoxRecord boxRecord(const Layout& L, int i) {
  const LayoutBox& b = L.boxes[i];
  return BoxRecord{b.left, b.right, b.top, b.bottom, b.screen, b.attr};
}

void putBox(Layout& L, int i, const BoxRecord& r) {
  LayoutBox& b = L.boxes[i];
  b.left = r.left;
  b.right = r.right;
  b.top = r.top;
  b.bottom = r.bottom;
  b.screen = r.screen;
  b.attr = r.attr;
}

HeadRecord headRecord(const Layout& L) {
  HeadRecord h;
  h.screenCount = L.screenCount;
  h.fieldCount = L.fieldCount;
  h.titleCount = L.titleCount;
  h.boxCount = L.boxCount;
  h.menuCount = L.menuCount;
  // The layout's menu slots count from 1 and the record's arrays from 0: menu 1 goes to element 0.
  for (int m = 1; m <= kMaxMenus; ++m) {
    h.menuScreen[m - 1] = L.menuScreen[m];
    h.menuAux[m - 1] = L.menuAux[m];
  }
  return h;
}

// Counts are recorded apart from the slots they cover: undoing an added box needs this for
// boxCount and putBox for the emptied slot.
void putHead(Layout& L, const HeadRecord& h) {
  L.screenCount = h.screenCount;
  L.fieldCount = h.fieldCount;
  L.titleCount = h.titleCount;
  L.boxCount = h.boxCount;
  L.menuCount = h.menuCount;
  for (int m = 1; m <= kMaxMenus; ++m) {
    L.menuScreen[m] = h.menuScreen[m - 1];
    L.menuAux[m] = h.menuAux[m - 1];
  }
}

template <typename R>
void collect(const std::vector<R>& was, const std::vector<R>& now, std::vector<Change<R>>& out) {
  // Both vectors must have the same length, which holds because takeRecords fills every slot up to
  // the table limits. The index stored is 1-based, so a difference at i = 0 is recorded as 1.
  for (size_t i = 0; i < now.size(); ++i)
    if (!(was[i] == now[i])) out.push_back({static_cast<int>(i) + 1, was[i], now[i]});
}

std::string titleWord(const TitleRecord& r) {
  return r.menu != 0 ? "option" : "title";
}

// What the user would call the step; the first kind of change found names it.
std::string describe(const Step& s) {
  // Options name the step only when no object changed with them.
  if (s.options && s.boxes.empty() && s.titles.empty() && s.fields.empty()) {
    const OptionRecord &a = s.options->before, &b = s.options->after;
    if (a.promptGap != b.promptGap) return "prompt gap " + std::to_string(b.promptGap);
    if (a.memoStyle != b.memoStyle) return "memo style " + std::to_string(b.memoStyle);
    // With extended lines off the screen has 25 lines whatever selectedLines holds, so that is the
    // number named.
    return "screen lines " + std::to_string(b.extendedLines ? b.selectedLines : 25);
  }
  // Tested before the titles, since a new menu's first option is a title record too and would
  // otherwise make this "add option".
  if (s.head && s.head->after.menuCount > s.head->before.menuCount) return "new menu";
  if (!s.boxes.empty()) {
    if (s.boxes.size() > 1) return "change boxes";
    const BoxRecord &a = s.boxes[0].before, &b = s.boxes[0].after;
    // Screen 0 marks a slot not in use, so going from 0 to 2 is an add and from 2 to 0 a delete.
    if (a.screen == 0 && b.screen != 0) return "add box";
    if (a.screen != 0 && b.screen == 0) return "delete box";
    if (a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom)
      return "box colour";
    return "change box";
  }
  if (!s.titles.empty()) {
    if (s.titles.size() > 1) return "repeat titles";
    const TitleRecord &a = s.titles[0].before, &b = s.titles[0].after;
    if (a.screen == 0 && b.screen != 0) return "add " + titleWord(b);
    if (a.screen != 0 && b.screen == 0) return "delete " + titleWord(a);
    // Same text and same menu leave only the place or screen to differ, as when row 2 becomes row
    // 3.
    if (a.text == b.text && a.menu == b.menu) return "move " + titleWord(b);
    return "change " + titleWord(b);
  }
  if (!s.fields.empty()) {
    const FieldRecord &a = s.fields[0].before, &b = s.fields[0].after;
    std::string name = b.name.str();
    if (s.fields.size() > 1) return "change fields";
    // The prompt's text is compared before any position, so a step that both edits and moves is
    // named as an edit.
    if (!(a.prompt == b.prompt) || a.hasPrompt != b.hasPrompt) return "edit prompt " + name;
    if (!(a.properties == b.properties)) return "properties " + name;
    // The data area stayed where it was, so the prompt alone was moved.
    if (std::equal(a.data, a.data + 4, b.data)) return "move prompt " + name;
    return "move " + name;
  }
  if (s.head && s.head->after.screenCount > s.head->before.screenCount) return "add screen";
  return "change";
}

// Uses the first changed object, boxes before titles before fields. A deleted object has screen 0
// afterwards, so its earlier screen counts: a box deleted from screen 2 gives 2.
uint8_t objectScreenOf(const Step& s) {
  auto pick = [](uint8_t before, uint8_t after) { return after != 0 ? after : before; };
  for (const auto& c : s.boxes) return pick(c.before.screen, c.after.screen);
  for (const auto& c : s.titles) return pick(c.before.screen, c.after.screen);
  for (const auto& c : s.fields) return pick(c.before.screen, c.after.screen);
  return 0;
}

}  // namespace

bool PropertiesRecord::operator==(const PropertiesRecord& o) const {
  // Members are reached through the key list, so a difference counts only if one of the keys leads
  // to it.
  for (std::string_view key : kPropertyKeys)
    if (propertyMember(values, key) != propertyMember(o.values, key)) return false;
  return true;
}

// Reads every slot, not just those within the counts, so a slot emptied or filled beyond the
// current count is still noticed.
LayoutRecords takeRecords(const Layout& L, const LayoutProperties* properties) {
  LayoutRecords r;
  r.head = headRecord(L);
  for (int f = 1; f <= kMaxFields; ++f)
    r.fields[static_cast<size_t>(f - 1)] = fieldRecord(L, f, properties);
  for (int i = 1; i <= kMaxTitles; ++i) r.titles[static_cast<size_t>(i - 1)] = titleRecord(L, i);
  for (int i = 1; i <= kMaxBoxes; ++i) r.boxes[static_cast<size_t>(i - 1)] = boxRecord(L, i);
  return r;
}

void History::reset(const Layout& L, uint8_t currentScreen, const OptionRecord& options) {
  known_ = takeRecords(L, properties_);
  knownOptions_ = options;
  screen_ = currentScreen;
  steps_.clear();
  position_ = 0;
}

bool History::commit(const Layout& L, uint8_t currentScreen, const std::string& what,
                     const OptionRecord* options) {
  LayoutRecords now = takeRecords(L, properties_);
  Step s;
  // When no options are passed, knownOptions_ stays as it was, and a change in them is picked up
  // by a later commit that passes them.
  if (options && !(*options == knownOptions_))
    s.options = Change<OptionRecord>{0, knownOptions_, *options};
  if (!(now.head == known_.head)) s.head = Change<HeadRecord>{0, known_.head, now.head};
  collect(known_.fields, now.fields, s.fields);
  collect(known_.titles, now.titles, s.titles);
  collect(known_.boxes, now.boxes, s.boxes);
  // The screen is remembered even when nothing else changed: merely switching screens makes no
  // step, but the next step's screenBefore is then right.
  const uint8_t screenBefore = screen_;
  screen_ = currentScreen;
  if (!s.head && s.fields.empty() && s.titles.empty() && s.boxes.empty() && !s.options)
    return false;
  s.screenBefore = screenBefore;
  s.screenAfter = currentScreen;
  s.objectScreen = objectScreenOf(s);
  s.what = what.empty() ? describe(s) : what;
  steps_.resize(position_);  // a new action drops what could be redone
  steps_.push_back(std::move(s));
  // Past the limit the oldest step goes, and undo can no longer reach the layout as read.
  // position_ is set afterwards, so it matches the shortened list.
  if (steps_.size() > kMaxSteps) steps_.erase(steps_.begin());
  position_ = steps_.size();
  known_ = std::move(now);
  if (options) knownOptions_ = *options;
  return true;
}

// Puts one side of a step (its "before" records for undo, "after" for redo) into the layout
// and into the history's copy of it.
void History::apply(Layout& L, OptionRecord* options, const Step& s, bool undoing) {
  // Returns a reference into the step, so no record is copied just to choose a side.
  const auto side = [undoing](const auto& c) -> const auto& {
    return undoing ? c.before : c.after;
  };
  if (s.options) {
    // The history's own copy changes along with the layout here and below; otherwise the next
    // commit would record the undo itself as a new step.
    knownOptions_ = side(*s.options);
    if (options) *options = knownOptions_;
  }
  if (s.head) {
    putHead(L, side(*s.head));
    known_.head = side(*s.head);
  }
  for (const auto& c : s.fields) {
    putField(L, c.index, side(c), properties_);
    known_.fields[static_cast<size_t>(c.index - 1)] = side(c);
  }
  for (const auto& c : s.titles) {
    putTitle(L, c.index, side(c));
    known_.titles[static_cast<size_t>(c.index - 1)] = side(c);
  }
  for (const auto& c : s.boxes) {
    putBox(L, c.index, side(c));
    known_.boxes[static_cast<size_t>(c.index - 1)] = side(c);
  }
}

const Step* History::undo(Layout& L, OptionRecord* options) {
  if (!canUndo()) return nullptr;
  // With position_ at 3, undo takes steps_[2] and leaves 2; redo then takes steps_[2] again and
  // returns to 3. The pointer handed back is good only until a commit or reset changes steps_.
  const Step& s = steps_[--position_];
  apply(L, options, s, true);
  return &s;
}

const Step* History::redo(Layout& L, OptionRecord* options) {
  if (!canRedo()) return nullptr;
  const Step& s = steps_[position_++];
  apply(L, options, s, false);
  return &s;
}

// Expects the screen count after the undo or redo. Undoing a box on screen 2 when the layout has
// one screen gives 1.
uint8_t screenToShow(const Step& s, bool undone, uint8_t screenCount) {
  uint8_t screen = s.objectScreen != 0 ? s.objectScreen : (undone ? s.screenBefore : s.screenAfter);
  // std::clamp needs its upper bound to be no less than the lower one.
  if (screenCount < 1) screenCount = 1;
  return std::clamp<uint8_t>(screen, 1, screenCount);
}

}  // namespace undo
