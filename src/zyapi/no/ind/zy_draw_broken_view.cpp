// Break regions of member views: listing, creating, their positions, and
// removing them.
#include <set>
#include <vector>

#include "host/display/view_store.h"
#include "host/drafting/boundary.h"
#include "host/drafting/break_region.h"
#include "host/drafting/drafting.h"
#include "host/so/so.h"
#include "host/undo/under_mark.h"
#include "host/update/update.h"
#include "zy_draw_break.h"
#include "zy_draw_internal.h"
#include "zy_frame.h"

namespace {

const char* brk_file() { return zy::source_name(__FILE__); }

[[noreturn]] void brk_raise(int line, int code, const char* message) { ERROR_raise(brk_file(), line, code, "%s", message); }

// The distance tolerance a view's own boundary is chained with (the first
// value of the host's global tolerance record).
constexpr double kBrkLengthTolerance = 1e-4;

void brk_check_member(tag_t view) {
    if (view == 0) brk_raise(__LINE__, 1405045, "Input view tag is null.");
    if (!VIEW_is_drafting_member(view)) brk_raise(__LINE__, 1405045, "Input view tag is not a drafting member view.");
}

void brk_check_region(tag_t region) {
    if (region == 0) brk_raise(__LINE__, 1405045, "Input break region tag is null.");
    if (!VIEW_is_drafting_member(region)) brk_raise(__LINE__, 1405045, "Input view tag is not a drafting member view.");
}

void brk_check_break_region(tag_t region) {
    brk_check_region(region);
    if (VIEW_ask_type(region) != VIEW_type_break_region)
        brk_raise(__LINE__, 1405045, "Input break region is not a break region.");
}

void brk_update(tag_t view, std::set<tag_t>* done) {
    if (!done->insert(view).second) return;
    DMV_update_arbitrary_boundary(view);
    DMV_update_view_location(view);
    for (tag_t t : VIEW_ask_breaks(view))
        if (VIEW_ask_type(t) == VIEW_type_break_region && VIEW_ask_type(view) == VIEW_type_break_region)
            brk_update(t, done);
}

}  // namespace

void ZY_DRAW__update_break_region(tag_t view) {
    std::set<tag_t> done;
    brk_update(view, &done);
}

ZY_API(cpe) int ZY_DRAW_ask_break_regions(zy_tag_t view, int* count, zy_tag_t** regions) {
    ZY_TRACE("ZY_DRAW_ask_break_regions");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(regions != nullptr, 3);
    *count = 0;
    *regions = nullptr;
    ZY_TRY {
        brk_check_member(view);
        const std::vector<tag_t> list = VIEW_ask_breaks(view);
        if (!list.empty()) *regions = zy::draw::tag_array(list);
        *count = static_cast<int>(list.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_create_break_region(zy_tag_t view, zy_tag_t anchor, int num_curves,
                                            ZY_DRAW_break_curve_t* curves, zy_tag_t* region) {
    ZY_TRACE("ZY_DRAW_create_break_region");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(region != nullptr, 5);
    *region = 0;
    ZY_TRY {
        brk_check_member(view);
        if (anchor == 0) brk_raise(__LINE__, 1405045, "Anchor point of the break region is a null tag.");
        if (!SO_is_so(anchor)) brk_raise(__LINE__, 1405074, "Anchor point of the break region must be a smart point.");
        if (num_curves < 1) brk_raise(__LINE__, 1405056, "There are no boundary curves in the break region.");
        if (!curves) return zy::arg_code(4);
        std::vector<tag_t> list;
        std::vector<int> kinds;
        std::vector<bool> flags;
        for (int i = 0; i < num_curves; ++i) {
            const ZY_DRAW_break_curve_t& c = curves[i];
            if (!ES_VDG_is_dependent_in_view(c.curve, view))
                brk_raise(__LINE__, 1405077, "Break region curves must be view dependent.");
            list.push_back(c.curve);
            kinds.push_back(c.segment_kind_1 ? 1 : c.segment_kind_2 ? 2 : 0);
            flags.push_back(!c.segment_kind_1 && c.segment_kind_2);
        }
        // All or nothing: a boundary the curves cannot make gives its
        // validity's code and leaves the view as it was.
        *region = UNDO_run_under_invisible_mark([&]() -> tag_t {
            tag_t bad = 0;
            if (DMV_ask_boundary_kind(view) == 0) {
                DMV_break_position_s position;
                position.value = 0.25;
                int validity = 0;
                const tag_t made =
                    DMV_create_break_view(view, list, kinds, flags, anchor, position, "", &validity, &bad);
                if (validity != 0)
                    zy::draw::raise_boundary_validity(brk_file(), __LINE__, validity, bad,
                                                      "Break region curves do not form a valid boundary.");
                UPDATE_do_update();
                return made;
            }
            // Any other boundary: the curves become the view's own.
            if (VIEW_ask_anchor_point(view) != anchor) DMV_set_anchor_point(view, anchor);
            const int validity = DMV_set_arbitrary_boundary(view, list, kinds, kBrkLengthTolerance, &bad, true);
            if (validity != 0)
                zy::draw::raise_boundary_validity(brk_file(), __LINE__, validity, bad,
                                                  "Break region curves do not form a valid boundary.");
            DMV_set_boundary_smart(view, anchor);
            UPDATE_do_update();
            return 0;
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_break_region_data(zy_tag_t region, ZY_DRAW_break_region_t* data) {
    ZY_TRACE("ZY_DRAW_ask_break_region_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        brk_check_break_region(region);
        DMV_break_position_s p;
        DMV_ask_break_position(region, &p);
        data->parent_view = VIEW_ask_primary_view(region);
        data->position_mode = p.mode;
        data->position_value = p.value;
        // The host keeps the four values as ref_1, ref_3, ref_2, ref_4.
        data->position_ref_1 = p.refs[0];
        data->position_ref_3 = p.refs[1];
        data->position_ref_2 = p.refs[2];
        data->position_ref_4 = p.refs[3];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_set_break_region_data(zy_tag_t region, ZY_DRAW_break_region_t* data) {
    ZY_TRACE("ZY_DRAW_set_break_region_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        brk_check_break_region(region);
        DMV_break_position_s p;
        p.mode = data->position_mode;
        p.value = data->position_value;
        p.refs[0] = data->position_ref_1;
        p.refs[1] = data->position_ref_3;
        p.refs[2] = data->position_ref_2;
        p.refs[3] = data->position_ref_4;
        DMV_set_break_position(region, p);
        ZY_DRAW__update_break_region(region);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_remove_break_region(zy_tag_t region, bool keep_curves) {
    ZY_TRACE("ZY_DRAW_remove_break_region");
    ZY_CHECK_INIT();
    ZY_TRY {
        brk_check_region(region);
        DMV_check_region_unreferenced(region);
        if (!VIEW_is_broken(VIEW_ask_primary_view(region))) {
            DMV_set_automatic_boundary(region);
            return 0;
        }
        if (!keep_curves && DMV_ask_boundary_kind(region) == 0) VIEW_delete_boundary(region);
        const tag_t matrix = VIEW__view_of_tag(region)->matrix;
        UPDATE_log_entity_to_delete(region);
        if (matrix) UPDATE_log_entity_to_delete(matrix);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}
