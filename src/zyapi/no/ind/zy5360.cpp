// Faces: their loops and edges, grid-line counts, parameter range, box and
// normal sense, and the curve families of curve-mesh faces.  Every routine
// first resolves the face to its modelling face (es7034); a null address
// is no call.
//
// The host's loop kinds (es7130): kind 1 counts every loop of the face
// (the outer loop first, then the holes), kind 2 the loops that kind 1
// leaves out (none: this kernel has no loops without edges), kind 3 the
// loops that have edges (again every loop).  So zy5363's total is the
// face's number of loops and zy5364 and zy5368 reach every edge.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/feat/legacy_surface.h"
#include "host/feat/plane_object.h"
#include "host/feat/srfc.h"
#include "host/feat/ssoffset.h"
#include "host/kernel/base.h"
#include "host/legacy/legacy.h"
#include "host/math/vec3.h"
#include "host/update/update.h"

#include "host/assy/assy.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"
#include "host/topo/grid.h"
#include "host/topo/topo.h"
#include "zw5300.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_surface.h"
#include "zy_legacy_view.h"
#include "zy_modl.h"
#include "zy_modl_topo_internal.h"

namespace {

// The kernel face of a face tag; false when it has none.
bool zy5360_kernel_face(const zy_tag_t* face, TOPO_entity* e) {
    const tag_t object = zw5300::modelling_face(face);
    return object && TOPO_ask_face(object, e);
}

// The host's loop count of a kind (es7130).
int zy5360_loop_count(const std::vector<KN::Loop>& loops, int kind) {
    switch (kind) {
        case 1:
        case 3: return static_cast<int>(loops.size());
        default: return 0;
    }
}

constexpr int kZy5360MeshKind = 110;
constexpr int kZy5360MaxCurves = 100;
constexpr int kZy5360MeshFailed = 11;

// The two curve families of a mesh face, at most 100 each.
struct Zy5360Families {
    tag_t first[kZy5360MaxCurves] = {};
    tag_t second[kZy5360MaxCurves] = {};
    int first_count = 0;
    int second_count = 0;
};

// The feature kind of a face's feature (es7172): 110 for a curve-mesh
// surface, 200 for an offset surface, 1 for a face of any other feature,
// 0 for a face no feature made.
int zy5360_feature_kind(tag_t face) {
    const tag_t feature = face ? TOPO_ask_face_feature(face) : 0;
    if (!feature) return 0;
    if (LSURF_ask_form(feature) == LSURF_curve_mesh) return kZy5360MeshKind;
    return SS_ask_feature_of_face(face) ? 200 : 1;
}
// The kind of a face's body as its features are carried (es7173): 2 for a
// body whose features hang from a body reference, which no body of this
// system has.
int zy5360_body_kind(tag_t) { return 0; }

}  // namespace

// The families through the face's feature record; the status: 1 no kernel
// face (or an occurrence), 2 no feature, 3 a feature of another kind, 4 the
// feature not reachable, 0 read.
int zy5360__mesh_curves_from_frec(tag_t face, Zy5360Families* out) {
    int status = 1;
    TOPO_entity e;
    if (!face || OCC_is_occurrence(face) || !TOPO_ask_face(face, &e)) return status;
    face = zw5300::through_offset(face);
    if (!face) return status;
    status = 2;
    const int kind = zy5360_feature_kind(face);
    if (kind == 0) return status;
    if (kind != kZy5360MeshKind) return 3;
    std::vector<tag_t> first, second;
    if (!LSURF_ask_mesh_families(TOPO_ask_face_feature(face), &first, &second)) return 4;
    out->first_count = static_cast<int>(std::min<size_t>(first.size(), kZy5360MaxCurves));
    out->second_count = static_cast<int>(std::min<size_t>(second.size(), kZy5360MaxCurves));
    std::copy(first.begin(), first.begin() + out->first_count, out->first);
    std::copy(second.begin(), second.begin() + out->second_count, out->second);
    return 0;
}

