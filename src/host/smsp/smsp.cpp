#include "host/smsp/smsp.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/csys/csys.h"
#include "host/error/error.h"
#include "host/kbl/product_classes.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/sm/sm.h"

using namespace TRX;

namespace {

// --- The kinds ----------------------------------------------------------------------

struct SmspValueSpec {
    const char* title;
    int kind;
};

// What an attribute of a host kind holds when it is made.
struct SmspKindSpec {
    int kind;
    std::vector<SmspValueSpec> values;
    std::vector<const char*> lines;
    unsigned mask;
};

std::vector<SmspValueSpec> smsp_join(std::initializer_list<std::vector<SmspValueSpec>> parts) {
    std::vector<SmspValueSpec> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<SmspKindSpec>& smsp_kinds() {
    static const std::vector<SmspKindSpec>* kinds = [] {
        const std::vector<SmspValueSpec> categorised = {
            {"category", SMSP_VAL_choice}, {"identifier", SMSP_VAL_choice}, {"revision", SMSP_VAL_text}};
        std::vector<SmspValueSpec> coord = categorised;
        static const char* const coord_titles[] = {
            "prefix x", "suffix x", "prefix y", "suffix y", "prefix z", "suffix z", "prefix i", "suffix i",
            "prefix j", "suffix j", "prefix k", "suffix k", "prefix label", "suffix label", "prefix level",
            "suffix level"};
        for (const char* t : coord_titles) coord.push_back({t, SMSP_VAL_text});
        const std::vector<SmspValueSpec> base = {
            {"Number_Of_Teeth", SMSP_VAL_integer}, {"External", SMSP_VAL_integer},
            {"Pitch_Diameter", SMSP_VAL_real},     {"Base_Diameter", SMSP_VAL_real},
            {"Major_Diameter", SMSP_VAL_real},     {"Minor_Diameter", SMSP_VAL_real}};
        const std::vector<SmspValueSpec> gear = {
            {"Thickness_Width", SMSP_VAL_real}, {"Measurement_Over_Two_Ball", SMSP_VAL_real},
            {"Ball_Diameter", SMSP_VAL_real}};
        const std::vector<SmspValueSpec> spline = {
            {"Minimum_Form_Diameter", SMSP_VAL_real},
            {"Maximum_Form_Diameter", SMSP_VAL_real},
            {"Minimum_Effective_Thickness_Width", SMSP_VAL_real},
            {"Maximum_Effective_Thickness_Width", SMSP_VAL_real},
            {"Minimum_Actual_Thickness_Width", SMSP_VAL_real},
            {"Maximum_Actual_Thickness_Width", SMSP_VAL_real},
            {"Measurement_Over_Two_Pins", SMSP_VAL_real},
            {"Pin_Diameter", SMSP_VAL_real}};
        const std::vector<SmspValueSpec> ident_text = {{"identifier", SMSP_VAL_choice}};
        const unsigned gears = 0x000F;  // bodies, faces, edges
        auto* k = new std::vector<SmspKindSpec>{
            {0, {{"text 1", SMSP_VAL_text}, {"text 2", SMSP_VAL_text}}, {}, SMSP_GEOM_all},
            {1,
             {{"string", SMSP_VAL_text},
              {"choice", SMSP_VAL_choice},
              {"integer", SMSP_VAL_integer},
              {"real", SMSP_VAL_real},
              {"note", SMSP_VAL_note}},
             {},
             SMSP_GEOM_all},
            {2, {{"integer", SMSP_VAL_integer}, {"real", SMSP_VAL_real}}, {}, SMSP_GEOM_all},
            {3, {{"note", SMSP_VAL_note}}, {}, SMSP_GEOM_all},
            {4, {{"note", SMSP_VAL_note}}, {}, SMSP_GEOM_all},
            {5,
             {{"company name", SMSP_VAL_text}, {"division / site", SMSP_VAL_text}, {"cage code", SMSP_VAL_text}},
             {"company address"},
             SMSP_GEOM_all},
            {6, {{"identifier", SMSP_VAL_choice}, {"revision", SMSP_VAL_text}}, {"nomenclature", "user field"},
             SMSP_GEOM_all},
            {7, {{"identifier", SMSP_VAL_choice}, {"revision", SMSP_VAL_text}}, {"nomenclature", "user field"},
             SMSP_GEOM_all},
            {8,
             {{"identifier", SMSP_VAL_text},
              {"revision", SMSP_VAL_text},
              {"item name", SMSP_VAL_choice},
              {"item name modifier", SMSP_VAL_choice},
              {"descriptive modifier", SMSP_VAL_choice}},
             {},
             SMSP_GEOM_all},
            {9,
             {{"standard", SMSP_VAL_choice}, {"symbol type", SMSP_VAL_choice}, {"a1", SMSP_VAL_text},
              {"a2", SMSP_VAL_text}, {"b", SMSP_VAL_text}, {"c", SMSP_VAL_text}, {"d", SMSP_VAL_text},
              {"e", SMSP_VAL_text}, {"f1", SMSP_VAL_text}, {"f2", SMSP_VAL_text}},
             {},
             0x0FFC},
            {10, categorised, {"text"}, SMSP_GEOM_all},
            {11, categorised, {"text"}, SMSP_GEOM_all},
            {12, smsp_join({categorised, {{"balloon text", SMSP_VAL_text}}}), {"text"}, 0x0FFC},
            {13, coord, {}, 0x0024},  // faces and points
            {14,
             {{"locator type", SMSP_VAL_choice}, {"locator letter", SMSP_VAL_choice},
              {"coordinate plane", SMSP_VAL_choice}, {"part number", SMSP_VAL_text}, {"note text", SMSP_VAL_text},
              {"hot spot", SMSP_VAL_text}, {"func subscript", SMSP_VAL_text}},
             {},
             0x003C},
            {15, ident_text, {"text"}, SMSP_GEOM_all},
            {16, ident_text, {"text"}, SMSP_GEOM_all},
            {17, ident_text, {"text"}, SMSP_GEOM_all},
            {18, ident_text, {"text"}, SMSP_GEOM_all},
            {19, smsp_join({base, spline, {{"Pressure_Angle", SMSP_VAL_real}}}), {}, gears},
            {20, smsp_join({base, spline, {{"Tooth_Profile_Angle", SMSP_VAL_real}}}), {}, gears},
            {21, smsp_join({base, gear, {{"Pressure_Angle", SMSP_VAL_real}, {"Module", SMSP_VAL_real}}}), {}, gears},
            {22,
             smsp_join({base, gear,
                        {{"Normal_Pressure_Angle", SMSP_VAL_real},
                         {"Normal_Module", SMSP_VAL_real},
                         {"Helix_Angle", SMSP_VAL_real},
                         {"Hand", SMSP_VAL_integer},
                         {"Lead", SMSP_VAL_real}}}),
             {},
             gears},
        };
        return k;
    }();
    return *kinds;
}

const SmspKindSpec* smsp_kind(int kind) {
    for (const SmspKindSpec& k : smsp_kinds())
        if (k.kind == kind) return &k;
    return nullptr;
}

bool smsp_same(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The choice lists, by title.
std::vector<std::string> smsp_choices(int kind, const std::string& title) {
    if (smsp_same(title, "identifier"))
        return {"Part Number", "Drawing Number", "Model Number", "Specification Number"};
    if (smsp_same(title, "category")) return {"General", "Manufacturing", "Inspection", "Assembly"};
    if (smsp_same(title, "choice")) return {"one", "two", "three"};
    if (smsp_same(title, "item name") || smsp_same(title, "item name modifier") ||
        smsp_same(title, "descriptive modifier"))
        return {"None", "Primary", "Secondary"};
    if (smsp_same(title, "standard"))
        return {"ANSI", "ISO 1992", "JIS", "DIN 1992", "ISO 2002", "DIN 2002", "GB", "ESKD"};
    if (smsp_same(title, "symbol type"))
        return {"Basic", "BasicProhibited", "BasicRequired", "Modifier", "ModifierProhibited",
                "ModifierRequired", "ModifierAllAround", "ModifierAllAroundProhibited", "ModifierAllAroundRequired"};
    if (smsp_same(title, "locator type")) return {"Hole", "Pin", "Slot"};
    if (smsp_same(title, "locator letter")) return {"A", "B", "C", "D"};
    if (smsp_same(title, "coordinate plane")) return {"XY", "YZ", "ZX"};
    (void)kind;
    return {};
}

std::unique_ptr<SMSP_ATT> smsp_new_attribute(int kind) {
    switch (kind) {
        case 0: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_user_text);
        case 1: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_user_data);
        case 2: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_user_numbers);
        case 3: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_user_note);
        case 4: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_legacy_note);
        case 5: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_company);
        case 6: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_part_ident);
        case 7: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_document_ident);
        case 8: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_item_name);
        case 9: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_symbol);
        case 10: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_general_note);
        case 11: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_spec_note);
        case 12: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_balloon);
        case 13: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_coord_note);
        case 14: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_locator);
        case 15: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_material_spec);
        case 16: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_process_spec);
        case 17: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_part_spec);
        case 18: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_safety_note);
        case 19: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_involute_spline);
        case 20: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_str_spline);
        case 21: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_spur_gear);
        case 22: return std::unique_ptr<SMSP_ATT>(new SMSP_ATT_helical_gear);
        default: return nullptr;
    }
}

