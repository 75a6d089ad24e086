// Annotation origins and their associations (origin.h).
#include "host/annot/origin.h"

#include <cmath>
#include <memory>

#include "host/annot/annot_assoc.h"
#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/drafting/view_label.h"
#include "host/error/error.h"
#include "host/kernel/curves.h"
#include "host/update/update.h"

using TRX::ANNOT::Annotation;

namespace {

// The longest chain of annotations aligned with one another that is
// walked when a new alignment is checked for a cycle.
constexpr int kOriginMaxChain = 1024;

[[noreturn]] void origin_raise(int line, const char* message) {
    ERROR_raise("origin", line, ERROR_bad_argument_code, "%s", message);
}

Annotation* origin_annotation(tag_t t) {
    Annotation* a = OM_cast<Annotation>(t ? TAG_ask_pointer_of_tag(t) : nullptr);
    if (!a) ERROR_raise("origin", __LINE__, ANN_ERR_not_an_annotation, "tag %u is not an annotation", t);
    return a;
}

bool origin_is_point(tag_t t) { return t && OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(t)) != nullptr; }

bool origin_same_part(tag_t object, const Annotation& a) {
    const TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    return o && o->OwningPart() == a.OwningPart();
}

void origin_check_view(tag_t view) {
    if (view && !VIEW__view_of_tag(view)) origin_raise(__LINE__, "not a view");
}

// The point a point or curve shows, mapped onto the sheet when `view` is
// a member view.
void origin_place(tag_t view, const double model[3], double out[3]) {
    if (view && VIEW_is_drafting_member(view)) {
        double sheet[2];
        MAP_model_to_drawing(view, model, sheet);
        out[0] = sheet[0];
        out[1] = sheet[1];
        out[2] = 0;
        return;
    }
    for (int k = 0; k < 3; ++k) out[k] = model[k];
}

// Whether making `annotation` follow `other` would make it follow itself.
void origin_check_cycle(tag_t annotation, tag_t other) {
    tag_t at = other;
    for (int step = 0; step < kOriginMaxChain && at; ++step) {
        if (at == annotation) origin_raise(__LINE__, "the annotation would follow itself");
        const Annotation* a = OM_cast<Annotation>(TAG_ask_pointer_of_tag(at));
        if (!a) return;
        const ANN_origin_assoc& o = a->origin_assoc;
        if (o.type != ANN_ORIGIN_text_vertical && o.type != ANN_ORIGIN_text_horizontal && o.type != ANN_ORIGIN_offset)
            return;
        at = ANN_resolve_ref(a->OwningPart(), o.object);
    }
}

void origin_set(tag_t annotation, const ANN_origin_assoc& assoc) {
    Annotation* a = origin_annotation(annotation);
    OM_note_modify(a);
    a->origin_assoc = assoc;
    ANNOT_index_origin(annotation);
}

tag_t origin_other(tag_t annotation, tag_t other) {
    const Annotation* a = origin_annotation(annotation);
    if (!OM_cast<Annotation>(other ? TAG_ask_pointer_of_tag(other) : nullptr) || !origin_same_part(other, *a))
        origin_raise(__LINE__, "not an annotation of the part");
    origin_check_cycle(annotation, other);
    return other;
}

}  // namespace

void ANN_ORIGIN_ask_associative_origin_data(tag_t annotation, ANN_ORIGIN_data_s* data) {
    const Annotation* a = origin_annotation(annotation);
    const ANN_origin_assoc& o = a->origin_assoc;
    data->type = o.type;
    data->object = o.type ? ANN_resolve_ref(a->OwningPart(), o.object) : 0;
    data->view = o.type ? ANN_resolve_ref(a->OwningPart(), o.view) : 0;
    data->position = o.position;
    data->offset[0] = o.offset[0];
    data->offset[1] = o.offset[1];
}

bool ANN_ORIGIN_is_associative(tag_t annotation) { return origin_annotation(annotation)->origin_assoc.type != 0; }

