// The drafting service (drafting.h): drawings, the display state, member
// views and their projections, the mapping between model, view and sheet,
// the sheet's geometry and the update's drafting stage.
#include "host/drafting/drafting.h"
#include "host/drafting/section.h"
#include "host/drafting/member_view.h"
#include "host/drafting/boundary.h"
#include "host/drafting/break_region.h"
#include "host/drafting/curve_group.h"
#include "host/drafting/view_label.h"
#include "host/drafting/render_set.h"
#include "host/drafting/sheet_borders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <memory>
#include <set>
#include <unordered_map>

#include "host/annot/annot.h"
#include "host/annot/image.h"
#include "host/assy/assy.h"
#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/disp/disp.h"
#include "host/display/vde.h"
#include "host/om/om_gone.h"
#include "host/sm/sm.h"
#include "host/display/display.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/feat/datum.h"
#include "host/feat/feat_records.h"
#include "host/feat/symb_thread.h"
#include "host/kernel/curves.h"
#include "host/kernel/projection.h"
#include "host/math/vec3.h"
#include "host/part/part.h"
#include "host/part/part_index.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/so/so.h"
#include "host/testing.h"
#include "host/testing_kept.h"
#include "host/testing_steps.h"
#include "host/tol/tol.h"
#include "host/topo/grid.h"
#include "host/topo/topo.h"
#include "host/undo/under_mark.h"
#include "host/update/update.h"

using TRX::DISPLAY::DisplayState;
using TRX::DISPLAY::Drawing;
using TRX::DISPLAY::View;

namespace {

// A projected curve of a member view, as an object a program can name.
class DraftingCurve : public TRX::OM::Object {
    TRX_OM_CLASS(DraftingCurve, TRX::OM::Object)
public:
    int EntityType() const override { return DRAW_curve_type; }
    int EntitySubtype() const override { return DRAW_curve_subtype; }
    tag_t view = 0;
    std::string key;
    // The kernel curve it stands for (drafting_curve_source), kept for the
    // projection and the view's rows and centre it was made from.
    mutable KN::Projection made_for;
    mutable double frame[12] = {};
    mutable KN::Curve geometry;
};

struct DraftingState {
    int true_suppress = 0;
    long projections = 0;
    std::vector<std::string> calls;
    // The curve objects of each view, by key, and the projection they
    // were made for (held, not only its address: a later projection may
    // be made where a freed one was, and must not pass for it).
    struct ViewCurves {
        KN::Projection made_for;
        std::map<std::string, tag_t> by_key;
        // Where each key's curve stands in the projection `indexed`.
        KN::Projection indexed;
        std::unordered_map<std::string, size_t> index;
    };
    std::unordered_map<tag_t, ViewCurves> curves;
};
DraftingState& drafting_state() {
    static auto& s = *new DraftingState;
    return s;
}
void drafting_reset() {
    DraftingState& s = drafting_state();
    for (auto& [view, vc] : s.curves)
        for (auto& [key, tag] : vc.by_key)
            if (TAG_ask_pointer_of_tag(tag)) OM_delete_transient_object(tag);
    s = DraftingState{};
}
const HOST_reset_registration drafting_registration{{"drafting", HOST_RESET_service, nullptr, drafting_reset}};

// Standard sizes (height, width), landscape: ISO A4 to A0 in millimetres,
// US A, B, C, D, E, F, H, J in inches.
const double kDraftingMetricSizes[5][2] = {{210, 297}, {297, 420}, {420, 594}, {594, 841}, {841, 1189}};
const double kDraftingEnglishSizes[8][2] = {{8.5, 11}, {11, 17}, {17, 22}, {22, 34},
                                            {34, 44},  {28, 40}, {28, 44}, {34, 55}};

void drafting_raise(int line, int code, const char* message) { ERROR_raise("drafting", line, code, "%s", message); }

DisplayState* drafting_work_state() { return DISPLAY__state_of_part(CONTEXT_ask_work_part()); }

Drawing* drafting_drawing(tag_t drawing) { return DWG__drawing_of_tag(drawing); }

View* drafting_member(tag_t view) {
    View* v = VIEW__view_of_tag(view);
    if (!v->drawing || v->view_type == VIEW_type_sheet)
        ERROR_raise("drafting", __LINE__, DRAW_ERR_not_member, "view %u is not a member view", view);
    return v;
}

void drafting_rows(const View& v, double rows[9]) { ES_ask_elements_of_matrix(v.matrix, rows); }

bool drafting_finite2(const double p[2]) { return p && std::isfinite(p[0]) && std::isfinite(p[1]); }

// The bodies a view of `part` shows, with their geometry versions.
std::vector<TRX::SolidBody*> drafting_bodies(tag_t part) {
    std::vector<TRX::SolidBody*> out;
    for (tag_t t : OM_ask_part_objects(part)) {
        auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t));
        if (b && !b->shape.IsNull()) out.push_back(b);
    }
    return out;
}

// A body a member view shows: one of the part's own, or a body of a
// loaded component placed by its occurrence (`occ`, with the transform's
// first three rows in `placement`).
struct DraftingPlaced {
    TRX::SolidBody* body = nullptr;
    tag_t occ = 0;
    double placement[12] = {};
    View::Source source;
    std::vector<KN::ProjectionThread> threads;  // its symbolic threads
};

// Whether a view shows a body of its part or of a component: the body (a
// component's: its occurrence) and each instance on the component's path
// are neither erased in the view nor objects of another view.
bool drafting_source_shown(tag_t view, tag_t part, const View::Source& s, tag_t object) {
    if (!view) return true;
    if (object && !VDE_is_visible_in_view(object, view)) return false;
    if (!s.component) return true;
    tag_t root = ASSY_ask_root_occurrence(part);
    std::vector<uint64_t> prefix;
    for (uint64_t pid : s.path) {
        prefix.push_back(pid);
        tag_t occ = ASSY_follow_path(root, prefix);
        tag_t instance = occ ? OCC_ask_instance_of_part_occ(occ) : 0;
        if (instance && !VDE_is_visible_in_view(instance, view)) return false;
    }
    return true;
}

std::vector<DraftingPlaced> drafting_shown_bodies(tag_t part, tag_t view);

// Whether a section view leaves a body it shows uncut: the nearest of the
// body (a component's: its occurrence), then each part occurrence on its
// path from the nearest and its instance, found in the view's lists of
// sectioned and not-sectioned components decides; none listed: cut.
bool drafting_whole(const View* v, tag_t part, const View::Source& s) {
    if (!v || (v->sectioned.empty() && v->not_sectioned.empty())) return false;
    std::vector<tag_t> nearest{s.body};
    if (s.component) {
        tag_t root = ASSY_ask_root_occurrence(part);
        for (size_t n = s.path.size(); n > 0; --n) {
            tag_t occ = ASSY_follow_path(root, std::vector<uint64_t>(s.path.begin(), s.path.begin() + long(n)));
            if (!occ) continue;
            nearest.push_back(occ);
            if (tag_t instance = OCC_ask_instance_of_part_occ(occ)) nearest.push_back(instance);
        }
    }
    for (tag_t t : nearest) {
        if (std::find(v->sectioned.begin(), v->sectioned.end(), t) != v->sectioned.end()) return false;
        if (std::find(v->not_sectioned.begin(), v->not_sectioned.end(), t) != v->not_sectioned.end()) return true;
    }
    return false;
}

// The symbolic threads of a body, as the projection draws them: each
// starts at the end of its face it runs away from and runs its length;
// its lines lie at the diameter the face does not show (a hole's major, a
// shaft's minor).  A thread whose face or sizes do not answer is left out.
// For a member view of the schematic method each is spaced at its pitch
// or, where that is finer, at the view's least pitch (a distance on the
// sheet).
std::vector<KN::ProjectionThread> drafting_threads(TRX::SolidBody* body, const View* view) {
    std::vector<KN::ProjectionThread> out;
    double least = 0;
    const bool schematic = view && view->drawing && VIEW_ask_thread_method(view->Tag()) == VIEW_thread_schematic;
    if (schematic) {
        const double p = VIEW_ask_thread_min_pitch(view->Tag());
        if (std::isfinite(p) && p > 0 && view->scale > 0) least = p / view->scale;
    }
    for (FEAT_record* f : FEAT_ask_features(body->OwningPart())) {
        if (!f || f->body != body->Tag() || !THD_is_thread(*f) || !FEAT_is_active(*f)) continue;
        try {
            const FEAT_record_data* d = FEAT_ask_record_data(*f, THD_kind_type);
            TOPO_entity e;
            const tag_t face = f->inputs.empty() ? 0 : FEAT_object_of_input(f->inputs[0]);
            if (!d || d->ints.size() != 7 || d->doubles.size() != 6 || f->sizes.size() != 6 || !face ||
                !TOPO_ask_face(face, &e) || e.body != body->Tag())
                continue;
            const KN::SurfaceData cyl = KN::face_surface(e.topology, e.index);
            if (cyl.kind != KN::surface_cylinder) continue;
            KN::ProjectionThread t;
            t.face = t.source = f->inputs[0].entity;
            const double along = d->doubles[0] * cyl.direction[0] + d->doubles[1] * cyl.direction[1] +
                                 d->doubles[2] * cyl.direction[2];
            const double v = along >= 0 ? std::min(cyl.v[0], cyl.v[1]) : std::max(cyl.v[0], cyl.v[1]);
            for (int i = 0; i < 3; ++i) {
                t.point[i] = cyl.point[i] + v * cyl.direction[i];
                t.direction[i] = d->doubles[size_t(i)];
            }
            t.length = THD_ask_length(*f);
            const double major = EXP::ask_value(f->sizes[3]) / 2, minor = EXP::ask_value(f->sizes[4]) / 2;
            t.radius = d->ints[0] == 5 ? major : minor;
            t.limit = major;
            const double pitch = EXP::ask_value(f->sizes[1]);
            if (schematic) t.spacing = std::max(std::isfinite(pitch) && pitch > 0 ? pitch : 0.0, least);
            out.push_back(std::move(t));
        } catch (const TRX::Error::Exception&) {
            continue;
        }
    }
    return out;
}

// What a view compares of a body's threads to know its projection
// current: every number the projection draws them from.
std::string drafting_thread_signature(const std::vector<KN::ProjectionThread>& threads) {
    std::string out;
    char buf[64];
    for (const KN::ProjectionThread& t : threads) {
        out += t.source + '\n';
        for (double x : {t.point[0], t.point[1], t.point[2], t.direction[0], t.direction[1], t.direction[2], t.length,
                         t.radius, t.limit}) {
            std::snprintf(buf, sizeof buf, "%.17g ", x);
            out += buf;
        }
        // (simplified lines, as every view drew threads before the
        // schematic ones, add nothing: their views stay current)
        if (t.spacing > 0) {
            std::snprintf(buf, sizeof buf, "s%.17g", t.spacing);
            out += buf;
        }
        out += '\n';
    }
    return out;
}

// The bodies a view shows (every body of the part and of its visible
// components, within the reference set each uses; with no view: 0), each
// marked whole where a section view does not cut it, with its threads.
std::vector<DraftingPlaced> drafting_placed_bodies(tag_t part, tag_t view = 0) {
    std::vector<DraftingPlaced> out = drafting_shown_bodies(part, view);
    const View* v = view && SX_is_sxview(view) ? VIEW__view_of_tag(view) : nullptr;
    for (DraftingPlaced& p : out) {
        p.source.whole = drafting_whole(v, part, p.source);
        p.threads = drafting_threads(p.body, view ? VIEW__view_of_tag(view) : nullptr);
        p.source.threads = drafting_thread_signature(p.threads);
    }
    return out;
}

