// SIGHUP or SIGTERM with unsaved text: the text goes to an emergency file beside the file,
// never over it, and the next session is told. (The real signal path is tried in tmux.)
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "editor/editor_test_support.h"
#include "editor/tavire_test_run.h"
#include "platform/keys.h"

namespace {

// Runs tavire on `file` with the script so far, then SIGTERM; the line it told.
std::string endBySignal(TavireRun& t, const std::string& file, int sig = SIGTERM) {
  t.backend.call([&t, sig] { t.backend.endSignal = sig; });
  t.keys({keys::Right});  // the next wait hears of it
  t.backend.allowUnreachedSteps();
  try {
    t.run({t.path(file)});
  } catch (const HeadlessEndedBySignal& e) {
    EXPECT_EQ(e.signal, sig);
    return e.message;
  }
  ADD_FAILURE() << "tavire did not end by the signal";
  return {};
}

TEST(TavireEmergency, UnsavedTextGoesBesideTheFile) {
  TavireRun t;
  writeFile(t.path("NOTES.TXT"), "first\r\n\x1A");
  t.type("typed ");  // still on the line being edited: it counts too
  const std::string told = endBySignal(t, "NOTES.TXT");
  EXPECT_EQ(told, "tavire: unsaved text of " + t.path("NOTES.TXT") + " written to " +
                      t.path("NOTES.TXT.save"));
  EXPECT_EQ(readFile(t.path("NOTES.TXT")), "first\r\n\x1A");
  EXPECT_EQ(readFile(t.path("NOTES.TXT.save")).substr(0, 11), "typed first");
}

TEST(TavireEmergency, AnEarlierEmergencyFileIsKeptAndTold) {
  TavireRun t;
  writeFile(t.path("N.TXT"), "abc\r\n\x1A");
  writeFile(t.path("N.TXT.save"), "older work");
  t.capture(1).type("x");
  const std::string told = endBySignal(t, "N.TXT", SIGHUP);
  EXPECT_NE(told.find("written to " + t.path("N.TXT.save.1")), std::string::npos) << told;
  EXPECT_EQ(readFile(t.path("N.TXT.save")), "older work");
  EXPECT_EQ(readFile(t.path("N.TXT.save.1")).substr(0, 4), "xabc");
  ASSERT_EQ(t.captured.size(), 1u);
  EXPECT_EQ(t.captured[0].find(t.path("N.TXT.save") + " holds unsaved text of an earlier session"),
            0u)
      << t.captured[0];
}

TEST(TavireEmergency, NothingUnsavedLeavesNoFile) {
  TavireRun t;
  writeFile(t.path("C.TXT"), "calm\r\n\x1A");
  EXPECT_EQ(endBySignal(t, "C.TXT"), "");
  EXPECT_FALSE(std::filesystem::exists(t.path("C.TXT.save")));
}

TEST(TavireEmergency, ViewModeNeverWrites) {
  TavireRun t;
  writeFile(t.path("V.TXT"), "view\r\n\x1A");
  t.backend.call([&t] { t.backend.endSignal = SIGTERM; });
  t.keys({keys::Right});
  t.backend.allowUnreachedSteps();
  EXPECT_THROW(t.run({t.path("V.TXT"), "V"}), HeadlessEndedBySignal);
  EXPECT_FALSE(std::filesystem::exists(t.path("V.TXT.save")));
}

// A file the user may not write says so as it opens (root may write anything: skipped).
TEST(TavireEmergency, ReadOnlyFileSaysSoAtOnce) {
  if (geteuid() == 0) GTEST_SKIP() << "root can write a read-only file";
  TavireRun t;
  writeFile(t.path("RO.TXT"), "locked\r\n\x1A");
  std::filesystem::permissions(t.path("RO.TXT"), std::filesystem::perms::owner_read);
  t.capture(1).keys({keys::Esc});
  t.run({t.path("RO.TXT")});
  ASSERT_EQ(t.captured.size(), 1u);
  EXPECT_EQ(t.captured[0].find("read-only: " + t.path("RO.TXT") + " cannot be written"), 0u)
      << t.captured[0];
}

}  // namespace
