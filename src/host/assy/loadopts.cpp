// Load options (how children are found), search directories, the options
// file, old-style components upgraded to instances, and the where-used
// report, which reads instance tables of part files without loading them.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "host/assy/assy_internal.h"
#include "host/error/error.h"
#include "host/fs/path_text.h"
#include "host/part/part_internal.h"
#include "host/part/part_store.h"
#include "host/rm/rm.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"

using assy::state;
using assy::State;

namespace {

bool is_regular(const std::string& f) {
    struct stat st;
    return ::stat(f.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
bool is_directory(const std::string& f) {
    struct stat st;
    return ::stat(f.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
std::string leaf_of(const std::string& f) {
    size_t k = f.rfind('/');
    return k == std::string::npos ? f : f.substr(k + 1);
}
std::string base_of(const std::string& leaf) {
    size_t k = leaf.rfind('.');
    return k == std::string::npos || k == 0 ? leaf : leaf.substr(0, k);
}

// Subdirectories of a directory, depth first, the directory first; links
// to directories are not followed.
void walk_dirs(const std::string& dir, std::vector<std::string>* out, int depth = 0) {
    out->push_back(dir);
    if (depth > 64) return;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    std::vector<std::string> subs;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        std::string p = dir + "/" + n;
        struct stat st;
        if (::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) subs.push_back(p);
    }
    ::closedir(d);
    std::sort(subs.begin(), subs.end());
    for (const auto& s : subs) walk_dirs(s, out, depth + 1);
}

// Regular files with the part extension in a directory, sorted.
std::vector<std::string> part_files(const std::string& dir) {
    std::vector<std::string> out;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n.size() > 4 && n.compare(n.size() - 4, 4, ".prt") == 0 && is_regular(dir + "/" + n))
            out.push_back(dir + "/" + n);
    }
    ::closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

bool valid_dir_name(const char* d) {
    if (!d || !*d || std::strlen(d) > 4096) return false;
    for (const char* p = d; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7f) return false;
    return true;
}

}  // namespace

std::string assy::find_child_file(const std::string& saved, tag_t parent_part) {
    int method = state().options[0];
    if (method == ASSY_load_as_saved) return saved;
    std::string leaf = leaf_of(saved);
    if (method == ASSY_load_from_folder) {
        TRX::Part* p = OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(parent_part));
        if (p) {
            // A parent at the root gives "/<leaf>", with one slash.
            const std::string& parent = p->file_name;
            std::string f = (parent.rfind('/') == 0 ? std::string() : FS_dir_of(parent)) + "/" + leaf;
            if (is_regular(f)) return f;
        }
        return saved;
    }
    if (method == ASSY_load_from_search_dirs) {
        const State& s = state();
        for (size_t i = 0; i < s.search_dirs.size(); ++i) {
            std::vector<std::string> dirs;
            if (s.search_subdirs[i])
                walk_dirs(s.search_dirs[i], &dirs);
            else
                dirs.push_back(s.search_dirs[i]);
            for (const auto& d : dirs)
                if (is_regular(d + "/" + leaf)) return d + "/" + leaf;
        }
    }
    return saved;
}

void ASSY_set_assy_options(const int* fields, int count) {
    if (count > 0 && (fields[0] < ASSY_load_as_saved || fields[0] > ASSY_load_from_search_dirs))
        ERROR_raise("assy", __LINE__, SPATH_ERR_malformed, "load method %d is not one of 0, 1, 2", fields[0]);
    for (int i = 0; i < count && i < 16; ++i) state().options[i] = fields[i];
}

int ASSY_ask_component_load_option() { return state().component_load; }

void ASSY_set_component_load_option(int option) {
    if (option != ASSY_load_no_components && option != ASSY_load_all_components)
        ERROR_raise("assy", __LINE__, ERROR_bad_argument_code, "component load option %d is not 0 or 1", option);
    state().component_load = option;
}

int ASSY_ask_search_directories(int* count, char*** directories, bool** flags) {
    const State& s = state();
    int n = static_cast<int>(s.search_dirs.size());
    *count = n;
    *directories = nullptr;
    *flags = nullptr;
    if (n == 0) return 0;
    *directories = static_cast<char**>(SM_alloc(sizeof(char*) * static_cast<size_t>(n)));
    *flags = static_cast<bool*>(SM_alloc(sizeof(bool) * static_cast<size_t>(n)));
    for (int i = 0; i < n; ++i) {
        (*directories)[i] = SM_string_copy(s.search_dirs[i].c_str());
        (*flags)[i] = s.search_subdirs[i];
    }
    return 0;
}

int ASSY_set_search_directories(int count, const char* const* directories, const bool* flags) {
    std::vector<std::string> dirs;
    std::vector<bool> subs;
    for (int i = 0; i < count; ++i) {
        if (!valid_dir_name(directories[i])) return SPATH_ERR_bad_directory;
        std::string d = directories[i];
        while (d.size() > 1 && d.back() == '/') d.pop_back();
        if (!is_directory(d)) return SPATH_ERR_no_directory;
        dirs.push_back(d);
        subs.push_back(flags && flags[i]);
    }
    state().search_dirs = dirs;
    state().search_subdirs = subs;
    return 0;
}

// The options file: one setting a line, "#" comments and blank lines
// ignored:
//   load_method = as_saved | from_folder | from_search_dirs
//   search = <directory>          (the directory alone)
//   search_tree = <directory>     (the directory and those below it)
// Anything else, or a search directory that does not exist, is malformed;
// nothing is changed unless the whole file reads.
int SPATH_restore_dir_names(const char* file) {
    if (!file || !is_regular(file)) return SPATH_ERR_unreadable;
    std::ifstream in(file);
    in.imbue(std::locale::classic());
    if (!in) return SPATH_ERR_unreadable;
    int method = state().options[0];
    std::vector<std::string> dirs;
    std::vector<bool> subs;
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        if (++lines > 100000 || line.size() > 8192) return SPATH_ERR_malformed;
        std::string t = FS_trim(line, " \t\r");
        if (t.empty() || t[0] == '#') continue;
        size_t eq = t.find('=');
        if (eq == std::string::npos) return SPATH_ERR_malformed;
        std::string key = FS_trim(t.substr(0, eq), " \t\r"), value = FS_trim(t.substr(eq + 1), " \t\r");
        if (key == "load_method") {
            if (value == "as_saved")
                method = ASSY_load_as_saved;
            else if (value == "from_folder")
                method = ASSY_load_from_folder;
            else if (value == "from_search_dirs")
                method = ASSY_load_from_search_dirs;
            else
                return SPATH_ERR_malformed;
        } else if (key == "search" || key == "search_tree") {
            if (!valid_dir_name(value.c_str()) || !is_directory(value)) return SPATH_ERR_malformed;
            dirs.push_back(value);
            subs.push_back(key == "search_tree");
        } else {
            return SPATH_ERR_malformed;
        }
    }
    if (in.bad()) return SPATH_ERR_unreadable;
    state().options[0] = method;
    state().search_dirs = dirs;
    state().search_subdirs = subs;
    return 0;
}

