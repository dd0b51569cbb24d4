#pragma once
// Screen code: for every screen a function SCREENs() that paints the screen and reads its
// fields into the variables of the variable procedures: @ SAY for prompts and titles,
// @ GET ... PICTURE in screen order for data areas, @ TO for boxes, MEMOEDIT() in a frame for
// memos after READ, then @ PROMPT and MENU TO for each menu; it returns the last menu's choice.
// Colours come from the layout, SETMODE() sets a 43 or 50 line screen, and MEMVAR and a GetList
// of its own keep it free of warnings with -w3 -es2.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "designer/designer_state.h"
#include "designer/field_properties.h"
#include "designer/var_proc_generator.h"

// The properties of field i, or none (the field as its kind gives it).
using FieldPropertiesLookup = std::function<const FieldProperties*(int field)>;

// The lines of the whole file (without line ends).
std::vector<std::string> screenCodeLines(const Designer& d,
                                         const FieldPropertiesLookup& propsOf = {});
// Writes them to `out` (lines end in CR LF).
void generateScreenCode(const Designer& d, ProcFile& out,
                        const FieldPropertiesLookup& propsOf = {});
// The @ ... GET line of field i with the memory variable `var` (an @ ... SAY for a kind that is
// shown, not edited; "" for a field with no data area on screen or a kind that is not shown):
// the kind's PICTURE (a scrolling one for a character field wider than its data area) and the
// layout's field colour, with what `props` sets over them: its picture replaces the kind's, its
// functions go first, VALID, WHEN, RANGE, COLOR and MESSAGE clauses in @ ... GET syntax.
std::string fieldGetLine(const Designer& d, int i, const std::string& var,
                         const FieldProperties* props = nullptr);
// The PICTURE of field i's GET (or SAY): the kind's, with what `props` sets over it; "" for none.
std::string fieldPicture(const Designer& d, int i, const FieldProperties* props = nullptr);
// An xBase string expression for any text: quoted with a delimiter the text lacks, pieces
// joined with + and CHR() where none fits, for control characters and for "&" (a macro).
std::string xbaseString(std::string_view text);
