#pragma once
// A TextOut onto a C++ stream: what tests and programs that already hold a stream pass.
#include <ostream>

#include "common/text_out.h"

class StreamTextOut : public TextOut {
 public:
  explicit StreamTextOut(std::ostream& s) : s_(s) {}
  void write(std::string_view text) override { s_ << text; }
  void flush() override { s_.flush(); }

 private:
  std::ostream& s_;
};
