// The list of recently displayed parts: read it, search it, stop and resume
// its updating.  These exports have no trace frame.
#include <cstring>

#include "host/part/part_cdp.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_part_cdp.h"

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PART_ask_cdp_default_params(ZY_PART_cdp_params_t* params) {
    ::zy::TraceScope zy_claim_("ZY_PART_ask_cdp_default_params", false);
    if (!params) return ::zy::arg_code(1);
    *params = ZY_PART_cdp_params_t{0, nullptr, 0};
    return 0;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PART_ask_recent_display_part_list(int* count, zy_tag_t** parts) {
    ::zy::TraceScope zy_claim_("ZY_PART_ask_recent_display_part_list", false);
    if (count) *count = 0;
    if (parts) *parts = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 1);
    ZY_TRY {
        PART_list_all_mru_part_tags(-1, count, parts);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_PART_disable_cdp_list_update(void) {
    ::zy::TraceScope zy_claim_("ZY_PART_disable_cdp_list_update", false);
    PART_disable_cdp_list_update();
    return 0;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_PART_enable_cdp_list_update(void) {
    ::zy::TraceScope zy_claim_("ZY_PART_enable_cdp_list_update", false);
    PART_enable_cdp_list_update();
    return 0;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PART_ask_cdp_matching_parts(const ZY_PART_cdp_params_t* params, int* count,
                                                             zy_tag_t** parts, char*** names) {
    ::zy::TraceScope zy_claim_("ZY_PART_ask_cdp_matching_parts", false);
    if (count) *count = 0;
    if (parts) *parts = nullptr;
    if (names) *names = nullptr;
    ZY_CHECK_INIT();
    ZY_PART_cdp_params_t defaults{0, nullptr, 0};
    const ZY_PART_cdp_params_t* p = params ? params : &defaults;
    ZY_CHECK_ARG(static_cast<unsigned>(p->search_type) <= 3u, 1);
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_TRY {
        std::vector<PART_cdp_match_s> found = PART_cdp_matches(p->search_string, p->search_flag != 0, p->search_type);
        if (found.empty()) return 0;
        size_t n = found.size();
        // Both arrays are made before either is handed out, and whatever
        // was made is freed when a later allocation fails.
        char** out_names = nullptr;
        zy_tag_t* out_parts = nullptr;
        size_t copied = 0;
        try {
            if (names) {
                out_names = static_cast<char**>(SM_alloc(sizeof(char*) * n));
                for (; copied < n; ++copied) out_names[copied] = SM_string_copy(found[copied].name.c_str());
            }
            if (parts) {
                out_parts = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * n));
                for (size_t i = 0; i < n; ++i) out_parts[i] = found[i].part;
            }
        } catch (...) {
            for (size_t i = 0; i < copied; ++i) SM_free(out_names[i]);
            SM_free(out_names);
            SM_free(out_parts);
            throw;
        }
        if (names) *names = out_names;
        if (parts) *parts = out_parts;
        *count = static_cast<int>(n);
        return 0;
    }
    ZY_CATCH;
}
