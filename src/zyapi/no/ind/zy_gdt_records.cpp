// The tolerancing records converted between their public form and the
// tolerancing layer's: tolerance values (kept by the layer in both unit
// systems), tolerance zones with their modifiers, keyword lists, feature
// control frames, feature parameters with their face sets and modelling
// rules, geometric definitions, datum reference frames and datum
// identifiers.
//
// Host-side data are the layer's plain values (host/tol/tol.h), built for
// one call and dropped with it.  What is handed to a caller comes from the
// persistent pool (ZY_GDT__alloc with transient 0) and is the caller's,
// released with ZY_GDT_free and ZY_free.  A refused value raises its code in
// the middle of a conversion; the export's handler returns it, and whatever
// the conversion had handed out so far is released by the export's
// transient mark or by the record's release function.
#include <cmath>
#include <cstring>
#include <vector>

#include "host/assy/assy.h"
#include "host/feat/form.h"
#include "host/mach/mach.h"
#include "host/part/part.h"
#include "host/tol/tol.h"
#include "host/topo/topo.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"

namespace {

constexpr const char* kRecordsFile = "zy_gdt_records";
constexpr double kGdtMmPerInch = 25.4;
constexpr double kGdtInchPerMm = 0.03937007874015748;

template <class T>
T* gdt_new(int count = 1) {
    return static_cast<T*>(ZY_GDT__alloc(0, count, static_cast<int>(sizeof(T))));
}

void gdt_assert(int line, const char* text) {
    if (MACH__checking_level >= 1) ERROR_assertion_failed(kRecordsFile, line, "%s", text);
}

// A modifier entry whose data block is missing, or a second expression
// entry: the zone cannot hold it.
[[noreturn]] void gdt_bad_modifier(int line) {
    ERROR_raise(kRecordsFile, line, ZY_GDT__ERR_modifier, "Bad ZY_GDT_modifier specified!");
}

// A datum reference's host material modifiers in the public numbering.
void gdt_modifiers_to_zy(const std::vector<int>& host, int** modifiers, int* count) {
    if (host.empty()) return;
    *modifiers = gdt_new<int>(static_cast<int>(host.size()));
    for (size_t k = 0; k < host.size(); ++k)
        (*modifiers)[k] = ZY_GDT__gdt_to_zy(ZY_GDT__TO_ZY_MATERIAL_MODIFIER, host[k]);
    *count = static_cast<int>(host.size());
}

// A record's array that is missing though its count says otherwise.
void gdt_check_array(int count, const void* array, int line) {
    if (count < 0 || (count > 0 && !array)) ERROR_raise(kRecordsFile, line, ZY_ERR_ARG_1, "Bad array in a tolerancing record");
}

}  // namespace

zy_tag_t* zy::gdt::tag_array(const std::vector<tag_t>& tags) {
    if (tags.empty()) return nullptr;
    return static_cast<zy_tag_t*>(
        ZY_GDT__copy_array(0, static_cast<int>(tags.size()), tags.data(), static_cast<int>(sizeof(zy_tag_t))));
}

// A datum names itself, a tolerance feature that is a datum its first
// datum; anything else stands for none.
ZY_INTERNAL zy_tag_t ZY_GDT__datum_of(zy_tag_t tag) {
    if (!tag || !TAG_ask_pointer_of_tag(tag)) return NULL_TAG;
    if (TOL_FEAT_is_datum_object(tag)) return tag;
    if (!TOL_FEAT_is_tolerance_feature(tag)) return NULL_TAG;
    const std::vector<tag_t> datums = TOL_FEAT_ask_datums(tag);
    return datums.empty() ? NULL_TAG : datums.front();
}

// --- Tolerance values -----------------------------------------------------------------

