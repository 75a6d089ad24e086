// Datums: datum identifiers and multiple datums of tolerance features, their
// labels and keywords, finding datums by label, the features and feature
// control frames around a datum, and the part's keyword table.  A "datum"
// argument is a datum object (an identifier or a multiple) or a tolerance
// feature that stands for its datum; a "datum object" argument only the
// first.
#include <cstring>
#include <string>
#include <vector>

#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/tol/tol.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"
#include "zy_obj.h"
#include "zy_part.h"

using namespace zy::gdt;

namespace {

// A datum object: an identifier or a multiple datum.
bool gdt_datum_is_object(tag_t tag) {
    const int kind = TOL_FEAT_ask_datum_kind(tag);
    return kind == TOL_datum_identifier || kind == TOL_datum_multiple;
}

// The identifier and multiple datums of a feature (its datum targets left out).
std::vector<tag_t> gdt_datum_list(tag_t feature) {
    std::vector<tag_t> out;
    for (tag_t d : TOL_FEAT_ask_datums(feature))
        if (gdt_datum_is_object(d)) out.push_back(d);
    return out;
}

// A label is given, and one line of drafting text (TOL_max_label bytes).
bool gdt_datum_label_ok(const char* label) {
    return label && label[0] != '\0' && std::strlen(label) <= static_cast<size_t>(TOL_max_label);
}

// 0 when no datum object of `part` but `self` and those of the tolerance
// feature `own` (0 for none) carries the label; 1830086 otherwise: a label
// belongs to one datum feature.
int gdt_datum_label_free(tag_t part, const char* label, tag_t own, tag_t self = NULL_TAG) {
    for (tag_t d : TOL_FEAT_ask_part_datums(part))
        if (gdt_datum_is_object(d) && d != self && (!own || TOL_FEAT_ask_datum_feature(d) != own) &&
            TOL_FEAT_ask_datum_label(d) == label)
            return TOL_ERR_label_taken;
    return 0;
}

TOL_FEAT_datum_data_s gdt_datum_ident_data(const ZY_GDT_datum_ident_parms_s* ident, tag_t replaced) {
    TOL_FEAT_datum_data_s data;
    data.kind = TOL_datum_identifier;
    data.replaced = replaced;
    data.ident.label = ident->label ? ident->label : "";
    data.ident.ident_value = ident->ident_value;
    return data;
}

// The feature spec of a datum's parameters (the caller's record unchanged):
// patterns reduced to the arbitrary one.
TOL_FEAT_spec_s gdt_datum_feature_spec(tag_t part, const ZY_GDT_feature_parms_s* parms) {
    ZY_GDT_feature_parms_s copy = *parms;
    copy.pattern_type = ZY_GDT__obsolete_patterns(copy.pattern_type);
    TOL_FEAT_spec_s spec;
    ZY_GDT__map_feature_spec_to_gdt(part, &spec, &copy);
    return spec;
}

// The datum a member tag of a multiple stands for: a datum object itself, a
// tolerance feature that is a datum its first datum; NULL_TAG otherwise.
tag_t gdt_datum_member(tag_t tag) {
    if (gdt_datum_is_object(tag)) return tag;
    if (!ZY_GDT_is_tolerance_feature(tag)) return NULL_TAG;
    const std::vector<tag_t> datums = gdt_datum_list(tag);
    return datums.empty() ? NULL_TAG : datums.front();
}

// The keyword table's identifier of a public keyword: the system keywords
// in the host's numbering, the part's own unchanged.
int gdt_datum_table_id(int keyword) {
    return keyword >= ZY_GDT__MIN_KEYWORD && keyword <= ZY_GDT__MAX_KEYWORD && keyword != 16
               ? ZY_GDT__conv_keyword_to_gdt(NULL_TAG, keyword)
               : keyword;
}

// Keyword lookup by identifier: 1105004 when the part tag names nothing,
// 1950005 without a keyword table, 1950011 without the entry.
int gdt_datum_find_keyword(tag_t part, int keyword, TOL_FEAT_keyword_s* out) {
    if (!part || !TAG_ask_pointer_of_tag(part)) return ZY_ERR_ARG_1;
    if (!TOL_FEAT_ask_part_keyword_table(part)) return TOL_ERR_no_keyword_table;
    std::optional<TOL_FEAT_keyword_s> k = TOL_FEAT_find_keyword(part, gdt_datum_table_id(keyword));
    if (!k) return TOL_ERR_no_keyword;
    *out = *k;
    return 0;
}

// Keyword lookup by name (exact).
int gdt_datum_find_named(tag_t part, const char* name, TOL_FEAT_keyword_s* out) {
    if (!TOL_FEAT_ask_part_keyword_table(part)) return TOL_ERR_no_keyword_table;
    std::optional<TOL_FEAT_keyword_s> k = TOL_FEAT_find_keyword_by_name(part, name);
    if (!k) return TOL_ERR_no_keyword;
    *out = *k;
    return 0;
}

// The first datum of the display part, among its datum objects or its
// datum features, whose label is exactly `label`.
int gdt_datum_by_label(const char* label, bool want_feature, tag_t* found) {
    *found = NULL_TAG;
    const tag_t part = ZY_PART_ask_display_part();
    if (!part) return ZY_ERR_NO_PART;
    if (!want_feature) {
        for (tag_t d : TOL_FEAT_ask_part_datums(part))
            if (gdt_datum_is_object(d) && TOL_FEAT_ask_datum_label(d) == label) {
                *found = d;
                return 0;
            }
        return 0;
    }
    tag_t object = NULL_TAG;
    do {
        if (int rc = ZY_OBJ_cycle_objs_in_part(part, TOL_feature_type, &object)) return rc;
        if (!object || !ZY_GDT_is_tolerance_feature(object)) continue;
        const std::vector<tag_t> datums = gdt_datum_list(object);
        if (!datums.empty() && TOL_FEAT_ask_datum_label(datums.front()) == label) {
            *found = object;
            return 0;
        }
    } while (object);
    return 0;
}

}  // namespace

