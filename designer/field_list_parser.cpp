#include "designer/field_list_parser.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/text_helpers.h"
#include "designer/field_kinds.h"
#include "designer/services.h"
#include "platform/dos/dos.h"
#include "platform/platform.h"
#include "platform/text/user_text.h"

namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr size_t kLineLimit = 80;

// A signed decimal integer; anything else (or a value no 32-bit integer holds) is 0.
int32_t decimalValue(std::string_view token) {
  std::string t = trim(token);
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  if (i >= t.size()) return 0;
  int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return 0;
    v = v * 10 + (t[i] - '0');
    if (v > INT32_MAX) return 0;
  }
  return static_cast<int32_t>(negative ? -v : v);
}

uint8_t low8(int32_t v) {
  return static_cast<uint8_t>(static_cast<uint32_t>(v) & 0xFF);
}

std::string upper(std::string_view s) {
  return upperCase(s);
}

void endDesigner(Designer& d) {
  d.endNow = true;
  d.endWithExitSteps = false;
}

// Carries out an alias or screen command. `line` may be changed (the alias command word
// removed). isCommand: the line was an alias command or a valid screen command.
bool processCommandLine(Designer& d, FieldListParser& p, std::string& line, bool& isCommand) {
  isCommand = false;
  if (upper(line).find("#ALIAS") != std::string::npos) {
    line = trim(line.size() > 6 ? std::string_view(line).substr(6) : std::string_view());
    if (line.find('=') == std::string::npos) {
      d.finalLines = {"Error: Incorrect arguments in ALIAS command", "",
                      "Syntax:   #ALIAS Alias_Name = Filename"};
      endDesigner(d);
      return false;
    }
    recordAlias(d, p, "#ALIAS" + line);
    isCommand = true;
  }
  if (upper(line).find("#SCREEN") != std::string::npos) {
    p.exceededPending = false;
    p.screenArea = 0;
    p.autoPaging = false;
    std::string arg = trim(line.size() > 7 ? std::string_view(line).substr(7) : std::string_view());
    unsigned value = 0;
    for (char c : arg) value = (value * 10 + static_cast<unsigned>(c - '0')) & 0xFF;
    if (firstCharNotIn(arg, kDigits) != 0 || value == 0) {
      showMessage(d, "Error: Incorrect argument in SCREEN command");
      d.platform.clock.delay(200);
      showMessage(d, "Syntax:   #SCREEN  <number>");
      endDesigner(d);
      return false;
    }
    uint8_t n = static_cast<uint8_t>(value);
    if (n > d.layout.screenCount) d.layout.screenCount = n;
    d.edit.parseScreen = n;
    p.explicitScreenCount = static_cast<uint8_t>(p.explicitScreenCount + 1);
    p.slotLimit = static_cast<uint16_t>(p.explicitScreenCount * d.settings.maxFieldsPerScreen);
    p.fieldRow = 0;
    isCommand = true;
    return true;
  }
  return false;
}

// True for a field line; shows the pending exceeded warning for every non-empty line.
bool isFieldLine(Designer& d, FieldListParser& p, std::string& line) {
  if (line.empty()) return false;
  bool field = false;
  if (!isCommentLine(line)) {
    bool isCommand = false;
    processCommandLine(d, p, line, isCommand);
    if (d.endNow) return false;
    field = !isCommand;
  }
  if (p.exceededPending) {
    std::string s = trim(p.screenText);
    showMessage(d, "Max. fields exceeded screen " + s + ". Check the #SCREEN" + s + " command.",
                static_cast<uint16_t>(2 * d.settings.messageTime));
  }
  return field;
}

// Alias number and field name of a name token ('CUST->NAME' or 'NAME').
uint8_t splitAliasName(Designer& d, FieldListParser& p, std::string_view token, std::string& name) {
  std::string t = trim(token);
  size_t arrow = t.find("->");
  if (arrow == std::string::npos) {
    name = t.substr(0, 10);
    return 0;
  }
  name = t.substr(arrow + 2, 10);
  return recordAlias(d, p, t.substr(0, std::min<size_t>(arrow, 8)));
}

