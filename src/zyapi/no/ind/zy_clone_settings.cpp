// Clone settings: the operation's defaults and the settings of one part.
// The host's clone service keeps them; each export checks the state, finds
// the part and passes the value on or hands the host's value back.
#include <string>

#include "host/sm/sm.h"
#include "zy_clone_internal.h"

using TRX::ASSY_clone;
using TRX::ASSY_clone_comp_disp;

namespace {

using DefSetText = int (*)(ASSY_clone*, const char*);
using DefAskText = const char* (*)(ASSY_clone*);
using PartSetText = int (*)(ASSY_clone_comp_disp*, const char*);

int set_def_text(DefSetText host, const char* text) {
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(text != nullptr, 1);
    ZY_TRY { return host(op, text); }
    ZY_CATCH;
}
int ask_def_text(DefAskText host, char** text) {
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(text != nullptr, 1);
    *text = nullptr;
    ZY_TRY {
        *text = zy::clone::copy_for_caller(host(op));
        return 0;
    }
    ZY_CATCH;
}
int set_part_text(const char* part_name, PartSetText host, const char* text) {
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_CHECK_ARG(text != nullptr, 2);
    ZY_TRY { return host(part, text); }
    ZY_CATCH;
}
template <class Ask>
int ask_part_text(const char* part_name, Ask host, char** text) {
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_CHECK_ARG(text != nullptr, 2);
    *text = nullptr;
    ZY_TRY {
        *text = zy::clone::copy_for_caller(host(part));
        return 0;
    }
    ZY_CATCH;
}

// A non-master list for the caller from the host's two arrays: the host's
// last entry first.
void nm_list_for_caller(int count, const char** names, bool* flags, ZY_CLONE_nm_copy_p_t* list) {
    for (int i = 0; i < count; ++i) {
        auto* node = static_cast<ZY_CLONE_nm_copy_t*>(SM_alloc(sizeof(ZY_CLONE_nm_copy_t)));
        node->name = SM_string_copy(names[i]);
        node->copy = flags[i];
        node->next = *list;
        *list = node;
    }
    SM_free(names);
    SM_free(flags);
}

}  // namespace

