#pragma once
// Turns the headers of the DBF files named in a list file (DBFTMP.TMP) into field lines of a
// field list file: " ALIAS->NAME      T LEN DEC" with CR LF. Only the headers are read.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"

constexpr std::string_view kDbfListFile = "DBFTMP.TMP";

struct DbfListResult {
  bool listOpened = false;     // false: the list file was missing or unreadable
  int fieldLines = 0;          // lines written to the output file
  bool outputCreated = false;  // the output file is created only for the first line
  bool outputFailed = false;   // creating or writing the output file failed
  bool stoppedAtName = false;  // a list entry with another extension ended the run
  bool listFailed = false;     // the list could not be read to its end; no output was made
  int dbfsNotListed = 0;       // named DBFs that could not be read or are no table
  // Everything the list asked for is in the output file.
  bool complete() const {
    return listOpened && !outputFailed && !stoppedAtName && !listFailed && dbfsNotListed == 0;
  }
};

// Lists every DBF named in `listFile` into `outFile`. Problems worth a word (missing list,
// a name that ends the run, an unreadable DBF or one that cannot be a table, a header length
// that disagrees with the descriptors, a failed write) go to `err`, one line each.
DbfListResult listDbfFields(Dos& dos, std::string_view listFile, std::string_view outFile,
                            std::ostream& err);
