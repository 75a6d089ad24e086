// Idealisation records: the parameters of an idealise (expressions by kind,
// face lists by kind), idealise regions, and the defeature parameters built
// on them.
#include <algorithm>

#include "host/exp/exp.h"
#include "host/ideal/ideal.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_sf.h"

namespace {

IDEALIZE__parms_t* idealize_parms(void* p) { return IDEALIZE_is_parms(p) ? static_cast<IDEALIZE__parms_t*>(p) : nullptr; }
IDEALIZE_region_t* idealize_region(void* r) { return IDEALIZE_is_region(r) ? static_cast<IDEALIZE_region_t*>(r) : nullptr; }

// A copy of tags in the host's allocator (NULL for none).
zy_tag_t* idealize_hand_out(const std::vector<tag_t>& tags) {
    if (tags.empty()) return nullptr;
    auto* out = static_cast<zy_tag_t*>(SM_alloc(tags.size() * sizeof(zy_tag_t)));
    std::copy(tags.begin(), tags.end(), out);
    return out;
}

}  // namespace

ZY_API(cpe) int ZY_SF_alloc_idealize_parms(void** parms) {
    ZY_TRACE("ZY_SF_alloc_idealize_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parms != nullptr, 1);
    *parms = nullptr;
    ZY_TRY {
        *parms = IDEALIZE_alloc_parms();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_free_idealize_parms(void* parms) {
    ZY_TRACE("ZY_SF_free_idealize_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parms == nullptr || idealize_parms(parms), 1);
    ZY_TRY {
        IDEALIZE_free_parms(idealize_parms(parms));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_idealize_parm_exp(void* parms, int kind, zy_tag_t* exp) {
    ZY_TRACE("ZY_SF_ask_idealize_parm_exp");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(idealize_parms(parms), 1);
    ZY_CHECK_ARG(exp != nullptr, 3);
    *exp = NULL_TAG;
    ZY_TRY {
        *exp = IDEALIZE_ask_parm(*idealize_parms(parms), kind);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_set_idealize_parm_exp(void* parms, int kind, zy_tag_t exp) {
    ZY_TRACE("ZY_SF_set_idealize_parm_exp");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(idealize_parms(parms), 1);
    ZY_TRY {
        if (exp != NULL_TAG && !EXP_is_a_system_exp(exp)) return 1542522;
        IDEALIZE_set_parm(*idealize_parms(parms), kind, exp);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_idealize_parm_faces(void* parms, int kind, int* count, zy_tag_t** faces) {
    ZY_TRACE("ZY_SF_ask_idealize_parm_faces");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(idealize_parms(parms), 1);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(faces != nullptr, 4);
    *count = 0;
    *faces = nullptr;
    ZY_TRY {
        const std::vector<tag_t>& f = IDEALIZE_ask_parm_faces(*idealize_parms(parms), kind);
        *faces = idealize_hand_out(f);
        *count = static_cast<int>(f.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_set_idealize_parm_faces(void* parms, int kind, int count, zy_tag_t* faces) {
    ZY_TRACE("ZY_SF_set_idealize_parm_faces");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(idealize_parms(parms), 1);
    ZY_CHECK_ARG(count >= 0, 3);
    ZY_CHECK_ARG(count == 0 || faces != nullptr, 4);
    ZY_TRY {
        IDEALIZE_set_parm_faces(*idealize_parms(parms), kind, count, faces);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_alloc_idealize_region(zy_tag_t seed_face, int count, zy_tag_t* faces, zy_tag_t exp,
                                            void** region) {
    ZY_TRACE("ZY_SF_alloc_idealize_region");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 0, 2);
    ZY_CHECK_ARG(count == 0 || faces != nullptr, 3);
    ZY_CHECK_ARG(region != nullptr, 5);
    *region = nullptr;
    ZY_TRY {
        *region = IDEALIZE_alloc_region(seed_face, count, faces, exp);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_free_idealize_region(void* region) {
    ZY_TRACE("ZY_SF_free_idealize_region");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(region == nullptr || idealize_region(region), 1);
    ZY_TRY {
        IDEALIZE_free_region(idealize_region(region));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_idealize_region(void* region, zy_tag_t* seed_face, int* count, zy_tag_t** faces,
                                          zy_tag_t* exp) {
    ZY_TRACE("ZY_SF_ask_idealize_region");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(idealize_region(region), 1);
    ZY_CHECK_ARG(seed_face != nullptr, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(faces != nullptr, 4);
    ZY_CHECK_ARG(exp != nullptr, 5);
    ZY_TRY {
        const IDEALIZE_region_t& r = *idealize_region(region);
        *seed_face = r.seed_face;
        *faces = idealize_hand_out(r.faces);
        *count = static_cast<int>(r.faces.size());
        *exp = r.expression;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_alloc_defeature_parms(int num_parm_faces, zy_tag_t* parm_faces, int num_collector_faces,
                                           zy_tag_t* collector_faces, zy_tag_t seed_face, int count, zy_tag_t* faces,
                                           zy_tag_t exp, ZY_SF_defeature_parms_t** parms) {
    ZY_TRACE("ZY_SF_alloc_defeature_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_parm_faces <= 0 || parm_faces != nullptr, 2);
    ZY_CHECK_ARG(num_collector_faces <= 0 || collector_faces != nullptr, 4);
    ZY_CHECK_ARG(count >= 0, 6);
    ZY_CHECK_ARG(count == 0 || faces != nullptr, 7);
    ZY_CHECK_ARG(parms != nullptr, 9);
    *parms = nullptr;
    ZY_TRY {
        auto* d = static_cast<ZY_SF_defeature_parms_t*>(SM_alloc(sizeof(ZY_SF_defeature_parms_t)));
        d->num_parm_faces = num_parm_faces;
        d->parm_faces = num_parm_faces > 0 ? parm_faces : nullptr;  // the caller's array, now the record's
        d->num_collector_faces = num_collector_faces;
        d->collector_faces = num_collector_faces > 0 ? collector_faces : nullptr;
        d->region = IDEALIZE_alloc_region(seed_face, count, faces, exp);
        *parms = d;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_free_defeature_parms(ZY_SF_defeature_parms_t* parms) {
    ZY_TRACE("ZY_SF_free_defeature_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parms != nullptr, 1);
    ZY_TRY {
        // The allocator refuses (and counts) a block it did not hand out.
        if (parms->parm_faces) SM_free(parms->parm_faces);
        if (parms->collector_faces) SM_free(parms->collector_faces);
        parms->parm_faces = parms->collector_faces = nullptr;
        parms->num_parm_faces = parms->num_collector_faces = 0;
        if (parms->region) ZY_SF_free_idealize_region(parms->region);
        parms->region = nullptr;
        return 0;
    }
    ZY_CATCH;
}
