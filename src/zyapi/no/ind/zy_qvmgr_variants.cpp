// Managed mode: alternate identifiers, variant configurations and product
// assemblies.  The variant records are converted between the public
// fixed-width record and the PDM manager's strings; product assemblies are
// named in command-line form to the caller and encoded to the manager.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/pdm/pdm.h"
#include "host/pdm/pdm_db.h"
#include "host/sm/sm.h"
#include "zy_misc.h"
#include "zy_qvmgr.h"
#include "zy_qvmgr_frame.h"

// --- Alternates ------------------------------------------------------------------------------

ZY_API(cp) int ZY_QVMGR_assign_alternate_part_id(zy_tag_t part, const char* context, const char* id_type, char** id,
                                                char** name, uint8_t* modifiable) {
    ZY_TRACE("ZY_QVMGR_assign_alternate_part_id");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        bool flag = true;
        int t = QVMGR_assign_alternate_part_id(part, context, id_type, id, name, modifiable ? &flag : nullptr);
        if (modifiable) *modifiable = flag ? 1 : 0;
        return t;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cp) int ZY_QVMGR_validate_alternate_part_id(zy_tag_t part, const char* context, const char* id_type,
                                                  const char* id, const char* name, char** id_out, char** name_out,
                                                  ZY_QVMGR_alt_id_status_t* verdict, char** message) {
    ZY_TRACE("ZY_QVMGR_validate_alternate_part_id");
    ZY_QVMGR_CHECK_MODE();
    zy::qvmgr::clear(message);
    ZY_TRY {
        int answer = ZY_QVMGR_alt_id_valid;
        int t = QVMGR_validate_alternate_part_id(part, context, id_type, id, name, id_out, name_out,
                                                 verdict ? &answer : nullptr);
        if (verdict) *verdict = static_cast<ZY_QVMGR_alt_id_status_t>(answer);
        if (t == 0 && answer == ZY_QVMGR_alt_id_invalid && message)
            *message = SM_string_copy("Invalid ID for the given type");
        return t;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cp) int ZY_QVMGR_attach_alternate(zy_tag_t part, const char* context, const char* id_type, const char* id,
                                        const char* name, const char* description, const char* unused,
                                        uint8_t replace) {
    ZY_TRACE("ZY_QVMGR_attach_alternate");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_attach_alternate(part, context, id_type, id, name, description, unused, replace != 0); }
    ZY_QVMGR_CATCH;
}

// --- Variant configurations ---------------------------------------------------------------------

namespace {

constexpr size_t kZyVariantWidth[3] = {sizeof(ZY_QVMGR_variant_configuration_t::rule),
                                       sizeof(ZY_QVMGR_variant_configuration_t::option),
                                       sizeof(ZY_QVMGR_variant_configuration_t::value)};

char* zy_variant_member(ZY_QVMGR_variant_configuration_t& r, int k) {
    return k == 0 ? r.rule : k == 1 ? r.option : r.value;
}
const char* zy_variant_member(const ZY_QVMGR_variant_configuration_t& r, int k) {
    return zy_variant_member(const_cast<ZY_QVMGR_variant_configuration_t&>(r), k);
}

// The manager's answer as public records: each text cut to its member's
// width and terminated; the manager's strings released.
int zy_variant_answer(int t, int n, QVMGR_variant_configuration_s* host, int* count,
                      ZY_QVMGR_variant_configuration_t** records) {
    ZY_QVMGR_variant_configuration_t* out = nullptr;
    if (n > 0) {
        out = static_cast<ZY_QVMGR_variant_configuration_t*>(
            SM_alloc(static_cast<size_t>(n) * sizeof(ZY_QVMGR_variant_configuration_t)));
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < 3; ++k)
                std::snprintf(zy_variant_member(out[i], k), kZyVariantWidth[k], "%s",
                              host[i].texts[k] ? host[i].texts[k] : "");
    }
    for (int i = 0; i < n; ++i)
        for (char* text : host[i].texts) SM_free(text);
    SM_free(host);
    if (count) *count = n;
    if (records)
        *records = out;
    else
        SM_free(out);
    return t;
}

