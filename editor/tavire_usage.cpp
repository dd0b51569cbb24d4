/*
 * Supplies tavire's name and help text as one constant; the raw string keeps line breaks as typed,
 * and its last one ends the text with a newline.
 */
#include "editor/tavire_usage.h"

const ProgramInfo kTavireInfo{"tavire",
                              R"(Usage: tavire FILE [V]
The Kovar text editor, with WordStar-style keys.

  FILE         the text file to edit; a name that does not exist starts a new file
  V            view only: the text cannot be changed
  --help       show this text and exit
  --version    show the version and exit

Keys: F1 or ^K^X save and exit, F2 or ^K^S save, F4 or ^K^Q or Esc quit, ^B reformat the
paragraph, Alt-R the whole text. The old file is kept as NAME.BAK. Exit code 0.
See man tavire for every key.
)"};
