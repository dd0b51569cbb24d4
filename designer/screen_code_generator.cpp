/*
 * Turns a layout into xBase source, one SCREENs() function for each screen. screenCodeLines()
 * fetches the variable names once and passes them to screenProcedure(), which gathers a screen's
 * menus, fields and memo windows and then emits the code in the order it has to run. Each field's
 * line comes from fieldGetLine(), whose picture is the kind's merged with the user's, and text for
 * a literal goes through xbaseString(). Layout coordinates count from 1 and those in the generated
 * code from 0, which explains the subtractions throughout. The designer state is only read.
 */
#include "designer/screen_code_generator.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/text_helpers.h"
#include "designer/field_kinds.h"
#include "designer/memo_window.h"
#include "designer/var_names.h"
#include "designer/xbase_colour.h"

std::string xbaseString(std::string_view text) {
  // An empty text still has to be an expression; the loop below would leave nothing at all after
  // SAY or PROMPT.
  if (text.empty()) return "\"\"";
  std::string out;
  std::string piece;
  // Closes the current piece with the first delimiter it does not contain: double quotes, then
  // single quotes, then brackets. The loop sees to it that no piece needs more than these three.
  // An empty piece adds nothing, so no stray + appears.
  auto flush = [&]() {
    if (piece.empty()) return;
    char open = '"', close = '"';
    if (piece.find('"') == std::string::npos) {
    } else if (piece.find('\'') == std::string::npos) {
      open = close = '\'';
    } else {
      open = '[';
      close = ']';
    }
    if (!out.empty()) out += " + ";
    out += open + piece + close;
    piece.clear();
  };
  // As unsigned char, bytes from 128 up count as printable and go into the literal unchanged; as a
  // signed char they would be negative and fail the test for 32. R&D becomes "R" + CHR(38) + "D".
  for (unsigned char ch : text) {
    // "&" would start a macro substitution inside a literal, so it goes in as CHR(38).
    bool fits = ch >= 32 && ch != 127 && ch != '&';
    if (fits) {
      // A piece holding both quote marks can still use brackets unless it needs ']' too.
      std::string next = piece + static_cast<char>(ch);
      bool dq = next.find('"') != std::string::npos, sq = next.find('\'') != std::string::npos;
      bool br = next.find(']') != std::string::npos;
      // With both quote marks and a ] no delimiter is left, so the piece is closed before this
      // character, which starts the next one. The text "'] comes out as ["'] + "]".
      if (dq && sq && br) {
        flush();
        piece = static_cast<char>(ch);
      } else {
        piece = next;
      }
      continue;
    }
    flush();
    if (!out.empty()) out += " + ";
    out += "CHR(" + std::to_string(ch) + ")";
  }
  flush();
  return out;
}

