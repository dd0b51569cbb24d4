/*
 * Reads the text form into the values given for each part of a file, then assembles the bytes in
 * one pass. Reader::read takes the first line that is neither blank nor a comment as the file
 * kind, which picks the header's schema, and hands each later line to the setting, record or hex
 * parser. What a line leaves out is filled from fallbacks at the end. The first failure stops the
 * reading with the current line number in the error, and the output is not touched before every
 * line has been accepted.
 */
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>

#include "tools/slftext/file_schema.h"
#include "tools/slftext/text_form.h"
#include "tools/slftext/text_values.h"

namespace {

// Takes letters, digits and underscores off the front. The result is empty when another character
// comes first, which callers treat as a missing name.
std::string_view word(std::string_view& rest) {
  size_t i = 0;
  while (i < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[i])) || rest[i] == '_'))
    ++i;
  std::string_view w = rest.substr(0, i);
  rest.remove_prefix(i);
  return w;
}

void skipSpaces(std::string_view& rest) {
  while (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) rest.remove_prefix(1);
}

// The values one part of the file has been given, each once.
struct PartValues {
  // Must be set before build is called, since both forms look up offsets or sizes through it.
  const PartSchema* schema = nullptr;
  // Kept by name so a second value for the same field can be refused. build copies in name order,
  // not text order, which gives the same bytes as long as fields do not overlap.
  std::map<std::string, std::vector<uint8_t>> given;

  // Lays the given values over a base that must be at least as long as the part.
  std::vector<uint8_t> build(std::vector<uint8_t> base) const {
    for (const auto& [name, bytes] : given)
      std::copy(bytes.begin(), bytes.end(), base.begin() + schema->find(name)->offset);
    return base;
  }
  // A fallback shorter than its field leaves the rest of that field zero, the same rule the writer
  // uses when it skips a value.
  std::vector<uint8_t> build() const {
    std::vector<uint8_t> base(static_cast<size_t>(schema->size), 0);
    for (const FieldSchema& f : schema->fields)
      std::copy(f.fallback.begin(), f.fallback.end(), base.begin() + f.offset);
    return build(base);
  }
};

class Reader {
 public:
  bool read(std::string_view text, std::vector<uint8_t>& out, TextError& error);

 private:
  // Returns false so that callers can write return fail(...); the line number is already set by
  // read.
  bool fail(std::string message) {
    error_->message = std::move(message);
    return false;
  }
  bool firstLine(std::string_view rest);
  bool settingLine(std::string_view name, std::string_view rest);
  bool recordLine(std::string_view rest);
  bool hexLine(std::string_view rest, std::vector<uint8_t>& into);
  bool setValue(PartValues& part, const FieldSchema& f, std::string_view& rest);

  TextError* error_ = nullptr;
  std::optional<FileKind> kind_;
  PartValues head_, second_;
  // Has three states: not mentioned, yes and no.
  std::optional<bool> secondBlock_;
  std::vector<PartValues> records_;
  std::vector<uint8_t> trailing_;
};

bool Reader::setValue(PartValues& part, const FieldSchema& f, std::string_view& rest) {
  // Checked before parsing, so the first value is never overwritten.
  if (part.given.count(f.name)) return fail(f.name + " is given twice");
  std::vector<uint8_t> bytes;
  std::string why;
  if (!parseValue(f, rest, bytes, why)) return fail(f.name + ": " + why);
  part.given[f.name] = bytes;
  return true;
}

bool Reader::firstLine(std::string_view rest) {
  std::string_view what = word(rest);
  skipSpaces(rest);
  std::string_view version = word(rest);
  skipSpaces(rest);
  if (!rest.empty()) return fail("unexpected text after the file kind");
  if (what == "layout" && version == "2")
    kind_ = FileKind::LayoutV2, head_.schema = &layoutHeaderV2();
  else if (what == "layout" && version == "1")
    kind_ = FileKind::LayoutV1, head_.schema = &layoutBlock1V1();
  else if (what == "setup" && version == "2")
    kind_ = FileKind::SetupV2, head_.schema = &setupRecordV2();
  else if (what == "raw" && version.empty()) kind_ = FileKind::Raw;
  else return fail("unknown file kind (layout 2, layout 1, setup 2 or raw)");
  // Set for every kind, though only a version 1 layout looks names up in it.
  second_.schema = &layoutBlock2V1();
  return true;
}

// Appends to what is there, so the bytes of several data lines join into one sequence.
bool Reader::hexLine(std::string_view rest, std::vector<uint8_t>& into) {
  std::string why;
  if (!parseHex(rest, SIZE_MAX, into, why)) return fail(why);
  skipSpaces(rest);
  return rest.empty() ? true : fail("hex bytes are expected");
}

