// Nodes, elements and meshes: locating, asking, counting, and the id
// counters.
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/log.h"
#include "host/part/part_kind.h"
#include "host/sm/sm.h"
#include "host/sf/mesh.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

namespace {

using TRX::CaeFem::ElemCollector;

void misc_put(const std::vector<tag_t>& tags, int* count, tag_t** array) { CAEGEOM_hand_out(tags, count, array); }

// The FEM part of the work part (0 when it is none).
tag_t misc_fem() {
    tag_t work = CONTEXT_ask_work_part();
    return PART_is_fem_part(work) ? work : 0;
}

// The collectors of a mesh argument, or of every mesh of the FEM part for
// NULL_TAG.
std::vector<const ElemCollector*> misc_collectors(tag_t mesh) {
    std::vector<const ElemCollector*> out;
    if (mesh != NULL_TAG) {
        if (const ElemCollector* c = SFOM_collector_of(mesh)) out.push_back(c);
        return out;
    }
    for (tag_t r : SFOM_ask_mesh_recipes(misc_fem()))
        if (const ElemCollector* c = SFOM_collector_of(r)) out.push_back(c);
    return out;
}

size_t misc_node_count(const ElemCollector* c) { return c && c->mesh ? c->mesh->node_count() : 0; }
size_t misc_element_count(const ElemCollector* c) { return c && c->mesh ? c->mesh->element_count() : 0; }

// The id searches' common checks and the search.
int misc_by_id(const char* name, int num_ids, const int* ids, int* count, tag_t** out, bool nodes) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ids != nullptr, 3);
    ZY_CHECK_ARG(num_ids >= 0, 2);
    ZY_CHECK_ARG(count != nullptr, 4);
    ZY_CHECK_ARG(out != nullptr, 5);
    ZY_TRY {
        if (!misc_fem()) {
            HOST_log_printf("Work part must be FEM part in %s\n", name);
            return ZY_ERR_NO_PART;
        }
        *count = 0;
        *out = nullptr;
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        std::vector<tag_t> found = nodes ? SFOM_locate_nodes_by_id(misc_fem(), std::vector<int>(ids, ids + num_ids))
                                         : SFOM_locate_elements_by_id(misc_fem(), std::vector<int>(ids, ids + num_ids));
        misc_put(found, count, out);
        return 0;
    }
    ZY_CATCH;
}

