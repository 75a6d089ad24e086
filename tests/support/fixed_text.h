// A fixed-length character variable of a zy routine, with guard bytes on
// both sides: what a routine writes outside its declared length shows up
// in the guards.
#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace zytest {
struct Fixed {
    static constexpr int kGuard = 8;
    std::vector<char> bytes;
    int length;
    explicit Fixed(int n, char fill = '#') : bytes(static_cast<size_t>(n + 2 * kGuard), '@'), length(n) {
        std::memset(data(), fill, static_cast<size_t>(n));
    }
    Fixed(const std::string& s, int n) : Fixed(n, ' ') {
        std::memcpy(data(), s.data(), std::min<size_t>(s.size(), static_cast<size_t>(n)));
    }
    char* data() { return bytes.data() + kGuard; }
    std::string text() const { return std::string(bytes.data() + kGuard, static_cast<size_t>(length)); }
    bool guards_intact() const {
        for (int i = 0; i < kGuard; ++i)
            if (bytes[static_cast<size_t>(i)] != '@' || bytes[bytes.size() - 1 - static_cast<size_t>(i)] != '@')
                return false;
        return true;
    }
};
}  // namespace zytest
