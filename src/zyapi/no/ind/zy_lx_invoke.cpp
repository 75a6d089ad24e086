// Library functions: the two entry points the host's engine calls when a
// rule calls a C function of a user library, the library path cache, the
// lookup of a library in the application folders, and the invoker that
// hands the rule's values to the function.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "host/display/display.h"
#include "host/error/error.h"
#include "host/fs/cfi_files.h"
#include "host/ldr/user_function.h"
#include "host/mach/mach.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/session/session.h"
#include "host/sm/sm.h"
#include "zy_legacy_frame.h"
#include "zy_lx_internal.h"

static_assert(sizeof(ZY_LX_arg_list_t) == sizeof(KBL_arg_list_s), "the engine's argument list");
static_assert(offsetof(ZY_LX_arg_list_t, values) == offsetof(KBL_arg_list_s, values), "the engine's argument list");

namespace {

constexpr int kFailed = KBL_ERR_invoke_failed;
constexpr size_t kField = 256;  // a name or path and its terminating zero

// --- The library path cache -------------------------------------------------------
// Qualified library name -> the path it resolved to (or the name without
// its extension when it resolved to nothing), sorted by name in byte order
// for binary search; room for 16 at the first insertion, doubled when full;
// nothing is removed.  Persistent host memory, for the life of the process
// (the host's reset, which stands for a new process, gives it back).
struct CacheEntry {
    char key[kField];
    char value[kField];
};
struct PathCache {
    CacheEntry* entries = nullptr;
    int count = 0;
    int room = 0;
};
PathCache& cache() {
    static PathCache c;
    return c;
}
void reset_cache() {
    SM_free(cache().entries);
    cache() = PathCache();
}
const HOST_reset_registration zy_lx_invoke_registration{{"zy_lx library paths", HOST_RESET_interface, nullptr, reset_cache}};

int by_key(const void* a, const void* b) {
    return std::strcmp(static_cast<const CacheEntry*>(a)->key, static_cast<const CacheEntry*>(b)->key);
}

const char* cached_path(const char* key) {
    PathCache& c = cache();
    if (c.count == 0) return nullptr;
    CacheEntry probe;
    std::strcpy(probe.key, key);
    auto* hit = static_cast<const CacheEntry*>(std::bsearch(&probe, c.entries, c.count, sizeof(CacheEntry), by_key));
    return hit ? hit->value : nullptr;
}

void cache_path(const char* key, const char* value) {
    PathCache& c = cache();
    if (c.count == c.room) {
        int room = c.room == 0 ? 16 : c.room * 2;
        c.entries = static_cast<CacheEntry*>(SM_realloc_persistent(c.entries, sizeof(CacheEntry) * room));
        c.room = room;
    }
    CacheEntry& e = c.entries[c.count];
    std::memset(&e, 0, sizeof e);
    std::strcpy(e.key, key);
    std::strcpy(e.value, value);
    ++c.count;
    std::qsort(c.entries, c.count, sizeof(CacheEntry), by_key);
}

// --- Lookup -----------------------------------------------------------------------------
// Under checking and the debug flag "QVOPEN_UTILS" (not at the previous
// level), the file found, after the current default directory.
void log_found(const char* path) {
    if (zy::at_level(zy::Level::Previous) || MACH__checking_level < 1 || !RDEBUG_ask_flag("QVOPEN_UTILS", 1)) return;
    char* directory = nullptr;
    if (CFI_get_default_directory(1, &directory) != 0) directory = nullptr;
    std::string dir = directory ? directory : "";
    if (!dir.empty() && dir.back() != '/') dir += '/';
    SM_free(directory);
    ERROR_lprintf("\nQVOPEN_UTILS:: ZY_LX:get_path_name:: Found file : %s%s :\n\n", dir.c_str(), path);
}

// The library file of a qualified name: as given, then with the platform's
// extension, in the application folders; then the host's own search.
bool find_library(const char* name, char path[kField]) {
    if (QVOPEN_find_application_file(name, path)) {
        log_found(path);
        return true;
    }
    std::string with = std::string(name) + "." + QVOPEN_get_native_shared_library_ext();
    if (with.size() < kField && QVOPEN_find_application_file(with.c_str(), path)) {
        log_found(path);
        return true;
    }
    return QVOPEN_find_shared_library("application", "", name, path);
}

// The path a qualified name stands for: from the cache, else looked up and
// cached (a name found nowhere stands for itself without its extension,
// which the host's runner then refuses to load).
void zy_lx_invoke_resolve(const char* name, char path[kField]) {
    if (const char* hit = cached_path(name)) {
        std::strcpy(path, hit);
        return;
    }
    if (!find_library(name, path)) {
        char* stripped = nullptr;
        // Type 0: whatever extension the name has.
        if (CFI_remove_extension(name, 0, &stripped) != 0 || !stripped) {
            SM_free(stripped);
            stripped = SM_string_copy(name);
        }
        std::strncpy(path, stripped, kField - 1);
        path[kField - 1] = '\0';
        SM_free(stripped);
    }
    cache_path(name, path);
}

// --- The call ------------------------------------------------------------------------------
// A string value of the list, copied into `out`; false when it is not one
// or does not fit.
bool copy_name(const Value* v, char out[kField]) {
    if (!v || !KBL_value_is_live(v) || strip_owner(v->type) != KBL_KIND_string || !v->u.string) return false;
    size_t n = std::strlen(v->u.string);
    if (n == 0 || n >= kField) return false;
    std::memcpy(out, v->u.string, n + 1);
    return true;
}

// The qualified name: the application folder of the instance's class file
// (else the current rule application) before the library name.
bool qualify(TRX::IM::Instance* instance, const char* library, char out[kField]) {
    std::string prefix;
    if (DFK_token_t token = instance->AskNameToken()) {
        prefix = DFK__cfi_extract_app(DFK_ask_string(token));
        if (prefix.empty()) {
            const char* app = DFK_ask_string(MELDER_ask_current_rule_app());
            if (app) prefix = app;
        }
    }
    std::string qualified = prefix + library;
    if (qualified.size() >= kField) return false;
    std::memcpy(out, qualified.c_str(), qualified.size() + 1);
    return true;
}

struct CallRecord {
    int count;
    ZY_LX_value_t* arguments;
    Value* result;
};

// Calls the function and moves its result into the engine's record.  A
// result that is not a live value of the host's (or is one of the
// arguments) fails the call and is left alone.
int invoker(void* function, void* data) {
    auto* call = static_cast<CallRecord*>(data);
    auto fn = reinterpret_cast<ZY_LX_user_function_t>(function);
    ZY_LX_value_t result = nullptr;
    {
        zy::UserCodeScope user_code;  // the function's calls into the interface are outermost
        fn(call->arguments, call->count, &result);
    }
    if (!result) return 1;
    auto* v = reinterpret_cast<Value*>(result);
    for (int i = 0; i <= call->count; ++i)
        if (call->arguments[i] == result) {
            ERROR_note(__FILE__, __LINE__, "a library function returned one of its arguments\n");
            return 0;
        }
    if (!KBL_value_is_live(v) || (v->type & ~0xFF)) {
        ERROR_note(__FILE__, __LINE__, "a library function returned a value the host did not make\n");
        return 0;
    }
    KBL_free_value_contents(call->result);
    dfk_valcpy(call->result, v);
    KBL_free_value(v);
    return 1;
}

// The core call shared by both entry points: 0, or 3270066.
int run(ZY_LX_instance_t instance, const ZY_LX_arg_list_t* list, ZY_LX_value_t result) {
    TRX::IM::Instance* self = zy::lx::instance_of(instance);
    auto* out = zy::lx::value_of(result);
    if (!self || !list || !out || list->count < 2 || !list->values) return kFailed;
    const auto* args = reinterpret_cast<const KBL_arg_list_s*>(list);
    int n = args->count;
    char library[kField], function[kField], qualified[kField], path[kField];
    if (!copy_name(KBL_get_arg(0, n - 1, self, args), library) || !copy_name(KBL_get_arg(0, n, self, args), function))
        return kFailed;
    for (int i = 1; i <= n - 2; ++i)
        if (!zy::lx::value_of(list->values[i - 1])) return kFailed;
    if (!qualify(self, library, qualified)) {
        ERROR_note(__FILE__, __LINE__, "failed with function %s in %s\n", function, library);
        return kFailed;
    }
    zy_lx_invoke_resolve(qualified, path);

    // The arguments, then the calling instance: the engine's, as the
    // arguments are (the owner bit keeps the function from releasing it).
    int count = n - 2;
    auto* array = static_cast<ZY_LX_value_t*>(SM_alloc(sizeof(ZY_LX_value_t) * (count + 1)));
    for (int i = 0; i < count; ++i) array[i] = list->values[i];
    Value* me = nullptr;
    int ran = 0;
    try {
        me = KBL_value_make(KBL_KIND_instance, &self);
        me->type |= KBL_OWNER_host;
        array[count] = zy::lx::handle(me);
        CallRecord call{count, array, out};
        ZYEXIT_function_spec_s spec{1, 0};
        int written = 0;
        ran = ZYEXIT_run_user_function_internal(path, &spec, &written, function, nullptr, invoker, &call, true);
    } catch (const std::exception&) {
        ran = 0;
    }
    if (me) {
        me->type = strip_owner(me->type);
        KBL_free_value(me);
    }
    SM_free(array);
    if (!ran) {
        ERROR_note(__FILE__, __LINE__, "failed with function %s in %s\n", function, path);
        return kFailed;
    }
    return 0;
}

// Runs the core call, catching at the edge: no exception leaves an entry
// point.
int run_caught(ZY_LX_instance_t instance, const ZY_LX_arg_list_t* list, ZY_LX_value_t result) {
    try {
        return run(instance, list, result);
    } catch (const std::exception&) {
        return kFailed;
    }
}

// The user-exit type, set for the call and put back on every way out.
class ExitType {
public:
    explicit ExitType(int type) : saved_(ZYEXIT_ask_user_exit_type()) { ZYEXIT_set_user_exit_type(type); }
    ~ExitType() { ZYEXIT_set_user_exit_type(saved_); }
    ExitType(const ExitType&) = delete;
    ExitType& operator=(const ExitType&) = delete;

private:
    int saved_;
};

// The display-suppression state, put back on every way out; when the
// interface was closing down (2), the function changed the state and the
// root part is displayed, the display is regenerated.
class Suppression {
public:
    Suppression() : saved_(DSS_ask_suppress_display()) {}
    ~Suppression() {
        try {
            tag_t root = CONTEXT_ask_root_part();
            int now = DSS_ask_suppress_display();
            DSS_set_suppress_display(saved_);
            if (saved_ == 2 && now != saved_ && PART_is_displayed(root)) DSS_REGEN_regenerate_display(5, false);
        } catch (const std::exception&) {
            // The state is put back first; a regeneration that fails changes no result.
        }
    }
    Suppression(const Suppression&) = delete;
    Suppression& operator=(const Suppression&) = delete;

private:
    int saved_;
};

int invoke_plain(TRX::IM::Instance* instance, const KBL_arg_list_s* list, Value* result);
int invoke_dialog(TRX::IM::Instance* instance, const KBL_arg_list_s* list, Value* result);

}  // namespace

