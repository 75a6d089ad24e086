// The template part and the inheritance of feature dimensions into member
// views (callout.h).
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "host/annot/annot_dimension.h"
#include "host/annot/callout.h"
#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/drafting/drafting.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/kernel/curves.h"
#include "host/kernel/projection.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/sketch/sketch.h"

using TRX::ANNOT::Annotation;
using TRX::ANNOT::InheritedLink;

namespace {

// --- Loading and unloading ------------------------------------------------------------

// The last template part loaded and the parts its load brought in (it
// first), until it is unloaded.
std::vector<tag_t>& annot_inherit_loaded() {
    static auto* loaded = new std::vector<tag_t>;
    return *loaded;
}

std::vector<tag_t> annot_inherit_parts() {
    std::vector<tag_t> parts;
    for (int i = 0, n = PART_ask_num_parts(); i < n; ++i) parts.push_back(PART_ask_nth_part(i));
    return parts;
}

void annot_inherit_left(std::vector<std::string>* out) {
    if (!annot_inherit_loaded().empty()) out->push_back("an annotation template part left loaded");
}
void annot_inherit_reset() { annot_inherit_loaded().clear(); }
const HOST_reset_registration annot_inherit_registration{
    {"annotation template part", HOST_RESET_service, annot_inherit_left, annot_inherit_reset}};

// --- What a feature's edges show ---------------------------------------------------------

// A size of a feature kind and the edges that show it: each edge between
// two of the kind's faces (labels), a straight edge whose length it is or a
// circular edge whose diameter it is (seen as a circle only).
struct AnnotInheritSize {
    size_t size;  // in the builder's order
    bool circle;  // a diameter (a circle's), else a straight edge's length
    std::vector<std::pair<const char*, const char*>> edges;
};
struct AnnotInheritKind {
    const char* type;
    std::vector<AnnotInheritSize> sizes;
};

const std::vector<AnnotInheritKind>& annot_inherit_kinds() {
    static const auto* kinds = new std::vector<AnnotInheritKind>{
        {"BLOCK",
         {{0, false, {{"bottom", "side -Y"}, {"bottom", "side +Y"}, {"top", "side -Y"}, {"top", "side +Y"}}},
          {1, false, {{"bottom", "side -X"}, {"bottom", "side +X"}, {"top", "side -X"}, {"top", "side +X"}}},
          {2, false, {{"side -X", "side -Y"}, {"side -X", "side +Y"}, {"side +X", "side -Y"}, {"side +X", "side +Y"}}}}},
        {"CYLINDER", {{1, true, {{"bottom", "side"}, {"top", "side"}}}}},
    };
    return *kinds;
}

// The name the kernel gives the edge between two faces of a feature:
// "E(" and the sorted face names ")".
std::string annot_inherit_edge_name(const std::string& prefix, const char* a, const char* b) {
    std::string x = prefix + ":" + a, y = prefix + ":" + b;
    if (y < x) std::swap(x, y);
    return "E(" + x + "|" + y + ")";
}

// Whether an edge's name is `root` or a piece of it (its ends' mark, the
// marks of a split: "<", "{", "#").
bool annot_inherit_is_edge(const std::string& source, const std::string& root) {
    if (source.compare(0, root.size(), root) != 0) return false;
    return source.size() == root.size() || std::strchr("<{#", source[root.size()]) != nullptr;
}

bool annot_inherit_same(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b)); }

// One drafting curve of the view and what it stands for.
struct AnnotInheritCurve {
    tag_t curve = 0;
    tag_t body = 0;
    std::string source;
    bool visible = false;
};

// A candidate dimension: the curve it is made on and where its text goes.
struct AnnotInheritPlace {
    const AnnotInheritCurve* curve = nullptr;
    bool circle = false;
    double origin[3] = {0, 0, 0};  // absolute
};

ANN_ASSOC_object_s annot_inherit_assoc(tag_t curve, tag_t view, int type, int modifier) {
    ANN_ASSOC_object_s a;
    ANN_ASSOC_init_assoc_object(&a);
    a.object = curve;
    a.view = view;
    a.type = type;
    a.modifier = modifier;
    return a;
}

