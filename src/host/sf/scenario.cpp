// Scenario parts and the open-scenario record (scenario.h).
#include "host/sf/scenario.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/fs/cfi_files.h"
#include "host/fs/path_text.h"
#include "host/part/part.h"
#include "host/part/part_internal.h"
#include "host/part/part_kind.h"
#include "host/reset.h"
#include "host/sf/sf.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "host/update/update.h"

namespace {

// The record; `open` tells whether it exists.
bool open = false;
SFMOD_data_s data{0, 0};
SFMOD_ui_data_s ui{0, &data};

const HOST_reset_registration scenario_registration{{"open scenario", HOST_RESET_service, nullptr, [] {
                                                open = false;
                                                data = SFMOD_data_s{0, 0};
                                            }}};

[[noreturn]] void raise(int code, const char* what, const std::string& detail = std::string()) {
    ERROR_raise("sf_scenario", __LINE__, code, "%s%s%s", what, detail.empty() ? "" : ": ", detail.c_str());
}

// The master a part stands for: a design part itself, a scenario part its
// master.  Raises SF_ERR_invalid_part for anything else.
tag_t master_of(tag_t part) {
    if (!PART_is_live_part(part)) raise(SF_ERR_invalid_part, "not a part");
    if (PART_is_design_part(part)) return part;
    if (AP_is_type(part, AP_TYPE_scenario)) {
        tag_t master = PART__ask_cae_link_part(part, "master");
        if (master == 0) raise(SF_ERR_invalid_part, "the scenario's master is not loaded");
        return master;
    }
    raise(SF_ERR_invalid_part, "not a design part");
}

// The master of the scenario operations now: the open scenario's, else the
// root part's; 0 when there is none.
tag_t current_master() {
    if (SFMOD_ui_data_s* rec = KMC_ask_scen_ui()) return rec->data->master;
    tag_t root = CONTEXT_ask_root_part();
    if (!PART_is_live_part(root)) return 0;
    if (AP_is_type(root, AP_TYPE_scenario)) return PART__ask_cae_link_part(root, "master");
    if (PART_is_design_part(root)) return root;
    return 0;
}

std::string scenario_path(tag_t master, const std::string& name) {
    return FS_dir_of(SF__file_of(master)) + "/" + name + ".prt";
}

void scenario_check_name(const char* name) {
    if (!SFMOD_is_valid_name(name)) raise(SF_ERR_invalid_input, "not a scenario name");
}

// True when the file at `path` is a scenario part of the master whose file
// has the leaf `master_leaf`.
bool is_scenario_file(const std::string& path, const std::string& master_leaf) {
    int type = AP_TYPE_design;
    std::string link;
    if (PART__peek_file_kind(path, &type, "master", &link) != 0) return false;
    return type == AP_TYPE_scenario && !link.empty() && SF__leaf_of(link) == master_leaf;
}

// The file of the scenario `name` of the master: raises unless it is a
// regular file (no link) holding a scenario of that master.
std::string existing_scenario(tag_t master, const char* name) {
    scenario_check_name(name);
    std::string path = scenario_path(master, name);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) raise(SF_ERR_scenario_not_found, "no such scenario", name);
    if (!S_ISREG(st.st_mode)) raise(SF_ERR_invalid_input, "the scenario file is no regular file", name);
    if (!is_scenario_file(path, SF__leaf_of(SF__file_of(master))))
        raise(SF_ERR_scenario_not_found, "not a scenario of the master", name);
    return path;
}

constexpr const char kPartSuffix[] = ".prt";
constexpr size_t kPartSuffixLength = sizeof kPartSuffix - 1;

bool ends_in_part_suffix(const std::string& name) {
    return name.size() >= kPartSuffixLength &&
           name.compare(name.size() - kPartSuffixLength, kPartSuffixLength, kPartSuffix) == 0;
}

// A name for a new scenario file: raises when anything is in the way.  A
// name ending in the part suffix is refused: opening takes the suffix off
// what it is given, so that scenario could not be opened by its name.
std::string new_scenario(tag_t master, const char* name) {
    scenario_check_name(name);
    if (ends_in_part_suffix(name)) raise(SF_ERR_invalid_input, "a scenario name must not end in the part suffix", name);
    std::string path = scenario_path(master, name);
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT || PART_is_part_loaded(path.c_str()))
        raise(SF_ERR_duplicate_name, "a file of that name exists", name);
    return path;
}