// --- Datum identifiers ----------------------------------------------------------------

ZY_API(cpe) int ZY_GDT_create_datum_identifier(ZY_GDT_feature_parms_s* feature_parms,
                                               ZY_GDT_datum_ident_parms_s* ident, zy_tag_t* datum) {
    ZY_TRACE("ZY_GDT_create_datum_identifier");
    if (datum) *datum = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature_parms != nullptr, 1);
    ZY_CHECK_ARG(ident != nullptr, 2);
    ZY_CHECK_ARG(datum != nullptr, 3);
    TransientMark memory;
    ZY_TRY {
        const tag_t part = ready_work_part();
        // Spline and gear features carry no datum of their own (the earliest
        // level makes one all the same).
        if (!zy::at_level(zy::Level::Earliest) && ZY_GDT__is_spline_gear_type(feature_parms->feature_type)) return 0;
        TOL_FEAT_spec_s spec = gdt_datum_feature_spec(part, feature_parms);
        if (!gdt_datum_label_ok(ident->label)) return TOL_ERR_bad_label;
        if (int rc = gdt_datum_label_free(part, ident->label, NULL_TAG)) return rc;
        TOL_FEAT_datum_data_s data = gdt_datum_ident_data(ident, NULL_TAG);
        data.feature = std::move(spec);
        *datum = TOL_FEAT_create_datum(part, data);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_add_datum_identifier(zy_tag_t feature, ZY_GDT_datum_ident_parms_s* ident) {
    ZY_TRACE("ZY_GDT_add_datum_identifier");
    ZY_CHECK_INIT();
    ZY_TRY {
        const tag_t part = ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        if (!ident) return 0;
        if (!gdt_datum_label_ok(ident->label)) return TOL_ERR_bad_label;
        if (int rc = gdt_datum_label_free(part, ident->label, feature)) return rc;
        TOL_FEAT_give_datum_data(feature, gdt_datum_ident_data(ident, NULL_TAG));
        return 0;
    }
    ZY_CATCH;
}

// The label is checked as creation checks it.
ZY_API(cpe) int ZY_GDT_set_datum_identifier(zy_tag_t datum, ZY_GDT_datum_ident_parms_s* ident) {
    ZY_TRACE("ZY_GDT_set_datum_identifier");
    ZY_CHECK_INIT();
    ZY_TRY {
        const tag_t part = ready_work_part();
        if (ZY_GDT_is_tolerance_feature(datum)) {
            const std::vector<tag_t> datums = gdt_datum_list(datum);
            if (datums.size() > 1) return TOL_ERR_many_datums;
            if (!ident) {
                if (datums.empty()) return TOL_ERR_no_datum;
                TOL_FEAT_delete_datum(datum);
                return 0;
            }
            if (!gdt_datum_label_ok(ident->label)) return TOL_ERR_bad_label;
            if (int rc = gdt_datum_label_free(part, ident->label, datum)) return rc;
            TOL_FEAT_give_datum_data(datum, gdt_datum_ident_data(ident, datums.empty() ? NULL_TAG : datums.front()));
            return 0;
        }
        if (!gdt_datum_is_object(datum)) return TOL_ERR_bad_frame;
        if (!ident) return ZY_ERR_ARG_2;
        if (!gdt_datum_label_ok(ident->label)) return TOL_ERR_bad_label;
        if (int rc = gdt_datum_label_free(part, ident->label, TOL_FEAT_ask_datum_feature(datum), datum)) return rc;
        TOL_FEAT_set_datum_data(datum, gdt_datum_ident_data(ident, NULL_TAG));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_datum_ident_parms(zy_tag_t datum, ZY_GDT_datum_ident_parms_s** ident) {
    ZY_TRACE("ZY_GDT_ask_datum_ident_parms");
    if (ident) *ident = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ident != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        tag_t d = datum;
        if (ZY_GDT_is_tolerance_feature(datum)) {
            const std::vector<tag_t> datums = gdt_datum_list(datum);
            if (datums.empty() || TOL_FEAT_ask_datum_kind(datums.front()) != TOL_datum_identifier)
                return TOL_ERR_not_identifier;
            if (datums.size() > 1) return TOL_ERR_many_datums;
            d = datums.front();
        } else if (!gdt_datum_is_object(datum)) {
            return TOL_ERR_bad_frame;
        } else if (TOL_FEAT_ask_datum_kind(datum) != TOL_datum_identifier) {
            return TOL_ERR_not_identifier;
        }
        const TOL_FEAT_datum_data_s data = TOL_FEAT_ask_datum_data(d);
        *ident = ZY_GDT__map_datum_ident_to_zy(&data.ident);
        return 0;
    }
    ZY_CATCH;
}

// Kept for old programs: reads nothing and changes nothing (no
// initialisation check).
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_GDT_add_datum_to_feature(zy_tag_t /*feature*/, zy_tag_t /*datum*/) {
    ZY_TRACE("ZY_GDT_add_datum_to_feature");
    return 0;
}

// --- Multiple datums -------------------------------------------------------------------

// The caller's array holds datum tags while the datum is made and its
// feature tags again on every way out.
ZY_API(cpe) int ZY_GDT_create_datum_multiple(ZY_GDT_feature_parms_s* feature_parms,
                                             ZY_GDT_datum_multiple_parms_s* multiple, zy_tag_t* datum) {
    ZY_TRACE("ZY_GDT_create_datum_multiple");
    if (datum) *datum = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature_parms != nullptr, 1);
    ZY_CHECK_ARG(multiple != nullptr, 2);
    ZY_CHECK_ARG(datum != nullptr, 3);
    if (multiple->num_datums <= 0) return TOL_ERR_no_datums;
    ZY_CHECK_ARG(multiple->datums != nullptr, 2);
    TransientMark memory;
    const std::vector<tag_t> given(multiple->datums, multiple->datums + multiple->num_datums);
    struct Restore {
        const std::vector<tag_t>& tags;
        zy_tag_t* array;
        ~Restore() { std::copy(tags.begin(), tags.end(), array); }
    } restore{given, multiple->datums};
    ZY_TRY {
        const tag_t part = ready_work_part();
        for (tag_t t : given)
            if (!ZY_GDT_is_tolerance_feature(t) || gdt_datum_list(t).empty())
                ERROR_raise("zy_gdt_datum", __LINE__, ZY_ERR_ARG_2, "Invalid datum/feature tags found");
        TOL_FEAT_datum_data_s data;
        data.feature = gdt_datum_feature_spec(part, feature_parms);
        data.feature.faces.clear();
        data.feature.ref_ids.clear();
        data.feature.rules.clear();
        for (int i = 0; i < multiple->num_datums; ++i) multiple->datums[i] = gdt_datum_list(given[i]).front();
        data.multiple.multiple_value = multiple->multiple_value;
        TOL_FEAT_is_datum_so_ok(multiple->datums[0], &data.multiple.multiple_value);
        data.kind = TOL_datum_multiple;
        data.multiple.datums.assign(multiple->datums, multiple->datums + multiple->num_datums);
        *datum = TOL_FEAT_create_datum(part, data);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_set_datum_multiple(zy_tag_t datum, ZY_GDT_datum_multiple_parms_s* multiple) {
    ZY_TRACE("ZY_GDT_set_datum_multiple");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(multiple != nullptr, 2);
    TransientMark memory;
    ZY_TRY {
        ready_work_part();
        const bool is_feature = ZY_GDT_is_tolerance_feature(datum);
        if (!is_feature && !gdt_datum_is_object(datum)) return TOL_ERR_bad_frame;
        TOL_FEAT_datum_data_s data;
        data.kind = TOL_datum_multiple;
        data.multiple.multiple_value = multiple->multiple_value;
        if (multiple->num_datums <= 0 || !multiple->datums)
            ERROR_raise("zy_gdt_datum", __LINE__, ZY_ERR_ARG_2, "Invalid datum/feature tags found");
        for (int i = 0; i < multiple->num_datums; ++i) {
            const tag_t d = gdt_datum_member(multiple->datums[i]);
            if (!d) ERROR_raise("zy_gdt_datum", __LINE__, ZY_ERR_ARG_2, "Invalid datum/feature tags found");
            data.multiple.datums.push_back(d);
        }
        if (is_feature) {
            if (!TOL_FEAT_is_multiple_datum(datum)) return TOL_ERR_not_multiple;
            if (TOL_FEAT_ask_state(datum) == 1) return TOL_ERR_feature_retained;
            data.replaced = TOL_FEAT_ask_datums(datum).front();
            TOL_FEAT_give_datum_data(datum, data);
            return 0;
        }
        TOL_FEAT_set_datum_data(datum, data);
        return 0;
    }
    ZY_CATCH;
}

// A member whose datum is gone is a failure (1830070); members of retained
// features are left out.
ZY_API(cpe) int ZY_GDT_ask_datum_multiple_parms(zy_tag_t feature, ZY_GDT_datum_multiple_parms_s** multiple) {
    ZY_TRACE("ZY_GDT_ask_datum_multiple_parms");
    if (multiple) *multiple = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(multiple != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        if (!TOL_FEAT_is_multiple_datum(feature)) return TOL_ERR_not_multiple;
        const TOL_FEAT_datum_data_s data = TOL_FEAT_ask_datum_data(TOL_FEAT_ask_datums(feature).front());
        std::vector<tag_t> kept;
        for (tag_t d : data.multiple.datums) {
            const tag_t f = TOL_FEAT_ask_datum_feature(d);
            if (!f) return TOL_ERR_datum_without_feature;
            if (TOL_FEAT_ask_state(f) != 1) kept.push_back(f);
        }
        ZY_GDT_datum_multiple_parms_s* m = ZY_GDT__get_multiple_datum_data(TOL_FEAT_ask_datums(feature).front());
        std::copy(kept.begin(), kept.end(), m->datums);
        m->num_datums = static_cast<int>(kept.size());
        if (kept.empty()) {
            SM_free(m->datums);
            m->datums = nullptr;
        }
        *multiple = m;
        return 0;
    }
    ZY_CATCH;
}

// --- Labels ----------------------------------------------------------------------------

namespace {

// The datum a "datum" argument names for its label: the datum object, or a
// feature's one datum (1830067 for several, 1830041 for none); 1830069 for
// anything else.
int gdt_datum_for_label(tag_t datum, tag_t* out) {
    if (ZY_GDT_is_tolerance_feature(datum)) {
        const std::vector<tag_t> datums = gdt_datum_list(datum);
        if (datums.size() > 1) return TOL_ERR_many_datums;
        if (datums.empty()) return TOL_ERR_not_a_datum_feature;
        *out = datums.front();
        return 0;
    }
    if (!gdt_datum_is_object(datum)) return TOL_ERR_bad_frame;
    *out = datum;
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_GDT_ask_label_of_datum(zy_tag_t datum, char** label) {
    ZY_TRACE("ZY_GDT_ask_label_of_datum");
    if (label) *label = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(label != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        tag_t d = NULL_TAG;
        if (int rc = gdt_datum_for_label(datum, &d)) return rc;
        *label = ZY_GDT__string_copy(0, TOL_FEAT_ask_datum_label(d).c_str());
        return 0;
    }
    ZY_CATCH;
}

// A NULL or empty label is refused as creation refuses it.
ZY_API(cpe) int ZY_GDT_set_datum_label(zy_tag_t datum, char* label) {
    ZY_TRACE("ZY_GDT_set_datum_label");
    ZY_CHECK_INIT();
    ZY_TRY {
        const tag_t part = ready_work_part();
        tag_t d = NULL_TAG;
        if (int rc = gdt_datum_for_label(datum, &d)) return rc;
        if (!gdt_datum_label_ok(label)) return TOL_ERR_bad_label;
        if (int rc = gdt_datum_label_free(part, label, TOL_FEAT_ask_datum_feature(d), d)) return rc;
        TOL_FEAT_set_datum_label(d, label);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_datum_by_label(char* label, zy_tag_t* datum) {
    ZY_TRACE("ZY_GDT_ask_datum_by_label");
    if (datum) *datum = NULL_TAG;
    ZY_CHECK_INIT();
    if (!label) return TOL_ERR_bad_label;
    ZY_CHECK_ARG(datum != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        return gdt_datum_by_label(label, false, datum);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_datum_of_label(char* label, zy_tag_t* feature) {
    ZY_TRACE("ZY_GDT_ask_datum_of_label");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    if (!label) return TOL_ERR_bad_label;
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        return gdt_datum_by_label(label, true, feature);
    }
    ZY_CATCH;
}

// --- Navigation and tests --------------------------------------------------------------

ZY_API(cpe) int ZY_GDT_is_datum(zy_tag_t feature, bool* is_datum) {
    ZY_TRACE("ZY_GDT_is_datum");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_datum != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        *is_datum = !gdt_datum_list(feature).empty();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_is_datum_target(zy_tag_t feature, bool* is_datum_target) {
    ZY_TRACE("ZY_GDT_is_datum_target");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_datum_target != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        bool target = false;
        for (tag_t d : TOL_FEAT_ask_datums(feature))
            if (!gdt_datum_is_object(d)) target = true;
        *is_datum_target = target;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_datums_of_feature(zy_tag_t feature, zy_tag_t** datums, int* num_datums) {
    ZY_TRACE("ZY_GDT_ask_datums_of_feature");
    if (datums) *datums = nullptr;
    if (num_datums) *num_datums = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(datums != nullptr, 2);
    ZY_CHECK_ARG(num_datums != nullptr, 3);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        const std::vector<tag_t> list = TOL_FEAT_ask_datums(feature);
        *datums = tag_array(list);
        *num_datums = static_cast<int>(list.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_feature_of_datum(zy_tag_t datum, zy_tag_t* feature) {
    ZY_TRACE("ZY_GDT_ask_feature_of_datum");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        if (!gdt_datum_is_object(datum)) return TOL_ERR_not_datum;
        const tag_t f = TOL_FEAT_ask_datum_feature(datum);
        if (!f) return TOL_ERR_datum_without_feature;
        *feature = f;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_datum_referencers(zy_tag_t datum, int* num_referencers, zy_tag_t** referencers) {
    ZY_TRACE("ZY_GDT_ask_datum_referencers");
    if (num_referencers) *num_referencers = 0;
    if (referencers) *referencers = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_referencers != nullptr, 2);
    ZY_CHECK_ARG(referencers != nullptr, 3);
    ZY_TRY {
        ready_work_part();
        tag_t d = datum;
        if (ZY_GDT_is_tolerance_feature(datum)) {
            const std::vector<tag_t> datums = gdt_datum_list(datum);
            if (datums.empty()) return TOL_ERR_not_a_datum_feature;
            d = datums.front();
        } else if (!gdt_datum_is_object(datum)) {
            return TOL_ERR_bad_frame;
        }
        const std::vector<tag_t> list = TOL_FEAT_ask_datum_referencers(d);
        *num_referencers = static_cast<int>(list.size());
        *referencers = tag_array(list);
        return 0;
    }
    ZY_CATCH;
}

// --- Keywords --------------------------------------------------------------------------

ZY_API(cpe) int ZY_GDT_ask_datum_keywords(zy_tag_t datum, int* num_keywords, ZY_GDT_keyword_t** keywords) {
    ZY_TRACE("ZY_GDT_ask_datum_keywords");
    if (num_keywords) *num_keywords = 0;
    if (keywords) *keywords = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_keywords != nullptr, 2);
    ZY_CHECK_ARG(keywords != nullptr, 3);
    ZY_TRY {
        ready_work_part();
        if (!gdt_datum_is_object(datum)) return TOL_ERR_not_datum;
        const std::vector<int> host = TOL_FEAT_ask_datum_keywords(datum);
        if (host.empty()) return 0;
        std::vector<ZY_GDT__host_datum_keyword_s> entries(host.size(), ZY_GDT__host_datum_keyword_s{});
        for (size_t i = 0; i < host.size(); ++i) entries[i].words[0] = host[i];
        const int n = static_cast<int>(host.size());
        auto* out = static_cast<int*>(ZY_GDT__alloc(0, n, static_cast<int>(sizeof(int))));
        ZY_GDT__convert_datum_keywords_to_zy(n, entries.data(), out);
        *num_keywords = n;
        *keywords = out;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_set_datum_keywords(zy_tag_t datum, int num_keywords, ZY_GDT_keyword_t* keywords) {
    ZY_TRACE("ZY_GDT_set_datum_keywords");
    ZY_CHECK_INIT();
    ZY_TRY {
        ready_work_part();
        if (!gdt_datum_is_object(datum)) return TOL_ERR_not_datum;
        if (num_keywords < 0) return ZY_ERR_ARG_2;
        if (num_keywords > 0 && !keywords) return ZY_ERR_ARG_3;
        const tag_t feature = TOL_FEAT_ask_datum_feature(datum);
        const bool thread = feature && TOL_FEAT_ask_feature_type(feature) == TOL_FEAT_thread;
        for (int i = 0; i < num_keywords; ++i) {
            const int k = keywords[i];
            if (k != 1 && !((k == 17 || k == 18 || k == 19) && thread)) return TOL_ERR_bad_datum_keyword;
        }
        std::vector<ZY_GDT__host_datum_keyword_s> entries(static_cast<size_t>(num_keywords),
                                                          ZY_GDT__host_datum_keyword_s{});
        ZY_GDT__convert_datum_keywords_to_db(num_keywords, keywords, entries.data());
        std::vector<int> host;
        for (const ZY_GDT__host_datum_keyword_s& e : entries) host.push_back(e.words[0]);
        TOL_FEAT_set_datum_keywords(datum, host);
        return 0;
    }
    ZY_CATCH;
}

// The keyword is looked up first; user-defined are those above the system range.
ZY_API(cpe) int ZY_GDT_is_user_defined_keyword(zy_tag_t part, ZY_GDT_keyword_t keyword, bool* is_user_defined) {
    ZY_TRACE("ZY_GDT_is_user_defined_keyword");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_user_defined != nullptr, 3);
    ZY_TRY {
        TOL_FEAT_keyword_s k;
        if (int rc = gdt_datum_find_keyword(part, keyword, &k)) return rc;
        *is_user_defined = static_cast<unsigned>(keyword) > static_cast<unsigned>(ZY_GDT__MAX_KEYWORD);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_keyword_name(zy_tag_t part, ZY_GDT_keyword_t keyword, char** name) {
    ZY_TRACE("ZY_GDT_ask_keyword_name");
    if (name) *name = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != nullptr, 3);
    ZY_TRY {
        TOL_FEAT_keyword_s k;
        if (int rc = gdt_datum_find_keyword(part, keyword, &k)) return rc;
        *name = ZY_GDT__string_copy(0, k.name.c_str());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_keyword_text(zy_tag_t part, char* keyword_name, char** text) {
    ZY_TRACE("ZY_GDT_ask_keyword_text");
    if (text) *text = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(keyword_name != nullptr, 2);
    ZY_CHECK_ARG(text != nullptr, 3);
    ZY_TRY {
        ready_part_of(part);
        TOL_FEAT_keyword_s k;
        if (int rc = gdt_datum_find_named(part, keyword_name, &k)) return rc;
        *text = ZY_GDT__string_copy(0, k.text.c_str());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_set_keyword_text(zy_tag_t part, char* keyword_name, char* keyword_text) {
    ZY_TRACE("ZY_GDT_set_keyword_text");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(keyword_name != nullptr, 2);
    ZY_CHECK_ARG(keyword_text != nullptr, 3);
    ZY_TRY {
        ready_part_of(part);
        TOL_FEAT_keyword_s k;
        if (int rc = gdt_datum_find_named(part, keyword_name, &k)) return rc;
        TOL_FEAT_set_keyword_text(part, k.id, keyword_text);
        return 0;
    }
    ZY_CATCH;
}
