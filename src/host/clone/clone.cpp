// The clone service: the operation, its parts and settings, naming, and
// performing.  Log and selective-export files are in clone_log.cpp, the
// data manager's answers in clone_pdm.cpp.
#include "host/clone/clone.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "host/assy/assy.h"
#include "host/attr/attr.h"
#include "host/clone/clone_internal.h"
#include "host/error/error.h"
#include "host/fam/fam.h"
#include "host/fs/path_text.h"
#include "host/fs/replace_file.h"
#include "host/ldr/ldr.h"
#include "host/part/part.h"
#include "host/part/part_internal.h"
#include "host/part/part_store.h"
#include "host/pdm/pdm.h"
#include "host/pdm/pdm_db.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"

using TRX::ASSY_clone;
using TRX::ASSY_clone_comp_disp;

namespace {

struct Callback {
    int kind;
    void* routine;
    std::string name, description, application;
};

struct CloneState {
    ASSY_clone* current = nullptr;
    std::string logfile;  // a setting of the service, not of an operation
    int family_treatment = ZY_CLONE_family_strip;
    std::vector<Callback> notify, convert;
    ASSY_clone_auto_trans_fn_t auto_trans = nullptr;
};
CloneState& clone_state() {
    static auto& s = *new CloneState;
    return s;
}

void clone_reset() {
    CloneState& s = clone_state();
    delete s.current;
    s = CloneState();
}
void clone_left_behind(std::vector<std::string>* out) {
    const CloneState& s = clone_state();
    if (s.current) out->push_back("clone operation");
    if (!s.notify.empty() || !s.convert.empty()) out->push_back("clone callbacks registered");
}
const HOST_reset_registration clone_registration{{"clone", HOST_RESET_service, clone_left_behind, clone_reset}};

void clone_on_release(void* handle) {
    if (LDR_routine_in_library(reinterpret_cast<const void*>(clone_state().auto_trans), handle))
        clone_state().auto_trans = nullptr;
}
const bool clone_release_hooked = [] {
    LDR_register_release_hook(clone_on_release);
    return true;
}();

// The translation routine's name for a part, or "" (no routine, a nonzero
// result, no terminator within the buffer, an empty name).
std::string clone_translated(const std::string& name) {
    ASSY_clone_auto_trans_fn_t fn = clone_state().auto_trans;
    if (!fn) return std::string();
    char out[ZY_PART_MAX_NAME + 1];
    std::memset(out, 'x', sizeof out);
    out[0] = '\0';
    if (fn(name.c_str(), out) != 0 || !std::memchr(out, '\0', sizeof out)) return std::string();
    return out;
}

bool clone_file_exists(const std::string& file) {
    struct stat st;
    return ::stat(file.c_str(), &st) == 0;
}
// A name in use: a file, or a link (even one whose file does not exist).
bool name_in_use(const std::string& file) {
    struct stat st;
    return ::lstat(file.c_str(), &st) == 0;
}

// The folder of a file with its links followed; "" when it has none.
std::string real_dir_of(const std::string& file) {
    char resolved[PATH_MAX];
    return ::realpath(FS_dir_of(file).c_str(), resolved) ? std::string(resolved) : std::string();
}
std::string clone_base_of(const std::string& file) {
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}
std::string stem_of(const std::string& base) {
    size_t dot = base.rfind('.');
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}
std::string extension_of(const std::string& base) {
    size_t dot = base.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string() : base.substr(dot);
}

const char* text_or_empty(const char* text) { return text ? text : ""; }

// A name a convert callback of that kind makes of `input`, else `input`.
std::string converted(int kind, const std::string& input) {
    std::vector<Callback> list = clone_state().convert;  // a routine may change the list
    std::string name = input;
    for (const Callback& cb : list) {
        if (cb.kind != kind) continue;
        char* out = nullptr;
        int response = ZY_CLONE_convert_unchanged;
        try {
            response = reinterpret_cast<ZY_CLONE_convert_callback_t>(cb.routine)(kind, name.c_str(), &out);
        } catch (...) {
            ERROR_note("clone", __LINE__, "convert callback %s failed", cb.name.c_str());
        }
        if (response == ZY_CLONE_convert_changed && out) name = out;
        SM_free(out);
    }
    return name;
}

// Runs the notify callbacks of a kind; false when one asks to stop.
bool notify(int kind, const std::string& text, const std::string& data) {
    std::vector<Callback> list = clone_state().notify;
    for (const Callback& cb : list) {
        if (cb.kind != kind) continue;
        int response = ZY_CLONE_notify_continue;
        try {
            response = reinterpret_cast<ZY_CLONE_notify_callback_t>(cb.routine)(kind, text.c_str(), data.c_str());
        } catch (...) {
            ERROR_note("clone", __LINE__, "notify callback %s failed", cb.name.c_str());
            response = ZY_CLONE_notify_abort;
        }
        if (response == ZY_CLONE_notify_abort) return false;
    }
    return true;
}

// In managed mode, the components of a managed part's file (a data set's
// file in the store); false for any other file or outside managed mode.
bool managed_part(const std::string& file, PDM_NAMES::Components* c) {
    return RTENV_ask_qvmanager_active() && QVMGR__components_of_part_file(file, c);
}

// The name a naming routine is given for a part: a managed part's
// command-line name, any other part's file.
std::string naming_input(const std::string& file) {
    PDM_NAMES::Components c;
    return managed_part(file, &c) ? PDM_NAMES::Cli(c) : file;
}

// Whether the file or the managed part a new name names exists already:
// a file or any link (found by lstat, so that a dangling link never leads a
// write elsewhere), a managed part whose file is in the store.
bool new_name_in_use(const std::string& name) {
    if (!PDM_NAMES::LooksEncoded(name.c_str())) return name_in_use(name);
    PDM_NAMES::Components c;
    int missing = 1;
    return PDM_NAMES::ParseEncoded(name.c_str(), &c) != 0 || PDM__dataset_file_missing(c, &missing) != 0 ||
           missing == 0;
}

// A managed part's clone is named from its part number: the rule works on
// the number, and the revision, type and file stay the source's.  Any
// other part's from its file's name without the extension.
std::string rule_name(const ASSY_clone& op, const ASSY_clone_comp_disp& part) {
    if (!op.rule) return std::string();
    PDM_NAMES::Components managed;
    const bool is_managed = managed_part(part.name, &managed);
    std::string base = clone_base_of(part.name);
    std::string stem = is_managed ? managed.number : stem_of(base);
    const TRX::ASSY_clone_name_rule& r = *op.rule;
    switch (r.type) {
    case ZY_CLONE_name_rule_prefix:
        stem = r.text + stem;
        break;
    case ZY_CLONE_name_rule_suffix:
        stem += r.text;
        break;
    default:
        for (size_t at = stem.find(r.base); at != std::string::npos; at = stem.find(r.base, at + r.text.size()))
            stem.replace(at, r.base.size(), r.text);
        break;
    }
    std::string dir = op.dflt_dir.empty() ? FS_dir_of(part.name) : op.dflt_dir;
    managed.number = stem;
    std::string formed = converted(ZY_CLONE_convert_new_name, is_managed ? PDM_NAMES::Cli(managed)
                                                                         : dir + "/" + stem + extension_of(base));
    std::string out;
    return CLONE::normalise_new_name(op, part.name, formed.c_str(), &out) == 0 ? out : std::string();
}

// Forms the rule names of the parts named by rule that have none.
void form_rule_names(ASSY_clone& op, bool all) {
    for (auto& p : op.parts)
        if (CLONE::effective_naming(op, *p) == ZY_CLONE_naming_rule && (all || p->new_name.empty()))
            p->new_name = rule_name(op, *p);
}

// Every part at or below `part` in the operation, `part` first.
void descendants(ASSY_clone& op, ASSY_clone_comp_disp* part, std::vector<ASSY_clone_comp_disp*>* out) {
    if (std::find(out->begin(), out->end(), part) != out->end()) return;
    out->push_back(part);
    for (const std::string& child : part->children) {
        auto it = op.by_name.find(child);
        if (it != op.by_name.end()) descendants(op, it->second, out);
    }
}

template <class T>
T** clone_host_array(const std::vector<T*>& v) {
    if (v.empty()) return nullptr;
    auto** a = static_cast<T**>(SM_alloc(v.size() * sizeof(T*)));
    std::copy(v.begin(), v.end(), a);
    return a;
}

int rel_copy_arrays(const std::vector<std::pair<std::string, bool>>& list, int* count, const char*** names,
                    bool** flags) {
    *count = static_cast<int>(list.size());
    *names = nullptr;
    *flags = nullptr;
    if (list.empty()) return 0;
    *names = static_cast<const char**>(SM_alloc(list.size() * sizeof(char*)));
    *flags = static_cast<bool*>(SM_alloc(list.size() * sizeof(bool)));
    for (size_t i = 0; i < list.size(); ++i) {
        (*names)[i] = list[i].first.c_str();
        (*flags)[i] = list[i].second;
    }
    return 0;
}
void set_rel_copy(std::vector<std::pair<std::string, bool>>* list, const char* name, bool copy) {
    for (auto& e : *list)
        if (e.first == name) {
            e.second = copy;
            return;
        }
    list->emplace_back(name, copy);
}

int check_rule(const ZY_CLONE_name_rule_def_t& d) {
    if (d.type < ZY_CLONE_name_rule_prefix || d.type > ZY_CLONE_name_rule_replace) return ZY_CLONE_BAD_NAME_RULE;
    if (!d.new_string) return ZY_CLONE_BAD_NAME_RULE;
    if (d.type == ZY_CLONE_name_rule_replace && (!d.base_string || !*d.base_string)) return ZY_CLONE_BAD_NAME_RULE;
    if (d.type != ZY_CLONE_name_rule_replace && !*d.new_string) return ZY_CLONE_BAD_NAME_RULE;
    // The rule's texts become part of file names.
    for (const char* t : {d.new_string, d.base_string})
        if (t && (std::strchr(t, '/') || std::strlen(t) > ZY_PART_MAX_NAME)) return ZY_CLONE_BAD_NAME_RULE;
    return 0;
}

}  // namespace

