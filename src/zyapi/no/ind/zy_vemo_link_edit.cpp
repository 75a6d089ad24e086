// Link inquiry and editing: each request goes to the host's linking
// service.  The library's own decision is the delete-approval handshake
// (current level): an edit that leaves a link without a source gives the
// user's approval of the deletions it causes for its own duration only.
#include <cstring>

#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/vemo/vemo.h"
#include "zy_frame.h"
#include "zy_list_internal.h"
#include "zy_vemo.h"

namespace {

using TRX::Assy::Vemo::UpdateUtils;

// Runs a host edit inside the handshake: when the edit unlinks and the
// user has not approved deletions, the approval is given before the edit
// and withdrawn after it, whatever the edit did.  An approval given before
// the call is neither renewed nor withdrawn.
template <class Edit>
void vlink_edit_handshake(bool unlinking, Edit edit) {
    UpdateUtils* utils = zy::at_level(zy::Level::Current) ? UpdateUtils::Instance() : nullptr;
    bool set = false;
    if (utils && unlinking && !utils->HasUserApprovedDelete()) {
        utils->SetUserApprovedDelete();
        set = true;
    }
    try {
        edit();
    } catch (...) {
        if (set) utils->CancelUserApprovedDelete();
        throw;
    }
    if (set) utils->CancelUserApprovedDelete();
}

// The current face of a name in the source body of a link, or 0.
zy_tag_t vlink_face_named(tag_t body, const std::string& name) {
    if (!body) return 0;
    for (tag_t f : TOPO_ask_body(body).faces)
        if (TOPO_ask_name(f) == name) return f;
    return 0;
}

std::vector<zy_tag_t> vlink_faces_named(tag_t body, const std::vector<std::string>& names) {
    std::vector<zy_tag_t> out;
    for (const std::string& n : names)
        if (zy_tag_t f = vlink_face_named(body, n)) out.push_back(f);
    return out;
}

// Hands two tag arrays to the caller, both or neither.
void vlink_hand_out(const std::vector<zy_tag_t>& a, const std::vector<zy_tag_t>& b, zy_tag_t** out_a,
                    zy_tag_t** out_b) {
    zy_tag_t* aa = zy::make_tag_array(a);
    try {
        *out_b = zy::make_tag_array(b);
    } catch (...) {
        SM_free(aa);
        throw;
    }
    *out_a = aa;
}

}  // namespace

