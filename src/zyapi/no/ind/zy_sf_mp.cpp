// Partition of a body of the idealized part, and mesh validation into the
// caller's error container.
#include <vector>

#include "host/sf/partition.h"
#include "host/sf/validate.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_list_internal.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

namespace {

int mp_partition(int option, int n_objects, const zy_tag_t* objects, zy_tag_t body, int* n_results,
                 zy_tag_t** results) {
    if (n_results) *n_results = 0;
    if (results) *results = nullptr;
    ZY_CHECK_INIT();
    int mark = 0;
    ZY_TRY {
        int type = 0, subtype = 0;
        RM_ask_entity_type_and_subtype(body, &type, &subtype);
        if (type != 70 && type != 197) return ZY_ERR_ARG_3;
        if (n_objects < 0 || (n_objects > 0 && !objects)) return ZY_ERR_ARG_2;
        for (int i = 0; i < n_objects; ++i) {
            RM_ask_entity_type_and_subtype(objects[i], &type, &subtype);
            if (type != 70 || objects[i] == body) return ZY_ERR_ARG_2;
        }
        zy::sf::FemEnvironment ideal(zy::sf::FemEnvironment::ideal);
        int status = 0;
        mark = UNDO_QV_set_mark(1, "Save Scenario (ZYAPI)", &status);
        std::vector<tag_t> pieces, tools;
        try {
            if (int rc = SF_MP_wrap_partition(option, objects, n_objects, body, &pieces, &tools)) status = rc;
        } catch (...) {
            if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
            throw;
        }
        if (n_results) *n_results = static_cast<int>(pieces.size());
        if (results && !pieces.empty()) *results = zy::make_tag_array(pieces);
        return status;
    }
    ZY_CATCH_LEVEL(3);
}

}  // namespace

ZY_API(cpe) int ZY_SF_partition_body(int num_objects, zy_tag_t* objects, zy_tag_t body, int* num_results,
                                     zy_tag_t** results) {
    ZY_TRACE("ZY_SF_partition_body");
    return mp_partition(1, num_objects, objects, body, num_results, results);
}

ZY_API(cp) int ZY_SF_partition_body_kz5(int option, int num_objects, zy_tag_t* objects, zy_tag_t body,
                                        int* num_results, zy_tag_t** results) {
    ZY_TRACE("ZY_SF_partition_body_kz5");
    return mp_partition(option, num_objects, objects, body, num_results, results);
}

ZY_API(cpe) int ZY_SF_validate_meshes(zy_tag_t* meshes, int num_meshes, int option,
                                      ZY_SF_mshvld_error_container_t* container) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SF_validate_meshes");
    ZY_CHECK_INIT();
    if (!container) return ZY_ERR_ARG_4;
    SF_MSHVLD_mesh_error_container_s host;
    SF_MSHVLD_init_mesh_error_container(&host);
    try {
        SF_MSHVLD_validate_meshes(num_meshes > 0 ? meshes : nullptr, meshes ? num_meshes : 0, option, &host);
        ZY_SF_mshvld_error_list_t* lists[6] = {&container->free_edges,         &container->coincident_nodes,
                                               &container->duplicate_elements, &container->inverted_elements,
                                               &container->elements_without_geometry, &container->unmeshed_faces};
        for (int i = 0; i < SF_MSHVLD_num_lists; ++i) {
            ZY_SF_mshvld_error_list_t& out = *lists[i];
            const SF_MSHVLD_list_t& in = host.lists[i];
            out.num_errors = 0;
            out.errors = nullptr;
            if (in.count <= 0) continue;
            auto* entries = static_cast<ZY_SF_mshvld_error_t*>(SM_alloc(static_cast<size_t>(in.count) * sizeof(ZY_SF_mshvld_error_t)));
            if (!entries) continue;
            int k = 0;
            for (SF_MSHVLD_node_t* n = LL_PTR_head(in); n && k < in.count; n = LL_PTR_next(n)) {
                const auto* e = static_cast<const SF_MSHVLD_error_t*>(LL_PTR_data(n));
                if (!e) continue;
                entries[k].object = e->object;
                entries[k].detail = e->detail;
                ++k;
            }
            out.num_errors = in.count;
            out.errors = entries;
        }
        SF_MSHVLD_clean_mesh_error_container(&host);
        return 0;
    } catch (const std::exception& e) {
        SF_MSHVLD_clean_mesh_error_container(&host);
        return zy::handle_exception(e, "zy_sf_mp", __LINE__, 3);
    }
}

ZY_API(cpe) void ZY_SF_init_mshvld_error_container(ZY_SF_mshvld_error_container_t* container) ZY_NO_FRAME {
    ::zy::TraceScope zy_claim_("ZY_SF_init_mshvld_error_container", false);
    if (!container) return;
    for (ZY_SF_mshvld_error_list_t* l :
         {&container->free_edges, &container->coincident_nodes, &container->duplicate_elements,
          &container->inverted_elements, &container->elements_without_geometry, &container->unmeshed_faces})
        *l = ZY_SF_mshvld_error_list_t{0, nullptr};
}

ZY_API(cpe) void ZY_SF_clean_mshvld_error_container(ZY_SF_mshvld_error_container_t* container) ZY_NO_FRAME {
    ::zy::TraceScope zy_claim_("ZY_SF_clean_mshvld_error_container", false);
    if (!container) return;
    for (ZY_SF_mshvld_error_list_t* l :
         {&container->free_edges, &container->coincident_nodes, &container->duplicate_elements,
          &container->inverted_elements, &container->elements_without_geometry, &container->unmeshed_faces}) {
        if (!l->errors) continue;
        SM_free(l->errors);
        l->errors = nullptr;
        l->num_errors = 0;
    }
}
