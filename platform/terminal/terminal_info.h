#pragma once
// What we need to know about the terminal, from TERM, terminfo and the environment. The
// rules are plain functions so tests can check them without a terminal.
#include <string>
#include <string_view>

#include "platform/terminal/ansi_writer.h"

struct TerminalInfo {
  std::string term;
  bool terminfoFound = false;
  int colours = 8;
  bool colour = true;  // colourAvailable()
  bool mouse = false;  // mouseAvailable()
  bool linuxConsole = false;
  bool backspaceSendsDel = true;
  bool modifyOtherKeys = false;  // the terminal takes xterm's key mode request
  int escapeDelayMs = 50;
  WriterCaps writer;
  std::string keypadOn, keypadOff;         // smkx, rmkx
  std::string altScreenOn, altScreenOff;   // smcup, rmcup
  std::string cursorNormal = "\x1b[?25h";  // cnorm: the cursor as the shell wants it
  // Why the programs cannot draw on this terminal; empty when they can.
  std::string unusable;
};

// TERM families that speak xterm's mouse and aixterm's 16 colours whatever terminfo says.
bool xtermLike(std::string_view term);
bool mouseSupported(std::string_view term, bool terminfoHasKmous, bool noMouseEnv);
bool colourSupported(int terminfoColours, bool noColorEnv);
// Whether an erase fills with the current background (terminfo's bce, or tmux, which does so).
bool backgroundErases(std::string_view term, bool terminfoBce, bool insideTmux);
int escapeDelayFrom(const char* env);
// Why a full-screen program cannot run on TERM (empty when it can): the writer places the
// cursor with ANSI moves, so the entry must exist and have them (cup, terminfo's cursor address).
std::string terminalUnusableReason(std::string_view term, bool terminfoFound, std::string_view cup);
// From LC_ALL, LC_CTYPE, LANG (the first one set): false only for a named non-UTF-8 code set;
// an unset or "C" locale is taken as UTF-8, as on most terminals today.
bool localeIsUtf8(const char* lcAll, const char* lcCtype,
                  const char* lang);  // KOVAR_ESCDELAY, default 50 ms

// Reads terminfo (no output to the terminal) and the environment.
TerminalInfo loadTerminalInfo();
