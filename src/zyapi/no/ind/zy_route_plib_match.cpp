// The part entries of a part library that hold given characteristics.
#include <list>

#include "host/route/part_place.h"
#include "host/sm/sm.h"
#include "zy_route_internal.h"

ZY_API(cpe) int ZY_ROUTE_match_charx_in_plib(const char* plib, int num_charx, ZY_EPLIB_charx_t* charx,
                                             int* num_matches, ZY_EPLIB_part_lib_part_t** matches) {
    ZY_TRACE("ZY_ROUTE_match_charx_in_plib");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_matches != NULL, 4);
    ZY_CHECK_ARG(matches != NULL, 5);
    *num_matches = 0;
    *matches = NULL;
    ZY_TRY {
        std::list<TRX::Routing::CharxMap> list;
        TRX::Routing::CharxMap want;
        TRX::Routing::Routing_CopyLegacyCharxToCharxMap(num_charx, charx, want);
        int status = ROUTE_MatchCharxInPlib(plib, want, list);
        // Always an array, also of no records.
        auto* out = static_cast<ZY_EPLIB_part_lib_part_t*>(
            SM_alloc_persistent(list.size() * sizeof(ZY_EPLIB_part_lib_part_t)));
        *matches = out;
        try {
            for (const TRX::Routing::CharxMap& m : list) {
                TRX::Routing::Routing_CopyUStringCharxMapToLegacy(m, &out[*num_matches], false);
                ++*num_matches;
            }
        } catch (...) {
            ROUTE_free_charx_array(*num_matches, out);
            *num_matches = 0;
            *matches = NULL;
            throw;
        }
        return status;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_free_match_results(int num_matches, ZY_EPLIB_part_lib_part_t* matches) {
    ZY_TRACE("ZY_ROUTE_free_match_results");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_free_charx_array(num_matches, matches); }
    ZY_CATCH;
}
