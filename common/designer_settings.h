#pragma once
// The designer's settings: what the setup file stores and what a new layout starts from.
#include <cstdint>

#include "common/fixed_table.h"
#include "platform/pstring.h"

struct DesignerSettings {
  PString<12> setupFileName = "SETUPS.SET";
  PString<80> editorCommand = "TAVIRE.EXE";
  PString<4> versionText = "2.01";
  PString<15> helpColours;
  uint16_t messageTime = 500;
  uint8_t messageTimeFactor = 2;
  uint8_t presetByte = 4;

  // 1 layout file only; 2 data areas; 3 third field colour; 4 prompts;
  // 5, 8, 7 first, second, third title colours; 6 boxes.
  FixedTable<uint8_t, 8> colours;
  uint8_t helpLineColour = 0x70;
  uint8_t defaultBoxAttr = 1;
  uint8_t backgroundChar = ' ';
  bool extendedLines = false;
  uint8_t selectedLines = 25;
  uint8_t memoStyle = 1;
  bool newScreenPerAlias = false;
  bool procFilePerScreen = false;
  uint8_t promptGap = 1;
  int16_t mouseRatioX = 8, mouseRatioY = 16;
  bool monoColours = false;
  uint8_t maxFieldsPerScreen = 25;

  PString<80> fieldListFile;
  PString<80> layoutSourceFile;
  PString<80> layoutFile;
  PString<80> spareFileName1, spareFileName2, spareFileName3;
  bool inputFromDbf = false, inputFromLayout = false;
  PString<20> authorName;

  // Kept in the setup file; the designer's shell uses only parts of them.
  FixedTable<uint8_t, 5> messageColours;  // 1 window and text, 2 frame of the message box
  FixedTable<uint8_t, 8> extraColours;    // 6th is helpLineColour
  FixedTable<uint8_t, 5> dialogColours;
  FixedTable<uint8_t, 6> listColours;
  uint16_t auxWords[2] = {0, 0};
  PString<4> printerPort = "LPT1";
  PString<4> baudRate = "9600";
  char dataBits = '7';
  char parity = 'E';
  char stopBits = '1';

  DesignerSettings();
};
