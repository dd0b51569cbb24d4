/*
 * Supplies quendir's name and its help text, held in a raw string whose breaks and alignment are
 * output as typed; the included extern declaration gives the const object external linkage.
 */
#include "layoutconv/quendir_usage.h"

const ProgramInfo kQuendirInfo{"quendir",
                               R"(Usage: quendir OLD.SLF [NEW.SLF]
       quendir ALL
Converts layout files (.SLF) from version 1 to version 2.

  OLD.SLF      the version 1 file; without NEW.SLF it is copied to OLD.BAK and converted
               in place
  NEW.SLF      where to write the version 2 file
  ALL          every version 1 .SLF file of the current directory, in place
  --help       show this text and exit
  --version    show the version and exit

One line per file on standard output. Exit code 0. See man quendir.
)"};
