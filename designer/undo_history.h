#pragma once
// Undo and redo of layout changes. The history keeps a plain copy of what the layout holds
// (no windows) as of the last step; after each action the edit loop commits, and the records
// that differ from that copy become one step (their contents before and after). Undo puts the
// "before" records back, redo the "after" ones: a step costs only the records it touched, so
// tens of thousands of steps fit in a few megabytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/layout.h"
#include "designer/field_properties_table.h"

namespace undo {

// A field's properties (NAME.SLP), compared member by member.
struct PropertiesRecord {
  FieldProperties values;
  bool operator==(const PropertiesRecord& o) const;
};

struct FieldRecord {
  uint8_t screen = 0, alias = 0;
  PString<10> name;
  char type = 'C';
  uint8_t width = 0, decimals = 0;
  bool hasPrompt = false;
  PromptText prompt;
  uint8_t data[4] = {}, promptItem[4] = {};  // left, top, right, bottom
  PropertiesRecord properties;
  bool operator==(const FieldRecord&) const = default;
};

struct TitleRecord {
  uint8_t left = 0, right = 0, row = 0, screen = 0, menu = 0;
  bool hasText = false;
  TitleText text;
  bool operator==(const TitleRecord&) const = default;
};

struct BoxRecord {
  uint8_t left = 0, right = 0, top = 0, bottom = 0, screen = 0, attr = 0;
  bool operator==(const BoxRecord&) const = default;
};

struct HeadRecord {
  uint8_t screenCount = 1;
  uint16_t fieldCount = 0, titleCount = 0, boxCount = 0;
  uint8_t menuCount = 0;
  uint8_t menuScreen[kMaxMenus] = {}, menuAux[kMaxMenus] = {};
  bool operator==(const HeadRecord&) const = default;
};

// The options the layout file keeps and the options menu changes on the canvas.
struct OptionRecord {
  uint8_t promptGap = 1, memoStyle = 1;
  bool extendedLines = false;
  uint8_t selectedLines = 25;
  bool operator==(const OptionRecord&) const = default;
};

// Everything of a layout an edit can change, without its windows.
struct LayoutRecords {
  HeadRecord head;
  std::vector<FieldRecord> fields = std::vector<FieldRecord>(kMaxFields);  // [0] is field 1
  std::vector<TitleRecord> titles = std::vector<TitleRecord>(kMaxTitles);
  std::vector<BoxRecord> boxes = std::vector<BoxRecord>(kMaxBoxes);
};

// With `properties`, each field's record holds its properties too.
LayoutRecords takeRecords(const Layout& L, const LayoutProperties* properties = nullptr);

template <typename R>
struct Change {
  int index;  // 1-based table index
  R before, after;
};

// One action: the records it changed, its name for the user, and the screens to show.
struct Step {
  std::string what;          // "move CUSTNO", "add box", ...
  uint8_t screenBefore = 1;  // the screen being edited before the action
  uint8_t screenAfter = 1;   // ... and after it
  uint8_t objectScreen = 0;  // where the changed object stands (0: none, a screen change)
  std::optional<Change<HeadRecord>> head;
  std::vector<Change<FieldRecord>> fields;
  std::vector<Change<TitleRecord>> titles;
  std::vector<Change<BoxRecord>> boxes;
  std::optional<Change<OptionRecord>> options;
};

class History {
 public:
  // Steps kept at most; the oldest go first when a longer history would be recorded.
  static constexpr size_t kMaxSteps = 50000;

  // The properties table the steps cover along with the layout (none: the layout alone).
  // Set before reset; undo and redo put the properties back there.
  void watchProperties(LayoutProperties* properties) { properties_ = properties; }
  // The layout as read: no steps, this is where undo stops.
  void reset(const Layout& L, uint8_t currentScreen, const OptionRecord& options = {});
  // After an action: records its changes as one step (dropping the steps that could be
  // redone). False when the layout is as the history knew it.
  // `what` names the step when given (a group operation); else it is named from its changes.
  // With `options`, a change of them is part of the step too.
  bool commit(const Layout& L, uint8_t currentScreen, const std::string& what = {},
              const OptionRecord* options = nullptr);
  // Puts the last step's records back into L (its windows must be off the screen first).
  // Null when there is nothing to undo; else the step undone.
  // A step's options go into `options` when given.
  const Step* undo(Layout& L, OptionRecord* options = nullptr);
  const Step* redo(Layout& L, OptionRecord* options = nullptr);

  bool canUndo() const { return position_ > 0; }
  bool canRedo() const { return position_ < steps_.size(); }
  // Names of the steps undo and redo would take ("" when none).
  std::string undoName() const { return canUndo() ? steps_[position_ - 1].what : std::string(); }
  std::string redoName() const { return canRedo() ? steps_[position_].what : std::string(); }
  size_t size() const { return steps_.size(); }

 private:
  void apply(Layout& L, OptionRecord* options, const Step& s, bool undoing);

  LayoutProperties* properties_ = nullptr;
  LayoutRecords known_;  // the layout as of the last step (or as read)
  OptionRecord knownOptions_;
  uint8_t screen_ = 1;  // the screen being edited at the last commit
  std::vector<Step> steps_;
  size_t position_ = 0;  // steps applied
};

// The screen to show after a step was undone (or redone): where its object stands, else the
// screen that was edited before (after) it; kept within 1..screenCount.
uint8_t screenToShow(const Step& s, bool undone, uint8_t screenCount);

}  // namespace undo
