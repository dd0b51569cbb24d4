#pragma once
// Splits a decompressed topic into pages of a fixed number of rows and finds its
// cross-references, so any page can be drawn alone.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "helpviewer/help_style_stack.h"

constexpr int kMaxHelpPages = 99;
constexpr int kMaxHelpXrefs = 100;

struct HelpPage {
  size_t firstByte = 0;
  StyleStack styles;        // in force at the first byte
  int xrefsBefore = 0;      // cross-references that start on earlier pages
  bool inXrefText = false;  // a reference text runs on from the page before
};

struct HelpXref {
  int page = 1;         // 1-based
  int row = 1;          // within the page, 1-based
  int column = 1;       // within the text area, 1-based
  size_t startPos = 0;  // of its start byte
  size_t textPos = 0;
  size_t textLength = 0;
  uint16_t target = 0;  // 0: the index
};

struct PagedTopic {
  std::vector<HelpPage> pages;  // at least one when paging succeeded
  std::vector<HelpXref> xrefs;  // in text order, at most kMaxHelpXrefs
};

// False when the text cannot be shown: a cross-reference cut off by the end of the text, or
// a text that was truncated before its end byte. `rows` is the number of text rows per page.
bool pageTopic(const uint8_t* text, size_t size, bool truncated, int rows, PagedTopic& out);

// One cell of a drawn page.
struct HelpCell {
  int row = 1, column = 1;  // within the text area
  uint8_t ch = ' ';
  uint8_t style = 0;  // top of the style stack (0 normal, 1..3, kXrefStyle)
  int xref = 0;       // 1-based cross-reference whose text this is (0: none)
};

// The characters of page `page` (1-based) that fall within `rows` rows and `columns`
// columns; characters past the last column are cut.
std::vector<HelpCell> renderPage(const uint8_t* text, size_t size, const PagedTopic& topic,
                                 int page, int rows, int columns);
