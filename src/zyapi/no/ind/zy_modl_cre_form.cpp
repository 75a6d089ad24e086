// Form features: bosses and holes on a planar face or a datum plane.  One
// preparation of the placement (datum plane, else a planar face's reference)
// and two drivers: the boss (its failures before the builder are its status)
// and the hole (they are raised inside its handler; a through face's
// reference goes into the trim list).  The face-reference lists are
// installed just before the builder and removed on every way out.
#include <cmath>
#include <cstring>

#include "host/feat/datum.h"
#include "host/feat/form.h"
#include "host/rm/rm.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_text_internal.h"

namespace {

const char* const kFormSource = "zy_modl_cre_feat";

void form_coords(const double* v, TRX::UString out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = percent_g(v[i]);  // "%.15g"
}

// Removes every installed list and deletes the lists made for this call,
// whatever happened.
struct FormLists {
    std::vector<int> made;
    int make(tag_t reference) {
        int list = 0;
        KI_crlist(FORMF_fref_list_kind, &list);
        made.push_back(list);
        KI_ptinli(list, reference);
        return list;
    }
    ~FormLists() {
        CM_misc_set_link_fref_list(0);
        CM_misc_set_trim_fref_list(0);
        CM_misc_set_thru_fref_list1(0);
        CM_misc_set_thru_fref_list2(0);
        for (int l : made) KI_delist(l);
    }
};

// The datum plane a placement names (the plane itself, or a datum plane's
// feature), else 0.
tag_t form_datum_plane(tag_t placement) {
    const int type = RM_ask_entity_type(placement);
    if (type == DATUM_plane_type) return placement;
    if (FEAT_record* f = CM_ask_object_of_eid(placement); f && DATUM_is_frec_a_dplane(*f))
        return DATUM_ask_datum_of_frec(*f);
    return 0;
}

// A datum-plane placement: its list, with its top target made the boolean
// target when a direction is given; 0 when the placement is no datum plane.
int form_placement_datum_plane(tag_t placement, FormLists& lists, bool with_direction) {
    const tag_t plane = form_datum_plane(placement);
    if (!plane) return 0;
    if (with_direction) {
        tag_t target = 0;
        const tag_t part = TAG_ask_pointer_of_tag(plane)->OwningPart();
        for (FEAT_record* g : FEAT_ask_features(part))
            if (DATUM_ask_datum_of_frec(*g) == plane) target = DATUM_ask_top_target_of_frec(*g);
        if (!target)
            ERROR_raise(kFormSource, __LINE__, FORMF_ERR_no_target,
                        "Absolute datum plane as placement face must specify active target solid.");
        BREF_set_current_target(CM__ask_current_part_ptr(), ES_solid_ask_brakken_tag(target));
    }
    DATUM_face_ref ref;
    create_dplane_fref(plane, &ref);
    return lists.make(ref.plane);
}

// A real face's list: 875008 for a tag that names nothing, 875288 for one
// with no kernel face, 670077 for one with no face reference.
int form_face_fref_list(tag_t face, FormLists& lists, int* list) {
    if (!TAG_ask_pointer_of_tag(face)) return FEAT_ERR_no_object;
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) return FEAT_ERR_no_kernel_body;
    const tag_t reference = FREF_ask_fref_of_face(face);
    if (!reference) return FORMF_ERR_no_fref;
    *list = lists.make(reference);
    return 0;
}

using FormBuilder = void (*)(const TRX::UString[3], const TRX::UString[3], const TRX::UString*, int*);

struct FormCall {
    const char* mark_name;
    bool hole;  // the hole driver (raised placement failures, a through face, cleared tag on failure)
    FormBuilder builder;
    const double* loc;
    const double* dir;
    std::vector<TRX::UString> sizes;
    tag_t face, thru;
    zy_tag_t* out;
};

int form_drive(FormCall& c) {
    *c.out = NULL_TAG;
    TRX::UString loc[3], dir[3];
    form_coords(c.loc, loc);
    form_coords(c.dir, dir);
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, c.mark_name, &error);
    int status = 0;
    try {
        zy::FrameCount frame;
        FormLists lists;
        int link = form_placement_datum_plane(c.face, lists, true);
        if (!link) {
            if (pxpsus(c.face) != 22) {
                if (c.hole) ERROR_raise(kFormSource, __LINE__, FORMF_ERR_not_planar, "Must supply a planar face");
                status = FORMF_ERR_not_planar;
            } else {
                if (c.hole) BREF_set_current_bref_of_face(c.face);
                status = form_face_fref_list(c.face, lists, &link);
                if (status && c.hole)
                    ERROR_raise(kFormSource, __LINE__, status, "Error in trying to get link fref list");
            }
        }
        if (status == 0) {
            CM_misc_set_link_fref_list(link);
            if (c.hole && c.thru != NULL_TAG) {
                int trim = form_placement_datum_plane(c.thru, lists, false);
                if (!trim) {
                    const int rc = form_face_fref_list(c.thru, lists, &trim);
                    if (rc) ERROR_raise(kFormSource, __LINE__, rc, "Error in trying to get thru fref list");
                }
                CM_misc_set_trim_fref_list(trim);
            }
            c.builder(loc, dir, c.sizes.data(), &status);
        }
        if (status == 0) {
            if (FEAT_record* r = CM_GBL_ask_created_frec()) *c.out = CM_ask_eid_of_object(r);
            if (*c.out != NULL_TAG) {
                status = ZY_MODL__call_rpo_routine(*c.out);
                if (status == 0) ui_create_feature(2, nullptr, &status);
            }
            if (status != 0 && c.hole) *c.out = NULL_TAG;
        }
    } catch (const std::exception& e) {
        status = zy::handle_exception(e, kFormSource, __LINE__, 3);
        if (c.hole) *c.out = NULL_TAG;
    }
    if (mark) {
        if (status != 0) UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
    }
    return status;
}

