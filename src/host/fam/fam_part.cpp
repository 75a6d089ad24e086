// Instance parts of part families: made from the template part, found,
// brought up to date, and the directories they are saved in.
#include "host/fam/fam_part.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>

#include "host/error/error.h"
#include "host/fam/fam.h"
#include "host/feat/feat.h"
#include "host/fs/path_text.h"
#include "host/fs/replace_file.h"
#include "host/part/part_internal.h"
#include "host/reset.h"
#include "host/sm/sm.h"

using TRX::Family;
using TRX::FamilyInstance;

namespace {

std::string& fam_part_inst_dir() {
    static auto& dir = *new std::string;
    return dir;
}
void fam_part_reset() { fam_part_inst_dir().clear(); }
const HOST_reset_registration fam_part_registration{{"family instance directory", HOST_RESET_service, nullptr,
                                                     fam_part_reset}};

std::string fam_part_checked_dir(const char* directory) {
    std::string dir = directory ? directory : "";
    if (dir.size() >= static_cast<size_t>(PART_FAM_dir_size))
        ERROR_raise("fam", __LINE__, PART_ERR_dir_too_long, "a directory of %zu bytes is too long", dir.size());
    return dir;
}

void fam_part_copy_dir(const std::string& dir, char buffer[PART_FAM_dir_size]) {
    size_t n = std::min(dir.size(), static_cast<size_t>(PART_FAM_dir_size - 1));
    std::memcpy(buffer, dir.data(), n);
    buffer[n] = '\0';
}

std::string fam_part_leaf_of(const std::string& file) {
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

bool fam_part_good_leaf(const std::string& leaf) {
    if (leaf.empty() || leaf == "." || leaf == "..") return false;
    for (unsigned char c : leaf)
        if (c == '/' || c < 0x20 || c == 0x7f) return false;
    return true;
}

bool fam_part_exists(const std::string& file) {
    struct stat st;
    return ::stat(file.c_str(), &st) == 0;
}

// The family instance a part holds, null when none.
FamilyInstance* fam_part_instance_of(tag_t part) {
    for (tag_t t : OM_ask_part_objects(part))
        if (FAM_is_instance(t)) return FAM_instance(t);
    return nullptr;
}

int fam_part_close(tag_t part) { return base_Part_Close(part, 0, 0); }

// Loads the part of a file: the loaded one when there is one.
int fam_part_load(const std::string& file, tag_t* part) {
    ZY_PART_load_status_s status;
    PART_init_load_status(&status);
    int rc = PART__load_component_file(file.c_str(), part, &status);
    PART_free_load_status(&status);
    return PART__code_of(rc);
}

// The name of the copy written beside an instance part's file before it
// replaces it, in the file layer's form of a temporary's name.
std::string fam_part_temporary(const std::string& file) {
    std::string prefix;
    std::string name = FS_temporary_pattern(file, "new", &prefix);
    std::string unique;
    for (char ch : PART__new_uid())
        if (std::isalnum(static_cast<unsigned char>(ch))) unique += ch;
    while (unique.size() < 6) unique += '0';
    return name.replace(name.size() - 6, 6, unique.substr(unique.size() - 6));
}

// Makes the instance part of a row in `file` from the template, its model
// updated with the row's values, and leaves it loaded; a failed update
// refuses it with its code and leaves no file.  With `replace`, the file of
// an instance part that is there is replaced only once the new one is
// whole: the copy is written beside it, given its row and saved over it.
int fam_part_make(tag_t family, int row, const std::string& file, bool replace, tag_t* part, tag_t* instance) {
    Family* f = FAM_family(family);
    tag_t template_part = f->OwningPart();
    int template_version = OM_ask_part_version(template_part);
    std::string written = replace ? fam_part_temporary(file) : file;
    int rc = PART__save_copy(template_part, written, PART__new_uid(), PART_STORE::SaveEdits{});
    if (rc != 0) return rc;
    tag_t made = 0;
    rc = fam_part_load(written, &made);
    if (rc != 0) {
        // What this call wrote goes: the copy beside the old file, or the
        // new instance part that cannot be loaded.
        ::unlink(written.c_str());
        return rc;
    }
    try {
        // The copy holds the template's families; the instance names the
        // template's own.
        tag_t inst = 0;
        rc = FAM_create_instance(family, row, made, true, &inst);
        // Its bodies are built from its row's values before it is saved:
        // whoever reads the file reads the member's shape.
        if (rc == 0) rc = FEAT_update_part(made);
        if (rc == 0) {
            FAM_instance(inst)->template_version = template_version;
            if (replace) PART_rename_part(made, file.c_str());
            rc = PART__save(made);
        }
        if (rc != 0) {
            fam_part_close(made);
            ::unlink(written.c_str());
            return rc;
        }
        if (replace) ::unlink(written.c_str());
        *part = made;
        *instance = inst;
        return 0;
    } catch (...) {
        fam_part_close(made);
        ::unlink(written.c_str());
        throw;
    }
}

// Whether an instance's template is loaded and still of the version the
// instance was made from.
bool fam_part_current(const FamilyInstance& i) {
    tag_t family = FAM_find_family(i.family_file, i.family_pid);
    if (!family) return false;
    return i.template_version != 0 && OM_ask_part_version(FAM_family(family)->OwningPart()) == i.template_version;
}

}  // namespace

int PART__family_instance_file(tag_t family, int member, std::string* file) {
    Family* f = FAM_family(family);
    if (member < 0 || static_cast<size_t>(member) >= f->rows.size()) return FAM_ERR_bad_row;
    const auto& values = f->rows[static_cast<size_t>(member)];
    std::string template_file = PART__part_of_tag(f->OwningPart())->file_name;
    std::string leaf;
    for (size_t k = 0; k < f->attributes.size() && k < values.size(); ++k) {
        if (!FAM_is_attribute(f->attributes[k])) continue;
        if (FAM_attribute(f->attributes[k])->class_index == FAM_class_part_name && !values[k].empty()) {
            leaf = values[k];
            if (leaf.size() < 4 || leaf.compare(leaf.size() - 4, 4, ".prt") != 0) leaf += ".prt";
            break;
        }
    }
    if (leaf.empty()) {
        std::string stem = fam_part_leaf_of(template_file);
        if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".prt") == 0) stem.resize(stem.size() - 4);
        leaf = stem + "_" + std::to_string(member) + ".prt";
    }
    if (!fam_part_good_leaf(leaf) || !fam_part_good_leaf(leaf.substr(0, leaf.size() - 4)))
        return PART_ERR_bad_instance_leaf;
    std::string dir = !f->save_dir.empty() ? f->save_dir
                      : !fam_part_inst_dir().empty() ? fam_part_inst_dir()
                                                     : FS_dir_of(template_file);
    *file = (dir.back() == '/' ? dir : dir + "/") + leaf;
    std::string absolute;
    int rc = PART__check_file_name(file->c_str(), &absolute);
    if (rc != 0) return PART__code_of(rc);
    *file = absolute;
    return 0;
}

