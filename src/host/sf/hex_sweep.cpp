// Swept hexahedral meshes (see hex_sweep.h).
#include "host/sf/hex_sweep.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/caegeom/caegeom.h"
#include "host/kernel/bodies.h"
#include "host/sf/mesh.h"

namespace {

template <class T>
T* hswp_as(tag_t tag) {
    return tag ? OM_cast<T>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

// The CAE body a face or body object belongs to (0 for another object).
tag_t hswp_body_of(tag_t object) {
    if (hswp_as<TRX::CAEGEOM_body>(object)) return object;
    if (const auto* e = hswp_as<TRX::CAEGEOM_face>(object)) return e->body;
    return 0;
}

bool hswp_same_box(const double a[6], const double b[6], const double d[3], double tol) {
    for (int k = 0; k < 6; ++k)
        if (std::fabs(a[k] + d[k % 3] - b[k]) > tol) return false;
    return true;
}

}  // namespace

const char* SF_HSWP_error_message(int verdict) {
    switch (verdict) {
        case SF_HSWP_different_bodies: return "Source and target faces are on different bodies";
        case SF_HSWP_size_too_small: return "Element size must be >= tiny edge tolerance.";
        default: return "Unknown Error during hex sweeping.";
    }
}

int SF_HSWP__opposite(const KN::Body& body, const KN::Topology& t, int source, double translation[3]) {
    const KN::SurfaceData s = KN::face_surface(t, source);
    if (s.kind != KN::surface_plane) return -1;
    double area = 0, centre[3];
    KN::face_area_centre(t, source, &area, centre);
    if (!(area > 0)) return -1;
    const size_t source_edges = KN::face_edges(t, source).size();
    // A prism has one side face per edge of its source face.
    if (static_cast<size_t>(KN::face_count(t)) != 2 + source_edges) return -1;
    KN::Entity src;
    src.topology = t;
    src.kind = KN::entity_face;
    src.index = source;
    double source_box[6];
    KN::box(src, nullptr, true, source_box);
    const double scale = std::sqrt(area);
    for (int f = 0; f < KN::face_count(t); ++f) {
        if (f == source) continue;
        const KN::SurfaceData o = KN::face_surface(t, f);
        if (o.kind != KN::surface_plane || KN::face_edges(t, f).size() != source_edges) continue;
        const double dot = s.direction[0] * o.direction[0] + s.direction[1] * o.direction[1] + s.direction[2] * o.direction[2];
        if (std::fabs(std::fabs(dot) - 1) > 1e-9) continue;
        double other_area = 0, other_centre[3];
        KN::face_area_centre(t, f, &other_area, other_centre);
        if (std::fabs(other_area - area) > 1e-9 * area) continue;
        double d[3];
        for (int k = 0; k < 3; ++k) d[k] = other_centre[k] - centre[k];
        const double height = std::fabs(d[0] * s.direction[0] + d[1] * s.direction[1] + d[2] * s.direction[2]);
        if (height < 1e-6 * scale) continue;
        KN::Entity other = src;
        other.index = f;
        double other_box[6];
        KN::box(other, nullptr, true, other_box);
        if (!hswp_same_box(source_box, other_box, d, 1e-7 * (scale + height))) continue;
        // The body between them is the prism itself: its volume is the
        // source's area times the height.
        if (std::fabs(KN::volume(body) - area * height) > 1e-7 * area * height) continue;
        for (int k = 0; k < 3; ++k) translation[k] = d[k];
        return f;
    }
    return -1;
}

int SF_HSWP_find_opposite_face(tag_t first, tag_t, tag_t* face) {
    *face = 0;
    if (!hswp_as<TRX::CAEGEOM_face>(first)) return 1;
    const CAEGEOM_ref r = CAEGEOM_ask_ref(first);
    double d[3];
    const int opposite = SF_HSWP__opposite(r.body->shape, r.topology, r.index, d);
    if (opposite < 0) return 1;
    *face = CAEGEOM_ask_object(*r.body, KN::entity_face, opposite);
    return *face ? 0 : 1;
}

int SF_HSWP_setup_mesh(const SF_HSWP_t* record, tag_t* recipe, int* count, void*, int* verdict) {
    *recipe = 0;
    *count = 0;
    *verdict = SF_HSWP_no_error;
    const tag_t body = hswp_body_of(record->first);
    if (!body || !hswp_as<TRX::CAEGEOM_face>(record->opposite) || hswp_body_of(record->opposite) != body) {
        *verdict = SF_HSWP_unknown_error;
        return 0;
    }
    if (record->second != 0 && hswp_body_of(record->second) != body) {
        *verdict = SF_HSWP_different_bodies;
        return 0;
    }
    if (!std::isfinite(record->element_size) || record->element_size < SF_MESH_PREF_ask_tiny_edge_tolerance(0)) {
        *verdict = SF_HSWP_size_too_small;
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(record), sizeof *record);
    *recipe = SFEM_create_mesh_recipe(TAG_ask_pointer_of_tag(body)->OwningPart(), 3, SFOM_ELM_hex8,
                                      record->element_size, 2, bytes, {record->first, record->opposite}, {});
    *count = 1;
    return 0;
}
