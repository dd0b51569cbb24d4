#pragma once
// Runs tavire on the headless platform with scripted keys, in a temporary directory.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editor/editor_test_support.h"
#include "editor/tavire.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

struct TavireRun {
  ScratchDir dir{"tavire"};
  HeadlessBackend backend;
  std::unique_ptr<Platform> platform = std::make_unique<Platform>(backend);
  std::ostringstream out, err;
  std::vector<std::string> captured;

  TavireLimits limits;
  int run(const std::vector<std::string>& args) {
    return runTavire(*platform, args, out, err, limits);
  }
  std::string path(const std::string& name) const { return dir.file(name); }
  // Records a screen row when the program next waits for a key.
  TavireRun& capture(int row) {
    backend.call([this, row] { captured.push_back(platform->screen.rowText(row)); });
    return *this;
  }
  TavireRun& keys(std::initializer_list<uint16_t> k) {
    backend.keys(k);
    return *this;
  }
  // Later input arrives this much later (virtual time), so no discard of waiting keys eats it.
  TavireRun& after(uint64_t ms) {
    backend.after(ms);
    return *this;
  }
  TavireRun& type(const std::string& s) {
    backend.type(s);
    return *this;
  }
};
