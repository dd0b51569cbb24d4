/*
 * Builds the tables that say which bytes of a layout or setup file belong to which named field,
 * and supplies the values of record fields that a text leaves out. Small helpers make one field
 * each, the make functions join them into parts, and the public accessors build a part on first
 * use and keep it. The offsets are written out by hand, so a changed size means moving the fields
 * behind it and changing the part's total.
 */
#include "tools/slftext/file_schema.h"

namespace {

// always comes before fallback in the parameters but after it in the struct; the aggregate below
// has to follow the struct.
FieldSchema field(std::string name, int offset, int size, FieldType type, bool always = true,
                  std::vector<uint8_t> fallback = {}) {
  return FieldSchema{std::move(name), offset, size, type, std::move(fallback), always};
}
FieldSchema u8(std::string name, int offset) {
  return field(std::move(name), offset, 1, FieldType::U8);
}
FieldSchema bytes(std::string name, int offset, int n) {
  return field(std::move(name), offset, n, FieldType::Bytes);
}
// Capacity counts characters, and one byte is added for the length: dbfDirectory with capacity 50
// at 383 takes 51 bytes and ends at 434, where reserved begins.
FieldSchema pstr(std::string name, int offset, int capacity, bool always = true) {
  return field(std::move(name), offset, capacity + 1, FieldType::PStr, always);
}
FieldSchema hex(std::string name, int offset, int n, std::vector<uint8_t> fallback = {}) {
  return field(std::move(name), offset, n, FieldType::Hex, false, std::move(fallback));
}
// The text shows a constant when the file holds some other value. The fallback is stored low byte
// first: 0xFFEE becomes EE FF, and 200 becomes C8 00.
FieldSchema constant16(std::string name, int offset, uint16_t value) {
  return field(std::move(name), offset, 2, FieldType::U16, false,
               {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)});
}
const std::vector<uint8_t> kEndMark{'E', 'N', 'D', '$'};

// A name takes nine bytes, a length and eight characters. In the version 2 header 20 names from 16
// therefore end at 196, where monoColours begins.
void addDbfNames(PartSchema& p, int offset, int count) {
  for (int n = 1; n <= count; ++n)
    p.fields.push_back(pstr("dbfName" + std::to_string(n), offset + 9 * (n - 1), 8, false));
}

PartSchema makeHeaderV2() {
  PartSchema p{504, {}};
  p.fields = {constant16("signature", 0, 0xFFEE),
              constant16("version", 2, 200),
              bytes("colours", 4, 8),
              u8("backgroundChar", 12),
              u8("extendedLines", 13),
              u8("memoStyle", 14),
              u8("promptGap", 15)};
  addDbfNames(p, 16, 20);
  for (FieldSchema f :
       {u8("monoColours", 196), u8("defaultBoxAttr", 197),
        field("fieldCount", 198, 2, FieldType::U16), u8("boxCount", 200), u8("titleCount", 201),
        u8("screenCount", 202), u8("menuCount", 203), bytes("menuScreen", 204, 80),
        u8("presetByte", 284), u8("selectedLines", 285), u8("dosMajor", 286),
        bytes("auxBytes", 287, 16), bytes("menuAux", 303, 80), pstr("dbfDirectory", 383, 50),
        hex("reserved", 434, 64), hex("endMark", 498, 4, kEndMark), constant16("trailer", 502, 5)})
    p.fields.push_back(f);
  return p;
}

// Unlike the version 2 header, this block has no signature or version word, has half as many dbf
// names and menu screens, and keeps fieldCount in one byte instead of two.
PartSchema makeBlock1V1() {
  PartSchema p{149, {}};
  p.fields = {bytes("colours", 0, 8), u8("backgroundChar", 8), u8("extendedLines", 9),
              u8("memoStyle", 10), u8("promptGap", 11)};
  addDbfNames(p, 12, 10);
  for (FieldSchema f : {u8("monoColours", 102), u8("defaultBoxAttr", 103), u8("fieldCount", 104),
                        u8("boxCount", 105), u8("titleCount", 106), u8("screenCount", 107),
                        u8("menuCount", 108), bytes("menuScreen", 109, 40)})
    p.fields.push_back(f);
  return p;
}

PartSchema makeBlock2V1() {
  // Ends with the same mark as the version 2 header, but its trailer is 4 instead of 5.
  return PartSchema{73,
                    {u8("presetByte", 0), u8("selectedLines", 1), u8("dosMajor", 2),
                     bytes("auxBytes", 3, 16), hex("reserved", 19, 40), hex("zeros", 59, 8),
                     hex("endMark", 67, 4, kEndMark), constant16("trailer", 71, 4)}};
}