TOL_FEAT_value_s ZY_GDT__map_tol_value_to_gdt(zy_tag_t expression, double value, int decimal_places) {
    ZY_TRACE("ZY_GDT__map_tol_value_to_gdt");
    if (decimal_places < 0 || decimal_places > TOL_max_decimals)
        ERROR_raise(kRecordsFile, __LINE__, TOL_ERR_bad_decimals, "%d decimal places", decimal_places);
    TOL_FEAT_value_s v;
    v.constant = expression == NULL_TAG;
    const int units = TOL_ask_part_units(CONTEXT_ask_work_part());
    if (units == TOL_units_inch) {
        v.inch_expression = expression;
        v.inch_value = value;
        v.mm_value = value * kGdtMmPerInch;
        v.mm_expression = TOL_convert_expression(expression, TOL_units_inch);
    } else {
        v.mm_expression = expression;
        v.mm_value = value;
        v.inch_value = value * kGdtInchPerMm;
        v.inch_expression = TOL_convert_expression(expression, units);
    }
    v.inch_decimals = decimal_places;
    v.mm_decimals = decimal_places;
    return v;
}

TOL_FEAT_value_s ZY_GDT__map_zy_tol_value_to_gdt(const ZY_GDT_tolerance_value_s& value) {
    ZY_TRACE("ZY_GDT__map_zy_tol_value_to_gdt");
    return ZY_GDT__map_tol_value_to_gdt(value.expression, value.value, value.decimal_places);
}

void ZY_GDT__map_tol_value_to_zy(const TOL_FEAT_value_s& host, zy_tag_t* expression, double* value,
                                 int* decimal_places) {
    ZY_TRACE("ZY_GDT__map_tol_value_to_zy");
    const bool inch = TOL_ask_part_units(CONTEXT_ask_work_part()) == TOL_units_inch;
    *expression = inch ? host.inch_expression : host.mm_expression;
    *value = inch ? host.inch_value : host.mm_value;
    *decimal_places = inch ? host.inch_decimals : host.mm_decimals;
}

// --- Tolerance zones --------------------------------------------------------------------

