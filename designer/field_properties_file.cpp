/*
 * Carries field properties between the designer's table and the text file beside the layout.
 * Writing goes from the table through propertyFileOf to text and then to a replacing file; reading
 * parses the whole file and hands the lines to takePropertyFile, which matches them to the layout.
 * propertyMember is the single link between a file key and a struct member, so comparing, writing
 * and reading all follow kPropertyKeys. The layout must already be loaded when its properties are
 * read, because the lines are matched against its fields.
 */
#include "designer/field_properties_file.h"

#include "common/layout_file.h"
#include "common/text_helpers.h"
#include "platform/dos/replacing_file.h"

namespace {

// 1,048,576 bytes; a larger file is reported as a problem and none of it is taken.
constexpr size_t kMaxPropertyFile = 1 << 20;

std::string_view fieldName(const Layout& L, int f) {
  return L.fields[f].name.view();
}

}  // namespace

std::string& propertyMember(FieldProperties& p, std::string_view key) {
  if (key == "picture") return p.picture;
  if (key == "function") return p.functions;
  if (key == "valid") return p.valid;
  if (key == "when") return p.when;
  if (key == "rangelow") return p.rangeLow;
  if (key == "rangehigh") return p.rangeHigh;
  if (key == "colour") return p.colour;
  // A key that matches none of the names above also ends here, so a new property needs its own
  // line before this one.
  return p.message;
}

const std::string& propertyMember(const FieldProperties& p, std::string_view key) {
  // The cast only reuses the lookup above: nothing is written, and the result is const again.
  return propertyMember(const_cast<FieldProperties&>(p), key);
}

bool sameProperties(const FieldProperties& a, const FieldProperties& b) {
  for (std::string_view key : kPropertyKeys)
    if (propertyMember(a, key) != propertyMember(b, key)) return false;
  return true;
}

std::string propertyFileFor(Dos& dos, std::string_view layoutPath) {
  const PathParts parts = dos.splitPath(layoutPath);
  return parts.dir + parts.name + ".SLP";
}

PropertyFile propertyFileOf(const Layout& L, const LayoutProperties& properties) {
  PropertyFile file;
  file.areas = properties.areas;
  // Both bounds matter: beyond kMaxFields, of() would answer with the spare entry 0.
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f) {
    const FieldProperties& p = properties.of(f);
    if (p.empty()) continue;
    // Number and name are both stored, so a line can be recognised as stale once fields were
    // renumbered or renamed.
    FieldPropertyLine line{f, std::string(fieldName(L, f)), {}};
    for (std::string_view key : kPropertyKeys)
      if (!propertyMember(p, key).empty())
        line.values.emplace_back(std::string(key), propertyMember(p, key));
    file.fields.push_back(std::move(line));
  }
  return file;
}

void takePropertyFile(const Layout& L, const PropertyFile& file, LayoutProperties& properties,
                      std::vector<std::string>& problems) {
  properties.clear();
  properties.areas = file.areas;
  for (const FieldPropertyLine& line : file.fields) {
    // The number is tested first, so no name beyond fieldCount is looked up. Names match in either
    // case.
    if (line.field > L.fieldCount ||
        upperCase(std::string(fieldName(L, line.field))) != upperCase(line.name)) {
      problems.push_back("no field " + std::to_string(line.field) + " " + line.name.substr(0, 10) +
                         " in the layout");
      continue;
    }
    FieldProperties& p = properties.of(line.field);
    // Keys the line does not give stay empty, since the table was cleared above.
    for (const auto& [key, value] : line.values) propertyMember(p, key) = value;
  }
}

bool readLayoutProperties(Dos& dos, std::string_view layoutPath, const Layout& layout,
                          LayoutProperties& properties, std::vector<std::string>& problems) {
  properties.clear();
  const std::string name = propertyFileFor(dos, layoutPath);
  if (!dos.exists(name)) return true;
  const WholeFile whole = readWholeFile(dos, name, kMaxPropertyFile);
  if (!whole.read()) {
    problems.push_back(whole.tooLarge ? "too large to read" : "cannot be read");
    return false;
  }
  PropertyFile file;
  std::vector<PropertyFileError> errors;
  parsePropertyFile(
      std::string_view(reinterpret_cast<const char*>(whole.bytes.data()), whole.bytes.size()), file,
      errors);
  for (const PropertyFileError& e : errors)
    problems.push_back("line " + std::to_string(e.line) + ": " + e.message);
  // Lines that parsed are taken even when others had errors, so false can come with a partly
  // filled table.
  takePropertyFile(layout, file, properties, problems);
  return problems.empty();
}

bool writeLayoutProperties(Dos& dos, std::string_view layoutPath, const Layout& layout,
                           const LayoutProperties& properties, std::string& failure) {
  failure.clear();
  const std::string name = propertyFileFor(dos, layoutPath);
  const PropertyFile file = propertyFileOf(layout, properties);
  // Only field lines count here: work areas alone do not create a file.
  if (file.fields.empty() && !dos.exists(name)) return true;
  const std::string text = propertyFileText(file);
  ReplacingFile out(dos);
  // The steps stop at the first failure, so commit is reached only after the whole text was
  // written.
  if (out.create(name) && out.write(text) && out.commit()) return true;
  failure = out.failure();
  return false;
}
