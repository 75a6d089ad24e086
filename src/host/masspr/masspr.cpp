// The mass-property service (masspr.h).
#include "host/masspr/masspr.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/feat/density.h"
#include "host/exp/units.h"
#include "host/feat/feat.h"
#include "host/kernel/mass.h"
#include "host/kernel/topology.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/sm/sm.h"

namespace {

const char kMassprKey[] = "weight";
constexpr int kMassprFormat = 1;
constexpr double kMassprDefaultDensity = 7830.0;  // kg/m^3
double masspr_default_density = kMassprDefaultDensity;

void masspr_reset() { masspr_default_density = kMassprDefaultDensity; }
const HOST_reset_registration masspr_registration{{"mass properties", HOST_RESET_service, nullptr, masspr_reset}};

// The unit systems by their length and mass units in the expression
// service's table.
struct MassprSystem {
    const char* length;
    const char* mass;
};
constexpr MassprSystem kMassprSystems[] = {{"mm", "kg"}, {"in", "lbm"}, {"ft", "lbm"}, {"cm", "g"}, {"m", "kg"}};
constexpr int kMassprSystemCount = 5;

void masspr_check_units(int units) {
    if (units < 0 || units >= kMassprSystemCount)
        ERROR_raise(__FILE__, __LINE__, MASSPR_ERR_bad_units, "unit system %d", units);
}
// Base units (mm, kg) per unit of the system.
double masspr_length_to_base(int units) { return EXP_find_unit(kMassprSystems[units].length)->to_base; }
double masspr_mass_to_base(int units) { return EXP_find_unit(kMassprSystems[units].mass)->to_base; }

// What a part keeps.
struct MassprPartData {
    MASSPR_props_s values{};  // unit system 0, the part's coordinates
    double min_limit = -1.0;
    double max_limit = -1.0;
    std::string cset;
    std::string ref_set;
    int update_on_save = 0;
};

MASSPR_props_s masspr_nothing() {
    MASSPR_props_s p{};
    p.cache_state = MASSPR_cache_none;
    p.accuracy = 1.0;
    p.density_state = p.area_state = p.volume_state = p.mass_state = p.centre_state = p.inertia_state =
        MASSPR_state_unknown;
    return p;
}

void masspr_put_props(PART_STORE::Writer& w, const MASSPR_props_s& p) {
    w.PutI32(p.units);
    w.PutI32(p.cache_state);
    const double d[] = {p.accuracy, p.density, p.area, p.area_error, p.volume, p.volume_error, p.mass,
                        p.mass_error, p.centre[0], p.centre[1], p.centre[2], p.centre_error, p.inertia[0],
                        p.inertia[1], p.inertia[2], p.inertia[3], p.inertia[4], p.inertia[5], p.inertia_error};
    for (double v : d) w.PutF64(v);
    const int s[] = {p.density_state, p.area_state, p.volume_state, p.mass_state, p.centre_state, p.inertia_state};
    for (int v : s) w.PutI32(v);
}

MASSPR_props_s masspr_get_props(PART_STORE::Reader& r) {
    MASSPR_props_s p{};
    p.units = r.GetI32();
    p.cache_state = r.GetI32();
    double* d[] = {&p.accuracy, &p.density, &p.area, &p.area_error, &p.volume, &p.volume_error, &p.mass,
                   &p.mass_error, &p.centre[0], &p.centre[1], &p.centre[2], &p.centre_error, &p.inertia[0],
                   &p.inertia[1], &p.inertia[2], &p.inertia[3], &p.inertia[4], &p.inertia[5], &p.inertia_error};
    for (double* v : d) *v = r.GetF64();
    int* s[] = {&p.density_state, &p.area_state, &p.volume_state, &p.mass_state, &p.centre_state, &p.inertia_state};
    for (int* v : s) *v = r.GetI32();
    return p;
}

TRX::OM::Object* masspr_part_object(tag_t part) {
    if (!MASSPR_is_part(part)) ERROR_raise(__FILE__, __LINE__, ERROR_bad_argument_code, "not a part");
    return TAG_ask_pointer_of_tag(part);
}

// A stored extra that does not read back (a newer or damaged one) is
// refused with the part store's corrupt-file error by the reader.
MassprPartData masspr_read_part(tag_t part) {
    MassprPartData d;
    d.values = masspr_nothing();
    const std::string* bytes = masspr_part_object(part)->Extra(kMassprKey);
    if (!bytes) return d;
    PART_STORE::Reader r(bytes->data(), bytes->size());
    if (r.GetI32() != kMassprFormat) ERROR_raise(__FILE__, __LINE__, ERROR_internal_code, "weight data format");
    d.values = masspr_get_props(r);
    d.min_limit = r.GetF64();
    d.max_limit = r.GetF64();
    d.cset = r.GetString();
    d.ref_set = r.GetString();
    d.update_on_save = r.GetI32();
    return d;
}

void masspr_write_part(tag_t part, const MassprPartData& d) {
    TRX::OM::Object* o = masspr_part_object(part);
    PART_STORE::Writer w(part);
    w.PutI32(kMassprFormat);
    masspr_put_props(w, d.values);
    w.PutF64(d.min_limit);
    w.PutF64(d.max_limit);
    w.PutString(d.cset);
    w.PutString(d.ref_set);
    w.PutI32(d.update_on_save);
    if (const std::string* old = o->Extra(kMassprKey); old && *old == w.Bytes()) return;
    OM_note_modify(o);
    o->SetExtra(kMassprKey, w.Bytes());
}

void masspr_edit_part(tag_t part, const std::function<void(MassprPartData&)>& edit) {
    MassprPartData d = masspr_read_part(part);
    edit(d);
    masspr_write_part(part, d);
}

// A component's assertion: its instance's extra.
tag_t masspr_instance_of(tag_t part_occ) {
    tag_t inst = OCC_ask_instance_of_part_occ(part_occ);
    if (!inst || !TAG_ask_pointer_of_tag(inst))
        ERROR_raise(__FILE__, __LINE__, ERROR_bad_argument_code, "not a component");
    return inst;
}

bool masspr_read_assertion(tag_t instance, MASSPR_props_s* out) {
    const std::string* bytes = TAG_ask_pointer_of_tag(instance)->Extra(kMassprKey);
    if (!bytes) return false;
    PART_STORE::Reader r(bytes->data(), bytes->size());
    if (r.GetI32() != kMassprFormat) ERROR_raise(__FILE__, __LINE__, ERROR_internal_code, "weight data format");
    *out = masspr_get_props(r);
    return true;
}

// The inverse of a rigid 4 x 4.
void masspr_invert_rigid(const double m[16], double out[16]) {
    std::memset(out, 0, 16 * sizeof(double));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out[4 * i + j] = m[4 * j + i];
    for (int i = 0; i < 3; ++i)
        out[4 * i + 3] = -(out[4 * i] * m[3] + out[4 * i + 1] * m[7] + out[4 * i + 2] * m[11]);
    out[15] = 1.0;
}

void masspr_add_exception(ZY_WEIGHT_exceptions_s* e, tag_t object, int code) {
    if (!e) return;
    for (int i = 0; i < e->count; ++i)
        if (e->objects[i] == object) return;
    auto* objects = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * (e->count + 1)));
    auto* codes = static_cast<int*>(SM_alloc(sizeof(int) * (e->count + 1)));
    if (e->count) {
        std::memcpy(objects, e->objects, sizeof(zy_tag_t) * e->count);
        std::memcpy(codes, e->codes, sizeof(int) * e->count);
    }
    SM_free(e->objects);
    SM_free(e->codes);
    objects[e->count] = object;
    codes[e->count] = code;
    e->objects = objects;
    e->codes = codes;
    ++e->count;
}

