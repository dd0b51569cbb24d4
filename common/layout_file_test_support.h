#pragma once
// Fixture pieces for the layout file tests: a temporary directory, whole-file helpers and a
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

namespace layout_test {

inline std::string makeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "layoutfile.XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const char* made = mkdtemp(buf.data());
  return made ? std::string(made) : std::string();
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline bool fileExists(const std::string& path) { return std::filesystem::exists(path); }

// A temporary directory, removed with everything in it.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = makeTempDir();
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string path(const std::string& name) const { return dir + "/" + name; }
  std::string dir;
};

// A layout, settings and DOS services with a context over them.
struct Session {
  Session()
      : layout(std::make_unique<Layout>()),
        ctx{*layout, settings, dosMajor, boxEditFlag, dos,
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
