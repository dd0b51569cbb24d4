#include "editor/text_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "editor/hold_check.h"
#include "platform/dos/dos.h"
#include "platform/dos/replacing_file.h"
#include "platform/text/user_text.h"

using namespace text_bytes;

namespace {

// Line ends of the text before the first end mark: bare LF becomes CR LF; the file counts as
// an LF file when most of its line ends are bare LF.
void normaliseLineEnds(std::string& text, size_t len, LineEnds& ends) {
  size_t bare = 0, pairs = 0;
  for (size_t i = 0; i < len; ++i) {
    if (text[i] != LF) continue;
    if (i > 0 && text[i - 1] == CR) ++pairs;
    else ++bare;
  }
  // The kind most lines use wins: one CR LF in a Linux file must not turn the whole file
  // into a DOS one when it is saved.
  ends = bare > pairs ? LineEnds::Lf : LineEnds::CrLf;
  if (bare == 0) {
    text.resize(len);
    return;
  }
  std::string out;
  out.reserve(len + bare);
  for (size_t i = 0; i < len; ++i) {
    if (text[i] == LF && !(i > 0 && text[i - 1] == CR)) out.push_back(static_cast<char>(CR));
    out.push_back(text[i]);
  }
  text.swap(out);
}

}  // namespace

std::string_view describe(TextLoadCode code) {
  switch (code) {
    case TextLoadCode::Loaded: return "loaded";
    case TextLoadCode::CannotOpen: return "cannot open the file";
    case TextLoadCode::PathNotFound: return "path not found";
    case TextLoadCode::ReadError: return "read error";
    case TextLoadCode::TooLarge: return "file too large";
    case TextLoadCode::CloseError: return "error closing the file";
  }
  return "cannot load the file";
}

std::string_view describe(TextSaveCode code) {
  switch (code) {
    case TextSaveCode::Saved: return "saved";
    case TextSaveCode::CannotCreate: return "cannot create the file";
    case TextSaveCode::WriteError: return "write error";
    case TextSaveCode::CloseError: return "close error";
  }
  return "close error";
}

TextLoad LoadTextFile(Dos& dos, const TextLoadRequest& request, std::string& held) {
  TextLoad result;
  DosResult& err = result.dosError;
  TextFileForm& fm = result.form;
  const std::string_view name = request.name;
  const uint32_t limit = request.capacity;
  auto fail = [&result](TextLoadCode code) {
    result.code = code;
    return result;
  };
  held.clear();
  if (name.empty()) return fail(TextLoadCode::CannotOpen);

  DosFile f(dos);
  if (!f.openReadWrite(name)) {
    err = f.result();
    if (err == DosResult::PathNotFound) return fail(TextLoadCode::PathNotFound);
    // A file we may only read can still be shown; saving it is what fails.
    if (err != DosResult::AccessDenied || !f.openRead(name)) {
      if (f.result() != DosResult::Ok) err = f.result();
      return fail(TextLoadCode::CannotOpen);
    }
    err = DosResult::Ok;
  }
  const uint64_t size = f.size();
  result.fileSize = static_cast<uint32_t>(std::min<uint64_t>(size, UINT32_MAX));
  if (limit == 0 || size > limit - 1u) return fail(TextLoadCode::TooLarge);
  std::string bytes(static_cast<size_t>(size), '\0');
  size_t got =
      size ? f.read(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<size_t>(size)) : 0;
  bytes.resize(got);
  result.fileSize = static_cast<uint32_t>(got);
  if (got < size) {
    err = f.result() != DosResult::Ok ? f.result() : DosResult::DiskReadError;
    held = bytes;
    return fail(TextLoadCode::ReadError);
  }
  if (!f.close()) {
    err = f.result();
    return fail(TextLoadCode::CloseError);
  }
  // A final 0x1A is the file's own: it is written back as it came. One with more after it
  // ends the text, and goes with what follows it.
  fm.endMark = !bytes.empty() && bytes.find(static_cast<char>(EndMark)) == bytes.size() - 1;
  bool utf8Misfit = false;
  {
    // UTF-8 is held as CP437, one byte per character, so it never grows here.
    user_text::Decoded text = user_text::decode(bytes);
    utf8Misfit = !text.fits;
    if (!text.fits) {
      std::string where = " (line " + withThousands(static_cast<long>(text.misfitLine)) + ")";
      std::string rest = " has no place in this editor's character set: opened read-only";
      std::string cp = user_text::codePointName(text.misfit);
      fm.cannotHold = cp + where + rest;
      if (fm.cannotHold.size() > 80) fm.cannotHold = cp + rest;
      fm.savingWill = "Edited as bytes: non-ASCII shows as 2 to 4 cells; the bytes stay.";
      HoldProblem more = checkHeldUnchanged(bytes, request.maxLineLength);
      if (more.any()) fm.savingWill += " " + more.savingWill;
    } else {
      fm.encoding = text.encoding;
      fm.byteOrderMark = text.byteOrderMark;
      if (text.encoding == user_text::Encoding::Utf8) bytes = std::move(text.text);
      HoldProblem problem = checkHeldUnchanged(bytes, request.maxLineLength);
      fm.cannotHold = problem.why;
      fm.savingWill = problem.savingWill;
    }
  }
  const size_t mark = bytes.find(static_cast<char>(EndMark));
  const size_t textLen = mark == std::string::npos ? bytes.size() : mark;
  const bool asciiOnly = std::none_of(bytes.begin(), bytes.begin() + static_cast<long>(textLen),
                                      [](char b) { return static_cast<uint8_t>(b) >= 0x80; });
  LineEnds ends = LineEnds::CrLf;
  fm.anyLineEnd = bytes.find(static_cast<char>(LF)) < textLen;
  normaliseLineEnds(bytes, textLen, ends);
  // The held text with CR LF line ends must fit too; the message tells both sizes.
  if (bytes.size() > limit - 1) {
    fm.heldSize = bytes.size();
    return fail(TextLoadCode::TooLarge);
  }
  fm.lineEnds = ends;
  fm.eightBit = fm.encoding == user_text::Encoding::Bytes && !utf8Misfit && !asciiOnly;
  // A Linux text of plain ASCII gets what is typed into it in UTF-8, as its neighbours have it.
  if (ends == LineEnds::Lf && fm.encoding == user_text::Encoding::Bytes && fm.cannotHold.empty() &&
      asciiOnly)
    fm.encoding = user_text::Encoding::Utf8;
  held = std::move(bytes);
  return result;
}