// --- Shared inside the service ---------------------------------------------------------

namespace CLONE {

int effective_action(const ASSY_clone& op, const ASSY_clone_comp_disp& part) {
    return part.action >= 0 ? part.action : op.def_action;
}
int effective_naming(const ASSY_clone& op, const ASSY_clone_comp_disp& part) {
    return part.naming >= 0 ? part.naming : op.def_naming;
}
std::string effective_new_name(const ASSY_clone& op, const ASSY_clone_comp_disp& part) {
    if (!part.new_name.empty()) return part.new_name;
    std::string translated = clone_translated(naming_input(part.name)), normal;
    if (!translated.empty() && CLONE::normalise_new_name(op, part.name, translated.c_str(), &normal) == 0)
        return normal;
    if (effective_naming(op, part) == ZY_CLONE_naming_rule) return rule_name(op, part);
    return std::string();
}

std::vector<Failure> collect_failures(const ASSY_clone& op) {
    std::vector<Failure> out;
    std::set<std::string> taken;
    for (const auto& p : op.parts) {
        int action = effective_action(op, *p);
        if (action == ZY_CLONE_replace && !clone_file_exists(p->action_text)) {
            out.push_back({ZY_CLONE_BAD_ACTION, p->name, p->action_text});
            continue;
        }
        if (action != ZY_CLONE_clone) continue;
        std::string name = effective_new_name(op, *p);
        if (name.empty())
            out.push_back({ZY_CLONE_NAME_MISSING, p->name, ""});
        else if (!taken.insert(name).second)
            out.push_back({ZY_CLONE_NAME_DUPLICATE, p->name, name});
        else if (new_name_in_use(name))
            out.push_back({ZY_CLONE_NAME_EXISTS, p->name, name});
    }
    return out;
}

void fill_failures(const std::vector<Failure>& failures, ZY_CLONE_naming_failures_t* record) {
    if (!record) return;
    record->failure_count = 0;
    record->failure_codes = nullptr;
    record->first_names = nullptr;
    record->second_names = nullptr;
    if (failures.empty()) return;
    size_t n = failures.size();
    record->failure_codes = static_cast<int*>(SM_alloc(n * sizeof(int)));
    record->first_names = static_cast<char**>(SM_alloc(n * sizeof(char*)));
    record->second_names = static_cast<char**>(SM_alloc(n * sizeof(char*)));
    for (size_t i = 0; i < n; ++i) {
        record->failure_codes[i] = failures[i].code;
        record->first_names[i] = SM_string_copy(failures[i].part.c_str());
        record->second_names[i] = SM_string_copy(failures[i].name.c_str());
    }
    record->failure_count = static_cast<int>(n);
}

int absolute_part_file(const char* name, std::string* out) {
    int rc = PART__find_file_name(name, out);
    return rc < 0 ? CFI_code_base_part - rc : rc;
}

int normalise_new_name(const ASSY_clone& op, const std::string& source, const char* name, std::string* out) {
    out->clear();
    if (!name || !*name) return ZY_CLONE_NAME_INVALID;
    const bool managed_mode = RTENV_ask_qvmanager_active();
    if (managed_mode) {
        // A managed name (command-line or encoded) names a managed part: kept
        // in its encoded form, its file the store's to name when it is made.
        PDM_NAMES::Components c;
        if (QVMGR__is_managed_name(name)) {
            if (PDM_NAMES::Parse(name, PDM_NAMES::kEncoded | PDM_NAMES::kCommandLine, &c) != 0)
                return ZY_CLONE_NAME_INVALID;
            // The part's record hands a new name out whole or not at all.
            std::string encoded = PDM_NAMES::Encoded(c);
            if (encoded.size() > ZY_PART_MAX_NAME) return ZY_CLONE_NAME_INVALID;
            *out = encoded;
            return 0;
        }
        // A managed part's clone is a managed part.
        if (managed_part(source, &c)) return ZY_CLONE_NAME_INVALID;
    }
    std::string n = name;
    if (n.find('/') == std::string::npos) n = (op.dflt_dir.empty() ? FS_dir_of(source) : op.dflt_dir) + "/" + n;
    if (CFI_get_file_type(n.c_str()) == 0) n += ".prt";
    if (CFI_get_file_type(n.c_str()) != 2) return ZY_CLONE_NAME_INVALID;
    if (absolute_part_file(n.c_str(), out) != 0) return ZY_CLONE_NAME_INVALID;
    // The store names its own files.
    if (managed_mode && QVMGR__in_store_folder(*out)) {
        out->clear();
        return ZY_CLONE_NAME_INVALID;
    }
    return 0;
}

int load_part(const std::string& file, ZY_PART_load_status_s* status, tag_t* part) {
    *part = PART_ask_part_of_filename(file.c_str());
    if (*part) return 0;
    if (!clone_file_exists(file)) {
        bool listed = false;
        for (int i = 0; status && i < status->n_parts; ++i)
            listed = listed || file == status->file_names[i];
        if (status && !listed) PART__append_load_status(status, file.c_str(), PART_ERR_component_file_missing);
        return PART_ERR_component_file_missing;
    }
    int rc = PART__load_component_file(file.c_str(), part, status);
    return rc < 0 ? CFI_code_base_part - rc : rc;
}

ASSY_clone_comp_disp* add(ASSY_clone& op, const std::string& file, tag_t part) {
    auto it = op.by_name.find(file);
    if (it != op.by_name.end()) return it->second;
    auto p = std::make_unique<ASSY_clone_comp_disp>();
    p->name = file;
    for (tag_t t : OM_ask_part_objects(part))
        if (auto* i = OM_cast<TRX::Instance>(TAG_ask_pointer_of_tag(t)))
            if (std::find(p->children.begin(), p->children.end(), i->child_file) == p->children.end())
                p->children.push_back(i->child_file);
    ASSY_clone_comp_disp* raw = p.get();
    op.parts.push_back(std::move(p));
    op.by_name[file] = raw;
    return raw;
}

int set_action(ASSY_clone_comp_disp& part, int action, const char* text) {
    if (action < ZY_CLONE_clone || action > ZY_CLONE_exclude) return ZY_CLONE_BAD_ACTION;
    std::string replacement;
    if (action == ZY_CLONE_replace) {
        if (absolute_part_file(text, &replacement) != 0 || CFI_get_file_type(replacement.c_str()) != 2 ||
            !clone_file_exists(replacement) || replacement == part.name)
            return ZY_CLONE_BAD_ACTION;
    }
    part.action = action;
    part.action_text = replacement;
    part.applied = false;
    return 0;
}

bool valid_naming(int technique) { return technique == ZY_CLONE_user_name || technique == ZY_CLONE_naming_rule; }

const char* action_word(int action) {
    static const char* const words[] = {"clone", "retain", "replace", "exclude"};
    return action >= 0 && action <= 3 ? words[action] : "default";
}
int action_of_word(const std::string& word) {
    for (int a = 0; a <= 3; ++a)
        if (word == action_word(a)) return a;
    return word == "default" ? -1 : -2;
}

}  // namespace CLONE

