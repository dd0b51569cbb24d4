/*
 * Turns the raw bytes of one DBF field into a kind plus display text, and fits number texts to a
 * given count of decimals. Both forms of decodeDbfValue cut the field out of the record and pass
 * it to decodeDbfBytes, which picks the byte order and layout from the column type and the table's
 * version byte. The form that fills an existing value handles C, N and F columns itself so that
 * their text buffer is reused. A field that cannot be read comes back as Bad with its trimmed
 * bytes and a reason. withDecimals works on the plain decimal text that the number decoders
 * produce.
 */
#include "common/dbf_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/little_endian.h"

namespace {

// Spaces and zero bytes both count as blank, in any mix, and so does a field of length 0.
bool isBlank(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (p[i] != ' ' && p[i] != 0) return false;
  return true;
}

std::string bytesOf(const uint8_t* p, size_t n) {
  return std::string(reinterpret_cast<const char*>(p), n);
}

std::string trimmedText(const uint8_t* p, size_t n) {
  while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == 0)) --n;
  return bytesOf(p, n);
}

DbfValue bad(const uint8_t* p, size_t n, const char* why) {
  DbfValue v;
  v.kind = DbfValueKind::Bad;
  v.text = trimmedText(p, n);
  v.problem = why;
  return v;
}

DbfValue value(DbfValueKind kind, std::string text) {
  DbfValue v;
  v.kind = kind;
  v.text = std::move(text);
  return v;
}

// The shortest text that reads back as the same double, in plain decimal form.
std::string doubleText(double d) {
  // Infinity and NaN have no decimal form; the empty result lets numberInto report such a field as
  // Bad.
  if (!std::isfinite(d)) return "";
  // Fixed notation can be long: the largest double has 309 digits before the point and the
  // smallest ones need over 320 places after it.
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
  if (r.ec != std::errc()) return "";
  std::string t(buf, r.ptr);
  if (t == "-0") t = "0";
  return t;
}

std::string int64Text(int64_t v, int scale) {
  const bool negative = v < 0;
  // The negation is done unsigned because the lowest int64_t has no positive counterpart.
  uint64_t u = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  std::string digits = std::to_string(u);
  if (scale > 0) {
    // Pads so that one digit remains before the point: 5 with scale 4 becomes 00005, then 0.0005.
    if (digits.size() <= static_cast<size_t>(scale))
      digits.insert(0, static_cast<size_t>(scale) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<size_t>(scale), ".");
  }
  return negative ? "-" + digits : digits;
}

// A stored N or F text: blanks around, digits, one point, a sign; "1.5E3" is read as a double.
// Into `out`, whose text buffer is used again.
void numberInto(const uint8_t* p, size_t n, DbfValue& out) {
  out.problem.clear();
  size_t start = 0, end = n;
  while (start < end && (p[start] == ' ' || p[start] == 0)) ++start;
  while (end > start && (p[end - 1] == ' ' || p[end - 1] == 0)) --end;
  if (start == end) {
    out.kind = DbfValueKind::Blank;
    out.text.clear();
    return;
  }
  const std::string_view t(reinterpret_cast<const char*>(p) + start, end - start);
  size_t i = 0;
  // plain stays true while the text after an optional leading sign holds only digits and at most
  // one point. An exponent, a second point or an inner sign clears it and sends the text to
  // from_chars.
  bool digits = false, point = false, plain = true;
  if (t[0] == '-' || t[0] == '+') ++i;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') digits = true;
    else if (t[i] == '.' && !point) point = true;
    else plain = false;
  }
  // The stored digits are copied rather than converted, so long numbers lose no precision and
  // trailing zeros stay. Only the edges change: "+5" gives 5, "-.5" gives -0.5 and "5." gives 5.
  if (plain && digits) {
    out.kind = DbfValueKind::Number;
    out.text.clear();
    size_t from = 0;
    if (t[0] == '-') {
      out.text += '-';
      from = 1;
    } else if (t[0] == '+') {
      from = 1;
    }
    if (t[from] == '.') out.text += '0';
    out.text.append(t.substr(from));
    if (out.text.back() == '.') out.text.pop_back();
    return;
  }
  if (plain && !digits) {  // "." or "-"
    out.kind = DbfValueKind::Blank;
    out.text.clear();
    return;
  }
  double d = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), d);
  // The whole text must be consumed: "1.2.3" parses as 1.2 but stops at the second point, so it
  // ends as Bad. "1.5E3" passes and gives 1500.
  if (r.ec == std::errc() && r.ptr == t.data() + t.size()) {
    std::string text = doubleText(d);
    if (!text.empty()) {
      out = value(DbfValueKind::Number, text);
      return;
    }
  }
  out = bad(p, n, "not a number");
}