TRX::UString form_text(const char* s) {
    TRX::UString u;
    return ZY_TEXT__to_ustring(u, s);
}

// The common argument checks: nothing is read through a null pointer.
// `strings`: the size texts with their argument positions.
int form_check(const double* loc, const double* dir, std::initializer_list<std::pair<const char*, int>> strings,
               const zy_tag_t* out, int out_at) {
    if (!loc) return zy::arg_code(1);
    if (!dir) return zy::arg_code(2);
    for (const auto& [s, at] : strings)
        if (!s) return zy::arg_code(at);
    if (!out) return zy::arg_code(out_at);
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(loc[i])) return zy::arg_code(1);
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(dir[i])) return zy::arg_code(2);
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_boss(double location[3], double direction[3], char* diameter, char* height,
                                    char* taper_angle, zy_tag_t face, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_boss");
    ZY_CHECK_INIT();
    if (int rc = form_check(location, direction, {{diameter, 3}, {height, 4}, {taper_angle, 5}}, feature, 7)) return rc;
    FormCall c{"Create Boss (Zyapi)", false, FORMF_create_boss, location, direction,
               {form_text(diameter), form_text(height), form_text(taper_angle)}, face, NULL_TAG, feature};
    return form_drive(c);
}

ZY_API(cpe) int ZY_MODL_create_simple_hole(double location[3], double direction[3], char* diameter, char* depth,
                                           char* tip_angle, zy_tag_t face, zy_tag_t thru_face, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_simple_hole");
    ZY_CHECK_INIT();
    if (int rc = form_check(location, direction, {{diameter, 3}, {depth, 4}, {tip_angle, 5}}, feature, 8)) return rc;
    const bool thru = thru_face != NULL_TAG;
    FormCall c{"Create hole (Zyapi)", true, FORMF_create_simple_hole, location, direction,
               {form_text(diameter), form_text(thru ? "1.0" : depth), form_text(thru ? "0.0" : tip_angle)},
               face, thru_face, feature};
    return form_drive(c);
}

namespace {
int form_two_step_hole(const char* name, FormBuilder builder, double* location, double* direction, char* s1,
                       char* s2, char* s3, char* s4, char* s5, zy_tag_t face, zy_tag_t thru_face, zy_tag_t* feature) {
    if (int rc = form_check(location, direction, {{s1, 3}, {s2, 4}, {s3, 5}, {s4, 6}, {s5, 7}}, feature, 10)) return rc;
    const bool thru = thru_face != NULL_TAG;
    // The builder takes the outer step first: s3, s4, then s1, s2, s5.
    FormCall c{name, true, builder, location, direction,
               {form_text(s3), form_text(s4), form_text(s1), form_text(thru ? "1.0" : s2),
                form_text(thru ? "0.0" : s5)},
               face, thru_face, feature};
    return form_drive(c);
}
}  // namespace

ZY_API(cpe) int ZY_MODL_create_c_bore_hole(double location[3], double direction[3], char* diameter, char* depth,
                                           char* cbore_diameter, char* cbore_depth, char* tip_angle, zy_tag_t face,
                                           zy_tag_t thru_face, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_c_bore_hole");
    ZY_CHECK_INIT();
    return form_two_step_hole("Create hole (Zyapi)", FORMF_create_cbore_hole, location, direction, diameter, depth,
                              cbore_diameter, cbore_depth, tip_angle, face, thru_face, feature);
}

ZY_API(cpe) int ZY_MODL_create_c_sunk_hole(double location[3], double direction[3], char* diameter, char* depth,
                                           char* csink_diameter, char* csink_angle, char* tip_angle, zy_tag_t face,
                                           zy_tag_t thru_face, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_c_sunk_hole");
    ZY_CHECK_INIT();
    return form_two_step_hole("Create hole (Zyapi)", FORMF_create_csunk_hole, location, direction, diameter, depth,
                              csink_diameter, csink_angle, tip_angle, face, thru_face, feature);
}