namespace {

// Row 1, column 1 of the layout is written as @ 0, 0.
std::string at(int row, int col) {
  return "   @ " + std::to_string(row - 1) + ", " + std::to_string(col - 1);
}

std::string colourClause(uint8_t attr) {
  return " COLOR " + xbaseString(xbaseColour(attr));
}

// A picture split into its functions ("@S20!") and its template.
struct PictureParts {
  std::string functions;  // without the "@"
  std::string templ;
};

// "@S20! XXX" gives the functions "S20!" and the template "XXX". Without a leading @ the whole
// picture is template; with @ but no blank it is all functions.
PictureParts splitPicture(const std::string& pic) {
  if (pic.empty() || pic[0] != '@') return {"", pic};
  size_t blank = pic.find(' ');
  if (blank == std::string::npos) return {pic.substr(1), ""};
  return {pic.substr(1, blank - 1), pic.substr(blank + 1)};
}

// Picture functions one by one: a letter each, "S" with its width as one.
std::vector<std::string> functionTokens(std::string_view functions) {
  std::vector<std::string> tokens;
  for (size_t k = 0; k < functions.size(); ++k) {
    // Digits belong to the letter before them: "S20!" yields "S20" and "!". A digit with no token
    // before it becomes a token of its own.
    if (functions[k] >= '0' && functions[k] <= '9' && !tokens.empty()) {
      tokens.back() += functions[k];
      continue;
    }
    if (functions[k] != ' ' && functions[k] != '@') tokens.emplace_back(1, functions[k]);
  }
  return tokens;
}

// Folds a to z into capitals so that "s10" and "S20" count as the same function. It reads the
// first character, so the token must not be empty; functionTokens() makes none that is.
char functionLetter(const std::string& token) {
  const char c = token[0];
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The kind's picture with the user's over it: the user's template replaces the kind's, the
// user's functions come first, and a function the user gives (a scroll width among them)
// takes the place of the kind's of the same letter.
std::string mergedPicture(const std::string& kindPic, const FieldProperties* props) {
  // With neither a picture nor functions from the user, the kind's picture is returned untouched
  // and not taken apart and rebuilt.
  if (!props || (props->picture.empty() && props->functions.empty())) return kindPic;
  const PictureParts base = splitPicture(kindPic);
  const PictureParts user = splitPicture(props->picture);
  std::vector<std::string> tokens = functionTokens(props->functions);
  for (const std::string& t : functionTokens(user.functions)) tokens.push_back(t);
  // Holds the letters the user has given; only the kind's functions are checked against it. If the
  // kind had "@S20!" and the user gave "S10", S20 would be dropped and ! kept, for "@S10!".
  std::string given;
  for (const std::string& t : tokens) given += functionLetter(t);
  for (const std::string& t : functionTokens(base.functions))
    if (given.find(functionLetter(t)) == std::string::npos) tokens.push_back(t);
  std::string functions;
  for (const std::string& t : tokens) functions += t;
  const std::string templ = user.templ.empty() ? base.templ : user.templ;
  if (functions.empty()) return templ;
  return "@" + functions + (templ.empty() ? "" : " " + templ);
}

// A field without a prompt of its own shows its name.
std::string promptText(const LayoutField& field) {
  return field.prompt ? field.prompt->str() : field.name.str();
}

// Coordinates start at 1, so a left or top of 0 marks an item that has no place on the screen.
bool placed(const LayoutItem& item) {
  return item.left >= 1 && item.top >= 1;
}

// The pointer leads into the layout's own items, so it is good only while the layout stays
// unchanged.
struct ScreenField {
  int index;
  const LayoutItem* data;
};

}  // namespace

std::string fieldPicture(const Designer& d, int i, const FieldProperties* props) {
  const Layout& L = d.layout;
  if (i < 1 || i > L.fieldCount || i > kMaxFields) return "";
  const LayoutField& field = L.fields[i];
  const LayoutItem& data = L.items[Layout::dataItem(i)];
  // Both edges belong to the data area: columns 15 to 34 make 20 cells.
  const int room = data.right - data.left + 1;
  return mergedPicture(kindPicture(fieldKind(field.type), field.width, field.decimals, room),
                       props);
}

std::string fieldGetLine(const Designer& d, int i, const std::string& var,
                         const FieldProperties* props) {
  const Layout& L = d.layout;
  if (i < 1 || i > L.fieldCount || i > kMaxFields) return "";
  const LayoutField& field = L.fields[i];
  const LayoutItem& data = L.items[Layout::dataItem(i)];
  const FieldKind& kind = fieldKind(field.type);
  if (!placed(data) || (kind.access != FieldAccess::Get && kind.access != FieldAccess::ShowOnly))
    return "";
  const std::string pic = fieldPicture(d, i, props);
  const bool get = kind.access == FieldAccess::Get;
  std::string line = at(data.top, data.left) + (get ? " GET " : " SAY ") + var;
  if (!pic.empty()) line += " PICTURE " + xbaseString(pic);
  // A range needs both limits; with just one of them no range check is written.
  const bool hasRange = props && !props->rangeLow.empty() && !props->rangeHigh.empty();
  // The user's condition and the limits go in as xBase code, unquoted, and the parentheses keep an
  // .OR. inside them from regrouping the whole. For aQTY with the condition F() and limits 1 and 9
  // it reads: VALID (F()) .AND. (aQTY >= (1) .AND. aQTY <= (9)).
  if (get && props && !props->valid.empty()) {
    // RANGE is a VALID of its own; with both, one VALID asks for both.
    if (hasRange)
      line += " VALID (" + props->valid + ") .AND. (" + var + " >= (" + props->rangeLow +
              ") .AND. " + var + " <= (" + props->rangeHigh + "))";
    else line += " VALID " + props->valid;
  }
  if (get && props && !props->when.empty()) line += " WHEN " + props->when;
  if (get && hasRange && props->valid.empty())
    line += " RANGE " + props->rangeLow + ", " + props->rangeHigh;
  // Unlike the clauses around it, a colour of the user's also applies to a field that is only
  // shown. Colour and message are text, so they are quoted.
  if (props && !props->colour.empty()) line += " COLOR " + xbaseString(props->colour);
  else
    line += " COLOR " + xbaseString(get ? xbaseColourPair(d.settings.colours[2])
                                        : xbaseColour(d.settings.colours[2]));
  if (get && props && !props->message.empty()) line += " MESSAGE " + xbaseString(props->message);
  return line;
}

namespace {

// Appends one SCREENs() function to `out`. The generated order matters: declarations, clearing,
// painting, GETs and READ, the editing of memos, and the menus last. `names` is indexed by field
// number.
void screenProcedure(const Designer& d, int s, const std::vector<std::string>& names,
                     const FieldPropertiesLookup& propsOf, std::vector<std::string>& out) {
  const Layout& L = d.layout;
  const DesignerSettings& set = d.settings;
  const int lines = d.display.screenLines;
  // Menus standing on this screen and their options, in table order.
  std::map<int, std::vector<int>> menus;
  for (int i = 1; i <= L.titleCount && i <= kMaxTitles; ++i) {
    const LayoutTitle& t = L.titles[i];
    // Keyed by menu number, so menus are written in ascending order and the highest number on the
    // screen is the last one, whose choice the function returns.
    if (t.screen == s && t.menu != 0 && t.row >= 1 && t.left >= 1) menus[t.menu].push_back(i);
  }
  // The fields of the screen in screen order (row, then column): the order of the GETs.
  std::vector<ScreenField> fields;
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f)
    if (L.fields[f].screen == s) fields.push_back({f, &L.items[Layout::dataItem(f)]});
  // Fields at the same position keep their order in the layout, so the same layout gives the same
  // code each time.
  std::stable_sort(fields.begin(), fields.end(), [](const ScreenField& a, const ScreenField& b) {
    return a.data->top != b.data->top ? a.data->top < b.data->top : a.data->left < b.data->left;
  });
  std::vector<std::string> vars;
  std::set<std::string> seen;
  // The :: is needed: within its own initializer the new variable already hides the function of
  // that name.
  const std::map<int, MemoWindow> memoWindows = ::memoWindows(d, s);
  bool popUp = false;
  // One pop-up memo is enough to need cCovered; it is declared only then, since an unused LOCAL
  // would bring a warning under -w3.
  for (const auto& [f, w] : memoWindows) popUp |= !w.inPlace;
  for (const ScreenField& sf : fields) {
    const std::string& v = names[static_cast<size_t>(sf.index)];
    const FieldAccess access = fieldKind(L.fields[sf.index].type).access;
    // Two fields may share a variable, and `seen` lets it be declared once. Fields that are only
    // loaded or have no data area are left out, as the screen never uses them.
    if (access != FieldAccess::LoadOnly && placed(*sf.data) && seen.insert(v).second)
      vars.push_back(v);
  }
  for (const auto& [m, options] : menus) vars.push_back(menuVariable(m));

