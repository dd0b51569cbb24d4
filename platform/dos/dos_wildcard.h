#pragma once
// DOS wildcard matching, case-insensitive: "*" any run, "?" one character (or none at the
// end of the name or before a dot), "X.*" also matches "X", "X." only names without a dot.
#include <string_view>

bool dosWildcardMatch(std::string_view pattern, std::string_view name);
bool dosHasWildcards(std::string_view pattern);
