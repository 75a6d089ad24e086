// Offset curves: plain curves, the associative feature, its record and
// outputs, and the offset direction of a chain.
#include <cstring>
#include <string>
#include <vector>

#include "host/curve/offset.h"
#include "host/feat/curve_fit.h"
#include "host/feat/srfc.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_retiring_internal.h"
#include "zy_so.h"

namespace {

constexpr int kOffcrvNoPart = 1105012;
constexpr int kOffcrvBadRecord = 1105004;
constexpr int kOffcrvNotOffset = 1105005;
constexpr double kOffcrvPlainCornerValue = 1e8;

// A visible unnamed mark for the length of a change: rolled back and
// deleted when the change fails, deleted when it succeeds.
struct OffcrvMark {
    int mark = 0;
    OffcrvMark() {
        int error = 0;
        mark = UNDO_QV_set_mark(1, nullptr, &error);
    }
    int finish(int code) {
        if (code) UNDO_QV_roll_back_and_delete(mark);
        else if (mark) UNDO_QV_delete_mark(mark, nullptr);
        mark = 0;
        return code;
    }
    ~OffcrvMark() { UNDO_QV_roll_back_and_delete(mark); }
};

// A C string of the record into a host text: false when it is missing or
// does not fit the host's field (the record's code, never a cut text).
bool offcrv_text(const char* from, std::string* to) {
    if (!from) return false;
    const size_t n = strnlen(from, OFFCRV_text_bytes);
    if (n >= OFFCRV_text_bytes) return false;
    to->assign(from, n);
    return true;
}

bool offcrv_chains(const string_list* l, std::vector<OFFCRV_chain_s>* out) {
    if (!l) return true;  // no chain: the host's validation decides
    if (l->count < 0 || (l->count > 0 && (!l->sizes || !l->objects))) return false;
    int at = 0;
    for (int i = 0; i < l->count; ++i) {
        if (l->sizes[i] < 0 || l->sizes[i] > (1 << 24)) return false;
        OFFCRV_chain_s c;
        c.direction = l->directions && l->directions[i] < 0 ? -1 : 1;
        c.objects.assign(l->objects + at, l->objects + at + l->sizes[i]);
        at += l->sizes[i];
        out->push_back(std::move(c));
    }
    return true;
}

// The host's description of the record; 0 or the record's code.
// `plain`: the plain road (its corner value and fixed settings).
int offcrv_fill(const ZY_CURVE_offset_data_t* data, bool plain, OFFCRV_instance_s* d) {
    if (!data || !offcrv_chains(data->input_curves, &d->chains)) return kOffcrvBadRecord;
    d->tolerance = data->tolerance;
    d->distance_tolerance = srfc1().distance;
    const int type = data->offset_type;
    const void* rec = data->offset_data;
    if (type >= 1 && type <= 9 && !rec) return kOffcrvBadRecord;
    int flag = 0;
    switch (type) {
        case 1: case 2: case 3: {
            auto* r = static_cast<const ZY_CURVE_offset_distance_t*>(rec);
            if (!offcrv_text(r->distance, &d->distance)) return kOffcrvBadRecord;
            flag = r->flag;
            d->method = 0;
            d->corner_option = type == 1 ? 0 : type == 2 ? 2 : 1;
            break;
        }
        case 4: {
            auto* r = static_cast<const ZY_CURVE_offset_distance_value_t*>(rec);
            if (!offcrv_text(r->distance, &d->distance)) return kOffcrvBadRecord;
            flag = r->flag;
            d->method = 0;
            d->corner_option = 1;
            d->has_corner_value = true;
            d->corner_value = r->corner_value;
            break;
        }
        case 5: case 6: case 7: {
            auto* r = static_cast<const ZY_CURVE_offset_pair_t*>(rec);
            if (!offcrv_text(r->first_expression, &d->distance) || !offcrv_text(r->second_expression, &d->second))
                return kOffcrvBadRecord;
            flag = r->flag;
            d->method = 1;
            d->corner_option = type == 5 ? 0 : type == 6 ? 2 : 1;
            break;
        }
        case 8: {
            auto* r = static_cast<const ZY_CURVE_offset_pair_value_t*>(rec);
            if (!offcrv_text(r->first_expression, &d->distance) || !offcrv_text(r->second_expression, &d->second))
                return kOffcrvBadRecord;
            flag = r->flag;
            d->method = 1;
            d->corner_option = 1;
            d->has_corner_value = true;
            d->corner_value = r->corner_value;
            break;
        }
        case 9: {
            auto* r = static_cast<const ZY_CURVE_offset_axial_t*>(rec);
            if (!offcrv_text(r->distance, &d->distance)) return kOffcrvBadRecord;
            d->method = 3;
            d->direction = r->direction;
            break;
        }
        default:
            d->method = -1;  // no type: the host's validation refuses it
            break;
    }
    d->flag = type != 9 && flag == 1 ? 1 : 0;
    if (plain && (type == 3 || type == 7)) {
        d->has_corner_value = true;
        d->corner_value = kOffcrvPlainCornerValue;
    }
    const int fixed_plain[7] = {1, 0, 0, 1, 0, 0, 0}, fixed_feature[7] = {1, 0, 1, 1, 0, 1, 1};
    std::memcpy(d->settings, plain ? fixed_plain : fixed_feature, sizeof d->settings);
    d->byte_setting = 1;
    return 0;
}

// Curve-fit settings from the preferences (degree and segments only for
// method 2).
void offcrv_fit_from_preferences(OFFCRV_instance_s* d) {
    ZY_MODL_curve_fit_data_t fit;
    ZY_MODL_ask_curve_fit_data(&fit);
    d->output_type = fit.method;
    d->degree = fit.method == 2 ? fit.max_degree : 7;
    d->segments = fit.method == 2 ? fit.max_segments : 1;
}

zy_tag_t* offcrv_host_array(const std::vector<tag_t>& tags) {
    if (tags.empty()) return nullptr;
    auto* out = static_cast<zy_tag_t*>(SM_alloc(tags.size() * sizeof(zy_tag_t)));
    std::memcpy(out, tags.data(), tags.size() * sizeof(zy_tag_t));
    return out;
}

// The feature road, shared by create (feature 0) and edit.
int offcrv_feature(const ZY_CURVE_offset_data_t* data, zy_tag_t* feature) {
    if (!CONTEXT_ask_work_part()) return kOffcrvNoPart;
    if (*feature && !OFFCRV_frec_is_a_offset_curve(*feature)) return kOffcrvNotOffset;
    if (!data) return kOffcrvBadRecord;
    switch (data->offset_type) {
        case 1: case 3: case 5: case 7: case 9: break;
        default: return kOffcrvBadRecord;
    }
    OFFCRV_instance_s d;
    if (int rc = offcrv_fill(data, false, &d)) return rc;
    if (int rc = OFFCRV_validate_input(d)) return rc;
    if (*feature) {
        OFFCRV_instance_s old;
        if (OFFCRV_read_frec(*feature, &old) == 0) {
            d.output_type = old.output_type;
            d.degree = old.output_type == 2 ? old.degree : 7;
            d.segments = old.output_type == 2 ? old.segments : 1;
        }
        return OFFCRV_update_frec(d, *feature);
    }
    offcrv_fit_from_preferences(&d);
    return OFFCRV_create_frec(d, feature);
}

int offcrv_direction(string_list* curves, double direction[3], double second[3], double third[3], bool retiring) {
    ZY_CHECK_ARG(curves != nullptr, 1);
    ZY_CHECK_ARG(direction != nullptr, 2);
    ZY_CHECK_ARG(second != nullptr, 3);
    ZY_CHECK_ARG(third != nullptr, 4);
    std::vector<OFFCRV_chain_s> chains;
    if (!offcrv_chains(curves, &chains)) return kOffcrvBadRecord;
    if (chains.empty()) return OFFCRV_ERR_no_chain;
    OffcrvMark mark;
    const double reference[3] = {0, 0, 1};
    int orientation = 1;
    int rc = OFFCRV_compute_vectors_profile(chains[0], reference, &orientation, direction, second, third);
    if (rc == 1395069) rc = 0;
    if (rc == 0 && retiring && orientation == -1)
        for (int i = 0; i < 3; ++i) direction[i] = -direction[i];
    return mark.finish(rc);
}

}  // namespace

