// Smart transformations: the frame arithmetic, the creators that take no
// parents, the assembly context and the setters.  The constructions are
// evaluated with the other kinds' in so_eval.cpp.  See docs/host/so.md.
#include "host/so/xform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/update/update.h"

using TRX::SO_parms;
using TRX::XFORM_parms;

namespace {

constexpr double xf_kDegree = 3.14159265358979323846 / 180.0;

[[noreturn]] void xf_fail(int line, int code, const char* what) { ERROR_raise("xform", line, code, "%s", what); }

double xf_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void xf_cross(const double a[3], const double b[3], double out[3]) {
    const double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    std::memcpy(out, c, sizeof c);
}
void xf_unit(const double v[3], double out[3]) {
    const double len = std::sqrt(xf_dot(v, v));
    if (!(len > 1e-12) || !std::isfinite(len)) xf_fail(__LINE__, XFORM_ERR_degenerate, "an axis of no length");
    for (int i = 0; i < 3; ++i) out[i] = v[i] / len;
}
void xf_check_finite(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) xf_fail(__LINE__, KN_ERR_bad_parameter, "a value that is not finite");
}
void xf_check_scale(double scale) {
    if (!std::isfinite(scale) || std::fabs(scale) < 1e-12) xf_fail(__LINE__, XFORM_ERR_bad_scale, "a scale of 0");
}
// v turned about the xf_unit axis a by `angle` radians (Rodrigues).
void xf_turn(const double v[3], const double a[3], double angle, double out[3]) {
    const double c = std::cos(angle), s = std::sin(angle), d = xf_dot(a, v);
    double axv[3];
    xf_cross(a, v, axv);
    for (int i = 0; i < 3; ++i) out[i] = v[i] * c + axv[i] * s + a[i] * d * (1 - c);
}

XFORM_parms& xform_of(tag_t xform) {
    auto* x = OM_cast<XFORM_parms>(TAG_ask_pointer_of_tag(xform));
    if (!x) ERROR_raise("xform", __LINE__, SO_ERR_wrong_class, "object %u is no smart transformation", xform);
    return *x;
}
XFORM_parms& doubles_of(tag_t xform) {
    XFORM_parms& x = xform_of(xform);
    if (x.kind != SO_parms::xform_doubles)
        ERROR_raise("xform", __LINE__, SO_ERR_wrong_class, "transformation %u is not made of numbers", xform);
    return x;
}
// A xf_changed number: noted for undo, the cache dropped, logged for update.
void xf_changed(tag_t xform, XFORM_parms& x) {
    x.ForgetCache();
    UPDATE_log_entity_to_update(xform);
}

}  // namespace

// --- Frames --------------------------------------------------------------------------

void XFORM_matrix_of_frame(const XFORM_frame& f, double m[16]) {
    const double* axes[3] = {f.x, f.y, f.z};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) m[i * 4 + j] = axes[j][i] * f.scale;
        m[i * 4 + 3] = f.origin[i];
    }
    m[12] = m[13] = m[14] = 0;
    m[15] = 1;
}

XFORM_frame XFORM_frame_of_value(const SO_value& v) {
    XFORM_frame f;
    std::memcpy(f.origin, v.point, sizeof f.origin);
    std::memcpy(f.x, v.vector, sizeof f.x);
    std::memcpy(f.y, v.y, sizeof f.y);
    xf_cross(f.x, f.y, f.z);
    f.scale = v.number;
    return f;
}

SO_value XFORM_value_of_frame(const XFORM_frame& f) {
    SO_value v;
    v.kind = SO_result_frame;
    std::memcpy(v.point, f.origin, sizeof v.point);
    std::memcpy(v.vector, f.x, sizeof v.vector);
    std::memcpy(v.y, f.y, sizeof v.y);
    v.number = f.scale;
    return v;
}

void XFORM_apply_direction(const XFORM_frame& f, const double in[3], double out[3]) {
    double r[3];
    for (int i = 0; i < 3; ++i) r[i] = in[0] * f.x[i] + in[1] * f.y[i] + in[2] * f.z[i];
    std::memcpy(out, r, sizeof r);
}
void XFORM_apply_vector(const XFORM_frame& f, const double in[3], double out[3]) {
    XFORM_apply_direction(f, in, out);
    for (int i = 0; i < 3; ++i) out[i] *= f.scale;
}
void XFORM_apply_point(const XFORM_frame& f, const double in[3], double out[3]) {
    XFORM_apply_vector(f, in, out);
    for (int i = 0; i < 3; ++i) out[i] += f.origin[i];
}