// The full tensor of the six values, and back.
void masspr_tensor(const double v[6], double t[9]) {
    t[0] = v[0], t[4] = v[1], t[8] = v[2];
    t[1] = t[3] = v[3];
    t[2] = t[6] = v[4];
    t[5] = t[7] = v[5];
}
void masspr_six(const double t[9], double v[6]) {
    v[0] = t[0], v[1] = t[4], v[2] = t[8], v[3] = t[1], v[4] = t[2], v[5] = t[5];
}

// Bodies' density: their own (the body's extra "density", kg/m^3) or the
// default.
double masspr_density_of(const TRX::OM::Object& body) {
    double d = 0;
    return ES_ask_own_density(body, &d) ? d : masspr_default_density;
}

int masspr_state_of_sum(int a, int b) {
    if (a == MASSPR_state_unknown || b == MASSPR_state_unknown) return MASSPR_state_unknown;
    return a == MASSPR_state_calculated && b == MASSPR_state_calculated ? MASSPR_state_calculated
                                                                          : MASSPR_state_asserted;
}

// The part of an instance, loaded when it is not; 0 when it cannot be.
tag_t masspr_load_child(tag_t inst) {
    tag_t child = OCC_ask_child_of_instance(inst);
    if (child) return child;
    ZY_PART_load_status_s status;
    PART_load_component(inst, &status);
    PART_free_load_status(&status);
    return OCC_ask_child_of_instance(inst);
}

}  // namespace

