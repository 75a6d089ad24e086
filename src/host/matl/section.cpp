// Beam sections, their links to objects, orientation vectors.
#include "host/matl/section.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "host/caegeom/caegeom.h"
#include "host/csys/csys.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/kernel/topology.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/sf/cae_props.h"
#include "host/sf/mesh.h"
#include "host/sf/recipe.h"

namespace {

constexpr double kSecPi = 3.14159265358979323846;
constexpr const char* kSecLinkKey = "section";
constexpr const char* kSecOrientKey = "orientation";

[[noreturn]] void sec_bad(const char* what) { ERROR_raise(__FILE__, __LINE__, 1765011, "beam section: %s", what); }

// The shape's properties as reals 6 to 16 of a record say them.
void sec_properties_of_record(const SFSEC_record_s& r, SFSEC_properties_s* p) {
    auto v = [&](int i) { return r.reals[i] == SFSEC_unset ? 0.0 : r.reals[i]; };
    p->area = v(6);
    p->iy = v(7);
    p->iz = v(8);
    p->j = v(10);
    p->sy = v(11);
    p->sz = v(12);
}

const bool sec_registered = [] {
    PART_STORE::RegisterClass(
        "BeamSection",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            const auto& s = static_cast<const TRX::CaeFem::BeamSection&>(o);
            out.PutI32(s.shape);
            out.PutI32(static_cast<int32_t>(s.dimensions.size()));
            for (double d : s.dimensions) out.PutF64(d);
            out.PutBool(s.typed);  // older files end here
            if (!s.typed) return;
            const SFSEC_record_s& r = s.record;
            out.PutI32(r.type);
            for (double d : r.reals) out.PutF64(d);
            for (int i : r.ints) out.PutI32(i);
            for (double d : r.src) out.PutF64(d);
            for (double d : r.results) out.PutF64(d);
            out.PutBool(r.analysed);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<TRX::CaeFem::BeamSection> s(new TRX::CaeFem::BeamSection);
            s->shape = in.GetI32();
            const int32_t n = in.GetI32();
            if (n != SFSEC_dimension_count(s->shape)) throw PART_STORE::Refused{PART_ERR_corrupt};
            for (int32_t i = 0; i < n; ++i) s->dimensions.push_back(in.GetF64());
            s->typed = !in.AtEnd() && in.GetBool();
            if (s->typed) {
                SFSEC_record_s& r = s->record;
                r.type = in.GetI32();
                for (double& d : r.reals) d = in.GetF64();
                for (int& i : r.ints) i = in.GetI32();
                for (double& d : r.src) d = in.GetF64();
                for (double& d : r.results) d = in.GetF64();
                r.analysed = in.GetBool();
                if (r.type < 0 || r.type > 9) throw PART_STORE::Refused{PART_ERR_corrupt};
                sec_properties_of_record(r, &s->properties);
                return s;
            }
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
        case SFSEC_i_beam:
        case SFSEC_channel: return 4;
        case SFSEC_i_unequal: return 6;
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
        case SFSEC_channel: {  // web along z at y = 0, flanges along +y
            const double h = d[0], b = d[1], tw = d[2], tf = d[3];
            if (2 * tf >= h || tw >= b) sec_bad("the flanges or the web fill the section");
            const double hw = h - 2 * tf;
            p.area = 2 * b * tf + hw * tw;
            const double yc = (b * tf * b + hw * tw * tw / 2) / p.area;
            p.iy = (b * h * h * h - (b - tw) * hw * hw * hw) / 12;
            p.iz = 2 * (tf * b * b * b / 12 + b * tf * (b / 2 - yc) * (b / 2 - yc)) + hw * tw * tw * tw / 12 +
                   hw * tw * (tw / 2 - yc) * (tw / 2 - yc);
            p.j = (2 * b * tf * tf * tf + hw * tw * tw * tw) / 3;
            const double bm = b - tw / 2, hm = h - tf;
            const double e = 3 * bm * bm * tf / (6 * bm * tf + hm * tw);  // from the web's mid-line
            p.sy = tw / 2 - e - yc;
            break;
        }
        case SFSEC_i_unequal: {  // bottom flange at z = 0
            const double h = d[0], bt = d[1], bb = d[2], tw = d[3], tft = d[4], tfb = d[5];
            if (tft + tfb >= h || tw >= bt || tw >= bb) sec_bad("the flanges or the web fill the section");
            const double hw = h - tft - tfb;
            p.area = bt * tft + bb * tfb + hw * tw;
            const double zt = h - tft / 2, zb = tfb / 2, zw = tfb + hw / 2;
            const double zc = (bt * tft * zt + bb * tfb * zb + hw * tw * zw) / p.area;
            p.iy = bt * tft * tft * tft / 12 + bt * tft * (zt - zc) * (zt - zc) + bb * tfb * tfb * tfb / 12 +
                   bb * tfb * (zb - zc) * (zb - zc) + tw * hw * hw * hw / 12 + tw * hw * (zw - zc) * (zw - zc);
            p.iz = (tft * bt * bt * bt + tfb * bb * bb * bb + hw * tw * tw * tw) / 12;
            p.j = (bt * tft * tft * tft + bb * tfb * tfb * tfb + hw * tw * tw * tw) / 3;
            const double it = tft * bt * bt * bt, ib = tfb * bb * bb * bb;  // the flanges' own moments (x 12)
            p.sz = (it * zt + ib * zb) / (it + ib) - zc;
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

void SFSEC_add_beam_properties(tag_t c, unsigned values) {
    const tag_t fem = TAG_ask_pointer_of_tag(c)->OwningPart();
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
}

// --- Sections by type code ------------------------------------------------------

namespace {

// Where each type keeps its dimensions among the record's reals, and the
// shape that computes it (0: none).
struct SecType {
    int shape;
    std::vector<int> reals;
};
const SecType* sec_type(int type) {
    static const SecType table[] = {
        {SFSEC_box, {0, 1, 2}},         {SFSEC_rod, {5}},          {SFSEC_rectangle, {0, 1}},
        {SFSEC_i_beam, {0, 1, 2, 3}},   {SFSEC_channel, {0, 1, 2, 4}},
        {SFSEC_i_unequal, {0, 1, 2, 3, 4, 5}},                     {SFSEC_tube, {0, 1}},
    };
    return type >= 0 && type < 7 ? &table[type] : nullptr;
}

int sec_type_of_shape(int shape) {
    for (int t = 0; t < 7; ++t)
        if (sec_type(t)->shape == shape) return t;
    return -1;
}

double sec_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Analyses the planar CAE face a record of type 8 or 9 names (integer 17 or
// 18); false when it names none.
bool sec_analyse_face(SFSEC_record_s* r) {
    const tag_t face = static_cast<tag_t>(r->ints[r->type == 8 ? 17 : 18]);
    if (!face || !OM_cast<TRX::CAEGEOM_face>(TAG_ask_pointer_of_tag(face))) return false;
    const CAEGEOM_ref ref = CAEGEOM_ask_ref(face);
    const KN::SurfaceData s = KN::face_surface(ref.topology, ref.index);
    if (s.kind != KN::surface_plane) return false;
    const KN::FaceInertia f = KN::face_inertia(ref.topology, ref.index);
    if (!(f.area > 0)) return false;
    // The section's axes in the plane: y the first world axis not near the
    // normal, projected into the plane; z the normal crossed with y.
    double n[3] = {s.direction[0], s.direction[1], s.direction[2]};
    const double nl = std::sqrt(sec_dot(n, n));
    for (double& x : n) x /= nl;
    double y[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(n[k]) >= 0.9) continue;
        double a[3] = {0, 0, 0};
        a[k] = 1;
        const double d = sec_dot(a, n);
        for (int i = 0; i < 3; ++i) y[i] = a[i] - d * n[i];
        break;
    }
    const double yl = std::sqrt(sec_dot(y, y));
    for (double& x : y) x /= yl;
    const double z[3] = {n[1] * y[2] - n[2] * y[1], n[2] * y[0] - n[0] * y[2], n[0] * y[1] - n[1] * y[0]};
    // The matrix of inertia M about the centre gives the area's second
    // moment tensor S = (trace M / 2) 1 - M.
    const double* m = f.inertia;
    const double half = (m[0] + m[4] + m[8]) / 2;
    auto second = [&](const double a[3], const double b[3]) {
        double v = half * sec_dot(a, b);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) v -= a[i] * m[3 * i + j] * b[j];
        return v;
    };
    const double iy = second(z, z), iz = second(y, y), iyz = second(y, z);
    double j = 0;
    if (r->type == 9) {
        j = f.area * f.area * f.area * f.area / (4 * kSecPi * kSecPi * (iy + iz));  // Saint-Venant
    } else if (f.holes > 0) {
        // Closed thin wall (Bredt): mean wall length, thickness, enclosed mid-line area.
        const double lm = (f.outer_length + f.inner_length) / 2, t = f.area / lm;
        const double am = f.enclosed_area - f.area / 2;
        j = 4 * am * am * t / lm;
    } else {
        // Open thin wall: a strip of half the perimeter.
        const double l = f.outer_length / 2, t = f.area / l;
        j = l * t * t * t / 3;
    }
    r->reals[6] = f.area;
    r->reals[7] = iy;
    r->reals[8] = iz;
    r->reals[9] = iyz;
    r->reals[10] = j;
    r->reals[11] = 0;  // the shear centre is taken at the centroid
    r->reals[12] = 0;
    const double mean = (iy + iz) / 2, diff = (iy - iz) / 2, radius = std::sqrt(diff * diff + iyz * iyz);
    r->results[0] = 0.5 * std::atan2(-2 * iyz, iy - iz);  // angle of the first principal axis
    r->results[1] = mean + radius;
    r->results[2] = mean - radius;
    r->results[3] = sec_dot(f.centre, y);
    r->results[4] = sec_dot(f.centre, z);
    r->results[5] = r->results[3];
    r->results[6] = r->results[4];
    r->analysed = true;
    return true;
}

// Gives a section a record (computed); shape sections of types 0 to 6 keep
// their shape and dimensions in step.
// The values of a record's dimensions: the type's dimensions (types 0 to
// 6), the properties given (type 7, those set), none for the analyses.
std::vector<double> sec_dimension_values(const TRX::CaeFem::BeamSection& s) {
    if (s.record.type != 7) return s.dimensions;
    std::vector<double> out;
    for (int i = 6; i < SFSEC_real_count; ++i)
        if (s.record.reals[i] != SFSEC_unset) out.push_back(s.record.reals[i]);
    return out;
}

std::string sec_dimension_key(size_t i) { return "dimension " + std::to_string(i + 1); }

std::string sec_number_text(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// The section's dimension expressions follow its dimensions: those linked
// take the new values when there are as many, else new expressions of the
// section's part replace them.
void sec_link_dimensions(TRX::CaeFem::BeamSection* s) {
    const std::vector<double> values = sec_dimension_values(*s);
    const std::vector<tag_t> linked = SFSEC_get_section_dim_properties(s->Tag());
    if (linked.size() == values.size()) {
        for (size_t i = 0; i < values.size(); ++i)
            EXP_edit_exp(s->OwningPart(), linked[i], TRX::UString::FromUtf8(sec_number_text(values[i]).c_str()));
        return;
    }
    std::vector<tag_t> made;
    for (double v : values) made.push_back(EXP::create_system(s->OwningPart(), sec_number_text(v)));
    SFSEC_set_dimension_expressions(s->Tag(), made);
    for (tag_t e : linked) EXP_delete_exp(e);
}

void sec_give_record(TRX::CaeFem::BeamSection* s, SFSEC_record_s r) {
    SFSEC_compute_record(&r);
    OM_note_modify(s);
    s->typed = true;
    s->record = r;
    const SecType* t = sec_type(r.type);
    s->shape = t ? t->shape : 0;
    s->dimensions.clear();
    if (t)
        for (int i : t->reals) s->dimensions.push_back(r.reals[i]);
    sec_properties_of_record(r, &s->properties);
    sec_link_dimensions(s);
}

}  // namespace

void SFSEC_compute_record(SFSEC_record_s* r) {
    for (double& x : r->results) x = 0;
    r->analysed = false;
    if (r->type == 7) {
        for (int i = 6; i <= 10; ++i)
            if (r->reals[i] == SFSEC_unset || !std::isfinite(r->reals[i])) sec_bad("a property is not given");
        return;
    }
    if (r->type == 8 || r->type == 9) {
        sec_analyse_face(r);
        return;
    }
    const SecType* t = sec_type(r->type);
    if (!t) sec_bad("unknown section type");
    std::vector<double> dims;
    for (int i : t->reals) dims.push_back(r->reals[i]);
    const SFSEC_properties_s p = SFSEC_compute_properties(t->shape, dims);
    r->reals[6] = p.area;
    r->reals[7] = p.iy;
    r->reals[8] = p.iz;
    r->reals[9] = 0;  // the shapes are symmetric about y or z
    r->reals[10] = p.j;
    r->reals[11] = p.sy;
    r->reals[12] = p.sz;
}

int SFSEC_create_section(int type, const char* name, const SFSEC_record_s& record, tag_t* section) {
    *section = 0;
    const tag_t part = CONTEXT_ask_work_part();
    if (!name || !*name) return 1765030;
    if (OM_find_in_part<TRX::CaeFem::BeamSection>(part, [&](const TRX::CaeFem::BeamSection& s) { return s.Name() == name; }))
        return 1765027;
    SFSEC_record_s r = record;
    r.type = type;
    SFSEC_compute_record(&r);  // raises before anything is made
    auto* s = OM_create<TRX::CaeFem::BeamSection>(part);
    s->SetName(name);
    sec_give_record(s, r);
    *section = s->Tag();
    return 0;
}

SFSEC_record_s SFSEC_ask_record(tag_t section) {
    const TRX::CaeFem::BeamSection& s = SFSEC_ask_section(section);
    if (s.typed) return s.record;
    SFSEC_record_s r;
    r.type = sec_type_of_shape(s.shape);
    const SecType* t = sec_type(r.type);
    for (size_t i = 0; t && i < t->reals.size() && i < s.dimensions.size(); ++i) r.reals[t->reals[i]] = s.dimensions[i];
    SFSEC_compute_record(&r);
    return r;
}

int SFSEC_update_section(tag_t section, int* type, const char* name, const SFSEC_record_s* record) {
    auto* s = section ? OM_cast<TRX::CaeFem::BeamSection>(TAG_ask_pointer_of_tag(section)) : nullptr;
    if (!s) return 1765044;
    SFSEC_record_s r = record ? *record : SFSEC_ask_record(section);
    r.type = *type;
    SFSEC_compute_record(&r);
    if (name) {
        if (!*name) return 1765030;
        if (s->Name() != name && OM_find_in_part<TRX::CaeFem::BeamSection>(
                                     s->OwningPart(), [&](const TRX::CaeFem::BeamSection& o) { return o.Name() == name; }))
            return 1765027;
        if (s->Name() != name) {
            OM_note_modify(s);
            s->SetName(name);
        }
    }
    sec_give_record(s, r);
    *type = r.type;
    return 0;
}

int SFSEC_apply_offsets(const char* y, const char* z, tag_t mesh) {
    SF_prop_entry e;
    if (!SF_PROPS_find(mesh, "section", &e) || e.value.kind != SF_PROP_section) return 1765004;
    const tag_t part = TAG_ask_pointer_of_tag(SF_PROPS_owner_of(mesh))->OwningPart();
    const char* const texts[2] = {y && *y ? y : "0", z && *z ? z : "0"};
    tag_t* const held[2] = {&e.value.offset_y, &e.value.offset_z};
    std::vector<tag_t> made;
    try {
        for (int k = 0; k < 2; ++k) {
            if (*held[k] && TAG_ask_pointer_of_tag(*held[k])) {
                EXP::edit(*held[k], texts[k]);
            } else {
                *held[k] = EXP::create_system(part, texts[k]);
                made.push_back(*held[k]);
            }
        }
    } catch (...) {
        for (tag_t t : made) EXP::remove(t);  // no expression left that nothing holds
        throw;
    }
    if (!made.empty()) SF_PROPS_set_value(mesh, "section", e.value);
    return 0;
}

int SFSEC_apply_offsets(const char* y, const char* z, int count, const tag_t* meshes) {
    int result = 0;
    for (int i = 0; i < count && result == 0; ++i)
        result = meshes[i] == 0 ? 1765043 : SFSEC_apply_offsets(y, z, meshes[i]);
    return result;
}

int SFSEC_early_dimension_count(int type) {
    // The earliest level's dimension property ids by section type: 0 and 2
    // -123, -124, -125; 1 -128, -125; 3 -123 to -126; 4 -123, -124, -125,
    // -127; 5 -128; 6 -123, -124; 7 -60 to -64 and -70.  Each id names the
    // section's dimension expression at its place in its list.
    static const int kCount[8] = {3, 2, 3, 4, 4, 1, 2, 6};
    return type >= 0 && type < 8 ? kCount[type] : -1;
}

void SFSEC_get_yz_offsets(tag_t mesh, double* y, double* z) {
    *y = *z = 0;
    SF_prop_entry e;
    if (!SF_PROPS_find(mesh, "section", &e) || e.value.kind != SF_PROP_section) return;
    if (e.value.offset_y && EXP_ask_value_of_exp_tag(e.value.offset_y, y) != 0) *y = 0;
    if (e.value.offset_z && EXP_ask_value_of_exp_tag(e.value.offset_z, z) != 0) *z = 0;
}

// --- Section data of beam meshes ----------------------------------------------------

std::vector<tag_t> SFSEC_get_section_dim_properties(tag_t section) {
    const TRX::CaeFem::BeamSection& s = SFSEC_ask_section(section);
    std::vector<tag_t> out;
    for (size_t i = 0;; ++i) {
        const tag_t e = SF__ask_ref_extra(s, sec_dimension_key(i).c_str());
        if (!e) break;
        out.push_back(e);
    }
    return out;
}

void SFSEC_set_dimension_expressions(tag_t section, const std::vector<tag_t>& expressions) {
    const size_t old = SFSEC_get_section_dim_properties(section).size();
    for (size_t i = 0; i < std::max(old, expressions.size()); ++i)
        sec_set_ref(section, sec_dimension_key(i).c_str(), i < expressions.size() ? expressions[i] : 0);
}

bool SFSEC_ask_real_property(tag_t section, const char* name, double* value) {
    const auto* s = OM_cast<TRX::CaeFem::BeamSection>(TAG_ask_pointer_of_tag(section));
    if (!s || !name || std::strcmp(name, "section type") != 0) return false;
    *value = s->typed ? s->record.type : sec_type_of_shape(s->shape);
    return true;
}

void SFOM_locate_sections(tag_t mesh, std::vector<tag_t>* holders, std::vector<tag_t>* geometries) {
    holders->clear();
    geometries->clear();
    HOST__check_fault("SFOM_locate_sections");
    const tag_t collector = SF_PROPS_owner_of(mesh);
    if (!collector) return;
    tag_t own = 0;
    SF_prop_entry e;
    if (SF_PROPS_find(collector, "section", &e) && e.value.kind == SF_PROP_section) own = e.value.section;
    if (!own) own = SFSEC_locate_section(collector);
    const auto* c = OM_cast<TRX::CaeFem::ElemCollector>(TAG_ask_pointer_of_tag(collector));
    const auto* r = c ? OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(c->recipe)) : nullptr;
    if (!r || r->geometry.empty()) {
        if (own) {
            holders->push_back(own);
            geometries->push_back(0);
        }
        return;
    }
    for (tag_t g : r->geometry) {
        const tag_t own_of_g = TAG_ask_pointer_of_tag(g) ? SFSEC_locate_section(g) : 0;
        const tag_t s = own_of_g ? own_of_g : own;
        if (!s) continue;
        holders->push_back(s);
        geometries->push_back(g);
    }
}