tag_t smsp_make_value(tag_t part, const std::string& title, int kind) {
    SMSP_VAL* v = OM_create<SMSP_VAL>(part);
    v->title = title;
    v->kind = kind;
    return v->Tag();
}

tag_t smsp_make_attribute(tag_t part, int kind, const std::string& class_name) {
    const SmspKindSpec* spec = smsp_kind(kind);
    std::unique_ptr<SMSP_ATT> a = smsp_new_attribute(kind);
    if (!spec || !a) ERROR_raise("smsp", __LINE__, SMSP_ERR_not_attribute_class, "no attribute kind %d", kind);
    a->kind = kind;
    a->class_name = class_name;
    for (const char* t : spec->lines) a->lines.push_back({t, {}});
    SMSP_ATT* raw = a.get();
    tag_t tag = OM_add_object(std::move(a), part);
    for (const SmspValueSpec& v : spec->values) raw->values.push_back(smsp_make_value(part, v.title, v.kind));
    return tag;
}

template <class T>
T* smsp_checked(tag_t tag, const char* what) {
    T* o = OM_cast<T>(TAG_ask_pointer_of_tag(tag));
    if (!o) ERROR_raise("smsp", __LINE__, SMSP_ERR_not_object, "tag %u is not a %s", tag, what);
    return o;
}

