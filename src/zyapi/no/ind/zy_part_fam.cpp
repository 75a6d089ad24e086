// Instance parts of part families: find, create, apply and update them, the
// inquiries on templates and instances, and the directories they are saved in.
#include <cstring>
#include <string>

#include "host/fam/fam.h"
#include "host/fam/fam_part.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_part_fam.h"

namespace {

void part_fam_check_part(tag_t part) {
    if (MACH__checking_level >= 1) OM_check_tag_class(part, TRX::Part::ThisClassId());
}

// The three inquiries of a part's family role, within their export's frame.
int part_fam_ask_flag(zy_tag_t part, unsigned char* out, bool (*ask)(tag_t)) {
    if (out) *out = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(out != NULL, 2);
    ZY_TRY {
        part_fam_check_part(part);
        *out = ask(part) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_PART_find_family_instance(zy_tag_t family, int member, zy_logical_t create_if_missing,
                                             zy_logical_t load, char** instance_file) {
    ZY_TRACE("ZY_PART_find_family_instance");
    if (instance_file) *instance_file = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(instance_file != NULL, 5);
    ZY_TRY {
        bool found = false;
        return PART_find_family_instance(family, member, create_if_missing != 0, load != 0, instance_file, &found);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_create_family_instance(zy_tag_t family, int member, zy_tag_t* part, zy_tag_t* instance) {
    ZY_TRACE("ZY_PART_create_family_instance");
    if (part) *part = NULL_TAG;
    if (instance) *instance = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL, 3);
    ZY_CHECK_ARG(instance != NULL, 4);
    ZY_TRY {
        tag_t first = NULL_TAG;
        int rc = PART_create_family_instance(family, member, false, nullptr, &first, instance);
        if (rc == 0) *part = first;
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_apply_family_instance(zy_tag_t family, int member) {
    ZY_TRACE("ZY_PART_apply_family_instance");
    ZY_CHECK_INIT();
    ZY_TRY {
        tag_t instance = NULL_TAG;
        int rc = FAM_create_instance(family, member, FAM_family(family)->OwningPart(), true, &instance);
        // The row's values stay; the instance made for them goes again.
        if (rc == 0) FAM_delete_instance(instance);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_update_family_instance(zy_tag_t family, int member, zy_logical_t remake_always,
                                               zy_tag_t* part, unsigned char* saved, int* count, zy_tag_t** parts,
                                               int** errors, char** instance_file) {
    ZY_TRACE("ZY_PART_update_family_instance");
    if (part) *part = NULL_TAG;
    if (saved) *saved = 0;
    if (count) *count = 0;
    if (parts) *parts = nullptr;
    if (errors) *errors = nullptr;
    if (instance_file) *instance_file = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL, 4);
    ZY_CHECK_ARG(saved != NULL, 5);
    ZY_CHECK_ARG(count != NULL, 6);
    ZY_CHECK_ARG(parts != NULL, 7);
    ZY_CHECK_ARG(errors != NULL, 8);
    ZY_CHECK_ARG(instance_file != NULL, 9);
    ZY_TRY {
        // The host's failure record is released on every way out.
        struct Failures {
            PART_save_failure_s record{0, 0, nullptr, nullptr};
            ~Failures() { PART_free_save_failures(&record); }
        } held;
        PART_save_failure_s& failures = held.record;
        bool was_saved = false;
        tag_t instance_part = NULL_TAG;
        int reserved = 0;
        int rc = PART_update_family_instance(family, member, remake_always != 0, &reserved, &was_saved, &failures,
                                             &instance_part, instance_file);
        if (rc == 0) *part = instance_part;
        *saved = was_saved ? 1 : 0;
        if (was_saved && failures.n_failed > 0) {
            int n = failures.n_failed;
            *parts = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * static_cast<size_t>(n)));
            *errors = static_cast<int*>(SM_alloc(sizeof(int) * static_cast<size_t>(n)));
            int first_other = 0;
            for (int i = 0; i < n; ++i) {
                (*parts)[i] = failures.parts[i];
                (*errors)[i] = failures.errors[i];
                if (first_other == 0 && failures.errors[i] != PART_ERR_instance_unchanged)
                    first_other = failures.errors[i];
            }
            *count = n;
            if (rc == 0) rc = first_other;
        }
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_is_family_instance(zy_tag_t part, unsigned char* is_instance) {
    ZY_TRACE("ZY_PART_is_family_instance");
    return part_fam_ask_flag(part, is_instance, PART_is_family_instance);
}

ZY_API(cpe) int ZY_PART_is_family_inst_current(zy_tag_t part, unsigned char* is_current) {
    ZY_TRACE("ZY_PART_is_family_inst_current");
    return part_fam_ask_flag(part, is_current, PART_is_family_instance_current);
}

ZY_API(cpe) int ZY_PART_is_family_template(zy_tag_t part, unsigned char* is_template) {
    ZY_TRACE("ZY_PART_is_family_template");
    return part_fam_ask_flag(part, is_template, PART_is_family_template);
}

ZY_API(cpe) int ZY_PART_ask_families(zy_tag_t part, int* count, zy_tag_t** families) {
    ZY_TRACE("ZY_PART_ask_families");
    if (count) *count = 0;
    if (families) *families = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(families != NULL, 3);
    ZY_TRY {
        part_fam_check_part(part);
        return PART_ask_families(part, count, families);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_ask_family_instance(zy_tag_t part, zy_tag_t* instance) {
    ZY_TRACE("ZY_PART_ask_family_instance");
    if (instance) *instance = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(instance != NULL, 2);
    ZY_TRY {
        part_fam_check_part(part);
        return PART_ask_family_instance(part, instance);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_set_fam_inst_save_dir(const char* directory) {
    ZY_TRACE("ZY_PART_set_fam_inst_save_dir");
    ZY_CHECK_INIT();
    ZY_TRY {
        PART_set_family_inst_save_dir(directory);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_ask_fam_inst_save_dir(char** directory) {
    ZY_TRACE("ZY_PART_ask_fam_inst_save_dir");
    if (directory) *directory = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(directory != NULL, 1);
    ZY_TRY {
        char buffer[PART_FAM_dir_size];
        PART_ask_family_inst_save_dir(buffer);
        *directory = SM_string_copy(buffer);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_set_family_save_dir(zy_tag_t family, const char* directory) {
    ZY_TRACE("ZY_PART_set_family_save_dir");
    ZY_CHECK_INIT();
    ZY_TRY {
        PART_set_family_save_dir(family, directory);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_ask_family_save_dir(zy_tag_t family, char** directory) {
    ZY_TRACE("ZY_PART_ask_family_save_dir");
    if (directory) *directory = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(directory != NULL, 2);
    ZY_TRY {
        char buffer[PART_FAM_dir_size];
        PART_ask_family_save_dir(family, buffer);
        *directory = SM_string_copy(buffer);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_ask_template_filename(zy_tag_t part, char* file_name) {
    ZY_TRACE("ZY_PART_ask_template_filename");
    if (file_name) file_name[0] = '\0';
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(file_name != NULL, 2);
    unsigned char is_instance = 0;
    if (int rc = ZY_PART_is_family_instance(part, &is_instance)) return rc;
    if (!is_instance) return 0;
    ZY_TRY {
        tag_t instance = NULL_TAG;
        if (int rc = PART_ask_family_instance(part, &instance)) return rc;
        // The template's file as the instance names it: the template need
        // not be loaded.
        std::string file = FAM_instance(instance)->family_file;
        size_t slash = file.rfind('/');
        std::string leaf = slash == std::string::npos ? file : file.substr(slash + 1);
        // Part file names are at most ZY_PART_MAX_NAME characters.
        std::strncpy(file_name, leaf.c_str(), ZY_PART_MAX_NAME);
        file_name[ZY_PART_MAX_NAME] = '\0';
        return 0;
    }
    ZY_CATCH;
}