bool Reader::settingLine(std::string_view name, std::string_view rest) {
  const std::string n(name);
  // Tells whether the block exists and is no field of the schema, so it is handled before the
  // lookup.
  if (*kind_ == FileKind::LayoutV1 && n == "secondBlock") {
    if (secondBlock_) return fail("secondBlock is given twice");
    skipSpaces(rest);
    std::string_view v = word(rest);
    skipSpaces(rest);
    if ((v != "yes" && v != "no") || !rest.empty()) return fail("secondBlock is yes or no");
    secondBlock_ = v == "yes";
    return true;
  }
  PartValues* part = &head_;
  const FieldSchema* f = head_.schema->find(n);
  if (!f && *kind_ == FileKind::LayoutV1) {
    f = second_.schema->find(n);
    part = &second_;
    // True only after an explicit "no"; when secondBlock has not been mentioned, the setting is
    // accepted.
    if (f && secondBlock_ == false)
      return fail(n + " belongs to the second block, which secondBlock says is not there");
  }
  if (!f) return fail("unknown setting '" + n + "'");
  skipSpaces(rest);
  if (!setValue(*part, *f, rest)) return false;
  skipSpaces(rest);
  return rest.empty() ? true : fail("unexpected text after " + n);
}

// The leading word (field, title, menu or box) is not passed in: the kind value alone decides
// which record is built.
bool Reader::recordLine(std::string_view rest) {
  PartValues rec;
  rec.schema = &layoutRecord();
  for (;;) {
    skipSpaces(rest);
    if (rest.empty()) break;
    std::string name(word(rest));
    const FieldSchema* f = name.empty() ? nullptr : rec.schema->find(name);
    if (!f)
      return fail(name.empty() ? "name=value is expected" : "unknown record field '" + name + "'");
    if (rest.empty() || rest[0] != '=') return fail("'=' is expected after " + name);
    rest.remove_prefix(1);
    if (!setValue(rec, *f, rest)) return false;
    // A value has to end at a blank or the line's end: row=5x reads 5 and then fails on the x.
    if (!rest.empty() && rest[0] != ' ' && rest[0] != '\t')
      return fail("unexpected text after " + name);
  }
  // read fetches the kind with at() to choose the fallback record, which would throw without this
  // check.
  if (!rec.given.count("kind")) return fail("a record needs its kind");
  records_.push_back(std::move(rec));
  return true;
}

bool Reader::read(std::string_view text, std::vector<uint8_t>& out, TextError& error) {
  error_ = &error;
  error.line = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++error.line;
    // Accepts texts saved with CR LF line ends.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    skipSpaces(line);
    if (line.empty() || line[0] == '#') continue;
    if (!kind_) {
      std::string_view rest = line;
      if (word(rest) != "slftext")
        return fail(
            "the text starts with \"slftext layout 2\", \"slftext layout 1\" or \"slftext setup "
            "2\"");
      skipSpaces(rest);
      if (!firstLine(rest)) return false;
      continue;
    }
    std::string_view rest = line;
    std::string_view name = word(rest);
    if (name.empty()) return fail("a setting or record name is expected");
    if (*kind_ == FileKind::Raw) {
      if (name != "data") return fail("raw text holds only data lines");
      skipSpaces(rest);
      if (!hexLine(rest, trailing_)) return false;
      continue;
    }
    if (name == "trailing") {
      skipSpaces(rest);
      if (!hexLine(rest, trailing_)) return false;
      continue;
    }
    const bool record = name == "field" || name == "title" || name == "menu" || name == "box";
    if (record && *kind_ == FileKind::SetupV2) return fail("a setup file has no records");
    // Trailing bytes end the file, so a setting or record after them would have no place. Further
    // trailing lines are handled above and simply add to them.
    if (!trailing_.empty()) return fail("nothing follows the trailing bytes");
    if (record) {
      if (!recordLine(rest)) return false;
    } else if (!records_.empty()) {
      return fail("settings come before the records");
    } else if (!settingLine(name, rest)) {
      return false;
    }
  }
  // From here on the problem is the text as a whole, not one line.
  error.line = 0;
  if (!kind_) return fail("the text is empty");
  out.clear();
  if (*kind_ != FileKind::Raw) {
    out = head_.build();
    const uint8_t* colours = out.data() + (*kind_ == FileKind::LayoutV2 ? 4 : 0);
    // A copy, because the inserts below may move the storage of out and leave the pointer
    // dangling. The eight colours start at byte 4 of a version 2 header and at byte 0 of a version
    // 1 layout.
    std::vector<uint8_t> colourCopy(colours, colours + 8);
    // One setting of the second block is enough to write it; "secondBlock yes" alone writes it
    // with fallback values.
    if (*kind_ == FileKind::LayoutV1 && (secondBlock_.value_or(false) || !second_.given.empty())) {
      std::vector<uint8_t> block = second_.build();
      out.insert(out.end(), block.begin(), block.end());
    }
    int index = 1;
    for (const PartValues& rec : records_) {
      uint8_t kind = rec.given.at("kind")[0];
      // Records are numbered from 1 in text order, and the number goes into the fallback record.
      std::vector<uint8_t> bytes = rec.build(recordFallback(kind, colourCopy.data(), index++));
      out.insert(out.end(), bytes.begin(), bytes.end());
    }
  }
  // For a raw file these bytes are the whole content.
  out.insert(out.end(), trailing_.begin(), trailing_.end());
  return true;
}

}  // namespace

bool textToFile(std::string_view text, std::vector<uint8_t>& out, TextError& error) {
  Reader reader;
  return reader.read(text, out, error);
}
