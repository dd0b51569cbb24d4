* Screen procedures written by the screen designer.
* Declare and initialise the variables first (DECVARS, INITVARS).

FUNCTION PROPS1()
   MEMVAR aCUSTOMERID
   MEMVAR aNAME
   MEMVAR aAMOUNT
   MEMVAR aRATE
   MEMVAR aCOUNT
   MEMVAR aSINCE
   MEMVAR aACTIVE
   MEMVAR aMARKER_CO
   MEMVAR a2NDPHONE
   MEMVAR aqty
   MEMVAR aWIDE
   MEMVAR aK_LN
   MEMVAR aNOTES
   LOCAL GetList := {}
   CLEAR SCREEN
   @ 17, 19 TO 22, 59 COLOR "GR+/B"
   @ 19, 34 SAY "Customers" COLOR "W+/BG"
   @ 24, 69 SAY "F1 Help" COLOR "W+/BG"
   @ 0, 0 SAY "CUSTOMERID" COLOR "GR+/B"
   @ 1, 0 SAY "NAME" COLOR "GR+/B"
   @ 2, 0 SAY "AMOUNT" COLOR "GR+/B"
   @ 3, 0 SAY "RATE" COLOR "GR+/B"
   @ 4, 0 SAY "COUNT" COLOR "GR+/B"
   @ 5, 0 SAY "SINCE" COLOR "GR+/B"
   @ 6, 0 SAY "ACTIVE" COLOR "GR+/B"
   @ 7, 0 SAY "MARKER-CO" COLOR "GR+/B"
   @ 8, 0 SAY "2NDPHONE" COLOR "GR+/B"
   @ 9, 0 SAY "qty" COLOR "GR+/B"
   @ 10, 0 SAY "WIDE" COLOR "GR+/B"
   @ 11, 0 SAY "K™LN" COLOR "GR+/B"
   @ 12, 0 SAY "NOTES" COLOR "GR+/B"
   @ 12, 7 TO 16, 79 COLOR "W+/B"
   MEMOEDIT(aNOTES, 13, 8, 15, 78, .F., .F.)
   @ 0, 12 GET aCUSTOMERID PICTURE "@! XXXXXXXXXX" VALID !EMPTY(aCUSTOMERID) COLOR "W+/B,B/W" MESSAGE "The customer's number"
   @ 1, 6 GET aNAME PICTURE "!XXXXXXXXXXXXXXXXXXX" WHEN .T. COLOR "W+/B,B/W"
   @ 2, 8 GET aAMOUNT PICTURE "#######.##" RANGE 0, 99999 COLOR "W+/B,B/W"
   @ 3, 6 GET aRATE PICTURE "####.###" VALID (aRATE <> 50) .AND. (aRATE >= (0) .AND. aRATE <= (100)) COLOR "W+/B,B/W"
   @ 4, 7 GET aCOUNT PICTURE "####" COLOR "GR+/N,N/GR"
   @ 5, 7 GET aSINCE PICTURE "@KED" COLOR "W+/B,B/W"
   @ 6, 8 GET aACTIVE PICTURE "L" COLOR "W+/B,B/W"
   @ 7, 11 GET aMARKER_CO PICTURE "XXXXXXXXX" COLOR "W+/B,B/W"
   @ 8, 10 GET a2NDPHONE PICTURE "XXXXXXXXXXXX" COLOR "W+/B,B/W"
   @ 9, 5 GET aqty PICTURE "#####" COLOR "W+/B,B/W"
   @ 10, 6 GET aWIDE PICTURE "@S20" COLOR "W+/B,B/W"
   @ 11, 6 GET aK_LN PICTURE "XXXXXX" COLOR "W+/B,B/W"
   READ
   aNOTES := MEMOEDIT(aNOTES, 13, 8, 15, 78)
RETURN 0

