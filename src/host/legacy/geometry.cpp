// The numbered geometry services of the legacy routines: evaluation
// records, classes, evaluators, the end edit, intersections, the section
// session and the transformation builder.
#include "host/legacy/geometry.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/curve/offset.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/feat/plane_object.h"
#include "host/feat/srfc.h"
#include "host/kernel/surfaces.h"
#include "host/legacy/legacy.h"
#include "host/math/math.h"
#include "host/reset.h"
#include "host/rm/rm.h"
#include "host/session/session.h"
#include "host/testing.h"
#include "host/topo/topo.h"

crvdat_s crvdat_x{};
CRVCOMTYP crvcom{};
PXTOLRTYP pxtolr{};

namespace {
// The curves loaded into evaluation records, by handle.  A record keeps its
// handle from load to load, so the table holds one curve per record used.
std::map<int32_t, KN::Curve> geometry_loaded;
int32_t geometry_next_handle = 1;

// The target of the next end edit in mode 3.
bool geometry_has_target = false;
double geometry_target[3] = {0, 0, 0};

// The section session.
std::vector<KN::Curve> geometry_section;
size_t geometry_section_next = 0;

// The transformation builder's kind and record.
int geometry_builder_kind = 0;
double geometry_builder_record[12] = {};

void geometry_reset() {
    geometry_loaded.clear();
    geometry_next_handle = 1;
    crvdat_x = crvdat_s{};
    crvcom = CRVCOMTYP{};
    pxtolr = PXTOLRTYP{};
    geometry_has_target = false;
    geometry_section.clear();
    geometry_section_next = 0;
    geometry_builder_kind = 0;
}
const HOST_reset_registration geometry_registration{
    {"legacy geometry records", HOST_RESET_service, nullptr, geometry_reset}};

bool geometry_is_curve_type(int type) {
    return type == CURVE_line_type || type == CURVE_arc_type || type == CURVE_conic_type ||
           type == CURVE_spline_type;
}

// The face object behind a surface argument (a face, or a body's
// modelling object), false when there is none.
bool geometry_face_of(tag_t surface, TOPO_entity* e) {
    tag_t face = surface;
    if (!OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(surface))) {
        int count = 0;
        es7034(&surface, &face, &count);
        if (!count) return false;
    }
    return TOPO_ask_face(face, e);
}

// Axes of a plane through `origin` with the unit normal `normal` as Z: X
// square to it (along the absolute axis least along the normal), Y = Z x X.
KN::Frame geometry_frame_of_normal(const double origin[3], const double normal[3]) {
    KN::Frame f{};
    std::memcpy(f.origin, origin, sizeof f.origin);
    std::memcpy(f.z, normal, sizeof f.z);
    int least = 0;
    for (int k = 1; k < 3; ++k)
        if (std::fabs(normal[k]) < std::fabs(normal[least])) least = k;
    double a[3] = {0, 0, 0};
    a[least] = 1;
    // X = a - (a.n) n, unitised.
    const double an = a[0] * normal[0] + a[1] * normal[1] + a[2] * normal[2];
    double l = 0;
    for (int k = 0; k < 3; ++k) {
        f.x[k] = a[k] - an * normal[k];
        l += f.x[k] * f.x[k];
    }
    l = std::sqrt(l);
    for (double& c : f.x) c /= l;
    f.y[0] = f.z[1] * f.x[2] - f.z[2] * f.x[1];
    f.y[1] = f.z[2] * f.x[0] - f.z[0] * f.x[2];
    f.y[2] = f.z[0] * f.x[1] - f.z[1] * f.x[0];
    return f;
}

// A plane object's frame (its matrix's axes when they agree with its
// normal); false for anything else.
bool geometry_plane_frame(tag_t object, KN::Frame* f) {
    double matrix[9], origin[3];
    if (!v6071(object, matrix, origin)) return false;
    std::memcpy(f->origin, origin, sizeof f->origin);
    std::memcpy(f->x, matrix, sizeof f->x);
    std::memcpy(f->y, matrix + 3, sizeof f->y);
    std::memcpy(f->z, matrix + 6, sizeof f->z);
    return true;
}

void geometry_identity(double m[12]) {
    std::memset(m, 0, 12 * sizeof(double));
    m[0] = m[5] = m[10] = 1;
}

