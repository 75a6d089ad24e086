// The mechanism service's numbered entries (numbered.h).
#include "host/motion/numbered.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/disp/disp.h"
#include "host/error/error.h"
#include "host/motion/motion.h"
#include "host/motion/solver.h"
#include "host/part/part.h"

using namespace TRX::KMC;

namespace {

const char* const nb_property_key = "motion.property";

TRX::OM::Object* nb_live(tag_t t) { return t ? TAG_ask_pointer_of_tag(t) : nullptr; }

template <class T>
T* nb_object(const tag_t* t) {
    T* o = t ? OM_cast<T>(nb_live(*t)) : nullptr;
    if (!o) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "Not a mechanism object of the kind asked for");
    return o;
}

template <class Change>
void nb_change_settings(const tag_t* mech, Change change) {
    nb_object<Mechanism>(mech);
    KMC_mech_settings_s s = KMC_ask_mech_settings(*mech);
    change(s);
    KMC_set_mech_settings(*mech, s);
}

}  // namespace

// --- Any object ------------------------------------------------------------------------

int es0001_(const tag_t* object) {
    TRX::OM::Object* o = object ? nb_live(*object) : nullptr;
    return o ? o->EntityType() : 0;
}

int es0002_(const tag_t* object) {
    TRX::OM::Object* o = object ? nb_live(*object) : nullptr;
    return o ? o->EntitySubtype() : 0;
}

void es0034_(const tag_t* object, const int* colour) {
    TRX::OM::Object* o = object ? nb_live(*object) : nullptr;
    if (!o || !colour) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No object to colour");
    BASE_OBJECT_set_color(*object, *colour);
}

void es0064_(const int* type, tag_t* object) {
    if (!type || !object) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No type or object");
    tag_t part = CONTEXT_ask_work_part();
    tag_t after = *object;
    *object = 0;
    if (!part) return;
    for (tag_t t = OM_ask_next_part_object(part, after); t; t = OM_ask_next_part_object(part, t)) {
        TRX::OM::Object* o = nb_live(t);
        if (o && o->EntityType() == *type) {
            *object = t;
            return;
        }
    }
}

void es8561_(const tag_t* object, const int* property) {
    MotionObject* o = nb_object<MotionObject>(object);
    if (!property) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No property");
    OM_note_modify(o);
    o->SetExtra(nb_property_key, std::string(reinterpret_cast<const char*>(property), sizeof(int)));
}

void es8562_(const tag_t* object, int* property) {
    const MotionObject* o = nb_object<MotionObject>(object);
    if (!property) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No property");
    const std::string* bytes = o->Extra(nb_property_key);
    *property = 0;
    if (bytes && bytes->size() == sizeof(int)) std::memcpy(property, bytes->data(), sizeof(int));
}

void es8565_(const tag_t* object, const tag_t* mech) {
    MotionObject* o = nb_object<MotionObject>(object);
    if (!mech || (*mech && !OM_cast<Mechanism>(nb_live(*mech))))
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "Not a mechanism");
    if (OM_cast<Mechanism>(o)) return;  // a mechanism is its own
    OM_note_modify(o);
    o->mech = *mech;
}

tag_t KMC_mech_of_object(tag_t object) {
    const MotionObject* o = OM_cast<MotionObject>(nb_live(object));
    return o ? o->mech : 0;
}

// --- Mechanisms ----------------------------------------------------------------------------

tag_t KMC_create_named_mech(tag_t part, const std::string& name) {
    if (!part) ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_scenario, "There is no work part");
    tag_t m = KMC_create_mech(part);
    TAG_ask_pointer_of_tag(m)->SetName(name);
    return m;
}

void es8570_(const int32_t* name, const int*, const int*, const int*, const int*, const int*, const int*, const int*,
             const int*, const int*, const double*, tag_t* mech) {
    if (!name || !mech || *name < 0) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No name or mechanism");
    std::string text(reinterpret_cast<const char*>(name + 1), static_cast<size_t>(*name));
    *mech = KMC_create_named_mech(CONTEXT_ask_work_part(), text);
}

void es8534_(const tag_t* mech, const double gravity[3]) {
    if (!gravity) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No gravity");
    nb_change_settings(mech, [&](KMC_mech_settings_s& s) {
        tag_t part = TAG_ask_pointer_of_tag(*mech)->OwningPart();
        const double f = KMC_unit_factor(0, PART_ask_units(part));
        for (int i = 0; i < 3; ++i) s.gravity[i] = gravity[i] * f;
    });
}

void es8535_(const tag_t* mech, const int* flag, const int* count, const int* joint, const int colours[8],
             const double values[18]) {
    if (!flag || !count || !joint || !colours || !values)
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No display settings");
    nb_change_settings(mech, [&](KMC_mech_settings_s& s) {
        s.display_flag = *flag, s.display_count = *count, s.display_joint = *joint;
        std::memcpy(s.display_colours, colours, sizeof s.display_colours);
        std::memcpy(s.display_values, values, sizeof s.display_values);
    });
}

