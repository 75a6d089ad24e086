// The host's transformation of objects (transform.h).
#include "host/legacy/transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/assy/assy.h"
#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/flatten.h"
#include "host/group/group.h"
#include "host/ki/ki.h"
#include "host/math/math.h"
#include "host/part/part.h"
#include "host/undo/under_mark.h"
#include "host/update/update.h"

namespace {

using TRX::CURVE::Arc;
using TRX::CURVE::Conic;
using TRX::CURVE::Line;
using TRX::CURVE::Point;
using TRX::CURVE::Spline;

// The 3 x 3 part of the transform, rows.
void rotation_of(const double m[12], double r[9]) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[3 * i + j] = m[4 * i + j];
}

bool rigid(const double m[12]) {
    for (int i = 0; i < 12; ++i)
        if (!std::isfinite(m[i])) return false;
    double r[9];
    rotation_of(m, r);
    return MTX3_is_rotation(r);
}

void place(const double m[12], const double p[3], double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = m[4 * i] * p[0] + m[4 * i + 1] * p[1] + m[4 * i + 2] * p[2] + m[4 * i + 3];
}

// How a body moves.  A body no feature builds moves in place.  A body
// whose recipe holds a feature that made further bodies does not move (they
// would move with it).  Otherwise the features of its recipe that can move
// (the features that make it and its consumed tools, and primitives
// combined with it) move, and the update builds it again where they now
// are; the features that cannot move are placed by what they read (a
// boolean, a blend).  When a feature that makes a body of the recipe cannot
// move (a sweep of curves, say), the recipe is flattened first into a
// stored shape of the body as it is, which can.
enum BodyMove { body_refused, body_in_place, body_by_features, body_flattened };

BodyMove how_body_moves(tag_t body, std::vector<FEAT_record*>* movers) {
    const std::vector<FEAT_record*> recipe = CM_ask_recipe_of_body(body);
    if (recipe.empty()) return body_in_place;
    // Features on a body none of them makes: its own solid is not theirs.
    BodyMove how = FEAT_ask_creator(body) ? body_by_features : body_flattened;
    for (FEAT_record* f : recipe) {
        if (!f->pieces.empty()) return body_refused;
        if (FEAT_can_move(*f)) {
            if (movers) movers->push_back(f);
        } else if (f->sign == 0) {
            how = body_flattened;
        }
    }
    return how;
}

// Whether an object can be transformed in the mode.
bool transformable(tag_t t, int mode) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    if (!o || SO_is_so(t) || OCC_is_occurrence(t)) return false;
    if (OM_cast<Point>(o) || OM_cast<Line>(o) || OM_cast<Arc>(o) || OM_cast<Conic>(o) || OM_cast<Spline>(o))
        return true;
    if (auto* b = OM_cast<TRX::SolidBody>(o)) {
        if (b->shape.IsNull()) return false;
        return mode == TRANSFORM_copy || how_body_moves(t, nullptr) != body_refused;
    }
    return false;
}

// An arc's or conic's plane turned: a new matrix object of `part` with the
// turned axes, and a centre c (in the old matrix's coordinates) in the new
// one's: c + axis_k . translation.
tag_t turned_plane(tag_t part, tag_t old_matrix, const double m[12], double centre[3]) {
    double old_rows[9], rows[9], r[9];
    ES_ask_elements_of_matrix(old_matrix, old_rows);
    rotation_of(m, r);
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i)
            rows[3 * k + i] = r[3 * i] * old_rows[3 * k] + r[3 * i + 1] * old_rows[3 * k + 1] +
                              r[3 * i + 2] * old_rows[3 * k + 2];
    for (int k = 0; k < 3; ++k)
        centre[k] += rows[3 * k] * m[3] + rows[3 * k + 1] * m[7] + rows[3 * k + 2] * m[11];
    return ES_create_matrix_in_part(part, rows, 3);
}

