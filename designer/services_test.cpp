#include "designer/services.h"

#include <gtest/gtest.h>

#include "designer/test_support.h"
#include "platform/kit/pick_list_colours.h"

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

// The configured colours of a first start give the highlighted item the items' background
// (0x30 over 0x3F): menus and lists show it in reverse, so it differs by more than its text.
TEST(HighlightedRows, DifferFromTheOthersByTheirBackground) {
  designer_test::Bench b;
  const kit::MenuColours m = menuColours(b.d);
  EXPECT_NE(m.selected & 0x70, m.normal & 0x70);
  const kit::PickListColours l = listColours(b.d, false);
  EXPECT_NE(kit::distinctHighlight(l.current, l.item) & 0x70, l.item & 0x70);
  // Colours that already differ by background are kept as configured.
  EXPECT_EQ(kit::distinctHighlight(0x1F, 0x70), 0x1F);
  // The monochrome set (0x7F over 0x70) becomes bright white on black.
  EXPECT_EQ(kit::distinctHighlight(0x7F, 0x70), 0x0F);
}
