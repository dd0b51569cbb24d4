#include "designer/work_areas.h"

#include <map>

#include "common/text_helpers.h"
#include "designer/var_names.h"

namespace {

// "CUSTOMER.DBF" for "#ALIASCUST = CUSTOMER.DBF" when the alias is CUST (case ignored).
std::string aliasFile(const std::vector<std::string>& lines, const std::string& alias) {
  for (const std::string& line : lines) {
    std::string t = trim(line);
    if (upperCase(t).rfind("#ALIAS", 0) != 0) continue;
    t = t.substr(6);
    size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    if (upperCase(trim(t.substr(0, eq))) == upperCase(alias)) return trim(t.substr(eq + 1));
  }
  return {};
}

}  // namespace

int fieldWorkArea(const LayoutField& field) {
  return field.alias <= 1 ? 1 : field.alias;
}

std::vector<WorkArea> layoutWorkAreas(const Layout& L, const std::vector<std::string>& dbfilesLines,
                                      const std::vector<WorkAreaLine>& kept,
                                      const std::string& baseName) {
  // Per area, the first alias number (not 0) its fields have.
  std::map<int, int> aliasOf;
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f) {
    const LayoutField& field = L.fields[f];
    if (field.screen == 0 || field.screen > L.screenCount) continue;
    int area = fieldWorkArea(field);
    auto [it, added] = aliasOf.emplace(area, field.alias);
    if (!added && it->second == 0) it->second = field.alias;
  }
  std::vector<WorkArea> out;
  bool baseTaken = false;
  for (const auto& [area, alias] : aliasOf) {
    WorkArea w;
    w.area = area;
    w.ref = workAreaRef(static_cast<uint8_t>(area));
    if (alias >= 1 && static_cast<size_t>(alias) <= dbfilesLines.size()) {
      w.alias = trim(dbfilesLines[static_cast<size_t>(alias - 1)]);
      if (upperCase(w.alias).rfind("#ALIAS", 0) == 0) w.alias.clear();
      if (!w.alias.empty()) {
        w.file = aliasFile(dbfilesLines, w.alias);
        if (w.file.empty()) {
          w.file = w.alias + ".DBF";
          // A DBF input's directory: the lister named the aliases after its files.
          if (!trim(L.dbfDirectory).empty()) w.file = trim(L.dbfDirectory) + "/" + w.file;
        }
      }
    }
    if (w.file.empty())
      for (const WorkAreaLine& k : kept)
        if (k.area == area) {
          w.alias = k.alias;
          w.file = k.file;
        }
    if (w.file.empty() && alias >= 1 && alias <= kMaxDbfFiles && !L.dbfNames[alias].empty()) {
      w.alias = upperCase(L.dbfNames[alias].str());
      w.file = L.dbfDirectory.str() + (trim(L.dbfDirectory).empty() ? "" : "/") +
               L.dbfNames[alias].str() + ".DBF";
    }
    if (w.file.empty()) {
      // One table for the areas nothing names would open one file twice; the others get a
      // name of their own to be changed.
      w.file = (baseTaken ? baseName + std::to_string(area) : baseName) + ".DBF";
      baseTaken = true;
      w.guessed = true;
    }
    out.push_back(std::move(w));
  }
  return out;
}
