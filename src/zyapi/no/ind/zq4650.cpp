// Legacy file layer: listing the entries of a directory that one criterion
// selects, through the host's file-manager block and its listing routine.
#include <cstring>

#include "host/session/session.h"
#include "zw4500.h"
#include "zw4508.h"

namespace {

constexpr int kBadCriterion = FM_status(FM_bad_criterion);

// A text into a field of the block: -121 when it does not fit.
int put_text(const FSPEC& text, int32_t* length, char* field, int capacity) {
    if (text.count > capacity) return kBadCriterion;
    std::memcpy(field, text.text, static_cast<size_t>(text.count));
    *length = text.count;
    return 0;
}

// The host's default option mask: the double at index 38 of its block acom.
int default_option_mask() {
    double d = 0;
    std::memcpy(&d, &acom[2 * 38], sizeof d);
    return d > -2147483648.0 && d < 2147483648.0 ? static_cast<int>(d) : 0;
}

// The codes of each class of criterion 7.
const std::vector<std::vector<int>>& class_codes() {
    static const auto& codes = *new std::vector<std::vector<int>>{
        {1, 2}, {3}, {4}, {5, 6, 15, 16}, {7}, {8}, {9}, {10, 11, 12, 13, 14}, {19}, {20}, {21},
        {100, 101, 102, 103, 104, 109, 110}};
    return codes;
}

}  // namespace

ZY_API(cpe) int zq4650(const char* directory, int criterion, int mode, const int flags[13], int values[12],
                       const char* text) {
    ZY_LEGACY_NEGATED(zq4650, traced, init_test, handler, not_retiring) {
        FSPEC dir, crit;
        if (int rc = CMSG_convert_c_to_cmsg(directory, &dir)) return zy::map_file_code(rc);
        if (int rc = CMSG_convert_c_to_cmsg(text ? text : "", &crit)) return zy::map_file_code(rc);

        FMGCOM_s& b = fmgcom;
        b.cleared = 0;
        int mask = 0;
        for (int i = 1; flags && i <= 13; ++i)
            if (flags[i - 1] == 1) mask += 1 << i;
        b.option_mask = mask != 0 ? mask : default_option_mask();
        b.mode = mode >= 1 && mode <= 5 ? mode : 1;
        b.first_length = b.second_length = b.third_length = 0;
        // The criteria of an earlier selection do not carry over.
        std::memset(b.selection, 0, sizeof b.selection);
        std::memset(b.code_set, 0, sizeof b.code_set);

        if (int rc = CFI_validate_directory_specification(directory, 0)) return zy::map_file_code(rc);
        if (criterion < 1 || criterion > 8) return kBadCriterion;
        switch (criterion) {
            case 1: break;
            case 2:
                if (int rc = put_text(crit, &b.first_length, b.first_text, sizeof b.first_text)) return rc;
                mbtst(b.selection, 11);
                break;
            case 3:
            case 4: {
                if (!values) return kBadCriterion;
                int32_t dt[2];
                if (!CLOCK_string_to_qv_comp(crit.text, "00:00", dt)) return kBadCriterion;
                b.date_time[0] = dt[0];
                b.date_time[1] = dt[1];
                mbtst(b.selection, 4);
                if (criterion == 3) mbtst(b.selection, 15);
                if (values[0] < 1 || values[0] > 3) values[0] = 1;
                b.date_mode = values[0];
                break;
            }
            case 5:
                if (int rc = put_text(crit, &b.second_length, b.second_text, sizeof b.second_text)) return rc;
                mbtst(b.selection, 0);
                break;
            case 6:
                if (int rc = put_text(crit, &b.third_length, b.third_text, sizeof b.third_text)) return rc;
                mbtst(b.selection, 1);
                break;
            case 7: {
                if (!values) return kBadCriterion;
                bool any = false;
                for (int k = 1; k <= 12; ++k) {
                    if (!values[k - 1]) continue;
                    any = true;
                    for (int code : class_codes()[static_cast<size_t>(k - 1)]) mbtst(b.code_set, code);
                }
                if (!any) return kBadCriterion;
                mbtst(b.selection, 14);
                break;
            }
            case 8:
                if (!values) return kBadCriterion;
                b.number = values[0];
                mbtst(b.selection, 2);
                break;
        }
        int status = 0;
        l1110a(&dir, &status);
        return status;
    } ZY_LEGACY_NEGATED_END;
}