// A 4 x 4 transformation as 3 x 4.
void geometry_to_3x4(const MTX4_s& M, double t[12]) { std::memcpy(t, M.m, 12 * sizeof(double)); }
TRX::Math::Point3 geometry_point(const double p[3]) { return {p[0], p[1], p[2]}; }
TRX::Math::Vector3 geometry_vector(const double v[3]) { return {v[0], v[1], v[2]}; }

double geometry_distance(const double a[3], const double b[3]) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The hit nearest to `near` (null for none).
template <class Hit>
const Hit* geometry_nearest(const std::vector<Hit>& hits, const double near[3]) {
    const Hit* best = nullptr;
    for (const Hit& h : hits)
        if (!best || geometry_distance(h.point, near) < geometry_distance(best->point, near)) best = &h;
    return best;
}
}  // namespace

int es0017(tag_t object) {
    HOST__check_fault("es0017");
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return 0;
    if (OM_cast<TRX::SolidEdge>(o)) return 5;
    if (OM_cast<TRX::SolidFace>(o)) return 2;
    if (OM_cast<TRX::SolidBody>(o)) return 4;
    return geometry_is_curve_type(RM_ask_entity_type(object)) ? 1 : 0;
}

namespace {
void geometry_map_near(const char* routine, const double in[3], double out[3]) {
    HOST__check_fault(routine);
    if (acom[4912 / 4] == 1) {
        if (out != in) std::memmove(out, in, 3 * sizeof(double));
        return;
    }
    CONTEXT_adjust_point(CONTEXT_space_wcs, in, CONTEXT_space_work, out);
}
}  // namespace

void map13(const double in[3], double out[3]) { geometry_map_near("map13", in, out); }
void map02(const double in[3], double out[3]) { geometry_map_near("map02", in, out); }

void ecp_ftn_make_dumb(tag_t curve) {
    HOST__check_fault("ecp_ftn_make_dumb");
    size_t index = 0;
    FEAT_record* f = CURVE_ask_feature_of_output(curve, &index);
    if (!f) return;
    const int error = CURVE_release_feature_outputs(f->Tag(), f);
    if (error != 0) ERROR_raise("ecp_ftn_make_dumb", __LINE__, error, "ecp_ftn_make_dumb: feature not removed");
}

void e7009(const tag_t* curve, int32_t* handle_word, crvdat_s* record) {
    HOST__check_fault("e7009");
    if (!curve || !record) ERROR_raise("e7009", __LINE__, ERROR_bad_argument_code, "e7009: no curve or record");
    KN::Curve c = CURVE_ask_kernel_curve(*curve);
    const KN::Range r = KN::ask_range(c);
    int32_t handle = record->handle;
    if (handle <= 0 || !geometry_loaded.count(handle)) handle = geometry_next_handle++;
    geometry_loaded[handle] = std::move(c);
    record->range[0] = r.start;
    record->range[1] = r.end;
    record->handle = handle;
    if (handle_word) *handle_word = handle;
}

const KN::Curve& CRVDAT_ask_curve(int32_t handle) {
    auto it = geometry_loaded.find(handle);
    if (it == geometry_loaded.end()) ERROR_raise("crvdat", __LINE__, CRVDAT_ERR_no_curve, "no curve loaded");
    return it->second;
}

void e7000(const int32_t* handle, const crvdat_s*, const double* p, double point[3]) {
    HOST__check_fault("e7000");
    KN::evaluate(CRVDAT_ask_curve(*handle), *p, 0, point);
}

void e7001(const int32_t* handle, const crvdat_s*, const double* p, double derivative[3]) {
    HOST__check_fault("e7001");
    double out[6];
    KN::evaluate(CRVDAT_ask_curve(*handle), *p, 1, out);
    std::memcpy(derivative, out + 3, 3 * sizeof(double));
}

double es0330(const tag_t* curve, const double* p) {
    HOST__check_fault("es0330");
    const KN::Range r = KN::ask_range(CURVE_ask_kernel_curve(*curve));
    if (!(std::fabs(r.end - r.start) > 0))
        ERROR_raise("es0330", __LINE__, CRVDAT_ERR_no_range, "the curve's range has no length");
    return (*p - r.start) / (r.end - r.start);
}

