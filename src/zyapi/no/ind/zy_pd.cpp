// Product definitions: creation from a public record under an invisible
// undo mark, reading into a new record, replacement, lists and inquiries.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/smsp/smsp.h"
#include "host/undo/under_mark.h"
#include "zy_frame.h"
#include "zy_pd.h"
#include "zy_pd_internal.h"
#include "zy_undo_helpers.h"

namespace {

using namespace zy::pd;

// Entity types a definition may cover (70 twice, as the host's table has it).
const int kPdAllowedTypes[8] = {2, 3, 5, 6, 9, 10, 70, 70};

bool pd_allowed(tag_t object) {
    int type = RM_ask_entity_type(object);
    return std::find(std::begin(kPdAllowedTypes), std::end(kPdAllowedTypes), type) != std::end(kPdAllowedTypes);
}

bool pd_is_lx_based(tag_t definition) {
    std::vector<tag_t> atts = SMSP_PD_ask_attributes(definition);
    return atts.size() == 1 && PMI_is_lx_based(atts[0]);
}

std::vector<tag_t> pd_geometry(const ZY_PD_product_definition_s& d) {
    std::vector<tag_t> out;
    for (int i = 0; d.geometry && i < d.num_geometry; ++i) out.push_back(d.geometry[i]);
    return out;
}

// The one attribute of a record as a host object; 0 or a code.
int pd_attribute(const ZY_PD_product_definition_s& d, tag_t* attribute) {
    int n = 0;
    zy_tag_t* objects = nullptr;
    int rc = ZY_PD__map_zy_product_att_to_smsp(1, d.attributes, 0, &n, &objects);
    if (rc == 0) *attribute = objects[0];
    SM_free(objects);
    return rc;
}

void pd_free_record_contents(ZY_PD_product_definition_s* d) {
    SM_free(d->name);
    d->name = nullptr;
    SM_free(d->geometry);
    d->geometry = nullptr;
    d->num_geometry = 0;
    for (int i = 0; d->attributes && i < d->num_attributes; ++i) free_attribute(&d->attributes[i]);
    SM_free(d->attributes);
    d->attributes = nullptr;
    d->num_attributes = 0;
}

int pd_create(const ZY_PD_product_definition_s& d, zy_tag_t* definition) {
    if (!d.name || SMSP_ROOT_is_valid_pd_name(d.name) != 0) return kBadName;
    if (d.num_attributes != 1 || !d.attributes) return kAttributeCount;
    if (d.num_geometry < 0) return kNegativeGeometry;
    if (d.num_geometry > 0 && !d.geometry) return zy::arg_code(1);
    tag_t attribute = 0;
    if (int rc = pd_attribute(d, &attribute)) return rc;
    tag_t def = SMSP_PD_create(CONTEXT_ask_work_part(), d.name, pd_geometry(d), {attribute});
    std::vector<tag_t> atts = SMSP_PD_ask_attributes(def);
    for (size_t i = 0; i < atts.size() && i < static_cast<size_t>(d.num_attributes); ++i)
        if (int rc = modify_attribute(atts[i], &d.attributes[i])) return rc;
    if (!atts.empty() && SMSP_ATT_of_tag(atts[0])) PMI_AddPMIDisplayInstance(atts[0], false);
    *definition = def;
    return 0;
}

bool pd_acknowledgeable(int code) { return (code >= 3235000 && code < 3236000) || (code >= 3330000 && code < 3331000); }

}  // namespace