void es8525_(const tag_t* mech, int* reserved, int* flag, int* count, int* joint, int colours[8], double values[18]) {
    nb_object<Mechanism>(mech);
    if (!reserved || !flag || !count || !joint || !colours || !values)
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No display settings");
    const KMC_mech_settings_s s = KMC_ask_mech_settings(*mech);
    *reserved = 0, *flag = s.display_flag, *count = s.display_count, *joint = s.display_joint;
    std::memcpy(colours, s.display_colours, sizeof s.display_colours);
    std::memcpy(values, s.display_values, sizeof s.display_values);
}

void es8552_(const tag_t* mech, const int* first, const int* second) {
    if (!first || !second) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No switches");
    nb_change_settings(mech, [&](KMC_mech_settings_s& s) { s.display_switches[0] = *first, s.display_switches[1] = *second; });
}

void es8513_(const tag_t* mech, int* answer, double* value) {
    const Mechanism* m = nb_object<Mechanism>(mech);
    if (!answer || !value) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No answer");
    *answer = m->Extra("motion.settings") ? 1 : 0;
    if (*answer) *value = KMC_ask_mech_settings(*mech).artic_stop_tol;
}

void kmm_ftn_upd_icon_scl_(const tag_t* mech, const double* scale) {
    if (!scale) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No scale");
    nb_change_settings(mech, [&](KMC_mech_settings_s& s) { s.icon_scale = *scale; });
}

void kmm_ftn_upd_mech_obj_(const tag_t* mech, const int* flag) {
    if (!flag) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No flag");
    nb_change_settings(mech, [&](KMC_mech_settings_s& s) { s.display_objects = *flag; });
}

void kmc_ftn_set_angle_mode_(const tag_t* mech, const int* mode) {
    if (!mode) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No mode");
    nb_change_settings(mech, [&](KMC_mech_settings_s& s) { s.angle_unit = *mode; });
}

// --- What the numbered entries keep of an object --------------------------------------------

namespace {

const char* const nb_key = "motion.numbered";
constexpr int nb_form = 1;

struct NbBytes {
    std::string out;
    template <class T> void put(const T& v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
};

struct NbUnbytes {
    const std::string& in;
    size_t at = 0;
    bool ok = true;
    template <class T> void get(T& v) {
        if (at + sizeof v > in.size()) {
            ok = false;
            return;
        }
        std::memcpy(&v, in.data() + at, sizeof v);
        at += sizeof v;
    }
};

}  // namespace

KMC_numbered_s KMC_ask_numbered(tag_t object) {
    KMC_numbered_s r;
    TRX::OM::Object* o = nb_live(object);
    const std::string* bytes = o ? o->Extra(nb_key) : nullptr;
    if (!bytes) return r;
    NbUnbytes in{*bytes};
    int form = 0, length = 0;
    in.get(form);
    if (form != nb_form) return KMC_numbered_s{};
    for (int& i : r.ints) in.get(i);
    for (double& d : r.block) in.get(d);
    for (double& d : r.origins) in.get(d);
    in.get(r.kind);
    in.get(length);
    if (!in.ok || length < 0 || length > 200 || in.at + static_cast<size_t>(length) > bytes->size())
        return KMC_numbered_s{};
    r.text.assign(bytes->data() + in.at, static_cast<size_t>(length));
    in.at += static_cast<size_t>(length);
    for (double& d : r.data) in.get(d);
    in.get(r.extra);
    for (double& d : r.vectors) in.get(d);
    in.get(r.reference);
    return in.ok ? r : KMC_numbered_s{};
}

void KMC_set_numbered(tag_t object, const KMC_numbered_s& r) {
    TRX::OM::Object* o = nb_live(object);
    if (!o) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No object");
    NbBytes b;
    b.put(nb_form);
    for (int i : r.ints) b.put(i);
    for (double d : r.block) b.put(d);
    for (double d : r.origins) b.put(d);
    b.put(r.kind);
    const std::string text = r.text.substr(0, 200);
    b.put(static_cast<int>(text.size()));
    b.out += text;
    for (double d : r.data) b.put(d);
    b.put(r.extra);
    for (double d : r.vectors) b.put(d);
    b.put(r.reference);
    OM_note_modify(o);
    o->SetExtra(nb_key, b.out);
}

namespace {

template <class Change>
void nb_change(tag_t object, Change change) {
    KMC_numbered_s r = KMC_ask_numbered(object);
    change(r);
    KMC_set_numbered(object, r);
}

std::string nb_counted_text(const int32_t* counted, int maximum) {
    if (!counted || *counted < 0) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No text");
    return std::string(reinterpret_cast<const char*>(counted + 1), static_cast<size_t>(std::min(*counted, maximum)));
}

void nb_need(const void* p) {
    if (!p) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No argument");
}

tag_t nb_point(const double xyz[3]) { return ES_create_point(xyz); }

// A new object of a mechanism; without one (0), of the work part and of no
// mechanism.
template <class T>
T* nb_new(tag_t mech) {
    if (mech) {
        nb_object<Mechanism>(&mech);
        return KMC_new<T>(mech);
    }
    tag_t part = CONTEXT_ask_work_part();
    if (!part) ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_scenario, "There is no work part");
    return OM_create<T>(part);
}

}  // namespace

