// Mesh controls of a FEM part (see mesh_control.h).
#include "host/sf/mesh_control.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "host/caegeom/caegeom.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/sf/mesh.h"
#include "host/sm/sm.h"

const char* const SFOM_edge_density_property = "Edge Density";
const char* const SFOM_edge_density_option_property = "edge density option";
const char* const SFOM_edge_density_options[4] = {"Edge Density Size", "Edge Density Number",
                                                  "Edge Chordal Tolerance", "Edge Geometric Progression"};

namespace {

template <class T>
T* control_as(tag_t tag) {
    return tag ? OM_cast<T>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

// The meshes whose geometry an edge bounds must be made again.
void control_mark_meshes(tag_t geometry) {
    std::vector<tag_t> faces;
    if (control_as<TRX::CAEGEOM_edge>(geometry)) {
        int n = 0;
        tag_t* a = nullptr;
        CAEAPP_edge_ask_cae_faces(geometry, &n, &a);
        faces.assign(a, a + n);
        SM_free(a);
    } else {
        faces.push_back(geometry);
    }
    for (tag_t f : faces)
        for (tag_t r : SFOM_locate_mesh(f, 4)) SFOM_set_update_pending(r);
    if (const auto* e = control_as<TRX::CAEGEOM_entity>(geometry))
        for (tag_t r : SFOM_locate_mesh(e->body, 3)) SFOM_set_update_pending(r);
}

template <class T, class F>
T* control_find(tag_t part, F match) {
    for (tag_t t : OM_ask_part_objects(part))
        if (T* o = control_as<T>(t); o && match(*o)) return o;
    return nullptr;
}

tag_t control_part_of(tag_t object) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    return o ? o->OwningPart() : 0;
}

const bool control_registered = [] {
    PART_STORE::RegisterClass(
        "EdgeDensity",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            const auto& d = static_cast<const TRX::CaeMesh::EdgeDensity&>(o);
            out.PutRef(d.edge);
            out.PutI32(d.data.type);
            out.PutI32(d.data.number);
            out.PutF64(d.data.size);
            out.PutF64(d.data.size2);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<TRX::CaeMesh::EdgeDensity> d(new TRX::CaeMesh::EdgeDensity);
            d->edge_pid = in.GetRef();
            d->data.type = in.GetI32();
            d->data.number = in.GetI32();
            d->data.size = in.GetF64();
            d->data.size2 = in.GetF64();
            return d;
        },
        [](TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
            auto& d = static_cast<TRX::CaeMesh::EdgeDensity&>(o);
            d.edge = pids.TagOf(d.edge_pid);
            d.edge_pid = 0;
        });
    PART_STORE::RegisterClass(
        "MeshPoint",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            const auto& m = static_cast<const TRX::CaeMesh::MeshPoint&>(o);
            for (double v : m.xyz) out.PutF64(v);
            out.PutRef(m.parent);
            out.PutRef(m.point);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<TRX::CaeMesh::MeshPoint> m(new TRX::CaeMesh::MeshPoint);
            for (double& v : m->xyz) v = in.GetF64();
            m->pids[0] = in.GetRef();
            m->pids[1] = in.GetRef();
            return m;
        },
        [](TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
            auto& m = static_cast<TRX::CaeMesh::MeshPoint&>(o);
            m.parent = pids.TagOf(m.pids[0]);
            m.point = pids.TagOf(m.pids[1]);
            m.pids[0] = m.pids[1] = 0;
        });
    PART_STORE::RegisterClass(
        "MeshGeometry",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            const auto& g = static_cast<const TRX::CaeFem::MeshGeometry&>(o);
            out.PutRef(g.geometry);
            out.PutI32(static_cast<int32_t>(g.reals.size()));
            for (const auto& p : g.reals) {
                out.PutString(p.first);
                out.PutF64(p.second);
            }
            out.PutI32(static_cast<int32_t>(g.options.size()));
            for (const auto& p : g.options) {
                out.PutString(p.first);
                out.PutString(p.second);
            }
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<TRX::CaeFem::MeshGeometry> g(new TRX::CaeFem::MeshGeometry);
            g->geometry_pid = in.GetRef();
            const int32_t reals = in.GetI32();
            if (reals < 0 || static_cast<size_t>(reals) > in.Remaining() / 12) throw PART_STORE::Refused{PART_ERR_corrupt};
            for (int32_t i = 0; i < reals; ++i) {
                std::string name = in.GetString();
                g->reals[name] = in.GetF64();
            }
            const int32_t options = in.GetI32();
            if (options < 0 || static_cast<size_t>(options) > in.Remaining() / 8) throw PART_STORE::Refused{PART_ERR_corrupt};
            for (int32_t i = 0; i < options; ++i) {
                std::string name = in.GetString();
                g->options[name] = in.GetString();
            }
            return g;
        },
        [](TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
            auto& g = static_cast<TRX::CaeFem::MeshGeometry&>(o);
            g.geometry = pids.TagOf(g.geometry_pid);
            g.geometry_pid = 0;
        });
    return true;
}();

}  // namespace

tag_t MESHCONTROL_locate_edge_density(tag_t edge) {
    if (!edge) return 0;
    const auto* d = control_find<TRX::CaeMesh::EdgeDensity>(
        control_part_of(edge), [&](const TRX::CaeMesh::EdgeDensity& o) { return o.edge == edge; });
    return d ? d->Tag() : 0;
}

