// Material libraries: the MatML and legacy formats, their iterators, and
// the retrieval interface "PhysicalMaterialCollection".
#include "host/matl/matl_lib.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "host/error/error.h"
#include "host/part/unjournalled.h"
#include "host/rtenv/rtenv.h"

namespace {

using TRX::MatlLib::LibMaterial;

const ERROR_code_text_s matl_lib_codes[] = {
    {PHYS_MAT_ERR_bad_name, "Invalid material name"},
    {PHYS_MAT_ERR_duplicate_name, "A material of that name exists"},
    {PHYS_MAT_ERR_bad_type, "Invalid material type"},
    {PHYS_MAT_ERR_bad_input, "Invalid material data"},
    {PHYS_MAT_ERR_create_failed, "The material could not be created"},
    {PHYS_MAT_ERR_library_unreadable, "The material library cannot be read"},
    {PHYS_MAT_ERR_library_malformed, "The material library is malformed"},
    {PHYS_MAT_ERR_library_too_large, "The material library is too large"},
    {PHYS_MAT_ERR_library_doctype, "The material library carries a document type declaration"},
    {0, nullptr},
};

[[noreturn]] void matl_lib_fail(int code, const std::string& what) {
    ERROR_register_decoder_fn(3940001, 20, ERROR_decode_in_table, matl_lib_codes);
    ERROR_raise(__FILE__, __LINE__, code, "%s", what.c_str());
}

// One property of a library material: a union field (for one type), a
// data value or a curve (`count` 0: value pairs).
struct MatlLibField {
    const char* name;
    int type;  // 0: any type (strength, formability, fatigue)
    size_t count;
    double* (*where)(LibMaterial&);
    TRX::PhysMat::Curve* (*curve)(LibMaterial&);
    bool LibMaterial::*has;
};

#define MATL_U(member) [](LibMaterial& m) -> double* { return reinterpret_cast<double*>(&m.props.member); }
#define MATL_D(member) [](LibMaterial& m) -> double* { return &m.member; }
constexpr int kMatlIso = ZY_SF_MATERIAL_ISOTROPIC, kMatlOrtho = ZY_SF_MATERIAL_ORTHOTROPIC,
              kMatlAniso = ZY_SF_MATERIAL_ANISOTROPIC, kMatlFluid = ZY_SF_MATERIAL_FLUID;
const MatlLibField matl_lib_fields[] = {
    {"Density", kMatlIso, 1, MATL_U(isotropic.density), nullptr, nullptr},
    {"YoungsModulus", kMatlIso, 1, MATL_U(isotropic.youngs_modulus), nullptr, nullptr},
    {"PoissonsRatio", kMatlIso, 1, MATL_U(isotropic.poissons_ratio), nullptr, nullptr},
    {"ShearModulus", kMatlIso, 1, MATL_U(isotropic.shear_modulus), nullptr, nullptr},
    {"ThermalExpansion", kMatlIso, 1, MATL_U(isotropic.thermal_expansion), nullptr, nullptr},
    {"ThermalConductivity", kMatlIso, 1, MATL_U(isotropic.thermal_conductivity), nullptr, nullptr},
    {"SpecificHeat", kMatlIso, 1, MATL_U(isotropic.specific_heat), nullptr, nullptr},
    {"ReferenceTemperature", kMatlIso, 1, MATL_U(isotropic.reference_temperature), nullptr, nullptr},
    {"Damping", kMatlIso, 1, MATL_U(isotropic.damping), nullptr, nullptr},
    {"Density", kMatlOrtho, 1, MATL_U(orthotropic.density), nullptr, nullptr},
    {"YoungsModulus", kMatlOrtho, 3, MATL_U(orthotropic.youngs_modulus), nullptr, nullptr},
    {"PoissonsRatio", kMatlOrtho, 3, MATL_U(orthotropic.poissons_ratio), nullptr, nullptr},
    {"ShearModulus", kMatlOrtho, 3, MATL_U(orthotropic.shear_modulus), nullptr, nullptr},
    {"ThermalExpansion", kMatlOrtho, 3, MATL_U(orthotropic.thermal_expansion), nullptr, nullptr},
    {"ThermalConductivity", kMatlOrtho, 3, MATL_U(orthotropic.thermal_conductivity), nullptr, nullptr},
    {"SpecificHeat", kMatlOrtho, 1, MATL_U(orthotropic.specific_heat), nullptr, nullptr},
    {"ReferenceTemperature", kMatlOrtho, 1, MATL_U(orthotropic.reference_temperature), nullptr, nullptr},
    {"Damping", kMatlOrtho, 1, MATL_U(orthotropic.damping), nullptr, nullptr},
    {"Density", kMatlAniso, 1, MATL_U(anisotropic.density), nullptr, nullptr},
    {"Stiffness", kMatlAniso, 21, MATL_U(anisotropic.stiffness), nullptr, nullptr},
    {"ThermalExpansion", kMatlAniso, 6, MATL_U(anisotropic.thermal_expansion), nullptr, nullptr},
    {"SpecificHeat", kMatlAniso, 1, MATL_U(anisotropic.specific_heat), nullptr, nullptr},
    {"ReferenceTemperature", kMatlAniso, 1, MATL_U(anisotropic.reference_temperature), nullptr, nullptr},
    {"Damping", kMatlAniso, 1, MATL_U(anisotropic.damping), nullptr, nullptr},
    {"Density", kMatlFluid, 1, MATL_U(fluid.density), nullptr, nullptr},
    {"BulkModulus", kMatlFluid, 1, MATL_U(fluid.bulk_modulus), nullptr, nullptr},
    {"DynamicViscosity", kMatlFluid, 1, MATL_U(fluid.dynamic_viscosity), nullptr, nullptr},
    {"SpeedOfSound", kMatlFluid, 1, MATL_U(fluid.speed_of_sound), nullptr, nullptr},
    {"ThermalConductivity", kMatlFluid, 1, MATL_U(fluid.thermal_conductivity), nullptr, nullptr},
    {"SpecificHeat", kMatlFluid, 1, MATL_U(fluid.specific_heat), nullptr, nullptr},
    {"ReferenceTemperature", kMatlFluid, 1, MATL_U(fluid.reference_temperature), nullptr, nullptr},
    {"TensileYield", 0, 1, MATL_D(strength.tensile_yield), nullptr, &LibMaterial::has_strength},
    {"TensileUltimate", 0, 1, MATL_D(strength.tensile_ultimate), nullptr, &LibMaterial::has_strength},
    {"CompressiveUltimate", 0, 1, MATL_D(strength.compressive_ultimate), nullptr, &LibMaterial::has_strength},
    {"ShearYield", 0, 1, MATL_D(strength.shear_yield), nullptr, &LibMaterial::has_strength},
    {"ShearUltimate", 0, 1, MATL_D(strength.shear_ultimate), nullptr, &LibMaterial::has_strength},
    {"YieldCurve", 0, 0, nullptr, [](LibMaterial& m) { return &m.strength_curve; }, &LibMaterial::has_strength},
    {"StrainHardeningExponent", 0, 1, MATL_D(formability.strain_hardening_exponent), nullptr,
     &LibMaterial::has_formability},
    {"StrengthCoefficient", 0, 1, MATL_D(formability.strength_coefficient), nullptr, &LibMaterial::has_formability},
    {"FormingLimitCurve", 0, 0, nullptr, [](LibMaterial& m) { return &m.formability_curve; },
     &LibMaterial::has_formability},
    {"FatigueStrengthCoefficient", 0, 1, MATL_D(fatigue.strength_coefficient), nullptr, &LibMaterial::has_fatigue},
    {"FatigueStrengthExponent", 0, 1, MATL_D(fatigue.strength_exponent), nullptr, &LibMaterial::has_fatigue},
    {"FatigueDuctilityCoefficient", 0, 1, MATL_D(fatigue.ductility_coefficient), nullptr, &LibMaterial::has_fatigue},
    {"FatigueDuctilityExponent", 0, 1, MATL_D(fatigue.ductility_exponent), nullptr, &LibMaterial::has_fatigue},
    {"EnduranceLimit", 0, 1, MATL_D(fatigue.endurance_limit), nullptr, &LibMaterial::has_fatigue},
    {"SNCurve", 0, 0, nullptr, [](LibMaterial& m) { return &m.fatigue_curve; }, &LibMaterial::has_fatigue},
};
#undef MATL_U
#undef MATL_D

// Numbers separated by commas or blanks; each must be whole and finite.
std::vector<double> matl_lib_numbers(const std::string& text, const std::string& where) {
    std::vector<double> out;
    std::string s = text;
    for (char& c : s)
        if (c == ',' || c == '\t' || c == '\n' || c == '\r') c = ' ';
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        errno = 0;
        const double v = std::strtod(word.c_str(), &end);
        if (end == word.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v))
            matl_lib_fail(PHYS_MAT_ERR_library_malformed, where + ": \"" + word + "\" is no number");
        out.push_back(v);
    }
    return out;
}