ZY_API(cpe) int ZY_PD_create_product_definition(const ZY_PD_product_definition_s* data, zy_tag_t* definition) {
    ZY_TRACE("ZY_PD_create_product_definition");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_CHECK_ARG(definition != nullptr, 2);
    *definition = NULL_TAG;
    ZY_UNDO_mark_t mark = 0;
    int error = 0;
    ZY_TRY {
        zy::set_undo_mark("ZY_PD_create_product_definition", &mark);
        zy_tag_t made = NULL_TAG;
        int rc = pd_create(*data, &made);
        if (rc != 0) {
            error = rc;
            zy::undo_to_mark(&mark, &error);
            return rc;
        }
        zy::delete_undo_mark(&mark, &error);
        *definition = made;
        return 0;
    }
    catch (const std::exception& e) {
        const auto* ex = dynamic_cast<const TRX::Error::Exception*>(&e);
        int code = zy::handle_exception(e, "zy_pd", __LINE__, 3, ex && pd_acknowledgeable(ex->askCode()));
        if (mark) {
            error = code;
            try {
                zy::undo_to_mark(&mark, &error);
            } catch (...) {
            }
        }
        *definition = NULL_TAG;
        return ZY_SECTION_FAIL(code);
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PD_ask_product_definition_data(zy_tag_t definition,
                                                                  ZY_PD_product_definition_s** data) {
    ZY_TRACE("ZY_PD_ask_product_definition_data");
    ZY_TRY {
        if (!SMSP_PD_of_tag(definition)) return kNotDefinition;
        ZY_CHECK_ARG(data != nullptr, 2);
        if (!pd_is_lx_based(definition)) return kBadKind;
        auto* d = static_cast<ZY_PD_product_definition_s*>(SM_alloc_persistent(sizeof(ZY_PD_product_definition_s)));
        ZY_PD_init_product_definition(d);
        int rc = 0;
        try {
            d->name = copy(SMSP_PD_of_tag(definition)->pd_name);
            std::vector<tag_t> geometry = SMSP_PD_ask_geometry(definition);
            d->geometry = tag_array(geometry);
            d->num_geometry = static_cast<int>(geometry.size());
            std::vector<tag_t> atts = SMSP_PD_ask_attributes(definition);
            d->attributes = static_cast<ZY_PD_attribute_s*>(SM_alloc_persistent(atts.size() * sizeof(ZY_PD_attribute_s)));
            std::memset(d->attributes, 0, atts.size() * sizeof(ZY_PD_attribute_s));
            d->num_attributes = static_cast<int>(atts.size());
            for (size_t i = 0; i < atts.size() && rc == 0; ++i) rc = read_attribute(atts[i], &d->attributes[i]);
            if (rc == 0) d->retained = SMSP_PD_is_retained(definition);
        } catch (...) {
            pd_free_record_contents(d);
            SM_free(d);
            throw;
        }
        if (rc != 0) {
            pd_free_record_contents(d);
            ZY_PD_init_product_definition(d);
        }
        *data = d;
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PD_set_product_definition_data(zy_tag_t definition,
                                                                  const ZY_PD_product_definition_s* data) {
    ZY_TRACE("ZY_PD_set_product_definition_data");
    ZY_TRY {
        if (!SMSP_PD_of_tag(definition)) return kNotDefinition;
        ZY_CHECK_ARG(data != nullptr, 2);
        const ZY_PD_product_definition_s& d = *data;
        if (!d.name || SMSP_ROOT_is_valid_pd_name(d.name) != 0) return kBadName;
        if (d.num_geometry < 0) return kNegativeGeometry;
        if (d.num_geometry > 0 && !d.geometry) return zy::arg_code(2);
        for (tag_t g : pd_geometry(d))
            if (!pd_allowed(g)) return kBadGeometry;
        if (d.num_attributes != 1 || !d.attributes) return kAttributeCount;
        // Under a mark of its own: a failure part way leaves the definition as it was.
        return UNDO_run_under_invisible_mark([&] {
            tag_t attribute = 0;
            int rc = pd_attribute(d, &attribute);
            if (rc == kRefusedClass && SMSP_PD_check(definition)) rc = kNotHolder;
            if (rc != 0) return rc;
            SMSP_PD_update(definition, d.name, pd_geometry(d), {attribute});
            rc = modify_attribute(attribute, &d.attributes[0]);
            if (rc != 0) ERROR_raise("zy_pd", __LINE__, rc, "the attribute was not applied");
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PD_free_product_definition_data(ZY_PD_product_definition_s** data) {
    ZY_TRACE("ZY_PD_free_product_definition_data");
    if (!data) return zy::arg_code(1);
    if (!*data) return 0;
    size_t bytes = 0;
    if (!SM_ask_block_size(*data, &bytes) || bytes < sizeof(ZY_PD_product_definition_s)) return zy::arg_code(1);
    pd_free_record_contents(*data);
    SM_free(*data);
    *data = nullptr;
    return 0;
}

ZY_API(cpe) int ZY_PD_ask_product_definitions(zy_tag_t part, zy_tag_t** definitions, int* count) {
    ZY_TRACE("ZY_PD_ask_product_definitions");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(definitions != nullptr, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_TRY {
        ZY_CHECK_ARG(PART__part_of_tag(part) != nullptr, 1);
        std::vector<tag_t> all = SMSP_PD_ask_product_definitions(part, 50);
        std::vector<tag_t> seen;
        for (tag_t d : all)
            if (SMSP_PD_of_tag(d) && pd_is_lx_based(d)) seen.push_back(d);
        *definitions = nullptr;
        if (!all.empty()) {
            *definitions = static_cast<zy_tag_t*>(SM_alloc_persistent(all.size() * sizeof(zy_tag_t)));
            std::memset(*definitions, 0, all.size() * sizeof(zy_tag_t));
            std::copy(seen.begin(), seen.end(), *definitions);
        }
        *count = static_cast<int>(seen.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PD_ask_product_definitions_of_geometry(const zy_tag_t* geometry, int num_geometry,
                                                                          zy_tag_t** definitions, int* count) {
    ZY_TRACE("ZY_PD_ask_product_definitions_of_geometry");
    ZY_CHECK_ARG(num_geometry >= 0 && (geometry || num_geometry == 0), 2);
    ZY_CHECK_ARG(definitions != nullptr, 3);
    ZY_CHECK_ARG(count != nullptr, 4);
    *definitions = nullptr;
    *count = 0;
    ZY_TRY {
        std::vector<tag_t> found;
        std::vector<tag_t> all = SMSP_PD_ask_product_definitions(CONTEXT_ask_work_part(), 50);
        for (int i = 0; i < num_geometry; ++i) {
            if (!pd_allowed(geometry[i])) return kBadGeometry;
            for (tag_t d : all) {
                if (!SMSP_PD_of_tag(d)) continue;  // a component's, seen through its occurrence
                std::vector<tag_t> g = SMSP_PD_ask_geometry(d);
                if (std::find(g.begin(), g.end(), geometry[i]) != g.end() &&
                    std::find(found.begin(), found.end(), d) == found.end())
                    found.push_back(d);
            }
        }
        *definitions = tag_array(found);
        *count = static_cast<int>(found.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PD_ask_definition_allowable_geometry(zy_tag_t definition, int* count,
                                                                        char*** names) {
    ZY_TRACE("ZY_PD_ask_definition_allowable_geometry");
    ZY_TRY {
        if (!SMSP_PD_of_tag(definition)) return kNotDefinition;
        ZY_CHECK_ARG(count != nullptr, 2);
        ZY_CHECK_ARG(names != nullptr, 3);
        std::vector<tag_t> atts = SMSP_PD_ask_attributes(definition);
        *count = 0;
        *names = nullptr;
        if (atts.empty()) return 0;
        unsigned mask = 0xFFFF;
        for (tag_t a : atts) mask &= SMSP_ATT_ask_allowable_geometry(a);
        auto** out = static_cast<char**>(SM_alloc(15 * sizeof(char*)));
        int n = 0;
        for (unsigned b = 0; b < 15; ++b)
            if (mask & (1u << b)) out[n++] = copy(SMSP_ATT_ask_allowable_geom_string(1u << b));
        *count = n;
        *names = out;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PD_is_retained(zy_tag_t definition, bool* retained) {
    ZY_TRACE("ZY_PD_is_retained");
    ZY_TRY {
        if (!SMSP_PD_of_tag(definition)) return kNotDefinition;
        ZY_CHECK_ARG(retained != nullptr, 2);
        *retained = SMSP_PD_is_retained(definition);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_PD_init_product_definition(ZY_PD_product_definition_s* data) {
    ZY_TRACE("ZY_PD_init_product_definition");
    if (!data) return kBadRecord;
    data->name = nullptr;
    data->geometry = nullptr;
    data->num_geometry = 0;
    data->retained = false;
    data->attributes = nullptr;
    data->num_attributes = 0;
    return 0;
}
