/*
 * Reads a DBF table for display, one record at a time. Opening parses the header into columns,
 * looks for a memo file and then counts the records, in that order, because each step uses what
 * the one before it stored. Reading a record needs only the header length, the record length and
 * the count from the last refresh; reading a memo takes the block pointer out of a record already
 * read. A damaged table keeps the first problem noted, and lengths that disagree are repaired as
 * far as the records can still be placed.
 */
#include "common/dbf_records.h"

#include <algorithm>
#include <cctype>

#include "common/little_endian.h"

namespace {

// The header parser reads fixed positions up to byte 29 without a check of its own, so open() must
// refuse anything shorter than this.
constexpr size_t kPrefixSize = 32;
constexpr size_t kHeaderLimit = 65536 + 48;  // a 16-bit header length and one descriptor more

// Numbers inside an .FPT file are big-endian, unlike those in the table itself.
uint32_t getBE32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

// The low three bits carry the level: 0x8C & 0x07 is 4, so it is level 7, while 0x8B gives 3 and
// is not.
bool dbase7(uint8_t v) {
  return (v & 0x07) == 0x04;
}

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// `start` counts from the beginning of the file; the offsets ending in At count from the beginning
// of a descriptor.
struct Layout {
  size_t start, descriptor, nameSize, typeAt, lengthAt, decimalsAt, flagsAt;
};
constexpr Layout kClassic{32, 32, 11, 11, 16, 17, 18};
// The 0 for flagsAt is a filler: this layout is walked with foxFlags false, so it is not used.
constexpr Layout kLevel7{68, 48, 32, 32, 33, 34, 0};

// The descriptors up to the 0x0D byte; false when none ends them within `head`.
bool walkDescriptors(const std::vector<uint8_t>& head, const Layout& layout, bool foxFlags,
                     std::vector<DbfColumn>& columns, size_t& end) {
  columns.clear();
  for (size_t pos = layout.start; pos < head.size(); pos += layout.descriptor) {
    const uint8_t* d = head.data() + pos;
    // Tested before the size check below, because the end byte may be the last byte of `head`,
    // with no room for a whole descriptor after it.
    if (d[0] == 0x0D) {
      end = pos + 1;
      return true;
    }
    if (pos + layout.descriptor > head.size()) return false;
    size_t n = 0;
    while (n < layout.nameSize && d[n] != 0) ++n;
    while (n > 0 && d[n - 1] == ' ') --n;
    // A nameless descriptor rejects the whole layout, which lets parseHeader try the classic one
    // when the version byte pointed to level 7.
    if (n == 0) return false;
    DbfColumn c;
    c.name.assign(reinterpret_cast<const char*>(d), n);
    c.type = static_cast<char>(d[layout.typeAt]);
    c.length = d[layout.lengthAt];
    c.decimals = d[layout.decimalsAt];
    c.system = foxFlags && (d[layout.flagsAt] & 0x01);
    columns.push_back(std::move(c));
  }
  return false;
}

std::string number(size_t n) {
  return std::to_string(n);
}

}  // namespace

// An exact match wins over a cut name, and the first of two equal names is taken. The pointer
// leads into columns_, so the next open() makes it invalid.
const DbfColumn* DbfTable::column(std::string_view name) const {
  for (const DbfColumn& c : columns_)
    if (!c.system && equalNoCase(c.name, name)) return &c;
  // A field list keeps the first 9 or 10 characters of a longer dBASE 7 name: the one column
  // they begin.
  if (name.size() < 9 || name.size() > 10) return nullptr;
  const DbfColumn* found = nullptr;
  for (const DbfColumn& c : columns_) {
    if (c.system || c.name.size() <= name.size() ||
        !equalNoCase(std::string_view(c.name).substr(0, name.size()), name))
      continue;
    // Two longer names begin with these characters: no answer is better than the wrong column.
    if (found) return nullptr;
    found = &c;
  }
  return found;
}

std::string DbfTable::baseName() const {
  PathParts parts = dos_.splitPath(path_);
  return parts.name + parts.ext;
}