void MASSPR_init_exceptions(ZY_WEIGHT_exceptions_s* e) {
    e->count = 0;
    e->objects = nullptr;
    e->codes = nullptr;
}

void MASSPR_free_exceptions(ZY_WEIGHT_exceptions_s* e) {
    SM_free(e->objects);
    SM_free(e->codes);
    MASSPR_init_exceptions(e);
}

void MASSPR_set_default_density(double kg_m3) { masspr_default_density = kg_m3; }

bool MASSPR_is_part(tag_t tag) { return tag != 0 && PART_is_live_part(tag); }

bool MASSPR_is_valid_solid(tag_t tag) {
    if (!tag) return false;
    tag_t proto = OCC_is_occurrence(tag) ? OCC_ask_prototype_of_occ(tag) : tag;
    const auto* body = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(proto));
    if (!body || body->shape.IsNull()) return false;
    // A sheet is refused.  No body sleeps and none depends on a drawing view
    // in this host: those tests answer as the kinds arrive.
    return body->shape.Kind() == KN::body_solid;
}

bool MASSPR_ensure_part_loaded(tag_t part) {
    std::vector<tag_t> todo{part}, seen;
    bool ok = true;
    while (!todo.empty()) {
        tag_t p = todo.back();
        todo.pop_back();
        if (std::find(seen.begin(), seen.end(), p) != seen.end()) continue;
        seen.push_back(p);
        for (tag_t inst = 0; OCC_cycle_instances_of_part(p, 0, &inst), inst != 0;) {
            tag_t child = masspr_load_child(inst);
            if (child) todo.push_back(child);
            else ok = false;
        }
    }
    return ok;
}

bool MASSPR_ensure_po_loaded(tag_t part_occ) {
    tag_t child = masspr_load_child(masspr_instance_of(part_occ));
    return child && MASSPR_ensure_part_loaded(child);
}

void MASSPR_ask_units_conv_factors(int from, int to, double* factor, double* inverse) {
    masspr_check_units(from);
    masspr_check_units(to);
    *factor = masspr_mass_to_base(from) / masspr_mass_to_base(to);
    *inverse = 1.0 / *factor;
}

void MASSPR_convert_units(const MASSPR_props_s& in, int units, MASSPR_props_s* out) {
    masspr_check_units(in.units);
    masspr_check_units(units);
    const double l = masspr_length_to_base(in.units) / masspr_length_to_base(units);
    const double m = masspr_mass_to_base(in.units) / masspr_mass_to_base(units);
    MASSPR_props_s r = in;
    r.units = units;
    r.density *= m / (l * l * l);
    r.area *= l * l;
    r.area_error *= l * l;
    r.volume *= l * l * l;
    r.volume_error *= l * l * l;
    r.mass *= m;
    r.mass_error *= m;
    for (double& c : r.centre) c *= l;
    r.centre_error *= l;
    for (double& i : r.inertia) i *= m * l * l;
    r.inertia_error *= m * l * l;
    *out = r;
}

