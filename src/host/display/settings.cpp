// Display settings of the session and of the displayed part (settings.h).
#include "host/display/settings.h"

#include <cstring>

#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/disp/disp.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/testing.h"
#include "host/topo/topo.h"

namespace {

const char kDrawingDisplayKey[] = "drawing display";

struct SettingsDrawing {
    bool monochrome = false;
    int system = 186;
    int preselection = 36;
    int foreground = 1;
    int background = 216;
};

struct SettingsSession {
    bool width_display = false;
};
SettingsSession& settings_session() {
    static SettingsSession s;
    return s;
}

SettingsDrawing settings_read(const TRX::OM::Object* part) {
    SettingsDrawing d;
    const std::string* b = part ? part->Extra(kDrawingDisplayKey) : nullptr;
    if (!b) return d;
    PART_STORE::Reader in(b->data(), b->size());
    try {
        in.GetI32();  // version
        d.monochrome = in.GetI32() != 0;
        d.system = in.GetI32();
        d.preselection = in.GetI32();
        d.foreground = in.GetI32();
        d.background = in.GetI32();
    } catch (...) {
        ERROR_raise("display", __LINE__, PART_ERR_corrupt, "malformed drawing display");
    }
    return d;
}

void settings_write(TRX::OM::Object* part, const SettingsDrawing& d) {
    PART_STORE::Writer out(0);
    out.PutI32(1);
    out.PutI32(d.monochrome ? 1 : 0);
    out.PutI32(d.system);
    out.PutI32(d.preselection);
    out.PutI32(d.foreground);
    out.PutI32(d.background);
    OM_note_modify(part);
    part->SetExtra(kDrawingDisplayKey, out.Bytes());
}

bool settings_same(const SettingsDrawing& a, const SettingsDrawing& b) {
    return a.monochrome == b.monochrome && a.system == b.system && a.preselection == b.preselection &&
           a.foreground == b.foreground && a.background == b.background;
}

TRX::OM::Object* settings_root() { return TAG_ask_pointer_of_tag(CONTEXT_ask_root_part()); }

SettingsDrawing settings_drawing() { return settings_read(settings_root()); }

// Changes one value of the displayed part's drawing display; nothing
// without a displayed part, and nothing is written when nothing changes.
template <class F>
void settings_change(F change) {
    HOST__check_fault("DISPLAY_set_drawing");
    TRX::OM::Object* part = settings_root();
    if (!part) return;
    SettingsDrawing d = settings_read(part), before = d;
    change(d);
    if (!settings_same(d, before)) settings_write(part, d);
}

long settings_width_regens = 0;

void settings_reset() {
    settings_session() = SettingsSession{};
    settings_width_regens = 0;
}
const HOST_reset_registration settings_registration{{"display settings", HOST_RESET_service, nullptr, settings_reset}};

}  // namespace

bool DISPLAY_ask_drawing_monochrome_display() { return settings_drawing().monochrome; }
int DISPLAY_ask_drawing_system_color() { return settings_drawing().system; }
int DISPLAY_ask_drawing_preselection_color() { return settings_drawing().preselection; }
int DISPLAY_ask_drawing_foreground_color() { return settings_drawing().foreground; }
int DISPLAY_ask_drawing_background_color() { return settings_drawing().background; }
bool DISPLAY_ask_drawing_width_display() { return settings_session().width_display; }

void DISPLAY_set_drawing_monochrome_display(bool on) {
    settings_change([&](SettingsDrawing& d) { d.monochrome = on; });
}
void DISPLAY_set_drawing_system_color(int c) {
    settings_change([&](SettingsDrawing& d) { d.system = c; });
}
void DISPLAY_set_drawing_preselection_color(int c) {
    settings_change([&](SettingsDrawing& d) { d.preselection = c; });
}
void DISPLAY_set_drawing_foreground_color(int c) {
    settings_change([&](SettingsDrawing& d) { d.foreground = c; });
}
void DISPLAY_set_drawing_background_color(int c) {
    settings_change([&](SettingsDrawing& d) { d.background = c; });
}
void DISPLAY_set_drawing_width_display(bool on) { settings_session().width_display = on; }

bool DISPLAY_show_width() { return settings_session().width_display; }

void DSS_UPDATE_regen_for_width() {
    ++settings_width_regens;
    DSS_LIST_mark_view(0);
}