void ANN_ORIGIN_drop_association(tag_t annotation) {
    HOST__check_fault("ANN_ORIGIN_drop_association");
    Annotation* a = origin_annotation(annotation);
    if (a->origin_assoc.type == ANN_ORIGIN_view) {
        const tag_t view = ANN_resolve_ref(a->OwningPart(), a->origin_assoc.view);
        if (view && a->type == ANN_drafting_type && a->subtype == 1) ANN_NOTE_detach_from_view(annotation);
    }
    origin_set(annotation, ANN_origin_assoc());
}

void ANN_ORIGIN_relate_to_geometry_point(tag_t annotation, tag_t object, tag_t view) {
    HOST__check_fault("ANN_ORIGIN_relate_to_geometry_point");
    const Annotation* a = origin_annotation(annotation);
    if (!origin_same_part(object, *a) || (!origin_is_point(object) && !CURVE_has_kernel_curve(object)))
        origin_raise(__LINE__, "not a point or curve of the part");
    origin_check_view(view);
    ANN_origin_assoc o;
    o.type = ANN_ORIGIN_geometry_point;
    o.object = ANN_make_ref(object);
    o.view = ANN_make_ref(view);
    if (!origin_is_point(object)) {
        // Where on the curve: the point nearest the origin, as a fraction.
        const KN::Curve c = CURVE_ask_kernel_curve(object);
        const KN::Range r = KN::ask_range(c);
        const KN::Closest near = KN::closest_point(c, a->origin);
        const double span = r.end - r.start;
        o.offset[0] = span > 0 ? (near.parameter - r.start) / span : 0.0;
    }
    origin_set(annotation, o);
}

void ANN_ORIGIN__record_view(tag_t annotation, tag_t view) {
    ANN_origin_assoc o;
    o.type = ANN_ORIGIN_view;
    o.object = ANN_make_ref(view);
    o.view = ANN_make_ref(view);
    origin_set(annotation, o);
}

void ANN_ORIGIN_align_with_text(tag_t annotation, tag_t other, int position, int direction, bool follow) {
    HOST__check_fault("ANN_ORIGIN_align_with_text");
    ANN_origin_assoc o;
    o.type = direction == 0 ? ANN_ORIGIN_text_vertical : ANN_ORIGIN_text_horizontal;
    o.object = ANN_make_ref(origin_other(annotation, other));
    o.position = position;
    origin_set(annotation, o);
    if (follow) ANN_ORIGIN_follow(annotation);
}

void ANN_ORIGIN_associate_to_point(tag_t annotation, tag_t point, tag_t view, bool follow) {
    HOST__check_fault("ANN_ORIGIN_associate_to_point");
    if (!origin_is_point(point) || !origin_same_part(point, *origin_annotation(annotation)))
        origin_raise(__LINE__, "not a point of the part");
    origin_check_view(view);
    ANN_origin_assoc o;
    o.type = ANN_ORIGIN_point;
    o.object = ANN_make_ref(point);
    o.view = ANN_make_ref(view);
    origin_set(annotation, o);
    if (follow) ANN_ORIGIN_follow(annotation);
}

void ANN_ORIGIN_align_at_an_offset(tag_t annotation, tag_t other, int position, double offset_1, double offset_2,
                                   bool follow) {
    HOST__check_fault("ANN_ORIGIN_align_at_an_offset");
    if (!std::isfinite(offset_1) || !std::isfinite(offset_2)) origin_raise(__LINE__, "offsets not finite");
    ANN_origin_assoc o;
    o.type = ANN_ORIGIN_offset;
    o.object = ANN_make_ref(origin_other(annotation, other));
    o.position = position;
    o.offset[0] = offset_1;
    o.offset[1] = offset_2;
    origin_set(annotation, o);
    if (follow) ANN_ORIGIN_follow(annotation);
}

