// Sections and smart containers: the public rule records, creating a
// section, asking its rules, adding and removing rules, and the subtype of
// a container.
#include <algorithm>
#include <cstring>
#include <vector>

#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/so/collector.h"
#include "host/so/section.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_modl_sc.h"

namespace {

constexpr int kScNotContainer = 875422;

// The tag array a rule type's member holds, with its count (NULL for
// types whose member holds none).
int* sc_count_of(int type, ZY_SC_input_data_t* d, zy_tag_t*** tags) {
    switch (type) {
        case 0: *tags = &d->edge_dumb_input.edges; return &d->edge_dumb_input.num_edges;
        case 13: *tags = &d->face_dumb_input.faces; return &d->face_dumb_input.num_faces;
        case 14: *tags = &d->face_region_input.boundary_faces; return &d->face_region_input.num_boundary_faces;
        case 15:
            *tags = &d->face_region_value_input.boundary_faces;
            return &d->face_region_value_input.num_boundary_faces;
        case 16: *tags = &d->feature_face_input.features; return &d->feature_face_input.num_features;
        case 26:
        case 29: *tags = &d->feature_curve_input.features; return &d->feature_curve_input.num_features;
        case 28: *tags = &d->curve_dumb_input.curves; return &d->curve_dumb_input.num_curves;
        case 31: *tags = &d->feature_chain_input.features; return &d->feature_chain_input.num_features;
        default: *tags = nullptr; return nullptr;
    }
}

zy_tag_t* sc_tags(const std::vector<tag_t>& v) {
    if (v.empty()) return nullptr;
    auto* out = static_cast<zy_tag_t*>(SM_alloc(v.size() * sizeof(zy_tag_t)));
    std::copy(v.begin(), v.end(), out);
    return out;
}

// A public section rule as the host takes it; false for counts and arrays
// that do not agree.
bool sc_rule_of(const ZY_SC_section_data_t& d, SC_section_rule* out) {
    if (d.num_rules < 0 || (d.num_rules > 0 && (!d.rule_types || !d.rules))) return false;
    out->distance_tolerance = d.distance_tol;
    out->angle_tolerance = d.angle_tol;
    out->chaining_tolerance = d.chaining_tol;
    for (int k = 0; k < d.num_rules; ++k) {
        SC_rule_spec spec;
        spec.type = d.rule_types[k];
        ZY_SC_input_data_t input = d.rules[k];
        zy_tag_t** tags = nullptr;
        if (const int* n = sc_count_of(spec.type, &input, &tags)) {
            if (*n < 0 || (*n > 0 && !*tags)) return false;
            spec.objects.assign(*tags, *tags + *n);
        } else if (spec.type == 2) {
            spec.objects.push_back(input.edge_seed_input.seed_edge);
        } else if (spec.type == 17) {
            spec.objects.push_back(input.body_face_input.body);
        }
        out->rules.push_back(std::move(spec));
    }
    return true;
}

bool sc_rules_of(int n, const ZY_SC_section_data_t* rules, std::vector<SC_section_rule>* out) {
    if (n < 0 || (n > 0 && !rules)) return false;
    for (int i = 0; i < n; ++i) {
        SC_section_rule r;
        if (!sc_rule_of(rules[i], &r)) return false;
        out->push_back(std::move(r));
    }
    return true;
}

// The host's section rule as a public record (arrays the caller's).
void sc_record_of(const SC_section_rule& r, ZY_SC_section_data_t* d) {
    ZY_MODL_initialize_section_data(d);
    d->distance_tol = r.distance_tolerance;
    d->angle_tol = r.angle_tolerance;
    d->chaining_tol = r.chaining_tolerance;
    const size_t n = r.rules.size();
    if (n == 0) return;
    d->rule_types = static_cast<int*>(SM_alloc(n * sizeof(int)));
    d->rules = static_cast<ZY_SC_input_data_t*>(SM_alloc(n * sizeof(ZY_SC_input_data_t)));
    d->num_rules = static_cast<int>(n);
    for (size_t k = 0; k < n; ++k) {
        d->rule_types[k] = r.rules[k].type;
        ZY_MODL_init_sc_input_data(r.rules[k].type, &d->rules[k]);
        zy_tag_t** tags = nullptr;
        if (int* count = sc_count_of(r.rules[k].type, &d->rules[k], &tags)) {
            *count = static_cast<int>(r.rules[k].objects.size());
            *tags = sc_tags(r.rules[k].objects);
        }
    }
}

void sc_check_section(tag_t section) {
    if (!SC_is_section(section))
        ERROR_raise("zy_sc", __LINE__, kScNotContainer, "Tag %u is not a section", section);
}

}  // namespace

