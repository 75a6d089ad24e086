// Physical materials and their assignment to objects.
#include "host/matl/matl.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/sf/cae_props.h"
#include "host/sm/sm.h"

namespace {

constexpr const char* kMatlExtraKey = "material";
constexpr int kMatlBadInput = 1765011;
constexpr int kMatlDuplicate = 1765027;
constexpr int kMatlBadName = 1765030;
constexpr size_t kMatlUnionDoubles = sizeof(ZY_SF_material_prop_u) / sizeof(double);
static_assert(sizeof(ZY_SF_material_prop_u) % sizeof(double) == 0, "the union is doubles only");

void matl_fill_unset(double* d, size_t n) {
    for (size_t i = 0; i < n; ++i) d[i] = ZY_SF_UNSET_VALUE;
}

// A curve copied from the caller's arrays (checked).
TRX::PhysMat::Curve matl_curve_of(int n, const double* x, const double* y) {
    if (n < 0 || n > 1000000 || (n > 0 && (!x || !y)))
        ERROR_raise(__FILE__, __LINE__, kMatlBadInput, "bad curve of %d points", n);
    TRX::PhysMat::Curve c;
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            ERROR_raise(__FILE__, __LINE__, kMatlBadInput, "a curve value is not finite");
        c.x.push_back(x[i]);
        c.y.push_back(y[i]);
    }
    return c;
}

// A curve handed out as two new host blocks (NULL for none).
void matl_curve_out(const TRX::PhysMat::Curve& c, int* n, double** x, double** y) {
    *n = static_cast<int>(c.x.size());
    *x = *y = nullptr;
    if (c.x.empty()) return;
    *x = static_cast<double*>(SM_alloc(c.x.size() * sizeof(double)));
    *y = static_cast<double*>(SM_alloc(c.y.size() * sizeof(double)));
    std::memcpy(*x, c.x.data(), c.x.size() * sizeof(double));
    std::memcpy(*y, c.y.data(), c.y.size() * sizeof(double));
}

void matl_put_curve(PART_STORE::Writer& out, const TRX::PhysMat::Curve& c) {
    out.PutI32(static_cast<int32_t>(c.x.size()));
    for (size_t i = 0; i < c.x.size(); ++i) {
        out.PutF64(c.x[i]);
        out.PutF64(c.y[i]);
    }
}
TRX::PhysMat::Curve matl_get_curve(PART_STORE::Reader& in) {
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 16) throw PART_STORE::Refused{PART_ERR_corrupt};
    TRX::PhysMat::Curve c;
    for (int32_t i = 0; i < n; ++i) {
        c.x.push_back(in.GetF64());
        c.y.push_back(in.GetF64());
    }
    return c;
}
void matl_put_doubles(PART_STORE::Writer& out, const double* d, size_t n) {
    for (size_t i = 0; i < n; ++i) out.PutF64(d[i]);
}
void matl_get_doubles(PART_STORE::Reader& in, double* d, size_t n) {
    for (size_t i = 0; i < n; ++i) d[i] = in.GetF64();
}

const bool matl_registered = [] {
    PART_STORE::RegisterClass(
        "PhysicalMaterial",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            const auto& m = static_cast<const TRX::PhysMat::PhysicalMaterial&>(o);
            out.PutI32(1);  // format of the payload
            out.PutString(m.text);
            out.PutString(m.text2);
            out.PutI32(m.type);
            out.PutI32(m.library);
            out.PutString(m.libref);
            out.PutI32(static_cast<int32_t>(kMatlUnionDoubles));
            matl_put_doubles(out, reinterpret_cast<const double*>(&m.props), kMatlUnionDoubles);
            out.PutBool(m.has_strength);
            matl_put_doubles(out, &m.strength.tensile_yield, 5);
            matl_put_curve(out, m.strength_curve);
            out.PutBool(m.has_formability);
            matl_put_doubles(out, &m.formability.strain_hardening_exponent, 2);
            matl_put_curve(out, m.formability_curve);
            out.PutBool(m.has_fatigue);
            matl_put_doubles(out, &m.fatigue.strength_coefficient, 5);
            matl_put_curve(out, m.fatigue_curve);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<TRX::PhysMat::PhysicalMaterial> m(new TRX::PhysMat::PhysicalMaterial);
            if (in.GetI32() != 1) throw PART_STORE::Refused{PART_ERR_corrupt};
            m->text = in.GetString();
            m->text2 = in.GetString();
            m->type = in.GetI32();
            m->library = in.GetI32();
            m->libref = in.GetString();
            if (static_cast<size_t>(in.GetI32()) != kMatlUnionDoubles) throw PART_STORE::Refused{PART_ERR_corrupt};
            matl_get_doubles(in, reinterpret_cast<double*>(&m->props), kMatlUnionDoubles);
            m->has_strength = in.GetBool();
            matl_get_doubles(in, &m->strength.tensile_yield, 5);
            m->strength_curve = matl_get_curve(in);
            m->has_formability = in.GetBool();
            matl_get_doubles(in, &m->formability.strain_hardening_exponent, 2);
            m->formability_curve = matl_get_curve(in);
            m->has_fatigue = in.GetBool();
            matl_get_doubles(in, &m->fatigue.strength_coefficient, 5);
            m->fatigue_curve = matl_get_curve(in);
            return m;
        });
    return true;
}();

