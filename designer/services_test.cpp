#include "designer/services.h"

#include <gtest/gtest.h>

namespace {

// Messages name the program a command line starts as a Linux user types it.
TEST(TypedProgramName, DosNamesBecomeTheCommandsOfThisSystem) {
  const std::pair<const char*, const char*> cases[] = {
      {"MOLVEN.EXE TRUE 1 MOLVEN SILENT ", "molven"},
      {"TAVIRE.EXE", "tavire"},
      {"Tavire NOTES.TXT", "tavire"},
      {"EDIT.COM X", "edit"},
      {"vi", "vi"},
      {"/opt/Tools/MyEdit.EXE FILE", "/opt/Tools/MyEdit.EXE"},
      {".EXE", ".exe"},
      {"", ""},
  };
  for (const auto& [line, name] : cases) EXPECT_EQ(typedProgramName(line), name) << line;
}

}  // namespace
