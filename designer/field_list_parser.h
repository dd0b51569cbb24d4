#pragma once
// Reading a field list file into the layout: one field per line, comments, and the #ALIAS and
// #SCREEN commands; fields spread over at most 20 screens; aliases recorded in DBFiles.tmp.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "designer/designer_state.h"

constexpr std::string_view kAliasFile = "DBFiles.tmp";

// Parser state; lives for one readFieldList call.
struct FieldListParser {
  bool autoPaging = true;
  uint16_t slotCount = 0;
  uint16_t slotLimit = 0;
  uint8_t explicitScreenCount = 0;
  uint8_t fieldRow = 0;
  uint16_t screenArea = 0;
  uint16_t fieldArea = 0;
  uint8_t prevAlias = 0;
  bool firstField = true;
  bool exceededPending = false;
  std::string screenText;  // decimal text of the screen named in the exceeded warning
  bool aliasBreak = false;
  bool hasSequenceNumber = false;
  bool readEnded = false;     // placeField ended the read (screen limit or an error)
  bool readFailed = false;    // ... with the result false
  bool fieldLeftOut = false;  // placeField found no place for the field on a line

  // Field lines that could not be placed, for the one message after the read.
  struct LeftOut {
    int line;
    std::string name;
  };
  std::vector<LeftOut> leftOut;

  // DBFiles.tmp, as far as this call has written it.
  bool aliasFileStarted = false;
  uint16_t aliasLines = 0;
  std::string aliasLastLine;
};

// Reads `fileName` into d.layout. True when the file was read (also when reading stopped at
// the screen or field limit); false when it does not exist, a screen holds too many fields,
// or a command ended the designer (d.endNow is set then).
bool readFieldList(Designer& d, std::string_view fileName);

// The steps of the read, for tests.
// Appends `entry` to DBFiles.tmp unless it equals the last line; returns its line number.
uint8_t recordAlias(Designer& d, FieldListParser& p, std::string_view entry);
// Places field i (its name, type, width, decimals, alias are set). False when it ended the read;
// a field too wide for a line is not placed and sets fieldLeftOut instead.
bool placeField(Designer& d, FieldListParser& p, int i);
// Line normalisation: trimmed, runs of spaces collapsed; the first 80 characters only.
std::string normaliseFieldLine(std::string_view raw);
bool isCommentLine(std::string_view line);
// The one message naming the lines left out ("Left out: line 2 LONGFIELDN"), cut to the
// message box with a count of the rest; empty when nothing was left out.
std::string leftOutMessage(const std::vector<FieldListParser::LeftOut>& lines);
