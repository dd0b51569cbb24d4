#pragma once
// What the designer's tests share: a scratch directory to work in, a headless platform, a
// designer over it, and small file helpers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "designer/designer_state.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_files.h"

namespace designer_test {

// A fresh directory the test works in for its life (the designer's work files live in the
// current directory).
class ScratchDir : public testkit::ScratchDir {
 public:
  ScratchDir() : testkit::ScratchDir("kovar") {}

 private:
  testkit::CurrentDir here_{path()};
};

using testkit::fileExists;
using testkit::readFile;
using testkit::readLines;
using testkit::writeFile;

// A headless machine with a designer on it, for the tests of single operations.
struct Bench {
  HeadlessBackend backend;
  Platform platform{backend};
  std::ostringstream out;
  Designer d{platform, {}, out};
  std::vector<std::string> messages;

  Bench() {
    d.hooks.messageShown = [this](std::string_view t) { messages.emplace_back(t); };
    d.display.screenLines = 25;
    d.display.cellBudget = 1000;
  }
  bool saw(const std::string& text) const {
    for (const auto& m : messages)
      if (m == text) return true;
    return false;
  }
};

// The text of a screen row without trailing blanks.
inline std::string rowText(const Screen& s, int row) {
  std::string t = s.rowText(row);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

}  // namespace designer_test

namespace designer_test {

struct DbfFieldSpec {
  std::string name;
  char type;
  int length, decimals;
};

// A dBASE III table with these fields and no records.
inline std::string dbfBytes(const std::vector<DbfFieldSpec>& fields) {
  std::string b(32, '\0');
  b[0] = 0x03;
  b[1] = 126;
  b[2] = 1;
  b[3] = 1;
  int headerLength = 32 + 32 * static_cast<int>(fields.size()) + 1;
  int recordLength = 1;
  for (const auto& f : fields) recordLength += f.length;
  b[8] = static_cast<char>(headerLength & 0xFF);
  b[9] = static_cast<char>(headerLength >> 8);
  b[10] = static_cast<char>(recordLength & 0xFF);
  b[11] = static_cast<char>(recordLength >> 8);
  for (const auto& f : fields) {
    std::string d(32, '\0');
    for (size_t i = 0; i < f.name.size() && i < 10; ++i) d[i] = f.name[i];
    d[11] = f.type;
    d[16] = static_cast<char>(f.length);
    d[17] = static_cast<char>(f.decimals);
    b += d;
  }
  b += '\x0D';
  b += '\x1A';
  return b;
}

}  // namespace designer_test
