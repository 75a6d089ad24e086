// Edits of datums, points features, faces and bodies in place: a datum's
// point and direction, a fixed datum, the points of a points feature, the
// grid counts of faces, a subdivided face's dividing curve, the face join,
// the body of a stored-shape feature, the types of holes and slots, and
// the expressions of instance sets.  Every export tests the
// initialisation first and returns the code of a host failure; those that
// set a mark roll back to it first and delete it before they return.
#include <vector>

#include "host/assy/assy.h"
#include "host/display/display.h"
#include "host/feat/datum.h"
#include "host/feat/e_feat.h"
#include "host/feat/feat.h"
#include "host/feat/ffedit.h"
#include "host/feat/form.h"
#include "host/feat/iset.h"
#include "host/feat/parms.h"
#include "host/exp/exp.h"
#include "zy_curve.h"
#include "host/feat/srfc.h"
#include "host/kernel/facejoin.h"
#include "host/topo/grid.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_edit_mark.h"
#include "zy_modl.h"
#include "zy_modl_topo_internal.h"

namespace {

constexpr int efeat_ERR_first_arg = 1105004;   // not a datum; no feature, or not a stored shape
constexpr int efeat_ERR_second_arg = 1105005;  // the new body of a stored shape

// The datum edits' check (steps 1 and 2): at the current level a datum,
// and for the direction a datum axis; at the previous level any datum; at
// the earliest level none (the host decides).
void efeat_check_datum(const FEAT_record* f, bool direction) {
    if (zy::at_level(zy::Level::Earliest)) return;
    const bool ok = DATUM_is_frec_a_datum(f) &&
                    (!direction || zy::at_level(zy::Level::Previous) || DATUM_has_axis_parms(f));
    if (!ok) ERROR_raise("zy_modl_e_feat", __LINE__, efeat_ERR_first_arg, "The input tag is not a Datum Feature");
}

int efeat_datum_edit(zy_tag_t feature, zy_tag_t object, bool direction) {
    zy::EditMark mark("Edit Datum");
    FEAT_record* f = CM_ask_object_of_eid(feature);
    efeat_check_datum(f, direction);
    return mark.done(direction ? DATUM_replace_direction(f, object) : DATUM_replace_point(f, object));
}

}  // namespace