// The name a left-out line is listed by: its field name as the line gives it (not cut to the
// ten characters kept, so the user finds the line).
std::string lineFieldName(const Tokenizer& tokens, bool sequenceNumber) {
  std::string t = trim(getToken(tokens, sequenceNumber ? 2 : 1));
  size_t arrow = t.find("->");
  if (arrow != std::string::npos) t = t.substr(arrow + 2);
  return t.substr(0, 20);
}

// After the read stopped (screen or field limit): the field lines still in the file, named
// in the left-out message. Commands are not carried out any more.
void listRemainingFieldLines(Designer& d, const std::vector<std::string>& rawLines, int lineNo,
                             FieldListParser& p, std::string_view why) {
  while (lineNo < static_cast<int>(rawLines.size())) {
    const std::string& raw = rawLines[static_cast<size_t>(lineNo)];
    ++lineNo;
    std::string line = normaliseFieldLine(raw);
    if (line.empty() || isCommentLine(line)) continue;
    std::string up = upperCase(line);
    if (up.find("#ALIAS") != std::string::npos || up.find("#SCREEN") != std::string::npos) continue;
    splitTokens(d.tokens, line, ' ');
    bool seq = firstCharNotIn(getToken(d.tokens, 1), kDigits) == 0;
    p.leftOut.push_back({lineNo, lineFieldName(d.tokens, seq)});
    d.fieldListReport.leftOut(lineNo, line, why);
  }
}

// The layout file tells the kinds of its records by these upper-case letters alone.
bool isObjectKindLetter(char type) {
  return fieldKind(type).letter == type && !fieldKind(type).keptInLayout;
}

bool screenHoldsField(const Layout& L, uint8_t screen) {
  for (int i = 1; i <= L.fieldCount; ++i)
    if (L.fields[i].screen == screen) return true;
  return false;
}

// The read itself; readFieldList makes sure a failed one leaves the counts within the tables.
bool readFieldListLines(Designer& d, std::string_view fileName);

}  // namespace

std::string normaliseFieldLine(std::string_view raw) {
  return collapseSpaces(trim(raw.substr(0, std::min(raw.size(), kLineLimit))));
}

std::string leftOutMessage(const std::vector<FieldListParser::LeftOut>& lines) {
  if (lines.empty()) return "";
  constexpr size_t kRoom = 78;  // what the message box shows
  std::string text = lines.size() == 1 ? "Left out: line " : "Left out: lines ";
  for (size_t k = 0; k < lines.size(); ++k) {
    std::string item = (k ? ", " : "") + std::to_string(lines[k].line) + " " + lines[k].name;
    size_t rest = lines.size() - k - 1;
    std::string tail = rest ? " and " + std::to_string(rest) + " more" : "";
    std::string tailIfCut = " and " + std::to_string(lines.size() - k) + " more";
    if (text.size() + item.size() + tail.size() > kRoom) return text + tailIfCut;
    text += item;
  }
  return text;
}

bool isCommentLine(std::string_view line) {
  return line.starts_with("*") || line.starts_with("//") || line.starts_with("&&") ||
         line.find("/*") != std::string_view::npos || line.find("*/") != std::string_view::npos;
}

uint8_t recordAlias(Designer& d, FieldListParser& p, std::string_view entry) {
  Dos& dos = d.platform.dos;
  if (!p.aliasFileStarted) {
    DosFile f(dos);
    if (f.createFresh(kAliasFile)) f.write(std::string(entry) + "\r\n");
    p.aliasFileStarted = true;
    p.aliasLines = 1;
    p.aliasLastLine = std::string(entry);
    return 1;
  }
  if (entry == p.aliasLastLine) return static_cast<uint8_t>(p.aliasLines);
  DosFile f(dos);
  if (f.openAppend(kAliasFile) || f.createFresh(kAliasFile)) f.write(std::string(entry) + "\r\n");
  p.aliasLines = static_cast<uint16_t>(p.aliasLines + 1);
  p.aliasLastLine = std::string(entry);
  return static_cast<uint8_t>(p.aliasLines);
}

