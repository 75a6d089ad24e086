// The where-used body that zq5818 and zy5818 share.
#include "host/assy/structure.h"
#include "host/sm/sm.h"
#include "zw5818.h"

namespace zy {

namespace {
constexpr int kWhereUsedOption = 2;
}

int zw5818_where_used(const int32_t* part_name, const int32_t* second_name) {
    // The names as C strings and the report, released on every way out.
    struct Held {
        char* part = nullptr;
        char* second = nullptr;
        ASSY_where_used_entry_s* report = nullptr;
        ~Held() {
            SM_free(part);
            SM_free(second);
            while (report) {
                ASSY_where_used_entry_s* next = report->next;
                SM_free(report->name);
                SM_free(report);
                report = next;
            }
        }
    } held;
    auto c_string = [](const int32_t* counted) {
        const int n = counted[0] > 0 ? counted[0] : 0;
        char* s = static_cast<char*>(SM_alloc(static_cast<size_t>(n) + 1));
        std::memcpy(s, counted + 1, static_cast<size_t>(n));
        s[n] = '\0';
        return s;
    };
    held.part = c_string(part_name);
    held.second = c_string(second_name);
    held.report = ASSY_where_used_report(held.part, held.second, kWhereUsedOption, false);
    return held.report ? held.report->code : 0;
}

}  // namespace zy
