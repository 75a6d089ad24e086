// Drafting curve groups and simplified curves (curve_group.h).
#include "host/drafting/curve_group.h"

#include <algorithm>
#include <cmath>

#include "host/curve/curve.h"
#include "host/display/vde.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/error/error.h"
#include "host/group/group.h"
#include "host/kernel/line_arc_fit.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"

using TRX::DISPLAY::View;

namespace {

// The group's mark and what it stands for: the view (by persistent id),
// the edge of a solid it was asked for (0 for a drafting edge), the keys of
// the drafting edges, the option and the tolerance.
constexpr const char* kCrvgrpExtra = "drafting.curve_group";
// The chord on the sheet a view with no tolerance of its own is fitted to.
constexpr double kCrvgrpSheetChord = 0.01;

struct CurveGroupData {
    tag_t view = 0;
    tag_t edge = 0;
    std::vector<std::string> keys;
    bool lines_only = false;
    double tolerance = 0;
};

bool curve_group_live(tag_t t) { return t && TAG_ask_pointer_of_tag(t); }

bool curve_group_read(tag_t group, CurveGroupData* d) {
    const GROUP::Group* g = GROUP_of_tag(group);
    const std::string* bytes = g ? g->Extra(kCrvgrpExtra) : nullptr;
    if (!bytes) return false;
    if (bytes->empty()) return true;
    PART_STORE::Reader in(bytes->data(), bytes->size());
    d->view = DRAW__object_of_pid(g->OwningPart(), in.GetRef());
    const tag_t body = DRAW__object_of_pid(g->OwningPart(), in.GetRef());
    const std::string edge = in.GetString();
    d->edge = body && !edge.empty() ? TOPO_ask_edge_of_name(body, edge) : 0;
    const int n = in.GetI32();
    for (int i = 0; i < n && !in.AtEnd(); ++i) d->keys.push_back(in.GetString());
    d->lines_only = in.GetBool();
    d->tolerance = in.GetF64();
    return true;
}

void curve_group_write(tag_t group, const CurveGroupData& d) {
    GROUP::Group* g = GROUP_of_tag(group);
    PART_STORE::Writer w(g->OwningPart());
    w.PutRef(d.view);
    // An edge of a solid by its body and name.
    w.PutRef(d.edge ? TOPO_ask_body_of(d.edge) : 0);
    w.PutString(d.edge ? TOPO_ask_name(d.edge) : std::string());
    w.PutI32(static_cast<int>(d.keys.size()));
    for (const std::string& k : d.keys) w.PutString(k);
    w.PutBool(d.lines_only);
    w.PutF64(d.tolerance);
    OM_note_modify(g);
    g->SetExtra(kCrvgrpExtra, w.Bytes());
}

// The drafting curve groups of a part with what they stand for.
std::vector<std::pair<tag_t, CurveGroupData>> curve_group_all(tag_t part) {
    std::vector<std::pair<tag_t, CurveGroupData>> out;
    if (!curve_group_live(part)) return out;
    for (tag_t g : OM_ask_part_objects_of_class(part, GROUP::Group::ThisClassId())) {
        CurveGroupData d;
        if (curve_group_read(g, &d)) out.emplace_back(g, std::move(d));
    }
    return out;
}

tag_t curve_group_part(tag_t object) {
    const TRX::OM::Object* o = curve_group_live(object) ? TAG_ask_pointer_of_tag(object) : nullptr;
    return o ? o->OwningPart() : 0;
}

// The drafting edges of a view that an edge of a solid gives.
std::vector<tag_t> curve_group_edge_curves(tag_t view, tag_t edge) {
    std::vector<tag_t> out;
    for (tag_t c : DMV_ask_view_curves(view)) {
        tag_t v = 0, body = 0;
        int kind = 0;
        std::string source;
        if (!c || !DMV_ask_curve_source(c, &v, &body, &kind, &source) || !body || source.empty()) continue;
        if (TOPO_ask_body_of(edge) == body && TOPO_ask_edge_of_name(body, source) == edge) out.push_back(c);
    }
    return out;
}

// The view's tolerance in model units: its chord on the sheet over its
// scale.
double curve_group_tolerance(tag_t view) {
    const View* v = VIEW__view_of_tag(view);
    const double chord = v->settings.tolerance > 0 ? v->settings.tolerance : kCrvgrpSheetChord;
    return chord / (v->scale > 0 ? v->scale : 1.0);
}

// A new view-dependent curve of the view for a piece of the fit.
tag_t curve_group_make(tag_t view, const KN::LineArcPiece& p) {
    KN::Curve k;
    if (p.arc) {
        KN::Frame f{};
        double r = 0;
        KN::circle_through(p.start, p.middle, p.end, f.origin, f.z, &r);
        for (int i = 0; i < 3; ++i) f.x[i] = (p.start[i] - f.origin[i]) / r;
        f.y[0] = f.z[1] * f.x[2] - f.z[2] * f.x[1];
        f.y[1] = f.z[2] * f.x[0] - f.z[0] * f.x[2];
        f.y[2] = f.z[0] * f.x[1] - f.z[1] * f.x[0];
        double d[3];
        for (int i = 0; i < 3; ++i) d[i] = p.end[i] - f.origin[i];
        double end = std::atan2(d[0] * f.y[0] + d[1] * f.y[1] + d[2] * f.y[2], d[0] * f.x[0] + d[1] * f.x[1] + d[2] * f.x[2]);
        if (end <= 0) end += 2 * M_PI;
        k = KN::make_circle_arc(f, r, 0, end);
    } else {
        k = KN::make_line(p.start, p.end);
    }
    const tag_t c = CURVE_create_of_geometry(k);
    VDE_convert_to_view(view, c);
    return c;
}

}  // namespace

