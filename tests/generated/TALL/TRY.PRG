
 PROCEDURE DECVARS1
    PUBLIC aF1
    PUBLIC aF2
    PUBLIC aF3
    PUBLIC aF4
    PUBLIC aF5
    PUBLIC aF6
    PUBLIC aF7
    PUBLIC aF8
    PUBLIC aF9
    PUBLIC aF10
    PUBLIC aF11
    PUBLIC aF12
    PUBLIC aF13
    PUBLIC aF14
    PUBLIC aF15
    PUBLIC aF16
    PUBLIC aF17
    PUBLIC aF18
    PUBLIC aF19
    PUBLIC aF20
    PUBLIC aF21
    PUBLIC aF22
    PUBLIC aF23
    PUBLIC aF24
    PUBLIC aF25
    PUBLIC aF26
    PUBLIC aF27
    PUBLIC aF28
    PUBLIC aF29
    PUBLIC aF30
    PUBLIC aMEMO
 RETURN


 PROCEDURE INITVARS1
   aF1 = SPACE(5)
   aF2 = SPACE(5)
   aF3 = SPACE(5)
   aF4 = SPACE(5)
   aF5 = SPACE(5)
   aF6 = SPACE(5)
   aF7 = SPACE(5)
   aF8 = SPACE(5)
   aF9 = SPACE(5)
   aF10 = SPACE(5)
   aF11 = SPACE(5)
   aF12 = SPACE(5)
   aF13 = SPACE(5)
   aF14 = SPACE(5)
   aF15 = SPACE(5)
   aF16 = SPACE(5)
   aF17 = SPACE(5)
   aF18 = SPACE(5)
   aF19 = SPACE(5)
   aF20 = SPACE(5)
   aF21 = SPACE(5)
   aF22 = SPACE(5)
   aF23 = SPACE(5)
   aF24 = SPACE(5)
   aF25 = SPACE(5)
   aF26 = SPACE(5)
   aF27 = SPACE(5)
   aF28 = SPACE(5)
   aF29 = SPACE(5)
   aF30 = SPACE(5)
   aMEMO = ""
 RETURN


 PROCEDURE SETVARS1
    aF1 = a->F1
    aF2 = a->F2
    aF3 = a->F3
    aF4 = a->F4
    aF5 = a->F5
    aF6 = a->F6
    aF7 = a->F7
    aF8 = a->F8
    aF9 = a->F9
    aF10 = a->F10
    aF11 = a->F11
    aF12 = a->F12
    aF13 = a->F13
    aF14 = a->F14
    aF15 = a->F15
    aF16 = a->F16
    aF17 = a->F17
    aF18 = a->F18
    aF19 = a->F19
    aF20 = a->F20
    aF21 = a->F21
    aF22 = a->F22
    aF23 = a->F23
    aF24 = a->F24
    aF25 = a->F25
    aF26 = a->F26
    aF27 = a->F27
    aF28 = a->F28
    aF29 = a->F29
    aF30 = a->F30
    aMEMO = a->MEMO
 RETURN


 PROCEDURE REPLVARS1
    REPLACE a->F1 WITH aF1
    REPLACE a->F2 WITH aF2
    REPLACE a->F3 WITH aF3
    REPLACE a->F4 WITH aF4
    REPLACE a->F5 WITH aF5
    REPLACE a->F6 WITH aF6
    REPLACE a->F7 WITH aF7
    REPLACE a->F8 WITH aF8
    REPLACE a->F9 WITH aF9
    REPLACE a->F10 WITH aF10
    REPLACE a->F11 WITH aF11
    REPLACE a->F12 WITH aF12
    REPLACE a->F13 WITH aF13
    REPLACE a->F14 WITH aF14
    REPLACE a->F15 WITH aF15
    REPLACE a->F16 WITH aF16
    REPLACE a->F17 WITH aF17
    REPLACE a->F18 WITH aF18
    REPLACE a->F19 WITH aF19
    REPLACE a->F20 WITH aF20
    REPLACE a->F21 WITH aF21
    REPLACE a->F22 WITH aF22
    REPLACE a->F23 WITH aF23
    REPLACE a->F24 WITH aF24
    REPLACE a->F25 WITH aF25
    REPLACE a->F26 WITH aF26
    REPLACE a->F27 WITH aF27
    REPLACE a->F28 WITH aF28
    REPLACE a->F29 WITH aF29
    REPLACE a->F30 WITH aF30
    REPLACE a->MEMO WITH aMEMO
 RETURN


 PROCEDURE RELVARS1
    RELEASE aF1
    RELEASE aF2
    RELEASE aF3
    RELEASE aF4
    RELEASE aF5
    RELEASE aF6
    RELEASE aF7
    RELEASE aF8
    RELEASE aF9
    RELEASE aF10
    RELEASE aF11
    RELEASE aF12
    RELEASE aF13
    RELEASE aF14
    RELEASE aF15
    RELEASE aF16
    RELEASE aF17
    RELEASE aF18
    RELEASE aF19
    RELEASE aF20
    RELEASE aF21
    RELEASE aF22
    RELEASE aF23
    RELEASE aF24
    RELEASE aF25
    RELEASE aF26
    RELEASE aF27
    RELEASE aF28
    RELEASE aF29
    RELEASE aF30
    RELEASE aMEMO
 RETURN