// Where the curve shows `value` in the view (matrix `m`), a place for the
// dimension's text; false when it does not show it at its true size.
bool annot_inherit_place(const AnnotInheritCurve& c, tag_t view, const double m[9], bool circle, double value,
                         double offset, AnnotInheritPlace* out) {
    if (!CURVE_has_kernel_curve(c.curve)) return false;
    KN::Curve k = CURVE_ask_kernel_curve(c.curve);
    out->curve = &c;
    if (circle) {
        if (KN::ask_kind(k) != KN::curve_circle) return false;
        KN::ConicData conic = KN::ask_conic(k);
        if (!annot_inherit_same(2 * conic.r1, value)) return false;
        double centre[3], at[3];
        DIM_rotate_to_view(m, conic.frame.origin, centre);
        const double d = (conic.r1 + offset) * std::sqrt(0.5);
        at[0] = centre[0] + d;
        at[1] = centre[1] + d;
        at[2] = centre[2];
        DIM_rotate_from_view(m, at, out->origin);
        out->circle = true;
        return true;
    }
    if (KN::ask_kind(k) != KN::curve_line) return false;
    double s[3], e[3];
    if (DIM_ask_assoc_point(annot_inherit_assoc(c.curve, view, ANN_ASSOC_end_point, 0), m, s) != 0 ||
        DIM_ask_assoc_point(annot_inherit_assoc(c.curve, view, ANN_ASSOC_end_point, 100), m, e) != 0)
        return false;
    const double len = std::hypot(e[0] - s[0], e[1] - s[1]);
    if (!annot_inherit_same(len, value)) return false;
    // The text stands off the middle of the line, on its left.
    double at[3] = {(s[0] + e[0]) / 2 - offset * (e[1] - s[1]) / len, (s[1] + e[1]) / 2 + offset * (e[0] - s[0]) / len,
                    s[2]};
    DIM_rotate_from_view(m, at, out->origin);
    out->circle = false;
    return true;
}

// Whether `annotation` is inherited from `parent` with `expression` into `view`.
bool annot_inherit_is_from(tag_t part, tag_t annotation, tag_t parent, tag_t expression, tag_t view) {
    const auto* a = OM_cast<Annotation>(TAG_ask_pointer_of_tag(annotation));
    return a && ANN_INH_ask_parent(annotation) == parent && ANN_INH_ask_exp_tag_of_dim(annotation) == expression &&
           ANN_resolve_ref(part, a->view) == view;
}

bool annot_inherit_done(tag_t part, tag_t parent, tag_t expression, tag_t view) {
    for (tag_t t : OM_ask_part_objects_of_class(part, InheritedLink::ThisClassId())) {
        const auto* l = OM_cast<InheritedLink>(TAG_ask_pointer_of_tag(t));
        const tag_t annotation = l ? ANN_resolve_ref(part, l->annotation) : 0;
        if (annotation && annot_inherit_is_from(part, annotation, parent, expression, view)) return true;
    }
    return false;
}

// A dimension made: the template's settings become its own, it is laid
// out with them and linked to what it came from.
void annot_inherit_finish(TRX::ANNOT::Annotation* made, int code, const ANN_settings& settings, tag_t parent,
                          tag_t expression) {
    if (code != 0 || !made) ERROR_raise("annot", __LINE__, code ? code : DIM_ERR_bad_parameter, "inherited dimension");
    ANN_set_object_settings(made->Tag(), settings);
    ANN_REGEN_regenerate_annotation(made->Tag());
    ANN_INH_link(made->Tag(), parent, expression, false);
}

int annot_inherit_feature(FEAT_record* f, tag_t view, const std::vector<AnnotInheritCurve>& curves,
                          const ANN_settings& settings) {
    const AnnotInheritKind* kind = nullptr;
    for (const AnnotInheritKind& k : annot_inherit_kinds())
        if (f->type == k.type) kind = &k;
    if (!kind) return 0;
    const tag_t part = TAG_ask_pointer_of_tag(view)->OwningPart();
    const std::string prefix = FEAT_name_prefix(*f);
    double m[9];
    DIM_ask_view_matrix(view, m);
    const double offset = 2.5 * settings.reals[ANN_SET_char_size];
    int made = 0;
    for (const AnnotInheritSize& size : kind->sizes) {
        if (size.size >= f->sizes.size()) continue;
        const tag_t exp = f->sizes[size.size];
        double value = 0;
        if (EXP_ask_value_of_exp(exp, &value) != 0 || annot_inherit_done(part, f->Tag(), exp, view)) continue;
        std::vector<std::string> roots;
        for (const auto& e : size.edges) roots.push_back(annot_inherit_edge_name(prefix, e.first, e.second));
        // The curves are in order: the visible ones first, then by source.
        AnnotInheritPlace place;
        bool found = false;
        for (const AnnotInheritCurve& c : curves) {
            if (c.body != f->body && std::find(f->pieces.begin(), f->pieces.end(), c.body) == f->pieces.end()) continue;
            if (std::none_of(roots.begin(), roots.end(),
                             [&](const std::string& r) { return annot_inherit_is_edge(c.source, r); }))
                continue;
            if ((found = annot_inherit_place(c, view, m, size.circle, value, offset, &place))) break;
        }
        if (!found) continue;
        DIM_dim_data_s dim;
        DIM_init_dim_data(&dim);
        ANN_ann_data_s ann;
        ANN_init_ann_data(&ann);
        std::memcpy(ann.origin, place.origin, sizeof ann.origin);
        int code = 0;
        TRX::ANNOT::Annotation* d = nullptr;
        if (place.circle) {
            ANN_ASSOC_object_s o = annot_inherit_assoc(place.curve->curve, view, ANN_ASSOC_arc_point, 0);
            d = TRX::Annot::DiameterDimensionFactory::Legacy(&o, nullptr, dim, ann, &code);
        } else {
            ANN_ASSOC_object_s a = annot_inherit_assoc(place.curve->curve, view, ANN_ASSOC_end_point, 0);
            ANN_ASSOC_object_s b = annot_inherit_assoc(place.curve->curve, view, ANN_ASSOC_end_point, 100);
            d = TRX::Annot::ParallelDimensionFactory::Legacy(&a, &b, dim, ann, &code);
        }
        annot_inherit_finish(d, code, settings, f->Tag(), exp);
        ++made;
    }
    return made;
}