std::vector<DraftingPlaced> drafting_shown_bodies(tag_t part, tag_t view) {
    std::vector<DraftingPlaced> out;
    for (TRX::SolidBody* b : drafting_bodies(part)) {
        DraftingPlaced p;
        p.body = b;
        p.source.body = b->Tag();
        p.source.version = b->geometry_version;
        if (!drafting_source_shown(view, part, p.source, b->Tag())) continue;
        out.push_back(std::move(p));
    }
    tag_t root = ASSY_ask_root_occurrence(part);
    if (!root) return out;
    int n = 0;
    tag_t* children = OCC_ask_children_of_part_occ(root, 1, &n);
    std::vector<tag_t> occs(children, children + n);
    SM_free(children);
    for (tag_t part_occ : occs) {
        tag_t child = OCC_ask_part_of_part_occ(part_occ);
        if (!child || !TAG_ask_pointer_of_tag(child)) continue;
        // A hidden component (or one using the empty reference set) shows
        // nothing; one using a reference set shows that set's bodies only.
        if (!OCC_is_part_occ_visible(part_occ)) continue;
        tag_t ref_set = OCC_ask_ref_set_used(part_occ);
        std::vector<uint64_t> path = ASSY_ask_path_of_part_occ(part_occ);
        for (TRX::SolidBody* b : drafting_bodies(child)) {
            if (ref_set && !OCC_ref_set_member(ref_set, b->Tag())) continue;
            tag_t occ = OCC_find_occurrence(part_occ, b->Tag());
            if (!occ) continue;
            DraftingPlaced p;
            p.body = b;
            p.occ = occ;
            double t[16];
            OCC_ask_transform_of_occurrence(occ, t);
            std::copy(t, t + 12, p.placement);
            p.source.body = occ;
            p.source.version = b->geometry_version;
            std::copy(t, t + 12, p.source.placement);
            p.source.component = true;
            p.source.path = path;
            p.source.proto_pid = b->PersistentId();
            if (!drafting_source_shown(view, part, p.source, occ)) continue;
            out.push_back(std::move(p));
        }
    }
    return out;
}

// Whether a view's stored source and a body shown now are the same body
// at the same geometry version: a part's own body by its tag, a
// component's by its occurrence path and persistent id, where it was
// placed (a moved component is drawn again).
bool drafting_same_source(const View::Source& a, const View::Source& b) {
    if (a.component != b.component || a.version != b.version || a.whole != b.whole || a.threads != b.threads)
        return false;
    if (!a.component) return a.body == b.body;
    return a.path == b.path && a.proto_pid == b.proto_pid && std::equal(a.placement, a.placement + 12, b.placement);
}

bool drafting_sources_current(const View& v) {
    if (!SX__cut_current(v.Tag())) return false;
    std::vector<DraftingPlaced> bodies = drafting_placed_bodies(v.OwningPart(), v.Tag());
    if (bodies.size() != v.sources.size()) return false;
    for (size_t i = 0; i < bodies.size(); ++i)
        if (!drafting_same_source(v.sources[i], bodies[i].source)) return false;
    return true;
}

// The object a source of a view stands for: the part's own body, or the
// component body's occurrence (looked up again after loading).
tag_t drafting_source_object(const View& v, int index) {
    if (index < 0 || index >= static_cast<int>(v.sources.size())) return 0;
    const View::Source& s = v.sources[index];
    if (!s.component || (s.body && TAG_ask_pointer_of_tag(s.body))) return s.body;
    tag_t part_occ = ASSY_follow_path(ASSY_ask_root_occurrence(v.OwningPart()), s.path);
    tag_t child = part_occ ? OCC_ask_part_of_part_occ(part_occ) : 0;
    if (!child || !TAG_ask_pointer_of_tag(child)) return 0;
    for (TRX::SolidBody* b : drafting_bodies(child))
        if (b->PersistentId() == s.proto_pid) return OCC_find_occurrence(part_occ, b->Tag());
    return 0;
}

// Computes a member view's projection and keeps it with the view.
void drafting_compute(View* v) {
    HOST__check_fault("drafting compute");
    // A break region shows its primary view's projection.
    if (v->view_type == VIEW_type_break_region) {
        View* primary = OM_cast<View>(v->parent ? TAG_ask_pointer_of_tag(v->parent) : nullptr);
        if (primary && primary->drawing && primary->view_type != VIEW_type_break_region) drafting_compute(primary);
        DMV_update_view_location(v->Tag());
        return;
    }
    std::vector<DraftingPlaced> bodies = drafting_placed_bodies(v->OwningPart(), v->Tag());
    std::vector<KN::ProjectionInput> inputs;
    std::vector<View::Source> sources;
    for (DraftingPlaced& b : bodies) {
        // Each curve's source by the names the body's faces and edges
        // answer by (a body no feature named: its plain names).
        inputs.push_back({b.body->shape, b.occ ? b.placement : nullptr,
                          b.body->shape.IsNull() ? nullptr : &TOPO_ask_body_names(b.body->Tag())});
        sources.push_back(b.source);
    }
    KN::ProjectionFrame frame;
    drafting_rows(*v, frame.rows);
    for (int i = 0; i < 3; ++i) frame.centre[i] = v->center[i];
    KN::ProjectionOptions options;
    options.faceted = v->facet;
    // The view's settings: silhouettes, its tolerance as a chord on the
    // sheet (in model units at the view's scale), hiding by self, hidden
    // lines on visible ones (edges hiding edges), virtual intersections
    // and small features.
    const DMV_projection_options_s asked = DMV__options(*v);
    options.outlines = asked.outlines;
    options.chord = asked.chord;
    options.self_hiding = asked.self_hiding;
    options.drop_covered_hidden = asked.drop_covered;
    options.virtual_intersections = asked.virtuals;
    options.small_features = asked.small;
    options.small_percent = asked.small_percent;
    options.interference = asked.interference;
    // A section view projects the bodies as its line cuts them; curves
    // keep the index of the body they came from among all the view shows.
    std::vector<KN::SectionResult> cuts;
    std::vector<int> kept;
    std::vector<bool> whole;
    for (const View::Source& s : sources) whole.push_back(s.whole);
    const bool section = SX__cut_inputs(v->Tag(), &inputs, &cuts, &kept, whole);
    if (!section) {
        kept.resize(inputs.size());
        for (size_t i = 0; i < kept.size(); ++i) kept[i] = static_cast<int>(i);
    }
    // Its breakouts cut what is left.
    std::vector<KN::SectionResult> broken;
    std::vector<int> left;
    const bool breakouts = SX__breakout_inputs(v->Tag(), &inputs, &broken, &left);
    if (breakouts)
        for (int& k : left) k = kept[size_t(k)];
    // UV hatching: the grid counts of each body's faces, by their names
    // (the faces a cut made have none).
    options.uv_hatching = asked.uv_hatching;
    std::vector<std::vector<std::array<int, 2>>> grids(inputs.size());
    if (options.uv_hatching) {
        const std::vector<int>& origin = breakouts ? left : kept;
        for (size_t i = 0; i < inputs.size(); ++i) {
            const size_t from = i < origin.size() ? static_cast<size_t>(origin[i]) : bodies.size();
            if (!inputs[i].names || from >= bodies.size()) continue;
            for (const std::string& name : inputs[i].names->faces) {
                std::array<int, 2> counts{0, 0};
                const tag_t face = TOPO_ask_face_of_name(bodies[from].body->Tag(), name);
                if (face) ES_read_grid_counts(face, counts.data());
                grids[i].push_back(counts);
            }
            inputs[i].grid = &grids[i];
        }
    }
    // Symbolic threads (a section view or one with breakouts draws none:
    // its bodies are cut).
    if (!section && !breakouts)
        for (size_t i = 0; i < inputs.size() && i < bodies.size(); ++i)
            if (!bodies[i].threads.empty()) inputs[i].threads = &bodies[i].threads;
    KN::Projection p = inputs.empty() ? std::make_shared<const KN::ProjectionData>()
                                      : KN::project(inputs, frame, options);
    if (section || breakouts) {
        const std::vector<int>& from = breakouts ? left : kept;
        auto renumbered = std::make_shared<KN::ProjectionData>(*p);
        for (KN::ProjectedCurve& c : renumbered->curves)
            if (c.body >= 0 && c.body < static_cast<int>(from.size())) c.body = from[size_t(c.body)];
        p = renumbered;
    }
    OM_note_modify(v);
    v->projection = p;
    v->sources = std::move(sources);
    v->computed = asked;
    v->out_of_date = false;
    ++drafting_state().projections;
}

// Rows of a view folded out of its parent towards the sheet direction `u`
// (unit), across the in-plane model direction `m` that shows along `u`.
void drafting_fold(const double parent[9], const double m[3], const double u[2], bool first_angle, double out[9]) {
    const double* X = parent;
    const double* Y = parent + 3;
    const double* Z = parent + 6;
    double h[3];
    TRX::Math::Cross3(Z, m, h);  // in the plane, across m
    double hx = TRX::Math::Dot3(X, h), hy = TRX::Math::Dot3(Y, h);
    double sz = first_angle ? 1.0 : -1.0;
    for (int i = 0; i < 3; ++i) {
        out[i] = hx * h[i] + sz * u[0] * Z[i];
        out[3 + i] = hy * h[i] + sz * u[1] * Z[i];
        out[6 + i] = first_angle ? -m[i] : m[i];
    }
}

std::string drafting_unique_name(tag_t part, const std::string& base) {
    for (int n = 1;; ++n) {
        std::string name = base + "@" + std::to_string(n);
        bool used = OM_find_in_part<View>(part, [&](const View& v) { return v.drawing != 0 && v.Name() == name; });
        if (!used) return name;
    }
}

std::string drafting_base_name(const std::string& name) {
    size_t at = name.rfind('@');
    std::string base = at == std::string::npos ? name : name.substr(0, at);
    return base.empty() ? std::string("VIEW") : base.substr(0, 24);
}

View* drafting_make_member(tag_t drawing, int type, const std::string& base, const double rows[9],
                           const double centre[3], double scale, const double ref[2]) {
    Drawing* d = drafting_drawing(drawing);
    tag_t part = d->OwningPart();
    tag_t m = CSYS__create_own_matrix(part, rows);
    View* v = OM_create<View>(part);
    v->SetName(drafting_unique_name(part, base));
    v->view_type = type;
    v->matrix = m;
    v->drawing = drawing;
    v->scale = scale;
    for (int i = 0; i < 3; ++i) v->center[i] = centre[i];
    v->ref_point[0] = ref[0];
    v->ref_point[1] = ref[1];
    v->clipped = false;
    return v;
}

// How far outside its boundary a curve still counts as on it: a millionth
// of the boundary's size (at least of a unit).  An edge of the part that
// runs along the boundary is computed a rounding off it, in or out: it is
// kept on every side alike.
double drafting_clip_tolerance(const View& v) {
    double size = std::max(1.0, v.clip_radius);
    for (double c : v.clip) size = std::max(size, std::fabs(c));
    return 1e-6 * size;
}

// Clipping of a polyline segment to a view's boundary (view coordinates),
// the boundary grown by its tolerance: the parameter interval [t0, t1] of
// the segment inside; false if none.
bool drafting_clip_segment(const View& v, const double a[2], const double b[2], double* t0, double* t1) {
    *t0 = 0;
    *t1 = 1;
    const double tol = drafting_clip_tolerance(v);
    double dx = b[0] - a[0], dy = b[1] - a[1];
    if (v.clip_radius > 0) {
        const double grown = v.clip_radius + tol;
        double A = dx * dx + dy * dy, B = 2 * (a[0] * dx + a[1] * dy),
               C = a[0] * a[0] + a[1] * a[1] - grown * grown;
        if (A <= 0) return C <= 0;
        double disc = B * B - 4 * A * C;
        if (disc < 0) return false;
        double r = std::sqrt(disc);
        *t0 = std::max(0.0, (-B - r) / (2 * A));
        *t1 = std::min(1.0, (-B + r) / (2 * A));
        return *t0 < *t1;
    }
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a[0] - v.clip[0] + tol, v.clip[1] - a[0] + tol, a[1] - v.clip[2] + tol, v.clip[3] - a[1] + tol};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0)
            *t0 = std::max(*t0, t);
        else
            *t1 = std::min(*t1, t);
    }
    return *t0 < *t1;
}

