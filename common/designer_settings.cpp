/*
 * Fills the five colour tables with their starting values, which stand until something overwrites
 * them. The source arrays count from 0 and the tables from 1, hence the i - 1 in each loop.
 */
#include "common/designer_settings.h"

namespace {
// Colours before any setup file is read: blue canvas tones, readable dialogs.
constexpr uint8_t kColours[8] = {0x1F, 0x70, 0x1F, 0x1E, 0x1F, 0x1B, 0x1A, 0x1E};
constexpr uint8_t kMessageColours[5] = {0x4F, 0x4E, 0x4F, 0x4F, 0x4E};
constexpr uint8_t kExtraColours[8] = {0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x70, 0x1F, 0x1F};
constexpr uint8_t kDialogColours[5] = {0x3F, 0x3E, 0x30, 0x1F, 0x3F};
constexpr uint8_t kListColours[6] = {0x3F, 0x3E, 0x1F,
                                     0x30, 0x3E, 0x1E};  // marked: yellow, as when current
}  // namespace

DesignerSettings::DesignerSettings() {
  for (int i = 1; i <= 8; ++i) colours[i] = kColours[i - 1];
  for (int i = 1; i <= 5; ++i) messageColours[i] = kMessageColours[i - 1];
  for (int i = 1; i <= 8; ++i) extraColours[i] = kExtraColours[i - 1];
  for (int i = 1; i <= 5; ++i) dialogColours[i] = kDialogColours[i - 1];
  for (int i = 1; i <= 6; ++i) listColours[i] = kListColours[i - 1];
  // Must follow the loop that fills extraColours; read earlier, entry 6 would still be zero
  // instead of 0x70.
  helpLineColour = extraColours[6];
}
