// Managed mode: the PDM database's parts, revisions and files, folders,
// configuration rules and identifier display.  Each export runs the
// managed-mode frame and hands its arguments to one operation of the PDM
// manager (host/pdm/pdm_db.h), whose code is its answer.
#include <cstdlib>
#include <cstring>

#include "host/mach/mach.h"
#include "host/pdm/pdm.h"
#include "host/pdm/pdm_db.h"
#include "host/sm/sm.h"
#include "zy_misc.h"
#include "zy_qvmgr.h"
#include "zy_qvmgr_frame.h"

// --- Parts, revisions and files ----------------------------------------------------

ZY_API(cpe) int ZY_QVMGR_ask_part_tag(const char* number, zy_tag_t* part) {
    ZY_TRACE("ZY_QVMGR_ask_part_tag");
    zy::qvmgr::clear(part);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_ask_part_tag(number, part); }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_ask_part_number(zy_tag_t part, char* number) {
    ZY_TRACE("ZY_QVMGR_ask_part_number");
    zy::qvmgr::clear_text(number);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_ask_part_number(part, number); }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_ask_part_revision_id(zy_tag_t revision, char* revision_id) {
    ZY_TRACE("ZY_QVMGR_ask_part_revision_id");
    zy::qvmgr::clear_text(revision_id);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_ask_part_revision_id(revision, revision_id); }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_list_part_revisions(zy_tag_t part, int* count, zy_tag_t** revisions) {
    ZY_TRACE("ZY_QVMGR_list_part_revisions");
    zy::qvmgr::clear(count);
    zy::qvmgr::clear(revisions);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_list_part_revisions(part, count, revisions); }
    ZY_QVMGR_CATCH;
}

ZY_API(cp) int ZY_QVMGR_ask_partrev_part_tag(zy_tag_t revision, zy_tag_t* part) {
    ZY_TRACE("ZY_QVMGR_ask_partrev_part_tag");
    zy::qvmgr::clear(part);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_ask_partrev_part_tag(revision, part); }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_list_part_rev_files(zy_tag_t revision, int* count, char*** types, char*** files) {
    ZY_TRACE("ZY_QVMGR_list_part_rev_files");
    zy::qvmgr::clear(count);
    zy::qvmgr::clear(types);
    zy::qvmgr::clear(files);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_list_partrev_files(revision, count, types, files); }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_ask_part_name_desc(zy_tag_t part, char* name, char* description) {
    ZY_TRACE("ZY_QVMGR_ask_part_name_desc");
    zy::qvmgr::clear_text(name);
    zy::qvmgr::clear_text(description);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_ask_part_name_desc(part, name, description); }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_set_part_name_desc(zy_tag_t part, const char* name, const char* description) {
    ZY_TRACE("ZY_QVMGR_set_part_name_desc");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_set_part_name_desc(part, name, description); }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_partrev_where_used(zy_tag_t revision, int* count, zy_tag_t** users) {
    ZY_TRACE("ZY_QVMGR_partrev_where_used");
    zy::qvmgr::clear(count);
    zy::qvmgr::clear(users);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_partrev_where_used(revision, count, users); }
    ZY_QVMGR_CATCH;
}

// The outputs are not cleared: a name the conversion refuses leaves them as
// the caller had them.
ZY_API(cpe) int ZY_QVMGR_ask_dependent_files(const char* name, int* count, char*** files) {
    ZY_TRACE("ZY_QVMGR_ask_dependent_files");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        char* encoded = nullptr;
        int t = QVMGR_decode_cli_part_file(name, &encoded);
        if (t != 0) return t;
        t = QVMGR_ask_dependent_files(encoded, nullptr, count, files);
        SM_free(encoded);
        return t;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_ask_export_directory(zy_tag_t object, char* directory) {
    ZY_TRACE("ZY_QVMGR_ask_export_directory");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_ask_export_directory(object, directory); }
    ZY_QVMGR_CATCH;
}

ZY_API(cp) int ZY_QVMGR_save_precise_assembly(zy_tag_t part, uint8_t components_first) {
    ZY_TRACE("ZY_QVMGR_save_precise_assembly");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_save_precise_assembly(part, components_first != 0, nullptr); }
    ZY_QVMGR_CATCH;
}

