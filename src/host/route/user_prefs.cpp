// The routing layer's user preferences.
#include "host/route/user_prefs.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "host/defaults/defaults.h"
#include "host/error/error.h"
#include "host/reset.h"
#include "host/route/route.h"
#include "host/sm/sm.h"
#include "zy_route.h"

namespace {

struct UserPrefValue {
    std::vector<std::string> strings;  // type 0: one
    std::vector<int> ints;             // type 2: one
    std::vector<double> doubles;       // type 4: one
};
struct UserPrefEntry {
    const char* name;
    int type;
    const char* defaults;  // the default as a customer default's text
};
const UserPrefEntry user_pref_table[] = {
    {"Routing_Default_Stock_Style", ZY_ROUTE_PREF_INT, "2"},
    {"Routing_Bend_Radius_Factor", ZY_ROUTE_PREF_DOUBLE, "1.5"},
    {"Routing_Default_Level", ZY_ROUTE_PREF_STRING, "ROUTING"},
    {"Routing_Part_Search_Folders", ZY_ROUTE_PREF_STRING_ARRAY, ""},
    {"Routing_Clock_Angles", ZY_ROUTE_PREF_INT_ARRAY, "0,90,180,270"},
    {"Routing_Stock_Diameters", ZY_ROUTE_PREF_DOUBLE_ARRAY, "10,20,40"},
};
constexpr int user_pref_count = sizeof user_pref_table / sizeof user_pref_table[0];

bool user_pref_is_array(int type) { return type == 1 || type == 3 || type == 5; }

// A value from text: a scalar, or values separated by ','.  False when
// the text does not read as the type.
bool user_pref_parse(int type, const std::string& text, UserPrefValue& v) {
    std::vector<std::string> parts;
    if (user_pref_is_array(type)) {
        std::stringstream in(text);
        in.imbue(std::locale::classic());
        std::string part;
        while (!text.empty() && std::getline(in, part, ',')) parts.push_back(part);
    } else {
        parts.push_back(text);
    }
    for (const std::string& p : parts) {
        if (type <= 1) {
            v.strings.push_back(p);
            continue;
        }
        char* end = nullptr;
        const char* c = p.c_str();
        if (type <= 3) {
            long n = std::strtol(c, &end, 10);
            if (!*c || *end || n < -2147483647L || n > 2147483647L) return false;
            v.ints.push_back(static_cast<int>(n));
        } else {
            double d = std::strtod(c, &end);
            if (!*c || *end || !std::isfinite(d)) return false;
            v.doubles.push_back(d);
        }
    }
    return true;
}

struct UserPrefState {
    bool started = false;
    UserPrefValue values[user_pref_count];
};
UserPrefState& user_pref_state() {
    static auto& s = *new UserPrefState;
    if (!s.started) {
        for (int i = 0; i < user_pref_count; ++i) {
            const UserPrefEntry& e = user_pref_table[i];
            std::string text;
            UserPrefValue v;
            if (CUSTOMER_DEFAULTS_ask_string(e.name, &text) && user_pref_parse(e.type, text, v)) {
                s.values[i] = v;
            } else {
                s.values[i] = UserPrefValue();
                user_pref_parse(e.type, e.defaults, s.values[i]);
            }
        }
        s.started = true;
    }
    return s;
}
void user_pref_reset() {
    UserPrefState& s = user_pref_state();
    s = UserPrefState();
}
const HOST_reset_registration user_pref_registration{{"routing user preferences", HOST_RESET_service, nullptr,
                                                      user_pref_reset}};

int user_pref_index(const char* name) {
    for (int i = 0; i < user_pref_count; ++i)
        if (name && !std::strcmp(name, user_pref_table[i].name)) return i;
    return -1;
}

char* user_pref_string(const std::string& s) { return SM_string_copy(s.c_str()); }

}  // namespace