DbfValue numberText(const uint8_t* p, size_t n) {
  DbfValue v;
  numberInto(p, n, v);
  return v;
}

uint32_t be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}
uint64_t be64(const uint8_t* p) {
  return (static_cast<uint64_t>(be32(p)) << 32) | be32(p + 4);
}
uint64_t le64(const uint8_t* p) {
  return (static_cast<uint64_t>(getLE32(p + 4)) << 32) | getLE32(p);
}

double asDouble(uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// dBASE 7 keeps numbers big-endian with the sign bit flipped, so that they sort as bytes.
double level7Double(const uint8_t* p) {
  uint64_t bits = be64(p);
  // A set top bit means a positive number and only that bit is cleared; otherwise every bit was
  // inverted and is turned back. So BFF0000000000000 is 1 and 400FFFFFFFFFFFFF is -1.
  bits = (bits & 0x8000000000000000ull) ? bits & ~0x8000000000000000ull : ~bits;
  return asDouble(bits);
}

// Julian day number to YYYYMMDD.
std::string julianDate(int64_t jd) {
  // The upper limit is 9999-12-31. Together with the year check below it keeps the result at
  // exactly eight digits; an empty string means out of range.
  if (jd < 1 || jd > 5373484) return "";
  int64_t a = jd + 32044, b = (4 * a + 3) / 146097, c = a - 146097 * b / 4;
  // Here m counts months from March, so the leap day falls at the end of the counted year and m /
  // 10 moves January and February into the next one. Day 2460448 gives e = 77 and m = 2, hence
  // 20240517.
  int64_t dd = (4 * c + 3) / 1461, e = c - 1461 * dd / 4, m = (5 * e + 2) / 153;
  int64_t day = e - (153 * m + 2) / 5 + 1, month = m + 3 - 12 * (m / 10),
          year = 100 * b + dd - 4800 + m / 10;
  if (year < 1 || year > 9999) return "";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", static_cast<int>(year), static_cast<int>(month),
                static_cast<int>(day));
  return buf;
}

// Milliseconds are dropped, not rounded, so 86399999 gives 235959 and never runs into the next
// day.
std::string clockText(int64_t ms) {
  int64_t s = ms / 1000;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d", static_cast<int>(s / 3600 % 24),
                static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
  return buf;
}