// --- The operation -------------------------------------------------------------------

ASSY_clone* ASSY__clone_ask_clone_object() { return clone_state().current; }
void ASSY__clone_set_clone_object(ASSY_clone* operation) { clone_state().current = operation; }

int ASSY_create_clone_object(int operation_class, ASSY_clone** operation) {
    HOST__check_fault("ASSY_create_clone_object");
    *operation = nullptr;
    if (operation_class < ZY_CLONE_clone_operation || operation_class > ZY_CLONE_export_operation)
        return ZY_CLONE_BAD_CLASS;
    *operation = new ASSY_clone;
    (*operation)->oclass = operation_class;
    return 0;
}

int ASSY_terminate_clone(ASSY_clone* operation) {
    HOST__check_fault("ASSY_terminate_clone");
    delete operation;
    return 0;
}

int ASSY_ask_clone_oprtn_class(ASSY_clone* operation) { return operation->oclass; }

ASSY_clone_comp_disp* ASSY_clone_name_to_comp_disp(ASSY_clone* operation, const char* name) {
    if (!name || !*name) return nullptr;
    std::string absolute;
    if (PART__find_file_name(name, &absolute) == 0) {
        auto it = operation->by_name.find(absolute);
        if (it != operation->by_name.end()) return it->second;
    }
    if (std::strchr(name, '/')) return nullptr;
    ASSY_clone_comp_disp* found = nullptr;
    for (auto& p : operation->parts) {
        std::string base = clone_base_of(p->name);
        if (base == name || stem_of(base) == name) {
            if (found) return nullptr;  // two parts of that name: say which
            found = p.get();
        }
    }
    return found;
}

int ASSY_clone_add_part(ASSY_clone* operation, const char* file_name) {
    std::string file;
    if (int rc = CLONE::absolute_part_file(file_name, &file)) return rc;
    ZY_PART_load_status_s status;
    PART_init_load_status(&status);
    tag_t part = 0;
    int rc = CLONE::load_part(file, &status, &part);
    PART_free_load_status(&status);
    if (rc != 0) return rc;
    CLONE::add(*operation, file, part);
    return 0;
}

int ASSY_clone_add_assembly(ASSY_clone* operation, const char* file_name, ZY_PART_load_status_s* status) {
    std::string file;
    if (int rc = CLONE::absolute_part_file(file_name, &file)) {
        PART__append_load_status(status, file_name, rc);
        return rc;
    }
    tag_t root = 0;
    int rc = CLONE::load_part(file, status, &root);
    if (rc != 0) return rc;
    // Depth first, each part once; a component that does not load is in the
    // record and stays out of the operation.
    std::vector<std::pair<std::string, tag_t>> todo{{file, root}};
    std::set<std::string> seen{file};
    while (!todo.empty()) {
        auto [next, part] = todo.back();
        todo.pop_back();
        ASSY_clone_comp_disp* p = CLONE::add(*operation, next, part);
        for (auto it = p->children.rbegin(); it != p->children.rend(); ++it) {
            if (!seen.insert(*it).second) continue;
            tag_t child = 0;
            if (CLONE::load_part(*it, status, &child) == 0) todo.emplace_back(*it, child);
        }
    }
    return 0;
}

TRX::ASSY_clone_iterator* ASSY_clone_start_iteration(ASSY_clone* operation) {
    return new TRX::ASSY_clone_iterator{operation, 0};
}
ASSY_clone_comp_disp* ASSY_clone_iterate(TRX::ASSY_clone_iterator* iterator) {
    if (!iterator || iterator->position >= iterator->operation->parts.size()) return nullptr;
    return iterator->operation->parts[iterator->position++].get();
}
void ASSY_clone_stop_iteration(TRX::ASSY_clone_iterator* iterator) { delete iterator; }

void ASSY_set_clone_dryrun(ASSY_clone* operation, bool dryrun) { operation->dryrun = dryrun; }
bool ASSY_ask_clone_dryrun(ASSY_clone* operation) { return operation->dryrun; }
void ASSY_CLONE_set_logfile(const char* name) { clone_state().logfile = text_or_empty(name); }
void ASSY_CLONE_ask_logfile(char** name) {
    if (!clone_state().logfile.empty()) *name = SM_string_copy(clone_state().logfile.c_str());
}
void ASSY_set_clone_attach_log_file(ASSY_clone* operation, bool attach) { operation->attach_log = attach; }
bool ASSY_ask_clone_attach_log_file(ASSY_clone* operation) { return operation->attach_log; }

