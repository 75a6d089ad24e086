// Analytic surfaces and the data of their faces.  The inquiries write only
// when the face (or an offset face's base) is of their surface type; a
// null address is no call.
#include <cmath>
#include <cstring>
#include <vector>

#include "host/csys/csys.h"
#include "host/display/settings.h"
#include "host/feat/hollow.h"
#include "host/feat/legacy_surface.h"
#include "host/legacy/work_files.h"
#include "host/legacy/geometry.h"
#include "host/legacy/legacy.h"
#include "host/math/vec3.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "zy_legacy_view.h"

#include "zw5300.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_surface.h"

namespace {

void zy5300_copy3(const double* from, double* to) { std::memcpy(to, from, 3 * sizeof(double)); }

// The box in the order of the 12-, 11-, 10- and 7-value records: u minimum,
// v minimum, u maximum, v maximum.
void zy5300_box(const zw5300::FaceData& d, double* values) {
    values[0] = d.box[0];
    values[1] = d.box[2];
    values[2] = d.box[1];
    values[3] = d.box[3];
}

// A cone's apex: point + direction (r / tan a).
void zy5300_apex(const zw5300::FaceData& d, double apex[3]) {
    const double t = std::tan(d.size2);
    const double k = t != 0 ? d.size1 / t : 0;
    for (int i = 0; i < 3; ++i) apex[i] = d.point[i] + d.direction[i] * k;
}

// Of the cone's v limits, the one of smaller magnitude (m, v minimum when
// equal) and the other (n).
void zy5300_cone_ends(const zw5300::FaceData& d, double* m, double* n) {
    const bool low = std::fabs(d.box[2]) <= std::fabs(d.box[3]);
    *m = low ? d.box[2] : d.box[3];
    *n = low ? d.box[3] : d.box[2];
}

}  // namespace

// --- Cylinders (type 16) ---------------------------------------------------------------

ZY_API(cpe) void zy5301(const zy_tag_t* face, double point[3], double direction[3], double* radius) {
    ZY_LEGACY_VOID(zy5301, traced, no_init_test, no_handler, not_retiring) {
        if (!point || !direction || !radius) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kCylinder, &d)) return;
        zy5300_copy3(d.point, point);
        zy5300_copy3(d.direction, direction);
        *radius = d.size1;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5303(const zy_tag_t* face, double point[3], double direction[3]) {
    ZY_LEGACY_VOID(zy5303, traced, no_init_test, no_handler, not_retiring) {
        if (!point || !direction) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kCylinder, &d)) return;
        zy5300_copy3(d.point, point);
        zy5300_copy3(d.direction, direction);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5305(const zy_tag_t* face, double* radius) {
    ZY_LEGACY_VOID(zy5305, traced, no_init_test, no_handler, not_retiring) {
        if (!radius) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kCylinder, &d)) return;
        *radius = d.size1;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5309(const zy_tag_t* face, double values[12]) {
    ZY_LEGACY_VOID(zy5309, traced, no_init_test, no_handler, not_retiring) {
        if (!values) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kCylinder, &d)) return;
        zy5300_box(d, values);
        values[4] = d.box[0];
        values[5] = d.box[1];
        values[6] = d.box[0];
        values[7] = d.box[1];
        zy5300_copy3(d.point, values + 8);
        values[11] = d.size1;
    } ZY_LEGACY_END;
}

// --- Cones (type 17) -------------------------------------------------------------------

ZY_API(cpe) void zy5311(const zy_tag_t* face, double* first_radius, double* second_radius, double first[3],
                        double second[3]) {
    ZY_LEGACY_VOID(zy5311, traced, no_init_test, no_handler, not_retiring) {
        if (!first_radius || !second_radius || !first || !second) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kCone, &d)) return;
        const double f = zw5300::model_scale();
        double m = 0, n = 0;
        zy5300_cone_ends(d, &m, &n);
        for (int i = 0; i < 3; ++i) {
            first[i] = d.point[i] - m * f * d.direction[i];
            second[i] = d.point[i] - n * f * d.direction[i];
        }
        const double t = std::tan(d.size2);
        *first_radius = d.size1 + m * f * t;
        *second_radius = d.size1 + n * f * t;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5313(const zy_tag_t* face, double direction[3]) {
    ZY_LEGACY_VOID(zy5313, traced, no_init_test, no_handler, not_retiring) {
        if (!direction) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kCone, &d)) return;
        zy5300_copy3(d.direction, direction);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5315(const zy_tag_t* face, double apex[3]) {
    ZY_LEGACY_VOID(zy5315, traced, no_init_test, no_handler, not_retiring) {
        if (!apex) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kCone, &d)) return;
        zy5300_apex(d, apex);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5317(const zy_tag_t* face, double* half_angle) {
    ZY_LEGACY_VOID(zy5317, traced, no_init_test, no_handler, not_retiring) {
        if (!half_angle) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kCone, &d)) return;
        *half_angle = d.size2;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5319(const zy_tag_t* face, double values[11]) {
    ZY_LEGACY_VOID(zy5319, traced, no_init_test, no_handler, not_retiring) {
        if (!values) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kCone, &d)) return;
        zy5300_box(d, values);
        const double s = std::fabs(d.box[2]) < std::fabs(d.box[3]) ? -1.0 : 1.0;
        for (int i = 0; i < 3; ++i) values[4 + i] = s * d.direction[i];
        zy5300_apex(d, values + 7);
        values[10] = d.size2;
    } ZY_LEGACY_END;
}

