/*
 * Turns help source text into topics of encoded bytes, an index and a list of references.
 * parseHelpSource() converts the characters to CP437, splits the lines and hands each to
 * Parser::directive() or Parser::textLine(), which share the current topic, the open marks and the
 * line number. A new .topic or the end of the source closes the topic before it. Errors inside the
 * parser are collected and parsing goes on, so one run can report several.
 */
#include "tools/helpc/help_source.h"

#include "platform/text/cp437.h"
#include "platform/text/user_text.h"

#include <cctype>
#include <set>

namespace {

constexpr int kRowsPerPage = 16;  // text rows of the viewer's window
constexpr uint8_t kEnd = 0, kXrefStart = 4, kXrefText = 5, kPageBreak = 12, kLineBreak = 13;

// State carried from line to line; the caller raises line before handing over the next one, since
// messages and stored positions use it.
struct Parser {
  Parser(const std::string& name, HelpDocument& d, Diagnostics& g)
      : sourceName(name), doc(d), diag(g) {}
  const std::string& sourceName;
  HelpDocument& doc;
  Diagnostics& diag;
  int line = 0;
  // Points into doc.topics, where adding a topic may move the elements, so it is cleared before
  // the push and set again after it. Null outside an accepted topic.
  SourceTopic* topic = nullptr;
  std::vector<uint8_t> open;  // marks still open: 1..3 or kXrefText
  // Line of the outermost open mark, set only when the stack was empty.
  int openLine = 0;
  int linesOnPage = 0;  // text lines since the topic or its last page break
  std::set<int> numbers;
  bool inRejectedTopic = false;  // its text was refused with the .topic line

  void error(const std::string& m) {
    diag.errors.push_back(sourceName + ":" + std::to_string(line) + ": " + m);
  }
  void warning(const std::string& m) {
    diag.warnings.push_back(sourceName + ":" + std::to_string(line) + ": " + m);
  }

  // Takes plain digits only, without a sign. Six digits at most keep v from overflowing; callers
  // check the range. After false, v may hold a partial value.
  static bool number(std::string_view s, long& v) {
    if (s.empty() || s.size() > 6) return false;
    v = 0;
    for (char c : s) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      v = v * 10 + (c - '0');
    }
    return true;
  }

  // Cuts the next word off rest, together with one space after it; further spaces stay for the
  // next call. Empty when no word is left.
  static std::string_view word(std::string_view& rest) {
    size_t a = rest.find_first_not_of(' ');
    if (a == std::string_view::npos) {
      rest = {};
      return {};
    }
    rest.remove_prefix(a);
    size_t b = rest.find(' ');
    std::string_view w = rest.substr(0, b);
    rest = b == std::string_view::npos ? std::string_view() : rest.substr(b + 1);
    return w;
  }

  void finishTopic() {
    if (!topic) return;
    if (!open.empty()) {
      // error() reports the current line, so line is switched for a moment to where the mark was
      // opened.
      int saved = line;
      line = openLine;
      error("a mark opened here is not closed by the end of topic " +
            std::to_string(topic->number));
      line = saved;
      open.clear();
    }
    std::vector<uint8_t>& t = topic->text;
    while (!t.empty() && t.back() == kLineBreak) t.pop_back();  // trailing blank lines
    // The end byte is added after the trailing line breaks are trimmed, so it follows the last
    // line that has text.
    t.push_back(kEnd);
    topic = nullptr;
  }