// The families through the body reference of the face's body; the status
// as above.
int zy5360__mesh_curves_from_bref(tag_t face, Zy5360Families* out) {
    int status = 1;
    TOPO_entity e;
    if (!face || OCC_is_occurrence(face) || !TOPO_ask_face(face, &e)) return status;
    status = 2;
    const int kind = zy5360_body_kind(face);
    if (kind == 0) return status;
    if (kind != 2) return 3;
    (void)out;
    return 4;
}

namespace {

// Clears the families and reads them (zy5381, zy5382, zy5384): the status
// of the lookup that ran, and whether it ran through the feature record.
int zy5360_mesh_lookup(const zy_tag_t* face, Zy5360Families* f, bool* through_record) {
    *f = Zy5360Families();
    *through_record = false;
    const tag_t object = zw5300::modelling_face(face);
    if (zy5360_feature_kind(object) != 0) {
        *through_record = true;
        return zy5360__mesh_curves_from_frec(object, f);
    }
    if (zy5360_body_kind(object) == 2) return zy5360__mesh_curves_from_bref(object, f);
    return 2;
}

// The curve of a number in one family (zy5382, zy5384).
tag_t zy5360_family_curve(const zy_tag_t* face, int number, bool second) {
    if (number < 1 || number > kZy5360MaxCurves) return 0;
    Zy5360Families f;
    bool record = false;
    const int status = zy5360_mesh_lookup(face, &f, &record);
    const int count = second ? f.second_count : f.first_count;
    if (record && (status != 0 || number > count)) return 0;
    return second ? f.second[number - 1] : f.first[number - 1];
}

}  // namespace

// --- Bounded planes and planes through points -----------------------------------------

namespace {

constexpr int kZy5360NoPlane = 8;

// Bounded plane: the copy of the curves loop after loop, each loop's count
// from its entry (entries of 0 or less copy nothing).
std::vector<tag_t> zy5360_loop_curves(int loops, const int* counts, const zy_tag_t* curves) {
    std::vector<tag_t> out;
    for (int i = 0; i < loops; ++i)
        for (int k = 0; k < counts[i]; ++k) out.push_back(curves[out.size()]);
    return out;
}

bool zy5360_unit(double* v) {
    const double n = std::sqrt(TRX::Math::Dot3(v, v));
    if (!(n > 1e-10) || !std::isfinite(n)) return false;
    for (int i = 0; i < 3; ++i) v[i] /= n;
    return true;
}

}  // namespace

