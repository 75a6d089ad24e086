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
#include "host/rm/rm.h"
#include "host/kernel/topology.h"
#include "host/topo/topo.h"
#include "zw5300.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_surface.h"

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
        tag_t feature = 0;
        REVERSE_NORMAL_create(body, &feature);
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