void MASSPR_copy_properties(const MASSPR_props_s& in, MASSPR_props_s* out) { *out = in; }

void MASSPR_sum_properties(int count, const MASSPR_props_s* in, MASSPR_props_s* out) {
    MASSPR_props_s s{};
    s.units = in[0].units;
    s.accuracy = 1.0;
    s.density_state = s.area_state = s.volume_state = s.mass_state = s.centre_state = s.inertia_state =
        MASSPR_state_calculated;
    bool calculated = true;
    double moment[3] = {0, 0, 0};
    for (int k = 0; k < count; ++k) {
        const MASSPR_props_s& p = in[k];
        if (p.units != s.units) ERROR_raise(__FILE__, __LINE__, MASSPR_ERR_units_differ, "units differ");
        calculated = calculated && p.cache_state == MASSPR_cache_calculated;
        s.accuracy = std::min(s.accuracy, p.accuracy);
        s.area += p.area;
        s.area_error += p.area_error;
        s.volume += p.volume;
        s.volume_error += p.volume_error;
        s.mass += p.mass;
        s.mass_error += p.mass_error;
        for (int i = 0; i < 3; ++i) moment[i] += p.mass * p.centre[i];
        s.area_state = masspr_state_of_sum(s.area_state, p.area_state);
        // Density and volume go together: a derived one is as known as
        // the other two.
        int vs = p.volume_state == MASSPR_state_derived ? p.mass_state : p.volume_state;
        s.volume_state = masspr_state_of_sum(s.volume_state, vs);
        s.mass_state = masspr_state_of_sum(s.mass_state, p.mass_state == MASSPR_state_derived ? vs : p.mass_state);
        s.centre_state = masspr_state_of_sum(s.centre_state, p.centre_state);
        s.inertia_state = masspr_state_of_sum(s.inertia_state, p.inertia_state);
    }
    if (s.mass > 0)
        for (int i = 0; i < 3; ++i) s.centre[i] = moment[i] / s.mass;
    // Parallel axes: each tensor moved from its own centre to the sum's.
    double t[9] = {0};
    for (int k = 0; k < count; ++k) {
        const MASSPR_props_s& p = in[k];
        double ti[9], d[3];
        masspr_tensor(p.inertia, ti);
        for (int i = 0; i < 3; ++i) d[i] = p.centre[i] - s.centre[i];
        const double d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) t[3 * i + j] += ti[3 * i + j] + p.mass * ((i == j ? d2 : 0) - d[i] * d[j]);
        double dist = std::sqrt(d2);
        s.centre_error = std::max(s.centre_error, p.centre_error);
        s.inertia_error += p.inertia_error + p.mass_error * dist * dist;
    }
    masspr_six(t, s.inertia);
    s.density = s.volume > 0 ? s.mass / s.volume : 0;
    if (calculated) {
        s.cache_state = MASSPR_cache_calculated;
    } else {
        s.cache_state = MASSPR_cache_asserted;
        // An asserted sum: mass known, and volume with density derived from
        // it when the volume is known.
        for (int* st : {&s.area_state, &s.centre_state, &s.inertia_state})
            if (*st == MASSPR_state_calculated) *st = MASSPR_state_asserted;
        if (s.centre_state == MASSPR_state_unknown) s.inertia_state = MASSPR_state_unknown;
        s.mass_state = MASSPR_state_asserted;
        if (s.volume_state == MASSPR_state_unknown) {
            s.density_state = MASSPR_state_unknown;
            s.volume = s.volume_error = s.density = 0;
        } else {
            s.volume_state = MASSPR_state_asserted;
            s.density_state = MASSPR_state_derived;
        }
    }
    *out = s;
}