void pxeval(const tag_t* surface, const double* u, const double* v, const int* first, const int* second_order,
            const int* normal, double result[18], double second[3], int* error) {
    HOST__check_fault("pxeval");
    TOPO_entity e;
    if (!geometry_face_of(*surface, &e)) {
        *error = 1;
        return;
    }
    const int order = *second_order ? 2 : (*first || *normal) ? 1 : 0;
    double out[36];
    KN::face_evaluate(e.topology, e.index, *u, *v, order, out);
    std::memcpy(result, out, 3 * sizeof(double));
    if (*first) std::memcpy(result + 3, out + 3, 6 * sizeof(double));
    if (*second_order) std::memcpy(result + 9, out + 12, 9 * sizeof(double));
    std::memcpy(second, *normal ? out + 9 : out, 3 * sizeof(double));
    *error = 0;
}

void em7013(const double* start, const double* end, double* x, int* n) {
    *x = *end - *start;
    *n = std::fabs(*x) > 0 ? 0 : 1;
}

void em2100(const tag_t* curve, const double point[3], int* mode, double scratch[4]) {
    HOST__check_fault("em2100");
    const KN::Closest c = KN::closest_point(CURVE_ask_kernel_curve(*curve), point);
    // The foot on the curve's extension: a line or circle beyond its ends.
    std::memcpy(geometry_target, point, sizeof geometry_target);
    geometry_has_target = true;
    scratch[0] = c.parameter;
    std::memcpy(scratch + 1, c.point, 3 * sizeof(double));
    *mode = 3;
}

void j0053(const tag_t* curve, const int* end, const double* value, const int* mode, const double* x, int* result) {
    HOST__check_fault("j0053");
    const bool at_start = *end == 1;
    const int type = RM_ask_entity_type(*curve);
    if (!geometry_is_curve_type(type) || SO_is_so(*curve)) {
        *result = 5;
        return;
    }
    if (type != CURVE_line_type && type != CURVE_arc_type) {
        *result = 2;
        return;
    }
    if (!(std::fabs(*x) > 0)) {
        *result = 1;
        return;
    }
    if (*mode == 3 && !geometry_has_target) {
        *result = 3;
        return;
    }
    const double tolerance = srfc1().distance;
    const KN::Curve geometry = CURVE_ask_kernel_curve(*curve);
    const double length = KN::length(geometry, KN::ask_range(geometry).start, KN::ask_range(geometry).end);
    if (type == CURVE_line_type) {
        double c[6];
        ES_ask_coordinates_of_line(*curve, c);
        double d[3] = {(c[3] - c[0]) / length, (c[4] - c[1]) / length, (c[5] - c[2]) / length};
        double target = *mode == 1 ? *value : length + *value;  // the new length
        if (*mode == 3) {
            // Along the line from the end that stays.
            const double* kept = at_start ? c + 3 : c;
            double s = 0;
            for (int k = 0; k < 3; ++k) s += (geometry_target[k] - kept[k]) * d[k];
            target = at_start ? -s : s;
        }
        if (!(target > tolerance)) {
            *result = 1;
        } else if (std::fabs(target - length) <= tolerance) {
            *result = 4;
        } else {
            for (int k = 0; k < 3; ++k) {
                if (at_start)
                    c[k] = c[3 + k] - d[k] * target;
                else
                    c[3 + k] = c[k] + d[k] * target;
            }
            LINE_set_end_points(*curve, c, c + 3);
            *result = 0;
        }
        return;
    }
    double a[6];
    ES_ask_data_of_arc(*curve, a);
    const double radius = a[5], sweep = a[1] - a[0];
    double target = *mode == 1 ? *value / radius : sweep + *value / radius;  // the new sweep
    if (*mode == 3) {
        // The angle of the target about the centre, from the end that stays,
        // round the way the arc runs.
        const KN::ConicData k = KN::ask_conic(geometry);
        double p[3], u = 0, v = 0;
        for (int i = 0; i < 3; ++i) p[i] = geometry_target[i] - k.frame.origin[i];
        for (int i = 0; i < 3; ++i) {
            u += p[i] * k.frame.x[i];
            v += p[i] * k.frame.y[i];
        }
        const double theta = std::atan2(v, u);
        target = std::fmod(at_start ? k.range.end - theta : theta - k.range.start, 2 * M_PI);
        if (target <= 0) target += 2 * M_PI;
    }
    if (!(target * radius > tolerance)) {
        *result = 1;
    } else if (target >= 2 * M_PI) {
        *result = 3;
    } else if (std::fabs(target - sweep) * radius <= tolerance) {
        *result = 4;
    } else {
        if (at_start)
            a[0] = a[1] - target;
        else
            a[1] = a[0] + target;
        ARC_set_data(*curve, a);
        *result = 0;
    }
}

