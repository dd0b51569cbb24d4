
 PROCEDURE DECVARS1
    PUBLIC aF1
    PUBLIC bF2
    PUBLIC cF3
    PUBLIC dF4
    PUBLIC eF5
    PUBLIC fF6
    PUBLIC gF7
    PUBLIC hF8
    PUBLIC iF9
    PUBLIC jF10
    PUBLIC kF11
    PUBLIC lF12
    PUBLIC mF13
 RETURN


 PROCEDURE INITVARS1
   aF1 = SPACE(4)
   bF2 = SPACE(4)
   cF3 = SPACE(4)
   dF4 = SPACE(4)
   eF5 = SPACE(4)
   fF6 = SPACE(4)
   gF7 = SPACE(4)
   hF8 = SPACE(4)
   iF9 = SPACE(4)
   jF10 = SPACE(4)
   kF11 = SPACE(4)
   lF12 = SPACE(4)
   mF13 = SPACE(4)
 RETURN


 PROCEDURE SETVARS1
    aF1 = a->F1
    bF2 = b->F2
    cF3 = c->F3
    dF4 = d->F4
    eF5 = e->F5
    fF6 = f->F6
    gF7 = g->F7
    hF8 = h->F8
    iF9 = i->F9
    jF10 = j->F10
    kF11 = (11)->F11
    lF12 = (12)->F12
    mF13 = (13)->F13
 RETURN


 PROCEDURE REPLVARS1
    REPLACE a->F1 WITH aF1
    REPLACE b->F2 WITH bF2
    REPLACE c->F3 WITH cF3
    REPLACE d->F4 WITH dF4
    REPLACE e->F5 WITH eF5
    REPLACE f->F6 WITH fF6
    REPLACE g->F7 WITH gF7
    REPLACE h->F8 WITH hF8
    REPLACE i->F9 WITH iF9
    REPLACE j->F10 WITH jF10
    REPLACE (11)->F11 WITH kF11
    REPLACE (12)->F12 WITH lF12
    REPLACE (13)->F13 WITH mF13
 RETURN


 PROCEDURE RELVARS1
    RELEASE aF1
    RELEASE bF2
    RELEASE cF3
    RELEASE dF4
    RELEASE eF5
    RELEASE fF6
    RELEASE gF7
    RELEASE hF8
    RELEASE iF9
    RELEASE jF10
    RELEASE kF11
    RELEASE lF12
    RELEASE mF13
 RETURN

