// Annotation origins (include/zy_drf_origin.h): reading and moving the
// origin, its association, the two numbered routines with a status, and
// the transfer of an annotation to a drawing.  The layer's origins are
// host/annot/origin.h.
#include <cmath>
#include <cstring>

#include "host/annot/annot.h"
#include "host/annot/annot_assoc.h"
#include "host/annot/origin.h"
#include "host/curve/curve.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/drafting/view_label.h"
#include "host/rm/rm.h"
#include "host/update/update.h"
#include "zy_drf_internal.h"
#include "zy_drf_origin.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"

namespace {

constexpr int kOriginHostOwn = 1175456;

const TRX::ANNOT::Annotation* origin_annotation(tag_t t) {
    return t ? OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(t)) : nullptr;
}

bool origin_finite(const double* p) { return p && std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// Whether the origin may be moved or associated: an annotation, not
// retained, not a crosshatch.
bool origin_movable(tag_t annotation) {
    const TRX::ANNOT::Annotation* a = origin_annotation(annotation);
    return a && !a->retained && !(a->type == ANN_drafting_type && a->subtype == ANN_subtype_crosshatch);
}

// Moves the origin and brings the annotation up to date; false when it
// cannot be moved.
bool origin_move(tag_t annotation, const double origin[3]) {
    if (!origin_movable(annotation)) return false;
    ANN_ORIGIN_move(annotation, origin);
    ANNOT_log_for_update(annotation);
    UPDATE_log_entity_to_update(annotation);
    UPDATE_do_update();
    return true;
}

// The public origin types of the host's: host 1 is 2, 2 is 1, 3 is 4, 4
// is 3; 5, 6, 7 the same; anything else 0.
int origin_public_type(int host) {
    switch (host) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    case 5:
    case 6:
    case 7: return host;
    default: return 0;
    }
}

bool origin_is_annotation_of(tag_t other, tag_t annotation) {
    const TRX::ANNOT::Annotation* o = origin_annotation(other);
    return o && o->OwningPart() == origin_annotation(annotation)->OwningPart();
}

bool origin_is_point(tag_t t) { return t && RM_is_object(t) && OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(t)); }

bool origin_view_ok(tag_t view) { return view == 0 || (RM_is_object(view) && RM_ask_entity_type(view) == VIEW_entity_type); }

