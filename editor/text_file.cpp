#include "editor/text_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "editor/hold_check.h"
#include "platform/dos/dos.h"
#include "platform/dos/replacing_file.h"
#include "platform/text/user_text.h"

using namespace text_bytes;

namespace {

// Line ends of the text before the first end mark: bare LF becomes CR LF in place; the
// file counts as an LF file when most of its line ends are bare LF.
// Returns false when the longer text would not fit.
bool normaliseLineEnds(uint8_t* buffer, uint16_t bufferSize, size_t len, LineEnds& ends) {
  size_t bare = 0, pairs = 0;
  for (size_t i = 0; i < len; ++i) {
    if (buffer[i] != LF) continue;
    if (i > 0 && buffer[i - 1] == CR) ++pairs;
    else ++bare;
  }
  // The kind most lines use wins: one CR LF in a Linux file must not turn the whole file
  // into a DOS one (CR LF everywhere and a 0x1A byte at its end) when it is saved.
  ends = bare > pairs ? LineEnds::Lf : LineEnds::CrLf;
  if (bare == 0) return true;
  if (len + bare + 1 > bufferSize) return false;
  // Widen from the back so each byte moves once.
  size_t out = len + bare;
  buffer[out] = EndMark;
  for (size_t i = len; i-- > 0;) {
    uint8_t b = buffer[i];
    buffer[--out] = b;
    if (b == LF && !(i > 0 && buffer[i - 1] == CR)) buffer[--out] = CR;
  }
  return true;
}

}  // namespace

uint8_t LoadTextFile(Dos& dos, uint8_t* buffer, uint16_t bufferSize, std::string_view name,
                     uint32_t& fileSize, TextFileForm* form, int* dosError, int maxLineLength) {
  int scratch = 0;
  int& err = dosError ? *dosError : scratch;
  err = 0;
  TextFileForm formScratch;
  TextFileForm& fm = form ? *form : formScratch;
  fm = TextFileForm{};
  if (bufferSize == 0) return load_result::TooLarge;
  buffer[0] = EndMark;
  fileSize = 0;
  if (name.empty()) return load_result::CannotOpen;

  DosFile f(dos);
  if (!f.openReadWrite(name)) {
    err = dos.lastResult;
    if (err == dos_error::PathNotFound) return load_result::PathNotFound;
    // A file we may only read can still be shown; saving it is what fails.
    if (err != dos_error::AccessDenied || !f.openRead(name)) {
      if (dos.lastResult != 0) err = dos.lastResult;
      return load_result::CannotOpen;
    }
    err = 0;
  }
  const uint64_t size = f.size();
  if (size > static_cast<uint32_t>(bufferSize) - 1u) {
    fileSize = static_cast<uint32_t>(std::min<uint64_t>(size, UINT32_MAX));
    return load_result::TooLarge;
  }
  size_t got = size ? f.read(buffer, size) : 0;
  buffer[got] = EndMark;
  fileSize = static_cast<uint32_t>(got);
  if (got < size) {
    err = dos.lastResult ? dos.lastResult : dos_error::DiskReadError;
    return load_result::ReadError;
  }
  if (!f.close()) {
    err = dos.lastResult;
    return load_result::CloseError;
  }
  size_t held = got;
  {
    // UTF-8 is held as CP437, one byte per character, so it never grows here.
    user_text::Decoded text = user_text::decode(std::string_view(reinterpret_cast<const char*>(buffer), got));
    if (!text.fits) {
      std::string where = " (line " + withThousands(static_cast<long>(text.misfitLine)) + ")";
      std::string rest = " has no place in this editor's character set: opened read-only";
      std::string cp = user_text::codePointName(text.misfit);
      fm.cannotHold = cp + where + rest;
      if (fm.cannotHold.size() > 80) fm.cannotHold = cp + rest;
      fm.savingWill = "Edited as bytes: non-ASCII shows as 2 to 4 cells; the bytes stay.";
    } else {
      fm.encoding = text.encoding;
      fm.byteOrderMark = text.byteOrderMark;
      if (text.encoding == user_text::Encoding::Utf8) {
        held = text.text.size();
        std::memcpy(buffer, text.text.data(), held);
        buffer[held] = EndMark;
      }
      HoldProblem problem = checkHeldUnchanged(text.text, maxLineLength);
      fm.cannotHold = problem.why;
      fm.savingWill = problem.savingWill;
    }
  }
  const void* mark = std::memchr(buffer, EndMark, held);
  size_t textLen = mark ? static_cast<size_t>(static_cast<const uint8_t*>(mark) - buffer) : held;
  const bool asciiOnly = std::none_of(buffer, buffer + textLen, [](uint8_t b) { return b >= 0x80; });
  LineEnds ends = LineEnds::CrLf;
  if (!normaliseLineEnds(buffer, bufferSize, textLen, ends)) {
    buffer[0] = EndMark;
    return load_result::TooLarge;
  }
  fm.lineEnds = ends;
  // A Linux text of plain ASCII gets what is typed into it in UTF-8, as its neighbours have it.
  if (ends == LineEnds::Lf && fm.encoding == user_text::Encoding::Bytes && fm.cannotHold.empty() && asciiOnly)
    fm.encoding = user_text::Encoding::Utf8;
  return load_result::Loaded;
}

