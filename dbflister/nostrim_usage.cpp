/*
 * Defines the constant with nostrim's name and help text. It must include its header: the extern
 * there gives a const object external linkage, so other files can link to it.
 */
#include "dbflister/nostrim_usage.h"

const ProgramInfo kNostrimInfo{"nostrim",
                               R"(Usage: nostrim TEXTFILE
Lists the fields of the DBF files named in DBFTMP.TMP (one name a line, in the current
directory) as a field list file for the designer: one line per field, "ALIAS->NAME TYPE
WIDTH DECIMALS".

  TEXTFILE     the field list file to write
  --help       show this text and exit
  --version    show the version and exit

Prints nothing on success; a DBF that cannot be read is reported on standard error.
Exit code 0. See man nostrim.
)"};
