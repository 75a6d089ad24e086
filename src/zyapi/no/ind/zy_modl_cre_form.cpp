// Form features: bosses, pads, pockets, slots and holes on a planar face or
// a datum plane, grooves on a turned face.  One preparation of the placement
// (datum plane, else a face's reference) and six drivers: the boss, pad and
// pockets return a placement failure as their status, the slots and holes
// raise it inside their handler (through faces go into the through or trim
// lists), the groove wants a cylindrical, conical or spherical face.  The
// face-reference lists are installed just before the builder and removed
// on every way out; every host exception is caught at the export.
#include <cmath>
#include <cstring>

#include "host/feat/datum.h"
#include "host/feat/form.h"
#include "host/rm/rm.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_ui.h"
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
        for (int l : made) {
            int code = 0;
            delist(&l, &code);  // never raises: a destructor
        }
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
using FormXBuilder = void (*)(const TRX::UString[3], const TRX::UString[3], const TRX::UString*, const TRX::UString*,
                              int*);

// The six drivers differ in how they examine the placement and what a
// failure there is: the boss, pad and pocket return its code, the slot and
// hole raise it (and clear the out-parameter on any failure), the groove
// wants a turned face.
enum FormDriver { form_boss, form_pad, form_pocket, form_slot, form_hole, form_groove };

struct FormCall {
    const char* mark_name;
    FormDriver driver;
    FormBuilder builder;    // without an X direction
    FormXBuilder xbuilder;  // with one (pad, pockets, slots)
    const double* loc;
    const double* dir;
    const double* xdir;
    std::vector<TRX::UString> sizes;
    tag_t face, thru, thru2;
    zy_tag_t* out;
};

// A face-reference failure that the pocket and groove return: its text to
// the listing window, then its code.
int form_listed(int status) {
    if (status) {
        char message[133] = "";
        ZY_get_fail_message(status, message);
        zq4403(message);
    }
    return status;
}

// A through face's list (a datum plane's, else the face's); a failure is
// raised with `what`.
int form_through_list(tag_t face, FormLists& lists, const char* what) {
    int list = form_placement_datum_plane(face, lists, false);
    if (!list) {
        const int rc = form_face_fref_list(face, lists, &list);
        if (rc) ERROR_raise(kFormSource, __LINE__, rc, "%s", what);
    }
    return list;
}

// The placement: installs the link list (and the trim list where the
// driver wants it); 0, or the code of a failure that the driver returns.
int form_place(const FormCall& c, FormLists& lists) {
    const bool raises = c.driver == form_slot || c.driver == form_hole;
    // Grooves sit on turned faces only; the others may sit on a datum plane.
    int link = c.driver == form_groove ? 0 : form_placement_datum_plane(c.face, lists, true);
    int status = 0;
    if (!link) {
        const int kind = pxpsus(c.face);
        const bool fits = c.driver == form_groove ? kind == 16 || kind == 17 || kind == 18 : kind == 22;
        if (!fits) {
            if (raises) ERROR_raise(kFormSource, __LINE__, FORMF_ERR_not_planar, "Must supply a planar face");
            return c.driver == form_groove ? FORMF_ERR_not_groove_face : FORMF_ERR_not_planar;
        }
        if (c.driver != form_boss) BREF_set_current_bref_of_face(c.face);
        status = form_face_fref_list(c.face, lists, &link);
        if (status && raises) ERROR_raise(kFormSource, __LINE__, status, "Error in trying to get link fref list");
        if (c.driver == form_pocket || c.driver == form_groove) status = form_listed(status);
        if (status) return status;
        if (c.driver == form_pocket || c.driver == form_groove) CM_misc_set_trim_fref_list(link);
    }
    CM_misc_set_link_fref_list(link);
    if (c.driver == form_hole && c.thru != NULL_TAG)
        CM_misc_set_trim_fref_list(form_through_list(c.thru, lists, "Error in trying to get thru fref list"));
    if (c.driver == form_slot && c.thru != NULL_TAG && c.thru2 != NULL_TAG) {
        CM_misc_set_thru_fref_list1(form_through_list(c.thru, lists, "Error in trying to get Thru 1 fref list"));
        CM_misc_set_thru_fref_list2(form_through_list(c.thru2, lists, "Error in trying to get Thru 2 fref list"));
    }
    return 0;
}