void DSS_PART_change_part_attr(tag_t part, const CGP_part_attr_s* attr, unsigned mask) {
    HOST__check_fault("DSS_PART_change_part_attr");
    TRX::OM::Object* p = TAG_ask_pointer_of_tag(part);
    if (!p || !attr) ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "no part or no attributes");
    if (!(mask & CGP_change_drawing_display)) return;
    SettingsDrawing d;
    d.monochrome = attr->drawing_monochrome != 0;
    d.system = attr->drawing_system_color;
    d.preselection = attr->drawing_preselection_color;
    d.foreground = attr->drawing_foreground_color;
    d.background = attr->drawing_background_color;
    if (!settings_same(d, settings_read(p))) settings_write(p, d);
    DSS_LIST_mark_view(0);
}

long HOST_TEST_width_regenerations() { return settings_width_regens; }

// --- Session display settings ------------------------------------------------------

namespace {

constexpr int settings_real_count = 256;

struct SettingsSessionDisplay {
    SKEL_grid_s grids[4];
    bool grid_active[4] = {false, false, false, false};
    int grid_context = 0;
    bool emphasis = false, plane_sel = false;
    int de_emphasis[2] = {100, 50};
    bool names_shown = true, names_in_work_view = false;
    long name_updates = 0;
    double shaded_tol[3] = {0.01, 0.01, 15.0};
    int shaded_setting = 0;
    int system_color = 186, pre_sel_color = 36, handle_color = 6, hidden_color = 87;
    int font_mode = 0;
    bool width_display = false;
    bool random_color = false;
    int random_type = 0;
    double reals[settings_real_count] = {};
    long legacy_calls = 0;
    SettingsSessionDisplay() {
        for (SKEL_grid_s& g : grids) {
            g = SKEL_grid_s{};
            g.major_spacing = 10;
            g.minor_spacing = 1;
            g.color = 130;
            g.major_color = 130;
            g.line_font = 1;
            g.major_line_font = 1;
            g.spacing[0] = 10;
            g.spacing[1] = 15;
            g.divisions[0] = g.divisions[1] = 1;
            g.group_color[0] = g.group_color[1] = 130;
        }
        reals[143] = reals[144] = 1.0;
        reals[145] = 3.5;
    }
};
SettingsSessionDisplay& settings_display() {
    static auto& s = *new SettingsSessionDisplay;
    return s;
}

bool settings_grid_context_ok(int c) { return c >= 0 && c <= 3; }

void settings_display_reset() { settings_display() = SettingsSessionDisplay{}; }
const HOST_reset_registration settings_display_registration{
    {"display session settings", HOST_RESET_service, nullptr, settings_display_reset}};

}  // namespace

void SKELETON_GRID_activate_grid(int c) {
    if (settings_grid_context_ok(c)) settings_display().grid_active[c] = true;
}
void SKELETON_GRID_deactivate_grid(int c, bool) {
    if (settings_grid_context_ok(c)) settings_display().grid_active[c] = false;
}
int SKELETON_GRID_ask_grid_current_product_context() { return settings_display().grid_context; }
void SKELETON_GRID_ask_grid_parameters(int c, SKEL_grid_s* g) {
    if (settings_grid_context_ok(c) && g) *g = settings_display().grids[c];
}
void SKELETON_GRID_set_grid_parameters(int c, const SKEL_grid_s* g) {
    if (settings_grid_context_ok(c) && g) settings_display().grids[c] = *g;
}

bool DISPLAY_ask_work_plane_emphasis() { return settings_display().emphasis; }
void DISPLAY_set_work_plane_emphasis(bool on) { settings_display().emphasis = on; }
bool DISPLAY_ask_work_plane_sel() { return settings_display().plane_sel; }
void DISPLAY_set_work_plane_sel(bool on) { settings_display().plane_sel = on; }
void DISPLAY_ask_de_emphasis_attr(int attr[2]) {
    attr[0] = settings_display().de_emphasis[0];
    attr[1] = settings_display().de_emphasis[1];
}
void DSS_ATTR_set_de_emphasis_attr(const int attr[2]) {
    settings_display().de_emphasis[0] = attr[0];
    settings_display().de_emphasis[1] = attr[1];
    DSS_LIST_mark_view(0);
}

