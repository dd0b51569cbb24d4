#include "designer/program_generator.h"

#include <algorithm>
#include <set>

#include "designer/field_kinds.h"
#include "designer/screen_code_generator.h"
#include "designer/var_names.h"
#include "designer/var_proc_generator.h"

namespace {

std::string number(int n) {
  return std::to_string(n);
}

bool onAScreen(const Layout& L, int f) {
  return L.fields[f].screen >= 1 && L.fields[f].screen <= L.screenCount;
}

// Screens that have variable procedures (a field stands on them), in order.
std::vector<int> screensWithFields(const Layout& L) {
  std::vector<int> out;
  for (int s = 1; s <= L.screenCount && s <= kMaxScreens; ++s)
    for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f)
      if (L.fields[f].screen == s) {
        out.push_back(s);
        break;
      }
  return out;
}

bool placedData(const Layout& L, int f) {
  const LayoutItem& data = L.items[Layout::dataItem(f)];
  return data.left >= 1 && data.top >= 1;
}

// What screen s waits in after it is painted: its GETs, memo editors and menus.
struct ScreenWaits {
  int gets = 0, memos = 0, menus = 0;
};

ScreenWaits screenWaits(const Layout& L, int s) {
  ScreenWaits w;
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f) {
    if (L.fields[f].screen != s || !placedData(L, f)) continue;
    const FieldAccess access = fieldKind(L.fields[f].type).access;
    if (access == FieldAccess::Get) ++w.gets;
    if (access == FieldAccess::Memo) ++w.memos;
  }
  std::set<int> menus;
  for (int i = 1; i <= L.titleCount && i <= kMaxTitles; ++i) {
    const LayoutTitle& t = L.titles[i];
    if (t.screen == s && t.menu != 0 && t.row >= 1 && t.left >= 1) menus.insert(t.menu);
  }
  w.menus = static_cast<int>(menus.size());
  return w;
}

// The memory variables the variable procedures declare, in field order, each once.
std::vector<std::string> variables(const Layout& L) {
  const std::vector<std::string> names = memoryVariableNames(L);
  std::vector<std::string> out;
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f)
    if (onAScreen(L, f)) {
      const std::string& v = names[static_cast<size_t>(f)];
      if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    }
  return out;
}

// "MEMVAR a, b, c" lines of at most about 90 characters.
void declare(std::vector<std::string>& out, const std::string& word,
             const std::vector<std::string>& names) {
  std::string line;
  for (const std::string& n : names) {
    if (!line.empty() && line.size() + n.size() > 88) {
      out.push_back(line);
      line.clear();
    }
    line += line.empty() ? word + " " + n : ", " + n;
  }
  if (!line.empty()) out.push_back(line);
}

// Calls of one kind of variable procedure for every screen that has them.
void callAll(std::vector<std::string>& out, const std::string& indent, std::string_view stem,
             const std::vector<int>& screens) {
  for (int s : screens) out.push_back(indent + std::string(stem) + number(s) + "()");
}

std::string quoted(const std::string& text) {
  return xbaseString(text);
}

}  // namespace

ProgramFiles programFileNames(const std::string& dir, const std::string& baseName) {
  std::string base = baseName.empty() ? std::string("SCREEN") : baseName;
  std::string base7 = base.substr(0, 7);
  ProgramFiles f{base + ".PRG", base7 + "V.PRG", base7 + "S.PRG"};
  // An 8-letter base ending in V or S would name the main program like a part of it.
  if (f.main == f.procedures || f.main == f.screens) f.main = base7 + "M.PRG";
  f.main = dir + f.main;
  f.procedures = dir + f.procedures;
  f.screens = dir + f.screens;
  return f;
}

std::vector<std::string> memvarLines(const Layout& L) {
  std::vector<std::string> out;
  declare(out, "MEMVAR", variables(L));
  return out;
}