ZY_API(cpe) int ZY_CLONE_set_def_action(int action) {
    ZY_TRACE("ZY_CLONE_set_def_action");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_TRY { return ASSY_set_clone_default_disp(op, action); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_def_action(int* action) {
    ZY_TRACE("ZY_CLONE_ask_def_action");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(action != nullptr, 1);
    ZY_TRY {
        *action = ASSY_ask_clone_default_disp(op);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_set_def_naming(int naming_technique) {
    ZY_TRACE("ZY_CLONE_set_def_naming");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_TRY { return ASSY_set_clone_default_naming(op, naming_technique); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_def_naming(int* naming_technique) {
    ZY_TRACE("ZY_CLONE_ask_def_naming");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(naming_technique != nullptr, 1);
    ZY_TRY {
        *naming_technique = ASSY_ask_clone_default_naming(op);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_set_def_pdm_name(const char* name) {
    ZY_TRACE("ZY_CLONE_set_def_pdm_name");
    ZY_CHECK_INIT();
    return set_def_text(ASSY_set_clone_dflt_item_name, name);
}

ZY_API(cpe) int ZY_CLONE_ask_def_pdm_name(char** name) {
    ZY_TRACE("ZY_CLONE_ask_def_pdm_name");
    ZY_CHECK_INIT();
    return ask_def_text(ASSY_ask_clone_dflt_item_name, name);
}

ZY_API(cpe) int ZY_CLONE_set_def_pdm_desc(const char* description) {
    ZY_TRACE("ZY_CLONE_set_def_pdm_desc");
    ZY_CHECK_INIT();
    return set_def_text(ASSY_set_clone_dflt_item_desc, description);
}

ZY_API(cpe) int ZY_CLONE_ask_def_pdm_desc(char** description) {
    ZY_TRACE("ZY_CLONE_ask_def_pdm_desc");
    ZY_CHECK_INIT();
    return ask_def_text(ASSY_ask_clone_dflt_item_desc, description);
}

ZY_API(cpe) int ZY_CLONE_set_def_item_type(const char* item_type) {
    ZY_TRACE("ZY_CLONE_set_def_item_type");
    ZY_CHECK_INIT();
    return set_def_text(ASSY_set_clone_dflt_item_type, item_type);
}

ZY_API(cpe) int ZY_CLONE_ask_def_item_type(char** item_type) {
    ZY_TRACE("ZY_CLONE_ask_def_item_type");
    ZY_CHECK_INIT();
    return ask_def_text(ASSY_ask_clone_dflt_item_type, item_type);
}

ZY_API(cpe) int ZY_CLONE_set_def_owner(const char* owner) {
    ZY_TRACE("ZY_CLONE_set_def_owner");
    ZY_CHECK_INIT();
    return set_def_text(ASSY_set_clone_dflt_user, owner);
}

ZY_API(cpe) int ZY_CLONE_ask_def_owner(char** owner) {
    ZY_TRACE("ZY_CLONE_ask_def_owner");
    ZY_CHECK_INIT();
    return ask_def_text(ASSY_ask_clone_dflt_user, owner);
}

ZY_API(cpe) int ZY_CLONE_set_def_group(const char* group) {
    ZY_TRACE("ZY_CLONE_set_def_group");
    ZY_CHECK_INIT();
    return set_def_text(ASSY_set_clone_dflt_group, group);
}

ZY_API(cpe) int ZY_CLONE_ask_def_group(char** group) {
    ZY_TRACE("ZY_CLONE_ask_def_group");
    ZY_CHECK_INIT();
    return ask_def_text(ASSY_ask_clone_dflt_group, group);
}

ZY_API(cpe) int ZY_CLONE_set_def_folder(const char* folder) {
    ZY_TRACE("ZY_CLONE_set_def_folder");
    ZY_CHECK_INIT();
    return set_def_text(ASSY_set_clone_dflt_container, folder);
}

ZY_API(cpe) int ZY_CLONE_ask_def_folder(char** folder) {
    ZY_TRACE("ZY_CLONE_ask_def_folder");
    ZY_CHECK_INIT();
    return ask_def_text(ASSY_ask_clone_dflt_container, folder);
}

ZY_API(cpe) int ZY_CLONE_set_def_directory(const char* directory) {
    ZY_TRACE("ZY_CLONE_set_def_directory");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(directory != nullptr, 1);
    ZY_TRY { return ASSY_set_clone_dflt_dir(op, directory, false); }
    ZY_CATCH;
}

ZY_API(c) int ZY_CLONE_ensure_def_directory(const char* directory) {
    ZY_TRACE("ZY_CLONE_ensure_def_directory");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(directory != nullptr, 1);
    ZY_TRY { return ASSY_set_clone_dflt_dir(op, directory, true); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_def_directory(char** directory) {
    ZY_TRACE("ZY_CLONE_ask_def_directory");
    ZY_CHECK_INIT();
    return ask_def_text(ASSY_ask_clone_dflt_dir, directory);
}

ZY_API(cpe) int ZY_CLONE_set_assoc_file_root_dir(const char* directory) {
    ZY_TRACE("ZY_CLONE_set_assoc_file_root_dir");
    ZY_CHECK_INIT();
    return set_def_text(ASSY_set_clone_def_assoc_files_root_dir, directory);
}

ZY_API(cpe) int ZY_CLONE_ask_assoc_file_root_dir(char** directory) {
    ZY_TRACE("ZY_CLONE_ask_assoc_file_root_dir");
    ZY_CHECK_INIT();
    return ask_def_text(ASSY_ask_clone_def_assoc_files_root_dir, directory);
}

ZY_API(cpe) int ZY_CLONE_set_def_assoc_file_copy(int copy) {
    ZY_TRACE("ZY_CLONE_set_def_assoc_file_copy");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_TRY {
        ASSY_clone_set_def_ass_file_copy(op, copy != 0);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_def_assoc_file_copy(bool* copy) {
    ZY_TRACE("ZY_CLONE_ask_def_assoc_file_copy");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(copy != nullptr, 1);
    ZY_TRY {
        *copy = ASSY_clone_ask_def_ass_file_copy(op);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_set_def_ci(const ZY_CLONE_checkin_data_t* data) {
    ZY_TRACE("ZY_CLONE_set_def_ci");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_TRY { return ASSY_set_clone_def_checkin_data(op, data); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_def_ci(ZY_CLONE_checkin_data_t** data) {
    ZY_TRACE("ZY_CLONE_ask_def_ci");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_TRY {
        *data = ASSY_ask_clone_def_checkin_data(op);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_set_def_co(const ZY_CLONE_checkout_data_t* data) {
    ZY_TRACE("ZY_CLONE_set_def_co");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_TRY { return ASSY_set_clone_def_checkout_data(op, data); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_def_co(ZY_CLONE_checkout_data_t** data) {
    ZY_TRACE("ZY_CLONE_ask_def_co");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_TRY {
        *data = ASSY_ask_clone_def_checkout_data(op);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_set_def_ci_comment_checking(int check, const char* comment) {
    ZY_TRACE("ZY_CLONE_set_def_ci_comment_checking");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(comment != nullptr, 2);
    ZY_TRY { return ASSY_set_clone_def_checkin_comment_checking(op, check != 0, comment); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_def_ci_comment_checking(bool* check, char** comment) {
    ZY_TRACE("ZY_CLONE_ask_def_ci_comment_checking");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(check != nullptr, 1);
    ZY_CHECK_ARG(comment != nullptr, 2);
    *comment = nullptr;
    ZY_TRY { return ASSY_ask_clone_def_checkin_comment_checking(op, check, comment); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_set_def_nm_copy(const ZY_CLONE_nm_copy_t* list) {
    ZY_TRACE("ZY_CLONE_set_def_nm_copy");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_TRY {
        for (const ZY_CLONE_nm_copy_t* node = list; node; node = node->next)
            (void)ASSY_set_clone_def_rel_copy(op, node->name, node->copy);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_def_nm_copy(ZY_CLONE_nm_copy_p_t* list) {
    ZY_TRACE("ZY_CLONE_ask_def_nm_copy");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(list != nullptr, 1);
    *list = nullptr;
    ZY_TRY {
        int count = 0;
        const char** names = nullptr;
        bool* flags = nullptr;
        (void)ASSY_ask_clone_def_rel_copy(op, &count, &names, &flags);
        nm_list_for_caller(count, names, flags, list);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_CLONE_set_rev_up(int rev_up) {
    ZY_TRACE("ZY_CLONE_set_rev_up");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_TRY {
        ASSY_set_clone_rev_up(op, rev_up != 0);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_CLONE_ask_rev_up(bool* rev_up) {
    ZY_TRACE("ZY_CLONE_ask_rev_up");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(rev_up != nullptr, 1);
    ZY_TRY {
        *rev_up = ASSY_ask_clone_rev_up(op);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_set_family_treatment(int treatment) {
    ZY_TRACE("ZY_CLONE_set_family_treatment");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    (void)op;
    ZY_TRY {
        ASSY_clone_set_family_treatment(treatment);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_family_treatment(int* treatment) {
    ZY_TRACE("ZY_CLONE_ask_family_treatment");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    (void)op;
    ZY_CHECK_ARG(treatment != nullptr, 1);
    ZY_TRY {
        *treatment = ASSY_clone_ask_family_treatment();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_set_propagate_actions(int propagate) {
    ZY_TRACE("ZY_CLONE_set_propagate_actions");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_TRY { return ASSY_clone_set_propagate_actions(op, propagate != 0); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_set_name_rule(const ZY_CLONE_name_rule_def_t* rule, ZY_CLONE_naming_failures_p_t failures) {
    ZY_TRACE("ZY_CLONE_set_name_rule");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(rule != nullptr, 1);
    ZY_CHECK_ARG(failures != nullptr, 2);
    ZY_TRY {
        TRX::ASSY_clone_name_rule* current = nullptr;
        if (ASSY_ask_clone_name_rule(op, &current) == 0) return ASSY_modify_name_rule(op, current, *rule, failures);
        return ASSY_create_clone_name_rule(op, *rule, &current);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_apply_defaults(ZY_CLONE_naming_failures_p_t failures) {
    ZY_TRACE("ZY_CLONE_apply_defaults");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(failures != nullptr, 1);
    ZY_TRY { return ASSY_apply_clone_defaults(op, failures, nullptr); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_unapply_defaults(ZY_CLONE_naming_failures_p_t failures) {
    ZY_TRACE("ZY_CLONE_unapply_defaults");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(failures != nullptr, 1);
    ZY_TRY { return ASSY_clone_unapply_defaults(op, failures); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_reset_to_default(void) {
    ZY_TRACE("ZY_CLONE_reset_to_default");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_TRY { return ASSY_reset_clone_comps(op); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_set_action(const char* part_name, int action, const char* text) {
    ZY_TRACE("ZY_CLONE_set_action");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_TRY {
        bool flag1 = false, flag2 = false;
        int count1 = 0, count2 = 0;
        ASSY_clone_comp_disp** parts1 = nullptr;
        ASSY_clone_comp_disp** parts2 = nullptr;
        int rc = ASSY_assign_comp_disposition(op, part, action, text, &flag1, &count1, &parts1, &count2, &parts2,
                                              &flag2);
        SM_free(parts1);
        SM_free(parts2);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_action(const char* part_name, int* action) {
    ZY_TRACE("ZY_CLONE_ask_action");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_CHECK_ARG(action != nullptr, 2);
    ZY_TRY {
        *action = ASSY_ask_clone_disp(part);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_set_naming(const char* part_name, int naming_technique, const char* new_name) {
    ZY_TRACE("ZY_CLONE_set_naming");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_TRY { return ASSY_assign_clone_naming(op, part, naming_technique, new_name); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_naming(const char* part_name, int* naming_technique, char** new_name) {
    ZY_TRACE("ZY_CLONE_ask_naming");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_CHECK_ARG(naming_technique != nullptr, 2);
    ZY_CHECK_ARG(new_name != nullptr, 3);
    *new_name = nullptr;
    ZY_TRY {
        ASSY_comp_disp_data_s data = ASSY_ask_comp_disp_data(part);
        *naming_technique = data.naming_technique;
        if (data.new_name[0] == '\0') return 0;
        return zy::clone::name_for_caller(data.new_name, new_name);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_part_state(const char* part_name, int* state) {
    ZY_TRACE("ZY_CLONE_ask_part_state");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_CHECK_ARG(state != nullptr, 2);
    ZY_TRY {
        *state = ASSY_ask_comp_disp_data(part).state;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_part_under_specified(const char* part_name, bool* under_specified) {
    ZY_TRACE("ZY_CLONE_part_under_specified");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_CHECK_ARG(under_specified != nullptr, 2);
    ZY_TRY {
        *under_specified = ASSY_clone_comp_under_specified(op, part);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_set_pdm_name(const char* part_name, const char* name) {
    ZY_TRACE("ZY_CLONE_set_pdm_name");
    ZY_CHECK_INIT();
    return set_part_text(part_name, ASSY_set_clone_item_name, name);
}

ZY_API(cpe) int ZY_CLONE_ask_pdm_name(const char* part_name, char** name) {
    ZY_TRACE("ZY_CLONE_ask_pdm_name");
    ZY_CHECK_INIT();
    return ask_part_text(part_name, [](ASSY_clone_comp_disp* p) { return ASSY_ask_clone_item_name(p, true); }, name);
}

ZY_API(cpe) int ZY_CLONE_set_pdm_desc(const char* part_name, const char* description) {
    ZY_TRACE("ZY_CLONE_set_pdm_desc");
    ZY_CHECK_INIT();
    return set_part_text(part_name, ASSY_set_clone_item_desc, description);
}

ZY_API(cpe) int ZY_CLONE_ask_pdm_desc(const char* part_name, char** description) {
    ZY_TRACE("ZY_CLONE_ask_pdm_desc");
    ZY_CHECK_INIT();
    return ask_part_text(part_name, [](ASSY_clone_comp_disp* p) { return ASSY_ask_clone_item_desc(p, true); }, description);
}

ZY_API(cpe) int ZY_CLONE_set_item_type(const char* part_name, const char* item_type) {
    ZY_TRACE("ZY_CLONE_set_item_type");
    ZY_CHECK_INIT();
    return set_part_text(part_name, ASSY_set_clone_item_type, item_type);
}

ZY_API(cpe) int ZY_CLONE_ask_item_type(const char* part_name, char** item_type) {
    ZY_TRACE("ZY_CLONE_ask_item_type");
    ZY_CHECK_INIT();
    return ask_part_text(part_name, ASSY_ask_clone_item_type, item_type);
}

ZY_API(cpe) int ZY_CLONE_set_owner(const char* part_name, const char* owner) {
    ZY_TRACE("ZY_CLONE_set_owner");
    ZY_CHECK_INIT();
    return set_part_text(part_name, ASSY_set_clone_user, owner);
}

ZY_API(cpe) int ZY_CLONE_ask_owner(const char* part_name, char** owner) {
    ZY_TRACE("ZY_CLONE_ask_owner");
    ZY_CHECK_INIT();
    return ask_part_text(part_name, ASSY_ask_clone_user, owner);
}

ZY_API(cpe) int ZY_CLONE_set_group(const char* part_name, const char* group) {
    ZY_TRACE("ZY_CLONE_set_group");
    ZY_CHECK_INIT();
    return set_part_text(part_name, ASSY_set_clone_group, group);
}

ZY_API(cpe) int ZY_CLONE_ask_group(const char* part_name, char** group) {
    ZY_TRACE("ZY_CLONE_ask_group");
    ZY_CHECK_INIT();
    return ask_part_text(part_name, ASSY_ask_clone_group, group);
}

ZY_API(cpe) int ZY_CLONE_set_ci(const char* part_name, const ZY_CLONE_checkin_data_t* data) {
    ZY_TRACE("ZY_CLONE_set_ci");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY { return ASSY_set_clone_checkin_data(part, data); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_ci(const char* part_name, ZY_CLONE_checkin_data_t** data) {
    ZY_TRACE("ZY_CLONE_ask_ci");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        *data = ASSY_ask_clone_checkin_data(part);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_set_co(const char* part_name, const ZY_CLONE_checkout_data_t* data) {
    ZY_TRACE("ZY_CLONE_set_co");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY { return ASSY_set_clone_checkout_data(part, data); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_co(const char* part_name, ZY_CLONE_checkout_data_t** data) {
    ZY_TRACE("ZY_CLONE_ask_co");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        *data = ASSY_ask_clone_checkout_data(part);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_set_ci_comment_checking(const char* part_name, int check, const char* comment) {
    ZY_TRACE("ZY_CLONE_set_ci_comment_checking");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_CHECK_ARG(comment != nullptr, 3);
    ZY_TRY { return ASSY_set_clone_checkin_comment_checking(part, check != 0, comment); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_ci_comment_checking(const char* part_name, bool* check, char** comment) {
    ZY_TRACE("ZY_CLONE_ask_ci_comment_checking");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_CHECK_ARG(check != nullptr, 2);
    ZY_CHECK_ARG(comment != nullptr, 3);
    *comment = nullptr;
    ZY_TRY { return ASSY_ask_clone_checkin_comment_checking(part, check, comment); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_set_assoc_file_copy(const char* part_name, int copy) {
    ZY_TRACE("ZY_CLONE_set_assoc_file_copy");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_TRY {
        ASSY_clone_set_ass_file_copy(part, copy != 0);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_assoc_file_copy(const char* part_name, bool* copy) {
    ZY_TRACE("ZY_CLONE_ask_assoc_file_copy");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_CHECK_ARG(copy != nullptr, 2);
    ZY_TRY {
        *copy = ASSY_clone_ask_ass_file_copy(op, part);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_set_assoc_file_dir(const char* part_name, const char* directory) {
    ZY_TRACE("ZY_CLONE_set_assoc_file_dir");
    ZY_CHECK_INIT();
    return set_part_text(part_name, ASSY_set_clone_assoc_files_dir, directory);
}

ZY_API(cpe) int ZY_CLONE_ask_assoc_file_dir(const char* part_name, char** directory) {
    ZY_TRACE("ZY_CLONE_ask_assoc_file_dir");
    ZY_CHECK_INIT();
    return ask_part_text(part_name, ASSY_ask_clone_assoc_files_dir, directory);
}

ZY_API(cpe) int ZY_CLONE_set_nm_copy(const char* part_name, const ZY_CLONE_nm_copy_t* list) {
    ZY_TRACE("ZY_CLONE_set_nm_copy");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_TRY {
        for (const ZY_CLONE_nm_copy_t* node = list; node; node = node->next)
            (void)ASSY_set_clone_rel_copy(op, part, node->name, node->copy);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_nm_copy(const char* part_name, ZY_CLONE_nm_copy_p_t* list) {
    ZY_TRACE("ZY_CLONE_ask_nm_copy");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_CHECK_ARG(list != nullptr, 2);
    *list = nullptr;
    ZY_TRY {
        int count = 0;
        const char** names = nullptr;
        bool* flags = nullptr;
        (void)ASSY_ask_clone_rel_copy(part, &count, &names, &flags);
        nm_list_for_caller(count, names, flags, list);
        return 0;
    }
    ZY_CATCH;
}
