// Result legends, and the mapping of an object into the current part.
#include "host/assy/assy.h"
#include "host/part/part.h"
#include "host/post/legend.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_sf.h"

#define SF_LEGEND_CALL(name, body) \
    ZY_TRACE(name);                \
    ZY_CHECK_INIT();               \
    ZY_TRY {                       \
        body;                      \
        return 0;                  \
    }                              \
    ZY_CATCH

ZY_API(cpe) int ZY_SF_LEGEND_new_attr(ZY_SF_LEGEND_attr_t** attr) {
    SF_LEGEND_CALL("ZY_SF_LEGEND_new_attr", {
        if (!attr) return zy::arg_code(1);
        *attr = LEGEND_new_attr();
    });
}
ZY_API(cpe) int ZY_SF_LEGEND_add_index_text_title(ZY_SF_LEGEND_attr_t* attr, ZY_SF_LEGEND_title_t** title) {
    SF_LEGEND_CALL("ZY_SF_LEGEND_add_index_text_title", {
        if (!title) return zy::arg_code(2);
        *title = LEGEND_add_index_text_title(attr);
    });
}
ZY_API(cpe) int ZY_SF_LEGEND_add_title_line(ZY_SF_LEGEND_title_t* title, const char* line) {
    SF_LEGEND_CALL("ZY_SF_LEGEND_add_title_line", LEGEND_add_title_line(title, line));
}
ZY_API(cpe) int ZY_SF_LEGEND_create_legend(ZY_SF_LEGEND_attr_t* attr, zy_tag_t* legend) {
    SF_LEGEND_CALL("ZY_SF_LEGEND_create_legend", {
        if (!legend) return zy::arg_code(2);
        *legend = LEGEND_create_legend(attr);
    });
}
ZY_API(cpe) int ZY_SF_LEGEND_ask_attribute(zy_tag_t legend, ZY_SF_LEGEND_attr_t** attr) {
    SF_LEGEND_CALL("ZY_SF_LEGEND_ask_attribute", {
        if (!attr) return zy::arg_code(2);
        *attr = LEGEND_ask_attribute(legend);
    });
}
ZY_API(cpe) int ZY_SF_LEGEND_delete_legend(zy_tag_t legend) {
    SF_LEGEND_CALL("ZY_SF_LEGEND_delete_legend", LEGEND_delete_legend(legend));
}
ZY_API(cpe) int ZY_SF_LEGEND_free_attr(ZY_SF_LEGEND_attr_t* attr) {
    SF_LEGEND_CALL("ZY_SF_LEGEND_free_attr", LEGEND_free_attr(attr));
}
ZY_API(cpe) int ZY_SF_LEGEND_format_real_to_str(double value, char* text) {
    SF_LEGEND_CALL("ZY_SF_LEGEND_format_real_to_str", LEGEND_format_real_to_str(value, text));
}

#undef SF_LEGEND_CALL

// The object's counterpart in the work part: itself when it belongs there,
// else its first occurrence in the work part's assembly tree.
ZY_API(cp) ZY_NO_HANDLER zy_tag_t ZY_SF_map_object_to_current_part(zy_tag_t object) {
    ZY_TRACE("ZY_SF_map_object_to_current_part");
    if (!ZY_is_initialized() || object == NULL_TAG) return object;
    try {
        const tag_t work = CONTEXT_ask_work_part();
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
        if (!o || !work) return NULL_TAG;
        if (o->OwningPart() == work) return object;
        int count = 0;
        tag_t* occs = nullptr;
        if (!SFOM_ask_cae_occs_of_entity(object, &occs, &count)) OCC_ask_occurrences_of_entity(object, &count, &occs);
        tag_t found = NULL_TAG;
        for (int i = 0; i < count && !found; ++i)
            if (OCC_is_in_work_part(occs[i])) found = occs[i];
        SM_free(occs);
        return found;
    } catch (const std::exception& e) {
        // A host failure never crosses the boundary: no counterpart.
        zy::handle_exception(e, "zy_sf_legend", __LINE__, 3);
        return NULL_TAG;
    }
}