int ASSY_clone_init_naming_failures(ZY_CLONE_naming_failures_t* failures) {
    if (!failures) return ERROR_bad_argument_code;
    *failures = ZY_CLONE_naming_failures_t{0, nullptr, nullptr, nullptr};
    return 0;
}
int ASSY_clone_init_log_f_failure(ZY_CLONE_log_file_failure_t* failure) {
    if (!failure) return ERROR_bad_argument_code;
    *failure = ZY_CLONE_log_file_failure_t{0, 0, 0};
    return 0;
}

ASSY_clone_log_status_e ASSY_init_clone_log(ASSY_clone* operation, const char* name) {
    operation->log_name.clear();
    std::string absolute;
    if (!name || CLONE::absolute_part_file(name, &absolute) != 0) return ASSY_clone_log_cannot_open;
    if (PART_STORE::CheckWritable(absolute) != 0) return ASSY_clone_log_cannot_open;
    // A log is written in its own folder, as a new file or over an earlier
    // log: never a part, a template or another file.
    std::string target = PART_STORE::SaveTarget(absolute);
    if (target.empty() || real_dir_of(target) != real_dir_of(absolute)) return ASSY_clone_log_cannot_open;
    if (!FS_may_replace_xml(absolute, "clone_log")) return ASSY_clone_log_cannot_open;
    operation->log_name = absolute;
    return ASSY_clone_log_ok;
}

namespace {

// The instance of a cloned part as the clone writes it: a cloned child by its
// new name and identity, a replaced one by its replacement, an excluded one
// left out, any other as it is.
struct Plan {
    std::map<std::string, std::string> target;  // source -> file the clone names
    std::map<std::string, std::string> uid;     // cloned source -> the clone's identity
    std::set<std::string> excluded;
};

bool edit_instance(const Plan& plan, const TRX::OM::Object& object, std::unique_ptr<TRX::OM::Object>* replacement) {
    const auto* inst = OM_cast<TRX::Instance>(const_cast<TRX::OM::Object*>(&object));
    if (!inst) return true;
    if (plan.excluded.count(inst->child_file)) return false;
    auto it = plan.target.find(inst->child_file);
    if (it == plan.target.end()) return true;
    std::unique_ptr<TRX::OM::Object> copy = inst->Clone();
    auto* ci = static_cast<TRX::Instance*>(copy.get());
    ci->child_file = it->second;
    auto u = plan.uid.find(inst->child_file);
    if (u != plan.uid.end()) ci->child_uid = u->second;
    *replacement = std::move(copy);
    return true;
}

// The child files and family members a cloned part's file names, as the
// clone writes them.
void written_structure(const Plan& plan, tag_t part, std::vector<std::string>* children,
                       std::vector<std::pair<std::string, int>>* members) {
    for (tag_t t : OM_ask_part_objects(part)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (auto* member = OM_cast<TRX::FamilyInstance>(o)) members->emplace_back(member->family_file, member->row);
        auto* inst = OM_cast<TRX::Instance>(o);
        if (!inst || plan.excluded.count(inst->child_file)) continue;
        auto it = plan.target.find(inst->child_file);
        children->push_back(it == plan.target.end() ? inst->child_file : it->second);
    }
}

// The PDM data of a part's clone: its own settings, else the operation's.
PDM_DB_new_part_data new_part_data(const ASSY_clone& op, const ASSY_clone_comp_disp& p) {
    auto own_or_default = [](const std::string& own, const std::string& def) { return own.empty() ? def : own; };
    return {own_or_default(p.pdm.item_name, op.pdm.item_name), own_or_default(p.pdm.item_desc, op.pdm.item_desc),
            own_or_default(p.pdm.item_type, op.pdm.item_type), op.folder};
}

// Reads a written file back: it must load and carry the clone's identity.
bool validates(const std::string& file, const std::string& uid) {
    PART_STORE::LoadedPart loaded;
    if (PART_STORE::Load(file, &loaded) != 0) return false;
    auto it = loaded.props.find("uid");
    return it != loaded.props.end() && it->second == uid;
}

const TRX::ASSY_clone_validation_data& validation_of(const ASSY_clone& op, const ASSY_clone_comp_disp& p) {
    return p.validation ? *p.validation : op.validation;
}

// Validation of one part; false when it failed.
bool validate_part(const ASSY_clone& op, const ASSY_clone_comp_disp& p, const std::string& written,
                   const std::string& uid) {
    const TRX::ASSY_clone_validation_data& v = validation_of(op, p);
    if (v.GetIntOption() == 0) return true;
    bool ok = true;
    std::string what;
    int action = CLONE::effective_action(op, p);
    if (action == ZY_CLONE_clone) {
        ok = validates(written, uid);
        what = written;
    } else if (v.GetFirstFlag() && (action == ZY_CLONE_retain || action == ZY_CLONE_replace)) {
        what = action == ZY_CLONE_retain ? p.name : p.action_text;
        ok = clone_file_exists(what);
    } else {
        return true;
    }
    if (!ok || v.GetSecondFlag())
        ERROR_lprintf("%s%sClone validation %s: %s\n", v.GetTextOption(), *v.GetTextOption() ? ": " : "",
                      ok ? "passed" : "failed", what.c_str());
    return ok;
}

}  // namespace

