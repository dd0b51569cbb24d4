// The help viewer's key tables, byte for byte as the viewer has always read them: a key
// named with keys:: must store the bytes the table matches (a Ctrl letter is its character).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "helpviewer/help_key_tables.h"

namespace {

std::string hexOf(const KeyTable& t) {
  std::string out;
  char two[3];
  for (size_t i = 0; i < keyTableUsed(t); ++i) {
    std::snprintf(two, sizeof two, "%02X", t.bytes[i]);
    out += two;
  }
  return out;
}

TEST(HelpKeyTables, TopicWindowBytes) {
  EXPECT_EQ(hexOf(topicWindowKeyTable()),
            "0300480202050202170203005003021803021A03030049040212040300510502030503004B060213"
            "0603004D07020407021B080300EE08020D090300680A0300470B0311120B03004F0C0311030C0300"
            "3B0D0300ED0D0300EF0E02091303000F14");
}

TEST(HelpKeyTables, IndexBytes) {
  EXPECT_EQ(hexOf(indexKeyTable()),
            "0300480202050202170203005003021803021A03030049040212040300510502030503004B060213"
            "0603004D07020407021B080300EE08020D090300470B0311120B03004F0C0311030C0300EF0E");
}

}  // namespace
