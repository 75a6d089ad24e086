// Sections and smart containers: the public rule records, creating a
// section, asking its rules, adding and removing rules, and the subtype of
// a container.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/so/collector.h"
#include "host/so/section.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_level.h"
#include "zy_curve.h"
#include "zy_modl_sc.h"
#include "zy_sc_internal.h"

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
    } catch (const std::exception& e) {
        const int code = zy::handle_exception(e, "zy_sc", __LINE__, 3);
        return ZY_SECTION_FAIL(code == 671607 ? 875427 : code == SC_ERR_several_loops ? 875428 : code);
    }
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

// The start and direction: the direction is set, then the start (875429
// for an object that is none of the section's curves, nothing changed).
ZY_API(cpe) int ZY_MODL_set_start_and_direction_to_section(zy_tag_t start, double start_point[3],
                                                           double direction[3], zy_tag_t section) {
    ZY_TRACE("ZY_MODL_set_start_and_direction_to_section");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(start_point != nullptr && std::isfinite(start_point[0]) && std::isfinite(start_point[1]) &&
                     std::isfinite(start_point[2]),
                 2);
    ZY_CHECK_ARG(direction != nullptr && std::isfinite(direction[0]) && std::isfinite(direction[1]) &&
                     std::isfinite(direction[2]),
                 3);
    ZY_TRY {
        sc_check_section(section);
        SC_section_set_start_and_direction(section, start, start_point, direction);
        UPDATE_log_entity_to_update(section);
        return 0;
    }
    ZY_CATCH;
}

// The curves of the section's loops in loop order: positions 0 to n - 1
// and evaluators (ZY_CURVE_free_curve_struct each), both optional.
ZY_API(cp) int ZY_MODL_ask_output_curves_from_section(zy_tag_t section, int* num_curves, int** positions,
                                                      ZY_CURVE_struct_s*** curves) {
    ZY_TRACE("ZY_MODL_ask_output_curves_from_section");
    ZY_CHECK_INIT();
    if (section == NULL_TAG) return 1105004;
    ZY_CHECK_ARG(num_curves != nullptr, 2);
    *num_curves = 0;
    if (positions) *positions = nullptr;
    if (curves) *curves = nullptr;
    ZY_TRY {
        if (!SC_is_section(section)) return 1105004;
        std::vector<tag_t> order;
        for (const auto& loop : SC_section_ask_loops(section))
            for (const SC_loop_curve& c : loop) order.push_back(c.curve);
        std::vector<ZY_CURVE_struct_s*> made;
        for (tag_t t : order) {
            ZY_CURVE_struct_s* e = nullptr;
            if (curves) {
                if (const int rc = ZY_CURVE_ask_curve_struct(t, &e)) {
                    for (ZY_CURVE_struct_s* m : made) ZY_CURVE_free_curve_struct(m);
                    return rc;
                }
                made.push_back(e);
            }
        }
        const size_t n = order.size();
        if (positions && n) {
            *positions = static_cast<int*>(SM_alloc(n * sizeof(int)));
            for (size_t i = 0; i < n; ++i) (*positions)[i] = static_cast<int>(i);
        }
        if (curves && n) {
            *curves = static_cast<ZY_CURVE_struct_s**>(SM_alloc(n * sizeof(ZY_CURVE_struct_s*)));
            std::copy(made.begin(), made.end(), *curves);
        }
        *num_curves = static_cast<int>(n);
        return 0;
    }
    ZY_CATCH;
}