void matl_lib_apply(LibMaterial& m, const std::string& name, const std::vector<double>& values,
                    const std::string& where) {
    for (const MatlLibField& f : matl_lib_fields) {
        if (name != f.name || (f.type != 0 && f.type != m.type)) continue;
        if (f.curve) {
            if (values.empty() || values.size() % 2 != 0 || values.size() / 2 > MATL_LIB_max_curve_points)
                matl_lib_fail(PHYS_MAT_ERR_library_malformed, where + ": " + name + " needs value pairs");
            TRX::PhysMat::Curve* c = f.curve(m);
            c->x.clear();
            c->y.clear();
            for (size_t i = 0; i < values.size(); i += 2) {
                c->x.push_back(values[i]);
                c->y.push_back(values[i + 1]);
            }
        } else {
            if (values.size() != f.count)
                matl_lib_fail(PHYS_MAT_ERR_library_malformed, where + ": " + name + " needs " +
                                                                  std::to_string(f.count) + " values");
            double* d = f.where(m);
            for (size_t i = 0; i < f.count; ++i) d[i] = values[i];
        }
        if (f.has) m.*f.has = true;
        return;
    }
    matl_lib_fail(PHYS_MAT_ERR_library_malformed, where + ": no property " + name + " for this type");
}

void matl_lib_check_material(const LibMaterial& m, const std::string& where) {
    if (!PHYS_MAT_is_valid_name(m.name.c_str()))
        matl_lib_fail(PHYS_MAT_ERR_library_malformed, where + ": bad material name");
    if (m.libref.empty() || m.libref.size() > MATL_LIB_max_libref)
        matl_lib_fail(PHYS_MAT_ERR_library_malformed, where + ": bad library reference");
    if (m.text.size() > ZY_SF_MATERIAL_TEXT_MAX) matl_lib_fail(PHYS_MAT_ERR_library_malformed, where + ": text too long");
}

