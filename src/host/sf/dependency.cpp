// Face dependencies (see dependency.h).
#include "host/sf/dependency.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "host/caegeom/caegeom.h"
#include "host/kernel/face_subdiv.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/sf/mesh.h"

namespace {

template <class T>
T* dep_as(tag_t tag) {
    return tag ? OM_cast<T>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

struct dep_face {
    double area = 0, centre[3] = {0, 0, 0}, normal[3] = {0, 0, 0};
    std::vector<std::array<double, 3>> vertices;
};

void dep_unit(double v[3]) {
    const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l > 0)
        for (int k = 0; k < 3; ++k) v[k] /= l;
}
void dep_cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}
double dep_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A planar face's area, centre, outward normal and vertices (false for
// another face).
bool dep_read(tag_t face, dep_face* out) {
    if (!dep_as<TRX::CAEGEOM_face>(face)) return false;
    const CAEGEOM_ref r = CAEGEOM_ask_ref(face);
    const KN::SurfaceData s = KN::face_surface(r.topology, r.index);
    if (s.kind != KN::surface_plane) return false;
    KN::face_area_centre(r.topology, r.index, &out->area, out->centre);
    for (int k = 0; k < 3; ++k) out->normal[k] = s.forward ? s.direction[k] : -s.direction[k];
    dep_unit(out->normal);
    std::vector<int> seen;
    for (int e : KN::face_edges(r.topology, r.index))
        for (int v : KN::edge_vertices(r.topology, e)) {
            if (std::find(seen.begin(), seen.end(), v) != seen.end()) continue;
            seen.push_back(v);
            std::array<double, 3> p;
            KN::vertex_point(r.topology, v, p.data());
            out->vertices.push_back(p);
        }
    return out->area > 0;
}

// The direction from a face's centre to the middle of an edge, in the
// face's plane.
bool dep_edge_direction(tag_t edge, const dep_face& f, double out[3]) {
    if (!dep_as<TRX::CAEGEOM_edge>(edge)) return false;
    double box[6];
    SFUTIL_ask_bounding_box(edge, box);
    double mid[3], p[3];
    for (int k = 0; k < 3; ++k) p[k] = (box[k] + box[k + 3]) / 2;
    double closest[3], distance = 0;
    SFUTIL_ask_closest_point(p, edge, closest, &distance);
    for (int k = 0; k < 3; ++k) mid[k] = closest[k] - f.centre[k];
    const double along = dep_dot(mid, f.normal);
    for (int k = 0; k < 3; ++k) out[k] = mid[k] - along * f.normal[k];
    dep_unit(out);
    return dep_dot(out, out) > 0.5;
}

// The rotation taking frame (e1, e3) to (f1, f3), with the translation
// taking the source centre to the target's.
void dep_frame_transform(const double e1[3], const double e3[3], const double f1[3], const double f3[3],
                         const dep_face& s, const dep_face& t, double m[12]) {
    double e2[3], f2[3];
    dep_cross(e3, e1, e2);
    dep_cross(f3, f1, f2);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) m[4 * i + j] = f1[i] * e1[j] + f2[i] * e2[j] + f3[i] * e3[j];
        m[4 * i + 3] = t.centre[i] - (m[4 * i] * s.centre[0] + m[4 * i + 1] * s.centre[1] + m[4 * i + 2] * s.centre[2]);
    }
}

// Every vertex of the source lands on a vertex of the target.
bool dep_fits(const double m[12], const dep_face& s, const dep_face& t) {
    if (s.vertices.size() != t.vertices.size()) return false;
    const double tol = 1e-7 * std::sqrt(s.area);
    for (const auto& v : s.vertices) {
        double p[3];
        SFEM_transform_point(m, v.data(), p);
        bool hit = false;
        for (const auto& w : t.vertices)
            hit = hit || std::hypot(p[0] - w[0], p[1] - w[1], p[2] - w[2]) < tol;
        if (!hit) return false;
    }
    return true;
}

// Some direction in the plane normal to n.
void dep_any_in_plane(const double n[3], double out[3]) {
    const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    dep_cross(n, std::fabs(n[0]) < 0.9 ? x : y, out);
    dep_unit(out);
}

// Faces of one surface that cover each other (coincident faces of two
// bodies, of any surface): the identity takes one onto the other.
bool dep_coincident(tag_t source, tag_t target) {
    const CAEGEOM_ref a = CAEGEOM_ask_ref(source), b = CAEGEOM_ask_ref(target);
    if (a.body == b.body || !KN::same_geometry(CAEGEOM_ask_entity(source), CAEGEOM_ask_entity(target))) return false;
    const double area_a = KN::face_area(a.topology, a.index), area_b = KN::face_area(b.topology, b.index);
    const double common = KN::common_face_area(a.topology, a.index, b.topology, b.index, 1e-6);
    const double tol = 1e-6 * std::max(1.0, std::max(area_a, area_b));
    return common > 0 && std::fabs(common - area_a) <= tol && std::fabs(common - area_b) <= tol;
}

