/*
 * Gives each kit test its own headless platform and kit, so a test can queue input on the backend,
 * run kit code and read the screen back.
 */
#pragma once
// A headless platform with a kit, for the kit's tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/kit/kit.h"
#include "platform/platform.h"

namespace kit {

struct KitFixture : ::testing::Test {
  // The order matters: the platform is built on the backend and the kit on the platform, and
  // destruction runs the other way.
  HeadlessBackend backend;
  Platform platform{backend};
  Kit kit{platform};

  KitFixture() { platform.mouse.reset(); }

  Screen& screen() { return platform.screen; }
  std::string row(int r) { return screen().rowText(r); }
  // A busy background so that every restore mistake shows.
  void fillPattern() {
    // Neighbouring cells differ in letter and attribute, so cells put back one row or column off
    // are noticed.
    for (int r = 1; r <= screen().lines(); ++r)
      for (int c = 1; c <= screen().columns(); ++c)
        screen().put(r, c, static_cast<uint8_t>('A' + (r * 7 + c) % 26),
                     static_cast<uint8_t>((r + c) % 15 + 1));
  }
  static WindowSpec shape(int l, int t, int r, int b, std::string header = "",
                          bool shadow = false) {
    WindowSpec s;
    s.left = l;
    s.top = t;
    s.right = r;
    s.bottom = b;
    s.header = std::move(header);
    s.shadow = shadow;
    s.windowAttr = 0x1F;
    s.frameAttr = 0x1E;
    s.headerAttr = 0x4F;
    return s;
  }
};

}  // namespace kit