// The module-initialisation step: the engine gets the two entry points.
void ZY_LX__register_invokers() { KBL_register_user_function_invokers(invoke_plain, invoke_dialog); }

namespace {
// The engine's entry points are this library's only while it is loaded.
struct Unregister {
    ~Unregister() {
        KBL_user_function_invoker_t plain = nullptr;
        KBL_ask_user_function_invokers(&plain, nullptr);
        if (plain == invoke_plain) KBL_register_user_function_invokers(nullptr, nullptr);
    }
} unregister;
}  // namespace

// Previous level: the display-suppression state is neither kept nor
// followed by a regeneration.
ZY_API(cpe) ZY_NO_FRAME int ZY_LX_invoke_user_function(ZY_LX_instance_t instance, const ZY_LX_arg_list_t* list,
                                                       ZY_LX_value_t result) {
    ZY_CLAIM("ZY_LX_invoke_user_function");
    std::optional<Suppression> suppression;
    if (!zy::at_level(zy::Level::Previous)) suppression.emplace();
    ExitType exit_type(3);
    return run_caught(instance, list, result);
}

ZY_API(cpe) ZY_NO_FRAME int ZY_LX_invoke_user_function_dialog(ZY_LX_instance_t instance,
                                                              const ZY_LX_arg_list_t* list, ZY_LX_value_t result) {
    ZY_CLAIM("ZY_LX_invoke_user_function_dialog");
    int env = RTENV_set_qvopen_env();
    int status = 0;
    {
        ExitType exit_type(1);
        status = run_caught(instance, list, result);
    }
    RTENV_set_env(env);
    return status;
}

namespace {
int invoke_plain(TRX::IM::Instance* instance, const KBL_arg_list_s* list, Value* result) {
    return ZY_LX_invoke_user_function(zy::lx::handle(instance), reinterpret_cast<const ZY_LX_arg_list_t*>(list),
                                      zy::lx::handle(result));
}
int invoke_dialog(TRX::IM::Instance* instance, const KBL_arg_list_s* list, Value* result) {
    return ZY_LX_invoke_user_function_dialog(zy::lx::handle(instance),
                                             reinterpret_cast<const ZY_LX_arg_list_t*>(list), zy::lx::handle(result));
}
}  // namespace
