#pragma once
// Names in the generated code: the memory variable of each field and the way the field itself
// is reached in its work area. A field whose name is an xBase identifier is "a->NAME"; any
// other name (a hyphen, a leading digit, a blank, a letter beyond ASCII) is reached through
// FIELDGET(FIELDPOS("NAME")) and FIELDPUT, and its variable gets a valid name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/layout.h"

bool isXbaseIdentifier(std::string_view name);
// The work area of an alias number as the code names it: 1..10 (0 is the first) by their
// letters a..j, from 11 on as "(11)" (the letters past J are no work areas in every xBase).
std::string workAreaRef(uint8_t alias);
// "a->NAME", or a->(FIELDGET(FIELDPOS("MARKER-CO"))).
std::string fieldReadExpr(const LayoutField& field);
// "REPLACE a->NAME WITH aNAME", or a->(FIELDPUT(FIELDPOS("MARKER-CO"), aMARKER_CO)).
std::string fieldStoreStatement(const LayoutField& field, const std::string& var);

// The memory variables of fields 1..fieldCount (entry 0 unused): the prefix letter of the
// field's database and its name, with "_" for each character no identifier takes. The same
// field (work area and name) has one variable wherever it stands; different fields never share
// one, nor take a name the screen code uses itself (GetList, the menu variables): such a name
// gets "_2", "_3", ...
std::vector<std::string> memoryVariableNames(const Layout& layout);
// The variable of a field alone: its prefix letter and name, "_" for what no identifier takes.
// Harbour takes names of 63 characters, so none is ever shortened (the longest is 11, and a
// suffix).
std::string baseVariableName(const LayoutField& field);
// The public variable that keeps the choice of menu m.
std::string menuVariable(int menu);