std::vector<tag_t> smsp_live(const std::vector<tag_t>& tags) {
    std::vector<tag_t> out;
    for (tag_t t : tags)
        if (TAG_ask_pointer_of_tag(t)) out.push_back(t);
    return out;
}

// --- Storage --------------------------------------------------------------------------

void smsp_put_tags(PART_STORE::Writer& out, const std::vector<tag_t>& tags) {
    std::vector<tag_t> live = smsp_live(tags);
    out.PutI32(static_cast<int32_t>(live.size()));
    for (tag_t t : live) out.PutRef(t);
}

int32_t smsp_count(PART_STORE::Reader& in) {
    int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining()) throw std::runtime_error("product data count out of range");
    return n;
}

std::vector<uint64_t> smsp_get_pids(PART_STORE::Reader& in) {
    std::vector<uint64_t> out(static_cast<size_t>(smsp_count(in)));
    for (uint64_t& p : out) p = in.GetRef();
    return out;
}

void smsp_resolve_pids(std::vector<uint64_t>& pids, std::vector<tag_t>& tags, const PART_STORE::PidMap& map) {
    tags.clear();
    for (uint64_t p : pids)
        if (tag_t t = map.TagOf(p)) tags.push_back(t);
    pids.clear();
}

void smsp_write_modifier_holder(const SMRT_MODEL_attributes& h, PART_STORE::Writer& out) {
    smsp_put_tags(out, h.modifiers);
}

void smsp_write_attribute(const OM::Object& o, PART_STORE::Writer& out) {
    const auto& a = static_cast<const SMSP_ATT&>(o);
    out.PutI32(1);  // payload version
    out.PutI32(a.kind);
    for (const std::string& t : a.texts) out.PutString(t);
    out.PutString(a.class_name);
    smsp_write_modifier_holder(a, out);
    smsp_put_tags(out, a.values);
    out.PutI32(static_cast<int32_t>(a.lines.size()));
    for (const SMSP_lines& l : a.lines) {
        out.PutString(l.title);
        out.PutI32(static_cast<int32_t>(l.lines.size()));
        for (const std::string& s : l.lines) out.PutString(s);
    }
    out.PutI32(a.axes_on);
}

std::unique_ptr<OM::Object> smsp_read_attribute(PART_STORE::Reader& in) {
    if (in.GetI32() != 1) throw std::runtime_error("product attribute of an unknown version");
    int kind = in.GetI32();
    std::unique_ptr<SMSP_ATT> a = smsp_new_attribute(kind);
    if (!a) throw std::runtime_error("product attribute of an unknown kind");
    a->kind = kind;
    for (std::string& t : a->texts) t = in.GetString();
    a->class_name = in.GetString();
    a->modifier_pids = smsp_get_pids(in);
    a->value_pids = smsp_get_pids(in);
    int32_t n = smsp_count(in);
    for (int32_t i = 0; i < n; ++i) {
        SMSP_lines l;
        l.title = in.GetString();
        int32_t m = smsp_count(in);
        for (int32_t j = 0; j < m; ++j) l.lines.push_back(in.GetString());
        a->lines.push_back(std::move(l));
    }
    a->axes_on = in.GetI32();
    return a;
}