std::vector<std::string> programLines(const Designer& d, const ProgramPlan& plan) {
  const Layout& L = d.layout;
  const std::vector<int> procScreens = screensWithFields(L);
  const std::vector<std::string> vars = variables(L);
  const int screens = std::clamp<int>(L.screenCount, 1, kMaxScreens);
  // The record loop walks the table of the first field; the others keep in step with it by
  // record number.
  int mainArea = 1;
  for (int f = 1; f <= L.fieldCount && f <= kMaxFields; ++f)
    if (onAScreen(L, f)) {
      mainArea = fieldWorkArea(L.fields[f]);
      break;
    }
  const std::string m = workAreaRef(static_cast<uint8_t>(mainArea));
  std::vector<std::string> others;
  for (const WorkArea& w : plan.areas)
    if (w.area != mainArea) others.push_back(w.ref);

  std::vector<std::string> out;
  auto add = [&out](std::string line) { out.push_back(std::move(line)); };
  const std::string build =
      "hbmk2 " + plan.files.main + " " + plan.files.procedures + " " + plan.files.screens;
  add("* " + plan.files.main + ": data entry for the layout " + plan.layoutName +
      ", written by the screen designer.");
  add("* Build it with Harbour:  " + build + " -w3 -es2");
  add("* " + plan.files.procedures + " holds the variable procedures, " + plan.files.screens +
      " the screens.");
  add("*");
  add("* Keys: PgDn / PgUp the next / previous record, Ctrl-PgUp / Ctrl-PgDn the first / last,");
  add("* Ins or Ctrl-N a new record, Ctrl-Del deletes the record (after a question), Esc leaves.");
  add("* Enter past the last field (or Ctrl-W) goes on to the next screen of the record; after");
  add("* the last one comes the next record (after a new one, another new one). A record is");
  add("* written as it is left, and only when one of its values changed; Esc writes nothing.");
  add("*");
  add("* Tables, one work area each:");
  for (const WorkArea& w : plan.areas) {
    std::string what = "*   " + number(w.area) + " (" + w.ref + "->) " + w.file;
    if (!w.alias.empty()) what += ", alias " + w.alias + " in the field list";
    if (w.guessed) what += " (no table was named for it: change the name)";
    add(what);
  }
  add("");
  add("#include \"inkey.ch\"");
  add("#include \"getexit.ch\"");
  add("#include \"dbinfo.ch\"");
  add("");
  add("REQUEST DBFCDX");
  add("");
  declare(out, "MEMVAR", vars);
  add("");
  add("STATIC s_nKey := 0       // the key that ended the screen");
  add("STATIC s_cStatus := \"\"   // the record shown on the status row");
  add("STATIC s_cNote := \"\"     // and what the last key did");
  add("STATIC s_cAsk := \"\"      // a question waiting for its answer");
  add("STATIC s_tAfterRead := { 0, 0 }  // memo editors and menus of the screen after its READ");
  add("");
  add("PROCEDURE Main()");
  add("   LOCAL lNew, tBefore, nScreen, nKey, lKeep := .F.");
  add("");
  add("   SET DELETED ON");
  add("   SET EXCLUSIVE OFF");
  add("   SET CONFIRM ON       // a full field waits for Enter: typing never skips to the next "
      "record");
  if (plan.screenLines == 43 || plan.screenLines == 50)
    add("   SETMODE( " + number(plan.screenLines) + ", 80 )");
  add("   IF !OpenTables()");
  add("      RETURN");
  add("   ENDIF");
  callAll(out, "   ", "DECVARS", procScreens);
  add("   hb_IdleAdd( {|| ShowStatus() } )");
  add("   SELECT " + number(mainArea));
  add("   GO TOP");
  add("   lNew := EOF()");
  add("   DO WHILE .T.");
  add("      IF !lKeep");
  add("         IF lNew");
  callAll(out, "            ", "INITVARS", procScreens);
  add("         ELSE");
  if (!others.empty()) add("            InStep()");
  callAll(out, "            ", "SETVARS", procScreens);
  add("         ENDIF");
  add("         tBefore := Snapshot()");
  add("      ENDIF");
  add("      lKeep := .F.");
  add("      s_cStatus := IIF( lNew, \"new record\", \"record \" + LTRIM( STR( RECNO() ) ) + \" of "
      "\" + LTRIM( STR( LASTREC() ) ) )");
  add("      nScreen := 1");
  add("      nKey := 0");
  add("      DO WHILE nKey == 0");
  add("         nKey := RunScreen( nScreen )");
  add("         s_cNote := \"\"");
  add("         IF nKey == 0");
  add("            IF nScreen < " + number(screens));
  add("               nScreen++");
  add("            ELSE");
  add("               nKey := IIF( lNew, K_INS, K_PGDN )");
  add("            ENDIF");
  add("         ENDIF");
  add("      ENDDO");
  add("      DO CASE");
  add("      CASE nKey == K_ESC");
  add("         EXIT");
  add("      CASE nKey == K_CTRL_DEL");
  add("         IF lNew");
  add("            s_cNote := \"new record dropped\"");
  add("         ELSEIF Ask( \"Delete record \" + LTRIM( STR( RECNO() ) ) + \" (Y/N)? \" )");
  add("            IF DeleteRecord()");
  add("               SKIP");
  add("               IF EOF()");
  add("                  GO BOTTOM");
  add("               ENDIF");
  add("            ENDIF");
  add("         ENDIF");
  add("         lNew := EOF()");
  add("      CASE !SaveRecord( lNew, tBefore )");
  add("         lKeep := .T.   // not written: back to the screens with the values typed");
  add("      CASE nKey == K_INS");
  add("         lNew := .T.");
  add("      OTHERWISE");
  add("         GoRecord( nKey, lNew )");
  add("         lNew := EOF()");
  add("      ENDCASE");
  add("   ENDDO");
  callAll(out, "   ", "RELVARS", procScreens);
  add("   CLOSE DATABASES");
  add("   SETCOLOR( \"W/N\" )");
  add("   CLEAR SCREEN");
  add("   RETURN");
  add("");

  add("// Opens each table in its work area, shared; false (with the reason shown) when one cannot "
      "be.");
  add("STATIC FUNCTION OpenTables()");
  for (const WorkArea& w : plan.areas) {
    add("   SELECT " + number(w.area));
    add("   IF !OpenTable( " + quoted(w.file) + " )");
    add("      RETURN .F.");
    add("   ENDIF");
  }
  add("   RETURN .T.");
  add("");
  add("// One table in the current work area, with the driver its kind asks for: FoxPro tables");
  add("// (an .FPT memo file, or the version byte) DBFCDX, dBASE tables (.DBT memos) DBFNTX.");
  add("STATIC FUNCTION OpenTable( sName )");
  add("   LOCAL sFile := TableFile( sName ), sBase, sMemo, sFirst := \"\", nHandle, sDriver := "
      "\"DBFNTX\"");
  add("   IF EMPTY( sFile )");
  add("      Alert( sName + \" not found\" )");
  add("      RETURN .F.");
  add("   ENDIF");
  add("   sBase := sFile");
  add("   IF RAT( \".\", sFile ) > MAX( RAT( \"/\", sFile ), RAT( \"\\\", sFile ) )");
  add("      sBase := LEFT( sFile, RAT( \".\", sFile ) - 1 )");
  add("   ENDIF");
  add("   nHandle := FOPEN( sFile )");
  add("   IF nHandle != -1");
  add("      sFirst := FREADSTR( nHandle, 1 )");
  add("      FCLOSE( nHandle )");
  add("   ENDIF");
  add("   sMemo := TableFile( sBase + \".FPT\" )");
  add("   IF !EMPTY( sMemo ) .OR. ( LEN( sFirst ) == 1 .AND. ASC( sFirst ) >= 48 .AND. ASC( sFirst "
      ") <= 50 )");
  add("      sDriver := \"DBFCDX\"");
  add("   ELSE");
  add("      sMemo := TableFile( sBase + \".DBT\" )");
  add("   ENDIF");
  add("   // The memo file's extension as the disk writes it (\".DBT\" or \".dbt\").");
  add("   IF !EMPTY( sMemo )");
  add("      hb_rddInfo( RDDI_MEMOEXT, SUBSTR( sMemo, RAT( \".\", sMemo ) ), sDriver )");
  add("   ENDIF");
  add("   USE ( sFile ) VIA ( sDriver ) SHARED");
  add("   IF NETERR() .OR. !USED()");
  add("      Alert( sName + \" is in use by another program\" )");
  add("      RETURN .F.");
  add("   ENDIF");
  add("   RETURN .T.");
  add("");

  add("// The name of a table as the disk has it: DOS names know no case, other systems do.");
  add("STATIC FUNCTION TableFile( sName )");
  add("   LOCAL nAt := MAX( RAT( \"/\", sName ), RAT( \"\\\", sName ) )");
  add("   LOCAL sDir := LEFT( sName, nAt ), tFiles, i");
  add("   IF FILE( sName )");
  add("      RETURN sName");
  add("   ENDIF");
  add("   tFiles := DIRECTORY( sDir + \"*\" )");
  add("   FOR i := 1 TO LEN( tFiles )");
  add("      IF UPPER( tFiles[ i ][ 1 ] ) == UPPER( SUBSTR( sName, nAt + 1 ) )");
  add("         RETURN sDir + tFiles[ i ][ 1 ]");
  add("      ENDIF");
  add("   NEXT");
  add("   RETURN \"\"");
  add("");

  if (!others.empty()) {
    add("// The other tables keep in step with the first by record number.");
    add("STATIC PROCEDURE InStep()");
    add("   LOCAL nRecord := " + m + "->( RECNO() )");
    for (const std::string& o : others) add("   " + o + "->( DBGOTO( nRecord ) )");
    add("   RETURN");
    add("");
  }

  // What each screen waits in after its READ: a record key skips its memo editors (Ctrl-W
  // ends each at once, the memo unchanged) and its menus (Esc).
  add("// Shows screen n and reads it; the key that ended it (0: go on to the next screen).");
  add("STATIC FUNCTION RunScreen( n )");
  add("   LOCAL tKeys := { K_ESC, K_PGDN, K_PGUP, K_CTRL_PGUP, K_CTRL_PGDN, K_INS, K_CTRL_N, "
      "K_CTRL_DEL }, i");
  add("   s_nKey := 0");
  add("   FOR i := 1 TO LEN( tKeys )");
  add("      SetKey( tKeys[ i ], EndKey( tKeys[ i ] ) )");
  add("   NEXT");
  add("   DO CASE");
  bool anyWaits = false;
  for (int s = 1; s <= screens; ++s) {
    const ScreenWaits w = screenWaits(L, s);
    add("   CASE n == " + number(s));
    add("      s_tAfterRead := { " + number(w.memos) + ", " + number(w.menus) + " }");
    add("      SCREEN" + number(s) + "()");
    // A screen with nothing to read waits for the key here.
    if (w.gets == 0 && w.memos == 0 && w.menus == 0) {
      add("      s_nKey := WaitKey()");
      anyWaits = true;
    }
  }
  add("   ENDCASE");
  add("   FOR i := 1 TO LEN( tKeys )");
  add("      SetKey( tKeys[ i ], NIL )");
  add("   NEXT");
  add("   RETURN IIF( s_nKey == K_CTRL_N, K_INS, s_nKey )");
  add("");
  add("STATIC FUNCTION EndKey( nKey )");
  add("   RETURN {|| EndScreen( nKey ) }");
  add("");
  add("// A record key ends the READ (keeping what was typed; Esc drops the field being edited)");
  add("// and the memo editors and menus that follow it. Outside a READ (in a memo's editor, a");
  add("// menu) the key is theirs.");
  add("STATIC PROCEDURE EndScreen( nKey )");
  add("   LOCAL oGet := GetActive(), i");
  add("   IF oGet == NIL");
  add("      SetKey( nKey, NIL )");
  add("      hb_keyIns( nKey )");
  add("      RETURN");
  add("   ENDIF");
  add("   s_nKey := nKey");
  add("   oGet:exitState := IIF( nKey == K_ESC, GE_ESCAPE, GE_WRITE )");
  // Esc, not Ctrl-W, for the memo editors: Ctrl-W returns the text with its soft returns
  // dropped, so paging past a record would rewrite its memo; Esc returns it as it was.
  add("   FOR i := 1 TO s_tAfterRead[ 1 ] + s_tAfterRead[ 2 ]");
  add("      hb_keyPut( K_ESC )");
  add("   NEXT");
  add("   RETURN");
  add("");
  if (anyWaits) {
    add("// A key for a screen without fields: Enter goes on, the record keys act.");
    add("STATIC FUNCTION WaitKey()");
    add("   LOCAL nKey");
    add("   DO WHILE .T.");
    add("      nKey := INKEY( 0 )");
    add("      IF ASCAN( { K_ESC, K_PGDN, K_PGUP, K_CTRL_PGUP, K_CTRL_PGDN, K_INS, K_CTRL_N, "
        "K_CTRL_DEL }, nKey ) > 0");
    add("         RETURN nKey");
    add("      ENDIF");
    add("      IF nKey == K_ENTER .OR. nKey == K_CTRL_W");
    add("         RETURN 0");
    add("      ENDIF");
    add("   ENDDO");
    add("   RETURN 0");
    add("");
  }

  add("// The values of the record's variables, to tell whether one changed.");
  add("STATIC FUNCTION Snapshot()");
  if (vars.empty()) {
    add("   RETURN {}");
  } else {
    std::string line = "   RETURN { ";
    for (size_t i = 0; i < vars.size(); ++i) {
      if (i > 0) line += ", ";
      if (line.size() + vars[i].size() > 86) {
        add(line + ";");
        line = "            ";
      }
      line += vars[i];
    }
    add(line + " }");
  }
  add("");
  add("STATIC FUNCTION Changed( tBefore )");
  add("   LOCAL tNow := Snapshot(), i");
  add("   FOR i := 1 TO LEN( tNow )");
  add("      IF !( tNow[ i ] == tBefore[ i ] )");
  add("         RETURN .T.");
  add("      ENDIF");
  add("   NEXT");
  add("   RETURN .F.");
  add("");

  add("// Writes the record when a value changed: a new one is appended, an old one locked first.");
  add("// False, with the reason on the status row, when it could not be written.");
  add("STATIC FUNCTION SaveRecord( lNew, tBefore )");
  add("   LOCAL lLocked");
  add("   IF !Changed( tBefore )");
  add("      RETURN .T.");
  add("   ENDIF");
  add("   IF lNew");
  for (const WorkArea& w : plan.areas) {
    const std::string& a = w.ref;
    add("      " + a + "->( DBAPPEND() )");
    add("      IF NETERR()");
    add("         DBUNLOCKALL()");
    add("         s_cNote := " + quoted("not added: " + w.file + " locked by another user"));
    add("         RETURN .F.");
    add("      ENDIF");
  }
  add("   ELSE");
  for (const WorkArea& w : plan.areas) {
    const std::string& a = w.ref;
    const std::string refused =
        "      s_cNote := " + quoted("not written: " + w.file + " locked by another user");
    if (w.area != mainArea) {
      // A table shorter than the first gets the record it lacks.
      add("      IF " + a + "->( EOF() )");
      add("         " + a + "->( DBAPPEND() )");
      add("         lLocked := !NETERR()");
      add("      ELSE");
      add("         lLocked := " + a + "->( RLOCK() )");
      add("      ENDIF");
    } else {
      add("      lLocked := " + a + "->( RLOCK() )");
    }
    add("      IF !lLocked");
    add("         DBUNLOCKALL()");
    add("   " + refused);
    add("         RETURN .F.");
    add("      ENDIF");
  }
  add("   ENDIF");
  callAll(out, "   ", "REPLVARS", procScreens);
  add("   DBCOMMITALL()");
  add("   DBUNLOCKALL()");
  add("   RETURN .T.");
  add("");

  add("// Marks the record deleted in every table; false when a lock cannot be had.");
  add("STATIC FUNCTION DeleteRecord()");
  for (const WorkArea& w : plan.areas) {
    const std::string& a = w.ref;
    add("   IF !" + a + "->( EOF() ) .AND. !" + a + "->( RLOCK() )");
    add("      DBUNLOCKALL()");
    add("      s_cNote := " + quoted("not deleted: " + w.file + " locked by another user"));
    add("      RETURN .F.");
    add("   ENDIF");
  }
  for (const WorkArea& w : plan.areas) {
    const std::string& a = w.ref;
    add("   IF !" + a + "->( EOF() )");
    add("      " + a + "->( DBDELETE() )");
    add("   ENDIF");
  }
  add("   DBCOMMITALL()");
  add("   DBUNLOCKALL()");
  add("   s_cNote := \"record deleted\"");
  add("   RETURN .T.");
  add("");

  add("// Moves to another record of the first table for a record key.");
  add("STATIC PROCEDURE GoRecord( nKey, lNew )");
  add("   DO CASE");
  add("   CASE nKey == K_PGDN");
  add("      IF !lNew");
  add("         SKIP");
  add("      ENDIF");
  add("      IF EOF()");
  add("         GO BOTTOM");
  add("         s_cNote := \"this is the last record\"");
  add("      ENDIF");
  add("   CASE nKey == K_PGUP");
  add("      IF !lNew");
  add("         SKIP -1");
  add("      ENDIF");
  add("      IF BOF()");
  add("         GO TOP");
  add("         s_cNote := \"this is the first record\"");
  add("      ENDIF");
  add("   CASE nKey == K_CTRL_PGUP");
  add("      GO TOP");
  add("   CASE nKey == K_CTRL_PGDN");
  add("      GO BOTTOM");
  add("   ENDCASE");
  add("   RETURN");
  add("");

  add("// The question on the status row; true for Y.");
  add("STATIC FUNCTION Ask( sQuestion )");
  add("   LOCAL nKey");
  add("   s_cAsk := sQuestion");
  add("   nKey := INKEY( 0 )");
  add("   s_cAsk := \"\"");
  add("   RETURN nKey == ASC( \"Y\" ) .OR. nKey == ASC( \"y\" )");
  add("");
  add("// The status row (the last one), kept up while the program waits for keys: the record,");
  add("// what the last key did, else the MESSAGE of the field being edited, else the keys.");
  add("STATIC PROCEDURE ShowStatus()");
  add("   LOCAL nRow := ROW(), nCol := COL(), oGet := GetActive()");
  add("   LOCAL sText := \" " + plan.layoutName +
      ": \" + s_cStatus + IIF( EMPTY( s_cNote ), \"\", \" - \" + s_cNote )");
  add("   LOCAL sRight := \"PgDn PgUp Ins Ctrl-Del Esc \"");
  add("   IF !EMPTY( s_cNote )");
  add("      sRight := \"\"");
  add("   ELSEIF oGet != NIL .AND. HB_ISSTRING( oGet:message ) .AND. !EMPTY( oGet:message )");
  add("      sRight := oGet:message + \" \"");
  add("   ENDIF");
  add("   sText := PADR( sText, MAX( 0, MAXCOL() + 1 - LEN( sRight ) ) ) + sRight");
  add("   IF EMPTY( s_cAsk )");
  add("      DispOutAt( MAXROW(), 0, PADR( sText, MAXCOL() + 1 ), \"N/W\" )");
  add("   ELSE");
  add("      DispOutAt( MAXROW(), 0, PADR( \" \" + s_cAsk, MAXCOL() + 1 ), \"W+/R\" )");
  add("   ENDIF");
  add("   SetPos( nRow, nCol )");
  add("   RETURN");
  add("");
  return out;
}
