// Styled corners: initialise, create, ask and edit.  The record goes into
// the host's styled-corner data through one conversion (its faces into a
// face collector of single faces) and comes back through another; create
// and edit check it against the same rules.  The family has no
// initialisation check; its exports catch host exceptions at their edge
// and return the exception's code.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/feat/spf3.h"
#include "host/feat/srfc.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/undo/under_mark.h"
#include "zy_frame.h"
#include "zy_modl_list.h"
#include "zy_modl_stycorner.h"
#include "zy_modl_suppress.h"

namespace {

constexpr int kStycornerBad = 1;
constexpr int kStycornerRule = ZY_MODL_ERR_STYCORNER_RECORD;
constexpr double kStycornerLeast = 1e-10;

bool zy_stycorner_within(double v, double lo, double hi) { return v >= lo && v <= hi; }

// The rules of the record: 0 or 875179.
int zy_stycorner_validate(const ZY_MODL_stycorner_data_t& r) {
    for (int k = 0; k < 3; ++k) {
        if (!r.corner_objects[k] || !STYCORNER_is_corner_edge(r.corner_objects[k])) return kStycornerRule;
        for (int j = 0; j < k; ++j)
            if (r.corner_objects[j] == r.corner_objects[k]) return kStycornerRule;
    }
    if (r.num_faces < 1 || !r.faces) return kStycornerRule;
    for (int i = 0; i < r.num_faces; ++i)
        if (!r.faces[i]) return kStycornerRule;
    if (!zy_stycorner_within(r.value1, 0, 1) || !zy_stycorner_within(r.value2, 0, 1)) return kStycornerRule;
    for (int o : r.side_options)
        if (o < 0 || o > 3) return kStycornerRule;
    if (r.corner_option < 0 || r.corner_option > 4) return kStycornerRule;
    for (const ZY_MODL_stycorner_side_t& s : r.sides)
        if (s.mode < 0 || s.mode > 2) return kStycornerRule;
    if (!(r.distance_tolerance >= kStycornerLeast) || !std::isfinite(r.distance_tolerance) ||
        !(r.angle_tolerance >= kStycornerLeast) || !std::isfinite(r.angle_tolerance))
        return kStycornerRule;
    return 0;
}

// The record as host data, the face collector made: 0 or 1 (no faces, or
// faces the collector cannot take).
int zy_stycorner_convert(const ZY_MODL_stycorner_data_t& r, STYCORNER_data_t* d) {
    *d = STYCORNER_data_t();
    for (int k = 0; k < 3; ++k) d->objects[k] = {r.corner_objects[k], k, false};
    d->value1 = r.value1;
    d->value2 = r.value2;
    d->int_option1 = r.int_option1;
    d->int_option2 = r.int_option2;
    if (r.positions_given) std::memcpy(d->positions, r.positions, sizeof d->positions);
    d->positions_given = r.positions_given;
    STYCORNER_bring_positions_into_range(d);
    for (int k = 0; k < 4; ++k) {
        d->sides[k].mode = r.sides[k].mode;
        std::memcpy(d->sides[k].values, r.sides[k].values, sizeof d->sides[k].values);
    }
    std::memcpy(d->side_options, r.side_options, sizeof d->side_options);
    d->corner_option = r.corner_option;
    d->distance_tolerance = r.distance_tolerance;
    d->angle_tolerance = r.angle_tolerance;
    for (int i = 0; i < 2; ++i) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%6.6lf", i ? r.angle_tolerance : r.distance_tolerance);
        d->tolerance_texts[i] = buf;
    }
    return STYCORNER_set_faces(d, r.faces, r.num_faces);
}

// The host data back into a record (cleared first; faces in a new array,
// the caller's): 0, or 1 for data without faces.
int zy_stycorner_convert_back(const STYCORNER_data_t& d, ZY_MODL_stycorner_data_t* r) {
    *r = ZY_MODL_stycorner_data_t{};
    if (d.faces.empty()) return kStycornerBad;
    for (int k = 0; k < 3; ++k) r->corner_objects[k] = d.objects[k].object;
    r->num_faces = int(d.faces.size());
    r->faces = static_cast<zy_tag_t*>(SM_alloc(d.faces.size() * sizeof(zy_tag_t)));
    std::memcpy(r->faces, d.faces.data(), d.faces.size() * sizeof(zy_tag_t));
    r->value1 = d.value1;
    r->value2 = d.value2;
    r->positions_given = d.positions_given;
    std::memcpy(r->side_options, d.side_options, sizeof r->side_options);
    r->corner_option = d.corner_option;
    r->distance_tolerance = d.distance_tolerance;
    r->angle_tolerance = d.angle_tolerance;
    for (int k = 0; k < 4; ++k) {
        r->sides[k].mode = d.sides[k].mode;
        std::memcpy(r->sides[k].values, d.sides[k].values, sizeof r->sides[k].values);
    }
    r->int_option1 = d.int_option1;
    r->int_option2 = d.int_option2;
    std::memcpy(r->positions, d.positions, sizeof r->positions);
    return 0;
}

