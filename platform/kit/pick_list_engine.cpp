#include "platform/kit/pick_list_engine.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/kit/kit.h"
#include "platform/platform.h"

namespace kit {

namespace {

bool cancels(uint16_t key) {
  return keys::charOf(key) == keys::EscChar || key == keys::MouseRight || key == keys::EmptyList;
}

}  // namespace

PickListEngine::PickListEngine(Kit& kit, PickListItems& items, const PickListOptions& options,
                               const PickListColours& colours, const PickListFrame& frame,
                               int& current, int& top)
    : kit_(kit),
      items_(items),
      options_(options),
      colours_(colours),
      frame_(frame),
      current_(current),
      top_(top) {
  bar_.style = options.scrollBar;
  bar_.column = options.scrollBar == ScrollBarStyle::OnFrame ? frame.right : frame.right - 1;
  bar_.firstRow = firstRow();
  bar_.height = frame.bottom - frame.top - 1 - options.topGap;
}

void PickListEngine::drawRow(int k) {
  const int item = top_ + k - 1;
  std::string line(static_cast<size_t>(std::max(0, width())), ' ');
  uint8_t attr = colours_.window;
  if (item <= count()) {
    const bool marked = options_.marking && items_.marked(item);
    size_t col = static_cast<size_t>(std::max(0, options_.indent));
    if (options_.marking) {
      if (marked && col < line.size()) line[col] = static_cast<char>(options_.markChar);
      ++col;
    }
    const std::string text = items_.text(item);
    for (size_t c = 0; c < text.size() && col + c < line.size(); ++c) line[col + c] = text[c];
    attr = listRowColour(colours_, marked, item == current_);
  }
  kit_.fastWrite(firstRow() + k - 1, frame_.left + 1, line, attr);
}

void PickListEngine::drawScrollBar() {
  if (bar_.shown(count(), frame_.rows))
    bar_.draw(kit_.platform().screen, current_, count(), colours_.window);
}

void PickListEngine::draw() {
  for (int k = 1; k <= frame_.rows; ++k) drawRow(k);
  drawScrollBar();
}

// The highlighted item in view, with the least scrolling.
void PickListEngine::keepInView() {
  if (current_ < top_) top_ = current_;
  if (current_ >= top_ + frame_.rows) top_ = current_ - frame_.rows + 1;
}

void PickListEngine::moveTo(int item) {
  current_ = std::clamp(item, 1, std::max(1, count()));
  keepInView();
}

void PickListEngine::flipMark() {
  items_.setMarked(current_, !items_.marked(current_));
}

// Up and Down, and F2 and F3 as they are set: one item on or back; false for other keys.
bool PickListEngine::step(uint16_t key) {
  const bool markKey = key == keys::F2 || key == keys::F3;
  if (markKey && !options_.marking && !options_.markKeysMove) return false;
  if (key != keys::Down && key != keys::Up && !markKey) return false;
  if (markKey && options_.marking) flipMark();
  moveTo(key == keys::Down || key == keys::F2 ? current_ + 1 : current_ - 1);
  return true;
}

// PgUp, PgDn, Home and End; a page keeps the highlight's row where it can. False for any
// other key.
bool PickListEngine::turnPage(uint16_t key) {
  const int n = count(), rows = frame_.rows;
  const int offset = current_ - top_;
  switch (key) {
    case keys::PgDn:
      if (current_ < n) {
        const int lastTop = std::max(1, n - rows + (options_.pageDownShowsLast ? 1 : 0));
        top_ = std::max(top_, std::min(top_ + rows, lastTop));
        current_ = std::min(n, top_ + offset);
      }
      return true;
    case keys::PgUp:
      if (current_ > 1) {
        top_ = std::max(1, top_ - rows);
        current_ = std::max(1, top_ + offset);
      }
      return true;
    case keys::Home: moveTo(1); return true;
    case keys::End: moveTo(n); return true;
    default: return false;
  }
}

// A left click: on the scroll bar it scrolls; on an item it makes that item the current one.
PickListEngine::Click PickListEngine::clickAt(int row, int column) {
  const int k = row - firstRow() + 1;
  if (bar_.shown(count(), frame_.rows) && column == bar_.column && k >= 1 && k <= bar_.height) {
    clickOnBar(k);
    return Click::OnBar;
  }
  const int item = top_ + k - 1;
  if (column > frame_.left && column < frame_.right && k >= 1 && k <= frame_.rows &&
      item <= count()) {
    current_ = item;
    return Click::OnItem;
  }
  return Click::OffItems;
}

// On the frame's bar an arrow moves by one, anywhere else goes to the item at that place;
// inside the frame, above or below the thumb turns a page.
void PickListEngine::clickOnBar(int k) {
  if (bar_.style == ScrollBarStyle::OnFrame) {
    if (k == 1) moveTo(current_ - 1);
    else if (k == bar_.height) moveTo(current_ + 1);
    else moveTo(bar_.itemAt(k, count()));
    return;
  }
  const int thumb = bar_.thumbRow(current_, count());
  if (k < thumb) moveTo(current_ - frame_.rows);
  else if (k > thumb) moveTo(current_ + frame_.rows);
}

bool PickListEngine::pressOnThumb() const {
  const Mouse& m = kit_.platform().mouse;
  return options_.thumbDrags && bar_.shown(count(), frame_.rows) && (m.buttons() & 1) &&
         m.column() == bar_.column &&
         m.row() == bar_.firstRow - 1 + bar_.thumbRow(current_, count());
}

// While the left button stays down the thumb follows the mouse: its row on the bar names the
// part of the list to show. Keys meanwhile are dropped, and so is the click the release makes.
void PickListEngine::dragThumb() {
  Platform& p = kit_.platform();
  int lastRow = p.mouse.row();
  while (p.mouse.buttons() & 1) {
    p.pump(20);
    while (p.keyboard.hasQueued()) p.keyboard.takeQueued();
    const int r = p.mouse.row();
    if (r == lastRow) continue;
    lastRow = r;
    moveTo(bar_.itemAt(std::clamp(r - bar_.firstRow + 1, 1, bar_.height), count()));
    draw();
  }
  p.mouse.clearClicks();
}

// A key or a finished click; a press on the thumb drags it meanwhile.
uint16_t PickListEngine::readInput() {
  Platform& p = kit_.platform();
  for (;;) {
    if (p.keyboard.hasQueued()) return p.keyboard.takeQueued();
    if (p.mouse.clickPending()) return p.mouse.takeClick();
    if (pressOnThumb()) {
      dragThumb();
      continue;
    }
    p.pump(-1);
  }
}

bool PickListEngine::run() {
  const int n = count();
  current_ = std::clamp(current_, 1, n);
  top_ = std::clamp(top_, 1, std::max(1, n - frame_.rows + 1));
  keepInView();
  for (;;) {
    draw();
    uint16_t key = readInput();
    if (keyFilter && keyFilter(key)) {
      lastKey = key;
      return true;
    }
    lastKey = key;
    if (kit_.helpKey(key)) continue;  // F1: help about the place the list stands in
    Click click = Click::OffItems;
    if (step(key) || turnPage(key)) {
    } else if (key == keys::AltF8 && options_.deleting) {
      items_.remove(current_);
      const int left = std::max(1, count());
      top_ = std::clamp(top_, 1, std::max(1, left - frame_.rows + 1));
      moveTo(current_);
    } else if (key == keys::MouseLeft) {
      const Mouse& m = kit_.platform().mouse;
      click = clickAt(m.row(), m.column());
      if (click == Click::OnBar) continue;
    }
    if (keyHook && keyHook(key)) {
      lastKey = key;
      return !cancels(key);
    }
    lastKey = key;
    const uint8_t ch = keys::charOf(key);
    if (ch == keys::EnterChar) return true;
    if (ch == keys::EscChar || key == keys::MouseRight) return false;
    if (key == keys::MouseLeft && (click == Click::OnItem || options_.clickOffItemsPicks))
      return true;
  }
}

}  // namespace kit
