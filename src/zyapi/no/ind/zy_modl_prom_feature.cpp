// Promotions: create a promotion of a component's body in the work part,
// map objects between base and promoted bodies, and ask a promoted
// object's path.  The host's promotion service (host/feat/prom.h) builds
// the feature; these exports make no initialisation check.
#include "host/feat/feat.h"
#include "host/error/traceback.h"
#include "host/feat/prom.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/part/part.h"
#include "host/undo/undo.h"
#include "zy_assem_internal.h"
#include "zy_modl_prom.h"

namespace {

// The feature record of a feature tag, or null.
FEAT_record* prom_record_of(tag_t feature) { return TAG_ask_pointer_of_tag(feature) ? CM_ask_object_of_eid(feature) : nullptr; }

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_promotion(zy_tag_t object, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_promotion");
    ERROR_set_traceback(true);
    ZY_CHECK_ARG(feature != NULL, 2);
    *feature = NULL_TAG;
    int mark = 0;
    ZY_TRY {
        if (int rc = zy::assem::load_partial_parts(1, &object)) return rc;
        int error = 0;
        mark = UNDO_QV_set_mark(1, "Create Promoted Feature", &error);
        tag_t promoted = NULL_TAG;
        PROM_create_promotion(object, CONTEXT_ask_work_part(), &promoted, &error);
        if (error != 0) {
            UNDO_QV_roll_back_and_delete(mark);
            return error;
        }
        FEAT_record* f = PROM_ask_frec_of_object(promoted);
        *feature = f ? CM_ask_eid_of_object(f) : NULL_TAG;
        UNDO_QV_delete_mark(mark, nullptr);
        return 0;
    } catch (const std::exception& e) {
        const int code = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_modl_prom_feature", __LINE__, 3));
        if (mark) UNDO_QV_roll_back_and_delete(mark);
        *feature = NULL_TAG;
        return code;
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_prom_map_object_up(zy_tag_t object, zy_tag_t feature, zy_tag_t* promoted) {
    ZY_TRACE("ZY_MODL_prom_map_object_up");
    ERROR_set_traceback(true);
    ZY_CHECK_ARG(promoted != NULL, 3);
    ZY_TRY {
        FEAT_record* f = prom_record_of(feature);
        if (!PROM_is_prom_feature_frec(f))
            ERROR_raise("zy_modl_prom_feature", __LINE__, PROM_ERR_not_promotion, "Tag %u is no promotion", feature);
        *promoted = PROM_find_prom_of_base(object, PROM_ask_body_of_frec(f));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_prom_map_object_down(zy_tag_t object, zy_tag_t* base) {
    ZY_TRACE("ZY_MODL_prom_map_object_down");
    ERROR_set_traceback(true);
    ZY_CHECK_ARG(base != NULL, 2);
    *base = NULL_TAG;
    ZY_TRY {
        if (PROM_is_object_a_promotion(object)) *base = PROM_find_base_of_prom(object);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_prom_feat_of_solid(zy_tag_t body, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_ask_prom_feat_of_solid");
    ERROR_set_traceback(true);
    ZY_CHECK_ARG(feature != NULL, 2);
    *feature = NULL_TAG;
    ZY_TRY {
        if (!PROM_is_object_a_promotion(body)) return 0;
        FEAT_record* f = PROM_ask_frec_of_object(body);
        if (f && !PROM_is_flex_frec(f)) *feature = CM_ask_eid_of_object(f);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_solid_of_prom_feat(zy_tag_t feature, zy_tag_t* body) {
    ZY_TRACE("ZY_MODL_ask_solid_of_prom_feat");
    ERROR_set_traceback(true);
    ZY_CHECK_ARG(body != NULL, 2);
    *body = NULL_TAG;
    ZY_TRY {
        FEAT_record* f = prom_record_of(feature);
        if (f && !PROM_is_flex_frec(f) && PROM_is_prom_feature_frec(f)) *body = PROM_ask_body_of_frec(f);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_promotion_path(zy_tag_t object, bool full, zy_tag_t** path,
                                                            int* count) {
    ZY_TRACE("ZY_MODL_ask_promotion_path");
    ERROR_set_traceback(true);
    ZY_CHECK_ARG(path != NULL, 3);
    ZY_CHECK_ARG(count != NULL, 4);
    *path = nullptr;
    *count = 0;
    ZY_TRY {
        if (!PROM_is_object_a_promotion(object)) return 0;
        const std::vector<tag_t> p =
            full ? PROM_ask_full_prom_path_of_obj(object) : PROM_ask_prom_path_of_object(object);
        if (p.empty()) return 0;
        *path = static_cast<zy_tag_t*>(SM_alloc(p.size() * sizeof(zy_tag_t)));
        for (size_t i = 0; i < p.size(); ++i) (*path)[i] = p[i];
        *count = static_cast<int>(p.size());
        return 0;
    }
    ZY_CATCH;
}
