#include "host/sf/validate.h"

#include <algorithm>
#include <map>
#include <set>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/sf/mesh.h"
#include "host/sf/shape_check.h"

namespace {

using TRX::CaeFem::ElemCollector;
using TRX::CaeFem::MeshData;

// Appends to the lists in order, each kept with where its next node goes
// (after what the container already held), so no append walks a list.
struct ValidateLists {
    SF_MSHVLD_list_t* lists;
    SF_MSHVLD_node_t** ends[SF_MSHVLD_num_lists];
    explicit ValidateLists(SF_MSHVLD_list_t* l) : lists(l) {
        for (int i = 0; i < SF_MSHVLD_num_lists; ++i)
            for (ends[i] = &lists[i].head; *ends[i];) ends[i] = &(*ends[i])->next;
    }
    void push(int list, tag_t object, int detail) {
        *ends[list] = new SF_MSHVLD_node_t{new SF_MSHVLD_error_t{object, detail}, nullptr};
        ends[list] = &(*ends[list])->next;
        ++lists[list].count;
    }
};

}  // namespace

void SF_MSHVLD_init_mesh_error_container(SF_MSHVLD_mesh_error_container_s* container) {
    for (SF_MSHVLD_list_t& l : container->lists) l = SF_MSHVLD_list_t{0, nullptr};
}

void SF_MSHVLD_clean_mesh_error_container(SF_MSHVLD_mesh_error_container_s* container) {
    for (SF_MSHVLD_list_t& l : container->lists) {
        for (SF_MSHVLD_node_t* n = l.head; n;) {
            SF_MSHVLD_node_t* next = n->next;
            delete n->data;
            delete n;
            n = next;
        }
        l = SF_MSHVLD_list_t{0, nullptr};
    }
}

SF_MSHVLD_node_t* LL_PTR_head(const SF_MSHVLD_list_t& list) { return list.head; }
void* LL_PTR_data(const SF_MSHVLD_node_t* node) { return node->data; }
SF_MSHVLD_node_t* LL_PTR_next(const SF_MSHVLD_node_t* node) { return node->next; }

void SF_MSHVLD_validate_meshes(const tag_t* meshes, int n_meshes, int option,
                               SF_MSHVLD_mesh_error_container_s* container) {
    std::vector<tag_t> given;
    if (meshes && n_meshes > 0) {
        given.assign(meshes, meshes + n_meshes);
    } else {
        tag_t fem = CONTEXT_ask_work_part();
        if (PART_is_simulation_part(fem)) fem = PART__ask_cae_link_part(fem, "fem");
        if (PART_is_fem_part(fem)) given = SFOM_ask_mesh_recipes(fem);
    }
    std::vector<const ElemCollector*> collectors;
    for (tag_t m : given) {
        const ElemCollector* c = SFOM_collector_of(m);
        if (!c) ERROR_raise(__FILE__, __LINE__, 1765052, "object %u is no mesh", m);
        if (std::find(collectors.begin(), collectors.end(), c) == collectors.end()) collectors.push_back(c);
    }
    auto on = [&](int list) { return option == 0 || (option & (1 << list)) != 0; };
    ValidateLists lists(container->lists);
    std::vector<double> xyz;
    std::vector<std::pair<const ElemCollector*, int>> where;
    for (const ElemCollector* c : collectors) {
        if (!c->mesh) continue;
        const MeshData& m = *c->mesh;
        const size_t npe = static_cast<size_t>(m.nodes_per_element);
        const int corners = SFOM_corners_of_type(m.element_type) > 0 ? SFOM_corners_of_type(m.element_type)
                                                                      : static_cast<int>(npe);
        auto element = [&](size_t e) { return SFOM_element_tag(*c, static_cast<int>(e)); };
        xyz.insert(xyz.end(), m.xyz.begin(), m.xyz.end());
        for (size_t i = 0; i < m.node_count(); ++i) where.push_back({c, static_cast<int>(i)});
        // Free shell edges.
        if (on(0) && SFOM_dimension_of_type(m.element_type) == 2) {
            const std::vector<SFOM_element_side> sides = SFOM_sides_of_type(m.element_type);
            std::map<std::pair<int, int>, int> uses;
            auto key = [&](size_t e, const SFOM_element_side& s) {
                const int a = m.element_nodes[e * npe + static_cast<size_t>(s.first)];
                const int b = m.element_nodes[e * npe + static_cast<size_t>(s.second)];
                return std::make_pair(std::min(a, b), std::max(a, b));
            };
            for (size_t e = 0; e < m.element_count(); ++e)
                for (const SFOM_element_side& s : sides) ++uses[key(e, s)];
            for (size_t e = 0; e < m.element_count(); ++e)
                for (size_t k = 0; k < sides.size(); ++k)
                    if (uses[key(e, sides[k])] == 1) lists.push(0, element(e), static_cast<int>(k));
        }
        // Duplicate elements.
        if (on(2)) {
            std::map<std::vector<int>, size_t> seen;
            for (size_t e = 0; e < m.element_count(); ++e) {
                std::vector<int> corner_set(m.element_nodes.begin() + static_cast<long>(e * npe),
                                            m.element_nodes.begin() + static_cast<long>(e * npe) + corners);
                std::sort(corner_set.begin(), corner_set.end());
                auto [it, fresh] = seen.emplace(corner_set, e);
                if (!fresh) lists.push(2, element(e), static_cast<int>(element(it->second)));
            }
        }
        // Inverted elements and elements without geometry.
        std::vector<double> pts;
        for (size_t e = 0; e < m.element_count(); ++e) {
            if (on(3)) {
                SFMC_element_points(m, e, &pts);
                double zero = 0;
                if (SFMC_measure(SFMC_jacobian_zero, m.element_type, pts.data(), static_cast<int>(npe), 0, &zero) == 0 &&
                    zero < 0)
                    lists.push(3, element(e), m.element_ids[e]);
            }
            if (on(4)) {
                bool any = false;
                for (size_t k = 0; k < npe && !any; ++k)
                    any = m.node_geometry[static_cast<size_t>(m.element_nodes[e * npe + k])] != 0;
                if (!any) lists.push(4, element(e), static_cast<int>(npe));
            }
        }
        // Unmeshed faces.
        const tag_t recipe = SFOM_recipe_of(c->Tag());
        const auto* r = recipe ? OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(recipe)) : nullptr;
        if (on(5) && r && r->kind == 2) {
            const std::set<tag_t> used(m.node_geometry.begin(), m.node_geometry.end());
            for (tag_t face : r->geometry)
                if (!used.count(face)) lists.push(5, face, static_cast<int>(recipe));
        }
    }
    // Coincident nodes, across the meshes.
    if (on(1)) {
        const std::vector<int> of = SFMC_duplicate_points(xyz, 1e-4);
        for (size_t p = 0; p < of.size(); ++p) {
            if (of[p] < 0) continue;
            const auto& kept = where[static_cast<size_t>(of[p])];
            lists.push(1, SFOM_node_tag(*where[p].first, where[p].second),
                          static_cast<int>(SFOM_node_tag(*kept.first, kept.second)));
        }
    }
}
