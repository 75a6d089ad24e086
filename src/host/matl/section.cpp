// Beam sections, their links to objects, orientation vectors.
#include "host/matl/section.h"

#include <cmath>
#include <cstring>

#include "host/caegeom/caegeom.h"
#include "host/csys/csys.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/sf/cae_props.h"
#include "host/sf/mesh.h"

namespace {

constexpr double kSecPi = 3.14159265358979323846;
constexpr const char* kSecLinkKey = "section";
constexpr const char* kSecOrientKey = "orientation";

[[noreturn]] void sec_bad(const char* what) { ERROR_raise(__FILE__, __LINE__, 1765011, "beam section: %s", what); }

const bool sec_registered = [] {
    PART_STORE::RegisterClass(
        "BeamSection",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            const auto& s = static_cast<const TRX::CaeFem::BeamSection&>(o);
            out.PutI32(s.shape);
            out.PutI32(static_cast<int32_t>(s.dimensions.size()));
            for (double d : s.dimensions) out.PutF64(d);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<TRX::CaeFem::BeamSection> s(new TRX::CaeFem::BeamSection);
            s->shape = in.GetI32();
            const int32_t n = in.GetI32();
            if (n != SFSEC_dimension_count(s->shape)) throw PART_STORE::Refused{PART_ERR_corrupt};
            for (int32_t i = 0; i < n; ++i) s->dimensions.push_back(in.GetF64());
            try {
                s->properties = SFSEC_compute_properties(s->shape, s->dimensions);
            } catch (const std::exception&) {
                throw PART_STORE::Refused{PART_ERR_corrupt};
            }
            return s;
        });
    PART_STORE::RegisterClass(
        "AbsVector",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            const auto& v = static_cast<const TRX::CaeFem::AbsVector&>(o);
            for (double d : v.v) out.PutF64(d);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<TRX::CaeFem::AbsVector> v(new TRX::CaeFem::AbsVector);
            for (double& d : v->v) d = in.GetF64();
            return v;
        });
    return true;
}();

// The object that holds the host's link: a mesh's collector, else itself.
TRX::OM::Object* sec_holder(tag_t object) {
    const tag_t owner = SF_PROPS_owner_of(object);
    return TAG_ask_pointer_of_tag(owner ? owner : object);
}

tag_t sec_ref_of(tag_t object, const char* key) {
    const TRX::OM::Object* o = object ? sec_holder(object) : nullptr;
    return o ? SF__ask_ref_extra(*o, key) : 0;
}

void sec_set_ref(tag_t object, const char* key, tag_t target) {
    TRX::OM::Object* o = object ? sec_holder(object) : nullptr;
    TRX::OM::Object* t = target ? TAG_ask_pointer_of_tag(target) : nullptr;
    if (!o) ERROR_raise(__FILE__, __LINE__, OM_ERR_deleted_tag, "no object %u", object);
    if (t && t->OwningPart() != o->OwningPart()) ERROR_raise(__FILE__, __LINE__, 1765011, "objects of two parts");
    SF__set_ref_extra(*o, key, t);
}

bool sec_nonzero(const double v[3]) { return v && (v[0] != 0 || v[1] != 0 || v[2] != 0); }

}  // namespace

int SFSEC_dimension_count(int shape) {
    switch (shape) {
        case SFSEC_rod: return 1;
        case SFSEC_tube:
        case SFSEC_rectangle: return 2;
        case SFSEC_box: return 3;
        case SFSEC_i_beam: return 4;
        default: return 0;
    }
}