XFORM_frame XFORM_frame_of_axes(const double origin[3], const double first[3], const double second[3], int which,
                                double scale) {
    xf_check_finite(origin, 3);
    xf_check_finite(first, 3);
    xf_check_finite(second, 3);
    xf_check_scale(scale);
    double a[3], b[3];
    xf_unit(first, a);
    const double along = xf_dot(second, a);
    for (int i = 0; i < 3; ++i) b[i] = second[i] - along * a[i];
    double len = std::sqrt(xf_dot(b, b));
    if (!(len > 1e-9 * std::max(1.0, std::sqrt(xf_dot(second, second)))))
        xf_fail(__LINE__, XFORM_ERR_degenerate, "two axes that are parallel");
    xf_unit(b, b);
    XFORM_frame f;
    std::memcpy(f.origin, origin, sizeof f.origin);
    f.scale = scale;
    switch (which) {
        case 0:  // X, Y
            std::memcpy(f.x, a, sizeof a);
            std::memcpy(f.y, b, sizeof b);
            xf_cross(f.x, f.y, f.z);
            break;
        case 1:  // X, Z
            std::memcpy(f.x, a, sizeof a);
            std::memcpy(f.z, b, sizeof b);
            xf_cross(f.z, f.x, f.y);
            break;
        default:  // Y, Z
            std::memcpy(f.y, a, sizeof a);
            std::memcpy(f.z, b, sizeof b);
            xf_cross(f.y, f.z, f.x);
    }
    return f;
}

XFORM_frame XFORM_frame_of_points(const double p1[3], const double p2[3], const double p3[3], double scale) {
    double a[3], b[3];
    for (int i = 0; i < 3; ++i) {
        a[i] = p2[i] - p1[i];
        b[i] = p3[i] - p1[i];
    }
    return XFORM_frame_of_axes(p1, a, b, 0, scale);
}

XFORM_frame XFORM_frame_of_planes(const double origins[3][3], const double normals[3][3], double scale) {
    double n[3][3];
    for (int k = 0; k < 3; ++k) {
        xf_check_finite(origins[k], 3);
        xf_unit(normals[k], n[k]);
    }
    // n_k . x = n_k . o_k, solved by Cramer's rule.
    double c12[3], c20[3], c01[3];
    xf_cross(n[1], n[2], c12);
    xf_cross(n[2], n[0], c20);
    xf_cross(n[0], n[1], c01);
    const double det = xf_dot(n[0], c12);
    if (!(std::fabs(det) > 1e-9)) xf_fail(__LINE__, XFORM_ERR_degenerate, "planes that do not meet in one point");
    const double d[3] = {xf_dot(n[0], origins[0]), xf_dot(n[1], origins[1]), xf_dot(n[2], origins[2])};
    double o[3];
    for (int i = 0; i < 3; ++i) o[i] = (d[0] * c12[i] + d[1] * c20[i] + d[2] * c01[i]) / det;
    return XFORM_frame_of_axes(o, n[0], n[1], 0, scale);
}

XFORM_frame XFORM_frame_offset(const XFORM_frame& base, const double offset[3], const double degrees[3],
                               double scale) {
    xf_check_finite(offset, 3);
    xf_check_finite(degrees, 3);
    xf_check_scale(scale);
    XFORM_frame f = base;
    XFORM_apply_vector(base, offset, f.origin);
    for (int i = 0; i < 3; ++i) f.origin[i] += base.origin[i];
    double* axes[3] = {f.x, f.y, f.z};
    for (int k = 0; k < 3; ++k) {
        if (degrees[k] == 0) continue;
        double about[3];
        std::memcpy(about, axes[k], sizeof about);
        for (double* a : axes) xf_turn(a, about, degrees[k] * xf_kDegree, a);
    }
    f.scale = scale;
    return f;
}

XFORM_frame XFORM_frame_placed(const XFORM_frame& f, const XFORM_frame& by) {
    XFORM_frame out;
    XFORM_apply_point(by, f.origin, out.origin);
    XFORM_apply_direction(by, f.x, out.x);
    XFORM_apply_direction(by, f.y, out.y);
    XFORM_apply_direction(by, f.z, out.z);
    out.scale = f.scale * by.scale;
    return out;
}

// --- Objects --------------------------------------------------------------------------

