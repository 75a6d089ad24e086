// Ordinate margins converted into offset cylindrical centerlines
// (include/zy_drf_narrow.h).
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/annot_assoc.h"
#include "host/annot/ordinate_dimension.h"
#include "host/attr/attr.h"
#include "host/disp/disp.h"
#include "host/display/display.h"
#include "host/drafting/drafting.h"
#include "host/group/group.h"
#include "host/update/update.h"
#include "zy_curve.h"
#include "zy_drf_cline.h"
#include "zy_drf_internal.h"
#include "zy_drf_narrow.h"
#include "zy_frame.h"
#include "zy_obj.h"

namespace {

constexpr int fixup_no_margins = 1175078;

// While a drawing is shown, the model is shown for the run; the drawing
// comes back when the run ends, whichever way it ends.
class FixupModelShown {
public:
    FixupModelShown() {
        tag_t drawing = 0;
        dsp800(&drawing);
        if (drawing != 0 && DWG_ask_display_state() != 1) {
            DWG_set_display(1);
            switched_ = true;
        }
    }
    ~FixupModelShown() {
        if (!switched_) return;
        try {
            DWG_set_display(2);
        } catch (const std::exception& e) {
            zy::handle_exception(e, "zy_drf_fixup", __LINE__, 3);
        }
    }
    FixupModelShown(const FixupModelShown&) = delete;
    FixupModelShown& operator=(const FixupModelShown&) = delete;

private:
    bool switched_ = false;
};

// The ordinate dimensions that measure to the margin, in tag order.
std::vector<tag_t> fixup_dimensions_of(tag_t margin) {
    std::vector<tag_t> out;
    for (tag_t t : ANNOT_ask_dependents(margin))
        if (DIM_ORD_measures_to(t, margin)) out.push_back(t);
    return out;
}

// A point object at each end of the margin's line and the centerline
// through them in `view`, with the margin's display, groups, name and
// attributes.  Raises the code of a failing step.
tag_t fixup_centerline(tag_t margin, tag_t view) {
    double ends[2][3];
    es2902(margin, ends);
    ZY_DRF_object_s records[2];
    for (int e = 0; e < 2; ++e) {
        zy_tag_t point = NULL_TAG;
        if (int rc = ZY_CURVE_create_point(ends[e], &point))
            ERROR_raise("zy_drf_fixup", __LINE__, rc, "no point at the margin's end");
        ZY_DRF_init_object_structure(&records[e]);
        records[e].object_tag = point;
        records[e].object_view_tag = view;
    }
    // The line runs through the margin's ends as drawn: its distance from
    // its object is in them already.
    zy_tag_t centerline = NULL_TAG;
    if (int rc = ZY_DRF_create_offcyl_cline_off(&records[0], &records[1], 0.0, &centerline))
        ERROR_raise("zy_drf_fixup", __LINE__, rc, "no centerline for margin %u", margin);
    DISP_props_s props = DISP_ask_props(margin);
    DISP_props_s now = DISP_ask_props(centerline);
    now.layer = props.layer;
    now.color = props.color;
    now.font = props.font;
    now.width = props.width;
    now.blanked = props.blanked;
    DISP_set_props(centerline, now);
    for (tag_t group : GROUP_ask_all_owning_groups(margin)) GROUP_add_member_to_group(group, centerline);
    const std::string name = TAG_ask_pointer_of_tag(margin)->Name();
    if (!name.empty()) ES_set_entity_name(centerline, name);
    ATTR_copy_user_attributes(margin, centerline);
    return centerline;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_margin_to_cline(zy_tag_t part) {
    ZY_TRACE("ZY_DRF_margin_to_cline");
    zy_tag_t margin = NULL_TAG;
    if (int rc = ZY_OBJ_cycle_objs_in_part(part, ANN_margin_type, &margin)) return rc;
    if (margin == NULL_TAG) return fixup_no_margins;
    const FixupModelShown shown;
    // Under an unnamed mark: a failure leaves every margin as it was.
    const int code = zy::drf::under_mark(
        nullptr, "zy_drf_fixup",
        [&] {
            zy_tag_t m = NULL_TAG;
            for (;;) {
                if (int rc = ZY_OBJ_cycle_objs_in_part(part, ANN_margin_type, &m))
                    ERROR_raise("zy_drf_fixup", __LINE__, rc, "the margins cannot be cycled");
                if (m == NULL_TAG) break;
                std::vector<tag_t> dims = fixup_dimensions_of(m);
                if (dims.empty()) continue;  // kept
                const tag_t centerline = fixup_centerline(m, ANN_ask_assoc_view(dims.front(), 1));
                for (auto d = dims.rbegin(); d != dims.rend(); ++d) DIM_ORD_move_to_centerline(*d, m, centerline);
                if (int rc = ZY_OBJ_delete_object(m))
                    ERROR_raise("zy_drf_fixup", __LINE__, rc, "margin %u cannot be deleted", m);
                m = NULL_TAG;  // the cycle starts again
            }
            UPDATE_do_update_no_message();
        },
        [] {});
    return code;
}
