// Joint couplers: gears, racks and pinions, and cables.
//
// Ratios from a contact point.  A gear's ratio is r1 / r2, the distances of
// the contact point from the first and the second joint's axis (a pure
// number), negative for an internal gear (the contact outside the segment
// between the joints' origins: KMC__calc_gear_ratio); a rack and pinion's
// is the distance of the point from the axis of its revolute joint (the
// pinion's pitch radius, a length).  Without a contact point the contact is
// made from the ratio: for a gear the point dividing the line between the
// two joints' origins in the ratio (outside it for a negative ratio), for a
// rack and pinion the point at the ratio's distance from the pinion's
// origin, perpendicular to its axis towards the rack's origin.  How the
// joints then move: KMC_coupler_factors.
#include <cmath>
#include <set>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/motion/numbered.h"
#include "zy_motion_internal.h"

using namespace zy_motion;
using TRX::KMC::Coupler;
using TRX::KMC::Joint;

namespace {

struct CouplerAxis {
    double origin[3];
    double z[3];
};

CouplerAxis coupler_axis(const Joint& j) {
    CouplerAxis a{{0, 0, 0}, {0, 0, 1}};
    KMC_point_coords(j.origin[0], a.origin);
    if (j.orientation[0]) {
        double m[9];
        ES_ask_elements_of_matrix(j.orientation[0], m);
        a.z[0] = m[6], a.z[1] = m[7], a.z[2] = m[8];
    }
    return a;
}

double coupler_distance(const CouplerAxis& a, const double p[3]) {
    double d[3] = {p[0] - a.origin[0], p[1] - a.origin[1], p[2] - a.origin[2]};
    double along = d[0] * a.z[0] + d[1] * a.z[1] + d[2] * a.z[2];
    double r2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2] - along * along;
    return std::sqrt(std::max(0.0, r2));
}

// True when a chain of other couplers already joins the two joints.
bool coupler_circular(tag_t first, tag_t second, tag_t coupler) {
    std::set<tag_t> reached{first};
    std::vector<tag_t> couplers;
    for (tag_t t : KMC_mech_get_objects_of_type(mech(), KMC_joint_type))
        if (t != coupler && OM_cast<Coupler>(TAG_ask_pointer_of_tag(t))) couplers.push_back(t);
    for (bool grew = true; grew;) {
        grew = false;
        for (tag_t t : couplers) {
            const Coupler* c = static_cast<const Coupler*>(TAG_ask_pointer_of_tag(t));
            bool a = reached.count(c->joint[0]) > 0, b = reached.count(c->joint[1]) > 0;
            if (a != b) reached.insert(a ? c->joint[1] : c->joint[0]), grew = true;
        }
    }
    return reached.count(second) > 0;
}

bool coupler_driven(const Joint& j) { return j.driver_type >= 1 && j.driver_type <= 3; }

int coupler_check(const ZY_MOTION_joint_coupler_data_t* d, tag_t coupler) {
    if (!d) return code(ERR_null_pointer);
    if (!d->first_joint || !d->second_joint) return code(ERR_null_tag);
    if (!d->contact_point && std::fabs(d->ratio) <= 1e-10) return code(ERR_invalid);
    if (!name_ok(d->name)) return code(ERR_invalid);
    const Joint* a = object<Joint>(d->first_joint);
    const Joint* b = object<Joint>(d->second_joint);
    live(d->contact_point), live(d->contact_object);
    if (d->first_joint == d->second_joint) return code(ERR_invalid);
    if (coupler_driven(*a) && coupler_driven(*b)) return code(ERR_one_driver);
    if (coupler_circular(d->first_joint, d->second_joint, coupler)) return code(ERR_circular);
    return 0;
}

