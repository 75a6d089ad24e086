// Break regions (break_region.h).
#include "host/drafting/break_region.h"

#include <algorithm>
#include <cmath>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/display/vde.h"
#include "host/drafting/boundary.h"
#include "host/drafting/drafting.h"
#include "host/drafting/member_view.h"
#include "host/error/error.h"
#include "host/part/part_store.h"

using TRX::DISPLAY::View;

namespace {

// A region's position and its curves' flags, an extra of the region:
// mode, distance, the followed region by persistent id (0: none), the
// first value when it names no region, the other three values, the flags.
constexpr const char* kBreakRegionExtra = "drafting.break_region";
// Regions follow regions at most this deep (a longer chain is refused).
constexpr int kBreakRegionDepth = 64;
// The distance tolerance a region's curves are chained with.
constexpr double kBreakRegionTolerance = 1e-4;

bool break_region_live(tag_t t) { return t && TAG_ask_pointer_of_tag(t); }

View* break_region_view(tag_t t) { return OM_cast<View>(break_region_live(t) ? TAG_ask_pointer_of_tag(t) : nullptr); }

View* break_region_of(tag_t region) {
    View* v = VIEW__view_of_tag(region);
    if (!v->drawing || v->view_type != VIEW_type_break_region)
        ERROR_raise("break_region", __LINE__, DRAW_ERR_wrong_type, "view %u is no break region", region);
    return v;
}

View* break_region_member(tag_t view) {
    View* v = VIEW__view_of_tag(view);
    if (!v->drawing || v->view_type == VIEW_type_sheet)
        ERROR_raise("break_region", __LINE__, DRAW_ERR_not_member, "view %u is not a member view", view);
    return v;
}

struct BreakRegionData {
    DMV_break_position_s position;
    std::vector<bool> flags;
};

BreakRegionData break_region_read(const View& v) {
    BreakRegionData d;
    const std::string* bytes = v.Extra(kBreakRegionExtra);
    if (!bytes) return d;
    PART_STORE::Reader in(bytes->data(), bytes->size());
    d.position.mode = in.GetI32();
    d.position.value = in.GetF64();
    const uint64_t pid = in.GetRef();
    d.position.refs[0] = in.GetI32();
    for (int i = 1; i < 4; ++i) d.position.refs[i] = in.GetI32();
    const int n = in.GetI32();
    if (n > 0 && static_cast<size_t>(n) <= in.Remaining() / 4)
        for (int i = 0; i < n; ++i) d.flags.push_back(in.GetBool());
    if (pid) {
        // The region it follows, found again by its persistent id (0 when
        // it is gone).
        d.position.refs[0] = static_cast<int>(DRAW__object_of_pid(v.OwningPart(), pid));
    }
    return d;
}

bool break_region_follows(int mode) { return mode == DMV_break_after || mode == DMV_break_below; }

void break_region_write(View* v, const BreakRegionData& d) {
    PART_STORE::Writer w(v->OwningPart());
    w.PutI32(d.position.mode);
    w.PutF64(d.position.value);
    const bool follows = break_region_follows(d.position.mode);
    w.PutRef(follows ? static_cast<tag_t>(d.position.refs[0]) : 0);
    w.PutI32(follows ? 0 : d.position.refs[0]);
    for (int i = 1; i < 4; ++i) w.PutI32(d.position.refs[i]);
    w.PutI32(static_cast<int>(d.flags.size()));
    for (bool f : d.flags) w.PutBool(f);
    OM_note_modify(v);
    v->SetExtra(kBreakRegionExtra, w.Bytes());
}

// The region a region follows (null: none, or gone).
View* break_region_followed(const View& v) {
    const DMV_break_position_s p = break_region_read(v).position;
    if (!break_region_follows(p.mode)) return nullptr;
    View* r = break_region_view(static_cast<tag_t>(p.refs[0]));
    return r && r->view_type == VIEW_type_break_region && r->parent == v.parent ? r : nullptr;
}

// The box of a region's loop in view coordinates (x min, x max, y min, y max).
void break_region_box(const View& v, double box[4]) {
    box[0] = box[2] = 0;
    box[1] = box[3] = 0;
    if (v.boundary.size() < 2) return;
    box[0] = box[1] = v.boundary[0];
    box[2] = box[3] = v.boundary[1];
    for (size_t i = 0; i + 1 < v.boundary.size(); i += 2) {
        box[0] = std::min(box[0], v.boundary[i]);
        box[1] = std::max(box[1], v.boundary[i]);
        box[2] = std::min(box[2], v.boundary[i + 1]);
        box[3] = std::max(box[3], v.boundary[i + 1]);
    }
}

// Where a region lies on the sheet: its displacement from where its primary
// shows its part (sheet units), after the region it follows.
void break_region_shift(const View& r, const View& primary, int depth, double d[2]) {
    d[0] = d[1] = 0;
    const DMV_break_position_s p = break_region_read(r).position;
    const double gap = p.value * primary.scale;
    if (p.mode == DMV_break_shift_x) d[0] = gap;
    if (p.mode == DMV_break_shift_y) d[1] = gap;
    const View* f = depth < kBreakRegionDepth ? break_region_followed(r) : nullptr;
    if (!f) return;
    double fd[2], mine[4], theirs[4];
    break_region_shift(*f, primary, depth + 1, fd);
    break_region_box(r, mine);
    break_region_box(*f, theirs);
    d[0] = fd[0];
    d[1] = fd[1];
    if (p.mode == DMV_break_after) d[0] = fd[0] + primary.scale * (theirs[1] - mine[0]) + gap;
    if (p.mode == DMV_break_below) d[1] = fd[1] + primary.scale * (theirs[2] - mine[3]) - gap;
}

// A region takes its primary's rows, centre and scale, and its place.
void break_region_locate(View* r) {
    const View* p = break_region_view(r->parent);
    if (!p || !p->drawing) return;
    double rows[9], mine[9];
    ES_ask_elements_of_matrix(p->matrix, rows);
    ES_ask_elements_of_matrix(r->matrix, mine);
    double d[2];
    break_region_shift(*r, *p, 0, d);
    const double ref[2] = {p->ref_point[0] + d[0], p->ref_point[1] + d[1]};
    const bool same_rows = std::equal(rows, rows + 9, mine);
    if (same_rows && r->scale == p->scale && std::equal(p->center, p->center + 3, r->center) &&
        ref[0] == r->ref_point[0] && ref[1] == r->ref_point[1] && r->drawing == p->drawing)
        return;
    OM_note_modify(r);
    if (!same_rows) {
        const tag_t old = r->matrix;
        r->matrix = CSYS__create_own_matrix(r->OwningPart(), rows);
        if (break_region_live(old)) OM_delete_object(old);
    }
    r->scale = p->scale;
    std::copy(p->center, p->center + 3, r->center);
    r->ref_point[0] = ref[0];
    r->ref_point[1] = ref[1];
    r->drawing = p->drawing;
}

}  // namespace

