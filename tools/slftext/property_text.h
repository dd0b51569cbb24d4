#pragma once
// A layout's field properties (NAME.SLP beside NAME.SLF) in slftext's output: after the
// layout's own lines as comments ("# field 1 NAME picture=..."), which --build passes over, so
// a diff of a layout shows its properties too; or alone, checked, for slftext NAME.SLP.
#include <string>
#include <vector>

#include "common/property_file.h"

// The companion of a layout path (".SLP" in the case the layout's extension has), "" for a
// path without extension.
std::string companionPropertyPath(const std::string& layoutPath);
// The lines of the file as it reads, each prefixed with `prefix`; bad lines go to `errors`.
std::string propertyLines(const std::string& text, const std::string& prefix,
                          std::vector<PropertyFileError>& errors);