void ROUTE__check_user_preferences(int count, const ZY_ROUTE_user_preference_s* prefs, bool values) {
    if (count < 0) ERROR_raise("route_prefs", __LINE__, ROUTE_ERR_bad_value, "preference count %d", count);
    if (count > 0 && !prefs) ERROR_raise("route_prefs", __LINE__, ROUTE_ERR_bad_value, "no preference records");
    for (int i = 0; i < count; ++i) {
        const ZY_ROUTE_user_preference_s& p = prefs[i];
        if (p.type < 0 || p.type > 5)
            ERROR_raise("route_prefs", __LINE__, ROUTE_ERR_bad_preference, "preference %d of type %d", i, p.type);
        int k = user_pref_index(p.name);
        if (k < 0 || user_pref_table[k].type != p.type)
            ERROR_raise("route_prefs", __LINE__, ROUTE_ERR_bad_value, "preference %d is not one of type %d", i, p.type);
        if (!values) continue;
        bool bad = false;
        if (user_pref_is_array(p.type)) {
            bad = p.count < 0 || (p.count > 0 && !p.value.int_array);
            if (!bad && p.type == 1)
                for (int j = 0; j < p.count && !bad; ++j) bad = !p.value.string_array[j];
            if (!bad && p.type == 5)
                for (int j = 0; j < p.count && !bad; ++j) bad = !std::isfinite(p.value.double_array[j]);
        } else if (p.type == 0) {
            bad = !p.value.string_value;
        } else if (p.type == 4) {
            bad = !std::isfinite(p.value.double_value);
        }
        if (bad) ERROR_raise("route_prefs", __LINE__, ROUTE_ERR_bad_value, "preference %d has a bad value", i);
    }
}

int ROUTE_ask_user_preferences(int count, ZY_ROUTE_user_preference_s* prefs) {
    ROUTE__check_user_preferences(count, prefs, false);
    UserPrefState& s = user_pref_state();
    for (int i = 0; i < count; ++i) {
        ZY_ROUTE_user_preference_s& p = prefs[i];
        const UserPrefValue& v = s.values[user_pref_index(p.name)];
        switch (p.type) {
            case 0: p.value.string_value = user_pref_string(v.strings.empty() ? "" : v.strings[0]); break;
            case 2: p.value.int_value = v.ints.empty() ? 0 : v.ints[0]; break;
            case 4: p.value.double_value = v.doubles.empty() ? 0 : v.doubles[0]; break;
            case 1: {
                p.count = static_cast<int>(v.strings.size());
                auto** a = static_cast<char**>(SM_alloc(v.strings.size() * sizeof(char*)));
                for (size_t j = 0; j < v.strings.size(); ++j) a[j] = user_pref_string(v.strings[j]);
                p.value.string_array = a;
                break;
            }
            case 3:
                p.count = static_cast<int>(v.ints.size());
                p.value.int_array = static_cast<int*>(SM_alloc(v.ints.size() * sizeof(int)));
                if (!v.ints.empty()) std::memcpy(p.value.int_array, v.ints.data(), v.ints.size() * sizeof(int));
                break;
            default:
                p.count = static_cast<int>(v.doubles.size());
                p.value.double_array = static_cast<double*>(SM_alloc(v.doubles.size() * sizeof(double)));
                if (!v.doubles.empty())
                    std::memcpy(p.value.double_array, v.doubles.data(), v.doubles.size() * sizeof(double));
                break;
        }
    }
    return 0;
}

int ROUTE_set_user_preferences(int count, const ZY_ROUTE_user_preference_s* prefs) {
    ROUTE__check_user_preferences(count, prefs, true);
    UserPrefState& s = user_pref_state();
    for (int i = 0; i < count; ++i) {
        const ZY_ROUTE_user_preference_s& p = prefs[i];
        UserPrefValue v;
        switch (p.type) {
            case 0: v.strings.emplace_back(p.value.string_value); break;
            case 1: v.strings.assign(p.value.string_array, p.value.string_array + p.count); break;
            case 2: v.ints.push_back(p.value.int_value); break;
            case 3: v.ints.assign(p.value.int_array, p.value.int_array + p.count); break;
            case 4: v.doubles.push_back(p.value.double_value); break;
            default: v.doubles.assign(p.value.double_array, p.value.double_array + p.count); break;
        }
        s.values[user_pref_index(p.name)] = std::move(v);
    }
    return 0;
}

bool ROUTE__free_user_preference_values(int count, ZY_ROUTE_user_preference_s* prefs) {
    bool known = true;
    for (int i = 0; i < count; ++i) {
        ZY_ROUTE_user_preference_s& p = prefs[i];
        switch (p.type) {
            case 0: case 3: case 5: SM_free(p.value.string_value); break;
            case 1:
                if (p.value.string_array)
                    for (int j = 0; j < p.count; ++j) SM_free(p.value.string_array[j]);
                SM_free(p.value.string_array);
                break;
            case 2: case 4: break;
            default: known = false; break;
        }
    }
    return known;
}