// No trace hooks: the export is its own implementation.
ZY_API(c) ZY_NO_WRAPPER int ZY_QVMGR_refresh_assy_pdi_date(zy_tag_t part, uint8_t flag) {
    ZY_CLAIM("ZY_QVMGR_refresh_assy_pdi_date");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        const char* allow = std::getenv("VRAX_QVMGR_ALLOW_ZY_UPDATE_REPREV_LMD");
        if (allow && std::strcmp(allow, "YES") == 0) {
            int n = QVMGR__refresh_reprev_lmd_from_pdi(part, flag != 0);
            if (MACH__checking_level >= 1)
                ERROR_lprintf("KZ/Manager: Assy modified-date updated for %d parts from given part-tag %d\n", n,
                              static_cast<int>(part));
            return 0;
        }
        if (MACH__checking_level >= 1)
            ERROR_lprintf("KZ/Manager: ZY_QVMGR_refresh_assy_pdi_date is not supported in the current environment\n");
        return ZY_QVMGR_ERR_NOT_SUPPORTED;
    }
    ZY_QVMGR_CATCH;
}

// --- Folders ------------------------------------------------------------------------------

ZY_API(cpe) int ZY_QVMGR_ask_root_folder(zy_tag_t* folder) {
    ZY_TRACE("ZY_QVMGR_ask_root_folder");
    zy::qvmgr::clear(folder);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_ask_root_folder(folder); }
    ZY_QVMGR_CATCH;
}

// The folder service's status is not passed on: no folder is tag 0.  A null
// out-pointer is still refused.
ZY_API(cpe) int ZY_QVMGR_ask_user_folder(const char* user, zy_tag_t* folder) {
    ZY_TRACE("ZY_QVMGR_ask_user_folder");
    zy::qvmgr::clear(folder);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        int t = PDI_find_user_root_container(user, folder);
        return t == QVMGR_ERR_null_argument ? t : 0;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_list_folder_contents(zy_tag_t folder, int* count, zy_tag_t** items) {
    ZY_TRACE("ZY_QVMGR_list_folder_contents");
    zy::qvmgr::clear(count);
    zy::qvmgr::clear(items);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_list_folder_contents(folder, count, items); }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_ask_object_type(zy_tag_t object, ZY_QVMGR_object_type_e* type) {
    ZY_TRACE("ZY_QVMGR_ask_object_type");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!type) return QVMGR_ERR_null_argument;
        *type = static_cast<ZY_QVMGR_object_type_e>(QVMGR_ask_object_type(object));
        return 0;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cp) int ZY_QVMGR_list_parts_in_folder(zy_tag_t folder, int* count, zy_tag_t** parts) {
    ZY_TRACE("ZY_QVMGR_list_parts_in_folder");
    zy::qvmgr::clear(count);
    zy::qvmgr::clear(parts);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!count || !parts) return QVMGR_ERR_null_argument;
        int n = 0;
        zy_tag_t* items = nullptr;
        int s = ZY_QVMGR_list_folder_contents(folder, &n, &items);
        if (s != 0 || n <= 0) return s;
        // Room for every item, even when fewer are kept.
        *parts = static_cast<zy_tag_t*>(SM_alloc(static_cast<size_t>(n) * sizeof(zy_tag_t)));
        for (int i = 0; i < n; ++i) {
            ZY_QVMGR_object_type_e type = ZY_QVMGR_unknown_type;
            s = ZY_QVMGR_ask_object_type(items[i], &type);
            if (s == 0 && (type == ZY_QVMGR_part_type || type == ZY_QVMGR_part_revision_type))
                (*parts)[(*count)++] = items[i];
        }
        ZY_free(items);
        return s;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_ask_folder_name(zy_tag_t folder, char* name) {
    ZY_TRACE("ZY_QVMGR_ask_folder_name");
    zy::qvmgr::clear_text(name);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_ask_folder_name(folder, name); }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_add_to_folder(zy_tag_t folder, zy_tag_t object) {
    ZY_TRACE("ZY_QVMGR_add_to_folder");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_add_to_folder(folder, object); }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_set_default_folder(zy_tag_t folder) {
    ZY_TRACE("ZY_QVMGR_set_default_folder");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (folder != 0) {
            // A tag that names nothing is no folder either.
            ZY_QVMGR_object_type_e type = ZY_QVMGR_unknown_type;
            if (ZY_QVMGR_ask_object_type(folder, &type) != 0 || type != ZY_QVMGR_folder_type)
                return ZY_QVMGR_ERR_NOT_FOLDER;
        }
        QVMGR_set_default_container(folder);
        return 0;
    }
    ZY_QVMGR_CATCH;
}

