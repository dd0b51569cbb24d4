#pragma once
// Files named on the designer's command line: "kovar CUSTOMER.SLF", "kovar CUSTOMER.TXT",
// "kovar A.DBF B.DBF" open them after the start-up as main menu L, F or D would. The other
// parameters keep their meaning (the first of them holding "m" gives monochrome dialogs).
#include <string>
#include <vector>

#include "platform/dos/dos.h"

struct Designer;

struct StartArguments {
  std::vector<std::string> files;    // in command-line order
  std::vector<std::string> options;  // everything else, in order
  std::string problem;               // why the files cannot be opened together, or ""
};

// A parameter is a file when it ends in .SLF, .TXT or .DBF (any case) or names an existing
// file with an extension (FIELDS.LST); a word without one ("m") is an option word. A layout, a field list and DBF files are not mixed, and at most 20 DBF files of one
// directory are taken.
StartArguments readStartArguments(const Dos& dos, const std::vector<std::string>& args);

// Takes the files as the input of the first layout, as the main menu's choice would (no
// prompt); false, with a message, when one cannot be opened.
bool openStartFiles(Designer& d, const std::vector<std::string>& files);
