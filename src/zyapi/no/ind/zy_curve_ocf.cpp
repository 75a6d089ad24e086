// Offset curves in a face: the description record (built step by step,
// read back, freed), the feature's creation, edit and outputs, and the
// offset reference of a section on a face.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/curve/ocf.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "zy_curve_feat.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"

namespace {

constexpr int kRecordBadTag = 875033;   // a zero tag in the record functions
constexpr int kNotAFeature = 875027;    // the tag names no feature
constexpr int kMaxOffsets = 512;        // offsets of one string
constexpr size_t kSlot = ZY_CURVE_OCF_TEXT_SIZE;

// The text of slot i, when it ends within its slot.
bool ocf_slot(const char* offsets, int i, std::string* text) {
    const char* s = offsets + static_cast<size_t>(i) * kSlot;
    const void* end = std::memchr(s, '\0', kSlot);
    if (!end) return false;
    text->assign(s, static_cast<const char*>(end));
    return true;
}

// A copy of n slots, each text cut at its terminator (the rest zeroed).
char* ocf_copy_slots(const char* offsets, int n) {
    char* out = static_cast<char*>(SM_alloc(static_cast<size_t>(n > 0 ? n : 1) * kSlot));
    std::memset(out, 0, static_cast<size_t>(n > 0 ? n : 1) * kSlot);
    for (int i = 0; i < n; ++i) {
        std::string t;
        ocf_slot(offsets, i, &t);
        std::memcpy(out + static_cast<size_t>(i) * kSlot, t.data(), t.size());
    }
    return out;
}

// Whether the record's string array is as its count says.
bool ocf_record_sound(const ZY_CURVE_ocf_data_t* d) {
    if (d->num_strings < 0 || (d->num_strings > 0 && !d->strings)) return false;
    for (int i = 0; i < d->num_strings; ++i)
        if (d->strings[i].num_offsets < 0 || (d->strings[i].num_offsets > 0 && !d->strings[i].offsets)) return false;
    return true;
}

int ocf_find(const ZY_CURVE_ocf_data_t* d, zy_tag_t section) {
    for (int i = 0; i < d->num_strings; ++i)
        if (d->strings[i].section == section) return i;
    return -1;
}

// One record entry as a data set: texts read within their slots (875412),
// each evaluated in the work part (the expression service's code).
int ocf_set_of(const ZY_CURVE_ocf_string_t& s, OCF_data_set_s* set) {
    set->section = s.section;
    set->direction = s.direction;
    if (s.direction != 1 && s.direction != -1) return OCF_ERR_bad_direction;
    if (!s.section || !TAG_ask_pointer_of_tag(s.section)) return OCF_ERR_bad_section;
    if (s.num_offsets < 1 || s.num_offsets > kMaxOffsets || !s.offsets) return OCF_ERR_bad_offset;
    for (int k = 0; k < s.num_offsets; ++k) {
        OCF_item_s item;
        if (!ocf_slot(s.offsets, k, &item.text)) return OCF_ERR_bad_offset;
        if (const int rc = OCF_evaluate_text(CONTEXT_ask_work_part(), item.text, &item.value)) return rc;
        set->items.push_back(item);
    }
    return 0;
}

// The record as application data, checked in the host's order.
int ocf_appl_of(const ZY_CURVE_ocf_data_t* d, OCF_appl_data_s* a) {
    if (d->option_2 < 0 || d->option_2 > 3) return OCF_ERR_bad_method;
    if (d->option_3 != 0 && d->option_3 != 1) return OCF_ERR_bad_join;
    if (d->option_1 != 0 && d->option_1 != 1) return OCF_ERR_bad_option;
    if (d->option_4 != 0 && d->option_4 != 1) return OCF_ERR_bad_option;
    for (double v : {d->value_1, d->value_2, d->value_3})
        if (!(v > 0) || !std::isfinite(v)) return OCF_ERR_bad_value;
    a->trim = static_cast<unsigned char>(d->option_1);
    a->method = d->option_2;
    a->join[0] = a->join[1] = d->option_3;
    a->reverse = d->option_4;
    a->values[0] = d->value_1;
    a->values[1] = d->value_2;
    a->values[2] = d->value_3;
    a->face = d->face ? *d->face : 0;
    a->face_status = a->face && TAG_ask_pointer_of_tag(a->face) ? 1 : 3;
    if (a->face_status == 3) return OCF_ERR_bad_face;
    if (d->num_strings < 1 || !ocf_record_sound(d)) return OCF_ERR_no_strings;
    for (int i = 0; i < d->num_strings; ++i) {
        OCF_data_set_s set;
        if (const int rc = ocf_set_of(d->strings[i], &set)) return rc;
        a->sets.push_back(set);
    }
    return 0;
}

// The record merged into the feature's data: the record's face; a set of
// a string the record has takes its texts and side; one it lacks goes; a
// string the feature lacks becomes a new set.
int ocf_merge(const ZY_CURVE_ocf_data_t* d, OCF_appl_data_s* a) {
    if (!ocf_record_sound(d)) return OCF_ERR_no_strings;
    a->face = d->face ? *d->face : 0;
    a->face_status = 1;
    for (OCF_data_set_s& set : a->sets) {
        const int at = ocf_find(d, set.section);
        if (at < 0) {
            set.state = OCF_removed;
            continue;
        }
        const ZY_CURVE_ocf_string_t& s = d->strings[at];
        if (s.num_offsets > kMaxOffsets) return OCF_ERR_bad_offset;
        const size_t n = static_cast<size_t>(s.num_offsets);
        for (size_t k = 0; k < n; ++k) {
            std::string text;
            if (!ocf_slot(s.offsets, static_cast<int>(k), &text)) return OCF_ERR_bad_offset;
            if (k < set.items.size()) {
                set.items[k].text = text;
                set.items[k].state = OCF_item_changed;
            } else {
                OCF_item_s item;
                item.text = text;
                if (const int rc = OCF_evaluate_text(CONTEXT_ask_work_part(), text, &item.value)) return rc;
                set.items.push_back(item);
            }
        }
        for (size_t k = n; k < set.items.size(); ++k) set.items[k].state = OCF_removed;
        set.direction = s.direction;
        set.state = OCF_set_changed;
    }
    for (int i = 0; i < d->num_strings; ++i) {
        bool known = false;
        for (const OCF_data_set_s& set : a->sets) known = known || set.section == d->strings[i].section;
        if (known) continue;
        OCF_data_set_s set;
        if (const int rc = ocf_set_of(d->strings[i], &set)) return rc;
        a->sets.push_back(set);
    }
    return 0;
}

void ocf_free_record(ZY_CURVE_ocf_data_t* d) {
    if (!d) return;
    if (d->strings) {
        for (int i = 0; i < d->num_strings; ++i) SM_free(d->strings[i].offsets);
        SM_free(d->strings);
    }
    SM_free(d->face);
    d->strings = nullptr;
    d->face = nullptr;
    d->num_strings = 0;
}

// The feature's data as a new record; 0 or the code (nothing left).
int ocf_record_of(const OCF_appl_data_s& a, ZY_CURVE_ocf_data_t** out) {
    auto* d = static_cast<ZY_CURVE_ocf_data_t*>(SM_alloc(sizeof(ZY_CURVE_ocf_data_t)));
    std::memset(d, 0, sizeof *d);
    d->value_1 = a.values[0];
    d->value_2 = a.values[1];
    d->value_3 = a.values[2];
    d->option_2 = a.method;
    d->option_3 = a.join[0];
    d->option_4 = a.reverse;
    d->option_1 = a.trim != 0 ? 1 : 0;
    int rc = 0;
    if (a.face) {
        d->face = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t)));
        *d->face = a.face;
    } else {
        rc = OCF_ERR_bad_face;
    }
    if (!rc && a.sets.empty()) rc = OCF_ERR_no_strings;
    if (!rc) {
        d->strings = static_cast<ZY_CURVE_ocf_string_t*>(SM_alloc(a.sets.size() * sizeof(ZY_CURVE_ocf_string_t)));
        std::memset(d->strings, 0, a.sets.size() * sizeof(ZY_CURVE_ocf_string_t));
        for (const OCF_data_set_s& set : a.sets) {
            ZY_CURVE_ocf_string_t& s = d->strings[d->num_strings++];
            s.section = set.section;
            s.direction = set.direction;
            s.num_offsets = static_cast<int>(set.items.size());
            s.offsets = static_cast<char*>(SM_alloc((set.items.empty() ? 1 : set.items.size()) * kSlot));
            std::memset(s.offsets, 0, (set.items.empty() ? 1 : set.items.size()) * kSlot);
            for (size_t k = 0; k < set.items.size() && !rc; ++k) {
                // A text is read back only when it fits its slot.
                if (set.items[k].text.size() >= kSlot) rc = OCF_ERR_bad_offset;
                else std::memcpy(s.offsets + k * kSlot, set.items[k].text.data(), set.items[k].text.size());
            }
        }
    }
    if (rc) {
        ocf_free_record(d);
        SM_free(d);
        return rc;
    }
    *out = d;
    return 0;
}