int form_drive(FormCall& c) {
    *c.out = NULL_TAG;
    const bool clears = c.driver == form_slot || c.driver == form_hole;
    TRX::UString loc[3], dir[3], xdir[3];
    form_coords(c.loc, loc);
    form_coords(c.dir, dir);
    if (c.xdir) form_coords(c.xdir, xdir);
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, c.mark_name, &error);
    int status = 0;
    try {
        zy::FrameCount frame;
        FormLists lists;
        status = form_place(c, lists);
        if (status == 0) {
            if (c.xbuilder)
                c.xbuilder(loc, dir, c.xdir ? xdir : nullptr, c.sizes.data(), &status);
            else
                c.builder(loc, dir, c.sizes.data(), &status);
        }
        if (status == 0) {
            if (FEAT_record* r = CM_GBL_ask_created_frec()) *c.out = CM_ask_eid_of_object(r);
            if (*c.out != NULL_TAG) {
                status = ZY_MODL__call_rpo_routine(*c.out);
                if (status == 0) ui_create_feature(2, nullptr, &status);
            }
            if (status != 0 && clears) *c.out = NULL_TAG;
        }
    } catch (const std::exception& e) {
        status = zy::handle_exception(e, kFormSource, __LINE__, 3);
        if (clears) *c.out = NULL_TAG;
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
// `xdir`: the X direction of the kinds that take one (third argument).
int form_check(const double* loc, const double* dir, const std::vector<std::pair<const char*, int>>& strings,
               const zy_tag_t* out, int out_at, const double* const* xdir = nullptr) {
    if (!loc) return zy::arg_code(1);
    if (!dir) return zy::arg_code(2);
    if (xdir && !*xdir) return zy::arg_code(3);
    for (const auto& [s, at] : strings)
        if (!s) return zy::arg_code(at);
    if (out_at && !out) return zy::arg_code(out_at);
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(loc[i])) return zy::arg_code(1);
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(dir[i])) return zy::arg_code(2);
    for (int i = 0; xdir && i < 3; ++i)
        if (!std::isfinite((*xdir)[i])) return zy::arg_code(3);
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_boss(double location[3], double direction[3], char* diameter, char* height,
                                    char* taper_angle, zy_tag_t face, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_boss");
    ZY_CHECK_INIT();
    if (int rc = form_check(location, direction, {{diameter, 3}, {height, 4}, {taper_angle, 5}}, feature, 7)) return rc;
    FormCall c{"Create Boss (Zyapi)", form_boss, FORMF_create_boss, nullptr, location, direction, nullptr,
               {form_text(diameter), form_text(height), form_text(taper_angle)}, face, NULL_TAG, NULL_TAG, feature};
    return form_drive(c);
}

ZY_API(cpe) int ZY_MODL_create_simple_hole(double location[3], double direction[3], char* diameter, char* depth,
                                           char* tip_angle, zy_tag_t face, zy_tag_t thru_face, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_simple_hole");
    ZY_CHECK_INIT();
    if (int rc = form_check(location, direction, {{diameter, 3}, {depth, 4}, {tip_angle, 5}}, feature, 8)) return rc;
    const bool thru = thru_face != NULL_TAG;
    FormCall c{"Create hole (Zyapi)", form_hole, FORMF_create_simple_hole, nullptr, location, direction, nullptr,
               {form_text(diameter), form_text(thru ? "1.0" : depth), form_text(thru ? "0.0" : tip_angle)},
               face, thru_face, NULL_TAG, feature};
    return form_drive(c);
}

