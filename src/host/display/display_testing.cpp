// The display's side of the testing surface: makers of views, layouts and
// drawings, and what the display shows.
#include <exception>

#include "host/display/display.h"
#include "host/display/view_camera.h"
#include "host/display/view_ops.h"
#include "host/display/view_store.h"
#include "host/testing.h"
#include "host/testing_steps.h"

unsigned HOST_TEST_create_model_view(unsigned part, const char* name, const double rows[9]) {
    return HOST_TEST__refused_as_zero([&] { return VIEW_create_model_view(part, name, rows, false); });
}

unsigned HOST_TEST_create_layout(unsigned part, const char* name, const std::vector<HOST_TEST_layout_view_s>& views) {
    std::vector<LAYOUT_entry_s> entries;
    for (const auto& v : views) entries.push_back({v.view, {v.bounds[0], v.bounds[1], v.bounds[2], v.bounds[3]}});
    return HOST_TEST__refused_as_zero([&] { return LAYOUT_create(part, name, entries); });
}

unsigned HOST_TEST_create_drawing(unsigned part, const char* name) {
    return HOST_TEST__refused_as_zero([&] { return DWG_create_drawing(part, name); });
}

unsigned HOST_TEST_add_member_view(unsigned drawing, const char* name, unsigned like) {
    return HOST_TEST__refused_as_zero([&] { return DWG_add_member_view(drawing, name, like); });
}

int HOST_TEST_open_layout(unsigned layout) {
    return HOST_TEST__refused_as_zero([&] { return (DISPLAY_open_layout(layout), 1); }) ? 0 : 1;
}
int HOST_TEST_open_drawing(unsigned drawing) {
    return HOST_TEST__refused_as_zero([&] { return (DISPLAY_open_drawing(drawing), 1); }) ? 0 : 1;
}
int HOST_TEST_set_work_view(unsigned view) {
    return HOST_TEST__refused_as_zero([&] { return (DSS_VIEW_set_work_view(view), 1); }) ? 0 : 1;
}
int HOST_TEST_set_view_expanded(int on) {
    TRX::DISPLAY::DisplayState* s = DISPLAY__displayed_state();
    if (!s) return 1;
    s->member_expanded = on != 0;
    return 0;
}
int HOST_TEST_set_expanded(int on) {
    return HOST_TEST__refused_as_zero([&] {
               if (on)
                   BASE_DISPLAY_expand_view(0);
               else
                   BASE_DISPLAY_unexpand_work_view();
               return 1;
           })
               ? 0
               : 1;
}

std::vector<HOST_TEST_layout_view_s> HOST_TEST_layout_views(unsigned layout) {
    return HOST_TEST__refused_as_zero([&] {
        std::vector<HOST_TEST_layout_view_s> out;
        for (const auto& e : LAYOUT__layout_of_tag(layout)->entries)
            out.push_back({e.view, {e.bounds[0], e.bounds[1], e.bounds[2], e.bounds[3]}});
        return out;
    });
}

unsigned HOST_TEST_layout_work_view(unsigned layout) {
    return HOST_TEST__refused_as_zero([&] { return LAYOUT__layout_of_tag(layout)->work_view; });
}

int HOST_TEST_layout_cached(unsigned layout) {
    return HOST_TEST__refused_as_zero([&] { return LAYOUT_is_cached(layout) ? 1 : 0; });
}

int HOST_TEST_pan_zoom_view(unsigned view, double dx, double dy, double factor) {
    return HOST_TEST__refused_as_zero([&] { return (DSS_VIEW_pan_zoom(view, dx, dy, factor), 1); }) ? 0 : 1;
}
int HOST_TEST_set_view_boundary(unsigned view, const std::vector<double>& points) {
    return HOST_TEST__refused_as_zero([&] { return (VIEW_set_boundary(view, points), 1); }) ? 0 : 1;
}
int HOST_TEST_set_sketch_view(unsigned view, int on) {
    return HOST_TEST__refused_as_zero([&] { return (VIEW__set_sketch_reference(view, on != 0), 1); }) ? 0 : 1;
}

long HOST_TEST_display_calls(const char* routine) { return DSS__camera_count(routine); }
int HOST_TEST_display_bracket_depth() { return DSS__camera_bracket_depth(); }
