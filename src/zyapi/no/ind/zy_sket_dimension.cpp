// Sketch dimensions: the dimension records turned into the sketcher's
// associations, the dimension and dimensional-constraint creators, the
// perimeter, the deletion and the record helper.
#include <cmath>
#include <cstring>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/annot_dimension.h"
#include "host/csys/csys.h"
#include "host/curve/bcurve.h"
#include "host/curve/curve.h"
#include "host/feat/datum.h"
#include "host/sketch/sketch.h"
#include "host/undo/under_mark.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_sket.h"
#include "zy_sket_internal.h"

namespace {

constexpr int kSketDimNotDimType = 910002;
constexpr int kSketDimNotByPoints = 910006;
constexpr int kSketDimBadAssoc = 910007;
constexpr int kSketDimRefused = 910008;
constexpr int kSketDimNoSketch = 910003;
constexpr int kSketDimDependent = 910023;
constexpr int kSketDimPointNumber = 910036;
constexpr int kSketDimNotLineOrArc = 910041;

int sket_dim_type(tag_t t) {
    TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
    return o ? o->EntityType() : 0;
}

bool sket_dim_is_type(int type) { return (type >= 17 && type <= 23) || type == 36; }

// Absolute coordinates of a point given in a matrix's coordinates.
void sket_dim_absolute(tag_t matrix, const double local[3], double out[3]) {
    const auto* m = OM_cast<TRX::CSYS::Matrix>(TAG_ask_pointer_of_tag(matrix));
    for (int i = 0; i < 3; ++i) out[i] = m ? local[0] * m->m[i] + local[1] * m->m[3 + i] + local[2] * m->m[6 + i] : local[i];
}

// A dimension record as the sketcher's association.
int sket_dim_assoc(const ZY_SKET_dim_object_t& r, ANN_ASSOC_object_s* a) {
    ANN_ASSOC_init_assoc_object(a);
    a->object = r.object;
    a->object2 = NULL_TAG;
    a->view = NULL_TAG;
    a->position[0] = a->position[1] = a->position_z = 0;
    switch (r.assoc_type) {
    case 1:
        a->type = SKET_ASSOC_end_point;
        if (r.assoc_value == 0) a->modifier = 0;
        else if (r.assoc_value == 1) a->modifier = 2;
        return 0;
    case 2:
        a->type = SKET_ASSOC_centre;
        a->modifier = 0;
        return 0;
    case 3:
        a->type = SKET_ASSOC_curve;
        a->modifier = r.assoc_value;
        return 0;
    case 4: {
        a->type = SKET_ASSOC_defining;
        a->modifier = 3;
        if (sket_dim_type(r.object) != CURVE_spline_type) return kSketDimNotByPoints;
        const BCDF_p_t df = BC_read_df_data_internal(r.object);
        if (!df || df->npoints() == 0) return kSketDimNotByPoints;
        if (r.assoc_value < 1 || r.assoc_value > df->npoints()) return kSketDimPointNumber;
        const double* p = df->points.data() + 3 * (r.assoc_value - 1);
        a->position[0] = p[0];
        a->position[1] = p[1];
        a->position_z = p[2];
        return 0;
    }
    case 5: {
        a->type = SKET_ASSOC_anchor;
        a->modifier = 3;
        if (sket_dim_type(r.object) != CURVE_conic_type) return zy_sket::kErrBadKind;
        TRX::CURVE::ConicData d;
        tag_t matrix = NULL_TAG;
        CONIC_ask_data(r.object, &d, &matrix);
        double p[3];
        sket_dim_absolute(matrix, d.centre, p);
        a->position[0] = p[0];
        a->position[1] = p[1];
        a->position_z = p[2];
        return 0;
    }
    default:
        return kSketDimBadAssoc;
    }
}

// The objects of a dimension: members of the sketch (both for one-object
// types, at least one otherwise), points, lines, arcs, conics, splines,
// or datums that are no members.
int sket_dim_check_objects(tag_t sketch, const std::vector<tag_t>& tags, int mode) {
    if (tags.size() == 1) mode = 2;
    int members = 0;
    for (tag_t t : tags) {
        if (t == NULL_TAG || !TAG_ask_pointer_of_tag(t)) return zy_sket::kErrBadKind;
        const bool member = SKET_ask_is_member_of_sketch(sketch, t);
        if (!member && mode == 2) return kSketDimNoSketch;
        members += member;
        const int type = sket_dim_type(t);
        const bool curve = type == 2 || type == 3 || type == 5 || type == 6 || type == 9;
        if (!curve && (member || (type != DATUM_axis_type && type != DATUM_plane_type))) return zy_sket::kErrBadKind;
    }
    if (mode == 1 && members == 0) return kSketDimNoSketch;
    return 0;
}

bool sket_dim_linear(tag_t t) {
    const int type = sket_dim_type(t);
    return type == CURVE_line_type || type == DATUM_axis_type || type == DATUM_plane_type;
}

// The work coordinate system on the sketch's frame while a dimension is
// made (unless it stands there already), put back on every way out.
class SketDimWcs {
public:
    explicit SketDimWcs(tag_t sketch) {
        const KN::Frame f = SKET_ask_frame(sketch);
        const double rows[9] = {f.x[0], f.x[1], f.x[2], f.y[0], f.y[1], f.y[2], f.z[0], f.z[1], f.z[2]};
        WCS_ask_frame(origin_, rows_);
        bool same = true;
        for (int i = 0; i < 3; ++i) same = same && std::fabs(origin_[i] - f.origin[i]) <= 1e-12;
        for (int i = 0; i < 9; ++i) same = same && std::fabs(rows_[i] - rows[i]) <= 1e-12;
        if (same || !WCS_ask_tag()) return;
        zy_sket::put_wcs(f.origin, rows);
        pushed_ = true;
    }
    ~SketDimWcs() {
        if (!pushed_) return;
        try {
            zy_sket::put_wcs(origin_, rows_);
        } catch (...) {
            // The work coordinate system stays on the sketch: nothing may leave a destructor.
        }
    }
    SketDimWcs(const SketDimWcs&) = delete;
    SketDimWcs& operator=(const SketDimWcs&) = delete;

private:
    double origin_[3], rows_[9];
    bool pushed_ = false;
};

// D2: a dimension of `type` between one or two records, made under an
// invisible mark (a failure leaves nothing); *constraint its dimensional
// constraint.
int sket_dim_core(tag_t sketch, int type, const ZY_SKET_dim_object_t* object1, const ZY_SKET_dim_object_t* object2,
                  const double origin[3], zy_tag_t* dimension, zy_tag_t* constraint) {
    const bool one = type == 17 || type == 18;
    std::vector<tag_t> tags{object1->object};
    if (!one) tags.push_back(object2->object);
    if (const int e = sket_dim_check_objects(sketch, tags, one ? 2 : 1)) return e;
    ANN_ASSOC_object_s assoc[2];
    if (const int e = sket_dim_assoc(*object1, &assoc[0])) return e;
    if (one) {
        assoc[1] = assoc[0];
    } else if (const int e = sket_dim_assoc(*object2, &assoc[1])) {
        return e;
    }
    const int subtype = SKET_dim_subtype_of_type(type);
    if (!subtype) return kSketDimNotDimType;
    if (!SKET_is_dim_valid(subtype, assoc[0], assoc[1])) return zy_sket::kErrBadKind;
    // Perpendicular: the line or datum first.
    if (subtype == DIM_subtype_perpendicular &&
        (sket_dim_type(assoc[1].object) == DATUM_axis_type || sket_dim_type(assoc[1].object) == DATUM_plane_type ||
         !sket_dim_linear(assoc[0].object)))
        std::swap(assoc[0], assoc[1]);
    return UNDO_run_under_invisible_mark([&] {
        tag_t dim = NULL_TAG, con = NULL_TAG;
        const int rc = SKET_create_dim(sketch, subtype, assoc, origin, &dim, &con);
        if (rc == SKET_ERR_dim_dependent) return kSketDimDependent;
        if (rc) return kSketDimRefused;
        UPDATE_log_entity_to_update(con);
        *dimension = dim;
        *constraint = con;
        return 0;
    });
}

// The checks both creators start with: the sketch, the type, the records.
int sket_dim_checks(tag_t sketch, int type, bool first, bool second) {
    int e = zy_sket::check_active_sketch(sketch, zy_sket::kMaskNew);
    if (e == 0 && !sket_dim_is_type(type)) e = kSketDimNotDimType;
    if (!first) e = ::zy::arg_code(3);
    else if (type != 17 && type != 18 && !second) e = ::zy::arg_code(4);
    return e;
}

}  // namespace

