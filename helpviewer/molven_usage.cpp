/*
 * Holds the name and help text of the help viewer as one constant for whoever includes the header.
 */
#include "helpviewer/molven_usage.h"

// The header's extern declaration gives this const external linkage; without that include it would
// be local to this file and other users would not link. The raw string keeps its line breaks and
// columns as typed, so re-indenting it changes the text.
const ProgramInfo kMolvenInfo{"molven",
                              R"(Usage: molven [FILE]
       molven TRUE|FALSE|NOESC TOPIC FILE [SILENT] [COLOURS]
       molven /?
The Kovar help viewer: shows the index and the topics of a help file (.HLP).

  FILE         the help file; ".HLP" is added to a name without extension. It is looked
               for as named, beside molven, in the suite's data directory, then along PATH
  TRUE         start at the index; FALSE: start at TOPIC; NOESC: at TOPIC, Esc does not end
  TOPIC        topic number, 1 to 65535; molven FILE TOPIC opens FILE at TOPIC
  SILENT       no usage text for a wrong command line
  COLOURS      the colour text the designer passes on
  /?           the short usage text of the command line
  --help       show this text and exit
  --version    show the version and exit

Keys: arrows and Tab move between references, Enter follows one, PgUp/PgDn turn pages,
Alt-F1 goes back, F1 shows the index, Esc ends. Exit code 0; 1 when the help file or the
topic cannot be shown; 2 for a topic number out of range. See man molven.
)"};
