// Product attribute records: the kind table, reading attributes and values,
// freeing the records, the setters of each kind, and the conversion of
// records into host attribute objects.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/mach/mach.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/smsp/smsp.h"
#include "host/undo/under_mark.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_pd.h"
#include "zy_pd_internal.h"
#include "zy_retiring_internal.h"

namespace {

using namespace zy::pd;

// --- Kinds ------------------------------------------------------------------------------

enum PdAttrSetter {
    kPlain,
    kCompany,
    kIdentChoice,
    kItemName,
    kSymbol,
    kCategorised,
    kBalloon,
    kLocator,
    kIdentText,
    kSpurGear,
    kHelicalGear,
    kInvoluteSpline,
    kStraightSpline,
    kCoordNote,
};

struct PdAttrKindRow {
    int host;
    int pub;
    PdAttrSetter setter;
};
const PdAttrKindRow kPdAttrKinds[22] = {
    {0, 1, kPlain},           {1, 2, kPlain},           {2, 3, kPlain},           {3, 4, kPlain},
    {5, 5, kCompany},         {6, 7, kIdentChoice},     {7, 8, kIdentChoice},     {8, 6, kItemName},
    {9, 9, kSymbol},          {10, 10, kCategorised},   {11, 11, kCategorised},   {12, 12, kBalloon},
    {14, 13, kLocator},       {15, 15, kIdentText},     {16, 16, kIdentText},     {17, 17, kIdentText},
    {18, 18, kIdentText},     {21, 19, kSpurGear},      {22, 20, kHelicalGear},   {19, 22, kInvoluteSpline},
    {20, 21, kStraightSpline}, {13, 14, kCoordNote},
};

const PdAttrKindRow* pd_attr_row_of_host(int host) {
    for (const PdAttrKindRow& r : kPdAttrKinds)
        if (r.host == host) return &r;
    return nullptr;
}
bool pd_attr_public_kind(int pub) {
    for (const PdAttrKindRow& r : kPdAttrKinds)
        if (r.pub == pub) return true;
    return false;
}

// Host value kinds to public ones, in order.
const int kPdAttrValueKinds[5][2] = {{0, 2}, {1, 3}, {2, 0}, {3, 1}, {4, 4}};
int pd_attr_public_value_kind(int host) {
    for (const auto& row : kPdAttrValueKinds)
        if (row[0] == host) return row[1];
    return -1;
}

bool pd_attr_same(const char* a, const char* b) {
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

std::string pd_attr_lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// --- Reading ----------------------------------------------------------------------------

int pd_attr_read_value(tag_t value, ZY_PD_attribute_value_s* data) {
    TRX::SMSP_VAL* v = SMSP_VAL_of_tag(value);
    int kind = pd_attr_public_value_kind(v->kind);
    if (kind < 0) return kBadValueKind;
    data->type = kind;
    data->title = copy(v->title);
    switch (kind) {
        case 0: data->int_value = v->int_value; break;
        case 1: data->real_value = v->real_value; break;
        case 3:
            data->int_value = v->int_value;
            data->string_value = copy(v->text);
            break;
        default: data->string_value = copy(v->text); break;
    }
    return 0;
}

void pd_attr_free_strings(char** strings, int n) {
    if (!strings) return;
    for (int i = 0; i < n; ++i) SM_free(strings[i]);
    SM_free(strings);
}

// --- Setters ----------------------------------------------------------------------------

enum PdAttrForm { kString, kInteger, kReal, kFlag, kChoice, kNumberOrText };
struct PdAttrTitle {
    const char* title;
    PdAttrForm form;
    const char* word = nullptr;  // flags: the word that means true
};

struct PdAttrSet {
    tag_t att;
    const ZY_PD_attribute_s* data;
};

void pd_attr_apply_value(const PdAttrSet& s, const PdAttrTitle& t, const ZY_PD_attribute_value_s& v) {
    tag_t hv = SMSP_ATT_find_value(s.att, t.title);
    if (!hv) return;
    switch (t.form) {
        case kString: SMSP_VAL_set_text(hv, v.string_value ? v.string_value : ""); break;
        case kInteger: SMSP_VAL_set_int(hv, v.int_value); break;
        case kReal: SMSP_VAL_set_real(hv, v.real_value); break;
        case kFlag: SMSP_VAL_set_int(hv, pd_attr_same(v.string_value, t.word) ? 1 : 0); break;
        case kNumberOrText:
            if (v.type == 0)
                SMSP_VAL_set_int(hv, v.int_value);
            else
                SMSP_VAL_set_text(hv, v.string_value ? v.string_value : "");
            break;
        case kChoice: {
            std::vector<std::string> entries = SMSP_ATT_ask_choice_entries(s.att, t.title);
            int number = 0;
            if (v.type == 2 && v.string_value) {
                std::string want = pd_attr_lower(v.string_value);
                for (size_t i = 0; i < entries.size() && !number; ++i)
                    if (pd_attr_lower(entries[i]) == want) number = static_cast<int>(i) + 1;
            } else if (v.type == 0 && v.int_value >= 1 && static_cast<size_t>(v.int_value) <= entries.size()) {
                number = v.int_value;
            }
            if (number) SMSP_VAL_set_choice(hv, s.att, number);
            break;
        }
    }
}

bool pd_attr_fits(PdAttrForm form, int type) {
    switch (form) {
        case kString:
        case kFlag: return type == 2;
        case kInteger: return type == 0;
        case kReal: return type == 1;
        case kChoice:
        case kNumberOrText: return type == 0 || type == 2;
    }
    return false;
}

// Tries each titled value of the record against the titles in order; a
// title marked `first_only` takes only the first fitting value.
void pd_attr_apply(const PdAttrSet& s, std::initializer_list<PdAttrTitle> titles, bool first_only = false) {
    const ZY_PD_attribute_s& d = *s.data;
    std::vector<bool> done(titles.size(), false);
    for (int i = 0; d.values && i < d.num_values; ++i) {
        const ZY_PD_attribute_value_s& v = d.values[i];
        size_t k = 0;
        for (const PdAttrTitle& t : titles) {
            if (!(first_only && done[k]) && pd_attr_same(v.title, t.title) && pd_attr_fits(t.form, v.type)) {
                pd_attr_apply_value(s, t, v);
                done[k] = true;
            }
            ++k;
        }
    }
}

void pd_attr_lines(const PdAttrSet& s, std::initializer_list<const char*> titles) {
    const ZY_PD_attribute_s& d = *s.data;
    for (int i = 0; d.text_values && i < d.num_text_values; ++i) {
        const ZY_PD_attribute_text_s& t = d.text_values[i];
        for (const char* title : titles)
            if (pd_attr_same(t.title, title)) {
                std::vector<std::string> lines;
                for (int j = 0; t.lines && j < t.num_lines; ++j) lines.push_back(t.lines[j] ? t.lines[j] : "");
                SMSP_ATT_set_lines(s.att, title, lines);
            }
    }
}

void pd_attr_texts(const PdAttrSet& s) {
    const char* texts[4] = {s.data->text_1, s.data->text_2, s.data->text_3, s.data->text_4};
    for (int i = 0; i < 4; ++i)
        if (texts[i]) SMSP_ATT_set_text(s.att, i, texts[i]);
}

// Plain values: each host value takes the first record value of its kind.
void pd_attr_set_plain(const PdAttrSet& s) {
    const ZY_PD_attribute_s& d = *s.data;
    auto first = [&](int type) -> const ZY_PD_attribute_value_s* {
        for (int i = 0; d.values && i < d.num_values; ++i)
            if (d.values[i].type == type) return &d.values[i];
        return nullptr;
    };
    TRX::SMSP_ATT* a = SMSP_ATT_of_tag(s.att);
    std::vector<tag_t> values = a->values;
    for (tag_t hv : values) {
        TRX::SMSP_VAL* v = SMSP_VAL_of_tag(hv);
        if (!v) continue;
        switch (v->kind) {
            case SMSP_VAL_text:
            case SMSP_VAL_note:
                if (const auto* r = first(2)) SMSP_VAL_set_text(hv, r->string_value ? r->string_value : "");
                break;
            case SMSP_VAL_choice:
                if (const auto* r = first(3))
                    if (r->int_value >= 1 &&
                        static_cast<size_t>(r->int_value) <= SMSP_ATT_ask_choice_entries(s.att, v->title).size())
                        SMSP_VAL_set_choice(hv, s.att, r->int_value);
                break;
            case SMSP_VAL_integer:
                if (const auto* r = first(0)) SMSP_VAL_set_int(hv, r->int_value);
                break;
            case SMSP_VAL_real:
                if (const auto* r = first(1)) SMSP_VAL_set_real(hv, r->real_value);
                break;
            default: break;
        }
    }
}

// "standard" and "symbol type": the record's text matched against the
// names; no match is number 0.
void pd_attr_set_named(const PdAttrSet& s, const char* title, const std::vector<const char*>& names) {
    const ZY_PD_attribute_s& d = *s.data;
    for (int i = 0; d.values && i < d.num_values; ++i) {
        const ZY_PD_attribute_value_s& v = d.values[i];
        if (!pd_attr_same(v.title, title) || v.type != 2) continue;
        int number = 0;
        for (size_t k = 0; k < names.size(); ++k)
            if (v.string_value && std::strcmp(v.string_value, names[k]) == 0) number = static_cast<int>(k);
        if (tag_t hv = SMSP_ATT_find_value(s.att, title)) {
            SMSP_VAL_set_int(hv, number);
            SMSP_VAL_set_text(hv, names[static_cast<size_t>(number)]);
        }
    }
}

void pd_attr_set_categorised(const PdAttrSet& s, bool with_text) {
    pd_attr_apply(s, {{"category", kChoice}});
    UPDATE_do_update();
    pd_attr_apply(s, {{"identifier", kChoice}, {"revision", kString}});
    if (with_text) pd_attr_lines(s, {"text"});
}

void pd_attr_check_class(tag_t att, TRX::OM::ClassId cls) {
    if (MACH__checking_level >= 1) OM_check_ptr_class(__FILE__, __LINE__, TAG_ask_pointer_of_tag(att), cls);
}

void pd_attr_set_gear_base(const PdAttrSet& s) {
    pd_attr_check_class(s.att, TRX::SMSP_ATT_spline_gear_base::ThisClassId());
    pd_attr_apply(s, {{"Number_Of_Teeth", kInteger}}, true);
    pd_attr_check_class(s.att, TRX::SMSP_ATT_cyl_spline_gear::ThisClassId());
    pd_attr_apply(s, {{"External", kFlag, "TRUE"},
                      {"Pitch_Diameter", kReal},
                      {"Base_Diameter", kReal},
                      {"Major_Diameter", kReal},
                      {"Minor_Diameter", kReal}});
}

void pd_attr_set_gear(const PdAttrSet& s) {
    pd_attr_set_gear_base(s);
    pd_attr_check_class(s.att, TRX::SMSP_ATT_gear::ThisClassId());
    pd_attr_apply(s, {{"Thickness_Width", kReal}, {"Measurement_Over_Two_Ball", kReal}, {"Ball_Diameter", kReal}});
}

void pd_attr_set_spline(const PdAttrSet& s) {
    pd_attr_set_gear_base(s);
    pd_attr_check_class(s.att, TRX::SMSP_ATT_spline::ThisClassId());
    pd_attr_apply(s, {{"Minimum_Form_Diameter", kReal},
                      {"Maximum_Form_Diameter", kReal},
                      {"Minimum_Effective_Thickness_Width", kReal},
                      {"Maximum_Effective_Thickness_Width", kReal},
                      {"Minimum_Actual_Thickness_Width", kReal},
                      {"Maximum_Actual_Thickness_Width", kReal},
                      {"Measurement_Over_Two_Pins", kReal},
                      {"Pin_Diameter", kReal}});
}

void pd_attr_set_coord_note(const PdAttrSet& s) {
    pd_attr_set_categorised(s, false);
    if (zy::level() != zy::Level::Current) return;  // the earlier levels know no coordinate-note titles
    static const char* const axes[8] = {"x", "y", "z", "i", "j", "k", "label", "level"};
    const ZY_PD_attribute_s& d = *s.data;
    for (int i = 0; d.values && i < d.num_values; ++i) {
        const ZY_PD_attribute_value_s& v = d.values[i];
        if (v.type != 2 || !v.title) continue;
        for (int axis = 0; axis < 8; ++axis)
            for (const char* side : {"prefix ", "suffix "}) {
                std::string title = std::string(side) + axes[axis];
                if (!pd_attr_same(v.title, title.c_str())) continue;
                SMSP_ATT_coord_note_set_axis(s.att, axis, 1);
                if (tag_t hv = SMSP_ATT_find_value(s.att, title)) SMSP_VAL_set_text(hv, v.string_value ? v.string_value : "");
            }
    }
}

void pd_attr_run_setter(PdAttrSetter setter, const PdAttrSet& s) {
    pd_attr_texts(s);
    switch (setter) {
        case kPlain: pd_attr_set_plain(s); break;
        case kCompany:
            pd_attr_apply(s, {{"company name", kString}, {"division / site", kString}, {"cage code", kString}});
            pd_attr_lines(s, {"company address"});
            break;
        case kIdentChoice:
            pd_attr_apply(s, {{"identifier", kChoice}, {"revision", kString}});
            pd_attr_lines(s, {"nomenclature", "user field"});
            break;
        case kItemName:
            pd_attr_apply(s, {{"identifier", kString},
                              {"revision", kString},
                              {"item name", kNumberOrText},
                              {"item name modifier", kNumberOrText},
                              {"descriptive modifier", kNumberOrText}});
            break;
        case kSymbol: {
            if (zy::level() == zy::Level::Current)
                pd_attr_set_named(s, "standard",
                                  {"ANSI", "ISO 1992", "JIS", "DIN 1992", "ISO 2002", "DIN 2002", "GB", "ESKD"});
            else
                pd_attr_set_named(s, "standard", {"ANSI", "ISO", "JIS", "DIN"});
            pd_attr_set_named(s, "symbol type",
                              {"Basic", "BasicProhibited", "BasicRequired", "Modifier", "ModifierProhibited",
                               "ModifierRequired", "ModifierAllAround", "ModifierAllAroundProhibited",
                               "ModifierAllAroundRequired"});
            pd_attr_apply(s, {{"a1", kString}, {"a2", kString}, {"b", kString}, {"c", kString}, {"d", kString},
                              {"e", kString}, {"f1", kString}, {"f2", kString}});
            break;
        }
        case kCategorised: pd_attr_set_categorised(s, true); break;
        case kBalloon:
            pd_attr_set_categorised(s, true);
            pd_attr_apply(s, {{"balloon text", kString}});
            break;
        case kLocator:
            pd_attr_apply(s, {{"locator type", kChoice},
                              {"locator letter", kChoice},
                              {"coordinate plane", kChoice},
                              {"part number", kString},
                              {"note text", kString},
                              {"hot spot", kString},
                              {"func subscript", kString}});
            break;
        case kIdentText:
            pd_attr_apply(s, {{"identifier", kChoice}});
            pd_attr_lines(s, {"text"});
            break;
        case kSpurGear:
            pd_attr_set_gear(s);
            pd_attr_check_class(s.att, TRX::SMSP_ATT_spur_gear::ThisClassId());
            pd_attr_apply(s, {{"Pressure_Angle", kReal}, {"Module", kReal}});
            break;
        case kHelicalGear:
            pd_attr_set_gear(s);
            pd_attr_check_class(s.att, TRX::SMSP_ATT_helical_gear::ThisClassId());
            pd_attr_apply(s, {{"Normal_Pressure_Angle", kReal},
                              {"Normal_Module", kReal},
                              {"Helix_Angle", kReal},
                              {"Hand", kFlag, "RIGHT"},
                              {"Lead", kReal}});
            break;
        case kInvoluteSpline:
            pd_attr_set_spline(s);
            pd_attr_check_class(s.att, TRX::SMSP_ATT_involute_spline::ThisClassId());
            pd_attr_apply(s, {{"Pressure_Angle", kReal}}, true);
            break;
        case kStraightSpline:
            pd_attr_set_spline(s);
            pd_attr_check_class(s.att, TRX::SMSP_ATT_str_spline::ThisClassId());
            pd_attr_apply(s, {{"Tooth_Profile_Angle", kReal}}, true);
            break;
        case kCoordNote: pd_attr_set_coord_note(s); break;
    }
}

int pd_attr_read_2(tag_t attribute, ZY_PD_attribute_2_s* data) {
    if (!SMSP_ATT_of_tag(attribute)) return kBadKind;
    ZY_PD_attribute_s one;
    ZY_PD_init_attribute(&one);
    int rc = read_attribute(attribute, &one);
    if (rc != 0) {
        free_attribute(&one);
        return rc;
    }
    data->type = one.type;
    data->text_1 = one.text_1;
    data->text_2 = one.text_2;
    data->text_3 = one.text_3;
    data->text_4 = one.text_4;
    data->class_name = one.class_name;
    data->num_business_modifiers = one.num_business_modifiers;
    data->business_modifiers = one.business_modifiers;
    data->values = one.values;
    data->num_values = one.num_values;
    data->text_values = nullptr;
    data->num_text_values = one.num_text_values;
    if (one.num_text_values > 0) {
        data->text_values = static_cast<ZY_PD_attribute_text_2_s*>(
            SM_alloc(static_cast<size_t>(one.num_text_values) * sizeof(ZY_PD_attribute_text_2_s)));
        for (int i = 0; i < one.num_text_values; ++i) {
            auto* lines = static_cast<ZY_PD_text_lines_s*>(SM_alloc(sizeof(ZY_PD_text_lines_s)));
            lines->num_lines = one.text_values[i].num_lines;
            lines->lines = one.text_values[i].lines;
            data->text_values[i].title = one.text_values[i].title;
            data->text_values[i].text = lines;
        }
    }
    SM_free(one.text_values);
    return 0;
}

}  // namespace

namespace zy {
namespace pd {

int read_attribute(tag_t attribute, ZY_PD_attribute_s* data) {
    TRX::SMSP_ATT* a = SMSP_ATT_of_tag(attribute);
    ZY_PD_init_attribute(data);
    data->text_1 = copy(a->texts[0]);
    data->text_2 = copy(a->texts[1]);
    data->text_3 = copy(a->texts[2]);
    data->text_4 = copy(a->texts[3]);
    data->class_name = copy(a->class_name);
    const PdAttrKindRow* row = pd_attr_row_of_host(a->kind);
    if (!row) return kBadKind;
    data->type = row->pub;
    std::vector<tag_t> modifiers = SMRT_ask_modifiers(attribute);
    data->num_business_modifiers = static_cast<int>(modifiers.size());
    if (!modifiers.empty()) {
        data->business_modifiers = static_cast<ZY_PD_business_modifier_s*>(
            SM_alloc(modifiers.size() * sizeof(ZY_PD_business_modifier_s)));
        std::memset(data->business_modifiers, 0, modifiers.size() * sizeof(ZY_PD_business_modifier_s));
        for (size_t i = 0; i < modifiers.size(); ++i)
            if (int rc = read_modifier(modifiers[i], &data->business_modifiers[i])) return rc;
    }
    std::vector<tag_t> values;
    for (tag_t v : a->values)
        if (SMSP_VAL_of_tag(v)) values.push_back(v);
    if (!values.empty()) {
        data->values =
            static_cast<ZY_PD_attribute_value_s*>(SM_alloc(values.size() * sizeof(ZY_PD_attribute_value_s)));
        std::memset(data->values, 0, values.size() * sizeof(ZY_PD_attribute_value_s));
        data->num_values = static_cast<int>(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            if (int rc = pd_attr_read_value(values[i], &data->values[i])) return rc;
    }
    if (!a->lines.empty()) {
        size_t n = a->lines.size();
        data->text_values = static_cast<ZY_PD_attribute_text_s*>(SM_alloc(n * sizeof(ZY_PD_attribute_text_s)));
        std::memset(data->text_values, 0, n * sizeof(ZY_PD_attribute_text_s));
        data->num_text_values = static_cast<int>(n);
        for (size_t i = 0; i < n; ++i) {
            ZY_PD_attribute_text_s& t = data->text_values[i];
            t.title = copy(a->lines[i].title);
            t.num_lines = static_cast<int>(a->lines[i].lines.size());
            if (t.num_lines > 0) {
                t.lines = static_cast<char**>(SM_alloc(a->lines[i].lines.size() * sizeof(char*)));
                for (size_t j = 0; j < a->lines[i].lines.size(); ++j) t.lines[j] = copy(a->lines[i].lines[j]);
            }
        }
    }
    return 0;
}

void free_attribute(ZY_PD_attribute_s* data) {
    for (char** s : {&data->text_1, &data->text_2, &data->text_3, &data->text_4, &data->class_name}) {
        SM_free(*s);
        *s = nullptr;
    }
    for (int i = 0; data->business_modifiers && i < data->num_business_modifiers; ++i)
        ZY_PD_free_business_modifier_data(&data->business_modifiers[i]);
    SM_free(data->business_modifiers);
    data->business_modifiers = nullptr;
    data->num_business_modifiers = 0;
    for (int i = 0; data->values && i < data->num_values; ++i) ZY_PD_free_product_attribute_value_data(&data->values[i]);
    SM_free(data->values);
    data->values = nullptr;
    data->num_values = 0;
    for (int i = 0; data->text_values && i < data->num_text_values; ++i) {
        SM_free(data->text_values[i].title);
        pd_attr_free_strings(data->text_values[i].lines, data->text_values[i].num_lines);
    }
    SM_free(data->text_values);
    data->text_values = nullptr;
    data->num_text_values = 0;
}

int modify_attribute(tag_t attribute, const ZY_PD_attribute_s* data) {
    TRX::SMSP_ATT* a = SMSP_ATT_of_tag(attribute);
    const PdAttrKindRow* row = pd_attr_row_of_host(a->kind);
    if (!row) return kBadKind;
    return UNDO_run_under_invisible_mark([&] {
        pd_attr_run_setter(row->setter, {attribute, data});
        UPDATE_log_entity_to_update(attribute);
        UPDATE_do_update();
        return 0;
    });
}

}  // namespace pd
}  // namespace zy

// --- Exports ------------------------------------------------------------------------------

namespace {
int pd_attr_ask_attributes(zy_tag_t definition, zy_tag_t** attributes, int* count) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(attributes != nullptr, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_TRY {
        if (!SMSP_PD_of_tag(definition)) {
            *attributes = nullptr;
            *count = 0;
            return kNotDefinition;
        }
        std::vector<tag_t> list = SMSP_PD_ask_attributes(definition);
        if (!list.empty()) {
            *attributes = tag_array(list);
            *count = static_cast<int>(list.size());
        }
        return 0;
    }
    ZY_CATCH;
}

int pd_attr_ask_data(zy_tag_t attribute, ZY_PD_attribute_s* data) {
    ZY_TRY {
        if (!SMSP_ATT_of_tag(attribute)) return kBadKind;
        ZY_CHECK_ARG(data != nullptr, 2);
        return read_attribute(attribute, data);
    }
    ZY_CATCH;
}

int pd_attr_ask_value_data(zy_tag_t value, ZY_PD_attribute_value_s* data) {
    ZY_TRY {
        if (!SMSP_VAL_of_tag(value)) return kBadKind;
        ZY_CHECK_ARG(data != nullptr, 2);
        ZY_PD_init_attribute_value(data);
        return pd_attr_read_value(value, data);
    }
    ZY_CATCH;
}

int pd_attr_ask_data_2(zy_tag_t attribute, ZY_PD_attribute_2_s* data) {
    ZY_TRY {
        if (!SMSP_ATT_of_tag(attribute)) return kBadKind;
        ZY_CHECK_ARG(data != nullptr, 2);
        return pd_attr_read_2(attribute, data);
    }
    ZY_CATCH;
}
}  // namespace

ZY_API(c) int ZY_PD_ask_product_attributes(zy_tag_t definition, zy_tag_t** attributes, int* count) {
    ZY_TRACE("ZY_PD_ask_product_attributes");
    return pd_attr_ask_attributes(definition, attributes, count);
}

ZY_API(cpe) int ZY_PD_ask_product_attribues(zy_tag_t definition, zy_tag_t** attributes, int* count) {
    if (zy::at_level(zy::Level::Current)) zy::note_retiring_call("ZY_PD_ask_product_attribues");
    ZY_TRACE("ZY_PD_ask_product_attribues");
    return pd_attr_ask_attributes(definition, attributes, count);
}

ZY_API(c) ZY_NO_INIT_CHECK int ZY_PD_ask_product_attribute_data(zy_tag_t attribute, ZY_PD_attribute_s* data) {
    ZY_TRACE("ZY_PD_ask_product_attribute_data");
    return pd_attr_ask_data(attribute, data);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PD_ask_product_attribue_data(zy_tag_t attribute, ZY_PD_attribute_s* data) {
    if (zy::at_level(zy::Level::Current)) zy::note_retiring_call("ZY_PD_ask_product_attribue_data");
    ZY_TRACE("ZY_PD_ask_product_attribue_data");
    return pd_attr_ask_data(attribute, data);
}

ZY_API(c) ZY_NO_INIT_CHECK int ZY_PD_ask_product_attribute_value_data(zy_tag_t value, ZY_PD_attribute_value_s* data) {
    ZY_TRACE("ZY_PD_ask_product_attribute_value_data");
    return pd_attr_ask_value_data(value, data);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PD_ask_product_attribue_value_data(zy_tag_t value, ZY_PD_attribute_value_s* data) {
    if (zy::at_level(zy::Level::Current)) zy::note_retiring_call("ZY_PD_ask_product_attribue_value_data");
    ZY_TRACE("ZY_PD_ask_product_attribue_value_data");
    return pd_attr_ask_value_data(value, data);
}

ZY_API(c) ZY_NO_INIT_CHECK int ZY_PD_ask_product_attribute_data_2(zy_tag_t attribute, ZY_PD_attribute_2_s* data) {
    ZY_TRACE("ZY_PD_ask_product_attribute_data_2");
    return pd_attr_ask_data_2(attribute, data);
}

ZY_API(c) ZY_NO_INIT_CHECK int ZY_PD_ask_product_attribue_data_2(zy_tag_t attribute, ZY_PD_attribute_2_s* data) {
    zy::note_retiring_call("ZY_PD_ask_product_attribue_data_2");
    ZY_TRACE("ZY_PD_ask_product_attribue_data_2");
    return pd_attr_ask_data_2(attribute, data);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PD_free_product_attribute_data(ZY_PD_attribute_s* data) {
    ZY_TRACE("ZY_PD_free_product_attribute_data");
    if (!data) return kBadRecord;
    free_attribute(data);
    return 0;
}

ZY_API(c) ZY_NO_INIT_CHECK int ZY_PD_free_product_attribute_data_2(ZY_PD_attribute_2_s* data) {
    ZY_TRACE("ZY_PD_free_product_attribute_data_2");
    if (!data) return kBadRecord;
    for (char** s : {&data->text_1, &data->text_2, &data->text_3, &data->text_4, &data->class_name}) {
        SM_free(*s);
        *s = nullptr;
    }
    for (int i = 0; data->business_modifiers && i < data->num_business_modifiers; ++i)
        if (int rc = ZY_PD_free_business_modifier_data(&data->business_modifiers[i])) return rc;
    SM_free(data->business_modifiers);
    data->business_modifiers = nullptr;
    data->num_business_modifiers = 0;
    for (int i = 0; data->values && i < data->num_values; ++i) ZY_PD_free_product_attribute_value_data(&data->values[i]);
    SM_free(data->values);
    data->values = nullptr;
    data->num_values = 0;
    for (int i = 0; data->text_values && i < data->num_text_values; ++i) {
        SM_free(data->text_values[i].title);
        if (ZY_PD_text_lines_s* t = data->text_values[i].text) {
            pd_attr_free_strings(t->lines, t->num_lines);
            SM_free(t);
        }
    }
    SM_free(data->text_values);
    data->text_values = nullptr;
    data->num_text_values = 0;
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PD_free_product_attribute_value_data(ZY_PD_attribute_value_s* data) {
    ZY_TRACE("ZY_PD_free_product_attribute_value_data");
    if (!data) return kBadRecord;
    SM_free(data->title);
    data->title = nullptr;
    if (data->type >= 2 && data->type <= 4) {
        SM_free(data->string_value);
        data->string_value = nullptr;
    }
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_PD_init_attribute(ZY_PD_attribute_s* data) {
    ZY_TRACE("ZY_PD_init_attribute");
    if (!data) return kBadRecord;
    std::memset(data, 0, sizeof *data);
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_PD_init_attribute_value(ZY_PD_attribute_value_s* data) {
    ZY_TRACE("ZY_PD_init_attribute_value");
    if (!data) return kBadRecord;
    data->title = nullptr;
    data->int_value = 0;
    data->real_value = 0.0;
    data->string_value = nullptr;
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PD_modify_product_attribute(zy_tag_t attribute, const ZY_PD_attribute_s* data) {
    ZY_TRACE("ZY_PD_modify_product_attribute");
    ZY_TRY {
        if (!SMSP_ATT_of_tag(attribute)) return 0;
        ZY_CHECK_ARG(data != nullptr, 2);
        return modify_attribute(attribute, data);
    }
    ZY_CATCH;
}

ZY_INTERNAL ZY_NO_FRAME bool ZY_PD__is_product_attribute(zy_tag_t tag) {
    try {
        return tag != NULL_TAG && SMRT_of_tag(tag) != nullptr;
    } catch (...) {
        return false;
    }
}

ZY_INTERNAL ZY_NO_INIT_CHECK int ZY_PD__map_zy_product_att_to_smsp(int count, const ZY_PD_attribute_s* attributes,
                                                                    int filter, int* num_objects,
                                                                    zy_tag_t** objects) {
    ZY_TRACE("ZY_PD__map_zy_product_att_to_smsp");
    if (!num_objects || !objects) return zy::arg_code(!num_objects ? 4 : 5);
    *num_objects = 0;
    *objects = nullptr;
    if (count < 0 || (count > 0 && !attributes)) return zy::arg_code(count < 0 ? 1 : 2);
    try {
        std::vector<tag_t> made;
        int rc = 0;
        std::vector<std::string> names = SMSP_ATT_ask_product_attributes(filter);
        for (int i = 0; i < count && rc == 0; ++i) {
            const ZY_PD_attribute_s& a = attributes[i];
            if (!pd_attr_public_kind(a.type)) {
                rc = kBadKind;
            } else if (!a.class_name) {
                rc = kNoClassName;
            } else {
                const std::string* listed = nullptr;
                for (const std::string& n : names)
                    if (!listed && pd_attr_same(n.c_str(), a.class_name)) listed = &n;
                if (!listed) {
                    rc = kUnknownClass;
                } else {
                    try {
                        made.push_back(SMSP_ATT_create_attr_from_name(CONTEXT_ask_work_part(), *listed));
                    } catch (const std::exception& e) {
                        const auto* ex = dynamic_cast<const TRX::Error::Exception*>(&e);
                        bool refused = ex && ex->askCode() == kNoModifierClass;
                        rc = zy::handle_exception(e, "zy_pd", __LINE__, 3, refused);
                        if (refused) rc = kRefusedClass;
                    }
                }
            }
        }
        if (rc != 0) return rc;
        *num_objects = count;
        *objects = tag_array(made);
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_pd", __LINE__, 3);
    }
}