namespace {

// Too long when the line rule says so, or when the data area (decimals and prompt gap
// included) would end beyond the last column: such a field could never be drawn.
bool fitsOnALine(const DesignerSettings& s, const LayoutField& f) {
  const int n = static_cast<int>(f.name.length());
  const int g = s.promptGap;
  const int shown = f.decimals > 0 ? f.width + 1 + f.decimals : f.width;
  const bool memoShort = isMemoKind(f.type) && s.memoStyle != 3;
  // A character field wider than the row keeps the room to the last column: its GET
  // scrolls there.
  const bool scrolls = isCharacterKind(f.type) && g + n + 2 <= 80;
  return scrolls || !(n + f.width + 1 > 79 || (!memoShort && g + n + 1 + shown > 80));
}

// The prompt from column 1, the data area after it and the prompt gap, on one row.
void layOutOnRow(const DesignerSettings& s, const LayoutField& f, LayoutItem& prompt,
                 LayoutItem& data, uint8_t row) {
  const int n = static_cast<int>(f.name.length());
  const int g = s.promptGap;
  const int w = f.decimals > 0 ? f.width + 1 + f.decimals : f.width;
  prompt.left = 1;
  prompt.right = static_cast<uint8_t>(g + n);
  prompt.top = prompt.bottom = row;
  data.left = static_cast<uint8_t>(g + n + 2);
  data.top = data.bottom = row;
  const bool memo = isMemoKind(f.type);
  if (memo && (s.memoStyle == 1 || s.memoStyle == 2)) data.right = data.left;
  else if (memo && s.memoStyle == 4) data.right = static_cast<uint8_t>(data.left + 3);
  else data.right = static_cast<uint8_t>(std::min(80, g + n + 1 + w));
}

// The field just placed filled its screen (cells or slots), or a new alias starts one: the
// next field goes to the top of the next screen, or with #SCREEN commands the overflow waits
// to be told.
void closeScreen(Designer& d, FieldListParser& p) {
  Layout& L = d.layout;
  EditState& e = d.edit;
  const DesignerSettings& s = d.settings;
  p.exceededPending = false;
  if (p.aliasBreak) {
    p.slotCount = p.slotLimit;
    p.explicitScreenCount = static_cast<uint8_t>(p.explicitScreenCount + 1);
  }
  p.fieldRow = 0;
  // A screen paged by the cell budget before its slots ran out: the next screen starts
  // its own count of slots, or it would take more fields than it has rows.
  if (p.autoPaging) p.slotLimit = static_cast<uint16_t>(p.slotCount + s.maxFieldsPerScreen);
  else p.slotLimit = static_cast<uint16_t>(p.slotLimit + s.maxFieldsPerScreen);
  p.screenText = std::to_string(e.parseScreen);
  if (p.autoPaging) {
    e.parseScreen = static_cast<uint8_t>(e.parseScreen + 1);
    p.screenArea = 0;
    if (e.parseScreen > L.screenCount) L.screenCount = e.parseScreen;
  } else if (!p.aliasBreak) {
    p.exceededPending = true;
  }
}

}  // namespace

bool placeField(Designer& d, FieldListParser& p, int i) {
  Layout& L = d.layout;
  EditState& e = d.edit;
  const DesignerSettings& s = d.settings;
  LayoutField& f = L.fields[i];
  LayoutItem& data = L.items[Layout::dataItem(i)];
  LayoutItem& prompt = L.items[Layout::promptItem(i)];
  for (;;) {
    p.fieldRow = static_cast<uint8_t>(p.fieldRow + 1);
    if (!fitsOnALine(s, f)) {
      // The field is left out rather than kept without a place, which no screen can show.
      data.left = data.right = data.top = data.bottom = 0;
      prompt.left = prompt.right = prompt.top = prompt.bottom = 0;
      showMessage(d, " Line too long ");
      d.platform.clock.delay(1000);
      p.fieldRow = static_cast<uint8_t>(p.fieldRow - 1);
      p.fieldLeftOut = true;
      return true;
    }
    layOutOnRow(s, f, prompt, data, p.fieldRow);
    p.fieldArea =
        static_cast<uint16_t>((data.bottom - data.top + 1) * (data.right - data.left + 1));
    p.aliasBreak = s.newScreenPerAlias && f.alias != p.prevAlias;
    if (!p.aliasBreak) f.screen = e.parseScreen;
    p.slotCount = static_cast<uint16_t>(p.slotCount + 1);
    p.screenArea = static_cast<uint16_t>(p.screenArea + p.fieldArea);
    if (p.screenArea == d.display.cellBudget || p.slotCount == p.slotLimit || p.aliasBreak)
      closeScreen(d, p);
    if (p.aliasBreak) f.screen = e.parseScreen;
    if (!p.autoPaging && (p.screenArea > d.display.cellBudget || p.slotCount > p.slotLimit)) {
      showMessage(d, "Error: too many fields this screen. Check the #SCREEN commands.",
                  static_cast<uint16_t>(2 * s.messageTime));
      L.fieldCount = 0;
      L.screenCount = 0;
      p.readEnded = p.readFailed = true;
      return false;
    }
    if (L.screenCount > kMaxScreens) {
      p.readEnded = true;
      return false;
    }
    p.prevAlias = f.alias;
    if (!p.aliasBreak) return true;
  }
}

