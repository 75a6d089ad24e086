// The display's clipping sessions and clip routines (view_clip.h).
#include "host/display/view_clip.h"

#include <cstring>
#include <unordered_map>

#include "host/display/view_ops.h"
#include "host/kernel/curves.h"
#include "host/reset.h"
#include "host/sm/sm.h"

namespace {

// What the display keeps in a session record.
struct ViewClipRecord {
    tag_t view;
    double center[3];  // the last arc's centre, which its pieces point to
};
static_assert(sizeof(ViewClipRecord) <= DSS_PRIM_record_size, "record too small");

// The live sessions: record address -> view.
std::unordered_map<const void*, tag_t>& view_clip_sessions() {
    static auto& s = *new std::unordered_map<const void*, tag_t>;
    return s;
}

void view_clip_reset() { view_clip_sessions().clear(); }
const HOST_reset_registration view_clip_registration{{"view clipping", HOST_RESET_service, nullptr, view_clip_reset}};

// The boundary of the session's view (the view's own, not copied); empty
// when the view or its boundary is gone.
const std::vector<double>& view_clip_boundary(void* record) {
    static const std::vector<double> none;
    tag_t view = static_cast<ViewClipRecord*>(record)->view;
    TRX::DISPLAY::View* v = OM_cast<TRX::DISPLAY::View>(TAG_ask_pointer_of_tag(view));
    return v ? v->boundary : none;
}

DSS_PRIM_piece_s* view_clip_alloc_pieces(size_t n) {
    auto* p = static_cast<DSS_PRIM_piece_s*>(SM_alloc_persistent(n * sizeof(DSS_PRIM_piece_s)));
    std::memset(p, 0, n * sizeof(DSS_PRIM_piece_s));
    return p;
}

}  // namespace

bool DSS_PRIM_manual_clipping_needed() { return false; }

void DSS_PRIM_init_clip_for_zy(void* record, tag_t view) {
    auto* r = static_cast<ViewClipRecord*>(record);
    std::memset(record, 0, DSS_PRIM_record_size);
    r->view = view;
    view_clip_sessions()[record] = view;
}

bool DSS_PRIM_is_valid_zy_data(const void* record, tag_t view) {
    auto it = view_clip_sessions().find(record);
    return it != view_clip_sessions().end() && it->second == view;
}

void DSS_PRIM_end_clip_for_zy(void* record, tag_t view) {
    if (!DSS_PRIM_is_valid_zy_data(record, view)) return;
    view_clip_sessions().erase(record);
    SM_free(record);
}

int DSS_PRIM_clip_point(void* record, const double point[3], int* count, DSS_PRIM_info_s* info) {
    *count = 0;
    info->pieces = nullptr;
    const std::vector<double>& b = view_clip_boundary(record);
    if (b.empty()) return DSS_PRIM_failed;
    if (!KN::region_contains(b, point[0], point[1])) return DSS_PRIM_hidden;
    info->pieces = view_clip_alloc_pieces(1);
    info->pieces[0].kind = DSS_PRIM_point;
    std::memcpy(info->pieces[0].point, point, sizeof(double) * 3);
    *count = 1;
    return DSS_PRIM_clipped;
}

int DSS_PRIM_clip_polyline(void* record, int segments, const double* points, int* count, DSS_PRIM_info_s* info) {
    *count = 0;
    info->pieces = nullptr;
    const std::vector<double>& b = view_clip_boundary(record);
    if (b.empty()) return DSS_PRIM_failed;
    std::vector<std::vector<double>> pieces = KN::clip_polyline(b, points, segments + 1);
    if (pieces.empty()) return DSS_PRIM_hidden;
    info->pieces = view_clip_alloc_pieces(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        DSS_PRIM_piece_s& p = info->pieces[i];
        p.kind = DSS_PRIM_polyline;
        p.points = static_cast<double*>(SM_alloc_persistent(pieces[i].size() * sizeof(double)));
        std::memcpy(p.points, pieces[i].data(), pieces[i].size() * sizeof(double));
        p.segments = static_cast<int>(pieces[i].size() / 3) - 1;
    }
    *count = static_cast<int>(pieces.size());
    return DSS_PRIM_clipped;
}

int DSS_PRIM_clip_arc(void* record, const double center[3], double radius, double start, double end, int* count,
                      DSS_PRIM_info_s* info) {
    *count = 0;
    info->pieces = nullptr;
    const std::vector<double>& b = view_clip_boundary(record);
    if (b.empty()) return DSS_PRIM_failed;
    auto* r = static_cast<ViewClipRecord*>(record);
    std::memcpy(r->center, center, sizeof r->center);
    std::vector<std::pair<double, double>> pieces = KN::clip_arc(b, center, radius, start, end);
    if (pieces.empty()) return DSS_PRIM_hidden;
    info->pieces = view_clip_alloc_pieces(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        DSS_PRIM_piece_s& p = info->pieces[i];
        p.kind = DSS_PRIM_arc;
        p.center = r->center;
        p.radius = radius;
        p.start = pieces[i].first;
        p.end = pieces[i].second;
    }
    *count = static_cast<int>(pieces.size());
    return DSS_PRIM_clipped;
}
