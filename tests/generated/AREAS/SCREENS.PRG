* Screen procedures written by the screen designer.
* Declare and initialise the variables first (DECVARS, INITVARS).

FUNCTION SCREEN1()
   MEMVAR aCUSTNO
   MEMVAR aNAME
   MEMVAR bORDERNO
   MEMVAR bODATE
   MEMVAR bPAID
   LOCAL GetList := {}
   SETMODE(43, 80)
   CLEAR SCREEN
   @ 29, 29 SAY "Customer and order" COLOR "W+/BG"
   @ 0, 0 SAY "CUSTNO" COLOR "GR+/B"
   @ 1, 0 SAY "NAME" COLOR "GR+/B"
   @ 2, 0 SAY "ORDERNO" COLOR "GR+/B"
   @ 3, 0 SAY "ODATE" COLOR "GR+/B"
   @ 4, 0 SAY "PAID" COLOR "GR+/B"
   @ 0, 8 GET aCUSTNO PICTURE "######" COLOR "W+/B,B/W"
   @ 1, 6 GET aNAME PICTURE "XXXXXXXXXXXXXXXXXXXXXXXXX" COLOR "W+/B,B/W"
   @ 2, 9 GET bORDERNO PICTURE "######" COLOR "W+/B,B/W"
   @ 3, 7 GET bODATE PICTURE "@D" COLOR "W+/B,B/W"
   @ 4, 6 GET bPAID PICTURE "L" COLOR "W+/B,B/W"
   READ
RETURN 0

* SCREEN2() returns the choice of its last menu (0: Esc); the choice
* of menu m stays in the PUBLIC nMenum after it returns.
FUNCTION SCREEN2()
   MEMVAR cPARTNAME
   MEMVAR cPRICE
   MEMVAR cREMARK
   MEMVAR nMenu1
   LOCAL GetList := {}
   LOCAL nChoice, cColour
   SETMODE(43, 80)
   CLEAR SCREEN
   @ 31, 1 TO 39, 77 COLOR "W+/R"
   @ 34, 4 SAY "Parts" COLOR "W+/BG"
   @ 0, 0 SAY "PARTNAME" COLOR "GR+/B"
   @ 1, 0 SAY "PRICE" COLOR "GR+/B"
   @ 2, 0 SAY "REMARK" COLOR "GR+/B"
   @ 2, 8 TO 9, 79 COLOR "W+/B"
   MEMOEDIT(cREMARK, 3, 9, 8, 78, .F., .F.)
   @ 0, 10 GET cPARTNAME PICTURE "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX" COLOR "W+/B,B/W"
   @ 1, 7 GET cPRICE PICTURE "######.##" COLOR "W+/B,B/W"
   READ
   cREMARK := MEMOEDIT(cREMARK, 3, 9, 8, 78)
   PUBLIC nMenu1
   cColour := SetColor("N/W,W/N")
   @ 37, 9 PROMPT "Save"
   @ 37, 15 PROMPT "Again"
   @ 37, 22 PROMPT "Quit"
   nMenu1 := 1
   MENU TO nMenu1
   SetColor(cColour)
   nChoice := nMenu1
RETURN nChoice