void smsp_resolve_attribute(OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& a = static_cast<SMSP_ATT&>(o);
    smsp_resolve_pids(a.modifier_pids, a.modifiers, pids);
    smsp_resolve_pids(a.value_pids, a.values, pids);
}

void smsp_write_value(const OM::Object& o, PART_STORE::Writer& out) {
    const auto& v = static_cast<const SMSP_VAL&>(o);
    out.PutI32(1);
    out.PutString(v.title);
    out.PutI32(v.kind);
    out.PutI32(v.int_value);
    out.PutF64(v.real_value);
    out.PutString(v.text);
}

std::unique_ptr<OM::Object> smsp_read_value(PART_STORE::Reader& in) {
    if (in.GetI32() != 1) throw std::runtime_error("product value of an unknown version");
    std::unique_ptr<SMSP_VAL> v(new SMSP_VAL);
    v->title = in.GetString();
    v->kind = in.GetI32();
    v->int_value = in.GetI32();
    v->real_value = in.GetF64();
    v->text = in.GetString();
    return v;
}

void smsp_write_modifier(const OM::Object& o, PART_STORE::Writer& out) {
    const auto& m = static_cast<const BUS_MODFR&>(o);
    out.PutI32(1);
    out.PutString(m.class_name);
    out.PutString(m.modifier_name);
    out.PutString(m.text);
}

std::unique_ptr<OM::Object> smsp_read_modifier(PART_STORE::Reader& in) {
    if (in.GetI32() != 1) throw std::runtime_error("business modifier of an unknown version");
    std::unique_ptr<BUS_MODFR> m(new BUS_MODFR);
    m->class_name = in.GetString();
    m->modifier_name = in.GetString();
    m->text = in.GetString();
    return m;
}

void smsp_write_definition(const OM::Object& o, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SMSP_PD&>(o);
    out.PutI32(1);
    out.PutString(d.pd_name);
    out.PutI32(static_cast<int32_t>(d.geometry.size()));
    for (const ANN_object_ref& r : d.geometry) ANN_put_ref(out, r);
    smsp_put_tags(out, d.attributes);
    smsp_put_tags(out, d.instances);
}

std::unique_ptr<OM::Object> smsp_read_definition(PART_STORE::Reader& in) {
    if (in.GetI32() != 1) throw std::runtime_error("product definition of an unknown version");
    std::unique_ptr<SMSP_PD> d(new SMSP_PD);
    d->pd_name = in.GetString();
    int32_t n = smsp_count(in);
    for (int32_t i = 0; i < n; ++i) d->geometry.push_back(ANN_get_ref(in));
    d->attribute_pids = smsp_get_pids(in);
    d->instance_pids = smsp_get_pids(in);
    return d;
}

void smsp_resolve_definition(OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<SMSP_PD&>(o);
    for (ANN_object_ref& r : d.geometry) ANN_resolve_loaded_ref(r, pids);
    smsp_resolve_pids(d.attribute_pids, d.attributes, pids);
    smsp_resolve_pids(d.instance_pids, d.instances, pids);
}

void smsp_write_instance(const OM::Object& o, PART_STORE::Writer& out) {
    const auto& i = static_cast<const SMSP_INST&>(o);
    out.PutI32(1);
    out.PutRef(i.definition);
    out.PutI32(i.inst_kind);
    for (double c : i.origin) out.PutF64(c);
    out.PutRef(i.matrix);
    smsp_put_tags(out, i.leaders);
}

std::unique_ptr<OM::Object> smsp_read_instance(PART_STORE::Reader& in) {
    if (in.GetI32() != 1) throw std::runtime_error("product definition instance of an unknown version");
    std::unique_ptr<SMSP_INST> i(new SMSP_INST);
    i->definition_pid = in.GetRef();
    i->inst_kind = in.GetI32();
    for (double& c : i->origin) c = in.GetF64();
    i->matrix_pid = in.GetRef();
    i->leader_pids = smsp_get_pids(in);
    return i;
}

void smsp_resolve_instance(OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& i = static_cast<SMSP_INST&>(o);
    i.definition = pids.TagOf(i.definition_pid);
    i.matrix = pids.TagOf(i.matrix_pid);
    i.definition_pid = i.matrix_pid = 0;
    smsp_resolve_pids(i.leader_pids, i.leaders, pids);
}