int ASSY_perform_clone(ASSY_clone* operation, ZY_CLONE_naming_failures_t* failures,
                       ZY_CLONE_naming_failures_t* own_failures) {
    HOST__check_fault("ASSY_perform_clone");
    ASSY_clone& op = *operation;
    // The log opened for this perform is for this perform only.
    struct CloseLog {
        ASSY_clone& op;
        ~CloseLog() { op.log_name.clear(); }
    } close_log{op};
    std::vector<CLONE::Failure> naming = CLONE::collect_failures(op);
    CLONE::fill_failures(naming, own_failures);
    CLONE::fill_failures(naming, failures);
    if (!naming.empty()) return ZY_CLONE_NAMING_FAILURES;
    if (op.dryrun) return op.log_name.empty() ? 0 : CLONE::write_log(op, op.log_name);

    Plan plan;
    // Managed clones are made in the store (its rows first, so that each
    // clone's structure can name the clones below it); a failure takes back
    // the rows made and the files written so far.
    std::vector<std::pair<std::string, PDM_made_rows>> made;
    std::vector<std::string> written;
    auto fail = [&](int code) {
        for (const std::string& f : written) ::unlink(f.c_str());
        for (auto it = made.rbegin(); it != made.rend(); ++it) QVMGR__drop_part_file(it->first, it->second);
        return code;
    };
    for (auto& p : op.parts) {
        switch (CLONE::effective_action(op, *p)) {
        case ZY_CLONE_clone: {
            std::string name = CLONE::effective_new_name(op, *p);
            PDM_NAMES::Components c;
            if (PDM_NAMES::LooksEncoded(name.c_str())) {
                PDM_made_rows rows;
                if (PDM_NAMES::ParseEncoded(name.c_str(), &c) != 0) return fail(ZY_CLONE_NAME_INVALID);
                if (int rc = QVMGR__make_part_file(c, &name, &rows)) return fail(rc);
                made.emplace_back(name, rows);
                if (int rc = PDM_DB__set_new_part_data(name, rows.part, new_part_data(op, *p))) return fail(rc);
            }
            plan.target[p->name] = name;
            plan.uid[p->name] = PART__new_uid();
            break;
        }
        case ZY_CLONE_replace:
            plan.target[p->name] = p->action_text;
            break;
        case ZY_CLONE_exclude:
            plan.excluded.insert(p->name);
            break;
        default:
            break;
        }
    }
    PART_STORE::SaveEdits edits;
    edits.edit = [&plan](const TRX::OM::Object& o, std::unique_ptr<TRX::OM::Object>* r) {
        return edit_instance(plan, o, r);
    };
    for (auto& p : op.parts) {
        int action = CLONE::effective_action(op, *p);
        std::string target = action == ZY_CLONE_clone ? plan.target[p->name] : std::string();
        if (action == ZY_CLONE_clone) {
            if (!notify(ZY_CLONE_notify_before_part, p->name, target)) return fail(ZY_CLONE_CALLBACK_ABORT);
            tag_t part = 0;
            int rc = CLONE::load_part(p->name, nullptr, &part);
            if (rc == 0) rc = HOST__fault_code("ASSY_clone_write_part");
            if (rc == 0) rc = PART__save_copy(part, target, plan.uid[p->name], edits);
            if (rc == 1020003) rc = ZY_CLONE_NAME_EXISTS;  // the file appeared meanwhile: never replaced
            if (rc != 0) return fail(rc);
            written.push_back(target);
            if (RTENV_ask_qvmanager_active()) {
                std::vector<std::string> children;
                std::vector<std::pair<std::string, int>> members;
                written_structure(plan, part, &children, &members);
                PDM_DB__file_saved(target, children, members);
            }
            if (!notify(ZY_CLONE_notify_after_part, target, p->name)) return fail(ZY_CLONE_CALLBACK_ABORT);
        }
        if (!validate_part(op, *p, target, action == ZY_CLONE_clone ? plan.uid[p->name] : std::string()) &&
            validation_of(op, *p).GetAbortOption())
            return fail(ZY_CLONE_VALIDATION_FAILED);
    }
    if (!op.log_name.empty())
        if (int rc = CLONE::write_log(op, op.log_name)) return fail(rc);
    return 0;
}

int ASSY_read_clone_log(ASSY_clone* operation, const char* file_name, ZY_CLONE_naming_failures_t* failures,
                        ZY_CLONE_log_file_failure_t* log_failure, ZY_PART_load_status_s* status) {
    HOST__check_fault("ASSY_read_clone_log");
    return CLONE::read_log(*operation, file_name, failures, log_failure, status);
}

void ASSY_create_clone_report(ASSY_clone* operation) {
    const ASSY_clone& op = *operation;
    ERROR_lprintf("Clone report: %zu part(s)%s\n", op.parts.size(), op.dryrun ? " (dry run)" : "");
    for (const auto& p : op.parts) {
        int action = CLONE::effective_action(op, *p);
        std::string to = action == ZY_CLONE_clone     ? CLONE::effective_new_name(op, *p)
                         : action == ZY_CLONE_replace ? p->action_text
                                                      : std::string();
        ERROR_lprintf("  %s: %s%s%s\n", p->name.c_str(), CLONE::action_word(action), to.empty() ? "" : " -> ",
                      to.c_str());
    }
}

ASSY_comp_disp_data_s ASSY_ask_comp_disp_data(ASSY_clone_comp_disp* part) {
    ASSY_comp_disp_data_s d{};
    std::strncpy(d.part_name, part->name.c_str(), ZY_PART_MAX_NAME);
    std::strncpy(d.new_name, part->new_name.c_str(), ZY_PART_MAX_NAME);
    ASSY_clone* op = clone_state().current;
    d.action = op ? CLONE::effective_action(*op, *part) : part->action;
    std::strncpy(d.action_text, part->action_text.c_str(), ZY_PART_MAX_NAME);
    d.naming_technique = op ? CLONE::effective_naming(*op, *part) : part->naming;
    d.state = part->applied                           ? ZY_CLONE_part_state_applied
              : part->action >= 0 || part->naming >= 0 ? ZY_CLONE_part_state_specified
                                                       : ZY_CLONE_part_state_default;
    return d;
}

// --- Defaults ---------------------------------------------------------------------------

int ASSY_set_clone_default_disp(ASSY_clone* op, int action) {
    if (action < ZY_CLONE_clone || action > ZY_CLONE_exclude || action == ZY_CLONE_replace)
        return ZY_CLONE_BAD_ACTION;  // a replacement is one part's
    op->def_action = action;
    return 0;
}
int ASSY_ask_clone_default_disp(ASSY_clone* op) { return op->def_action; }
int ASSY_set_clone_default_naming(ASSY_clone* op, int technique) {
    if (!CLONE::valid_naming(technique)) return ZY_CLONE_BAD_NAMING;
    op->def_naming = technique;
    return 0;
}
int ASSY_ask_clone_default_naming(ASSY_clone* op) { return op->def_naming; }

#define CLONE_TEXT_SETTING(set_fn, ask_fn, field)                                                   \
    int set_fn(ASSY_clone* op, const char* text) {                                                    \
        if (text && std::strlen(text) > ZY_PART_MAX_NAME) return ERROR_bad_argument_code;          \
        op->field = text_or_empty(text);                                                           \
        return 0;                                                                                  \
    }                                                                                              \
    const char* ask_fn(ASSY_clone* op) { return op->field.c_str(); }
CLONE_TEXT_SETTING(ASSY_set_clone_dflt_item_name, ASSY_ask_clone_dflt_item_name, pdm.item_name)
CLONE_TEXT_SETTING(ASSY_set_clone_dflt_item_desc, ASSY_ask_clone_dflt_item_desc, pdm.item_desc)
CLONE_TEXT_SETTING(ASSY_set_clone_dflt_item_type, ASSY_ask_clone_dflt_item_type, pdm.item_type)
CLONE_TEXT_SETTING(ASSY_set_clone_dflt_user, ASSY_ask_clone_dflt_user, pdm.user)
CLONE_TEXT_SETTING(ASSY_set_clone_dflt_group, ASSY_ask_clone_dflt_group, pdm.group)
CLONE_TEXT_SETTING(ASSY_set_clone_dflt_container, ASSY_ask_clone_dflt_container, folder)
#undef CLONE_TEXT_SETTING