// --- Records ----------------------------------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MODL_init_sc_input_data(int rule_type, ZY_SC_input_data_t* data) {
    ZY_TRACE("ZY_MODL_init_sc_input_data");
    if (!data) return;
    std::memset(data, 0, sizeof *data);
    if (rule_type == 2) data->edge_seed_input.angle_tol = SC_default_angle_tolerance;
    if (rule_type == 31) {
        data->feature_chain_input.angle_tol = SC_default_angle_tolerance;
        data->feature_chain_input.second_angle_tol = SC_default_angle_tolerance;
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_free_sc_input_data(int rule_type, ZY_SC_input_data_t* data) {
    ZY_TRACE("ZY_MODL_free_sc_input_data");
    if (!data) return 0;
    zy_tag_t** tags = nullptr;
    if (int* count = sc_count_of(rule_type, data, &tags)) {
        SM_free(*tags);
        *tags = nullptr;
        *count = 0;
    }
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MODL_initialize_section_data(ZY_SC_section_data_t* data) {
    ZY_TRACE("ZY_MODL_initialize_section_data");
    if (!data) return;
    std::memset(data, 0, sizeof *data);
    data->distance_tol = SC_default_distance_tolerance;
    data->angle_tol = SC_default_angle_tolerance;
    data->chaining_tol = SC_default_chaining_tolerance;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_free_section_data(ZY_SC_section_data_t* data) {
    ZY_TRACE("ZY_MODL_free_section_data");
    if (!data) return 0;
    if (data->rules && data->rule_types)
        for (int k = 0; k < data->num_rules; ++k) ZY_MODL_free_sc_input_data(data->rule_types[k], &data->rules[k]);
    SM_free(data->rules);
    SM_free(data->rule_types);
    data->rules = nullptr;
    data->rule_types = nullptr;
    data->num_rules = 0;
    return 0;
}

// --- Sections ---------------------------------------------------------------------------

// Null pointers and counts that do not agree with their arrays are refused
// with the argument's code, a rule the section cannot take with 875424.
ZY_API(cpe) int ZY_MODL_create_section(zy_tag_t owner, int num_section_rules, ZY_SC_section_data_t* rules,
                                       zy_tag_t start, double start_point[3], double direction[3],
                                       uint8_t allow_loops, zy_tag_t* section) {
    ZY_TRACE("ZY_MODL_create_section");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(section != nullptr, 8);
    *section = NULL_TAG;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(owner);
    ZY_CHECK_ARG(o != nullptr, 1);
    ZY_CHECK_ARG(start_point != nullptr, 5);
    ZY_CHECK_ARG(direction != nullptr, 6);
    std::vector<SC_section_rule> host_rules;
    ZY_CHECK_ARG(sc_rules_of(num_section_rules, rules, &host_rules), 3);
    ZY_TRY {
        const tag_t part = OM_cast<TRX::Part>(o) ? owner : o->OwningPart();
        *section = SC_create_section(part, host_rules, start, start_point, direction, allow_loops != 0);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_section(zy_tag_t section, int* num_section_rules, ZY_SC_section_data_t** rules,
                                    zy_tag_t* start, double start_point[3], double direction[3]) {
    ZY_TRACE("ZY_MODL_ask_section");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_section_rules != nullptr, 2);
    ZY_CHECK_ARG(rules != nullptr, 3);
    ZY_CHECK_ARG(start != nullptr, 4);
    ZY_CHECK_ARG(start_point != nullptr, 5);
    ZY_CHECK_ARG(direction != nullptr, 6);
    *num_section_rules = 0;
    *rules = nullptr;
    ZY_TRY {
        sc_check_section(section);
        const std::vector<SC_section_rule> found = SC_ask_section_rules(section);
        SC_ask_section_start(section, start, start_point, direction);
        if (!found.empty()) {
            auto* out = static_cast<ZY_SC_section_data_t*>(SM_alloc(found.size() * sizeof(ZY_SC_section_data_t)));
            for (size_t i = 0; i < found.size(); ++i) sc_record_of(found[i], &out[i]);
            *rules = out;
        }
        *num_section_rules = static_cast<int>(found.size());
        return 0;
    }
    ZY_CATCH;
}

// Rules equal to ones the section has are skipped; the section is logged
// for the next update only when every rule went in.
ZY_API(cpe) int ZY_MODL_add_rules_to_section(int num_section_rules, ZY_SC_section_data_t* rules, zy_tag_t section) {
    ZY_TRACE("ZY_MODL_add_rules_to_section");
    ZY_CHECK_INIT();
    std::vector<SC_section_rule> given;
    ZY_CHECK_ARG(sc_rules_of(num_section_rules, rules, &given), 2);
    ZY_TRY {
        sc_check_section(section);
        const std::vector<SC_section_rule> current = SC_ask_section_rules(section);
        for (const SC_section_rule& r : given)
            if (SC_find_section_rule(r, current) < 0) SC_section_add_rule(section, r);
        UPDATE_log_entity_to_update(section);
        return 0;
    }
    ZY_CATCH;
}

// Every rule is found first: one the section does not have removes none.
ZY_API(cpe) int ZY_MODL_remove_rules_from_section(int num_section_rules, ZY_SC_section_data_t* rules,
                                                  zy_tag_t section) {
    ZY_TRACE("ZY_MODL_remove_rules_from_section");
    ZY_CHECK_INIT();
    std::vector<SC_section_rule> given;
    ZY_CHECK_ARG(sc_rules_of(num_section_rules, rules, &given), 2);
    ZY_TRY {
        sc_check_section(section);
        const std::vector<SC_section_rule> current = SC_ask_section_rules(section);
        std::vector<int> positions;
        for (const SC_section_rule& r : given) {
            const int at = SC_find_section_rule(r, current);
            if (at < 0) ERROR_raise("zy_sc", __LINE__, SC_ERR_use_not_removed, "a rule the section does not have");
            positions.push_back(at);
        }
        // From the last position down, each once.
        std::sort(positions.rbegin(), positions.rend());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        for (int at : positions) SC_section_remove_rule(section, static_cast<size_t>(at));
        UPDATE_log_entity_to_update(section);
        return 0;
    }
    ZY_CATCH;
}

// --- Containers -------------------------------------------------------------------------

// No handler of its own: a host exception is caught at the edge and its
// code returned.  5 is written before anything else.
// --- Face containers ---------------------------------------------------------------------

namespace {
constexpr int kScBadRule = 875423;
constexpr int kScNotFace = 875426;

int sc_face_code(int code) {
    return code == SC_ERR_bad_rule ? kScBadRule : code == SC_ERR_not_a_face ? kScNotFace : code;
}

// The public rules as the host takes them; false for counts and arrays
// that do not agree.
bool sc_face_rules_of(int n, const int* types, const ZY_SC_input_data_t* rules, std::vector<SC_face_rule>* out) {
    if (n < 0 || (n > 0 && (!types || !rules))) return false;
    for (int k = 0; k < n; ++k) {
        SC_face_rule r;
        r.type = types[k];
        ZY_SC_input_data_t input = rules[k];
        zy_tag_t** tags = nullptr;
        const int* count = sc_count_of(r.type, &input, &tags);
        if (count) {
            if (*count < 0 || (*count > 0 && !*tags)) return false;
            r.faces.assign(*tags, *tags + *count);
        }
        if (r.type == SC_rule_region_faces) r.seed = input.face_region_input.seed_face;
        if (r.type == SC_rule_region_value_faces) {
            r.seed = input.face_region_value_input.seed_face;
            r.value = input.face_region_value_input.value;
        }
        out->push_back(std::move(r));
    }
    return true;
}
}  // namespace

ZY_API(cpe) int ZY_MODL_create_smart_face_container(zy_tag_t owner, int num_rules, int* rule_types,
                                                    ZY_SC_input_data_t* rules, zy_tag_t* container) {
    ZY_TRACE("ZY_MODL_create_smart_face_container");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(container != nullptr, 5);
    *container = NULL_TAG;
    std::vector<SC_face_rule> host_rules;
    if (!sc_face_rules_of(num_rules, rule_types, rules, &host_rules)) return kScBadRule;
    ZY_TRY {
        *container = SC_create_collector(owner, host_rules);
        return 0;
    } catch (const std::exception& e) {
        return ZY_SECTION_FAIL(sc_face_code(zy::handle_exception(e, "zy_sc", __LINE__, 3)));
    }
}

ZY_API(cp) ZY_NO_HANDLER int ZY_MODL_ask_smart_container_subtype(zy_tag_t container, int* subtype) {
    ZY_TRACE("ZY_MODL_ask_smart_container_subtype");
    if (subtype) *subtype = 5;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(subtype != nullptr, 2);
    try {
        if (SC_is_section(container)) {
            *subtype = SC_section_subtype;
            return 0;
        }
        if (!SC_is_collector(container)) return kScNotContainer;
        if (SC_ask_members(container).empty()) {
            *subtype = 0;
            return 0;
        }
        int mask = 0;
        for (int type : SC_ask_rule_types(container)) {
            if (type == SC_rule_single_faces || type == SC_rule_body_faces || type == SC_rule_region_faces ||
                type == SC_rule_region_value_faces)
                mask |= 2;
            if (type == SC_rule_single_edges) mask |= 4;
            if (type == SC_rule_curves) mask |= 8;
        }
        const int kinds = ((mask & 2) != 0) + ((mask & 4) != 0) + ((mask & 8) != 0);
        *subtype = kinds >= 2 ? 4 : mask == 2 ? 2 : mask == 4 ? 1 : mask == 8 ? 3 : 5;
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_sc", __LINE__, 3);
    }
}