bool validDate(const std::string& t) {
  // The size check must come first: callers pass trimmed text that may be shorter, and the month
  // and day are read by fixed position.
  if (t.size() != 8) return false;
  for (char ch : t)
    if (ch < '0' || ch > '9') return false;
  const int month = (t[4] - '0') * 10 + (t[5] - '0'), day = (t[6] - '0') * 10 + (t[7] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

DbfValue decodeDbfBytes(uint8_t version, const DbfColumn& c, const uint8_t* p, size_t n) {
  const bool fox = version == 0x30 || version == 0x31 || version == 0x32;
  // Matches on the low three bits, so 0x04 and 0x8C both count as dBASE 7, with or without the
  // memo bit.
  const bool level7 = (version & 0x07) == 0x04;
  switch (c.type) {
    case 'C':
      if (isBlank(p, n)) return {};
      return value(DbfValueKind::Text, trimmedText(p, n));
    case 'N':
    case 'F': return numberText(p, n);
    case 'D': {
      if (isBlank(p, n)) return {};
      std::string t = trimmedText(p, n);
      if (!validDate(t)) return bad(p, n, "not a date");
      return value(DbfValueKind::Date, t);
    }
    case 'L': {
      if (n == 0) return {};
      switch (p[0]) {
        case 'T':
        case 't':
        case 'Y':
        case 'y': return value(DbfValueKind::Logical, "T");
        case 'F':
        case 'f':
        case 'N':
        case 'n': return value(DbfValueKind::Logical, "F");
        case '?':
        case ' ':
        case 0: return {};
        default: return bad(p, n, "not a logical");
      }
    }
    case 'I':
    case '+':
      if (n != 4) return bad(p, n, "an integer takes 4 bytes");
      if (level7)
        return value(DbfValueKind::Number,
                     std::to_string(static_cast<int32_t>(be32(p) ^ 0x80000000u)));
      return value(DbfValueKind::Number, std::to_string(static_cast<int32_t>(getLE32(p))));
    case 'Y':
      if (n != 8) return bad(p, n, "a currency takes 8 bytes");
      // Currency is a 64-bit integer counting ten-thousandths, so 12345 reads as 1.2345 without
      // passing through a double.
      return value(DbfValueKind::Number, int64Text(static_cast<int64_t>(le64(p)), 4));
    case 'O':
      if (n != 8) return bad(p, n, "a double takes 8 bytes");
      // A real zero is stored with its top bit set, so it is not mistaken for a blank here.
      if (isBlank(p, n)) return {};  // zero bytes: never written
      return value(DbfValueKind::Number, doubleText(level7Double(p)));
    case 'T': {
      if (n != 8) return bad(p, n, "a date and time take 8 bytes");
      const int64_t day = static_cast<int32_t>(getLE32(p)),
                    ms = static_cast<int32_t>(getLE32(p + 4));
      if (day == 0 && ms == 0) return {};
      // Eight spaces would otherwise read as a huge day number and be reported as Bad.
      if (isBlank(p, n)) return {};
      std::string date = julianDate(day);
      if (date.empty() || ms < 0 || ms >= 86400000) return bad(p, n, "not a date and time");
      return value(DbfValueKind::DateTime, date + clockText(ms));
    }
    case '@': {
      if (n != 8) return bad(p, n, "a timestamp takes 8 bytes");
      if (isBlank(p, n)) return {};
      // A plain big-endian double: milliseconds from a day 0, so that day 1 is 0001-01-01 (Julian day 1721426).
      const double ms = asDouble(be64(p));
      // The bound lies just above the year 9999 (about 3.16e14 ms) and keeps the cast to int64_t
      // in range; julianDate rejects what is left over.
      if (!std::isfinite(ms) || ms < 0 || ms > 3.2e14) return bad(p, n, "not a timestamp");
      const int64_t whole = static_cast<int64_t>(ms);
      // 86400000 ms is day 1 and gives 00010101. Anything below that lands in year 0, so
      // julianDate returns an empty string and the field is Bad.
      std::string date = julianDate(1721426 + whole / 86400000 - 1);
      if (date.empty()) return bad(p, n, "not a timestamp");
      return value(DbfValueKind::DateTime, date + clockText(whole % 86400000));
    }
    case 'B':
      // The same type byte means an 8-byte double in Visual FoxPro tables and a memo reference
      // elsewhere, so the version decides.
      if (fox) {
        if (n != 8) return bad(p, n, "a double takes 8 bytes");
        return value(DbfValueKind::Number, doubleText(asDouble(le64(p))));
      }
      return value(DbfValueKind::Memo, "");
    case 'M':
    case 'G':
    case 'P':
    case 'W': return value(DbfValueKind::Memo, "");
    default:
      if (isBlank(p, n)) return {};
      return value(DbfValueKind::Raw, trimmedText(p, n));
  }
}

void decodeDbfValue(const DbfTable& table, const DbfColumn& column, const DbfRecord& record,
                    DbfValue& out) {
  // out may still hold the problem of an earlier Bad field, and the C branch sets only kind and
  // text.
  out.problem.clear();
  if (column.offset >= record.bytes.size()) {
    out.kind = DbfValueKind::Blank;
    out.text.clear();
    return;
  }
  const uint8_t* p = reinterpret_cast<const uint8_t*>(record.bytes.data()) + column.offset;
  // A record cut short yields the part of the field that is there; the check above keeps this
  // subtraction from wrapping.
  size_t n = std::min<size_t>(column.length, record.bytes.size() - column.offset);
  if (column.type == 'C') {
    // Text is most of a page: into the buffer the value already has.
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == 0)) --n;
    out.kind = n == 0 ? DbfValueKind::Blank : DbfValueKind::Text;
    out.text.assign(reinterpret_cast<const char*>(p), n);
    return;
  }
  if (column.type == 'N' || column.type == 'F') {
    numberInto(p, n, out);
    return;
  }
  out = decodeDbfBytes(table.version(), column, p, n);
}