// The first folder's file of that name, read whole; false when none has it.
bool matl_lib_read_file(const char* leaf, std::string* text) {
    const std::string path = ENV_find_in_folders(ENV_absolute_folders("ZYHOST_MATERIAL_DIRS"), leaf, 64);
    if (path.empty()) return false;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) matl_lib_fail(PHYS_MAT_ERR_library_unreadable, path);
    if (static_cast<unsigned long long>(st.st_size) > MATL_LIB_max_file_bytes)
        matl_lib_fail(PHYS_MAT_ERR_library_too_large, path);
    std::ifstream in(path, std::ios::binary);
    in.imbue(std::locale::classic());
    if (!in) matl_lib_fail(PHYS_MAT_ERR_library_unreadable, path);
    std::ostringstream all;
    all.imbue(std::locale::classic());
    all << in.rdbuf();
    *text = all.str();
    if (text->size() > MATL_LIB_max_file_bytes) matl_lib_fail(PHYS_MAT_ERR_library_too_large, path);
    return true;
}

bool matl_lib_matches(const std::string& pattern, const std::string& value) {
    return fnmatch(pattern.c_str(), value.c_str(), 0) == 0;
}

// --- The retrieval interface -------------------------------------------------------

const LibMaterial* matl_lib_find(const std::vector<LibMaterial>& all, const std::string& libref) {
    for (const LibMaterial& m : all)
        if (m.libref == libref) return &m;
    return nullptr;
}