std::optional<TOL_FEAT_zone_s> ZY_GDT__map_tol_zone_to_gdt(const ZY_GDT_tolerance_zone_s* zone,
                                                           const ZY_GDT_modifier_data_s* modifiers) {
    ZY_TRACE("ZY_GDT__map_tol_zone_to_gdt");
    if (!zone) return std::nullopt;
    // A zone is a width: a value of its own must be finite, above 0 and
    // at most TOL_max_zone.
    if (zone->expression == NULL_TAG && !(zone->value > 0 && zone->value <= TOL_max_zone))
        ERROR_raise(kRecordsFile, __LINE__, TOL_ERR_bad_zone, "a zone of %g", zone->value);
    TOL_FEAT_zone_s z;
    z.second_value = ZY_GDT__map_tol_value_to_gdt(NULL_TAG, 0.0, 0);
    z.value = ZY_GDT__map_tol_value_to_gdt(zone->expression, zone->value, zone->decimal_places);
    z.zone_flag = zone->zone_flag;
    if (zone->material_modifier == 3) {
        z.modifier3 = true;
        z.material_modifier = 0;
    } else {
        z.material_modifier = ZY_GDT__zy_to_gdt(ZY_GDT__MATERIAL_MODIFIER, zone->material_modifier);
    }
    z.zone_shape = ZY_GDT__zy_to_gdt(ZY_GDT__ZONE_SHAPE, zone->zone_shape);
    z.zone_shape2 = ZY_GDT__zy_to_gdt(ZY_GDT__ZONE_SHAPE_SECOND, zone->zone_shape);
    if (!modifiers) return z;
    gdt_check_array(modifiers->num_modifiers, modifiers->modifiers, __LINE__);
    for (int i = 0; i < modifiers->num_modifiers; ++i) {
        switch (modifiers->modifiers[i]) {
        case 0: z.flag0 = true; break;
        case 4: z.flag4 = true; break;
        case 3: {
            const ZY_GDT_kind3_data_s* d = modifiers->kind3_data;
            if (!d) gdt_bad_modifier(__LINE__);
            z.has_kind3 = true;
            z.kind3 = ZY_GDT__map_tol_value_to_gdt(d->expression, 0.0, d->decimal_places);
            z.kind3_word = d->carried;
            break;
        }
        case 6: {
            const ZY_GDT_tolerance_value_s* d = modifiers->kind6_data;
            if (!d) gdt_bad_modifier(__LINE__);
            z.has_kind6 = true;
            z.kind6_flag = z.zone_shape2 == 23 || z.zone_shape2 == 24;
            z.kind6 = ZY_GDT__map_zy_tol_value_to_gdt(*d);
            break;
        }
        case 1: {
            // The zone holds one expression entry: kinds 1 and 2 together
            // are refused.
            const ZY_GDT_unit_length_data_s* d = modifiers->kind1_data;
            if (!d || z.has_entry) gdt_bad_modifier(__LINE__);
            z.has_entry = true;
            z.entry.kind = 0;
            z.entry.first = ZY_GDT__map_tol_value_to_gdt(d->expression, 0.0, d->decimal_places);
            if (d->second_expression != NULL_TAG) {
                z.entry.has_extra = true;
                z.entry.extra = ZY_GDT__map_tol_value_to_gdt(d->second_expression, 0.0, d->second_decimal_places);
            }
            break;
        }
        case 2: {
            const ZY_GDT_unit_area_data_s* d = modifiers->kind2_data;
            if (!d || z.has_entry) gdt_bad_modifier(__LINE__);
            z.has_entry = true;
            z.entry.kind = 1;
            z.entry.first = ZY_GDT__map_tol_value_to_gdt(d->first_expression, 0.0, d->decimal_places);
            z.entry.second = ZY_GDT__map_tol_value_to_gdt(d->second_expression, 0.0, d->decimal_places);
            if (d->third_expression != NULL_TAG) {
                z.entry.has_extra = true;
                z.entry.extra = ZY_GDT__map_tol_value_to_gdt(d->third_expression, 0.0, d->third_decimal_places);
            }
            break;
        }
        default: break;  // kind 5 and unknown kinds are ignored
        }
    }
    return z;
}

