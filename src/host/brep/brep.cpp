// The B-rep layer's side of bodies: a body read as a tree, the geometry of
// a node read from a body, a tree made into a body, a body healed (the
// BREP_HEAL feature kind), the class of an edge.
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "host/brep/brep_internal.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/ki/ki.h"
#include "host/kernel/topology.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"

using BREP::NodeInfo;
using BREP::States;

namespace {

// --- A body read as a tree ---------------------------------------------------------

// Blocks made by one read, freed again when the read fails half-way.
struct BrepReadBlocks {
    std::vector<void*> made;
    bool kept = false;
    ~BrepReadBlocks() {
        if (kept) return;
        for (void* p : made) {
            auto* n = static_cast<ZY_BREP_topology_s*>(p);
            if (BREP::is_node(p)) BREP::detach(n, nullptr);
        }
        for (void* p : made) BREP::free_block(p);
    }
};

ZY_BREP_topology_s* brep_read_node(BrepReadBlocks* rb, int cls, const NodeInfo& info, int count, int* next_id) {
    ZY_BREP_topology_s* n = BREP::alloc_node(info);
    rb->made.push_back(n);
    n->topo_class = static_cast<ZY_BREP_topology_class_t>(cls);
    n->identifier = (*next_id)++;
    n->num_children = count;
    if (count > 0) {
        n->children =
            static_cast<ZY_BREP_topology_s**>(BREP::alloc_block(static_cast<size_t>(count) * sizeof(void*)));
        rb->made.push_back(n->children);
    }
    return n;
}

TRX::SolidBody* brep_solid_body(tag_t tag) { return OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(tag)); }

bool brep_read_bspline(const ZY_BREP_options_s* o) { return o && (o->read & ZY_BREP_READ_BSPLINE); }

// The geometry of a node read from a body, as the body has it now; false
// when the node was not read from a body or its body changed since.
bool brep_node_geometry(const ZY_BREP_topology_s* node, bool bspline, KN::BrepGeometry* g, bool* reversed) {
    const NodeInfo* info = BREP::node_info(node);
    if (!info) return false;
    TRX::SolidBody* b = brep_solid_body(info->body);
    if (!b || b->shape.IsNull() || b->shape.Id() != info->shape_id) return false;
    *reversed = false;
    switch (node->topo_class) {
    case ZY_BREP_CLASS_FACE:
        *g = KN::brep_face_geometry(b->shape, info->index, bspline, reversed);
        break;
    case ZY_BREP_CLASS_EDGE:
        *g = KN::brep_edge_geometry(b->shape, info->index, bspline);
        break;
    case ZY_BREP_CLASS_VERTEX:
        *g = KN::BrepGeometry();
        g->kind = KN::brep_point;
        KN::vertex_point(KN::topology(b->shape), info->index, g->origin);
        break;
    default:
        *g = KN::BrepGeometry();
    }
    return true;
}

bool brep_carries_geometry(int cls) {
    return cls == ZY_BREP_CLASS_FACE || cls == ZY_BREP_CLASS_EDGE || cls == ZY_BREP_CLASS_VERTEX;
}

// --- A tree into the kernel's records ------------------------------------------------