ZY_API(cpe) void zy5360(const int* loops, const int* counts, const zy_tag_t* curves, const double* tolerance,
                        zy_tag_t* plane, int* status) {
    ZY_LEGACY_VOID(zy5360, traced, no_init_test, no_handler, not_retiring) {
        if (!plane || !status) return;
        *plane = 0;
        if (!loops || !counts || !curves || !tolerance) {
            *status = kZy5360NoPlane;
            return;
        }
        const std::vector<tag_t> copy = zy5360_loop_curves(*loops, counts, curves);
        std::vector<int> per_loop;
        for (int i = 0; i < *loops; ++i)
            if (counts[i] > 0) per_loop.push_back(counts[i]);
        tag_t face = 0;
        int rc = per_loop.empty() || !std::isfinite(*tolerance)
                     ? KN_ERR_bad_parameter
                     : LSURF_create(LSURF_bounded_plane, {*tolerance}, per_loop, copy, &face);
        if (rc != 0 || !face) {
            // The kernel's refusal, or no plane and no refusal.
            if (rc != 0) ziviv(&rc);
            *status = kZy5360NoPlane;
            return;
        }
        *status = 0;
        *plane = face;
        UPDATE_do_update_no_message();
        const int mode = 1;
        zy__regen_object(&mode, plane);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5374(const double first[3], const double second[3], const double third[3], zy_tag_t* plane) {
    ZY_LEGACY_VOID(zy5374, traced, no_init_test, no_handler, not_retiring) {
        if (!plane) return;
        *plane = 0;
        if (!first || !second || !third) return;
        // Rows X (first to second), Y and Z (the normal); collinear or
        // coincident points give no plane.
        double rows[9];
        double* x = rows;
        double* y = rows + 3;
        double* z = rows + 6;
        double b[3];
        for (int i = 0; i < 3; ++i) {
            x[i] = second[i] - first[i];
            b[i] = third[i] - first[i];
        }
        TRX::Math::Cross3(x, b, z);
        if (!zy5360_unit(x) || !zy5360_unit(z)) return;
        TRX::Math::Cross3(z, x, y);
        *plane = ES_create_plane(first, rows);
        const int mode = 1;
        zy__regen_object(&mode, plane);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5376(const zy_tag_t* plane, const double origin[3], const double normal[3]) {
    ZY_LEGACY_VOID(zy5376, traced, no_init_test, no_handler, not_retiring) {
        if (!plane || !origin || !normal || !PLANE_is_plane(*plane)) return;
        const double data[6] = {origin[0], origin[1], origin[2], normal[0], normal[1], normal[2]};
        es4620(*plane, data);
        const int mode = 2;
        zy__regen_object(&mode, plane);
    } ZY_LEGACY_END;
}

// --- Loops and edges --------------------------------------------------------------------

ZY_API(cpe) void zy5363(const zy_tag_t* face, int* total, int* first, int* second) {
    ZY_LEGACY_VOID(zy5363, traced, no_init_test, no_handler, not_retiring) {
        if (!total || !first || !second) return;
        *total = *first = *second = 0;
        TOPO_entity e;
        if (!zy5360_kernel_face(face, &e)) return;
        const std::vector<KN::Loop> loops = KN::face_loops(e.topology, e.index);
        *first = zy5360_loop_count(loops, 1);
        *second = zy5360_loop_count(loops, 2);
        *total = *first + *second;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5364(const zy_tag_t* face, const int* loop_number, zy_tag_t* loop, int* edges) {
    ZY_LEGACY_VOID(zy5364, traced, no_init_test, no_handler, not_retiring) {
        if (!loop_number || !loop || !edges) return;
        TOPO_entity e;
        if (!zy5360_kernel_face(face, &e)) return;
        const std::vector<KN::Loop> loops = KN::face_loops(e.topology, e.index);
        *loop = 0;
        *edges = 0;
        if (*loop_number < 1 || *loop_number > zy5360_loop_count(loops, 1)) return;
        const KN::Loop& l = loops[*loop_number - 1];
        *edges = static_cast<int>(l.edges.size());
        // The loop's identifier is the tag of its first edge.
        if (!l.edges.empty()) *loop = zy::topo::edge_tags(e, {l.edges.front()}).front();
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5368(const zy_tag_t* face, const int* loop_number, const int* edge_number, zy_tag_t* edge,
                        double values[6], int* vertices, int* status) {
    ZY_LEGACY_VOID(zy5368, traced, no_init_test, no_handler, not_retiring) {
        if (!loop_number || !edge_number || !edge || !values || !vertices || !status) return;
        *edge = 0;
        TOPO_entity e;
        if (!zy5360_kernel_face(face, &e)) {
            *status = 3;
            return;
        }
        *status = 0;
        const std::vector<KN::Loop> loops = KN::face_loops(e.topology, e.index);
        if (*loop_number < 1 || *loop_number > zy5360_loop_count(loops, 3)) {
            *status = 1;
            return;
        }
        const KN::Loop& l = loops[*loop_number - 1];
        if (*edge_number < 1 || *edge_number > static_cast<int>(l.edges.size())) {
            *status = 2;
            return;
        }
        const int index = l.edges[*edge_number - 1];
        *edge = zy::topo::edge_tags(e, {index}).front();
        // The edge's values: its start and end points (a closed edge's
        // twice the same); the second output: its number of vertices.
        const std::vector<int> ends = KN::edge_vertices(e.topology, index);
        *vertices = static_cast<int>(ends.size());
        double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
        if (!ends.empty()) {
            KN::vertex_point(e.topology, ends.front(), a);
            KN::vertex_point(e.topology, ends.back(), b);
        } else {
            const KN::Curve c = KN::edge_curve(e.topology, index);
            KN::evaluate(c, KN::ask_range(c).start, 0, a);
            std::memcpy(b, a, sizeof b);
        }
        std::memcpy(values, a, sizeof a);
        std::memcpy(values + 3, b, sizeof b);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5380(const zy_tag_t* first, const zy_tag_t* second, const int* first_count,
                        const int* second_count, zy_tag_t* surface) {
    ZY_LEGACY_VOID(zy5380, traced, no_init_test, no_handler, not_retiring) {
        if (!surface) return;
        *surface = 0;
        if (!first || !second || !first_count || !second_count) return;
        // Each family cut to 100 curves.
        const int n1 = std::clamp(*first_count, 0, kZy5360MaxCurves);
        const int n2 = std::clamp(*second_count, 0, kZy5360MaxCurves);
        tag_t face = 0;
        int code = 0;
        const int rc = k43253({first, first + n1}, {second, second + n2}, srfc1().distance, &face, &code);
        if (rc == kZy5360MeshFailed) ziviv(&code);
        if (rc != 0) return;
        *surface = face;
        const int mode = 1;
        zy__regen_object(&mode, surface);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5381(const zy_tag_t* face, int* first_count, int* second_count) {
    ZY_LEGACY_VOID(zy5381, traced, no_init_test, no_handler, not_retiring) {
        if (!first_count || !second_count) return;
        Zy5360Families f;
        bool record = false;
        zy5360_mesh_lookup(face, &f, &record);
        *first_count = f.first_count;
        *second_count = f.second_count;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5382(const zy_tag_t* face, const int* number, zy_tag_t* curve) {
    ZY_LEGACY_VOID(zy5382, traced, no_init_test, no_handler, not_retiring) {
        if (!number || !curve) return;
        *curve = 0;
        *curve = zy5360_family_curve(face, *number, false);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5384(const zy_tag_t* face, const int* number, zy_tag_t* curve) {
    ZY_LEGACY_VOID(zy5384, traced, no_init_test, no_handler, not_retiring) {
        if (!number || !curve) return;
        *curve = 0;
        *curve = zy5360_family_curve(face, *number, true);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5400(const zy_tag_t* face, int counts[2]) {
    ZY_LEGACY_VOID(zy5400, traced, no_init_test, no_handler, not_retiring) {
        if (!counts) return;
        counts[0] = counts[1] = 0;
        const tag_t object = zw5300::modelling_face(face);
        if (!object) return;
        ES_read_grid_counts(object, counts);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5401(const zy_tag_t* face, const int counts[2]) {
    ZY_LEGACY_VOID(zy5401, traced, no_init_test, no_handler, not_retiring) {
        if (!counts) return;
        const tag_t object = zw5300::modelling_face(face);
        if (!object) return;
        int before[2] = {0, 0};
        ES_read_grid_counts(object, before);
        if (before[0] == counts[0] && before[1] == counts[1]) return;
        if (!ES_write_grid_counts(object, counts)) return;
        const int mode = 2;
        zy__regen_object(&mode, face);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5404(const zy_tag_t* face, double range[4]) {
    ZY_LEGACY_VOID(zy5404, traced, no_init_test, no_handler, not_retiring) {
        if (!face || !range) return;
        ZY_MODL_ask_face_uv_minmax(*face, range);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5405(const zy_tag_t* face, double box[6], int* found) {
    ZY_LEGACY_VOID(zy5405, traced, no_init_test, no_handler, not_retiring) {
        if (!box || !found) return;
        *found = 0;
        TOPO_entity e;
        if (!zy5360_kernel_face(face, &e)) return;
        KN::Entity entity;
        entity.topology = e.topology;
        entity.kind = KN::entity_face;
        entity.index = e.index;
        double b[6];
        KN::box(entity, nullptr, true, b);
        // The kernel's lengths in model units.
        const double f = zw5300::model_scale();
        for (int i = 0; i < 6; ++i) box[i] = b[i] * f;
        *found = 1;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5406(const zy_tag_t* face, int* sense) {
    ZY_LEGACY_VOID(zy5406, traced, no_init_test, no_handler, not_retiring) {
        if (!sense) return;
        *sense = 1;
        TOPO_entity e;
        if (!zy5360_kernel_face(face, &e)) return;
        if (!KN::face_surface(e.topology, e.index).forward) *sense = -1;
    } ZY_LEGACY_END;
}
