#pragma once
// A TextOut onto a C++ stream: what tests and programs that already hold a stream pass.
#include <cerrno>
#include <cstring>
#include <ostream>

#include "common/text_out.h"

class StreamTextOut : public TextOut {
 public:
  explicit StreamTextOut(std::ostream& s) : s_(s) {}
  void write(std::string_view text) override { s_ << text; }
  bool flush() override {
    errno = 0;
    if (s_.flush()) return true;
    if (!error_) error_ = errno ? errno : EIO;
    return false;
  }
  std::string failure() const override { return std::strerror(error_ ? error_ : EIO); }

 private:
  std::ostream& s_;
  int error_ = 0;
};
