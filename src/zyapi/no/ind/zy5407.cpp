// Face normals, face curves, sheet bounding and hollowing.
#include <algorithm>
#include <cmath>

#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/feat/hollow.h"
#include "host/feat/srfc.h"
#include "host/kernel/base.h"
#include "host/kernel/facejoin.h"
#include "host/kernel/measure.h"
#include "host/legacy/geometry.h"
#include "host/legacy/legacy.h"
#include "host/math/vec3.h"
#include "host/rm/rm.h"
#include "host/kernel/topology.h"
#include "host/topo/topo.h"
#include "zw5300.h"
#include "zy_legacy_frame.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_legacy_surface.h"
#include "zy_modl.h"

namespace {

// Two parameter limits the host takes for equal.
bool zy5407_equal(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)); }

}  // namespace

ZY_API(cpe) int zy5411(const zy_tag_t* face) {
    ZY_LEGACY_VALUE(zy5411, traced, no_init_test, no_handler, not_retiring, -1) {
        const tag_t object = zw5300::modelling_face(face);
        TOPO_entity e;
        if (!object || !TOPO_ask_face(object, &e)) return -1;
        if (!KN::face_rectangular(e.topology, e.index)) return 0;
        zw5300::FaceData d;
        if (!zw5300::read(object, &d)) return 0;
        if (d.kind == zw5300::kKindPlane) return 0;
        // Faces of free-form surfaces are full rectangles only at the
        // surface's own limits.
        if (d.kind == zw5300::kKindBSurface || d.kind == zw5300::kKindOther) {
            double own[4];
            KN::face_surface_bounds(e.topology, e.index, own);
            for (int i = 0; i < 4; ++i)
                if (!zy5407_equal(own[i], d.box[i])) return 0;
        }
        return 1;
    } ZY_LEGACY_END;
}

// --- Normals, bounding and hollowing ----------------------------------------------------

namespace {

constexpr int kZy5407SolidType = 70;

// The body of a face object (0 for anything else).
tag_t zy5407_body_of_face(tag_t face) {
    TOPO_entity e;
    return face && TOPO_ask_face(face, &e) ? e.body : 0;
}

// A live body (host class 3, entity type 70, a body) with its kernel body;
// null shape otherwise.
KN::Body zy5407_body_shape(const zy_tag_t* body) {
    if (!body || es0022(*body) != RM_status_alive || RM_ask_entity_type(*body) != kZy5407SolidType) return {};
    if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(*body))) return {};
    try {
        return FEAT_ask_body_shape(*body);
    } catch (const TRX::Error::Exception&) {
        return {};
    }
}

}  // namespace

