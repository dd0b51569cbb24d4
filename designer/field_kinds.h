#pragma once
// One table of field kinds: what each DBF type letter means to the designer. The canvas
// template, the initial value of the memory variable, the GET picture and the way the
// generated code reads and writes the field all come from here, for upper- and lower-case
// letters alike.
#include <string>
#include <string_view>

// How the generated screen code treats a field of the kind.
enum class FieldAccess {
  Get,       // an @ ... GET; REPLVARS stores it
  Memo,      // edited with MEMOEDIT() after READ; REPLVARS stores it
  ShowOnly,  // shown with @ ... SAY (an auto-increment number): never stored
  LoadOnly,  // binary data (pictures, OLE, blobs) and unknown letters: loaded, not shown, not stored
};

// What the canvas shows in the data area.
enum class CanvasTemplate { Chars, Number, Date, Logical, Memo, None };

// The value kind of the memory variable, which fixes its initial value.
enum class ValueKind { Character, Numeric, Date, Logical, Memo, None };

struct FieldKind {
  char letter;            // upper case; 0 for the kind of every letter the table lacks
  std::string_view what;  // a word for messages and documentation
  CanvasTemplate canvas;
  ValueKind value;
  FieldAccess access;
  bool keptInLayout;  // false: the layout file reads the letter as a title, option or box
};

// The kind of a type letter, case-folded; letters the table lacks get the "other" kind.
const FieldKind& fieldKind(char type);
// The letters of the table's rows, in table order.
std::string_view fieldKindLetters();

// The length of a character field: a DBF keeps lengths past 255 in the decimal count as the
// high byte (C 16 4 holds 1040 characters); other kinds have the width.
int valueLength(const FieldKind& kind, int width, int decimals);
// The initial value of a memory variable of the kind ("SPACE(20)", "0", "CTOD(\"\")", ".F.",
// "\"\"", "NIL").
std::string initialValue(const FieldKind& kind, int width, int decimals = 0);
// The PICTURE of the kind's GET for a field of `width` and `decimals` shown in `room`
// columns: a character field wider than its room scrolls ("@S30"). Empty: no picture.
std::string kindPicture(const FieldKind& kind, int width, int decimals, int room);
// The canvas template of a data area `areaWidth` columns wide (at most 40 characters).
std::string kindTemplate(const FieldKind& kind, int areaWidth, int decimals, int memoStyle);

// Memo kinds are edited with MEMOEDIT(); character kinds take a scrolling GET when wide.
bool isMemoKind(char type);
bool isCharacterKind(char type);
