// tavire's keys, written with key names, land in the tables as the bare key words did.
#include "editor/editor_keys.h"

#include <gtest/gtest.h>

#include "editor/memo_engine.h"
#include "editor/tavire_program.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

TEST(EditorKeys, TavireKeysLandAsTheBareWordsPutThem) {
  HeadlessBackend backend;
  Platform platform(backend);
  EditorState state;
  MemoEngine engine(platform, state);
  bindTavireKeys(engine);

  // The default table with the save and quit keys as they were bound by their key words.
  KeyTable expected = defaultEditorKeyTable();
  ASSERT_TRUE(BindKeys(expected, KeyTable::kCapacity, tavire_cmd::SaveContinue, 2, 0x250B, 0x1F13));
  ASSERT_TRUE(BindKeys(expected, KeyTable::kCapacity, tavire_cmd::SaveContinue, 1, 0x3C00));
  ASSERT_TRUE(BindKeys(expected, KeyTable::kCapacity, tavire_cmd::SaveExit, 2, 0x250B, 0x2D18));
  ASSERT_TRUE(BindKeys(expected, KeyTable::kCapacity, tavire_cmd::SaveExit, 1, 0x3B00));
  ASSERT_TRUE(BindKeys(expected, KeyTable::kCapacity, tavire_cmd::Quit, 2, 0x250B, 0x1011));
  ASSERT_TRUE(BindKeys(expected, KeyTable::kCapacity, tavire_cmd::Quit, 1, 0x3E00));
  EXPECT_EQ(engine.KeyTable.bytes, expected.bytes);
  // Three ^K pairs, F2 and F4 are added; F1 (save and leave in tavire) keeps the default
  // table's slot.
  EXPECT_EQ(keyTableUsed(engine.KeyTable), 191u + 3 * 4 + 2 * 4);
  EXPECT_GT(keyTableEntries(engine.extraKeys), 20);
}
