// Edge-face connections: a connection mesh recipe of the FEM part, made in
// the finite-element bracket.
#include "host/sf/ef_conn.h"
#include "host/sflang/sflang.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

ZY_API(cpe) int ZY_SF_create_edge_face_conn(ZY_SF_edge_face_conn_t* data, zy_tag_t* recipe) {
    if (recipe) *recipe = NULL_TAG;
    ZY_TRACE("ZY_SF_create_edge_face_conn");
    ZY_CHECK_INIT();
    ZY_TRY {
        zy::sf::FemEnvironment bracket;
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        ZY_CHECK_ARG(data != nullptr, 1);
        ZY_CHECK_ARG(recipe != nullptr, 2);
        int type = SFOM_ELM_ef_conn;
        SFCONN_EF_info_t info{};
        info.word_0 = 0;
        info.neutral_type = type;
        info.descriptor = SFOM_LANG_ask_ef_conn_elm_desc(SFLANG_current_language, type);
        info.option = data->option;
        info.distance = data->search_distance;
        info.values[0] = static_cast<int>(data->edge);
        info.values[1] = static_cast<int>(data->face);
        info.values[2] = static_cast<int>(data->edge_mesh);
        info.values[3] = static_cast<int>(data->face_mesh);
        info.values[4] = data->reserved_2;
        info.word_11 = 2;
        info.word_12 = 0;
        *recipe = SFCONN_EF_create_mesh_recipe(&type, info);
        if (*recipe == NULL_TAG) return SF_ERR_invalid_input;
        if (SFCONN_EF_update_mesh(*recipe) != 0) return 1765010;
        return 0;
    }
    ZY_CATCH;
}