PartSchema makeRecord() {
  // Fields made here may be left out of the text when they equal their fallback. kind is always
  // shown, and the fallback colours depend on it. The PStr sizes below include the length byte, so
  // name holds 10 characters and text 78.
  auto opt = [](std::string name, int offset, int size = 1, FieldType type = FieldType::U8) {
    return field(std::move(name), offset, size, type, false);
  };
  // In the order a reader of a diff wants them: what, where, how wide, then the rest.
  return PartSchema{109,
                    {field("kind", 93, 1, FieldType::Char),
                     opt("screen", 104),
                     opt("row", 97),
                     opt("col", 96),
                     opt("bottom", 99),
                     opt("right", 98),
                     opt("width", 94),
                     opt("dec", 95),
                     opt("alias", 2, 1, FieldType::Char),
                     opt("name", 3, 11, FieldType::PStr),
                     opt("text", 14, 79, FieldType::PStr),
                     opt("promptRow", 101),
                     opt("promptCol", 100),
                     opt("promptBottom", 103),
                     opt("promptRight", 102),
                     opt("attr", 105),
                     opt("colour1", 106),
                     opt("colour2", 107),
                     opt("colour3", 108),
                     opt("number", 0, 2, FieldType::U16)}};
}

// Starts with the same signature and version values as the version 2 layout header, so those four
// bytes cannot tell the two kinds of file apart.
PartSchema makeSetupV2() {
  PartSchema p{1019, {}};
  p.fields = {constant16("signature", 0, 0xFFEE),
              constant16("version", 2, 200),
              bytes("colours", 4, 8),
              u8("backgroundChar", 12),
              bytes("messageColours", 13, 5),
              bytes("extraColours", 18, 8),
              bytes("dialogColours", 26, 5),
              bytes("listColours", 31, 6),
              field("auxWord1", 37, 2, FieldType::U16),
              field("auxWord2", 39, 2, FieldType::U16),
              u8("extendedLines", 41),
              u8("inputFromDbf", 42),
              u8("inputFromLayout", 43),
              u8("memoStyle", 44),
              u8("promptGap", 45),
              pstr("dbfDirectory", 46, 50),
              pstr("fieldListFile", 97, 80),
              pstr("layoutFile", 178, 80),
              pstr("layoutSourceFile", 259, 80),
              pstr("spareFileName1", 340, 80),
              pstr("editorCommand", 421, 80),
              pstr("spareFileName2", 502, 80),
              pstr("spareFileName3", 583, 80)};
  addDbfNames(p, 664, 20);
  for (FieldSchema f :
       {u8("monoColours", 844), u8("defaultBoxAttr", 845), u8("messageTimeFactor", 846),
        u8("maxFieldsPerScreen", 847), pstr("printerPort", 848, 4), pstr("baudRate", 853, 4),
        field("dataBits", 858, 1, FieldType::Char), field("parity", 859, 1, FieldType::Char),
        field("stopBits", 860, 1, FieldType::Char), u8("presetByte", 861), u8("selectedLines", 862),
        u8("dosMajor", 863), u8("procFilePerScreen", 864), u8("newScreenPerAlias", 865),
        field("mouseRatioX", 866, 2, FieldType::I16), field("mouseRatioY", 868, 2, FieldType::I16),
        pstr("authorName", 870, 20), hex("reserved", 891, 128)})
    p.fields.push_back(f);
  return p;
}

bool isTitleKind(uint8_t kind) {
  return kind == 'T' || kind == 'Y' || kind == 'Z';
}

}  // namespace

// Returns null for an unknown name. The pointer leads into fields and holds while that vector is
// unchanged, which for the constant parts below is the rest of the run.
const FieldSchema* PartSchema::find(const std::string& name) const {
  for (const FieldSchema& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

// The local static is built once, by the first call, even with several threads. The other
// accessors work the same way.
const PartSchema& layoutHeaderV2() {
  static const PartSchema p = makeHeaderV2();
  return p;
}
const PartSchema& layoutBlock1V1() {
  static const PartSchema p = makeBlock1V1();
  return p;
}
const PartSchema& layoutBlock2V1() {
  static const PartSchema p = makeBlock2V1();
  return p;
}
const PartSchema& layoutRecord() {
  static const PartSchema p = makeRecord();
  return p;
}
const PartSchema& setupRecordV2() {
  static const PartSchema p = makeSetupV2();
  return p;
}

std::vector<uint8_t> recordFallback(uint8_t kind, const uint8_t colours[8], int index) {
  // Size and offsets must match makeRecord: 0 is the low byte of number, and 106 to 108 are
  // colour1 to colour3.
  std::vector<uint8_t> r(109, 0);
  // Record 300 gives 44; the high byte of number stays 0.
  r[0] = static_cast<uint8_t>(index % 256);
  // colours[n] of the layout is colours[n - 1] here.
  if (kind == 'X') {
    // A box takes one colour, so colour2 and colour3 stay 0.
    r[106] = colours[5];
  } else if (isTitleKind(kind)) {
    r[106] = colours[4], r[107] = colours[7], r[108] = colours[6];
  } else {
    // colour2 takes the layout's colour 4 and colour3 its colour 3, against the header's order;
    // titles and menus cross 8 and 7 in the same way.
    r[106] = colours[1], r[107] = colours[3], r[108] = colours[2];
  }
  return r;
}

const char* recordRole(uint8_t kind) {
  if (kind == 'X') return "box";
  if (kind == 'T') return "title";
  // T was handled above, which leaves Y and Z here. Any other kind, even an unknown one, counts as
  // a field.
  if (isTitleKind(kind)) return "menu";
  return "field";
}
