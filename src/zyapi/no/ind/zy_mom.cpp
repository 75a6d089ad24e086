// The post-processor interface: the manager of the host's post-processor,
// its variables, arrays, associative elements, interpreter and commands.
// Every export ends in one operation of the manager; the interface tests the
// arguments, runs the manufacturing prologue for the array, associative,
// two-dimensional and command functions, tests the manager's class, and
// converts between numbers and the text in which the manager keeps array
// elements.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/cam/cam_session.h"
#include "host/mom/mom.h"
#include "host/sm/sm.h"
#include "zy_cam_internal.h"
#include "zy_frame.h"
#include "zy_mom.h"

namespace {

constexpr int kBadArgument = CAM_ERR_bad_argument;

// The manager test of the direct functions: a live manager of the class.
TRX::MOM* live_mom(void* mom) {
    TRX::MOM* m = MOM_ask_live(mom);
    return m && TRX::OM::IsSubClass(m->GetClassId(), TRX::MOM::ThisClassId()) ? m : nullptr;
}

TRX::MOM* checked(void* mom) { return zy::cam::mom_of(mom, TRX::MOM::ThisClassId(), "MOM"); }
TRX::MOM_TCL* checked_tcl(void* mom) {
    return static_cast<TRX::MOM_TCL*>(zy::cam::mom_of(mom, TRX::MOM_TCL::ThisClassId(), "MOM_TCL"));
}

// Text to a number; the value is stored before the end is tested.  An int
// beyond the 32-bit range is its limit.  A number is the whole text: an
// empty text (or blanks only) is none.
bool to_int(const char* text, int* out) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    *out = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
    return end != text && *end == '\0';
}
bool to_double(const char* text, double* out) {
    char* end = nullptr;
    *out = std::strtod(text, &end);
    return end != text && *end == '\0';
}

char* zy_mom_copy_text(const char* text) {
    size_t n = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(SM_alloc_persistent(n));
    std::memcpy(copy, text, n);
    return copy;
}

enum Type { kInt = 0, kDouble = 1, kString = 2 };

void set_array(void* mom, int type, const char* name, int count, const void* values) {
    TRX::MOM* m = checked(mom);
    switch (type) {
        case kInt: m->set_int_array(name, count, static_cast<const int*>(values)); break;
        case kDouble: m->set_double_array(name, count, static_cast<const double*>(values)); break;
        case kString: m->set_string_array(name, count, static_cast<const char* const*>(values)); break;
        default: ERROR_internal("zy_mom", __LINE__, "Invalid data type: %d", type);
    }
}

void ask_array(void* mom, int type, const char* name, int count, void* values) {
    TRX::MOM* m = checked(mom);
    if (type != kInt && type != kDouble && type != kString)
        ERROR_internal("zy_mom", __LINE__, "Invalid data type: %d", type);
    for (int i = 0; i < count; ++i) {
        int error = 0;
        const char* text = m->ask_array_value(name, i, &error);
        if (error) ERROR_raise("zy_mom", __LINE__, error, "askArray received error %d from ask_array_value method", error);
        if (!text) text = "";
        switch (type) {
            case kInt: {
                int v;
                if (!to_int(text, &v)) ERROR_internal("zy_mom", __LINE__, "TCL returned an invalid int");
                static_cast<int*>(values)[i] = v;
                break;
            }
            case kDouble: {
                double v;
                if (!to_double(text, &v)) ERROR_internal("zy_mom", __LINE__, "TCL returned an invalid double");
                static_cast<double*>(values)[i] = v;
                break;
            }
            default: static_cast<char**>(values)[i] = zy_mom_copy_text(text); break;
        }
    }
}

// The road of the three array setters.
int setter(const char* export_name, void* mom, int type, const char* name, int count, const void* values) {
    if (!name || !values) return kBadArgument;
    if (int code = zy::cam::prologue(export_name)) return code;
    if (count < 1) return 0;
    ZY_TRY {
        set_array(mom, type, name, count, values);
        return 0;
    }
    ZY_CATCH;
}

// The road of the three array getters: the output cleared first.
template <class T>
int getter(const char* export_name, void* mom, int type, const char* name, int count, T* values, T zero) {
    if (!name || !values) return kBadArgument;
    if (int code = zy::cam::prologue(export_name)) return code;
    if (count < 1) return 0;
    for (int i = 0; i < count; ++i) values[i] = zero;
    ZY_TRY {
        ask_array(mom, type, name, count, values);
        return 0;
    }
    ZY_CATCH;
}

