// The developer test of the host's planar mapping of faceted sheet bodies:
// a line per sheet body in the caller's log, and the test deck.
#include <cstdio>

#include "host/sf/gpe.h"
#include "zy_frame.h"
#include "zy_sf.h"

ZY_API(cpe) int ZY_SF_test_gpe(FILE* log) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_test_gpe");
    try {
        return SF_GPE_test(log) ? 0 : 1;
    } catch (const std::exception& e) {
        zy::handle_exception(e, "zy_sf_gpe", __LINE__, 3);
        if (log) {
            std::fprintf(log, "\t\tFAILURE: error was thrown\n");
            std::fflush(log);
        }
        return 1;
    }
}
