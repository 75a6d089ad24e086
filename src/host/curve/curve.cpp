// The geometry service for points, lines, arcs, conics and splines.
#include "host/so/so.h"
#include "host/curve/curve.h"
#include "host/kernel/storage.h"
#include "host/curve/bcurve.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "host/error/error.h"
#include "host/math/math.h"
#include "host/math/vec3.h"
#include "host/part/part_codes.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/testing.h"

using TRX::CURVE::Arc;
using TRX::CURVE::Conic;
using TRX::CURVE::ConicData;
using TRX::CURVE::Line;
using TRX::CURVE::Point;
using TRX::CURVE::Spline;


namespace {
// Version of the payloads written here; each payload starts with it.
// Version 2: a spline's defining data after its geometry.
constexpr int32_t kPayloadVersion = 2;

template <class T>
T* live_as(tag_t tag, int code, const char* what) {
    T* o = OM_cast<T>(TAG_ask_pointer_of_tag(tag));
    if (!o) ERROR_raise("curve", __LINE__, code, "tag %u is not a %s", tag, what);
    return o;
}

tag_t work_part() {
    tag_t part = CONTEXT_ask_work_part();
    if (!part) ERROR_raise("curve", __LINE__, PART_ERR_no_work_part, "no work part");
    return part;
}

void check_finite(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) ERROR_raise("curve", __LINE__, KN_ERR_bad_parameter, "value not finite");
}

// The frame of a matrix object's XY plane, placed at `local` (matrix
// coordinates) and turned by `rotation` about the matrix's Z.
KN::Frame frame_in_matrix(tag_t matrix, const double local[3], double rotation) {
    double m[9];
    ES_ask_elements_of_matrix(matrix, m);
    KN::Frame f;
    const double c = std::cos(rotation), s = std::sin(rotation);
    for (int i = 0; i < 3; ++i) {
        f.origin[i] = local[0] * m[i] + local[1] * m[3 + i] + local[2] * m[6 + i];
        f.x[i] = c * m[i] + s * m[3 + i];
        f.y[i] = -s * m[i] + c * m[3 + i];
        f.z[i] = m[6 + i];
    }
    return f;
}

KN::Curve arc_geometry(tag_t matrix, double start, double end, const double centre[3], double radius) {
    check_finite(centre, 3);
    return KN::make_circle_arc(frame_in_matrix(matrix, centre, 0), radius, start, end);
}

KN::Curve conic_geometry(tag_t matrix, const ConicData& d) {
    check_finite(d.centre, 3);
    KN::Frame f = frame_in_matrix(matrix, d.centre, d.rotation);
    switch (d.type) {
        case CURVE_conic_ellipse: return KN::make_ellipse_arc(f, d.k1, d.k2, d.start, d.end);
        case CURVE_conic_parabola: return KN::make_parabola_arc(f, d.k1, d.start, d.end);
        case CURVE_conic_hyperbola: return KN::make_hyperbola_arc(f, d.k1, d.k2, d.start, d.end);
    }
    ERROR_raise("curve", __LINE__, KN_ERR_bad_parameter, "conic type %d", d.type);
}

std::vector<CURVE_source_fn>& sources() {
    static auto& s = *new std::vector<CURVE_source_fn>;
    return s;
}
}  // namespace

void Arc::SetMatrixTag(tag_t m) {
    geometry = arc_geometry(m, start_angle, end_angle, centre, radius);
    matrix = m;
}

void Conic::SetMatrixTag(tag_t m) {
    geometry = conic_geometry(m, data);
    matrix = m;
}

void PART_ask_bk_scale_factors(tag_t tag, double factors[2]) {
    // A part, or an object of one (an occurrence's part holds it).
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    PART__part_of_tag(o ? o->OwningPart() : tag);
    factors[0] = factors[1] = 1.0;
}

double EQ_ask_length_squared_tolerance() { return KN_distance_tolerance_sq; }


// --- Points -----------------------------------------------------------------------

tag_t ES_create_point(const double xyz[3]) {
    check_finite(xyz, 3);
    Point* p = OM_create<Point>(work_part());
    std::memcpy(p->xyz, xyz, sizeof p->xyz);
    return p->Tag();
}