// The loops' curves: a count per loop, and (optional) per loop its curves
// with the curves before and after each and their end points, swapped
// where the loop runs a curve from its end.
ZY_API(cp) int ZY_MODL_ask_input_curves_from_section(zy_tag_t section, int* num_loops, int** num_curves,
                                                     ZY_MODL_section_input_curve_t*** curves) {
    ZY_TRACE("ZY_MODL_ask_input_curves_from_section");
    ZY_CHECK_INIT();
    if (section == NULL_TAG || !SC_is_section(section)) return 1105004;
    if (!num_loops) return 1105005;
    if (!num_curves) return 1105006;
    *num_loops = 0;
    *num_curves = nullptr;
    if (curves) *curves = nullptr;
    ZY_TRY {
        const auto loops = SC_section_ask_loops(section);
        const size_t n = loops.size();
        if (n == 0) return 0;
        *num_curves = static_cast<int*>(SM_alloc(n * sizeof(int)));
        if (curves) *curves = static_cast<ZY_MODL_section_input_curve_t**>(SM_alloc(n * sizeof(void*)));
        for (size_t l = 0; l < n; ++l) {
            (*num_curves)[l] = static_cast<int>(loops[l].size());
            if (!curves) continue;
            auto* out = loops[l].empty() ? nullptr
                                         : static_cast<ZY_MODL_section_input_curve_t*>(
                                               SM_alloc(loops[l].size() * sizeof(ZY_MODL_section_input_curve_t)));
            for (size_t i = 0; i < loops[l].size(); ++i) {
                const SC_loop_curve& c = loops[l][i];
                ZY_MODL_section_input_curve_t& r = out[i];
                r.curve = c.curve;
                r.start_object = c.before;
                r.end_object = c.after;
                for (int k = 0; k < 3; ++k) {
                    r.start_point[k] = c.reversed ? c.end[k] : c.start[k];
                    r.end_point[k] = c.reversed ? c.start[k] : c.end[k];
                }
            }
            (*curves)[l] = out;
        }
        *num_loops = static_cast<int>(n);
        return 0;
    }
    ZY_CATCH;
}

// --- Containers -------------------------------------------------------------------------

// No handler of its own: a host exception is caught at the edge and its
// code returned.  5 is written before anything else.
// --- Containers ---------------------------------------------------------------------------