bool readFieldList(Designer& d, std::string_view fileName) {
  const bool ok = readFieldListLines(d, fileName);
  if (!ok) {
    // A read that ends the designer part way keeps what it had taken, but a screen command
    // may already have counted screens the table does not have.
    Layout& L = d.layout;
    if (L.screenCount > kMaxScreens) L.screenCount = kMaxScreens;
    if (L.fieldCount > kMaxFields) L.fieldCount = kMaxFields;
  }
  return ok;
}

namespace {

// The whole file first: UTF-8 is told by all of it, and read as the CP437 it names.
std::vector<std::string> readDecodedLines(Designer& d, std::string_view fileName) {
  std::vector<std::string> rawLines;
  {
    DosFile file(d.platform.dos);
    file.openRead(fileName);
    std::string raw;
    while (file.isOpen() && file.readLine(raw)) rawLines.push_back(raw);
  }
  user_text::decodeLines(rawLines);
  return rawLines;
}

// A field from the tokens of its line (the line may have been changed by the command check;
// fields use its tokens as split).
void fieldFromTokens(Designer& d, FieldListParser& p, LayoutField& f) {
  int base = p.hasSequenceNumber ? 1 : 0;
  f.prompt = std::make_unique<PromptText>();
  std::string nameToken = getToken(d.tokens, base + 1);
  std::string typeToken = getToken(d.tokens, base + 2);
  std::string widthToken = getToken(d.tokens, base + 3);
  std::string decimalsToken = getToken(d.tokens, base + 4);
  std::string name;
  f.alias = splitAliasName(d, p, nameToken, name);
  f.name = name;
  f.type = typeToken.empty() ? 'C' : typeToken[0];
  f.width = low8(decimalValue(widthToken));
  f.decimals = low8(decimalValue(decimalsToken));
  f.screen = 0;
}

// A field line not taken: named in the message after the read and in the report with why.
void leaveOut(Designer& d, FieldListParser& p, int lineNo, const std::string& line,
              const std::string& why) {
  p.leftOut.push_back({lineNo, lineFieldName(d.tokens, p.hasSequenceNumber)});
  d.fieldListReport.leftOut(lineNo, line, why);
}

// After the last line: the screen count settled and what was left out said.
void finishRead(Designer& d, FieldListParser& p, uint16_t count, bool fieldLimitMet) {
  Layout& L = d.layout;
  EditState& e = d.edit;
  const DesignerSettings& s = d.settings;
  if (!p.readEnded || fieldLimitMet) {
    L.fieldCount = count;
    // Only a screen that automatic paging opened after the last field, and that no field
    // stands on, is dropped; a screen named by a command, or one that still holds fields
    // (paging by the cell budget does not keep the slot count in step), stays counted.
    if (static_cast<uint16_t>(p.slotLimit - s.maxFieldsPerScreen) == L.fieldCount &&
        e.parseScreen > 1 && p.autoPaging && !screenHoldsField(L, e.parseScreen)) {
      e.parseScreen = static_cast<uint8_t>(e.parseScreen - 1);
      if (L.screenCount > e.parseScreen) L.screenCount = e.parseScreen;
    }
  }
  if (L.screenCount > kMaxScreens) {
    showMessage(d, "Max. Screen limit Exceeded - Truncating to " + std::to_string(kMaxScreens) +
                       " Screens");
    L.screenCount = kMaxScreens;
  }
  if (!p.leftOut.empty())
    showMessage(d, leftOutMessage(p.leftOut), static_cast<uint16_t>(2 * s.messageTime));
}

bool readFieldListLines(Designer& d, std::string_view fileName) {
  Layout& L = d.layout;
  EditState& e = d.edit;
  DesignerSettings& s = d.settings;
  if (s.maxFieldsPerScreen == 0 || s.maxFieldsPerScreen > d.display.screenLines)
    s.maxFieldsPerScreen = static_cast<uint8_t>(d.display.screenLines);
  FieldListParser p;
  p.slotLimit = s.maxFieldsPerScreen;

  if (!fileExists(d, fileName)) {
    showMessage(d, "Error: Input file does not exist");
    return false;
  }
  d.fieldListReport.clear(fileName);
  uint16_t count = 0;
  bool fieldLimitMet = false;
  const std::vector<std::string> rawLines = readDecodedLines(d, fileName);
  int lineNo = 0;
  for (const std::string& raw : rawLines) {
    ++lineNo;
    std::string line = normaliseFieldLine(raw);
    splitTokens(d.tokens, line, ' ');
    p.hasSequenceNumber = firstCharNotIn(getToken(d.tokens, 1), kDigits) == 0;
    if (!isFieldLine(d, p, line)) {
      if (d.endNow) return false;
      continue;
    }
    if (count >= kMaxFields) {
      // The table is full: say so once and keep what was read.
      showMessage(d, "Too many fields: only the first 512 are read");
      fieldLimitMet = true;
      leaveOut(d, p, lineNo, line, "the field table holds 512 fields");
      listRemainingFieldLines(d, rawLines, lineNo, p, "the field table holds 512 fields");
      break;
    }
    int i = count + 1;
    e.currentItem = static_cast<uint16_t>(i);
    LayoutField& f = L.fields[i];
    fieldFromTokens(d, p, f);
    if (isObjectKindLetter(f.type)) {
      // A layout file tells titles, menu options and boxes from fields by these letters in
      // the field's type byte: such a field would come back as a title or a box.
      showMessage(d, std::string("Field type ") + static_cast<char>(f.type) +
                         " cannot be kept in a layout file");
      leaveOut(d, p, lineNo, line,
               std::string("type ") + static_cast<char>(f.type) +
                   " would read back from a layout as a title or box");
      f = LayoutField{};
      continue;
    }
    count = static_cast<uint16_t>(i);
    L.fieldCount = count;
    if (f.alias == 1 && p.firstField) p.prevAlias = 1;
    p.firstField = false;
    *f.prompt = f.name.view();
    p.fieldLeftOut = false;
    bool goOn = placeField(d, p, i);
    if (p.fieldLeftOut) {
      // Named in the message after the read; its slot goes to the next field line.
      leaveOut(d, p, lineNo, line, "prompt and data area are wider than a screen line");
      f = LayoutField{};
      count = static_cast<uint16_t>(i - 1);
      L.fieldCount = count;
      continue;
    }
    if (goOn || (!p.readFailed && f.screen <= kMaxScreens))
      d.fieldListReport.checkField(lineNo, line, f);
    if (!goOn) {
      // Past the last screen: that field and the lines after it are left out.
      if (!p.readFailed && f.screen > kMaxScreens) {
        leaveOut(d, p, lineNo, line, "past the last of 20 screens");
        f = LayoutField{};
        L.items[Layout::dataItem(i)] = LayoutItem{};
        L.items[Layout::promptItem(i)] = LayoutItem{};
        count = static_cast<uint16_t>(i - 1);
        L.fieldCount = count;
      }
      if (!p.readFailed)
        listRemainingFieldLines(d, rawLines, lineNo, p, "past the last of 20 screens");
      break;
    }
  }
  if (p.readFailed) return false;
  finishRead(d, p, count, fieldLimitMet);
  return true;
}

}  // namespace
