// Routing user preferences: read and set through arrays of records, and
// the release of the values a read handed out.
#include <cstring>
#include <vector>

#include "host/route/user_prefs.h"
#include "host/sm/sm.h"
#include "zy_route_internal.h"

namespace {

// Copies n records: type, name (as it is) and count, and the value as new
// host blocks by type; a record of another type keeps the destination's
// value.
void ZY_ROUTE__copy_user_preferences(ZY_ROUTE_user_preference_t* to, const ZY_ROUTE_user_preference_t* from, int n) {
    for (int i = 0; i < n; ++i) {
        const ZY_ROUTE_user_preference_t& s = from[i];
        ZY_ROUTE_user_preference_t& d = to[i];
        d.type = s.type;
        d.name = s.name;
        d.count = s.count;
        const size_t count = s.count > 0 ? size_t(s.count) : 0;
        switch (s.type) {
            case ZY_ROUTE_PREF_STRING: d.value.string_value = SM_string_copy(s.value.string_value); break;
            case ZY_ROUTE_PREF_STRING_ARRAY: {
                auto** a = static_cast<char**>(SM_alloc_persistent(count * sizeof(char*)));
                for (size_t j = 0; j < count; ++j) a[j] = SM_string_copy(s.value.string_array[j]);
                d.value.string_array = a;
                break;
            }
            case ZY_ROUTE_PREF_INT: d.value.int_value = s.value.int_value; break;
            case ZY_ROUTE_PREF_INT_ARRAY:
                d.value.int_array = static_cast<int*>(SM_alloc_persistent(count * sizeof(int)));
                if (count) std::memcpy(d.value.int_array, s.value.int_array, count * sizeof(int));
                break;
            case ZY_ROUTE_PREF_DOUBLE: d.value.double_value = s.value.double_value; break;
            case ZY_ROUTE_PREF_DOUBLE_ARRAY:
                d.value.double_array = static_cast<double*>(SM_alloc_persistent(count * sizeof(double)));
                if (count) std::memcpy(d.value.double_array, s.value.double_array, count * sizeof(double));
                break;
            default: break;
        }
    }
}

}  // namespace

// The host's values in the work records are released after the copy.
ZY_API(cpe) int ZY_ROUTE_ask_user_preferences(int num_prefs, ZY_ROUTE_user_preference_t* prefs) {
    ZY_TRACE("ZY_ROUTE_ask_user_preferences");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_prefs >= 0, 1);
    ZY_CHECK_ARG(prefs != NULL || num_prefs == 0, 2);
    std::vector<ZY_ROUTE_user_preference_t> work(prefs, prefs + num_prefs);
    ZY_TRY {
        int status = ROUTE_ask_user_preferences(num_prefs, work.data());
        if (status == 0) {
            ZY_ROUTE__copy_user_preferences(prefs, work.data(), num_prefs);
            ROUTE__free_user_preference_values(num_prefs, work.data());
        }
        return status;
    }
    ZY_CATCH;
}

// The values are checked before they are copied; the copies are released
// after the call (the host keeps its own).
ZY_API(cpe) int ZY_ROUTE_set_user_preferences(int num_prefs, ZY_ROUTE_user_preference_t* prefs) {
    ZY_TRACE("ZY_ROUTE_set_user_preferences");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_prefs >= 0, 1);
    ZY_CHECK_ARG(prefs != NULL || num_prefs == 0, 2);
    std::vector<ZY_ROUTE_user_preference_t> work(static_cast<size_t>(num_prefs));
    ZY_TRY {
        ROUTE__check_user_preferences(num_prefs, prefs, true);
        ZY_ROUTE__copy_user_preferences(work.data(), prefs, num_prefs);
        int status = 0;
        try {
            status = ROUTE_set_user_preferences(num_prefs, work.data());
        } catch (...) {
            ROUTE__free_user_preference_values(num_prefs, work.data());
            throw;
        }
        ROUTE__free_user_preference_values(num_prefs, work.data());
        return status;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_free_user_prefs_data(int num_prefs, ZY_ROUTE_user_preference_t* prefs) {
    ZY_TRACE("ZY_ROUTE_free_user_prefs_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_prefs >= 0, 1);
    ZY_CHECK_ARG(prefs != NULL || num_prefs == 0, 2);
    ZY_TRY { return ROUTE__free_user_preference_values(num_prefs, prefs) ? 0 : ROUTE_ERR_bad_preference; }
    ZY_CATCH;
}