void em10(const tag_t* curve1, const tag_t* curve2, const double near[3], int* status, double point[3], double* t1,
          double* t2) {
    HOST__check_fault("em10");
    const std::vector<KN::Intersection> found =
        KN::intersect(CURVE_ask_kernel_curve(*curve1), CURVE_ask_kernel_curve(*curve2));
    const KN::Intersection* best = geometry_nearest(found, near);
    if (!best) {
        *status = 2;
        return;
    }
    std::memcpy(point, best->point, 3 * sizeof(double));
    *t1 = best->t1;
    *t2 = best->t2;
    *status = 1;
}

namespace {
void geometry_curve_face(tag_t curve, tag_t surface, const double near[3], int* status, double point[3], double* t,
                         double uv[2], int* error, bool extend) {
    HOST__check_fault("PX_intersect_edge_and_face");
    *error = 0;
    // A plane object: the infinite plane; (u, v) along its X and Y axes.
    KN::Frame plane;
    if (geometry_plane_frame(surface, &plane)) {
        const std::vector<KN::Intersection> hits =
            KN::intersect_plane(CURVE_ask_kernel_curve(curve), plane.origin, plane.z, extend);
        const KN::Intersection* best = geometry_nearest(hits, near);
        if (!best) {
            *status = 1;
            return;
        }
        std::memcpy(point, best->point, 3 * sizeof(double));
        *t = best->t1;
        double d[3];
        for (int k = 0; k < 3; ++k) d[k] = best->point[k] - plane.origin[k];
        uv[0] = d[0] * plane.x[0] + d[1] * plane.x[1] + d[2] * plane.x[2];
        uv[1] = d[0] * plane.y[0] + d[1] * plane.y[1] + d[2] * plane.y[2];
        *status = 0;
        return;
    }
    TOPO_entity e;
    if (!geometry_face_of(surface, &e)) {
        *error = 2;
        *status = 2;
        return;
    }
    const std::vector<KN::FaceHit> hits = KN::intersect_face(CURVE_ask_kernel_curve(curve), e.topology, e.index, extend);
    const KN::FaceHit* best = geometry_nearest(hits, near);
    if (!best) {
        *status = 1;
        return;
    }
    std::memcpy(point, best->point, 3 * sizeof(double));
    *t = best->t;
    uv[0] = best->uv[0];
    uv[1] = best->uv[1];
    *status = 0;
}
}  // namespace

void PX_intersect_edge_and_face(tag_t curve, tag_t surface, const double near[3], int* status, double point[3],
                                double* t, double uv[2], int* error) {
    geometry_curve_face(curve, surface, near, status, point, t, uv, error, false);
}

void CRV_int_ext_curve_and_face(tag_t curve, tag_t surface, const double near[3], int* status, double point[3],
                                double* t, double uv[2], int* error) {
    geometry_curve_face(curve, surface, near, status, point, t, uv, error, true);
}

void k08401() {
    HOST__check_fault("k08401");
    geometry_section.clear();
    geometry_section_next = 0;
}

void k08452(const tag_t* surface1, const tag_t* surface2, const tag_t*, const tag_t*, const double*, const double*,
            const int*, const double*, int* count, int* error) {
    HOST__check_fault("k08452");
    *count = 0;
    // Each side a face, or a plane object (an infinite plane).
    KN::FaceSet sets[2];
    const tag_t* sides[2] = {surface1, surface2};
    for (int i = 0; i < 2; ++i) {
        KN::Frame plane;
        TOPO_entity e;
        if (geometry_plane_frame(*sides[i], &plane)) {
            sets[i].planes.push_back(plane);
        } else if (geometry_face_of(*sides[i], &e)) {
            sets[i].faces.push_back({e.topology, e.index});
        } else {
            *error = 2;
            return;
        }
    }
    // Two planes meet in a line no face bounds: nothing to cut it to.
    if (sets[0].faces.empty() && sets[1].faces.empty()) {
        *error = 2;
        return;
    }
    KN::FaceSet& sa = sets[0];
    KN::FaceSet& sb = sets[1];
    for (const KN::SectionCurve& c : KN::intersect_face_sets(sa, sb)) geometry_section.push_back(c.curve);
    *count = static_cast<int>(geometry_section.size());
    *error = geometry_section.empty() ? 1 : 0;
}