TRX::PhysMat::PhysicalMaterial* matl_of(tag_t tag) {
    return tag ? OM_cast<TRX::PhysMat::PhysicalMaterial>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

tag_t matl_find_named(tag_t part, const std::string& name) {
    TRX::PhysMat::PhysicalMaterial* m =
        OM_find_in_part<TRX::PhysMat::PhysicalMaterial>(part, [&](const TRX::PhysMat::PhysicalMaterial& x) { return x.Name() == name; });
    return m ? m->Tag() : 0;
}

bool matl_valid_type(int type) { return type >= ZY_SF_MATERIAL_ISOTROPIC && type <= ZY_SF_MATERIAL_FLUID; }
bool matl_valid_library(int library) { return library >= ZY_SF_LIBRARY_NONE && library <= ZY_SF_LIBRARY_LINKED; }
bool matl_text_ok(const char* text) { return !text || std::strlen(text) <= ZY_SF_MATERIAL_TEXT_MAX; }

// The scalar values of a record kept, its arrays dropped.
template <class R>
R matl_scalars_of(const R& r) {
    R copy = r;
    copy.num_points = 0;
    return copy;
}

}  // namespace

// --- Types and records ---------------------------------------------------------

TRX::PhysMat::Data::Data() {
    SFMAT_init_matl_prop(&props);
    PHYS_MAT_init_strength_prop(&strength);
    PHYS_MAT_init_formability_prop(&formability);
    PHYS_MAT_init_fatigue_prop(&fatigue);
}

std::string TRX::PhysMat::Utils::GetTypeText(int type, bool upper) {
    static const char* const kUpper[] = {"ISOTROPIC", "ORTHOTROPIC", "ANISOTROPIC", "FLUID"};
    static const char* const kMixed[] = {"Isotropic", "Orthotropic", "Anisotropic", "Fluid"};
    if (!matl_valid_type(type)) return upper ? "UNKNOWN" : "Unknown";
    return (upper ? kUpper : kMixed)[type - 1];
}

int TRX::PhysMat::Utils::TypeOfText(const std::string& text) {
    std::string u;
    for (char c : text) u += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (int t = ZY_SF_MATERIAL_ISOTROPIC; t <= ZY_SF_MATERIAL_FLUID; ++t)
        if (GetTypeText(t, true) == u) return t;
    return 0;
}

void SFMAT_init_matl_prop(ZY_SF_material_prop_u* props) {
    if (props) matl_fill_unset(reinterpret_cast<double*>(props), kMatlUnionDoubles);
}
void SFMAT_free_matl_prop(ZY_SF_material_prop_u* props) { SFMAT_init_matl_prop(props); }

void PHYS_MAT_init_strength_prop(ZY_SF_material_strength_t* s) {
    if (!s) return;
    matl_fill_unset(&s->tensile_yield, 5);
    s->num_points = 0;
    s->temperatures = s->yield_strengths = nullptr;
}
void PHYS_MAT_free_strength_prop(ZY_SF_material_strength_t* s) {
    if (!s) return;
    SM_free(s->temperatures);
    SM_free(s->yield_strengths);
    PHYS_MAT_init_strength_prop(s);
}
void PHYS_MAT_init_formability_prop(ZY_SF_material_formability_t* f) {
    if (!f) return;
    matl_fill_unset(&f->strain_hardening_exponent, 2);
    f->num_points = 0;
    f->minor_strains = f->major_strains = nullptr;
}
void PHYS_MAT_free_formability_prop(ZY_SF_material_formability_t* f) {
    if (!f) return;
    SM_free(f->minor_strains);
    SM_free(f->major_strains);
    PHYS_MAT_init_formability_prop(f);
}
void PHYS_MAT_init_fatigue_prop(ZY_SF_material_fatigue_t* f) {
    if (!f) return;
    matl_fill_unset(&f->strength_coefficient, 5);
    f->num_points = 0;
    f->cycles = f->stresses = nullptr;
}
void PHYS_MAT_free_fatigue_prop(ZY_SF_material_fatigue_t* f) {
    if (!f) return;
    SM_free(f->cycles);
    SM_free(f->stresses);
    PHYS_MAT_init_fatigue_prop(f);
}

