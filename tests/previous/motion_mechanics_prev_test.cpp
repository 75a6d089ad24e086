// Couplers, initial conditions and force elements against closed forms at
// the previous level (the cases: current/motion_mechanics_cases.h).
#define ZY_MOTION_PREVIOUS_LEVEL
#include "../current/motion_mechanics_cases.h"