SFSEC_properties_s SFSEC_compute_properties(int shape, const std::vector<double>& d) {
    const int n = SFSEC_dimension_count(shape);
    if (n == 0) sec_bad("unknown shape");
    if (static_cast<int>(d.size()) != n) sec_bad("wrong number of dimensions");
    for (double x : d)
        if (!std::isfinite(x) || x <= 0) sec_bad("a dimension is not positive");
    SFSEC_properties_s p;
    switch (shape) {
        case SFSEC_rod:
        case SFSEC_tube: {
            const double D = d[0], di = shape == SFSEC_tube ? d[1] : 0;
            if (di >= D) sec_bad("the inner diameter is not below the outer");
            p.area = kSecPi * (D * D - di * di) / 4;
            p.iy = p.iz = kSecPi * (std::pow(D, 4) - std::pow(di, 4)) / 64;
            p.j = 2 * p.iy;
            break;
        }
        case SFSEC_rectangle: {
            const double b = d[0], h = d[1];
            const double a = std::max(b, h), c = std::min(b, h);
            p.area = b * h;
            p.iy = b * h * h * h / 12;
            p.iz = h * b * b * b / 12;
            p.j = a * c * c * c * (1.0 / 3 - 0.21 * (c / a) * (1 - std::pow(c / a, 4) / 12));
            break;
        }
        case SFSEC_box: {
            const double b = d[0], h = d[1], t = d[2];
            if (2 * t >= b || 2 * t >= h) sec_bad("the walls fill the box");
            const double bi = b - 2 * t, hi = h - 2 * t;
            p.area = b * h - bi * hi;
            p.iy = (b * h * h * h - bi * hi * hi * hi) / 12;
            p.iz = (h * b * b * b - hi * bi * bi * bi) / 12;
            p.j = 2 * t * (b - t) * (b - t) * (h - t) * (h - t) / (b + h - 2 * t);
            break;
        }
        default: {  // I
            const double h = d[0], b = d[1], tw = d[2], tf = d[3];
            if (2 * tf >= h || tw >= b) sec_bad("the flanges or the web fill the section");
            const double hw = h - 2 * tf;
            p.area = 2 * b * tf + hw * tw;
            p.iy = (b * h * h * h - (b - tw) * hw * hw * hw) / 12;
            p.iz = (2 * tf * b * b * b + hw * tw * tw * tw) / 12;
            p.j = (2 * b * tf * tf * tf + hw * tw * tw * tw) / 3;
            break;
        }
    }
    return p;
}

tag_t SFSEC_create_section(tag_t part, const std::string& name, int shape, const std::vector<double>& dimensions) {
    if (name.empty()) ERROR_raise(__FILE__, __LINE__, 1765030, "a section needs a name");
    const SFSEC_properties_s p = SFSEC_compute_properties(shape, dimensions);
    if (OM_find_in_part<TRX::CaeFem::BeamSection>(part, [&](const TRX::CaeFem::BeamSection& s) { return s.Name() == name; }))
        ERROR_raise(__FILE__, __LINE__, 1765027, "a section is named %s", name.c_str());
    auto* s = OM_create<TRX::CaeFem::BeamSection>(part);
    s->SetName(name);
    s->shape = shape;
    s->dimensions = dimensions;
    s->properties = p;
    return s->Tag();
}

const TRX::CaeFem::BeamSection& SFSEC_ask_section(tag_t section) {
    auto* s = section ? OM_cast<TRX::CaeFem::BeamSection>(TAG_ask_pointer_of_tag(section)) : nullptr;
    if (!s) ERROR_raise(__FILE__, __LINE__, 1765044, "tag %u is no section", section);
    return *s;
}

tag_t SFOM_locate_named_section(const TRX::UString& name) {
    const std::string utf8 = name.ToUtf8();
    auto* s = OM_find_in_part<TRX::CaeFem::BeamSection>(
        CONTEXT_ask_work_part(), [&](const TRX::CaeFem::BeamSection& x) { return x.Name() == utf8; });
    return s ? s->Tag() : 0;
}

tag_t SFSEC_locate_section(tag_t object) {
    const tag_t s = sec_ref_of(object, kSecLinkKey);
    return s && OM_cast<TRX::CaeFem::BeamSection>(TAG_ask_pointer_of_tag(s)) ? s : 0;
}

void SFOM_link_section(tag_t section, tag_t object) {
    const TRX::CaeFem::BeamSection& s = SFSEC_ask_section(section);
    TRX::OM::Object* holder = object ? sec_holder(object) : nullptr;
    if (!holder) ERROR_raise(__FILE__, __LINE__, OM_ERR_deleted_tag, "no object %u", object);
    if (holder->OwningPart() != s.OwningPart()) return;  // a section of another part is not linked
    sec_set_ref(object, kSecLinkKey, section);
}