// A point within the tolerance outside a view's boundary moved onto it.
void drafting_onto_boundary(const View& v, double p[2]) {
    if (v.clip_radius > 0) {
        const double r = std::hypot(p[0], p[1]);
        if (r > v.clip_radius) p[0] *= v.clip_radius / r, p[1] *= v.clip_radius / r;
        return;
    }
    p[0] = std::min(std::max(p[0], v.clip[0]), v.clip[1]);
    p[1] = std::min(std::max(p[1], v.clip[2]), v.clip[3]);
}

// The pieces of a view-coordinate polyline the view shows.
std::vector<std::vector<double>> drafting_clip(const View& v, const std::vector<double>& pts) {
    // A boundary of curves: its loop.
    if (v.boundary_kind == 0 && v.boundary.size() >= 6) return DMV__clip_to_boundary(v, pts);
    std::vector<std::vector<double>> out;
    if (!v.clipped) {
        out.push_back(pts);
        return out;
    }
    std::vector<double> cur;
    for (size_t i = 0; i + 3 < pts.size(); i += 2) {
        const double* a = &pts[i];
        const double* b = &pts[i + 2];
        double t0, t1;
        if (!drafting_clip_segment(v, a, b, &t0, &t1)) {
            if (cur.size() >= 4) out.push_back(cur);
            cur.clear();
            continue;
        }
        double s[2] = {a[0] + t0 * (b[0] - a[0]), a[1] + t0 * (b[1] - a[1])};
        double e[2] = {a[0] + t1 * (b[0] - a[0]), a[1] + t1 * (b[1] - a[1])};
        // A cut end lies on the boundary itself, not on the grown one.
        if (t0 > 0) drafting_onto_boundary(v, s);
        if (t1 < 1) drafting_onto_boundary(v, e);
        if (cur.empty() || t0 > 0) {
            if (cur.size() >= 4) out.push_back(cur);
            cur.assign(s, s + 2);
        }
        cur.push_back(e[0]);
        cur.push_back(e[1]);
        if (t1 < 1) {
            out.push_back(cur);
            cur.clear();
        }
    }
    if (cur.size() >= 4) out.push_back(cur);
    return out;
}

// A curve's key: its body (a component's by its occurrence path and id, so
// that it stays across rebuilds of the occurrences; a part's own body by
// its persistent id, so that it stays across save and reopen, which
// annotations that hold a curve by its key rely on), kind, source, piece.
std::string drafting_curve_key(const View& v, const KN::ProjectedCurve& c) {
    std::string body;
    if (c.body >= 0 && c.body < static_cast<int>(v.sources.size())) {
        const View::Source& s = v.sources[c.body];
        if (s.component) {
            for (uint64_t pid : s.path) body += std::to_string(pid) + "/";
            body += std::to_string(s.proto_pid);
        } else {
            const TRX::OM::Object* o = TAG_ask_pointer_of_tag(s.body);
            body = o && o->PersistentId() != 0 ? "p" + std::to_string(o->PersistentId()) : std::to_string(s.body);
        }
    }
    return body + "|" + std::to_string(c.kind) + "|" + c.source + "|" + std::to_string(c.piece);
}

// The curve objects of a view, made again when its projection changed: a
// key that stays keeps its object.
DraftingState::ViewCurves& drafting_curves_of(View* v) {
    DraftingState::ViewCurves& vc = drafting_state().curves[v->Tag()];
    if (vc.made_for == v->projection && v->projection) return vc;
    std::map<std::string, tag_t> next;
    if (v->projection)
        for (const KN::ProjectedCurve& c : v->projection->curves) {
            std::string key = drafting_curve_key(*v, c);
            auto it = vc.by_key.find(key);
            if (it != vc.by_key.end() && TAG_ask_pointer_of_tag(it->second)) {
                next[key] = it->second;
                vc.by_key.erase(it);
                continue;
            }
            auto obj = std::make_unique<DraftingCurve>();
            obj->view = v->Tag();
            obj->key = key;
            next[key] = OM_add_transient_object(std::move(obj), v->OwningPart());
        }
    for (auto& [key, tag] : vc.by_key)
        if (TAG_ask_pointer_of_tag(tag)) OM_delete_transient_object(tag);
    vc.by_key = std::move(next);
    vc.made_for = v->projection;
    return vc;
}

// Drops a view's curve objects: the next walk keys its curves afresh.
void drafting_forget_curves(tag_t view) {
    DraftingState& s = drafting_state();
    auto it = s.curves.find(view);
    if (it == s.curves.end()) return;
    // Taken out first: each curve object removed is told as gone.
    DraftingState::ViewCurves gone = std::move(it->second);
    s.curves.erase(it);
    for (auto& [key, tag] : gone.by_key)
        if (TAG_ask_pointer_of_tag(tag)) OM_delete_transient_object(tag);
}

// A view gone for good takes its curve objects and the projection they
// were made for with it.
void drafting_gone(const tag_t* tags, size_t count) {
    if (drafting_state().curves.empty()) return;
    for (size_t i = 0; i < count; ++i) drafting_forget_curves(tags[i]);
}
const bool drafting_gone_registered = (OM_register_gone_hook("drafting", drafting_gone), true);

// --- The kernel curve of a drafting curve ---------------------------------------------
// A projected curve as a kernel curve in model coordinates: on the view's
// plane through its centre (centre + x X + y Y of its view coordinates), so
// that it measures in model units whatever the view's scale.  A line is a
// line, a circle or arc a circle or arc (centre and radius fitted to its
// points, running the way its parameter runs), every other curve the
// polyline through its points.  Hidden and visible ranges together make
// the whole curve.

// The points of a projected curve (view coordinates), ranges joined,
// repeated points dropped.
std::vector<double> drafting_curve_points(const KN::ProjectedCurve& c) {
    std::vector<double> xy;
    for (const KN::ProjectedRange& r : c.ranges)
        for (size_t i = 0; i + 1 < r.points.size(); i += 2) {
            size_t n = xy.size();
            if (n >= 2 && std::hypot(r.points[i] - xy[n - 2], r.points[i + 1] - xy[n - 1]) <= KN_distance_tolerance)
                continue;
            xy.push_back(r.points[i]);
            xy.push_back(r.points[i + 1]);
        }
    return xy;
}

void drafting_to_model(const double frame[12], double x, double y, double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = frame[9 + i] + x * frame[i] + y * frame[3 + i];
}

// The circle through the points in the least-squares sense (the algebraic
// fit x^2 + y^2 + D x + E y + F = 0 about the points' mean); false when the
// points lie on a line or are too few.
bool drafting_fit_circle(const std::vector<double>& xy, double centre[2], double* radius) {
    size_t n = xy.size() / 2;
    if (n < 3) return false;
    double mx = 0, my = 0;
    for (size_t i = 0; i < n; ++i) {
        mx += xy[2 * i];
        my += xy[2 * i + 1];
    }
    mx /= double(n);
    my /= double(n);
    double sxx = 0, sxy = 0, syy = 0, sxz = 0, syz = 0, sz = 0;
    for (size_t i = 0; i < n; ++i) {
        double x = xy[2 * i] - mx, y = xy[2 * i + 1] - my, z = x * x + y * y;
        sxx += x * x;
        sxy += x * y;
        syy += y * y;
        sxz += x * z;
        syz += y * z;
        sz += z;
    }
    // With centred points the sums of x and y vanish: D and E solve a 2 x 2
    // system, F = -mean(z).
    double det = sxx * syy - sxy * sxy;
    if (!(std::fabs(det) > 1e-12 * (sxx + syy) * (sxx + syy))) return false;
    double D = (-sxz * syy + syz * sxy) / det, E = (-syz * sxx + sxz * sxy) / det, F = -sz / double(n);
    double cx = -D / 2, cy = -E / 2, r2 = cx * cx + cy * cy - F;
    if (!(r2 > 0) || !std::isfinite(r2)) return false;
    centre[0] = cx + mx;
    centre[1] = cy + my;
    *radius = std::sqrt(r2);
    return true;
}

KN::Curve drafting_polyline(const std::vector<double>& xy, const double frame[12]) {
    KN::BSplineData b;
    b.degree = 1;
    size_t n = xy.size() / 2;
    double s = 0;
    b.knots.push_back(0);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) s += std::hypot(xy[2 * i] - xy[2 * i - 2], xy[2 * i + 1] - xy[2 * i - 1]);
        double p[3];
        drafting_to_model(frame, xy[2 * i], xy[2 * i + 1], p);
        b.poles.insert(b.poles.end(), p, p + 3);
        b.knots.push_back(s);
    }
    b.knots.push_back(s);
    return KN::make_bspline(b);
}

KN::Curve drafting_model_curve(const KN::ProjectedCurve& c, const double frame[12]) {
    std::vector<double> xy = drafting_curve_points(c);
    size_t n = xy.size() / 2;
    if (n < 2) return KN::Curve();
    if (c.curve_type == KN::projected_line) {
        double s[3], e[3];
        drafting_to_model(frame, xy[0], xy[1], s);
        drafting_to_model(frame, xy[2 * n - 2], xy[2 * n - 1], e);
        return KN::make_line(s, e);
    }
    double centre[2], radius = 0;
    if (c.curve_type == KN::projected_circle && drafting_fit_circle(xy, centre, &radius) &&
        radius > KN_distance_tolerance) {
        // The angle swept from the first point to the last, point by point.
        double sweep = 0;
        for (size_t i = 1; i < n; ++i) {
            double ax = xy[2 * i - 2] - centre[0], ay = xy[2 * i - 1] - centre[1];
            double bx = xy[2 * i] - centre[0], by = xy[2 * i + 1] - centre[1];
            sweep += std::atan2(ax * by - ay * bx, ax * bx + ay * by);
        }
        const double turn = 2 * 3.14159265358979323846;
        bool closed = std::hypot(xy[0] - xy[2 * n - 2], xy[1] - xy[2 * n - 1]) <= 1e-9 * (1 + radius);
        if (closed || std::fabs(sweep) > turn) sweep = sweep < 0 ? -turn : turn;
        // Counterclockwise about the view's Z, or about -Z (Y reversed) for
        // a curve that runs the other way.
        double sign = sweep < 0 ? -1.0 : 1.0;
        KN::Frame f;
        drafting_to_model(frame, centre[0], centre[1], f.origin);
        for (int i = 0; i < 3; ++i) {
            f.x[i] = frame[i];
            f.y[i] = sign * frame[3 + i];
            f.z[i] = sign * frame[6 + i];
        }
        double a0 = sign * std::atan2(xy[1] - centre[1], xy[0] - centre[0]);
        if (std::fabs(sweep) > KN_distance_tolerance / radius)
            return KN::make_circle_arc(f, radius, a0, a0 + std::fabs(sweep));
    }
    return drafting_polyline(xy, frame);
}

// The projected curve of `key` in the view's projection (null for none),
// through an index of the projection's keys made once for it.
const KN::ProjectedCurve* drafting_curve_of_key(const View& v, const std::string& key) {
    if (!v.projection) return nullptr;
    DraftingState::ViewCurves& vc = drafting_state().curves[v.Tag()];
    if (vc.indexed != v.projection) {
        vc.index.clear();
        for (size_t i = 0; i < v.projection->curves.size(); ++i)
            vc.index.emplace(drafting_curve_key(v, v.projection->curves[i]), i);
        vc.indexed = v.projection;
    }
    auto it = vc.index.find(key);
    return it == vc.index.end() ? nullptr : &v.projection->curves[it->second];
}

