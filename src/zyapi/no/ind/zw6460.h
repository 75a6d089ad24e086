// What the numbered layout routines (zq6460 to zq6499) share: names as
// counted names and back, the bounds in the caller's and the host's forms,
// whether a layout is the one on the screen, and opening one there.
#pragma once
#include <algorithm>
#include <cstring>
#include <string>

#include "host/display/display.h"
#include "zy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_legacy_text.h"
#include "zy_legacy_view_internal.h"

namespace zy::layouts {

using Name = Counted<ZY_COUNTED_NAME_MAX>;
using viewname::Resolved;

constexpr int kLayout = ZY_LEGACY_VIEW_LAYOUT;
constexpr int kModelView = ZY_LEGACY_VIEW_LAYOUT;  // the view finder's kind for model views
constexpr int kDrawingView = ZY_LEGACY_VIEW_DRAWING;
constexpr double kUnitScale = 64000.0;
constexpr double kUnitOffset = 32000.0;
constexpr double kToFraction = 1.5625e-5;  // 1 / 64000
constexpr int kSuppressed = 3;

// A layout name: its status (12) when it is null or over the counted room.
inline int layout_name(const char* text, Name* name) {
    return name->assign(text) ? 0 : viewname::invalid_name_status(kLayout);
}
// A view name: 2 when it is null or over the counted room.
inline int view_name(const char* text, Name* name) {
    return name->assign(text) ? 0 : viewname::invalid_name_status(ZY_LEGACY_VIEW_MODEL);
}

// An object's name as the name helpers give it (at most 31 characters; an
// empty name for none) into a caller's buffer of ZY_LEGACY_NAME_SIZE bytes.
inline void name_out(tag_t object, char* out) {
    zy_counted_name_t n{};
    zy_tag_t t = object;
    zy0642(&t, &n);
    const int count = std::clamp<int>(n.length, 0, ZY_LEGACY_NAME_SIZE - 1);
    std::memcpy(out, n.text, static_cast<size_t>(count));
    out[count] = '\0';
}

// Steps a layout or drawing name (kind 1 or 2) to the next one of its
// kind, in place (an empty name: the first; empty after the last; hidden
// names passed over); a non-zero status leaves the name as it was.
inline int next_name(int kind, char* name) {
    if (!name) return arg_code(1);
    const size_t length = strnlen(name, static_cast<size_t>(ZY_COUNTED_NAME_MAX) + 1);
    if (length > static_cast<size_t>(ZY_COUNTED_NAME_MAX)) return viewname::invalid_name_status(kind);
    zy_counted_name_t n{};
    n.length = static_cast<int32_t>(length);
    std::memcpy(n.text, name, length);
    int status = 0;
    zy0640__next_view_name(&kind, &n, &status);
    if (status != 0) return status;
    const int count = std::clamp<int>(n.length, 0, ZY_LEGACY_NAME_SIZE - 1);
    std::memcpy(name, n.text, static_cast<size_t>(count));
    name[count] = '\0';
    return 0;
}

// The layout on the screen: the current layout while no drawing is shown.
inline bool on_screen(const Resolved& layout) {
    tag_t drawing = 0;
    dsp800(&drawing);
    return layout.work == 1 && !drawing;
}

// Host bounds (u min, u max, v min, v max in layout units) to the caller's
// (x min, y min, x max, y max as fractions of the layout).
inline void to_caller(const double host[4], double out[4]) {
    double v[4];
    for (int i = 0; i < 4; ++i) v[i] = (host[i] + kUnitOffset) * kToFraction;
    out[0] = v[0];
    out[1] = v[2];
    out[2] = v[1];
    out[3] = v[3];
}
// The caller's bounds to the host's, each pair ascending; false when a
// value lies outside 0 to 1.
inline bool to_host(const double in[4], double out[4]) {
    for (int i = 0; i < 4; ++i)
        if (!(in[i] >= 0.0 && in[i] <= 1.0)) return false;
    double v[4];
    for (int i = 0; i < 4; ++i) v[i] = in[i] * kUnitScale - kUnitOffset;
    out[0] = std::min(v[0], v[2]);
    out[1] = std::max(v[0], v[2]);
    out[2] = std::min(v[1], v[3]);
    out[3] = std::max(v[1], v[3]);
    return true;
}

// The scale checks of opening a layout: 32 an option outside 1 to 3, 31 a
// scale of option 3 not above 0.
inline int scale_status(int option, double scale) {
    if (option < 1 || option > 3) return ZY_LAYOUT_BAD_OPTION;
    if (option == 3 && !(scale > 0.0)) return ZY_LAYOUT_BAD_SCALE;
    return 0;
}

// Opens a layout on the screen: drawn, or with the display suppressed
// while the display is suppressed.
inline void open_on_screen(tag_t layout, int option, double scale) {
    DSS_LYT_open_layout(layout, option, scale, DSS_ask_suppress_display() == kSuppressed ? 2 : 1);
}

}  // namespace zy::layouts