bool ASSY_ask_save_trushape() { return state().save_trueshape; }
void ASSY_set_save_trushape(bool on) { state().save_trueshape = on; }

// --- Old-style components ----------------------------------------------------------

tag_t PART_ask_rm_part_of_part(tag_t part) { return ASSY_is_a(part, ASSY_class::part) ? part : 0; }

namespace {
bool live_legacy(tag_t t) {
    return TAG_ask_pointer_of_tag(t) && RM_ask_entity_type(t) == ASSY_legacy_component_type &&
           state().legacy.count(t);
}
}  // namespace

void ASSY_find_immediate_old_comps(tag_t part, tag_t** components, int* count) {
    assy::checked_part(part);
    std::vector<tag_t> out;
    for (const auto& kv : state().legacy)
        if (live_legacy(kv.first) && kv.second.parent == 0 && TAG_ask_pointer_of_tag(kv.first)->OwningPart() == part)
            out.push_back(kv.first);
    *count = static_cast<int>(out.size());
    *components = assy::host_tags(out);
}

void PART_upgrade_to_instances(tag_t part, int count, const tag_t* tags, bool load_children, bool keep_names,
                               std::vector<tag_t>* new_instances, ASSY_upgrade_status_s* status) {
    assy::checked_part(part);
    std::vector<tag_t> todo;
    if (count <= 0 || !tags) {
        tag_t* all = nullptr;
        int n = 0;
        ASSY_find_immediate_old_comps(part, &all, &n);
        todo.assign(all, all + n);
        SM_free(all);
    } else {
        todo.assign(tags, tags + count);
    }
    // All or nothing: a tag that is no old-style component of the part
    // refuses the whole upgrade.
    for (tag_t c : todo) {
        if (!live_legacy(c) || TAG_ask_pointer_of_tag(c)->OwningPart() != part || !OLDCOMP_has_source(c)) {
            status->failed = true;
            ++status->refused;
            if (!status->code) status->code = OM_ERR_bad_object;
        }
    }
    if (status->failed) return;
    for (tag_t c : todo) {
        auto* in = new TRX::Instance;
        OLDCOMP_ask_source(c, &in->child_file, in->transform);
        if (keep_names) in->SetName(assy::upper(TAG_ask_pointer_of_tag(c)->Name()));
        tag_t t = OM_add_object(std::unique_ptr<TRX::OM::Object>(in), part);
        OM_delete_object(c);
        ++status->upgraded;
        if (new_instances) new_instances->push_back(t);
        if (load_children) {
            ZY_PART_load_status_s ls;
            PART_init_load_status(&ls);
            PART_load_component(t, &ls);
            PART_free_load_status(&ls);
        }
    }
}

