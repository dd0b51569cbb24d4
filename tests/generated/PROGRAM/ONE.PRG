* ONE.PRG: data entry for the layout ONE.SLF, written by the screen designer.
* Build it with Harbour:  hbmk2 ONE.PRG ONEV.PRG ONES.PRG -w3 -es2
* ONEV.PRG holds the variable procedures, ONES.PRG the screens.
*
* Keys: PgDn / PgUp the next / previous record, Ctrl-PgUp / Ctrl-PgDn the first / last,
* Ins or Ctrl-N a new record, Ctrl-Del deletes the record (after a question), Esc leaves.
* Enter past the last field (or Ctrl-W) goes on to the next screen of the record; after
* the last one comes the next record (after a new one, another new one). A record is
* written as it is left, and only when one of its values changed; Esc writes nothing.
*
* Tables, one work area each:
*   2 (b->) PEOPLE.DBF, alias P in the field list

#include "inkey.ch"
#include "getexit.ch"
#include "dbinfo.ch"

REQUEST DBFCDX

MEMVAR bNAME, bAGE, bBORN, bOK

STATIC s_nKey := 0       // the key that ended the screen
STATIC s_cStatus := ""   // the record shown on the status row
STATIC s_cNote := ""     // and what the last key did
STATIC s_cAsk := ""      // a question waiting for its answer
STATIC s_tAfterRead := { 0, 0 }  // memo editors and menus of the screen after its READ

PROCEDURE Main()
   LOCAL lNew, tBefore, nScreen, nKey, lKeep := .F.

   SET DELETED ON
   SET EXCLUSIVE OFF
   SET CONFIRM ON       // a full field waits for Enter: typing never skips to the next record
   IF !OpenTables()
      RETURN
   ENDIF
   DECVARS1()
   hb_IdleAdd( {|| ShowStatus() } )
   SELECT 2
   GO TOP
   lNew := EOF()
   DO WHILE .T.
      IF !lKeep
         IF lNew
            INITVARS1()
         ELSE
            SETVARS1()
         ENDIF
         tBefore := Snapshot()
      ENDIF
      lKeep := .F.
      s_cStatus := IIF( lNew, "new record", "record " + LTRIM( STR( RECNO() ) ) + " of " + LTRIM( STR( LASTREC() ) ) )
      nScreen := 1
      nKey := 0
      DO WHILE nKey == 0
         nKey := RunScreen( nScreen )
         s_cNote := ""
         IF nKey == 0
            IF nScreen < 1
               nScreen++
            ELSE
               nKey := IIF( lNew, K_INS, K_PGDN )
            ENDIF
         ENDIF
      ENDDO
      DO CASE
      CASE nKey == K_ESC
         EXIT
      CASE nKey == K_CTRL_DEL
         IF lNew
            s_cNote := "new record dropped"
         ELSEIF Ask( "Delete record " + LTRIM( STR( RECNO() ) ) + " (Y/N)? " )
            IF DeleteRecord()
               SKIP
               IF EOF()
                  GO BOTTOM
               ENDIF
            ENDIF
         ENDIF
         lNew := EOF()
      CASE !SaveRecord( lNew, tBefore )
         lKeep := .T.   // not written: back to the screens with the values typed
      CASE nKey == K_INS
         lNew := .T.
      OTHERWISE
         GoRecord( nKey, lNew )
         lNew := EOF()
      ENDCASE
   ENDDO
   RELVARS1()
   CLOSE DATABASES
   SETCOLOR( "W/N" )
   CLEAR SCREEN
   RETURN

// Opens each table in its work area, shared; false (with the reason shown) when one cannot be.
STATIC FUNCTION OpenTables()
   SELECT 2
   IF !OpenTable( "PEOPLE.DBF" )
      RETURN .F.
   ENDIF
   RETURN .T.

