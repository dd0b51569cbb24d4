#include "designer/field_list_report.h"

#include "designer/field_kinds.h"

#include <algorithm>

#include "common/layout.h"
#include "common/text_helpers.h"
#include "designer/designer_state.h"
#include "designer/help_topics.h"
#include "designer/services.h"
#include "platform/dos/dos.h"
#include "platform/dos/replacing_file.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/text/user_text.h"

namespace {

std::vector<std::string> spaceTokens(std::string_view line) {
  std::vector<std::string> t;
  size_t i = 0;
  while (i < line.size()) {
    size_t j = line.find(' ', i);
    if (j == std::string_view::npos) j = line.size();
    if (j > i) t.emplace_back(line.substr(i, j - i));
    i = j + 1;
  }
  return t;
}

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A signed decimal number; false for anything else.
bool number(std::string_view s, long& v) {
  size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  if (!allDigits(s.substr(i)) || s.size() - i > 9) return false;
  v = std::stol(std::string(s.substr(i)));
  if (s[0] == '-') v = -v;
  return true;
}

// What the line shows in the report: control characters (a tab) as blanks, cut short.
std::string shown(std::string_view raw) {
  std::string t(raw.substr(0, std::min<size_t>(raw.size(), 34)));
  for (char& c : t)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return t;
}

std::string nameDoubt(std::string_view name) {
  if (name.empty()) return "no field name";
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\t') return "a tab in the name";
    if (u >= 0x80) return "letters outside A-Z in the name (xBase names take A-Z, 0-9 and _)";
  }
  const char first = name[0];
  const bool okFirst =
      (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') || first == '_';
  const bool okRest = std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
  if (!okFirst || !okRest) return "\"" + std::string(name) + "\" is not an xBase name";
  return "";
}

}  // namespace

std::vector<std::string> fieldLineDoubts(std::string_view normalised, const LayoutField& stored) {
  std::vector<std::string> why;
  std::vector<std::string> t = spaceTokens(normalised);
  const size_t base = !t.empty() && allDigits(t[0]) ? 1 : 0;
  auto token = [&](size_t k) { return base + k < t.size() ? t[base + k] : std::string(); };
  const std::string nameTok = token(0), typeTok = token(1), widthTok = token(2), decTok = token(3);

  // The name: alias->name, with the cuts the reader makes.
  std::string alias, name = nameTok;
  if (size_t arrow = nameTok.find("->"); arrow != std::string::npos) {
    alias = nameTok.substr(0, arrow);
    name = nameTok.substr(arrow + 2);
    if (name.find("->") != std::string::npos)
      why.push_back(nameTok + ": only the first -> parts alias and name, the name is cut to " +
                    stored.name.str());
    if (alias.size() > 8) why.push_back("alias " + alias + " cut to 8 characters");
    if (alias.empty()) why.push_back("no alias before ->");
  }
  if (name.find("->") == std::string::npos && name.size() > 10)
    why.push_back("name " + name + " cut to 10 characters: " + stored.name.str());
  if (std::string n = nameDoubt(stored.name.view());
      !n.empty() && name.find("->") == std::string::npos)
    why.push_back(n);
  if (t.size() > base + 4)
    why.push_back("more parts than name, type, width, decimals: a name with a space?");

  // The type.
  const char type = stored.type;
  const char up = static_cast<char>(type >= 'a' && type <= 'z' ? type - 32 : type);
  if (typeTok.empty()) {
    why.push_back(std::string("no type: taken as ") + type);
  } else {
    if (typeTok.size() > 1)
      why.push_back("type \"" + typeTok + "\": only its first letter " + type + " is read");
    const FieldKind& kind = fieldKind(type);
    if (kind.letter == 0)
      why.push_back(std::string("type ") + type +
                    " is no field type: loaded, never shown or stored");
    else if (kind.access == FieldAccess::LoadOnly)
      why.push_back(std::string("type ") + type + " (" + std::string(kind.what) +
                    "): loaded, never shown or stored");
    else if (type != up)
      why.push_back(std::string("type ") + type + " is in lower case: read as " + up);
  }

  // Width and decimals.
  long w = 0, dec = 0;
  if (widthTok.empty()) why.push_back("no width: taken as 0");
  else if (!number(widthTok, w))
    why.push_back("width " + widthTok + " is not a number: taken as 0");
  else if (w < 0 || w > 255)
    why.push_back("width " + widthTok + " is kept as " + std::to_string(stored.width));
  else if (w == 0 && up != 'M') why.push_back("width 0");
  if (!decTok.empty() && !number(decTok, dec))
    why.push_back("decimals " + decTok + " is not a number: taken as 0");
  else if (dec < 0 || dec > 255)
    why.push_back("decimals " + decTok + " are kept as " + std::to_string(stored.decimals));
  const int width = stored.width, decimals = stored.decimals;
  if ((up == 'N' || up == 'F') && decimals > 0 && decimals + 2 > width)
    why.push_back(std::string(1, type) + " " + std::to_string(width) + " " +
                  std::to_string(decimals) + ": " + std::to_string(decimals) +
                  " decimals do not fit in width " + std::to_string(width));
  else if (up != 'N' && up != 'F' && decimals > 0)
    why.push_back(std::to_string(decimals) + " decimals on a type " + std::string(1, type) +
                  " field");
  if (up == 'L' && width != 1) why.push_back("type L has width 1, not " + std::to_string(width));
  if (up == 'D' && width != 8) why.push_back("type D has width 8, not " + std::to_string(width));
  return why;
}