  void directive(std::string_view body) {
    std::string_view rest = body;
    std::string_view cmd = word(rest);
    long v = 0;
    if (cmd == "rem") return;
    if (cmd == "width") {
      // Takes effect from here on: text lines above were measured against the earlier width.
      if (!number(word(rest), v) || v < 8 || v > 76) error(".width needs a number from 8 to 76");
      else doc.width = static_cast<int>(v);
    } else if (cmd == "namesize") {
      if (!number(word(rest), v) || v < 0 || v > 74) error(".namesize needs a number from 0 to 74");
      else doc.nameSize = static_cast<int>(v);
    } else if (cmd == "topic") {
      // Closes the previous topic even if this number is refused; otherwise the lines below would
      // run on into that topic.
      finishTopic();
      // Stays true through the early returns below, so that textLine() drops the refused topic's
      // text without an error for every line.
      inRejectedTopic = true;
      if (!number(word(rest), v) || v < 1 || v > 65535) {
        error(".topic needs a number from 1 to 65535");
        return;
      }
      if (!numbers.insert(static_cast<int>(v)).second) {
        error("topic " + std::to_string(v) + " is defined twice");
        return;
      }
      inRejectedTopic = false;
      // The rest of the line is the name, inner spaces included; only the spaces around it are
      // cut.
      size_t a = rest.find_first_not_of(' ');
      std::string name = a == std::string_view::npos ? std::string() : std::string(rest.substr(a));
      while (!name.empty() && name.back() == ' ') name.pop_back();
      doc.topics.push_back(SourceTopic{static_cast<int>(v), name, {}, line});
      topic = &doc.topics.back();
      linesOnPage = 0;
    } else if (cmd == "index") {
      for (std::string_view w = word(rest); !w.empty(); w = word(rest)) {
        if (!number(w, v) || v < 1 || v > 65535) {
          error(".index takes topic numbers, not \"" + std::string(w) + "\"");
          continue;
        }
        doc.index.push_back(static_cast<uint16_t>(v));
        // Kept with its line because the topic may be defined further down; whether it exists is
        // not checked here.
        doc.references.push_back(SourceReference{static_cast<int>(v), line});
      }
    } else if (cmd == "page") {
      if (!topic) {
        error(".page outside a topic");
        return;
      }
      // A page of 20 lines gets the warning, since it leaves 4 for a second window. 32 lines fill
      // two windows exactly and 10 fit in one, so neither does.
      if (linesOnPage > kRowsPerPage && linesOnPage % kRowsPerPage != 0)
        warning("the page before this break has " + std::to_string(linesOnPage) +
                " lines; the window shows " + std::to_string(kRowsPerPage) + ", so it splits");
      linesOnPage = 0;
      topic->text.push_back(kPageBreak);
    } else {
      error("unknown directive ." + std::string(cmd));
    }
  }

