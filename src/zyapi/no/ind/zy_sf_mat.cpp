// Materials: creation, lookup, assignment, property records.
#include "host/matl/matl.h"
#include "host/sf/mesh.h"
#include "host/sm/sm.h"
#include "host/sf/mesh.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

namespace {

// The code of a creation status.
int sf_mat_create_code(int status) {
    switch (status) {
        case 0: return 0;
        case PHYS_MAT_ERR_bad_name: return 1765030;
        case PHYS_MAT_ERR_duplicate_name: return 1765027;
        case PHYS_MAT_ERR_bad_type: return 1765037;
        case PHYS_MAT_ERR_create_failed: return 1765033;
        default: return SF_ERR_invalid_input;
    }
}

}  // namespace

// Each export registers the simulation code table on the way in.
#define SF_MAT_ENTER(name)        \
    ZY_TRACE(name);               \
    ZY_CHECK_INIT();              \
    ZY_SF__register_error_table()

ZY_API(cpe) int ZY_SF_create_material(const char* name, const char* text, ZY_SF_neutral_material_types_e type,
                                      ZY_SF_material_prop_u* props, ZY_SF_library_material_e library,
                                      zy_tag_t* material) {
    SF_MAT_ENTER("ZY_SF_create_material");
    ZY_TRY {
        char* name_copy = name ? SM_string_copy(name) : nullptr;
        char* text_copy = text ? SM_string_copy(text) : nullptr;
        tag_t made = 0;
        int status;
        try {
            status = PHYS_MAT_create_material(name_copy, text_copy, nullptr, type, props, library,
                                              material ? &made : nullptr);
        } catch (...) {
            SM_free(name_copy);
            SM_free(text_copy);
            throw;
        }
        SM_free(name_copy);
        SM_free(text_copy);
        if (material) *material = status == 0 ? made : NULL_TAG;
        return sf_mat_create_code(status);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_locate_material(zy_tag_t object, zy_tag_t* material) {
    SF_MAT_ENTER("ZY_SF_locate_material");
    ZY_CHECK_ARG(material != nullptr, 2);
    ZY_TRY {
        *material = MATL_ask_material(object);
        return *material ? 0 : 1765049;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_locate_named_material(char* name, zy_tag_t* material) {
    SF_MAT_ENTER("ZY_SF_locate_named_material");
    ZY_CHECK_ARG(material != nullptr, 2);
    ZY_TRY {
        *material = PHYS_MAT_locate_material(name, 0);
        return *material ? 0 : 1765049;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_link_material(zy_tag_t material, zy_tag_t object) {
    SF_MAT_ENTER("ZY_SF_link_material");
    ZY_TRY {
        return MATL_set_material(object, material) != 0 ? 1765047 : 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_unlink_material(zy_tag_t object) {
    SF_MAT_ENTER("ZY_SF_unlink_material");
    if (object == NULL_TAG) return SF_ERR_null_tag;
    ZY_TRY {
        MATL_unset_material(object);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_material_type(zy_tag_t material, int* type) {
    SF_MAT_ENTER("ZY_SF_ask_material_type");
    if (material == NULL_TAG) return SF_ERR_null_tag;
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        *type = PHYS_MAT_GetType(material);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_material(zy_tag_t material, char** name, ZY_SF_material_prop_u* props) {
    SF_MAT_ENTER("ZY_SF_ask_material");
    if (material == NULL_TAG) return SF_ERR_null_tag;
    ZY_TRY {
        PHYS_MAT_ask_material_props(material, name, nullptr, nullptr, nullptr, props, nullptr);
        return 0;
    }
    ZY_CATCH;
}

// The three data asks and the five add/update calls share one shape: the
// null test, then the host call.
#define SF_MAT_DATA_CALL(name, material, ok, call)       \
    SF_MAT_ENTER(name);                                  \
    if ((material) == NULL_TAG) return SF_ERR_null_tag;  \
    ZY_CHECK_ARG(ok, 2);                                 \
    ZY_TRY {                                   \
        call;                                  \
        return 0;                              \
    }                                          \
    ZY_CATCH

ZY_API(cpe) int ZY_SF_ask_material_strength(zy_tag_t material, ZY_SF_material_strength_t* strength) {
    SF_MAT_DATA_CALL("ZY_SF_ask_material_strength", material, strength != nullptr,
                     PHYS_MAT_ask_strength_props(material, strength));
}
ZY_API(cpe) int ZY_SF_ask_material_formability(zy_tag_t material, ZY_SF_material_formability_t* formability) {
    SF_MAT_DATA_CALL("ZY_SF_ask_material_formability", material, formability != nullptr,
                     PHYS_MAT_ask_formability_props(material, formability));
}
ZY_API(cpe) int ZY_SF_ask_material_fatigue(zy_tag_t material, ZY_SF_material_fatigue_t* fatigue) {
    SF_MAT_DATA_CALL("ZY_SF_ask_material_fatigue", material, fatigue != nullptr,
                     PHYS_MAT_ask_fatigue_props(material, fatigue));
}
ZY_API(cpe) int ZY_SF_add_material_strength(ZY_SF_material_strength_t* strength, zy_tag_t material) {
    SF_MAT_DATA_CALL("ZY_SF_add_material_strength", material, true, PHYS_MAT_add_strength(strength, material));
}
ZY_API(cpe) int ZY_SF_add_material_fatigue(ZY_SF_material_fatigue_t* fatigue, zy_tag_t material) {
    SF_MAT_DATA_CALL("ZY_SF_add_material_fatigue", material, true, PHYS_MAT_add_fatigue(fatigue, material));
}
ZY_API(cpe) int ZY_SF_update_material(zy_tag_t material, char* name, char* text, char* text2,
                                      ZY_SF_material_prop_u* props) {
    SF_MAT_DATA_CALL("ZY_SF_update_material", material, true,
                     PHYS_MAT_update_material(material, name, text, text2, props, true));
}
ZY_API(cpe) int ZY_SF_update_strength(zy_tag_t material, ZY_SF_material_strength_t* strength) {
    SF_MAT_DATA_CALL("ZY_SF_update_strength", material, true, PHYS_MAT_update_strength(material, strength, true));
}
ZY_API(cpe) int ZY_SF_update_fatigue(zy_tag_t material, ZY_SF_material_fatigue_t* fatigue) {
    SF_MAT_DATA_CALL("ZY_SF_update_fatigue", material, true, PHYS_MAT_update_fatigue(material, fatigue, true));
}

// Initialisation of the records: the host's, result 0 (a NULL record is
// left alone).
ZY_API(cpe) int ZY_SF_init_matl_prop(ZY_SF_material_prop_u* props) {
    ZY_TRACE("ZY_SF_init_matl_prop");
    ZY_CHECK_INIT();
    SFMAT_init_matl_prop(props);
    return 0;
}
ZY_API(cpe) int ZY_SF_init_matl_strength_prop(ZY_SF_material_strength_t* strength) {
    ZY_TRACE("ZY_SF_init_matl_strength_prop");
    ZY_CHECK_INIT();
    PHYS_MAT_init_strength_prop(strength);
    return 0;
}
ZY_API(cpe) int ZY_SF_init_formability_prop(ZY_SF_material_formability_t* formability) {
    ZY_TRACE("ZY_SF_init_formability_prop");
    ZY_CHECK_INIT();
    PHYS_MAT_init_formability_prop(formability);
    return 0;
}
ZY_API(cpe) int ZY_SF_init_fatigue_prop(ZY_SF_material_fatigue_t* fatigue) {
    ZY_TRACE("ZY_SF_init_fatigue_prop");
    ZY_CHECK_INIT();
    PHYS_MAT_init_fatigue_prop(fatigue);
    return 0;
}

// The releases: between the trace hooks only (they cannot fail).
ZY_API(cpe) void ZY_SF_free_matl_prop(ZY_SF_material_prop_u* props) ZY_NO_INIT_CHECK ZY_NO_HANDLER {
    ZY_TRACE("ZY_SF_free_matl_prop");
    SFMAT_free_matl_prop(props);
}
ZY_API(cpe) void ZY_SF_free_matl_strength_prop(ZY_SF_material_strength_t* strength) ZY_NO_INIT_CHECK ZY_NO_HANDLER {
    ZY_TRACE("ZY_SF_free_matl_strength_prop");
    PHYS_MAT_free_strength_prop(strength);
}
ZY_API(cpe) void ZY_SF_free_formability_prop(ZY_SF_material_formability_t* formability) ZY_NO_INIT_CHECK
    ZY_NO_HANDLER {
    ZY_TRACE("ZY_SF_free_formability_prop");
    PHYS_MAT_free_formability_prop(formability);
}
ZY_API(cpe) void ZY_SF_free_fatigue_prop(ZY_SF_material_fatigue_t* fatigue) ZY_NO_INIT_CHECK ZY_NO_HANDLER {
    ZY_TRACE("ZY_SF_free_fatigue_prop");
    PHYS_MAT_free_fatigue_prop(fatigue);
}

#undef SF_MAT_DATA_CALL
#undef SF_MAT_ENTER