int ocf_check_feature(zy_tag_t feature) {
    if (!CM_ask_object_of_eid(feature)) return kNotAFeature;
    if (!OCF_is_ocf(feature)) return kRecordBadTag;
    return 0;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_CURVE_init_ocf_data(ZY_CURVE_ocf_data_p_t data) {
    ZY_TRACE("ZY_CURVE_init_ocf_data");
    ZY_CHECK_ARG(data != nullptr, 1);
    data->strings = nullptr;
    data->num_strings = 0;
    data->face = nullptr;
    data->option_1 = data->option_2 = data->option_3 = data->option_4 = 0;
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_CURVE_add_faces_ocf_data(zy_tag_t face, ZY_CURVE_ocf_data_p_t data) {
    ZY_TRACE("ZY_CURVE_add_faces_ocf_data");
    if (!face) return kRecordBadTag;
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        SM_free(data->face);
        data->face = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t)));
        *data->face = face;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_CURVE_add_string_to_ocf_data(zy_tag_t section, int direction, int num_offsets,
                                                const char* offsets, ZY_CURVE_ocf_data_p_t data) {
    ZY_TRACE("ZY_CURVE_add_string_to_ocf_data");
    if (!section) return kRecordBadTag;
    if (direction != 1 && direction != -1) return OCF_ERR_bad_direction;
    if (!offsets) return kRecordBadTag;
    ZY_CHECK_ARG(num_offsets >= 1 && num_offsets <= kMaxOffsets, 3);
    ZY_CHECK_ARG(data != nullptr && ocf_record_sound(data), 5);
    ZY_TRY {
        for (int k = 0; k < num_offsets; ++k) {
            std::string text;
            double v = 0;
            if (!ocf_slot(offsets, k, &text)) return OCF_ERR_bad_offset;
            if (OCF_evaluate_text(CONTEXT_ask_work_part(), text, &v)) return OCF_ERR_bad_offset;
        }
        const size_t n = static_cast<size_t>(data->num_strings) + 1;
        auto* strings = static_cast<ZY_CURVE_ocf_string_t*>(SM_alloc(n * sizeof(ZY_CURVE_ocf_string_t)));
        if (data->num_strings > 0) std::memcpy(strings, data->strings, (n - 1) * sizeof(ZY_CURVE_ocf_string_t));
        ZY_CURVE_ocf_string_t& s = strings[n - 1];
        s.section = section;
        s.direction = direction;
        s.num_offsets = num_offsets;
        s.offsets = ocf_copy_slots(offsets, num_offsets);
        SM_free(data->strings);
        data->strings = strings;
        data->num_strings = static_cast<int>(n);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_CURVE_modify_offsets_in_string(zy_tag_t section, ZY_CURVE_ocf_data_p_t data, int num_offsets,
                                                  const char* offsets) {
    ZY_TRACE("ZY_CURVE_modify_offsets_in_string");
    if (!section) return kRecordBadTag;
    ZY_CHECK_ARG(data != nullptr && ocf_record_sound(data), 2);
    ZY_CHECK_ARG(num_offsets >= 0 && num_offsets <= kMaxOffsets, 3);
    if (num_offsets > 0 && !offsets) return ZY_ERR_ARG_4;
    if (num_offsets == 0 && offsets) return ZY_ERR_ARG_3;
    const int at = ocf_find(data, section);
    if (at < 0 || !offsets) return OCF_ERR_no_string;
    ZY_TRY {
        for (int k = 0; k < num_offsets; ++k) {
            std::string text;
            if (!ocf_slot(offsets, k, &text)) return OCF_ERR_bad_offset;
        }
        ZY_CURVE_ocf_string_t& s = data->strings[at];
        SM_free(s.offsets);
        s.offsets = ocf_copy_slots(offsets, num_offsets);
        s.num_offsets = num_offsets;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_CURVE_remove_string_from_ocf_data(zy_tag_t section, ZY_CURVE_ocf_data_p_t data) {
    ZY_TRACE("ZY_CURVE_remove_string_from_ocf_data");
    ZY_CHECK_ARG(data != nullptr && ocf_record_sound(data), 2);
    const int at = ocf_find(data, section);
    if (at < 0) return OCF_ERR_no_string;
    ZY_TRY {
        const int n = data->num_strings - 1;
        ZY_CURVE_ocf_string_t* strings = nullptr;
        if (n > 0) {
            strings = static_cast<ZY_CURVE_ocf_string_t*>(SM_alloc(static_cast<size_t>(n) * sizeof(ZY_CURVE_ocf_string_t)));
            for (int i = 0, k = 0; i < data->num_strings; ++i)
                if (i != at) strings[k++] = data->strings[i];
        }
        SM_free(data->strings[at].offsets);
        SM_free(data->strings);
        data->strings = strings;
        data->num_strings = n;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_CURVE_free_ocf_data(ZY_CURVE_ocf_data_p_t* data) {
    ZY_TRACE("ZY_CURVE_free_ocf_data");
    if (!data || !*data) return 0;
    ZY_TRY {
        ocf_free_record(*data);
        SM_free(*data);
        *data = nullptr;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_create_ocf_feature(ZY_CURVE_ocf_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_CURVE_create_ocf_feature");
    if (feature) *feature = NULL_TAG;
    ERROR_lprintf("Creating ocf feature in zyapi\n");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        return zy::curve_under_mark(1, "Create Offset Curve (Zyapi)", "zy_curve_ocf", [&] {
            OCF_appl_data_s a;
            if (const int rc = ocf_appl_of(data, &a)) return rc;
            const int rc = OCF_create_frec(&a);
            if (rc == 0) *feature = a.feature;
            return rc;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_ocf_feature(ZY_CURVE_ocf_data_p_t data, zy_tag_t feature) {
    ZY_TRACE("ZY_CURVE_edit_ocf_feature");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_TRY {
        return zy::curve_under_mark(1, "Edge offset curve on face (Zyapi)", "zy_curve_ocf", [&] {
            if (const int rc = ocf_check_feature(feature)) return rc;
            OCF_appl_data_s a;
            if (const int rc = OCF_read_frec(feature, &a)) return rc;
            if (const int rc = ocf_merge(data, &a)) return rc;
            return OCF_update_frec(a);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_ocf_data(zy_tag_t feature, ZY_CURVE_ocf_data_p_t* data) {
    ZY_TRACE("ZY_CURVE_ask_ocf_data");
    if (data) *data = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        OCF_appl_data_s a;
        if (!OCF_is_ocf(feature)) return OCF_ERR_not_ocf;
        if (const int rc = OCF_read_frec(feature, &a)) return rc;
        return ocf_record_of(a, data);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ocf_ask_curves(zy_tag_t feature, int* count, zy_tag_t** curves) {
    ZY_TRACE("ZY_CURVE_ocf_ask_curves");
    if (count) *count = 0;
    if (curves) *curves = nullptr;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(curves != nullptr, 3);
    ZY_TRY {
        return zy::curve_under_mark(1, "Edge offset curve on face (Zyapi)", "zy_curve_ocf", [&] {
            if (const int rc = ocf_check_feature(feature)) return rc;
            std::vector<tag_t> made;
            if (const int rc = OCF_ask_curves(feature, &made)) return rc;
            if (!made.empty()) {
                zy::HostArray<zy_tag_t> out(made.size());
                for (size_t i = 0; i < made.size(); ++i) out[i] = made[i];
                *curves = out.release();
            }
            *count = static_cast<int>(made.size());
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ocf_offset_pt_direction(zy_tag_t section, zy_tag_t face, double point[3],
                                                 double direction[3]) {
    ZY_TRACE("ZY_CURVE_ocf_offset_pt_direction");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    if (!face) return OCF_ERR_bad_face;
    if (!section) return kRecordBadTag;
    ZY_CHECK_ARG(point != nullptr, 3);
    ZY_CHECK_ARG(direction != nullptr, 4);
    ZY_TRY {
        return zy::curve_under_mark(1, "Create Offset Curve (Zyapi)", "zy_curve_ocf", [&] {
            const int rc = OCF_section_reference(section, face, point, direction);
            return rc == OCF_ERR_bad_section ? kRecordBadTag : rc;
        });
    }
    ZY_CATCH;
}