// --- Where-used ---------------------------------------------------------------------------

int CFI_expand_filename(const char* name, int, char** full) {
    *full = nullptr;
    std::string abs;
    int rc = PART__check_file_name(name, &abs);
    if (rc) return PART__code_of(rc);
    *full = SM_string_copy(abs.c_str());
    return 0;
}

void PART_get_leaf(const char* full, char** directory, char** leaf, int* split_status) {
    std::string f = full ? full : "";
    size_t k = f.rfind('/');
    *split_status = k == std::string::npos ? 1 : 0;
    *directory = SM_string_copy(k == std::string::npos ? "" : f.substr(0, k + 1).c_str());
    *leaf = SM_string_copy(k == std::string::npos ? f.c_str() : f.substr(k + 1).c_str());
}

ASSY_where_used_entry_s* ASSY_where_used_report(const char* base, const char* directory, int option, bool indirect) {
    std::string dir = directory && *directory ? directory : ".";
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::vector<std::string> dirs;
    if (option == 2)
        walk_dirs(dir, &dirs);
    else
        dirs.push_back(dir);
    // Each file's children by base name; unreadable files with their codes.
    std::map<std::string, std::set<std::string>> uses;
    std::vector<std::pair<std::string, int>> unreadable;
    std::vector<std::string> payloads;
    for (const auto& d : dirs)
        for (const auto& f : part_files(d)) {
            int rc = PART_STORE::PeekPayloads(f, "Instance", &payloads);
            if (rc) {
                unreadable.emplace_back(f, PART__code_of(rc));
                continue;
            }
            auto& kids = uses[f];
            for (const auto& p : payloads) {
                try {
                    PART_STORE::Reader in(p.data(), p.size());
                    kids.insert(base_of(leaf_of(in.GetString())));
                } catch (...) {
                }
            }
        }
    // Direct users, then (when asked) users through them, breadth first.
    std::map<std::string, int> found;
    std::set<std::string> frontier{base ? base : ""};
    int code = ASSY_used_directly;
    while (!frontier.empty()) {
        std::set<std::string> next;
        for (const auto& kv : uses) {
            if (found.count(kv.first)) continue;
            std::string own = base_of(leaf_of(kv.first));
            if (own == (base ? base : "")) continue;
            for (const auto& b : frontier)
                if (kv.second.count(b)) {
                    found[kv.first] = code;
                    next.insert(own);
                    break;
                }
        }
        if (!indirect) break;
        frontier = next;
        code = ASSY_used_through_subassembly;
    }
    ASSY_where_used_entry_s* head = nullptr;
    ASSY_where_used_entry_s** tail = &head;
    auto add = [&](const std::string& name, int c) {
        auto* e = static_cast<ASSY_where_used_entry_s*>(SM_alloc(sizeof(ASSY_where_used_entry_s)));
        e->next = nullptr;
        e->name = SM_string_copy(name.c_str());
        e->code = c;
        *tail = e;
        tail = &e->next;
    };
    for (const auto& kv : found) add(kv.first, kv.second);
    for (const auto& u : unreadable) add(u.first, u.second);
    return head;
}