// Drafting curves are one more source of kernel curves for the curve
// service (evaluators, measures, dimensions).  A curve whose key its view
// no longer shows has none.
KN::Curve drafting_curve_source(const TRX::OM::Object& o) {
    const auto* dc = OM_cast<DraftingCurve>(&o);
    if (!dc) return KN::Curve();
    const View* v = OM_cast<View>(TAG_ask_pointer_of_tag(dc->view));
    if (!v || !v->projection) return KN::Curve();
    double frame[12];
    drafting_rows(*v, frame);
    for (int i = 0; i < 3; ++i) frame[9 + i] = v->center[i];
    if (dc->made_for == v->projection && std::equal(frame, frame + 12, dc->frame)) return dc->geometry;
    dc->geometry = KN::Curve();
    if (const KN::ProjectedCurve* c = drafting_curve_of_key(*v, dc->key)) {
        try {
            dc->geometry = drafting_model_curve(*c, frame);
        } catch (const TRX::Error::Exception&) {
            dc->geometry = KN::Curve();  // a degenerate curve (a point) has none
        }
    }
    dc->made_for = v->projection;
    std::copy(frame, frame + 12, dc->frame);
    return dc->geometry;
}

bool drafting_delay(tag_t part) { return DRAWINGS_ask_delay_view_update(part); }

// The drafting stage of every update: a view whose bodies changed
// recomputes (auto update) or is marked out of date.
// The views of drawings, and so the parts that hold drawings (a drawing is
// deleted with its views), in load order.
void drafting_update_stage() {
    for (tag_t part : PART__loaded_parts_holding({Drawing::ThisClassId()})) {
        std::vector<View*> views;
        for (tag_t t : OM_ask_part_objects_of_class(part, View::ThisClassId())) {
            View* v = OM_cast<View>(TAG_ask_pointer_of_tag(t));
            if (v && v->drawing && v->view_type != VIEW_type_sheet && v->view_type != VIEW_type_break_region)
                views.push_back(v);
        }
        for (View* v : views) {
            // A parametric scale follows its expression, an oriented view
            // its plane and direction.
            const bool turned = DMV__follow(v);
            DMV__follow_boundary(v);
            if (!turned && v->projection && drafting_sources_current(*v) && DMV__options_current(*v)) continue;
            if (v->auto_update && !drafting_delay(part)) {
                drafting_compute(v);
                // A label stays beside the view's border.
                DMV__place_label(v->Tag());
            } else if (!v->out_of_date) {
                OM_note_modify(v);
                v->out_of_date = true;
            }
        }
        // Break regions follow their curves, their primary views and the
        // regions they follow.
        DMV__locate_regions(part);
    }
}

const bool drafting_registered = [] {
    UPDATE_register_stage("drawing views", UPDATE_stage_drawing_views, drafting_update_stage);
    CURVE_register_source(drafting_curve_source);
    return true;
}();

void drafting_log(const std::string& call) { drafting_state().calls.push_back(call); }

}  // namespace

// --- Drawings --------------------------------------------------------------------

int DRAW_get_std_dims(int host_units, int code, double size[2]) {
    if (host_units == DRAW_units_metric && code >= 1 && code <= 5) {
        size[0] = kDraftingMetricSizes[code - 1][0];
        size[1] = kDraftingMetricSizes[code - 1][1];
        return 0;
    }
    if (host_units == DRAW_units_english && code >= 1 && code <= 8) {
        size[0] = kDraftingEnglishSizes[code - 1][0];
        size[1] = kDraftingEnglishSizes[code - 1][1];
        return 0;
    }
    return 1;
}

int DRAW_ask_size_code(tag_t drawing, double size[2], int* host_units, int* code) {
    Drawing* d = drafting_drawing(drawing);
    size[0] = d->size[0];
    size[1] = d->size[1];
    *host_units = d->units;
    int n = d->units == DRAW_units_metric ? 5 : 8;
    for (int c = 1; c <= n; ++c) {
        double s[2];
        if (DRAW_get_std_dims(d->units, c, s) == 0 && std::fabs(s[0] - d->size[0]) < 1e-9 &&
            std::fabs(s[1] - d->size[1]) < 1e-9) {
            *code = c;
            return 0;
        }
    }
    return 3;
}

bool DWG_check_new_parms(double height, double width, double numerator, double denominator) {
    return std::isfinite(height) && std::isfinite(width) && std::isfinite(numerator) && std::isfinite(denominator) &&
           height > 0 && width > 0 && numerator > 0 && denominator > 0;
}

bool DWG_check_modified_parms(tag_t drawing, double height, double width, double numerator, double denominator,
                              int host_units) {
    if (!DWG_check_new_parms(height, width, numerator, denominator)) return false;
    if (host_units != DRAW_units_english && host_units != DRAW_units_metric) return false;
    for (tag_t t : DWG_ask_member_views(drawing)) {
        const View* v = VIEW__view_of_tag(t);
        if (v->ref_point[0] > width || v->ref_point[1] > height) return false;
    }
    return true;
}

tag_t DWG_create_drawing(tag_t part, const char* name, int host_units, const double size[2], const double scale[2],
                         int host_projection) {
    HOST__check_fault("DWG_create_drawing");
    if ((host_units != DRAW_units_english && host_units != DRAW_units_metric) ||
        (host_projection != DRAW_projection_third && host_projection != DRAW_projection_first) ||
        !DWG_check_new_parms(size[0], size[1], scale[0], scale[1]))
        drafting_raise(__LINE__, DRAW_ERR_bad_parameter, "bad drawing parameters");
    tag_t made = DWG_create_drawing(part, name);
    Drawing* d = drafting_drawing(made);
    for (int i = 0; i < 2; ++i) {
        d->size[i] = size[i];
        d->scale[i] = scale[i];
    }
    d->units = host_units;
    d->projection = host_projection;
    DWG_retrieve_drawing(made);
    return made;
}

tag_t DWG_ask_current_drawing() {
    DisplayState* s = drafting_work_state();
    if (!s) return NULL_TAG_HOST;
    tag_t d = s->drawing ? s->drawing : s->current;
    return OM_cast<Drawing>(TAG_ask_pointer_of_tag(d)) ? d : NULL_TAG_HOST;
}

void DWG_retrieve_drawing(tag_t drawing) {
    HOST__check_fault("DWG_retrieve_drawing");
    Drawing* d = drafting_drawing(drawing);
    DisplayState* s = DISPLAY__state_of_part(d->OwningPart());
    if (!s || d->OwningPart() != CONTEXT_ask_work_part())
        ERROR_raise("drafting", __LINE__, DISPLAY_ERR_not_a_drawing, "drawing %u is not of the work part", drawing);
    DISPLAY_open_drawing(drawing);
    s->current = drawing;
    s->shown = 2;
    drafting_log("DWG_retrieve_drawing");
}

void DWG_set_parms(tag_t drawing, const double size[2], const double scale[2], int host_units, int host_projection,
                   const char* name, int* count) {
    HOST__check_fault("DWG_set_parms");
    if (!drawing) drawing = DWG_ask_current_drawing();
    if (!drawing) drafting_raise(__LINE__, DRAW_ERR_no_drawing, "no current drawing");
    Drawing* d = drafting_drawing(drawing);
    if ((host_units != DRAW_units_english && host_units != DRAW_units_metric) ||
        (host_projection != DRAW_projection_third && host_projection != DRAW_projection_first) ||
        !DWG_check_new_parms(size[0], size[1], scale[0], scale[1]))
        drafting_raise(__LINE__, DRAW_ERR_bad_parameter, "bad drawing parameters");
    int associative = 0;
    double ratio = (scale[0] / scale[1]) / (d->scale[0] / d->scale[1]);
    // A view keeps its ratio when the sheet changes units: its scale in
    // sheet units per model unit follows the sheet's units.
    const double before = DWG_ask_units_factor(drawing);
    const int units_before = d->units;
    d->units = host_units;
    const double units = DWG_ask_units_factor(drawing) / before;
    d->units = units_before;
    for (tag_t t : DWG_ask_member_views(drawing)) {
        View* v = VIEW__view_of_tag(t);
        double by = units;
        if (v->associative_scale) {
            ++associative;
            by *= ratio;
        }
        if (by != 1.0) {
            OM_note_modify(v);
            v->scale *= by;
        }
    }
    OM_note_modify(d);
    for (int i = 0; i < 2; ++i) {
        d->size[i] = size[i];
        d->scale[i] = scale[i];
    }
    d->units = host_units;
    d->projection = host_projection;
    if (name && *name) {
        std::string n = name;
        for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        d->SetName(n);
        if (tag_t sheet = DWG_ask_drawing_view(drawing)) {
            View* sv = VIEW__view_of_tag(sheet);
            OM_note_modify(sv);
            sv->SetName(n + "@0");
        }
    }
    if (count) *count = associative;
}

void DWG_ask_parms(tag_t drawing, double size[2], double scale[2], int* host_units, int* host_projection,
                   std::string* name) {
    Drawing* d = drafting_drawing(drawing);
    for (int i = 0; i < 2; ++i) {
        size[i] = d->size[i];
        scale[i] = d->scale[i];
    }
    *host_units = d->units;
    *host_projection = d->projection;
    if (name) *name = d->Name();
}

namespace {

// A view deleted with its own matrix.
void drafting_delete_view(tag_t view) {
    const tag_t matrix = VIEW__view_of_tag(view)->matrix;
    OM_delete_object(view);
    if (matrix && TAG_ask_pointer_of_tag(matrix)) OM_delete_object(matrix);
}

// What lies on views and goes with them: the tolerancing instances shown
// in one of them (each takes the annotation that shows it), the
// annotations and drafting points seen in one of them, the images on
// them, and their own points and curves (view-dependent ones).  What
// merely follows one of them from elsewhere (a note of the sheet related to
// a member view, a dimension of another view to one of its curves) is left
// to the annotation layer, which retains or deletes it as it does whatever
// lost an object.  One piece of code for the drawing and the member view.
// (A section line whose parent or section view stays is left as it is.)
void drafting_delete_view_objects(tag_t part, const std::vector<tag_t>& views) {
    const std::set<tag_t> doomed(views.begin(), views.end());
    auto on = [&](tag_t view) { return view && doomed.count(view) != 0; };
    // A deletion's hooks may take other objects with it: each is asked
    // again before it goes.
    auto sweep = [&](TRX::OM::ClassId cls, auto view_of) {
        for (tag_t t : OM_ask_part_objects_of_class(part, cls))
            if (const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t); o && on(view_of(*o))) OM_delete_object(t);
    };
    sweep(TRX::TOL_FEAT_instance::ThisClassId(),
          [](const TRX::OM::Object& o) { return static_cast<const TRX::TOL_FEAT_instance&>(o).view; });
    sweep(TRX::ANNOT::Annotation::ThisClassId(), [&](const TRX::OM::Object& o) {
        return ANN_resolve_ref(part, static_cast<const TRX::ANNOT::Annotation&>(o).view);
    });
    sweep(TRX::ANNOT::DraftingPoint::ThisClassId(), [&](const TRX::OM::Object& o) {
        const auto& p = static_cast<const TRX::ANNOT::DraftingPoint&>(o);
        return p.associations.empty() ? NULL_TAG_HOST : ANN_resolve_ref(part, p.associations.front().view);
    });
    sweep(TRX::ANNOT::Image::ThisClassId(),
          [](const TRX::OM::Object& o) { return static_cast<const TRX::ANNOT::Image&>(o).view; });
    for (tag_t view : views)
        for (tag_t t : VDE_ask_view_objects(view))
            if (TAG_ask_pointer_of_tag(t)) OM_delete_object(t);
    // A section line goes with its segments when its parent view and every
    // view cut from it go.
    for (tag_t t : OM_ask_part_objects_of_class(part, TRX::DRAFTING::SectionLine::ThisClassId())) {
        const auto* line = OM_cast<TRX::DRAFTING::SectionLine>(TAG_ask_pointer_of_tag(t));
        if (!line || !on(line->parent) || !std::all_of(line->views.begin(), line->views.end(), on)) continue;
        for (tag_t segment : std::vector<tag_t>(line->segments))
            if (TAG_ask_pointer_of_tag(segment)) OM_delete_object(segment);
        OM_delete_object(t);
    }
}

}  // namespace