void ES_ask_coordinates_of_point(tag_t point, double xyz[3]) {
    // A smart point answers its value now, or fails with its code.
    if (SO_is_so(point) && SO_ask_point_or_raise(point, xyz)) return;
    std::memcpy(xyz, live_as<Point>(point, CURVE_ERR_not_a_curve, "point")->xyz, 3 * sizeof(double));
}

void POINT_set_coordinates(tag_t point, const double xyz[3]) {
    Point* p = live_as<Point>(point, CURVE_ERR_not_a_curve, "point");
    check_finite(xyz, 3);
    OM_note_modify(p);
    std::memcpy(p->xyz, xyz, sizeof p->xyz);
}

// --- Lines ------------------------------------------------------------------------

tag_t ES_create_line_in_part(tag_t part, const double coords[6]) {
    KN::Curve g = KN::make_line(coords, coords + 3);  // before anything is made
    Line* l = OM_create<Line>(part ? part : work_part());
    std::memcpy(l->start, coords, sizeof l->start);
    std::memcpy(l->end, coords + 3, sizeof l->end);
    l->geometry = g;
    return l->Tag();
}

void ES_ask_coordinates_of_line(tag_t line, double coords[6]) {
    if (Line* l = OM_cast<Line>(TAG_ask_pointer_of_tag(line))) {
        std::memcpy(coords, l->start, 3 * sizeof(double));
        std::memcpy(coords + 3, l->end, 3 * sizeof(double));
        return;
    }
    KN::Curve c = CURVE_ask_kernel_curve(line);
    if (KN::ask_kind(c) != KN::curve_line) ERROR_raise("curve", __LINE__, KN_ERR_not_this_kind, "not straight");
    KN::Range r = KN::ask_range(c);
    KN::evaluate(c, r.start, 0, coords);
    KN::evaluate(c, r.end, 0, coords + 3);
}

void LINE_set_end_points(tag_t line, const double start[3], const double end[3]) {
    Line* l = live_as<Line>(line, CURVE_ERR_not_a_curve, "line");
    KN::Curve g = KN::make_line(start, end);
    OM_note_modify(l);
    std::memcpy(l->start, start, sizeof l->start);
    std::memcpy(l->end, end, sizeof l->end);
    l->geometry = g;
}

// --- Arcs -------------------------------------------------------------------------

tag_t ES_create_arc(const double data[6], tag_t matrix) { return ES_create_arc_in_part(work_part(), data, matrix); }

tag_t ES_create_arc_in_part(tag_t part, const double data[6], tag_t matrix) {
    CSYS__checked_matrix(matrix, part);
    KN::Curve g = arc_geometry(matrix, data[0], data[1], data + 2, data[5]);
    Arc* a = OM_create<Arc>(part);
    a->start_angle = data[0];
    a->end_angle = data[1];
    std::memcpy(a->centre, data + 2, sizeof a->centre);
    a->radius = data[5];
    a->matrix = matrix;
    a->geometry = g;
    return a->Tag();
}

void ES_ask_data_of_arc(tag_t arc, double data[6]) {
    const Arc* a = live_as<Arc>(arc, CURVE_ERR_not_a_curve, "arc");
    data[0] = a->start_angle;
    data[1] = a->end_angle;
    std::memcpy(data + 2, a->centre, 3 * sizeof(double));
    data[5] = a->radius;
}

void ARC_set_data(tag_t arc, const double data[6]) {
    Arc* a = live_as<Arc>(arc, CURVE_ERR_not_a_curve, "arc");
    KN::Curve g = arc_geometry(a->matrix, data[0], data[1], data + 2, data[5]);
    OM_note_modify(a);
    a->start_angle = data[0];
    a->end_angle = data[1];
    std::memcpy(a->centre, data + 2, sizeof a->centre);
    a->radius = data[5];
    a->geometry = g;
}