void FieldListReport::clear(std::string_view fileName) {
  source = std::string(fileName);
  heading.clear();
  notes.clear();
  seen_.clear();
}

void FieldListReport::leftOut(int line, std::string_view raw, std::string_view why) {
  notes.push_back({line, shown(raw), "left out: " + std::string(why)});
}

void FieldListReport::doubt(int line, std::string_view raw, std::string_view why) {
  notes.push_back({line, shown(raw), std::string(why)});
}

void FieldListReport::checkField(int line, std::string_view raw, const LayoutField& stored) {
  for (const std::string& why : fieldLineDoubts(raw, stored)) doubt(line, raw, why);
  std::vector<std::string> t = spaceTokens(raw);
  const size_t base = !t.empty() && allDigits(t[0]) ? 1 : 0;
  std::string tok = base < t.size() ? t[base] : std::string();
  size_t arrow = tok.find("->");
  std::string key =
      upperCase(arrow == std::string::npos ? std::string()
                                           : tok.substr(0, std::min<size_t>(arrow, 8))) +
      "->" + upperCase(stored.name.view());
  for (const Seen& s : seen_)
    if (s.key == key) {
      doubt(line, raw, "the same field as line " + std::to_string(s.line));
      return;
    }
  seen_.push_back({line, key});
}

std::vector<std::string> reportLines(const FieldListReport& r) {
  std::vector<std::string> out;
  for (const FieldListNote& n : r.notes) {
    std::string head = n.line > 0 ? "Line " + std::to_string(n.line) : std::string();
    out.push_back(n.text.empty() ? padRight(head, 9) + n.why
                                 : padRight(head, 9) + padRight(n.text, 26) + " " + n.why);
  }
  return out;
}

std::vector<std::string> wrappedRows(const std::vector<std::string>& lines, size_t width) {
  std::vector<std::string> rows;
  constexpr size_t kIndent = 36;  // under the reason column
  for (std::string line : lines) {
    bool first = true;
    while (line.size() > width) {
      size_t from = first ? kIndent : kIndent;
      size_t cut = line.rfind(' ', width);
      if (cut == std::string::npos || cut <= from) cut = width;
      rows.push_back(line.substr(0, cut));
      line = std::string(kIndent, ' ') + line.substr(line[cut] == ' ' ? cut + 1 : cut);
      first = false;
    }
    rows.push_back(line);
  }
  return rows;
}

std::string reportLogName(std::string_view source) {
  std::string s(source);
  size_t slash = s.find_last_of("/\\");
  size_t dot = s.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) s.resize(dot);
  if (s.empty()) s = "FIELDS";
  return s + ".LOG";
}