const bool dep_registered = [] {
    PART_STORE::RegisterClass(
        "FaceDependency",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            const auto& d = static_cast<const TRX::CaeMesh::FaceDependency&>(o);
            out.PutRef(d.source);
            out.PutRef(d.target);
            out.PutRef(d.csys);
            out.PutI32(static_cast<int32_t>(d.source_edges.size()));
            for (size_t i = 0; i < d.source_edges.size(); ++i) {
                out.PutRef(d.source_edges[i]);
                out.PutRef(d.target_edges[i]);
                out.PutI32(d.flags[i]);
            }
            for (double v : d.transform) out.PutF64(v);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<TRX::CaeMesh::FaceDependency> d(new TRX::CaeMesh::FaceDependency);
            for (int k = 0; k < 3; ++k) d->pids.push_back(in.GetRef());
            const int32_t n = in.GetI32();
            if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 20) throw PART_STORE::Refused{PART_ERR_corrupt};
            for (int32_t i = 0; i < n; ++i) {
                d->pids.push_back(in.GetRef());
                d->pids.push_back(in.GetRef());
                d->flags.push_back(static_cast<unsigned char>(in.GetI32()));
            }
            for (double& v : d->transform) v = in.GetF64();
            return d;
        },
        [](TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
            auto& d = static_cast<TRX::CaeMesh::FaceDependency&>(o);
            d.source = pids.TagOf(d.pids[0]);
            d.target = pids.TagOf(d.pids[1]);
            d.csys = pids.TagOf(d.pids[2]);
            for (size_t i = 3; i + 1 < d.pids.size(); i += 2) {
                d.source_edges.push_back(pids.TagOf(d.pids[i]));
                d.target_edges.push_back(pids.TagOf(d.pids[i + 1]));
            }
            d.pids.clear();
        });
    return true;
}();

}  // namespace

void TRX::CaeMesh::FaceDependency::SetCsysTag(tag_t tag) {
    OM_note_modify(this);
    csys = tag;
}

bool SFEM_face_outward_normal(tag_t face, double normal[3]) {
    dep_face f;
    if (!dep_read(face, &f)) return false;
    std::copy(f.normal, f.normal + 3, normal);
    return true;
}

void SFEM_transform_point(const double m[12], const double in[3], double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = m[4 * i] * in[0] + m[4 * i + 1] * in[1] + m[4 * i + 2] * in[2] + m[4 * i + 3];
}

tag_t SFEM_create_face_dependency(tag_t source, tag_t target, int pairs, const tag_t* source_edges,
                                  const tag_t* target_edges, const unsigned char* flags) {
    if (source == target || !dep_as<TRX::CAEGEOM_face>(source) || !dep_as<TRX::CAEGEOM_face>(target)) return 0;
    double m[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    bool found = dep_coincident(source, target);
    dep_face s, t;
    if (!found) {
        if (!dep_read(source, &s) || !dep_read(target, &t)) return 0;
        if (std::fabs(s.area - t.area) > 1e-9 * s.area) return 0;
    }
    // The turns to try: the first pair's, else a plain move and the
    // shortest turn of the source's normal onto the target's (either way).
    double e1[3], f1[3];
    const bool paired = !found && pairs > 0 && dep_edge_direction(source_edges[0], s, e1) && dep_edge_direction(target_edges[0], t, f1);
    for (double side : {-1.0, 1.0}) {
        if (found) break;
        const double f3[3] = {side * t.normal[0], side * t.normal[1], side * t.normal[2]};
        if (paired) {
            dep_frame_transform(e1, s.normal, f1, f3, s, t, m);
            found = dep_fits(m, s, t);
            continue;
        }
        // Turn about the axis normal to both normals (any in the plane, when
        // they agree): frames (axis, normal) on both sides.
        double axis[3];
        dep_cross(s.normal, f3, axis);
        if (dep_dot(axis, axis) < 1e-20) dep_any_in_plane(s.normal, axis);
        dep_unit(axis);
        dep_frame_transform(axis, s.normal, axis, f3, s, t, m);
        found = dep_fits(m, s, t);
    }
    if (!found) return 0;
    auto* d = OM_create<TRX::CaeMesh::FaceDependency>(TAG_ask_pointer_of_tag(target)->OwningPart());
    d->source = source;
    d->target = target;
    for (int i = 0; i < pairs; ++i) {
        d->source_edges.push_back(dep_as<TRX::CAEGEOM_edge>(source_edges[i]) ? source_edges[i] : 0);
        d->target_edges.push_back(dep_as<TRX::CAEGEOM_edge>(target_edges[i]) ? target_edges[i] : 0);
        d->flags.push_back(flags ? flags[i] : 0);
    }
    std::copy(m, m + 12, d->transform);
    return d->Tag();
}

tag_t SFEM_create_target_mesh_recipe(tag_t source_mesh, tag_t target, tag_t dependency) {
    const auto* from = dep_as<TRX::CaeMesh::Recipe>(SFOM_recipe_of(source_mesh));
    const auto* d = dep_as<TRX::CaeMesh::FaceDependency>(dependency);
    if (!from || from->kind != 2 || !d || d->target != target) return 0;
    const tag_t recipe = SFEM_create_mesh_recipe(TAG_ask_pointer_of_tag(target)->OwningPart(), 2, from->element_type,
                                                 from->element_size, from->midnode, from->parameters, {target}, {});
    auto* r = dep_as<TRX::CaeMesh::Recipe>(recipe);
    r->source = SFOM_recipe_of(source_mesh);
    r->dependency = dependency;
    return recipe;
}