void DMV_delete_view(tag_t view) {
    std::vector<tag_t> doomed;
    if (VIEW_is_break_region(view))
        DMV_check_region_unreferenced(view);
    else
        doomed = VIEW_ask_breaks(view);
    doomed.push_back(view);
    drafting_delete_view_objects(TAG_ask_pointer_of_tag(view)->OwningPart(), doomed);
    for (tag_t t : doomed) drafting_delete_view(t);
}

int DWG_delete_drawing(tag_t drawing) {
    HOST__check_fault("DWG_delete_drawing");
    Drawing* d = drafting_drawing(drawing);
    DisplayState* s = DISPLAY__state_of_part(d->OwningPart());
    if (s && s->drawing == drawing && s->shown == 2) return 1;
    std::vector<tag_t> views = DWG_ask_member_views(drawing);
    if (tag_t sheet = DWG_ask_drawing_view(drawing)) views.push_back(sheet);
    drafting_delete_view_objects(d->OwningPart(), views);
    for (tag_t t : views) drafting_delete_view(t);
    if (s && (s->current == drawing || s->drawing == drawing)) {
        OM_note_modify(s);
        if (s->current == drawing) s->current = 0;
        if (s->drawing == drawing) s->drawing = 0;
    }
    OM_delete_object(drawing);
    return 0;
}

bool DWG_is_point_on_dwg(tag_t drawing, const double point[2]) {
    Drawing* d = drafting_drawing(drawing);
    if (!drafting_finite2(point)) return false;
    return point[0] >= 0 && point[1] >= 0 && point[0] <= d->size[1] && point[1] <= d->size[0];
}

tag_t DWG_ask_drawing_of_view(tag_t sheet_view) {
    View* v = VIEW__view_of_tag(sheet_view);
    if (v->view_type != VIEW_type_sheet) drafting_raise(__LINE__, DRAW_ERR_wrong_type, "not a sheet view");
    return v->drawing;
}

int DWG_ask_display_state() {
    DisplayState* s = drafting_work_state();
    return s ? s->shown : 0;
}

namespace {
// Shows the model (1) or the current drawing (2).
void drafting_show(int state) {
    DisplayState* s = drafting_work_state();
    if (!s) return;
    if (state != 1 && state != 2) drafting_raise(__LINE__, DRAW_ERR_bad_parameter, "bad display state");
    OM_note_modify(s);
    s->shown = state;
    if (state == 1 && s->drawing) {
        s->current = s->drawing;
        s->drawing = 0;
    } else if (state == 2 && !s->drawing && OM_cast<Drawing>(TAG_ask_pointer_of_tag(s->current))) {
        s->drawing = s->current;
    }
}

}  // namespace

void DWG_set_display_state(int state) {
    drafting_log("DWG_set_display_state " + std::to_string(state));
    drafting_show(state);
}

void DWG_set_display(int state) {
    drafting_log("DWG_set_display " + std::to_string(state));
    drafting_show(state);
}

bool DWG_exists_in_layout() {
    tag_t part = CONTEXT_ask_root_part();
    return part && OM_find_in_part<Drawing>(part, [](const Drawing&) { return true; }) != nullptr;
}

void DC_enter_draft_env() { drafting_log("DC_enter_draft_env"); }
void DC_exit_draft_env() { drafting_log("DC_exit_draft_env"); }
int DSS_ask_true_suppress() { return drafting_state().true_suppress; }
void DSS_set_true_suppress(int value) { drafting_state().true_suppress = value; }

// --- Member views -------------------------------------------------------------------

bool VIEW_is_drafting_member(tag_t view) {
    View* v = OM_cast<View>(TAG_ask_pointer_of_tag(view));
    return v && v->drawing && v->view_type != VIEW_type_sheet;
}

int VIEW_ask_type(tag_t view) { return VIEW__view_of_tag(view)->view_type; }

bool VIEW_ask_facet_view(tag_t view) { return VIEW__view_of_tag(view)->facet; }

tag_t DMV_ask_drawing_of_view(tag_t view) { return drafting_member(view)->drawing; }

double DWG_ask_units_factor(tag_t drawing) {
    const Drawing* d = drafting_drawing(drawing);
    const bool sheet_inch = d->units == DRAW_units_english;
    const bool part_inch = PART_ask_units(d->OwningPart()) == 1;
    if (sheet_inch == part_inch) return 1.0;
    return sheet_inch ? 1.0 / 25.4 : 25.4;
}

double DMV_ratio_of_scale(tag_t view, double scale) {
    return scale / DWG_ask_units_factor(drafting_member(view)->drawing);
}

double DMV_scale_of_ratio(tag_t view, double ratio) {
    return ratio * DWG_ask_units_factor(drafting_member(view)->drawing);
}

void DMV_ask_drawing_reference_pt(tag_t view, double point[2]) {
    View* v = drafting_member(view);
    point[0] = v->ref_point[0];
    point[1] = v->ref_point[1];
}

bool DMV_relocate_view(tag_t view, double point[2]) {
    HOST__check_fault("DMV_relocate_view");
    View* v = drafting_member(view);
    if (!DWG_is_point_on_dwg(v->drawing, point)) return false;
    const double dx = point[0] - v->ref_point[0], dy = point[1] - v->ref_point[1];
    OM_note_modify(v);
    v->ref_point[0] = point[0];
    v->ref_point[1] = point[1];
    // Its label and related notes go with it.
    DMV__carry_notes(view, dx, dy);
    return true;
}

void DMV_move_views(const std::vector<tag_t>& views, const double displacement[2]) {
    HOST__check_fault("DMV_move_views");
    if (!drafting_finite2(displacement)) drafting_raise(__LINE__, DRAW_ERR_bad_parameter, "bad displacement");
    for (tag_t t : views) {
        View* v = drafting_member(t);
        OM_note_modify(v);
        v->ref_point[0] += displacement[0];
        v->ref_point[1] += displacement[1];
        DMV__carry_notes(t, displacement[0], displacement[1]);
    }
}

void DMV_move_views_to_drawing(const std::vector<tag_t>& views, tag_t drawing, int* moved) {
    HOST__check_fault("DMV_move_views_to_drawing");
    Drawing* d = drafting_drawing(drawing);
    int n = 0;
    for (tag_t t : views) {
        View* v = drafting_member(t);
        if (v->OwningPart() != d->OwningPart())
            ERROR_raise("drafting", __LINE__, DRAW_ERR_not_on_drawing, "view %u is of another part", t);
        if (v->drawing == drawing) continue;
        OM_note_modify(v);
        v->drawing = drawing;
        ++n;
    }
    if (moved) *moved = n;
}

std::vector<tag_t> DMV_copy_views(const std::vector<tag_t>& views, int, int) {
    HOST__check_fault("DMV_copy_views");
    std::vector<tag_t> out;
    for (tag_t t : views) {
        View* from = drafting_member(t);
        double rows[9];
        drafting_rows(*from, rows);
        View* v = drafting_make_member(from->drawing, from->view_type, drafting_base_name(from->Name()), rows,
                                       from->center, from->scale, from->ref_point);
        v->parent = from->parent;
        v->status = from->status;
        v->anchor = from->anchor;
        v->config[0] = from->config[0];
        v->config[1] = from->config[1];
        for (int i = 0; i < 4; ++i) v->clip[i] = from->clip[i];
        v->clip_radius = from->clip_radius;
        v->clipped = from->clipped;
        v->facet = from->facet;
        v->auto_update = from->auto_update;
        v->out_of_date = from->out_of_date;
        v->display = from->display;
        v->projection = from->projection;
        v->sources = from->sources;
        out.push_back(v->Tag());
    }
    return out;
}

tag_t DMV__make_member(tag_t drawing, int type, const char* base, const double rows[9], const double centre[3],
                       double scale, const double ref[2]) {
    return drafting_make_member(drawing, type, base, rows, centre, scale, ref)->Tag();
}

void DMV__compute(tag_t view) { drafting_compute(drafting_member(view)); }
tag_t DMV__source_object(tag_t view, int index) { return drafting_source_object(*drafting_member(view), index); }

tag_t DMV_create_ortho_view(tag_t parent, int direction, const double ref[2]) {
    HOST__check_fault("DMV_create_ortho_view");
    View* p = drafting_member(parent);
    static const double kDirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    if (direction < 1 || direction > 4 || !drafting_finite2(ref))
        drafting_raise(__LINE__, DRAW_ERR_bad_parameter, "bad projection direction");
    const double* u = kDirs[direction - 1];
    double prow[9], rows[9], m[3];
    drafting_rows(*p, prow);
    for (int i = 0; i < 3; ++i) m[i] = u[0] * prow[i] + u[1] * prow[3 + i];
    bool first = drafting_drawing(p->drawing)->projection == DRAW_projection_first;
    drafting_fold(prow, m, u, first, rows);
    double along = (ref[0] - p->ref_point[0]) * u[0] + (ref[1] - p->ref_point[1]) * u[1];
    double placed[2] = {p->ref_point[0] + along * u[0], p->ref_point[1] + along * u[1]};
    View* v = drafting_make_member(p->drawing, VIEW_type_ortho, "ORTHO", rows, p->center, p->scale, placed);
    v->parent = parent;
    drafting_compute(v);
    return v->Tag();
}

tag_t DMV_create_detail_view(const DMV_detail_creation_data_s& data) {
    HOST__check_fault("DMV_create_detail_view");
    View* p = drafting_member(data.parent);
    if (!(data.scale > 0) || !std::isfinite(data.scale) || !drafting_finite2(data.corner1) ||
        !drafting_finite2(data.corner2) || !drafting_finite2(data.ref))
        drafting_raise(__LINE__, DRAW_ERR_bad_parameter, "bad detail data");
    double a[2], b[2];
    MAP_drawing_to_view(data.parent, data.corner1, a);
    MAP_drawing_to_view(data.parent, data.corner2, b);
    double mid_sheet[2] = {0.5 * (data.corner1[0] + data.corner2[0]), 0.5 * (data.corner1[1] + data.corner2[1])};
    double centre[3];
    MAP_drawing_to_model(data.parent, mid_sheet, centre);
    double rows[9];
    drafting_rows(*p, rows);
    const tag_t on = data.drawing ? data.drawing : p->drawing;
    View* v = drafting_make_member(on, VIEW_type_detail, "DETAIL", rows, centre,
                                   data.scale * DWG_ask_units_factor(on), data.ref);
    double hx = 0.5 * std::fabs(a[0] - b[0]), hy = 0.5 * std::fabs(a[1] - b[1]);
    v->clip[0] = -hx;
    v->clip[1] = hx;
    v->clip[2] = -hy;
    v->clip[3] = hy;
    v->clipped = true;
    v->parent = data.parent;
    v->facet = p->facet;
    drafting_compute(v);
    return v->Tag();
}

tag_t DMV_create_smart_detail_view(tag_t parent, int, tag_t centre, tag_t on_circle, double scale, const double ref[2]) {
    HOST__check_fault("DMV_create_smart_detail_view");
    View* p = drafting_member(parent);
    double c[3], q[3];
    if (!SO_ask_point(centre, c) || !SO_ask_point(on_circle, q))
        drafting_raise(__LINE__, DRAW_ERR_bad_parameter, "the detail's points have no position");
    if (!(scale > 0) || !std::isfinite(scale) || !drafting_finite2(ref))
        drafting_raise(__LINE__, DRAW_ERR_bad_parameter, "bad detail data");
    double rows[9];
    drafting_rows(*p, rows);
    double d[3] = {q[0] - c[0], q[1] - c[1], q[2] - c[2]};
    double dx = TRX::Math::Dot3(rows, d), dy = TRX::Math::Dot3(rows + 3, d);
    double r = std::sqrt(dx * dx + dy * dy);
    if (!(r > KN_distance_tolerance)) drafting_raise(__LINE__, DRAW_ERR_bad_parameter, "the detail has no radius");
    View* v = drafting_make_member(p->drawing, VIEW_type_detail, "DETAIL", rows, c,
                                   scale * DWG_ask_units_factor(p->drawing), ref);
    v->clip_radius = r;
    v->clipped = true;
    v->parent = parent;
    drafting_compute(v);
    return v->Tag();
}