void MASSPR_transform_properties(const double m[16], MASSPR_props_s* p) {
    double c[3];
    for (int i = 0; i < 3; ++i) c[i] = m[4 * i] * p->centre[0] + m[4 * i + 1] * p->centre[1] + m[4 * i + 2] * p->centre[2] + m[4 * i + 3];
    std::memcpy(p->centre, c, sizeof c);
    double t[9], rt[9] = {0}, out[9] = {0};
    masspr_tensor(p->inertia, t);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) rt[3 * i + j] += m[4 * i + k] * t[3 * k + j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) out[3 * i + j] += rt[3 * i + k] * m[4 * j + k];
    masspr_six(out, p->inertia);
}

void MASSPR_establish_values(tag_t body, bool, double accuracy, MASSPR_props_s* out) {
    tag_t proto = OCC_is_occurrence(body) ? OCC_ask_prototype_of_occ(body) : body;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(proto);
    if (!o) ERROR_raise(__FILE__, __LINE__, ERROR_bad_argument_code, "not a body");
    double central[9];
    KN::MassProps k = KN::mass_props_central(FEAT_ask_body_shape(proto), accuracy, central);
    // Kernel lengths are in the part's unit.
    const double l = PART_ask_units(o->OwningPart()) == 1 ? 25.4 : 1.0;
    const double density = masspr_density_of(*o) * 1e-9;  // kg/mm^3
    MASSPR_props_s p{};
    p.units = 0;
    p.cache_state = MASSPR_cache_calculated;
    p.accuracy = accuracy;
    p.density = density;
    p.area = k.area * l * l;
    p.area_error = k.area_error * l * l;
    p.volume = k.volume * l * l * l;
    p.volume_error = k.volume_error * l * l * l;
    p.mass = density * p.volume;
    p.mass_error = density * p.volume_error;
    for (int i = 0; i < 3; ++i) p.centre[i] = k.centre[i] * l;
    // The kernel's tensor about the centre (of volume), of mass.
    double t[9];
    for (int i = 0; i < 9; ++i) t[i] = density * l * l * l * l * l * central[i];
    masspr_six(t, p.inertia);
    const double rel = k.volume > 0 ? k.volume_error / k.volume : 0;
    double size = 0;
    for (double v : p.centre) size = std::max(size, std::fabs(v));
    double imax = 0;
    for (double v : p.inertia) imax = std::max(imax, std::fabs(v));
    p.centre_error = rel * size;
    p.inertia_error = rel * imax;
    p.density_state = p.area_state = p.volume_state = p.mass_state = p.centre_state = p.inertia_state =
        MASSPR_state_calculated;
    if (OCC_is_occurrence(body)) {
        double m[16];
        OCC_ask_transform_of_occurrence(body, m);
        MASSPR_transform_properties(m, &p);
    }
    *out = p;
}