void smsp_write_holder(const OM::Object& o, PART_STORE::Writer& out) {
    smsp_write_modifier_holder(static_cast<const SMRT_MODEL_attributes&>(o), out);
}
std::unique_ptr<OM::Object> smsp_read_holder(PART_STORE::Reader& in) {
    std::unique_ptr<SMRT_MODEL_attributes> h(new SMRT_MODEL_attributes);
    h->modifier_pids = smsp_get_pids(in);
    return h;
}
void smsp_resolve_holder(OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& h = static_cast<SMRT_MODEL_attributes&>(o);
    smsp_resolve_pids(h.modifier_pids, h.modifiers, pids);
}

const bool smsp_registered = [] {
    for (int kind = 0; kind <= 22; ++kind)
        PART_STORE::RegisterClass(OM::ClassName(smsp_new_attribute(kind)->GetClassId()), smsp_write_attribute,
                                  smsp_read_attribute, smsp_resolve_attribute);
    PART_STORE::RegisterClass("SMRT_MODEL_attributes", smsp_write_holder, smsp_read_holder, smsp_resolve_holder);
    PART_STORE::RegisterClass("SMSP_VAL", smsp_write_value, smsp_read_value);
    PART_STORE::RegisterClass("BUS_MODFR", smsp_write_modifier, smsp_read_modifier);
    PART_STORE::RegisterClass("SMSP_PD", smsp_write_definition, smsp_read_definition, smsp_resolve_definition);
    PART_STORE::RegisterClass("SMSP_INST", smsp_write_instance, smsp_read_instance, smsp_resolve_instance);
    return true;
}();

// --- Display registrations (process-wide) ---------------------------------------------

std::vector<tag_t>& smsp_display() {
    static auto& d = *new std::vector<tag_t>;
    return d;
}
void smsp_reset() { smsp_display().clear(); }
const HOST_reset_registration smsp_registration{{"product data", HOST_RESET_service, nullptr, smsp_reset}};

}  // namespace

// --- Names -------------------------------------------------------------------------------

int SMSP_ROOT_is_valid_pd_name(const std::string& name) {
    if (name.empty() || name.size() > 128 || !std::isalpha(static_cast<unsigned char>(name[0]))) return 1;
    if (name.back() == ' ') return 1;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '_' && c != '-' && c != '.' && c != ' ') return 1;
    }
    return 0;
}

int NAME_validate_name(const std::string& name) {
    if (name.empty() || name.size() > 30) return 1;
    bool blank = true;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return 1;
        if (c != ' ') blank = false;
    }
    return blank ? 1 : 0;
}

// --- Attributes ----------------------------------------------------------------------------

SMSP_ATT* SMSP_ATT_of_tag(tag_t tag) { return OM_cast<SMSP_ATT>(TAG_ask_pointer_of_tag(tag)); }
SMSP_VAL* SMSP_VAL_of_tag(tag_t tag) { return OM_cast<SMSP_VAL>(TAG_ask_pointer_of_tag(tag)); }

std::vector<std::string> SMSP_ATT_ask_product_attributes(int filter) {
    std::vector<std::string> out;
    for (const std::string& c : KBL_product_attribute_classes()) {
        int kind = KBL_product_attribute_kind(c);
        bool take = filter == 0 || (filter == 9 && (kind == 21 || kind == 22)) ||
                    (filter == 10 && (kind == 19 || kind == 20));
        if (take) out.push_back(c);
    }
    return out;
}

tag_t SMSP_ATT_create_attr_from_name(tag_t part, const std::string& class_name) {
    HOST__check_fault("SMSP_ATT_create_attr_from_name");
    int kind = KBL_product_attribute_kind(class_name);
    if (kind < 0)
        ERROR_raise("smsp", __LINE__, SMSP_ERR_not_attribute_class, "class %s makes no product attribute",
                    class_name.c_str());
    return smsp_make_attribute(part, kind, class_name);
}

tag_t SMSP_ATT_create_native(tag_t part, int kind) { return smsp_make_attribute(part, kind, ""); }

bool PMI_is_lx_based(tag_t attribute) {
    SMSP_ATT* a = SMSP_ATT_of_tag(attribute);
    return a && !a->class_name.empty();
}

unsigned SMSP_ATT_ask_allowable_geometry(tag_t attribute) {
    const SmspKindSpec* spec = smsp_kind(smsp_checked<SMSP_ATT>(attribute, "product attribute")->kind);
    return spec ? spec->mask : SMSP_GEOM_all;
}

std::string SMSP_ATT_ask_allowable_geom_string(unsigned bit) {
    static const char* const names[] = {"Solid Body",  "Sheet Body", "Face",       "Edge",
                                        "Curve",       "Point",      "Datum Plane", "Datum Axis",
                                        "Feature",     "Sketch",     "Coordinate System", "Annotation",
                                        "Component",   "Facet Body", "Group"};
    for (unsigned b = 0; b < 15; ++b)
        if (bit == (1u << b)) return names[b];
    return "";
}

