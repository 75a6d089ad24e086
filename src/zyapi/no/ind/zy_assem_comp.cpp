// Assemblies: adding, creating, substituting, repositioning and removing
// components, and the data of a component.
#include <cstring>
#include <string>

#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "zy_assem_internal.h"

using namespace zy::assem;

namespace {

// A part name decoded through the PDM manager; the host's string is freed
// on every path.
struct Decoded {
    char* name = nullptr;
    ~Decoded() { SM_free(name); }
};

}  // namespace

ZY_API(cpe) int ZY_ASSEM_add_part_to_assembly(zy_tag_t parent_part, const char* part_name, const char* ref_set_name,
                                              const char* instance_name, const double origin[3], const double csys[6],
                                              int layer, zy_tag_t* instance, ZY_PART_load_status_s* load_status) {
    ZY_TRACE("ZY_ASSEM_add_part_to_assembly");
    if (instance) *instance = NULL_TAG;
    clear_load_status(load_status);
    ZY_CHECK_INIT();
    if (!part_name || !*part_name) return -1;
    ZY_CHECK_ARG(origin != NULL, 5);
    ZY_CHECK_ARG(csys != NULL, 6);
    ZY_CHECK_ARG(instance != NULL, 8);
    ZY_CHECK_ARG(load_status != NULL, 9);
    ZY_TRY {
        PART_ensure_occ_data_loaded(parent_part);
        Decoded file;
        if (int status = QVMGR_decode_cli_part_file(part_name, &file.name)) return status;
        if (!PART_is_part_loaded(file.name)) {
            tag_t opened = NULL_TAG;
            int rc = ZY_PART_open_quiet(file.name, &opened, load_status);
            if (rc != 0 || load_status->failed) return rc != 0 ? rc : load_status->statuses[0];
        }
        tag_t part = PART_ask_part_of_filename(file.name);
        std::string rs = normalize_ref_set_name(ref_set_name, true);
        double transform[16];
        if (!make_transform(origin, csys, transform)) return ASSY_ERR_bad_placement;
        if (!rs.empty()) {
            check_part(part);
            tag_t ref_set = OCC_find_ref_set_by_name(part, rs.c_str());
            if (!ref_set) return ASSY_ERR_no_ref_set;
            if (int rc = ASSY_make_transform(ref_set, origin, csys, transform)) return rc;
        }
        tag_t inst = NULL_TAG;
        int rc = ASSY_add_part_to_assembly(parent_part, part, rs.c_str(), instance_name, layer, transform, 1, &inst);
        *instance = inst;
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_create_component_part(zy_tag_t parent_part, const char* part_name, const char* ref_set_name,
                                               const char* instance_name, int option, int layer,
                                               const double origin[3], const double csys[6], int count,
                                               const zy_tag_t* objects, zy_tag_t* instance) {
    ZY_TRACE("ZY_ASSEM_create_component_part");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part_name != NULL && *part_name, 2);
    ZY_CHECK_ARG(origin != NULL, 7);
    ZY_CHECK_ARG(csys != NULL, 8);
    ZY_CHECK_ARG(count >= 0, 9);
    ZY_CHECK_ARG(count == 0 || objects != NULL, 10);
    ZY_CHECK_ARG(instance != NULL, 11);
    *instance = NULL_TAG;
    ZY_TRY {
        PART_ensure_occ_data_loaded(parent_part);
        Decoded file;
        if (int status = QVMGR_decode_cli_part_file(part_name, &file.name)) return status;
        double transform[16];
        if (!make_transform(origin, csys, transform)) return ASSY_ERR_bad_placement;
        std::string rs = normalize_ref_set_name(ref_set_name, false);
        tag_t inst = NULL_TAG;
        // The host takes the layer before the option.
        int rc = ASSY_create_component_part(parent_part, file.name, rs.c_str(), instance_name, layer, option, false, 1,
                                            true, count, objects, transform, &inst);
        *instance = inst;
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_component_data(zy_tag_t component, char part_name[ZY_ASSEM_PART_NAME_SIZE],
                                            char ref_set_name[ZY_ASSEM_REF_SET_NAME_SIZE],
                                            char instance_name[ZY_ASSEM_INSTANCE_NAME_SIZE], double origin[3],
                                            double csys_matrix[9], double transform[16]) {
    ZY_TRACE("ZY_ASSEM_ask_component_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(component != NULL_TAG, 1);
    ZY_CHECK_ARG(part_name != NULL, 2);
    ZY_CHECK_ARG(ref_set_name != NULL, 3);
    ZY_CHECK_ARG(instance_name != NULL, 4);
    ZY_CHECK_ARG(origin != NULL, 5);
    ZY_CHECK_ARG(csys_matrix != NULL, 6);
    ZY_CHECK_ARG(transform != NULL, 7);
    char *part = nullptr, *rs = nullptr, *inst = nullptr;
    try {
        int rc = ASSY_ask_component_data(component, &part, &rs, &inst, transform);
        if (rc == 0) {
            copy_cut(part_name, ZY_ASSEM_PART_NAME_SIZE, part);
            copy_cut(ref_set_name, ZY_ASSEM_REF_SET_NAME_SIZE, rs);
            copy_cut(instance_name, ZY_ASSEM_INSTANCE_NAME_SIZE, inst);
            const char* r = rs ? rs : "";
            tag_t ref_set = NULL_TAG;
            bool plain = std::strcmp(r, "None") == 0 || std::strcmp(r, "Empty") == 0 || std::strcmp(r, "Unknown") == 0;
            if (!plain) {
                if (OCC_is_part_occurrence(component)) {
                    ref_set = OCC_ask_ref_set_used(component);
                } else if (!(RM_ask_entity_type(component) == ASSY_legacy_component_type && !OCC_is_occurrence(component))) {
                    tag_t used = OCC_ask_ref_set_used(component);
                    if (used && TAG_ask_tag_loaded(used)) ref_set = used;
                }
            }
            if (ref_set == NULL_TAG) {
                split_transform(transform, origin, csys_matrix);
            } else {
                double rs_matrix[9], rs_origin[3], record[13];
                ES_ask_ref_set_matrix(ref_set, rs_matrix);
                ES_ask_ref_set_origin(ref_set, rs_origin);
                for (int row = 0; row < 3; ++row) {
                    for (int col = 0; col < 3; ++col) record[row * 3 + col] = transform[row * 4 + col];
                    record[9 + row] = transform[row * 4 + 3];
                }
                record[12] = transform[15];
                h956(record, rs_origin, origin);
                h964(record, rs_matrix, csys_matrix);
            }
        }
        SM_free(part);
        SM_free(rs);
        SM_free(inst);
        return rc;
    } catch (const std::exception& e) {
        SM_free(part);
        SM_free(rs);
        SM_free(inst);
        return zy::handle_exception(e, "zy_assem", __LINE__, 3);
    }
}

namespace {
int substitute(zy_tag_t* instance, const char* part_name, const char* instance_name, const char* ref_set_name,
               int layer, bool alternate, ZY_PART_load_status_s* load_status) {
    ZY_CHECK_ARG(instance != NULL && *instance != NULL_TAG, 1);
    ZY_CHECK_ARG(part_name != NULL && *part_name, 2);
    ZY_CHECK_ARG(load_status != NULL, alternate ? 5 : 6);
    clear_load_status(load_status);
    ZY_TRY {
        Decoded file;
        if (int status = QVMGR_decode_cli_part_file(part_name, &file.name)) return status;
        std::string rs = normalize_ref_set_name(ref_set_name, true);
        tag_t result = *instance;
        ASSY_subst_comp_interface(*instance, file.name, nullptr, instance_name, rs.c_str(), layer, alternate,
                                  load_status, &result);
        *instance = result;
        return 0;
    }
    ZY_CATCH;
}
}  // namespace

ZY_API(cpe) int ZY_ASSEM_substitute_component(zy_tag_t* instance, const char* new_part_name, const char* instance_name,
                                              const char* ref_set_name, int layer,
                                              ZY_PART_load_status_s* load_status) {
    ZY_TRACE("ZY_ASSEM_substitute_component");
    ZY_CHECK_INIT();
    return substitute(instance, new_part_name, instance_name, ref_set_name, layer, false, load_status);
}

ZY_API(cpe) int ZY_ASSEM_use_alternate(zy_tag_t* instance, const char* alternate_part_name, const char* instance_name,
                                       const char* ref_set_name, ZY_PART_load_status_s* load_status) {
    ZY_TRACE("ZY_ASSEM_use_alternate");
    ZY_CHECK_INIT();
    return substitute(instance, alternate_part_name, instance_name, ref_set_name, -1, true, load_status);
}

ZY_API(cpe) int ZY_ASSEM_replace_refset(int count, const zy_tag_t* components, const char* ref_set_name) {
    ZY_TRACE("ZY_ASSEM_replace_refset");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 0, 1);
    ZY_CHECK_ARG(count == 0 || components != NULL, 2);
    ZY_TRY {
        if (PART_is_leaf(CONTEXT_ask_work_part())) return ASSY_ERR_leaf_part;
        std::string rs = normalize_ref_set_name(ref_set_name, true);
        ASSY_change_refset_interface(count, components, rs.c_str());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_reposition_instance(zy_tag_t instance, const double origin[3], const double csys[6]) {
    ZY_TRACE("ZY_ASSEM_reposition_instance");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(origin != NULL, 2);
    ZY_CHECK_ARG(csys != NULL, 3);
    ZY_TRY {
        double transform[16];
        tag_t ref_set = OCC_ask_ref_set_used(instance);
        if (ref_set != NULL_TAG) {
            if (int rc = ASSY_make_transform(ref_set, origin, csys, transform)) return rc;
        } else if (!make_transform(origin, csys, transform)) {
            return ASSY_ERR_bad_placement;
        }
        int rc = 0;
        try {
            rc = ASSY_reposition_component(instance, transform);
        } catch (...) {
            UPDATE_do_update();
            throw;
        }
        UPDATE_do_update();
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_ASSEM_reposition_part_occurrence(zy_tag_t part_occurrence, const double transform[16], int level) {
    ZY_TRACE("ZY_ASSEM_reposition_part_occurrence");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part_occurrence != NULL_TAG, 1);
    ZY_CHECK_ARG(transform != NULL, 2);
    ZY_CHECK_ARG(static_cast<unsigned>(level) <= 2u, 3);
    ZY_TRY {
        int rc = ASSY_reposition_part_occ(part_occurrence, transform, level);
        if (rc == 0) UPDATE_do_update();
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_remove_instance(zy_tag_t instance) {
    ZY_TRACE("ZY_ASSEM_remove_instance");
    ZY_CHECK_INIT();
    ZY_TRY {
        PART_ensure_occ_data_loaded(PART_ask_part_of_object(instance));
        return ASSY_remove_component(instance);
    }
    ZY_CATCH;
}
