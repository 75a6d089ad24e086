// Shared steps of the generic entity's numbered routines.
#include "zw6578.h"

#include <cstdint>
#include <cstring>

#include "host/sm/sm.h"

namespace zy {
namespace generic_entity {

constexpr size_t kRowText = sizeof(zy_udobj_row_t) - 1;

std::string row_text(const zy_udobj_row_t row) { return std::string(row, strnlen(row, kRowText)); }

void put_row(zy_udobj_row_t row, const char* text) {
    size_t n = strnlen(text, kRowText);
    std::memcpy(row, text, n);
    row[n] = '\0';
}

char** copy_rows(int count, const zy_udobj_row_t* rows) {
    if (count <= 0 || !rows) return nullptr;
    auto** out = static_cast<char**>(SM_alloc(sizeof(char*) * static_cast<size_t>(count)));
    for (int i = 0; i < count; ++i) out[i] = SM_string_copy(row_text(rows[i]).c_str());
    return out;
}

void free_strings(char** strings, int count) {
    if (!strings) return;
    for (int i = 0; i < count; ++i) SM_free(strings[i]);
    SM_free(strings);
}

int string_range(zy_tag_t udo, int first, int count, ZY_UDOBJ_all_data_t* data) {
    *data = ZY_UDOBJ_all_data_t{};
    if (first < 1 || count < 0) return 2;
    if (ZY_UDOBJ_ask_udo_data(udo, data) != 0) return 1;
    if (static_cast<int64_t>(first) + count - 1 > data->num_strings) {
        ZY_UDOBJ_free_udo_data(data);
        return 2;
    }
    return 0;
}

}  // namespace generic_entity
}  // namespace zy
