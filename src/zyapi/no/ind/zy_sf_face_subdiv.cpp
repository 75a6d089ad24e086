// Automatic face subdivision: touching faces of different bodies split
// into matching pairs.
#include <vector>

#include "host/sf/face_subdiv.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

ZY_API(cpe) int ZY_SF_create_auto_face_subdiv(zy_tag_t* faces, int num_faces, double tolerance, int find_only,
                                              int reserved, ZY_SF_resulting_face_pairs_t** pairs, int* num_pairs) {
    ZY_TRACE("ZY_SF_create_auto_face_subdiv");
    if (pairs) *pairs = nullptr;
    if (num_pairs) *num_pairs = 0;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        ZY_CHECK_ARG(pairs != nullptr, 6);
        ZY_CHECK_ARG(num_pairs != nullptr, 7);
        std::vector<SF_face_pair> found;
        if (SF_AM_create_auto_face_subdiv(faces, num_faces, tolerance, find_only, reserved, nullptr, &found) != 0)
            return 1765090;
        if (found.empty()) return 0;
        auto* out = static_cast<ZY_SF_resulting_face_pairs_t*>(SM_alloc(found.size() * sizeof(ZY_SF_resulting_face_pairs_t)));
        for (size_t i = 0; i < found.size(); ++i) out[i] = {found[i].face_1, found[i].face_2, found[i].area};
        *pairs = out;
        *num_pairs = static_cast<int>(found.size());
        return 0;
    }
    ZY_CATCH;
}
