#include "designer/field_kinds.h"

#include <algorithm>
#include <array>

namespace {

using A = FieldAccess;
using T = CanvasTemplate;
using V = ValueKind;

// The letters a DBF header may hold (dBASE, FoxPro, Clipper, Harbour). T, Y, Z and X cannot be
// kept: the layout file marks titles, options and boxes with them in the field's type byte.
constexpr std::array kKinds = {
    FieldKind{'C', "character", T::Chars, V::Character, A::Get, true},
    FieldKind{'V', "varchar", T::Chars, V::Character, A::Get, true},
    FieldKind{'N', "numeric", T::Number, V::Numeric, A::Get, true},
    FieldKind{'F', "float", T::Number, V::Numeric, A::Get, true},
    FieldKind{'I', "integer", T::Number, V::Numeric, A::Get, true},
    FieldKind{'B', "double", T::Number, V::Numeric, A::Get, true},
    FieldKind{'O', "double", T::Number, V::Numeric, A::Get, true},
    FieldKind{'+', "auto-increment", T::Number, V::Numeric, A::ShowOnly, true},
    FieldKind{'D', "date", T::Date, V::Date, A::Get, true},
    FieldKind{'L', "logical", T::Logical, V::Logical, A::Get, true},
    FieldKind{'M', "memo", T::Memo, V::Memo, A::Memo, true},
    FieldKind{'G', "general", T::None, V::None, A::LoadOnly, true},
    FieldKind{'P', "picture", T::None, V::None, A::LoadOnly, true},
    FieldKind{'W', "blob", T::None, V::None, A::LoadOnly, true},
    FieldKind{'Q', "varbinary", T::None, V::None, A::LoadOnly, true},
    FieldKind{'@', "timestamp", T::None, V::None, A::LoadOnly, true},
    FieldKind{'0', "null flags", T::None, V::None, A::LoadOnly, true},
    FieldKind{'T', "time", T::None, V::None, A::LoadOnly, false},
    FieldKind{'Y', "currency", T::None, V::None, A::LoadOnly, false},
    FieldKind{'Z', "object", T::None, V::None, A::LoadOnly, false},
    FieldKind{'X', "object", T::None, V::None, A::LoadOnly, false},
    FieldKind{0, "other", T::None, V::None, A::LoadOnly, true},
};

char folded(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string times(int n, char c) {
  return std::string(static_cast<size_t>(std::max(0, n)), c);
}

}  // namespace

const FieldKind& fieldKind(char type) {
  const char c = folded(type);
  for (const FieldKind& k : kKinds)
    if (k.letter == c && c != 0) return k;
  return kKinds.back();
}

std::string_view fieldKindLetters() {
  static const std::string letters = [] {
    std::string s;
    for (const FieldKind& k : kKinds)
      if (k.letter != 0) s += k.letter;
    return s;
  }();
  return letters;
}

int valueLength(const FieldKind& kind, int width, int decimals) {
  if (kind.value != V::Character) return width;
  return std::max(0, width) + 256 * std::max(0, decimals);
}

std::string initialValue(const FieldKind& kind, int width, int decimals) {
  switch (kind.value) {
    case V::Character: return "SPACE(" + std::to_string(valueLength(kind, width, decimals)) + ")";
    case V::Numeric: return "0";
    case V::Date: return "CTOD(\"\")";
    case V::Logical: return ".F.";
    case V::Memo: return "\"\"";
    case V::None: return "NIL";
  }
  return "NIL";
}

std::string kindPicture(const FieldKind& kind, int width, int decimals, int room) {
  switch (kind.value) {
    case V::Character: {
      // A field wider than the room it has on the row scrolls inside that room; the GET never
      // takes fewer characters than the field holds, which would cut its value.
      const int length = valueLength(kind, width, decimals);
      if (room > 0 && length > room) return "@S" + std::to_string(room);
      return times(length, 'X');
    }
    case V::Numeric: {
      if (decimals <= 0) return times(width, '#');
      // An N(w,d) value has w - d - 1 places before the point; a width too small for its
      // decimals (an inconsistent input line) still gets the point and the decimals.
      return times(width - decimals - 1, '#') + "." + times(decimals, '#');
    }
    case V::Date: return "@D";
    case V::Logical: return "L";
    default: return "";
  }
}

std::string kindTemplate(const FieldKind& kind, int areaWidth, int decimals, int memoStyle) {
  const int w = std::max(0, areaWidth);
  std::string t;
  switch (kind.canvas) {
    case T::Number: {
      t = times(w, '#');
      // The point sits where the numeric value has it; a float keeps no point on the canvas.
      const int pos = w - decimals;  // 1-based position of the point
      if (kind.letter != 'F' && decimals > 0 && pos >= 1) t[static_cast<size_t>(pos - 1)] = '.';
      break;
    }
    case T::Chars: t = times(w, 'X'); break;
    case T::Date: t = "@D"; break;
    case T::Logical: t = ".F."; break;
    case T::Memo: t = memoStyle == 3 ? times(w, 'X') : std::string(" "); break;
    case T::None: break;
  }
  if (t.size() > 40) t.resize(40);
  return t;
}

bool isMemoKind(char type) {
  return fieldKind(type).access == FieldAccess::Memo;
}

bool isCharacterKind(char type) {
  return fieldKind(type).value == ValueKind::Character;
}
