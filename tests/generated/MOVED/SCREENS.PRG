* Screen procedures written by the screen designer.
* Declare and initialise the variables first (DECVARS, INITVARS).

FUNCTION SCREEN1()
   MEMVAR aC
   MEMVAR aA
   MEMVAR aB
   MEMVAR aNOTE
   LOCAL GetList := {}
   LOCAL cCovered
   CLEAR SCREEN
   @ 4, 0 TO 23, 79 COLOR "W+/B"
   @ 9, 29 SAY "Moved" COLOR "W+/BG"
   @ 2, 0 SAY "A" COLOR "GR+/B"
   @ 2, 29 SAY "B" COLOR "GR+/B"
   @ 1, 0 SAY "C" COLOR "GR+/B"
   @ 3, 0 SAY "NOTE" COLOR "GR+/B"
   @ 1, 3 GET aC PICTURE "@D" COLOR "W+/B,B/W"
   @ 2, 3 GET aA PICTURE "XXXXXXXX" COLOR "W+/B,B/W"
   @ 2, 32 GET aB PICTURE "#####" COLOR "W+/B,B/W"
   READ
   cCovered := SAVESCREEN(16, 0, 24, 79)
   @ 16, 0 CLEAR TO 24, 79
   @ 16, 0 TO 24, 79 COLOR "W+/B"
   aNOTE := MEMOEDIT(aNOTE, 17, 1, 23, 78)
   RESTSCREEN(16, 0, 24, 79, cCovered)
RETURN 0