std::vector<tag_t> VIEW_ask_breaks(tag_t view) {
    const View* v = break_region_member(view);
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects_of_class(v->OwningPart(), View::ThisClassId())) {
        const View* r = break_region_view(t);
        if (!r || r->view_type != VIEW_type_break_region || t == view) continue;
        if (v->view_type == VIEW_type_break_region ? break_region_followed(*r) == v : r->parent == view)
            out.push_back(t);
    }
    return out;
}

void DMV_check_region_unreferenced(tag_t view) {
    if (!VIEW_ask_breaks(view).empty())
        ERROR_raise("break_region", __LINE__, DRAW_ERR_null_tag, "%s",
                    "Cannot delete break region referenced by another region.");
}

bool VIEW_is_broken(tag_t view) {
    const View* v = break_region_member(view);
    return v->view_type != VIEW_type_break_region && !VIEW_ask_breaks(view).empty();
}

tag_t VIEW_ask_primary_view(tag_t view) {
    const View* v = break_region_member(view);
    return v->view_type == VIEW_type_break_region ? v->parent : view;
}

bool VIEW_is_break_region(tag_t view) {
    const View* v = break_region_view(view);
    return v && v->drawing && v->view_type == VIEW_type_break_region;
}

bool ES_VDG_is_dependent_in_view(tag_t curve, tag_t view) {
    return break_region_live(curve) && view && VDE_ask_owning_view(curve) == view;
}

tag_t ES_VDG_ask_first_view(tag_t curve) {
    tag_t view = 0;
    std::string key;
    if (DMV_ask_curve_key(curve, &view, &key)) return view;
    return VDE_ask_owning_view(curve);
}