bool MESHCONTROL_ask_edge_density(tag_t density, SFOM_edge_density_t* out) {
    const auto* d = control_as<TRX::CaeMesh::EdgeDensity>(density);
    if (!d) return false;
    *out = d->data;
    return true;
}

tag_t SFEM_create_edge_density(tag_t edge, const SFOM_edge_density_t& data) {
    auto* d = OM_create<TRX::CaeMesh::EdgeDensity>(control_part_of(edge));
    d->edge = edge;
    d->data = data;
    control_mark_meshes(edge);
    return d->Tag();
}

void SFEM_delete_edge_density(tag_t density) {
    const auto* d = control_as<TRX::CaeMesh::EdgeDensity>(density);
    if (!d) return;
    const tag_t edge = d->edge;
    OM_delete_object(density);
    control_mark_meshes(edge);
}

tag_t SFOM_locate_mesh_geometry(tag_t geometry) {
    if (!geometry) return 0;
    const auto* g = control_find<TRX::CaeFem::MeshGeometry>(
        control_part_of(geometry), [&](const TRX::CaeFem::MeshGeometry& o) { return o.geometry == geometry; });
    return g ? g->Tag() : 0;
}

tag_t SFOM_create_mesh_geometry(tag_t geometry) {
    if (tag_t g = SFOM_locate_mesh_geometry(geometry)) return g;
    auto* g = OM_create<TRX::CaeFem::MeshGeometry>(control_part_of(geometry));
    g->geometry = geometry;
    return g->Tag();
}

void SFOM_set_real_property(tag_t mesh_geometry, const std::string& name, double value) {
    auto* g = control_as<TRX::CaeFem::MeshGeometry>(mesh_geometry);
    if (!g) return;
    OM_note_modify(g);
    g->reals[name] = value;
    control_mark_meshes(g->geometry);
}

void SFOM_set_option_property(tag_t mesh_geometry, const std::string& name, const std::string& option) {
    auto* g = control_as<TRX::CaeFem::MeshGeometry>(mesh_geometry);
    if (!g) return;
    OM_note_modify(g);
    g->options[name] = option;
    control_mark_meshes(g->geometry);
}

bool SFOM_ask_real_property(tag_t mesh_geometry, const std::string& name, double* value) {
    const auto* g = control_as<TRX::CaeFem::MeshGeometry>(mesh_geometry);
    if (!g) return false;
    auto it = g->reals.find(name);
    if (it == g->reals.end()) return false;
    *value = it->second;
    return true;
}

bool SFOM_ask_option_property(tag_t mesh_geometry, const std::string& name, std::string* option) {
    const auto* g = control_as<TRX::CaeFem::MeshGeometry>(mesh_geometry);
    if (!g) return false;
    auto it = g->options.find(name);
    if (it == g->options.end()) return false;
    *option = it->second;
    return true;
}

bool SFEM_ask_edge_density_any(tag_t edge, SFOM_edge_density_t* out) {
    if (MESHCONTROL_ask_edge_density(MESHCONTROL_locate_edge_density(edge), out)) return true;
    const tag_t g = SFOM_locate_mesh_geometry(edge);
    double value = 0;
    std::string option;
    if (!SFOM_ask_real_property(g, SFOM_edge_density_property, &value) ||
        !SFOM_ask_option_property(g, SFOM_edge_density_option_property, &option))
        return false;
    if (option == SFOM_edge_density_options[0]) {
        *out = {0, 0, value, value};
        return true;
    }
    if (option == SFOM_edge_density_options[1] && value >= 1 && value <= 1e9) {
        *out = {1, static_cast<int>(value), 0, 0};
        return true;
    }
    return false;
}

double SFEM_edge_side_limit(tag_t edge) {
    SFOM_edge_density_t d{};
    if (!SFEM_ask_edge_density_any(edge, &d)) return 0;
    if (d.type == 0) return std::isfinite(d.size) && d.size > 0 ? d.size : 0;
    if (d.number < 1) return 0;
    return SFUTIL_edge_ask_length(edge) / d.number;
}

double SFEM_HPT_tolerance() { return 0.0001 * 1.0; }

tag_t SFEM_HPT_create_meshpoint(tag_t point, tag_t parent, const double xyz[3]) {
    auto* m = OM_create<TRX::CaeMesh::MeshPoint>(control_part_of(parent));
    std::copy(xyz, xyz + 3, m->xyz);
    m->parent = parent;
    m->point = point;
    return m->Tag();
}

tag_t SFEM_HPT_create_meshpoint_on_geometry(tag_t parent, const double xyz[3]) {
    return SFEM_HPT_create_meshpoint(parent, parent, xyz);
}

std::vector<tag_t> SFEM_HPT_ask_mgpnt_parents(tag_t hard_point) {
    std::vector<tag_t> out;
    if (const auto* m = control_as<TRX::CaeMesh::MeshPoint>(hard_point)) {
        if (TAG_ask_pointer_of_tag(m->parent)) out.push_back(m->parent);
        return out;
    }
    // A point of the FEM part, or of a design part the work part meshes.
    std::vector<tag_t> parts{control_part_of(hard_point)};
    if (CONTEXT_ask_work_part() != parts[0]) parts.push_back(CONTEXT_ask_work_part());
    for (tag_t part : parts)
        for (tag_t t : OM_ask_part_objects(part))
            if (const auto* m = control_as<TRX::CaeMesh::MeshPoint>(t); m && m->point == hard_point)
                if (TAG_ask_pointer_of_tag(m->parent) && std::find(out.begin(), out.end(), m->parent) == out.end())
                    out.push_back(m->parent);
    return out;
}