namespace CLONE {
// A folder of the caller's made absolute; 0 or a file-layer code (1020004
// not a folder name, 1020010 it does not exist and is not to be made,
// 1020002 it cannot be made).
int folder_setting(const char* directory, bool ensure, std::string* out) {
    out->clear();
    if (!directory || !*directory) return 0;  // none: beside each source
    size_t n = std::strlen(directory);
    if (n > ZY_PART_MAX_NAME) return 1020004;
    for (const char* c = directory; *c; ++c)
        if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7f) return 1020004;
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(directory, ec);
    if (ec) return 1020004;
    std::string absolute = p.lexically_normal().string();
    while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    if (absolute.size() > ZY_PART_MAX_NAME) return 1020004;
    struct stat st;
    if (::stat(absolute.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) return 1020004;
        *out = absolute;
        return 0;
    }
    if (!ensure) return 1020010;
    std::filesystem::create_directories(absolute, ec);
    if (ec) return 1020002;
    *out = absolute;
    return 0;
}
}  // namespace CLONE

int ASSY_set_clone_dflt_dir(ASSY_clone* op, const char* directory, bool ensure) {
    std::string dir;
    if (int rc = CLONE::folder_setting(directory, ensure, &dir)) return rc;
    op->dflt_dir = dir;
    return 0;
}
const char* ASSY_ask_clone_dflt_dir(ASSY_clone* op) { return op->dflt_dir.c_str(); }
int ASSY_set_clone_def_assoc_files_root_dir(ASSY_clone* op, const char* directory) {
    std::string dir;
    if (int rc = CLONE::folder_setting(directory, false, &dir)) return rc;
    op->assoc_root = dir;
    return 0;
}
const char* ASSY_ask_clone_def_assoc_files_root_dir(ASSY_clone* op) { return op->assoc_root.c_str(); }
void ASSY_clone_set_def_ass_file_copy(ASSY_clone* op, bool copy) { op->pdm.assoc_copy = copy; }
bool ASSY_clone_ask_def_ass_file_copy(ASSY_clone* op) { return op->pdm.assoc_copy; }

namespace {
template <class R>
int keep_record(const R* data, bool* has, R* field) {
    if (!data) {
        *has = false;
        return 0;
    }
    *field = *data;
    field->comment[sizeof field->comment - 1] = '\0';
    *has = true;
    return 0;
}
int set_comment_checking(TRX::ASSY_clone_pdm_data* pdm, bool check, const char* text) {
    if (text && std::strlen(text) > 132) return ERROR_bad_argument_code;
    pdm->comment_checking = check;
    pdm->comment = text_or_empty(text);
    return 0;
}
int ask_comment_checking(const TRX::ASSY_clone_pdm_data& pdm, bool* check, char** text) {
    *check = pdm.comment_checking;
    *text = pdm.comment.empty() ? nullptr : SM_string_copy(pdm.comment.c_str());
    return 0;
}
}  // namespace

int ASSY_set_clone_def_checkin_data(ASSY_clone* op, const ZY_CLONE_checkin_data_t* data) {
    return keep_record(data, &op->pdm.has_ci, &op->pdm.ci);
}
ZY_CLONE_checkin_data_t* ASSY_ask_clone_def_checkin_data(ASSY_clone* op) {
    return op->pdm.has_ci ? &op->pdm.ci : nullptr;
}
int ASSY_set_clone_def_checkout_data(ASSY_clone* op, const ZY_CLONE_checkout_data_t* data) {
    return keep_record(data, &op->pdm.has_co, &op->pdm.co);
}
ZY_CLONE_checkout_data_t* ASSY_ask_clone_def_checkout_data(ASSY_clone* op) {
    return op->pdm.has_co ? &op->pdm.co : nullptr;
}
int ASSY_set_clone_def_checkin_comment_checking(ASSY_clone* op, bool check, const char* text) {
    return set_comment_checking(&op->pdm, check, text);
}
int ASSY_ask_clone_def_checkin_comment_checking(ASSY_clone* op, bool* check, char** text) {
    return ask_comment_checking(op->pdm, check, text);
}
int ASSY_ask_clone_def_rel_copy(ASSY_clone* op, int* count, const char*** names, bool** flags) {
    return rel_copy_arrays(op->pdm.rel_copy, count, names, flags);
}
int ASSY_set_clone_def_rel_copy(ASSY_clone* op, const char* name, bool copy) {
    if (!name || !*name) return ERROR_bad_argument_code;
    set_rel_copy(&op->pdm.rel_copy, name, copy);
    return 0;
}
void ASSY_set_clone_rev_up(ASSY_clone* op, bool rev_up) { op->rev_up = rev_up; }
bool ASSY_ask_clone_rev_up(ASSY_clone* op) { return op->rev_up; }
void ASSY_clone_set_family_treatment(int treatment) { clone_state().family_treatment = treatment; }
int ASSY_clone_ask_family_treatment() { return clone_state().family_treatment; }
int ASSY_clone_set_propagate_actions(ASSY_clone* op, bool propagate) {
    op->propagate = propagate;
    return 0;
}

int ASSY_ask_clone_name_rule(ASSY_clone* op, TRX::ASSY_clone_name_rule** rule) {
    *rule = op->rule.get();
    return op->rule ? 0 : ZY_CLONE_BAD_NAME_RULE;
}
int ASSY_modify_name_rule(ASSY_clone* op, TRX::ASSY_clone_name_rule* rule, ZY_CLONE_name_rule_def_t d,
                          ZY_CLONE_naming_failures_t* failures) {
    if (int rc = check_rule(d)) return rc;
    rule->type = d.type;
    rule->base = d.type == ZY_CLONE_name_rule_replace ? d.base_string : "";
    rule->text = d.new_string;
    form_rule_names(*op, true);
    std::vector<CLONE::Failure> f = CLONE::collect_failures(*op);
    CLONE::fill_failures(f, failures);
    return 0;
}
int ASSY_create_clone_name_rule(ASSY_clone* op, ZY_CLONE_name_rule_def_t d, TRX::ASSY_clone_name_rule** rule) {
    if (int rc = check_rule(d)) return rc;
    op->rule = std::make_unique<TRX::ASSY_clone_name_rule>();
    op->rule->type = d.type;
    op->rule->base = d.type == ZY_CLONE_name_rule_replace ? d.base_string : "";
    op->rule->text = d.new_string;
    *rule = op->rule.get();
    return 0;
}

int ASSY_apply_clone_defaults(ASSY_clone* op, ZY_CLONE_naming_failures_t* failures, void*) {
    for (auto& p : op->parts) {
        if (p->action >= 0 || p->naming >= 0) continue;
        p->action = op->def_action;
        p->naming = op->def_naming;
        p->applied = true;
    }
    form_rule_names(*op, false);
    CLONE::fill_failures(CLONE::collect_failures(*op), failures);
    return 0;
}
int ASSY_clone_unapply_defaults(ASSY_clone* op, ZY_CLONE_naming_failures_t* failures) {
    for (auto& p : op->parts) {
        if (!p->applied) continue;
        p->action = -1;
        p->naming = -1;
        p->applied = false;
        p->new_name.clear();
    }
    CLONE::fill_failures(CLONE::collect_failures(*op), failures);
    return 0;
}
int ASSY_reset_clone_comps(ASSY_clone* op) {
    for (auto& p : op->parts) {
        p->action = -1;
        p->naming = -1;
        p->applied = false;
        p->action_text.clear();
        p->new_name.clear();
    }
    return 0;
}

