/*
 * Turns an engine error code into the fixed English sentence shown to the user.
 */
#include "editor/engine_error.h"

// The views point at string literals, so they stay valid for the whole run and a caller may keep
// them. A new enumerator needs its own case here, or it gets the general text at the end.
std::string_view describe(EngineError e) {
  switch (e) {
    case EngineError::BufferFull: return "Edit buffer is full";
    case EngineError::LineTooLong: return "Line too long, carriage return inserted";
    case EngineError::LinesReached: return "Limit on number of lines has been reached";
    case EngineError::LinesExceeded: return "Limit on number of lines has been exceeded";
    case EngineError::LineWouldBeTooLong:
      return "That would make a line longer than 127 characters";
    case EngineError::NothingToUndo: return "Nothing to take back";
    case EngineError::NoBlock: return "No block marked (^K^B and ^K^K mark one)";
    case EngineError::NotACharacter:
      return "^P inserts a character key's byte: that key has none; nothing inserted";
    case EngineError::LiteralLineEnd:
      return "^P ^J: a line end is made with Enter; nothing inserted";
    case EngineError::LiteralEndMark:
      return "^P ^Z: 0x1A would end the text here; nothing inserted";
    case EngineError::LineFull: return "The line is full: a line holds 127 characters";
    case EngineError::WrapOff: return "Reformatting needs word wrap on (^O ^W)";
  }
  // Reached only by a value without a case, such as 0, since the codes start at 1.
  return "Unknown error";
}
