#pragma once
// The value of one column of a DBF record, decoded from its bytes by the column's type:
// C text, N and F numbers, D dates, L logicals, the binary I (integer), B (Visual FoxPro
// double), Y (currency), T (date and time), dBASE 7's I, + (big-endian, sign bit flipped),
// O (double) and @ (timestamp), and the memo pointer of M, G, P, W and dBASE's B.
#include <cstdint>
#include <string>

#include "common/dbf_records.h"

enum class DbfValueKind : uint8_t {
  Blank,     // no value stored (blanks, an empty date, a '?' logical)
  Text,      // `text`: the bytes, trailing blanks and zero bytes dropped
  Number,    // `text`: decimal digits with an optional '-' and '.', no exponent
  Date,      // `text`: YYYYMMDD
  DateTime,  // `text`: YYYYMMDDhhmmss
  Logical,   // `text`: "T" or "F"
  Memo,      // read with DbfTable::memo
  Raw,       // a type with no decoding here: `text` holds the bytes
  Bad,       // bytes the type cannot hold: `text` holds them, `problem` says why
};

struct DbfValue {
  DbfValueKind kind = DbfValueKind::Blank;
  std::string text;
  std::string problem;
};

// The column's value in the record (the columns of `table`, whose version decides between
// dBASE's and Visual FoxPro's meaning of a type letter).
DbfValue decodeDbfValue(const DbfTable& table, const DbfColumn& column, const DbfRecord& record);
// The same into `out`, whose text buffer is used again (paging decodes many values).
void decodeDbfValue(const DbfTable& table, const DbfColumn& column, const DbfRecord& record,
                    DbfValue& out);

// The same from the column's bytes alone.
DbfValue decodeDbfBytes(uint8_t version, const DbfColumn& column, const uint8_t* bytes,
                        size_t size);

// A decimal text ("-12.5", "3") with exactly `decimals` places, rounded half away from zero
// ("-12.50", "3.00"; "0.125" to 2 places "0.13").
std::string withDecimals(const std::string& number, int decimals);