void ZY_GDT__map_tol_zone_to_zy(const TOL_FEAT_zone_s* host, ZY_GDT_tolerance_zone_s** zone,
                                ZY_GDT_modifier_data_s** modifiers) {
    ZY_TRACE("ZY_GDT__map_tol_zone_to_zy");
    *zone = nullptr;
    *modifiers = nullptr;
    if (!host) return;
    auto* z = gdt_new<ZY_GDT_tolerance_zone_s>();
    z->zone_flag = host->zone_flag;
    ZY_GDT__map_tol_value_to_zy(host->value, &z->expression, &z->value, &z->decimal_places);
    z->material_modifier =
        host->modifier3 ? 3 : ZY_GDT__gdt_to_zy(ZY_GDT__TO_ZY_MATERIAL_MODIFIER, host->material_modifier);
    z->zone_shape = ZY_GDT__gdt_to_zy(ZY_GDT__TO_ZY_ZONE_SHAPE_SECOND, host->zone_shape2);
    *zone = z;

    const int count = host->has_kind3 + host->flag0 + host->flag4 + host->has_kind6 + host->has_entry;
    if (count == 0) return;
    auto* m = gdt_new<ZY_GDT_modifier_data_s>();
    *modifiers = m;
    m->modifiers = gdt_new<int>(count);
    int n = 0;
    if (host->has_kind3) {
        m->kind3_data = gdt_new<ZY_GDT_kind3_data_s>();
        ZY_GDT__map_tol_value_to_zy(host->kind3, &m->kind3_data->expression, &m->kind3_data->value,
                                    &m->kind3_data->decimal_places);
        m->kind3_data->carried = host->kind3_word;
        m->modifiers[n++] = 3;
    }
    if (host->flag0) m->modifiers[n++] = 0;
    if (host->flag4) m->modifiers[n++] = 4;
    if (host->has_kind6) {
        m->kind6_data = gdt_new<ZY_GDT_tolerance_value_s>();
        ZY_GDT__map_tol_value_to_zy(host->kind6, &m->kind6_data->expression, &m->kind6_data->value,
                                    &m->kind6_data->decimal_places);
        m->modifiers[n++] = 6;
    }
    if (host->has_entry) {
        // Only expressions and decimal places: the values stay the host's.
        double unused = 0;
        if (host->entry.kind == 0) {
            auto* d = m->kind1_data = gdt_new<ZY_GDT_unit_length_data_s>();
            ZY_GDT__map_tol_value_to_zy(host->entry.first, &d->expression, &unused, &d->decimal_places);
            if (host->entry.has_extra)
                ZY_GDT__map_tol_value_to_zy(host->entry.extra, &d->second_expression, &unused,
                                            &d->second_decimal_places);
            m->modifiers[n++] = 1;
        } else {
            auto* d = m->kind2_data = gdt_new<ZY_GDT_unit_area_data_s>();
            ZY_GDT__map_tol_value_to_zy(host->entry.first, &d->first_expression, &unused, &d->decimal_places);
            int second_places = 0;
            ZY_GDT__map_tol_value_to_zy(host->entry.second, &d->second_expression, &unused, &second_places);
            if (host->entry.has_extra)
                ZY_GDT__map_tol_value_to_zy(host->entry.extra, &d->third_expression, &unused,
                                            &d->third_decimal_places);
            m->modifiers[n++] = 2;
        }
    }
    m->num_modifiers = n;
}

// --- Keywords ---------------------------------------------------------------------------

ZY_INTERNAL bool ZY_GDT__check_keyword(zy_tag_t owner, int keyword, int owner_kind, int* host_keyword) {
    *host_keyword = ZY_GDT__conv_keyword_to_gdt(owner, keyword);
    switch (owner_kind) {
    case 0: return TOL_FEAT_is_valid_fcf_keyword(owner, *host_keyword);
    case 1: return TOL_FEAT_is_valid_tos_keyword(owner, *host_keyword);
    default: return TOL_FEAT_is_valid_tf_keyword(owner, *host_keyword);
    }
}

std::vector<int> ZY_GDT__keywords_to_gdt(zy_tag_t owner, int owner_kind, const ZY_GDT_modifier_data_s* data) {
    ZY_TRACE("ZY_GDT__keywords_to_gdt");
    std::vector<int> out;
    if (!data) return out;
    gdt_check_array(data->num_keywords, data->keywords, __LINE__);
    for (int i = 0; i < data->num_keywords; ++i) {
        int host = 0;
        if (ZY_GDT__check_keyword(owner, data->keywords[i], owner_kind, &host)) out.push_back(host);
    }
    return out;
}

void ZY_GDT__keywords_to_zy(const std::vector<int>& host, ZY_GDT_modifier_data_s* data) {
    if (host.empty()) return;
    const int n = static_cast<int>(host.size());
    int* keywords = gdt_new<int>(n);
    for (int i = 0; i < n; ++i) ZY_GDT__conv_keyword_to_zy(host[i], &keywords[i]);
    data->keywords = keywords;
    data->num_keywords = n;
}

// --- Feature control frames -------------------------------------------------------------

