// What the PDM database knows of loaded parts: the structure the part layer
// reports after each save of a managed part, the file export of that save,
// the precise save of an assembly and the refresh of modification times.
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/fam/fam.h"
#include "host/part/part.h"
#include "host/part/part_internal.h"
#include "host/pdm/pdm.h"
#include "host/pdm/pdm_db.h"
#include "host/rtenv/rtenv.h"

namespace {

// The loaded managed parts: `part` itself, and with `below` every loaded
// part under it.
std::vector<tag_t> pdm_parts_loaded_managed(tag_t part, bool below) {
    std::vector<tag_t> out;
    if (!OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(part))) return out;
    int n = PART_ask_num_parts();
    for (int i = 0; i < n; ++i) {
        tag_t p = PART_ask_nth_part(i);
        if (p != part && !(below && OCC_is_descendant(part, p))) continue;
        long long revision = 0;
        if (PDM_DB__revision_of_file(PART__part_of_tag(p)->file_name, &revision)) out.push_back(p);
    }
    return out;
}

// Copies a saved part file into the export directory of its revision.
void pdm_parts_export(long long revision, const std::string& path) {
    char directory[ZY_QVMGR_EXPORT_DIR_SIZE];
    tag_t tag = PDM_DB__tag(PDM_kind_revision, revision);
    if (QVMGR_ask_export_directory(tag, directory) != 0) return;
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        ERROR_note(__FILE__, __LINE__, "PDM file export: cannot make %s", directory);
        return;
    }
    std::string target = std::string(directory) + "/" + std::to_string(tag) + ".prt";
    std::filesystem::copy_file(path, target, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) ERROR_note(__FILE__, __LINE__, "PDM file export: cannot write %s", target.c_str());
}

}  // namespace

void PDM_DB__part_saved(tag_t part, const std::string& path) {
    std::vector<std::string> children;
    std::vector<std::pair<std::string, int>> members;
    for (tag_t t : OM_ask_part_objects(part)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (auto* instance = OM_cast<TRX::Instance>(o)) children.push_back(instance->child_file);
        if (auto* member = OM_cast<TRX::FamilyInstance>(o)) members.emplace_back(member->family_file, member->row);
    }
    PDM_DB__file_saved(path, children, members);
}

void PDM_DB__file_saved(const std::string& path, const std::vector<std::string>& children,
                        const std::vector<std::pair<std::string, int>>& members) {
    long long revision = 0;
    if (!RTENV_ask_qvmanager_active() || !PDM_DB__revision_of_file(path, &revision)) return;
    PDM_DB__note_saved(path, children, members);
    if (QVMGR_ask_export_file_status()) pdm_parts_export(revision, path);
}

int QVMGR_save_precise_assembly(tag_t part, bool components_first, void*) {
    HOST__check_fault("QVMGR_save_precise_assembly");
    std::vector<tag_t> managed = pdm_parts_loaded_managed(part, components_first);
    bool found = false;
    for (tag_t p : managed) found |= p == part;
    if (!found) return QVMGR_ERR_not_loaded;
    for (tag_t p : managed)
        if (p != part && PART_ask_modified(p))
            if (int rc = PART__save(p)) return rc;
    return PART__save(part);
}

int QVMGR__refresh_reprev_lmd_from_pdi(tag_t part, bool below) {
    HOST__check_fault("QVMGR__refresh_reprev_lmd_from_pdi");
    int count = 0;
    for (tag_t p : pdm_parts_loaded_managed(part, below)) {
        const std::string& file = PART__part_of_tag(p)->file_name;
        long long revision = 0;
        if (!PDM_DB__revision_of_file(file, &revision)) continue;
        long long when = PDM_DB__revision_modified(revision);
        struct timespec times[2] = {{when, 0}, {when, 0}};
        // The part knows its file as this change leaves it, so that its
        // next save does not take the change for another program's save.
        const bool known = !PART_file_changed_on_disk(p);
        if (utimensat(AT_FDCWD, file.c_str(), times, 0) == 0) {
            ++count;
            if (known) PART__stamp_file(PART__part_of_tag(p));
        }
    }
    return count;
}

int QVMGR_new_part_from_template(const char* template_name, const char*, const char* new_name, bool,
                                 tag_t* new_part) {
    HOST__check_fault("QVMGR_new_part_from_template");
    if (!template_name || !new_part) return QVMGR_ERR_null_argument;
    *new_part = 0;
    PDM_NAMES::Components from, to;
    if (int rc = PDM_NAMES::Parse(template_name, PDM_NAMES::kEncoded, &from)) return rc;
    int missing = 1;
    if (int rc = PDM__dataset_file_missing(from, &missing)) return rc;
    if (missing) return QVMGR_ERR_not_found;
    if (new_name) {
        if (int rc = PDM_NAMES::Parse(new_name, PDM_NAMES::kEncoded, &to)) return rc;
    } else {
        char number[ZY_QVMGR_PART_NUMBER_SIZE];
        bool modifiable = true;
        if (int rc = QVMGR_assign_part_number("", template_name, number, &modifiable)) return rc;
        to = {number, "A", "", ""};
    }
    if (int rc = PDM__dataset_file_missing(to, &missing)) return rc;
    if (!missing) return QVMGR_ERR_exists;
    std::string source, target;
    if (int rc = QVMGR__resolve_part_file(PDM_NAMES::Encoded(from).c_str(), &source)) return rc;
    if (int rc = QVMGR__resolve_part_file(PDM_NAMES::Encoded(to).c_str(), &target)) return rc;
    int rc = PART__copy_part_file(source, target, [&](tag_t loaded) { PDM_DB__part_saved(loaded, target); });
    if (rc != 0) return rc == 1020003 ? QVMGR_ERR_exists : rc;
    tag_t part = 0;
    if (int t = QVMGR_ask_part_tag(to.number.c_str(), &part)) return t;
    *new_part = part;
    return 0;
}