// `moved`: the features this call has moved, each moved once though two
// bodies' recipes share it.
tag_t transform_one(tag_t t, const double m[12], bool copy, std::vector<FEAT_record*>* moved) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    tag_t part = copy ? CONTEXT_ask_work_part() : o->OwningPart();
    if (auto* p = OM_cast<Point>(o)) {
        double xyz[3];
        place(m, p->xyz, xyz);
        if (copy) return ES_create_point(xyz);
        POINT_set_coordinates(t, xyz);
        return t;
    }
    if (OM_cast<Line>(o)) {
        double ends[6], moved[6];
        ES_ask_coordinates_of_line(t, ends);
        place(m, ends, moved);
        place(m, ends + 3, moved + 3);
        if (copy) return ES_create_line_in_part(part, moved);
        LINE_set_end_points(t, moved, moved + 3);
        return t;
    }
    if (auto* a = OM_cast<Arc>(o)) {
        double data[6];
        ES_ask_data_of_arc(t, data);
        tag_t matrix = turned_plane(part, a->matrix, m, data + 2);
        if (copy) return ES_create_arc(data, matrix);
        OM_note_modify(a);
        a->SetMatrixTag(matrix);
        ARC_set_data(t, data);
        return t;
    }
    if (OM_cast<Conic>(o)) {
        TRX::CURVE::ConicData d;
        tag_t old_matrix = 0;
        CONIC_ask_data(t, &d, &old_matrix);
        tag_t matrix = turned_plane(part, old_matrix, m, d.centre);
        if (copy) return CONIC_create(d, matrix);
        CONIC_edit_data(t, d, matrix);
        return t;
    }
    if (auto* s = OM_cast<Spline>(o)) {
        KN::Curve g = KN::transformed(s->geometry, m);
        if (copy) return CURVE_create_of_geometry(g);
        SPLINE_set_geometry(t, g);
        return t;
    }
    auto* b = OM_cast<TRX::SolidBody>(o);
    if (copy) return ES_create_solid_body(part, KN::transformed(b->shape, m).body);
    std::vector<FEAT_record*> movers;
    switch (how_body_moves(t, &movers)) {
        case body_in_place:
            TRANSFORM_move_body(t, m);
            break;
        case body_flattened:
            CM_flatten_recipe_of_body(t);
            TRANSFORM_move_feature(FEAT_ask_creator(t), m);
            break;
        default:
            // The caller's update builds the body again.
            for (FEAT_record* f : movers)
                if (std::find(moved->begin(), moved->end(), f) == moved->end()) {
                    TRANSFORM_move_feature(f, m);
                    moved->push_back(f);
                }
            break;
    }
    return t;
}

}  // namespace

void TRANSFORM_move_feature(FEAT_record* f, const double m[12]) {
    if (!f || !FEAT_can_move(*f))
        ERROR_raise(__FILE__, __LINE__, FEAT_ERR_not_movable, "The feature cannot be moved");
    // A primitive follows its defining points, moved here.
    int error = 0;
    double motion[16];
    make_motion_matrix(2, m, motion, &error);
    if (!error) {
        UPDATE_log_object_to_update(f);
        if (FEAT_ask_primitive(*f)) FEAT_transform_defining_points(f, motion);
        ui_move_feature({f->Tag()}, 2, m, &error);
    }
    if (error) ERROR_raise(__FILE__, __LINE__, error, "The feature could not be moved");
}

void TRANSFORM_move_body(tag_t body, const double m[12]) {
    auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
    if (!b || b->shape.IsNull() || FEAT_ask_creator(body))
        ERROR_raise(__FILE__, __LINE__, FEAT_ERR_not_movable, "The body cannot be moved in place");
    // The engine keeps the topology as it was: the names stay with their
    // entities, so faces and edges keep their tags.
    KN::Body moved = KN::transformed(b->shape, m).body;
    OM_note_modify(b);
    b->shape = moved;
    ++b->geometry_version;
}

void transform_entities(const double matrix[12], const tag_t* objects, int count, int mode1, int mode2, int mode3,
                        tag_t* copies, tag_t* group, int* status) {
    HOST__check_fault("transform_entities");
    if (!status) ERROR_raise(__FILE__, __LINE__, ERROR_bad_argument_code, "No status");
    if (group) *group = 0;
    if (copies)
        for (int i = 0; i < count; ++i) copies[i] = 0;
    *status = 0;
    if ((mode1 != TRANSFORM_move && mode1 != TRANSFORM_copy) || (mode2 != 0 && mode2 != 1) ||
        (mode3 != 0 && mode3 != 1) || count < 0 || (count > 0 && (!objects || !copies)) || (mode3 == 1 && !group)) {
        *status = TRANSFORM_bad_mode;
        return;
    }
    if (!matrix || !rigid(matrix)) {
        *status = TRANSFORM_bad_matrix;
        return;
    }
    for (int i = 0; i < count; ++i)
        if (objects[i] && !transformable(objects[i], mode1)) {
            *status = TRANSFORM_bad_object;
            return;
        }
    const bool copy = mode1 == TRANSFORM_copy;
    std::vector<tag_t> results;
    // A failure part way (a recipe that could not be flattened) takes back
    // what was done, and leaves the outputs 0.
    try {
        UNDO_run_under_invisible_mark([&] {
            bool moved_features = false;
            std::vector<FEAT_record*> moved;
            for (int i = 0; i < count; ++i) {
                if (!objects[i]) continue;
                // An object listed twice moves once.
                bool seen = false;
                for (int k = 0; k < i && !seen; ++k) seen = objects[k] == objects[i];
                if (seen && !copy) {
                    copies[i] = objects[i];
                    continue;
                }
                moved_features |= !copy && OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(objects[i])) != nullptr &&
                                  FEAT_ask_creator(objects[i]);
                copies[i] = transform_one(objects[i], matrix, copy, &moved);
                results.push_back(copies[i]);
            }
            if (moved_features) UPDATE_do_update_no_message();
        });
    } catch (...) {
        for (int i = 0; i < count; ++i) copies[i] = 0;
        throw;
    }
    if (mode2 == 1)
        for (tag_t t : results) DSS_REGEN_regen_object(t);
    if (mode3 == 1 && !results.empty())
        *group = GROUP_create_with_property(static_cast<int>(results.size()), results.data(), false);
}
