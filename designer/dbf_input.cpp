#include "designer/dbf_input.h"

#include <sstream>

#include "common/dbf_lister.h"
#include "designer/field_list_report.h"
#include "designer/services.h"
#include "platform/dos/dos.h"
#include "platform/platform.h"

std::string dbfFullName(const Designer& d, int n) {
  return d.layout.dbfDirectory.str() + d.layout.dbfDirSeparator.str() + d.layout.dbfNames[n].str() + ".DBF";
}

bool prepareDbfInput(Designer& d) {
  Dos& dos = d.platform.dos;
  {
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
  // Every table that could not be read, not only the first: the first in the message box,
  // all of them in the report window.
  FieldListReport report;
  report.clear(d.settings.fieldListFile.view());
  std::istringstream lines(problems.str());
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) report.notes.push_back({0, "", line});
  if (!report.notes.empty()) showMessage(d, report.notes.front().why.substr(0, 76));
  report.heading = std::to_string(report.notes.size()) + " DBF file(s) could not be read";
  if (report.notes.size() > 1) showFieldListReport(d, report);
  return r.fieldLines > 0 && !r.outputFailed;
}