ZY_API(cpe) int ZY_VEMO_is_link_broken(zy_tag_t linked, bool* broken) {
    ZY_TRACE("ZY_VEMO_is_link_broken");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(broken != nullptr, 2);
    ZY_TRY {
        VEMO_link_of_tag(linked);
        *broken = VEMO_is_broken(linked);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_ask_link_source(zy_tag_t linked, bool flag, zy_tag_t* source) {
    ZY_TRACE("ZY_VEMO_ask_link_source");
    (void)flag;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(source != nullptr, 3);
    ZY_TRY {
        VEMO_link_of_tag(linked);
        *source = VEMO_ask_link_source_object(linked);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_ask_link_xform(zy_tag_t linked, zy_tag_t* xform) {
    ZY_TRACE("ZY_VEMO_ask_link_xform");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(xform != nullptr, 2);
    ZY_TRY {
        const tag_t x = VEMO_link_of_tag(linked).xform;
        *xform = TAG_ask_pointer_of_tag(x) ? x : NULL_TAG;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_ask_link_region_sources(zy_tag_t linked, bool flag, int* n_seeds, zy_tag_t** seeds,
                                                int* n_bounds, zy_tag_t** bounds, bool* flag2, bool* flag3) {
    ZY_TRACE("ZY_VEMO_ask_link_region_sources");
    (void)flag;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(n_seeds != nullptr, 3);
    ZY_CHECK_ARG(seeds != nullptr, 4);
    ZY_CHECK_ARG(n_bounds != nullptr, 5);
    ZY_CHECK_ARG(bounds != nullptr, 6);
    ZY_CHECK_ARG(flag2 != nullptr, 7);
    ZY_CHECK_ARG(flag3 != nullptr, 8);
    ZY_TRY {
        const VEMO_link_s& l = VEMO_link_of_tag(linked);
        if (l.kind != VEMO_kind_region) return ZY_VEMO_ERR_NOT_A_LINK;
        const tag_t body = VEMO_ask_link_source_object(linked);
        const std::vector<zy_tag_t> s = vlink_faces_named(body, l.faces), b = vlink_faces_named(body, l.bounds);
        vlink_hand_out(s, b, seeds, bounds);
        *n_seeds = static_cast<int>(s.size());
        *n_bounds = static_cast<int>(b.size());
        *flag2 = l.flags[1];
        *flag3 = l.flags[2];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_ask_link_mirror_data(zy_tag_t linked, bool flag, zy_tag_t* body, zy_tag_t* body_companion,
                                             zy_tag_t* plane, zy_tag_t* plane_companion) {
    ZY_TRACE("ZY_VEMO_ask_link_mirror_data");
    (void)flag;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(body != nullptr, 3);
    ZY_CHECK_ARG(body_companion != nullptr, 4);
    ZY_CHECK_ARG(plane != nullptr, 5);
    ZY_CHECK_ARG(plane_companion != nullptr, 6);
    ZY_TRY {
        const VEMO_link_s& l = VEMO_link_of_tag(linked);
        if (l.kind != VEMO_kind_mirror) return ZY_VEMO_ERR_NOT_A_LINK;
        const tag_t source = VEMO_ask_link_source_object(linked);
        tag_t p = 0;
        if (source) {
            const tag_t part = TAG_ask_pointer_of_tag(source)->OwningPart();
            for (tag_t t : OM_ask_part_objects(part)) {
                TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
                if (o && o->PersistentId() == l.plane_pid) p = l.plane_face.empty() ? t : vlink_face_named(t, l.plane_face);
            }
        }
        *body = source;
        *body_companion = TAG_ask_pointer_of_tag(l.companions[0]) ? l.companions[0] : NULL_TAG;
        *plane = p;
        *plane_companion = TAG_ask_pointer_of_tag(l.companions[1]) ? l.companions[1] : NULL_TAG;
        return 0;
    }
    ZY_CATCH;
}

namespace {
int vlink_point_value(zy_tag_t linked, int kind, zy_tag_t* out) {
    const VEMO_link_s& l = VEMO_link_of_tag(linked);
    if (l.kind != kind) return ZY_VEMO_ERR_NOT_A_LINK;
    *out = TAG_ask_pointer_of_tag(l.companions[0]) ? l.companions[0] : NULL_TAG;
    return 0;
}
}  // namespace

ZY_API(cpe) int ZY_VEMO_ask_linked_pt_curve_prm(zy_tag_t linked_point, zy_tag_t* parameter) {
    ZY_TRACE("ZY_VEMO_ask_linked_pt_curve_prm");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parameter != nullptr, 2);
    ZY_TRY { return vlink_point_value(linked_point, VEMO_kind_pt_curve, parameter); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_ask_linked_pt_angle(zy_tag_t linked_point, zy_tag_t* angle) {
    ZY_TRACE("ZY_VEMO_ask_linked_pt_angle");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(angle != nullptr, 2);
    ZY_TRY { return vlink_point_value(linked_point, VEMO_kind_pt_angle, angle); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_ask_link_update_time(zy_tag_t linked, bool flag, unsigned int* time) {
    ZY_TRACE("ZY_VEMO_ask_link_update_time");
    (void)flag;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(time != nullptr, 3);
    ZY_TRY {
        *time = VEMO_link_of_tag(linked).update_time;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_set_link_update_time(zy_tag_t linked, unsigned int time) {
    ZY_TRACE("ZY_VEMO_set_link_update_time");
    ZY_CHECK_INIT();
    ZY_TRY {
        VEMO_set_link_update_time(linked, time);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_accept_link_broken(zy_tag_t linked) {
    ZY_TRACE("ZY_VEMO_accept_link_broken");
    ZY_CHECK_INIT();
    ZY_TRY {
        VEMO_accept_link_broken(linked);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_ask_link_accept_broken(zy_tag_t linked, bool* accepted) {
    ZY_TRACE("ZY_VEMO_ask_link_accept_broken");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(accepted != nullptr, 2);
    ZY_TRY {
        *accepted = VEMO_link_of_tag(linked).accept_broken;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_ask_linked_feature_geom(zy_tag_t linked, zy_tag_t* geometry) {
    ZY_TRACE("ZY_VEMO_ask_linked_feature_geom");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(geometry != nullptr, 2);
    ZY_TRY {
        VEMO_link_of_tag(linked);
        *geometry = OM_cast<FEAT_record>(TAG_ask_pointer_of_tag(linked))->body;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_ask_linked_feature_map(zy_tag_t linked, bool flag, int* count, zy_tag_t** link_geometry,
                                               zy_tag_t** source_geometry) {
    ZY_TRACE("ZY_VEMO_ask_linked_feature_map");
    (void)flag;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(link_geometry != nullptr, 4);
    ZY_CHECK_ARG(source_geometry != nullptr, 5);
    ZY_TRY {
        std::vector<zy_tag_t> a, b;
        for (const auto& [l, s] : VEMO_ask_link_map(linked)) {
            a.push_back(l);
            b.push_back(s);
        }
        vlink_hand_out(a, b, link_geometry, source_geometry);
        *count = static_cast<int>(a.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_map_source_to_link_geom(zy_tag_t linked, zy_tag_t source_geometry, zy_tag_t* link_geometry) {
    ZY_TRACE("ZY_VEMO_map_source_to_link_geom");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(link_geometry != nullptr, 3);
    ZY_TRY {
        *link_geometry = NULL_TAG;
        for (const auto& [l, s] : VEMO_ask_link_map(linked))
            if (s == source_geometry && s != 0) *link_geometry = l;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_map_link_geom_to_source(zy_tag_t linked, zy_tag_t link_geometry, bool flag,
                                                zy_tag_t* source_geometry) {
    ZY_TRACE("ZY_VEMO_map_link_geom_to_source");
    (void)flag;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(source_geometry != nullptr, 4);
    ZY_TRY {
        *source_geometry = NULL_TAG;
        for (const auto& [l, s] : VEMO_ask_link_map(linked))
            if (l == link_geometry && l != 0) *source_geometry = s;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_VEMO_init_linked_feature_info(ZY_VEMO_linked_feature_info_p_t info) {
    ZY_TRACE("ZY_VEMO_init_linked_feature_info");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(info != nullptr, 1);
    std::memset(info, 0, sizeof *info);
    return 0;
}

ZY_API(cp) int ZY_VEMO_free_linked_feature_info(ZY_VEMO_linked_feature_info_p_t info) {
    ZY_TRACE("ZY_VEMO_free_linked_feature_info");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(info != nullptr, 1);
    SM_free(info->source_part);
    std::memset(info, 0, sizeof *info);
    return 0;
}

ZY_API(cp) int ZY_VEMO_ask_linked_feature_info(zy_tag_t linked, ZY_VEMO_linked_feature_info_p_t info) {
    ZY_TRACE("ZY_VEMO_ask_linked_feature_info");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(info != nullptr, 2);
    ZY_TRY {
        const VEMO_link_s& l = VEMO_link_of_tag(linked);
        char* file = nullptr;
        char* leaf = nullptr;
        VEMO_ask_source_part_names(linked, &file, &leaf);
        SM_free(leaf);
        SM_free(info->source_part);
        std::memset(info, 0, sizeof *info);
        info->kind = l.kind;
        info->source = VEMO_ask_link_source_object(linked);
        info->xform = TAG_ask_pointer_of_tag(l.xform) ? l.xform : NULL_TAG;
        info->geometry = OM_cast<FEAT_record>(TAG_ask_pointer_of_tag(linked))->body;
        info->source_part = file;
        info->broken = VEMO_is_broken(linked);
        info->accept_broken = l.accept_broken;
        for (int i = 0; i < 3; ++i) info->flags[i] = l.flags[i];
        info->update_time = l.update_time;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_set_link_data(zy_tag_t linked, zy_tag_t source, zy_tag_t xform, bool flag) {
    ZY_TRACE("ZY_VEMO_set_link_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        vlink_edit_handshake(source == NULL_TAG, [&] { VEMO_set_link_data(linked, source, xform, flag); });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_set_linked_pt_point(zy_tag_t linked_point, zy_tag_t source, zy_tag_t xform) {
    ZY_TRACE("ZY_VEMO_set_linked_pt_point");
    ZY_CHECK_INIT();
    ZY_TRY {
        vlink_edit_handshake(source == NULL_TAG,
                             [&] { VEMO_set_linked_pt(VEMO_kind_pt_point, linked_point, source, xform, 0); });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_set_linked_pt_center(zy_tag_t linked_point, zy_tag_t source, zy_tag_t xform) {
    ZY_TRACE("ZY_VEMO_set_linked_pt_center");
    ZY_CHECK_INIT();
    ZY_TRY {
        vlink_edit_handshake(source == NULL_TAG,
                             [&] { VEMO_set_linked_pt(VEMO_kind_pt_center, linked_point, source, xform, 0); });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_set_linked_pt_curve(zy_tag_t linked_point, zy_tag_t source, zy_tag_t parameter,
                                            zy_tag_t xform) {
    ZY_TRACE("ZY_VEMO_set_linked_pt_curve");
    ZY_CHECK_INIT();
    ZY_TRY {
        vlink_edit_handshake(source == NULL_TAG, [&] {
            VEMO_set_linked_pt(VEMO_kind_pt_curve, linked_point, source, parameter, xform);
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_set_linked_pt_angle(zy_tag_t linked_point, zy_tag_t source, zy_tag_t angle,
                                            zy_tag_t xform) {
    ZY_TRACE("ZY_VEMO_set_linked_pt_angle");
    ZY_CHECK_INIT();
    ZY_TRY {
        vlink_edit_handshake(source == NULL_TAG, [&] {
            VEMO_set_linked_pt(VEMO_kind_pt_angle, linked_point, source, angle, xform);
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_set_link_region_data(zy_tag_t linked, int n_seeds, const zy_tag_t* seeds, int n_bounds,
                                             const zy_tag_t* bounds, zy_tag_t xform, bool flag1, bool flag2,
                                             bool flag3) {
    ZY_TRACE("ZY_VEMO_set_link_region_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(n_seeds >= 0, 2);
    ZY_CHECK_ARG(n_seeds == 0 || seeds != nullptr, 3);
    ZY_CHECK_ARG(n_bounds >= 0, 4);
    ZY_CHECK_ARG(n_bounds == 0 || bounds != nullptr, 5);
    ZY_TRY {
        vlink_edit_handshake(n_seeds == 0 && n_bounds == 0, [&] {
            VEMO_set_link_region_data(linked, n_seeds, seeds, n_bounds, bounds, xform, flag1, flag2, flag3);
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_set_link_mirror_data(zy_tag_t linked, zy_tag_t body, zy_tag_t body_companion, zy_tag_t plane,
                                             zy_tag_t plane_companion, bool flag) {
    ZY_TRACE("ZY_VEMO_set_link_mirror_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        vlink_edit_handshake(body == NULL_TAG && plane == NULL_TAG, [&] {
            VEMO_set_link_mirror_data(linked, body, body_companion, plane, plane_companion, flag);
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_ask_broken_link_source_part(zy_tag_t linked, char** file_name, char** leaf_name) {
    ZY_TRACE("ZY_VEMO_ask_broken_link_source_part");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(linked != NULL_TAG, 1);
    ZY_CHECK_ARG(file_name != nullptr, 2);
    ZY_CHECK_ARG(leaf_name != nullptr, 3);
    ZY_TRY {
        bool broken = false;
        try {
            VEMO_link_of_tag(linked);
            broken = VEMO_is_broken(linked);
        } catch (const TRX::Error::Exception&) {
            broken = false;  // the inquiry's failure reads as a healthy link
        }
        if (!broken) return ZY_ERR_ARG_1;
        VEMO_ask_source_part_names(linked, file_name, leaf_name);
        return 0;
    }
    ZY_CATCH;
}

// Mended: false when the interface is not initialised and after a failure
// (both would otherwise read as a pilo transform).
ZY_API(cp) bool ZY_VEMO_is_pilo_xform(zy_tag_t xform) {
    ZY_TRACE("ZY_VEMO_is_pilo_xform");
    if (!ZY_is_initialized()) return false;
    try {
        return VEMO_is_pilo_xform(xform);
    } catch (...) {
        return false;
    }
}

ZY_API(cpe) int ZY_VEMO_copy_component_as(zy_tag_t component, const char* file_name, const char* ref_set,
                                          const char* instance_name, const char* body_name, double matrix[4][4],
                                          zy_tag_t* new_part, zy_tag_t* instance) {
    ZY_TRACE("ZY_VEMO_copy_component_as");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(file_name != nullptr, 2);
    ZY_CHECK_ARG(matrix != nullptr, 6);
    ZY_CHECK_ARG(new_part != nullptr, 7);
    ZY_CHECK_ARG(instance != nullptr, 8);
    ZY_TRY {
        *new_part = NULL_TAG;
        *instance = NULL_TAG;
        VEMO_copy_component_as(component, file_name, ref_set, instance_name, body_name, matrix, new_part, instance);
        return 0;
    }
    ZY_CATCH;
}