// --- Materials -------------------------------------------------------------------

TRX::PhysMat::PhysicalMaterial& PHYS_MAT_ask(tag_t material) {
    TRX::PhysMat::PhysicalMaterial* m = matl_of(material);
    if (!m) ERROR_raise(__FILE__, __LINE__, PHYS_MAT_ERR_not_material, "tag %u is no material", material);
    return *m;
}

bool PHYS_MAT_is_valid_name(const char* name) {
    if (!name) return false;
    const size_t n = std::strlen(name);
    if (n == 0 || n > ZY_SF_MATERIAL_NAME_MAX || name[0] == ' ' || name[n - 1] == ' ') return false;
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(name[i]) < 0x20 || name[i] == 0x7f) return false;
    return true;
}

int PHYS_MAT_create_in_part(tag_t part, const char* name, const char* text, const char* text2, int type,
                            const ZY_SF_material_prop_u* props, int library, const std::string& libref,
                            tag_t* material) {
    if (material) *material = 0;
    if (!PHYS_MAT_is_valid_name(name)) return PHYS_MAT_ERR_bad_name;
    if (!matl_valid_type(type) || !matl_valid_library(library)) return PHYS_MAT_ERR_bad_type;
    if (!props || !material || !matl_text_ok(text) || !matl_text_ok(text2)) return PHYS_MAT_ERR_bad_input;
    if (!part) return PHYS_MAT_ERR_create_failed;
    if (matl_find_named(part, name)) return PHYS_MAT_ERR_duplicate_name;
    auto* m = OM_create<TRX::PhysMat::PhysicalMaterial>(part);
    m->SetName(name);
    m->text = text ? text : "";
    m->text2 = text2 ? text2 : "";
    m->type = type;
    m->library = library;
    m->libref = libref;
    m->props = *props;
    *material = m->Tag();
    return 0;
}

int PHYS_MAT_create_material(const char* name, const char* text, const char* text2, int type,
                             const ZY_SF_material_prop_u* props, int library, tag_t* material) {
    return PHYS_MAT_create_in_part(CONTEXT_ask_work_part(), name, text, text2, type, props, library, std::string(),
                                   material);
}

tag_t PHYS_MAT_locate_material(const char* name, int) {
    return name ? matl_find_named(CONTEXT_ask_work_part(), name) : 0;
}

int PHYS_MAT_GetType(tag_t material) { return PHYS_MAT_ask(material).type; }

void PHYS_MAT_ask_material_props(tag_t material, char** name, char** text, char** text2, int* type,
                                 ZY_SF_material_prop_u* props, int* library) {
    const TRX::PhysMat::PhysicalMaterial& m = PHYS_MAT_ask(material);
    if (props) *props = m.props;
    if (type) *type = m.type;
    if (library) *library = m.library;
    if (name) *name = SM_string_copy(m.Name().c_str());
    if (text) *text = SM_string_copy(m.text.c_str());
    if (text2) *text2 = SM_string_copy(m.text2.c_str());
}

void PHYS_MAT_ask_strength_props(tag_t material, ZY_SF_material_strength_t* s) {
    const TRX::PhysMat::PhysicalMaterial& m = PHYS_MAT_ask(material);
    PHYS_MAT_init_strength_prop(s);
    if (!m.has_strength) return;
    *s = m.strength;
    matl_curve_out(m.strength_curve, &s->num_points, &s->temperatures, &s->yield_strengths);
}
void PHYS_MAT_ask_formability_props(tag_t material, ZY_SF_material_formability_t* f) {
    const TRX::PhysMat::PhysicalMaterial& m = PHYS_MAT_ask(material);
    PHYS_MAT_init_formability_prop(f);
    if (!m.has_formability) return;
    *f = m.formability;
    matl_curve_out(m.formability_curve, &f->num_points, &f->minor_strains, &f->major_strains);
}
void PHYS_MAT_ask_fatigue_props(tag_t material, ZY_SF_material_fatigue_t* f) {
    const TRX::PhysMat::PhysicalMaterial& m = PHYS_MAT_ask(material);
    PHYS_MAT_init_fatigue_prop(f);
    if (!m.has_fatigue) return;
    *f = m.fatigue;
    matl_curve_out(m.fatigue_curve, &f->num_points, &f->cycles, &f->stresses);
}

