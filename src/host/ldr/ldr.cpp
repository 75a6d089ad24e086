#include "host/ldr/ldr.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/fs/fspec.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"

struct LDR_module_s {
    void* handle;
    std::string name;
};

namespace {
struct Library {
    void* handle = nullptr;
    int count = 0;
};
struct Loader {
    std::map<std::string, Library> libraries;  // full name -> counted loads
    std::set<LDR_module_s*> modules;
    int error_code = 0;
    int running = 0;  // legacy-language programs running
};
Loader& loader() {
    static auto& l = *new Loader;
    return l;
}
std::vector<LDR_release_hook_t>& release_hooks() {
    static auto* h = new std::vector<LDR_release_hook_t>;
    return *h;
}
void tell_release(void* handle) {
    for (LDR_release_hook_t h : release_hooks()) h(handle);
}

// Libraries and modules still loaded are released: the process holds none
// at load.  (Libraries pinned by ZYEXIT_disallow_unload stay mapped.)
void reset_loader() {
    Loader& l = loader();
    for (auto& lib : l.libraries)
        for (int i = 0; i < lib.second.count; ++i) dlclose(lib.second.handle);
    for (LDR_module_s* m : l.modules) {
        dlclose(m->handle);
        delete m;
    }
    l = Loader();
}
const HOST_reset_registration ldr_registration{{"loader", HOST_RESET_service, nullptr, reset_loader}};

int load_status_of(const char* why) {
    if (why && std::strstr(why, "memory")) return LDR_out_of_memory;
    return LDR_invalid_library;
}

// The shared objects pinned so far: the process keeps them (they cannot be
// unpinned), so the record is not reset either.
std::set<std::string>& pinned() {
    static std::set<std::string>* p = new std::set<std::string>;
    return *p;
}
}  // namespace

void* ldr_load(const char* full_name, const char* symbol, int* status) {
    int dummy = 0;
    if (!status) status = &dummy;
    if (int injected = HOST__fault_code("ldr_load")) {
        *status = injected;
        return nullptr;
    }
    if (!full_name || !symbol) {
        *status = LDR_invalid_library;
        return nullptr;
    }
    dlerror();
    void* handle = dlopen(full_name, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        *status = load_status_of(dlerror());
        return nullptr;
    }
    void* address = dlsym(handle, symbol);
    if (!address) {
        dlclose(handle);
        *status = LDR_entry_not_found;
        return nullptr;
    }
    Library& lib = loader().libraries[full_name];
    lib.handle = handle;
    ++lib.count;
    *status = LDR_success;
    return address;
}

void ldr_unload(const char* full_name) {
    if (!full_name) return;
    auto& libs = loader().libraries;
    auto it = libs.find(full_name);
    if (it == libs.end()) return;
    if (it->second.count == 1) tell_release(it->second.handle);
    dlclose(it->second.handle);
    if (--it->second.count == 0) libs.erase(it);
}

void LDR_register_release_hook(LDR_release_hook_t hook) {
    if (hook) release_hooks().push_back(hook);
}

