/*
 * Turns TERM, its terminfo entry and a few environment variables into one TerminalInfo that says
 * what may be sent to the terminal. loadTerminalInfo gathers the raw values and hands them to
 * small rule functions that look at nothing but their arguments. The terminfo library keeps its
 * current entry in process-wide state, so capabilities are copied into strings between setupterm
 * and del_curterm. When no entry is found those strings stay empty, and the comparisons that
 * switch on erasing, scrolling and inserting in the writer fail.
 */
#include "platform/terminal/terminal_info.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

// <term.h> defines macros such as `lines` and `columns`; it stays inside this file.
#include <curses.h>
#include <term.h>

namespace {

// substr clamps to the length of s, so a text shorter than the prefix compares unequal instead of
// being read past its end.
bool startsWith(std::string_view s, std::string_view p) {
  return s.substr(0, p.size()) == p;
}

// A variable set to nothing counts as unset: `NO_COLOR=` leaves colour on.
bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

std::string capString(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  // tigetstr gives null for an absent capability and -1 for a name that is no string capability;
  // both become an empty string.
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

// Drops terminfo padding ($<...>), which only matters to real serial terminals.
std::string unpadded(std::string s) {
  for (size_t at; (at = s.find("$<")) != std::string::npos;) {
    size_t end = s.find('>', at);
    // An unclosed "$<" would be found again on the next pass and loop for ever.
    if (end == std::string::npos) break;
    s.erase(at, end - at + 1);
  }
  return s;
}

}  // namespace

bool xtermLike(std::string_view term) {
  return startsWith(term, "xterm") || startsWith(term, "screen") || startsWith(term, "tmux") ||
         startsWith(term, "rxvt");
}

// The opt-out is tested first, so it beats both the TERM family and kmous.
bool mouseSupported(std::string_view term, bool terminfoHasKmous, bool noMouseEnv) {
  if (noMouseEnv) return false;
  return xtermLike(term) || terminfoHasKmous;
}

bool backgroundErases(std::string_view term, bool terminfoBce, bool insideTmux) {
  // tmux erases in the current background whatever its entries say (they leave bce out for
  // the terminal outside); under tmux TERM is tmux-* or screen*.
  return terminfoBce || startsWith(term, "tmux") || (insideTmux && startsWith(term, "screen"));
}

bool colourSupported(int terminfoColours, bool noColorEnv) {
  return !noColorEnv && terminfoColours >= 8;
}

std::string terminalUnusableReason(std::string_view term, bool terminfoFound,
                                   std::string_view cup) {
  const std::string prefix = "the terminal cannot show this program (";
  if (term.empty()) return prefix + "TERM is not set)";
  const std::string named = "TERM=" + std::string(term);
  // Must come before the cup test: without an entry cup is empty too, and the message would blame
  // the wrong thing.
  if (!terminfoFound) return prefix + named + " has no terminfo entry)";
  if (cup.empty()) return prefix + named + " cannot move the cursor)";
  if (!startsWith(cup, "\x1b[")) return prefix + named + " does not take ANSI cursor moves)";
  return {};
}

int escapeDelayFrom(const char* env) {
  if (env == nullptr || *env == '\0') return 50;
  char* end = nullptr;
  long v = std::strtol(env, &end, 10);
  // Trailing text is refused, so "25ms" gives 50, while "0" is accepted. A number too big for long
  // is clamped by strtol and then fails the upper limit.
  if (*end != '\0' || v < 0 || v > 5000) return 50;
  return static_cast<int>(v);
}

bool localeIsUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
  const char* v = nullptr;
  // The first non-empty value decides alone, even when a later one names UTF-8.
  for (const char* c : {lcAll, lcCtype, lang})
    if (c != nullptr && *c != '\0') {
      v = c;
      break;
    }
  if (v == nullptr) return true;
  std::string s(v);
  if (s == "C" || s == "POSIX") return true;
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s.find("utf-8") != std::string::npos || s.find("utf8") != std::string::npos;
}

