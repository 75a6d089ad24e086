// Swept hexahedral meshes of prismatic CAE bodies.
#include "host/error/error.h"
#include "host/sf/hex_sweep.h"
#include "host/sf/mesh.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

ZY_API(cpe) int ZY_SF_create_swept_hex_mesh(zy_tag_t first, zy_tag_t second, unsigned char flag, double element_size,
                                            zy_tag_t* mesh) {
    ZY_TRACE("ZY_SF_create_swept_hex_mesh");
    ZY_CHECK_INIT();
    ZY_TRY {
        SF_HSWP_t record{};
        record.element_size = element_size;
        record.fixed_1a = 1;
        record.flag = flag != 0;
        record.first = first;
        record.second = second;
        record.fixed_1b = 1;
        zy::sf::FemEnvironment env;
        tag_t face = NULL_TAG;
        if (SF_HSWP_find_opposite_face(first, second, &face) != 0) return 1;
        record.opposite = face;
        record.second = second;
        tag_t recipe = NULL_TAG;
        int count = 0, verdict = 0;
        const int rc = SF_HSWP_setup_mesh(&record, &recipe, &count, nullptr, &verdict);
        if (verdict != SF_HSWP_no_error) ERROR_internal("zy_sf_hswp", __LINE__, "%s", SF_HSWP_error_message(verdict));
        if (rc != 0) return rc;
        // A mesh that cannot be made leaves no recipe behind.
        if (int update = SFEM_update_mesh(recipe)) {
            SFOM_remove_mesh_recipe(recipe);
            return update;
        }
        if (mesh) *mesh = recipe;
        return 0;
    }
    ZY_CATCH;
}