// The exports that list the nodes or elements of one object: the checks,
// the work-part check, NULL_TAG refused when `null_refused`, the list.
template <class F>
int misc_list(tag_t object, int* count, tag_t** out, bool null_refused, F list) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(out != nullptr, 3);
    *count = 0;
    *out = nullptr;
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        if (null_refused && object == NULL_TAG) return SF_ERR_null_tag;
        misc_put(list(), count, out);
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_SF_locate_all_meshes(zy_tag_t geometry, int* count, zy_tag_t** meshes) {
    ZY_TRACE("ZY_SF_locate_all_meshes");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    *count = 0;
    ZY_CHECK_ARG(meshes != nullptr, 3);
    *meshes = nullptr;
    ZY_TRY {
        if (geometry != NULL_TAG && !TAG_ask_pointer_of_tag(geometry))
            return CAEGEOM_ERR_not_cae;
        misc_put(SFOM_locate_mesh(geometry, 4), count, meshes);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_locate_element(zy_tag_t mesh, int* count, zy_tag_t** elements) {
    ZY_TRACE("ZY_SF_locate_element");
    return misc_list(mesh, count, elements, true, [&] {
        std::vector<tag_t> out;
        if (const ElemCollector* c = SFOM_collector_of(mesh))
            for (size_t i = 0; i < misc_element_count(c); ++i) out.push_back(SFOM_element_tag(*c, static_cast<int>(i)));
        return out;
    });
}

ZY_API(cpe) int ZY_SF_locate_nodes_on_element(zy_tag_t element, int* count, zy_tag_t** nodes) {
    ZY_TRACE("ZY_SF_locate_nodes_on_element");
    return misc_list(element, count, nodes, true, [&] {
        const TRX::CaeFem::FeElement& e = SFOM_ask_element(element);
        const ElemCollector& c = *SFOM_collector_of(e.collector);
        const int npe = e.mesh->nodes_per_element;
        std::vector<tag_t> out;
        for (int k = 0; k < npe; ++k)
            out.push_back(SFOM_node_tag(c, e.mesh->element_nodes[static_cast<size_t>(e.index * npe + k)]));
        return out;
    });
}

ZY_API(cpe) int ZY_SF_locate_nodes_on_mesh(zy_tag_t mesh, int* count, zy_tag_t** nodes) {
    ZY_TRACE("ZY_SF_locate_nodes_on_mesh");
    return misc_list(mesh, count, nodes, false, [&] {
        if (mesh == NULL_TAG) return SFOM_iterate_nodes(misc_fem(), nullptr);
        const ElemCollector* c = SFOM_collector_of(mesh);
        if (!c) return std::vector<tag_t>();
        // The filter lives in the host's memory for the search alone.
        struct Release {
            void operator()(TRX::CaeFem::NodeUsedByECFilter* f) const {
                f->~NodeUsedByECFilter();
                SM_free(f);
            }
        };
        std::unique_ptr<TRX::CaeFem::NodeUsedByECFilter, Release> filter(
            new (SM_alloc(sizeof(TRX::CaeFem::NodeUsedByECFilter))) TRX::CaeFem::NodeUsedByECFilter(c->Tag()));
        return SFOM_iterate_nodes(c->OwningPart(), filter.get());
    });
}

ZY_API(cpe) int ZY_SF_locate_element_by_id(zy_tag_t mesh, int num_ids, int* ids, int* count, zy_tag_t** elements) {
    ZY_TRACE("ZY_SF_locate_element_by_id");
    (void)mesh;  // ids are unique in the FEM part: the mesh narrows nothing
    return misc_by_id("ZY_SF_locate_element_by_id", num_ids, ids, count, elements, false);
}

ZY_API(cpe) int ZY_SF_locate_node_by_id(zy_tag_t mesh, int num_ids, int* ids, int* count, zy_tag_t** nodes) {
    ZY_TRACE("ZY_SF_locate_node_by_id");
    (void)mesh;  // the mesh does not narrow the search
    return misc_by_id("ZY_SF_locate_node_by_id", num_ids, ids, count, nodes, true);
}

ZY_API(cpe) int ZY_SF_ask_element(zy_tag_t element, int* number, int* adaptivity, int* dimension, int* element_type) {
    ZY_TRACE("ZY_SF_ask_element");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(number != nullptr, 2);
    ZY_CHECK_ARG(adaptivity != nullptr, 3);
    ZY_CHECK_ARG(dimension != nullptr, 4);
    ZY_CHECK_ARG(element_type != nullptr, 5);
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        if (element == NULL_TAG) return SF_ERR_null_tag;
        const TRX::CaeFem::FeElement& e = SFOM_ask_element(element);
        *number = e.mesh->element_ids[static_cast<size_t>(e.index)];
        *adaptivity = 0;
        *dimension = SFOM_dimension_of_type(e.mesh->element_type);
        *element_type = e.mesh->element_type;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_element_edges(zy_tag_t element, int* count, zy_tag_t** first, zy_tag_t** second,
                                        zy_tag_t** mid) {
    if (count) *count = 0;
    if (first) *first = nullptr;
    if (second) *second = nullptr;
    if (mid) *mid = nullptr;
    ZY_TRACE("ZY_SF_ask_element_edges");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count && first && second && mid, 2);
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        if (element == NULL_TAG) return SF_ERR_null_tag;
        const TRX::CaeFem::FeElement& e = SFOM_ask_element(element);
        const ElemCollector& c = *SFOM_collector_of(e.collector);
        const int npe = e.mesh->nodes_per_element;
        const int* en = &e.mesh->element_nodes[static_cast<size_t>(e.index * npe)];
        std::vector<tag_t> a, b, m;
        const std::vector<SFOM_element_side> sides = SFOM_sides_of_type(e.mesh->element_type);
        bool mids = false;
        for (const SFOM_element_side& s : sides) mids = mids || s.mid >= 0;
        for (const SFOM_element_side& s : sides) {
            a.push_back(SFOM_node_tag(c, en[s.first]));
            b.push_back(SFOM_node_tag(c, en[s.second]));
            if (mids) m.push_back(s.mid >= 0 ? SFOM_node_tag(c, en[s.mid]) : NULL_TAG);
        }
        int n = 0;
        misc_put(a, &n, first);
        misc_put(b, &n, second);
        if (mids) misc_put(m, &n, mid);
        *count = static_cast<int>(a.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_node(zy_tag_t node, int* number, int* boundary_type, int* mid_node_type,
                               double coordinates[3]) {
    ZY_TRACE("ZY_SF_ask_node");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(number != nullptr, 2);
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        if (node == NULL_TAG) return SF_ERR_null_tag;
        const TRX::CaeFem::FeNode& n = SFOM_ask_node(node);
        const size_t i = static_cast<size_t>(n.index);
        *number = n.mesh->node_ids[i];
        if (boundary_type) {
            const tag_t g = n.mesh->node_geometry[i];
            *boundary_type = OM_cast<TRX::CAEGEOM_edge>(TAG_ask_pointer_of_tag(g)) ||
                                     OM_cast<TRX::CAEGEOM_vertex>(TAG_ask_pointer_of_tag(g))
                                 ? 1
                                 : 0;
        }
        if (mid_node_type) {
            // A midside node is one that no element has as a corner.
            const int npe = n.mesh->nodes_per_element;
            const int corners = SFOM_corners_of_type(n.mesh->element_type);
            bool corner = false;
            for (size_t e = 0; e < n.mesh->element_count() && !corner; ++e)
                for (int k = 0; k < corners; ++k)
                    if (n.mesh->element_nodes[e * static_cast<size_t>(npe) + static_cast<size_t>(k)] == n.index) corner = true;
            *mid_node_type = corner ? 0 : 1;
        }
        if (coordinates)
            for (int k = 0; k < 3; ++k) coordinates[k] = n.mesh->xyz[3 * i + static_cast<size_t>(k)];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_node_pgeoms(zy_tag_t node, int* count, zy_tag_t** geometry, int** classes) {
    ZY_TRACE("ZY_SF_ask_node_pgeoms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    *count = 0;
    if (geometry) *geometry = nullptr;
    if (classes) *classes = nullptr;
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        const TRX::CaeFem::FeNode& n = SFOM_ask_node(node);
        const tag_t g = n.mesh->node_geometry[static_cast<size_t>(n.index)];
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(g);
        if (!o) return 0;
        std::vector<tag_t> tags;
        std::vector<int> kinds;
        if (OM_cast<TRX::CAEGEOM_vertex>(o)) {
            tags = CAEAPP_vertex_ask_cae_edges(g);
            kinds.assign(tags.size(), 6);
        } else {
            tags.push_back(g);
            kinds.push_back(OM_cast<TRX::CAEGEOM_edge>(o) ? 6 : OM_cast<TRX::CAEGEOM_face>(o) ? 7 : 8);
        }
        if (geometry) misc_put(tags, count, geometry);
        *count = static_cast<int>(tags.size());
        if (classes && !kinds.empty()) {
            *classes = static_cast<int*>(SM_alloc(kinds.size() * sizeof(int)));
            std::copy(kinds.begin(), kinds.end(), *classes);
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_count_nodes(zy_tag_t mesh, int* count) {
    ZY_TRACE("ZY_SF_count_nodes");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    *count = 0;
    ZY_TRY {
        size_t n = 0;
        for (const ElemCollector* c : misc_collectors(mesh)) n += misc_node_count(c);
        *count = static_cast<int>(n);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_count_elements(zy_tag_t mesh, int* count) {
    if (count) *count = 0;
    ZY_TRACE("ZY_SF_count_elements");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        size_t n = 0;
        for (const ElemCollector* c : misc_collectors(mesh)) n += misc_element_count(c);
        *count = static_cast<int>(n);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_reset_element_ids(int value) {
    ZY_TRACE("ZY_SF_reset_element_ids");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!misc_fem()) {
            HOST_log_printf("Work part must be FEM part in ZY_SF_reset_element_ids\n");
            return ZY_ERR_NO_PART;
        }
        SFUTIL_reset_element_id(misc_fem(), value);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_reset_node_ids(int value) {
    ZY_TRACE("ZY_SF_reset_node_ids");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!misc_fem()) {
            HOST_log_printf("Work part must be FEM part in ZY_SF_reset_node_ids\n");
            return 0;
        }
        SFUTIL_reset_node_id(misc_fem(), value);
        return 0;
    }
    ZY_CATCH;
}