bool DSS_NAME_is_display_enabled() { return settings_display().names_shown; }
bool DSS_NAME_is_display_in_work_view() { return settings_display().names_in_work_view; }
void DSS_NAME_enable_display() { settings_display().names_shown = true; }
void DSS_NAME_disable_display() { settings_display().names_shown = false; }
void DSS_NAME_display_in_work_view() { settings_display().names_in_work_view = true; }
void DSS_NAME_display_in_view_of_def() { settings_display().names_in_work_view = false; }
void DSS_NAME_update_name_display(const DSS_NAME_mod_s*) {
    ++settings_display().name_updates;
    DSS_LIST_mark_view(0);
}

void DISPLAY_ask_shaded_tol(double tol[3]) {
    for (int i = 0; i < 3; ++i) tol[i] = settings_display().shaded_tol[i];
}
int DISPLAY_unmap_shaded_tol(const double tol[3]) { return tol[0] <= 0.01 && tol[2] <= 15.0 ? 1 : 0; }
void DISPLAY_set_shaded_tol_old(int setting, const double tol[3]) {
    settings_display().shaded_setting = setting;
    for (int i = 0; i < 3; ++i) settings_display().shaded_tol[i] = tol[i];
}
int DISPLAY_ask_system_color() { return settings_display().system_color; }
void DISPLAY_set_system_color(int c) { settings_display().system_color = c; }
int DISPLAY_ask_pre_sel_color() { return settings_display().pre_sel_color; }
void DSS_HILT_set_pre_sel_color(int c) { settings_display().pre_sel_color = c; }
int DISP_OBJ_ask_handle_color() { return settings_display().handle_color; }
void DISP_OBJ_set_handle_color(int c) { settings_display().handle_color = c; }
int DISPLAY_ask_font_mode() { return settings_display().font_mode; }
void DISPLAY_set_font_mode(int mode) { settings_display().font_mode = mode; }
bool DISPLAY_is_width_display() { return settings_display().width_display; }
void DISPLAY_set_width_display(bool on) { settings_display().width_display = on; }
int DISPLAY_ask_hidden_color() { return settings_display().hidden_color; }
void DISPLAY_set_hidden_color(int c) { settings_display().hidden_color = c; }
bool DISPLAY_random_color_is_on() { return settings_display().random_color; }
void DISPLAY_set_random_color_switch(bool on) { settings_display().random_color = on; }
int DISPLAY_ask_random_color_object_type() { return settings_display().random_type; }
void DISPLAY_set_random_color_object_type(int t) { settings_display().random_type = t; }

double ACOM_ask_real(int i) { return i >= 0 && i < settings_real_count ? settings_display().reals[i] : 0.0; }
void ACOM_set_real(int i, double v) {
    if (i >= 0 && i < settings_real_count) settings_display().reals[i] = v;
}
void gt363(int) { ++settings_display().legacy_calls; }
void clr033() { ++settings_display().legacy_calls; }
void gt630(int) { ++settings_display().legacy_calls; }

std::vector<tag_t> VIEW_ask_modeling_views_in_part(tag_t part) {
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects(part)) {
        auto* v = OM_cast<TRX::DISPLAY::View>(TAG_ask_pointer_of_tag(t));
        if (v && v->IsModelView()) out.push_back(t);
    }
    return out;
}

namespace {
template <class F>
void settings_edit_view(tag_t view, F edit) {
    TRX::DISPLAY::View* v = VIEW__view_of_tag(view);
    OM_note_modify(v);
    edit(v->display);
    DSS_LIST_mark_view(view);
}
}  // namespace

void VIEW_set_shaded_edge_style(tag_t view, int style) {
    settings_edit_view(view, [&](TRX::DISPLAY::ViewDisplay& d) { d.shaded_edge_style = style; });
}
void VIEW_set_shaded_edge_color(tag_t view, int color) {
    settings_edit_view(view, [&](TRX::DISPLAY::ViewDisplay& d) { d.shaded_edge_color = color; });
}
void VIEW_set_hidden_edge_style(tag_t view, int style) {
    settings_edit_view(view, [&](TRX::DISPLAY::ViewDisplay& d) { d.hidden_edge_style = style; });
}