// --- Joints and couplers ---------------------------------------------------------------------

void es8670_(const int* type, const int32_t* name, const int ints[9], const double doubles[9], const tag_t* mech,
             tag_t* joint) {
    nb_need(type), nb_need(ints), nb_need(doubles), nb_need(joint), nb_need(mech);
    const std::string text = nb_counted_text(name, 1000);
    const int t = *type;
    TRX::OM::Object* made = nullptr;
    if (t >= 3 && t <= 16) {
        Joint* j = nb_new<Joint>(*mech);
        j->subtype = t;
        j->host_type = (t - 3) / 2;
        if (t == 9 || t == 10) KMC_set_value_with_exp_from_double(doubles[1], -1, &j->ratio);
        made = j;
    } else if (t == 17 || t == 19) {
        Coupler* c = nb_new<Coupler>(*mech);
        c->kind = t;
        KMC_set_value_with_exp_from_double(doubles[1], -1, &c->ratio);
        made = c;
    } else {
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "Joint type %d cannot be made", t);
    }
    made->SetName(text);
    *joint = made->Tag();
    nb_change(*joint, [&](KMC_numbered_s& r) {
        std::memcpy(r.ints, ints, sizeof r.ints);
        std::memcpy(r.block, doubles, 9 * sizeof(double));
    });
}

void es8671_(const tag_t* joint, const tag_t links[2], const tag_t matrices[2], const double origins[6]) {
    nb_need(links), nb_need(matrices), nb_need(origins);
    MotionObject* o = nb_object<MotionObject>(joint);
    if (Coupler* c = OM_cast<Coupler>(o)) {
        OM_note_modify(c);
        c->joint[0] = links[0], c->joint[1] = links[1];
        c->contact_point = nb_point(origins);
    } else if (Joint* j = OM_cast<Joint>(o)) {
        OM_note_modify(j);
        j->link[0] = links[0], j->link[1] = links[1];
        j->orientation[0] = matrices[0], j->orientation[1] = matrices[1];
    } else {
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "Not a joint");
    }
    nb_change(*joint, [&](KMC_numbered_s& r) { std::memcpy(r.origins, origins, sizeof r.origins); });
}

void KMC_set_smart_objects(tag_t joint, const tag_t points[2], const tag_t matrices[4]) {
    Joint* j = nb_object<Joint>(&joint);
    OM_note_modify(j);
    j->origin[0] = points[0], j->origin[1] = points[1];
    j->orientation[0] = matrices[0], j->orientation[1] = matrices[1];
}

namespace {
// A joint or coupler: its origin and first orientation as the numbered
// entries see them.
const MotionObject* nb_joint_like(const tag_t* joint) {
    const MotionObject* o = nb_object<MotionObject>(joint);
    if (!OM_cast<Joint>(o) && !OM_cast<Coupler>(o)) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "Not a joint");
    return o;
}
}  // namespace

void es8602_(const tag_t* joint, int* reserved, double origin[3]) {
    nb_need(reserved), nb_need(origin);
    const MotionObject* o = nb_joint_like(joint);
    *reserved = 0;
    const Joint* j = OM_cast<Joint>(o);
    if (j && KMC_point_coords(j->origin[0], origin)) return;
    const KMC_numbered_s r = KMC_ask_numbered(*joint);
    std::memcpy(origin, r.origins, 3 * sizeof(double));
}

void es8606_(const tag_t* joint, double matrix[9]) {
    nb_need(matrix);
    const Joint* j = OM_cast<Joint>(nb_joint_like(joint));
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::memcpy(matrix, identity, sizeof identity);
    if (j && j->orientation[0] && nb_live(j->orientation[0])) ES_ask_elements_of_matrix(j->orientation[0], matrix);
}

void es8608_(const tag_t* joint, const int* index, int* kind, tag_t* reference) {
    nb_need(index), nb_need(kind), nb_need(reference);
    const MotionObject* o = nb_joint_like(joint);
    const Joint* j = OM_cast<Joint>(o);
    tag_t ref = 0;
    switch (*index) {
        case 1: ref = o->mech; break;
        case 2: ref = j ? j->link[0] : 0; break;
        case 3: ref = j ? j->link[1] : 0; break;
        case 4: ref = j ? j->orientation[0] : 0; break;
        case 5: ref = j ? j->orientation[1] : 0; break;
        case 6: ref = j ? j->origin[0] : 0; break;
        case 7: ref = j ? j->origin[1] : 0; break;
        case 8: {
            int n = 0;
            for (tag_t t : OM_ask_part_objects_of_class(o->OwningPart(), Coupler::ThisClassId()))
                if (const Coupler* c = OM_cast<Coupler>(nb_live(t));
                    c && c->mech == o->mech && (c->joint[0] == *joint || c->joint[1] == *joint))
                    ++n, ref = t;
            *kind = n;
            *reference = ref;
            return;
        }
        default: ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No joint reference %d", *index);
    }
    *kind = ref ? 1 : 0;
    *reference = ref;
}

