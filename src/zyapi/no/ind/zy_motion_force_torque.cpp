// Scalar forces and torques, vector forces and torques.
#include "zy_motion_internal.h"

using namespace zy_motion;
using TRX::KMC::Bushing;
using TRX::KMC::Force;
using TRX::KMC::Function;
using TRX::KMC::Joint;
using TRX::KMC::Link;

namespace {

bool force_is_force(const Force& f) { return !f.torque; }
bool force_is_torque(const Force& f) { return f.torque; }
bool force_is_vector(const Bushing& b) { return b.subtype == 1 || b.subtype == 2; }

void force_function(tag_t f) {
    if (f) object<Function>(f);
}

// The scalar force's tags and function into a force.
void force_fill(Force& f, const ZY_MOTION_scalar_force_torque_data_t& d) {
    object<Link>(d.first_link), object<Link>(d.second_link);
    live(d.first_point), live(d.second_point);
    force_function(d.force_function);
    f.link[0] = d.first_link, f.link[1] = d.second_link;
    f.point[0] = d.first_point, f.point[1] = d.second_point;
    f.function = d.force_function;
    f.kind = d.force_function ? 2 : 1;
}

int force_vector_check(const ZY_MOTION_vector_force_torque_data_t& d) {
    if (!d.first_attachment || !d.second_attachment) return code(ERR_null_tag);
    if (d.definition_mode != 0 && d.definition_mode != 1) return code(ERR_invalid);
    if (d.definition_mode == 1 && (!d.direction || !d.magnitude_function)) return code(ERR_invalid);
    if (d.definition_mode == 0 && !d.x_function && !d.y_function && !d.z_function) return code(ERR_invalid);
    return 0;
}

void force_vector_fill(Bushing& b, const ZY_MOTION_vector_force_torque_data_t& d) {
    for (tag_t t : {d.first_attachment, d.second_attachment, d.direction, d.reference_object}) live(t);
    for (tag_t t : {d.x_function, d.y_function, d.z_function, d.magnitude_function}) force_function(t);
    b.subtype = d.vector_type == 1 ? 2 : 1;
    b.link[0] = d.first_attachment, b.link[1] = d.second_attachment;
    if (d.definition_mode == 1) {
        b.direction[0] = d.direction;
        b.orientation[0] = d.direction ? KMC_matrix_from_direction(d.direction) : 0;
        b.function[0] = d.magnitude_function;
        b.by_components = false;
    } else {
        b.function[1] = d.x_function, b.function[2] = d.y_function, b.function[3] = d.z_function;
        b.by_components = true;
    }
    if (d.reference_object) b.reference = d.reference_object;
    if (d.name[0]) b.SetName(d.name);
}

}  // namespace

ZY_API(cpe) int ZY_MOTION_init_scalar_force_torque_struct(ZY_MOTION_scalar_force_torque_data_p_t data) {
    ZY_TRACE("ZY_MOTION_init_scalar_force_torque_struct");
    MOTION_OPEN();
    if (!data) return code(ERR_null_pointer);
    *data = ZY_MOTION_scalar_force_torque_data_t{};
    return 0;
}