// The caller's records as the manager's: 943105 for a negative count or
// missing arrays before anything is copied; no text is read past its member.
template <class F>
int zy_variant_give(int n, const ZY_QVMGR_variant_configuration_t* records, const uint8_t* flags, F give) {
    if (n < 0 || (n > 0 && (!records || !flags))) return QVMGR_ERR_null_argument;
    QVMGR_variant_configuration_s* host = n > 0 ? static_cast<QVMGR_variant_configuration_s*>(SM_alloc(
                                                      static_cast<size_t>(n) * sizeof(QVMGR_variant_configuration_s)))
                                                : nullptr;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) {
            const char* text = zy_variant_member(records[i], k);
            host[i].texts[k] = SM_string_copy(std::string(text, strnlen(text, kZyVariantWidth[k])).c_str());
        }
    int t = 0;
    try {
        t = give(host);
    } catch (...) {
        zy_variant_answer(0, n, host, nullptr, nullptr);
        throw;
    }
    return zy_variant_answer(t, n, host, nullptr, nullptr);
}

}  // namespace

ZY_API(cpe) int ZY_QVMGR_ask_variant_configurations_for_load(int* count, ZY_QVMGR_variant_configuration_t** records,
                                                             uint8_t** flags) {
    ZY_TRACE("ZY_QVMGR_ask_variant_configurations_for_load");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!count || !records || !flags) return QVMGR_ERR_null_argument;
        int n = 0;
        QVMGR_variant_configuration_s* host = nullptr;
        int t = QVMGR_ask_variant_load_options(&n, &host, flags);
        return zy_variant_answer(t, n, host, count, records);
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_set_variant_configurations_for_load(int count,
                                                             const ZY_QVMGR_variant_configuration_t* records,
                                                             const uint8_t* flags) {
    ZY_TRACE("ZY_QVMGR_set_variant_configurations_for_load");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        return zy_variant_give(count, records, flags, [&](QVMGR_variant_configuration_s* host) {
            return QVMGR_set_variant_load_options(count, host, flags);
        });
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_ask_variant_configurations_for_display(zy_tag_t assembly, int* count,
                                                                ZY_QVMGR_variant_configuration_t** records,
                                                                uint8_t** flags) {
    ZY_TRACE("ZY_QVMGR_ask_variant_configurations_for_display");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!count || !records || !flags) return QVMGR_ERR_null_argument;
        int n = 0;
        QVMGR_variant_configuration_s* host = nullptr;
        int t = QVMGR_ask_variant_display_options(assembly, &n, &host, flags);
        return zy_variant_answer(t, n, host, count, records);
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_set_variant_configurations_for_display(zy_tag_t assembly, int count,
                                                                const ZY_QVMGR_variant_configuration_t* records,
                                                                const uint8_t* flags) {
    ZY_TRACE("ZY_QVMGR_set_variant_configurations_for_display");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        return zy_variant_give(count, records, flags, [&](QVMGR_variant_configuration_s* host) {
            return QVMGR_set_variant_display_options(assembly, count, host, flags);
        });
    }
    ZY_QVMGR_CATCH;
}

// --- Product assemblies ---------------------------------------------------------------------------

namespace {
// Frees a host string array on every way out.
struct ZyHostStrings {
    int n = 0;
    char** list = nullptr;
    ~ZyHostStrings() { ZY_free_string_array(n, list); }
};

// Hands one assembly, named in command-line form, to the manager.
int zy_product_assembly(const char* name, int (*change)(int, char* const*)) {
    char* encoded = nullptr;
    int r = QVMGR_decode_cli_part_file(name, &encoded);
    if (r != 0) {
        SM_free(encoded);
        ERROR_raise(__FILE__, __LINE__, r, "Problem while decoding CLI part file %s", name ? name : "NULL");
    }
    int t = change(1, &encoded);
    SM_free(encoded);
    return t;
}
}  // namespace

