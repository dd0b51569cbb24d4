/*
 * Defines the constant behind the help and version output, with the help text in a raw string so
 * that line breaks and indentation stand as typed.
 */
#include "designer/kovar_usage.h"

// The usage line follows the opening parenthesis directly, so no blank line precedes it.
const ProgramInfo kKovarInfo{"kovar",
                             R"(Usage: kovar [m]
The Kovar screen designer: reads a field list file, the headers of DBF files or a layout
file, spreads the fields over up to 20 screens, lets you move them and add titles, menu
options and boxes, saves .SLF layout files and writes xBase procedures and screen code.

  m            (any first parameter holding "m") monochrome dialogs and lists
  --help       show this text and exit
  --version    show the version and exit

Settings come from the setup file named in SETNAME.NAM (SETUPS.SET by default) in the
current directory. Environment: KOVAR_ESCDELAY, KOVAR_NOMOUSE, KOVAR_QUIET, NO_COLOR, TERM.
Help: F1 or H in the designer opens MOLVEN.HLP in the help viewer molven; man kovar.
)"};
