#include "designer/dbf_input.h"

#include <sstream>

#include "common/dbf_lister.h"
#include "designer/field_list_report.h"
#include "designer/services.h"
#include "platform/dos/dos.h"
#include "platform/platform.h"

std::string dbfFullName(const Designer& d, int n) {
  return d.layout.dbfDirectory.str() + d.layout.dbfDirSeparator.str() + d.layout.dbfNames[n].str() +
         ".DBF";
}

bool prepareDbfInput(Designer& d) {
  Dos& dos = d.platform.dos;
  {
    // Made anew: a link planted under the name is removed, never written through.
    DosFile list(dos);
    bool written = list.createFresh(kDbfTmpFile);
    for (int n = 1; written && n <= kMaxDbfFiles; ++n)
      if (!d.layout.dbfNames[n].empty()) written = list.write(dbfFullName(d, n) + "\r\n");
    if (written) written = list.close();
    if (!written) {
      showMessage(d, ("Cannot write DBFTMP.TMP: " + describe(list.result())).substr(0, 76));
      return false;
    }
  }
  // The field list is replaced only once the tables are read and its new version is whole
  // (listDbfFields commits it at the end); a run that lists no field leaves the old one, and
  // does not take it for this run's.
  std::ostringstream problems;
  DbfListResult r = listDbfFields(dos, kDbfTmpFile, d.settings.fieldListFile, problems);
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
