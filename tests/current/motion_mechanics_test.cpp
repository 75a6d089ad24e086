// Couplers, initial conditions and force elements against closed forms at
// the current level (the cases: motion_mechanics_cases.h).
#include "motion_mechanics_cases.h"
