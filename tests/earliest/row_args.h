// Arguments for the tests that drive a table of export rows (the earliest
// level's zy_rlist_table.h, zy_eplib_table.h): every argument of an
// export's declared type made harmless, every out-location between eight
// guard bytes on each side, so that a test sees exactly which bytes an
// export wrote.
#pragma once
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace zytest {
namespace rows {

enum class Kind { Status, None, Logical, Word, Value, ByHand };

constexpr unsigned char kGuard = 0xA5;

// An out-location between eight guard bytes on each side.
struct Slot {
    int position = 0;
    size_t size = 0;
    alignas(8) unsigned char bytes[24];
    bool untouched() const {
        for (unsigned char b : bytes)
            if (b != kGuard) return false;
        return true;
    }
    bool zeroed_whole() const {
        for (size_t i = 0; i < sizeof bytes; ++i) {
            bool value = i >= 8 && i < 8 + size;
            if (bytes[i] != (value ? 0 : kGuard)) return false;
        }
        return true;
    }
};

struct Args {
    Args() { slots.reserve(8); }
    std::vector<Slot> slots;
    int null_at = 0;  // a position handed NULL (0: none)
    template <class T>
    T out(int position) {
        if (position == null_at) return nullptr;
        Slot s;
        s.position = position;
        s.size = sizeof(std::remove_pointer_t<T>);
        std::memset(s.bytes, kGuard, sizeof s.bytes);
        slots.push_back(s);
        return reinterpret_cast<T>(slots.back().bytes + 8);
    }
};

// An argument of the export's declared type: texts, arrays and records in
// are harmless constants, every other pointer an out-location.
template <class T>
T make_arg(Args& a, int position) {
    if constexpr (std::is_same_v<T, const char*>) {
        return "x";
    } else if constexpr (std::is_same_v<T, const char* const*>) {
        static const char* const names[] = {"x"};
        return names;
    } else if constexpr (std::is_same_v<T, void*> || std::is_function_v<std::remove_pointer_t<T>>) {
        return nullptr;
    } else if constexpr (std::is_pointer_v<T> && std::is_const_v<std::remove_pointer_t<T>>) {
        // Arrays and records in: zero bytes, never read by a call that
        // does not reach its service.
        alignas(16) static const unsigned char zeros[256] = {};
        return reinterpret_cast<T>(zeros);
    } else if constexpr (std::is_pointer_v<T>) {
        return a.out<T>(position);
    } else {
        static_assert(std::is_arithmetic_v<T>, "an argument type the table test does not know");
        return T{};
    }
}

template <class F>
struct Invoke;
// A call of an export with made arguments; the result as an int (a
// logical result as 0 or 1).
template <class R, class... P>
struct Invoke<R (*)(P...)> {
    template <R (*F)(P...), size_t... I>
    static int call_with(Args& a, std::index_sequence<I...>) {
        // Arguments are made before the call, in position order.
        std::tuple<P...> args{make_arg<P>(a, static_cast<int>(I) + 1)...};
        return static_cast<int>(F(std::get<I>(args)...));
    }
    template <R (*F)(P...)>
    static int call(Args& a) {
        return call_with<F>(a, std::index_sequence_for<P...>{});
    }
};
template <class F>
struct Arity;
template <class R, class... P>
struct Arity<R (*)(P...)> {
    static constexpr int value = sizeof...(P);
};

}  // namespace rows
}  // namespace zytest
