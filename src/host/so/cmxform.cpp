// The host's transformation of objects by a 4 x 4 matrix (cmxform.h).
#include "host/so/cmxform.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"
#include "host/legacy/transform.h"
#include "host/math/math.h"
#include "host/part/part.h"
#include "host/so/so.h"
#include "host/topo/topo.h"
#include "host/update/update.h"

namespace {

using TRX::CURVE::Arc;
using TRX::CURVE::Conic;
using TRX::CURVE::Line;
using TRX::CURVE::Point;
using TRX::CURVE::Spline;

constexpr double kTol = 1e-9;

// The matrix as 3 x 4 rows and its scale; false for one that is not a
// finite similarity with the last row 0 0 0 1.
bool similarity(const double m[16], double rows[12], double* scale) {
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m[i])) return false;
    if (std::fabs(m[12]) > kTol || std::fabs(m[13]) > kTol || std::fabs(m[14]) > kTol || std::fabs(m[15] - 1) > kTol)
        return false;
    for (int i = 0; i < 12; ++i) rows[i] = m[i];
    const double s = std::cbrt(m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
                               m[2] * (m[4] * m[9] - m[5] * m[8]));
    if (!(s > kTol)) return false;
    double r[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[3 * i + j] = m[4 * i + j] / s;
    if (!MTX3_is_ortho_normal(r)) return false;
    *scale = s;
    return true;
}

void place(const double m[12], const double p[3], double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = m[4 * i] * p[0] + m[4 * i + 1] * p[1] + m[4 * i + 2] * p[2] + m[4 * i + 3];
}

enum Sort { sort_curve, sort_arc, sort_body_of_features, sort_plain_body, sort_feature };

// How an object moves; raises the refusal's code.
Sort sort_of(tag_t t, bool rigid) {
    TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
    if (!o || SO_is_so(t) || OCC_is_occurrence(t) || o->OwningPart() != CONTEXT_ask_root_part())
        ERROR_raise("cmxform", __LINE__, CMXFORM_ERR_bad_object, "object %u cannot be moved here", t);
    if (FEAT_record* f = CM_ask_object_of_eid(t)) {
        if (!rigid || !FEAT_can_move(*f))
            ERROR_raise("cmxform", __LINE__, CMXFORM_ERR_scale_feature, "feature %u cannot be moved so", t);
        return sort_feature;
    }
    if (OM_cast<Point>(o) || OM_cast<Line>(o) || OM_cast<Spline>(o)) return sort_curve;
    if (OM_cast<Arc>(o)) return sort_arc;
    if (OM_cast<Conic>(o)) {
        if (!rigid) ERROR_raise("cmxform", __LINE__, CMXFORM_ERR_scale_feature, "a conic is not scaled");
        return sort_curve;
    }
    if (auto* b = OM_cast<TRX::SolidBody>(o)) {
        if (b->shape.IsNull()) ERROR_raise("cmxform", __LINE__, CMXFORM_ERR_bad_object, "body %u has no geometry", t);
        if (!FEAT_ask_creator(t)) return sort_plain_body;
        FEAT_record* f = FEAT_ask_creator(t);
        if (!rigid || !FEAT_can_move(*f))
            ERROR_raise("cmxform", __LINE__, CMXFORM_ERR_scale_feature, "body %u cannot be moved so", t);
        return sort_body_of_features;
    }
    ERROR_raise("cmxform", __LINE__, CMXFORM_ERR_bad_object, "object %u is of no kind that moves", t);
}

// A curve or point scaled by the similarity, in place.
void scale_curve(tag_t t, const double m[12]) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    if (auto* p = OM_cast<Point>(o)) {
        double xyz[3];
        place(m, p->xyz, xyz);
        POINT_set_coordinates(t, xyz);
    } else if (OM_cast<Line>(o)) {
        double ends[6], moved[6];
        ES_ask_coordinates_of_line(t, ends);
        place(m, ends, moved);
        place(m, ends + 3, moved + 3);
        LINE_set_end_points(t, moved, moved + 3);
    } else if (auto* s = OM_cast<Spline>(o)) {
        SPLINE_set_geometry(t, KN::transformed(s->geometry, m));
    }
}