tag_t DMV_create_auxiliary_view(DMV_auxiliary_creation_data_s* data) {
    HOST__check_fault("DMV_create_auxiliary_view");
    View* p = drafting_member(data->parent);
    double origin[3], dir[3];
    if (!SO_ask_direction(data->hinge, origin, dir)) drafting_raise(__LINE__, 1405063, "the hinge is no direction");
    if (!drafting_finite2(data->ref)) drafting_raise(__LINE__, DRAW_ERR_bad_parameter, "bad reference point");
    double prow[9];
    drafting_rows(*p, prow);
    const double* Z = prow + 6;
    double dz = TRX::Math::Dot3(dir, Z);
    double h[3] = {dir[0] - dz * Z[0], dir[1] - dz * Z[1], dir[2] - dz * Z[2]};
    double lh = std::sqrt(TRX::Math::Dot3(h, h));
    if (!(lh > 1e-9)) drafting_raise(__LINE__, 1405063, "the hinge is along the view direction");
    for (double& x : h) x /= lh;
    double n[3];
    TRX::Math::Cross3(Z, h, n);
    double ns[2] = {TRX::Math::Dot3(prow, n), TRX::Math::Dot3(prow + 3, n)};
    double side = (data->ref[0] - p->ref_point[0]) * ns[0] + (data->ref[1] - p->ref_point[1]) * ns[1];
    double s = side < 0 ? -1.0 : 1.0;
    double m[3] = {s * n[0], s * n[1], s * n[2]};
    double u[2] = {s * ns[0], s * ns[1]};
    bool first = drafting_drawing(p->drawing)->projection == DRAW_projection_first;
    double rows[9];
    drafting_fold(prow, m, u, first, rows);
    double along = (data->ref[0] - p->ref_point[0]) * u[0] + (data->ref[1] - p->ref_point[1]) * u[1];
    data->ref[0] = p->ref_point[0] + along * u[0];
    data->ref[1] = p->ref_point[1] + along * u[1];
    View* v = drafting_make_member(data->drawing ? data->drawing : p->drawing, VIEW_type_auxiliary, "AUX", rows,
                                   p->center, p->scale, data->ref);
    v->parent = data->parent;
    drafting_compute(v);
    return v->Tag();
}

int DMV_import_view_with_anchor(tag_t view, tag_t drawing, const double ref[2], double scale, bool, bool, bool,
                                bool facet, tag_t anchor, int reference, tag_t* made) {
    HOST__check_fault("DMV_import_view_with_anchor");
    if (made) *made = 0;
    View* model = VIEW__view_of_tag(view);
    Drawing* d = drafting_drawing(drawing);
    if (!DWG_is_point_on_dwg(drawing, ref)) return 731009;
    if (!(scale > 0) || !std::isfinite(scale)) return DRAW_ERR_bad_parameter;
    double rows[9];
    drafting_rows(*model, rows);
    double centre[3] = {model->center[0], model->center[1], model->center[2]};
    std::vector<DraftingPlaced> bodies = drafting_placed_bodies(d->OwningPart());
    if (!bodies.empty()) {
        double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
        for (const DraftingPlaced& b : bodies) {
            double bx[6];
            KN::box(KN::body_entity(b.body->shape, b.occ ? b.placement : nullptr), nullptr, false, bx);
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], bx[i]);
                hi[i] = std::max(hi[i], bx[3 + i]);
            }
        }
        for (int i = 0; i < 3; ++i) centre[i] = 0.5 * (lo[i] + hi[i]);
    }
    std::string base = model->drawing ? drafting_base_name(model->Name()) : model->Name();
    // A view whose projection fails leaves nothing on the sheet.
    const tag_t v = UNDO_run_under_invisible_mark([&] {
        View* m = drafting_make_member(drawing, VIEW_type_member, drafting_base_name(base), rows, centre,
                                       scale * DWG_ask_units_factor(drawing), ref);
        m->status = reference ? 2 : 1;
        m->anchor = anchor;
        m->facet = facet;
        m->display = model->display;
        drafting_compute(m);
        return m->Tag();
    });
    if (made) *made = v;
    return 0;
}

void DMV_set_model_config_of_view(tag_t view, const char* config1, const char* config2) {
    View* v = drafting_member(view);
    OM_note_modify(v);
    v->config[0] = config1 ? config1 : "";
    v->config[1] = config2 ? config2 : "";
}

void DMV_update_views(tag_t drawing, int count, const tag_t* views, int type, bool) {
    HOST__check_fault("DMV_update_views");
    std::vector<tag_t> list;
    if (count > 0 && views) {
        list.assign(views, views + count);
    } else {
        if (!drawing) drawing = DWG_ask_current_drawing();
        if (!drawing) return;
        list = DWG_ask_member_views(drawing);
    }
    for (tag_t t : list) {
        View* v = drafting_member(t);
        // A break region of the drawing is drawn through its primary view.
        if (v->view_type == VIEW_type_break_region && !(count > 0 && views)) {
            DMV_update_view_location(t);
            continue;
        }
        if (type == 11 && !DMV_is_view_out_of_date(t)) continue;
        // Type 5 applies the display settings: a projection only when one
        // of them shapes it.  Type 8 projects and keys the curves afresh.
        if (type == 5 && v->projection && DMV__options_current(*v)) continue;
        if (type == 8) drafting_forget_curves(t);
        drafting_compute(v);
    }
}

bool DMV_is_view_out_of_date(tag_t view) {
    View* v = drafting_member(view);
    if (v->view_type == VIEW_type_break_region) {
        View* primary = OM_cast<View>(v->parent ? TAG_ask_pointer_of_tag(v->parent) : nullptr);
        if (!primary || primary->view_type == VIEW_type_break_region) return false;
        v = primary;
    }
    return v->out_of_date || !v->projection || !drafting_sources_current(*v);
}

// --- Mapping ---------------------------------------------------------------------

void MAP_model_to_drawing(tag_t view, const double model[3], double sheet[2]) {
    View* v = drafting_member(view);
    double rows[9];
    drafting_rows(*v, rows);
    double d[3] = {model[0] - v->center[0], model[1] - v->center[1], model[2] - v->center[2]};
    sheet[0] = v->ref_point[0] + v->scale * TRX::Math::Dot3(rows, d);
    sheet[1] = v->ref_point[1] + v->scale * TRX::Math::Dot3(rows + 3, d);
}

void map515(tag_t view, const double xy[2], double sheet[2]) {
    const View* v = drafting_member(view);
    sheet[0] = v->ref_point[0] + v->scale * xy[0];
    sheet[1] = v->ref_point[1] + v->scale * xy[1];
}

void MAP_drawing_to_view(tag_t view, const double sheet[2], double xy[2]) {
    View* v = drafting_member(view);
    xy[0] = (sheet[0] - v->ref_point[0]) / v->scale;
    xy[1] = (sheet[1] - v->ref_point[1]) / v->scale;
}

void MAP_drawing_to_model(tag_t view, const double sheet[2], double model[3]) {
    View* v = drafting_member(view);
    double rows[9], xy[2];
    drafting_rows(*v, rows);
    MAP_drawing_to_view(view, sheet, xy);
    for (int i = 0; i < 3; ++i) model[i] = v->center[i] + xy[0] * rows[i] + xy[1] * rows[3 + i];
}

// --- The sheet's geometry -------------------------------------------------------------

// The model edge a sharp or smooth curve of a part's own body came from
// (its edits in the view apply to the curve); 0 for outlines, for bodies of
// components and when the body is gone.
tag_t drafting_source_edge(tag_t body, const KN::ProjectedCurve& c) {
    if (c.kind == KN::projected_outline || c.kind == KN::projected_virtual || c.kind == KN::projected_hatch ||
        c.kind == KN::projected_thread || c.kind == KN::projected_interference ||
        c.source.empty() || !body)
        return 0;
    if (OCC_is_entity_occurrence(body) || !TAG_ask_pointer_of_tag(body)) return 0;
    return TOPO_ask_edge_of_name(body, c.source);
}

// A piece of a range drawn with its own looks: the points and the range
// edit (normalised over the whole curve) that covers it, if any.
struct DraftingStretch {
    std::vector<double> points;
    const ES_VDE_edit_s* edit = nullptr;
};

// Splits a range's polyline (points evenly spaced in the curve's parameter
// from range.start to range.end) where the curve's range edits begin and
// end; `lo`, `hi` span the whole curve.  The last edit covering a stretch
// gives its looks.
std::vector<DraftingStretch> drafting_stretches(const KN::ProjectedRange& r, double lo, double hi,
                                                const std::vector<ES_VDE_edit_s>& edits) {
    std::vector<DraftingStretch> out;
    size_t n = r.points.size() / 2;
    double span = r.range.end - r.range.start;
    if (edits.empty() || n < 2 || !(hi > lo) || !(span > 0)) {
        out.push_back({r.points, nullptr});
        return out;
    }
    // The cuts: the range's ends and each edit's ends inside it, in the
    // curve's parameter.
    std::vector<double> cuts = {r.range.start, r.range.end};
    for (const ES_VDE_edit_s& e : edits)
        for (double f : {e.start, e.end}) {
            double t = lo + f * (hi - lo);
            if (t > r.range.start && t < r.range.end) cuts.push_back(t);
        }
    std::sort(cuts.begin(), cuts.end());
    auto at = [&](double t, double xy[2]) {
        double u = (t - r.range.start) / span * static_cast<double>(n - 1);
        size_t i = std::min(static_cast<size_t>(std::max(u, 0.0)), n - 2);
        double w = u - static_cast<double>(i);
        for (int k = 0; k < 2; ++k) xy[k] = r.points[2 * i + k] + w * (r.points[2 * i + 2 + k] - r.points[2 * i + k]);
    };
    for (size_t c = 0; c + 1 < cuts.size(); ++c) {
        double a = cuts[c], b = cuts[c + 1];
        if (!(b > a)) continue;
        DraftingStretch st;
        double mid = ((a + b) / 2 - lo) / (hi - lo);
        for (const ES_VDE_edit_s& e : edits)
            if (mid >= e.start && mid <= e.end) st.edit = &e;
        double xy[2];
        at(a, xy);
        st.points.assign(xy, xy + 2);
        for (size_t i = 1; i + 1 < n; ++i) {
            double t = r.range.start + span * static_cast<double>(i) / static_cast<double>(n - 1);
            if (t <= a || t >= b) continue;
            st.points.push_back(r.points[2 * i]);
            st.points.push_back(r.points[2 * i + 1]);
        }
        at(b, xy);
        st.points.push_back(xy[0]);
        st.points.push_back(xy[1]);
        // A stretch with the looks of the one before continues it.
        if (!out.empty() && out.back().edit == st.edit) {
            out.back().points.insert(out.back().points.end(), st.points.begin() + 2, st.points.end());
            continue;
        }
        out.push_back(std::move(st));
    }
    return out;
}

// The range edits of the curve's source edge, then of the curve object, in
// a view.
std::vector<ES_VDE_edit_s> drafting_range_edits(tag_t edge, tag_t object, tag_t view) {
    std::vector<ES_VDE_edit_s> out;
    for (tag_t o : {edge, object}) {
        if (!o) continue;
        for (const ES_VDE_edit_s& e : ES_VDE_get_edits_in_view(o, view, true))
            if (e.type == 1) out.push_back(e);
    }
    return out;
}


std::vector<tag_t> DMV_ask_view_curves(tag_t view) {
    View* v = drafting_member(view);
    std::vector<tag_t> out;
    DraftingState::ViewCurves& vc = drafting_curves_of(v);
    if (v->projection)
        for (const KN::ProjectedCurve& c : v->projection->curves) out.push_back(vc.by_key[drafting_curve_key(*v, c)]);
    return out;
}

