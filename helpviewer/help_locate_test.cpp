/*
 * Checks the search order for the help file with a store in memory. A case places copies in some
 * of the directories and expects the path of the first in order.
 */
#include "helpviewer/help_locate.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/dos/memory_host_files.h"

namespace {

// Where the help file lies decides where the viewer finds it: the current directory first,
// then beside the program, then the installed data directory (share/kovar of the prefix).
TEST(HelpLocate, CurrentDirectoryThenBesideTheProgramThenTheDataDirectory) {
  struct Case {
    std::vector<std::string> files;
    std::string found;
  };
  // The data path keeps its ".." because candidates are joined as text and returned unsimplified,
  // though the file was stored under the plain path.
  const std::string own = "/opt/suite/bin", data = "/opt/suite/bin/../share/kovar";
  const Case cases[] = {
      {{"/work/MOLVEN.HLP", own + "/MOLVEN.HLP", "/opt/suite/share/kovar/MOLVEN.HLP"},
       "MOLVEN.HLP"},
      {{own + "/MOLVEN.HLP", "/opt/suite/share/kovar/MOLVEN.HLP"}, own + "/MOLVEN.HLP"},
      {{"/opt/suite/share/kovar/MOLVEN.HLP"}, data + "/MOLVEN.HLP"},
      {{"/opt/other/share/kovar/MOLVEN.HLP"}, ""},
  };
  for (const Case& c : cases) {
    auto files = std::make_shared<MemoryHostFiles>("/work");
    for (const char* dir :
         {"/opt", "/opt/suite", "/opt/suite/bin", "/opt/suite/share", "/opt/suite/share/kovar",
          "/opt/other", "/opt/other/share", "/opt/other/share/kovar"})
      files->makeDirectory(dir);
    for (const std::string& f : c.files) ASSERT_TRUE(files->putFile(f, "help")) << f;
    // Names match regardless of case, so this program could pass for a bare "MOLVEN"; the resolver
    // must still answer with the extension, or with nothing in the last case.
    files->putFile(own + "/molven", "program", 0755);
    Dos dos;
    dos.useFiles(files);
    dos.setProgramDirectory(own);
    EXPECT_EQ(resolveHelpFileName(dos, "MOLVEN"), c.found.empty() ? "" : "MOLVEN.HLP")
        << c.files.front();
    EXPECT_EQ(locateHelpFile(dos, "MOLVEN.HLP"), c.found) << c.files.front();
  }
}

}  // namespace
