// Part files in an assembly: opening components as other files, reopening
// parts, loading and unloading component sets.
#include <cstring>
#include <string>
#include <vector>

#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_assem_internal.h"
#include "zy_undo_helpers.h"

using namespace zy::assem;

namespace {

// Fields of the assembly options this file reads (counting from 1).
constexpr int kAddToCurrentCset = 9;
constexpr int kAllowOtherPart = 12;

int option(int field) {
    int fields[12];
    ASSY_ask_assy_options(fields, 12);
    return fields[field - 1];
}

// True when the file holds the part the instance was placed from.
bool same_identity(tag_t instance, const char* file) {
    char* uid = PART_read_uid_of_part(file);
    bool same = uid && OCC_ask_uid_of_instance(instance) == uid;
    SM_free(uid);
    return same;
}

int first_status(const ZY_PART_load_status_s* status) {
    return status->failed && status->n_parts >= 1 ? status->statuses[0] : 0;
}

// The open-as listeners: a tag set holding the instance goes with the call.
void notify_open_as(tag_t part, const char* old_file, tag_t instance, bool after) {
    ASSY__notify_open_as(part, old_file, instance, after);
}

}  // namespace

ZY_API(cpe) int ZY_PART_open_component_as(zy_tag_t part_occurrence, const char* old_name, const char* new_name,
                                          zy_tag_t* new_part, ZY_PART_load_status_s* load_status) {
    ZY_TRACE("ZY_PART_open_component_as");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(old_name != NULL, 2);
    ZY_CHECK_ARG(new_name != NULL, 3);
    ZY_CHECK_ARG(new_part != NULL, 4);
    ZY_CHECK_ARG(load_status != NULL, 5);
    *new_part = NULL_TAG;
    ZY_UNDO_mark_t mark = 0;
    char* old_file = nullptr;
    char* new_file = nullptr;
    int status = 0;
    QVMGR_begin_open_comp_as();
    PART_init_load_status(load_status);
    try {
        zy::set_undo_mark("Open Component As", &mark);
        tag_t inst = ZY_ASSEM_ask_inst_of_part_occ(part_occurrence);
        if (inst == NULL_TAG) {
            status = 1;
        } else if ((status = QVMGR_decode_cli_part_file(old_name, &old_file)) == 0 &&
                   (status = QVMGR_decode_cli_part_file(new_name, &new_file)) == 0) {
            if (option(kAllowOtherPart) == 0 && !same_identity(inst, new_file)) {
                status = 2;
            } else {
                clear_load_status(load_status);
                PART_load_part_as(OCC_ask_prototype_of_occ(part_occurrence), old_file, new_file, load_status);
                if (!load_status->failed)
                    *new_part = ZY_PART_ask_part_tag(new_file);
                else if (load_status->n_parts >= 1)
                    status = load_status->statuses[0];
            }
        }
    } catch (const std::exception& e) {
        status = zy::handle_exception(e, "zy_part", __LINE__, 3);
        if (status == 641067) status = 3;
        else if (status == 641068) status = 4;
        else if (status == 641069) status = 5;
        zy::undo_to_mark(&mark, &status);
    }
    zy::delete_undo_mark(&mark, &status);
    QVMGR_end_open_comp_as();
    SM_free(old_file);
    SM_free(new_file);
    return status;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_PART_open_single_component_as(zy_tag_t occurrence, const char* name, zy_tag_t* part,
                                                              ZY_PART_load_status_s* load_status) {
    ZY_CLAIM("ZY_PART_open_single_component_as");
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    ZY_CHECK_ARG(name != NULL, 2);
    ZY_CHECK_ARG(part != NULL, 3);
    ZY_CHECK_ARG(load_status != NULL, 4);
    int error = 0;
    int mark = UNDO_QV_set_mark(1, "Open Single Component As", &error);
    if (error != 0) return error;
    int status = 0;
    char* file = nullptr;
    char* old = nullptr;
    bool begun = false;
    try {
        tag_t inst = ZY_ASSEM_ask_inst_of_part_occ(occurrence);
        tag_t parent = OCC_ask_part_occurrence(occurrence);
        *part = NULL_TAG;
        QVMGR_begin_open_comp_as();
        begun = true;
        if (inst == NULL_TAG || !OCC_is_part_of_part_occ_loaded(parent) ||
            PART_partially_loaded(OCC_ask_part_of_part_occ(parent))) {
            status = 1;
        } else if (OCC_is_part_of_part_occ_loaded(occurrence)) {
            status = 3;
        } else if ((status = QVMGR_decode_cli_part_file(name, &file)) == 0) {
            if (!same_identity(inst, file)) {
                status = 4;
            } else if (!PART_is_part_loaded(file) && !PART_exists_on_disk(file)) {
                status = 2;
            } else if (!PART_is_part_loaded(file) && (PART_load(file, 0, load_status), load_status->failed)) {
                status = 2;
            } else {
                tag_t loaded = ZY_PART_ask_part_tag(file);
                // The child is not loaded: its file is the one the instance names.
                tag_t child = OCC_ask_child_of_instance(inst);
                ZY_PART_load_status_s referenced;
                PART_init_load_status(&referenced);
                old = child ? PART_ask_filename_of_tag(child)
                            : PART_ask_referenced_filename(CONTEXT_ask_root_part(), inst, &referenced);
                PART_free_load_status(&referenced);
                notify_open_as(loaded, old, inst, false);
                bool flag = option(kAddToCurrentCset) != 0;
                OCC_add_to_current_cset(occurrence, flag, false);
                OCC_replace_unloaded_child(inst, PART_ask_occ_part_of_part(loaded));
                UPDATE_do_update();
                *part = loaded;
                notify_open_as(loaded, old, inst, true);
                OCC_add_to_current_cset(occurrence, flag, true);
            }
        }
    } catch (const std::exception& e) {
        status = zy::handle_exception(e, "zy_part", __LINE__, 0);
        UNDO_QV_undo_to_mark(mark, nullptr);
        *part = NULL_TAG;
    }
    if (begun) QVMGR_end_open_comp_as();
    SM_free(file);
    SM_free(old);
    return UNDO_QV_delete_mark(mark, nullptr) | status;
}

ZY_API(cpe) int ZY_PART_reopen(zy_tag_t part, int scope, int mode, zy_tag_t* new_part) {
    ZY_TRACE("ZY_PART_reopen");
    ZY_CHECK_INIT();
    if (part == NULL_TAG) return 1;
    ZY_CHECK_ARG(new_part != NULL, 4);
    *new_part = NULL_TAG;
    char* name = nullptr;
    try {
        std::vector<PART_reopen_entry_s> list;
        if (scope < 0 || scope > 1) scope = 0;
        if (mode < 0 || mode > 2) mode = 2;
        name = PART_get_stripped_part_name(part);
        base_Part_Reopen(part, scope, mode, &list);
        int status = list.empty() ? 1 : 0;
        for (size_t i = 0; i < list.size() && status == 0; ++i) {
            if (list[i].flagged)
                status = 1;
            else if (list[i].error != 0)
                status = list[i].error;
        }
        *new_part = PART_ask_part_of_filename(name);
        SM_free(name);
        return status;
    } catch (const std::exception& e) {
        SM_free(name);
        return zy::handle_exception(e, "zy_part", __LINE__, 3);
    }
}

ZY_API(cpe) ZY_NO_HANDLER int ZY_PART_open_cset(zy_tag_t cset, ZY_PART_load_status_s* load_status) {
    ZY_TRACE("ZY_PART_open_cset");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(load_status != NULL, 2);
    PART_init_load_status(load_status);
    // No handler of its own: the edge catch returns the host's code.
    ZY_TRY {
        PART_load_cset(cset, load_status);
        return first_status(load_status);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_close_cset(zy_tag_t cset) {
    ZY_TRACE("ZY_PART_close_cset");
    ZY_CHECK_INIT();
    ZY_TRY {
        PART_unload_cset(cset, 2);
        return 0;
    }
    ZY_CATCH;
}