ZY_API(cpe) int ZY_MOTION_create_scalar_force(ZY_MOTION_scalar_force_torque_data_p_t data, zy_tag_t* force) {
    ZY_TRACE("ZY_MOTION_create_scalar_force");
    MOTION_OPEN();
    if (!data || !force) return code(ERR_null_pointer);
    if (!data->first_link || !data->first_point || !data->second_point || !data->second_link) return code(ERR_null_tag);
    if (!name_ok(data->name)) return code(ERR_invalid);
    *force = NULL_TAG;
    ZY_TRY {
        tag_t m = mech();
        Force f;
        force_fill(f, *data);
        default_name(90, data->name);
        Force* made = create_from(m, f);
        made->SetName(data->name);
        regen(made->Tag());
        *force = made->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_scalar_force(zy_tag_t force, ZY_MOTION_scalar_force_torque_data_p_t data) {
    ZY_TRACE("ZY_MOTION_ask_scalar_force");
    MOTION_OPEN();
    if (!force) return code(ERR_null_tag);
    if (!data) return code(ERR_null_pointer);
    ZY_TRY {
        const Force* f = object_as<Force>(force, force_is_force);
        copy_name(f->Name(), data->name);
        data->first_link = f->link[0], data->second_link = f->link[1];
        data->first_point = f->point[0], data->second_point = f->point[1];
        data->force_function = f->function;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_set_scalar_force(zy_tag_t force, ZY_MOTION_scalar_force_torque_data_p_t data) {
    ZY_TRACE("ZY_MOTION_set_scalar_force");
    MOTION_OPEN();
    if (!force) return code(ERR_null_tag);
    if (!data) return code(ERR_null_pointer);
    if (!data->first_link || !data->first_point || !data->second_point || !data->second_link) return code(ERR_null_tag);
    ZY_TRY {
        Force f = *object_as<Force>(force, force_is_force);
        force_fill(f, *data);
        *edit<Force>(force) = f;
        regen(force);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_create_scalar_torque(ZY_MOTION_scalar_force_torque_data_p_t data, zy_tag_t* torque) {
    ZY_TRACE("ZY_MOTION_create_scalar_torque");
    MOTION_OPEN();
    if (!data || !torque) return code(ERR_null_pointer);
    if (!data->first_link || !data->torque_function) return code(ERR_null_tag);
    if (!name_ok(data->name)) return code(ERR_invalid);
    *torque = NULL_TAG;
    ZY_TRY {
        object<Joint>(data->first_link);
        object<Function>(data->torque_function);
        tag_t m = mech();
        Force f;
        f.torque = true;
        f.link[0] = data->first_link;
        f.function = data->torque_function;
        KMC_init_value_with_exp(&f.value);
        f.value.kind = 13;
        default_name(99, data->name);
        Force* made = create_from(m, f);
        made->SetName(data->name);
        regen(made->Tag());
        *torque = made->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_scalar_torque(zy_tag_t torque, ZY_MOTION_scalar_force_torque_data_p_t data) {
    ZY_TRACE("ZY_MOTION_ask_scalar_torque");
    MOTION_OPEN();
    if (!torque) return code(ERR_null_tag);
    if (!data) return code(ERR_null_pointer);
    ZY_TRY {
        const Force* f = object_as<Force>(torque, force_is_torque);
        copy_name(f->Name(), data->name);
        data->first_link = f->link[0];
        data->torque_function = f->function;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_set_scalar_torque(zy_tag_t torque, ZY_MOTION_scalar_force_torque_data_p_t data) {
    ZY_TRACE("ZY_MOTION_set_scalar_torque");
    MOTION_OPEN();
    if (!torque) return code(ERR_null_tag);
    if (!data) return code(ERR_null_pointer);
    ZY_TRY {
        object_as<Force>(torque, force_is_torque);
        force_function(data->torque_function);
        Force* f = edit<Force>(torque);
        f->function = data->torque_function;
        KMC_init_value_with_exp(&f->value);
        put(0.0, 13, &f->value);
        regen(torque);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_init_vector_force_torque_struct(ZY_MOTION_vector_force_torque_data_p_t data) {
    ZY_TRACE("ZY_MOTION_init_vector_force_torque_struct");
    MOTION_OPEN();
    if (!data) return code(ERR_null_pointer);
    *data = ZY_MOTION_vector_force_torque_data_t{};
    return 0;
}

ZY_API(cpe) int ZY_MOTION_create_vector_force_torque(ZY_MOTION_vector_force_torque_data_p_t data, zy_tag_t* object) {
    ZY_TRACE("ZY_MOTION_create_vector_force_torque");
    MOTION_OPEN();
    if (!data || !object) return code(ERR_null_pointer);
    if (int rc = force_vector_check(*data)) return rc;
    if (!name_ok(data->name)) return code(ERR_invalid);
    ZY_TRY {
        tag_t m = mech();
        default_name(data->vector_type == 1 ? 99 : 90, data->name);
        Bushing b;
        force_vector_fill(b, *data);
        Bushing* made = create_from(m, b);
        made->SetName(data->name);
        regen(made->Tag());
        *object = made->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_vector_force_torque(zy_tag_t object, ZY_MOTION_vector_force_torque_data_p_t data) {
    ZY_TRACE("ZY_MOTION_ask_vector_force_torque");
    MOTION_OPEN();
    if (!object) return code(ERR_null_tag);
    if (!data) return code(ERR_null_pointer);
    ZY_TRY {
        const Bushing* b = object_as<Bushing>(object, force_is_vector);
        copy_name(b->Name(), data->name);
        data->vector_type = b->subtype == 2 ? 1 : 0;
        data->first_attachment = b->link[0], data->second_attachment = b->link[1];
        if (b->by_components) {
            data->definition_mode = 0;
            data->x_function = b->function[1], data->y_function = b->function[2], data->z_function = b->function[3];
        } else {
            data->definition_mode = 1;
            data->direction = b->direction[0];
            data->magnitude_function = b->function[0];
        }
        if (b->reference) data->reference_object = b->reference;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_set_vector_force_torque(zy_tag_t object, ZY_MOTION_vector_force_torque_data_p_t data) {
    ZY_TRACE("ZY_MOTION_set_vector_force_torque");
    MOTION_OPEN();
    if (!object) return code(ERR_null_tag);
    if (!data) return code(ERR_null_pointer);
    if (!name_ok(data->name)) return code(ERR_invalid);
    ZY_TRY {
        Bushing b = *object_as<Bushing>(object, force_is_vector);
        force_vector_fill(b, *data);
        *edit<Bushing>(object) = b;
        regen(object);
        return 0;
    }
    ZY_CATCH;
}