  static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Encodes one line into the current topic. Marks may stay open across lines, as the stack is
  // emptied only by closing marks and the end of the topic.
  void textLine(std::string_view s, int width) {
    if (!topic) {
      if (!inRejectedTopic && s.find_first_not_of(' ') != std::string_view::npos)
        error("text before the first .topic");
      return;
    }
    std::vector<uint8_t>& t = topic->text;
    int column = 0;
    // For bytes that take a column; mark bytes go straight to t so that they count neither for
    // tabs nor for the line length.
    auto put = [&](uint8_t b) {
      t.push_back(b);
      ++column;
    };
    for (size_t i = 0; i < s.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(s[i]);
      if (c == '\\') {
        if (i + 1 >= s.size()) {
          error("\\ at the end of a line");
          break;
        }
        const char n = s[++i];
        if (n == '\\' || n == '{' || n == '}') {
          put(static_cast<uint8_t>(n));
        } else if (n == 'x' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 &&
                   hexDigit(s[i + 2]) >= 0) {
          // \x41 gives 4 * 16 + 1 = 65.
          put(static_cast<uint8_t>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2])));
          i += 2;
        } else {
          error(std::string("unknown escape \\") + n);
        }
      } else if (c == '{') {
        // The mark is what lies between the brace and the next colon: "@12" for {@12:text}.
        // Without a colon it is empty and ends in the error below.
        size_t colon = s.find(':', i);
        std::string_view mark =
            colon == std::string_view::npos ? std::string_view() : s.substr(i + 1, colon - i - 1);
        long v = 0;
        if (mark == "1" || mark == "2" || mark == "3") {
          uint8_t style = static_cast<uint8_t>(mark[0] - '0');
          t.push_back(style);
          if (open.empty()) openLine = line;
          open.push_back(style);
        } else if (mark.size() > 1 && mark[0] == '@' && number(mark.substr(1), v) && v <= 65535) {
          for (uint8_t o : open)
            if (o == kXrefText) error("a reference inside a reference");
          // The topic number goes low byte first: {@300: becomes 4, 44, 1, 5.
          t.push_back(kXrefStart);
          t.push_back(static_cast<uint8_t>(v & 0xFF));
          t.push_back(static_cast<uint8_t>(v >> 8));
          t.push_back(kXrefText);
          if (open.empty()) openLine = line;
          open.push_back(kXrefText);
          // 0 means the index, which is no topic, so there is no target to record.
          if (v != 0) doc.references.push_back(SourceReference{static_cast<int>(v), line});
        } else {
          error("{ must start {1: {2: {3: or {@topic: (write \\{ for the character)");
          continue;
        }
        // The loop's ++i then steps past the colon to the first character of the marked text.
        i = colon;
      } else if (c == '}') {
        if (open.empty()) {
          error("} without an open mark (write \\} for the character)");
          continue;
        }
        // A mark is closed by repeating its opening byte, innermost first: {1:a{2:b}} becomes 1 a
        // 2 b 2 1.
        t.push_back(open.back());
        open.pop_back();
      } else if (c == '\t') {
        // Puts at least one space: a tab at column 3 gives 5, at column 8 it gives 8.
        do put(' ');
        while (column % 8 != 0);
      } else if (c < 32 || c == 127) {
        error("control character " + std::to_string(c) + " in text (use \\xHH)");
      } else {
        put(c);
      }
    }
    // Only a warning, and the line is kept whole; at the default width of 60 it comes from 57
    // characters on.
    if (column > width - 4)
      warning("line is " + std::to_string(column) + " characters; the window shows " +
              std::to_string(width - 4));
    t.push_back(kLineBreak);
    ++linesOnPage;
  }
};

}  // namespace

bool parseHelpSource(std::string_view sourceBytes, const std::string& sourceName, HelpDocument& doc,
                     Diagnostics& diag) {
  // The document starts afresh but diag is added to, and the result depends on diag.errors being
  // empty, so errors from an earlier call also give false.
  doc = HelpDocument{};
  doc.sourceName = sourceName;
  // A UTF-8 source says its characters in UTF-8; the help file holds them in CP437.
  const user_text::Decoded decoded = user_text::decode(sourceBytes);
  // Ends before any line is parsed, with this one error and a document that holds only its source
  // name.
  if (!decoded.fits) {
    std::string ch;
    cp437::appendUtf8Code(ch, decoded.misfit);
    diag.errors.push_back(sourceName + ":" + std::to_string(decoded.misfitLine) + ": " + ch + " (" +
                          user_text::codePointName(decoded.misfit) +
                          ") has no place in the help file's character set");
    return false;
  }
  const std::string_view source = decoded.text;
  Parser p(sourceName, doc, diag);
  size_t pos = 0;
  // With pos equal to the size, one last empty piece is seen after a final newline; it is counted
  // but not taken as a text line.
  while (pos <= source.size()) {
    size_t nl = source.find('\n', pos);
    if (nl == std::string_view::npos) nl = source.size();
    std::string_view l = source.substr(pos, nl - pos);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    ++p.line;
    // Drops the first dot only, so "..text" is stored as ".text".
    if (l.size() >= 2 && l[0] == '.' && l[1] == '.') p.textLine(l.substr(1), doc.width);
    else if (!l.empty() && l[0] == '.') p.directive(l.substr(1));
    else if (nl < source.size() || !l.empty()) p.textLine(l, doc.width);
    pos = nl + 1;
  }
  // No .topic follows the last topic, so it gets its open mark check and end byte here.
  p.finishTopic();
  if (doc.topics.empty()) diag.errors.push_back(sourceName + ": no .topic in the source");
  return diag.errors.empty();
}
