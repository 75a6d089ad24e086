// Edits of datums, points features, faces and bodies in place: a datum's
// point and direction, a fixed datum, the points of a points feature, the
// grid counts of faces, a subdivided face's dividing curve, the face join,
// the body of a stored-shape feature, the types of holes and slots, the
// expressions of instance sets, symbolic threads and hollows.  Every export tests the
// initialisation first and returns the code of a host failure; those that
// set a mark roll back to it first and delete it before they return.
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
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
#include "host/feat/symb_thread.h"
#include "host/feat/variable_hollow.h"
#include "host/feat/feat_records.h"
#include "host/kernel/facejoin.h"
#include "host/topo/grid.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_edit_mark.h"
#include "zy_modl.h"
#include "zy_modl_edit.h"
#include "zy_modl_place.h"
#include "zy_core.h"
#include "zy_modl_feat_internal.h"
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

// --- Symbolic threads and hollows (include/zy_modl_edit.h) -------------------------

namespace {

constexpr int kEFeatThreadFace = 875284;       // not the thread's face
constexpr int kEFeatThreadStart = 875285;      // not the thread's start object
constexpr int kEFeatThreadDirection = 875286;  // not the thread's direction
constexpr int kEFeatEmptyRight = 875362;       // an assignment without a right side
constexpr int kEFeatNoFaces = 875245;          // a hollow's face set that must hold a face is empty

// Every text of the record absent or of at most 132 characters (read only
// up to the 133rd), as the creation asks of its record.
bool e_feat_thread_texts_fit(const ZY_MODL_symb_thread_data_t& r) {
    for (const char* t : {r.expression_1, r.text_1, r.text_2, r.text_3, r.expression_4, r.expression_5,
                          r.expression_6, r.expression_2, r.expression_3})
        if (t && strnlen(t, THD_text_limit + 1) > THD_text_limit) return false;
    return true;
}

// The right side of the caller's assignment, or of `present` when the
// caller's text is blank: 0, or 875362 for an empty one.
int e_feat_right_side(const char* given, const std::string& present, TRX::UString* out) {
    const std::string formula = EXP::dissect(e_feat_blank(given) ? present : std::string(given)).formula;
    if (formula.empty()) return kEFeatEmptyRight;
    *out = TRX::UString::FromUtf8(formula.c_str());
    return 0;
}

std::string e_feat_own(char* text) {
    std::string out = text ? text : "";
    ZY_free(text);
    return out;
}

int e_feat_thread(zy_tag_t feature, const ZY_MODL_symb_thread_data_t& r) {
    if (!zy::is_feature(feature)) return FEAT_ERR_not_a_feature;
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f || !THD_is_thread(*f) || f->sizes.size() != 6) return ISET_ERR_wrong_kind;
    // The thread as its inquiry gives it: faces, direction, form and method.
    ZY_MODL_symb_thread_data_t now = {};
    if (const int rc = ZY_MODL_ask_symb_thread_parms(feature, &now)) return rc;
    const std::string form = e_feat_own(now.text_1), method = e_feat_own(now.text_2);
    for (char* t : {now.expression_1, now.text_3, now.expression_2, now.expression_3, now.expression_4,
                    now.expression_5, now.expression_6})
        ZY_free(t);
    if (r.cyl_face != now.cyl_face) return kEFeatThreadFace;
    if (r.start_face != now.start_face) return kEFeatThreadStart;
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(r.axis_direction[i] - now.axis_direction[i]) <= 1e-10)) return kEFeatThreadDirection;
    zy::EditMark mark(nullptr, 1);
    THD_description d;
    THD_initialize_symb_thd_parameters(&d);
    d.form = e_feat_blank(r.text_1) ? form : r.text_1;
    d.method = e_feat_blank(r.text_2) ? method : r.text_2;
    d.ints[6] = r.value_1;
    d.ints[3] = r.value_2;
    d.ints[5] = r.value_3;
    d.ints[4] = r.value_5;
    // Sizes in the host's order: length, pitch, angle, major, minor, percent.
    std::string present[6];
    for (size_t i = 0; i < 6; ++i) present[i] = EXP::ask_assignment(f->sizes[i]);
    if (!e_feat_blank(r.text_3)) {
        TRX::UString callout;
        if (const int rc = e_feat_right_side(r.text_3, std::string(), &callout)) return mark.done(rc);
        d.callout = callout.ToUtf8();
        THD_sizes table;
        if (const int rc = THD_get_callout_from_table(d.form, d.callout, &table)) return mark.done(rc);
        const std::string* from[5] = {&table.pitch, &table.angle, &table.major, &table.minor, &table.percent};
        for (int i = 0; i < 5; ++i) d.sizes[i + 1] = TRX::UString::FromUtf8(from[i]->c_str());
    } else {
        d.callout = " ";
        d.ints[1] = r.value_4;
        // A NULL pitch keeps the thread's, as a blank one does.
        const std::pair<const char*, int> rows[] = {
            {r.expression_2, 1}, {r.expression_4, 3}, {r.expression_5, 4}, {r.expression_6, 5}, {r.expression_3, 2}};
        for (const auto& [given, slot] : rows)
            if (const int rc = e_feat_right_side(given, present[slot], &d.sizes[slot])) return mark.done(rc);
    }
    if (r.value_3 != 0)
        d.sizes[0] = TRX::UString::FromUtf8("0.0");
    else if (const int rc = e_feat_right_side(r.expression_1, present[0], &d.sizes[0]))
        return mark.done(rc);
    return mark.done(THD_edit_parameters(f, d));
}