TextLoad LoadTextFile(Dos& dos, const TextLoadRequest& request, uint8_t* buffer) {
  if (request.capacity == 0) return TextLoad{.code = TextLoadCode::TooLarge};
  buffer[0] = EndMark;
  std::string held;
  TextLoad result = LoadTextFile(dos, request, held);
  if (result.loaded() || result.code == TextLoadCode::ReadError) {
    std::memcpy(buffer, held.data(), held.size());
    buffer[held.size()] = EndMark;
  }
  return result;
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
  s.endMark = form.endMark;
}

std::string fileBytesOf(std::string_view text, LineEnds ends, user_text::Encoding encoding,
                        bool byteOrderMark, bool endMark) {
  std::string out;
  if (ends == LineEnds::CrLf) {
    out.assign(text);
  } else {
    out.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == CR && i + 1 < text.size() && text[i + 1] == LF) continue;
      out.push_back(text[i]);
    }
  }
  if (endMark) out.push_back(static_cast<char>(EndMark));
  if (encoding == user_text::Encoding::Bytes) return out;
  return user_text::encode(out, encoding, byteOrderMark);
}

std::string textFileBytes(const EditorState& s) {
  const std::string text = s.Buffer.copy(1, s.TextLength - 1u);
  return fileBytesOf(text, s.lineEnds, s.encoding, s.byteOrderMark, s.endMark);
}

TextSaveCode SaveTextFile(Dos& dos, EditorState& s, std::string_view name, bool makeBackup,
                          SaveReport* report) {
  SaveReport scratch;
  SaveReport& rep = report ? *report : scratch;
  rep = SaveReport{};
  // The old file becomes the backup only once the new text has its name, so a failure at
  // any step leaves the file and an older backup as they were.
  ReplaceOptions options;
  if (makeBackup) options.backup = backupName(name);
  ReplacingFile file(dos);
  TextSaveCode result = TextSaveCode::Saved;
  if (!file.create(name, options)) {
    result = TextSaveCode::CannotCreate;
  } else if (!file.write(textFileBytes(s))) {
    result = TextSaveCode::WriteError;
  } else if (!file.commit()) {
    const auto step = file.failedStep();
    result = step == ReplacingFile::Step::Flush || step == ReplacingFile::Step::Close
                 ? TextSaveCode::CloseError
                 : TextSaveCode::CannotCreate;
  }
  if (result != TextSaveCode::Saved) {
    rep.dosError = file.result();
    rep.failure = file.failure();
    if (!file.keptAt().empty()) {
      rep.previousInPlace = false;
      rep.backupName = file.keptAt();
    }
    return result;
  }
  rep.notice = file.notice();
  s.Modified = false;
  return TextSaveCode::Saved;
}
