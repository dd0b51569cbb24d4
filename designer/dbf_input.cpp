/*
 * Turns the layout's DBF names into a field list in two steps: prepareDbfInput writes one full
 * name per line to a temporary file, then hands it to listDbfFields, which fills fieldListFile.
 */
#include "designer/dbf_input.h"

#include <sstream>

#include "common/dbf_lister.h"
#include "designer/services.h"
#include "platform/dos/dos.h"
#include "platform/platform.h"

std::string dbfFullName(const Designer& d, int n) {
  return d.layout.dbfDirectory.str() + d.layout.dbfDirSeparator.str() + d.layout.dbfNames[n].str() + ".DBF";
}

bool prepareDbfInput(Designer& d) {
  Dos& dos = d.platform.dos;
  {
    // The block ends the life of `list` before listDbfFields is given the same file name.
    DosFile list(dos);
    if (!list.create(kDbfTmpFile)) {
      std::string text = "Cannot write DBFTMP.TMP";
      showMessage(d, text);
      return false;
    }
    for (int n = 1; n <= kMaxDbfFiles; ++n)
      if (!d.layout.dbfNames[n].empty()) list.write(dbfFullName(d, n) + "\r\n");
  }
  // A list from an earlier run must not pass for this one.
  if (fileExists(d, d.settings.fieldListFile)) dos.deleteFile(d.settings.fieldListFile);
  std::ostringstream problems;
  DbfListResult r = listDbfFields(dos, kDbfTmpFile, d.settings.fieldListFile, problems);
  dos.lastResult = 0;
  std::string first;
  std::istringstream lines(problems.str());
  std::getline(lines, first);
  // Only the first problem is told, and a message alone does not make the result false.
  if (!first.empty()) showMessage(d, first.substr(0, 76));
  return r.fieldLines > 0 && !r.outputFailed;
}