tag_t DMV_create_break_view(tag_t view, const std::vector<tag_t>& curves, const std::vector<int>& kinds,
                            const std::vector<bool>& flags, tag_t anchor, const DMV_break_position_s& position,
                            const std::string& name, int* validity, tag_t* bad) {
    HOST__check_fault("DMV_create_break_view");
    View* p = break_region_member(view);
    if (p->view_type == VIEW_type_break_region)
        ERROR_raise("break_region", __LINE__, DRAW_ERR_wrong_type, "view %u is a break region", view);
    *bad = 0;
    *validity = DMV_check_arbitrary_boundary(view, curves, kBreakRegionTolerance, bad);
    if (*validity != 0) return 0;
    double rows[9];
    ES_ask_elements_of_matrix(p->matrix, rows);
    const tag_t region =
        DMV__make_member(p->drawing, VIEW_type_break_region, name.empty() ? "BREAK" : name.c_str(), rows, p->center,
                         p->scale, p->ref_point);
    View* r = break_region_view(region);
    r->parent = view;
    r->status = p->status;
    tag_t unused = 0;
    DMV_set_arbitrary_boundary(region, curves, kinds, kBreakRegionTolerance, &unused, true);
    if (anchor) DMV_set_anchor_point(region, anchor);
    BreakRegionData d;
    d.position = position;
    d.flags = flags;
    break_region_write(r, d);
    DMV_set_break_position(region, position);
    return region;
}

void DMV_ask_break_position(tag_t region, DMV_break_position_s* position) {
    *position = break_region_read(*break_region_of(region)).position;
}

void DMV_set_break_position(tag_t region, const DMV_break_position_s& position) {
    HOST__check_fault("DMV_set_break_position");
    View* r = break_region_of(region);
    if (position.mode < DMV_break_in_place || position.mode > DMV_break_shift_y || !std::isfinite(position.value))
        ERROR_raise("break_region", __LINE__, 1405046, "bad position of break region %u", region);
    if (break_region_follows(position.mode)) {
        // The followed region: another region of the same view whose own
        // chain does not lead back to this one.
        const View* f = break_region_view(static_cast<tag_t>(position.refs[0]));
        bool ok = f && f != r && f->view_type == VIEW_type_break_region && f->parent == r->parent;
        for (int depth = 0; ok && f; ++depth) {
            f = break_region_followed(*f);
            ok = depth < kBreakRegionDepth && f != r;
        }
        if (!ok) ERROR_raise("break_region", __LINE__, 1405046, "break region %u cannot follow %d", region, position.refs[0]);
    }
    BreakRegionData d = break_region_read(*r);
    d.position = position;
    break_region_write(r, d);
    break_region_locate(r);
}

void DMV_update_arbitrary_boundary(tag_t region) { DMV__follow_boundary(break_region_member(region)); }

void DMV_update_view_location(tag_t region) {
    View* r = break_region_member(region);
    if (r->view_type == VIEW_type_break_region) break_region_locate(r);
}

void VIEW_delete_boundary(tag_t view) {
    HOST__check_fault("VIEW_delete_boundary");
    View* v = break_region_member(view);
    const std::vector<tag_t> curves = v->boundary_curves;
    DMV_set_automatic_boundary(view);
    for (tag_t c : curves)
        if (break_region_live(c)) OM_delete_object(c);
}

void DMV__locate_regions(tag_t part) {
    for (tag_t t : OM_ask_part_objects_of_class(part, View::ThisClassId())) {
        View* r = break_region_view(t);
        if (r && r->drawing && r->view_type == VIEW_type_break_region) {
            DMV__follow_boundary(r);
            break_region_locate(r);
        }
    }
}

std::vector<const View*> DMV__regions_of(const View& view) {
    std::vector<const View*> out;
    if (view.view_type == VIEW_type_break_region) return out;
    for (tag_t t : OM_ask_part_objects_of_class(view.OwningPart(), View::ThisClassId())) {
        const View* r = break_region_view(t);
        if (r && r->view_type == VIEW_type_break_region && r->parent == view.Tag() && r->boundary.size() >= 6)
            out.push_back(r);
    }
    return out;
}

void DMV__region_ref_point(const View& region, double ref[2]) {
    const View* p = break_region_view(region.parent);
    ref[0] = region.ref_point[0];
    ref[1] = region.ref_point[1];
    if (!p) return;
    double d[2];
    break_region_shift(region, *p, 0, d);
    ref[0] = p->ref_point[0] + d[0];
    ref[1] = p->ref_point[1] + d[1];
}

extern "C" __attribute__((visibility("default"))) int HOST_TEST_make_view_curve(unsigned view, unsigned curve) {
    const View* v = break_region_view(view);
    const TRX::OM::Object* c = break_region_live(curve) ? TAG_ask_pointer_of_tag(curve) : nullptr;
    if (!v || !v->drawing || v->view_type == VIEW_type_sheet) return 1;
    if (!c || c->OwningPart() != v->OwningPart() || !CURVE_has_kernel_curve(curve) || VDE_ask_owning_view(curve))
        return 2;
    VDE_convert_to_view(view, curve);
    return 0;
}