void SFOM_unlink_section(tag_t section, tag_t object) {
    SFSEC_ask_section(section);
    if (!object || !sec_holder(object)) ERROR_raise(__FILE__, __LINE__, OM_ERR_deleted_tag, "no object %u", object);
    if (SFSEC_locate_section(object) == section) sec_set_ref(object, kSecLinkKey, 0);
}

tag_t SFSEC_create_orientation_vector(int, tag_t reference, const double point[3], const double vector_1[3],
                                      const double vector_2[3], int* status) {
    int local = 0;
    if (!status) status = &local;
    *status = 3;
    double v[3] = {0, 0, 0};
    TRX::OM::Object* ref = reference ? TAG_ask_pointer_of_tag(reference) : nullptr;
    if (reference && !ref) return 0;
    if (!ref) {
        const double* from = sec_nonzero(vector_1) ? vector_1 : sec_nonzero(vector_2) ? vector_2 : nullptr;
        *status = from == vector_1 && from ? 0 : 1;
        if (!from) return 0;
        std::memcpy(v, from, sizeof v);
    } else if (OM_cast<TRX::CAEGEOM_face>(ref)) {
        if (!point) return 0;
        double closest[3], uv[2], distance[1];
        int where[1];
        SFUTIL_face_closest_pt(reference, 1, TRX::Math::Point3{point[0], point[1], point[2]}, closest, uv, v,
                               distance, where, 1e-6);
        if (!sec_nonzero(v)) return 0;
        *status = 0;
    } else if (OM_cast<TRX::CAEGEOM_entity>(ref)) {
        *status = 2;
        return 0;
    } else if (auto* cs = OM_cast<TRX::CSYS::CoordinateSystem>(ref)) {
        auto* m = cs->matrix ? OM_cast<TRX::CSYS::Matrix>(TAG_ask_pointer_of_tag(cs->matrix)) : nullptr;
        if (!m) return 0;
        std::memcpy(v, m->m, sizeof v);
        *status = 0;
    } else {
        return 0;
    }
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) {
        *status = 3;
        return 0;
    }
    auto* vec = OM_create<TRX::CaeFem::AbsVector>(part);
    std::memcpy(vec->v, v, sizeof v);
    return vec->Tag();
}

void SFOM_replace_vector(tag_t object, tag_t vector) {
    if (!OM_cast<TRX::CaeFem::AbsVector>(TAG_ask_pointer_of_tag(vector)))
        ERROR_raise(__FILE__, __LINE__, OM_ERR_bad_object, "tag %u is no orientation vector", vector);
    sec_set_ref(object, kSecOrientKey, vector);
}

tag_t SFSEC_ask_orientation(tag_t object) { return sec_ref_of(object, kSecOrientKey); }

tag_t SF_TEST_create_beam_mesh(tag_t fem, unsigned values) {
    auto* recipe = OM_create<TRX::CaeMesh::Recipe>(fem);
    recipe->kind = 1;
    auto* collector = OM_create<TRX::CaeFem::ElemCollector>(fem);
    collector->recipe = recipe->Tag();
    recipe->collector = collector->Tag();
    const tag_t c = collector->Tag();
    if (values & 1) {
        SF_prop_entry e{"Section", "section", {}};
        e.value.kind = SF_PROP_section;
        SF_PROPS_set(c, e);
    }
    const char* const display[2] = {"Nonstructural Mass, End A", "Nonstructural Mass, End B"};
    const char* const neutral[2] = {"beam nonstructural mass, end a", "beam nonstructural mass, end b"};
    for (int end = 0; end < 2; ++end) {
        if (!(values & (2u << end))) continue;
        SF_prop_entry e{display[end], neutral[end], {}};
        e.value.kind = SF_PROP_scalar_exp;
        e.value.expression = EXP::create_system(fem, "0");
        SF_PROPS_set(c, e);
    }
    if (values & 8) {
        SF_prop_entry e{"Bar Nonstructural Mass", "bar nonstructural mass", {}};
        e.value.kind = SF_PROP_scalar;
        SF_PROPS_set(c, e);
    }
    return c;
}
