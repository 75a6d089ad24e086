// Mechanisms of the earliest level: the mechanism state, the creation of a
// mechanism, its selection, settings and the cycle over its objects.
#include <cstring>

#include "host/part/part.h"
#include "host/reset.h"
#include "zy_legacy_view.h"
#include "zy_mech_legacy_internal.h"

namespace zy::mech {

namespace {
State mech_state;
const HOST_reset_registration mech_state_registration{
    {"earliest mechanism state", HOST_RESET_interface, nullptr, [] { mech_state = State{}; }}};
}  // namespace

State& state() { return mech_state; }

void regen(int flag, tag_t object) {
    zy_tag_t t = object;
    zy__regen_object(&flag, &t);
}

}  // namespace zy::mech

namespace {

using zy::mech::state;
using zy::mech::type_of;

// Gravity of a new mechanism: along -Y, in the work part's units per s^2.
// The inch value is the double one unit in the last place nearer zero than
// the double nearest to -386.088.
constexpr double mech_legacy_gravity_mm = -9814.56;
constexpr double mech_legacy_gravity_inch = -386.08799999999997;

bool mech_legacy_object_type(int type) { return (type >= 85 && type <= 90) || (type >= 97 && type <= 99); }

}  // namespace

namespace {

// What both forms of zq6001 begin with: the checks, the mechanism made
// with the start-up values (`third`: the third, a pair at the earliest
// level) and handed out, gravity along -Y in the part's units and the two
// display switches off.
int mech_legacy_make(const char* name, zy_tag_t* mechanism, const int* third, tag_t* made) {
    zy::Counted<131> counted;
    if (!counted.assign(name)) return zy::arg_code(1);
    if (!mechanism) return zy::arg_code(2);
    const int one = 1, seven = 7, six = 6, two = 2, zero = 0;
    const double five = 5.0;
    es8570_(counted.cmsg(), &one, &one, third, &seven, &six, &one, &two, &two, &one, &five, made);
    *mechanism = *made;
    tag_t part = CONTEXT_ask_work_part();
    const double gravity[3] = {0.0, part && PART_ask_units(part) == 1 ? mech_legacy_gravity_inch : mech_legacy_gravity_mm,
                               0.0};
    es8534_(made, gravity);
    es8552_(made, &zero, &zero);
    return 0;
}

// The current and previous levels' form: a mechanism with the start-up
// settings, and none of the earliest level's mechanism state.
int zq6001_with_settings(const char* name, zy_tag_t* mechanism) {
    ZY_LEGACY_RESULT(zq6001, traced, init_test, handler, retiring_first) {
        const int one = 1, zero = 0;
        tag_t made = 0;
        if (int rc = mech_legacy_make(name, mechanism, &one, &made)) return rc;
        es8561_(&made, &one);
        // The display flag off, the rest of the display settings as made.
        int reserved = 0, flag = 0, count = 0, joint = 0, colours[8];
        double values[18];
        es8525_(&made, &reserved, &flag, &count, &joint, colours, values);
        es8535_(&made, &zero, &count, &joint, colours, values);
        const double scale = 1.0;
        kmm_ftn_upd_icon_scl_(&made, &scale);
        kmc_ftn_set_angle_mode_(&made, &one);
        return 0;
    } ZY_LEGACY_END;
}

int zq6001_earliest(const char* name, zy_tag_t* mechanism) {
    ZY_LEGACY_RESULT(zq6001, untraced, init_test, handler, not_retiring) {
        const int one = 1, zero = 0;
        const int pair[2] = {1, 10};
        tag_t made = 0;
        if (int rc = mech_legacy_make(name, mechanism, pair, &made)) return rc;
        state().mech = made;
        state().property = 1;
        es8561_(&made, &state().property);
        const int colours[8] = {2, 7, 7, 7, 2, 7, 7, 6};
        std::memcpy(state().colours, colours, sizeof colours);
        state().joint = 0;
        for (int i = 0; i < 13; ++i) state().values[i] = 1.0;
        const int four = 4;
        es8535_(&made, &one, &four, &state().joint, state().colours, state().values);
        const double scale = 1.0;
        kmm_ftn_upd_icon_scl_(&made, &scale);
        kmm_ftn_upd_mech_obj_(&made, &zero);
        kmc_ftn_set_angle_mode_(&made, &one);
        return 0;
    } ZY_LEGACY_END;
}

}  // namespace

ZY_API(cpe) int zq6001(const char* name, zy_tag_t* mechanism) {
    ZY_CLAIM("zq6001");
    return zy::at_level(zy::Level::Earliest) ? zq6001_earliest(name, mechanism) : zq6001_with_settings(name, mechanism);
}

