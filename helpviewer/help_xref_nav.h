#pragma once
// Moving the selection between the cross-references of the shown page. Indices are 1-based
// into the topic's list (text order); 0 means none.
#include <vector>

#include "helpviewer/help_pages.h"

int firstXrefOnPage(const std::vector<HelpXref>& xrefs, int page);
// Next or previous in text order, wrapping, stopping at the first on `page`.
int nextXref(const std::vector<HelpXref>& xrefs, int current, int page);
int previousXref(const std::vector<HelpXref>& xrefs, int current, int page);
// The same steps skipping the current row, then along the row reached towards the old column.
int xrefBelow(const std::vector<HelpXref>& xrefs, int current, int page);
int xrefAbove(const std::vector<HelpXref>& xrefs, int current, int page);