void k0541(const double p1[3], const double p2[3], const double p3[3], double frame[9], tag_t* matrix, bool* ok) {
    *ok = false;
    *matrix = NULL_TAG;
    double a[3], b[3], n[3], x[3], z[3], y[3], la, lb, area;
    for (int i = 0; i < 3; ++i) {
        a[i] = p2[i] - p1[i];
        b[i] = p3[i] - p1[i];
    }
    TRX::Math::Cross3(a, b, n);
    if (!VEC3_unitize(a, MTX_length_tolerance, &la, x)) return;
    if (!VEC3_unitize(n, 0, &area, z)) return;
    lb = std::sqrt(TRX::Math::Dot3(b, b));
    // Collinear when the triangle's height over its longest side is within tolerance.
    if (area / std::max(la, lb) <= KN_distance_tolerance) return;
    TRX::Math::Cross3(z, x, y);
    std::memcpy(frame, x, sizeof x);
    std::memcpy(frame + 3, y, sizeof y);
    std::memcpy(frame + 6, z, sizeof z);
    *matrix = ES_create_matrix_in_part(work_part(), frame, 3);
    *ok = true;
}

// --- Conics -----------------------------------------------------------------------

tag_t CONIC_create(const ConicData& data, tag_t matrix) {
    tag_t part = work_part();
    CSYS__checked_matrix(matrix, part);
    KN::Curve g = conic_geometry(matrix, data);
    Conic* c = OM_create<Conic>(part);
    c->data = data;
    c->matrix = matrix;
    c->geometry = g;
    return c->Tag();
}

void CONIC_ask_data(tag_t conic, ConicData* data, tag_t* matrix) {
    const Conic* c = live_as<Conic>(conic, CURVE_ERR_not_a_curve, "conic");
    *data = c->data;
    *matrix = c->matrix;
}

void CONIC_edit_data(tag_t conic, const ConicData& data, tag_t matrix) {
    Conic* c = live_as<Conic>(conic, CURVE_ERR_not_a_curve, "conic");
    CSYS__checked_matrix(matrix, c->OwningPart());
    KN::Curve g = conic_geometry(matrix, data);
    OM_note_modify(c);
    c->data = data;
    c->matrix = matrix;
    c->geometry = g;
}

void CONIC_ask_endpoints(const ConicData& d, double start[3], double end[3]) {
    auto at = [&](double t, double out[3]) {
        double x = 0, y = 0;
        switch (d.type) {
            case CURVE_conic_ellipse: x = d.k1 * std::cos(t); y = d.k2 * std::sin(t); break;
            case CURVE_conic_parabola: x = d.k1 != 0 ? t * t / d.k1 : 0; y = t; break;
            case CURVE_conic_hyperbola: x = d.k1 / std::cos(t); y = d.k2 * std::tan(t); break;
        }
        const double c = std::cos(d.rotation), s = std::sin(d.rotation);
        out[0] = d.centre[0] + c * x - s * y;
        out[1] = d.centre[1] + s * x + c * y;
        out[2] = d.centre[2];
    };
    at(d.start, start);
    at(d.end, end);
}

// --- Splines ----------------------------------------------------------------------

tag_t SPLINE_create(const KN::BSplineData& data, double start, double end) {
    tag_t part = work_part();
    KN::Curve g = KN::make_bspline(data);
    KN::Range r = KN::ask_range(g);
    // Ends a rounding away from the spline's own (a section curve's range
    // read back past its last knot) are its ends.
    const double eps = 1e-12 * std::max(1.0, std::fabs(r.start) + std::fabs(r.end));
    if (std::fabs(start - r.start) <= eps) start = r.start;
    if (std::fabs(end - r.end) <= eps) end = r.end;
    if (start != r.start || end != r.end) g = KN::bspline_segment(g, start, end);
    Spline* s = OM_create<Spline>(part);
    s->geometry = g;
    return s->Tag();
}

void SPLINE_edit(tag_t spline, const KN::BSplineData& data) { SPLINE_set_geometry(spline, KN::make_bspline(data)); }

void SPLINE_set_geometry(tag_t spline, const KN::Curve& geometry) {
    Spline* s = live_as<Spline>(spline, CURVE_ERR_not_a_curve, "spline");
    OM_note_modify(s);
    s->geometry = geometry;
    if (s->defining) s->out_of_sync = true;
}

