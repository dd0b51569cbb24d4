#pragma once
// NAME.SLP beside NAME.SLF: the layout's field properties, read with the layout and written
// with it through the suite's safe replacement.
#include <string>
#include <string_view>
#include <vector>

#include "common/layout.h"
#include "common/property_file.h"
#include "designer/field_properties_table.h"
#include "platform/dos/dos.h"

// The companion's name: the layout's directory and base name with ".SLP".
std::string propertyFileFor(Dos& dos, std::string_view layoutPath);

// Both ways between the designer's table and the file's lines.
PropertyFile propertyFileOf(const Layout& layout, const LayoutProperties& properties);
// Lines for fields the layout does not hold (a number beyond fieldCount, a name that differs)
// are left out and named in `problems`.
void takePropertyFile(const Layout& layout, const PropertyFile& file, LayoutProperties& properties,
                      std::vector<std::string>& problems);

// Reads the companion of `layoutPath` into `properties` (cleared first). No file: nothing, and
// true. A file that cannot be read, or lines left out, give `problems` (one text each).
bool readLayoutProperties(Dos& dos, std::string_view layoutPath, const Layout& layout,
                          LayoutProperties& properties, std::vector<std::string>& problems);
// Writes the companion of `layoutPath` when there is something to keep, or when one exists
// already (it is rewritten, so an emptied table leaves no stale properties). False when the
// write failed; `failure` then says why.
bool writeLayoutProperties(Dos& dos, std::string_view layoutPath, const Layout& layout,
                           const LayoutProperties& properties, std::string& failure);

// The value of a property by its file key; every key of kPropertyKeys has one.
std::string& propertyMember(FieldProperties& p, std::string_view key);
const std::string& propertyMember(const FieldProperties& p, std::string_view key);
bool sameProperties(const FieldProperties& a, const FieldProperties& b);