// --- One part ------------------------------------------------------------------------

int ASSY_assign_comp_disposition(ASSY_clone* op, ASSY_clone_comp_disp* part, int action, const char* text,
                                 bool* flag1, int* count1, ASSY_clone_comp_disp*** parts1, int* count2,
                                 ASSY_clone_comp_disp*** parts2, bool* flag2) {
    *flag1 = *flag2 = false;
    *count1 = *count2 = 0;
    *parts1 = *parts2 = nullptr;
    if (int rc = CLONE::set_action(*part, action, text)) return rc;
    if (!op->propagate || action == ZY_CLONE_replace) return 0;
    // The parts below take the action too; the first list holds those that
    // changed, the second those that kept another action of their own.
    std::vector<ASSY_clone_comp_disp*> below, changed, kept;
    descendants(*op, part, &below);
    for (size_t i = 1; i < below.size(); ++i) {
        ASSY_clone_comp_disp* d = below[i];
        if (d->action >= 0 && !d->applied && d->action != action) {
            kept.push_back(d);
            continue;
        }
        CLONE::set_action(*d, action, nullptr);
        changed.push_back(d);
    }
    *flag1 = !changed.empty();
    *count1 = static_cast<int>(changed.size());
    *parts1 = clone_host_array(changed);
    *count2 = static_cast<int>(kept.size());
    *parts2 = clone_host_array(kept);
    return 0;
}
int ASSY_ask_clone_disp(ASSY_clone_comp_disp* part) {
    ASSY_clone* op = clone_state().current;
    return op ? CLONE::effective_action(*op, *part) : part->action;
}
int ASSY_assign_clone_naming(ASSY_clone* op, ASSY_clone_comp_disp* part, int technique, const char* name) {
    if (!CLONE::valid_naming(technique)) return ZY_CLONE_BAD_NAMING;
    std::string new_name;
    if (technique == ZY_CLONE_user_name) {
        if (!name || !*name) return ZY_CLONE_BAD_NAMING;
        if (int rc = CLONE::normalise_new_name(*op, part->name, name, &new_name)) return rc;
        std::string file;
        if (new_name == part->name ||
            (PDM_NAMES::LooksEncoded(new_name.c_str()) && QVMGR__find_part_file(new_name.c_str(), &file) == 0 &&
             file == part->name))
            return ZY_CLONE_NAME_EXISTS;
    } else {
        part->naming = technique;
        new_name = rule_name(*op, *part);
    }
    part->naming = technique;
    part->applied = false;
    part->new_name = new_name;
    return 0;
}
bool ASSY_clone_comp_under_specified(ASSY_clone* op, ASSY_clone_comp_disp* part) {
    return CLONE::effective_action(*op, *part) == ZY_CLONE_clone && CLONE::effective_new_name(*op, *part).empty();
}

namespace {
int set_part_text(std::string* field, const char* text) {
    if (text && std::strlen(text) > ZY_PART_MAX_NAME) return ERROR_bad_argument_code;
    *field = text_or_empty(text);
    return 0;
}
const char* inherited(const std::string& own, const std::string& def, bool inherit) {
    return own.empty() && inherit ? def.c_str() : own.c_str();
}
const TRX::ASSY_clone_pdm_data& default_pdm() {
    static const auto& none = *new TRX::ASSY_clone_pdm_data;
    return clone_state().current ? clone_state().current->pdm : none;
}
}  // namespace

int ASSY_set_clone_item_name(ASSY_clone_comp_disp* p, const char* text) { return set_part_text(&p->pdm.item_name, text); }
const char* ASSY_ask_clone_item_name(ASSY_clone_comp_disp* p, bool inherit) {
    return inherited(p->pdm.item_name, default_pdm().item_name, inherit);
}
int ASSY_set_clone_item_desc(ASSY_clone_comp_disp* p, const char* text) { return set_part_text(&p->pdm.item_desc, text); }
const char* ASSY_ask_clone_item_desc(ASSY_clone_comp_disp* p, bool inherit) {
    return inherited(p->pdm.item_desc, default_pdm().item_desc, inherit);
}
int ASSY_set_clone_item_type(ASSY_clone_comp_disp* p, const char* text) { return set_part_text(&p->pdm.item_type, text); }
const char* ASSY_ask_clone_item_type(ASSY_clone_comp_disp* p) { return p->pdm.item_type.c_str(); }
int ASSY_set_clone_user(ASSY_clone_comp_disp* p, const char* text) { return set_part_text(&p->pdm.user, text); }
const char* ASSY_ask_clone_user(ASSY_clone_comp_disp* p) { return p->pdm.user.c_str(); }
int ASSY_set_clone_group(ASSY_clone_comp_disp* p, const char* text) { return set_part_text(&p->pdm.group, text); }
const char* ASSY_ask_clone_group(ASSY_clone_comp_disp* p) { return p->pdm.group.c_str(); }
int ASSY_set_clone_checkin_data(ASSY_clone_comp_disp* p, const ZY_CLONE_checkin_data_t* data) {
    return keep_record(data, &p->pdm.has_ci, &p->pdm.ci);
}
ZY_CLONE_checkin_data_t* ASSY_ask_clone_checkin_data(ASSY_clone_comp_disp* p) {
    return p->pdm.has_ci ? &p->pdm.ci : nullptr;
}
int ASSY_set_clone_checkout_data(ASSY_clone_comp_disp* p, const ZY_CLONE_checkout_data_t* data) {
    return keep_record(data, &p->pdm.has_co, &p->pdm.co);
}
ZY_CLONE_checkout_data_t* ASSY_ask_clone_checkout_data(ASSY_clone_comp_disp* p) {
    return p->pdm.has_co ? &p->pdm.co : nullptr;
}
int ASSY_set_clone_checkin_comment_checking(ASSY_clone_comp_disp* p, bool check, const char* text) {
    return set_comment_checking(&p->pdm, check, text);
}
int ASSY_ask_clone_checkin_comment_checking(ASSY_clone_comp_disp* p, bool* check, char** text) {
    return ask_comment_checking(p->pdm, check, text);
}
void ASSY_clone_set_ass_file_copy(ASSY_clone_comp_disp* p, bool copy) { p->pdm.assoc_copy = copy; }
bool ASSY_clone_ask_ass_file_copy(ASSY_clone*, ASSY_clone_comp_disp* p) { return p->pdm.assoc_copy; }
int ASSY_set_clone_assoc_files_dir(ASSY_clone_comp_disp* p, const char* directory) {
    std::string dir;
    if (int rc = CLONE::folder_setting(directory, false, &dir)) return rc;
    p->pdm.assoc_dir = dir;
    return 0;
}
const char* ASSY_ask_clone_assoc_files_dir(ASSY_clone_comp_disp* p) { return p->pdm.assoc_dir.c_str(); }
int ASSY_ask_clone_rel_copy(ASSY_clone_comp_disp* p, int* count, const char*** names, bool** flags) {
    return rel_copy_arrays(p->pdm.rel_copy, count, names, flags);
}
int ASSY_set_clone_rel_copy(ASSY_clone*, ASSY_clone_comp_disp* p, const char* name, bool copy) {
    if (!name || !*name) return ERROR_bad_argument_code;
    set_rel_copy(&p->pdm.rel_copy, name, copy);
    return 0;
}