void es8516_(const tag_t* joint, tag_t* mech) {
    nb_need(mech);
    *mech = nb_joint_like(joint)->mech;
}

void es8604_(const tag_t* joint, double block[10]) {
    nb_need(block);
    nb_joint_like(joint);
    const KMC_numbered_s r = KMC_ask_numbered(*joint);
    std::memcpy(block, r.block, sizeof r.block);
}

void es8634_(const tag_t* joint, const double block[10]) {
    nb_need(block);
    const MotionObject* o = nb_joint_like(joint);
    if (Joint* j = const_cast<Joint*>(OM_cast<Joint>(o)); j && (j->subtype == 9 || j->subtype == 10)) {
        OM_note_modify(j);
        KMC_set_value_with_exp_from_double(block[1], -1, &j->ratio);
    }
    nb_change(*joint, [&](KMC_numbered_s& r) { std::memcpy(r.block, block, sizeof r.block); });
}

void es8635_(const tag_t* joint, const double* value) {
    nb_need(value);
    nb_joint_like(joint);
    nb_change(*joint, [&](KMC_numbered_s& r) { r.block[0] = *value; });
}

void es8636_(const tag_t* joint, const tag_t matrices[2]) {
    nb_need(matrices);
    Joint* j = nb_object<Joint>(joint);
    OM_note_modify(j);
    j->orientation[0] = matrices[0], j->orientation[1] = matrices[1];
}

void es8691_(const tag_t* joint) {
    Joint* j = nb_object<Joint>(joint);
    OM_note_modify(j);
    j->driver_type = 0;
    nb_change(*joint, [&](KMC_numbered_s& r) { r.kind = 0; });
}

void es8641_(const tag_t* joint, const int* kind, const int32_t* text, const double data[10]) {
    nb_need(kind), nb_need(data);
    Joint* j = nb_object<Joint>(joint);
    if (*kind < 0 || *kind > 4) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "Motion kind %d", *kind);
    const std::string t = nb_counted_text(text, 200);
    OM_note_modify(j);
    j->driver_type = *kind;
    for (int i = 0; i < 7; ++i) KMC_set_value_with_exp_from_double(data[i], -1, &j->driver[i]);
    nb_change(*joint, [&](KMC_numbered_s& r) {
        r.kind = *kind, r.text = t;
        std::memcpy(r.data, data, sizeof r.data);
    });
}

void es8611_(const tag_t* joint, int* kind, char text[200], double data[10]) {
    nb_need(kind), nb_need(text), nb_need(data);
    nb_object<Joint>(joint);
    const KMC_numbered_s r = KMC_ask_numbered(*joint);
    *kind = r.kind;
    std::memset(text, ' ', 200);
    std::memcpy(text, r.text.data(), std::min<size_t>(r.text.size(), 200));
    std::memcpy(data, r.data, sizeof r.data);
}

void es8536_(const tag_t* object, const int* extra) {
    nb_need(extra);
    nb_object<MotionObject>(object);
    nb_change(*object, [&](KMC_numbered_s& r) { r.extra = *extra; });
}

void es8518_(const tag_t* object, int* extra) {
    nb_need(extra);
    nb_object<MotionObject>(object);
    *extra = KMC_ask_numbered(*object).extra;
}

// --- Links -----------------------------------------------------------------------------------

void es8770_(const int32_t* name, const tag_t* mech, tag_t* link) {
    nb_need(link), nb_need(mech);
    const std::string text = nb_counted_text(name, 1000);
    Link* l = nb_new<Link>(*mech);
    l->SetName(text);
    *link = l->Tag();
}

void es8772_(const tag_t* link, const tag_t* geometry) {
    nb_need(geometry);
    Link* l = nb_object<Link>(link);
    if (!nb_live(*geometry)) ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
    OM_note_modify(l);
    l->geometry.push_back(*geometry);
}

void es8704_(const tag_t* link, int* grounded, int* geometry_count) {
    nb_need(grounded), nb_need(geometry_count);
    const Link* l = nb_object<Link>(link);
    *grounded = l->grounded ? 1 : 0;
    *geometry_count = static_cast<int>(l->geometry.size());
}

void es8706_(const tag_t* link, int* mode, double vector[3]) {
    nb_need(mode), nb_need(vector);
    nb_object<Link>(link);
    const KMC_numbered_s r = KMC_ask_numbered(*link);
    *mode = (r.vectors[3] != 0 || r.vectors[4] != 0 || r.vectors[5] != 0) ? 1 : 0;
    std::memcpy(vector, r.vectors, 3 * sizeof(double));
}

void es8707_(const tag_t* link, int* mode, double vector[3]) {
    nb_need(mode), nb_need(vector);
    nb_object<Link>(link);
    const KMC_numbered_s r = KMC_ask_numbered(*link);
    *mode = 1;
    std::memcpy(vector, r.vectors + 3, 3 * sizeof(double));
}