int zy_sket::dim_assoc(const ZY_SKET_dim_object_t& record, ANN_ASSOC_object_s* assoc) {
    return sket_dim_assoc(record, assoc);
}


// The work coordinate system stands on the sketch's frame while the
// dimension is made.
ZY_API(cpe) int ZY_SKET_create_dimension(zy_tag_t sketch, ZY_SKET_con_type_t type, const ZY_SKET_dim_object_t* object1,
                                         const ZY_SKET_dim_object_t* object2, const double origin[3],
                                         zy_tag_t* dimension) {
    ZY_TRACE("ZY_SKET_create_dimension");
    if (dimension) *dimension = NULL_TAG;
    if (const int e = sket_dim_checks(sketch, type, object1 != nullptr, object2 != nullptr)) return e;
    ZY_CHECK_ARG(origin != nullptr, 5);
    ZY_CHECK_ARG(dimension != nullptr, 6);
    if (type == 36) return kSketDimNotDimType;  // perimeters have a creator of their own
    ZY_TRY {
        const SketDimWcs wcs(sketch);
        zy_tag_t con = NULL_TAG;
        return sket_dim_core(sketch, type, object1, object2, origin, dimension, &con);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_create_dimensional_constraint(zy_tag_t sketch, ZY_SKET_con_type_t type, int count,
                                                      const ZY_SKET_dim_object_t* objects, const double origin[3],
                                                      zy_tag_t* constraint) {
    ZY_TRACE("ZY_SKET_create_dimensional_constraint");
    if (constraint) *constraint = NULL_TAG;
    int e = zy_sket::check_active_sketch(sketch, zy_sket::kMaskNew);
    if (e == 0 && !sket_dim_is_type(type)) e = kSketDimNotDimType;
    if (count <= 0) e = ::zy::arg_code(3);
    else if (!objects) e = ::zy::arg_code(4);
    if (e) return e;
    ZY_CHECK_ARG(origin != nullptr, 5);
    ZY_CHECK_ARG(constraint != nullptr, 6);
    if (type == 36) return ZY_SKET_create_perimeter_dimension(sketch, count, objects, origin, constraint);
    ZY_TRY {
        const SketDimWcs wcs(sketch);
        zy_tag_t dim = NULL_TAG;
        return sket_dim_core(sketch, type, &objects[0], &objects[1], origin, &dim, constraint);
    }
    ZY_CATCH;
}

// No initialisation, sketch or session check: the records decide (each a
// line or an arc of the sketch).
ZY_API(cpe) int ZY_SKET_create_perimeter_dimension(zy_tag_t sketch, int count, const ZY_SKET_dim_object_t* objects,
                                                   const double origin[3], zy_tag_t* constraint) ZY_NO_WRAPPER ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SKET_create_perimeter_dimension");
    if (constraint) *constraint = NULL_TAG;
    ZY_CHECK_ARG(count > 0, 2);
    ZY_CHECK_ARG(objects != nullptr, 3);
    ZY_CHECK_ARG(origin != nullptr, 4);
    ZY_CHECK_ARG(constraint != nullptr, 5);
    ZY_TRY {
        std::vector<tag_t> curves;
        for (int i = 0; i < count; ++i) {
            const int type = sket_dim_type(objects[i].object);
            if (type != CURVE_line_type && type != CURVE_arc_type) return kSketDimNotLineOrArc;
            curves.push_back(objects[i].object);
        }
        if (!SKET_is_valid_sketch(sketch)) return zy_sket::kErrBadKind;
        return UNDO_run_under_invisible_mark([&] {
            tag_t dim = NULL_TAG, con = NULL_TAG;
            const int rc = SKET_create_perimeter_dim(sketch, curves, origin, &dim, &con);
            if (rc == SKET_ERR_dim_dependent) return kSketDimDependent;
            if (rc) return kSketDimNoSketch;  // a curve of no sketch of these
            UPDATE_log_entity_to_update(con);
            *constraint = con;
            return 0;
        });
    }
    ZY_CATCH;
}

// Every way out, the checks' failures included, updates the model.
ZY_API(cpe) int ZY_SKET_delete_dimensions(int count, const zy_tag_t* dimensions) {
    ZY_TRACE("ZY_SKET_delete_dimensions");
    int e = zy_sket::check_session();
    if (e == 0 && count <= 0) e = ::zy::arg_code(1);
    if (e == 0 && !dimensions) e = ::zy::arg_code(2);
    ZY_TRY {
        struct Update {
            bool run;
            ~Update() {
                if (!run) return;
                try {
                    UPDATE_do_update();
                } catch (...) {
                    // The update reports its own failures; none may leave a destructor.
                }
            }
        } update{e != 1105000 && e != 1105012};
        if (e) return e;
        std::vector<std::pair<tag_t, tag_t>> cons;  // sketch, constraint
        for (int i = 0; i < count; ++i) {
            if (dimensions[i] == NULL_TAG || sket_dim_type(dimensions[i]) != ANN_dimension_type)
                return zy_sket::kErrBadKind;
            const tag_t con = SKET_ask_con_of_dim(dimensions[i]);
            if (!con) return kSketDimNoSketch;
            cons.emplace_back(SKET_ask_sketch_of_con(con), con);
        }
        UNDO_run_under_invisible_mark([&] {
            for (const auto& [s, con] : cons) {
                if (!TAG_ask_pointer_of_tag(con)) continue;  // named twice
                SKET_remove_con(s, con);
            }
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET__init_dim_object(ZY_SKET_dim_object_t* record) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET__init_dim_object");
    if (const int e = zy_sket::check_session()) return e;
    ZY_CHECK_ARG(record != nullptr, 1);
    record->object = NULL_TAG;
    record->assoc_type = 1;
    record->assoc_value = 0;
    return 0;
}
