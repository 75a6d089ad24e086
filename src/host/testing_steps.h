// Shared by the services' sides of the testing surface (testing.h).
#pragma once
#include <exception>

// Runs a host step for a test; 0 (or false) when the host refused.
template <class F>
auto HOST_TEST__refused_as_zero(F&& step) -> decltype(step()) {
    try {
        return step();
    } catch (const std::exception&) {
        return decltype(step())();
    }
}