void es8733_(const tag_t* link, const double vector[3]) {
    nb_need(vector);
    nb_object<Link>(link);
    nb_change(*link, [&](KMC_numbered_s& r) { std::memcpy(r.vectors, vector, 3 * sizeof(double)); });
}

void es8734_(const tag_t* link, const double vector[3]) {
    nb_need(vector);
    nb_object<Link>(link);
    nb_change(*link, [&](KMC_numbered_s& r) { std::memcpy(r.vectors + 3, vector, 3 * sizeof(double)); });
}

void es8714_(const tag_t* link, const int* index, int* kind, tag_t* reference) {
    nb_need(index), nb_need(kind), nb_need(reference);
    const Link* l = nb_object<Link>(link);
    tag_t ref = 0;
    switch (*index) {
        case 1: ref = l->mech; break;
        case 2: ref = l->geometry.empty() ? 0 : l->geometry.front(); break;
        case 3: ref = l->centre; break;
        case 4: ref = l->inertia_marker; break;
        case 5: ref = l->trans_dir; break;
        case 6: ref = l->rot_dir; break;
        default: ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No link reference %d", *index);
    }
    *kind = ref ? 1 : 0;
    *reference = ref;
}

namespace {
tag_t nb_link_marker(const tag_t* link, int kind) {
    const Link* l = nb_object<Link>(link);
    const Marker* m =
        OM_find_in_part<Marker>(l->OwningPart(), [&](const Marker& k) { return k.link == *link && k.host_type == kind; });
    return m ? m->Tag() : 0;
}
}  // namespace

tag_t es8716_(const tag_t* link) { return nb_link_marker(link, 0); }
tag_t es8622_(const tag_t* link) { return nb_link_marker(link, 2); }

namespace {
std::vector<tag_t> nb_link_markers(tag_t link) {
    std::vector<tag_t> out;
    const Link* l = nb_object<Link>(&link);
    for (tag_t t = OM_ask_next_part_object(l->OwningPart(), 0); t; t = OM_ask_next_part_object(l->OwningPart(), t))
        if (auto* m = OM_cast<Marker>(nb_live(t)); m && m->link == link) out.push_back(t);
    return out;
}

tag_t nb_nth(const std::vector<tag_t>& items, const int* index) {
    if (!index || *index < 1 || *index > static_cast<int>(items.size()))
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No item at that position");
    return items[static_cast<size_t>(*index - 1)];
}
}  // namespace

int es8765_(const tag_t* link) { return static_cast<int>(nb_object<Link>(link)->geometry.size()); }

int es8766_(const tag_t* link) {
    nb_object<Link>(link);
    return static_cast<int>(nb_link_markers(*link).size());
}

void es8760_(const tag_t* link, const int* index, tag_t* item) {
    nb_need(item);
    *item = nb_nth(nb_object<Link>(link)->geometry, index);
}

void es8761_(const tag_t* link, const int* index, tag_t* item) {
    nb_need(item);
    nb_object<Link>(link);
    *item = nb_nth(nb_link_markers(*link), index);
}

void es8731_(const tag_t* link, const double* mass) {
    nb_need(mass);
    Link* l = nb_object<Link>(link);
    if (!std::isfinite(*mass) || *mass <= 0) ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid mass.");
    OM_note_modify(l);
    l->has_mass = true;
    l->user_mass = 1;
    KMC_set_value_with_exp_from_double(*mass, 3, &l->mass);
}

void es8793_(const tag_t* link) {
    Link* l = nb_object<Link>(link);
    OM_note_modify(l);
    l->grounded = true;
}

void es8794_(const tag_t* link) {
    Link* l = nb_object<Link>(link);
    OM_note_modify(l);
    l->grounded = false;
}

void es8795_(const tag_t* link) {
    Link* l = nb_object<Link>(link);
    OM_note_modify(l);
    l->has_mass = false;
}

// --- Markers (97) ------------------------------------------------------------------------------

void es9775_(const tag_t* link, const tag_t* mech, const int* kind, const double data[3], tag_t* marker) {
    nb_need(mech), nb_need(kind), nb_need(data), nb_need(marker);
    nb_object<Link>(link);
    if (*kind < 0 || *kind > 2) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "Marker kind %d", *kind);
    Marker* m = nb_new<Marker>(*mech);
    m->host_type = *kind;
    m->link = *link;
    std::memcpy(m->values, data, sizeof m->values);
    char name[32];
    KMC_create_name(KMC_marker_type, name);
    m->SetName(name);
    *marker = m->Tag();
}

void es9720_(const tag_t* marker, tag_t* link, tag_t* mech) {
    nb_need(link), nb_need(mech);
    const Marker* m = nb_object<Marker>(marker);
    *link = m->link, *mech = m->mech;
}

