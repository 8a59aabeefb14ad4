#include "frm_calc.h"

int main() {
    // The page keeps the calculator for as long as it is open: main returns
    // and the clicks reach the window, which is never destroyed (the tab's
    // closing ends it with everything else).
    [[maybe_unused]] auto* window = new quibo::web::frmCalc();
    return 0;
}