int matl_lib_retrieve(tag_t part, const char* libref, tag_t* material) {
    if (material) *material = 0;
    if (!libref || !material) return 1765011;
    std::vector<LibMaterial> lib;
    std::string text;
    const LibMaterial* found = nullptr;
    if (matl_lib_read_file("physical_materials.xml", &text)) {
        lib = TRX::MatlLib::ParseMatML(text);
        found = matl_lib_find(lib, libref);
    }
    if (!found && matl_lib_read_file("physical_materials.zml", &text)) {
        lib = TRX::MatlLib::ParseLegacy(text);
        found = matl_lib_find(lib, libref);
    }
    if (!found) return 0;
    tag_t made = 0;
    const int status = PHYS_MAT_create_in_part(part, found->name.c_str(), found->text.c_str(), "", found->type,
                                               &found->props, ZY_SF_LIBRARY_COPIED, found->libref, &made);
    if (status == PHYS_MAT_ERR_duplicate_name) return 1765027;
    if (status != 0) return 1765033;
    PHYS_MAT_set_data(made, *found);
    *material = made;
    return 0;
}

const PHYS_MAT_collection_interface_s matl_lib_collection{matl_lib_retrieve};

struct MatlLibRegistrar {
    MatlLibRegistrar() { JAM_register_unjournalled_interface("PhysicalMaterialCollection", &matl_lib_collection); }
} matl_lib_registrar;

}  // namespace

namespace TRX {
namespace MatlLib {

// MatML: MatML_Doc / Material / BulkDetails (Name, Class/Name, optional
// Specification, PropertyData property="id" / Data), and MatML_Doc /
// Metadata / PropertyDetails id="id" / Name.  The library reference is
// the name.
std::vector<LibMaterial> ParseMatML(const std::string& text) {
    // pugixml does not read a DTD; a document that declares one is refused
    // before it is parsed.
    pugi::xml_document doc;
    const pugi::xml_parse_result r =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype);
    if (!r) matl_lib_fail(PHYS_MAT_ERR_library_malformed, std::string("MatML: ") + r.description());
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype) matl_lib_fail(PHYS_MAT_ERR_library_doctype, "MatML: DOCTYPE");
    const pugi::xml_node root = doc.child("MatML_Doc");
    if (!root) matl_lib_fail(PHYS_MAT_ERR_library_malformed, "MatML: no MatML_Doc");
    std::map<std::string, std::string> property_names;
    for (pugi::xml_node d : root.child("Metadata").children("PropertyDetails"))
        property_names[d.attribute("id").value()] = d.child_value("Name");
    std::vector<LibMaterial> out;
    for (pugi::xml_node mat : root.children("Material")) {
        const pugi::xml_node bulk = mat.child("BulkDetails");
        LibMaterial m;
        m.name = bulk.child_value("Name");
        m.libref = m.name;
        m.text = bulk.child_value("Specification");
        const std::string where = "MatML material \"" + m.name + "\"";
        m.type = TRX::PhysMat::Utils::TypeOfText(bulk.child("Class").child_value("Name"));
        if (!m.type) matl_lib_fail(PHYS_MAT_ERR_library_malformed, where + ": unknown class");
        matl_lib_check_material(m, where);
        for (pugi::xml_node pd : bulk.children("PropertyData")) {
            auto it = property_names.find(pd.attribute("property").value());
            if (it == property_names.end())
                matl_lib_fail(PHYS_MAT_ERR_library_malformed, where + ": property without details");
            matl_lib_apply(m, it->second, matl_lib_numbers(pd.child_value("Data"), where), where);
        }
        out.push_back(std::move(m));
    }
    return out;
}