std::vector<std::string> SMSP_ATT_ask_choice_entries(tag_t attribute, const std::string& title) {
    SMSP_ATT* a = smsp_checked<SMSP_ATT>(attribute, "product attribute");
    tag_t v = SMSP_ATT_find_value(attribute, title);
    SMSP_VAL* val = SMSP_VAL_of_tag(v);
    if (!val || val->kind != SMSP_VAL_choice) return {};
    return smsp_choices(a->kind, val->title);
}

tag_t SMSP_ATT_find_value(tag_t attribute, const std::string& title) {
    for (tag_t v : smsp_live(smsp_checked<SMSP_ATT>(attribute, "product attribute")->values))
        if (smsp_same(SMSP_VAL_of_tag(v)->title, title)) return v;
    return 0;
}

void SMSP_ATT_set_text(tag_t attribute, int index, const std::string& text) {
    SMSP_ATT* a = smsp_checked<SMSP_ATT>(attribute, "product attribute");
    if (index < 0 || index > 3) ERROR_raise("smsp", __LINE__, ERROR_bad_argument_code, "text %d", index);
    OM_note_modify(a);
    a->texts[static_cast<size_t>(index)] = text;
}

void SMSP_ATT_set_lines(tag_t attribute, const std::string& title, const std::vector<std::string>& lines) {
    SMSP_ATT* a = smsp_checked<SMSP_ATT>(attribute, "product attribute");
    OM_note_modify(a);
    for (SMSP_lines& l : a->lines)
        if (smsp_same(l.title, title)) {
            l.lines = lines;
            return;
        }
    a->lines.push_back({title, lines});
}

void SMSP_ATT_coord_note_set_axis(tag_t attribute, int axis, int on) {
    SMSP_ATT* a = smsp_checked<SMSP_ATT_coord_note>(attribute, "coordinate note");
    if (axis < 0 || axis > 7) ERROR_raise("smsp", __LINE__, ERROR_bad_argument_code, "axis %d", axis);
    OM_note_modify(a);
    a->axes_on = on ? (a->axes_on | (1 << axis)) : (a->axes_on & ~(1 << axis));
}

void SMSP_VAL_set_text(tag_t value, const std::string& text) {
    SMSP_VAL* v = smsp_checked<SMSP_VAL>(value, "product value");
    OM_note_modify(v);
    v->text = text;
}

void SMSP_VAL_set_int(tag_t value, int number) {
    SMSP_VAL* v = smsp_checked<SMSP_VAL>(value, "product value");
    OM_note_modify(v);
    v->int_value = number;
}

void SMSP_VAL_set_real(tag_t value, double number) {
    SMSP_VAL* v = smsp_checked<SMSP_VAL>(value, "product value");
    OM_note_modify(v);
    v->real_value = number;
}

void SMSP_VAL_set_choice(tag_t value, tag_t attribute, int number) {
    SMSP_VAL* v = smsp_checked<SMSP_VAL>(value, "product value");
    std::vector<std::string> entries = SMSP_ATT_ask_choice_entries(attribute, v->title);
    if (number < 1 || static_cast<size_t>(number) > entries.size())
        ERROR_raise("smsp", __LINE__, ERROR_bad_argument_code, "no entry %d of %s", number, v->title.c_str());
    OM_note_modify(v);
    v->int_value = number;
    v->text = entries[static_cast<size_t>(number - 1)];
}

void PMI_AddPMIDisplayInstance(tag_t attribute, bool) {
    smsp_checked<SMSP_ATT>(attribute, "product attribute");
    smsp_display().push_back(attribute);
}

std::vector<tag_t> HOST_TEST_smsp_display_instances() { return smsp_display(); }

tag_t HOST_TEST_smsp_add_value(tag_t attribute, const char* title, int kind) {
    SMSP_ATT* a = smsp_checked<SMSP_ATT>(attribute, "product attribute");
    OM_note_modify(a);
    tag_t v = smsp_make_value(a->OwningPart(), title ? title : "", kind);
    a->values.push_back(v);
    return v;
}

// --- Business process modifiers ------------------------------------------------------------

SMRT_MODEL_attributes* SMRT_of_tag(tag_t tag) {
    return OM_cast<SMRT_MODEL_attributes>(TAG_ask_pointer_of_tag(tag));
}
BUS_MODFR* BUS_MODFR_of_tag(tag_t tag) { return OM_cast<BUS_MODFR>(TAG_ask_pointer_of_tag(tag)); }

bool BUS_MODFR_is_valid_lx_class(const std::string& class_name) {
    return KBL_is_business_modifier_class(class_name);
}