DbfValue decodeDbfValue(const DbfTable& table, const DbfColumn& column, const DbfRecord& record) {
  if (column.offset >= record.bytes.size()) return {};
  const size_t n = std::min<size_t>(column.length, record.bytes.size() - column.offset);
  return decodeDbfBytes(table.version(), column,
                        reinterpret_cast<const uint8_t*>(record.bytes.data()) + column.offset, n);
}

// Expects plain decimal text without an exponent. Rounds half away from zero on the digits
// themselves, so no binary rounding creeps in; empty input gives zero with the places asked for.
std::string withDecimals(const std::string& number, int decimals) {
  // Most stored numbers already have the places asked for.
  if (decimals > 0) {
    const size_t point = number.find('.');
    // Zeros and numbers with surplus leading zeros take the long way below, which strips the zeros
    // and drops the sign of "-0.00".
    if (point != std::string::npos && point > 0 &&
        number.size() - point - 1 == static_cast<size_t>(decimals) && number[0] != '.' &&
        !(number[0] == '0' && point > 1) && number.find_first_not_of("0.-") != std::string::npos)
      return number;
  } else if (number.find('.') == std::string::npos && !number.empty() && number[0] != '0' &&
             !(number[0] == '-' && (number.size() == 1 || number[1] == '0'))) {
    return number;
  }
  std::string t = number;
  bool negative = !t.empty() && t[0] == '-';
  if (negative) t.erase(0, 1);
  size_t point = t.find('.');
  std::string whole = point == std::string::npos ? t : t.substr(0, point);
  std::string frac = point == std::string::npos ? "" : t.substr(point + 1);
  if (whole.empty()) whole = "0";
  if (decimals < 0) decimals = 0;
  const size_t d = static_cast<size_t>(decimals);
  if (frac.size() > d) {
    // Only the first dropped digit decides. For "9.996" with 2 places the digits 999 carry to 000,
    // a 1 goes in front, and 1000 splits into 10.00.
    const bool up = frac[d] >= '5';
    frac.resize(d);
    std::string digits = whole + frac;
    if (up) {
      size_t i = digits.size();
      while (i > 0) {
        --i;
        if (digits[i] == '9') {
          digits[i] = '0';
        } else {
          ++digits[i];
          break;
        }
        if (i == 0) digits.insert(0, "1");
      }
      if (digits.empty()) digits = "1";
    }
    // Splitting from the right keeps the point in place even when the carry has added a digit.
    whole = digits.substr(0, digits.size() - d);
    frac = digits.substr(digits.size() - d);
  } else {
    frac.append(d - frac.size(), '0');
  }
  while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
  std::string out = whole;
  if (d > 0) out += "." + frac;
  // Checked after rounding, so "-0.004" with 2 places becomes 0.00 and not -0.00.
  bool zero = out.find_first_not_of("0.") == std::string::npos;
  return negative && !zero ? "-" + out : out;
}
