/*
 * Checks where the message box stands, how long it waits and what it leaves behind, on a simulated
 * display and clock. Where a test looks at the box itself, it hooks a callback into the wait,
 * copies what it needs into locals and asserts on them after the call, when the box is already
 * gone. Keys and clicks are scheduled on the backend's clock before the call, so elapsed times can
 * be checked to the millisecond.
 */
#include "common/message_box.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_backend.h"
#include "platform/kit/kit.h"
#include "platform/platform.h"

namespace {

struct MessageBoxTest : ::testing::Test {
  HeadlessBackend backend;
  Platform platform{backend};
  kit::Kit kit{platform};
  DesignerSettings settings;

  MessageBoxTest() {
    platform.mouse.reset();
    // Neighbouring cells differ, so a part of the screen put back in the wrong place shows up in
    // the snapshot comparison.
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c)
        platform.screen.put(r, c, static_cast<uint8_t>('a' + (r + c) % 26), 0x1F);
  }
  // Runs fn when the box is up (at the first poll).
  void whileShown(std::function<void()> fn) { backend.call(std::move(fn)); }
};

TEST_F(MessageBoxTest, TwentyFourCharactersFromColumn28To53OnRows21To23) {
  const std::string text = "Reading Input from Text.";  // 24 characters
  ASSERT_EQ(text.size(), 24u);
  Screen shown;
  whileShown([&] { shown = platform.screen; });
  auto before = platform.screen.snapshot();
  showMessage(kit, settings, text, 500, true);
  // With 24 characters the left edge is 40 - 12 = 28 and the right edge 28 + 24 + 1 = 53; the text
  // starts one column inside the frame, at 29.
  EXPECT_EQ(shown.cell(21, 28).ch, 0xDA);
  EXPECT_EQ(shown.cell(21, 53).ch, 0xBF);
  EXPECT_EQ(shown.cell(23, 28).ch, 0xC0);
  EXPECT_EQ(shown.cell(23, 53).ch, 0xD9);
  EXPECT_NE(shown.cell(21, 27).ch, 0xC4);
  EXPECT_NE(shown.cell(21, 54).ch, 0xC4);
  EXPECT_EQ(shown.cell(20, 28).attr, 0x1F);
  EXPECT_EQ(shown.cell(24, 28).attr, 0x1F);
  EXPECT_EQ(shown.read(22, 29, 24), text);
  EXPECT_EQ(shown.cell(22, 29).attr, settings.messageColours[1]);
  EXPECT_EQ(shown.cell(21, 28).attr, settings.messageColours[2]);
  // Gone again, the screen as it was.
  EXPECT_EQ(platform.screen.snapshot(), before);
}

TEST_F(MessageBoxTest, StaysTimeTimesFactorLessOneMilliseconds) {
  struct {
    uint16_t time;
    uint8_t factor;
    uint64_t ms;
  } cases[] = {{500, 2, 999}, {1000, 2, 1999}, {500, 1, 499}, {1, 1, 0}, {0, 2, 0}};
  // The wait takes time x factor - 1 steps of one millisecond: 500 x 2 gives 999, 1 x 1 gives 0,
  // and 0 x 2 gives -1, which the loop treats as no step.
  for (const auto& c : cases) {
    settings.messageTimeFactor = c.factor;
    uint64_t start = backend.nowMs();
    showMessage(kit, settings, "Invalid filename", c.time, true);
    EXPECT_EQ(backend.nowMs() - start, c.ms) << c.time << " x " << c.factor;
  }
}

TEST_F(MessageBoxTest, AKeyEndsTheWaitAndIsConsumed) {
  // The second key is there to be read after the call: if the box left 'x' in the queue, readKey
  // would return it instead of 'y'.
  backend.at(100).key(keys::charKey('x')).after(5000).key(keys::charKey('y'));
  showMessage(kit, settings, "Invalid number", 500, true);
  EXPECT_LE(backend.nowMs(), 101u);
  EXPECT_EQ(platform.keyboard.readKey(), keys::charKey('y'));
}

TEST_F(MessageBoxTest, WithoutStopOnKeyTheKeyWaits) {
  backend.at(100).key(keys::charKey('x'));
  showMessage(kit, settings, "Please wait", 500, false);
  // The loop skips its polling when stopOnKey is false, so the key at 100 ms neither shortens the
  // wait nor leaves the queue.
  EXPECT_EQ(backend.nowMs(), 999u);
  EXPECT_EQ(platform.keyboard.readKey(), keys::charKey('x'));
}

TEST_F(MessageBoxTest, AMouseClickEndsTheWaitAndIsConsumed) {
  backend.at(50).click(10, 10, 1).after(5000).key(keys::Enter);
  showMessage(kit, settings, "Error !", 500, true);
  EXPECT_LT(backend.nowMs(), 100u);
  EXPECT_FALSE(platform.mouse.clickPending());
  // Enter is the next event to arrive, so the click was not left over for the caller.
  EXPECT_EQ(platform.readKeyOrButton(), keys::Enter);
}

