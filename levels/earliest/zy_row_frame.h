// The template that expands a table of export rows of the earliest level
// (zy_rlist_table.h, zy_eplib_table.h) into definitions: the earliest
// frame around one service call.  A table's includer defines
//   #define ZY_ROW(levels, name, service, kind, ...) ZY_ROW_DEFINE_##kind(levels, name, service, kind, __VA_ARGS__)
// and includes the table.
//
// For each row: the initialisation check (1105000, nothing written; false
// for a Value row), the position code of a NULL out-location the export
// writes itself, the protected section, the call, the cancel on the way
// out, and the failure path (the section takes the failure first, then the
// row's out-locations are set to zero whole, by their declared type) that
// returns the failure's code (false for a Value row).
//
// Kinds: Status (the service's status), None (0 after the service),
// Logical and Word (the service's result stored at the last parameter),
// Value (the export returns the service's bool), ByHand (defined by hand
// beside the table).
#pragma once
#include <tuple>
#include <type_traits>
#include <utility>

#include "zy_frame.h"

namespace zy {
namespace rows {

struct Status {};
struct None {};
struct Logical {};
struct Word {};
struct Value {};

template <class Service, class Tuple, size_t... I>
decltype(auto) call_first(Service service, Tuple& args, std::index_sequence<I...>) {
    return service(std::get<I>(args)...);
}

// The value-returning form: false before initialisation and on a failure.
template <class Service, class... P>
bool call_value(const char* name, Service service, std::tuple<P&...> args) {
    ZY_TRACE(name);
    if (!ZY_is_initialized()) return false;
    ZY_TRY { return std::apply(service, args); }
    catch (const std::exception& caught) {
        ZY_SECTION_FAIL(zy::handle_exception(caught, zy::source_name(__FILE__), __LINE__, 3));
        return false;
    }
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

}  // namespace rows
}  // namespace zy

#define ZY_ROW_DEFINE(levels, name, service, kind, params, names, ...)                                          \
    ZY_API(levels) int name params {                                                                             \
        return ::zy::rows::call<::zy::rows::kind, ##__VA_ARGS__>(#name, service, std::forward_as_tuple names);  \
    }
#define ZY_ROW_DEFINE_Status ZY_ROW_DEFINE
#define ZY_ROW_DEFINE_None ZY_ROW_DEFINE
#define ZY_ROW_DEFINE_Logical ZY_ROW_DEFINE
#define ZY_ROW_DEFINE_Word ZY_ROW_DEFINE
#define ZY_ROW_DEFINE_Value(levels, name, service, kind, params, names)                                          \
    ZY_API(levels) bool name params { return ::zy::rows::call_value(#name, service, std::forward_as_tuple names); }
#define ZY_ROW_DEFINE_ByHand(...)