// --- Spheres (type 18) -----------------------------------------------------------------

ZY_API(cpe) void zy5321(const zy_tag_t* face, double point[3], double* radius) {
    ZY_LEGACY_VOID(zy5321, traced, no_init_test, no_handler, not_retiring) {
        if (!point || !radius) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kSphere, &d)) return;
        zy5300_copy3(d.point, point);
        *radius = d.size1;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5323(const zy_tag_t* face, double direction[3]) {
    ZY_LEGACY_VOID(zy5323, traced, no_init_test, no_handler, not_retiring) {
        if (!direction) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kSphere, &d)) return;
        zy5300_copy3(d.direction, direction);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5325(const zy_tag_t* face, double point[3]) {
    ZY_LEGACY_VOID(zy5325, traced, no_init_test, no_handler, not_retiring) {
        if (!point) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kSphere, &d)) return;
        zy5300_copy3(d.point, point);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5327(const zy_tag_t* face, double* radius) {
    ZY_LEGACY_VOID(zy5327, traced, no_init_test, no_handler, not_retiring) {
        if (!radius) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kSphere, &d)) return;
        *radius = d.size1;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5329(const zy_tag_t* face, double values[11]) {
    ZY_LEGACY_VOID(zy5329, traced, no_init_test, no_handler, not_retiring) {
        if (!values) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kSphere, &d)) return;
        zy5300_box(d, values);
        zy5300_copy3(d.direction, values + 4);
        zy5300_copy3(d.point, values + 7);
        values[10] = d.size1;
    } ZY_LEGACY_END;
}

// --- Tori and surfaces of revolution (type 19) -----------------------------------------

ZY_API(cpe) void zy5331(const zy_tag_t* face, double direction[3]) {
    ZY_LEGACY_VOID(zy5331, traced, no_init_test, no_handler, not_retiring) {
        if (!direction) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kRevolved, &d)) return;
        zy5300_copy3(d.direction, direction);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5333(const zy_tag_t* face, double point[3]) {
    ZY_LEGACY_VOID(zy5333, traced, no_init_test, no_handler, not_retiring) {
        if (!point) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kRevolved, &d)) return;
        zy5300_copy3(d.point, point);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5339(const zy_tag_t* face, double values[10]) {
    ZY_LEGACY_VOID(zy5339, traced, no_init_test, no_handler, not_retiring) {
        if (!values) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kRevolved, &d)) return;
        if (d.kind == zw5300::kKindTorus) {
            // A torus's box with u and v in each other's places.
            values[0] = d.box[2];
            values[1] = d.box[0];
            values[2] = d.box[3];
            values[3] = d.box[1];
        } else {
            zy5300_box(d, values);
        }
        zy5300_copy3(d.direction, values + 4);
        zy5300_copy3(d.point, values + 7);
    } ZY_LEGACY_END;
}

// --- Extrusions (type 20) --------------------------------------------------------------

ZY_API(cpe) void zy5341(const zy_tag_t* face, double direction[3]) {
    ZY_LEGACY_VOID(zy5341, traced, no_init_test, no_handler, not_retiring) {
        if (!direction) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kExtruded, &d)) return;
        zy5300_copy3(d.direction, direction);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5349(const zy_tag_t* face, double values[7]) {
    ZY_LEGACY_VOID(zy5349, traced, no_init_test, no_handler, not_retiring) {
        if (!values) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, zw5300::kExtruded, &d)) return;
        zy5300_box(d, values);
        zy5300_copy3(d.direction, values + 4);
    } ZY_LEGACY_END;
}

// --- Creation ---------------------------------------------------------------------------
//
// Each creator makes a legacy-surface feature (host/feat/legacy_surface.h):
// a sheet of its own in the work part that the update rebuilds, whose
// first face is the new surface.  The surface is 0 first and stays 0 when
// nothing is made; the kernel's refusal is reported with ziviv.

