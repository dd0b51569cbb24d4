#include "designer/screen_code_generator.h"

#include <algorithm>
#include <map>

#include "common/text_helpers.h"

std::string xbaseString(std::string_view text) {
  if (text.empty()) return "\"\"";
  std::string out;
  std::string piece;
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
  for (unsigned char ch : text) {
    // "&" would start a macro substitution inside a literal, so it goes in as CHR(38).
    bool fits = ch >= 32 && ch != 127 && ch != '&';
    if (fits) {
      // A piece holding both quote marks can still use brackets unless it needs ']' too.
      std::string next = piece + static_cast<char>(ch);
      bool dq = next.find('"') != std::string::npos, sq = next.find('\'') != std::string::npos;
      bool br = next.find(']') != std::string::npos;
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

std::string at(int row, int col) { return "   @ " + std::to_string(row - 1) + ", " + std::to_string(col - 1); }

std::string varName(const LayoutField& f) { return std::string(1, varPrefix(f.alias)) + f.name.str(); }

bool isMemo(const LayoutField& f) { return f.type == 'M' || f.type == 'm'; }

// The picture of a GET, from the field's own width and decimals (not from the canvas
// template, which stops at 40 characters): the program it goes into must take the whole field.
std::string pictureOf(const LayoutField& field) {
  const int w = field.width, dec = field.decimals;
  switch (field.type) {
    case 'C': case 'c': return std::string(static_cast<size_t>(w), 'X');
    case 'N': case 'n': case 'F': case 'f': {
      if (dec == 0) return std::string(static_cast<size_t>(w), '#');
      // An N(w,d) value has w - d - 1 places before the point; a width too small for its
      // decimals (an inconsistent input line) still gets the point and the decimals.
      int whole = std::max(0, w - dec - 1);
      return std::string(static_cast<size_t>(whole), '#') + "." + std::string(static_cast<size_t>(dec), '#');
    }
    case 'D': case 'd': return "@D";
    case 'L': case 'l': return "L";
    default: return "";
  }
}

void screenProcedure(const Designer& d, int s, std::vector<std::string>& out) {
  const Layout& L = d.layout;
  // Menus standing on this screen and their options, in table order.
  std::map<int, std::vector<int>> menus;
  for (int i = 1; i <= L.titleCount && i <= kMaxTitles; ++i) {
    const LayoutTitle& t = L.titles[i];
    if (t.screen == s && t.menu != 0 && t.row >= 1 && t.left >= 1) menus[t.menu].push_back(i);
  }
  out.push_back("");
  out.push_back("PROCEDURE SCREEN" + std::to_string(s));
  for (const auto& [m, options] : menus) out.push_back("   PRIVATE nMenu" + std::to_string(m));
  out.push_back("   CLEAR");
  for (int i = 1; i <= L.boxCount && i <= kMaxBoxes; ++i) {
    const LayoutBox& b = L.boxes[i];
    if (b.screen != s || b.left < 1 || b.top < 1 || b.right <= b.left || b.bottom <= b.top) continue;
    out.push_back(at(b.top, b.left) + " TO " + std::to_string(b.bottom - 1) + ", " + std::to_string(b.right - 1));
  }
  for (int i = 1; i <= L.titleCount && i <= kMaxTitles; ++i) {
    const LayoutTitle& t = L.titles[i];
    if (t.screen != s || t.menu != 0 || t.row < 1 || t.left < 1) continue;
    out.push_back(at(t.row, t.left) + " SAY " + xbaseString(t.text ? t.text->view() : std::string_view()));
  }
  std::vector<int> memos;
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f) {
    const LayoutField& field = L.fields[f];
    if (field.screen != s) continue;
    const LayoutItem& prompt = L.items[Layout::promptItem(f)];
    const LayoutItem& data = L.items[Layout::dataItem(f)];
    std::string text = field.prompt ? field.prompt->str() : field.name.str();
    if (prompt.left >= 1 && prompt.top >= 1 && !trim(text).empty())
      out.push_back(at(prompt.top, prompt.left) + " SAY " + xbaseString(text));
    if (data.left >= 1 && data.top >= 1) {
      if (isMemo(field)) {
        // A memory variable cannot be a memo GET; the program edits it with MEMOEDIT().
        memos.push_back(f);
        continue;
      }
      std::string line = at(data.top, data.left) + " GET " + varName(field);
      std::string pic = pictureOf(field);
      if (!pic.empty()) line += " PICTURE " + xbaseString(pic);
      out.push_back(line);
    }
  }
  for (const auto& [m, options] : menus) {
    const std::string var = "nMenu" + std::to_string(m);
    for (int i : options) {
      const LayoutTitle& t = L.titles[i];
      out.push_back(at(t.row, t.left) + " PROMPT " + xbaseString(t.text ? t.text->view() : std::string_view()));
    }
    out.push_back("   " + var + " = 1");
    out.push_back("   MENU TO " + var);
  }
  out.push_back("   READ");
  for (int f : memos) {
    const LayoutField& field = L.fields[f];
    const LayoutItem& data = L.items[Layout::dataItem(f)];
    // The memo window starts at the data area and runs to the right edge, a few rows deep.
    int top = data.top - 1, left = data.left - 1;
    int bottom = std::min(top + 4, d.display.screenLines - 1);
    out.push_back("   " + varName(field) + " = MEMOEDIT(" + varName(field) + ", " + std::to_string(top) + ", " +
                  std::to_string(left) + ", " + std::to_string(bottom) + ", 79)");
  }
  out.push_back("RETURN");
}

}  // namespace

std::vector<std::string> screenCodeLines(const Designer& d) {
  std::vector<std::string> out;
  out.push_back("* Screen procedures written by the screen designer.");
  // The author of the options menu signs the code; a control character would end the
  // comment line, so it becomes a blank.
  std::string author = trim(d.settings.authorName);
  for (char& ch : author)
    if (static_cast<unsigned char>(ch) < 32) ch = ' ';
  if (!trim(author).empty()) out.push_back("* Author: " + trim(author));
  out.push_back("* Declare and initialise the variables first (DECVARS, INITVARS).");
  for (int s = 1; s <= d.layout.screenCount && s <= kMaxScreens; ++s) screenProcedure(d, s, out);
  out.push_back("");
  return out;
}

void generateScreenCode(const Designer& d, ProcFile& out) {
  for (const std::string& line : screenCodeLines(d)) out.line(line);
}