namespace {

MASSPR_props_s masspr_of_part(tag_t part, double accuracy, ZY_WEIGHT_exceptions_s* exceptions, int depth);

// An instance's contribution in its parent's coordinates; false when its
// part is not loaded.
bool masspr_of_instance(tag_t inst, double accuracy, ZY_WEIGHT_exceptions_s* exceptions, int depth,
                        MASSPR_props_s* out) {
    MASSPR_props_s p;
    if (!masspr_read_assertion(inst, &p)) {
        tag_t child = OCC_ask_child_of_instance(inst);
        if (!child) {
            masspr_add_exception(exceptions, inst, MASSPR_ERR_not_loaded);
            return false;
        }
        p = masspr_of_part(child, accuracy, exceptions, depth + 1);
        if (p.cache_state == MASSPR_cache_none) return false;
    }
    const auto* i = OM_cast<TRX::Instance>(TAG_ask_pointer_of_tag(inst));
    MASSPR_transform_properties(i->transform, &p);
    *out = p;
    return true;
}

MASSPR_props_s masspr_of_part(tag_t part, double accuracy, ZY_WEIGHT_exceptions_s* exceptions, int depth) {
    if (depth > 64) ERROR_raise(__FILE__, __LINE__, ERROR_internal_code, "assembly too deep");
    MassprPartData d = masspr_read_part(part);
    if (d.values.cache_state == MASSPR_cache_asserted) return d.values;
    std::vector<MASSPR_props_s> items;
    tag_t ref_set = d.ref_set.empty() ? 0 : OCC_find_ref_set_by_name(part, d.ref_set.c_str());
    for (tag_t t : OM_ask_part_objects(part)) {
        if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t)) || !MASSPR_is_valid_solid(t)) continue;
        if (ref_set && !OCC_ref_set_member(ref_set, t)) continue;
        MASSPR_props_s p;
        MASSPR_establish_values(t, true, accuracy, &p);
        items.push_back(p);
    }
    std::vector<tag_t> instances;
    if (!d.cset.empty()) {
        if (tag_t set = CSET_ask_tag_of_name(part, d.cset))
            for (tag_t po : CSET_member_components(set, false))
                if (tag_t inst = OCC_ask_instance_of_part_occ(po)) instances.push_back(inst);
    } else {
        for (tag_t inst = 0; OCC_cycle_instances_of_part(part, 0, &inst), inst != 0;) instances.push_back(inst);
    }
    for (tag_t inst : instances) {
        MASSPR_props_s p;
        if (masspr_of_instance(inst, accuracy, exceptions, depth, &p)) items.push_back(p);
    }
    if (items.empty()) {
        MASSPR_props_s none = masspr_nothing();
        none.cache_state = MASSPR_cache_calculated;
        none.accuracy = accuracy;
        none.density_state = none.area_state = none.volume_state = none.mass_state = none.centre_state =
            none.inertia_state = MASSPR_state_calculated;
        return none;
    }
    MASSPR_props_s sum;
    MASSPR_sum_properties(static_cast<int>(items.size()), items.data(), &sum);
    sum.accuracy = accuracy;
    return sum;
}

}  // namespace

void MASSPR_establish_props_of_part(tag_t part, double accuracy, bool option, MASSPR_props_s* out,
                                    ZY_WEIGHT_exceptions_s* exceptions) {
    MASSPR_props_s p = masspr_of_part(part, accuracy, exceptions, 0);
    if (option && p.cache_state == MASSPR_cache_calculated)
        masspr_edit_part(part, [&](MassprPartData& d) { d.values = p; });
    *out = p;
}

void MASSPR_establish_props_of_po(tag_t part_occ, tag_t, double accuracy, bool option, MASSPR_props_s* out,
                                  ZY_WEIGHT_exceptions_s* exceptions) {
    tag_t inst = masspr_instance_of(part_occ);
    MASSPR_props_s p;
    if (!masspr_read_assertion(inst, &p)) {
        tag_t child = OCC_ask_child_of_instance(inst);
        if (!child) {
            masspr_add_exception(exceptions, inst, MASSPR_ERR_not_loaded);
            p = masspr_nothing();
            *out = p;
            return;
        }
        MASSPR_establish_props_of_part(child, accuracy, option, &p, exceptions);
    }
    double m[16];
    OCC_ask_transform_of_part_occ(part_occ, m);
    MASSPR_transform_properties(m, &p);
    *out = p;
}

int MASSPR_ask_values(tag_t object, MASSPR_props_s* out) {
    if (OCC_is_part_occurrence(object)) {
        MASSPR_props_s p;
        if (!masspr_read_assertion(masspr_instance_of(object), &p)) return 2;
        double m[16];
        OCC_ask_transform_of_part_occ(object, m);
        MASSPR_transform_properties(m, &p);
        *out = p;
        return 0;
    }
    MASSPR_establish_values(object, false, 1.0, out);
    return 0;
}

void MASSPR_ask_part_values(tag_t part, MASSPR_props_s* out) { *out = masspr_read_part(part).values; }

