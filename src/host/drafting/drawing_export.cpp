// Exporting drawings into another loaded part (drawing_export.h).
//
// Everything is checked before anything is made; the copying then runs
// under an invisible undo mark.  Copies are the source objects' own copies
// (OM Clone) with a new identity in the target and every tag they hold
// carried to the copy of what it names: the map `made` from source tags to
// target tags, and `pids` from source persistent ids of bodies to their
// copies' (the lasting references of faces and edges hold a body's id).
#include "host/drafting/drawing_export.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "host/annot/annot.h"
#include "host/assy/assy.h"
#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/display/vde.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/drafting/member_view.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/kernel/bodies.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/drafting/break_region.h"
#include "host/drafting/section.h"
#include "host/tol/tol.h"
#include "host/topo/topo.h"
#include "host/undo/under_mark.h"

using TRX::SolidBody;
using TRX::ANNOT::Annotation;
using TRX::DISPLAY::Drawing;
using TRX::DISPLAY::View;

namespace {

constexpr const char* kDrawingExportFile = "drawing_export";
const char kDrawingExportVdeKey[] = "view edits";
const char kDrawingExportCondemnedKey[] = "condemned";

// What one export carries.
struct DrawingExportPlan {
    tag_t source = 0;
    tag_t target = 0;
    std::vector<tag_t> drawings;
    std::vector<tag_t> views;        // sheets and member views, drawing after drawing
    std::vector<tag_t> geometry;     // points, lines and arcs of those views
    std::vector<tag_t> annotations;  // seen on the sheets or in the member views
    // The bodies that cross, in the order their copies are made: the
    // part's own (a body tag), then components' (an occurrence) with the
    // placement their occurrence gives them.
    struct Body {
        tag_t object = 0;
        tag_t prototype = 0;
        bool placed = false;
        double placement[12] = {};
    };
    std::vector<Body> bodies;
};

bool drawing_export_accepts(const DMV_export_options_s& options, tag_t object) {
    return !options.accept || options.accept(object, options.accept_data);
}

bool drawing_export_is_geometry(tag_t object) {
    const int type = RM_ask_entity_type(object);
    return type == CURVE_point_type || type == CURVE_line_type || type == CURVE_arc_type;
}

// The view an annotation is seen in (0: a model annotation).
tag_t drawing_export_view_of(const Annotation& a) { return ANN_resolve_ref(a.OwningPart(), a.view); }

// What a copied view keeps of the data other services keep with it: its
// looks, its thread display and its update delay (the rest names objects
// of the source part).
const char* const kDrawingExportViewExtras[] = {"display", "drafting.thread", "drawings_delay_view_update"};

// A new copy of an object, without identity yet, and without the view
// records and the condemned state of the source; a view keeps only the
// data above.
template <class T>
std::unique_ptr<T> drawing_export_clone(const T& from) {
    std::unique_ptr<TRX::OM::Object> c = from.Clone();
    TRX::OM::SetPersistentId(*c, 0);
    TRX::OM::SetVersions(*c, 0, 0);
    c->SetExtra(kDrawingExportVdeKey, std::string());
    c->SetExtra(kDrawingExportCondemnedKey, std::string());
    if (OM_cast<View>(c.get())) {
        std::map<std::string, std::string> kept;
        for (const char* key : kDrawingExportViewExtras)
            if (const std::string* bytes = from.Extra(key)) kept[key] = *bytes;
        c->SetExtras(std::move(kept));
    }
    return std::unique_ptr<T>(static_cast<T*>(c.release()));
}

// Checks the request and gathers what crosses; a code refuses it.
int drawing_export_plan(int count, const tag_t* drawings, tag_t target, const DMV_export_options_s& options,
                DrawingExportPlan* plan) {
    for (int i = 0; i < count; ++i) {
        const auto* d = OM_cast<Drawing>(TAG_ask_pointer_of_tag(drawings[i]));
        if (!d || (plan->source && d->OwningPart() != plan->source)) return DISPLAY_ERR_not_a_drawing;
        plan->source = d->OwningPart();
        if (std::find(plan->drawings.begin(), plan->drawings.end(), drawings[i]) == plan->drawings.end())
            plan->drawings.push_back(drawings[i]);
    }
    const TRX::OM::Object* t = TAG_ask_pointer_of_tag(target);
    if (!t || !OM_cast<TRX::Part>(t) || target == plan->source) return DRAW_ERR_export_target;
    plan->target = target;
    // Names: none of the drawings' nor their views' may be in use there.
    std::set<std::string> taken;
    for (tag_t v : OM_ask_part_objects_of_class(target, View::ThisClassId()))
        if (const View* view = OM_cast<View>(TAG_ask_pointer_of_tag(v)); view && view->drawing) taken.insert(view->Name());
    for (tag_t d : OM_ask_part_objects_of_class(target, Drawing::ThisClassId())) taken.insert(TAG_ask_pointer_of_tag(d)->Name());
    std::set<tag_t> views;
    for (tag_t d : plan->drawings) {
        if (taken.count(TAG_ask_pointer_of_tag(d)->Name())) return DISPLAY_ERR_name_exists;
        std::vector<tag_t> list{DWG_ask_drawing_view(d)};
        for (tag_t m : DWG_ask_member_views(d)) list.push_back(m);
        for (tag_t v : list) {
            if (!v) continue;
            if (taken.count(TAG_ask_pointer_of_tag(v)->Name())) return DISPLAY_ERR_name_exists;
            // Section views, break regions and views drawn through render
            // sets depend on objects that do not cross.
            const View* view = VIEW__view_of_tag(v);
            if (view->view_type != VIEW_type_sheet &&
                (SX_is_sxview(v) || view->view_type == VIEW_type_break_region || view->Extra("drafting.render_sets")))
                return DRAW_ERR_export_kind;
            plan->views.push_back(v);
            views.insert(v);
        }
    }
    // What belongs to the views, and what is seen on them.
    for (tag_t o : OM_ask_part_objects(plan->source)) {
        const TRX::OM::Object* obj = TAG_ask_pointer_of_tag(o);
        if (!obj || RM_ask_entity_state(o) == RM_state_condemned) continue;
        if (const auto* a = OM_cast<Annotation>(obj)) {
            if (!views.count(drawing_export_view_of(*a)) || !drawing_export_accepts(options, o)) continue;
            // Annotation that shows a tolerancing object crosses only while
            // unrestricted transfer is allowed.
            if (TOL_FEAT_is_owned_by_tf(o) && !TOL_FEAT_ask_allow_unrestricted_xfer()) continue;
            if (!a->embedded_symbols.empty()) return DRAW_ERR_export_kind;
            plan->annotations.push_back(o);
            continue;
        }
        const tag_t owner = VDE_ask_owning_view(o);
        if (!owner || !views.count(owner) || !drawing_export_accepts(options, o)) continue;
        if (!drawing_export_is_geometry(o)) return DRAW_ERR_export_kind;
        plan->geometry.push_back(o);
    }
    // The bodies: those the member views were computed from, and the extra
    // objects' bodies, each once, the part's own first.
    std::set<tag_t> own;
    std::vector<DrawingExportPlan::Body> placed;
    auto add_own = [&](tag_t body) {
        if (own.insert(body).second) plan->bodies.push_back({body, body, false, {}});
    };
    for (tag_t v : plan->views) {
        const View* view = VIEW__view_of_tag(v);
        if (view->view_type == VIEW_type_sheet) continue;
        for (size_t i = 0; i < view->sources.size(); ++i) {
            const View::Source& s = view->sources[i];
            if (!s.component) {
                if (s.body && TAG_ask_pointer_of_tag(s.body)) add_own(s.body);
                continue;
            }
            tag_t occ = DMV__source_object(v, static_cast<int>(i));
            if (!occ) return DRAW_ERR_export_kind;  // a component no longer loaded
            if (std::none_of(placed.begin(), placed.end(), [&](const DrawingExportPlan::Body& b) { return b.object == occ; })) {
                DrawingExportPlan::Body b{occ, OCC_ask_prototype_of_occ(occ), true, {}};
                std::copy(s.placement, s.placement + 12, b.placement);
                placed.push_back(b);
            }
        }
    }
    for (tag_t e : options.extra) {
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(e);
        if (!o || o->OwningPart() != plan->source) continue;
        const tag_t body = OM_cast<SolidBody>(o) ? e : TOPO_ask_body_of(e);
        if (body && drawing_export_accepts(options, body)) add_own(body);
    }
    // The part's own bodies in the part's order, as views list them.
    std::vector<DrawingExportPlan::Body> ordered;
    for (tag_t b : OM_ask_part_objects_of_class(plan->source, SolidBody::ThisClassId()))
        if (own.count(b)) ordered.push_back({b, b, false, {}});
    ordered.insert(ordered.end(), placed.begin(), placed.end());
    plan->bodies = std::move(ordered);
    return 0;
}

// The copy of a lasting reference; false when what it names did not cross.
bool drawing_export_ref(ANN_object_ref* r, const std::map<tag_t, tag_t>& made, const std::map<uint64_t, uint64_t>& pids) {
    if (r->by_name) {
        auto it = pids.find(r->ref.body_pid);
        if (it == pids.end()) return false;
        r->ref.body_pid = it->second;
        return true;
    }
    if (!r->tag) return true;
    auto it = made.find(r->tag);
    if (it == made.end()) return false;
    r->tag = it->second;
    return true;
}

tag_t drawing_export_tag(tag_t t, const std::map<tag_t, tag_t>& made) {
    auto it = made.find(t);
    return it == made.end() ? 0 : it->second;
}

void drawing_export_bodies(const DrawingExportPlan& plan, std::map<tag_t, tag_t>* made, std::map<uint64_t, uint64_t>* pids) {
    for (const DrawingExportPlan::Body& b : plan.bodies) {
        const auto* from = OM_cast<SolidBody>(TAG_ask_pointer_of_tag(b.prototype));
        if (!from) ERROR_raise(kDrawingExportFile, __LINE__, DRAW_ERR_export_kind, "body %u is gone", b.prototype);
        std::unique_ptr<SolidBody> copy = drawing_export_clone(*from);
        if (b.placed) copy->shape = KN::transformed(from->shape, b.placement).body;
        SolidBody* raw = copy.get();
        OM_add_object(std::move(copy), plan.target);
        (*made)[b.object] = raw->Tag();
        if (!b.placed) (*pids)[from->PersistentId()] = raw->PersistentId();
    }
}

// The drawings and their views; returns the pairs of source and copied views.
std::vector<std::pair<tag_t, tag_t>> drawing_export_views(const DrawingExportPlan& plan, std::map<tag_t, tag_t>* made) {
    std::vector<std::pair<tag_t, tag_t>> pairs;
    for (tag_t d : plan.drawings) {
        const auto* from = OM_cast<Drawing>(TAG_ask_pointer_of_tag(d));
        std::unique_ptr<Drawing> copy = drawing_export_clone(*from);
        Drawing* raw = copy.get();
        OM_add_object(std::move(copy), plan.target);
        (*made)[d] = raw->Tag();
    }
    for (tag_t v : plan.views) {
        const View* from = VIEW__view_of_tag(v);
        std::unique_ptr<View> copy = drawing_export_clone(*from);
        double rows[9];
        ES_ask_elements_of_matrix(from->matrix, rows);
        copy->matrix = CSYS__create_own_matrix(plan.target, rows);
        copy->drawing = drawing_export_tag(from->drawing, *made);
        // What names the source model stays behind: the view keeps where it
        // is, its scale and orientation as values.
        copy->lights.clear();
        copy->anchor = 0;
        copy->scale_exp = 0;
        copy->scale_exp_name.clear();
        copy->rot_plane = copy->rot_vector = 0;
        copy->sectioned.clear();
        copy->not_sectioned.clear();
        copy->selected.clear();
        copy->boundary_curves.clear();
        copy->boundary_segments.clear();
        copy->boundary_points.clear();
        copy->boundary_point_counts.clear();
        copy->boundary_smart = false;
        copy->bound_objects.clear();
        copy->sketch_ref = false;
        View* raw = copy.get();
        OM_add_object(std::move(copy), plan.target);
        (*made)[v] = raw->Tag();
        pairs.push_back({v, raw->Tag()});
    }
    // Parents among the copies; sources are the bodies' copies, current.
    for (const auto& [from_tag, to_tag] : pairs) {
        const View* from = VIEW__view_of_tag(from_tag);
        View* to = VIEW__view_of_tag(to_tag);
        to->parent = drawing_export_tag(from->parent, *made);
        for (size_t i = 0; i < to->sources.size(); ++i) {
            View::Source& s = to->sources[i];
            const tag_t source = s.component ? DMV__source_object(from_tag, static_cast<int>(i)) : s.body;
            const auto* body = OM_cast<SolidBody>(TAG_ask_pointer_of_tag(drawing_export_tag(source, *made)));
            if (!body) ERROR_raise(kDrawingExportFile, __LINE__, DRAW_ERR_export_kind, "a body of view %u did not cross", from_tag);
            s = View::Source{};
            s.body = body->Tag();
            s.version = body->geometry_version;
            s.whole = from->sources[i].whole;
        }
    }
    return pairs;
}

void drawing_export_geometry(const DrawingExportPlan& plan, std::map<tag_t, tag_t>* made) {
    for (tag_t g : plan.geometry) {
        const TRX::OM::Object* from = TAG_ask_pointer_of_tag(g);
        std::unique_ptr<TRX::OM::Object> copy = drawing_export_clone(*from);
        if (auto* arc = OM_cast<TRX::CURVE::Arc>(copy.get())) {
            double rows[9];
            ES_ask_elements_of_matrix(arc->matrix, rows);
            arc->matrix = ES_create_matrix_in_part(plan.target, rows, 3);
        }
        const tag_t t = OM_add_object(std::move(copy), plan.target);
        (*made)[g] = t;
        ES_VDG_make_dependent(t, drawing_export_tag(VDE_ask_owning_view(g), *made));
    }
}

// First every annotation's copy, then their references: an annotation may
// name another that crosses after it.
void drawing_export_annotations(const DrawingExportPlan& plan, std::map<tag_t, tag_t>* made_copies,
                                const std::map<uint64_t, uint64_t>& pids) {
    for (tag_t t : plan.annotations) {
        const auto* from = OM_cast<Annotation>(TAG_ask_pointer_of_tag(t));
        std::unique_ptr<Annotation> copy = drawing_export_clone(*from);
        double rows[9];
        ES_ask_elements_of_matrix(from->matrix, rows);
        copy->matrix = ES_create_matrix_in_part(plan.target, rows, 3);
        (*made_copies)[t] = OM_add_object(std::move(copy), plan.target);
    }
    const std::map<tag_t, tag_t>& made = *made_copies;
    for (tag_t t : plan.annotations) {
        auto* copy = OM_cast<Annotation>(TAG_ask_pointer_of_tag(made.at(t)));
        OM_note_modify(copy);
        drawing_export_ref(&copy->view, made, pids);
        bool whole = true;
        for (ANN_association& a : copy->associations) {
            whole &= drawing_export_ref(&a.object, made, pids) && drawing_export_ref(&a.object2, made, pids) &&
                     drawing_export_ref(&a.view, made, pids);
            a.data.object = drawing_export_tag(a.data.object, made);
            a.data.object2 = drawing_export_tag(a.data.object2, made);
            a.data.view = drawing_export_tag(a.data.view, made);
        }
        for (ANN_object_ref& r : copy->associativity_objects) whole &= drawing_export_ref(&r, made, pids);
        for (ANN_object_ref& r : copy->dependencies) whole &= drawing_export_ref(&r, made, pids);
        for (ANNOT_associativity_s& a : copy->associativities) {
            a.words[0] = static_cast<int>(drawing_export_tag(static_cast<tag_t>(a.words[0]), made));
            a.words[3] = static_cast<int>(drawing_export_tag(static_cast<tag_t>(a.words[3]), made));
            a.words[4] = static_cast<int>(drawing_export_tag(static_cast<tag_t>(a.words[4]), made));
        }
        whole &= drawing_export_ref(&copy->origin_assoc.object, made, pids) && drawing_export_ref(&copy->origin_assoc.view, made, pids);
        if (!drawing_export_ref(&copy->controlling, made, pids)) copy->controlling = ANN_object_ref{};
        // A custom symbol keeps its drawn pieces; its sources stay behind.
        if (copy->custom) {
            auto custom = std::make_shared<ANN_custom_symbol>(*copy->custom);
            custom->objects.clear();
            custom->base = ANN_object_ref{};
            custom->entry_objects.clear();
            for (ANN_custom_text& text : custom->texts) text.note = ANN_object_ref{};
            copy->custom = custom;
        }
        // What did not cross leaves the copy with its shape, retained.
        if (!whole) {
            copy->associations.clear();
            copy->associativities.clear();
            copy->associativity_objects.clear();
            copy->dependencies.clear();
            copy->origin_assoc = ANN_origin_assoc{};
            copy->retained = true;
        }
    }
}

// Bodies of the target a copied member view was not computed from, and
// the target's components, are erased in it.
void drawing_export_erase_others(const DrawingExportPlan& plan, const std::vector<std::pair<tag_t, tag_t>>& pairs) {
    std::vector<tag_t> components;
    if (tag_t root = ASSY_ask_root_occurrence(plan.target)) {
        int n = 0;
        tag_t* children = OCC_ask_children_of_part_occ(root, 1, &n);
        for (int i = 0; i < n; ++i)
            if (tag_t instance = OCC_ask_instance_of_part_occ(children[i])) components.push_back(instance);
        SM_free(children);
    }
    const std::vector<tag_t> bodies = OM_ask_part_objects_of_class(plan.target, SolidBody::ThisClassId());
    for (const auto& entry : pairs) {
        const View* view = VIEW__view_of_tag(entry.second);
        if (view->view_type == VIEW_type_sheet) continue;
        std::set<tag_t> shown;
        for (const View::Source& s : view->sources) shown.insert(s.body);
        for (tag_t b : bodies)
            if (!shown.count(b)) ES_VDE_erase_entire(b, 0, entry.second, nullptr);
        for (tag_t c : components) ES_VDE_erase_entire(c, 0, entry.second, nullptr);
    }
}

}  // namespace

