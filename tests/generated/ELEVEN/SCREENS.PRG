* Screen procedures written by the screen designer.
* Declare and initialise the variables first (DECVARS, INITVARS).

FUNCTION SCREEN1()
   MEMVAR aF1
   MEMVAR bF2
   MEMVAR cF3
   MEMVAR dF4
   MEMVAR eF5
   MEMVAR fF6
   MEMVAR gF7
   MEMVAR hF8
   MEMVAR iF9
   MEMVAR jF10
   MEMVAR kF11
   MEMVAR lF12
   MEMVAR mF13
   LOCAL GetList := {}
   CLEAR SCREEN
   @ 19, 29 SAY "Thirteen tables" COLOR "W+/BG"
   @ 0, 0 SAY "F1" COLOR "GR+/B"
   @ 1, 0 SAY "F2" COLOR "GR+/B"
   @ 2, 0 SAY "F3" COLOR "GR+/B"
   @ 3, 0 SAY "F4" COLOR "GR+/B"
   @ 4, 0 SAY "F5" COLOR "GR+/B"
   @ 5, 0 SAY "F6" COLOR "GR+/B"
   @ 6, 0 SAY "F7" COLOR "GR+/B"
   @ 7, 0 SAY "F8" COLOR "GR+/B"
   @ 8, 0 SAY "F9" COLOR "GR+/B"
   @ 9, 0 SAY "F10" COLOR "GR+/B"
   @ 10, 0 SAY "F11" COLOR "GR+/B"
   @ 11, 0 SAY "F12" COLOR "GR+/B"
   @ 12, 0 SAY "F13" COLOR "GR+/B"
   @ 0, 4 GET aF1 PICTURE "XXXX" COLOR "W+/B,B/W"
   @ 1, 4 GET bF2 PICTURE "XXXX" COLOR "W+/B,B/W"
   @ 2, 4 GET cF3 PICTURE "XXXX" COLOR "W+/B,B/W"
   @ 3, 4 GET dF4 PICTURE "XXXX" COLOR "W+/B,B/W"
   @ 4, 4 GET eF5 PICTURE "XXXX" COLOR "W+/B,B/W"
   @ 5, 4 GET fF6 PICTURE "XXXX" COLOR "W+/B,B/W"
   @ 6, 4 GET gF7 PICTURE "XXXX" COLOR "W+/B,B/W"
   @ 7, 4 GET hF8 PICTURE "XXXX" COLOR "W+/B,B/W"
   @ 8, 4 GET iF9 PICTURE "XXXX" COLOR "W+/B,B/W"
   @ 9, 5 GET jF10 PICTURE "XXXX" COLOR "W+/B,B/W"
   @ 10, 5 GET kF11 PICTURE "XXXX" COLOR "W+/B,B/W"
   @ 11, 5 GET lF12 PICTURE "XXXX" COLOR "W+/B,B/W"
   @ 12, 5 GET mF13 PICTURE "XXXX" COLOR "W+/B,B/W"
   READ
RETURN 0