// Needs at least 32 bytes in `head`. On success recordLength_ is 1 or more, which refresh() relies
// on when it divides, and each column has its offset.
bool DbfTable::parseHeader(const std::vector<uint8_t>& head, size_t fileSize) {
  version_ = head[0];
  statedCount_ = getLE32(head.data() + 4);
  headerLength_ = getLE16(head.data() + 8);
  recordLength_ = getLE16(head.data() + 10);
  codePageMark_ = head[29];
  size_t end = 0;
  // The walk empties columns_ first, so a failed level 7 attempt leaves nothing behind for the
  // classic one.
  bool found = dbase7(version_) && walkDescriptors(head, kLevel7, false, columns_, end);
  if (!found) found = walkDescriptors(head, kClassic, visualFoxPro(), columns_, end);
  if (!found) {
    columns_.clear();
    problem_ =
        baseName() + ": no field descriptors end " +
        (head.size() >= fileSize ? std::string("before the end of the file") : "within the header");
    return false;
  }
  // A C field longer than 255 keeps its high byte in the decimals (FoxPro, Clipper): taken
  // so unless the record length says the plain lengths are right.
  size_t plain = 1, wide = 1;
  for (const DbfColumn& c : columns_) {
    plain += c.length;
    wide += c.length + (c.type == 'C' ? c.decimals * 256u : 0u);
  }
  // With one C field of length 44 and decimals 1, plain is 45 and wide is 301. A record length of
  // 45 keeps 44; 301, or a length matching neither, gives the field 300 bytes.
  const bool useWide = wide != plain && (wide == recordLength_ || plain != recordLength_);
  size_t offset = 1;
  for (DbfColumn& c : columns_) {
    if (useWide && c.type == 'C' && c.decimals) {
      c.length = static_cast<uint16_t>(c.length + c.decimals * 256u);
      c.decimals = 0;
    }
    c.offset = static_cast<uint32_t>(offset);
    offset += c.length;
  }
  // A shorter stated length would place record 1 inside the descriptors. A longer one stays, as
  // Visual FoxPro keeps more data after the 0x0D byte.
  if (headerLength_ < end) {
    note(baseName() + ": header length " + number(headerLength_) +
         ", but the field descriptors end at " + number(end));
    headerLength_ = end;
  }
  if (recordLength_ != offset) {
    note(baseName() + ": record length " + number(recordLength_) + ", but the fields take " +
         number(offset));
    // The stated length places the records; fields past it are cut where they are read.
    if (recordLength_ == 0) recordLength_ = offset;
  }
  return true;
}

// The old table's state is cleared before anything can fail, so a failed open leaves no columns,
// records or memo path of the table before.
bool DbfTable::open(std::string_view path) {
  file_.close();
  memoFile_.close();
  path_ = std::string(path);
  problem_.clear();
  countProblem_.clear();
  columns_.clear();
  memoPath_.clear();
  memoFormat_ = DbfMemoFormat::None;
  recordCount_ = statedCount_ = 0;
  if (!file_.openRead(path)) {
    problem_ = "Cannot open " + std::string(path);
    return false;
  }
  const size_t fileSize = file_.size();
  std::vector<uint8_t> head(std::min(fileSize, kHeaderLimit));
  const size_t got = file_.read(head.data(), head.size());
  head.resize(got);
  if (got < kPrefixSize) {
    problem_ = baseName() + ": the file ends inside the 32-byte header";
    file_.close();
    return false;
  }
  if (!parseHeader(head, fileSize)) {
    file_.close();
    return false;
  }
  // The memo file comes before the count: note() keeps only the first problem, so a missing memo
  // file is reported ahead of a short table.
  openMemoFile();
  refresh();
  return true;
}