// --- Curve sources ----------------------------------------------------------------

KN::Curve CURVE_ask_kernel_curve(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (o) {
        if (auto* c = OM_cast<TRX::CURVE::Curve>(o)) return c->geometry;
        for (CURVE_source_fn fn : sources()) {
            KN::Curve k = fn(*o);
            if (!k.IsNull()) return k;
        }
    }
    ERROR_raise("curve", __LINE__, CURVE_ERR_not_a_curve, "object %u has no curve", object);
}

bool CURVE_has_kernel_curve(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return false;
    if (OM_cast<TRX::CURVE::Curve>(o)) return true;
    for (CURVE_source_fn fn : sources())
        if (!fn(*o).IsNull()) return true;
    return false;
}

void CURVE_register_source(CURVE_source_fn fn) { sources().push_back(fn); }

// --- Serialisers ------------------------------------------------------------------
// Each payload: its version, the host data, then the kernel geometry in the
// kernel's own serialisation (KN::write_curve), restored as it was stored.

namespace {
void put3(PART_STORE::Writer& out, const double* v) {
    for (int i = 0; i < 3; ++i) out.PutF64(v[i]);
}
void get3(PART_STORE::Reader& in, double* v) {
    for (int i = 0; i < 3; ++i) v[i] = in.GetF64();
}
int32_t read_version(PART_STORE::Reader& in) {
    int32_t v = in.GetI32();
    if (v < 1 || v > kPayloadVersion) throw std::runtime_error("curve payload of an unknown version");
    return v;
}
void put_geometry(PART_STORE::Writer& out, const TRX::CURVE::Curve& c) { out.PutString(KN::write_curve(c.geometry)); }
void get_geometry(PART_STORE::Reader& in, TRX::CURVE::Curve& c) { c.geometry = KN::read_curve(in.GetString()); }

void write_point(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    out.PutI32(kPayloadVersion);
    put3(out, static_cast<const Point&>(o).xyz);
}
std::unique_ptr<TRX::OM::Object> read_point(PART_STORE::Reader& in) {
    std::unique_ptr<Point> p(new Point);
    read_version(in);
    get3(in, p->xyz);
    return p;
}

void write_line(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& l = static_cast<const Line&>(o);
    out.PutI32(kPayloadVersion);
    put3(out, l.start);
    put3(out, l.end);
    put_geometry(out, l);
}
std::unique_ptr<TRX::OM::Object> read_line(PART_STORE::Reader& in) {
    std::unique_ptr<Line> l(new Line);
    read_version(in);
    get3(in, l->start);
    get3(in, l->end);
    get_geometry(in, *l);
    return l;
}

void write_arc(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& a = static_cast<const Arc&>(o);
    out.PutI32(kPayloadVersion);
    CSYS_write_matrix_ref(out, a.matrix);
    out.PutF64(a.start_angle);
    out.PutF64(a.end_angle);
    put3(out, a.centre);
    out.PutF64(a.radius);
    put_geometry(out, a);
}
std::unique_ptr<TRX::OM::Object> read_arc(PART_STORE::Reader& in) {
    std::unique_ptr<Arc> a(new Arc);
    read_version(in);
    a->matrix_pid = CSYS_read_matrix_ref(in);
    a->start_angle = in.GetF64();
    a->end_angle = in.GetF64();
    get3(in, a->centre);
    a->radius = in.GetF64();
    get_geometry(in, *a);
    return a;
}
void resolve_arc(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& a = static_cast<Arc&>(o);
    a.matrix = CSYS_resolve_matrix_ref(a.matrix_pid, pids);
    a.matrix_pid = 0;
}

void write_conic(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& c = static_cast<const Conic&>(o);
    out.PutI32(kPayloadVersion);
    CSYS_write_matrix_ref(out, c.matrix);
    out.PutI32(c.data.type);
    out.PutF64(c.data.rotation);
    out.PutF64(c.data.start);
    out.PutF64(c.data.end);
    put3(out, c.data.centre);
    out.PutF64(c.data.k1);
    out.PutF64(c.data.k2);
    put_geometry(out, c);
}
std::unique_ptr<TRX::OM::Object> read_conic(PART_STORE::Reader& in) {
    std::unique_ptr<Conic> c(new Conic);
    read_version(in);
    c->matrix_pid = CSYS_read_matrix_ref(in);
    c->data.type = in.GetI32();
    c->data.rotation = in.GetF64();
    c->data.start = in.GetF64();
    c->data.end = in.GetF64();
    get3(in, c->data.centre);
    c->data.k1 = in.GetF64();
    c->data.k2 = in.GetF64();
    get_geometry(in, *c);
    return c;
}
void resolve_conic(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& c = static_cast<Conic&>(o);
    c.matrix = CSYS_resolve_matrix_ref(c.matrix_pid, pids);
    c.matrix_pid = 0;
}

// A spline's defining data: a flag, then order, periodicity, algorithm
// version, whether out of step, the points, the parameters, and the slope
// and curvature conditions (position, type, vector).
void put_conditions(PART_STORE::Writer& out, const std::vector<BCDF_condition_s>& list) {
    out.PutI32(static_cast<int32_t>(list.size()));
    for (const BCDF_condition_s& c : list) {
        out.PutI32(c.position);
        out.PutI32(c.type);
        put3(out, c.vector);
    }
}
void get_conditions(PART_STORE::Reader& in, std::vector<BCDF_condition_s>* list, int npoints) {
    const int32_t n = in.GetI32();
    if (n < 0 || n > npoints) throw std::runtime_error("spline conditions out of range");
    list->resize(n);
    for (BCDF_condition_s& c : *list) {
        c.position = in.GetI32();
        c.type = in.GetI32();
        get3(in, c.vector);
    }
}
void write_spline(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const Spline&>(o);
    out.PutI32(kPayloadVersion);
    put_geometry(out, s);
    out.PutI32(s.defining ? 1 : 0);
    if (!s.defining) return;
    const BCDF_s& d = *s.defining;
    out.PutI32(d.order);
    out.PutI32(d.periodic);
    out.PutI32(d.algorithm_version);
    out.PutI32(s.out_of_sync ? 1 : 0);
    out.PutI32(d.npoints());
    for (int i = 0; i < d.npoints(); ++i) {
        put3(out, &d.points[3 * i]);
        out.PutF64(d.parameters[i]);
    }
    put_conditions(out, d.slopes);
    put_conditions(out, d.curvatures);
}
std::unique_ptr<TRX::OM::Object> read_spline(PART_STORE::Reader& in) {
    std::unique_ptr<Spline> s(new Spline);
    const int32_t version = read_version(in);
    get_geometry(in, *s);
    if (version < 2 || in.GetI32() == 0) return s;
    auto d = std::make_shared<BCDF_s>();
    d->order = in.GetI32();
    d->periodic = in.GetI32();
    d->algorithm_version = in.GetI32();
    s->out_of_sync = in.GetI32() != 0;
    const int32_t n = in.GetI32();
    if (n < 2 || static_cast<size_t>(n) > in.Remaining() / 32) throw std::runtime_error("spline points out of range");
    d->points.resize(3 * static_cast<size_t>(n));
    d->parameters.resize(n);
    for (int i = 0; i < n; ++i) {
        get3(in, &d->points[3 * i]);
        d->parameters[i] = in.GetF64();
    }
    get_conditions(in, &d->slopes, n);
    get_conditions(in, &d->curvatures, n);
    if (BCDF_check_defining_data(*d)) throw std::runtime_error("spline defining data inconsistent");
    s->defining = std::move(d);
    return s;
}

const bool curve_registered = [] {
    PART_STORE::RegisterClass("Point", write_point, read_point);
    PART_STORE::RegisterClass("Line", write_line, read_line);
    PART_STORE::RegisterClass("Arc", write_arc, read_arc, resolve_arc);
    PART_STORE::RegisterClass("Conic", write_conic, read_conic, resolve_conic);
    PART_STORE::RegisterClass("Spline", write_spline, read_spline);
    return true;
}();
}  // namespace
