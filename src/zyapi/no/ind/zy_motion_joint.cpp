// Joints, their limits and motion inputs.
#include <cmath>

#include "host/csys/csys.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "zy_motion_internal.h"

using namespace zy_motion;
using TRX::KMC::Function;
using TRX::KMC::Joint;
using TRX::KMC::Link;

namespace {

// Host joint type and subtypes (with a second link, to ground) by public type.
struct JointKind {
    int host_type, with_link, to_ground;
};
const JointKind joint_kinds[8] = {{0, 3, 4},   {1, 5, 6},   {2, 7, 8},   {3, 9, 10},
                                  {4, 11, 12}, {5, 13, 14}, {6, 15, 16}, {7, 26, 26}};

// The universal joint's second orientation: Z along its direction, X the
// first orientation's Z made perpendicular to it (the cross's pins).
tag_t joint_universal_second(tag_t first_orientation, tag_t direction) {
    double f[9], o[3], z[3];
    ES_ask_elements_of_matrix(first_orientation, f);
    DIRR_ask_direction(direction, o, z);
    double dot = f[6] * z[0] + f[7] * z[1] + f[8] * z[2];
    double x[3] = {f[6] - dot * z[0], f[7] - dot * z[1], f[8] - dot * z[2]};
    double n = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    if (n < 1e-9) return KMC_matrix_from_direction(direction);
    for (double& v : x) v /= n;
    double y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    double m[9] = {x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2]};
    return ES_create_matrix_in_part(CONTEXT_ask_work_part(), m, 3);
}

// The record into a joint (a copy of the stored one on set): 0, or 3530002
// when a side stays without origin or direction; nothing is made then.
// A joint holds between two sides: a link to itself holds nothing.  The
// types are 1 to 8 (0 keeps a joint's own type when it is set again).
int joint_fill(Joint& j, const ZY_MOTION_joint_data_t& d, bool creating) {
    if (d.joint_type < (creating ? 1 : 0) || d.joint_type > 8 || d.second_link == d.first_link)
        return code(ERR_invalid);
    object<Link>(d.first_link);
    if (d.second_link) object<Link>(d.second_link);
    for (tag_t t : {d.first_direction, d.second_direction, d.first_origin, d.second_origin}) live(t);
    if (d.name[0]) j.SetName(d.name);
    const bool universal = d.joint_type == 5;
    if (d.reversed && d.second_link && !universal) j.reverse = true;
    if (d.joint_type >= 1 && d.joint_type <= 8) {
        const JointKind& k = joint_kinds[d.joint_type - 1];
        j.host_type = k.host_type;
        j.subtype = d.second_link ? k.with_link : k.to_ground;
        if (d.joint_type == 4) put(d.ratio, -1, &j.ratio);
    }
    // What is to be made once the sides are known to be whole.
    bool orient[2] = {false, false};
    bool reverse_copy = false;
    // First side.
    bool first_changed = d.first_link != j.link[0];
    if (first_changed) j.link[0] = d.first_link;
    if (d.first_origin) j.origin[0] = d.first_origin;
    else if (first_changed) j.origin[0] = object<Link>(d.first_link)->centre;
    if (d.first_direction && d.first_direction != j.direction[0]) j.direction[0] = d.first_direction, orient[0] = true;
    if (d.second_link) {
        bool changed = d.second_link != j.link[1];
        if (changed) j.link[1] = d.second_link;
        if (universal) j.origin[1] = j.origin[0];
        else if (d.second_origin) j.origin[1] = d.second_origin;
        else if (changed) j.origin[1] = object<Link>(d.second_link)->centre;
        if (d.second_direction && d.second_direction != j.direction[1]) j.direction[1] = d.second_direction, orient[1] = true;
    } else if (!universal && !d.reversed) {
        j.link[1] = 0;
        j.origin[1] = j.origin[0];
        j.direction[1] = j.direction[0];
        j.orientation[1] = j.orientation[0];
        orient[1] = orient[0];
    } else {
        j.link[1] = 0;
        j.origin[1] = j.origin[0];
        reverse_copy = true;
    }
    if (!j.origin[0] || !j.direction[0] || !j.origin[1] || (!j.direction[1] && !reverse_copy))
        return code(ERR_null_tag);
    // Directions are checked before anything is made.
    double o[3], v[3];
    DIRR_ask_direction(j.direction[0], o, v);
    if (j.direction[1] && !reverse_copy) DIRR_ask_direction(j.direction[1], o, v);
    if (orient[0] || !j.orientation[0]) j.orientation[0] = KMC_matrix_from_direction(j.direction[0]);
    if (reverse_copy) {
        j.direction[1] = DIRR_reverse_dirr(j.direction[0]);
        j.orientation[1] = joint_universal_second(j.orientation[0], j.direction[1]);
    } else if (!d.second_link && !universal) {
        j.orientation[1] = j.orientation[0];
    } else if (orient[1] || !j.orientation[1]) {
        j.orientation[1] = universal ? joint_universal_second(j.orientation[0], j.direction[1])
                                     : KMC_matrix_from_direction(j.direction[1]);
    }
    return 0;
}