int PART_find_family_instance(tag_t family, int member, bool create, bool load, char** name, bool* found) {
    *name = nullptr;
    *found = false;
    std::string file;
    int rc = PART__family_instance_file(family, member, &file);
    if (rc != 0) return rc;
    bool exists = fam_part_exists(file);
    if (!exists && create) {
        tag_t part = 0, instance = 0;
        rc = fam_part_make(family, member, file, false, &part, &instance);
        if (rc != 0) return rc;
        exists = true;
        if (!load) fam_part_close(part);
    } else if (exists && load && !PART_ask_part_of_filename(file.c_str())) {
        tag_t part = 0;
        rc = fam_part_load(file, &part);
        if (rc != 0) return rc;
    }
    *found = exists;
    *name = SM_string_copy(file.c_str());
    return 0;
}

int PART_create_family_instance(tag_t family, int member, bool, void*, tag_t* part, tag_t* instance) {
    *part = 0;
    *instance = 0;
    std::string file;
    int rc = PART__family_instance_file(family, member, &file);
    if (rc != 0) return rc;
    return fam_part_make(family, member, file, false, part, instance);
}

int PART_update_family_instance(tag_t family, int member, bool force, int*, bool* saved,
                                PART_save_failure_s* failures, tag_t* part, char** name) {
    *saved = false;
    *failures = PART_save_failure_s{0, 0, nullptr, nullptr};
    *part = 0;
    *name = nullptr;
    std::string file;
    int rc = PART__family_instance_file(family, member, &file);
    if (rc != 0) return rc;
    tag_t loaded = 0;
    bool exists = fam_part_exists(file);
    if (exists) {
        bool ours = !PART_ask_part_of_filename(file.c_str());
        rc = fam_part_load(file, &loaded);
        if (rc != 0) return rc;
        FamilyInstance* i = fam_part_instance_of(loaded);
        if (!i) {
            // A file of that name that is no instance part stays as it is.
            if (ours) fam_part_close(loaded);
            return FAM_ERR_not_instance;
        }
        if (!force && fam_part_current(*i)) {
            *part = loaded;
            *name = SM_string_copy(file.c_str());
            *saved = true;
            failures->n_failed = 1;
            failures->parts = static_cast<tag_t*>(SM_alloc(sizeof(tag_t)));
            failures->errors = static_cast<int*>(SM_alloc(sizeof(int)));
            failures->parts[0] = loaded;
            failures->errors[0] = PART_ERR_instance_unchanged;
            return 0;
        }
        // The part is remade from the template: changes made to the loaded
        // instance part and not saved would be lost.
        if (PART_ask_modified(loaded)) {
            if (ours) fam_part_close(loaded);
            return PART_ERR_close_modified;
        }
        fam_part_close(loaded);
    }
    tag_t instance = 0;
    rc = fam_part_make(family, member, file, exists, part, &instance);
    *saved = true;
    if (rc != 0 && rc != FAM_ERR_bad_row) {
        failures->n_failed = 1;
        failures->parts = static_cast<tag_t*>(SM_alloc(sizeof(tag_t)));
        failures->errors = static_cast<int*>(SM_alloc(sizeof(int)));
        failures->parts[0] = 0;
        failures->errors[0] = rc;
        return 0;
    }
    if (rc != 0) return rc;
    *name = SM_string_copy(file.c_str());
    return 0;
}