bool CRVGRP_is_curve_group(tag_t group) {
    const GROUP::Group* g = GROUP_of_tag(group);
    return g && g->Extra(kCrvgrpExtra);
}

tag_t CRVGRP_ask_group_of_curve(tag_t curve) {
    for (tag_t g : GROUP_ask_all_owning_groups(curve))
        if (CRVGRP_is_curve_group(g)) return g;
    // A drafting edge by its view and key; an edge of a solid as asked.
    tag_t view = 0;
    std::string key;
    const bool dedge = DMV_ask_curve_key(curve, &view, &key);
    for (const auto& [g, d] : curve_group_all(curve_group_part(dedge ? view : curve))) {
        if (dedge && d.view == view && std::find(d.keys.begin(), d.keys.end(), key) != d.keys.end()) return g;
        if (!dedge && d.edge && d.edge == curve) return g;
    }
    return 0;
}

int DEDGE_group_ask_members(tag_t group, tag_t** members) {
    if (!GROUP_of_tag(group)) ERROR_raise("curve_group", __LINE__, 1405001, "object %u is no group", group);
    std::vector<tag_t> list;
    CurveGroupData d;
    if (curve_group_read(group, &d) && curve_group_live(d.view))
        for (const std::string& key : d.keys)
            if (tag_t c = DMV_ask_curve_of_key(d.view, key)) list.push_back(c);
    for (tag_t m : GROUP_ask_members(group)) list.push_back(m);
    *members = nullptr;
    if (!list.empty()) {
        *members = static_cast<tag_t*>(SM_alloc(list.size() * sizeof(tag_t)));
        std::copy(list.begin(), list.end(), *members);
    }
    return static_cast<int>(list.size());
}

bool DEDGE_is_curve_a_dedge(tag_t curve) {
    tag_t view = 0;
    std::string key;
    return DMV_ask_curve_key(curve, &view, &key);
}

int CRVGRP_simplify_curves(tag_t view, bool lines_only, int n, const tag_t* curves, int* count, tag_t** made) {
    HOST__check_fault("CRVGRP_simplify_curves");
    *count = 0;
    *made = nullptr;
    const std::set<std::string> done = CRVGRP__simplified_keys(view);
    const double tolerance = curve_group_tolerance(view);
    std::vector<tag_t> out;
    for (int i = 0; i < n; ++i) {
        CurveGroupData d;
        d.view = view;
        d.lines_only = lines_only;
        d.tolerance = tolerance;
        std::vector<tag_t> dedges;
        tag_t owner = 0;
        std::string key;
        if (DMV_ask_curve_key(curves[i], &owner, &key)) {
            if (owner == view && DMV_ask_curve_of_key(view, key) == curves[i]) dedges.push_back(curves[i]);
        } else {
            d.edge = curves[i];
            dedges = curve_group_edge_curves(view, curves[i]);
        }
        if (dedges.empty()) return 1;
        std::vector<KN::LineArcPiece> pieces;
        for (tag_t c : dedges) {
            DMV_ask_curve_key(c, &owner, &key);
            if (done.count(key)) return 2;
            d.keys.push_back(key);
            const std::vector<KN::LineArcPiece> p =
                KN::fit_lines_and_arcs(CURVE_ask_kernel_curve(c), tolerance, lines_only);
            pieces.insert(pieces.end(), p.begin(), p.end());
        }
        if (pieces.empty()) return 3;
        std::vector<tag_t> mine;
        for (const KN::LineArcPiece& p : pieces) mine.push_back(curve_group_make(view, p));
        const tag_t g = GROUP_create_with_property(static_cast<int>(mine.size()), mine.data(), false);
        curve_group_write(g, d);
        out.insert(out.end(), mine.begin(), mine.end());
    }
    *count = static_cast<int>(out.size());
    if (!out.empty()) {
        *made = static_cast<tag_t*>(SM_alloc(out.size() * sizeof(tag_t)));
        std::copy(out.begin(), out.end(), *made);
    }
    return 0;
}

void CRVGRP_simplified_ask_info(tag_t curve, tag_t* view, bool* lines_only, double* tolerance, int* count,
                                tag_t** curves) {
    *count = 0;
    *curves = nullptr;
    tag_t owner = 0;
    std::string key;
    const bool dedge = DMV_ask_curve_key(curve, &owner, &key);
    for (const auto& [g, d] : curve_group_all(curve_group_part(dedge ? owner : curve))) {
        const bool mine = dedge ? d.view == owner && std::find(d.keys.begin(), d.keys.end(), key) != d.keys.end()
                                : d.edge == curve && (*view == 0 || d.view == *view);
        if (!mine) continue;
        *view = d.view;
        *lines_only = d.lines_only;
        *tolerance = d.tolerance;
        const std::vector<tag_t> list = GROUP_ask_members(g);
        *count = static_cast<int>(list.size());
        if (!list.empty()) {
            *curves = static_cast<tag_t*>(SM_alloc(list.size() * sizeof(tag_t)));
            std::copy(list.begin(), list.end(), *curves);
        }
        return;
    }
}

std::set<std::string> CRVGRP__simplified_keys(tag_t view) {
    std::set<std::string> out;
    for (const auto& [g, d] : curve_group_all(curve_group_part(view)))
        if (d.view == view) out.insert(d.keys.begin(), d.keys.end());
    return out;
}

std::vector<tag_t> CRVGRP__simplified_curves(tag_t view) {
    std::vector<tag_t> out;
    for (const auto& [g, d] : curve_group_all(curve_group_part(view)))
        if (d.view == view)
            for (tag_t m : GROUP_ask_members(g)) out.push_back(m);
    return out;
}
