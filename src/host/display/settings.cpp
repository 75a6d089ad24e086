// Display settings of the session and of the displayed part (settings.h).
#include "host/display/settings.h"

#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/testing.h"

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