namespace {
constexpr int kScBadRule = 875423;
constexpr int kScNotFace = 875426;
constexpr int kScNotWireframe = 875420;

int sc_face_code(int code) {
    return code == SC_ERR_bad_rule ? kScBadRule : code == SC_ERR_not_a_face ? kScNotFace : code;
}
int sc_wireframe_code(int code) {
    return code == SC_ERR_bad_rule ? kScBadRule : code == SC_ERR_not_a_face ? kScNotWireframe : code;
}

// The class of a rule type as this level takes it: 1 face, 2 edge, 3
// curve, 0 none.  The earliest level classifies by ranges of its own.
int sc_rule_class(int type) {
    if (zy::at_level(zy::Level::Earliest)) {
        if (type >= 0 && type <= 9) return 2;
        if (type >= 11 && type <= 15) return 1;
        if (type >= 18 && type <= 21) return 3;
        return 0;
    }
    return SC_ask_rule_type_class(type);
}

// The objects of a rule's tag array, false for a count and array that do
// not agree.
bool sc_objects(int n, const zy_tag_t* tags, std::vector<tag_t>* out) {
    if (n < 0 || (n > 0 && !tags)) return false;
    out->assign(tags, tags + n);
    return true;
}

// The public rules as the host takes them; false for counts and arrays
// that do not agree.
bool sc_rule_inputs_of(int n, const int* types, const ZY_SC_input_data_t* rules, std::vector<SC_rule_input>* out) {
    if (n < 0 || (n > 0 && (!types || !rules))) return false;
    for (int k = 0; k < n; ++k) {
        SC_rule_input r;
        r.type = types[k];
        const ZY_SC_input_data_t& d = rules[k];
        bool ok = true;
        switch (r.type) {
            case SC_rule_single_faces: ok = sc_objects(d.face_dumb_input.num_faces, d.face_dumb_input.faces, &r.faces); break;
            case SC_rule_region_faces:
                r.seed = d.face_region_input.seed_face;
                ok = sc_objects(d.face_region_input.num_boundary_faces, d.face_region_input.boundary_faces, &r.faces);
                break;
            case SC_rule_region_value_faces:
                r.seed = d.face_region_value_input.seed_face;
                r.value = d.face_region_value_input.value;
                ok = sc_objects(d.face_region_value_input.num_boundary_faces, d.face_region_value_input.boundary_faces,
                                &r.faces);
                break;
            case SC_rule_feature_faces:
                ok = sc_objects(d.feature_face_input.num_features, d.feature_face_input.features, &r.faces);
                break;
            case SC_rule_body_faces: r.seed = d.body_face_input.body; break;
            case SC_rule_public_edges: ok = sc_objects(d.edge_dumb_input.num_edges, d.edge_dumb_input.edges, &r.faces); break;
            case SC_rule_edge_chain:
                r.seed = d.edge_seed_input.seed_edge;
                r.angle = d.edge_seed_input.angle_tol;
                break;
            case SC_rule_public_curves: ok = sc_objects(d.curve_dumb_input.num_curves, d.curve_dumb_input.curves, &r.faces); break;
            case SC_rule_feature_curve_rule:
                ok = sc_objects(d.feature_curve_input.num_features, d.feature_curve_input.features, &r.faces);
                break;
            case SC_rule_feature_chain:
                ok = sc_objects(d.feature_chain_input.num_features, d.feature_chain_input.features, &r.faces);
                r.seed = d.feature_chain_input.object;
                r.value = d.feature_chain_input.value;
                r.angle = d.feature_chain_input.angle_tol;
                r.angle2 = d.feature_chain_input.second_angle_tol;
                break;
            default: break;  // a type the host refuses
        }
        if (!ok || !std::isfinite(r.value) || !std::isfinite(r.angle) || !std::isfinite(r.angle2)) return false;
        out->push_back(std::move(r));
    }
    return true;
}

// A host rule as a public record (arrays the caller's).
void sc_input_record_of(const SC_rule_input& r, ZY_SC_input_data_t* d) {
    ZY_MODL_init_sc_input_data(r.type, d);
    zy_tag_t** tags = nullptr;
    if (int* count = sc_count_of(r.type, d, &tags)) {
        *count = static_cast<int>(r.faces.size());
        *tags = sc_tags(r.faces);
    }
    switch (r.type) {
        case SC_rule_region_faces: d->face_region_input.seed_face = r.seed; break;
        case SC_rule_region_value_faces:
            d->face_region_value_input.seed_face = r.seed;
            d->face_region_value_input.value = r.value;
            break;
        case SC_rule_body_faces: d->body_face_input.body = r.seed; break;
        case SC_rule_edge_chain:
            d->edge_seed_input.seed_edge = r.seed;
            d->edge_seed_input.angle_tol = r.angle;
            break;
        case SC_rule_feature_chain:
            d->feature_chain_input.object = r.seed;
            d->feature_chain_input.value = r.value;
            d->feature_chain_input.angle_tol = r.angle;
            d->feature_chain_input.second_angle_tol = r.angle2;
            break;
        default: break;
    }
}

// A container's tag checked: 875422 for NULL_TAG and for what is no
// container.
void sc_check_container(tag_t container) {
    if (!SC_is_collector(container))
        ERROR_raise("zy_sc", __LINE__, kScNotContainer, "Tag %u is not a smart container", container);
}

// Adding rules: each equal to one the container has is skipped, the others
// go in one by one (875424 when one is refused, which ends the loop); the
// container is logged for the next update whenever its rules changed.
int sc_add_rules(int n, int* types, ZY_SC_input_data_t* rules, tag_t container, bool wireframe) {
    if (!container) return kScNotContainer;
    if (n == 0) return kScBadRule;
    std::vector<SC_rule_input> given;
    if (!sc_rule_inputs_of(n, types, rules, &given)) return zy::arg_code(n < 0 ? 1 : types ? 3 : 2);
    sc_check_container(container);
    const std::vector<SC_rule_input> current = SC_ask_rules(container);
    bool changed = false;
    struct Log {
        tag_t c;
        bool* changed;
        ~Log() {
            if (*changed) UPDATE_log_entity_to_update(c);
        }
    } log{container, &changed};
    for (const SC_rule_input& r : given) {
        if (std::find(current.begin(), current.end(), r) != current.end()) continue;
        const int cls = sc_rule_class(r.type);
        if (wireframe && cls == 0 && zy::at_level(zy::Level::Earliest))
            ERROR_raise("zy_sc", __LINE__, kScNotFace, "rule type %d is unknown", r.type);
        if (wireframe && cls != 2 && cls != 3)
            ERROR_raise("zy_sc", __LINE__, kScNotWireframe, "rule type %d is no edge or curve rule", r.type);
        SC_collector_add_rule(container, r, wireframe);
        changed = true;
    }
    changed = true;  // an equal rule skipped still logs the container
    return 0;
}

// Removing rules: every rule is found first (875425 for one the container
// does not have, and then nothing is removed), then each is removed.
int sc_remove_rules(int n, int* types, ZY_SC_input_data_t* rules, tag_t container) {
    if (!container) return kScNotContainer;
    if (n == 0) return kScBadRule;
    std::vector<SC_rule_input> given;
    if (!sc_rule_inputs_of(n, types, rules, &given)) return zy::arg_code(n < 0 ? 1 : types ? 3 : 2);
    sc_check_container(container);
    const std::vector<SC_rule_input> current = SC_ask_rules(container);
    std::vector<size_t> positions;
    for (const SC_rule_input& r : given) {
        const auto at = std::find(current.begin(), current.end(), r);
        if (at == current.end())
            ERROR_raise("zy_sc", __LINE__, SC_ERR_rule_not_removed, "a rule the container does not have");
        positions.push_back(size_t(at - current.begin()));
    }
    std::sort(positions.rbegin(), positions.rend());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (size_t at : positions) SC_collector_remove_rule(container, at);
    UPDATE_log_entity_to_update(container);
    return 0;
}

// Asking: the rules as records and the objects `gather` gives (null
// outputs get their argument's code).
template <class Gather>
int sc_ask(tag_t container, int* num_rules, int** types, ZY_SC_input_data_t** rules, int* num_objects,
           zy_tag_t** objects, Gather gather) {
    const void* outs[5] = {num_rules, types, rules, num_objects, objects};
    for (int i = 0; i < 5; ++i)
        if (!outs[i]) return zy::arg_code(i + 2);
    *num_rules = 0;
    *types = nullptr;
    *rules = nullptr;
    *num_objects = 0;
    *objects = nullptr;
    if (!container) return kScNotContainer;
    sc_check_container(container);
    const std::vector<SC_rule_input> found = SC_ask_rules(container);
    const std::vector<tag_t> members = gather(container);
    if (!found.empty()) {
        *types = static_cast<int*>(SM_alloc(found.size() * sizeof(int)));
        *rules = static_cast<ZY_SC_input_data_t*>(SM_alloc(found.size() * sizeof(ZY_SC_input_data_t)));
        for (size_t i = 0; i < found.size(); ++i) {
            (*types)[i] = found[i].type;
            sc_input_record_of(found[i], &(*rules)[i]);
        }
    }
    *num_rules = static_cast<int>(found.size());
    *objects = sc_tags(members);
    *num_objects = static_cast<int>(members.size());
    return 0;
}

std::vector<tag_t> sc_wireframe_members(tag_t container) {
    std::vector<tag_t> out = SC_ask_edges(container);
    for (tag_t t : SC_ask_curves(container))
        if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    return out;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_smart_face_container(zy_tag_t owner, int num_rules, int* rule_types,
                                                    ZY_SC_input_data_t* rules, zy_tag_t* container) {
    ZY_TRACE("ZY_MODL_create_smart_face_container");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(container != nullptr, 5);
    *container = NULL_TAG;
    std::vector<SC_rule_input> host_rules;
    if (!sc_rule_inputs_of(num_rules, rule_types, rules, &host_rules)) return kScBadRule;
    ZY_TRY {
        *container = SC_create_collector(owner, host_rules, false);
        return 0;
    } catch (const std::exception& e) {
        return ZY_SECTION_FAIL(sc_face_code(zy::handle_exception(e, "zy_sc", __LINE__, 3)));
    }
}

int ZY_MODL__create_listed_face_container(zy_tag_t owner, int num_rules, int* rule_types, ZY_SC_input_data_t* rules,
                                          zy_tag_t* container) {
    *container = NULL_TAG;
    std::vector<SC_rule_input> host_rules;
    if (!sc_rule_inputs_of(num_rules, rule_types, rules, &host_rules)) return kScBadRule;
    for (SC_rule_input& r : host_rules) r.listed = true;
    try {
        *container = SC_create_collector(owner, host_rules, false);
        return 0;
    } catch (const std::exception& e) {
        return sc_face_code(zy::handle_exception(e, "zy_sc", __LINE__, 3));
    }
}

ZY_API(cpe) int ZY_MODL_create_smart_wireframe_container(zy_tag_t owner, int num_rules, int* rule_types,
                                                         ZY_SC_input_data_t* rules, zy_tag_t* container) {
    ZY_TRACE("ZY_MODL_create_smart_wireframe_container");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(container != nullptr, 5);
    *container = NULL_TAG;
    std::vector<SC_rule_input> host_rules;
    if (!sc_rule_inputs_of(num_rules, rule_types, rules, &host_rules)) return kScBadRule;
    ZY_TRY {
        *container = SC_create_collector(owner, host_rules, true);
        return 0;
    } catch (const std::exception& e) {
        return ZY_SECTION_FAIL(sc_wireframe_code(zy::handle_exception(e, "zy_sc", __LINE__, 3)));
    }
}

ZY_API(cpe) int ZY_MODL_add_rules_to_face_container(int num_rules, int* rule_types, ZY_SC_input_data_t* rules,
                                                    zy_tag_t container) {
    ZY_TRACE("ZY_MODL_add_rules_to_face_container");
    ZY_CHECK_INIT();
    ZY_TRY { return sc_add_rules(num_rules, rule_types, rules, container, false); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_add_rules_to_wireframe_container(int num_rules, int* rule_types, ZY_SC_input_data_t* rules,
                                                         zy_tag_t container) {
    ZY_TRACE("ZY_MODL_add_rules_to_wireframe_container");
    ZY_CHECK_INIT();
    ZY_TRY { return sc_add_rules(num_rules, rule_types, rules, container, true); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_remove_rules_from_face_container(int num_rules, int* rule_types, ZY_SC_input_data_t* rules,
                                                         zy_tag_t container) {
    ZY_TRACE("ZY_MODL_remove_rules_from_face_container");
    ZY_CHECK_INIT();
    ZY_TRY { return sc_remove_rules(num_rules, rule_types, rules, container); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_remove_rules_from_wireframe_container(int num_rules, int* rule_types,
                                                              ZY_SC_input_data_t* rules, zy_tag_t container) {
    ZY_TRACE("ZY_MODL_remove_rules_from_wireframe_container");
    ZY_CHECK_INIT();
    ZY_TRY { return sc_remove_rules(num_rules, rule_types, rules, container); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_smart_face_container(zy_tag_t container, int* num_rules, int** rule_types,
                                                 ZY_SC_input_data_t** rules, int* num_faces, zy_tag_t** faces) {
    ZY_TRACE("ZY_MODL_ask_smart_face_container");
    ZY_CHECK_INIT();
    ZY_TRY { return sc_ask(container, num_rules, rule_types, rules, num_faces, faces, SC_ask_faces); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_smart_wireframe_container(zy_tag_t container, int* num_rules, int** rule_types,
                                                      ZY_SC_input_data_t** rules, int* num_objects,
                                                      zy_tag_t** objects) {
    ZY_TRACE("ZY_MODL_ask_smart_wireframe_container");
    ZY_CHECK_INIT();
    ZY_TRY { return sc_ask(container, num_rules, rule_types, rules, num_objects, objects, sc_wireframe_members); }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_ask_container(zy_tag_t container, int* num_rules, int** rule_types, ZY_SC_input_data_t** rules,
                                     int* num_objects, zy_tag_t** objects) {
    ZY_TRACE("ZY_MODL_ask_container");
    ZY_CHECK_INIT();
    ZY_TRY { return sc_ask(container, num_rules, rule_types, rules, num_objects, objects, SC_ask_members); }
    ZY_CATCH;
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
        for (const SC_rule_input& r : SC_ask_rules(container)) {
            const int cls = SC_ask_rule_type_class(r.type);
            mask |= cls == 1 ? 2 : cls == 2 ? 4 : cls == 3 ? 8 : 0;
        }
        const int kinds = ((mask & 2) != 0) + ((mask & 4) != 0) + ((mask & 8) != 0);
        *subtype = kinds >= 2 ? 4 : mask == 2 ? 2 : mask == 4 ? 1 : mask == 8 ? 3 : 5;
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_sc", __LINE__, 3);
    }
}
