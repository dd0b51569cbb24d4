/*
 * Takes the first argument as the output file name and has the shared lister write the fields of
 * the DBFs named in the list file there. Without a name it prints the usage and returns 0.
 */
#include "dbflister/nostrim.h"

#include <iostream>

#include "common/text_helpers.h"
#include "common/dbf_lister.h"
#include "common/program_info.h"
#include "platform/platform.h"

namespace {
constexpr size_t kMaxName = 80;
}

int runNostrimTo(Platform& platform, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err) {
  // An argument made up of spaces ends up empty and gets the usage text too.
  std::string outFile = args.empty() ? std::string() : removeSpaces(args[0]);
  if (outFile.size() > kMaxName) outFile.resize(kMaxName);
  if (outFile.empty()) {
    out << "\n"
           "NOSTRIM  <textfile>\n"
           "\n"
           "Note: names of DBFs should be entered in\n"
           "      the file DBFTMP.TMP, one line per DBF\n";
    return 0;
  }
  return listDbfFields(platform.dos, kDbfListFile, outFile, err).complete() ? kExitOk : kExitFailed;
}

int runNostrim(Platform& platform, const std::vector<std::string>& args) {
  return runNostrimTo(platform, args, std::cout, std::cerr);
}
