#pragma once
// The one layout the designer holds: fields with their two items, titles and menu options,
// boxes and menus, in fixed 1-based tables. Deleted titles and boxes keep their slots.
#include <cstdint>
#include <memory>

#include "common/fixed_table.h"
#include "platform/pstring.h"
#include "platform/kit/window_handle.h"

constexpr int kMaxScreens = 20;
constexpr int kMaxFields = 512;
constexpr int kMaxItems = 1024;
constexpr int kMaxTitles = 254;
constexpr int kMaxBoxes = 254;
constexpr int kMaxMenus = 80;
constexpr int kMaxDbfFiles = 20;

using PromptText = PString<30>;  // the 31-byte prompt block
using TitleText = PString<78>;   // the 79-byte title block

struct LayoutField {
  uint8_t screen = 0;  // 0: on no screen
  uint8_t alias = 0;
  PString<10> name;
  char type = 'C';
  uint8_t width = 0;
  uint8_t decimals = 0;
  std::unique_ptr<PromptText> prompt;  // allocated by the reader of the field
};

struct LayoutItem {
  uint8_t left = 0, right = 0, top = 0, bottom = 0;
  kit::WindowHandle window;
};

struct LayoutTitle {
  uint8_t left = 0, right = 0, row = 0;
  uint8_t screen = 0;  // 0: deleted or not placed
  uint8_t menu = 0;    // 0: a title; 1..80: an option of that menu
  std::unique_ptr<TitleText> text;
  kit::WindowHandle window;
};

struct LayoutBox {
  uint8_t left = 0, right = 0, top = 0, bottom = 0;
  uint8_t screen = 0;  // 0: deleted or not placed
  uint8_t attr = 0;
  FixedTable<kit::WindowHandle, 4> edgeWindows;
};

struct Layout {
  uint8_t screenCount = 1;
  uint16_t fieldCount = 0;
  FixedTable<LayoutField, kMaxFields> fields;
  FixedTable<LayoutItem, kMaxItems>
      items;  // k <= 512: data area of field k; else prompt of k - 512
  uint16_t titleCount = 0;
  FixedTable<LayoutTitle, kMaxTitles> titles;
  uint16_t boxCount = 0;
  FixedTable<LayoutBox, kMaxBoxes> boxes;
  uint8_t menuCount = 0;
  FixedTable<uint8_t, kMaxMenus> menuScreen;
  FixedTable<uint8_t, kMaxMenus> menuAux;
  uint8_t auxBytes[16] = {};
  FixedTable<PString<8>, kMaxDbfFiles> dbfNames;
  PString<50> dbfDirectory;
  PString<1> dbfDirSeparator;

  static constexpr int dataItem(int field) { return field; }
  static constexpr int promptItem(int field) { return field + kMaxFields; }
  // Screen of item k: the screen of its field.
  uint8_t itemScreen(int item) const {
    int f = item > kMaxFields ? item - kMaxFields : item;
    return (f >= 1 && f <= kMaxFields) ? fields[f].screen : 0;
  }
};

// Everything back to a new layout: one screen, no entries, no windows, no names.
void resetLayout(Layout& layout);