namespace {

// The datum references of a frame's datum reference frame, in order.
void gdt_frame_refs_to_zy(tag_t frame, ZY_GDT_fcf_frame_s* out) {
    if (!frame || !TOL_FEAT_is_datum_reference_frame(frame)) return;
    const TOL_FEAT_frame_data_s& data = TOL_FEAT_ask_frame_data(frame);
    ZY_GDT_datum_ref_s** slots[3] = {&out->primary, &out->secondary, &out->tertiary};
    for (int i = 0; i < 3; ++i) {
        const TOL_FEAT_datum_ref_s& r = data.refs[i];
        if (!r.datum) break;
        auto* ref = gdt_new<ZY_GDT_datum_ref_s>();
        *slots[i] = ref;
        ref->datum = ZY_GDT__datum_of(r.datum);
        gdt_modifiers_to_zy(r.modifiers, &ref->modifiers, &ref->num_modifiers);
    }
}

}  // namespace

ZY_GDT_fcf_parms_s* ZY_GDT__map_fcf_to_zy(const TOL_FEAT_fcf_data_s* host) {
    ZY_TRACE("ZY_GDT__map_fcf_to_zy");
    if (!host) return nullptr;
    auto* p = gdt_new<ZY_GDT_fcf_parms_s>();
    p->characteristic = ZY_GDT__gdt_to_zy(ZY_GDT__TO_ZY_CHARACTERISTIC, host->characteristic);
    const int n = host->composite ? 2 : 1;
    p->frames = gdt_new<ZY_GDT_fcf_frame_s>(n);
    p->num_frames = n;
    const TOL_FEAT_fcf_frame_s* frames[2] = {&host->frame, &host->composite_frame};
    for (int i = 0; i < n; ++i) {
        ZY_GDT_fcf_frame_s* f = &p->frames[i];
        ZY_GDT__map_tol_zone_to_zy(&frames[i]->zone, &f->zone, &f->modifier_data);
        if (!f->modifier_data) f->modifier_data = gdt_new<ZY_GDT_modifier_data_s>();
        ZY_GDT__keywords_to_zy(host->keywords, f->modifier_data);
        gdt_frame_refs_to_zy(frames[i]->frame, f);
    }
    return p;
}

// --- Geometric definitions --------------------------------------------------------------

void ZY_GDT__map_zy_to_geometric_def(const ZY_GDT_geometric_definition_s& in, TOL_FEAT_geometric_def_s* host) {
    ZY_TRACE("ZY_GDT__map_zy_to_geometric_def");
    if (in.kind >= 0 && in.kind <= 3) {
        host->kind = in.kind;
        host->kind3 = in.kind == 3 ? in.kind3_value : 0;
    } else {
        gdt_assert(__LINE__, "FALSE");
    }
    host->value = in.value;
    host->definition = in.definition_value;
    host->reserved[0] = host->reserved[1] = 0;
}

void ZY_GDT__map_geometric_def_to_zy(const TOL_FEAT_geometric_def_s& host, ZY_GDT_geometric_definition_s* out) {
    ZY_TRACE("ZY_GDT__map_geometric_def_to_zy");
    if (host.kind >= 0 && host.kind <= 3) {
        out->kind = host.kind;
        if (host.kind == 3) out->kind3_value = host.kind3;
    } else {
        gdt_assert(__LINE__, "FALSE");
    }
    out->definition_value = host.definition;
    out->value = host.value;
}

// --- Faces and modelling rules ----------------------------------------------------------

std::vector<tag_t> ZY_GDT__set_aggregate(int count, const zy_tag_t* faces) {
    ZY_TRACE("ZY_GDT__set_aggregate");
    std::vector<tag_t> out;
    if (count > 0 && !faces) ERROR_raise(kRecordsFile, __LINE__, TOL_ERR_bad_face, "Bad face tag in list!");
    for (int i = 0; i < count; ++i) {
        const bool face = faces[i] && OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(faces[i])) != nullptr;
        if (!face) ERROR_raise(kRecordsFile, __LINE__, TOL_ERR_bad_face, "Bad face tag in list!");
        out.push_back(faces[i]);
    }
    return out;
}

