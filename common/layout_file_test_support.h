#pragma once
// Fixture pieces for the layout file tests: a scratch directory, whole-file helpers and a
// context over a fresh layout that records the messages shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/designer_settings.h"
#include "common/layout.h"
#include "common/layout_file.h"
#include "platform/dos/dos.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_files.h"

namespace layout_test {

using testkit::fileExists;
using testkit::readFileBytes;
using testkit::writeFile;

// A scratch directory for each test, removed with everything in it.
class TempDirTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return scratch_.file(name); }

 private:
  testkit::ScratchDir scratch_{"layoutfile"};

 protected:
  const std::string dir = scratch_.path();
};

// A layout, settings and DOS services with a context over them.
struct Session {
  Session()
      : layout(std::make_unique<Layout>()), ctx{*layout,
                                                settings,
                                                dosMajor,
                                                boxEditFlag,
                                                dos,
                                                [this](std::string_view text) { messages.emplace_back(text); }} {}
  std::unique_ptr<Layout> layout;
  DesignerSettings settings;
  uint8_t dosMajor = 5;
  bool boxEditFlag = false;
  Dos dos;
  std::vector<std::string> messages;
  LayoutFileContext ctx;
};

}  // namespace layout_test
