* Screen procedures written by the screen designer.
* Declare and initialise the variables first (DECVARS, INITVARS).

* SCREEN1() returns the choice of its last menu (0: Esc); the choice
* of menu m stays in the PUBLIC nMenum after it returns.
FUNCTION SCREEN1()
   MEMVAR aF1
   MEMVAR aF2
   MEMVAR aF3
   MEMVAR aF4
   MEMVAR aF5
   MEMVAR aF6
   MEMVAR aF7
   MEMVAR aF8
   MEMVAR aF9
   MEMVAR aF10
   MEMVAR aF11
   MEMVAR aF12
   MEMVAR aF13
   MEMVAR aF14
   MEMVAR aF15
   MEMVAR aF16
   MEMVAR aF17
   MEMVAR aF18
   MEMVAR aF19
   MEMVAR aF20
   MEMVAR aF21
   MEMVAR aF22
   MEMVAR aF23
   MEMVAR aF24
   MEMVAR aF25
   MEMVAR aF26
   MEMVAR aF27
   MEMVAR aF28
   MEMVAR aF29
   MEMVAR aF30
   MEMVAR aMEMO
   MEMVAR nMenu1
   LOCAL GetList := {}
   LOCAL nChoice, cColour
   SETMODE(50, 80)
   CLEAR SCREEN
   @ 43, 37 TO 47, 59 COLOR "GR+/G"
   @ 44, 39 SAY "Fifty lines" COLOR "W+/BG"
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
   @ 13, 0 SAY "F14" COLOR "GR+/B"
   @ 14, 0 SAY "F15" COLOR "GR+/B"
   @ 15, 0 SAY "F16" COLOR "GR+/B"
   @ 16, 0 SAY "F17" COLOR "GR+/B"
   @ 17, 0 SAY "F18" COLOR "GR+/B"
   @ 18, 0 SAY "F19" COLOR "GR+/B"
   @ 19, 0 SAY "F20" COLOR "GR+/B"
   @ 20, 0 SAY "F21" COLOR "GR+/B"
   @ 21, 0 SAY "F22" COLOR "GR+/B"
   @ 22, 0 SAY "F23" COLOR "GR+/B"
   @ 23, 0 SAY "F24" COLOR "GR+/B"
   @ 24, 0 SAY "F25" COLOR "GR+/B"
   @ 25, 0 SAY "F26" COLOR "GR+/B"
   @ 26, 0 SAY "F27" COLOR "GR+/B"
   @ 27, 0 SAY "F28" COLOR "GR+/B"
   @ 28, 0 SAY "F29" COLOR "GR+/B"
   @ 29, 0 SAY "F30" COLOR "GR+/B"
   @ 30, 0 SAY "MEMO" COLOR "GR+/B"
   @ 30, 6 TO 37, 79 COLOR "W+/B"
   MEMOEDIT(aMEMO, 31, 7, 36, 78, .F., .F.)
   @ 0, 4 GET aF1 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 1, 4 GET aF2 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 2, 4 GET aF3 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 3, 4 GET aF4 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 4, 4 GET aF5 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 5, 4 GET aF6 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 6, 4 GET aF7 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 7, 4 GET aF8 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 8, 4 GET aF9 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 9, 5 GET aF10 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 10, 5 GET aF11 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 11, 5 GET aF12 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 12, 5 GET aF13 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 13, 5 GET aF14 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 14, 5 GET aF15 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 15, 5 GET aF16 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 16, 5 GET aF17 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 17, 5 GET aF18 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 18, 5 GET aF19 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 19, 5 GET aF20 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 20, 5 GET aF21 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 21, 5 GET aF22 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 22, 5 GET aF23 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 23, 5 GET aF24 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 24, 5 GET aF25 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 25, 5 GET aF26 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 26, 5 GET aF27 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 27, 5 GET aF28 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 28, 5 GET aF29 PICTURE "XXXXX" COLOR "W+/B,B/W"
   @ 29, 5 GET aF30 PICTURE "XXXXX" COLOR "W+/B,B/W"
   READ
   aMEMO := MEMOEDIT(aMEMO, 31, 7, 36, 78)
   PUBLIC nMenu1
   cColour := SetColor("N/W,W/N")
   @ 46, 4 PROMPT "One"
   @ 46, 9 PROMPT "Two"
   nMenu1 := 1
   MENU TO nMenu1
   SetColor(cColour)
   nChoice := nMenu1
RETURN nChoice