// The legacy library: see docs/host/matl.md, "Materials".
std::vector<LibMaterial> ParseLegacy(const std::string& text) {
    std::vector<LibMaterial> out;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::string line;
    size_t number = 0;
    bool header = false, open = false;
    LibMaterial m;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = "legacy library line " + std::to_string(number);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > MATL_LIB_max_line_bytes) matl_lib_fail(PHYS_MAT_ERR_library_malformed, where + ": too long");
        if (line.empty() || line[0] == '#') continue;
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (!header) {
            if (line != "ZYMATLIB 1") matl_lib_fail(PHYS_MAT_ERR_library_malformed, where + ": no header");
            header = true;
        } else if (key == "material") {
            if (open) matl_lib_fail(PHYS_MAT_ERR_library_malformed, where + ": material not ended");
            m = LibMaterial();
            m.type = 0;  // not given yet
            m.libref = rest;
            open = true;
        } else if (!open) {
            matl_lib_fail(PHYS_MAT_ERR_library_malformed, where + ": outside a material");
        } else if (key == "name") {
            m.name = rest;
        } else if (key == "type") {
            if (m.type) matl_lib_fail(PHYS_MAT_ERR_library_malformed, where + ": second type");
            m.type = TRX::PhysMat::Utils::TypeOfText(rest);
            if (!m.type) matl_lib_fail(PHYS_MAT_ERR_library_malformed, where + ": unknown type");
        } else if (key == "text") {
            m.text = rest;
        } else if (key == "end") {
            if (!rest.empty() || !m.type) matl_lib_fail(PHYS_MAT_ERR_library_malformed, where + ": bad end");
            matl_lib_check_material(m, where);
            out.push_back(std::move(m));
            open = false;
        } else {
            if (!m.type) matl_lib_fail(PHYS_MAT_ERR_library_malformed, where + ": property before type");
            matl_lib_apply(m, key, matl_lib_numbers(rest, where), where);
        }
    }
    if (!header || open) matl_lib_fail(PHYS_MAT_ERR_library_malformed, "legacy library: truncated");
    return out;
}

MatlLibIterator::MatlLibIterator(std::vector<LibMaterial> all, const std::string& libref_pattern,
                                 const std::string& type_pattern, const std::string& name_pattern)
    : all_(std::move(all)), p_libref_(libref_pattern), p_type_(type_pattern), p_name_(name_pattern) {}

const LibMaterial* MatlLibIterator::Seek(size_t from) {
    for (at_ = from; at_ < all_.size(); ++at_) {
        const LibMaterial& m = all_[at_];
        if (matl_lib_matches(p_libref_, m.libref) &&
            matl_lib_matches(p_type_, TRX::PhysMat::Utils::GetTypeText(m.type, true)) &&
            matl_lib_matches(p_name_, m.name))
            return &m;
    }
    return nullptr;
}
const LibMaterial* MatlLibIterator::First() { return Seek(0); }
const LibMaterial* MatlLibIterator::Next() { return at_ < all_.size() ? Seek(at_ + 1) : nullptr; }

std::unique_ptr<MatlLibIterator> MatlLibMgr::CreateXmlLibIterator(const char* p1, const char* p2, const char* p3) {
    std::string text;
    if (!matl_lib_read_file("physical_materials.xml", &text)) return nullptr;
    return std::unique_ptr<MatlLibIterator>(new MatlLibIterator(ParseMatML(text), p1, p2, p3));
}
std::unique_ptr<MatlLibIterator> MatlLibMgr::CreateLegacyLibIterator(const char* p1, const char* p2,
                                                                     const char* p3) {
    std::string text;
    if (!matl_lib_read_file("physical_materials.zml", &text)) return nullptr;
    return std::unique_ptr<MatlLibIterator>(new MatlLibIterator(ParseLegacy(text), p1, p2, p3));
}

}  // namespace MatlLib
}  // namespace TRX
