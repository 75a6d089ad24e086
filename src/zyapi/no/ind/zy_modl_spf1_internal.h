// Text slots of the special features' records: 256 characters, at most
// 255 of text and the terminator.
#pragma once
#include <cstring>
#include <string>

namespace zy {
constexpr size_t kSpf1Slot = 256;
// Whether a caller's slot holds its terminator within the slot.
inline bool spf1_slot_fits(const char* slot) { return slot && strnlen(slot, kSpf1Slot) < kSpf1Slot; }
// A text into a slot, cut at 255 characters.
inline void spf1_copy_slot(const std::string& text, char slot[kSpf1Slot]) {
    const size_t n = text.size() < kSpf1Slot - 1 ? text.size() : kSpf1Slot - 1;
    std::memcpy(slot, text.data(), n);
    slot[n] = '\0';
}
}  // namespace zy