void PART_free_save_failures(PART_save_failure_s* failures) {
    SM_free(failures->parts);
    SM_free(failures->errors);
    *failures = PART_save_failure_s{0, 0, nullptr, nullptr};
}

bool PART_is_family_instance(tag_t part) {
    PART__part_of_tag(part);
    return fam_part_instance_of(part) != nullptr;
}

bool PART_is_family_instance_current(tag_t part) {
    PART__part_of_tag(part);
    FamilyInstance* i = fam_part_instance_of(part);
    return i && fam_part_current(*i);
}

bool PART_is_family_template(tag_t part) {
    PART__part_of_tag(part);
    if (fam_part_instance_of(part)) return false;
    for (tag_t t : OM_ask_part_objects(part))
        if (FAM_is_family(t)) return true;
    return false;
}

int PART_ask_families(tag_t part, int* count, tag_t** families) {
    *count = 0;
    *families = nullptr;
    PART__part_of_tag(part);
    std::vector<tag_t> found;
    for (tag_t t : OM_ask_part_objects(part))
        if (FAM_is_family(t)) found.push_back(t);
    if (found.empty()) return 0;
    *families = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * found.size()));
    std::memcpy(*families, found.data(), sizeof(tag_t) * found.size());
    *count = static_cast<int>(found.size());
    return 0;
}

int PART_ask_family_instance(tag_t part, tag_t* instance) {
    *instance = 0;
    PART__part_of_tag(part);
    FamilyInstance* i = fam_part_instance_of(part);
    if (!i) return FAM_ERR_not_instance;
    *instance = i->Tag();
    return 0;
}

void PART_set_family_inst_save_dir(const char* directory) { fam_part_inst_dir() = fam_part_checked_dir(directory); }

void PART_ask_family_inst_save_dir(char buffer[PART_FAM_dir_size]) { fam_part_copy_dir(fam_part_inst_dir(), buffer); }

void PART_set_family_save_dir(tag_t family, const char* directory) {
    Family* f = FAM_family(family);
    std::string dir = fam_part_checked_dir(directory);
    OM_note_modify(f);
    f->save_dir = dir;
}

void PART_ask_family_save_dir(tag_t family, char buffer[PART_FAM_dir_size]) {
    fam_part_copy_dir(FAM_family(family)->save_dir, buffer);
}
