// The where-used body that zq5818 and zy5818 share.
#include "host/assy/structure.h"
#include "host/sm/sm.h"
#include "zw5818.h"

namespace zy {

namespace {
constexpr int kWhereUsedOption = 2;
}

int zw5818_where_used(const int32_t* part_name, const int32_t* second_name) {
    // Everything the report allocates goes at the mark, on every way out.
    struct Mark {
        int mark = SM_set_mark();
        ~Mark() { SM_free_to_mark(mark); }
    } mark;
    auto c_string = [](const int32_t* counted) {
        const int n = counted[0] > 0 ? counted[0] : 0;
        char* s = static_cast<char*>(SM_alloc(static_cast<size_t>(n) + 1));
        std::memcpy(s, counted + 1, static_cast<size_t>(n));
        s[n] = '\0';
        return s;
    };
    char* part = c_string(part_name);
    char* second = c_string(second_name);
    ASSY_where_used_entry_s* report = ASSY_where_used_report(part, second, kWhereUsedOption, false);
    return report ? report->code : 0;
}

}  // namespace zy
