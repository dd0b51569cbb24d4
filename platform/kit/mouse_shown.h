#pragma once
// Shows the mouse cursor (when there is a mouse) for a scope and puts its old state back.
#include "platform/mouse.h"

namespace kit {

class MouseShown {
 public:
  explicit MouseShown(Mouse& mouse) : mouse_(mouse), was_(mouse.visible()) { mouse.show(); }
  ~MouseShown() {
    if (was_) mouse_.show();
    else mouse_.hide();
  }
  MouseShown(const MouseShown&) = delete;
  MouseShown& operator=(const MouseShown&) = delete;

 private:
  Mouse& mouse_;
  bool was_;
};

}  // namespace kit