FEAT_record* zy_stycorner_feature(zy_tag_t feature) {
    return feature && RM_is_object(feature) ? CM_ask_object_of_eid(feature) : nullptr;
}

// The feature in a list of one, suppressed or unsuppressed.
int zy_stycorner_suppression(zy_tag_t feature, bool suppress) {
    zy_list_p_t list = nullptr;
    ZY_MODL_create_list(&list);
    ZY_MODL_put_list_item(list, feature);
    const int rc = suppress ? ZY_MODL_suppress_feature(list) : ZY_MODL_unsuppress_feature(list);
    ZY_MODL_delete_list(&list);
    return rc;
}

}  // namespace

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_MODL_init_stycorner_data(ZY_MODL_stycorner_data_p_t data) {
    ZY_TRACE("ZY_MODL_init_stycorner_data");
    if (!data) return kStycornerBad;
    ZY_TRY {
        *data = ZY_MODL_stycorner_data_t{};
        for (int& o : data->side_options) o = 1;
        data->distance_tolerance = srfc1().distance;
        data->angle_tolerance = srfc1().angle;
        const int modes[4] = {0, 1, 0, 0};
        const double values[4] = {1.0, 1.0, 0.5, 0.5};
        for (int k = 0; k < 4; ++k) {
            data->sides[k].mode = modes[k];
            std::memcpy(data->sides[k].values, values, sizeof values);
        }
        data->int_option1 = 2;
        data->int_option2 = 2;
        for (double& p : data->positions) p = 0.5;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_create_stycorner(ZY_MODL_stycorner_data_p_t data,
                                                                        zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_stycorner");
    if (feature) *feature = 0;
    if (!data || !feature) return kStycornerBad;
    ZY_TRY {
        if (const int rc = zy_stycorner_validate(*data)) return rc;
        STYCORNER_data_t d;
        const int rc = UNDO_run_all_or_nothing([&] {
            if (zy_stycorner_convert(*data, &d)) return kStycornerBad;
            return STYCORNER_create_frec(&d);
        }, 1);
        if (rc == 0) *feature = CM_ask_eid_of_object(d.feature);
        STYCORNER_free_data(&d);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_ask_stycorner_data(zy_tag_t feature,
                                                                          ZY_MODL_stycorner_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_stycorner_data");
    if (!data || !feature) return kStycornerBad;
    ZY_TRY {
        const FEAT_record* f = zy_stycorner_feature(feature);
        if (!f) return kStycornerBad;
        STYCORNER_data_t d;
        if (const int rc = STYCORNER_read_parms(f, &d)) return rc;
        return zy_stycorner_convert_back(d, data);
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_edit_stycorner(ZY_MODL_stycorner_data_p_t data,
                                                                      zy_tag_t feature) {
    ZY_TRACE("ZY_MODL_edit_stycorner");
    if (!data || !feature) return kStycornerBad;
    ZY_TRY {
        FEAT_record* f = zy_stycorner_feature(feature);
        int attached = 0, suppressed = 0;
        if (!f || STYCORNER_get_trim_attach_opt(f, &attached)) return kStycornerBad;
        // A corner the user has suppressed has its sheets back already, and
        // stays suppressed.
        if (attached && ZY_MODL_ask_suppress_feature(feature, &suppressed) == 0 && suppressed) attached = 0;
        STYCORNER_data_t d;
        const int rc = UNDO_run_all_or_nothing([&] {
            // A corner attached to its sheets has taken them in: suppressed,
            // they are back, with the edges and faces the record names.
            if (attached)
                if (const int s = zy_stycorner_suppression(feature, true)) return s;
            // Checked as the creation checks it, the sheets back.
            if (const int v = zy_stycorner_validate(*data)) return v;
            if (zy_stycorner_convert(*data, &d)) return kStycornerBad;
            d.mode = -1;
            d.feature = f;
            ZY_MODL_stycorner_data_t present{};
            int rc = ZY_MODL_ask_stycorner_data(feature, &present);
            SM_free(present.faces);
            if (rc) return rc;
            if (d.positions_given) STYCORNER_bring_positions_into_range(&d);
            rc = STYCORNER_edit_frec(&d);
            if (rc == 0 && attached) rc = zy_stycorner_suppression(feature, false);
            return rc;
        }, 1);
        STYCORNER_free_data(&d);
        return rc;
    }
    ZY_CATCH;
}