// If the count cannot be read again, the last one known stays in use.
uint32_t DbfTable::refresh() {
  if (!file_.isOpen()) return recordCount_ = 0;
  uint8_t count[4] = {};
  if (file_.readAt(4, count, 4) == 4) statedCount_ = getLE32(count);
  const size_t size = file_.size();
  const size_t room = size > headerLength_ ? size - headerLength_ : 0;
  const size_t fit = recordLength_ ? room / recordLength_ : 0;
  // Three records stated, 6 bytes each, with 9 bytes after the header: one fits whole and 3 bytes
  // are left, so the message says 1 and recordCount_ becomes 2.
  if (fit < statedCount_) {
    recordCount_ = static_cast<uint32_t>(fit);
    countProblem_ = baseName() + ": the header counts " + number(statedCount_) +
                    " records, the file holds " + number(fit);
    // The part of a record the file still holds is shown too (one byte is only a flag, or
    // the end mark).
    if (room % recordLength_ > 1 && recordCount_ < statedCount_) ++recordCount_;
  } else {
    // Bytes beyond the stated records are not shown, whether an end mark or a record the header
    // does not count yet.
    recordCount_ = statedCount_;
    countProblem_.clear();
  }
  if (!countProblem_.empty()) note(countProblem_);
  return recordCount_;
}

bool DbfTable::read(uint32_t n, DbfRecord& record) {
  record.number = n;
  record.deleted = false;
  if (!file_.isOpen() || n < 1 || n > recordCount_ || recordLength_ == 0) {
    record.bytes.clear();
    return false;
  }
  // Widened to 64 bits before multiplying, as the product can pass 32 bits in a large table.
  const uint64_t at = headerLength_ + static_cast<uint64_t>(n - 1) * recordLength_;
  record.bytes.resize(recordLength_);  // the last record's buffer again: every byte is read over
  const size_t got = file_.readAt(at, record.bytes.data(), recordLength_);
  // The file may have shrunk since the last refresh, so a number within the count can still find
  // nothing.
  if (got == 0) {
    record.bytes.clear();
    return false;
  }
  // A short last record keeps what is there; the missing bytes read as blanks.
  if (got < recordLength_)
    std::fill(record.bytes.begin() + static_cast<long>(got), record.bytes.end(), ' ');
  record.deleted = record.bytes[0] == '*';
  return true;
}

void DbfTable::openMemoFile() {
  bool memo = false;
  for (const DbfColumn& c : columns_) {
    const char t = c.type;
    // B is a memo pointer except in Visual FoxPro, where it is a binary double.
    if (t == 'M' || t == 'G' || t == 'P' || t == 'W' || (t == 'B' && !visualFoxPro())) memo = true;
  }
  if (!memo) return;
  PathParts parts = dos_.splitPath(path_);
  const bool fox = visualFoxPro() || version_ == 0xF5 || version_ == 0xFB;
  // The usual kind for the version is tried first, then the other. The extension that is found
  // decides the format.
  const char* order[2] = {fox ? ".FPT" : ".DBT", fox ? ".DBT" : ".FPT"};
  for (const char* ext : order) {
    std::string candidate = parts.dir + parts.name + ext;
    if (!dos_.exists(candidate) || !memoFile_.openRead(candidate)) continue;
    memoPath_ = candidate;
    uint8_t h[32] = {};
    const size_t got = memoFile_.read(h, sizeof h);
    if (std::string_view(ext) == ".FPT") {
      memoFormat_ = DbfMemoFormat::Fpt;
      memoBlockSize_ = got >= 8 ? static_cast<uint32_t>((h[6] << 8) | h[7]) : 64;
      // A block size of 0 would put every memo at the start of the file.
      if (memoBlockSize_ == 0) memoBlockSize_ = 64;
    } else if (version_ == 0x83) {
      memoFormat_ = DbfMemoFormat::Dbase3;
      memoBlockSize_ = 512;
    } else {
      memoFormat_ = DbfMemoFormat::Dbase4;
      memoBlockSize_ = got >= 22 ? getLE16(h + 20) : 512;
      if (memoBlockSize_ == 0) memoBlockSize_ = 512;
    }
    return;
  }
  note(baseName() + ": its memo file " + parts.name + order[0] + " is missing");
}

