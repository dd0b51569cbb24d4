/*
 * Builds the BIOS key word of a character by choosing a scan code for the high byte; 'a' (0x61)
 * takes the scan code of 'A', 0x1E, and gives 0x1E61.
 */
#include "platform/keys.h"

namespace keys {

uint16_t charKey(uint8_t ch) {
  uint8_t scan = 0;
  if (ch >= 'a' && ch <= 'z') scan = letterScanCode(static_cast<char>(ch - 32));
  else if (ch >= 'A' && ch <= 'Z') scan = letterScanCode(static_cast<char>(ch));
  else if (ch >= 1 && ch <= 26) scan = letterScanCode(static_cast<char>('A' + ch - 1));
  else if (ch >= '1' && ch <= '9') scan = static_cast<uint8_t>(0x02 + (ch - '1'));
  else if (ch == '0') scan = 0x0B;
  else if (ch == ' ') scan = 0x39;
  else if (ch == 27) scan = 0x01;
  else if (ch == 13) scan = 0x1C;
  else if (ch == 8) scan = 0x0E;
  else if (ch == 9) scan = 0x0F;
  else if (ch == 0x7F) scan = 0x0E;
  if (ch == 8 && scan == 0x23) scan = 0x0E;   // Ctrl-H arrives as Backspace
  if (ch == 9 && scan == 0x17) scan = 0x0F;   // Ctrl-I arrives as Tab
  if (ch == 13 && scan == 0x32) scan = 0x1C;  // Ctrl-M arrives as Enter
  return static_cast<uint16_t>((scan << 8) | ch);
}

}  // namespace keys