namespace {

constexpr double kZy5300Pi = 3.14159265358979323846;

// The unit of a vector; false for one of no length (or not finite).
bool zy5300_unit(const double* in, double* out) {
    const double n = std::sqrt(TRX::Math::Dot3(in, in));
    if (!(n > 1e-12) || !std::isfinite(n)) return false;
    for (int i = 0; i < 3; ++i) out[i] = in[i] / n;
    return true;
}

// A direction across a unit axis: (a_z, 0, -a_x) when |a_y| <= 0.9, else
// (0, a_z, -a_y), unitised.
bool zy5300_across(const double* a, double* w) {
    const double raw[3] = {std::fabs(a[1]) <= 0.9 ? a[2] : 0, std::fabs(a[1]) <= 0.9 ? 0 : a[2],
                           std::fabs(a[1]) <= 0.9 ? -a[0] : -a[1]};
    return zy5300_unit(raw, w);
}

// Makes the surface and hands back its face (regenerated), or reports the
// kernel's code.
void zy5300_make(int form, const std::vector<double>& values, const std::vector<int>& ints,
                 const std::vector<tag_t>& curves, zy_tag_t* surface) {
    tag_t face = 0;
    int rc = LSURF_create(form, values, ints, curves, &face);
    if (rc != 0) {
        ziviv(&rc);
        return;
    }
    *surface = face;
    const int mode = 1;
    zy__regen_object(&mode, surface);
}

// A line turned about the axis through `base` along the unit `axis` from
// a0 to a1 (radians).
void zy5300_revolve_line(const double p0[3], const double p1[3], const double base[3], const double axis[3],
                         double a0, double a1, zy_tag_t* surface) {
    std::vector<double> v(p0, p0 + 3);
    v.insert(v.end(), p1, p1 + 3);
    v.insert(v.end(), base, base + 3);
    v.insert(v.end(), axis, axis + 3);
    v.push_back(a0 * 180 / kZy5300Pi);
    v.push_back(a1 * 180 / kZy5300Pi);
    zy5300_make(LSURF_revolved_line, v, {}, {}, surface);
}

// Holds the free-form result mode at 1 for a scope.
class Zy5300FreeForm {
public:
    Zy5300FreeForm() : saved_(MODL_ask_free_form_result()) { MODL_set_free_form_result(1); }
    ~Zy5300FreeForm() { MODL_set_free_form_result(saved_); }
    Zy5300FreeForm(const Zy5300FreeForm&) = delete;
    Zy5300FreeForm& operator=(const Zy5300FreeForm&) = delete;

private:
    int saved_;
};

// A curve the surface routines take: a live curve of the work part.
bool zy5300_work_curve(const zy_tag_t* curve) {
    if (!curve || es0022(*curve) != RM_status_alive || es0017(*curve) != 1) return false;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(*curve);
    return o && o->OwningPart() == CONTEXT_ask_work_part();
}

}  // namespace