tag_t DMV_ask_curve_of_key(tag_t view, const std::string& key) {
    View* v = OM_cast<View>(TAG_ask_pointer_of_tag(view));
    if (!v || !v->drawing || v->view_type == VIEW_type_sheet) return 0;
    DraftingState::ViewCurves& vc = drafting_curves_of(v);
    auto it = vc.by_key.find(key);
    return it == vc.by_key.end() || !TAG_ask_pointer_of_tag(it->second) ? 0 : it->second;
}

bool DMV_ask_curve_key(tag_t curve, tag_t* view, std::string* key) {
    const auto* c = OM_cast<DraftingCurve>(TAG_ask_pointer_of_tag(curve));
    if (!c) return false;
    *view = c->view;
    *key = c->key;
    return true;
}

bool DMV_ask_curve_source(tag_t curve, tag_t* view, tag_t* body, int* kind, std::string* source) {
    const auto* dc = OM_cast<DraftingCurve>(TAG_ask_pointer_of_tag(curve));
    if (!dc) return false;
    const View* v = OM_cast<View>(TAG_ask_pointer_of_tag(dc->view));
    const KN::ProjectedCurve* c = v ? drafting_curve_of_key(*v, dc->key) : nullptr;
    if (!c) return false;
    *view = dc->view;
    *body = drafting_source_object(*v, c->body);
    *kind = c->kind;
    *source = c->source;
    return true;
}

// A render set's width (-1 the view's, 0 thin, 1 normal, 2 thick) as a
// host width code (0 none given).
// A member view's host width code (1 thick, 2 thin, 3 normal; 0 the
// body's) and a public one (0 thin, 1 normal, 2 thick; -1 the body's) as
// the width the plot reads (0 thin, 1 normal, 2 thick), -1 for the body's.
static int drafting_plot_width(int host) { return host == 1 ? 2 : host == 2 ? 0 : host == 3 ? 1 : -1; }
static int drafting_public_plot_width(int w) { return w >= 0 && w <= 2 ? w : -1; }
// The hidden lines' width parameter: 0 (its default) and -1 the body's.
static int drafting_hidden_plot_width(int w) { return w > 0 && w <= 2 ? w : -1; }

// Where a member view draws its pieces: a broken view each region's,
// clipped to the region's loop and placed where the region lies; any other
// view its own, clipped to its boundary, at its reference point.
std::vector<DRAW_break_place_s> drafting_places(const View& v) {
    std::vector<DRAW_break_place_s> places;
    for (const View* r : DMV__regions_of(v)) {
        places.push_back({r, {0, 0}});
        DMV__region_ref_point(*r, places.back().ref);
    }
    if (places.empty()) places.push_back({&v, {v.ref_point[0], v.ref_point[1]}});
    return places;
}

// View-only curves a view draws (an extracted view's, simplified curves):
// sampled where the unbroken view shows them, then clipped and placed as
// its projection is.
void drafting_walk_curves(const View& v, const std::vector<tag_t>& curves, std::vector<DRAW_sheet_curve_s>* out) {
    constexpr int kSamples = 64;
    const std::vector<DRAW_break_place_s> places = drafting_places(v);
    for (tag_t c : curves) {
        if (!c || !TAG_ask_pointer_of_tag(c) || !CURVE_has_kernel_curve(c)) continue;
        if (!VDE_is_visible_in_view(c, v.Tag())) continue;
        const KN::Curve k = CURVE_ask_kernel_curve(c);
        const KN::Range r = KN::ask_range(k);
        DRAW_sheet_curve_s s;
        s.view = v.Tag();
        s.object = c;
        s.body = 0;
        DISP_props_s props = DISP_ask_props(c);
        VDE_ask_props_in_view(c, v.Tag(), &props.color, &props.font, &props.width);
        s.color = props.color;
        s.font = props.font;
        s.width = props.width;
        s.kind = KN::projected_sharp;
        s.curve_type = KN::projected_other;
        s.visible = true;
        s.piece = 0;
        std::vector<double> at;  // view coordinates
        // A straight curve is drawn by its ends, any other sampled.
        const int samples = KN::ask_kind(k) == KN::curve_line ? 1 : kSamples;
        for (int i = 0; i <= samples; ++i) {
            double p[3], xy[2];
            KN::evaluate(k, r.start + (r.end - r.start) * i / samples, 0, p);
            MAP_model_to_drawing(v.Tag(), p, xy);
            at.push_back((xy[0] - v.ref_point[0]) / v.scale);
            at.push_back((xy[1] - v.ref_point[1]) / v.scale);
        }
        for (const DRAW_break_place_s& place : places)
            for (const std::vector<double>& piece : drafting_clip(*place.region, at)) {
                DRAW_sheet_curve_s placed = s;
                for (size_t i = 0; i + 1 < piece.size(); i += 2) {
                    placed.points.push_back(place.ref[0] + v.scale * piece[i]);
                    placed.points.push_back(place.ref[1] + v.scale * piece[i + 1]);
                }
                out->push_back(std::move(placed));
            }
    }
}

std::vector<DRAW_break_place_s> DRAW__break_places(tag_t view) {
    const View* v = OM_cast<View>(TAG_ask_pointer_of_tag(view));
    if (!v || !v->drawing || DMV__regions_of(*v).empty()) return {};
    return drafting_places(*v);
}

const DRAW_break_place_s* DRAW__break_place_at(const std::vector<DRAW_break_place_s>& places, const double xy[2]) {
    for (const DRAW_break_place_s& place : places) {
        // Even-odd: the loop's sides a ray along +x from the point crosses.
        const std::vector<double>& loop = place.region->boundary;
        const size_t n = loop.size() / 2;
        if (n < 3) continue;
        bool in = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const double xi = loop[2 * i], yi = loop[2 * i + 1], xj = loop[2 * j], yj = loop[2 * j + 1];
            if ((yi > xy[1]) != (yj > xy[1]) && xy[0] < xi + (xy[1] - yi) * (xj - xi) / (yj - yi)) in = !in;
        }
        if (in) return &place;
    }
    return nullptr;
}

std::vector<DRAW_sheet_curve_s> DRAW_walk_model_view(tag_t view) {
    View* v = VIEW__view_of_tag(view);
    if (v->drawing || v->view_type == VIEW_type_sheet)
        ERROR_raise("drafting", __LINE__, DRAW_ERR_not_member, "view %u is no modelling view", view);
    std::vector<DraftingPlaced> bodies;
    for (DraftingPlaced& b : drafting_placed_bodies(v->OwningPart(), view))
        if (!ES_is_blanked(b.source.body) && !(b.occ && ES_is_blanked(b.body->Tag()))) bodies.push_back(std::move(b));
    std::vector<DRAW_sheet_curve_s> out;
    if (bodies.empty()) return out;
    std::vector<KN::ProjectionInput> inputs;
    for (const DraftingPlaced& b : bodies)
        inputs.push_back({b.body->shape, b.occ ? b.placement : nullptr, &TOPO_ask_body_names(b.body->Tag())});
    KN::ProjectionFrame frame;
    drafting_rows(*v, frame.rows);
    for (int i = 0; i < 3; ++i) frame.centre[i] = v->center[i];
    const KN::Projection p = KN::project(inputs, frame, KN::ProjectionOptions{});
    for (const KN::ProjectedCurve& c : p->curves) {
        if (c.body < 0 || c.body >= static_cast<int>(bodies.size())) continue;
        const tag_t body = bodies[size_t(c.body)].source.body;
        DISP_props_s props = DISP_ask_props(OCC_is_entity_occurrence(body) ? OCC_ask_prototype_of_occ(body) : body);
        VDE_ask_props_in_view(body, view, &props.color, &props.font, &props.width);
        for (const KN::ProjectedRange& r : c.ranges) {
            if (!r.visible || r.points.size() < 4) continue;
            DRAW_sheet_curve_s s;
            s.view = view;
            s.object = 0;
            s.body = body;
            s.color = props.color;
            s.font = props.font;
            s.width = props.width;
            s.kind = c.kind;
            s.curve_type = c.curve_type;
            s.visible = true;
            s.source = c.source;
            s.piece = c.piece;
            s.points = r.points;
            out.push_back(std::move(s));
        }
    }
    return out;
}

// The keys of a view's curves that an annotation of its part refers to
// (an association, an associativity or a dependency of an annotation, an
// association of a drafting point).
std::set<std::string> drafting_referenced_keys(const View& v) {
    std::set<std::string> out;
    auto note = [&](const ANN_object_ref& r) {
        if (r.by_key && r.tag == v.Tag()) out.insert(r.key);
    };
    const tag_t part = v.OwningPart();
    for (tag_t t : OM_ask_part_objects_of_class(part, TRX::ANNOT::Annotation::ThisClassId())) {
        const auto* a = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(t));
        if (!a) continue;
        for (const ANN_association& x : a->associations) {
            note(x.object);
            note(x.object2);
        }
        for (const ANN_object_ref& r : a->associativity_objects) note(r);
        for (const ANN_object_ref& r : a->dependencies) note(r);
    }
    for (tag_t t : OM_ask_part_objects_of_class(part, TRX::ANNOT::DraftingPoint::ThisClassId()))
        if (const auto* d = OM_cast<TRX::ANNOT::DraftingPoint>(TAG_ask_pointer_of_tag(t)))
            for (const ANN_association& x : d->associations) {
                note(x.object);
                note(x.object2);
            }
    return out;
}

// Whether two points of view coordinates are one.
bool drafting_near(const double* a, const double* b) {
    return std::hypot(a[0] - b[0], a[1] - b[1]) <= 1e-9 * std::max({1.0, std::fabs(a[0]), std::fabs(a[1])});
}

// The ends of a projected curve in view coordinates: the ends of its
// ranges that no other range of it shares (none for a closed curve).
std::vector<std::array<double, 2>> drafting_curve_ends(const KN::ProjectedCurve& c) {
    std::vector<std::array<double, 2>> all, out;
    for (const KN::ProjectedRange& r : c.ranges)
        if (r.points.size() >= 4) {
            all.push_back({r.points[0], r.points[1]});
            all.push_back({r.points[r.points.size() - 2], r.points[r.points.size() - 1]});
        }
    for (size_t i = 0; i < all.size(); ++i) {
        int same = 0;
        for (size_t j = 0; j < all.size(); ++j) same += drafting_near(all[i].data(), all[j].data());
        if (same == 1) out.push_back(all[i]);
    }
    return out;
}

// A polyline with `length` taken off its start (a polyline shorter than
// that leaves nothing).
void drafting_cut_start(std::vector<double>* p, double length) {
    double left = length;
    for (size_t i = 0; i + 3 < p->size(); i += 2) {
        const double dx = (*p)[i + 2] - (*p)[i], dy = (*p)[i + 3] - (*p)[i + 1], d = std::hypot(dx, dy);
        if (d > left) {
            const double f = left / d;
            std::vector<double> rest{(*p)[i] + f * dx, (*p)[i + 1] + f * dy};
            rest.insert(rest.end(), p->begin() + static_cast<std::ptrdiff_t>(i + 2), p->end());
            *p = std::move(rest);
            return;
        }
        left -= d;
    }
    p->clear();
}

// A stretch of a curve with gaps: `gap` (view units) left open at each of
// its ends that is an end of the curve.
void drafting_gap_ends(std::vector<double>* p, const std::vector<std::array<double, 2>>& ends, double gap) {
    auto is_end = [&](const double* q) {
        for (const std::array<double, 2>& e : ends)
            if (drafting_near(e.data(), q)) return true;
        return false;
    };
    if (p->size() < 4) return;
    const bool tail = is_end(&(*p)[p->size() - 2]);
    if (is_end(p->data())) drafting_cut_start(p, gap);
    if (tail && p->size() >= 4) {
        std::vector<double> r;
        for (size_t i = p->size(); i >= 2; i -= 2) r.insert(r.end(), {(*p)[i - 2], (*p)[i - 1]});
        drafting_cut_start(&r, gap);
        p->clear();
        for (size_t i = r.size(); i >= 2; i -= 2) p->insert(p->end(), {r[i - 2], r[i - 1]});
    }
}