KN::BrepModel brep_tree_model(const ZY_BREP_topology_s* root) {
    KN::BrepModel m;
    std::unordered_map<const ZY_BREP_topology_s*, int> faces, edges, vertices;
    auto vertex = [&](const ZY_BREP_topology_s* v) {
        auto [it, added] = vertices.emplace(v, static_cast<int>(m.vertices.size()));
        if (added) {
            KN::BrepVertex bv;
            std::memcpy(bv.point, v->geometry->origin, sizeof bv.point);
            m.vertices.push_back(bv);
        }
        return it->second;
    };
    // Edges whose curve runs against them: their vertices and fins turned.
    auto edge = [&](const ZY_BREP_topology_s* e) {
        auto [it, added] = edges.emplace(e, static_cast<int>(m.edges.size()));
        if (added) {
            KN::BrepEdge be;
            be.curve = BREP::attached_geometry(e);
            if (e->num_children >= 1) be.vertices[0] = vertex(e->children[0]);
            if (e->num_children >= 1) be.vertices[1] = vertex(e->children[e->num_children - 1]);
            if (e->geometry && e->geometry_sense == ZY_BREP_ORIENTATION_REVERSED)
                std::swap(be.vertices[0], be.vertices[1]);
            m.edges.push_back(be);
        }
        return it->second;
    };
    for (int s = 0; s < root->num_children; ++s) {
        const ZY_BREP_topology_s* shell = root->children[s];
        KN::BrepShell bs;
        for (int f = 0; f < shell->num_children; ++f) {
            const ZY_BREP_topology_s* face = shell->children[f];
            KN::BrepFace bf;
            bf.surface = BREP::attached_geometry(face);
            bf.reversed = (face->orientation == ZY_BREP_ORIENTATION_REVERSED) !=
                          (face->geometry_sense == ZY_BREP_ORIENTATION_REVERSED);
            for (int l = 0; l < face->num_children; ++l) {
                const ZY_BREP_topology_s* loop = face->children[l];
                KN::BrepLoop bl;
                for (int k = 0; k < loop->num_children; ++k) {
                    const ZY_BREP_topology_s* fin = loop->children[k];
                    const ZY_BREP_topology_s* e = fin->children[0];
                    const bool turned = e->geometry && e->geometry_sense == ZY_BREP_ORIENTATION_REVERSED;
                    bl.fins.push_back({edge(e), (fin->orientation == ZY_BREP_ORIENTATION_REVERSED) != turned});
                }
                bf.loops.push_back(std::move(bl));
            }
            faces.emplace(face, static_cast<int>(m.faces.size()));
            bs.faces.push_back(static_cast<int>(m.faces.size()));
            m.faces.push_back(std::move(bf));
        }
        m.shells.push_back(std::move(bs));
    }
    return m;
}

// --- Healing as a feature -------------------------------------------------------------

struct BrepHealData : TRX::FeatureData {
    int option = 0;
    double tolerance = 0;
};

KN::Result brep_heal_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const auto* d = dynamic_cast<const BrepHealData*>(f.data.get());
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("brep", __LINE__, FEAT_ERR_no_kernel_body, "the healed body is not built");
    return KN::brep_heal(*shape, d->tolerance, d->option);
}

void brep_heal_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const BrepHealData&>(data);
    out.PutI32(d.option);
    out.PutF64(d.tolerance);
}

TRX::FeatureDataPtr brep_heal_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<BrepHealData>();
    d->option = in.GetI32();
    d->tolerance = in.GetF64();
    if (d->option & ~(KN::kBrepHealFix | KN::kBrepHealSew | KN::kBrepHealUnify) || !(d->tolerance > 0) ||
        !std::isfinite(d->tolerance))
        return nullptr;
    return d;
}

const bool brep_heal_registered = [] {
    FeatureKind k;
    k.type = BREP_heal_feature_type;
    k.output = feature_output_modify;
    k.build = brep_heal_build;
    k.write = brep_heal_write;
    k.read = brep_heal_read;
    FEAT_register_kind(k);
    return true;
}();

}  // namespace

