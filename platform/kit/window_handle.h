#pragma once
// A kit window owned by whoever holds the handle; resetting the handle takes the window
// off the screen (putting back what it covered) and disposes of it.
#include <memory>

namespace kit {
class Window;
struct WindowDeleter {
  void operator()(Window* w) const;
};
using WindowHandle = std::unique_ptr<Window, WindowDeleter>;
}  // namespace kit