// The objects of the record as its type needs them.
bool origin_record_ok(tag_t annotation, const ZY_DRF_assoc_origin_s& r) {
    switch (r.origin_type) {
    case 1: return r.view && RM_is_object(r.view) && VIEW_is_drafting_member(r.view);
    case 2:
        return origin_view_ok(r.geometry_view) && r.geometry_object && RM_is_object(r.geometry_object) &&
               (origin_is_point(r.geometry_object) || CURVE_has_kernel_curve(r.geometry_object));
    case 3: return origin_is_annotation_of(r.text_object_1, annotation);
    case 4: return origin_is_annotation_of(r.text_object_2, annotation);
    case 6: return origin_view_ok(r.point_view) && origin_is_point(r.point_object);
    case 7:
        return origin_is_annotation_of(r.offset_object, annotation) && std::isfinite(r.offset_1) &&
               std::isfinite(r.offset_2);
    default: return true;
    }
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_origin(zy_tag_t annotation, double origin[3]) {
    ZY_TRACE("ZY_DRF_ask_origin");
    ZY_CHECK_ARG(origin_annotation(annotation) != nullptr, 1);
    ZY_CHECK_ARG(origin != nullptr, 2);
    const TRX::ANNOT::Annotation* a = origin_annotation(annotation);
    std::memcpy(origin, a->origin, sizeof a->origin);
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_set_origin(zy_tag_t annotation, double origin[3]) {
    ZY_TRACE("ZY_DRF_set_origin");
    ZY_CHECK_ARG(origin_movable(annotation), 1);
    ZY_CHECK_ARG(origin_finite(origin), 2);
    ZY_TRY {
        origin_move(annotation, origin);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_associative_origin(zy_tag_t annotation,
                                                               ZY_DRF_assoc_origin_s** assoc_origin, double origin[3]) {
    ZY_TRACE("ZY_DRF_ask_associative_origin");
    ZY_CHECK_ARG(origin_annotation(annotation) != nullptr, 1);
    ZY_CHECK_ARG(assoc_origin != nullptr, 2);
    *assoc_origin = nullptr;
    ZY_CHECK_ARG(origin != nullptr, 3);
    ZY_TRY {
        ANN_ORIGIN_data_s host{};
        ANN_ORIGIN_ask_associative_origin_data(annotation, &host);
        auto* r = zy::drf::alloc_zeroed<ZY_DRF_assoc_origin_s>(1);
        r->origin_type = origin_public_type(host.type);
        switch (r->origin_type) {
        case 1: r->view = host.view; break;
        case 2:
            r->geometry_view = host.view;
            r->geometry_object = host.object;
            break;
        case 3:
            r->text_object_1 = host.object;
            r->text_position_1 = host.position;
            break;
        case 4:
            r->text_object_2 = host.object;
            r->text_position_2 = host.position;
            break;
        case 6:
            r->point_view = host.view;
            r->point_object = host.object;
            break;
        case 7:
            r->offset_object = host.object;
            r->offset_position = host.position;
            r->offset_1 = host.offset[0];
            r->offset_2 = host.offset[1];
            break;
        default: break;
        }
        *assoc_origin = r;
        std::memcpy(origin, origin_annotation(annotation)->origin, 3 * sizeof(double));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_has_associative_origin(zy_tag_t annotation, bool* has_assoc) {
    ZY_TRACE("ZY_DRF_has_associative_origin");
    ZY_CHECK_ARG(origin_annotation(annotation) != nullptr, 1);
    ZY_CHECK_ARG(has_assoc != nullptr, 2);
    ZY_TRY {
        *has_assoc = ANN_ORIGIN_is_associative(annotation);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_set_associative_origin(zy_tag_t annotation, ZY_DRF_assoc_origin_s* assoc_origin,
                                                               double origin[3]) {
    ZY_TRACE("ZY_DRF_set_associative_origin");
    ZY_CHECK_ARG(origin_movable(annotation), 1);
    ZY_CHECK_ARG(assoc_origin != nullptr, 2);
    const int type = assoc_origin->origin_type;
    if (type == 5) return kOriginHostOwn;
    ZY_CHECK_ARG(type >= 0 && type <= 7, 2);
    ZY_CHECK_ARG(type >= 6 || origin_finite(origin), 3);
    ZY_TRY {
        ZY_CHECK_ARG(origin_record_ok(annotation, *assoc_origin), 2);
        const ZY_DRF_assoc_origin_s& r = *assoc_origin;
        try {
            switch (type) {
            case 0: ANN_ORIGIN_drop_association(annotation); break;
            case 1: ANN_ORIGIN_relate_to_view(annotation, r.view); break;
            case 2: ANN_ORIGIN_relate_to_geometry_point(annotation, r.geometry_object, r.geometry_view); break;
            case 3: ANN_ORIGIN_align_with_text(annotation, r.text_object_1, r.text_position_1, 1, true); break;
            case 4: ANN_ORIGIN_align_with_text(annotation, r.text_object_2, r.text_position_2, 0, true); break;
            case 6: ANN_ORIGIN_associate_to_point(annotation, r.point_object, r.point_view, true); break;
            case 7:
                ANN_ORIGIN_align_at_an_offset(annotation, r.offset_object, r.offset_position, r.offset_1, r.offset_2,
                                              true);
                break;
            }
        } catch (const TRX::Error::Exception& e) {
            // An association the annotation cannot take: the record.
            if (e.askCode() == ERROR_bad_argument_code) return zy::arg_code(2);
            throw;
        }
        if (type <= 4) ANN_ORIGIN_move(annotation, origin);
        // A point on a curve is taken where the origin now lies.
        if (type == 2) ANN_ORIGIN_relate_to_geometry_point(annotation, r.geometry_object, r.geometry_view);
        ANNOT_log_for_update(annotation);
        UPDATE_log_entity_to_update(annotation);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) void zy5552(zy_tag_t* annotation, double origin[3], int* status) {
    ZY_LEGACY_VOID(zy5552, traced, no_init_test, no_handler, not_retiring) {
        if (!status) return;
        *status = annotation && ZY_DRF_ask_origin(*annotation, origin) == 0 ? 1 : 2;
    } ZY_LEGACY_END;
}

ZY_API(cp) void zy5553(zy_tag_t* annotation, double origin[3], int* status) {
    ZY_LEGACY_VOID(zy5553, traced, no_init_test, no_handler, not_retiring) {
        if (!status) return;
        *status = annotation && origin_finite(origin) && origin_move(*annotation, origin) ? 1 : 2;
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_transfer_to_drawing(zy_tag_t annotation, zy_tag_t view, zy_tag_t drawing,
                                                            zy_logical_t flag) {
    ZY_TRACE("ZY_DRF_transfer_to_drawing");
    int recorded = 0;
    if (!origin_annotation(annotation)) recorded = zy::arg_code(1);
    const bool view_ok = view && RM_is_object(view) && RM_ask_entity_type(view) == VIEW_entity_type &&
                         (VIEW_is_drafting_member(view) || VIEW_ask_type(view) == VIEW_type_sheet);
    if (!view_ok) recorded = zy::arg_code(2);
    ZY_CHECK_ARG(drawing && RM_is_object(drawing) && RM_ask_entity_type(drawing) == DRAWING_entity_type, 3);
    if (recorded) return recorded;
    ZY_TRY {
        try {
            ANN_transfer_annotation_to_drawing(annotation, view, drawing, flag != 0);
        } catch (const TRX::Error::Exception& e) {
            // A view of another drawing.
            if (e.askCode() == ERROR_bad_argument_code) return zy::arg_code(2);
            throw;
        }
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}