void es9724_(const tag_t* marker, double data[3]) {
    nb_need(data);
    std::memcpy(data, nb_object<Marker>(marker)->values, 3 * sizeof(double));
}

void es9744_(const tag_t* marker, const double data[3]) {
    nb_need(data);
    Marker* m = nb_object<Marker>(marker);
    OM_note_modify(m);
    std::memcpy(m->values, data, sizeof m->values);
}

void es9721_(const tag_t* marker, tag_t* orientation) {
    nb_need(orientation);
    *orientation = nb_object<Marker>(marker)->orientation;
}

void es9776_(const tag_t* marker, const tag_t* orientation) {
    nb_need(orientation);
    Marker* m = nb_object<Marker>(marker);
    OM_note_modify(m);
    m->orientation = *orientation;
}

// --- Joint records, default names, matrices --------------------------------------------------

void KMC_init_joint(KMC_mech_joint_t* record) {
    nb_need(record);
    *record = KMC_mech_joint_t{};
}

int KMC_new_joint(tag_t mech, const KMC_mech_joint_t* record, tag_t* joint) {
    nb_need(record), nb_need(joint);
    const KMC_mech_joint_t& r = *record;
    if (!std::memchr(r.name, 0, sizeof r.name)) return KMC_ERR_invalid_geometry;
    if (r.joint_type == 8) {
        if (r.attachment < KMC_pt_crv_subtypes[0] || r.attachment > KMC_pt_crv_subtypes[2] || !nb_live(r.curve))
            return KMC_ERR_invalid_geometry;
    } else if (r.joint_type < 1 || r.joint_type > 7) {
        return KMC_ERR_invalid_geometry;
    }
    for (const KMC_mech_joint_side_t& side : r.side)
        for (tag_t t : {side.orientation, side.point, side.link})
            if (t && !nb_live(t)) return KMC_ERR_invalid_geometry;
    Joint* j = nb_new<Joint>(mech);
    if (r.joint_type == 8) {
        j->subtype = r.attachment;
        j->host_type = 15;
        j->curves[0] = {r.curve};
    } else {
        j->host_type = r.joint_type - 1;
        j->subtype = 3 + 2 * j->host_type + (r.side[1].link ? 0 : 1);
    }
    for (int i = 0; i < 2; ++i) {
        j->link[i] = r.side[i].link, j->origin[i] = r.side[i].point;
        j->orientation[i] = r.side[i].orientation;
    }
    j->flag = r.flag != 0;
    j->SetName(r.name);
    *joint = j->Tag();
    return 0;
}

void KMC_add_geometry_to_link(tag_t link, tag_t geometry) {
    Link* l = nb_object<Link>(&link);
    if (!nb_live(geometry)) ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
    if (std::find(l->geometry.begin(), l->geometry.end(), geometry) != l->geometry.end()) return;
    OM_note_modify(l);
    l->geometry.push_back(geometry);
}

void km030_(const int* cls, char name[32], int* length) {
    nb_need(cls), nb_need(name), nb_need(length);
    KMC_create_name(*cls == 1 ? KMC_joint_type : *cls == 2 ? KMC_link_type : 0, name);
    *length = static_cast<int>(std::strlen(name));
}

void v1100_(const int* count, const double values[9], tag_t* matrix) {
    nb_need(count), nb_need(values), nb_need(matrix);
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const int rows = std::clamp(*count, 0, 3);
    std::memcpy(m, values, static_cast<size_t>(rows) * 3 * sizeof(double));
    *matrix = ES_create_matrix_in_part(CONTEXT_ask_work_part(), m, 3);
}

// --- Coupler ratios ------------------------------------------------------------------------------

namespace {

constexpr double nb_length_tolerance = 1e-4;
constexpr double nb_cross_tolerance = 1e-10;

double nb_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double nb_distance(const double a[3], const double b[3]) {
    const double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return std::sqrt(nb_dot(d, d));
}
// The foot of p on the line through o along v (o itself for a zero v).
void nb_foot(const double o[3], const double v[3], const double p[3], double foot[3]) {
    const double vv = nb_dot(v, v);
    const double d[3] = {p[0] - o[0], p[1] - o[1], p[2] - o[2]};
    const double t = vv > 0 ? nb_dot(d, v) / vv : 0.0;
    for (int i = 0; i < 3; ++i) foot[i] = o[i] + t * v[i];
}

}  // namespace

double KMC__calc_gear_ratio(const double o1[3], const double a1[3], const double o2[3], const double a2[3],
                            const double p[3]) {
    double f[3];
    nb_foot(o1, a1, p, f);
    const double r1 = nb_distance(p, f);
    nb_foot(o2, a2, p, f);
    const double r2 = nb_distance(p, f);
    double ratio = r2 < nb_length_tolerance ? 999999999.9 : r1 / r2;
    const double centre[3] = {o2[0] - o1[0], o2[1] - o1[1], o2[2] - o1[2]};
    nb_foot(o1, centre, p, f);
    const double d = nb_distance(o2, o1), e1 = nb_distance(f, o1), e2 = nb_distance(f, o2);
    if (e1 + e2 - d > nb_length_tolerance) ratio = -ratio;
    return ratio;
}