// --- Validation data, attributes -----------------------------------------------------------

TRX::ASSY_clone_validation_data* ASSY_ask_clone_def_validation_data(ASSY_clone* op) { return &op->validation; }
TRX::ASSY_clone_validation_data* ASSY_ask_clone_validation_data(ASSY_clone_comp_disp* part) {
    return part->validation.get();
}
int ASSY_create_clone_comp_validation_data(ASSY_clone* op, ASSY_clone_comp_disp* part) {
    if (!part->validation) part->validation = std::make_unique<TRX::ASSY_clone_validation_data>(op->validation);
    return 0;
}

int ASSY_clone_ask_attribute_values(ASSY_clone_comp_disp* part, std::vector<TRX::Attr::Desc>* descriptions,
                                    std::vector<TRX::Attr::Attr>* attributes) {
    descriptions->clear();
    attributes->clear();
    tag_t t = PART_ask_part_of_filename(part->name.c_str());
    if (!t) return TRX::Attr::GetPartAttributesInFile(part->name, descriptions, attributes);
    for (auto& item : TRX::Attr::ListUserAttributes(ES_get_part_attribute_from_part(t), TRX::Attr::Any)) {
        descriptions->push_back(item.desc);
        attributes->push_back(item.attr);
    }
    return 0;
}

int ASSY_clone_ask_attribute_values(ASSY_clone_comp_disp* part, int* count, char*** titles, char*** values) {
    *count = 0;
    *titles = nullptr;
    *values = nullptr;
    std::vector<TRX::Attr::Desc> descs;
    std::vector<TRX::Attr::Attr> attrs;
    if (int rc = ASSY_clone_ask_attribute_values(part, &descs, &attrs)) return rc;
    if (descs.empty()) return 0;
    size_t n = descs.size();
    char** t = static_cast<char**>(SM_alloc(n * sizeof(char*)));
    char** v = static_cast<char**>(SM_alloc(n * sizeof(char*)));
    for (size_t i = 0; i < n; ++i) {
        const TRX::Attr::Desc& d = descs[i];
        const TRX::Attr::Attr& a = attrs[i];
        std::string title = d.array ? TRX::Attr::EncodeArrayElementTitle(d.title, d.format, a.index) : d.title;
        std::string value;
        switch (a.type) {
            case TRX::Attr::Integer: value = std::to_string(a.value.integer); break;
            case TRX::Attr::Real: {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.17g", a.value.real);
                value = buf;
                break;
            }
            case TRX::Attr::IntPair:
                value = std::to_string(a.value.pair[0]) + " " + std::to_string(a.value.pair[1]);
                break;
            case TRX::Attr::String: value = a.value.text; break;
            default: break;
        }
        t[i] = SM_string_copy(title.c_str());
        v[i] = SM_string_copy(value.c_str());
    }
    *count = static_cast<int>(n);
    *titles = t;
    *values = v;
    return 0;
}

// --- Callbacks -------------------------------------------------------------------------

namespace {
constexpr int kBadCallback = 720109;

int register_callback(std::vector<Callback>* list, int kinds, int kind, void* routine, const char* name,
                      const char* description, const char* application, bool run_first) {
    if (kind < 0 || kind >= kinds || !routine || !name || !*name || std::strlen(name) > ZY_PART_MAX_NAME)
        return kBadCallback;
    for (const Callback& cb : *list)
        if (cb.kind == kind && cb.name == name) return ZY_CLONE_CALLBACK_EXISTS;
    Callback cb{kind, routine, name, text_or_empty(description), text_or_empty(application)};
    list->insert(run_first ? list->begin() : list->end(), cb);
    return 0;
}
int remove_callback(std::vector<Callback>* list, int kind, const char* name, void** routine) {
    if (!name) return kBadCallback;
    for (auto it = list->begin(); it != list->end(); ++it)
        if (it->kind == kind && it->name == name) {
            if (routine) *routine = it->routine;
            list->erase(it);
            return 0;
        }
    return ZY_CLONE_NO_CALLBACK;
}
int ask_callbacks(const std::vector<Callback>& list, int* count, int** kinds, char*** names, char*** descriptions) {
    if (!count || !kinds || !names || !descriptions) return ERROR_bad_argument_code;
    *count = static_cast<int>(list.size());
    *kinds = nullptr;
    *names = *descriptions = nullptr;
    if (list.empty()) return 0;
    *kinds = static_cast<int*>(SM_alloc(list.size() * sizeof(int)));
    *names = static_cast<char**>(SM_alloc(list.size() * sizeof(char*)));
    *descriptions = static_cast<char**>(SM_alloc(list.size() * sizeof(char*)));
    for (size_t i = 0; i < list.size(); ++i) {
        (*kinds)[i] = list[i].kind;
        (*names)[i] = SM_string_copy(list[i].name.c_str());
        (*descriptions)[i] = SM_string_copy(list[i].description.c_str());
    }
    return 0;
}
}  // namespace

int ASSY_clone_register_notify_callback(int kind, ZY_CLONE_notify_callback_t callback, const char* name,
                                        const char* description, const char* application, bool run_first) {
    return register_callback(&clone_state().notify, 2, kind, reinterpret_cast<void*>(callback), name, description,
                             application, run_first);
}
int ASSY_clone_remove_notify_callback(int kind, const char* name, ZY_CLONE_notify_callback_t* callback) {
    void* routine = nullptr;
    int rc = remove_callback(&clone_state().notify, kind, name, &routine);
    if (rc == 0 && callback) *callback = reinterpret_cast<ZY_CLONE_notify_callback_t>(routine);
    return rc;
}
int ASSY_clone_ask_notify_callbacks(int* count, int** kinds, char*** names, char*** descriptions) {
    return ask_callbacks(clone_state().notify, count, kinds, names, descriptions);
}
int ASSY_clone_register_convert_callback(int kind, ZY_CLONE_convert_callback_t callback, const char* name,
                                         const char* description, const char* application, bool run_first) {
    return register_callback(&clone_state().convert, 1, kind, reinterpret_cast<void*>(callback), name, description,
                             application, run_first);
}
int ASSY_clone_remove_convert_callback(int kind, const char* name, ZY_CLONE_convert_callback_t* callback) {
    void* routine = nullptr;
    int rc = remove_callback(&clone_state().convert, kind, name, &routine);
    if (rc == 0 && callback) *callback = reinterpret_cast<ZY_CLONE_convert_callback_t>(routine);
    return rc;
}
int ASSY_clone_ask_convert_callbacks(int* count, int** kinds, char*** names, char*** descriptions) {
    return ask_callbacks(clone_state().convert, count, kinds, names, descriptions);
}

int ASSY_clone_set_auto_trans_fn(ASSY_clone_auto_trans_fn_t fn) {
    clone_state().auto_trans = fn;
    return 0;
}
ASSY_clone_auto_trans_fn_t ASSY_clone_ask_auto_trans_fn() { return clone_state().auto_trans; }
