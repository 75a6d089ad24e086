// Springs and dampers: on a joint (types 1 and 2) or between two links at
// two points (type 3).  One record serves both; its layout differs by
// level (zy_motion.h), so the code below reads each level's own layout.
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "zy_motion_internal.h"

using namespace zy_motion;
using TRX::KMC::Joint;
using TRX::KMC::Link;
using TRX::KMC::Spring;

namespace {

// The previous level's record (no value_5) and the earliest level's.
struct SdPrevious {
    char name[ZY_MOTION_NAME_SIZE];
    int type;
    zy_tag_t joint, link_1, point_1;
    double coords_1[3];
    zy_tag_t link_2, point_2;
    double coords_2[3];
    double value_1, value_2, value_3, value_4;
};
struct SdEarliest {
    char name[ZY_MOTION_NAME_SIZE];
    int type;
    zy_tag_t joint, link_1, point_1, link_2, point_2;
    double value_1, value_2, value_3, value_4;
};

// A level's record seen through one shape: pointers to its fields (null
// for what the layout lacks).
struct SdView {
    char* name;
    int* type;
    zy_tag_t *joint, *link_1, *point_1, *link_2, *point_2;
    double *coords_1, *coords_2;
    double *value_1, *value_2, *value_3, *value_4, *damping;
};

SdView sd_view(void* record) {
    if (zy::at_level(zy::Level::Earliest)) {
        auto* r = static_cast<SdEarliest*>(record);
        return {r->name, &r->type, &r->joint, &r->link_1, &r->point_1, &r->link_2, &r->point_2, nullptr, nullptr,
                &r->value_1, &r->value_2, &r->value_3, &r->value_4, &r->value_4};
    }
    if (zy::at_level(zy::Level::Previous)) {
        auto* r = static_cast<SdPrevious*>(record);
        return {r->name, &r->type, &r->joint, &r->link_1, &r->point_1, &r->link_2, &r->point_2, r->coords_1,
                r->coords_2, &r->value_1, &r->value_2, &r->value_3, &r->value_4, &r->value_4};
    }
    auto* r = static_cast<ZY_MOTION_spring_damper_data_t*>(record);
    return {r->name, &r->type, &r->joint, &r->link_1, &r->point_1, &r->link_2, &r->point_2, r->coords_1,
            r->coords_2, &r->value_1, &r->value_2, &r->value_3, &r->value_4, &r->value_5};
}

const int sd_spring_types[4] = {0, 5, 2, 1};
const int sd_damper_types[4] = {0, 8, 7, 6};

// The public type of a host type (0 when it has none).
int sd_public_type(const Spring& s) {
    if (s.damper) return s.host_type == 6 ? 3 : s.host_type == 7 ? 2 : s.host_type == 8 ? 1 : 0;
    switch (s.host_type) {
        case 1: case 3: return 3;
        case 2: case 4: return 2;
        case 5: return 1;
        default: return 0;
    }
}

// One end of a type 3 element: the point's tag, or a point made at the
// coordinates (the previous level reads a given point's coordinates and
// makes none; the earliest needs the tag).
void sd_point(const SdView& v, int end, Spring& s) {
    zy_tag_t point = end == 0 ? *v.point_1 : *v.point_2;
    double* coords = end == 0 ? v.coords_1 : v.coords_2;
    live(point);
    if (point) {
        s.point[end] = point;
        if (!KMC_point_coords(point, s.coords[end]) && coords)
            for (int i = 0; i < 3; ++i) s.coords[end][i] = coords[i];
        return;
    }
    if (!coords) return;  // the earliest record has no coordinates
    for (int i = 0; i < 3; ++i) s.coords[end][i] = coords[i];
    s.point[end] = current() ? ES_create_point(s.coords[end]) : 0;
}

void sd_values(const SdView& v, int type, Spring& s) {
    if (s.damper) {
        put(*v.damping, type == 1 ? 74 : 41, &s.value[0]);
        return;
    }
    if (type == 1) {
        put(*v.value_3, 7, &s.value[0]);
        put(*v.value_1, 72, &s.value[1]);
    } else {
        put(*v.value_2, 0, &s.value[0]);
        put(*v.value_1, 11, &s.value[1]);
        if (type == 2) put(*v.value_4, 0, &s.value[2]);
    }
}

int sd_create(void* record, zy_tag_t* out, bool damper) {
    if (!record || !out) return code(ERR_null_pointer);
    SdView v = sd_view(record);
    if (!name_ok(v.name)) return code(ERR_invalid);
    *out = NULL_TAG;
    const char* what = damper ? "damper" : "spring";
    ZY_TRY {
        Spring s;
        s.damper = damper;
        const int type = *v.type;
        if (type == 1 || type == 2) {
            if (!*v.joint) {
                if (!current()) return code(ERR_null_tag);
                ERROR_raise(__FILE__, __LINE__, ERR_null_tag, "A null value was encountered");
            }
            TRX::OM::Object* j = zy::object_of_tag<TRX::OM::Object>(*v.joint);
            if (j->EntityType() != KMC_joint_type || !OM_cast<Joint>(j)) {
                if (!current()) return code(ERR_invalid);
                ERROR_raise(__FILE__, __LINE__, ERR_invalid, "The %s does not attach to a joint", what);
            }
            s.attach_kind = 1, s.attach[0] = *v.joint, s.ground = 0;
            if (zy::at_level(zy::Level::Previous)) {
                const Joint* jt = static_cast<const Joint*>(j);
                KMC_point_coords(jt->origin[0], s.coords[0]);
                if (type == 2) KMC_point_coords(jt->origin[1], s.coords[1]);
            }
        } else if (type == 3) {
            if (!*v.link_1) {
                if (!current()) return code(ERR_null_tag);
                ERROR_raise(__FILE__, __LINE__, ERR_null_tag, "A null value was encountered");
            }
            if (earliest() && (!*v.point_1 || !*v.point_2)) return code(ERR_null_tag);
            object<Link>(*v.link_1);
            if (*v.link_2) object<Link>(*v.link_2);
            s.attach_kind = 2, s.attach[0] = *v.link_1, s.attach[1] = *v.link_2;
            s.ground = *v.link_2 ? 0 : 1;
            sd_point(v, 0, s), sd_point(v, 1, s);
        } else {
            if (!current()) return code(ERR_invalid);
            ERROR_raise(__FILE__, __LINE__, ERR_invalid, damper ? "Damper type invalid" : "Spring type invalid");
        }
        s.host_type = (damper ? sd_damper_types : sd_spring_types)[type];
        sd_values(v, type, s);
        tag_t m = mech();
        default_name(damper ? 98 : 88, v.name);
        Spring* made = create_from(m, s);
        made->SetName(v.name);
        regen(made->Tag());
        *out = made->Tag();
        return 0;
    }
    ZY_CATCH;
}

int sd_ask(tag_t tag, void* record, bool damper) {
    if (!tag) return code(ERR_null_tag);
    if (!record) return code(damper ? ERR_null_tag : ERR_null_pointer);
    ZY_TRY {
        const Spring* s = object_as<Spring>(tag, [&](const Spring& x) { return x.damper == damper; });
        SdView v = sd_view(record);
        if (int t = sd_public_type(*s)) *v.type = t;
        const bool links = damper ? s->host_type == 6 : s->host_type == 1 || s->host_type == 3;
        if (links) *v.link_1 = s->attach[0], *v.link_2 = s->attach[1];
        else *v.joint = s->attach[0];
        *v.point_1 = s->point[0], *v.point_2 = s->point[1];
        if (v.coords_1)
            for (int i = 0; i < 3; ++i) v.coords_1[i] = s->coords[0][i], v.coords_2[i] = s->coords[1][i];
        if (damper) {
            *v.damping = get(s->value[0]);
        } else {
            *(s->host_type == 5 ? v.value_3 : v.value_2) = get(s->value[0]);
            *v.value_1 = get(s->value[1]);
            *v.value_4 = get(s->value[2]);
        }
        copy_name(s->Name(), v.name);
        return 0;
    }
    ZY_CATCH;
}

int sd_set(tag_t tag, const void* record, bool damper) {
    if (!tag) return code(ERR_null_tag);
    if (!record) return code(ERR_null_pointer);
    ZY_TRY {
        Spring s = *object_as<Spring>(tag, [&](const Spring& x) { return x.damper == damper; });
        SdView v = sd_view(const_cast<void*>(record));
        const int type = *v.type;
        if (type == 3 && earliest() && (!*v.point_1 || !*v.point_2)) return code(ERR_null_tag);
        if (type == 3) sd_point(v, 0, s), sd_point(v, 1, s);
        if (type >= 1 && type <= 3) sd_values(v, type, s);
        *edit<Spring>(tag) = s;
        regen(tag);
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_MOTION_init_spring_damper_struct(ZY_MOTION_spring_damper_data_p_t element) {
    ZY_TRACE("ZY_MOTION_init_spring_damper_struct");
    MOTION_OPEN();
    if (!element) return code(ERR_null_pointer);
    if (earliest()) *static_cast<SdEarliest*>(static_cast<void*>(element)) = SdEarliest{};
    else if (zy::at_level(zy::Level::Previous)) *static_cast<SdPrevious*>(static_cast<void*>(element)) = SdPrevious{};
    else *element = ZY_MOTION_spring_damper_data_t{};
    return 0;
}

ZY_API(cpe) int ZY_MOTION_create_spring(ZY_MOTION_spring_damper_data_p_t spring, zy_tag_t* spring_tag) {
    ZY_TRACE("ZY_MOTION_create_spring");
    MOTION_OPEN();
    return sd_create(spring, spring_tag, false);
}

ZY_API(cpe) int ZY_MOTION_create_damper(ZY_MOTION_spring_damper_data_p_t damper, zy_tag_t* damper_tag) {
    ZY_TRACE("ZY_MOTION_create_damper");
    MOTION_OPEN();
    return sd_create(damper, damper_tag, true);
}

ZY_API(cpe) int ZY_MOTION_ask_spring(zy_tag_t spring_tag, ZY_MOTION_spring_damper_data_p_t spring) {
    ZY_TRACE("ZY_MOTION_ask_spring");
    MOTION_OPEN();
    return sd_ask(spring_tag, spring, false);
}

ZY_API(cpe) int ZY_MOTION_ask_damper(zy_tag_t damper_tag, ZY_MOTION_spring_damper_data_p_t damper) {
    ZY_TRACE("ZY_MOTION_ask_damper");
    MOTION_OPEN();
    return sd_ask(damper_tag, damper, true);
}

ZY_API(cpe) int ZY_MOTION_set_spring(zy_tag_t spring_tag, const ZY_MOTION_spring_damper_data_t* spring) {
    ZY_TRACE("ZY_MOTION_set_spring");
    MOTION_OPEN();
    return sd_set(spring_tag, spring, false);
}

ZY_API(cpe) int ZY_MOTION_set_damper(zy_tag_t damper_tag, const ZY_MOTION_spring_damper_data_t* damper) {
    ZY_TRACE("ZY_MOTION_set_damper");
    MOTION_OPEN();
    return sd_set(damper_tag, damper, true);
}
