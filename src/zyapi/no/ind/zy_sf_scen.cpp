// The CAE part check as user programs see it.
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

// A status despite its name: 0 when the work part is a CAE part.  No
// initialisation check of its own.
ZY_API(cpe) int ZY_SF_is_scenario_part(void) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_is_scenario_part");
    return ZY_SF__is_work_part_scenario();
}