// The legacy rigid move of plain objects; its status as a code.
void legacy_move(std::vector<tag_t> objects, const double m[12]) {
    if (objects.empty()) return;
    std::vector<tag_t> copies(objects.size(), 0);
    int status = 0;
    transform_entities(m, objects.data(), static_cast<int>(objects.size()), TRANSFORM_move, 1, 0, copies.data(),
                       nullptr, &status);
    if (status == TRANSFORM_bad_matrix) ERROR_raise("cmxform", __LINE__, CMXFORM_ERR_bad_matrix, "not rigid");
    if (status) ERROR_raise("cmxform", __LINE__, CMXFORM_ERR_bad_object, "an object could not be moved");
}

}  // namespace

int CMXFORM_transform_entities(int count, const tag_t* objects, const double matrix[16]) {
    HOST__check_fault("CMXFORM_transform_entities");
    double m[12], s = 1;
    if (!matrix || !similarity(matrix, m, &s)) return CMXFORM_ERR_bad_matrix;
    if (count < 0 || (count > 0 && !objects)) return CMXFORM_ERR_bad_object;
    const bool rigid = std::fabs(s - 1) <= kTol;
    std::vector<tag_t> seen;
    std::vector<std::pair<tag_t, Sort>> work;
    try {
        for (int i = 0; i < count; ++i) {
            if (std::find(seen.begin(), seen.end(), objects[i]) != seen.end()) continue;
            seen.push_back(objects[i]);
            work.emplace_back(objects[i], sort_of(objects[i], rigid));
        }
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    // The rigid part of the similarity: a scaled object is scaled about
    // the origin first (s R p + t = R (s p) + t).
    double r[12];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) r[4 * i + j] = m[4 * i + j] / s;
        r[4 * i + 3] = m[4 * i + 3];
    }
    std::vector<tag_t> legacy;
    bool features = false;
    for (const auto& [t, sort] : work) {
        switch (sort) {
            case sort_curve:
                if (rigid)
                    legacy.push_back(t);
                else
                    scale_curve(t, m);
                break;
            case sort_arc:
                if (!rigid) {
                    double d[6];
                    ES_ask_data_of_arc(t, d);
                    for (int k = 2; k < 6; ++k) d[k] *= s;
                    ARC_set_data(t, d);
                }
                legacy.push_back(t);
                break;
            case sort_body_of_features:
                legacy.push_back(t);
                break;
            case sort_plain_body:
                TRANSFORM_move_body(t, m);
                break;
            case sort_feature:
                TRANSFORM_move_feature(CM_ask_object_of_eid(t), r);
                features = true;
                break;
        }
    }
    legacy_move(legacy, r);
    if (features) UPDATE_do_update_no_message();
    return 0;
}

void CMXFORM_get_parent_info(int kind, tag_t object, CMXFORM_parent_info** info) {
    if (!info) ERROR_raise("cmxform", __LINE__, ERROR_bad_argument_code, "no place for the information");
    *info = nullptr;
    if (kind != 1) ERROR_raise("cmxform", __LINE__, ERROR_bad_argument_code, "no such kind of information");
    auto out = std::make_unique<CMXFORM_parent_info>();
    if (object && SO_is_so(object)) {
        for (tag_t p : SO_ask_parents(object, false)) {
            if (!p) continue;
            out->parent_tags.push_back(p);
            TRX::OM::Object* o = TAG_ask_pointer_of_tag(p);
            if (o && (OM_cast<TRX::SolidFace>(o) || OM_cast<TRX::SolidEdge>(o)))
                if (tag_t body = TOPO_ask_body_of(p)) out->parent_objects.push_back(body);
        }
    } else if (const FEAT_record* f = object ? CM_ask_object_of_eid(object) : nullptr) {
        for (tag_t p : FEAT_ask_parents(*f))
            if (p) out->parent_tags.push_back(p);
    }
    *info = out.release();
}

void CMXFORM_free_info(int, CMXFORM_parent_info* info) { delete info; }