int e_feat_hollow(zy_tag_t feature, int kind, double thickness, const char* text,
                  const std::vector<tag_t> (&sets)[3], char** texts_3) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) return FORMF_ERR_not_form_kind;
    PARMS_record parms;
    PARMS_ask_record(f, &parms);
    if (!parms.cls || !TRX::OM::IsSubClass(parms.cls, PARMS_class_id("HOLLOW_PARMS")) || !HOLLOW_is_built_kind(*f))
        return ISET_ERR_wrong_kind;
    if (kind < 1 || kind > 3) return zy::arg_code(2);
    const FEAT_record_data* data = FEAT_ask_record_data(*f, HOLLOW_kind_type);
    const double tolerance = data->doubles.size() > 1 ? data->doubles[1] : 0.0;
    const TRX::UString wall = e_feat_blank(text) ? percent_g(thickness) : TRX::UString::FromUtf8(text);
    if (const int rc = HOLLOW_is_valid_thickness(tolerance, wall)) return rc;
    HOLLOW_lists lists;
    for (int i = 0; i < kind && kind < 3; ++i) {
        if (sets[i].empty()) return kEFeatNoFaces;
        if (const int rc = HOLLOW_get_list(tolerance, f->body, sets[i], {wall}, &lists.list[i])) return rc;
    }
    if (!sets[2].empty()) {
        std::vector<TRX::UString> walls;
        for (size_t i = 0; i < sets[2].size(); ++i) walls.push_back(TRX::UString::FromUtf8(texts_3[i]));
        if (const int rc = HOLLOW_get_list(tolerance, f->body, sets[2], walls, &lists.list[2])) return rc;
    }
    zy::EditMark mark("Variable Hollow");
    return mark.done(HOLLOW_edit_frec(kind, tolerance, wall, lists.list[0], lists.list[1], lists.list[2], f));
}

}  // namespace

ZY_API(cpe) int ZY_MODL_edit_symb_thread(zy_tag_t feature, ZY_MODL_symb_thread_data_p_t data) {
    ZY_TRACE("ZY_MODL_edit_symb_thread");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr && e_feat_thread_texts_fit(*data), 2);
    ZY_TRY { return e_feat_thread(feature, *data); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_hollow(zy_tag_t feature, int kind, double thickness, char* thickness_text, int count_1,
                                    zy_tag_t* faces_1, int count_2, zy_tag_t* faces_2, int count_3,
                                    zy_tag_t* faces_3, char** texts_3) {
    ZY_TRACE("ZY_MODL_edit_hollow");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count_1 >= 0 && (count_1 == 0 || faces_1 != nullptr), 6);
    ZY_CHECK_ARG(count_2 >= 0 && (count_2 == 0 || faces_2 != nullptr), 8);
    ZY_CHECK_ARG(count_3 >= 0 && (count_3 == 0 || faces_3 != nullptr), 10);
    ZY_CHECK_ARG(HOLLOW_texts_given(count_3, texts_3), 11);
    ZY_TRY {
        const std::vector<tag_t> sets[3] = {std::vector<tag_t>(faces_1, faces_1 + count_1),
                                            std::vector<tag_t>(faces_2, faces_2 + count_2),
                                            std::vector<tag_t>(faces_3, faces_3 + count_3)};
        return e_feat_hollow(feature, kind, thickness, thickness_text, sets, texts_3);
    }
    ZY_CATCH;
}
