// Sketch inquiries: constraints by class and of a geometry, inferred
// constraints, the dimensions, geometries and expressions of a sketch, the
// sketch of a geometry, the features of a sketch and the sketches of a face
// or feature, the dimension status, and the reading of constraints and
// dimensions back into the public records.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/annot_dimension.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/sketch/sketch.h"
#include "host/part/part.h"
#include "host/topo/topo.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"
#include "zy_list_internal.h"
#include "zy_sket.h"
#include "zy_sket_internal.h"

namespace {

constexpr int kSketAskDeadTag = 875027;
constexpr int kSketAskNotPlanar = 875006;
constexpr int kSketAskNotFace = 875007;
constexpr int kSketAskNotDimType = 910002;
constexpr int kSketAskNoSketch = 910003;
constexpr int kSketAskBadAssoc = 910007;
constexpr int kSketAskUnreadable = 910010;
constexpr int kSketAskNotDimension = 910011;
constexpr int kSketAskNotReadable = 910029;
constexpr int kSketAskOtherSketch = 910042;

TRX::OM::Object* sket_ask_object(tag_t t) { return t ? TAG_ask_pointer_of_tag(t) : nullptr; }
int sket_ask_type(tag_t t) {
    TRX::OM::Object* o = sket_ask_object(t);
    return o ? o->EntityType() : 0;
}
const TRX::SketchConstraint* sket_ask_con(tag_t t) { return OM_cast<TRX::SketchConstraint>(sket_ask_object(t)); }

// A constraint tag: live (875027) and a constraint (875033).
int sket_ask_check_con(tag_t constraint) {
    if (!sket_ask_object(constraint)) return kSketAskDeadTag;
    if (!sket_ask_con(constraint)) return zy_sket::kErrBadKind;
    return 0;
}

// Tags handed to the caller in a host array (null for none).
void sket_ask_give(const std::vector<tag_t>& tags, int* count, zy_tag_t** out) {
    *count = 0;
    *out = nullptr;
    if (tags.empty()) return;
    ::zy::HostArray<zy_tag_t> arr(tags.size());
    std::copy(tags.begin(), tags.end(), arr.get());
    *count = static_cast<int>(tags.size());
    *out = arr.release();
}
zy_list_p_t sket_ask_list(const std::vector<tag_t>& tags) {
    return tags.empty() ? nullptr : ::zy::make_object_list(tags);
}

// The live constraints of a sketch by class (1 both, geometric first).
std::vector<tag_t> sket_ask_cons_of_class(tag_t sketch, int con_class, tag_t geometry = NULL_TAG) {
    std::vector<tag_t> geo, dim;
    const std::vector<tag_t> all = geometry ? SKET_ask_con_of_geom(sketch, geometry) : SKET_ask_constraints(sketch);
    for (tag_t c : all) {
        const auto* k = sket_ask_con(c);
        if (!k) continue;
        (SKET_ask_con_class(k->type) == 3 ? dim : geo).push_back(c);
    }
    std::vector<tag_t> out;
    if (con_class == 1 || con_class == 2) out = geo;
    if (con_class == 1 || con_class == 3) out.insert(out.end(), dim.begin(), dim.end());
    return out;
}

// The pointer checks of the list inquiries: 1105005 a null count when the
// sketch check passed, 1105006 a null array whatever it gave.
int sket_ask_list_checks(int e, const int* count, zy_tag_t* const* out) {
    if (e == 0 && !count) e = ::zy::arg_code(2);
    if (!out) e = ::zy::arg_code(3);
    return e;
}

// Association i of a dimension of `part` as the public record; `g` the
// geometry its constraint holds for it (a spline's defining point names its
// index).  The object is the association's lasting reference (what a
// reopened part gives back), not the record's tag as first made.
int sket_ask_record_of(tag_t part, const ANN_association& as, const TRX::SketchConGeom* g, ZY_SKET_dim_object_t* r) {
    const ANN_ASSOC_object_s& a = as.data;
    r->object = ANN_resolve_ref(part, as.object);
    r->assoc_type = 0;
    r->assoc_value = 0;
    switch (a.type) {
    case SKET_ASSOC_end_point:
        r->assoc_type = 1;
        r->assoc_value = a.modifier == 2 ? 1 : 0;
        return 0;
    case SKET_ASSOC_centre:
        r->assoc_type = 2;
        return 0;
    case SKET_ASSOC_curve:
        r->assoc_type = 3;
        r->assoc_value = a.modifier;
        return 0;
    case SKET_ASSOC_defining:
        r->assoc_type = 4;
        r->assoc_value = g ? g->index + 1 : 1;
        return 0;
    case SKET_ASSOC_anchor:
        r->assoc_type = 5;
        return 0;
    default:
        return kSketAskBadAssoc;
    }
}

// A19: a dimension's type, records, origin and expression.  The records
// are the caller's (host allocator).
int sket_ask_read_dim(tag_t dimension, int* type, int* count, ZY_SKET_dim_object_t** records, double origin[3],
                      tag_t* expression) {
    const auto* a = OM_cast<TRX::ANNOT::Annotation>(sket_ask_object(dimension));
    const auto* k = sket_ask_con(SKET_ask_con_of_dim(dimension));
    if (!a || !k) return kSketAskUnreadable;
    const int t = SKET_dim_type_of_subtype(a->subtype);
    if (!t || a->associations.empty()) return kSketAskUnreadable;
    ::zy::HostArray<ZY_SKET_dim_object_t> out(a->associations.size());
    for (size_t i = 0; i < a->associations.size(); ++i) {
        std::memset(&out.get()[i], 0, sizeof out.get()[i]);
        const TRX::SketchConGeom* g = i < k->geoms.size() ? &k->geoms[i] : nullptr;
        if (const int e = sket_ask_record_of(a->OwningPart(), a->associations[i], g, &out.get()[i])) return e;
    }
    *type = t;
    *count = static_cast<int>(a->associations.size());
    *records = out.release();
    std::memcpy(origin, a->origin, 3 * sizeof(double));
    *expression = SKET_ask_exp_of_dim(dimension);
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_SKET_ask_constraint_class(zy_tag_t constraint, ZY_SKET_con_class_t* con_class) {
    ZY_TRACE("ZY_SKET_ask_constraint_class");
    if (const int e = zy_sket::check_session()) return e;
    if (const int e = sket_ask_check_con(constraint)) return e;
    ZY_CHECK_ARG(con_class != nullptr, 2);
    *con_class = static_cast<ZY_SKET_con_class_t>(0);
    ZY_TRY {
        const int t = sket_ask_con(constraint)->type;
        if (t <= 0 || (t >= 24 && t <= 29) || t >= 42) return kSketAskNotReadable;
        *con_class = static_cast<ZY_SKET_con_class_t>(SKET_ask_con_class(t));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_ask_constraint_type(zy_tag_t constraint, ZY_SKET_con_type_t* type) {
    ZY_TRACE("ZY_SKET_ask_constraint_type");
    if (const int e = zy_sket::check_session()) return e;
    if (const int e = sket_ask_check_con(constraint)) return e;
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        *type = static_cast<ZY_SKET_con_type_t>(sket_ask_con(constraint)->type);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_ask_constraints_of_sketch(zy_tag_t sketch, ZY_SKET_con_class_t con_class, int* count,
                                                  zy_tag_t** constraints) {
    ZY_TRACE("ZY_SKET_ask_constraints_of_sketch");
    int e = zy_sket::check_sketch(sketch, zy_sket::kMaskNew);
    if (e == 0 && !count) e = ::zy::arg_code(3);
    if (!constraints) e = ::zy::arg_code(4);
    if (e) return e;
    ZY_TRY {
        sket_ask_give(sket_ask_cons_of_class(sketch, con_class), count, constraints);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_ask_geo_cons_of_sketch(zy_tag_t sketch, int* count, zy_tag_t** constraints) {
    ZY_TRACE("ZY_SKET_ask_geo_cons_of_sketch");
    return ZY_SKET_ask_constraints_of_sketch(sketch, ZY_SKET_geo_cons, count, constraints);
}

// The outputs are tested (1105007, 1105013) before anything is written.
ZY_API(cpe) int ZY_SKET_ask_constraints_of_geometry(zy_tag_t sketch, zy_tag_t geometry, ZY_SKET_con_class_t con_class,
                                                    int* count, zy_tag_t** constraints) {
    ZY_TRACE("ZY_SKET_ask_constraints_of_geometry");
    if (const int e = zy_sket::check_sketch(sketch, zy_sket::kMaskNew)) return e;
    if (!sket_ask_object(geometry)) return zy_sket::kErrBadKind;
    if (!SKET_ask_is_member_of_sketch(sketch, geometry)) return kSketAskNoSketch;
    ZY_CHECK_ARG(count != nullptr, 4);
    ZY_CHECK_ARG(constraints != nullptr, 5);
    ZY_TRY {
        const std::vector<tag_t> found = sket_ask_cons_of_class(sketch, con_class, geometry);
        sket_ask_give(found, count, constraints);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_ask_geo_cons_of_geometry(zy_tag_t sketch, zy_tag_t geometry, int* count,
                                                 zy_tag_t** constraints) {
    ZY_TRACE("ZY_SKET_ask_geo_cons_of_geometry");
    return ZY_SKET_ask_constraints_of_geometry(sketch, geometry, ZY_SKET_geo_cons, count, constraints);
}

ZY_API(cpe) int ZY_SKET_ask_con_is_inferred(zy_tag_t constraint, unsigned char* inferred) {
    ZY_TRACE("ZY_SKET_ask_con_is_inferred");
    int e = zy_sket::check_session();
    if (e == 0 && !sket_ask_object(constraint)) e = kSketAskDeadTag;
    if (!inferred) e = ::zy::arg_code(2);
    if (e) return e;
    if (!sket_ask_con(constraint)) return zy_sket::kErrBadKind;
    *inferred = 0;
    return 0;
}

ZY_API(cpe) int ZY_SKET_ask_inferred_cons_of_sketch(zy_tag_t sketch, int* count, zy_tag_t** constraints) {
    ZY_TRACE("ZY_SKET_ask_inferred_cons_of_sketch");
    const int e = sket_ask_list_checks(zy_sket::check_sketch(sketch, zy_sket::kMaskNew), count, constraints);
    if (e) return e;
    *count = 0;
    *constraints = nullptr;
    return 0;
}

ZY_API(cpe) int ZY_SKET_ask_dimensions_of_sketch(zy_tag_t sketch, int* count, zy_tag_t** dimensions) {
    ZY_TRACE("ZY_SKET_ask_dimensions_of_sketch");
    if (count) *count = 0;
    if (dimensions) *dimensions = nullptr;
    const int e = sket_ask_list_checks(zy_sket::check_sketch(sketch, zy_sket::kMaskLegacy | zy_sket::kMaskNew),
                                       count, dimensions);
    if (e) return e;
    ZY_TRY {
        sket_ask_give(SKET_ask_dims(sketch), count, dimensions);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_ask_geoms_of_sketch(zy_tag_t sketch, int* count, zy_tag_t** geometries) {
    ZY_TRACE("ZY_SKET_ask_geoms_of_sketch");
    if (count) *count = 0;
    if (geometries) *geometries = nullptr;
    const int e = sket_ask_list_checks(
        zy_sket::check_sketch(sketch, zy_sket::kMaskLegacy | zy_sket::kMaskNew | zy_sket::kMaskThird), count, geometries);
    if (e) return e;
    ZY_TRY {
        std::vector<tag_t> members;
        for (tag_t m : SKET_ask_sketch(sketch)->members)
            if (sket_ask_object(m)) members.push_back(m);
        sket_ask_give(members, count, geometries);
        return 0;
    }
    ZY_CATCH;
}

// No initialisation or sketch check (a tag of no sketch has none).
ZY_API(cpe) int ZY_SKET_ask_exps_of_sketch(zy_tag_t sketch, int* count, zy_tag_t** expressions) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SKET_ask_exps_of_sketch");
    if (count) *count = 0;
    if (expressions) *expressions = nullptr;
    ZY_CHECK_ARG(sketch != NULL_TAG, 1);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(expressions != nullptr, 3);
    ZY_TRY {
        std::vector<tag_t> exps;
        for (tag_t d : SKET_ask_dims(sketch))
            if (const tag_t x = SKET_ask_exp_of_dim(d)) exps.push_back(x);
        sket_ask_give(exps, count, expressions);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SKET_ask_sketch_of_geom(zy_tag_t geometry, zy_tag_t* sketch) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SKET_ask_sketch_of_geom");
    if (sketch) *sketch = NULL_TAG;
    if (!sket_ask_object(geometry)) return kSketAskDeadTag;
    ZY_CHECK_ARG(sketch != nullptr, 2);
    ZY_TRY {
        *sketch = ES_find_sketch_of_member(geometry);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_ask_sketch_features(zy_tag_t sketch, zy_list_p_t* features) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SKET_ask_sketch_features");
    if (features) *features = nullptr;
    if (!sket_ask_object(sketch)) return kSketAskDeadTag;
    if (!SKET_ask_sketch(sketch)) return zy_sket::kErrBadKind;
    ZY_CHECK_ARG(features != nullptr, 2);
    ZY_TRY {
        const FEAT_record* f = CM_ask_object_of_eid(SKET_ask_feature(sketch));
        *features = sket_ask_list(f ? FEAT_ask_children(*f) : std::vector<tag_t>());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_ask_face_sketches(zy_tag_t face, zy_list_p_t* sketches) {
    ZY_TRACE("ZY_SKET_ask_face_sketches");
    if (sketches) *sketches = nullptr;
    ZY_CHECK_INIT();
    TRX::OM::Object* o = sket_ask_object(face);
    if (!o) return kSketAskDeadTag;
    if (o->EntityType() == 70) {
        if (o->EntitySubtype() != TOPO_face_subtype) return kSketAskNotFace;
    } else if (o->EntityType() != DATUM_plane_type) {
        return kSketAskNotFace;
    }
    ZY_CHECK_ARG(sketches != nullptr, 2);
    ZY_TRY {
        if (!SKET_is_planar_placement(face)) return kSketAskNotPlanar;
        *sketches = sket_ask_list(SKET_ask_all_sketches_on_face(face));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_ask_feature_sketches(zy_tag_t feature, zy_list_p_t* sketches) {
    ZY_TRACE("ZY_SKET_ask_feature_sketches");
    if (sketches) *sketches = nullptr;
    ZY_CHECK_INIT();
    if (!sket_ask_object(feature)) return kSketAskDeadTag;
    if (!CM_ask_object_of_eid(feature)) return zy_sket::kErrBadKind;
    ZY_CHECK_ARG(sketches != nullptr, 2);
    ZY_TRY {
        *sketches = sket_ask_list(SKET_ask_sketches_of_feature(feature));
        return 0;
    }
    ZY_CATCH;
}

// The text is written only when it fits the caller's 257 bytes (else
// 1105006, nothing copied).
ZY_API(cpe) int ZY_SKET_ask_dim_status(zy_tag_t dimension, zy_tag_t* expression,
                                       char text[ZY_SKET_DIM_STATUS_TEXT_SIZE], double* value, int* status) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SKET_ask_dim_status");
    if (status) *status = 0;
    if (expression) *expression = NULL_TAG;
    if (text) text[0] = '\0';
    if (value) *value = 0;
    if (!sket_ask_object(dimension)) return kSketAskDeadTag;
    ZY_CHECK_ARG(expression != nullptr, 2);
    ZY_CHECK_ARG(text != nullptr, 3);
    ZY_CHECK_ARG(value != nullptr, 4);
    ZY_CHECK_ARG(status != nullptr, 5);
    ZY_TRY {
        const tag_t sketch = ES_find_sketch_of_member(dimension);
        if (!sketch || sket_ask_type(dimension) != ANN_dimension_type) return zy_sket::kErrBadKind;
        const tag_t exp = SKET_ask_exp_of_dim(dimension);
        if (!exp) {
            *status = 1;
            return 0;
        }
        const std::string t = EXP::ask_assignment(exp);
        if (t.size() >= ZY_SKET_DIM_STATUS_TEXT_SIZE) return ::zy::arg_code(3);
        std::memcpy(text, t.c_str(), t.size() + 1);
        *expression = exp;
        *value = EXP::ask_value(exp);
        *status = SKET_is_reference(sketch, dimension) ? 1 : 2;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_read_geometric_constraint(zy_tag_t sketch, zy_tag_t constraint, ZY_SKET_con_type_t* type,
                                                  int* count, ZY_SKET_con_geom_t** records) {
    ZY_TRACE("ZY_SKET_read_geometric_constraint");
    if (count) *count = 0;
    if (records) *records = nullptr;
    if (const int e = zy_sket::check_sketch(sketch, zy_sket::kMaskNew)) return e;
    ZY_SKET_con_class_t con_class = ZY_SKET_all_constraints;
    if (const int e = ZY_SKET_ask_constraint_class(constraint, &con_class)) return e;
    if (con_class != ZY_SKET_geo_cons) return zy_sket::kErrBadKind;
    ZY_CHECK_ARG(type != nullptr, 3);
    ZY_CHECK_ARG(count != nullptr, 4);
    ZY_CHECK_ARG(records != nullptr, 5);
    ZY_TRY {
        const TRX::SketchConstraint* k = sket_ask_con(constraint);
        if (k->type == 28 || k->type == 34 || k->type == 35) return kSketAskNotReadable;
        *type = static_cast<ZY_SKET_con_type_t>(k->type);
        ::zy::HostArray<ZY_SKET_con_geom_t> out(k->geoms.size());
        for (size_t i = 0; i < k->geoms.size(); ++i) {
            ZY_SKET_con_geom_t& r = out.get()[i];
            std::memset(&r, 0, sizeof r);
            r.geometry = k->geoms[i].object;
            r.vertex_type = k->geoms[i].where;
            r.vertex_index = k->geoms[i].where == 4 ? k->geoms[i].index + 1 : 0;
        }
        // A midpoint names the point, then the curve as a whole.
        if (k->type == 15 && k->geoms.size() == 2) out.get()[1].vertex_type = out.get()[1].vertex_index = 0;
        *count = static_cast<int>(k->geoms.size());
        *records = k->geoms.empty() ? nullptr : out.release();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_read_dimensional_constraint(zy_tag_t sketch, zy_tag_t constraint, ZY_SKET_con_type_t* type,
                                                    int* count, ZY_SKET_dim_object_t** records, double origin[3],
                                                    zy_tag_t* dimension, zy_tag_t* expression) {
    ZY_TRACE("ZY_SKET_read_dimensional_constraint");
    if (type) *type = static_cast<ZY_SKET_con_type_t>(0);
    if (count) *count = 0;
    if (records) *records = nullptr;
    if (origin) origin[0] = origin[1] = origin[2] = 0;
    if (dimension) *dimension = NULL_TAG;
    if (expression) *expression = NULL_TAG;
    if (const int e = zy_sket::check_sketch(sketch, zy_sket::kMaskNew)) return e;
    ZY_SKET_con_class_t con_class = ZY_SKET_all_constraints;
    if (const int e = ZY_SKET_ask_constraint_class(constraint, &con_class)) return e;
    if (con_class != ZY_SKET_dim_cons) return zy_sket::kErrBadKind;
    ZY_CHECK_ARG(type != nullptr, 3);
    ZY_CHECK_ARG(count != nullptr, 4);
    ZY_CHECK_ARG(records != nullptr, 5);
    ZY_CHECK_ARG(origin != nullptr, 6);
    ZY_CHECK_ARG(dimension != nullptr, 7);
    ZY_CHECK_ARG(expression != nullptr, 8);
    ZY_TRY {
        const int t = sket_ask_con(constraint)->type;
        *type = static_cast<ZY_SKET_con_type_t>(t);
        if (t == 36) return ZY_SKET_read_perimeter_dimension(sketch, constraint, count, records, origin, dimension, expression);
        const tag_t dim = SKET_ask_dim_of_con(constraint);
        if (!dim) return 0;
        int read_type = 0;
        tag_t exp = NULL_TAG;
        if (const int e = sket_ask_read_dim(dim, &read_type, count, records, origin, &exp)) return e;
        *dimension = dim;
        *expression = exp;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_read_dimension(zy_tag_t sketch, zy_tag_t dimension, ZY_SKET_con_type_t* type,
                                       ZY_SKET_dim_object_t* object1, ZY_SKET_dim_object_t* object2, double origin[3],
                                       zy_tag_t* expression) {
    ZY_TRACE("ZY_SKET_read_dimension");
    if (type) *type = static_cast<ZY_SKET_con_type_t>(0);
    if (origin) origin[0] = origin[1] = origin[2] = 0;
    if (const int e = zy_sket::check_sketch(sketch, zy_sket::kMaskNew)) return e;
    if (sket_ask_type(dimension) != ANN_dimension_type) return kSketAskNotDimension;
    const tag_t of = ES_find_sketch_of_member(dimension);
    if (!of) return kSketAskNoSketch;
    if (of != sketch) return kSketAskOtherSketch;
    ZY_CHECK_ARG(type != nullptr, 3);
    ZY_CHECK_ARG(object1 != nullptr, 4);
    ZY_CHECK_ARG(object2 != nullptr, 5);
    ZY_CHECK_ARG(origin != nullptr, 6);
    ZY_CHECK_ARG(expression != nullptr, 7);
    ZY_TRY {
        int t = 0, n = 0;
        ZY_SKET_dim_object_t* recs = nullptr;
        tag_t exp = NULL_TAG;
        if (const int e = sket_ask_read_dim(dimension, &t, &n, &recs, origin, &exp)) return e;
        *type = static_cast<ZY_SKET_con_type_t>(t);
        *object1 = recs[0];
        if (n > 1) *object2 = recs[1];
        SM_free(recs);
        *expression = exp;
        return 0;
    }
    ZY_CATCH;
}

// No trace wrapper.  The origin and the dimension come back cleared.
ZY_API(cpe) int ZY_SKET_read_perimeter_dimension(zy_tag_t sketch, zy_tag_t perimeter, int* count,
                                                 ZY_SKET_dim_object_t** records, double origin[3], zy_tag_t* dimension,
                                                 zy_tag_t* expression) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_read_perimeter_dimension");
    if (count) *count = 0;
    if (records) *records = nullptr;
    if (origin) origin[0] = origin[1] = origin[2] = 0;
    if (dimension) *dimension = NULL_TAG;
    if (expression) *expression = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(records != nullptr, 4);
    ZY_CHECK_ARG(origin != nullptr, 5);
    ZY_CHECK_ARG(dimension != nullptr, 6);
    ZY_CHECK_ARG(expression != nullptr, 7);
    ZY_TRY {
        const tag_t of = ES_find_sketch_of_member(perimeter);
        if (!of) return kSketAskNoSketch;
        if (of != sketch) return kSketAskOtherSketch;
        const tag_t con = sket_ask_type(perimeter) == ANN_dimension_type ? SKET_ask_con_of_dim(perimeter) : perimeter;
        const auto* k = sket_ask_con(con);
        if (!k || k->type != 36) return zy_sket::kErrBadKind;
        *expression = SKET_ask_exp_of_dim(k->dimension);
        if (k->geoms.empty()) return 0;
        ::zy::HostArray<ZY_SKET_dim_object_t> out(k->geoms.size());
        for (size_t i = 0; i < k->geoms.size(); ++i) out.get()[i] = ZY_SKET_dim_object_t{k->geoms[i].object, 1, 1};
        *count = static_cast<int>(k->geoms.size());
        *records = out.release();
        return 0;
    }
    ZY_CATCH;
}

// A sketch given must be new-style (1105004), checked before the
// initialisation.
ZY_API(cpe) int ZY_SKET_ask_preferences(zy_tag_t sketch, double* snap_angle, char sketch_prefix[ZY_SKET_PREFIX_SIZE],
                                        char vertex_prefix[ZY_SKET_PREFIX_SIZE], char line_prefix[ZY_SKET_PREFIX_SIZE],
                                        char arc_prefix[ZY_SKET_PREFIX_SIZE], char conic_prefix[ZY_SKET_PREFIX_SIZE],
                                        char spline_prefix[ZY_SKET_PREFIX_SIZE], double* text_height, int* decimal_places,
                                        int* label_kind) {
    ZY_TRACE("ZY_SKET_ask_preferences");
    const bool initialised = ZY_is_initialized() != 0;
    if (sketch != NULL_TAG && SKET_ask_sketch_type(sketch) != SKET_new_subtype) return ::zy::arg_code(1);
    if (!initialised) return 1105000;
    char* prefixes[SKET_prefix_count] = {sketch_prefix, vertex_prefix, line_prefix, arc_prefix, conic_prefix, spline_prefix};
    ZY_CHECK_ARG(snap_angle != nullptr, 2);
    for (int i = 0; i < SKET_prefix_count; ++i) ZY_CHECK_ARG(prefixes[i] != nullptr, 3 + i);
    ZY_CHECK_ARG(text_height != nullptr, 9);
    ZY_CHECK_ARG(decimal_places != nullptr, 10);
    ZY_CHECK_ARG(label_kind != nullptr, 11);
    ZY_TRY {
        const tag_t part = sketch ? TAG_ask_pointer_of_tag(sketch)->OwningPart() : CONTEXT_ask_work_part();
        const SKET_preferences_s p = SKET_ask_part_preferences(part);
        *snap_angle = p.snap_angle;
        for (int i = 0; i < SKET_prefix_count; ++i) {
            const size_t n = std::min(p.prefixes[i].size(), static_cast<size_t>(ZY_SKET_PREFIX_SIZE - 1));
            std::memcpy(prefixes[i], p.prefixes[i].data(), n);
            prefixes[i][n] = '\0';
        }
        SKET_ask_sketch_dim_text(sketch, text_height, decimal_places, label_kind);
        if (!sketch) {
            *text_height = p.text_height;
            *decimal_places = p.decimal_places;
            *label_kind = p.label_kind;
        }
        return 0;
    }
    ZY_CATCH;
}
