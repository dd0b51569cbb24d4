/*
 * Brings the display and settings to a known state, sets up each fresh layout, and puts the DOS
 * screen back at the end. programStart has to run first: it stores in DisplayState the cursor,
 * mode, line count and screen contents that restoreDisplay later reads, and it gives the setup
 * file name newLayout starts from. newLayout resets the model, takes the name file and then the
 * setup file, and leaves the line count to displayReset. The DOS version found at start decides
 * whether lines are set by a MODE CON command or through Screen.
 */
#include "designer/startup.h"

#include <string>

#include "common/setup_file.h"
#include "common/text_helpers.h"
#include "designer/draw_screen.h"
#include "designer/services.h"
#include "platform/dos/dos.h"
#include "platform/dos/replacing_file.h"
#include "platform/kit/colours.h"
#include "platform/platform.h"

namespace {

SetupFileContext setupContext(Designer& d) {
  return SetupFileContext{d.settings, d.layout, d.display.dosMajor, d.platform.screen.monochrome(),
                          d.platform.dos};
}

void syncLines(Designer& d) {
  d.display.screenLines = static_cast<uint16_t>(d.platform.screen.lines());
}

}  // namespace

// The letter counts anywhere in the first parameter, so "/m" works like "M"; later parameters are
// not looked at, and with no parameters the answer is false.
bool monoOption(const Designer& d) {
  if (d.args.empty()) return false;
  return d.args[0].find_first_of("Mm") != std::string::npos;
}

void programStart(Designer& d) {
  Platform& p = d.platform;
  Screen& s = p.screen;
  DisplayState& ds = d.display;
  // All of this is read before the first mode change below, because that change could alter the
  // values restoreDisplay has to put back.
  ds.savedCursorRow = s.cursorRow();
  ds.savedCursorCol = s.cursorCol();
  ds.savedCursorStart = s.cursorStart();
  ds.savedCursorEnd = s.cursorEnd();
  ds.savedTextAttr = kit::colours::kDosText;
  ds.savedVideoMode = s.videoMode();
  ds.savedLines = s.lines();
  ds.savedScreen = s.snapshot();

  // F1 in every menu and dialog opens the help about the place the user is.
  installHelpKey(d);

  ds.dosMajor = p.dos.versionMajor();
  ds.dosHasModeLines = ds.dosMajor >= 4;
  // From DOS 4 on the MODE command sets the lines; an older version, say 3, goes through Screen,
  // where a colour display is put in text mode 3 and a monochrome one keeps its mode.
  if (ds.dosHasModeLines) runCommand(d, "MODE CON LINES=25");
  else {
    s.setVideoMode(s.monochrome() ? s.videoMode() : 3);
    s.setLines(25);
  }
  ds.screenColumns = static_cast<uint16_t>(s.columns());
  d.settings.selectedLines = 25;
  syncLines(d);
  d.settings.versionText = "2.01";

  DesignerSettings& st = d.settings;
  st.editorCommand = "TAVIRE.EXE";
  d.layout.dbfDirectory = "";
  st.memoStyle = 1;
  d.edit.pendingBoxAttrSet = false;
  d.edit.redrawAll = false;
  st.promptGap = 1;
  st.setupFileName = "SETUPS.SET";

  s.border = 0;
  s.clear(kCanvasAttr);

  st.monoColours = false;
  st.messageTimeFactor = 2;
  // Worked out from the size read back above: 25 lines of 80 columns give a budget of 1000 cells
  // and a cursor at column 41, row 13.
  ds.cellBudget = static_cast<uint16_t>(ds.screenLines * ds.screenColumns / 2);
  st.maxFieldsPerScreen = static_cast<uint8_t>(ds.screenLines);
  d.edit.cursorX = static_cast<uint8_t>(ds.screenColumns / 2 + 1);
  d.edit.cursorY = static_cast<uint8_t>(ds.screenLines / 2 + 1);
}

bool readSetName(Designer& d) {
  DosFile f(d.platform.dos);
  if (!f.openRead(kSetNameFile)) return false;
  uint8_t record[kSetNameRecordSize] = {};
  // The setting changes only after a whole record has been read, so a short file leaves the name
  // as it was.
  if (!f.readExact(record, sizeof record)) return false;
  d.settings.setupFileName = PString<12>::fromBytes(record);
  return true;
}

bool writeSetName(Designer& d) {
  ReplacingFile f(d.platform.dos);
  if (!f.create(kSetNameFile)) return false;
  uint8_t record[kSetNameRecordSize] = {};
  d.settings.setupFileName.toBytes(record);
  return f.write(record, sizeof record) && f.commit();
}

bool loadSetup(Designer& d, std::string_view fileName) {
  SetupFileContext ctx = setupContext(d);
  bool taken = setupTaken(loadSetupAnyVersion(ctx, fileName));
  if (taken) d.settings.helpLineColour = d.settings.extraColours[6];
  return taken;
}

