/*
 * Builds the names and xBase expressions that stand for layout fields: how a field is read, how it
 * is stored, and which memory variable holds it. Field names that are not valid identifiers are
 * looked up by FIELDPOS instead of being written after the arrow. memoryVariableNames starts from
 * baseVariableName and settles clashes across the whole layout.
 */
#include "designer/var_names.h"

#include <map>
#include <set>

#include "common/text_helpers.h"
#include "designer/screen_code_generator.h"
#include "designer/var_proc_generator.h"

namespace {

bool isAsciiLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isIdentChar(unsigned char c) {
  return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

// xBase names compare without case.
std::string key(std::string_view s) {
  return upperCase(s);
}

}  // namespace

// Letters are ASCII only and a digit may not come first, so "NO2" passes while "2NO" and "TEL-NO"
// fail.
bool isXbaseIdentifier(std::string_view name) {
  if (name.empty()) return false;
  const auto first = static_cast<unsigned char>(name[0]);
  if (!isAsciiLetter(first) && first != '_') return false;
  for (char c : name)
    if (!isIdentChar(static_cast<unsigned char>(c))) return false;
  return true;
}

// Areas 1 to 10 have the letters a to j, so 3 gives "c"; 12 gives "(12)". Alias 0 is treated as
// area 1.
std::string workAreaRef(uint8_t alias) {
  if (alias <= 1) return "a";
  if (alias <= 10) return std::string(1, static_cast<char>('a' + alias - 1));
  return "(" + std::to_string(alias) + ")";
}

std::string fieldReadExpr(const LayoutField& field) {
  const std::string area = workAreaRef(field.alias), name = field.name.str();
  if (isXbaseIdentifier(name)) return area + "->" + name;
  return area + "->(FIELDGET(FIELDPOS(" + xbaseString(name) + ")))";
}

std::string fieldStoreStatement(const LayoutField& field, const std::string& var) {
  const std::string area = workAreaRef(field.alias), name = field.name.str();
  if (isXbaseIdentifier(name)) return "REPLACE " + area + "->" + name + " WITH " + var;
  return area + "->(FIELDPUT(FIELDPOS(" + xbaseString(name) + "), " + var + "))";
}

std::string menuVariable(int menu) {
  return "nMenu" + std::to_string(menu);
}

// Replacing characters can make two fields alike: TEL-NO and TEL_NO in one area give the same
// name, which memoryVariableNames resolves.
std::string baseVariableName(const LayoutField& field) {
  std::string name(1, varPrefix(field.alias));
  for (char c : field.name.view()) name += isIdentChar(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

std::vector<std::string> memoryVariableNames(const Layout& L) {
  const int count = std::min<int>(L.fieldCount, kMaxFields);
  // Element 0 stays empty so that names[i] belongs to field i.
  std::vector<std::string> names(static_cast<size_t>(count) + 1);
  // Held in upper case, as key returns them, because the language ignores case.
  std::set<std::string> taken = {"GETLIST", "NCHOICE"};
  for (int m = 1; m <= kMaxMenus; ++m) taken.insert(key(menuVariable(m)));
  std::map<std::string, std::string> byField;  // work area and field name -> its variable
  for (int i = 1; i <= count; ++i) {
    const LayoutField& f = L.fields[i];
    const std::string fieldKey = workAreaRef(f.alias) + "->" + key(f.name.view());
    // A field placed more than once shares one variable.
    if (auto it = byField.find(fieldKey); it != byField.end()) {
      names[static_cast<size_t>(i)] = it->second;
      continue;
    }
    const std::string base = baseVariableName(f);
    std::string name = base;
    // The first holder keeps the plain name; later ones get _2, _3 and so on.
    for (int n = 2; taken.count(key(name)); ++n) name = base + "_" + std::to_string(n);
    taken.insert(key(name));
    byField[fieldKey] = name;
    names[static_cast<size_t>(i)] = name;
  }
  return names;
}