TerminalInfo loadTerminalInfo() {
  TerminalInfo info;
  const char* term = std::getenv("TERM");
  info.term = term ? term : "";
  info.escapeDelayMs = escapeDelayFrom(std::getenv("KOVAR_ESCDELAY"));
  info.linuxConsole = info.term == "linux" || startsWith(info.term, "linux-");

  bool kmous = false;
  std::string cup, civis, cnorm, cvvis, ss, smam, rmam, kbs, el, ech, rep, csr, ind, ri, indn, rin,
      ich, dch, il, dl, sc, rc;
  bool bce = false;
  int err = 0;
  // Passing &err makes setupterm return on failure; with a null pointer it would print a message
  // and exit the program.
  if (!info.term.empty() && setupterm(info.term.c_str(), -1, &err) == OK) {
    info.terminfoFound = true;
    int n = tigetnum(const_cast<char*>("colors"));
    info.colours = n > 0 ? n : 0;
    kmous = !capString("kmous").empty();
    info.keypadOn = capString("smkx");
    info.keypadOff = capString("rmkx");
    // The device writes these bytes as they are, without tputs to interpret padding, so it has to
    // go here.
    info.altScreenOn = unpadded(capString("smcup"));
    info.altScreenOff = unpadded(capString("rmcup"));
    cup = capString("cup");
    civis = capString("civis");
    cnorm = capString("cnorm");
    cvvis = capString("cvvis");
    ss = capString("Ss");
    kbs = capString("kbs");
    el = unpadded(capString("el"));
    ech = capString("ech");
    rep = capString("rep");
    csr = capString("csr");
    ind = unpadded(capString("ind"));
    ri = unpadded(capString("ri"));
    indn = capString("indn");
    rin = capString("rin");
    ich = capString("ich");
    dch = capString("dch");
    il = capString("il");
    dl = capString("dl");
    sc = capString("sc");
    rc = capString("rc");
    bce = tigetflag(const_cast<char*>("bce")) > 0;
    // Frees the entry, so repeated loads don't pile up; a new capability must be read above this
    // line.
    del_curterm(cur_term);
  } else if (info.term == "dumb" || info.term.empty()) {
    // The struct starts at 8 colours, which any other TERM without an entry keeps.
    info.colours = 0;
  }
  info.unusable = terminalUnusableReason(info.term, info.terminfoFound, cup);
  if (!cnorm.empty()) info.cursorNormal = cnorm;
  if (kbs == "\b") info.backspaceSendsDel = false;

  bool xterm = xtermLike(info.term);
  info.colour = colourSupported(info.colours, envSet("NO_COLOR"));
  info.mouse = mouseSupported(info.term, kmous, envSet("KOVAR_NOMOUSE"));
  // A screen TERM counts only with TMUX set, because tmux may run under that name.
  info.modifyOtherKeys = startsWith(info.term, "xterm") || startsWith(info.term, "tmux") ||
                         (startsWith(info.term, "screen") && envSet("TMUX"));

  WriterCaps& w = info.writer;
  // Mono comes first so that NO_COLOR wins. An xterm entry listing 8 colours still gets Sixteen;
  // linux with 8 gets Eight.
  if (!info.colour) w.colours = WriterCaps::Colours::Mono;
  else if (info.colours >= 16 || xterm) w.colours = WriterCaps::Colours::Sixteen;
  else w.colours = WriterCaps::Colours::Eight;
  w.brightBackgroundByBlink = info.linuxConsole;
  w.utf8 = localeIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  w.cursorShapes = xterm || !ss.empty();
  // The writer sends these in their ECMA-48 form, so it uses them only where terminfo has that form.
  w.eraseLine = el == "\x1b[K";
  w.eraseChars = ech == "\x1b[%p1%dX";
  // The sequence repeats the character just printed, hence the minus one: ten x's are one x and a
  // repeat of 9.
  w.repeatChar = rep == "%p1%c\x1b[%p2%{1}%-%db";
  w.scrollRegion = csr == "\x1b[%i%p1%d;%p2%dr" && ind == "\n" && ri == "\x1bM";
  w.scrollBy = indn == "\x1b[%p1%dS" && rin == "\x1b[%p1%dT";
  w.backgroundErase = backgroundErases(info.term, bce, envSet("TMUX"));
  w.insertDeleteChars = ich == "\x1b[%p1%d@" && dch == "\x1b[%p1%dP";
  w.insertDeleteLines = il == "\x1b[%p1%dL" && dl == "\x1b[%p1%dM";
  // Split literals, because a hex escape swallows following hex digits: "\x1b7" would be read as
  // the single value 0x1b7.
  w.saveCursor = sc ==
                     "\x1b"
                     "7" &&
                 rc ==
                     "\x1b"
                     "8";
  // Without shape sequences, cvvis serves as the block cursor and cnorm as the underline; if cvvis
  // is missing, both are cnorm.
  if (!w.cursorShapes) {
    if (!civis.empty()) w.hideCursor = civis;
    w.underlineCursor = cnorm;
    w.blockCursor = cvvis.empty() ? cnorm : cvvis;
  }
  return info;
}