std::string backupName(std::string_view name) {
  size_t dot = name.rfind('.');
  size_t sep = name.find_last_of("\\/");
  if (dot != std::string_view::npos && (sep == std::string_view::npos || dot > sep))
    return std::string(name.substr(0, dot)) + ".BAK";
  return std::string(name) + ".BAK";
}

void applyForm(EditorState& s, const TextFileForm& form) {
  s.lineEnds = form.lineEnds;
  s.encoding = form.encoding;
  s.byteOrderMark = form.byteOrderMark;
}

std::string fileBytesOf(std::string_view text, LineEnds ends, user_text::Encoding encoding,
                        bool byteOrderMark, bool endMark) {
  std::string out;
  if (ends == LineEnds::CrLf) {
    out.assign(text);
    if (endMark) out.push_back(static_cast<char>(EndMark));
  } else {
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == CR && i + 1 < text.size() && text[i + 1] == LF) continue;
      out.push_back(text[i]);
    }
  }
  if (encoding == user_text::Encoding::Bytes) return out;
  return user_text::encode(out, encoding, byteOrderMark);
}

std::string textFileBytes(const EditorState& s) {
  std::string_view text(reinterpret_cast<const char*>(s.Buffer), s.TextLength - 1u);
  return fileBytesOf(text, s.lineEnds, s.encoding, s.byteOrderMark, true);
}

uint8_t SaveTextFile(Dos& dos, EditorState& s, std::string_view name, bool makeBackup,
                     SaveReport* report) {
  SaveReport scratch;
  SaveReport& rep = report ? *report : scratch;
  rep = SaveReport{};
  // The old file becomes the backup only once the new text has its name, so a failure at
  // any step leaves the file and an older backup as they were.
  ReplaceOptions options;
  if (makeBackup) options.backup = backupName(name);
  ReplacingFile file(dos);
  uint8_t result = save_result::Saved;
  if (!file.create(name, options)) {
    result = save_result::CannotCreate;
  } else if (!file.write(textFileBytes(s))) {
    result = save_result::WriteError;
  } else if (!file.commit()) {
    const auto step = file.failedStep();
    result = step == ReplacingFile::Step::Flush || step == ReplacingFile::Step::Close ? save_result::CloseError
                                                                                      : save_result::CannotCreate;
  }
  if (result != save_result::Saved) {
    rep.dosError = dos.lastResult;
    rep.failure = file.failure();
    if (!file.keptAt().empty()) {
      rep.previousInPlace = false;
      rep.backupName = file.keptAt();
    }
    return result;
  }
  rep.notice = file.notice();
  s.Modified = false;
  return save_result::Saved;
}
