#pragma once
// A headless backend that keeps the text of every screen the program presented, so a test
// can ask whether a message was ever shown.
#include <string>

#include "platform/headless/headless_backend.h"

namespace faults {

class RecordingBackend : public HeadlessBackend {
 public:
  void present(const Screen& screen, const MouseCursorCell& mouseCursor) override {
    HeadlessBackend::present(screen, mouseCursor);
    std::string text;
    for (int r = 1; r <= screen.lines(); ++r) text += screen.rowText(r) + "\n";
    if (text != last_) shown += text;
    last_ = text;
  }
  std::string shown;  // every distinct screen, one after the other

 private:
  std::string last_;
};

}  // namespace faults
