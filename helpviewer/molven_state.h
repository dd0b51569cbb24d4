#pragma once
// Everything the help viewer keeps while it runs: one instance per run.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/command_table.h"
#include "helpviewer/help_colours.h"
#include "helpviewer/help_file.h"
#include "helpviewer/help_history.h"
#include "helpviewer/help_options.h"
#include "helpviewer/help_pages.h"
#include "platform/platform.h"

// Placement of the help window on an 80 x 25 screen; its width comes from the file. A larger
// terminal gets the window in its centre (Molven::left, Molven::top).
namespace help_place {
constexpr int Left = 5, Top = 5, Bottom = 22;
constexpr int Height = Bottom - Top + 1;
constexpr int Rows = Bottom - Top - 1;  // text rows
constexpr int MinWidth = 4, MaxWidth = 80 - Left + 1;
}  // namespace help_place

struct Molven {
  Molven(Platform& p, std::ostream& o) : platform(p), out(o), file(p.dos) {}

  Platform& platform;
  std::ostream& out;  // messages
  MolvenOptions options;
  HelpColours colours = defaultHelpColours();
  std::string name;  // the file name as given (with ".HLP" when it was added)
  HelpFile file;
  bool mouse = false;
  KeyTable topicKeys, indexKeys;

  // The shown topic.
  int topic = 0;
  std::vector<uint8_t> text;
  PagedTopic paged;
  int page = 1;
  int xref = 0;  // current cross-reference, 0 none
  std::string title;
  int startTopic = 0;  // the first topic shown
  bool helpWindowShown = false;
  bool screenUsed = false;  // something was drawn, so the terminal shows our screen
  bool indexShowing = false;
  std::vector<int> cellXref;  // Rows x text columns: which cross-reference a cell shows

  HelpHistory history;
  int indexCurrent = 1, indexTop = 1;  // kept between showings of the index

  std::string pendingMessage;  // written after the screen is put back
  bool failed = false;         // a message of failure was due (shown or SILENT): exit code 1

  // Where the window stands now (the terminal's size decides, see placeHelpWindow).
  int left = help_place::Left, top = help_place::Top;
  int bottom() const { return top + help_place::Height - 1; }
  int screenLinesAtStart = 25;
  // Draws what lies over the help window again after a new placement (the topic index).
  std::function<void()> redrawOver;

  int windowWidth() const;  // the file's width, kept on the screen
  int windowRight() const { return left + windowWidth() - 1; }
  int textColumns() const { return windowWidth() - 4; }
  int pageCount() const { return static_cast<int>(paged.pages.size()); }
  bool scrollBarShown() const { return mouse && pageCount() > 1; }
  uint16_t readKey();
};