bool XFORM_is_xform(tag_t object) {
    const auto* s = OM_cast<SO_parms>(TAG_ask_pointer_of_tag(object));
    return s && OM_cast<XFORM_parms>(TAG_ask_pointer_of_tag(object)) && s->EntityType() == SO_xform_type;
}

XFORM_frame XFORM_ask_frame(tag_t xform) {
    if (xform == 0) return XFORM_frame();
    xform_of(xform);
    return XFORM_frame_of_value(SO_ask_value(xform));
}

tag_t XFORM_create_doubles(tag_t part_object, SO_update_option_t update, const double origin[3], const double x[3],
                           const double y[3], double scale) {
    SO_spec spec;
    spec.kind = SO_parms::xform_doubles;
    spec.update = update;
    std::memcpy(spec.origin, origin, sizeof spec.origin);
    std::memcpy(spec.vector, x, sizeof spec.vector);
    std::memcpy(spec.yvec, y, sizeof spec.yvec);
    spec.value = scale;
    return SO_create(part_object, spec);
}

tag_t XFORM_assy_context_parms_create(tag_t to, tag_t from, SO_update_option_t update) {
    if (!OCC_is_part_occurrence(to) || !OCC_is_part_occurrence(from))
        ERROR_raise("xform", __LINE__, SO_ERR_bad_parent, "the context needs two part occurrences");
    const tag_t part = PART_ask_part_of_object(OCC_ask_prototype_of_occ(to));
    if (!part) ERROR_raise("xform", __LINE__, SO_ERR_bad_parent, "occurrence %u has no loaded part", to);
    SO_spec spec;
    spec.kind = SO_parms::xform_assy_context;
    spec.update = update;
    spec.occ_to = to;
    spec.occ_from = from;
    return SO_create(part, spec);
}

bool XFORM_is_assy_context_xform(tag_t xform) { return xform_of(xform).kind == SO_parms::xform_assy_context; }

tag_t XFORM_map_part_occurrence(tag_t xform, tag_t occ) {
    const XFORM_parms& x = xform_of(xform);
    if (x.kind != SO_parms::xform_assy_context)
        ERROR_raise("xform", __LINE__, SO_ERR_wrong_class, "transformation %u has no assembly context", xform);
    if (!OCC_is_part_occurrence(occ)) ERROR_raise("xform", __LINE__, SO_ERR_wrong_class, "%u is no part occurrence", occ);
    if (!OCC_is_part_occurrence(x.occ_to) || !OCC_is_part_occurrence(x.occ_from))
        ERROR_raise("xform", __LINE__, SO_ERR_parent_gone, "the context's occurrences are gone");
    if (occ == x.occ_to) return x.occ_from;
    const std::vector<uint64_t> to = ASSY_ask_path_of_part_occ(x.occ_to);
    const std::vector<uint64_t> from = ASSY_ask_path_of_part_occ(x.occ_from);
    size_t common = 0;
    while (common < to.size() && common < from.size() && to[common] == from[common]) ++common;
    // Up from `occ` as far as `to` is below the common assembly, then down
    // `from`'s remaining path.
    tag_t at = occ;
    for (size_t up = to.size() - common; up > 0 && at; --up)
        at = OM_cast<TRX::PartOccurrence>(TAG_ask_pointer_of_tag(at))->parent;
    if (!at) return 0;
    return ASSY_follow_path(at, std::vector<uint64_t>(from.begin() + static_cast<long>(common), from.end()));
}

void XFORM_set_point(tag_t xform, const double origin[3]) {
    XFORM_parms& x = doubles_of(xform);
    xf_check_finite(origin, 3);
    OM_note_modify(&x);
    std::memcpy(x.origin, origin, sizeof x.origin);
    xf_changed(xform, x);
}

void XFORM_set_xy_directions(tag_t xform, const double xdir[3], const double ydir[3]) {
    XFORM_parms& x = doubles_of(xform);
    XFORM_frame_of_axes(x.origin, xdir, ydir, 0, 1);  // raises for axes that make no frame
    OM_note_modify(&x);
    std::memcpy(x.vector, xdir, sizeof x.vector);
    std::memcpy(x.yvec, ydir, sizeof x.yvec);
    xf_changed(xform, x);
}

void XFORM_set_scale(tag_t xform, double scale) {
    XFORM_parms& x = doubles_of(xform);
    xf_check_scale(scale);
    OM_note_modify(&x);
    x.value = scale;
    xf_changed(xform, x);
}
