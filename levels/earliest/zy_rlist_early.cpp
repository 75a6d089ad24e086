// The report-list exports of the earliest level: each a row of
// zy_rlist_table.h, expanded by the one template below, and the four
// numeric multiplier and offset members, written by hand after it.
//
// The template is the earliest frame around one service call: the
// initialisation check (1105000, nothing written), the position code of a
// NULL out-location the export writes itself, the protected section, the
// call, the cancel on the way out, and the failure path (the section takes
// the failure first, then the row's out-locations are set to zero whole,
// by their declared type) that returns the failure's code.  The public
// header zy_rlist.h declares every export, so the compiler holds each row
// to its declaration.
#include <cstdio>
#include <tuple>
#include <type_traits>
#include <utility>

#include "host/part/part.h"
#include "host/route/rlist.h"
#include "host/sm/sm.h"
#include "host/smd/smd.h"
#include "host/text/ustring.h"
#include "zy_frame.h"
#include "zy_rlist.h"

namespace zy {
namespace rlist_rows {

struct Status {};
struct None {};
struct Logical {};
struct Word {};

template <class Service, class Tuple, size_t... I>
decltype(auto) call_first(Service service, Tuple& args, std::index_sequence<I...>) {
    return service(std::get<I>(args)...);
}

template <class Kind, int... Zeroed, class Service, class... P>
int call(const char* name, Service service, std::tuple<P&...> args) {
    ZY_TRACE(name);
    ZY_CHECK_INIT();
    constexpr int n = static_cast<int>(sizeof...(P));
    constexpr bool to_last = std::is_same_v<Kind, Logical> || std::is_same_v<Kind, Word>;
    int null_at = 0;
    auto check = [&](int position, const void* location) {
        if (!null_at && !location) null_at = position;
    };
    (check(Zeroed, std::get<Zeroed - 1>(args)), ...);
    if constexpr (to_last) check(n, std::get<n - 1>(args));
    if (null_at) return zy::arg_code(null_at);
    ZY_TRY {
        if constexpr (std::is_same_v<Kind, Status>) {
            return std::apply(service, args);
        } else if constexpr (std::is_same_v<Kind, None>) {
            std::apply(service, args);
            return 0;
        } else {
            *std::get<n - 1>(args) = call_first(service, args, std::make_index_sequence<n - 1>());
            return 0;
        }
    } catch (const std::exception& caught) {
        int code = ZY_SECTION_FAIL(zy::handle_exception(caught, zy::source_name(__FILE__), __LINE__, 3));
        ((*std::get<Zeroed - 1>(args) = std::remove_reference_t<decltype(*std::get<Zeroed - 1>(args))>{}), ...);
        return code;
    }
}

}  // namespace rlist_rows
}  // namespace zy

#define ZY_RLIST_DEFINE(levels, name, service, kind, params, names, ...)                                       \
    ZY_API(levels) int name params {                                                                          \
        return ::zy::rlist_rows::call<::zy::rlist_rows::kind, ##__VA_ARGS__>(#name, service,                  \
                                                                             std::forward_as_tuple names);     \
    }
#define ZY_RLIST_DEFINE_Status ZY_RLIST_DEFINE
#define ZY_RLIST_DEFINE_None ZY_RLIST_DEFINE
#define ZY_RLIST_DEFINE_Logical ZY_RLIST_DEFINE
#define ZY_RLIST_DEFINE_Word ZY_RLIST_DEFINE
#define ZY_RLIST_DEFINE_ByHand(...)
#define ZY_ROW(levels, name, service, kind, ...) ZY_RLIST_DEFINE_##kind(levels, name, service, kind, __VA_ARGS__)
#include "zy_rlist_table.h"
#undef ZY_ROW

// --- The numeric multiplier and offset (rows ByHand) ------------------------------------------

namespace {

// Hands the service the value as the text "%g" makes of it.
int rlist_set_number(tag_t configuration, double value, int (*service)(tag_t, const char*)) {
    ZY_CHECK_INIT();
    ZY_TRY {
        char* text = SM_sprintf("%g", value);
        int status = 0;
        try {
            status = service(configuration, text);
        } catch (...) {
            SM_free(text);
            throw;
        }
        SM_free(text);
        return status;
    }
    ZY_CATCH;
}

// Evaluates the service's text in the work part into the caller's double.
int rlist_ask_number(tag_t configuration, double* value, int (*service)(tag_t, char**)) {
    char* text = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(value != nullptr, 2);
    ZY_TRY {
        int status = service(configuration, &text);
        int evaluated = 0;
        if (text) {
            double v = 0;
            try {
                evaluated = EXP_ask_value_of_exp_str(CONTEXT_ask_work_part(), TRX::UString::FromUtf8(text), &v);
            } catch (...) {
                SM_free(text);
                throw;
            }
            if (evaluated == 0) *value = v;
        }
        SM_free(text);
        // A text that does not evaluate is reported, never a silent 0.
        return status != 0 ? status : evaluated;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(e) int ZY_RLIST_set_cfg_multiplier(zy_tag_t configuration, double multiplier) {
    ZY_TRACE("ZY_RLIST_set_cfg_multiplier");
    return rlist_set_number(configuration, multiplier, RLIST_set_cfg_multiplier);
}
ZY_API(e) int ZY_RLIST_set_cfg_offset(zy_tag_t configuration, double offset) {
    ZY_TRACE("ZY_RLIST_set_cfg_offset");
    return rlist_set_number(configuration, offset, RLIST_set_cfg_offset);
}
// The multiplier's double is left as it was until a value comes.
ZY_API(e) int ZY_RLIST_ask_cfg_multiplier(zy_tag_t configuration, double* multiplier) {
    ZY_TRACE("ZY_RLIST_ask_cfg_multiplier");
    return rlist_ask_number(configuration, multiplier, RLIST_ask_cfg_multiplier);
}
// The offset's double is 0.0 before anything else, the initialisation
// check included.
ZY_API(e) int ZY_RLIST_ask_cfg_offset(zy_tag_t configuration, double* offset) {
    ZY_TRACE("ZY_RLIST_ask_cfg_offset");
    if (!offset) return zy::arg_code(2);
    *offset = 0.0;
    return rlist_ask_number(configuration, offset, RLIST_ask_cfg_offset);
}