ZY_API(cpe) void zy5407(const zy_tag_t* face, const int* sense) {
    ZY_LEGACY_VOID(zy5407, traced, no_init_test, no_handler, not_retiring) {
        // A face of a sheet body with its kernel face.
        const tag_t object = face && es0022(*face) == RM_status_alive && es0017(*face) == 2 ? zw5300::modelling_face(face) : 0;
        const tag_t body = zy5407_body_of_face(object);
        const KN::Body shape = body ? zy5407_body_shape(&body) : KN::Body();
        if (!sense || shape.IsNull() || shape.Kind() != KN::body_sheet) {
            ERROR_lprintf("zy5407: Failed to reverse normal\n");
            return;
        }
        int now = 1;
        zy5406(face, &now);
        if (now == *sense) return;
        zy_tag_t feature = 0;
        ZY_MODL_create_reverse_normal(body, 1, &feature);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5410(const zy_tag_t* sheet, int* status) {
    ZY_LEGACY_STATUS(zy5410, traced, no_init_test, no_handler, not_retiring, status) {
        const KN::Body shape = zy5407_body_shape(sheet);
        if (shape.IsNull() || shape.Kind() != KN::body_sheet) return 1;
        const TOPO_body& b = TOPO_ask_body(*sheet);
        if (b.faces.size() != 1) return 1;
        TOPO_entity e;
        if (!TOPO_ask_face(b.faces.front(), &e)) return 1;
        // The surface's own range; an end beyond 500 is replaced by the
        // face's box.
        double range[4];
        KN::face_surface_bounds(e.topology, e.index, range);
        const KN::SurfaceData s = KN::face_surface(e.topology, e.index);
        const double box[4] = {s.u[0], s.u[1], s.v[0], s.v[1]};
        for (int i = 0; i < 4; ++i)
            if (std::fabs(range[i]) > 500) range[i] = box[i];
        tag_t feature = 0;
        int rc = BOUND_SHEET_create(*sheet, range, &feature);
        if (rc != 0) {
            ziviv(&rc);
            return 2;
        }
        return 0;
    } ZY_LEGACY_END;
}

namespace {

// The faces of the body among `faces` nearest to each point (within the
// distance tolerance of one of them): the faces to open.  False when a
// point lies on none of them.
bool zy5407_pierced(const std::vector<tag_t>& faces, const std::vector<const double*>& points,
                    std::vector<tag_t>* open) {
    for (const double* p : points) {
        tag_t best = 0;
        double nearest = 1e300;
        for (tag_t f : faces) {
            TOPO_entity e;
            if (!TOPO_ask_face(f, &e)) continue;
            const double d = KN::face_point(e.topology, e.index, p).distance;
            if (d < nearest) {
                nearest = d;
                best = f;
            }
        }
        if (!best || nearest > std::max(srfc1().distance, 1e-6)) return false;
        if (std::find(open->begin(), open->end(), best) == open->end()) open->push_back(best);
    }
    return true;
}

// The hollowing both routines share, after their own checks: opens the
// faces and hollows the body; the status of a kernel failure, 0 done.
int zy5407_hollow(tag_t body, const std::vector<tag_t>& open, double thickness, bool outward, int failed) {
    tag_t feature = 0;
    int rc = HOLLOW_create(body, open, thickness * zw5300::kernel_scale(), outward, &feature);
    if (rc != 0) {
        ziviv(&rc);
        return failed;
    }
    return 0;
}

}  // namespace

ZY_API(cpe) void zy5412(const zy_tag_t* body, const double* thickness, const int* mode, const int* face_count,
                        const zy_tag_t* faces, const int* side, const int* point_count, const double* points,
                        int* status) {
    ZY_LEGACY_STATUS(zy5412, traced, no_init_test, no_handler, not_retiring, status) {
        const KN::Body shape = zy5407_body_shape(body);
        if (shape.IsNull()) return 1;
        if (shape.Kind() != KN::body_solid) return 11;  // nothing of a solid to hollow
        if (!thickness || !(*thickness >= KN_distance_tolerance) || !std::isfinite(*thickness)) return 2;
        if (!mode) return 3;
        if (*mode == 1) {
            int bounded = 0;
            zy5410(body, &bounded);
            if (bounded != 0) return 10;
        } else if (*mode != 2) {
            return 3;
        }
        if (!face_count || *face_count < 1 || !faces) return 4;
        if (!side || (*side != 1 && *side != 2)) return 5;
        if (!point_count || *point_count < 1 || !points) return 6;
        std::vector<tag_t> candidates;
        for (int i = 0; i < *face_count; ++i) {
            if (es0022(faces[i]) != RM_status_alive || es0017(faces[i]) != 2) return 7;
            if (zy5407_body_of_face(faces[i]) == *body) candidates.push_back(faces[i]);
        }
        if (candidates.empty()) return *mode == 1 ? 12 : 8;
        std::vector<const double*> at;
        for (int i = 0; i < *point_count; ++i) at.push_back(points + 3 * i);
        std::vector<tag_t> open;
        if (!zy5407_pierced(candidates, at, &open)) return 9;
        if (int rc = zy5407_hollow(*body, open, *thickness, *side == 2, 10)) return rc;
        return candidates.size() < static_cast<size_t>(*face_count) ? 13 : 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5409(const zy_tag_t* body, const double* thickness, const int* mode, const int* group_count,
                        const int* faces_per_group, const int* group_flags, const zy_tag_t* faces,
                        const int* senses, int* status) {
    ZY_LEGACY_STATUS(zy5409, traced, no_init_test, no_handler, not_retiring, status) {
        const KN::Body shape = zy5407_body_shape(body);
        if (shape.IsNull()) return 1;
        if (shape.Kind() != KN::body_solid) return 12;
        if (!thickness || !(*thickness >= KN_distance_tolerance) || !std::isfinite(*thickness)) return 2;
        if (!mode) return 3;
        if (*mode == 1) {
            int bounded = 0;
            zy5410(body, &bounded);
            if (bounded != 0) return 9;
        } else if (*mode != 2) {
            return 3;
        }
        if (!group_count || *group_count < 1 || !faces_per_group || !group_flags || !faces || !senses) return 4;
        int total = 0;
        for (int g = 0; g < *group_count; ++g) {
            if (faces_per_group[g] < 1) return 5;
            total += faces_per_group[g];
        }
        std::vector<tag_t> open;
        for (int i = 0; i < total; ++i) {
            if (es0022(faces[i]) != RM_status_alive || es0017(faces[i]) != 2) return 7;
            if (senses[i] != 1 && senses[i] != -1) return 8;
            // Each face is pierced at the middle of its parameter range.
            if (zy5407_body_of_face(faces[i]) == *body) open.push_back(faces[i]);
        }
        if (open.empty()) return *mode == 1 ? 9 : 10;
        if (int rc = zy5407_hollow(*body, open, *thickness, false, 9)) return rc;
        return open.size() < static_cast<size_t>(total) ? 13 : 0;
    } ZY_LEGACY_END;
}

// --- Generating curves ------------------------------------------------------------------

namespace {

// Rows of a matrix from a unit axis `axis` placed as row `axis_row` (1 Y,
// 2 Z) and a reference direction made perpendicular to it as row X; false
// when either has no length (1e-10).
bool zy5407_rows(const double* axis, const double* reference, int axis_row, double rows[9]) {
    double a[3], x[3];
    const double an = std::sqrt(TRX::Math::Dot3(axis, axis));
    if (!(an > 1e-10)) return false;
    for (int i = 0; i < 3; ++i) a[i] = axis[i] / an;
    const double k = TRX::Math::Dot3(reference, a);
    for (int i = 0; i < 3; ++i) x[i] = reference[i] - k * a[i];
    const double xn = std::sqrt(TRX::Math::Dot3(x, x));
    if (!(xn > 1e-10)) return false;
    for (int i = 0; i < 3; ++i) x[i] /= xn;
    double* rx = rows;
    double* ry = rows + 3;
    double* rz = rows + 6;
    std::copy(x, x + 3, rx);
    if (axis_row == 2) {
        std::copy(a, a + 3, rz);
        TRX::Math::Cross3(a, x, ry);
    } else {
        std::copy(a, a + 3, ry);
        TRX::Math::Cross3(x, a, rz);
    }
    return true;
}

// An arc of the matrix rows about the centre (absolute) from a0 to a1.
tag_t zy5407_arc(const double rows[9], const double centre[3], double radius, double a0, double a1) {
    zy_tag_t matrix = 0;
    if (ZY_CSYS_create_matrix(rows, &matrix) != 0) return 0;
    ZY_CURVE_arc_t arc = {matrix, a0, a1, {TRX::Math::Dot3(rows, centre), TRX::Math::Dot3(rows + 3, centre),
                                           TRX::Math::Dot3(rows + 6, centre)}, radius};
    zy_tag_t made = 0;
    return ZY_CURVE_create_arc(&arc, &made) == 0 ? made : 0;
}

}  // namespace

ZY_API(cpe) void zy5408(const zy_tag_t* face, const int* end, zy_tag_t* curve) {
    ZY_LEGACY_VOID(zy5408, traced, no_init_test, no_handler, not_retiring) {
        if (!curve) return;
        *curve = 0;
        if (!end) return;
        zw5300::FaceData d;
        if (!zw5300::face_of_type(face, 0, &d)) return;
        const double f = zw5300::model_scale();
        const double v = (*end == 1 ? d.box[2] : d.box[3]) * f;
        double rows[9];
        switch (d.kind) {
            case zw5300::kKindCylinder: {
                if (!zy5407_rows(d.direction, d.reference, 2, rows)) return;
                double c[3];
                for (int i = 0; i < 3; ++i) c[i] = d.point[i] + v * d.direction[i];
                *curve = zy5407_arc(rows, c, d.size1, d.box[0], d.box[1]);
                break;
            }
            case zw5300::kKindCone: {
                if (!(d.size2 < M_PI / 2)) return;
                // The generator between the two v ends, along the reference
                // direction made perpendicular to the axis.
                double e[3];
                const double k = TRX::Math::Dot3(d.reference, d.direction);
                for (int i = 0; i < 3; ++i) e[i] = d.reference[i] - k * d.direction[i];
                const double en = std::sqrt(TRX::Math::Dot3(e, e));
                if (!(en > 1e-10)) return;
                for (double& x : e) x /= en;
                const bool low = std::fabs(d.box[2]) <= std::fabs(d.box[3]);
                const double m = low ? d.box[2] : d.box[3], n = low ? d.box[3] : d.box[2];
                const double t = std::tan(d.size2);
                const double r1 = d.size1 + m * f * t, r2 = r1 - (m - n) * f * t;
                ZY_CURVE_line_t l;
                for (int i = 0; i < 3; ++i) {
                    l.start_point[i] = d.point[i] - m * f * d.direction[i] + r1 * e[i];
                    l.end_point[i] = d.point[i] - n * f * d.direction[i] + r2 * e[i];
                }
                zy_tag_t made = 0;
                if (ZY_CURVE_create_line(&l, &made) == 0) *curve = made;
                break;
            }
            case zw5300::kKindSphere:
                if (!zy5407_rows(d.direction, d.reference, 1, rows)) return;
                *curve = zy5407_arc(rows, d.point, d.size1, d.box[2], d.box[3]);
                break;
            case zw5300::kKindTorus: {
                if (!zy5407_rows(d.direction, d.reference, 1, rows)) return;
                double c[3];
                for (int i = 0; i < 3; ++i) c[i] = d.point[i] + d.size1 * rows[i];
                *curve = zy5407_arc(rows, c, d.size2, d.box[2], d.box[3]);
                break;
            }
            default: break;  // no generating curve of this kernel's other kinds
        }
    } ZY_LEGACY_END;
}
