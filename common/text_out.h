#pragma once
// Where a program's messages go: standard output or standard error in a program, a stream in a
// test. Not itself a C++ stream: a program linked with the C++ runtime that creates a stream
// starts its locale tables (about half a megabyte of memory), and an editor that writes a line
// of text in a whole session has no use for them.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

class TextOut {
 public:
  virtual ~TextOut() = default;
  virtual void write(std::string_view text) = 0;
  // False once a write has failed (a full disk behind a redirection, a closed pipe).
  virtual bool flush() { return true; }
  // Why, in words, after a failed flush.
  virtual std::string failure() const { return "write error"; }
  TextOut& operator<<(std::string_view text) {
    write(text);
    return *this;
  }
  TextOut& operator<<(char c) {
    write(std::string_view(&c, 1));
    return *this;
  }
};

// Through the C library's stdout or stderr, buffered as they are and flushed at exit.
class StdioTextOut : public TextOut {
 public:
  explicit StdioTextOut(std::FILE* f) : f_(f) {}
  void write(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), f_); }
  bool flush() override {
    errno = 0;
    if (std::fflush(f_) == 0 && !std::ferror(f_)) return true;
    if (!error_) error_ = errno ? errno : EIO;
    return false;
  }
  std::string failure() const override { return error_ ? std::strerror(error_) : "write error"; }

 private:
  std::FILE* f_;
  int error_ = 0;
};