TEST_F(MessageBoxTest, MonochromeIgnoresTheConfiguredColours) {
  settings.monoColours = true;
  // Values unlike the expected 0x70 and 0x7F, so a configured colour that slips through fails the
  // test.
  settings.messageColours[1] = 0x4F;
  settings.messageColours[2] = 0x4E;
  Cell text, frame;
  whileShown([&] {
    text = platform.screen.cell(22, 39);  // 5 characters: the box spans columns 38 to 44
    frame = platform.screen.cell(21, 38);
  });
  showMessage(kit, settings, "Error", 500, true);
  EXPECT_EQ(text, (Cell{'E', 0x70}));
  EXPECT_EQ(frame.attr, 0x7F);
}

TEST_F(MessageBoxTest, CursorAndMouseCursorComeBack) {
  platform.screen.setCursor(7, 9);
  platform.mouse.show();
  // Starts as true so that the test fails if the callback never runs.
  bool mouseDuring = true;
  whileShown([&] { mouseDuring = platform.mouse.visible(); });
  showMessage(kit, settings, "Hello", 10, true);
  EXPECT_FALSE(mouseDuring);
  EXPECT_TRUE(platform.mouse.visible());
  EXPECT_EQ(platform.screen.cursorRow(), 7);
  EXPECT_EQ(platform.screen.cursorCol(), 9);
}

TEST_F(MessageBoxTest, LongTextsAreCutToStayOnScreen) {
  const std::string text(100, 'L');
  Screen shown;
  whileShown([&] { shown = platform.screen; });
  showMessage(kit, settings, text, 10, true);
  // Cut to 78 characters, the box gets left edge 40 - 39 = 1 and right edge 1 + 78 + 1 = 80, the
  // full width.
  EXPECT_EQ(shown.cell(21, 1).ch, 0xDA);
  EXPECT_EQ(shown.cell(21, 80).ch, 0xBF);
  EXPECT_EQ(shown.read(22, 2, 78), std::string(78, 'L'));
}

TEST_F(MessageBoxTest, WorksOverOtherWindowsAndWithAKitOfItsOwn) {
  kit::WindowSpec s;
  s.left = 20;
  s.top = 18;
  s.right = 60;
  s.bottom = 24;
  kit::WindowHandle w = kit.openWindow(s);
  // Taken with the window open: the box of 13 characters covers columns 34 to 48 inside it, and
  // closing must bring back the window's contents, not the letters beneath.
  auto before = platform.screen.snapshot();
  showMessage(kit, settings, "Over a window", 10, true);
  EXPECT_EQ(platform.screen.snapshot(), before);
  EXPECT_EQ(kit.top(), w.get());
  showMessage(platform, settings, "Own kit", 10, true);
  EXPECT_EQ(platform.screen.snapshot(), before);
}

// Steers showMessage into its standard error branch.
struct NoDisplayBackend : HeadlessBackend {
  bool hasDisplay() override { return false; }
};

TEST(MessageBoxBatch, WithoutADisplayTheTextGoesToStandardError) {
  NoDisplayBackend backend;
  Platform platform(backend);
  DesignerSettings settings;
  auto before = platform.screen.snapshot();
  ::testing::internal::CaptureStderr();
  showMessage(platform, settings, "Screen Layout File not found", 500, true);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Screen Layout File not found\n");
  // That branch returns before the wait, so the time of 500 costs nothing.
  EXPECT_EQ(backend.nowMs(), 0u);
  EXPECT_EQ(platform.screen.snapshot(), before);
}

}  // namespace

namespace {

// On a terminal shorter than the screen the view follows the cursor, or else the top window:
// the box hides the cursor while it stands, so the view shows the box wherever the cursor was.
TEST_F(MessageBoxTest, TheCursorStepsAsideSoTheViewShowsTheBox) {
  platform.screen.setLines(50);
  // Row 50 is far below the box, so a view that followed the cursor would miss rows 21 to 23.
  platform.screen.setCursor(50, 10);
  bool hidden = false;
  int activeTop = 0, activeBottom = 0;
  whileShown([&] {
    hidden = platform.screen.cursorHidden();
    activeTop = platform.screen.activeTop();
    activeBottom = platform.screen.activeBottom();
  });
  const uint8_t start = platform.screen.cursorStart(), end = platform.screen.cursorEnd();
  showMessage(kit, settings, "No Menus available", 500, true);
  EXPECT_TRUE(hidden);
  EXPECT_EQ(activeTop, 21);
  EXPECT_EQ(activeBottom, 23);
  EXPECT_EQ(platform.screen.cursorStart(), start);
  EXPECT_EQ(platform.screen.cursorEnd(), end);
  EXPECT_EQ(platform.screen.cursorRow(), 50);
}

}  // namespace