// --- Configuration rules ---------------------------------------------------------------------

ZY_API(cpe) int ZY_QVMGR_list_config_rules(int* count, char*** rules) {
    ZY_TRACE("ZY_QVMGR_list_config_rules");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_list_config_rules(count, rules); }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_set_config_rule(const char* rule) {
    ZY_TRACE("ZY_QVMGR_set_config_rule");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_set_config_rule(rule); }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_ask_config_rule(char* rule) {
    ZY_TRACE("ZY_QVMGR_ask_config_rule");
    zy::qvmgr::clear_text(rule);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!rule) return QVMGR_ERR_null_argument;
        char* s = QVMGR_ask_config_rule();
        // The buffer holds ZY_QVMGR_RULE_SIZE bytes; every rule fits.
        int t = 0;
        if (s && std::strlen(s) < ZY_QVMGR_RULE_SIZE)
            std::strcpy(rule, s);
        else if (s)
            t = ZY_QVMGR_ERR_TEXT_TOO_LONG;
        SM_free(s);
        return t;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_ask_configured_rev(zy_tag_t part, zy_tag_t* revision) {
    ZY_TRACE("ZY_QVMGR_ask_configured_rev");
    zy::qvmgr::clear(revision);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_ask_configured_rev(part, revision); }
    ZY_QVMGR_CATCH;
}

ZY_API(cp) int ZY_QVMGR_find_configured_rev(int handle, zy_tag_t part, zy_tag_t* revision) {
    ZY_TRACE("ZY_QVMGR_find_configured_rev");
    zy::qvmgr::clear(revision);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        return handle != 0 ? QVMGR_find_configured_rev(handle, part, revision)
                           : QVMGR_ask_configured_rev(part, revision);
    }
    ZY_QVMGR_CATCH;
}

// --- Identifier display ---------------------------------------------------------------------------

ZY_API(cp) int ZY_QVMGR_list_id_display_rules(int* count, char*** rules) {
    ZY_TRACE("ZY_QVMGR_list_id_display_rules");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_list_id_display_rules(count, rules); }
    ZY_QVMGR_CATCH;
}

ZY_API(cp) int ZY_QVMGR_ask_id_display_rule(char** rule) {
    ZY_TRACE("ZY_QVMGR_ask_id_display_rule");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_ask_id_display_rule(rule); }
    ZY_QVMGR_CATCH;
}

ZY_API(cp) int ZY_QVMGR_set_id_display_rule(const char* rule) {
    ZY_TRACE("ZY_QVMGR_set_id_display_rule");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_set_id_display_rule(rule); }
    ZY_QVMGR_CATCH;
}

ZY_API(cp) int ZY_QVMGR_list_contexts(const char* filter, int* count, char*** contexts) {
    ZY_TRACE("ZY_QVMGR_list_contexts");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_list_idcontexts(filter, count, contexts); }
    ZY_QVMGR_CATCH;
}

ZY_API(cp) int ZY_QVMGR_list_id_types(const char* context, const char* filter, int* count, char*** types) {
    ZY_TRACE("ZY_QVMGR_list_id_types");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_list_id_types(context, filter, count, types); }
    ZY_QVMGR_CATCH;
}

// No trace hooks.  The answers stay the manager's (not freed by the caller).
ZY_API(cp) ZY_NO_WRAPPER int ZY_QVMGR_ask_family_member_handles(zy_tag_t template_part, const char* revision,
                                                               const char* row, const char** cli,
                                                               const char** holder) {
    ZY_CLAIM("ZY_QVMGR_ask_family_member_handles");
    zy::qvmgr::clear(cli);
    zy::qvmgr::clear(holder);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!cli || !holder) return QVMGR_ERR_null_argument;
        (void)QVMGR_get_stored_member_handles(template_part, revision, row, cli, holder);
        return 0;
    }
    ZY_QVMGR_CATCH;
}
