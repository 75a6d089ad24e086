// Sheet borders and thread display (sheet_borders.h).
#include "host/drafting/sheet_borders.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/drafting/member_view.h"
#include "host/error/error.h"
#include "host/kernel/projection.h"
#include "host/part/part.h"
#include "host/part/part_store.h"

namespace {

constexpr const char* kBorderExtra = "drawings_border";     // on the part: "colour display"
constexpr const char* kThreadExtra = "drafting.thread";     // on a member view
constexpr int kBorderDefaultColor = 1;
constexpr int kThreadDefaultMethod = 1;

TRX::OM::Object* border_part() {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(CONTEXT_ask_work_part());
    if (!o) ERROR_raise("sheet_borders", __LINE__, 1105012, "no work part");
    return o;
}

void border_read(const TRX::OM::Object* part, int* color, bool* display) {
    *color = kBorderDefaultColor;
    *display = true;
    const std::string* s = part ? part->Extra(kBorderExtra) : nullptr;
    int c = 0, d = 0;
    if (s && std::sscanf(s->c_str(), "%d %d", &c, &d) == 2) {
        *color = c;
        *display = d != 0;
    }
}
void border_write(TRX::OM::Object* part, int color, bool display) {
    int c = 0;
    bool d = false;
    border_read(part, &c, &d);
    if (c == color && d == display) return;
    OM_note_modify(part);
    part->SetExtra(kBorderExtra, std::to_string(color) + " " + (display ? "1" : "0"));
}

TRX::DISPLAY::View* thread_view(tag_t view) {
    TRX::DISPLAY::View* v = VIEW__view_of_tag(view);
    if (!v->drawing || v->view_type == VIEW_type_sheet)
        ERROR_raise("sheet_borders", __LINE__, DRAW_ERR_not_member, "view %u is not a member view", view);
    return v;
}
void thread_read(const TRX::DISPLAY::View& v, int* method, double* pitch) {
    *method = kThreadDefaultMethod;
    *pitch = 0;
    const std::string* s = v.Extra(kThreadExtra);
    if (!s) return;
    PART_STORE::Reader in(s->data(), s->size());
    *method = in.GetI32();
    *pitch = in.GetF64();
}
void thread_write(TRX::DISPLAY::View* v, int method, double pitch) {
    PART_STORE::Writer w(v->OwningPart());
    w.PutI32(method);
    w.PutF64(pitch);
    OM_note_modify(v);
    v->SetExtra(kThreadExtra, w.Bytes());
}

}  // namespace

int DRAWINGS_ask_border_color() {
    int c = 0;
    bool d = false;
    border_read(border_part(), &c, &d);
    return c;
}

bool DRAWINGS_ask_border_display() {
    int c = 0;
    bool d = false;
    border_read(border_part(), &c, &d);
    return d;
}

void DRAWINGS_set_border_color(int color) { border_write(border_part(), color, DRAWINGS_ask_border_display()); }

void DRAWINGS_set_border_display(bool display) { border_write(border_part(), DRAWINGS_ask_border_color(), display); }

void DSS_HILT_change_border_color() {}

int VIEW_ask_thread_method(tag_t view) {
    int m = 0;
    double p = 0;
    thread_read(*thread_view(view), &m, &p);
    return m;
}

double VIEW_ask_thread_min_pitch(tag_t view) {
    int m = 0;
    double p = 0;
    thread_read(*thread_view(view), &m, &p);
    return p;
}

void VIEW_set_thread_method(tag_t view, int method) {
    thread_write(thread_view(view), method, VIEW_ask_thread_min_pitch(view));
}

void VIEW_set_thread_min_pitch(tag_t view, double pitch) {
    thread_write(thread_view(view), VIEW_ask_thread_method(view), pitch);
}

bool ANN_THD_is_thread_curve(tag_t curve) {
    tag_t view = 0, body = 0;
    int kind = 0;
    std::string source;
    return DMV_ask_curve_source(curve, &view, &body, &kind, &source) && kind == KN::projected_thread;
}

std::vector<DRAW_sheet_border_s> DRAW_walk_borders(tag_t drawing) {
    std::vector<DRAW_sheet_border_s> out;
    const TRX::OM::Object* d = TAG_ask_pointer_of_tag(drawing);
    if (!d) return out;
    int color = 0;
    bool display = false;
    border_read(TAG_ask_pointer_of_tag(d->OwningPart()), &color, &display);
    if (!display) return out;
    for (tag_t view : DWG_ask_member_views(drawing)) {
        double clip[4];
        DMV_ask_member_clip(view, clip);
        const double c1[2] = {clip[0], clip[2]}, c2[2] = {clip[1], clip[3]};
        DRAW_sheet_border_s b{view, color, {}};
        map515(view, c1, b.corners);
        map515(view, c2, b.corners + 2);
        out.push_back(b);
    }
    return out;
}