namespace {
int form_two_step_hole(const char* name, FormBuilder builder, double* location, double* direction, char* s1,
                       char* s2, char* s3, char* s4, char* s5, zy_tag_t face, zy_tag_t thru_face, zy_tag_t* feature) {
    if (int rc = form_check(location, direction, {{s1, 3}, {s2, 4}, {s3, 5}, {s4, 6}, {s5, 7}}, feature, 10)) return rc;
    const bool thru = thru_face != NULL_TAG;
    // The builder takes the outer step first: s3, s4, then s1, s2, s5.
    FormCall c{name, form_hole, builder, nullptr, location, direction, nullptr,
               {form_text(s3), form_text(s4), form_text(s1), form_text(thru ? "1.0" : s2),
                form_text(thru ? "0.0" : s5)},
               face, thru_face, NULL_TAG, feature};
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

// --- Pads, pockets, slots and grooves ------------------------------------------------

namespace {

// The checks of the pad and rectangular pocket: an X direction and three
// sizes (fourth argument) before the other size texts.
int form_check_rect(const double* loc, const double* dir, const double* xdir, char* const* sizes,
                    std::vector<std::pair<const char*, int>> more, const zy_tag_t* out, int out_at) {
    if (int rc = form_check(loc, dir, {}, out, 0, &xdir)) return rc;
    if (!sizes) return zy::arg_code(4);
    more.insert(more.begin(), {{sizes[0], 4}, {sizes[1], 4}, {sizes[2], 4}});
    return form_check(loc, dir, more, out, out_at);
}

// The size texts of a call in the builder's order.
std::vector<TRX::UString> form_texts(std::initializer_list<const char*> texts) {
    std::vector<TRX::UString> out;
    for (const char* t : texts) out.push_back(form_text(t));
    return out;
}

// A slot: an empty length asks for both through faces (else the code of
// the length's position, the feature tag 0) and builds as "1.0" between them.
int form_make_slot(FormXBuilder builder, double* location, double* direction, double* x_direction,
              std::initializer_list<std::pair<const char*, int>> sizes, char* length, int length_at,
              zy_tag_t face, zy_tag_t thru1, zy_tag_t thru2, zy_tag_t* feature, int out_at) {
    std::vector<std::pair<const char*, int>> all(sizes);
    all.emplace_back(length, length_at);
    const double* x = x_direction;
    if (int rc = form_check(location, direction, all, feature, out_at, &x)) return rc;
    const bool empty = length[0] == '\0';
    if (empty && (thru1 == NULL_TAG || thru2 == NULL_TAG)) {
        *feature = NULL_TAG;  // as every other refusal of a slot
        return zy::arg_code(length_at);
    }
    std::vector<TRX::UString> texts;
    for (const auto& [t, at] : sizes) texts.push_back(form_text(t));
    texts.push_back(form_text(empty ? "1.0" : length));
    FormCall c{"Create Slot (Zyapi)", form_slot, nullptr, builder, location, direction, x_direction,
               std::move(texts), face, thru1, thru2, feature};
    return form_drive(c);
}

int form_make_groove(FormBuilder builder, double* location, double* direction,
                std::initializer_list<std::pair<const char*, int>> sizes, zy_tag_t face, zy_tag_t* feature,
                int out_at) {
    if (int rc = form_check(location, direction, sizes, feature, out_at)) return rc;
    std::vector<TRX::UString> texts;
    for (const auto& [t, at] : sizes) texts.push_back(form_text(t));
    FormCall c{"Create Groove (Zyapi)", form_groove, builder, nullptr, location, direction, nullptr, std::move(texts),
               face, NULL_TAG, NULL_TAG, feature};
    return form_drive(c);
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_rect_pad(double location[3], double direction[3], double x_direction[3],
                                        char* sizes[3], char* corner_radius, char* taper_angle, zy_tag_t face,
                                        zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_rect_pad");
    ZY_CHECK_INIT();
    if (int rc = form_check_rect(location, direction, x_direction, sizes, {{corner_radius, 5}, {taper_angle, 6}},
                                 feature, 8))
        return rc;
    FormCall c{"Create Pad (Zyapi)", form_pad, nullptr, ui_create_rect_pad, location, direction, x_direction,
               form_texts({sizes[0], sizes[1], sizes[2], corner_radius, taper_angle}), face, NULL_TAG, NULL_TAG,
               feature};
    return form_drive(c);
}

ZY_API(cpe) int ZY_MODL_create_cyl_pocket(double location[3], double direction[3], char* diameter, char* depth,
                                          char* floor_radius, char* taper_angle, zy_tag_t face, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_cyl_pocket");
    ZY_CHECK_INIT();
    if (int rc = form_check(location, direction, {{diameter, 3}, {depth, 4}, {floor_radius, 5}, {taper_angle, 6}},
                            feature, 8))
        return rc;
    FormCall c{"Create pocket (Zyapi)", form_pocket, nullptr, ui_create_cyl_pocket, location, direction, nullptr,
               form_texts({diameter, depth, floor_radius, taper_angle}), face, NULL_TAG, NULL_TAG, feature};
    return form_drive(c);
}

ZY_API(cpe) int ZY_MODL_create_rect_pocket(double location[3], double direction[3], double x_direction[3],
                                           char* sizes[3], char* corner_radius, char* floor_radius,
                                           char* taper_angle, zy_tag_t face, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_rect_pocket");
    ZY_CHECK_INIT();
    if (int rc = form_check_rect(location, direction, x_direction, sizes,
                                 {{corner_radius, 5}, {floor_radius, 6}, {taper_angle, 7}}, feature, 9))
        return rc;
    // A mark of its own around the pocket driver's.
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "Create Pocket (Zyapi)", &error);
    int status = 0;
    try {
        FormCall c{"Create pocket (Zyapi)", form_pocket, nullptr, ui_create_rect_pocket, location, direction,
                   x_direction, form_texts({sizes[0], sizes[1], sizes[2], corner_radius, floor_radius, taper_angle}),
                   face, NULL_TAG, NULL_TAG, feature};
        status = form_drive(c);
    } catch (const std::exception& e) {
        status = zy::handle_exception(e, kFormSource, __LINE__, 3);
    }
    if (mark) {
        if (status != 0) UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
    }
    return status;
}

ZY_API(cpe) int ZY_MODL_create_ball_slot(double location[3], double direction[3], double x_direction[3],
                                         char* diameter, char* depth, char* length, zy_tag_t face, zy_tag_t thru1,
                                         zy_tag_t thru2, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_ball_slot");
    ZY_CHECK_INIT();
    return form_make_slot(ui_create_ball_slot, location, direction, x_direction, {{diameter, 4}, {depth, 5}}, length, 6,
                     face, thru1, thru2, feature, 10);
}

ZY_API(cpe) int ZY_MODL_create_rect_slot(double location[3], double direction[3], double x_direction[3], char* width,
                                         char* depth, char* length, zy_tag_t face, zy_tag_t thru1, zy_tag_t thru2,
                                         zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_rect_slot");
    ZY_CHECK_INIT();
    return form_make_slot(ui_create_rect_slot, location, direction, x_direction, {{width, 4}, {depth, 5}}, length, 6,
                     face, thru1, thru2, feature, 10);
}

ZY_API(cpe) int ZY_MODL_create_u_slot(double location[3], double direction[3], double x_direction[3], char* width,
                                      char* depth, char* corner_radius, char* length, zy_tag_t face, zy_tag_t thru1,
                                      zy_tag_t thru2, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_u_slot");
    ZY_CHECK_INIT();
    return form_make_slot(ui_create_u_slot, location, direction, x_direction,
                     {{width, 4}, {depth, 5}, {corner_radius, 6}}, length, 7, face, thru1, thru2, feature,
                     11);
}

ZY_API(cpe) int ZY_MODL_create_dove_tail_slot(double location[3], double direction[3], double x_direction[3],
                                              char* width, char* depth, char* angle, char* length, zy_tag_t face,
                                              zy_tag_t thru1, zy_tag_t thru2, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_dove_tail_slot");
    ZY_CHECK_INIT();
    return form_make_slot(ui_create_dove_tail_slot, location, direction, x_direction,
                     {{width, 4}, {depth, 5}, {angle, 6}}, length, 7, face, thru1, thru2, feature, 11);
}

ZY_API(cpe) int ZY_MODL_create_t_slot(double location[3], double direction[3], double x_direction[3],
                                      char* neck_width, char* neck_depth, char* foot_width, char* foot_depth,
                                      char* length, zy_tag_t face, zy_tag_t thru1, zy_tag_t thru2,
                                      zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_t_slot");
    ZY_CHECK_INIT();
    return form_make_slot(ui_create_t_slot, location, direction, x_direction,
                     {{neck_width, 4}, {neck_depth, 5}, {foot_width, 6}, {foot_depth, 7}}, length, 8, face,
                     thru1, thru2, feature, 12);
}

ZY_API(cpe) int ZY_MODL_create_ball_groove(double location[3], double direction[3], char* groove_diameter,
                                           char* ball_diameter, zy_tag_t face, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_ball_groove");
    ZY_CHECK_INIT();
    return form_make_groove(ui_create_ball_groove, location, direction, {{groove_diameter, 3}, {ball_diameter, 4}}, face,
                       feature, 6);
}

ZY_API(cpe) int ZY_MODL_create_rect_groove(double location[3], double direction[3], char* groove_diameter,
                                           char* width, zy_tag_t face, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_rect_groove");
    ZY_CHECK_INIT();
    return form_make_groove(ui_create_rect_groove, location, direction, {{groove_diameter, 3}, {width, 4}}, face,
                       feature, 6);
}

ZY_API(cpe) int ZY_MODL_create_u_groove(double location[3], double direction[3], char* groove_diameter, char* width,
                                        char* corner_radius, zy_tag_t face, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_u_groove");
    ZY_CHECK_INIT();
    return form_make_groove(ui_create_u_groove, location, direction,
                       {{groove_diameter, 3}, {width, 4}, {corner_radius, 5}}, face, feature, 7);
}
