// External functions: the engine's side of a call of a C function of a user
// library (the interface's entry points run it), the current rule
// application and the application folder of a class file.
#include <cstring>

#include "host/error/error.h"
#include "host/kbl/engine.h"
#include "host/kbl/kbl_internal.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/testing.h"

namespace {

struct LibraryFunctionsState {
    KBL_user_function_invoker_t plain = nullptr;
    KBL_user_function_invoker_t dialog = nullptr;
    bool dialog_open = false;
    DFK_token_t rule_app = 0;
};
LibraryFunctionsState& library_functions_state() {
    static LibraryFunctionsState s;
    return s;
}
// The interface hands its entry points over again when it next starts.
const HOST_reset_registration library_functions_registration{{"library functions", HOST_RESET_service, nullptr,
                                            [] { library_functions_state() = LibraryFunctionsState(); }}};

// A live record of the engine's holding `v`, marked as the host's so that
// the function cannot release it.
Value* engine_record(const KBL::Val& v) {
    Value tmp;
    KBL::to_record(v, &tmp);
    auto* r = static_cast<Value*>(SM_alloc(sizeof(Value)));
    *r = tmp;
    KBL_value_adopt_record(r);
    r->type |= KBL_OWNER_host;
    return r;
}

// The records of one call, released on every way out.
struct CallRecords {
    std::vector<Value*> values;
    Value* result = nullptr;
    ~CallRecords() {
        for (Value* v : values) release(v);
        release(result);
    }
    static void release(Value* v) {
        if (!v) return;
        v->type = strip_owner(v->type);
        try {
            KBL_free_value(v);
        } catch (const std::exception&) {
            // Only live records are here.
        }
    }
};

}  // namespace

void KBL_register_user_function_invokers(KBL_user_function_invoker_t plain, KBL_user_function_invoker_t dialog) {
    library_functions_state().plain = plain;
    library_functions_state().dialog = dialog;
}

void KBL_ask_user_function_invokers(KBL_user_function_invoker_t* plain, KBL_user_function_invoker_t* dialog) {
    if (plain) *plain = library_functions_state().plain;
    if (dialog) *dialog = library_functions_state().dialog;
}

Value* KBL_get_arg(int, int index, TRX::IM::Instance*, const KBL_arg_list_s* list) {
    if (!list || !list->values || index < 1 || index > list->count) return nullptr;
    return list->values[index - 1];
}

DFK_token_t MELDER_ask_current_rule_app() { return library_functions_state().rule_app; }

std::string DFK__cfi_extract_app(const char* file) {
    if (!file) return "";
    std::string s = file;
    size_t leaf = s.rfind('/');
    if (leaf == std::string::npos || leaf == 0) return "";
    size_t start = s.rfind('/', leaf - 1);
    start = start == std::string::npos ? 0 : start + 1;
    std::string folder = s.substr(start, leaf - start);
    if (folder.empty() || folder == "." || folder == "..") return "";
    return folder + "/";
}

KBL::Val KBL::call_library_function(const FunctionSyntax& f, Instance* self, const std::vector<Val>& args) {
    if (args.size() != f.args.size())
        fail(KBL_ERR_evaluation, "%s takes %zu arguments, not %zu", f.name.c_str(), f.args.size(), args.size());
    const LibraryFunctionsState& s = library_functions_state();
    KBL_user_function_invoker_t invoker = s.dialog_open ? s.dialog : s.plain;
    if (!invoker)
        fail(KBL_ERR_external_call, "%s: library functions cannot be called before the interface starts",
             f.name.c_str());
    CallRecords records;
    records.values.reserve(args.size() + 2);
    for (const Val& a : args) records.values.push_back(engine_record(a));
    records.values.push_back(engine_record(make_str(f.library)));
    records.values.push_back(engine_record(make_str(f.symbol)));
    auto* result = static_cast<Value*>(SM_alloc(sizeof(Value)));
    std::memset(result, 0, sizeof(Value));
    records.result = KBL_value_adopt_record(result);
    KBL_arg_list_s list{static_cast<int>(records.values.size()), records.values.data()};
    if (int code = invoker(self, &list, result)) {
        const char* text = ERROR_decode(code);
        fail(code, "%s", text ? text : "Invoking Rulecraft function failed");
    }
    if (strip_owner(result->type) == 0) {
        Val empty;
        empty.kind = KBL_KIND_list;
        empty.list = std::make_shared<std::vector<Val>>();
        return empty;
    }
    return from_record(result);
}

// --- Test control ------------------------------------------------------------------------

void HOST_TEST_kbl_set_rule_dialog(int open) { library_functions_state().dialog_open = open != 0; }
void HOST_TEST_kbl_set_rule_app(const char* app) { library_functions_state().rule_app = app && *app ? DFK_ask_token(app) : 0; }