void newLayout(Designer& d) {
  Platform& p = d.platform;
  EditState& e = d.edit;
  DesignerSettings& st = d.settings;
  Layout& L = d.layout;

  clearScreenObjects(d);
  for (auto& b : L.auxBytes) b = 0;

  d.display.mousePresent = p.mouse.reset();
  d.kit.frameChars = kit::FrameChars::singleLine();

  st.backgroundChar = ' ';
  st.monoColours = monoOption(d);

  p.screen.clear(kCanvasAttr);
  e.skipPoll = true;

  e.currentItem = 1;
  e.mouseEvent = false;
  e.key = 0;
  e.titleIndex = e.boxIndex = 0;
  resetLayout(L);
  d.properties.clear();  // counts, menus, DBF names and directory, every window
  e.addingTitle = true;
  st.defaultBoxAttr = 1;
  e.currentScreen = 1;
  e.parseScreen = 1;
  st.inputFromDbf = st.inputFromLayout = false;
  st.fieldListFile = st.layoutSourceFile = st.layoutFile = "";
  st.spareFileName1 = st.spareFileName2 = st.spareFileName3 = "";
  st.extendedLines = false;
  d.layoutChanged = false;
  d.layoutFileChosen = false;

  // Errors on the name file are not reported; the designer goes on with the name it has.
  if (fileExists(d, kSetNameFile)) readSetName(d);
  else writeSetName(d);

  // The name may just have come from the name file, so this load has to follow it.
  if (fileExists(d, st.setupFileName)) loadSetup(d, st.setupFileName);

  // A ratio outside its range is replaced, not clamped: 64 stays, while 1 or 65 becomes 16. The
  // check follows the setup load, so the mouse gets only ratios within range.
  if (st.mouseRatioX < 2 || st.mouseRatioX > 64) st.mouseRatioX = 16;
  if (st.mouseRatioY < 4 || st.mouseRatioY > 128) st.mouseRatioY = 32;
  if (d.display.mousePresent) p.mouse.setRatio(st.mouseRatioX, st.mouseRatioY);

  if (d.hooks.prepareHookB) d.hooks.prepareHookB();
  L.dbfDirSeparator = trim(L.dbfDirectory).empty() ? "" : "\\";

  displayReset(d);
  p.screen.clear(kCanvasAttr);
  paintBackground(d, st.backgroundChar);
  e.anyDbfExists = false;

  int row = d.display.screenLines / 2;
  p.screen.setCursor(row, 40);
  p.mouse.moveTo(40, row);
}

void displayReset(Designer& d) {
  Platform& p = d.platform;
  DesignerSettings& st = d.settings;
  if (d.display.dosHasModeLines) {
    d.display.screenLines = st.selectedLines;
    if (st.extendedLines) {
      runCommand(d, "MODE CON LINES=" + std::to_string(st.selectedLines));
    } else {
      runCommand(d, "MODE CON LINES=25");
      st.selectedLines = 25;
    }
  } else {
    p.screen.setLines(st.extendedLines ? 50 : 25);
  }
  // The line count is what the screen really has (a refused count leaves it unchanged).
  syncLines(d);
  p.mouse.clearWindow();
  p.screen.clear(kCanvasAttr);
}

void restoreDisplay(Designer& d) {
  Screen& s = d.platform.screen;
  DisplayState& ds = d.display;
  s.setVideoMode(ds.savedVideoMode);
  if (s.lines() != ds.savedLines) s.setLines(ds.savedLines);
  // The snapshot fits only a screen of its own size, 2000 cells for 25 lines of 80; at another
  // size it is left out and the cursor alone is put back.
  if (static_cast<int>(ds.savedScreen.size()) == ds.savedLines * s.columns())
    s.restore(ds.savedScreen);
  s.setCursor(ds.savedCursorRow, ds.savedCursorCol);
  s.setCursorShape(ds.savedCursorStart, ds.savedCursorEnd);
  d.platform.mouse.hide();
}

void exitDesigner(Designer& d) {
  Platform& p = d.platform;
  if (d.display.mousePresent) {
    // Events stop before the handler is removed, so none is sent to a handler that is gone.
    p.mouse.enableEvents(false);
    p.mouse.setHandler(nullptr, 0);
  }
  p.sound.sound(300, 100);
  for (std::string_view name : {"DBFiles.tmp", "DBFTMP.tmp", "SETTINGS.$$$"})
    if (fileExists(d, name)) p.dos.deleteFile(name);
  p.screen.setCursorShape(6, 7);
  p.mouse.hide();
  // Takes one waiting key so that it is not left for the DOS prompt.
  if (p.keyboard.keyPressed()) p.keyboard.readKey();
  d.display.screenLines = 25;
  if (d.display.dosHasModeLines) runCommand(d, "MODE CON LINES=25");
  else p.screen.setLines(25);
  p.screen.clear(kit::colours::kDosText);
  restoreDisplay(d);
}