ZY_API(cpe) int ZY_MODL_edit_datum_point(zy_tag_t datum_feature, zy_tag_t point) {
    ZY_TRACE("ZY_MODL_edit_datum_point");
    ZY_CHECK_INIT();
    ZY_TRY { return efeat_datum_edit(datum_feature, point, false); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_datum_direction(zy_tag_t datum_feature, zy_tag_t direction) {
    ZY_TRACE("ZY_MODL_edit_datum_direction");
    ZY_CHECK_INIT();
    ZY_TRY { return efeat_datum_edit(datum_feature, direction, true); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_convert_to_fixed_datum(zy_tag_t datum_feature) {
    ZY_TRACE("ZY_MODL_convert_to_fixed_datum");
    ZY_CHECK_INIT();
    ZY_TRY {
        zy::EditMark mark("Make Fixed Datum");
        DATUM_convert_to_fixed_datum(CM_ask_object_of_eid(datum_feature));
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_points_parms(zy_tag_t points_feature, int count, zy_tag_t* points) {
    ZY_TRACE("ZY_MODL_edit_points_parms");
    ZY_CHECK_INIT();
    ZY_TRY {
        zy::EditMark mark("Edit Points Feature");
        FEAT_record* f = CM_ask_object_of_eid(points_feature);
        return mark.done(POINT_create_edit_feature(count, points, 2, &f));
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_face_grid_count(zy_tag_t face_or_body, int u_count, int v_count) {
    ZY_TRACE("ZY_MODL_edit_face_grid_count");
    ZY_CHECK_INIT();
    ZY_TRY {
        int type = 0, subtype = 0;
        if (!zy::topo::type_of(face_or_body, &type, &subtype)) return zy::topo::ERR_no_object;
        zy::EditMark mark(nullptr);
        if (type != zy::topo::kSolidType ||
            (subtype != TOPO_face_subtype && subtype != zy::topo::kBodySubtype))
            return mark.done(zy::topo::ERR_not_face);  // nothing to show again
        const int pair[2] = {u_count, v_count};
        if (subtype == TOPO_face_subtype) {
            // A face the host keeps no counts for (an occurrence's).
            if (!ES_write_grid_counts(face_or_body, pair)) return mark.done(zy::topo::ERR_not_face);
        } else {
            // Every face of the body, in the host's order.
            const std::vector<tag_t> faces = TOPO_ask_body(face_or_body).faces;
            for (tag_t face : faces) ES_write_grid_counts(face, pair);
        }
        DSS_REGEN_regen_object(face_or_body);
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_subdiv_face(int edit_kind, zy_tag_t feature, zy_tag_t old_curve, zy_tag_t new_curve) {
    ZY_TRACE("ZY_MODL_edit_subdiv_face");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (edit_kind != 1) return EFEAT_ERR_bad_edit_kind;
        return MODL_divide_replace_curve(CM_ask_object_of_eid(feature), old_curve, new_curve);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_face_join(int method, zy_tag_t body, zy_tag_t faces[2], zy_tag_t* result) {
    ZY_TRACE("ZY_MODL_edit_face_join");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(result != nullptr, 4);
    ZY_TRY {
        *result = NULL_TAG;
        tag_t pair[2] = {0, 0};
        if (method == 1) {
            if (!TAG_ask_pointer_of_tag(body)) return zy::topo::ERR_no_object;
            if (!zy::topo::is_solid(body, zy::topo::kBodySubtype)) return zy::topo::ERR_not_body;
        } else {
            // Not read for method 1; here the two faces are needed.
            ZY_CHECK_ARG(faces != nullptr, 3);
            TOPO_entity e[2];
            for (int i = 0; i < 2; ++i) {
                if (!TAG_ask_pointer_of_tag(faces[i])) return zy::topo::ERR_no_object;
                if (!zy::topo::is_solid(faces[i], TOPO_face_subtype) || !TOPO_ask_face(faces[i], &e[i]))
                    return zy::topo::ERR_not_face;
                pair[i] = faces[i];
            }
            if (e[0].body != e[1].body || e[0].index == e[1].index ||
                !KN::faces_on_one_surface(e[0].topology, e[0].index, e[1].index))
                return KN::KN_ERR_join_surfaces;
            int first = 0, second = 0;
            PX_face_ask_rectangular(faces[0], &first, nullptr, nullptr);
            PX_face_ask_rectangular(faces[1], &second, nullptr, nullptr);
            if (first != 1 || second == 0) return KN::KN_ERR_join_rectangular;
        }
        const double tolerances[2] = {srfc1().distance, 0.0};
        int error = 0;
        tag_t made = 0;
        JOINSRF_pi_method(method, body, pair, tolerances, &made, &error);
        if (error == 0) *result = made;
        return error;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_replace_body_data(zy_tag_t feature, zy_tag_t new_body) {
    ZY_TRACE("ZY_MODL_replace_body_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (feature == NULL_TAG) return efeat_ERR_first_arg;
        if (new_body == NULL_TAG || new_body == feature ||
            PART_ask_part_of_object(new_body) != PART_ask_part_of_object(feature))
            return efeat_ERR_second_arg;
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!f || f->AskTypeName() != BREP_feature_type) return efeat_ERR_first_arg;
        ASSO_replace_body_of_brep(f, new_body);
        return 0;
    }
    ZY_CATCH;
}

// --- Hole and slot types (include/zy_modl_edit.h) -------------------------------------

namespace {

// The type edit of both: under an unnamed mark; an instance edits the
// master it stands for.  The record must be a hole (slot) of its class,
// else 875008.  This host makes no dimension annotations for features, so
// nothing is refreshed after the edit.
int e_feat_form_type(zy_tag_t feature, int type, bool hole) {
    zy::EditMark mark(nullptr, 1);
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) return mark.done(FORMF_ERR_not_form_kind);
    FEAT_record* master = f;
    if (ISET_is_an_instance_frec(*f)) {
        master = ISET_ask_initial_master_of_ins(*f);
        if (!master) return mark.done(FORMF_ERR_not_form_kind);
    }
    if (hole) {
        PARMS_record r;
        PARMS_ask_record(master, &r);
        if (!r.cls || !TRX::OM::IsSubClass(r.cls, PARMS_class_id("HOLE_PARMS")) || !FORMF_is_hole(*master))
            return mark.done(FORMF_ERR_not_form_kind);
    } else if (!FORMF_is_slot(*master)) {
        return mark.done(FORMF_ERR_not_form_kind);
    }
    bool changed = false;
    return mark.done(FORMF_edit_form_type(master, type, &changed));
}

}  // namespace

ZY_API(cpe) int ZY_MODL_edit_hole_type(zy_tag_t feature, int type) {
    ZY_TRACE("ZY_MODL_edit_hole_type");
    ZY_CHECK_INIT();
    ZY_TRY { return e_feat_form_type(feature, type, true); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_slot_type(zy_tag_t feature, int type) {
    ZY_TRACE("ZY_MODL_edit_slot_type");
    ZY_CHECK_INIT();
    ZY_TRY { return e_feat_form_type(feature, type, false); }
    ZY_CATCH;
}

// --- Instance sets (include/zy_modl_edit.h) -------------------------------------------

namespace {

constexpr int kEFeatNameTaken = 875013;

bool e_feat_blank(const char* t) {
    if (!t) return true;
    for (; *t; ++t)
        if (*t != ' ') return false;
    return true;
}

// The strings set the set's expressions at the slots given (-1: none);
// a string whose left side names an expression of the work part that
// exists already is refused (875013) before anything changes.  A blank
// string leaves its expression.  Then the set is laid out again.
int e_feat_iset(FEAT_record* set, const std::vector<const char*>& texts, const std::vector<int>& slots,
                zy_tag_t point) {
    const tag_t part = set->OwningPart();
    for (const char* t : texts) {
        if (e_feat_blank(t)) continue;
        const EXP::Assignment a = EXP::dissect(t);
        if (!a.name.empty() && EXP::find(part, a.name)) return kEFeatNameTaken;
    }
    double at[3];
    if (point)
        if (const int rc = ZY_CURVE_ask_point_data(point, at)) return rc;
    zy::EditMark mark(nullptr, 0);
    if (point) ISET_move_axis_point(set, at);
    for (size_t k = 0; k < texts.size(); ++k) {
        if (e_feat_blank(texts[k]) || slots[k] < 0 || static_cast<size_t>(slots[k]) >= set->sizes.size()) continue;
        const EXP::Assignment a = EXP::dissect(texts[k]);
        const tag_t e = set->sizes[static_cast<size_t>(slots[k])];
        if (const int rc = EXP_edit_exp(part, e, TRX::UString::FromUtf8(a.formula.c_str()))) return mark.done(rc);
        if (!a.name.empty())
            if (const int rc = EXP_rename_exp(e, TRX::UString::FromUtf8(a.name.c_str()))) return mark.done(rc);
    }
    return mark.done(ISET_lay_out(set));
}

}  // namespace

ZY_API(cpe) int ZY_MODL_edit_circular_iset(zy_tag_t feature, char* number, char* angle, char* radius,
                                           zy_tag_t point) {
    ZY_TRACE("ZY_MODL_edit_circular_iset");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* set = CM_ask_object_of_eid(feature);
        if (!set || !ISET_is_a_circular_iset_frec(*set)) return ISET_ERR_wrong_kind;
        // The axis point is the set's own (no datum places it): it moves.
        // Without a radius the number and the angle are the first two sizes.
        const bool has_radius = set->sizes.size() == 3;
        return e_feat_iset(set, {number, angle, radius}, {has_radius ? 1 : 0, has_radius ? 2 : 1, has_radius ? 0 : -1},
                           point);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_linear_iset(zy_tag_t feature, char* number_x, char* number_y, char* offset_x,
                                         char* offset_y) {
    ZY_TRACE("ZY_MODL_edit_linear_iset");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* set = CM_ask_object_of_eid(feature);
        if (!set || !ISET_is_a_linear_iset_frec(*set)) return ISET_ERR_wrong_kind;
        return e_feat_iset(set, {number_x, number_y, offset_x, offset_y}, {0, 2, 1, 3}, NULL_TAG);
    }
    ZY_CATCH;
}