ZY_API(cpe) void zy5300(const double base[3], const double top[3], const double* radius, const void* unused,
                        zy_tag_t* surface) {
    (void)unused;
    ZY_LEGACY_VOID(zy5300, traced, no_init_test, no_handler, not_retiring) {
        if (!surface) return;
        *surface = 0;
        if (!base || !top || !radius) return;
        const double d[3] = {top[0] - base[0], top[1] - base[1], top[2] - base[2]};
        double axis[3], w[3];
        if (!zy5300_unit(d, axis) || !zy5300_across(axis, w)) return;
        if (!(*radius > 0) || !std::isfinite(*radius)) return;
        double p0[3], p1[3];
        for (int i = 0; i < 3; ++i) {
            p0[i] = base[i] + *radius * w[i];
            p1[i] = top[i] + *radius * w[i];
        }
        zy5300_revolve_line(p0, p1, base, axis, 0, 2 * kZy5300Pi, surface);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5310(const double* base_radius, const double* top_radius, const double base[3],
                        const double top[3], const double limits[2], const void* unused, zy_tag_t* surface) {
    (void)unused;
    ZY_LEGACY_VOID(zy5310, traced, no_init_test, no_handler, not_retiring) {
        if (!surface) return;
        *surface = 0;
        if (!base_radius || !top_radius || !base || !top || !limits) return;
        const double d[3] = {top[0] - base[0], top[1] - base[1], top[2] - base[2]};
        double axis[3], w[3];
        if (!zy5300_unit(d, axis) || !zy5300_across(axis, w)) return;
        // The generator must meet the axis in one point, the apex: equal
        // radii (a cylinder) make no cone.
        const double r0 = *base_radius, r1 = *top_radius;
        if (!std::isfinite(r0) || !std::isfinite(r1) || std::fabs(r0 - r1) <= 1e-10) return;
        double p0[3], p1[3];
        for (int i = 0; i < 3; ++i) {
            p0[i] = base[i] + r0 * w[i];
            p1[i] = top[i] + r1 * w[i];
        }
        // The two values: the angle limits of the turn (radians); a span
        // outside (0, 2 pi] makes the whole turn.
        double a0 = limits[0], a1 = limits[1];
        if (!std::isfinite(a0) || !std::isfinite(a1) || !(a1 - a0 > 1e-10) || a1 - a0 > 2 * kZy5300Pi + 1e-10) {
            a0 = 0;
            a1 = 2 * kZy5300Pi;
        }
        zy5300_revolve_line(p0, p1, base, axis, a0, a1, surface);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5320(const double centre[3], const double* radius, const void* unused, zy_tag_t* surface) {
    (void)unused;
    ZY_LEGACY_VOID(zy5320, traced, no_init_test, no_handler, not_retiring) {
        if (!surface) return;
        *surface = 0;
        if (!centre || !radius || !(*radius > 0) || !std::isfinite(*radius)) return;
        // The work coordinate system's X and Z axes, kept in the common
        // block's reals 180-182 and 186-188.
        double origin[3], rows[9];
        WCS_ask_frame(origin, rows);
        for (int i = 0; i < 3; ++i) {
            ACOM_set_real(180 + i, rows[i]);
            ACOM_set_real(186 + i, rows[6 + i]);
        }
        double x[3], z[3];
        for (int i = 0; i < 3; ++i) {
            x[i] = ACOM_ask_real(180 + i);
            z[i] = ACOM_ask_real(186 + i);
        }
        // The half circle from -Z to +Z through +X, on the frame whose rows
        // are X, Z and X x Z, turned about Z.
        const double third[3] = {x[1] * z[2] - x[2] * z[1], x[2] * z[0] - x[0] * z[2], x[0] * z[1] - x[1] * z[0]};
        std::vector<double> v(centre, centre + 3);
        v.insert(v.end(), x, x + 3);
        v.insert(v.end(), z, z + 3);
        v.insert(v.end(), third, third + 3);
        v.push_back(*radius);
        v.push_back(1.5 * kZy5300Pi);
        v.push_back(2.5 * kZy5300Pi);
        v.insert(v.end(), centre, centre + 3);
        v.insert(v.end(), z, z + 3);
        v.push_back(0);
        v.push_back(360);
        zy5300_make(LSURF_revolved_arc, v, {}, {}, surface);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5330(const zy_tag_t* curve, const double limits[2], const double point[3],
                        const double direction[3], zy_tag_t* surface) {
    ZY_LEGACY_VOID(zy5330, traced, no_init_test, no_handler, not_retiring) {
        if (!surface) return;
        *surface = 0;
        if (!curve || !limits || !point || !direction) return;
        // The limits: the turn's angles (radians); one the host takes for 0
        // is exactly 0.
        double a[2] = {limits[0], limits[1]};
        for (double& x : a)
            if (std::fabs(x) <= 1e-10) x = 0;
        std::vector<double> v(point, point + 3);
        v.insert(v.end(), direction, direction + 3);
        v.push_back(a[0] * 180 / kZy5300Pi);
        v.push_back(a[1] * 180 / kZy5300Pi);
        zy5300_make(LSURF_revolved_curve, v, {}, {*curve}, surface);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5340(const zy_tag_t* curve, const double direction[3], const double extent[2],
                        zy_tag_t* surface) {
    ZY_LEGACY_VOID(zy5340, traced, no_init_test, no_handler, not_retiring) {
        if (!surface) return;
        *surface = 0;
        if (!curve || !direction || !extent) return;
        std::vector<double> v(direction, direction + 3);
        v.push_back(extent[0]);
        v.push_back(extent[1]);
        zy5300_make(LSURF_extruded_curve, v, {}, {*curve}, surface);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5350(const zy_tag_t* first, const zy_tag_t* second, const int* direction_code,
                        zy_tag_t* surface) {
    ZY_LEGACY_VOID(zy5350, traced, no_init_test, no_handler, not_retiring) {
        if (!surface) return;
        *surface = 0;
        // The free-form result mode is 1 for the construction and back to
        // what it was on every way out.
        Zy5300FreeForm mode;
        if (!direction_code || !zy5300_work_curve(first) || !zy5300_work_curve(second)) return;
        WF_scope file("BSFILE");
        // Codes 3 and 4 run the first curve backwards, 2 and 4 the second.
        const int code = *direction_code;
        wf228(file.file(), *first, code == 3 || code == 4 ? -1 : 1);
        wf228(file.file(), *second, code == 2 || code == 4 ? -1 : 1);
        std::vector<tag_t> curves;
        std::vector<int> senses;
        WF_ask_curves(file.file(), &curves, &senses);
        zy5300_make(LSURF_ruled, {}, senses, curves, surface);
    } ZY_LEGACY_END;
}