void ZY_GDT__map_rule_data_to_zy(int feature_type, const std::vector<TOL_FEAT_rule_s>& rules, int* count,
                                 ZY_GDT_modl_data_s*** data) {
    ZY_TRACE("ZY_GDT__map_rule_data_to_zy");
    *count = 0;
    *data = nullptr;
    if (rules.empty()) return;
    const TOL_FEAT_rule_s& first = rules.front();
    if (!first.features.empty() && OM_is_stub(first.features.front())) return;
    std::vector<const TOL_FEAT_rule_s*> kept;
    for (const TOL_FEAT_rule_s& r : rules)
        if ((r.type == 1 || r.type == 4) && !r.features.empty()) kept.push_back(&r);
    if (kept.empty()) return;
    const int n = static_cast<int>(kept.size());
    auto** out = gdt_new<ZY_GDT_modl_data_s*>(n);
    *data = out;
    for (int i = 0; i < n; ++i) {
        const TOL_FEAT_rule_s& r = *kept[i];
        auto* m = out[i] = gdt_new<ZY_GDT_modl_data_s>();
        *count = i + 1;
        m->features = zy::gdt::tag_array(r.features);
        m->num_features = static_cast<int>(r.features.size());
        m->parameter =
            TOL_FEAT_map_face_indices_to_modl_param(feature_type, FEAT_ask_FREC_feature_type(r.features.front()), r);
        m->occurrence = r.occurrence;
    }
}

void ZY_GDT__map_rule_data_to_gdt(int count, ZY_GDT_modl_data_s* const* data, TOL_FEAT_spec_s* spec) {
    ZY_TRACE("ZY_GDT__map_rule_data_to_gdt");
    if (count <= 0) return;
    gdt_check_array(count, data, __LINE__);
    if (spec->rules.size() >= 2) gdt_assert(__LINE__, "feat_spec->feat_atts->rule_data_set.num_rules < 2");
    TOL_FEAT_rule_s rule;
    rule.type = 1;
    for (int i = 0; i < count; ++i) {
        const ZY_GDT_modl_data_s* m = data[i];
        if (!m) ERROR_raise(kRecordsFile, __LINE__, ZY_ERR_ARG_1, "Bad modeling feature data");
        if (i == 0) {
            rule.parameter = m->parameter;
            rule.occurrence = m->occurrence;
        }
        gdt_check_array(m->num_features, m->features, __LINE__);
        rule.features.insert(rule.features.end(), m->features, m->features + m->num_features);
    }
    spec->rules.assign(1, rule);
}

// --- Tolerance features -----------------------------------------------------------------

void ZY_GDT__map_feature_spec_to_gdt(zy_tag_t part, TOL_FEAT_spec_s* spec, const ZY_GDT_feature_parms_s* parms) {
    ZY_TRACE("ZY_GDT__map_feature_spec_to_gdt");
    *spec = TOL_FEAT_spec_s{};
    spec->rules.assign(1, TOL_FEAT_rule_s{});  // one rule, of type 2
    if (parms->description) {
        if (parms->description->first_text) spec->first_text = parms->description->first_text;
        if (parms->description->second_text) spec->second_text = parms->description->second_text;
    }
    if (parms->num_face_sets > 0) {
        // The sets' faces one after another, the second set as the second wall.
        if (parms->num_face_sets > 2 || !parms->face_sets)
            ERROR_raise(kRecordsFile, __LINE__, ZY_ERR_ARG_1, "Bad face sets");
        for (int s = 0; s < parms->num_face_sets; ++s) {
            const ZY_GDT_surface_parms_s* set = parms->face_sets[s];
            if (!set) ERROR_raise(kRecordsFile, __LINE__, ZY_ERR_ARG_1, "Bad face sets");
            for (tag_t f : ZY_GDT__set_aggregate(set->num_faces, set->faces)) {
                spec->faces.push_back(f);
                spec->ref_ids.push_back(s == 0 ? 0 : TOL_FEAT_WALL_TWO);
            }
        }
    } else if (parms->num_modl_data > 0) {
        ZY_GDT__map_rule_data_to_gdt(parms->num_modl_data, parms->modl_data, spec);
    } else {
        spec->faces = ZY_GDT__set_aggregate(parms->num_faces, parms->faces);
    }
    spec->feature_type = ZY_GDT__zy_to_gdt(ZY_GDT__FEATURE_TYPE, parms->feature_type);
    spec->pattern_type = ZY_GDT__zy_to_gdt(ZY_GDT__PATTERN_TYPE, parms->pattern_type);
    spec->keywords = ZY_GDT__keywords_to_gdt(part, 2, parms->keyword_data);
    TOL_FEAT_geometric_def_s geometry;
    ZY_GDT__map_zy_to_geometric_def(parms->geometric_definition, &geometry);
    spec->geo_kind = geometry.kind;
    spec->geo_kind3 = geometry.kind3;
    spec->geo_definition = geometry.definition;
    spec->geo_value = geometry.value;
}