// The road of the direct functions after their pointer checks: the manager
// test, then the host's operation.
template <class F>
int zy_mom_direct(void* mom, F operation) {
    TRX::MOM* m = live_mom(mom);
    if (!m) return 1;
    ZY_TRY {
        operation(m);
        return 0;
    }
    ZY_CATCH;
}

// The road of the associative getters after their pointer checks: the
// prologue, the output cleared, the element's text to `convert`.
template <class T, class F>
int get_assoc(const char* export_name, void* mom, const char* array, const char* element, T* value, T zero,
              F convert) {
    if (int code = zy::cam::prologue(export_name)) return code;
    *value = zero;
    ZY_TRY {
        const char* text = checked_tcl(mom)->ask_assoc(array, element);
        convert(text ? text : "", value);
        return 0;
    }
    ZY_CATCH;
}

// The road of the associative setters, after their own checks.
int set_assoc(const char* export_name, void* mom, const char* array, const char* element, const char* value) {
    if (int code = zy::cam::prologue(export_name)) return code;
    ZY_TRY {
        checked_tcl(mom)->set_assoc(array, element, value);
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

// --- The direct functions -----------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MOM_ask_mom(void* param, void** mom) {
    ZY_TRACE("ZY_MOM_ask_mom");
    if (!mom) return kBadArgument;
    // The previous levels take the block's first word without asking the host.
    void* ready = zy::at_level(zy::Level::Current) ? MOM_TCL_get_zy_input_mom() : nullptr;
    if (!ready && !param) return kBadArgument;
    *mom = ready ? ready : *static_cast<void**>(param);
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MOM_ask_interp_from_param(void* param, struct Tcl_Interp** interp) {
    ZY_TRACE("ZY_MOM_ask_interp_from_param");
    if (!param || !interp) return kBadArgument;
    return zy_mom_direct(*static_cast<void**>(param), [&](TRX::MOM* m) { *interp = m->ask_interp(); });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MOM_ask_string(void* mom, const char* name, const char** value) {
    ZY_TRACE("ZY_MOM_ask_string");
    if (!name || !value) return kBadArgument;
    return zy_mom_direct(mom, [&](TRX::MOM* m) {
        int found = 0;  // the host's second word: not examined
        m->ask_string_variable(name, value, &found);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MOM_set_int(void* mom, const char* name, int value) {
    ZY_TRACE("ZY_MOM_set_int");
    if (!name) return kBadArgument;
    return zy_mom_direct(mom, [&](TRX::MOM* m) { m->set_int_variable(name, value); });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MOM_set_double(void* mom, const char* name, double value) {
    ZY_TRACE("ZY_MOM_set_double");
    if (!name) return kBadArgument;
    return zy_mom_direct(mom, [&](TRX::MOM* m) { m->set_double_variable(name, value); });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MOM_set_string(void* mom, const char* name, const char* value) {
    ZY_TRACE("ZY_MOM_set_string");
    if (!name || !value) return kBadArgument;
    return zy_mom_direct(mom, [&](TRX::MOM* m) { m->set_string_variable(name, value); });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MOM_extend_xlator(void* mom, const char* command, ZY_MOM_command_t routine) {
    ZY_TRACE("ZY_MOM_extend_xlator");
    if (!command || !routine) return kBadArgument;
    return zy_mom_direct(mom, [&](TRX::MOM* m) { m->extend_xlator(command, reinterpret_cast<const void*>(routine)); });
}

// --- Arrays ---------------------------------------------------------------------

ZY_API(cpe) int ZY_MOM_set_int_array(void* mom, const char* name, int count, const int* values) {
    ZY_TRACE("ZY_MOM_set_int_array");
    return setter("ZY_MOM_set_int_array", mom, kInt, name, count, values);
}

ZY_API(cpe) int ZY_MOM_set_double_array(void* mom, const char* name, int count, const double* values) {
    ZY_TRACE("ZY_MOM_set_double_array");
    return setter("ZY_MOM_set_double_array", mom, kDouble, name, count, values);
}

ZY_API(cpe) int ZY_MOM_set_string_array(void* mom, const char* name, int count, const char* const* values) {
    ZY_TRACE("ZY_MOM_set_string_array");
    for (int i = 0; values && i < count; ++i)
        if (!values[i]) return kBadArgument;
    return setter("ZY_MOM_set_string_array", mom, kString, name, count, values);
}

ZY_API(cpe) int ZY_MOM_ask_int_array(void* mom, const char* name, int count, int* values) {
    ZY_TRACE("ZY_MOM_ask_int_array");
    return getter("ZY_MOM_ask_int_array", mom, kInt, name, count, values, 0);
}

ZY_API(cpe) int ZY_MOM_ask_double_array(void* mom, const char* name, int count, double* values) {
    ZY_TRACE("ZY_MOM_ask_double_array");
    return getter("ZY_MOM_ask_double_array", mom, kDouble, name, count, values, 0.0);
}

ZY_API(cpe) int ZY_MOM_ask_string_array(void* mom, const char* name, int count, char** values) {
    ZY_TRACE("ZY_MOM_ask_string_array");
    return getter<char*>("ZY_MOM_ask_string_array", mom, kString, name, count, values, nullptr);
}

ZY_API(cpe) int ZY_MOM_ask_double_array_2d(void* mom, const char* name, int i, int j, double* value) {
    ZY_TRACE("ZY_MOM_ask_double_array_2d");
    if (!name || !value) return kBadArgument;
    if (int code = zy::cam::prologue("ZY_MOM_ask_double_array_2d")) return code;
    *value = 0.0;
    return zy_mom_direct(mom, [&](TRX::MOM* m) { *value = m->ask_double_2d(name, i, j); });
}

// --- Associative elements -------------------------------------------------------

ZY_API(cpe) int ZY_MOM_set_assoc_int_array(void* mom, const char* array, const char* element, int value) {
    ZY_TRACE("ZY_MOM_set_assoc_int_array");
    if (!array || !element) return kBadArgument;
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    return set_assoc("ZY_MOM_set_assoc_int_array", mom, array, element, text);
}

ZY_API(cpe) int ZY_MOM_set_assoc_double_array(void* mom, const char* array, const char* element, double value) {
    ZY_TRACE("ZY_MOM_set_assoc_double_array");
    if (!array || !element) return kBadArgument;
    // Room for every double: up to 309 integer digits, a sign, a point and
    // seventeen decimals.
    char text[400];
    std::snprintf(text, sizeof text, "%.17f", value);
    return set_assoc("ZY_MOM_set_assoc_double_array", mom, array, element, text);
}

ZY_API(cpe) int ZY_MOM_set_assoc_string_array(void* mom, const char* array, const char* element, const char* value) {
    ZY_TRACE("ZY_MOM_set_assoc_string_array");
    if (!array || !element || !value) return kBadArgument;
    return set_assoc("ZY_MOM_set_assoc_string_array", mom, array, element, value);
}

ZY_API(cpe) int ZY_MOM_ask_assoc_int_array(void* mom, const char* array, const char* element, int* value) {
    ZY_TRACE("ZY_MOM_ask_assoc_int_array");
    if (!array || !element || !value) return kBadArgument;
    return get_assoc("ZY_MOM_ask_assoc_int_array", mom, array, element, value, 0, [](const char* text, int* v) {
        if (!to_int(text, v)) ERROR_internal("zy_mom", __LINE__, "TCL returned an invalid int");
    });
}

ZY_API(cpe) int ZY_MOM_ask_assoc_double_array(void* mom, const char* array, const char* element, double* value) {
    ZY_TRACE("ZY_MOM_ask_assoc_double_array");
    if (!array || !element || !value) return kBadArgument;
    return get_assoc("ZY_MOM_ask_assoc_double_array", mom, array, element, value, 0.0, [](const char* text, double* v) {
        if (!to_double(text, v)) ERROR_internal("zy_mom", __LINE__, "TCL returned an invalid double");
    });
}

ZY_API(cpe) int ZY_MOM_ask_assoc_string_array(void* mom, const char* array, const char* element, char** value) {
    ZY_TRACE("ZY_MOM_ask_assoc_string_array");
    if (!array || !element || !value) return kBadArgument;
    return get_assoc<char*>("ZY_MOM_ask_assoc_string_array", mom, array, element, value, nullptr,
                            [](const char* text, char** v) { *v = zy_mom_copy_text(text); });
}

// --- Commands ---------------------------------------------------------------------

ZY_API(cpe) int ZY_MOM_execute_command(void* mom, const char* command) {
    ZY_TRACE("ZY_MOM_execute_command");
    if (!command) return kBadArgument;
    if (int code = zy::cam::prologue("ZY_MOM_execute_command")) return code;
    return zy_mom_direct(mom, [&](TRX::MOM* m) { m->execute_command(command); });
}