// The curves of a sheet's own view, as they lie in its plane.
void drafting_walk_sheet_curves(tag_t sheet, std::vector<DRAW_sheet_curve_s>* out) {
    constexpr int kSamples = 64;
    for (tag_t c : VDE_ask_view_objects(sheet)) {
        if (!CURVE_has_kernel_curve(c) || !VDE_is_visible_in_view(c, sheet)) continue;
        const KN::Curve k = CURVE_ask_kernel_curve(c);
        const KN::Range r = KN::ask_range(k);
        DRAW_sheet_curve_s s{};
        s.view = sheet;
        s.object = c;
        DISP_props_s props = DISP_ask_props(c);
        if (props.blanked) continue;
        VDE_ask_props_in_view(c, sheet, &props.color, &props.font, &props.width);
        s.color = props.color;
        s.font = props.font;
        s.width = props.width;
        s.kind = KN::projected_sharp;
        s.curve_type = KN::ask_kind(k) == KN::curve_line     ? KN::projected_line
                       : KN::ask_kind(k) == KN::curve_circle ? KN::projected_circle
                                                             : KN::projected_other;
        s.visible = true;
        const int samples = KN::ask_kind(k) == KN::curve_line ? 1 : kSamples;
        for (int i = 0; i <= samples; ++i) {
            double p[3];
            KN::evaluate(k, r.start + (r.end - r.start) * i / samples, 0, p);
            s.points.push_back(p[0]);
            s.points.push_back(p[1]);
        }
        out->push_back(std::move(s));
    }
}

std::vector<DRAW_sheet_curve_s> DRAW_walk_sheet(tag_t drawing) {
    std::vector<DRAW_sheet_curve_s> out;
    // The points and curves of the sheet's own view: in sheet coordinates.
    if (const tag_t sheet = DWG_ask_drawing_view(drawing)) drafting_walk_sheet_curves(sheet, &out);
    for (tag_t t : DWG_ask_member_views(drawing)) {
        View* v = VIEW__view_of_tag(t);
        // A reference view draws its boundary and name only; a view whose
        // edges were extracted draws its view-only curves.
        if (v->status == 2) continue;
        // A break region is drawn with its primary view; a broken view
        // draws only its regions, each its part of the projection at the
        // region's place.
        if (v->view_type == VIEW_type_break_region) continue;
        const std::vector<DRAW_break_place_s> places = drafting_places(*v);
        if (v->extracted) {
            drafting_walk_curves(*v, DMV_ask_extracted_curves(t), &out);
            continue;
        }
        // Drafting edges replaced by simplified curves: those curves.
        const std::set<std::string> simplified = CRVGRP__simplified_keys(t);
        drafting_walk_curves(*v, CRVGRP__simplified_curves(t), &out);
        if (!v->projection) continue;
        DraftingState::ViewCurves& vc = drafting_curves_of(v);
        const TRX::DISPLAY::MemberDisplay& set = v->settings;
        // Hidden lines of referenced edges only: the curves annotations
        // refer to (found once for the view, when asked for).
        bool keys_found = false;
        std::set<std::string> referenced;
        const bool threads_drawn = VIEW_ask_thread_method(t) != 0;
        for (const KN::ProjectedCurve& c : v->projection->curves) {
            std::string key = drafting_curve_key(*v, c);
            if (simplified.count(key)) continue;
            // A body erased in this view since it was computed is not drawn;
            // its looks and the curve's own in this view apply.
            tag_t body = drafting_source_object(*v, c.body);
            tag_t object = vc.by_key[key];
            if (c.body >= 0 && c.body < static_cast<int>(v->sources.size()) &&
                !drafting_source_shown(t, v->OwningPart(), v->sources[c.body], body))
                continue;
            // A section view that keeps selected objects draws only theirs.
            if (!v->selected.empty() &&
                std::find(v->selected.begin(), v->selected.end(), body) == v->selected.end() &&
                !(OCC_is_entity_occurrence(body) && std::find(v->selected.begin(), v->selected.end(),
                                                              OCC_ask_prototype_of_occ(body)) != v->selected.end()))
                continue;
            if (!VDE_is_visible_in_view(object, t)) continue;
            // The source edge's edits in this view: erased, its looks, its
            // range edits.
            tag_t edge = drafting_source_edge(body, c);
            if (edge && !VDE_is_visible_in_view(edge, t)) continue;
            DISP_props_s props = DISP_ask_props(OCC_is_entity_occurrence(body) ? OCC_ask_prototype_of_occ(body) : body);
            VDE_ask_props_in_view(body, t, &props.color, &props.font, &props.width);
            if (edge) VDE_ask_props_in_view(edge, t, &props.color, &props.font, &props.width);
            VDE_ask_props_in_view(object, t, &props.color, &props.font, &props.width);
            std::vector<ES_VDE_edit_s> edits = drafting_range_edits(edge, object, t);
            double lo = c.ranges.empty() ? 0 : c.ranges.front().range.start, hi = lo;
            for (const KN::ProjectedRange& r : c.ranges) {
                lo = std::min({lo, r.range.start, r.range.end});
                hi = std::max({hi, r.range.start, r.range.end});
            }
            // A render set of the view that holds the body draws it with
            // its own hidden-line settings.
            const TRX::RENDER_SET* rs = VIEW__render_set_of_body(t, body);
            const bool referenced_only = rs ? rs->ref_hidden_lines_only : set.ref_hidden_lines_only != 0;
            if (referenced_only && !keys_found) {
                referenced = drafting_referenced_keys(*v);
                keys_found = true;
            }
            // Smooth edges and virtual intersections with gaps: their ends
            // left open by the gap's size on the sheet.
            // Thread lines are drawn while the view's thread method is not
            // 0, with gaps of their own.
            if (c.kind == KN::projected_thread && !threads_drawn) continue;
            const bool gaps = (c.kind == KN::projected_smooth && set.smooth_gaps && set.smooth_gap_size > 0) ||
                              (c.kind == KN::projected_virtual && set.isect_gaps && set.isect_gap_size > 0) ||
                              (c.kind == KN::projected_thread && set.tline_gaps && set.tline_gap_size > 0);
            const double gap = !gaps                                ? 0
                               : c.kind == KN::projected_smooth   ? set.smooth_gap_size / v->scale
                               : c.kind == KN::projected_virtual  ? set.isect_gap_size / v->scale
                                                                  : set.tline_gap_size / v->scale;
            const std::vector<std::array<double, 2>> ends = gaps ? drafting_curve_ends(c) : std::vector<std::array<double, 2>>();
            for (const KN::ProjectedRange& r : c.ranges) {
                // Hidden lines off (view-display parameter 1): none drawn;
                // of referenced edges only: those of curves no annotation
                // refers to not drawn.
                if (!r.visible && (rs ? !rs->hidden_line : set.params[1] == 0)) continue;
                if (!r.visible && referenced_only && !referenced.count(key)) continue;
                // The view's own looks for its hidden, visible and smooth
                // lines (0: the body's).
                DISP_props_s looks = props;
                const int* own = c.kind == KN::projected_thread    ? (r.visible ? set.tline_vis : set.tline_hid)
                                 : !r.visible                      ? set.params + 4
                                 : c.kind == KN::projected_smooth  ? set.smooth
                                 : c.kind == KN::projected_virtual ? set.isect
                                                                   : set.visible;
                // The width as the plot reads it (0 thin, 1 normal, 2
                // thick; -1 the body's): the hidden lines' is kept in the
                // public codes (0 the body's), the others in the host's.
                int width = own == set.params + 4 ? drafting_hidden_plot_width(own[2]) : drafting_plot_width(own[2]);
                int merged[3];
                if (rs && c.kind != KN::projected_thread && (!r.visible || c.kind != KN::projected_smooth)) {
                    // The set's colour, font and width (0 and -1: the view's).
                    const int hidden[3] = {rs->hidden_color, rs->hidden_font, rs->hidden_width};
                    const int visible[3] = {rs->visible_color, rs->visible_font, rs->visible_width};
                    const int* mine = r.visible ? visible : hidden;
                    for (int k = 0; k < 2; ++k) merged[k] = mine[k] > 0 ? mine[k] : own[k];
                    if (drafting_public_plot_width(mine[2]) >= 0) width = mine[2];
                    own = merged;
                }
                if (own[0] > 0) looks.color = own[0];
                if (own[1] > 0) looks.font = own[1];
                if (width >= 0) looks.width = width;
                for (DraftingStretch& st : drafting_stretches(r, lo, hi, edits)) {
                if (gaps) drafting_gap_ends(&st.points, ends, gap);
                if (st.points.size() < 4) continue;
                for (const DRAW_break_place_s& place : places)
                for (const std::vector<double>& piece : drafting_clip(*place.region, st.points)) {
                    DRAW_sheet_curve_s s;
                    s.view = t;
                    s.object = object;
                    s.body = body;
                    s.color = looks.color;
                    s.font = looks.font;
                    s.width = looks.width;
                    if (st.edit) VDE_apply_edit_props(*st.edit, &s.color, &s.font, &s.width);
                    s.kind = c.kind;
                    s.curve_type = c.curve_type;
                    s.visible = r.visible;
                    s.source = c.source;
                    s.piece = c.piece;
                    for (size_t i = 0; i + 1 < piece.size(); i += 2) {
                        s.points.push_back(place.ref[0] + v->scale * piece[i]);
                        s.points.push_back(place.ref[1] + v->scale * piece[i + 1]);
                    }
                    out.push_back(std::move(s));
                }
                }
            }
        }
    }
    return out;
}

long DRAW_ask_projection_count() { return drafting_state().projections; }

tag_t DRAW__object_of_pid(tag_t part, uint64_t pid) {
    if (!pid || !part) return 0;
    for (tag_t t : OM_ask_part_objects(part)) {
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (o && o->PersistentId() == pid) return t;
    }
    return 0;
}

bool ES_VDE_is_drafting_component(tag_t part_occ) {
    tag_t instance = OCC_ask_instance_of_part_occ(part_occ);
    tag_t owner = instance ? VDE_ask_owning_view(instance) : 0;
    return owner && VIEW_is_drafting_member(owner);
}

// --- Test control -------------------------------------------------------------------

std::vector<std::string> HOST_TEST_drafting_calls() { return drafting_state().calls; }
int HOST_TEST_set_view_associative_scale(unsigned view, int on) {
    View* v = OM_cast<View>(TAG_ask_pointer_of_tag(view));
    if (!v || !v->drawing) return 1;
    v->associative_scale = on != 0;
    return 0;
}
unsigned HOST_TEST_create_smart_point(const double xyz[3]) {
    return HOST_TEST__refused_as_zero([&] {
        tag_t plain = ES_create_point(xyz);
        return POINT_create_extract(plain, SO_update_within_modeling, plain, 0);
    });
}
int HOST_TEST_make_drafting_component(unsigned view, unsigned part_occ) {
    if (!VIEW_is_drafting_member(view) || !OCC_is_part_occurrence(part_occ)) return 1;
    tag_t instance = OCC_ask_instance_of_part_occ(part_occ);
    TRX::OM::Object* o = instance ? TAG_ask_pointer_of_tag(instance) : nullptr;
    if (!o || o->OwningPart() != TAG_ask_pointer_of_tag(view)->OwningPart()) return 1;
    VDE_convert_to_view(view, instance);
    return 0;
}
unsigned HOST_TEST_create_smart_direction(const double origin[3], const double vector[3]) {
    return HOST_TEST__refused_as_zero(
        [&] { return DIRR_create_doubles(CONTEXT_ask_work_part(), SO_update_within_modeling, origin, vector); });
}

int HOST_TEST_drafting_views_kept() { return static_cast<int>(drafting_state().curves.size()); }