ZY_GDT_feature_parms_s* ZY_GDT__map_feature_spec_to_zy(const TOL_FEAT_spec_s* spec) {
    ZY_TRACE("ZY_GDT__map_feature_spec_to_zy");
    if (!spec) return nullptr;
    auto* p = gdt_new<ZY_GDT_feature_parms_s>();
    if (!spec->faces.empty()) {
        p->num_faces = static_cast<int>(spec->faces.size());
        p->faces = zy::gdt::tag_array(spec->faces);
        // The faces split by reference identifier: 0 the first set, any
        // other the second wall; only sets with faces are handed out.
        std::vector<tag_t> sets[2];
        for (size_t i = 0; i < spec->faces.size(); ++i) {
            int id = i < spec->ref_ids.size() ? spec->ref_ids[i] : 0;
            if (id != 0 && id != TOL_FEAT_WALL_TWO) gdt_assert(__LINE__, "face_refs->ref_ids[i] == TOL_FEAT_WALL_TWO");
            sets[id == 0 ? 0 : 1].push_back(spec->faces[i]);
        }
        int n = (sets[0].empty() ? 0 : 1) + (sets[1].empty() ? 0 : 1);
        p->face_sets = gdt_new<ZY_GDT_surface_parms_s*>(n);
        for (const auto& set : sets) {
            if (set.empty()) continue;
            auto* s = gdt_new<ZY_GDT_surface_parms_s>();
            p->face_sets[p->num_face_sets++] = s;
            s->num_faces = static_cast<int>(set.size());
            s->faces = zy::gdt::tag_array(set);
        }
    }
    p->description = gdt_new<ZY_GDT_description_s>();
    p->description->first_text = ZY_GDT__string_copy(0, spec->first_text.c_str());
    p->description->second_text = ZY_GDT__string_copy(0, spec->second_text.c_str());
    p->feature_type = ZY_GDT__gdt_to_zy(ZY_GDT__TO_ZY_FEATURE_TYPE, spec->feature_type);
    p->pattern_type = ZY_GDT__gdt_to_zy(ZY_GDT__TO_ZY_PATTERN_TYPE, spec->pattern_type);
    p->keyword_data = gdt_new<ZY_GDT_modifier_data_s>();
    ZY_GDT__keywords_to_zy(spec->keywords, p->keyword_data);
    TOL_FEAT_geometric_def_s geometry;
    geometry.kind = spec->geo_kind;
    geometry.kind3 = spec->geo_kind3;
    geometry.definition = spec->geo_definition;
    geometry.value = spec->geo_value;
    ZY_GDT__map_geometric_def_to_zy(geometry, &p->geometric_definition);
    ZY_GDT__map_rule_data_to_zy(spec->feature_type, spec->rules, &p->num_modl_data, &p->modl_data);
    return p;
}

// --- Datum reference frames and datums ---------------------------------------------------

