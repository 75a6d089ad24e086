// User libraries through the host's loader, and legacy-language programs.
#include "zy_library.h"

#include <cstring>

#include "host/fs/fspec.h"
#include "host/ldr/ldr.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"

namespace {
constexpr int kInvalidLibrary = 1105019;
constexpr int kEntryNotFound = 1105020;
constexpr int kOutOfMemory = 1105021;
constexpr int kUnexpected = 1105022;

int map_loader_status(int status) {
    switch (status) {
        case LDR_success: return 0;
        case LDR_invalid_library: return kInvalidLibrary;
        case LDR_entry_not_found: return kEntryNotFound;
        case LDR_out_of_memory: return kOutOfMemory;
        default: return kUnexpected;
    }
}

// A library name the file specification holds: not null, not empty, at most
// 259 characters (a longer one is refused rather than cut).
bool library_name_ok(const char* name) { return name && name[0] && std::strlen(name) <= FSPEC_max_length; }

// The host's full file specification of a library name: 0, or the file
// layer's negative status.
int full_name(const char* name, FSPEC* spec) {
    FSPEC_set(spec, name);
    int status = fm1821(spec, 0);
    if (status < 0) return status;
    spec->text[spec->count] = '\0';
    return 0;
}
}  // namespace

ZY_API(cpe) int ZY_load_library(const char* library, const char* symbol, void (**function)(void)) {
    ZY_TRACE("ZY_load_library");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(library_name_ok(library), 1);
    ZY_CHECK_ARG(symbol != NULL && symbol[0] != '\0', 2);
    ZY_CHECK_ARG(function != NULL, 3);
    ZY_TRY {
        FSPEC spec;
        if (int status = full_name(library, &spec)) return status;
        int loader_status = LDR_unexpected;
        void* address = ldr_load(spec.text, symbol, &loader_status);
        *function = reinterpret_cast<void (*)(void)>(address);
        return map_loader_status(loader_status);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_unload_library(const char* library) {
    ZY_TRACE("ZY_unload_library");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(library_name_ok(library), 1);
    ZY_TRY {
        FSPEC spec;
        if (int status = full_name(library, &spec)) return status;
        ldr_unload(spec.text);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_call_trel(const char* program, int count, void** arguments) {
    ZY_TRACE("ZY_call_trel");
    ZY_CHECK_INIT();
    LDR_module_t module = nullptr;
    try {
        // The earliest level hands the program to the host's interpreter.
        if (zy::at_level(zy::Level::Earliest)) {
            zy::UserCodeScope user_code;
            return TREL_run_program(program, count, arguments);
        }
        if (intrel() == 1) return TREL_ERR_running;
        module = LDR_LoadModule(program, nullptr, 8194);
        if (!module) return LDR_AskErrorCode();
        int result;
        {
            zy::UserCodeScope user_code;  // the program's calls into the interface are outermost
            result = LDR_Invoke(module, "zyusr", 5, 0, count, arguments, 0);
        }
        if (result != 0) LDR_UnloadModule(module, 0);
        return result;
    } catch (const std::exception& e) {
        if (module) LDR_UnloadModule(module, 0);  // a program that threw is not kept
        return zy::handle_exception(e, "zy_library", __LINE__, 3);
    } catch (...) {
        if (module) LDR_UnloadModule(module, 0);
        return ERROR_severe_code;
    }
}