// --- Sketches of the old kind ---------------------------------------------------------------

// A sketch dimension's association as the dimension factories take it.
bool annot_inherit_sketch_assoc(ANN_ASSOC_object_s* a, tag_t view) {
    a->view = view;
    switch (a->type) {
        case SKET_ASSOC_end_point:
            a->type = ANN_ASSOC_end_point;
            a->modifier = a->modifier == 0 ? 0 : 100;
            return true;
        case SKET_ASSOC_anchor:
        case SKET_ASSOC_centre: a->type = ANN_ASSOC_arc_centre; return true;
        case SKET_ASSOC_curve:
            a->type = ANN_ASSOC_arc_point;
            a->modifier = 0;
            return true;
        default: return false;
    }
}

using annot_inherit_factory_fn = TRX::ANNOT::Annotation* (*)(const ANN_ASSOC_object_s*, const ANN_ASSOC_object_s*,
                                                              const DIM_dim_data_s&, const ANN_ann_data_s&, int*);
annot_inherit_factory_fn annot_inherit_factory(int subtype) {
    switch (subtype) {
        case DIM_subtype_horizontal: return TRX::Annot::HorizontalDimensionFactory::Legacy;
        case DIM_subtype_vertical: return TRX::Annot::VerticalDimensionFactory::Legacy;
        case DIM_subtype_parallel: return TRX::Annot::ParallelDimensionFactory::Legacy;
        case DIM_subtype_perpendicular: return TRX::Annot::PerpendicularDimensionFactory::Legacy;
        case DIM_subtype_radius: return TRX::Annot::RadiusDimensionFactory::Legacy;
        case DIM_subtype_diameter: return TRX::Annot::DiameterDimensionFactory::Legacy;
        default: return nullptr;
    }
}

int annot_inherit_sketch(tag_t sketch, tag_t view, const ANN_settings& settings) {
    const tag_t part = TAG_ask_pointer_of_tag(view)->OwningPart();
    int made = 0;
    for (tag_t dim : SKET_ask_dims(sketch)) {
        const auto* given = OM_cast<Annotation>(TAG_ask_pointer_of_tag(dim));
        const tag_t exp = SKET_ask_exp_of_dim(dim);
        if (!given || given->OwningPart() != part || annot_inherit_done(part, sketch, exp, view)) continue;
        const int count = ANN_ask_num_assocs(dim);
        if (count < 1 || count > 2) continue;
        ANN_ASSOC_object_s objs[2];
        bool usable = true;
        for (int i = 0; i < count; ++i) {
            ANN_ASSOC_ask_data(dim, i + 1, &objs[i]);
            usable = usable && annot_inherit_sketch_assoc(&objs[i], view);
        }
        if (!usable) continue;
        DIM_dim_data_s data;
        DIM_init_dim_data(&data);
        ANN_ann_data_s ann;
        ANN_init_ann_data(&ann);
        std::memcpy(ann.origin, given->origin, sizeof ann.origin);
        const int subtype = given->subtype;
        int code = 0;
        tag_t d = 0;
        if (subtype == DIM_subtype_angular_minor || subtype == DIM_subtype_angular_major) {
            if (count != 2) continue;
            code = DIM_ANG_create_dimension(subtype == DIM_subtype_angular_minor ? 1 : 2, &objs[0], &objs[1], data, ann,
                                            &d);
        } else if (annot_inherit_factory_fn factory = annot_inherit_factory(subtype)) {
            const int wanted = subtype == DIM_subtype_radius || subtype == DIM_subtype_diameter ? 1 : 2;
            if (count < wanted) continue;
            TRX::ANNOT::Annotation* a = factory(&objs[0], wanted == 2 ? &objs[1] : nullptr, data, ann, &code);
            d = a ? a->Tag() : 0;
        } else {
            continue;
        }
        // Seen in a view that does not show it at its true size: not shown.
        if (code != 0 || !annot_inherit_same(DIM_ask_value(d), DIM_ask_value(dim))) {
            if (code == 0) OM_delete_object(d);
            continue;
        }
        annot_inherit_finish(ANN__annotation_of_tag(d), 0, settings, sketch, exp);
        ++made;
    }
    return made;
}

}  // namespace

