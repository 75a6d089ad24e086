// The extrusion suites' name for the swept features' plate.
#pragma once
#include "sweep_fixture.h"

using ProfilePlateTest = SweepPlateTest;