void coupler_fill(Coupler& c, ZY_MOTION_joint_coupler_data_t* d) {
    if (d->name[0]) c.SetName(d->name);
    c.joint[0] = d->first_joint, c.joint[1] = d->second_joint;
    const bool has_ratio = std::fabs(d->ratio) > 1e-10;
    const Joint& j1 = *object<Joint>(d->first_joint);
    const Joint& j2 = *object<Joint>(d->second_joint);
    CouplerAxis a1 = coupler_axis(j1), a2 = coupler_axis(j2);
    if (d->coupler_type == 1 || d->coupler_type == 2) {
        const bool gear = d->coupler_type == 2;
        c.kind = gear ? 17 : 19;
        // The pinion of a rack and pinion: its revolute joint.
        const CouplerAxis& pinion = !gear && j2.host_type == 0 && j1.host_type != 0 ? a2 : a1;
        const CouplerAxis& rack = &pinion == &a1 ? a2 : a1;
        if (d->contact_point && !has_ratio) {
            double p[3];
            if (!KMC_point_coords(d->contact_point, p))
                ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
            c.contact_point = d->contact_point;
            c.contact_object = d->contact_object;
            double ratio = gear ? KMC__calc_gear_ratio(a1.origin, a1.z, a2.origin, a2.z, p) : coupler_distance(pinion, p);
            put(ratio, gear ? -1 : 0, &c.ratio);
        } else {
            put(d->ratio, gear ? -1 : 0, &c.ratio);
            double d12[3] = {rack.origin[0] - pinion.origin[0], rack.origin[1] - pinion.origin[1],
                             rack.origin[2] - pinion.origin[2]};
            double along = d12[0] * pinion.z[0] + d12[1] * pinion.z[1] + d12[2] * pinion.z[2];
            for (int i = 0; i < 3; ++i) d12[i] -= along * pinion.z[i];
            double n = std::sqrt(d12[0] * d12[0] + d12[1] * d12[1] + d12[2] * d12[2]);
            // (An internal gear as large as its pinion has no contact.)
            if (n > 1e-12 && !(gear && std::fabs(1.0 + d->ratio) < 1e-10)) {
                double r = gear ? n * d->ratio / (1.0 + d->ratio) : d->ratio;
                double p[3];
                for (int i = 0; i < 3; ++i) p[i] = pinion.origin[i] + d12[i] / n * r;
                c.contact_point = ES_create_point(p);
            }
        }
    } else if (d->coupler_type == 3) {
        c.kind = 25;
        if (has_ratio) put(d->ratio, -1, &c.ratio);
    } else if (has_ratio) {
        put(d->ratio, -1, &c.ratio);
    }
    d->ratio = get(c.ratio);
    d->contact_point = c.contact_point;
    d->contact_object = c.contact_object;
}

}  // namespace

ZY_API(cpe) int ZY_MOTION_init_joint_coupler_struct(ZY_MOTION_joint_coupler_data_p_t coupler_data) {
    ZY_TRACE("ZY_MOTION_init_joint_coupler_struct");
    MOTION_OPEN();
    if (!coupler_data) return code(ERR_null_pointer);
    *coupler_data = ZY_MOTION_joint_coupler_data_t{};
    return 0;
}

ZY_API(cpe) int ZY_MOTION_create_joint_coupler(ZY_MOTION_joint_coupler_data_p_t coupler_data, zy_tag_t* coupler) {
    ZY_TRACE("ZY_MOTION_create_joint_coupler");
    MOTION_OPEN();
    if (!coupler) return code(ERR_null_pointer);
    ZY_TRY {
        if (int rc = coupler_check(coupler_data, 0)) return rc;
        tag_t m = mech();
        default_name(86, coupler_data->name);
        Coupler c;
        coupler_fill(c, coupler_data);
        Coupler* made = create_from(m, c);
        made->SetName(coupler_data->name);
        regen(made->Tag());
        *coupler = made->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_joint_coupler(zy_tag_t coupler, ZY_MOTION_joint_coupler_data_p_t coupler_data) {
    ZY_TRACE("ZY_MOTION_ask_joint_coupler");
    MOTION_OPEN();
    if (!coupler) return code(ERR_null_tag);
    if (!coupler_data) return code(ERR_null_pointer);
    ZY_TRY {
        const Coupler* c = object<Coupler>(coupler);
        copy_name(c->Name(), coupler_data->name);
        if (c->kind == 19) coupler_data->coupler_type = 1;
        if (c->kind == 17) coupler_data->coupler_type = 2;
        if (c->kind == 25) coupler_data->coupler_type = 3;
        coupler_data->first_joint = c->joint[0];
        coupler_data->second_joint = c->joint[1];
        coupler_data->ratio = get(c->ratio);
        coupler_data->contact_point = c->contact_point;
        coupler_data->contact_object = c->contact_object;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_set_joint_coupler(zy_tag_t coupler, ZY_MOTION_joint_coupler_data_p_t coupler_data) {
    ZY_TRACE("ZY_MOTION_set_joint_coupler");
    MOTION_OPEN();
    if (!coupler) return code(ERR_null_tag);
    ZY_TRY {
        object<Coupler>(coupler);
        if (int rc = coupler_check(coupler_data, coupler)) return rc;
        Coupler c = *object<Coupler>(coupler);
        coupler_fill(c, coupler_data);
        *edit<Coupler>(coupler) = c;
        regen(coupler);
        return 0;
    }
    ZY_CATCH;
}
