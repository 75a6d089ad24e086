// Pieces every finite-element export stands on: the work-part check and the
// registration of the simulation code table.  The codes are the host's
// (SF_ERR_* in host/sf/sf.h and host/sf/scenario.h).
#pragma once
#include "host/part/part.h"
#include "host/sf/scenario.h"
#include "host/sf/sf.h"

// 0 when the work part is a CAE part, else 1765054 (the earliest level:
// 1765054 when no master finite-element model exists).  No trace hooks, no
// initialisation check.
int ZY_SF__is_work_part_scenario();
// Registers the 1765000 table (none at the previous level: the host
// decodes that range there).
void ZY_SF__register_error_table();