ZY_API(e) void zy6002(const zy_tag_t* mechanism, int* status) {
    ZY_LEGACY_STATUS(zy6002, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!mechanism) return zy::arg_code(1);
        if (type_of(*mechanism) != KMC_mechanism_type) return 1;
        tag_t m = *mechanism;
        int scratch[3];
        es8562_(&m, &state().property);
        es8525_(&m, &scratch[0], &scratch[1], &scratch[2], &state().joint, state().colours, state().values);
        state().mech = m;
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6003(const zy_tag_t* mechanism, double* value, int* status) {
    ZY_LEGACY_STATUS(zy6003, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!mechanism) return zy::arg_code(1);
        if (!value) return zy::arg_code(2);
        if (type_of(*mechanism) != KMC_mechanism_type) return 1;
        tag_t m = *mechanism;
        int answer = 0;
        es8513_(&m, &answer, value);
        return answer == 0 ? 2 : 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6004(const zy_tag_t* mechanism, int* flag, int* count, int* joint, int colours[8], double values[9],
                      int* status) {
    ZY_LEGACY_STATUS(zy6004, untraced, no_init_test, no_handler, not_retiring, status) {
        const void* args[] = {mechanism, flag, count, joint, colours, values};
        for (int i = 0; i < 6; ++i)
            if (!args[i]) return zy::arg_code(i + 1);
        if (type_of(*mechanism) != KMC_mechanism_type) return 1;
        tag_t m = *mechanism;
        int scratch = 0;
        double all[18];
        es8525_(&m, &scratch, flag, count, joint, colours, all);
        colours[7] = 0;
        std::memcpy(values, all, 9 * sizeof(double));
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6005(const zy_tag_t* object, int* property, int* status) {
    ZY_LEGACY_STATUS(zy6005, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!object) return zy::arg_code(1);
        if (!property) return zy::arg_code(2);
        *property = 0;
        if (!mech_legacy_object_type(type_of(*object))) return 1;
        tag_t t = *object;
        es8562_(&t, property);
        return *property == 0 ? 2 : 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6006(const zy_tag_t* mechanism, const double gravity[3], int* status) {
    ZY_LEGACY_STATUS(zy6006, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!mechanism) return zy::arg_code(1);
        if (!gravity) return zy::arg_code(2);
        if (type_of(*mechanism) != KMC_mechanism_type) return 1;
        tag_t m = *mechanism;
        es8534_(&m, gravity);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6007(const zy_tag_t* mechanism, const int* flag, const int* count, const int* joint, int colours[8],
                      const double values[9], int* status) {
    ZY_LEGACY_STATUS(zy6007, untraced, no_init_test, no_handler, not_retiring, status) {
        const void* args[] = {mechanism, flag, count, joint, colours, values};
        for (int i = 0; i < 6; ++i)
            if (!args[i]) return zy::arg_code(i + 1);
        if (type_of(*mechanism) != KMC_mechanism_type) return 1;
        if (*flag != 0 && *flag != 1) return 2;
        if (*count < 0) return 3;
        if (*joint != 0 && *joint != 1) return 4;
        for (int i = 0; i < 7; ++i)
            if (colours[i] < 1 || colours[i] > 15) return 5;
        for (int i = 0; i < 9; ++i)
            if (!(values[i] >= 0.0)) return 6;  // NaN fails too
        int set[8];
        std::memcpy(set, colours, 7 * sizeof(int));
        set[7] = 1;
        double all[18];
        std::memcpy(all, values, 9 * sizeof(double));
        for (int i = 9; i < 18; ++i) all[i] = 1.0;
        colours[7] = 1;
        tag_t m = *mechanism;
        es8535_(&m, flag, count, joint, set, all);
        std::memcpy(state().values, all, sizeof all);
        std::memcpy(state().colours, set, sizeof set);
        state().joint = *joint;
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6008(const zy_tag_t* object, const int* property, int* status) {
    ZY_LEGACY_STATUS(zy6008, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!object) return zy::arg_code(1);
        if (!property) return zy::arg_code(2);
        if (!mech_legacy_object_type(type_of(*object))) return 1;
        tag_t t = *object;
        es8561_(&t, property);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(e) void zy6010(zy_tag_t* object, const int* type, int* status) {
    ZY_LEGACY_STATUS(zy6010, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!object) return zy::arg_code(1);
        if (!type) return zy::arg_code(2);
        const int t = *type;
        if (t == KMC_mechanism_type) {
            tag_t next = *object;
            es0064_(&t, &next);
            if (!next) return 1;
            *object = next;
            return 0;
        }
        const bool member = t == 86 || t == 87 || t == 88 || t == 90 || t == 97 || t == 98 || t == 99;
        if (!member) return 1;
        tag_t next = *object;
        for (;;) {
            es0064_(&t, &next);
            *object = next;
            if (!next || KMC_mech_of_object(next) == state().mech) return 0;
        }
    } ZY_LEGACY_END;
}
