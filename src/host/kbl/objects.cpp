// Model objects in the knowledge model: which objects can be adopted, the
// host classes that stand for them and the built-ins their rules read, and
// the measures of numeric values.
#include <cstring>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/exp/units.h"
#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/kbl/engine.h"
#include "host/sm/sm.h"

namespace KBL {
namespace {

// The feature record that stands for a tag: a primitive feature itself, or
// the feature that made a body.
FEAT_record* feature_of(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) return nullptr;
    if (auto* f = OM_cast<FEAT_record>(o)) return f;
    if (OM_cast<TRX::SolidBody>(o)) return FEAT_ask_creator(tag);
    return nullptr;
}

struct HostClass {
    const char* feature_type;
    const char* class_name;
    const char* prefix;
};
const HostClass kObjectsHostClasses[] = {
    {"BLOCK", "zy_block", "block"},
    {"CYLINDER", "zy_cylinder", "cylinder"},
    {"CONE", "zy_cone", "cone"},
    {"SPHERE", "zy_sphere", "sphere"},
};
const HostClass* host_class(const FEAT_record* f) {
    if (!f) return nullptr;
    for (const HostClass& h : kObjectsHostClasses)
        if (f->type == h.feature_type) return &h;
    return nullptr;
}

FEAT_record* object_feature(const TRX::IM::Instance* self, const std::string& fn) {
    tag_t object = self ? self->ExternalObject() : 0;
    if (!object) fail(KBL_ERR_unknown_rule, "%s stands for no model object (%s)", self->NameChain(), fn.c_str());
    FEAT_record* f = feature_of(object);
    if (!f) fail(KBL_ERR_not_adoptable, "the model object of %s is gone", self->NameChain());
    return f;
}

}  // namespace

std::string host_class_of(tag_t object) {
    const HostClass* h = host_class(feature_of(object));
    return h ? h->class_name : "";
}

std::string adoption_name(tag_t object) {
    FEAT_record* f = feature_of(object);
    const HostClass* h = host_class(f);
    return h ? std::string(h->prefix) + "_" + std::to_string(f->PersistentId()) : "";
}

tag_t adoption_object(tag_t tag) {
    FEAT_record* f = feature_of(tag);
    return host_class(f) ? f->Tag() : 0;
}

bool object_builtin(TRX::IM::Instance* self, const std::string& name, const std::vector<Val>& a, Val* out) {
    if (name == "feature_size") {
        FEAT_record* f = object_feature(self, name);
        if (a.size() != 1 || a[0].kind != KBL_KIND_integer) fail(KBL_ERR_type, "feature_size needs an integer");
        if (a[0].i < 0 || static_cast<size_t>(a[0].i) >= f->sizes.size())
            fail(KBL_ERR_evaluation, "the feature has no size %lld", a[0].i);
        *out = make_num(EXP::ask_value(f->sizes[a[0].i]), measure_code("Length"));
        return true;
    }
    if (name == "tool_volume") {
        FEAT_record* f = object_feature(self, name);
        // The feature's own solid as the last update built it; after an open
        // (tools are not stored) the body a body-making feature made is the same.
        KN::Body solid = f->tool;
        if (solid.IsNull() && f->sign == 0 && f->body) solid = FEAT_ask_body_shape(f->body);
        if (solid.IsNull()) fail(KBL_ERR_evaluation, "the feature of %s has no solid", self->NameChain());
        *out = make_num(KN::volume(solid), measure_code("Volume"));
        return true;
    }
    if (name == "feature_point" || name == "feature_direction") {
        FEAT_record* f = object_feature(self, name);
        Val v;
        v.kind = name == "feature_point" ? KBL_KIND_point : KBL_KIND_vector;
        const FEAT_primitive_data* d = FEAT_ask_primitive(*f);
        if (!d) fail(KBL_ERR_evaluation, "the feature of %s has no defining point", self->NameChain());
        for (int k = 0; k < 3; ++k) v.xyz[k] = name == "feature_point" ? d->point[k] : d->dir1[k];
        *out = v;
        return true;
    }
    if (name == "feature_type") {
        *out = make_str(object_feature(self, name)->type);
        return true;
    }
    return false;
}

// --- Measures -------------------------------------------------------------------------------

namespace {
const std::vector<std::string>& measures() {
    static const auto& list = *new std::vector<std::string>([] {
        std::vector<std::string> m;
        for (const EXP_unit_s& u : EXP_ask_units()) {
            bool seen = false;
            for (const std::string& x : m) seen |= x == u.measure;
            if (!seen) m.push_back(u.measure);
        }
        return m;
    }());
    return list;
}
}  // namespace

int measure_code(const std::string& measure) {
    const auto& m = measures();
    for (size_t k = 0; k < m.size(); ++k)
        if (m[k] == measure) return static_cast<int>(k) + 1;
    return 0;
}

const char* measure_name(int code) {
    const auto& m = measures();
    if (code < 1 || static_cast<size_t>(code) > m.size()) return code == 0 ? "Number" : nullptr;
    return m[code - 1].c_str();
}

}  // namespace KBL

const char* MELDER_get_string_of_dimension(TRX::IM::InstanceManager*, int dimension) {
    const char* s = KBL::measure_name(dimension);
    if (!s) KBL::fail(KBL_ERR_unknown_measure, "no measure of code %d", dimension);
    return s;
}

int MELDER_get_dimension_of_quantity(TRX::IM::InstanceManager*, const TRX::UString& measure) {
    std::string m = measure.ToUtf8();
    if (m == "Number") return 0;
    int code = KBL::measure_code(m);
    if (!code) KBL::fail(KBL_ERR_unknown_measure, "unknown measure '%s'", m.c_str());
    return code;
}

const char* MELDER_get_base_unit(TRX::IM::InstanceManager*, const char* measure) {
    if (measure)
        for (const EXP_unit_s& u : EXP_ask_units())
            if (std::strcmp(u.measure, measure) == 0) return u.name;  // the base unit comes first
    KBL::fail(KBL_ERR_unknown_measure, "unknown measure '%s'", measure ? measure : "(null)");
}

// --- Adoption -------------------------------------------------------------------------------

void KLINK_ask_adoptable_types_and_subtypes(int** filters, int* count) {
    // Features (of the primitive kinds) and solid bodies (standing for the feature that made them).
    static const int pairs[] = {FEAT_feature_type, -1, FEAT_solid_type, FEAT_body_subtype};
    *count = 2;
    *filters = static_cast<int*>(SM_alloc(sizeof pairs));
    std::memcpy(*filters, pairs, sizeof pairs);
}

TRX::OM::Object* KLINK_ask_object_to_adopt(tag_t tag, const int* filters, int count) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) return nullptr;
    if (filters && count > 0) {
        bool ok = false;
        for (int k = 0; k < count; ++k)
            ok |= filters[2 * k] == o->EntityType() &&
                  (filters[2 * k + 1] == -1 || filters[2 * k + 1] == o->EntitySubtype());
        if (!ok) return nullptr;
    }
    tag_t f = KBL::adoption_object(tag);
    if (!f) return nullptr;
    TRX::OM::Object* part = TAG_ask_pointer_of_tag(TAG_ask_pointer_of_tag(f)->OwningPart());
    if (IM_ask_im(part) && !KBL_ask_kz_classes_enabled(part)) return nullptr;
    return TAG_ask_pointer_of_tag(f);
}
