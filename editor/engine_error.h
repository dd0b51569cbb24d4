#pragma once
// Why the engine refused an operation; the first four numbers are the documented error codes.
#include <cstdint>
#include <string_view>

enum class EngineError : uint8_t {
  BufferFull = 1,
  LineTooLong = 2,
  LinesReached = 3,
  LinesExceeded = 4,
  // From here on, refusals that say why and wait for nothing: the next key goes on editing.
  LineWouldBeTooLong = 5,  // a block or replace would make a line too long
  NothingToUndo = 6,
  NoBlock = 7,
  NotACharacter = 8,    // ^P then a function key or an Alt key
  LiteralLineEnd = 9,   // ^P ^J
  LiteralEndMark = 10,  // ^P ^Z
  LineFull = 11,        // typing on a line of MaxLineLength characters
  WrapOff = 12,         // ^B or Alt-R with word wrap off
};

// A note is shown without waiting for a key; the others wait.
constexpr bool isNote(EngineError e) {
  return e >= EngineError::LineWouldBeTooLong;
}

// The words the editor shows for it ("Edit buffer is full").
std::string_view describe(EngineError e);
