// Typed property values: name, type code and value of a property, read and
// written by the type code's kind of value.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/sf/mesh.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_sf_internal.h"
#include "zy_sf_lang.h"

namespace {

using TRX::CaeFem::Property;

constexpr int property_unknown_type = 1765131;
constexpr int property_not_found = 1765132;

char* property_copy(const std::string& s) {
    char* out = static_cast<char*>(SM_alloc(s.size() + 1));
    std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

// The property of a tag: 1765132 raised for NULL_TAG.
const Property& property_of(tag_t tag) {
    Property* p = zy::object_of_tag<Property>(tag);
    if (!p) ERROR_raise(__FILE__, __LINE__, property_not_found, "Property not found");
    return *p;
}

}  // namespace

ZY_API(cp) int ZY_SF_property_ask_name_kz(zy_tag_t property, char** name) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_property_ask_name_kz");
    if (int rc = ZY_SF__is_work_part_scenario()) return rc;
    ZY_TRY {
        const Property& p = property_of(property);
        if (!p.has_definition) return property_unknown_type;
        if (!name) return 0;
        const std::string& full = p.definition.name;
        *name = property_copy(full.substr(0, full.find('\n')));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_property_ask_type_kz(zy_tag_t property, int* type) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_property_ask_type_kz");
    if (int rc = ZY_SF__is_work_part_scenario()) return rc;
    ZY_TRY {
        const Property& p = property_of(property);
        if (!p.has_definition) return property_unknown_type;
        if (type) *type = p.definition.type;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_property_ask_value_kz(zy_tag_t property, unsigned char* logical_value, int* int_value,
                                           double* real_value, char** string_value, int* num_strings,
                                           char*** strings) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_property_ask_value_kz");
    if (logical_value) *logical_value = 0;
    if (int_value) *int_value = 0;
    if (real_value) *real_value = SFSIM_unset_real;
    if (string_value) *string_value = nullptr;
    if (num_strings) *num_strings = 0;
    if (strings) *strings = nullptr;
    if (int rc = ZY_SF__is_work_part_scenario()) return rc;
    if (property == NULL_TAG) return property_not_found;
    ZY_TRY {
        const Property& p = property_of(property);
        if (!p.has_definition) return property_unknown_type;
        const int type = p.definition.type;
        const Property::Kind kind = TRX::CaeFem::SFOM_PROP_kind_of_type(type);
        if (kind == Property::none) return property_unknown_type;
        if (p.kind != kind) return 0;  // a value of another kind: nothing read
        switch (kind) {
            case Property::integer:
                if (int_value) *int_value = p.int_value == SFSIM_unset_int ? 0 : p.int_value;
                break;
            case Property::logical:
                if (logical_value) *logical_value = p.bool_value ? 1 : 0;
                break;
            case Property::real:
                if (real_value) *real_value = std::fabs(p.real_value - SFSIM_unset_real) <= 1e-10 ? 0.0 : p.real_value;
                break;
            case Property::text:
                if (string_value) *string_value = property_copy(p.text_value);
                break;
            case Property::strings: {
                if (!num_strings || !strings) break;
                const size_t n = p.string_values.size();
                char** out = static_cast<char**>(SM_alloc(n ? n * sizeof(char*) : sizeof(char*)));
                for (size_t i = 0; i < n; ++i) out[i] = property_copy(p.string_values[i]);
                *num_strings = static_cast<int>(n);
                *strings = out;
                break;
            }
            case Property::none:
            case Property::reference:
                break;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_property_set_value_kz(zy_tag_t property, unsigned char logical_value, int int_value,
                                           double real_value, const char* string_value, int num_strings,
                                           const char** strings) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_property_set_value_kz");
    if (int rc = ZY_SF__is_work_part_scenario()) return rc;
    if (property == NULL_TAG) return 0;
    ZY_TRY {
        Property& p = const_cast<Property&>(property_of(property));
        if (!p.has_definition) return property_unknown_type;
        const Property::Kind kind = TRX::CaeFem::SFOM_PROP_kind_of_type(p.definition.type);
        if (kind == Property::none) return property_unknown_type;
        if (p.kind != kind) return 0;
        // Arguments the kind reads are checked before anything changes.
        if (kind == Property::text && !string_value) return zy::arg_code(5);
        if (kind == Property::strings && (num_strings < 0 || (num_strings > 0 && !strings))) return zy::arg_code(6);
        if (kind == Property::strings)
            for (int i = 0; i < num_strings; ++i)
                if (!strings[i]) return zy::arg_code(7);
        OM_note_modify(&p);
        switch (kind) {
            case Property::integer: p.int_value = int_value; break;
            case Property::logical: p.bool_value = logical_value != 0; break;
            case Property::real:
                if (p.expression)
                    p.expression = NULL_TAG;
                else if (p.field)
                    p.field = NULL_TAG;
                p.real_value = real_value;
                break;
            case Property::text: p.text_value = string_value; break;
            case Property::strings: p.string_values.assign(strings, strings + num_strings); break;
            case Property::none: case Property::reference: break;
        }
        SFOM_PROP_note_written(property);
        return 0;
    }
    ZY_CATCH;
}