std::vector<tag_t> SMRT_ask_modifiers(tag_t holder) {
    return smsp_live(smsp_checked<SMRT_MODEL_attributes>(holder, "holder of modifiers")->modifiers);
}

bool SMRT_has_modifier_class(tag_t holder, const std::string& class_name) {
    for (tag_t m : SMRT_ask_modifiers(holder))
        if (BUS_MODFR_of_tag(m)->class_name == class_name) return true;
    return false;
}

tag_t SMRT_add_modifier(tag_t holder, const std::string& class_name) {
    SMRT_MODEL_attributes* h = smsp_checked<SMRT_MODEL_attributes>(holder, "holder of modifiers");
    if (!BUS_MODFR_is_valid_lx_class(class_name))
        ERROR_raise("smsp", __LINE__, SMSP_ERR_not_attribute_class, "%s is no business modifier class",
                    class_name.c_str());
    BUS_MODFR* m = OM_create<BUS_MODFR>(h->OwningPart());
    m->class_name = class_name;
    m->modifier_name = class_name;
    OM_note_modify(h);
    h->modifiers.push_back(m->Tag());
    return m->Tag();
}

void BUS_MODFR_set_name(tag_t modifier, const std::string& name) {
    BUS_MODFR* m = smsp_checked<BUS_MODFR>(modifier, "business modifier");
    OM_note_modify(m);
    m->modifier_name = name;
}

void BUS_MODFR_set_text(tag_t modifier, const std::string& text) {
    BUS_MODFR* m = smsp_checked<BUS_MODFR>(modifier, "business modifier");
    OM_note_modify(m);
    m->text = text;
}

int BUS_MODFR_ask_type(tag_t modifier) {
    BUS_MODFR* m = smsp_checked<BUS_MODFR>(modifier, "business modifier");
    return KBL_business_modifier_type(m->OwningPart(), m->class_name);
}

// --- Definitions ------------------------------------------------------------------------------

SMSP_PD* SMSP_PD_of_tag(tag_t tag) { return OM_cast<SMSP_PD>(TAG_ask_pointer_of_tag(tag)); }
namespace {
std::vector<tag_t> smsp_own_definitions(tag_t part);
}
SMSP_INST* SMSP_INST_of_tag(tag_t tag) { return OM_cast<SMSP_INST>(TAG_ask_pointer_of_tag(tag)); }

std::vector<tag_t> SMSP_PD_ask_product_definitions(tag_t part, int selector) {
    HOST__check_fault("SMSP_PD_ask_product_definitions");
    (void)selector;  // every selector answers all definitions
    std::vector<tag_t> out = smsp_own_definitions(part);
    // Then the occurrences of the definitions of its components.
    tag_t root = 0;
    try {
        root = OCC_ask_loaded_root_of_occ_part(part);
    } catch (const std::exception&) {
        root = 0;
    }
    if (!root) return out;
    int n = 0;
    tag_t* below = OCC_ask_children_of_part_occ(root, 1, &n);
    for (int i = 0; i < n; ++i) {
        tag_t component = OCC_ask_part_of_part_occ(below[i]);
        if (!component || !OCC_is_part_of_part_occ_loaded(below[i])) continue;
        for (tag_t d : smsp_own_definitions(component))
            if (tag_t occ = OCC_find_occurrence(below[i], d)) out.push_back(occ);
    }
    SM_free(below);
    return out;
}

namespace {
std::vector<tag_t> smsp_own_definitions(tag_t part) {
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects(part))
        if (SMSP_PD_of_tag(t)) out.push_back(t);
    return out;
}
std::vector<ANN_object_ref> smsp_refs(const std::vector<tag_t>& geometry) {
    std::vector<ANN_object_ref> out;
    for (tag_t g : geometry) out.push_back(ANN_make_ref(g));
    return out;
}
void smsp_delete_attribute(tag_t attribute) {
    SMSP_ATT* a = SMSP_ATT_of_tag(attribute);
    if (!a) return;
    std::vector<tag_t> owned = smsp_live(a->values);
    for (tag_t m : smsp_live(a->modifiers)) owned.push_back(m);
    OM_delete_object(attribute);
    for (tag_t t : owned) OM_delete_object(t);
}
}  // namespace

tag_t SMSP_PD_create(tag_t part, const std::string& name, const std::vector<tag_t>& geometry,
                     const std::vector<tag_t>& attributes) {
    HOST__check_fault("SMSP_PD_create");
    SMSP_PD* d = OM_create<SMSP_PD>(part);
    d->pd_name = name;
    d->geometry = smsp_refs(geometry);
    d->attributes = attributes;
    return d->Tag();
}