int PX_BREP_ask_topology(tag_t object, const ZY_BREP_options_s* options, ZY_BREP_topology_s** topology,
                         PX_BREP_state_s** states) {
    *states = nullptr;
    TRX::SolidBody* b = brep_solid_body(object);
    if (!b) return ZY_BREP_ERR_not_a_body;
    if (b->shape.IsNull()) return ZY_BREP_ERR_no_kernel_body;
    const KN::BodyKind kind = b->shape.Kind();
    if (kind != KN::body_solid && kind != KN::body_sheet) return ZY_BREP_ERR_not_a_body;
    const bool geometry = options && (options->read & ZY_BREP_READ_GEOMETRY);
    const KN::BrepModel m = KN::brep_read(b->shape, brep_read_bspline(options));
    const TOPO_body& tb = TOPO_ask_body(object);
    const uint64_t id = b->shape.Id();
    BrepReadBlocks rb;
    int next_id = 1;
    ZY_BREP_topology_s* root =
        brep_read_node(&rb, ZY_BREP_CLASS_BODY, {object, 0, id}, static_cast<int>(m.shells.size()), &next_id);
    root->tag = object;
    root->kernel_tag = TOPO_ask_kernel_tag(object);
    std::vector<ZY_BREP_topology_s*> vertices(m.vertices.size(), nullptr), edges(m.edges.size(), nullptr);
    auto vertex = [&](int k) {
        if (!vertices[k]) {
            vertices[k] = brep_read_node(&rb, ZY_BREP_CLASS_VERTEX, {object, k, id}, 0, &next_id);
            if (geometry) {
                KN::BrepGeometry g;
                g.kind = KN::brep_point;
                std::memcpy(g.origin, m.vertices[k].point, sizeof g.origin);
                BREP::attach(vertices[k], g, ZY_BREP_ORIENTATION_FORWARD);
            }
        }
        return vertices[k];
    };
    auto edge = [&](int k) {
        if (!edges[k]) {
            const KN::BrepEdge& e = m.edges[k];
            const int count = e.vertices[0] < 0 ? 0 : 2;
            ZY_BREP_topology_s* n = brep_read_node(&rb, ZY_BREP_CLASS_EDGE, {object, k, id}, count, &next_id);
            edges[k] = n;
            if (k < static_cast<int>(tb.edges.size())) {
                n->tag = tb.edges[k];
                n->kernel_tag = TOPO_ask_kernel_tag(n->tag);
            }
            if (count == 2) {
                n->children[0] = vertex(e.vertices[0]);
                n->children[1] = vertex(e.vertices[1]);
            }
            if (geometry) BREP::attach(n, e.curve, ZY_BREP_ORIENTATION_FORWARD);
        }
        return edges[k];
    };
    for (size_t s = 0; s < m.shells.size(); ++s) {
        const KN::BrepShell& bs = m.shells[s];
        ZY_BREP_topology_s* shell =
            brep_read_node(&rb, ZY_BREP_CLASS_SHELL, {object, static_cast<int>(s), id}, static_cast<int>(bs.faces.size()),
                      &next_id);
        root->children[s] = shell;
        for (size_t i = 0; i < bs.faces.size(); ++i) {
            const int k = bs.faces[i];
            const KN::BrepFace& f = m.faces[k];
            ZY_BREP_topology_s* face =
                brep_read_node(&rb, ZY_BREP_CLASS_FACE, {object, k, id}, static_cast<int>(f.loops.size()), &next_id);
            shell->children[i] = face;
            face->orientation = f.reversed ? ZY_BREP_ORIENTATION_REVERSED : ZY_BREP_ORIENTATION_FORWARD;
            if (k < static_cast<int>(tb.faces.size())) {
                face->tag = tb.faces[k];
                face->kernel_tag = TOPO_ask_kernel_tag(face->tag);
            }
            if (geometry) BREP::attach(face, f.surface, ZY_BREP_ORIENTATION_FORWARD);
            for (size_t l = 0; l < f.loops.size(); ++l) {
                const KN::BrepLoop& bl = f.loops[l];
                ZY_BREP_topology_s* loop = brep_read_node(&rb, ZY_BREP_CLASS_LOOP, {object, -1, id},
                                                     static_cast<int>(bl.fins.size()), &next_id);
                face->children[l] = loop;
                for (size_t j = 0; j < bl.fins.size(); ++j) {
                    ZY_BREP_topology_s* fin = brep_read_node(&rb, ZY_BREP_CLASS_FIN, {object, -1, id}, 1, &next_id);
                    loop->children[j] = fin;
                    fin->orientation =
                        bl.fins[j].reversed ? ZY_BREP_ORIENTATION_REVERSED : ZY_BREP_ORIENTATION_FORWARD;
                    fin->children[0] = edge(bl.fins[j].edge);
                }
            }
        }
    }
    rb.kept = true;
    *topology = root;
    return 0;
}