int DMV_export_drawings(int count, const tag_t* drawings, tag_t target, const DMV_export_options_s& options) {
    if (count < 0 || (count > 0 && !drawings)) return DISPLAY_ERR_not_a_drawing;
    DrawingExportPlan plan;
    if (int code = drawing_export_plan(count, drawings, target, options, &plan)) return code;
    if (plan.drawings.empty()) return 0;
    HOST__check_fault("DMV_export_drawings");
    return UNDO_run_all_or_nothing([&] {
        std::map<tag_t, tag_t> made;
        std::map<uint64_t, uint64_t> pids;
        drawing_export_bodies(plan, &made, &pids);
        const std::vector<std::pair<tag_t, tag_t>> pairs = drawing_export_views(plan, &made);
        // The bodies' looks in the exported views.
        for (const DrawingExportPlan::Body& b : plan.bodies) ES_VDE_copy_records(b.object, made[b.object], pairs);
        drawing_export_geometry(plan, &made);
        for (const auto& entry : pairs) {
            View* to = VIEW__view_of_tag(entry.second);
            for (tag_t& c : to->extracted_curves)
                if (!(c = drawing_export_tag(c, made)))
                    ERROR_raise(kDrawingExportFile, __LINE__, DRAW_ERR_export_kind, "an extracted curve did not cross");
        }
        for (tag_t g : plan.geometry) ES_VDE_copy_records(g, made[g], pairs);
        drawing_export_annotations(plan, &made, pids);
        drawing_export_erase_others(plan, pairs);
        HOST__check_fault("DMV_export_drawings copy");
        return 0;
    });
}
