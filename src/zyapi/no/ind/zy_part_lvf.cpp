// The visualisation file of a part: whether it has one, and turning its
// exact shapes into bodies of the part and back.  No trace frame, no
// initialisation check.
#include "host/part/part_lvf.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_part_lvf.h"

namespace {

// The part's checked visualisation file (host allocation, null when none).
struct LvfDetails {
    char* file = nullptr;
    bool checked = false, extracted = false, exact = false, current = false;
    int date = 0, seconds = 0, update_type = 0;
    explicit LvfDetails(zy_tag_t part) {
        checked = PART_lvf_get_checked_details(part, &file, &extracted, &date, &seconds, &update_type, &exact,
                                               &current);
    }
    ~LvfDetails() { SM_free(file); }
    LvfDetails(const LvfDetails&) = delete;
    LvfDetails& operator=(const LvfDetails&) = delete;
};

}  // namespace

ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_PART_ask_lvf_info_of_part(zy_tag_t part, uint8_t* has_file,
                                                                          uint8_t* has_extracted, uint8_t* has_exact) {
    ZY_CLAIM("ZY_PART_ask_lvf_info_of_part");
    if (has_file) *has_file = 0;
    if (has_extracted) *has_extracted = 0;
    if (has_exact) *has_exact = 0;
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_CHECK_ARG(has_file != NULL, 2);
    ZY_CHECK_ARG(has_extracted != NULL, 3);
    ZY_CHECK_ARG(has_exact != NULL, 4);
    ZY_TRY {
        LvfDetails d(part);
        *has_file = d.checked;
        *has_extracted = d.checked && d.extracted;
        *has_exact = d.checked && d.exact;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_PART_update_lvf_brep(zy_tag_t part) {
    ZY_CLAIM("ZY_PART_update_lvf_brep");
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_TRY {
        LvfDetails d(part);
        if (!d.checked) return PART_ERR_no_lvf;
        if (!d.exact) return PART_ERR_lvf_not_exact;
        return PART_foreign_lvf_extract_exact_data(part, d.file);
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_PART_update_lvf_facets(zy_tag_t part) {
    ZY_CLAIM("ZY_PART_update_lvf_facets");
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_TRY {
        LvfDetails d(part);
        if (!d.checked) return PART_ERR_no_lvf;
        return PART_foreign_lvf_revert_to_facets(part, d.file);
    }
    ZY_CATCH;
}