double KMC__calc_rckpn_ratio(const double o1[3], const double a1[3], const double o2[3], const double a2[3],
                             const double p[3]) {
    double c[3] = {a1[1] * a2[2] - a1[2] * a2[1], a1[2] * a2[0] - a1[0] * a2[2], a1[0] * a2[1] - a1[1] * a2[0]};
    const double n = std::sqrt(nb_dot(c, c));
    if (n <= nb_cross_tolerance) return 1.0;
    for (double& x : c) x /= n;
    // Where the line through o1 along c meets the plane through o2 normal to c.
    const double d[3] = {o2[0] - o1[0], o2[1] - o1[1], o2[2] - o1[2]};
    const double t = nb_dot(d, c);
    double q[3] = {o1[0] + t * c[0], o1[1] + t * c[1], o1[2] + t * c[2]};
    bool same = true;
    for (int i = 0; i < 3; ++i) same = same && std::fabs(q[i] - o1[i]) <= nb_length_tolerance;
    if (same)
        for (int i = 0; i < 3; ++i) q[i] = o1[i] + c[i];
    const double v[3] = {q[0] - o1[0], q[1] - o1[1], q[2] - o1[2]};
    double f[3];
    nb_foot(o1, v, p, f);
    const double along[3] = {f[0] - o1[0], f[1] - o1[1], f[2] - o1[2]};
    const double ratio = nb_distance(f, o1);
    return nb_dot(along, v) < 0 ? -ratio : ratio;
}

// --- Springs (88) and dampers (98) --------------------------------------------------------------

namespace {

Spring* nb_spring(const tag_t* t, bool damper) {
    Spring* s = nb_object<Spring>(t);
    if (s->damper != damper) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "Not a %s", damper ? "damper" : "spring");
    return s;
}

tag_t nb_new_spring(bool damper, int kind, int mode, tag_t first, tag_t second, const double* values, int count,
                    const tag_t* mech, int attachment, const tag_t references[2]) {
    nb_need(mech), nb_need(references), nb_need(values);
    for (tag_t t : {first, second, references[0], references[1]})
        if (t && !nb_live(t)) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No object %u", t);
    Spring* s = nb_new<Spring>(*mech);
    s->damper = damper;
    s->host_type = kind;
    s->ground = mode;
    s->attach_kind = attachment;
    s->attach[0] = references[0], s->attach[1] = references[1];
    s->point[0] = first, s->point[1] = second;
    for (int i = 0; i < 3; ++i) KMC_set_value_with_exp_from_double(values[i], -1, &s->value[i]);
    char name[32];
    KMC_create_name(damper ? KMC_damper_type : KMC_spring_type, name);
    s->SetName(name);
    nb_change(s->Tag(), [&](KMC_numbered_s& r) { std::memcpy(r.block, values, static_cast<size_t>(count) * sizeof(double)); });
    return s->Tag();
}

void nb_set_spring_values(const tag_t* t, bool damper, const double* values, int count) {
    nb_need(values);
    Spring* s = nb_spring(t, damper);
    OM_note_modify(s);
    for (int i = 0; i < count && i < 3; ++i) KMC_set_value_with_exp_from_double(values[i], -1, &s->value[i]);
    nb_change(*t, [&](KMC_numbered_s& r) { std::memcpy(r.block, values, static_cast<size_t>(count) * sizeof(double)); });
}

}  // namespace

void es8870_(const int* kind, const int* mode, const tag_t* first, const tag_t* second, const double values[6],
             const tag_t* mech, const int* attachment, const tag_t references[2], tag_t* spring) {
    nb_need(kind), nb_need(mode), nb_need(first), nb_need(second), nb_need(attachment), nb_need(spring);
    *spring = nb_new_spring(false, *kind, *mode, *first, *second, values, 6, mech, *attachment, references);
}

void es8801_(const tag_t* spring, double values[6]) {
    nb_need(values);
    nb_spring(spring, false);
    std::memcpy(values, KMC_ask_numbered(*spring).block, 6 * sizeof(double));
}

void es8802_(const tag_t* spring, int* attachment, tag_t references[2]) {
    nb_need(attachment), nb_need(references);
    const Spring* s = nb_spring(spring, false);
    *attachment = s->attach_kind, references[0] = s->attach[0], references[1] = s->attach[1];
}

void es8803_(const tag_t* spring, tag_t points[2], tag_t* mech) {
    nb_need(points), nb_need(mech);
    const Spring* s = nb_spring(spring, false);
    points[0] = s->point[0], points[1] = s->point[1], *mech = s->mech;
}

void es8831_(const tag_t* spring, const double values[3]) { nb_set_spring_values(spring, false, values, 3); }

void es9875_(const int* kind, const int* mode, const tag_t* first, const double values[4], const tag_t* mech,
             const int* attachment, const tag_t references[2], tag_t* damper) {
    nb_need(kind), nb_need(mode), nb_need(first), nb_need(attachment), nb_need(damper);
    *damper = nb_new_spring(true, *kind, *mode, *first, 0, values, 4, mech, *attachment, references);
}

