// Creates a generic entity: a user-defined object of the class named after
// its subtype (made on first use), named " ", with an attribute display at
// its origin, its data and links of type 3 to the objects given.  The
// object is deleted again when a step after its creation fails, so no
// object without a tag for the caller is left behind.
#include <cmath>
#include <cstdio>
#include <vector>

#include "host/disp/disp.h"
#include "host/display/display.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/udobj/udobj.h"
#include "zw6578.h"
#include "zy_legacy_frame.h"
#include "zy_udobj.h"

namespace {
// A coordinate of magnitude above 1e19, or not a number, is refused.
bool coordinate_ok(double v) { return !std::isnan(v) && std::fabs(v) <= 1e19; }

// The steps after the object exists; a non-zero result, or a host failure,
// makes the caller delete it.
int fill(zy_tag_t udo, int subtype, const double origin[3], int num_ints, const int* ints, int num_doubles,
         const double* doubles, int num_strings, const zy_udobj_row_t* strings, int num_links,
         const zy_tag_t* linked, int* link_result) {
    RM_change_entity_class(udo, subtype);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(udo);
    tag_t view = o && o->OwningPart() == CONTEXT_ask_root_part() ? DSS_VIEW_ask_work_view() : NULL_TAG;
    ES_set_entity_name(udo, " ");
    ES_add_attribute_display(udo, view);
    ES_edit_att_display_location(udo, origin);
    int rc = 0;
    if (num_ints != 0 && (rc = ZY_UDOBJ_add_integers(udo, num_ints, ints)) != 0) return rc;
    if (num_doubles != 0 && (rc = ZY_UDOBJ_add_doubles(udo, num_doubles, doubles)) != 0) return rc;
    if (num_strings != 0) {
        if (num_strings < 0 || !strings) return ZY_UDOBJ_add_strings(udo, num_strings, nullptr);
        char** copies = zy::generic_entity::copy_rows(num_strings, strings);
        rc = ZY_UDOBJ_add_strings(udo, num_strings, copies);
        zy::generic_entity::free_strings(copies, num_strings);
        if (rc != 0) return rc;
    }
    if (num_links != 0) {
        if (num_links < 0 || !linked) {
            *link_result = ZY_UDOBJ_add_links(udo, num_links, nullptr);
        } else {
            std::vector<ZY_UDOBJ_link_t> links(static_cast<size_t>(num_links));
            for (int i = 0; i < num_links; ++i) links[i] = ZY_UDOBJ_link_t{3, linked[i], 0};
            *link_result = ZY_UDOBJ_add_links(udo, num_links, links.data());
        }
    }
    return 0;
}
}  // namespace

ZY_API(cpe) int zq6570(int subtype, const double origin[3], int num_ints, const int* ints, int num_doubles,
                       const double* doubles, int num_strings, const zy_udobj_row_t* strings, int num_links,
                       const zy_tag_t* linked, zy_tag_t* udo) {
    ZY_LEGACY_RESULT(zq6570, traced, no_init_test, handler, retiring_first) {
        if (!origin) return zy::arg_code(2);
        for (int i = 0; i < 3; ++i)
            if (!coordinate_ok(origin[i])) return zy::arg_code(2);
        if (!udo) return zy::arg_code(11);
        char name[133];
        std::snprintf(name, sizeof name, "Generic Entity -- Subtype %d", subtype);
        ZY_UDOBJ_class_t class_id = UDOBJ_ask_class_id_of_name(name);
        int rc = 0;
        if (class_id == 0 && (rc = ZY_UDOBJ_create_class(name, nullptr, &class_id)) != 0) return rc;
        zy_tag_t made = NULL_TAG;
        if ((rc = ZY_UDOBJ_create_udo(class_id, &made)) != 0) return rc;
        int link_result = 0;
        try {
            rc = fill(made, subtype, origin, num_ints, ints, num_doubles, doubles, num_strings, strings, num_links,
                      linked, &link_result);
        } catch (...) {
            if (TAG_ask_pointer_of_tag(made)) OM_delete_object(made);
            throw;
        }
        if (rc != 0) {
            if (TAG_ask_pointer_of_tag(made)) OM_delete_object(made);
            return rc;
        }
        *udo = made;
        return link_result;
    } ZY_LEGACY_END;
}
