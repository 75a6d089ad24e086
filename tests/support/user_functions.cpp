// Library functions that the tests' rules call (the library is copied into
// an application folder).  The interface's exports are bound when the
// library is loaded, from the test program's interface library.
#include <stdexcept>
#include <string>

#include "zy_core.h"
#include "zy_lx.h"
#include "zy_undo.h"

// The host's display-suppression setter, to change it while a function runs.
void DSS_set_suppress_display(int mode);

#define USER_FUNCTION extern "C" __attribute__((visibility("default"))) void

// The sum of the arguments (numbers or integers).
USER_FUNCTION lx_sum(ZY_LX_value_t* arguments, int count, ZY_LX_value_t* result) {
    double total = 0;
    for (int i = 0; i < count; ++i) {
        double d = 0;
        if (ZY_LX_ask_number(arguments[i], &d) != 0) return;
        total += d;
    }
    ZY_LX_make_number(total, result);
}

// The arguments' strings one after the other.
USER_FUNCTION lx_concat(ZY_LX_value_t* arguments, int count, ZY_LX_value_t* result) {
    std::string all;
    for (int i = 0; i < count; ++i) {
        char* s = nullptr;
        if (ZY_LX_ask_string(arguments[i], &s) != 0) return;
        all += s;
    }
    ZY_LX_make_string(all.c_str(), result);
}

// No result.
USER_FUNCTION lx_nothing(ZY_LX_value_t*, int, ZY_LX_value_t*) {}

// "<count>:<name chain of the calling instance>".
USER_FUNCTION lx_caller(ZY_LX_value_t* arguments, int count, ZY_LX_value_t* result) {
    ZY_LX_instance_t instance = nullptr;
    char* chain = nullptr;
    if (ZY_LX_ask_instance_of_args(arguments, count, &instance) != 0) return;
    if (ZY_LX_ask_name_chain_of_instance(instance, &chain) != 0) return;
    ZY_LX_make_string((std::to_string(count) + ":" + chain).c_str(), result);
}

USER_FUNCTION lx_throws(ZY_LX_value_t*, int, ZY_LX_value_t*) { throw std::runtime_error("a user function failed"); }

// A result the host did not make.
USER_FUNCTION lx_foreign(ZY_LX_value_t*, int, ZY_LX_value_t* result) {
    static double not_a_value[4] = {12, 0, 0, 0};
    *result = reinterpret_cast<ZY_LX_value_t>(not_a_value);
}

// Its first argument as the result (the engine's own value).
USER_FUNCTION lx_echo(ZY_LX_value_t* arguments, int, ZY_LX_value_t* result) { *result = arguments[0]; }

// The code of releasing its first argument (the engine keeps its values).
USER_FUNCTION lx_release_argument(ZY_LX_value_t* arguments, int, ZY_LX_value_t* result) {
    ZY_LX_make_integer(ZY_LX_free_rule_value(arguments[0]), result);
}

// Takes the display out of its suppressed state, then gives 1.
USER_FUNCTION lx_show(ZY_LX_value_t*, int, ZY_LX_value_t* result) {
    DSS_set_suppress_display(0);
    ZY_LX_make_integer(1, result);
}

// The code of releasing the calling instance's entry (the engine keeps it).
USER_FUNCTION lx_release_caller(ZY_LX_value_t* arguments, int count, ZY_LX_value_t* result) {
    ZY_LX_make_integer(ZY_LX_free_rule_value(arguments[count]), result);
}

// Tries, while the rule that calls it is computed, the change of the
// knowledge model its string argument names, and gives the call's code; a
// read ("evaluate") gives the text of Root:g:w.
USER_FUNCTION lx_change(ZY_LX_value_t* arguments, int, ZY_LX_value_t* result) {
    char* what = nullptr;
    if (ZY_LX_ask_string(arguments[0], &what) != 0) return;
    std::string w = what;
    int code = -1;
    if (w == "revert") code = ZY_LX_revert(nullptr);
    if (w == "revert the instance") code = ZY_LX_revert("Root:g:");
    if (w == "class directories") {
        char* path = nullptr;
        if (ZY_LX_ask_user_class_dir(&path) != 0) return;
        char* dirs[1] = {path};
        code = ZY_LX_set_user_class_dir(dirs, 1);
        ZY_free(path);
    }
    if (w == "search library") code = ZY_LX_add_search_library("/nowhere");
    if (w == "rule") code = ZY_LX_create_rule(nullptr, "other", "number", "1", nullptr);
    if (w == "override") code = ZY_LX_create_rule("Root:g:", "w", "number", "4", nullptr);
    if (w == "child rule") code = ZY_LX_create_rule(nullptr, "other", "Child", "Gear", nullptr);
    if (w == "child rule with bindings") {
        char* chain = nullptr;
        code = ZY_LX_create_child_rule(0, nullptr, "other", "Gear", 0, nullptr, nullptr, &chain);
        ZY_free(chain);
    }
    if (w == "delete") code = ZY_LX_delete_instance_rule(nullptr, "g");
    if (w == "delete class rule") code = ZY_LX_delete_class_rule("Gear", "w");
    if (w == "remove") code = ZY_LX_remove_rule_only(nullptr, "g");
    if (w == "remove all") code = ZY_LX_remove_all_rules();
    if (w == "evaluate") {
        char* text = nullptr;
        if (ZY_LX_evaluate_rule_to_string("Root:g:w", &text) != 0) return;
        ZY_LX_make_string(text, result);
        ZY_free(text);
        return;
    }
    ZY_LX_make_integer(code, result);
}

// Undoes to the mark its argument gives, then gives the value of Root:g:w
// (read on the model as the evaluation found it).
USER_FUNCTION lx_undo_and_read(ZY_LX_value_t* arguments, int, ZY_LX_value_t* result) {
    int mark = 0;
    if (ZY_LX_ask_integer(arguments[0], &mark) != 0 || ZY_UNDO_undo_to_mark(mark, nullptr) != 0) return;
    ZY_LX_value_t w = nullptr;
    double d = 0;
    if (ZY_LX_evaluate_rule("Root:g:w", &w) != 0) return;
    if (ZY_LX_ask_number(w, &d) == 0) ZY_LX_make_number(d, result);
    ZY_LX_free_rule_value(w);
}