// The master's named expressions into the scenario: first each with its
// value, then with its formula where the formula holds there.
void copy_expressions(tag_t master, tag_t scenario) {
    std::vector<std::pair<tag_t, std::string>> formulas;
    for (tag_t e : EXP::ask_exps(master)) {
        const TRX::EXP_expression& x = EXP::checked(e);
        if (x.system) continue;
        tag_t copy = EXP::create_named(scenario, x.name, SF__number_text(x.value), x.unit);
        formulas.emplace_back(copy, x.formula);
    }
    for (const auto& [copy, formula] : formulas) {
        try {
            EXP::edit(copy, formula);
        } catch (const TRX::Error::Exception&) {
            // A formula naming a feature parameter of the master: the value stays.
        }
    }
}

void make_root_and_work(tag_t part) {
    PART_set_displayed_part(part);
    CONTEXT_set_work_part(part);
}

char** string_array(const std::vector<std::string>& strings) {
    if (strings.empty()) return nullptr;
    auto** out = static_cast<char**>(SM_alloc(strings.size() * sizeof(char*)));
    for (size_t i = 0; i < strings.size(); ++i) out[i] = SM_string_copy(strings[i].c_str());
    return out;
}

}  // namespace

std::string SF__file_of(tag_t part) {
    char* f = PART_ask_filename_of_part(part);
    std::string s = f ? f : "";
    SM_free(f);
    return s;
}

