// Wrap and unwrap curves: the record copied into the host's data and back,
// the feature's creation and edit, its outputs and their parents
// (zy_curve_feat.h, "Wrap and unwrap curves").
#include <cstring>
#include <string>
#include <vector>

#include "host/curve/wrap_curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_curve_feat.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"

namespace {

constexpr int kWrapOtherKind = 1105005;  // the edited feature is not a wrap curve feature
constexpr int kWrapMaxObjects = 1 << 20;

// Runs `body` under an unnamed visible mark: deleted on success; on a
// failure, a host exception's included, the model goes back to it and the
// mark stays.
template <class F>
int wrap_under_mark(F body) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    if (error) return error;
    int rc = 0;
    try {
        rc = body();
    } catch (const std::exception& e) {
        rc = zy::handle_exception(e, "zy_curve_wrap", __LINE__, 3);
    }
    if (rc) {
        UNDO_QV_undo_to_mark(mark, nullptr);
        return rc;
    }
    UNDO_QV_delete_mark(mark, nullptr);
    return 0;
}

// The caller's list of `n` tags (n within bounds, the array present).
bool wrap_list(int n, const zy_tag_t* tags, std::vector<tag_t>* out) {
    if (n < 0 || n > kWrapMaxObjects || (n > 0 && !tags)) return false;
    out->assign(tags, tags + n);
    return true;
}

// Create (feature 0) and edit.
int wrap_create_or_edit(const ZY_CURVE_wrap_data_t& in, tag_t feature, zy_tag_t* made) {
    if (feature && !WRAP_frec_is_a_wrap(feature)) return kWrapOtherKind;
    WRAP_data_s d;
    d.option = in.wrap_option;
    d.n_faces = in.num_faces;
    d.n_curves = in.num_curves;
    if (!wrap_list(in.num_faces, in.faces, &d.faces)) return WRAP_ERR_not_face;
    if (!wrap_list(in.num_curves, in.curves, &d.curves)) return WRAP_ERR_not_curve;
    d.plane = in.plane;
    // A datum plane's feature stands for its plane.
    if (const FEAT_record* f = in.plane ? CM_ask_object_of_eid(in.plane) : nullptr)
        if (const tag_t p = DATUM_ask_datum_of_frec(*f)) d.plane = p;
    // The host's field holds 132 characters: a longer text is cut.
    if (in.text) d.text.assign(in.text, strnlen(in.text, WRAP_text_bytes - 1));
    d.distance_tolerance = in.distance_tolerance;
    d.angle_tolerance = in.angle_tolerance;
    d.feature = feature;
    const tag_t part = feature ? CM_ask_object_of_eid(feature)->OwningPart() : CONTEXT_ask_work_part();
    if (const int rc = WRAP_validate_input(d, part)) return rc;
    if (!feature) {
        if (const int rc = WRAP_create_frec(&d)) return rc;
        *made = d.feature;
        return 0;
    }
    return WRAP_update_frec(d);
}

zy_tag_t* wrap_copy_tags(const std::vector<tag_t>& tags) {
    if (tags.empty()) return nullptr;
    zy::HostArray<zy_tag_t> out(tags.size());
    for (size_t i = 0; i < tags.size(); ++i) out[i] = tags[i];
    return out.release();
}

}  // namespace

ZY_API(cpe) int ZY_CURVE_create_wrap_object(ZY_CURVE_wrap_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_CURVE_create_wrap_object");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
        return wrap_under_mark([&] { return wrap_create_or_edit(*data, 0, feature); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_wrap_object(ZY_CURVE_wrap_data_p_t data, zy_tag_t feature) {
    ZY_TRACE("ZY_CURVE_edit_wrap_object");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_TRY {
        if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
        if (!feature) return kWrapOtherKind;
        zy_tag_t unused = NULL_TAG;
        return wrap_under_mark([&] { return wrap_create_or_edit(*data, feature, &unused); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_wrap_parms(zy_tag_t feature, ZY_CURVE_wrap_data_p_t data) {
    ZY_TRACE("ZY_CURVE_ask_wrap_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        return wrap_under_mark([&] {
            if (!WRAP_frec_is_a_wrap(feature)) return WRAP_ERR_not_wrap;
            WRAP_data_s d;
            if (const int rc = WRAP_read_frec(feature, &d)) return rc;
            data->wrap_option = d.option;
            data->num_faces = static_cast<int>(d.faces.size());
            data->faces = wrap_copy_tags(d.faces);
            data->plane = d.plane;
            data->num_curves = static_cast<int>(d.curves.size());
            data->curves = wrap_copy_tags(d.curves);
            data->text = static_cast<char*>(SM_alloc(d.text.size() + 1));
            std::memcpy(data->text, d.text.c_str(), d.text.size() + 1);
            data->distance_tolerance = d.distance_tolerance;
            data->angle_tolerance = d.angle_tolerance;
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_free_wrap_parms(ZY_CURVE_wrap_data_p_t data) {
    ZY_TRACE("ZY_CURVE_free_wrap_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_TRY {
        return wrap_under_mark([&] {
            if (data->faces) SM_free(data->faces);
            if (data->curves) SM_free(data->curves);
            if (data->text) SM_free(data->text);
            data->faces = nullptr;
            data->curves = nullptr;
            data->text = nullptr;
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_wrap_curves(zy_tag_t feature, int* count, zy_tag_t** curves) {
    ZY_TRACE("ZY_CURVE_ask_wrap_curves");
    if (count) *count = 0;
    if (curves) *curves = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(curves != nullptr, 3);
    ZY_TRY {
        if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
        return wrap_under_mark([&] {
            if (!WRAP_frec_is_a_wrap(feature)) return WRAP_ERR_not_wrap;
            std::vector<tag_t> made;
            if (const int rc = WRAP_ask_output_curves(feature, &made)) return rc;
            *curves = wrap_copy_tags(made);
            *count = static_cast<int>(made.size());
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_wrap_curve_parents(zy_tag_t curve, zy_tag_t* face, zy_tag_t* plane, zy_tag_t* from,
                                                zy_tag_t* feature) {
    ZY_TRACE("ZY_CURVE_ask_wrap_curve_parents");
    for (zy_tag_t* t : {face, plane, from, feature})
        if (t) *t = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(face != nullptr, 2);
    ZY_CHECK_ARG(plane != nullptr, 3);
    ZY_CHECK_ARG(from != nullptr, 4);
    ZY_CHECK_ARG(feature != nullptr, 5);
    ZY_TRY {
        if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
        return wrap_under_mark([&] {
            tag_t a = 0, b = 0, c = 0, f = 0;
            const int rc = WRAP_ask_wrap_curve_parents(curve, &a, &b, &c, &f);
            *feature = f;
            if (rc) return rc;
            *face = a;
            *plane = b;
            *from = c;
            return 0;
        });
    }
    ZY_CATCH;
}