namespace {

std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool writeLog(Designer& d, const FieldListReport& r, const std::string& name) {
  std::string text =
      r.heading.empty()
          ? "Reading " + r.source + ": " + std::to_string(r.notes.size()) + " line(s) to check\r\n"
          : r.heading + "\r\n";
  for (const std::string& l : reportLines(r)) text += trimRight(l) + "\r\n";
  ReplacingFile f(d.platform.dos);
  if (!f.create(name)) return false;
  // The log is a text file for the user: UTF-8 where it holds letters beyond ASCII.
  const std::string bytes = user_text::encode(text, user_text::Encoding::Utf8);
  return f.write(bytes) && f.commit();
}

}  // namespace

void showFieldListReport(Designer& d, const FieldListReport& r) {
  if (r.notes.empty()) return;
  Platform& p = d.platform;
  const std::vector<std::string> lines = wrappedRows(reportLines(r), 78);
  const int screenLines = p.screen.lines();
  kit::HelpPlace place(d.kit, help_topic::FieldListCheck);
  kit::LookGuard look(d.kit, dialogLook());
  DialogColours c = dialogColours(d, d.settings.monoColours);
  const kit::PickListColours lc = listColours(d, d.settings.monoColours);
  const uint8_t plainRow = lc.item, currentRow = kit::distinctHighlight(lc.current, lc.item);
  kit::WindowSpec shape;
  shape.left = 1;
  shape.right = 80;
  shape.top = 2;
  const int most = std::min(screenLines - 3, 20);
  const int shownRows = std::min<int>(most, static_cast<int>(lines.size()));
  shape.bottom = shape.top + shownRows + 1;
  shape.windowAttr = shape.frameAttr = shape.headerAttr = c.window;
  shape.shadow = false;
  kit::WindowHandle w = d.kit.openWindow(shape);
  w->setHeader(r.heading.empty() ? " " + std::to_string(r.notes.size()) + " line(s) of " +
                                       r.source.substr(0, 40) + " to check "
                                 : " " + r.heading.substr(0, 70) + " ");
  const std::string logName = reportLogName(r.source);
  int top = 0, current = 0;
  std::string said;
  const bool mouseShown = p.mouse.visible();
  p.mouse.hide();
  for (;;) {
    for (int k = 0; k < shownRows; ++k) {
      const int i = top + k;
      std::string text =
          i < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(i)] : std::string();
      text = padRight(text, 78).substr(0, 78);
      // The current row stands out by its background, as in every list of the designer.
      w->writeText(k + 1, 1, text, i == current ? currentRow : plainRow);
    }
    std::string foot =
        said.empty() ? " Esc close  W write " + logName.substr(0, 30) + "  \x18\x19 PgUp PgDn "
                     : " " + said + " ";
    w->drawFrame();
    w->writeOnBottomFrame(3, foot.substr(0, 74), c.window);
    p.screen.setCursor(shape.top + 1 + current - top, 2);
    uint16_t k = p.readKeyOrButton();
    said.clear();
    const int last = static_cast<int>(lines.size()) - 1;
    const uint8_t ch = keys::charOf(k);
    if (ch == keys::EscChar || k == keys::MouseRight) break;
    if (d.kit.helpKey(k)) continue;
    switch (k) {
      case keys::Up: current = std::max(0, current - 1); break;
      case keys::Down: current = std::min(last, current + 1); break;
      case keys::PgUp: current = std::max(0, current - shownRows); break;
      case keys::PgDn: current = std::min(last, current + shownRows); break;
      case keys::Home:
      case keys::CtrlPgUp: current = 0; break;
      case keys::End:
      case keys::CtrlPgDn: current = last; break;
      default:
        if (ch == 'w' || ch == 'W')
          said = writeLog(d, r, logName) ? "Written to " + logName.substr(0, 50)
                                         : "Cannot write " + logName.substr(0, 50);
        break;
    }
    if (current < top) top = current;
    if (current >= top + shownRows) top = current - shownRows + 1;
  }
  w.reset();
  if (mouseShown) p.mouse.show();
}
