/*
 * Defines the program name and the help text that is shown as laid out here.
 */
#include "setupconv/balimor_usage.h"

// The header's extern declaration must come first: without it this const would be local to the
// file and fail to link elsewhere.
const ProgramInfo kBalimorInfo{"balimor",
                               R"(Usage: balimor OLD[.SET] [NEW.SET]
       balimor ALL
Converts the designer's setup files (.SET) from version 1 to version 2.

  OLD.SET      the version 1 file; without NEW.SET it is copied to OLD.BAK and converted
               in place
  NEW.SET      where to write the version 2 file
  ALL          every version 1 .SET file of the current directory, in place
  --help       show this text and exit
  --version    show the version and exit

One line per file on standard output. Exit code 0. See man balimor.
)"};
