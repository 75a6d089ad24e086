// Breakouts: local sections of a member view carried by breakout section
// lines (subtype 6): creating, reading, replacing and removing them.
#include <cstring>
#include <vector>

#include "host/csys/csys.h"
#include "host/display/view_store.h"
#include "host/drafting/break_region.h"
#include "host/drafting/drafting.h"
#include "host/drafting/member_view.h"
#include "host/drafting/section.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/so/so.h"
#include "host/undo/under_mark.h"
#include "host/update/update.h"
#include "zy_draw_internal.h"
#include "zy_draw_sx.h"
#include "zy_frame.h"

namespace {

const char* bko_file() { return zy::source_name(__FILE__); }

[[noreturn]] void bko_raise(int line, int code, const char* message) { ERROR_raise(bko_file(), line, code, "%s", message); }

// The checks of a breakout line given to the inquiry and the replacement.
void bko_check_line(tag_t line) {
    if (line == 0) bko_raise(__LINE__, 1405045, "Input breakline tag is null.");
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(line, &type, &subtype);
    if (type != SX_line_type) bko_raise(__LINE__, 1405003, "Input tag is not a section line.");
    if (subtype != SX_breakout_subtype) bko_raise(__LINE__, 1405002, "Input tag is not a breakout section.");
}

tag_t bko_first_view(tag_t line) {
    const std::vector<tag_t> views = SX_ask_sxviews_of_sxline(line);
    return views.empty() ? 0 : views.front();
}

// The record checked against the view and turned into the host's.
SX_breakout_s bko_record(tag_t view, const ZY_DRAW_breakout_t& b) {
    if (b.base_point == 0) bko_raise(__LINE__, 1405045, "Base point of the breakout is a null tag.");
    if (!SO_is_so(b.base_point)) bko_raise(__LINE__, 1405074, "Base point of the breakout must be a smart point.");
    if (b.num_curves <= 0) bko_raise(__LINE__, 1405056, "There are no boundary curves in the breakout.");
    if (!b.curves || !b.construction_status) bko_raise(__LINE__, zy::arg_code(2), "The breakout has no curve arrays.");
    SX_breakout_s out;
    for (int i = 0; i < b.num_curves; ++i) {
        if (!ES_VDG_is_dependent_in_view(b.curves[i], view))
            bko_raise(__LINE__, 1405077, "Breakout curves must be view dependent.");
        out.curves.push_back(b.curves[i]);
        unsigned char flag = 0;
        std::memcpy(&flag, &b.construction_status[i], 1);
        out.construction.push_back(flag != 0);
    }
    out.base_point = b.base_point;
    out.thru_model = b.thru_model;
    out.hl_hatching = b.hl_hatching;
    return out;
}

// A new breakout line of the view from the record, attached to it, under
// an invisible mark: a failure takes back everything made, the direction
// made for a NULL_TAG `vector` too, whose field is NULL_TAG again.
// `before` runs after the line is made and before it is attached.
template <class F>
tag_t bko_make(tag_t view, ZY_DRAW_breakout_t* b, F before) {
    SX_breakout_s data = bko_record(view, *b);
    const zy_tag_t given = b->vector;
    try {
        return UNDO_run_under_invisible_mark([&] {
            if (b->vector == 0) {
                double rows[9];
                ES_ask_elements_of_matrix(VIEW__view_of_tag(view)->matrix, rows);
                const double origin[3] = {0, 0, 0};
                b->vector = DIRR_create_doubles(VIEW__view_of_tag(view)->OwningPart(), SO_update_after_modeling,
                                                origin, rows + 6);
            }
            data.vector = b->vector;
            const tag_t line = SX_create_a_breakline(view, data);
            before();
            SX_add_breakout_to_view(line, view);
            return line;
        });
    } catch (...) {
        b->vector = given;
        throw;
    }
}

}  // namespace