  out.push_back("");
  if (!menus.empty()) {
    out.push_back("* SCREEN" + std::to_string(s) +
                  "() returns the choice of its last menu (0: Esc); the choice");
    out.push_back("* of menu m stays in the PUBLIC nMenum after it returns.");
  }
  out.push_back("FUNCTION SCREEN" + std::to_string(s) + "()");
  for (const std::string& v : vars) out.push_back("   MEMVAR " + v);
  out.push_back("   LOCAL GetList := {}");
  if (!menus.empty()) out.push_back("   LOCAL nChoice, cColour");
  if (popUp) out.push_back("   LOCAL cCovered");
  if (lines != 25) out.push_back("   SETMODE(" + std::to_string(lines) + ", 80)");
  // CLEAR SCREEN, not CLEAR: its CLEAR GETS would empty a list no GET has used yet.
  out.push_back("   CLEAR SCREEN");
  for (int i = 1; i <= L.boxCount && i <= kMaxBoxes; ++i) {
    const LayoutBox& b = L.boxes[i];
    // Boxes without a place, or less than two columns wide or two rows high, are not drawn.
    if (b.screen != s || b.left < 1 || b.top < 1 || b.right <= b.left || b.bottom <= b.top)
      continue;
    out.push_back(at(b.top, b.left) + " TO " + std::to_string(b.bottom - 1) + ", " +
                  std::to_string(b.right - 1) + colourClause(b.attr));
  }
  for (int i = 1; i <= L.titleCount && i <= kMaxTitles; ++i) {
    const LayoutTitle& t = L.titles[i];
    // Titles that belong to a menu are skipped here; they are painted later by their PROMPT lines.
    if (t.screen != s || t.menu != 0 || t.row < 1 || t.left < 1) continue;
    out.push_back(at(t.row, t.left) + " SAY " +
                  xbaseString(t.text ? t.text->view() : std::string_view()) +
                  colourClause(set.colours[5]));
  }
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f) {
    const LayoutField& field = L.fields[f];
    if (field.screen != s) continue;
    const LayoutItem& prompt = L.items[Layout::promptItem(f)];
    const std::string text = promptText(field);
    if (placed(prompt) && !trim(text).empty())
      out.push_back(at(prompt.top, prompt.left) + " SAY " + xbaseString(text) +
                    colourClause(set.colours[4]));
  }
  // The frame takes the outer cells and the text the cells inside. A window from row 5 to row 10
  // has its frame on rows 4 to 9, counted from 0, and its text on rows 5 to 8.
  for (const auto& [f, w] : memoWindows) {
    if (!w.inPlace) continue;
    out.push_back(at(w.top, w.left) + " TO " + std::to_string(w.bottom - 1) + ", " +
                  std::to_string(w.right - 1) + colourClause(set.colours[2]));
    // The memo's text in its frame while the GETs are read (.F.: shown, not edited).
    const std::string& v = names[static_cast<size_t>(f)];
    out.push_back("   MEMOEDIT(" + v + ", " + std::to_string(w.top) + ", " +
                  std::to_string(w.left) + ", " + std::to_string(w.bottom - 2) + ", " +
                  std::to_string(w.right - 2) + ", .F., .F.)");
  }
  for (const ScreenField& sf : fields) {
    // The lookup may be empty, as it is by default, and calling an empty std::function throws;
    // without it the fields get what their kind gives.
    const FieldProperties* props = propsOf ? propsOf(sf.index) : nullptr;
    std::string line = fieldGetLine(d, sf.index, names[static_cast<size_t>(sf.index)], props);
    // Fields that are not placed or not shown give an empty line, which is left out.
    if (!line.empty()) out.push_back(line);
  }
  out.push_back("   READ");
  // Goes through the sorted fields and not the map of windows, so that memos are edited in screen
  // order and not by field number.
  for (const ScreenField& sf : fields) {
    auto it = memoWindows.find(sf.index);
    if (it == memoWindows.end()) continue;
    const MemoWindow& w = it->second;
    const std::string& v = names[static_cast<size_t>(sf.index)];
    const std::string t = std::to_string(w.top - 1), l = std::to_string(w.left - 1);
    const std::string b = std::to_string(w.bottom - 1), r = std::to_string(w.right - 1);
    // A pop-up memo covers part of the painted screen: that part is saved, cleared and framed
    // before the editing and put back after it. A memo in place already has its frame from the
    // painting above.
    if (!w.inPlace) {
      out.push_back("   cCovered := SAVESCREEN(" + t + ", " + l + ", " + b + ", " + r + ")");
      out.push_back("   @ " + t + ", " + l + " CLEAR TO " + b + ", " + r);
      out.push_back("   @ " + t + ", " + l + " TO " + b + ", " + r + colourClause(set.colours[2]));
    }
    // A memory variable cannot be a memo GET; the memo is edited inside its frame.
    out.push_back("   " + v + " := MEMOEDIT(" + v + ", " + std::to_string(w.top) + ", " +
                  std::to_string(w.left) + ", " + std::to_string(w.bottom - 2) + ", " +
                  std::to_string(w.right - 2) + ")");
    if (!w.inPlace)
      out.push_back("   RESTSCREEN(" + t + ", " + l + ", " + b + ", " + r + ", cCovered)");
  }
  for (const auto& [m, options] : menus) {
    const std::string var = menuVariable(m);
    out.push_back("   PUBLIC " + var);
    // The old colour is kept in cColour and set again once the menu is done; otherwise the menu's
    // colours would carry over into whatever is shown next.
    out.push_back("   cColour := SetColor(" + xbaseString(xbaseColourPair(set.colours[8])) + ")");
    for (int i : options) {
      const LayoutTitle& t = L.titles[i];
      out.push_back(at(t.row, t.left) + " PROMPT " +
                    xbaseString(t.text ? t.text->view() : std::string_view()));
    }
    // MENU TO starts on the option its variable holds, so this puts the light bar on the first
    // one.
    out.push_back("   " + var + " := 1");
    out.push_back("   MENU TO " + var);
    out.push_back("   SetColor(cColour)");
    // Each menu overwrites nChoice, so after several menus it holds the choice of the last.
    out.push_back("   nChoice := " + var);
  }
  out.push_back(menus.empty() ? "RETURN 0" : "RETURN nChoice");
}

}  // namespace

std::vector<std::string> screenCodeLines(const Designer& d, const FieldPropertiesLookup& propsOf) {
  std::vector<std::string> out;
  out.push_back("* Screen procedures written by the screen designer.");
  // The author of the options menu signs the code; a control character would end the
  // comment line, so it becomes a blank.
  std::string author = trim(d.settings.authorName);
  for (char& ch : author)
    if (static_cast<unsigned char>(ch) < 32) ch = ' ';
  // Trimmed a second time because control characters at the ends have just become blanks; a name
  // made of nothing else gives no author line.
  if (!trim(author).empty()) out.push_back("* Author: " + trim(author));
  out.push_back("* Declare and initialise the variables first (DECVARS, INITVARS).");
  // Worked out once for the whole layout, so a field has the same variable name on each screen.
  const std::vector<std::string> names = memoryVariableNames(d.layout);
  for (int s = 1; s <= d.layout.screenCount && s <= kMaxScreens; ++s)
    screenProcedure(d, s, names, propsOf, out);
  out.push_back("");
  return out;
}

void generateScreenCode(const Designer& d, ProcFile& out, const FieldPropertiesLookup& propsOf) {
  for (const std::string& line : screenCodeLines(d, propsOf)) out.line(line);
}
