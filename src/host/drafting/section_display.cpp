// Section display settings of member views (section_display.h).
#include "host/drafting/section_display.h"

#include <string>

#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/error/error.h"
#include "host/part/part_store.h"

namespace {

constexpr const char* kSxdispExtra = "drafting.sxview_display";
constexpr int kSxdispVersion = 1;

struct SxdispSettings {
    bool sheet_body = true;
    int param8 = 0;
    bool clocking = false;
    double tolerance = 0;
};

TRX::DISPLAY::View* sxdisp_view(tag_t view) {
    TRX::DISPLAY::View* v = VIEW__view_of_tag(view);
    if (!v->drawing || v->view_type == VIEW_type_sheet)
        ERROR_raise("section_display", __LINE__, DRAW_ERR_not_member, "view %u is not a member view", view);
    return v;
}

SxdispSettings sxdisp_read(tag_t view) {
    SxdispSettings s;
    const std::string* bytes = sxdisp_view(view)->Extra(kSxdispExtra);
    if (!bytes) return s;
    PART_STORE::Reader in(bytes->data(), bytes->size());
    if (in.GetI32() != kSxdispVersion) return s;
    s.sheet_body = in.GetBool();
    s.param8 = in.GetI32();
    s.clocking = in.GetBool();
    s.tolerance = in.GetF64();
    return s;
}

template <class F>
void sxdisp_change(tag_t view, F edit) {
    TRX::DISPLAY::View* v = sxdisp_view(view);
    SxdispSettings s = sxdisp_read(view);
    edit(s);
    PART_STORE::Writer w(v->OwningPart());
    w.PutI32(kSxdispVersion);
    w.PutBool(s.sheet_body);
    w.PutI32(s.param8);
    w.PutBool(s.clocking);
    w.PutF64(s.tolerance);
    if (const std::string* old = v->Extra(kSxdispExtra); old && *old == w.Bytes()) return;
    OM_note_modify(v);
    v->SetExtra(kSxdispExtra, w.Bytes());
}

}  // namespace

bool VIEW_is_section_sheet_body(tag_t view) { return sxdisp_read(view).sheet_body; }
void VIEW_set_section_sheet_body(tag_t view, bool on) {
    sxdisp_change(view, [&](SxdispSettings& s) { s.sheet_body = on; });
}
bool VIEW_ask_clocking(tag_t view) { return sxdisp_read(view).clocking; }
void VIEW_set_clocking(tag_t view, bool on) {
    sxdisp_change(view, [&](SxdispSettings& s) { s.clocking = on; });
}
double VIEW_ask_clocking_tolerance(tag_t view) { return sxdisp_read(view).tolerance; }
void VIEW_set_clocking_tolerance(tag_t view, double tolerance) {
    sxdisp_change(view, [&](SxdispSettings& s) { s.tolerance = tolerance; });
}
int SX__display_param8(tag_t view) { return sxdisp_read(view).param8; }
void SX__set_display_param8(tag_t view, int value) {
    sxdisp_change(view, [&](SxdispSettings& s) { s.param8 = value; });
}