ZY_API(cpe) int ZY_DRAW_create_breakout(zy_tag_t view, ZY_DRAW_breakout_t* breakout, zy_tag_t* breakout_line) {
    ZY_TRACE("ZY_DRAW_create_breakout");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(breakout != nullptr, 2);
    ZY_CHECK_ARG(breakout_line != nullptr, 3);
    *breakout_line = 0;
    ZY_TRY {
        if (view == 0) bko_raise(__LINE__, 1405045, "Input view tag is null.");
        // Its state is a member view's: any other tag is no member view.
        if (!VIEW_is_drafting_member(view))
            ERROR_raise(bko_file(), __LINE__, 1405057, "View tag #%u is not a member view.", view);
        if (VIEW_ask_member_view_state(view) != 0)
            bko_raise(__LINE__, 1405060, "Cannot create breakout if view is not active.");
        if (const tag_t own = SX_ask_sxline_of_sxview(view)) {
            const int kind = SX_ask_kind(own);
            if (kind == SX_revolved || kind == SX_unfolded)
                bko_raise(__LINE__, 1405002, "Cannot create breakout on revolved or unfolded section views.");
        }
        *breakout_line = bko_make(view, breakout, [] {});
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_breakout_data(zy_tag_t breakout_line, zy_tag_t* view, ZY_DRAW_breakout_t* breakout) {
    ZY_TRACE("ZY_DRAW_ask_breakout_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(view != nullptr, 2);
    ZY_CHECK_ARG(breakout != nullptr, 3);
    ZY_TRY {
        bko_check_line(breakout_line);
        *view = bko_first_view(breakout_line);
        SX_breakout_s d;
        SX_ask_breakout(breakout_line, &d);
        ZY_DRAW_breakout_t& b = *breakout;
        b.num_curves = static_cast<int>(d.curves.size());
        b.curves = nullptr;
        b.construction_status = nullptr;
        if (!d.curves.empty()) {
            b.curves = zy::draw::tag_array(d.curves);
            b.construction_status = static_cast<bool*>(SM_alloc(d.curves.size() * sizeof(bool)));
            for (size_t i = 0; i < d.curves.size(); ++i) b.construction_status[i] = d.construction[i];
        }
        b.vector = d.vector;
        b.base_point = d.base_point;
        b.thru_model = d.thru_model;
        b.hl_hatching = d.hl_hatching;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_set_breakout_data(zy_tag_t breakout_line, ZY_DRAW_breakout_t* breakout,
                                          zy_tag_t* new_breakout_line) {
    ZY_TRACE("ZY_DRAW_set_breakout_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(breakout != nullptr, 2);
    ZY_CHECK_ARG(new_breakout_line != nullptr, 3);
    *new_breakout_line = 0;
    ZY_TRY {
        bko_check_line(breakout_line);
        const tag_t view = bko_first_view(breakout_line);
        // The old line leaves the view (deleted at the next update) as the
        // new one comes.
        *new_breakout_line = bko_make(view, breakout, [&] {
            SX_detach_breakout(breakout_line);
            UPDATE_log_entity_to_delete(breakout_line);
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_remove_breakout(zy_tag_t breakout_line, bool keep_curves) {
    ZY_TRACE("ZY_DRAW_remove_breakout");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (breakout_line == 0) bko_raise(__LINE__, 1405045, "Input breakline tag is null.");
        const tag_t view = bko_first_view(breakout_line);
        if (!view) bko_raise(__LINE__, 1405003, "Input tag is not a breakout section.");
        SX_breakout_s d;
        SX_ask_breakout(breakout_line, &d);
        SX_detach_breakout(breakout_line);
        if (!keep_curves) {
            // Each curve an ordinary curve of the view again; those made
            // for the breakout go.
            for (size_t i = 0; i < d.curves.size(); ++i)
                if (d.construction[i] && d.curves[i] && TAG_ask_pointer_of_tag(d.curves[i]))
                    UPDATE_log_entity_to_delete(d.curves[i]);
            SX_set_breakout_curves(breakout_line, {});
        }
        UPDATE_log_entity_to_delete(breakout_line);
        DMV_update_views(0, 1, &view, 6, false);
        return 0;
    }
    ZY_CATCH;
}
