// The process navigator of the older sheet-metal application: nodes made,
// edited, read and deleted; nodes, steps of the navigator table and whole
// bodies run (the model is updated after each).
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/smd/smd_form.h"
#include "host/smd/smd_table.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_retiring_internal.h"
#include "zy_smd.h"
#include "zy_smd_form_internal.h"
#include "zy_smd_internal.h"

ZY_API(cpe) int ZY_SMD_create_pip_node(const ZY_SMD_pip_node_data_t* data, zy_tag_t* node) {
    ZY_TRACE("ZY_SMD_create_pip_node");
    if (node) *node = NULL_TAG;
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(data && std::memchr(data->name, 0, sizeof data->name), 1);
    ZY_CHECK_ARG(node, 2);
    ZY_CHECK_ARG(!data->parent || PIPNAV_is_node(data->parent), 1);
    ZY_TRY {
        *node = PIPNAV_create_pip_node(data->type, data->parent, data->name, data->object, data->option, data->value);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_edit_pip_node(zy_tag_t node, const ZY_SMD_pip_node_data_t* data) {
    ZY_TRACE("ZY_SMD_edit_pip_node");
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(PIPNAV_is_node(node), 1);
    ZY_CHECK_ARG(data && std::memchr(data->name, 0, sizeof data->name), 2);
    ZY_TRY {
        PIPNAV_edit_pip_node(node, data->name, data->object, data->option, data->value);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_ask_pip_node_data(zy_tag_t node, ZY_SMD_pip_node_data_t* data) {
    ZY_TRACE("ZY_SMD_ask_pip_node_data");
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(PIPNAV_is_node(node), 1);
    ZY_CHECK_ARG(data, 2);
    ZY_TRY {
        int type = 0, option = 0;
        tag_t parent = 0, object = 0, extra = 0;
        const char* name = nullptr;
        double value = 0;
        PIPNAV_ask_pip_node_data(node, &type, &parent, &name, &object, &option, &value, &extra);
        data->type = type;
        data->parent = parent;
        std::snprintf(data->name, 132, "%s", name ? name : "");
        data->object = object;
        data->option = option;
        data->value = value;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_ask_child_pip_nodes(zy_tag_t node, int* count, zy_tag_t** children) {
    ZY_TRACE("ZY_SMD_ask_child_pip_nodes");
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(PIPNAV_is_node(node), 1);
    ZY_CHECK_ARG(count, 2);
    ZY_CHECK_ARG(children, 3);
    *count = 0;
    *children = nullptr;
    ZY_TRY {
        const std::vector<tag_t> out = PIPNAV_ask_child_pip_nodes(node);
        *children = smd::hand_out(out);
        *count = int(out.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_delete_pip_node(zy_tag_t node) {
    ZY_TRACE("ZY_SMD_delete_pip_node");
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(PIPNAV_is_node(node), 1);
    ZY_TRY {
        PIPNAV_delete_pip_node(node);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_execute_pip_node(zy_tag_t node) {
    ZY_TRACE("ZY_SMD_execute_pip_node");
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(PIPNAV_is_node(node), 1);
    ZY_TRY {
        PIPNAV_execute_pip_node(node);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_exec_sequence(zy_tag_t table, int index) {
    ZY_TRACE("ZY_SMD_exec_sequence");
    zy::note_retiring_call("ZY_SMD_exec_sequence");
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    ZY_CHECK_ARG(table, 1);
    if (ZY_SMD_is_initialized() != 1) return ZY_SMD_ERR_NOT_STARTED;
    ZY_TRY {
        const TRX::SmdTable* t = TBL_of(table);
        if (!t || t->type != SMD_TBL_navigator)
            ERROR_raise("smd", __LINE__, ZY_SMD_ERR_WRONG_TABLE, "Attempt to use invalid table for operation, table %d ",
                        int(table));
        PIPNAV_execute_node_from_index(index);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_exec_formed(zy_tag_t body) {
    ZY_TRACE("ZY_SMD_exec_formed");
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(smd::is_body(body), 1);
    ZY_TRY {
        SMDPIP_form_body(body);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_exec_unformed(zy_tag_t body) {
    ZY_TRACE("ZY_SMD_exec_unformed");
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(smd::is_body(body), 1);
    ZY_TRY {
        SMDPIP_unform_body(body);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}