ZY_API(cpe) int ZY_CURVE_create_offset_curve(ZY_CURVE_offset_data_p_t data, int* count, zy_tag_t** curves) {
    ZY_TRACE("ZY_CURVE_create_offset_curve");
    if (count) *count = 0;
    if (curves) *curves = nullptr;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_work_part()) return kOffcrvNoPart;
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(curves != nullptr, 3);
    ZY_TRY {
        OffcrvMark mark;
        OFFCRV_instance_s d;
        int rc = offcrv_fill(data, true, &d);
        if (rc == 0) {
            offcrv_fit_from_preferences(&d);
            rc = OFFCRV_validate_input(d);
        }
        zy_tag_t feature = NULL_TAG;
        if (rc == 0) rc = OFFCRV_create_frec(d, &feature);
        std::vector<tag_t> made;
        if (rc == 0) rc = OFFCRV_ask_offset_curves(feature, &made);
        if (rc == 0) OFFCRV_remove_parms(feature);
        if (mark.finish(rc)) return rc;
        *curves = offcrv_host_array(made);
        *count = static_cast<int>(made.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_create_offset_object(ZY_CURVE_offset_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_CURVE_create_offset_object");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 2);
    *feature = NULL_TAG;
    ZY_TRY {
        OffcrvMark mark;
        zy_tag_t made = NULL_TAG;
        if (int rc = mark.finish(offcrv_feature(data, &made))) return rc;
        *feature = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_offset_object(ZY_CURVE_offset_data_p_t data, zy_tag_t feature) {
    ZY_TRACE("ZY_CURVE_edit_offset_object");
    ZY_CHECK_INIT();
    ZY_TRY {
        OffcrvMark mark;
        // A zero tag would make a new feature: it names none here.
        if (!feature) return mark.finish(kOffcrvNotOffset);
        return mark.finish(offcrv_feature(data, &feature));
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_offset_parms(zy_tag_t feature, ZY_CURVE_offset_data_p_t data) {
    ZY_TRACE("ZY_CURVE_ask_offset_parms");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!OFFCRV_frec_is_a_offset_curve(feature)) return kOffcrvBadRecord;
        ZY_CHECK_ARG(data != nullptr, 2);
        OFFCRV_instance_s d;
        if (int rc = OFFCRV_read_frec(feature, &d)) return rc;
        int type = 0;
        switch (d.method) {
            case 0: type = d.corner_option == 1 ? 3 : d.corner_option == 2 ? 2 : 1; break;
            case 1: type = d.corner_option == 1 ? 7 : d.corner_option == 2 ? 6 : 5; break;
            case 3: type = 9; break;
            default: return kOffcrvNotOffset;
        }
        // Strings sized to fit their text (never cut, never overrun).
        auto text = [](const std::string& s) { return SM_string_copy(s.c_str()); };
        auto* list = static_cast<string_list*>(SM_alloc(sizeof(string_list)));
        int total = 0;
        for (const OFFCRV_chain_s& c : d.chains) total += static_cast<int>(c.objects.size());
        ZY_MODL_init_string_list(list);
        ZY_MODL_create_string_list(static_cast<int>(d.chains.size()), total, list);
        int at = 0;
        for (size_t i = 0; i < d.chains.size(); ++i) {
            list->sizes[i] = static_cast<int>(d.chains[i].objects.size());
            list->directions[i] = d.chains[i].direction;
            for (tag_t t : d.chains[i].objects) list->objects[at++] = t;
        }
        data->input_curves = list;
        data->tolerance = d.tolerance;
        data->distance_tolerance = d.distance_tolerance;
        data->offset_type = type;
        if (type <= 3) {
            auto* r = static_cast<ZY_CURVE_offset_distance_t*>(SM_alloc(sizeof(ZY_CURVE_offset_distance_t)));
            r->distance = text(d.distance);
            r->flag = d.flag;
            data->offset_data = r;
        } else if (type <= 7) {
            auto* r = static_cast<ZY_CURVE_offset_pair_t*>(SM_alloc(sizeof(ZY_CURVE_offset_pair_t)));
            r->first_expression = text(d.distance);
            r->second_expression = text(d.second);
            r->flag = d.flag;
            data->offset_data = r;
        } else {
            auto* r = static_cast<ZY_CURVE_offset_axial_t*>(SM_alloc(sizeof(ZY_CURVE_offset_axial_t)));
            r->distance = text(d.distance);
            r->direction = d.direction;
            data->offset_data = r;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_free_offset_parms(ZY_CURVE_offset_data_p_t data) {
    ZY_TRACE("ZY_CURVE_free_offset_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_TRY {
        if (data->input_curves) {
            ZY_MODL_free_string_list(data->input_curves);
            SM_free(data->input_curves);
            data->input_curves = nullptr;
        }
        switch (data->offset_type) {
            case 1: case 2: case 3: case 9:
                if (data->offset_data) {
                    // The distance leads both records.
                    SM_free(*static_cast<char**>(data->offset_data));
                    SM_free(data->offset_data);
                }
                data->offset_data = nullptr;
                break;
            case 5: case 6: case 7:
                if (auto* r = static_cast<ZY_CURVE_offset_pair_t*>(data->offset_data)) {
                    SM_free(r->first_expression);
                    SM_free(r->second_expression);
                    SM_free(r);
                }
                data->offset_data = nullptr;
                break;
            default: break;  // 4, 8 and others: the record is the caller's
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_offset_curves(zy_tag_t feature, int* count, zy_tag_t** curves) {
    ZY_TRACE("ZY_CURVE_ask_offset_curves");
    if (count) *count = 0;
    if (curves) *curves = nullptr;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_work_part()) return kOffcrvNoPart;
    ZY_TRY {
        if (!OFFCRV_frec_is_a_offset_curve(feature)) return kOffcrvBadRecord;
        ZY_CHECK_ARG(count != nullptr, 2);
        ZY_CHECK_ARG(curves != nullptr, 3);
        std::vector<tag_t> out;
        if (int rc = OFFCRV_ask_offset_curves(feature, &out)) return rc;
        *curves = offcrv_host_array(out);
        *count = static_cast<int>(out.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_offset_direction(string_list* curves, double direction[3], double second[3],
                                              double third[3]) {
    ZY_TRACE("ZY_CURVE_ask_offset_direction");
    zy::note_retiring_call("ZY_CURVE_ask_offset_direction");
    ZY_CHECK_INIT();
    ZY_TRY { return offcrv_direction(curves, direction, second, third, true); }
    ZY_CATCH;
}

ZY_API(c) int ZY_CURVE_ask_offset_direction_2(string_list* curves, double direction[3], double second[3],
                                              double third[3]) {
    ZY_TRACE("ZY_CURVE_ask_offset_direction_2");
    ZY_CHECK_INIT();
    ZY_TRY { return offcrv_direction(curves, direction, second, third, false); }
    ZY_CATCH;
}