void ANN_ORIGIN_move(tag_t annotation, const double origin[3]) {
    HOST__check_fault("ANN_ORIGIN_move");
    Annotation* a = origin_annotation(annotation);
    if (!std::isfinite(origin[0]) || !std::isfinite(origin[1]) || !std::isfinite(origin[2]))
        origin_raise(__LINE__, "origin not finite");
    double d[3];
    for (int k = 0; k < 3; ++k) d[k] = origin[k] - a->origin[k];
    if (d[0] == 0 && d[1] == 0 && d[2] == 0) return;
    OM_note_modify(a);
    for (int k = 0; k < 3; ++k) a->origin[k] = origin[k];
    if (a->type != ANN_drafting_type) return;
    for (ANN_line_block& b : a->lines)
        for (int k = 0; k < 6; ++k) b.segment[k] += d[k % 3];
    for (ANN_arc_block& b : a->arcs)
        for (int k = 0; k < 3; ++k) b.center[k] += d[k];
    for (size_t i = 0; i < a->leaders.size(); ++i) {
        auto& pts = a->leaders[i].points;
        // A leader's end on an object stays there (it follows the object).
        const bool followed = i < a->associativities.size() && a->associativities[i].words[1] != 0;
        const size_t moved = followed && !pts.empty() ? pts.size() - 1 : pts.size();
        for (size_t k = 0; k < moved; ++k)
            for (int j = 0; j < 3; ++j) pts[k][j] += d[j];
    }
}

bool ANN_ORIGIN_follow(tag_t annotation) {
    Annotation* a = origin_annotation(annotation);
    const ANN_origin_assoc o = a->origin_assoc;
    if (o.type == ANN_ORIGIN_none || o.type == ANN_ORIGIN_view || o.type == ANN_ORIGIN_host_own) return true;
    const tag_t object = ANN_resolve_ref(a->OwningPart(), o.object);
    if (!object || !TAG_ask_pointer_of_tag(object)) return false;
    const tag_t view = ANN_resolve_ref(a->OwningPart(), o.view);
    double p[3] = {a->origin[0], a->origin[1], a->origin[2]};
    switch (o.type) {
    case ANN_ORIGIN_geometry_point:
    case ANN_ORIGIN_point: {
        double model[3];
        if (origin_is_point(object)) {
            ES_ask_coordinates_of_point(object, model);
        } else if (CURVE_has_kernel_curve(object)) {
            const KN::Curve c = CURVE_ask_kernel_curve(object);
            const KN::Range r = KN::ask_range(c);
            KN::evaluate(c, r.start + o.offset[0] * (r.end - r.start), 0, model);
        } else {
            return false;
        }
        origin_place(view, model, p);
        break;
    }
    case ANN_ORIGIN_text_vertical:
    case ANN_ORIGIN_text_horizontal:
    case ANN_ORIGIN_offset: {
        const Annotation* other = OM_cast<Annotation>(TAG_ask_pointer_of_tag(object));
        if (!other) return false;
        if (o.type == ANN_ORIGIN_text_vertical) p[0] = other->origin[0];
        if (o.type == ANN_ORIGIN_text_horizontal) p[1] = other->origin[1];
        if (o.type == ANN_ORIGIN_offset) {
            p[0] = other->origin[0] + o.offset[0];
            p[1] = other->origin[1] + o.offset[1];
            p[2] = other->origin[2];
        }
        break;
    }
    default:
        return true;
    }
    ANN_ORIGIN_move(annotation, p);
    return true;
}

void ANN_transfer_annotation_to_drawing(tag_t annotation, tag_t view, tag_t drawing, bool flag) {
    HOST__check_fault("ANN_transfer_annotation_to_drawing");
    (void)flag;  // the stand-in has no use for it
    Annotation* a = origin_annotation(annotation);
    const tag_t sheet = DWG_ask_drawing_view(drawing);
    const bool member = VIEW_is_drafting_member(view);
    if (member && DMV_ask_drawing_of_view(view) != drawing) origin_raise(__LINE__, "the view is not on the drawing");
    if (!member && view != sheet) origin_raise(__LINE__, "the sheet is not the drawing's");
    double p[3];
    origin_place(member ? view : 0, a->origin, p);
    if (!member) p[2] = 0;
    ANN_ORIGIN_move(annotation, p);
    OM_note_modify(a);
    a->view = ANN_make_ref(sheet);
    if (member) ANN_ORIGIN_relate_to_view(annotation, view);
    ANNOT_log_for_update(annotation);
}