int ANN_INH_ask_current_template_part(tag_t* part, std::string* name) {
    HOST__check_fault("ANN_INH_ask_current_template_part");
    *part = 0;
    name->clear();
    const char* dir = ENV_translate_variable(ANN_INH_template_dir_variable);
    if (!dir || !*dir) return ANN_INH_template_no_dir;
    *name = ANN_INH_ask_current_template_name();
    if (name->empty()) return ANN_INH_template_no_name;
    // Only an absolute folder counts, never one taken against the current directory.
    if (dir[0] != '/') return ANN_INH_template_not_found;
    const std::string path = ENV_find_in_folders({dir}, *name, ANN_INH_name_max);
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size > ANN_INH_template_max_bytes)
        return ANN_INH_template_not_found;
    if (PART_ask_part_of_filename(path.c_str()) != 0) return ANN_INH_template_already_loaded;
    const std::vector<tag_t> before = annot_inherit_parts();
    ZY_PART_load_status_s status;
    const tag_t loaded = BASE_open_part_quietly(path.c_str(), &status);
    PART_free_load_status(&status);
    std::vector<tag_t>& brought = annot_inherit_loaded();
    brought.clear();
    if (loaded) brought.push_back(loaded);
    for (tag_t t : annot_inherit_parts())
        if (t != loaded && std::find(before.begin(), before.end(), t) == before.end()) brought.push_back(t);
    if (!loaded) {
        ANN_INH_unload_template_part(0);
        return ANN_INH_template_not_read;
    }
    *part = loaded;
    return ANN_INH_template_loaded;
}

void ANN_INH_unload_template_part(tag_t part) {
    std::vector<tag_t> brought;
    brought.swap(annot_inherit_loaded());
    if (!brought.empty() && part != 0 && brought.front() != part) {
        brought.swap(annot_inherit_loaded());  // another part: not ours to close
        return;
    }
    // Components first, the template last.
    for (auto it = brought.rbegin(); it != brought.rend(); ++it) base_Part_Close(*it, 0, 0);
}

int ANN_INH_inherit_feature_data(tag_t template_part, int num_views, const tag_t* views, int num_frecs,
                                 const tag_t* frecs, const tag_t* frec_values, int num_sketches, const tag_t* sketches,
                                 const tag_t* sketch_values, bool) {
    HOST__check_fault("ANN_INH_inherit_feature_data");
    (void)frec_values;
    (void)sketch_values;
    for (int v = 0; v < num_views; ++v)
        // A dimension is made only in a view of the current drawing.
        if (!VIEW_is_drafting_member(views[v]) || DSS_VIEW_ask_active_vseq_of_tag(views[v]) <= 0)
            ERROR_raise("annot", __LINE__, DIM_ERR_view, "tag %u is no member view of the current drawing", views[v]);
    const ANN_settings settings = ANN_ask_settings(template_part);
    int made = 0;
    for (int v = 0; v < num_views; ++v) {
        const tag_t view = views[v];
        // The view's drafting curves of edges: the visible ones first, then by source.
        std::set<tag_t> visible;
        for (const DRAW_sheet_curve_s& c : DRAW_walk_sheet(DMV_ask_drawing_of_view(view)))
            if (c.view == view && c.visible) visible.insert(c.object);
        std::vector<AnnotInheritCurve> curves;
        for (tag_t c : DMV_ask_view_curves(view)) {
            AnnotInheritCurve ic;
            tag_t of = 0;
            int kind = 0;
            if (!DMV_ask_curve_source(c, &of, &ic.body, &kind, &ic.source)) continue;
            if (kind != KN::projected_sharp && kind != KN::projected_smooth) continue;
            ic.curve = c;
            ic.visible = visible.count(c) != 0;
            curves.push_back(ic);
        }
        std::stable_sort(curves.begin(), curves.end(), [](const AnnotInheritCurve& a, const AnnotInheritCurve& b) {
            return a.visible != b.visible ? a.visible : a.source < b.source;
        });
        for (int i = 0; i < num_frecs; ++i)
            if (FEAT_record* f = CM_ask_object_of_eid(frecs[i])) made += annot_inherit_feature(f, view, curves, settings);
        for (int i = 0; i < num_sketches; ++i) made += annot_inherit_sketch(sketches[i], view, settings);
    }
    return made;
}