bool LDR_routine_in_library(const void* routine, void* handle) {
    struct link_map* map = nullptr;
    if (!routine || !handle || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return false;
    Dl_info info{};
    return dladdr(routine, &info) && info.dli_fname && std::strcmp(map->l_name, info.dli_fname) == 0;
}

int LDR_ask_load_count(const char* full_name) {
    auto& libs = loader().libraries;
    auto it = full_name ? libs.find(full_name) : libs.end();
    return it == libs.end() ? 0 : it->second.count;
}

LDR_module_t LDR_LoadModule(const char* name, const char* directory, int) {
    Loader& l = loader();
    l.error_code = 0;
    FSPEC spec;
    std::string given = name ? name : "";
    if (directory && *directory) given = std::string(directory) + "/" + given;
    if (int injected = HOST__fault_code("LDR_LoadModule")) {
        l.error_code = injected;
        return nullptr;
    }
    if (!name || !FSPEC_set(&spec, given.c_str()) || fm1821(&spec, 0) != 0) {
        l.error_code = LDR_ERR_cannot_load;
        return nullptr;
    }
    void* handle = dlopen(spec.text, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        l.error_code = LDR_ERR_cannot_load;
        return nullptr;
    }
    auto* m = new LDR_module_s{handle, spec.text};
    l.modules.insert(m);
    return m;
}

int LDR_AskErrorCode() { return loader().error_code; }

int LDR_Invoke(LDR_module_t module, const char* entry, int kind, int, int count, void** arguments, int) {
    Loader& l = loader();
    if (!module || !l.modules.count(module) || !entry) return LDR_ERR_cannot_load;
    if (kind != 5) return LDR_ERR_bad_kind;
    auto fn = reinterpret_cast<int (*)(int, void**)>(dlsym(module->handle, entry));
    if (!fn) return LDR_ERR_no_entry;
    struct Running {
        explicit Running(int& r) : n(r) { ++n; }
        ~Running() { --n; }
        int& n;
    } running(l.running);
    return fn(count, arguments);
}

void LDR_UnloadModule(LDR_module_t module, int) {
    Loader& l = loader();
    if (!module || !l.modules.erase(module)) return;
    tell_release(module->handle);
    dlclose(module->handle);
    delete module;
}

std::vector<std::string> LDR_library_directories() {
    const char* setting = ENV_translate_variable("ZYHOST_LIBRARY_DIRS");
    if (setting && *setting) return ENV_absolute_folders("ZYHOST_LIBRARY_DIRS");
    std::vector<std::string> dirs;
    Dl_info info;
    if (dladdr(reinterpret_cast<const void*>(&LDR_library_directories), &info) != 0 && info.dli_fname) {
        std::string self = info.dli_fname;
        size_t slash = self.rfind('/');
        if (slash != std::string::npos && self[0] == '/') dirs.push_back(slash == 0 ? "/" : self.substr(0, slash));
    }
    return dirs;
}

namespace {
// The file of an image's name inside a library directory: "name" is
// libname.so, "folder/name" folder/libname.so; a name ending in ".so" names
// the file itself.  Empty for a name that could leave the directory (an
// absolute name, an empty, "." or ".." component).
std::string image_file(const std::string& name) {
    size_t start = 0;
    for (;;) {
        size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return "";
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    size_t leaf = name.rfind('/');
    std::string folder = leaf == std::string::npos ? "" : name.substr(0, leaf + 1);
    std::string file = leaf == std::string::npos ? name : name.substr(leaf + 1);
    if (file.size() < 3 || file.compare(file.size() - 3, 3, ".so") != 0) file = "lib" + file + ".so";
    return folder + file;
}
}  // namespace

LDR_module_t LDR_load_image(const char* name, int) {
    if (!name || !*name) return nullptr;
    std::string file = image_file(name);
    if (file.empty()) return nullptr;
    for (const std::string& dir : LDR_library_directories()) {
        std::string full = dir + "/" + file;
        void* handle = dlopen(full.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) continue;
        auto* m = new LDR_module_s{handle, full};
        loader().modules.insert(m);
        return m;
    }
    return nullptr;
}

void* LDR_find_symbol(LDR_module_t image, const char* name) {
    if (!image || !name || !loader().modules.count(image)) return nullptr;
    return dlsym(image->handle, name);
}

int LDR_ask_module_count() { return static_cast<int>(loader().modules.size()); }

int intrel() { return loader().running > 0 ? 1 : 0; }

int TREL_run_program(const char* program, int count, void** arguments) {
    if (intrel()) return TREL_ERR_running;
    LDR_module_t m = LDR_LoadModule(program, nullptr, 0);
    if (!m) return LDR_AskErrorCode();
    int result;
    try {
        result = LDR_Invoke(m, "zyusr", 5, 0, count, arguments, 0);
    } catch (...) {
        LDR_UnloadModule(m, 0);
        throw;
    }
    LDR_UnloadModule(m, 0);
    return result;
}

void ZYEXIT_disallow_unload(const void* routine) {
    Dl_info info;
    if (!routine || dladdr(routine, &info) == 0 || !info.dli_fname || !info.dli_fname[0]) return;
    if (pinned().count(info.dli_fname)) return;
    // RTLD_NOLOAD finds the object already mapped; RTLD_NODELETE keeps it
    // mapped for good, whatever dlclose calls follow.
    void* handle = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    if (!handle) return;  // the main program, or a name the loader cannot reopen
    dlclose(handle);
    pinned().insert(info.dli_fname);
}

bool ZYEXIT_is_unload_disallowed(const void* routine) {
    Dl_info info;
    if (!routine || dladdr(routine, &info) == 0 || !info.dli_fname) return false;
    return pinned().count(info.dli_fname) != 0;
}
