* Screen procedures written by the screen designer.
* Declare and initialise the variables first (DECVARS, INITVARS).

FUNCTION SCREEN1()
   MEMVAR aID
   MEMVAR aDBL
   MEMVAR aNAME
   LOCAL GetList := {}
   CLEAR SCREEN
   @ 19, 29 SAY "Binary kinds" COLOR "W+/BG"
   @ 0, 0 SAY "ID" COLOR "GR+/B"
   @ 1, 0 SAY "STAMP" COLOR "GR+/B"
   @ 2, 0 SAY "PIC" COLOR "GR+/B"
   @ 3, 0 SAY "DBL" COLOR "GR+/B"
   @ 4, 0 SAY "NAME" COLOR "GR+/B"
   @ 0, 4 SAY aID PICTURE "####" COLOR "W+/B"
   @ 3, 5 GET aDBL PICTURE "#####.##" COLOR "W+/B,B/W"
   @ 4, 6 GET aNAME PICTURE "XXXXX" COLOR "W+/B,B/W"
   READ
RETURN 0