void k08405() { geometry_section_next = 0; }

void k08406(tag_t* curve) {
    HOST__check_fault("k08406");
    *curve = 0;
    if (geometry_section_next >= geometry_section.size()) return;
    const KN::Curve& c = geometry_section[geometry_section_next++];
    const KN::BSplineData data = KN::ask_bspline(c);
    *curve = SPLINE_create(data, data.knots.front(), data.knots.back());
}

void k08409() {
    geometry_section.clear();
    geometry_section_next = 0;
}

void s842(const int* kind, const double* record) {
    geometry_builder_kind = *kind;
    const int n = *kind == 8 ? 12 : *kind == 20 ? 7 : 4;
    std::memset(geometry_builder_record, 0, sizeof geometry_builder_record);
    std::memcpy(geometry_builder_record, record, n * sizeof(double));
}

void s864(const int*, const int* kind, const double*, double result[12]) {
    HOST__check_fault("s864");
    const double* r = geometry_builder_record;
    MTX4_s M{};
    int failed = 1;
    if (*kind == geometry_builder_kind) {
        if (*kind == 2) {
            failed = MTX4_scaling(geometry_point(r + 1), {r[0], r[0], r[0]}, &M);
        } else if (*kind == 20) {
            failed = MTX4_scaling(geometry_point(r + 1), geometry_vector(r + 4), &M);
        } else if (*kind == 8) {
            failed = MTX4_csys_to_csys({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, geometry_point(r + 9), geometry_vector(r),
                                       geometry_vector(r + 3), &M);
        }
    }
    double t[12];
    if (failed) {
        geometry_identity(t);
    } else {
        geometry_to_3x4(M, t);
    }
    // The builder's order: the 3 x 3 part row after row, then the translation.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) result[3 * i + j] = t[4 * i + j];
        result[9 + i] = t[4 * i + 3];
    }
}

void get_mapping(const double from[9], const double to[9], double transform[12], int* status) {
    MTX4_s M{};
    *status = MTX4_csys_to_csys(geometry_point(from), geometry_vector(from + 3), geometry_vector(from + 6),
                                geometry_point(to), geometry_vector(to + 3), geometry_vector(to + 6), &M);
    if (*status == 0) geometry_to_3x4(M, transform);
}

void map_position(double position[3], const double transform[12]) {
    double p[3];
    for (int i = 0; i < 3; ++i)
        p[i] = transform[4 * i] * position[0] + transform[4 * i + 1] * position[1] + transform[4 * i + 2] * position[2] +
               transform[4 * i + 3];
    std::memcpy(position, p, sizeof p);
}

void concat_matrices(const double first[12], const double second[12], double result[12]) {
    MTX34_multiply(first, second, result);
}

void get_translation_matrix(const double delta[3], double transform[12]) {
    geometry_identity(transform);
    transform[3] = delta[0];
    transform[7] = delta[1];
    transform[11] = delta[2];
}

void get_rotation_matrix(const double origin[3], const double axis[3], double angle, double transform[12],
                         int* status) {
    MTX4_s M{};
    *status = MTX4_rotation(geometry_point(origin), geometry_vector(axis), angle * M_PI / 180.0, &M);
    if (*status == 0) geometry_to_3x4(M, transform);
}

bool v6071(tag_t object, double matrix[9], double origin[3]) {
    if (!PLANE_is_plane(object)) return false;
    double data[6];
    ES_ask_plane_data(object, data);
    std::memcpy(origin, data, 3 * sizeof(double));
    // The plane's matrix object, while its Z axis is still the normal (a
    // change of the normal leaves the matrix to its owner); otherwise axes
    // made from the normal.
    const tag_t m = ES_ask_matrix_tag_of_entity(object);
    if (m) {
        ES_ask_elements_of_matrix(m, matrix);
        double d = 0;
        for (int k = 0; k < 3; ++k) d += std::fabs(matrix[6 + k] - data[3 + k]);
        if (d < 1e-9) return true;
    }
    KN::Frame f = geometry_frame_of_normal(data, data + 3);
    std::memcpy(matrix, f.x, sizeof f.x);
    std::memcpy(matrix + 3, f.y, sizeof f.y);
    std::memcpy(matrix + 6, f.z, sizeof f.z);
    return true;
}
