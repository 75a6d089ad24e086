// Object types and inquiry: what a tag is, the status of an object, its
// display and transfer tests, its owning part and its versions; the code
// table of the object services.
#include "host/rm/rm.h"
#include "zy_frame.h"
#include "zy_obj.h"

// The smart-container subtype comes from the geometry module when the
// library carries it; without it a smart container keeps the host's subtype.
extern "C" int ZY_MODL_ask_smart_container_subtype(zy_tag_t container, int* subtype) __attribute__((weak));

namespace {
const ERROR_code_text_s obj_table[] = {
    {1155000, "The input object cannot be deleted in ZY_OBJ_delete_object"},
    {1155001, "Object has no name assigned to it"},
    {1155003, "Cannot modify view name with ZY_OBJ_set_name"},
    {1155004, "A face or edge of a component is named in the component's own part"},
    {0, nullptr},
};

constexpr int kSmartContainerType = 113;
constexpr int kRefinedType = 100;
constexpr int kRefinedSubtype = 10;
}  // namespace

void ZY_OBJ__register_error_table() { ERROR_register_decoder_fn(1155000, 5000, ERROR_decode_in_table, obj_table); }

// The earliest level presets nothing and has no display entity of
// references, no smart-container subtype and no refined subtype; the
// previous level lacks the first two.
ZY_API(cpe) int ZY_OBJ_ask_type_and_subtype(zy_tag_t object, int* type, int* subtype) {
    ZY_TRACE("ZY_OBJ_ask_type_and_subtype");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG && TAG_ask_pointer_of_tag(object) != nullptr, 1);
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_CHECK_ARG(subtype != nullptr, 3);
    ZY_TRY {
        const bool earliest = zy::at_level(zy::Level::Earliest);
        const bool current = zy::at_level(zy::Level::Current);
        if (!earliest) *type = *subtype = -1;

        tag_t tag = object;
        TRX::OM::Object* o = zy::object_of_tag<TRX::OM::Object>(tag);
        if (current) {
            tag_t shown = MOD_UI_disp_entity_of_ref(o);
            if (shown != NULL_TAG) {
                tag = shown;
                o = zy::object_of_tag<TRX::OM::Object>(tag);
            }
        }

        int t = 0, s = 0;
        RM_ask_entity_type_and_subtype(tag, &t, &s);
        if (t == 0) return ZY_ERR_ARG_1;  // a class without a type
        if (current && t == kSmartContainerType && ZY_MODL_ask_smart_container_subtype)
            ZY_MODL_ask_smart_container_subtype(tag, &s);  // its status is not looked at
        if (!earliest && t == kRefinedType && s == kRefinedSubtype) s = RM_ask_own_subtype(o);
        *type = t;
        *subtype = s;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_OBJ_ask_status(zy_tag_t object) {
    ZY_TRACE("ZY_OBJ_ask_status");
    if (object == NULL_TAG || !TAG_ask_pointer_of_tag(object)) return ZY_OBJ_DELETED;
    if (!RM_is_object(object)) return ZY_ERR_ARG_1;
    return es0022(object);
}

ZY_API(cpe) int ZY_OBJ_is_displayable(zy_tag_t object, bool* result) {
    ZY_TRACE("ZY_OBJ_is_displayable");
    if (result) *result = false;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(result != nullptr, 2);
    ZY_TRY {
        *result = RM_is_entity_displayable(object);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_OBJ_is_transferable(zy_tag_t object, bool* result) {
    ZY_TRACE("ZY_OBJ_is_transferable");
    if (result) *result = false;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (object == NULL_TAG) return ZY_ERR_ARG_1;
        int type = RM_ask_entity_type(object);
        ZY_CHECK_ARG(type >= 1 && type <= 255, 1);
        ZY_CHECK_ARG(result != nullptr, 2);
        *result = RM_is_entity_transferable(object);
        return 0;
    }
    ZY_CATCH;
}

// A null or dead tag and a null part pointer are raised through the host's
// error service and returned as their codes by this export's own handler.
ZY_API(cpe) int ZY_OBJ_ask_owning_part(zy_tag_t object, zy_tag_t* part) {
    ZY_TRACE("ZY_OBJ_ask_owning_part");
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!part) ERROR_raise("zy_obj", __LINE__, ZY_ERR_ARG_2, "NULL destination pointer passed in");
        if (!o) ERROR_raise("zy_obj", __LINE__, ZY_ERR_ARG_1, "NULL pointer associated with tag %u", object);
        *part = o->OwningPart();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_OBJ_ask_cre_mod_versions(zy_tag_t object, int* creation_version, int* modification_version) {
    ZY_TRACE("ZY_OBJ_ask_cre_mod_versions");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG && TAG_ask_pointer_of_tag(object) != nullptr, 1);
    ZY_CHECK_ARG(creation_version != nullptr, 2);
    ZY_CHECK_ARG(modification_version != nullptr, 3);
    ZY_TRY {
        PART_ask_tag_cre_mod_vers(object, creation_version, modification_version);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER bool ZY_OBJ_is_object_a_promotion(zy_tag_t object) {
    ::zy::TraceScope zy_claim_("ZY_OBJ_is_object_a_promotion", false);
    return PROM_is_object_a_promotion(object);
}
