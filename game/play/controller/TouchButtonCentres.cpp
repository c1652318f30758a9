// The program-wide touch-button centres.
#include "controller/TouchButtonCentres.h"

TouchButtonCentres& touchButtonCentres() {
    static TouchButtonCentres centres;
    return centres;
}