std::string SF__leaf_of(const std::string& file) {
    size_t slash = file.find_last_of("/\\");
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

std::string SF__number_text(double v) {
    char buf[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

SFMOD_ui_data_s* KMC_ask_scen_ui() {
    if (open && !PART_is_live_part(data.scenario)) {
        open = false;  // the scenario part was closed by other means
        data = SFMOD_data_s{0, 0};
    }
    return open ? &ui : nullptr;
}

void KMC_delete_scen_ui() {
    open = false;
    data = SFMOD_data_s{0, 0};
}

bool SFMOD_is_valid_name(const char* name) {
    if (!name) return false;
    size_t n = std::strlen(name);
    if (n == 0 || n > SFMOD_max_name) return false;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    }
    return true;
}

char* PART_get_stripped_leaf(const char* name) {
    std::string leaf = SF__leaf_of(name ? name : "");
    if (ends_in_part_suffix(leaf)) leaf.resize(leaf.size() - kPartSuffixLength);
    return SM_string_copy(leaf.c_str());
}

int KMC_file_new_sim_part(tag_t master, const char* name, bool, char** text) {
    if (text) *text = nullptr;
    try {
        HOST__check_fault("KMC_file_new_sim_part");
        if (!PART_is_design_part(master)) return SF_ERR_invalid_part;
        if (!SFMOD_is_valid_name(name)) return SF_ERR_invalid_input;
        if (KMC_ask_scen_ui()) return SF_ERR_not_scenario;
        std::string master_file = SF__file_of(master);
        struct stat st;
        if (::stat(master_file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 1020001;  // the master's file is gone
        std::string path = new_scenario(master, name);
        tag_t scenario = 0;
        if (int rc = PART__new_part(path.c_str(), PART_ask_units(master), &scenario, false))
            return rc < 0 ? CFI_code_base_part - rc : rc;
        bool written = false;
        try {
            AP_set_type(scenario, AP_TYPE_scenario);
            PART__set_cae_link(scenario, "master", master_file);
            copy_expressions(master, scenario);
            if (int rc = PART__save(scenario)) raise(rc, "the scenario file cannot be written", path);
            written = true;
            open = true;
            data = SFMOD_data_s{master, scenario};
            make_root_and_work(scenario);
        } catch (...) {
            // Nothing is left: no record, no part, no file.
            KMC_delete_scen_ui();
            if (PART_is_live_part(scenario)) base_Part_Close(scenario, 0, 0);
            if (written) ::unlink(path.c_str());
            if (PART_is_live_part(master)) make_root_and_work(master);
            throw;
        }
        if (text) *text = SM_string_copy(path.c_str());
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

void KMC_file_locate_scenarios(int* count, char*** names) {
    *count = 0;
    *names = nullptr;
    HOST__check_fault("KMC_file_locate_scenarios");
    tag_t master = current_master();
    if (master == 0) raise(SF_ERR_not_scenario, "no master part");
    std::string master_file = SF__file_of(master), folder = FS_dir_of(master_file), master_leaf = SF__leaf_of(master_file);
    std::vector<std::string> found;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            std::string leaf = entry->d_name;
            if (leaf.size() <= 4 || leaf.compare(leaf.size() - 4, 4, ".prt") != 0) continue;
            std::string stem = leaf.substr(0, leaf.size() - 4);
            if (!SFMOD_is_valid_name(stem.c_str())) continue;
            std::string path = folder + "/" + leaf;
            struct stat st;
            if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            if (is_scenario_file(path, master_leaf)) found.push_back(stem);
        }
        ::closedir(dir);
    }
    std::sort(found.begin(), found.end());
    *names = string_array(found);
    *count = static_cast<int>(found.size());
}

void KMC_file_make_work_sim_part(tag_t part, const char* leaf) {
    HOST__check_fault("KMC_file_make_work_sim_part");
    tag_t master = master_of(part);
    std::string path = existing_scenario(master, leaf);
    tag_t scenario = PART_ask_part_of_filename(path.c_str());
    SFMOD_ui_data_s* rec = KMC_ask_scen_ui();
    if (rec && (scenario == 0 || rec->data->scenario != scenario))
        raise(SF_ERR_not_scenario, "another scenario is open");
    if (scenario == 0) {
        ZY_PART_load_status_s status;
        int rc = BASE_open_part(path.c_str(), &scenario, &status);
        PART_free_load_status(&status);
        if (rc != 0) raise(rc < 0 ? CFI_code_base_part - rc : rc, "the scenario cannot be opened", path);
    }
    open = true;
    data = SFMOD_data_s{master, scenario};
    make_root_and_work(scenario);
}

void KMC_file_unload_scenario(tag_t master, tag_t scenario) {
    HOST__check_fault("KMC_file_unload_scenario");
    if (PART_is_live_part(scenario)) base_Part_Close(scenario, 0, 0);
    if (PART_is_live_part(master))
        make_root_and_work(master);
    else
        PART_set_displayed_part(0);  // the master was closed meanwhile
}

void SFMOD__save_scenario(tag_t scenario) {
    HOST__check_fault("SFMOD__save_scenario");
    if (!PART_is_live_part(scenario)) raise(SF_ERR_not_scenario, "no scenario part");
    if (int rc = PART__save(scenario)) raise(rc, "the scenario cannot be saved");
}

void SFEM_update_extern(int* status) {
    *status = 0;
    HOST__check_fault("SFEM_update_extern");
    if (!KMC_ask_scen_ui()) {
        *status = SF_ERR_not_scenario;
        return;
    }
    UPDATE_do_update();
}

int SFMOD__copy_scenario_part(tag_t part, const char* from, const char* to) {
    try {
        HOST__check_fault("SFMOD__copy_scenario_part");
        tag_t master = master_of(part);
        std::string source = existing_scenario(master, from);
        std::string target = new_scenario(master, to);
        int rc = PART__copy_part_file(source, target, nullptr);
        return rc == 1020003 ? SF_ERR_duplicate_name : rc;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

void SFMOD__delete_scenario(tag_t part, const char* name) {
    HOST__check_fault("SFMOD__delete_scenario");
    tag_t master = master_of(part);
    std::string path = existing_scenario(master, name);
    if (PART_ask_part_of_filename(path.c_str()) != 0) raise(SF_ERR_invalid_input, "the scenario is loaded", name);
    if (::unlink(path.c_str()) != 0) raise(1020002, "the scenario file cannot be deleted", path);
}

void SFMOD__rename_scenario(tag_t part, const char* from, const char* to) {
    HOST__check_fault("SFMOD__rename_scenario");
    tag_t master = master_of(part);
    std::string source = existing_scenario(master, from);
    std::string target = new_scenario(master, to);
    if (PART_ask_part_of_filename(source.c_str()) != 0) raise(SF_ERR_invalid_input, "the scenario is loaded", from);
    // Never replaces: a file that appeared in the meantime is refused.
    if (int rc = CFI_rename_file(source.c_str(), 0, target.c_str()))
        raise(rc == 1020003 ? SF_ERR_duplicate_name : rc, "the scenario cannot be renamed", target);
}

bool SFMOD__is_part_loaded(const char* name, tag_t* part) {
    HOST__check_fault("SFMOD__is_part_loaded");
    return SFMOD__ask_tag_of_part_name(name, part) == 0;
}

int SFMOD__ask_tag_of_part_name(const char* name, tag_t* part) {
    *part = 0;
    tag_t master = current_master();
    char* leaf = PART_get_stripped_leaf(name);
    std::string stem = leaf;
    SM_free(leaf);
    if (master == 0 || !SFMOD_is_valid_name(stem.c_str())) return SF_ERR_scenario_not_found;
    *part = PART_ask_part_of_filename(scenario_path(master, stem).c_str());
    return *part ? 0 : SF_ERR_scenario_not_found;
}

// --- Expressions ---------------------------------------------------------------

void SFMOD__ask_modified_exp(const SFMOD_data_s* d, SFMNGR_exp_p_a_t* list) {
    HOST__check_fault("SFMOD__ask_modified_exp");
    if (!d || !PART_is_live_part(d->scenario) || !PART_is_live_part(d->master)) raise(SF_ERR_not_scenario, "no scenario");
    std::vector<tag_t> changed;
    for (tag_t e : EXP::ask_exps(d->scenario)) {
        const TRX::EXP_expression& x = EXP::checked(e);
        if (x.system) continue;
        // Changed by the scenario: its own formula gives a value of its own
        // (a value that only follows an unchanged formula is not).
        tag_t m = EXP::find(d->master, x.name);
        if (m == 0) continue;
        const TRX::EXP_expression& y = EXP::checked(m);
        if (y.formula != x.formula && y.value != x.value) changed.push_back(e);
    }
    list->count = static_cast<int>(changed.size());
    list->exps = nullptr;
    if (!changed.empty()) {
        list->exps = static_cast<tag_t*>(SM_alloc(changed.size() * sizeof(tag_t)));
        std::copy(changed.begin(), changed.end(), list->exps);
    }
}

void SFMNGR_load_exp_desc_list(SFMNGR_exp_p_a_t list, int* count, char*** names, void*) {
    *count = 0;
    *names = nullptr;
    std::vector<std::string> out;
    for (int i = 0; i < list.count && list.exps; ++i) out.push_back(EXP::checked(list.exps[i]).name);
    *names = string_array(out);
    *count = static_cast<int>(out.size());
}

void SFMOD__export_selected_exp(const SFMOD_data_s* d, SFMNGR_exp_p_a_t*, SFMOD_EXPORT_stc_t* record) {
    HOST__check_fault("SFMOD__export_selected_exp");
    if (!d || !PART_is_live_part(d->scenario) || !PART_is_live_part(d->master)) raise(SF_ERR_not_scenario, "no scenario");
    if (record->count == 0) return;
    int error = 0;
    int mark = UNDO_QV_set_mark(0, "Export Scenario Expressions", &error);
    if (error) raise(error, "no undo mark for the export");
    try {
        for (int i = 0; i < record->count; ++i) {
            tag_t own = EXP::find(d->scenario, record->names[i]);
            tag_t target = EXP::find(d->master, record->names[i]);
            if (own != 0 && target != 0) EXP::edit(target, SF__number_text(EXP::ask_value(own)));
        }
        UPDATE_do_update();
    } catch (...) {
        UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
        throw;
    }
    UNDO_QV_delete_mark(mark, nullptr);
}

void SFMNGR_free_exp_list(SFMNGR_exp_p_a_t* list) {
    SM_free(list->exps);
    list->exps = nullptr;
    list->count = 0;
}

void SFMOD_free_export_record(SFMOD_EXPORT_stc_t* record) {
    for (int i = 0; i < record->count && record->names; ++i) SM_free(record->names[i]);
    SM_free(record->names);
    record->names = nullptr;
    record->count = 0;
}
