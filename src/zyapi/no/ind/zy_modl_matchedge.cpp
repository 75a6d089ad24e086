// Matched edges: create, edit, check, ask and free.  The record goes into
// the host's match-edge data through one conversion shared by create, edit
// and check (1 an edge that cannot be matched, 2 a target that cannot be
// used).  The family has no initialisation check; its exports catch host
// exceptions at their edge and return the exception's code.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/feat/spf3.h"
#include "host/feat/srfc.h"
#include "host/om/om.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "zy_frame.h"
#include "zy_modl_matchedge.h"

namespace {

constexpr int kMatchEdgeBad = 1;
constexpr int kMatchEdgeTarget = 2;
constexpr int kMatchEdgeCheckFailed = -5;

std::string zy_modl_matchedge_text(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// The record as host data: 0, 1 or 2.  `own_edge`: the edge the feature
// being edited already matches, taken without a new check.
int zy_modl_matchedge_convert(const ZY_MODL_matchedge_data_t& r, tag_t own_edge, MATCH_E_data_t* d) {
    *d = MATCH_E_data_t();
    d->edge = r.edge;
    if (!(own_edge && r.edge == own_edge) && MATCHEDGE_valid_matched_edge(r.edge, &d->face, &d->edge_side))
        return kMatchEdgeBad;
    if (r.target_type < 0 || r.target_type > 4) return kMatchEdgeBad;
    d->target_type = r.target_type;
    d->edge_body = TOPO_ask_body_of(r.edge);
    if (r.target_type <= 2) {
        if (r.num_targets < 1 || !r.targets) return kMatchEdgeTarget;
        d->targets.assign(r.targets, r.targets + r.num_targets);
        d->first_target = d->targets[0];
    } else {
        d->plane = r.plane;
        d->plane_mode = r.target_type == 3 ? 2 : 3;
    }
    if (r.direction && !RM_is_object(r.direction)) return kMatchEdgeTarget;
    if (MATCHEDGE_check_targets(*d)) return kMatchEdgeTarget;
    if (r.target_type == 0) {
        tag_t face = 0;
        MATCHEDGE_valid_matched_edge(d->first_target, &face, &d->first_target_side);
    }
    if (r.target_type == 1) d->target_faces = d->targets;
    std::memcpy(d->settings_a, r.settings_a, sizeof d->settings_a);
    std::memcpy(d->settings_b, r.settings_b, sizeof d->settings_b);
    std::memcpy(d->settings_c, r.settings_c, sizeof d->settings_c);
    std::memcpy(d->settings_d, r.settings_d, sizeof d->settings_d);
    std::memcpy(d->values, r.values, sizeof d->values);
    d->direction = r.direction;
    d->distance_tolerance = srfc1().distance;
    d->angle_tolerance = srfc1().angle;
    d->tolerance_texts[0] = zy_modl_matchedge_text(d->distance_tolerance);
    d->tolerance_texts[1] = zy_modl_matchedge_text(d->angle_tolerance);
    return 0;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_matchedge_create_feature(ZY_MODL_matchedge_data_p_t data,
                                                                                zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_matchedge_create_feature");
    if (feature) *feature = 0;
    if (!data || !feature) return kMatchEdgeBad;
    ZY_TRY {
        MATCH_E_data_t d;
        if (const int rc = zy_modl_matchedge_convert(*data, 0, &d)) return rc;
        FEAT_record* f = nullptr;
        if (const int rc = MODIFYSRF_create_frec(d, &f)) return rc;
        *feature = CM_ask_eid_of_object(f);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_matchedge_edit_feature(ZY_MODL_matchedge_data_p_t data,
                                                                              zy_tag_t feature) {
    ZY_TRACE("ZY_MODL_matchedge_edit_feature");
    if (!data) return kMatchEdgeBad;
    ZY_TRY {
        FEAT_record* f = RM_is_object(feature) ? CM_ask_object_of_eid(feature) : nullptr;
        MATCH_E_data_t old;
        if (!f || MODIFYSRF_3_populate_parm(f, &old)) return FEAT_ERR_not_a_feature;
        MATCH_E_data_t d;
        if (const int rc = zy_modl_matchedge_convert(*data, old.edge, &d)) return rc;
        if (const int rc = MODIFYSRF_set_parms(f, d)) return rc;
        UPDATE_log_object_to_update(f);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_matchedge_check(ZY_MODL_matchedge_data_p_t data,
                                                                       int check_option_1, int check_option_2,
                                                                       double* results) {
    ZY_TRACE("ZY_MODL_matchedge_check");
    if (!data || !results) return kMatchEdgeCheckFailed;
    ZY_TRY {
        MATCH_E_data_t d;
        if (zy_modl_matchedge_convert(*data, 0, &d)) return kMatchEdgeCheckFailed;
        return MATCHEDGE_edges_continuity(d, check_option_1, check_option_2, results) ? kMatchEdgeCheckFailed : 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_matchedge_ask_data(zy_tag_t feature,
                                                                          ZY_MODL_matchedge_data_p_t* data) {
    ZY_TRACE("ZY_MODL_matchedge_ask_data");
    if (!data) return kMatchEdgeBad;
    *data = nullptr;
    ZY_TRY {
        if (!RM_is_object(feature)) return kMatchEdgeTarget;
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        MATCH_E_data_t d;
        if (!f || MODIFYSRF_3_populate_parm(f, &d)) return FEAT_ERR_not_a_feature;
        auto* r = static_cast<ZY_MODL_matchedge_data_t*>(SM_calloc(1, sizeof(ZY_MODL_matchedge_data_t)));
        r->edge = d.edge;
        r->target_type = d.target_type;
        std::memcpy(r->settings_a, d.settings_a, sizeof r->settings_a);
        r->plane = d.plane;
        r->num_targets = int(d.targets.size());
        if (!d.targets.empty()) {
            r->targets = static_cast<zy_tag_t*>(SM_alloc(d.targets.size() * sizeof(zy_tag_t)));
            std::memcpy(r->targets, d.targets.data(), d.targets.size() * sizeof(zy_tag_t));
        }
        std::memcpy(r->settings_b, d.settings_b, sizeof r->settings_b);
        std::memcpy(r->values, d.values, sizeof r->values);
        std::memcpy(r->settings_c, d.settings_c, sizeof r->settings_c);
        r->direction = d.direction;
        std::memcpy(r->settings_d, d.settings_d, sizeof r->settings_d);
        *data = r;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MODL_matchedge_free_data(ZY_MODL_matchedge_data_p_t data) {
    ZY_TRACE("ZY_MODL_matchedge_free_data");
    if (!data) return;
    SM_free(data->targets);
    SM_free(data);
}