void es9811_(const tag_t* damper, double values[4]) {
    nb_need(values);
    nb_spring(damper, true);
    std::memcpy(values, KMC_ask_numbered(*damper).block, 4 * sizeof(double));
}

void es9812_(const tag_t* damper, int* attachment, tag_t references[2]) {
    nb_need(attachment), nb_need(references);
    const Spring* s = nb_spring(damper, true);
    *attachment = s->attach_kind, references[0] = s->attach[0], references[1] = s->attach[1];
}

void es9813_(const tag_t* damper, tag_t points[2], tag_t* mech) {
    nb_need(points), nb_need(mech);
    const Spring* s = nb_spring(damper, true);
    points[0] = s->point[0], points[1] = s->point[1], *mech = s->mech;
}

void es9841_(const tag_t* damper, const double values[2]) { nb_set_spring_values(damper, true, values, 2); }

// --- Scalar forces (90) and torques (99) ---------------------------------------------------------

namespace {

Force* nb_force(const tag_t* t, int which) {  // 0 a force, 1 a torque, 2 either
    Force* f = nb_object<Force>(t);
    if (which != 2 && f->torque != (which == 1)) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "Not of that kind");
    return f;
}

Force* nb_new_force(bool torque, tag_t first, tag_t second, const tag_t* mech) {
    nb_need(mech);
    for (tag_t t : {first, second})
        if (t && !nb_live(t)) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "No object %u", t);
    Force* f = nb_new<Force>(*mech);
    f->torque = torque;
    f->link[0] = first, f->link[1] = second;
    char name[32];
    KMC_create_name(torque ? KMC_torque_type : KMC_force_type, name);
    f->SetName(name);
    return f;
}

}  // namespace

void es9070_(const tag_t links[2], const tag_t* mech, const int* selector, const tag_t* reference, tag_t* force) {
    nb_need(links), nb_need(selector), nb_need(reference), nb_need(force);
    Force* f = nb_new_force(false, links[0], links[1], mech);
    if (*reference && nb_live(*reference)) f->point[0] = *reference;
    *force = f->Tag();
}

void es9001_(const tag_t* force, tag_t links[2], tag_t* mech) {
    nb_need(links), nb_need(mech);
    const Force* f = nb_force(force, 0);
    links[0] = f->link[0], links[1] = f->link[1], *mech = f->mech;
}

void es9975_(const int* selector, const tag_t* joint, const tag_t* mech, tag_t* torque) {
    nb_need(selector), nb_need(joint), nb_need(torque);
    nb_object<Joint>(joint);
    *torque = nb_new_force(true, *joint, 0, mech)->Tag();
}

void es9902_(const tag_t* torque, tag_t* joint, tag_t* mech) {
    nb_need(joint), nb_need(mech);
    const Force* f = nb_force(torque, 1);
    *joint = f->link[0], *mech = f->mech;
}

void es9003_(const tag_t* element, int* kind, char text[200], double* value, double data[10]) {
    nb_need(kind), nb_need(text), nb_need(value), nb_need(data);
    const Force* f = nb_force(element, 2);
    const KMC_numbered_s r = KMC_ask_numbered(*element);
    *kind = r.kind;
    std::memset(text, ' ', 200);
    std::memcpy(text, r.text.data(), std::min<size_t>(r.text.size(), 200));
    *value = KMC_get_number_value_with_default_unit(&f->value);
    std::memcpy(data, r.data, sizeof r.data);
}

void es9031_(const tag_t* element, const int32_t* text) {
    nb_force(element, 2);
    const std::string t = nb_counted_text(text, 200);
    nb_change(*element, [&](KMC_numbered_s& r) { r.kind = 2, r.text = t; });
}

void es9032_(const tag_t* element, const double* value) {
    nb_need(value);
    Force* f = nb_force(element, 2);
    OM_note_modify(f);
    KMC_set_value_with_exp_from_double(*value, -1, &f->value);
    nb_change(*element, [&](KMC_numbered_s& r) { r.kind = 1; });
}

void es9033_(const tag_t* element, const double data[10]) {
    nb_need(data);
    nb_force(element, 2);
    nb_change(*element, [&](KMC_numbered_s& r) {
        r.kind = 3;
        std::memcpy(r.data, data, sizeof r.data);
    });
}

void es9004_(const tag_t* force, tag_t* reference) {
    nb_need(reference);
    nb_force(force, 0);
    *reference = KMC_ask_numbered(*force).reference;
}

void es9034_(const tag_t* force, const tag_t* reference) {
    nb_need(reference);
    nb_force(force, 0);
    nb_change(*force, [&](KMC_numbered_s& r) { r.reference = *reference; });
}

void es9914_(const tag_t* torque, tag_t* reference) {
    nb_need(reference);
    nb_force(torque, 1);
    *reference = KMC_ask_numbered(*torque).reference;
}