int PX_BREP_ask_geometry(const ZY_BREP_topology_s* topology, const ZY_BREP_options_s* options,
                         ZY_BREP_mapping_s* mapping, ZY_BREP_geometry_s* geometry, ZY_BREP_orientation_t* orientation,
                         PX_BREP_state_s** states) {
    States st;
    const bool bspline = brep_read_bspline(options);
    KN::BrepGeometry g;
    bool reversed = false;
    if (!brep_node_geometry(topology, bspline, &g, &reversed)) {
        st.add(ZY_BREP_STATE_NO_GEOMETRY, BREP::is_node(topology) ? topology : nullptr);
        *states = st.take();
        return ZY_BREP_ERR_not_read;
    }
    // The map first: nothing is handed out when a node of it fails.
    std::vector<const ZY_BREP_topology_s*> nodes;
    std::vector<KN::BrepGeometry> geoms;
    std::vector<bool> senses;
    if (mapping) {
        const BREP::Walk w = BREP::walk(topology, false, &st);
        for (const ZY_BREP_topology_s* n : w.order) {
            if (!BREP::is_node(n) || !brep_carries_geometry(n->topo_class)) continue;
            KN::BrepGeometry ng;
            bool r = false;
            if (!brep_node_geometry(n, bspline, &ng, &r)) {
                st.add(ZY_BREP_STATE_NO_GEOMETRY, n);
                *states = st.take();
                return ZY_BREP_ERR_not_read;
            }
            nodes.push_back(n);
            geoms.push_back(std::move(ng));
            senses.push_back(r);
        }
    }
    BREP::fill_record(g, geometry);
    *orientation = !brep_carries_geometry(topology->topo_class) ? ZY_BREP_ORIENTATION_NONE
                   : reversed                              ? ZY_BREP_ORIENTATION_REVERSED
                                                           : ZY_BREP_ORIENTATION_FORWARD;
    if (mapping) {
        std::memset(mapping, 0, sizeof *mapping);
        mapping->count = static_cast<int>(nodes.size());
        if (!nodes.empty()) {
            mapping->nodes = static_cast<ZY_BREP_topology_s**>(SM_alloc(nodes.size() * sizeof(void*)));
            mapping->geometries =
                static_cast<ZY_BREP_geometry_s*>(SM_alloc(nodes.size() * sizeof(ZY_BREP_geometry_s)));
            mapping->orientations =
                static_cast<ZY_BREP_orientation_t*>(SM_alloc(nodes.size() * sizeof(ZY_BREP_orientation_t)));
            for (size_t i = 0; i < nodes.size(); ++i) {
                mapping->nodes[i] = const_cast<ZY_BREP_topology_s*>(nodes[i]);
                BREP::fill_record(geoms[i], &mapping->geometries[i]);
                mapping->orientations[i] = senses[i] ? ZY_BREP_ORIENTATION_REVERSED : ZY_BREP_ORIENTATION_FORWARD;
            }
        }
    }
    *states = st.take();
    return 0;
}

int PX_BREP_make_body(ZY_BREP_topology_s* topology, tag_t* body, PX_BREP_state_s** states) {
    States st;
    BREP::validate(topology, &st);
    if (st.errors()) {
        *states = st.take();
        return ZY_BREP_ERR_invalid_topology;
    }
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) ERROR_raise("brep", __LINE__, 630018, "There is no active part");
    KN::Result made;
    try {
        made = KN::brep_make(brep_tree_model(topology), 0);
    } catch (const TRX::Error::Exception&) {
        st.add(ZY_BREP_STATE_NOT_MADE, nullptr);
        *states = st.take();
        return ZY_BREP_ERR_not_made;
    }
    *body = ES_create_solid_body(part, made.body);
    *states = st.take();
    return 0;
}

int PX_BREP_ask_kernel_tag(tag_t body) {
    TRX::SolidBody* b = brep_solid_body(body);
    if (!b || b->shape.IsNull()) return 0;
    return TOPO_ask_kernel_tag(body);
}

int PX_BREP_heal_body(int kernel_tag, int option, double tolerance, PX_BREP_state_s** states) {
    States st;
    *states = nullptr;
    const tag_t body = TOPO_ask_object_of_kernel_tag(kernel_tag);
    if (!brep_solid_body(body)) return ZY_BREP_ERR_no_kernel_body;
    auto d = std::make_shared<BrepHealData>();
    d->option = option == 0 ? KN::kBrepHealFix : option;
    d->tolerance = tolerance;
    FEAT_record* f = nullptr;
    const int rc = FEAT_create_tool_feature(BREP_heal_feature_type, 1, body, d, {}, {}, &f);
    if (rc != 0) st.add(ZY_BREP_STATE_NOT_MADE, nullptr);
    *states = st.take();
    return rc;
}

int PX_BREP_ask_edge_class(const ZY_BREP_topology_s* topology, int* class_1, int* class_2) {
    const NodeInfo* info = BREP::node_info(topology);
    if (!info || topology->topo_class != ZY_BREP_CLASS_EDGE) return ZY_BREP_ERR_not_read;
    TRX::SolidBody* b = brep_solid_body(info->body);
    if (!b || b->shape.IsNull() || b->shape.Id() != info->shape_id) return ZY_BREP_ERR_not_read;
    const KN::Topology t = KN::topology(b->shape);
    *class_1 = KN::edge_convexity(t, info->index);
    *class_2 = KN::brep_edge_geometry(b->shape, info->index, false).kind;
    return 0;
}