int PHYS_MAT_add_strength(const ZY_SF_material_strength_t* s, tag_t material) {
    TRX::PhysMat::PhysicalMaterial& m = PHYS_MAT_ask(material);
    if (!s) ERROR_raise(__FILE__, __LINE__, kMatlBadInput, "no strength record");
    TRX::PhysMat::Curve c = matl_curve_of(s->num_points, s->temperatures, s->yield_strengths);
    OM_note_modify(&m);
    m.has_strength = true;
    m.strength = matl_scalars_of(*s);
    m.strength.temperatures = m.strength.yield_strengths = nullptr;
    m.strength_curve = std::move(c);
    return 0;
}
int PHYS_MAT_add_fatigue(const ZY_SF_material_fatigue_t* f, tag_t material) {
    TRX::PhysMat::PhysicalMaterial& m = PHYS_MAT_ask(material);
    if (!f) ERROR_raise(__FILE__, __LINE__, kMatlBadInput, "no fatigue record");
    TRX::PhysMat::Curve c = matl_curve_of(f->num_points, f->cycles, f->stresses);
    OM_note_modify(&m);
    m.has_fatigue = true;
    m.fatigue = matl_scalars_of(*f);
    m.fatigue.cycles = m.fatigue.stresses = nullptr;
    m.fatigue_curve = std::move(c);
    return 0;
}

void PHYS_MAT_set_data(tag_t material, const TRX::PhysMat::Data& data) {
    TRX::PhysMat::PhysicalMaterial& m = PHYS_MAT_ask(material);
    OM_note_modify(&m);
    static_cast<TRX::PhysMat::Data&>(m) = data;
}

int PHYS_MAT_update_material(tag_t material, const char* name, const char* text, const char* text2,
                             const ZY_SF_material_prop_u* props, bool) {
    TRX::PhysMat::PhysicalMaterial& m = PHYS_MAT_ask(material);
    if (name && !PHYS_MAT_is_valid_name(name)) ERROR_raise(__FILE__, __LINE__, kMatlBadName, "bad name");
    if (name && m.Name() != name && matl_find_named(m.OwningPart(), name))
        ERROR_raise(__FILE__, __LINE__, kMatlDuplicate, "another material is named %s", name);
    if (!matl_text_ok(text) || !matl_text_ok(text2)) ERROR_raise(__FILE__, __LINE__, kMatlBadInput, "text too long");
    OM_note_modify(&m);
    if (name) m.SetName(name);
    if (text) m.text = text;
    if (text2) m.text2 = text2;
    if (props) m.props = *props;
    return 0;
}
int PHYS_MAT_update_strength(tag_t material, const ZY_SF_material_strength_t* s, bool) {
    return PHYS_MAT_add_strength(s, material);
}
int PHYS_MAT_update_fatigue(tag_t material, const ZY_SF_material_fatigue_t* f, bool) {
    return PHYS_MAT_add_fatigue(f, material);
}

// --- Assignment ------------------------------------------------------------------

tag_t MATL_ask_material(tag_t object) {
    const TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    const tag_t m = o ? SF__ask_ref_extra(*o, kMatlExtraKey) : 0;
    return matl_of(m) ? m : 0;
}

int MATL_set_material(tag_t object, tag_t material) {
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    TRX::PhysMat::PhysicalMaterial* m = matl_of(material);
    if (!o || !m || o == m || o->OwningPart() != m->OwningPart() || o->Tag() == o->OwningPart()) return 1;
    SF__set_ref_extra(*o, kMatlExtraKey, m);
    return 0;
}

void MATL_unset_material(tag_t object) {
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (!o) ERROR_raise(__FILE__, __LINE__, OM_ERR_deleted_tag, "no object %u", object);
    SF__set_ref_extra(*o, kMatlExtraKey, nullptr);
}

std::vector<tag_t> MATL_ask_objects_of_material(tag_t material) {
    std::vector<tag_t> out;
    TRX::PhysMat::PhysicalMaterial* m = matl_of(material);
    if (!m) return out;
    const std::string bytes = SF__ref_extra_bytes(m);
    for (tag_t t : OM_ask_part_objects(m->OwningPart())) {
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        const std::string* extra = o ? o->Extra(kMatlExtraKey) : nullptr;
        if (extra && *extra == bytes) out.push_back(t);
    }
    return out;
}