void SMSP_PD_update(tag_t definition, const std::string& name, const std::vector<tag_t>& geometry,
                    const std::vector<tag_t>& attributes) {
    HOST__check_fault("SMSP_PD_update");
    SMSP_PD* d = smsp_checked<SMSP_PD>(definition, "product definition");
    std::vector<tag_t> old = d->attributes;
    OM_note_modify(d);
    d->pd_name = name;
    d->geometry = smsp_refs(geometry);
    d->attributes = attributes;
    for (tag_t a : old)
        if (std::find(attributes.begin(), attributes.end(), a) == attributes.end()) smsp_delete_attribute(a);
}

std::vector<tag_t> SMSP_PD_ask_geometry(tag_t definition) {
    SMSP_PD* d = smsp_checked<SMSP_PD>(definition, "product definition");
    std::vector<tag_t> out;
    for (const ANN_object_ref& r : d->geometry)
        if (tag_t t = ANN_resolve_ref(d->OwningPart(), r)) out.push_back(t);
    return out;
}

std::vector<tag_t> SMSP_PD_ask_attributes(tag_t definition) {
    return smsp_live(smsp_checked<SMSP_PD>(definition, "product definition")->attributes);
}

bool SMSP_PD_is_retained(tag_t definition) {
    SMSP_PD* d = smsp_checked<SMSP_PD>(definition, "product definition");
    for (const ANN_object_ref& r : d->geometry)
        if (!ANN_resolve_ref(d->OwningPart(), r)) return true;
    return false;
}

bool SMSP_PD_check(tag_t definition) { return !SMSP_PD_ask_attributes(definition).empty(); }

void SMSP_PD_add_attribute(tag_t definition, tag_t attribute) {
    SMSP_PD* d = smsp_checked<SMSP_PD>(definition, "product definition");
    smsp_checked<SMSP_ATT>(attribute, "product attribute");
    OM_note_modify(d);
    d->attributes.push_back(attribute);
}

// --- Instances -----------------------------------------------------------------------------------

tag_t SMSP_PD_create_instance(tag_t definition, int kind, const double origin[3], const double matrix[9]) {
    HOST__check_fault("SMSP_PD_create_instance");
    SMSP_PD* d = smsp_checked<SMSP_PD>(definition, "product definition");
    tag_t part = d->OwningPart();
    tag_t m = ES_create_matrix_in_part(part, matrix, 3);
    SMSP_INST* i = OM_create<SMSP_INST>(part);
    i->definition = definition;
    i->inst_kind = kind;
    for (int k = 0; k < 3; ++k) i->origin[static_cast<size_t>(k)] = origin[k];
    i->matrix = m;
    OM_note_modify(d);
    d->instances.push_back(i->Tag());
    return i->Tag();
}

void SMSP_INST_ask_matrix(tag_t instance, double matrix[9]) {
    ES_ask_elements_of_matrix(smsp_checked<SMSP_INST>(instance, "product definition instance")->matrix, matrix);
}

tag_t LEADER_create(tag_t instance, const LEADER_spec_s& spec, const double attach[3]) {
    HOST__check_fault("LEADER_create");
    SMSP_INST* i = smsp_checked<SMSP_INST>(instance, "product definition instance");
    TRX::ANNOT::Annotation a;
    a.type = ANN_drafting_type;
    for (int k = 0; k < 3; ++k) a.origin[k] = attach[k];
    a.new_leaders = true;
    ANN_leader leader;
    leader.points.push_back({{attach[0], attach[1], attach[2]}});
    leader.points.push_back({{spec.segment_point[0], spec.segment_point[1], spec.segment_point[2]}});
    a.leaders.push_back(leader);
    a.int_params = {spec.segment_association, spec.segment_value, spec.after_segments, spec.setting};
    ANN_association tie;
    ANN_ASSOC_init_assoc_object(&tie.data);
    tie.data.object = instance;
    tie.data.type = spec.segment_association;
    tie.object = ANN_make_ref(instance);
    a.associations.push_back(tie);
    return ANN_create(i->OwningPart(), a, spec.matrix);
}

std::vector<tag_t> SMSP_PD_ask_instances(tag_t definition) {
    return smsp_live(smsp_checked<SMSP_PD>(definition, "product definition")->instances);
}

void SMSP_INST_add_leader(tag_t instance, tag_t leader) {
    SMSP_INST* i = smsp_checked<SMSP_INST>(instance, "product definition instance");
    OM_note_modify(i);
    i->leaders.push_back(leader);
}

std::vector<tag_t> SMSP_INST_ask_leaders(tag_t instance) {
    return smsp_live(smsp_checked<SMSP_INST>(instance, "product definition instance")->leaders);
}
