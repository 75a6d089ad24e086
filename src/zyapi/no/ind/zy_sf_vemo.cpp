// Mesh geometry queries: the geometry of a mesh, meshes on geometry, nodes
// on geometry, and the dimension and element type of a mesh.
#include <algorithm>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/sf/mesh.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

namespace {

void vemo_put(const std::vector<tag_t>& tags, int* count, tag_t** array) { CAEGEOM_hand_out(tags, count, array); }

// The element type of a mesh argument's collector (0 without a mesh);
// 1105004 for an object that is no mesh.
int vemo_element_type(tag_t mesh, int* type) {
    const TRX::CaeFem::ElemCollector* c = SFOM_collector_of(mesh);
    if (!c) return ZY_ERR_ARG_1;
    *type = c->mesh ? c->mesh->element_type
                    : OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(c->recipe))
                          ? OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(c->recipe))->element_type
                          : 0;
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_SF_ask_geom_data(zy_tag_t mesh, int usage, int* count, zy_tag_t** geometry) {
    ZY_TRACE("ZY_SF_ask_geom_data");
    (void)usage;  // every usage of a recipe's geometry is its meshed faces
    ZY_CHECK_INIT();
    if (mesh == NULL_TAG) return -1;
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(geometry != nullptr, 4);
    *count = 0;
    *geometry = nullptr;
    ZY_TRY {
        const auto* r = OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(SFOM_recipe_of(mesh)));
        if (!r || r->kind == 0) return SF_ERR_recipe_not_found;
        vemo_put(r->geometry, count, geometry);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_find_mesh(zy_tag_t geometry, int dimension, int* count, zy_tag_t** meshes) {
    ZY_TRACE("ZY_SF_find_mesh");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(meshes != nullptr, 4);
    *count = 0;
    *meshes = nullptr;
    ZY_TRY {
        zy::sf::FemEnvironment env;
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        if (dimension < 0 || dimension > 3) dimension = 4;
        if (geometry != NULL_TAG && !TAG_ask_pointer_of_tag(geometry)) return CAEGEOM_ERR_not_cae;
        vemo_put(SFOM_locate_mesh(geometry, dimension), count, meshes);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_locate_nodes_on_geometry(zy_tag_t geometry, int node_switch, int* count, zy_tag_t** nodes) {
    ZY_TRACE("ZY_SF_locate_nodes_on_geometry");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(nodes != nullptr, 4);
    *count = 0;
    *nodes = nullptr;
    ZY_TRY {
        const int mapped = node_switch == 0 || node_switch == 1 ? node_switch : 2;
        vemo_put(SFOM_locate_nodes_on_geometry(geometry, mapped), count, nodes);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_mesh_dimension(zy_tag_t mesh, int* dimension) {
    ZY_TRACE("ZY_SF_ask_mesh_dimension");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(dimension != nullptr, 2);
    ZY_TRY {
        zy::sf::FemEnvironment env;
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        int type = 0;
        if (int rc = vemo_element_type(mesh, &type)) return rc;
        *dimension = SFOM_dimension_of_type(type);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_dom_elm_type(zy_tag_t mesh, int* element_type) {
    ZY_TRACE("ZY_SF_ask_dom_elm_type");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(element_type != nullptr, 2);
    ZY_TRY {
        zy::sf::FemEnvironment env;
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        return vemo_element_type(mesh, element_type);
    }
    ZY_CATCH;
}