std::optional<TOL_FEAT_frame_data_s> ZY_GDT__map_drf_data_to_gdt(const ZY_GDT_datum_ref_frame_s* in) {
    ZY_TRACE("ZY_GDT__map_drf_data_to_gdt");
    if (!in) return std::nullopt;
    TOL_FEAT_frame_data_s out;
    out.has_first_text = in->first_text != nullptr;
    out.has_second_text = in->second_text != nullptr;
    if (in->first_text) out.first_text = in->first_text;
    if (in->second_text) out.second_text = in->second_text;
    const ZY_GDT_drf_datum_ref_s* refs[3] = {in->primary, in->secondary, in->tertiary};
    for (int i = 0; i < 3; ++i) {
        if (!refs[i]) continue;
        // A reference naming no datum stays as given, for the layer's check.
        tag_t d = ZY_GDT__datum_of(refs[i]->datum);
        out.refs[i].datum = d ? d : refs[i]->datum;
        gdt_check_array(refs[i]->num_modifiers, refs[i]->modifiers, __LINE__);
        for (int k = 0; k < refs[i]->num_modifiers; ++k)
            out.refs[i].modifiers.push_back(ZY_GDT__zy_to_gdt(ZY_GDT__MATERIAL_MODIFIER, refs[i]->modifiers[k]));
        out.refs[i].datum_object = refs[i]->datum_object;
    }
    return out;
}

// Everything handed out is persistent, the caller's (ZY_GDT_free with the
// frame's record kind releases it whole).
void ZY_GDT__map_frame_data_to_zy(const TOL_FEAT_frame_data_s* host, ZY_GDT_datum_ref_frame_s** out) {
    ZY_TRACE("ZY_GDT__map_frame_data_to_zy");
    *out = nullptr;
    if (!host) return;
    auto* f = gdt_new<ZY_GDT_datum_ref_frame_s>();
    *out = f;
    if (host->has_first_text) f->first_text = ZY_GDT__string_copy(0, host->first_text.c_str());
    if (host->has_second_text) f->second_text = ZY_GDT__string_copy(0, host->second_text.c_str());
    ZY_GDT_drf_datum_ref_s** slots[3] = {&f->primary, &f->secondary, &f->tertiary};
    for (int i = 0; i < 3; ++i) {
        const TOL_FEAT_datum_ref_s& r = host->refs[i];
        if (!r.datum) continue;
        auto* ref = gdt_new<ZY_GDT_drf_datum_ref_s>();
        *slots[i] = ref;
        ref->datum = ZY_GDT__datum_of(r.datum);
        gdt_modifiers_to_zy(r.modifiers, &ref->modifiers, &ref->num_modifiers);
        ref->datum_object = r.datum_object;
    }
}

// The multiple datum's members and value, from the persistent pool (NULL
// for a tag that names no datum).
ZY_GDT_datum_multiple_parms_s* ZY_GDT__get_multiple_datum_data(zy_tag_t datum) {
    ZY_TRACE("ZY_GDT__get_multiple_datum_data");
    if (!TOL_FEAT_is_datum_object(datum)) return nullptr;
    const TOL_FEAT_datum_data_s data = TOL_FEAT_ask_datum_data(datum);
    auto* m = gdt_new<ZY_GDT_datum_multiple_parms_s>();
    m->num_datums = static_cast<int>(data.multiple.datums.size());
    m->datums = zy::gdt::tag_array(data.multiple.datums);
    m->multiple_value = data.multiple.multiple_value;
    return m;
}

ZY_GDT_datum_ident_parms_s* ZY_GDT__map_datum_ident_to_zy(const TOL_FEAT_datum_ident_s* host) {
    ZY_TRACE("ZY_GDT__map_datum_ident_to_zy");
    if (!host) return nullptr;
    auto* d = gdt_new<ZY_GDT_datum_ident_parms_s>();
    d->label = ZY_GDT__string_copy(0, host->label.c_str());
    d->ident_value = host->ident_value;
    d->flag = false;
    return d;
}