void MASSPR_place_assertions(const std::vector<tag_t>& objects, const MASSPR_props_s& props, bool) {
    for (tag_t t : objects) {
        MASSPR_props_s p;
        MASSPR_convert_units(props, 0, &p);
        if (MASSPR_is_part(t)) {
            masspr_edit_part(t, [&](MassprPartData& d) { d.values = p; });
            continue;
        }
        // A component's values are given where it sits: kept in its part's
        // coordinates.
        tag_t inst = masspr_instance_of(t);
        double m[16], inv[16];
        OCC_ask_transform_of_part_occ(t, m);
        masspr_invert_rigid(m, inv);
        MASSPR_transform_properties(inv, &p);
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(inst);
        PART_STORE::Writer w(o->OwningPart());
        w.PutI32(kMassprFormat);
        masspr_put_props(w, p);
        OM_note_modify(o);
        o->SetExtra(kMassprKey, w.Bytes());
    }
}

int MASSPR_ask_cache_state_of_part(tag_t part) { return masspr_read_part(part).values.cache_state; }

void MASSPR_set_cache_state_of_part(tag_t part, int state) {
    masspr_edit_part(part, [&](MassprPartData& d) {
        d.values = masspr_nothing();
        d.values.cache_state = state;
    });
}

int MASSPR_ask_cache_state(tag_t part_occ) {
    MASSPR_props_s p;
    return masspr_read_assertion(masspr_instance_of(part_occ), &p) ? p.cache_state : MASSPR_cache_none;
}

void MASSPR_delete_props(tag_t part_occ) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(masspr_instance_of(part_occ));
    if (!o->Extra(kMassprKey)) return;
    OM_note_modify(o);
    auto extras = o->Extras();
    extras.erase(kMassprKey);
    o->SetExtras(std::move(extras));
}

namespace {
double masspr_to_system0(int units, double weight) {
    double f, inv;
    MASSPR_ask_units_conv_factors(units, 0, &f, &inv);
    return weight * f;
}
}  // namespace

void MASSPR_set_min_weight(tag_t part, int units, double weight) {
    const double w = weight < 0 ? -1.0 : masspr_to_system0(units, weight);
    masspr_edit_part(part, [&](MassprPartData& d) { d.min_limit = w; });
}

void MASSPR_set_max_weight(tag_t part, int units, double weight) {
    const double w = weight < 0 ? -1.0 : masspr_to_system0(units, weight);
    masspr_edit_part(part, [&](MassprPartData& d) { d.max_limit = w; });
}

double MASSPR_ask_minimum_limit(tag_t part) { return masspr_read_part(part).min_limit; }
double MASSPR_ask_maximum_limit(tag_t part) { return masspr_read_part(part).max_limit; }

void MASSPR_set_cset_name_of_part(tag_t part, const char* name) {
    masspr_edit_part(part, [&](MassprPartData& d) { d.cset = name ? name : ""; });
}

void MASSPR_ask_cset_name_of_part(tag_t part, char** name) {
    *name = SM_string_copy(masspr_read_part(part).cset.c_str());
}

void MASSPR_set_ref_set_name_of_part(tag_t part, const std::string& name) {
    masspr_edit_part(part, [&](MassprPartData& d) { d.ref_set = name; });
}

void MASSPR_ask_ref_set_name_of_part(tag_t part, char** name) {
    *name = SM_string_copy(masspr_read_part(part).ref_set.c_str());
}

void MASSPR_set_update_on_save(tag_t part, int value) {
    masspr_edit_part(part, [&](MassprPartData& d) { d.update_on_save = value; });
}

void MASSPR_ask_update_on_save(tag_t part, int* value) { *value = masspr_read_part(part).update_on_save; }

namespace {
// A save of a part whose option is on establishes its properties first
// (asserted parts keep their assertion).
void masspr_before_save(tag_t part) {
    if (!MASSPR_is_part(part)) return;
    MassprPartData d = masspr_read_part(part);
    if (!d.update_on_save || d.values.cache_state == MASSPR_cache_asserted) return;
    const double accuracy = d.values.cache_state == MASSPR_cache_calculated ? d.values.accuracy : 1.0;
    MASSPR_props_s p;
    MASSPR_establish_props_of_part(part, accuracy, true, &p, nullptr);
}
const bool masspr_hooked = (PART_register_pre_save_fn(masspr_before_save), true);
}  // namespace