bool joint_rotational(const Joint& j) { return j.host_type == 0; }

const int driver_kinds_rot[7] = {7, 24, 25, 7, 24, 7, 7};
const int driver_kinds_lin[7] = {0, 8, 9, 0, 24, 7, 0};

}  // namespace

ZY_API(cpe) int ZY_MOTION_init_joint_struct(ZY_MOTION_joint_data_p_t joint_data) {
    ZY_TRACE("ZY_MOTION_init_joint_struct");
    MOTION_OPEN();
    if (!joint_data) return code(ERR_null_pointer);
    *joint_data = ZY_MOTION_joint_data_t{};
    return 0;
}

ZY_API(cpe) int ZY_MOTION_create_joint(ZY_MOTION_joint_data_p_t joint_data, zy_tag_t* joint) {
    ZY_TRACE("ZY_MOTION_create_joint");
    MOTION_OPEN();
    if (!joint_data || !joint) return code(ERR_null_pointer);
    if (!joint_data->first_link) return code(ERR_null_tag);
    if (!name_ok(joint_data->name)) return code(ERR_invalid);
    ZY_TRY {
        tag_t m = mech();
        Joint j;
        if (int rc = joint_fill(j, *joint_data, true)) return rc;
        default_name(86, joint_data->name);
        Joint* made = create_from(m, j);
        made->SetName(joint_data->name);
        regen(made->Tag());
        *joint = made->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_joint(zy_tag_t joint, ZY_MOTION_joint_data_p_t joint_data) {
    ZY_TRACE("ZY_MOTION_ask_joint");
    MOTION_OPEN();
    if (!joint) return code(ERR_null_tag);
    if (!joint_data) return code(ERR_null_pointer);
    ZY_TRY {
        const Joint* j = object<Joint>(joint);
        copy_name(j->Name(), joint_data->name);
        joint_data->joint_type = j->host_type >= 0 && j->host_type <= 7 ? j->host_type + 1 : 0;
        if (j->reverse) joint_data->reversed = true;
        joint_data->first_link = j->link[0];
        joint_data->second_link = j->link[1];
        joint_data->first_direction = j->direction[0];
        joint_data->second_direction = j->direction[1];
        joint_data->first_origin = j->origin[0];
        joint_data->second_origin = j->origin[1];
        joint_data->ratio = get(j->ratio);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_set_joint(zy_tag_t joint, ZY_MOTION_joint_data_p_t joint_data) {
    ZY_TRACE("ZY_MOTION_set_joint");
    MOTION_OPEN();
    if (!joint) return code(ERR_null_tag);
    if (!joint_data) return code(ERR_null_pointer);
    if (!joint_data->first_link) return code(ERR_null_tag);
    if (!name_ok(joint_data->name)) return code(ERR_invalid);
    ZY_TRY {
        Joint j = *object<Joint>(joint);
        if (int rc = joint_fill(j, *joint_data, false)) return rc;
        *edit<Joint>(joint) = j;
        regen(joint);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_init_joint_limits_struct(ZY_MOTION_joint_limits_data_p_t limits) {
    ZY_TRACE("ZY_MOTION_init_joint_limits_struct");
    MOTION_OPEN();
    if (!limits) return code(ERR_null_pointer);
    *limits = ZY_MOTION_joint_limits_data_t{};
    return 0;
}

ZY_API(cpe) int ZY_MOTION_ask_joint_limits(zy_tag_t joint, ZY_MOTION_joint_limits_data_p_t limits) {
    ZY_TRACE("ZY_MOTION_ask_joint_limits");
    MOTION_OPEN();
    if (!joint) return code(ERR_null_tag);
    if (!limits) return code(ERR_null_pointer);
    ZY_TRY {
        const Joint* j = object<Joint>(joint);
        limits->first_limit = get(j->limit[1]);
        limits->second_limit = get(j->limit[0]);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_set_joint_limits(zy_tag_t joint, ZY_MOTION_joint_limits_data_p_t limits) {
    ZY_TRACE("ZY_MOTION_set_joint_limits");
    MOTION_OPEN();
    if (!joint) return code(ERR_null_tag);
    if (!limits) return code(ERR_null_pointer);
    ZY_TRY {
        object<Joint>(joint);
        check_value(limits->first_limit), check_value(limits->second_limit);  // before the joint changes
        Joint* j = edit<Joint>(joint);
        const int kind = joint_rotational(*j) ? 7 : 0;
        put(limits->first_limit, kind, &j->limit[1]);
        put(limits->second_limit, kind, &j->limit[0]);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_remove_joint_limits(zy_tag_t joint) {
    ZY_TRACE("ZY_MOTION_remove_joint_limits");
    MOTION_OPEN();
    if (!joint) return code(ERR_null_tag);
    ZY_MOTION_joint_limits_data_t none{0.0, 0.0};
    ZY_MOTION_set_joint_limits(joint, &none);
    return 0;
}

ZY_API(cpe) int ZY_MOTION_init_joint_motion_input_struct(ZY_MOTION_joint_motion_input_data_p_t motion_input) {
    ZY_TRACE("ZY_MOTION_init_joint_motion_input_struct");
    MOTION_OPEN();
    if (!motion_input) return code(ERR_null_pointer);
    *motion_input = ZY_MOTION_joint_motion_input_data_t{};
    return 0;
}

ZY_API(cpe) int ZY_MOTION_ask_joint_motion_input(zy_tag_t joint, ZY_MOTION_joint_motion_input_data_p_t motion_input) {
    ZY_TRACE("ZY_MOTION_ask_joint_motion_input");
    MOTION_OPEN();
    if (!joint) return code(ERR_null_tag);
    if (!motion_input) return code(ERR_null_pointer);
    ZY_TRY {
        const Joint* j = object<Joint>(joint);
        static const int to_public[5] = {0, 2, 3, 1, 4};
        motion_input->motion_type = j->driver_type >= 0 && j->driver_type <= 4 ? to_public[j->driver_type] : 0;
        motion_input->function = j->driver_function;
        double* out[7] = {&motion_input->displacement, &motion_input->velocity, &motion_input->acceleration,
                          &motion_input->amplitude, &motion_input->frequency, &motion_input->phase_angle,
                          &motion_input->harmonic_displacement};
        for (int i = 0; i < 7; ++i) *out[i] = get(j->driver[i]);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_set_joint_motion_input(zy_tag_t joint, ZY_MOTION_joint_motion_input_data_p_t motion_input) {
    ZY_TRACE("ZY_MOTION_set_joint_motion_input");
    MOTION_OPEN();
    if (!joint) return code(ERR_null_tag);
    if (!motion_input) return code(ERR_null_pointer);
    ZY_TRY {
        object<Joint>(joint);
        if (motion_input->motion_type == 1 && motion_input->function) object<Function>(motion_input->function);
        for (double v : {motion_input->displacement, motion_input->velocity, motion_input->acceleration,
                         motion_input->amplitude, motion_input->frequency, motion_input->phase_angle,
                         motion_input->harmonic_displacement})
            check_value(v);  // before the joint changes
        Joint* j = edit<Joint>(joint);
        static const int to_host[5] = {0, 3, 1, 2, 4};
        j->driver_type = motion_input->motion_type >= 1 && motion_input->motion_type <= 4 ? to_host[motion_input->motion_type] : 0;
        j->driver_function = motion_input->motion_type == 1 ? motion_input->function : 0;
        const double in[7] = {motion_input->displacement, motion_input->velocity, motion_input->acceleration,
                              motion_input->amplitude, motion_input->frequency, motion_input->phase_angle,
                              motion_input->harmonic_displacement};
        const int* kinds = joint_rotational(*j) ? driver_kinds_rot : driver_kinds_lin;
        for (int i = 0; i < 7; ++i) put(in[i], kinds[i], &j->driver[i]);
        regen(joint);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_remove_joint_motion_input(zy_tag_t joint) {
    ZY_TRACE("ZY_MOTION_remove_joint_motion_input");
    MOTION_OPEN();
    if (!joint) return code(ERR_null_tag);
    ZY_TRY {
        Joint* j = edit<Joint>(joint);
        j->driver_type = 0;
        j->driver_function = 0;
        for (auto& v : j->driver) v = {};
        regen(joint);
        return 0;
    }
    ZY_CATCH;
}
