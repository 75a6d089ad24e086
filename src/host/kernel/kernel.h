// The modelling kernel, all its public areas at once: for callers that use
// several of them (benchmarks, tests).  Host code includes the area it
// uses (base.h lists them), so that a change to one area does not
// recompile every file that models.
#pragma once
#include "host/kernel/base.h"
#include "host/kernel/bodies.h"
#include "host/kernel/clearance.h"
#include "host/kernel/curves.h"
#include "host/kernel/facets.h"
#include "host/kernel/pocket.h"
#include "host/kernel/solve.h"
#include "host/kernel/storage.h"
#include "host/kernel/surfaces.h"
#include "host/kernel/topology.h"
