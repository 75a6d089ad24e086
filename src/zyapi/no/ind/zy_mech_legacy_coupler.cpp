// Point-on-curve joints and gear and rack-and-pinion couplers of the
// earliest level's mechanisms.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/rm/rm.h"
#include "zy_mech_legacy_internal.h"

namespace {

using zy::mech::is_type;
using zy::mech::state;
using zy::mech::type_of;

// A joint's origin and axis (the third row of its orientation).
struct MechLegacyAxis {
    double origin[3];
    double axis[3];
};
MechLegacyAxis mech_legacy_axis(tag_t joint) {
    MechLegacyAxis a{};
    int scratch = 0;
    double m[9];
    es8602_(&joint, &scratch, a.origin);
    es8606_(&joint, m);
    std::memcpy(a.axis, m + 6, sizeof a.axis);
    return a;
}

int mech_legacy_subtype(tag_t joint) { return type_of(joint) == KMC_joint_type ? es0002_(&joint) : 0; }

// The coupled joint checks: subtype, the entry-8 count, the mechanism.
int mech_legacy_coupled(tag_t joint, int low, int high, int entry_code, int other_code) {
    const int subtype = mech_legacy_subtype(joint);
    if (subtype < low || subtype > high) return other_code;
    const int eight = 8;
    int value = 0;
    tag_t object = 0, mech = 0;
    es8608_(&joint, &eight, &value, &object);
    if (value >= 5) return entry_code;
    es8516_(&joint, &mech);
    if (mech != state().mech) return other_code;
    return 0;
}

}  // namespace

ZY_API(e) int ZY_MECH_create_pt_curve_joint(zy_tag_t curve, zy_tag_t link, int unused, const double point[3],
                                            zy_tag_t* joint) {
    ZY_TRACE("ZY_MECH_create_pt_curve_joint");
    (void)unused;
    if (!curve) return 1;
    ZY_CHECK_ARG(point != nullptr, 4);
    ZY_CHECK_ARG(joint != nullptr, 5);
    ZY_TRY {
        KMC_mech_joint_t record;
        KMC_init_joint(&record);
        const tag_t curve_link = is_type(curve, KMC_link_type) ? curve : KMC__get_link_from_geom(curve);
        // The attachment first: a refused joint makes nothing.
        int attachment = 0;
        if (link) attachment = curve_link ? 21 : 22;
        else if (curve_link) attachment = 23;
        if (!attachment) {
            ERROR_lprintf("The curve link tag is NULL and the input link tag is also NULL. Cannot create a point on "
                          "curve joint");
            return 2;
        }
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const int three = 3;
        tag_t matrices[2] = {0, 0};
        v1100_(&three, identity, &matrices[0]);
        v1100_(&three, identity, &matrices[1]);
        const tag_t p = ES_create_point(point);
        if (link) KMC_add_geometry_to_link(link, p);
        const int joint_class = 1;
        int length = 0;
        km030_(&joint_class, record.name, &length);
        record.name[std::min(length, 31)] = '\0';
        record.joint_type = 8;
        record.attachment = attachment;
        record.side[0] = {matrices[0], p, link};
        record.side[1] = {matrices[1], p, curve_link};
        record.curve = curve;
        record.flag = 1;
        if (!curve_link && link) KMC_add_geometry_to_link(link, curve);
        *joint = 0;
        tag_t made = 0;
        int rc = KMC_new_joint(state().mech, &record, &made);
        *joint = made;
        return rc;
    }
    ZY_CATCH;
}

// No handler: a host failure goes to the program's handler (or the edge).
ZY_API(e) int ZY_MECH_create_gear_joint(zy_tag_t first, zy_tag_t second, const double contact[3],
                                        const double orientation[9], zy_tag_t* joint) {
    ZY_LEGACY_RESULT(ZY_MECH_create_gear_joint, untraced, no_init_test, no_handler, not_retiring) {
        if (!contact) return zy::arg_code(3);
        if (!orientation) return zy::arg_code(4);
        if (!joint) return zy::arg_code(5);
        const int second_subtype = mech_legacy_subtype(second);
        const int kind = second_subtype == 5 || second_subtype == 6 ? 19 : 17;
        // The checks come before the matrix object: a refused coupler makes nothing.
        if (int s = mech_legacy_coupled(first, 3, 4, 1, 6)) return s;
        if (int s = mech_legacy_coupled(second, 3, 6, 2, 7)) return s;
        const MechLegacyAxis a = mech_legacy_axis(first), b = mech_legacy_axis(second);
        const double ratio = kind == 17 ? KMC__calc_gear_ratio(a.origin, a.axis, b.origin, b.axis, contact)
                                        : KMC__calc_rckpn_ratio(a.origin, a.axis, b.origin, b.axis, contact);
        const int three = 3;
        tag_t matrix = 0;
        v1100_(&three, orientation, &matrix);
        zy::Counted<34> name;
        const char* text = kind == 17 ? "GEAR" : "RACKPIN";
        name.count = static_cast<int32_t>(std::strlen(text));
        std::memcpy(name.text, text, static_cast<size_t>(name.count));
        const int ints[9] = {state().joint, 0, 0, 0, 0, 0, 0, 0, 0};
        const double doubles[9] = {state().values[(kind - 1) / 2], ratio, 0, 0, 0, 0, 0, 0, 0};
        tag_t made = 0;
        es8670_(&kind, name.cmsg(), ints, doubles, &state().mech, &made);
        *joint = made;
        BASE_OBJECT_set_color(made, state().colours[1]);
        es8565_(&made, &state().mech);
        const tag_t joints[2] = {first, second}, matrices[2] = {matrix, matrix};
        const double points[6] = {contact[0], contact[1], contact[2], contact[0], contact[1], contact[2]};
        es8671_(&made, joints, matrices, points);
        if (made) DSS_REGEN_regen_object(made);
        return 0;
    } ZY_LEGACY_END;
}