// One table in the current work area, with the driver its kind asks for: FoxPro tables
// (an .FPT memo file, or the version byte) DBFCDX, dBASE tables (.DBT memos) DBFNTX.
STATIC FUNCTION OpenTable( sName )
   LOCAL sFile := TableFile( sName ), sBase, sMemo, sFirst := "", nHandle, sDriver := "DBFNTX"
   IF EMPTY( sFile )
      Alert( sName + " not found" )
      RETURN .F.
   ENDIF
   sBase := sFile
   IF RAT( ".", sFile ) > MAX( RAT( "/", sFile ), RAT( "\", sFile ) )
      sBase := LEFT( sFile, RAT( ".", sFile ) - 1 )
   ENDIF
   nHandle := FOPEN( sFile )
   IF nHandle != -1
      sFirst := FREADSTR( nHandle, 1 )
      FCLOSE( nHandle )
   ENDIF
   sMemo := TableFile( sBase + ".FPT" )
   IF !EMPTY( sMemo ) .OR. ( LEN( sFirst ) == 1 .AND. ASC( sFirst ) >= 48 .AND. ASC( sFirst ) <= 50 )
      sDriver := "DBFCDX"
   ELSE
      sMemo := TableFile( sBase + ".DBT" )
   ENDIF
   // The memo file's extension as the disk writes it (".DBT" or ".dbt").
   IF !EMPTY( sMemo )
      hb_rddInfo( RDDI_MEMOEXT, SUBSTR( sMemo, RAT( ".", sMemo ) ), sDriver )
   ENDIF
   USE ( sFile ) VIA ( sDriver ) SHARED
   IF NETERR() .OR. !USED()
      Alert( sName + " is in use by another program" )
      RETURN .F.
   ENDIF
   RETURN .T.

// The name of a table as the disk has it: DOS names know no case, other systems do.
STATIC FUNCTION TableFile( sName )
   LOCAL nAt := MAX( RAT( "/", sName ), RAT( "\", sName ) )
   LOCAL sDir := LEFT( sName, nAt ), tFiles, i
   IF FILE( sName )
      RETURN sName
   ENDIF
   tFiles := DIRECTORY( sDir + "*" )
   FOR i := 1 TO LEN( tFiles )
      IF UPPER( tFiles[ i ][ 1 ] ) == UPPER( SUBSTR( sName, nAt + 1 ) )
         RETURN sDir + tFiles[ i ][ 1 ]
      ENDIF
   NEXT
   RETURN ""

// Shows screen n and reads it; the key that ended it (0: go on to the next screen).
STATIC FUNCTION RunScreen( n )
   LOCAL tKeys := { K_ESC, K_PGDN, K_PGUP, K_CTRL_PGUP, K_CTRL_PGDN, K_INS, K_CTRL_N, K_CTRL_DEL }, i
   s_nKey := 0
   FOR i := 1 TO LEN( tKeys )
      SetKey( tKeys[ i ], EndKey( tKeys[ i ] ) )
   NEXT
   DO CASE
   CASE n == 1
      s_tAfterRead := { 0, 0 }
      SCREEN1()
   ENDCASE
   FOR i := 1 TO LEN( tKeys )
      SetKey( tKeys[ i ], NIL )
   NEXT
   RETURN IIF( s_nKey == K_CTRL_N, K_INS, s_nKey )

STATIC FUNCTION EndKey( nKey )
   RETURN {|| EndScreen( nKey ) }

// A record key ends the READ (keeping what was typed; Esc drops the field being edited)
// and the memo editors and menus that follow it. Outside a READ (in a memo's editor, a
// menu) the key is theirs.
STATIC PROCEDURE EndScreen( nKey )
   LOCAL oGet := GetActive(), i
   IF oGet == NIL
      SetKey( nKey, NIL )
      hb_keyIns( nKey )
      RETURN
   ENDIF
   s_nKey := nKey
   oGet:exitState := IIF( nKey == K_ESC, GE_ESCAPE, GE_WRITE )
   FOR i := 1 TO s_tAfterRead[ 1 ] + s_tAfterRead[ 2 ]
      hb_keyPut( K_ESC )
   NEXT
   RETURN

// The values of the record's variables, to tell whether one changed.
STATIC FUNCTION Snapshot()
   RETURN { bNAME, bAGE, bBORN, bOK }

STATIC FUNCTION Changed( tBefore )
   LOCAL tNow := Snapshot(), i
   FOR i := 1 TO LEN( tNow )
      IF !( tNow[ i ] == tBefore[ i ] )
         RETURN .T.
      ENDIF
   NEXT
   RETURN .F.

// Writes the record when a value changed: a new one is appended, an old one locked first.
// False, with the reason on the status row, when it could not be written.
STATIC FUNCTION SaveRecord( lNew, tBefore )
   LOCAL lLocked
   IF !Changed( tBefore )
      RETURN .T.
   ENDIF
   IF lNew
      b->( DBAPPEND() )
      IF NETERR()
         DBUNLOCKALL()
         s_cNote := "not added: PEOPLE.DBF locked by another user"
         RETURN .F.
      ENDIF
   ELSE
      lLocked := b->( RLOCK() )
      IF !lLocked
         DBUNLOCKALL()
         s_cNote := "not written: PEOPLE.DBF locked by another user"
         RETURN .F.
      ENDIF
   ENDIF
   REPLVARS1()
   DBCOMMITALL()
   DBUNLOCKALL()
   RETURN .T.

// Marks the record deleted in every table; false when a lock cannot be had.
STATIC FUNCTION DeleteRecord()
   IF !b->( EOF() ) .AND. !b->( RLOCK() )
      DBUNLOCKALL()
      s_cNote := "not deleted: PEOPLE.DBF locked by another user"
      RETURN .F.
   ENDIF
   IF !b->( EOF() )
      b->( DBDELETE() )
   ENDIF
   DBCOMMITALL()
   DBUNLOCKALL()
   s_cNote := "record deleted"
   RETURN .T.

// Moves to another record of the first table for a record key.
STATIC PROCEDURE GoRecord( nKey, lNew )
   DO CASE
   CASE nKey == K_PGDN
      IF !lNew
         SKIP
      ENDIF
      IF EOF()
         GO BOTTOM
         s_cNote := "this is the last record"
      ENDIF
   CASE nKey == K_PGUP
      IF !lNew
         SKIP -1
      ENDIF
      IF BOF()
         GO TOP
         s_cNote := "this is the first record"
      ENDIF
   CASE nKey == K_CTRL_PGUP
      GO TOP
   CASE nKey == K_CTRL_PGDN
      GO BOTTOM
   ENDCASE
   RETURN

// The question on the status row; true for Y.
STATIC FUNCTION Ask( sQuestion )
   LOCAL nKey
   s_cAsk := sQuestion
   nKey := INKEY( 0 )
   s_cAsk := ""
   RETURN nKey == ASC( "Y" ) .OR. nKey == ASC( "y" )

// The status row (the last one), kept up while the program waits for keys: the record,
// what the last key did, else the MESSAGE of the field being edited, else the keys.
STATIC PROCEDURE ShowStatus()
   LOCAL nRow := ROW(), nCol := COL(), oGet := GetActive()
   LOCAL sText := " ONE.SLF: " + s_cStatus + IIF( EMPTY( s_cNote ), "", " - " + s_cNote )
   LOCAL sRight := "PgDn PgUp Ins Ctrl-Del Esc "
   IF !EMPTY( s_cNote )
      sRight := ""
   ELSEIF oGet != NIL .AND. HB_ISSTRING( oGet:message ) .AND. !EMPTY( oGet:message )
      sRight := oGet:message + " "
   ENDIF
   sText := PADR( sText, MAX( 0, MAXCOL() + 1 - LEN( sRight ) ) ) + sRight
   IF EMPTY( s_cAsk )
      DispOutAt( MAXROW(), 0, PADR( sText, MAXCOL() + 1 ), "N/W" )
   ELSE
      DispOutAt( MAXROW(), 0, PADR( " " + s_cAsk, MAXCOL() + 1 ), "W+/R" )
   ENDIF
   SetPos( nRow, nCol )
   RETURN