// A blank or zero pointer gives a memo that is not present and has no problem; a pointer that
// cannot be followed fills `problem`.
DbfMemo DbfTable::memo(const DbfColumn& column, const DbfRecord& record, size_t limit) {
  DbfMemo m;
  if (column.offset + column.length > record.bytes.size()) return m;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(record.bytes.data()) + column.offset;
  // Visual FoxPro keeps the block number in 4 binary bytes, the others in 10 digits.
  if (column.length == 4) {
    m.block = getLE32(p);
  } else {
    bool any = false;
    for (size_t i = 0; i < column.length; ++i) {
      const char ch = static_cast<char>(p[i]);
      if (ch >= '0' && ch <= '9') {
        // 429496728 * 10 + 9 still fits in 32 bits; from 429496729 on, one more digit could
        // overflow.
        if (m.block > 429496728u) {
          m.problem = "memo block number too large";
          return m;
        }
        m.block = m.block * 10 + static_cast<uint32_t>(ch - '0');
        any = true;
      } else if (ch != ' ' && ch != 0) {
        m.problem = "memo pointer is not a number";
        return m;
      }
    }
    if (!any) return m;
  }
  // Block 0 is the memo file's own header, so no memo can start there.
  if (m.block == 0) return m;
  m.present = true;
  if (!memoFile_.isOpen()) {
    m.problem = "memo file missing";
    return m;
  }
  const uint64_t at = static_cast<uint64_t>(m.block) * memoBlockSize_;
  const uint64_t size = memoFile_.size();
  if (at >= size) {
    m.problem = "memo block " + std::to_string(m.block) + " lies past the end of the memo file";
    return m;
  }
  uint8_t h[8] = {};
  const size_t got = memoFile_.readAt(at, h, 8);
  uint64_t dataAt = at;
  uint64_t length = 0;
  bool byTerminator = false;
  if (memoFormat_ == DbfMemoFormat::Fpt) {
    if (got < 8) {
      m.problem = "memo block " + std::to_string(m.block) + " is cut short";
      return m;
    }
    m.binary = getBE32(h) != 1;
    length = getBE32(h + 4);
    dataAt = at + 8;
  } else if (memoFormat_ == DbfMemoFormat::Dbase4 && got == 8 && h[0] == 0xFF && h[1] == 0xFF &&
             h[2] == 0x08 && h[3] == 0x00) {
    const uint32_t stated = getLE32(h + 4);
    // The stated length counts the 8 bytes before the text: 13 means 5 bytes. Less than 8 gives 0
    // instead of wrapping around.
    length = stated >= 8 ? stated - 8 : 0;
    dataAt = at + 8;
  } else {
    byTerminator = true;
  }
  // Held at 0 when the 8-byte block head itself reaches past the end, where a plain subtraction
  // would wrap.
  const uint64_t available = size - std::min(size, dataAt);
  if (!byTerminator) {
    m.length = static_cast<uint32_t>(std::min<uint64_t>(length, 0xFFFFFFFFu));
    if (length > available) {
      m.problem = "memo block " + std::to_string(m.block) + " runs past the end of the memo file";
      length = available;
    }
    const size_t want = static_cast<size_t>(std::min<uint64_t>(length, limit));
    m.cut = length > limit;
    m.bytes.resize(want);
    m.bytes.resize(memoFile_.readAt(dataAt, m.bytes.data(), want));
  } else {
    // dBASE III: the text runs to 0x1A 0x1A (a lone 0x1A, as pictures hold, does not end it).
    std::string chunk(4096, '\0');
    uint64_t next = dataAt;
    bool ended = false;
    while (!ended) {
      const size_t n = memoFile_.readAt(next, chunk.data(), chunk.size());
      if (n == 0) break;
      next += n;
      const size_t before = m.bytes.size();
      m.bytes.append(chunk.data(), n);
      // Starts one byte back, so that an end mark split between two chunks is found.
      for (size_t i = before > 0 ? before - 1 : 0; i < m.bytes.size(); ++i) {
        if (m.bytes[i] != '\x1A') continue;
        if (i + 1 == m.bytes.size() && n == chunk.size()) break;  // look at the next chunk
        if (i + 1 < m.bytes.size() && m.bytes[i + 1] == '\x1A') {
          m.bytes.resize(i);
          ended = true;
          break;
        }
      }
      // Checked after each chunk, so a memo without an end mark holds at most the limit and one
      // chunk in memory.
      if (m.bytes.size() > limit) {
        m.bytes.resize(limit);
        m.cut = true;
        break;
      }
    }
    m.length = static_cast<uint32_t>(m.bytes.size());
  }
  if (column.type != 'M') m.binary = true;
  return m;
}