long HOST_TEST_name_display_updates() { return settings_display().name_updates; }
void HOST_TEST_set_grid_context(int context) { settings_display().grid_context = context; }
void HOST_TEST_set_de_emphasis_color(int color) { settings_display().de_emphasis[0] = color; }

// --- Surface analysis display ----------------------------------------------------------

namespace {

SRFANL_data_s srfanl_initial() {
    SRFANL_data_s r{};
    r.plane[5] = r.plane7[5] = 1;
    r.vector[2] = r.vector6[2] = 1;
    r.options[1] = 1;  // option 2 counts from 1
    DISPLAY_get_analysis_tol(0, r.tolerances);
    return r;
}
struct SrfanlSession {
    SRFANL_data_s record = srfanl_initial();
    long refreshes[3] = {0, 0, 0};  // regenerations, attribute updates, mapping updates
};
SrfanlSession& srfanl_session() {
    static auto& s = *new SrfanlSession;
    return s;
}
void srfanl_reset() { srfanl_session() = SrfanlSession{}; }
const HOST_reset_registration srfanl_registration{{"surface analysis", HOST_RESET_service, nullptr, srfanl_reset}};

// Analysis tolerances of the settings 0 (coarse) to 4 (fine): two
// distances, an angle in degrees, a third distance.
constexpr double srfanl_tolerance_table[5][4] = {
    {0.1, 0.1, 15.0, 0.1},
    {0.05, 0.05, 10.0, 0.05},
    {0.01, 0.01, 5.0, 0.01},
    {0.005, 0.005, 2.0, 0.005},
    {0.001, 0.001, 1.0, 0.001},
};

bool srfanl_flagged(tag_t t) {
    if (t == NULL_TAG || !TAG_ask_pointer_of_tag(t)) return false;
    try {
        return DISP_ask_props(t).face_analysis;
    } catch (const TRX::Error::Exception&) {
        return false;  // no display attributes
    }
}

// An object drawn with analysis faces: flagged itself, or a body with a
// flagged face.
bool srfanl_shows_analysis(tag_t t) {
    if (srfanl_flagged(t)) return true;
    if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t))) return false;
    for (tag_t f : TOPO_ask_body(t).faces)
        if (srfanl_flagged(f)) return true;
    return false;
}

void srfanl_refresh(int which) {
    ++srfanl_session().refreshes[which];
    for (tag_t view : DSS_LIST_views_of_vseq(-1)) {
        const DSS_view_list_s* list = DSS_LIST_ask(view);
        if (!list) continue;
        tag_t last = NULL_TAG;  // a body's edges follow one another
        for (const DSS_item_s& item : list->items) {
            if (item.object == last) continue;
            last = item.object;
            if (srfanl_shows_analysis(item.object)) {
                DSS_LIST_mark_view(view);
                break;
            }
        }
    }
}

}  // namespace

void SRFANL_read_rec(SRFANL_data_s* record) { *record = srfanl_session().record; }
void SRFANL_write_rec(const SRFANL_data_s* record) {
    HOST__check_fault("SRFANL_write_rec");
    srfanl_session().record = *record;
    srfanl_session().record.text_setting[SRFANL_text_size - 1] = '\0';
}
void SRFANL_get_plane_by_type(const SRFANL_data_s* r, double plane[6]) {
    std::memcpy(plane, r->analysis_type == 7 ? r->plane7 : r->plane, 6 * sizeof(double));
}
void SRFANL_get_vector_by_type(const SRFANL_data_s* r, double vector[3]) {
    std::memcpy(vector, r->analysis_type == 6 ? r->vector6 : r->vector, 3 * sizeof(double));
}
void DISPLAY_get_analysis_tol(int setting, double tolerances[4]) {
    if (setting >= 0 && setting < 5)
        std::memcpy(tolerances, srfanl_tolerance_table[setting], 4 * sizeof(double));
    else
        std::memcpy(tolerances, srfanl_session().record.tolerances, 4 * sizeof(double));
}
void DSS_SRF_regen_all_anal_faces() { srfanl_refresh(0); }
void DSS_SRF_update_display_atts() { srfanl_refresh(1); }
void DSS_SRF_update_mappings() { srfanl_refresh(2); }

long HOST_TEST_srfanl_refreshes(int which) { return which >= 0 && which < 3 ? srfanl_session().refreshes[which] : 0; }