ZY_API(cpe) int ZY_QVMGR_ask_product_assemblies(int* count, char*** names) {
    ZY_TRACE("ZY_QVMGR_ask_product_assemblies");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!count || !names) return QVMGR_ERR_null_argument;
        ZyHostStrings known;
        if (int t = QVMGR__variants_ask_known_prod_assys(&known.n, &known.list)) return t;
        *count = known.n;
        *names = known.n > 0 ? static_cast<char**>(SM_alloc(static_cast<size_t>(known.n) * sizeof(char*))) : nullptr;
        for (int i = 0; i < known.n; ++i) (*names)[i] = nullptr;
        for (int i = 0; i < known.n; ++i) {
            int r = QVMGR_convert_name_to_cli(known.list[i], &(*names)[i]);
            if (r != 0) {
                (*names)[i] = nullptr;
                ERROR_raise(__FILE__, __LINE__, r, "Error converting product assembly %s to CLI form (index %d)",
                            known.list[i] ? known.list[i] : "NULL", i);
            }
        }
        return 0;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_add_product_assembly(const char* name) {
    ZY_TRACE("ZY_QVMGR_add_product_assembly");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return zy_product_assembly(name, QVMGR__variants_add_prod_assys); }
    ZY_QVMGR_CATCH;
}

ZY_API(cp) int ZY_QVMGR_add_product_assembly_part(const char* name) {
    ZY_TRACE("ZY_QVMGR_add_product_assembly_part");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return zy_product_assembly(name, QVMGR__variants_add_prod_assys); }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_remove_product_assembly(const char* name) {
    ZY_TRACE("ZY_QVMGR_remove_product_assembly");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return zy_product_assembly(name, QVMGR__variants_remove_prod_assys); }
    ZY_QVMGR_CATCH;
}

ZY_API(cp) int ZY_QVMGR_remove_product_assembly_part(const char* name) {
    ZY_TRACE("ZY_QVMGR_remove_product_assembly_part");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return zy_product_assembly(name, QVMGR__variants_remove_prod_assys); }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_find_product_assemblies(int count, const zy_tag_t* parts) {
    ZY_TRACE("ZY_QVMGR_find_product_assemblies");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (count < 0 || (count > 0 && !parts)) return QVMGR_ERR_null_argument;
        ZyHostStrings names;
        if (count == 0) {
            if (int t = QVMGR__variants_ask_known_assys(&names.n, &names.list)) return t;
        } else {
            names.list = static_cast<char**>(SM_alloc(static_cast<size_t>(count) * sizeof(char*)));
            for (int i = 0; i < count; ++i) names.list[i] = nullptr;
            names.n = count;
            for (int i = 0; i < count; ++i) names.list[i] = PART_ask_filename_of_part(parts[i]);
        }
        std::vector<tag_t> objects(static_cast<size_t>(names.n));
        for (int i = 0; i < names.n; ++i) objects[i] = QVMGR__ask_api_object(names.list[i], 2);
        int m = 0;
        tag_t* found = nullptr;
        if (int t = QVMGR__variants_find_product_assemblies(names.n, objects.data(), &m, &found)) return t;
        ZyHostStrings specs;
        specs.list = m > 0 ? static_cast<char**>(SM_alloc(static_cast<size_t>(m) * sizeof(char*))) : nullptr;
        specs.n = m;
        for (int j = 0; j < m; ++j) specs.list[j] = QVMGR__ask_api_object_part_spec(found[j], false);
        SM_free(found);
        for (int j = 0; j < m; ++j)
            if (!specs.list[j]) return QVMGR_ERR_bad_tag;
        return QVMGR__variants_add_prod_assys(m, specs.list);
    }
    ZY_QVMGR_CATCH;
}
