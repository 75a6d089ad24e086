// Edge blends: the two user routines (variable radius, cliff) and their
// dispatchers, the blend made from a radius and a list of edges, and the
// creation, edit and read-back of a blend through its public record.
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "host/error/error.h"
#include "host/feat/blend.h"
#include "host/exp/exp.h"
#include "host/feat/srfc.h"
#include "host/kernel/curves.h"
#include "host/ldr/ldr.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_level.h"
#include "zy_modl.h"
#include "zy_modl_blend.h"
#include "zy_obj.h"
#include "zy_text_internal.h"

namespace {

const char* const kBlendSource = "zy_modl_edge_blend";
constexpr int kBlendMaxPoints = 100;
constexpr int kBlendRoutineCount = 875366;  // a routine's point count outside 0 to 100

ZY_MODL_var_blend_routine_t edge_blend_var = nullptr;
ZY_MODL_cliff_blend_routine_t edge_blend_cliff = nullptr;
std::string& edge_blend_parms_text() {
    static auto& s = *new std::string;
    return s;
}

void edge_blend_left(std::vector<std::string>* out) {
    if (edge_blend_var) out->push_back("variable-radius blend routine registered");
    if (edge_blend_cliff) out->push_back("cliff blend routine registered");
}
const HOST_reset_registration edge_blend_registration{{"blend routines", HOST_RESET_interface, edge_blend_left, [] {
                                                            edge_blend_var = nullptr;
                                                            edge_blend_cliff = nullptr;
                                                        }}};

// Calls a user routine in the interface's environment; a host exception
// thrown inside it is noted with `note` and its code is the result.
template <class Call>
int edge_blend_dispatch(Call&& call, const char* note) {
    const int saved = RTENV_set_qvopen_env();
    int result = 0;
    try {
        zy::UserCodeScope user;
        result = call();
    } catch (const std::exception& e) {
        result = zy::handle_exception(e, kBlendSource, __LINE__, 3, true);
        ERROR_note(kBlendSource, __LINE__, note, result);
    }
    RTENV_set_env(saved);
    return result;
}

int edge_blend_call_var(zy_tag_t edge, double points[][3], char radii[][256], int options[3], double tolerance,
                        int* count) {
    if (!edge_blend_var) return 0;
    return edge_blend_dispatch([&] { return edge_blend_var(edge, points, radii, options, tolerance, count); },
                               "User induced error (%d) caught in variable radius blend callback.\n");
}

int edge_blend_call_cliff(zy_tag_t edge, zy_tag_t* cliff) {
    if (!edge_blend_cliff) return 0;
    return edge_blend_dispatch([&] { return edge_blend_cliff(edge, cliff); },
                               "User induced error (%d) caught in cliff blend callback.\n");
}

TRX::UString edge_blend_text(const char* s) {
    TRX::UString u;
    return ZY_TEXT__to_ustring(u, s);
}

// A text of a record field: at most 255 characters, whatever the field holds.
std::string edge_blend_field(const char* s) { return std::string(s, strnlen(s, 255)); }
void edge_blend_put(char* field, const std::string& s) {
    const size_t n = std::min<size_t>(s.size(), 255);
    std::memcpy(field, s.data(), n);
    field[n] = '\0';
}

// Sets an undo mark, runs `body` and rolls back to the mark when it fails;
// the mark is deleted in every case.
template <class Body>
int edge_blend_under_mark(const char* name, Body&& body) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, name, &error);
    int status = 0;
    try {
        status = body();
    } catch (const std::exception& e) {
        status = zy::handle_exception(e, kBlendSource, __LINE__, 3);
    }
    if (mark) {
        if (status != 0) UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
    }
    return status;
}

// The object of a tag: its type and subtype, or false for no object.
bool edge_blend_type(zy_tag_t t, int* type, int* subtype) {
    return ZY_OBJ_ask_type_and_subtype(t, type, subtype) == 0;
}

// The public record as the host's blend data.
void edge_blend_from_record(const ZY_MODL_edge_blend_t& r, BLEND_ui_data* d) {
    d->type = r.type;
    d->flag = r.flag;
    d->limits_given = r.limits_given != 0;
    d->tolerance = r.tolerance;
    d->radius = edge_blend_text(edge_blend_field(r.radius).c_str());
    for (int i = 0; i < 3; ++i) d->options[i] = r.options[i];
    if (r.num_edges < 0 || (r.num_edges > 0 && !r.edges))
        ERROR_raise(kBlendSource, __LINE__, BLEND_ERR_null_record, "the record's edges");
    for (int i = 0; i < r.num_edges; ++i) {
        const ZY_MODL_edge_blend_edge_t& e = r.edges[i];
        int type = 0, subtype = 0;
        if (!edge_blend_type(e.edge, &type, &subtype))
            ERROR_raise(kBlendSource, __LINE__, BLEND_ERR_not_blend, "entry %d names no object", i);
        if (type == SC_collector_type && SC_is_collector(e.edge)) {
            if (d->collector || r.type == 1)
                ERROR_raise(kBlendSource, __LINE__, BLEND_ERR_not_blend, "a second collector, or one on a cliff blend");
            if (e.num_points != 0)
                ERROR_raise(kBlendSource, __LINE__, BLEND_ERR_points_on_collector, "a collector with points");
            d->collector = e.edge;
            continue;
        }
        if (type != 70 || subtype != TOPO_edge_subtype)
            ERROR_raise(kBlendSource, __LINE__, BLEND_ERR_not_blend, "entry %d is no edge", i);
        if (e.num_points < 0 || (e.num_points > 0 && !e.points))
            ERROR_raise(kBlendSource, __LINE__, BLEND_ERR_null_record, "the points of entry %d", i);
        BLEND_edge_spec s;
        s.edge = e.edge;
        if (r.limits_given) {
            if (std::atof(edge_blend_field(e.limit1).c_str()) > 0) s.limit1 = edge_blend_field(e.limit1);
            if (std::atof(edge_blend_field(e.limit2).c_str()) > 0) s.limit2 = edge_blend_field(e.limit2);
        }
        s.cliff_edge = r.type == 1 ? e.cliff_edge : 0;
        for (int k = 0; k < e.num_points; ++k)
            s.points.push_back({e.points[k].parameter, edge_blend_text(edge_blend_field(e.points[k].radius).c_str()), 0});
        d->edges.push_back(std::move(s));
    }
}

// The preset record.
void edge_blend_preset(ZY_MODL_edge_blend_t* r) {
    std::memset(r, 0, sizeof *r);
    r->tolerance = srfc1().distance;
    std::strcpy(r->radius, ".25");
    r->options[0] = r->options[1] = r->options[2] = 1;
}

// The feature check of the edit and the inquiries.
FEAT_record* edge_blend_feature(zy_tag_t feature) {
    int type = 0, subtype = 0;
    if (!edge_blend_type(feature, &type, &subtype) || type != FEAT_feature_type)
        ERROR_raise(kBlendSource, __LINE__, BLEND_ERR_not_feature, "Tag %u is not a feature", feature);
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!BLEND_is_blend(f)) ERROR_raise(kBlendSource, __LINE__, BLEND_ERR_not_blend, "not a blend feature");
    return f;
}

// One host edge entry as a record entry.
void edge_blend_entry(const BLEND_ui_data& d, const BLEND_edge_spec& s, ZY_MODL_edge_blend_edge_t* e) {
    std::memset(e, 0, sizeof *e);
    e->edge = s.edge;
    e->cliff_edge = d.type == 1 ? s.cliff_edge : NULL_TAG;
    std::strcpy(e->limit1, "0.0");
    std::strcpy(e->limit2, "0.0");
    if (d.limits_given) {
        if (std::atof(s.limit1.c_str()) != -1) edge_blend_put(e->limit1, s.limit1);
        if (std::atof(s.limit2.c_str()) != -1) edge_blend_put(e->limit2, s.limit2);
    }
    e->num_points = int(s.points.size());
    if (!s.points.empty()) {
        e->points = static_cast<ZY_MODL_edge_blend_point_t*>(SM_alloc(sizeof(ZY_MODL_edge_blend_point_t) * s.points.size()));
        for (size_t k = 0; k < s.points.size(); ++k) {
            edge_blend_put(e->points[k].radius, s.points[k].radius.ToUtf8());
            e->points[k].parameter = s.points[k].parameter;
        }
    }
}

int edge_blend_ask(zy_tag_t feature, ZY_MODL_edge_blend_t* r, bool collector_first) {
    if (!r) return BLEND_ERR_null_record;
    edge_blend_preset(r);
    try {
        BLEND_ui_data d;
        BLEND__load_ui_data_from_parms(*edge_blend_feature(feature), &d);
        r->type = d.type;
        r->flag = static_cast<char>(d.flag);
        r->limits_given = d.limits_given;
        r->tolerance = d.tolerance;
        edge_blend_put(r->radius, d.radius.ToUtf8());
        for (int i = 0; i < 3; ++i) r->options[i] = static_cast<char>(d.options[i]);
        if (collector_first && d.collector) {
            r->edges = static_cast<ZY_MODL_edge_blend_edge_t*>(
                SM_alloc(sizeof(ZY_MODL_edge_blend_edge_t) * (d.edges.size() + 1)));
            std::memset(r->edges, 0, sizeof(ZY_MODL_edge_blend_edge_t) * (d.edges.size() + 1));
            r->edges[0].edge = d.collector;
            std::strcpy(r->edges[0].limit1, "0.0");
            std::strcpy(r->edges[0].limit2, "0.0");
            int n = 1;
            for (const BLEND_edge_spec& s : d.edges) {
                const bool limited =
                    d.limits_given && (std::atof(s.limit1.c_str()) != -1 || std::atof(s.limit2.c_str()) != -1);
                if (!s.points.empty() || limited) edge_blend_entry(d, s, &r->edges[n++]);
            }
            r->num_edges = n;
            return 0;
        }
        if (!d.edges.empty()) {
            r->edges = static_cast<ZY_MODL_edge_blend_edge_t*>(SM_alloc(sizeof(ZY_MODL_edge_blend_edge_t) * d.edges.size()));
            for (size_t i = 0; i < d.edges.size(); ++i) edge_blend_entry(d, d.edges[i], &r->edges[i]);
        }
        r->num_edges = int(d.edges.size());
    } catch (const std::exception& e) {
        return zy::handle_exception(e, kBlendSource, __LINE__, 3);
    }
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_register_var_blend(ZY_MODL_var_blend_routine_t routine) {
    ZY_TRACE("ZY_MODL_register_var_blend");
    ZY_CHECK_INIT();
    edge_blend_var = routine;
    ZYEXIT_disallow_unload(routine ? reinterpret_cast<const void*>(routine) : __builtin_return_address(0));
    return 0;
}

ZY_API(cpe) int ZY_MODL_unregister_var_blend(void) {
    ZY_TRACE("ZY_MODL_unregister_var_blend");
    ZY_CHECK_INIT();
    edge_blend_var = nullptr;
    return 0;
}

ZY_API(cpe) int ZY_MODL_register_cliff_blend(ZY_MODL_cliff_blend_routine_t routine) {
    ZY_TRACE("ZY_MODL_register_cliff_blend");
    ZY_CHECK_INIT();
    edge_blend_cliff = routine;
    ZYEXIT_disallow_unload(routine ? reinterpret_cast<const void*>(routine) : __builtin_return_address(0));
    return 0;
}

ZY_API(cpe) int ZY_MODL_unregister_cliff_blend(void) {
    ZY_TRACE("ZY_MODL_unregister_cliff_blend");
    ZY_CHECK_INIT();
    edge_blend_cliff = nullptr;
    return 0;
}

ZY_API(cpe) int ZY_MODL_create_blend(char* radius, zy_list_p_t edges, int options[3], double tolerance,
                                     zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_blend");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(radius != nullptr, 1);
    ZY_CHECK_ARG(options != nullptr, 3);
    ZY_CHECK_ARG(feature != nullptr, 5);
    *feature = NULL_TAG;
    int count = 0;
    ZY_MODL_ask_list_count(edges, &count);
    if (count == 0) return BLEND_ERR_edges;
    return edge_blend_under_mark("Create blend (Zyapi)", [&]() -> int {
        BLEND_ui_data d;
        d.radius = edge_blend_text(edge_blend_field(radius).c_str());
        d.flag = 1;
        d.tolerance = tolerance;
        for (int i = 0; i < 3; ++i) d.options[i] = options[i] == 0 ? 1 : 0;
        bool skipped = false;
        for (zy_list_p_t node = edges; node; node = node->next) {
            const zy_tag_t edge = node->item;
            if (!TAG_ask_pointer_of_tag(edge)) {
                skipped = true;
                continue;
            }
            BLEND_edge_spec s;
            s.edge = edge;
            if (edge_blend_var) {
                double points[kBlendMaxPoints][3] = {};
                char radii[kBlendMaxPoints][256] = {};
                int n = 0;
                if (int rc = edge_blend_call_var(edge, points, radii, options, tolerance, &n))
                    ERROR_raise(kBlendSource, __LINE__, rc, "Variable blend routine failed");
                if (n < 0 || n > kBlendMaxPoints)
                    ERROR_raise(kBlendSource, __LINE__, kBlendRoutineCount, "Variable blend routine failed");
                TOPO_entity e;
                for (int k = 0; k < n && TOPO_ask_edge(edge, &e); ++k) {
                    const KN::Curve c = KN::edge_curve(e.topology, e.index);
                    const KN::Range range = KN::ask_range(c);
                    const KN::Closest near = KN::closest_point(c, points[k]);
                    const double span = range.end - range.start;
                    const double t = span > 0 ? (near.parameter - range.start) / span : 0;
                    radii[k][255] = '\0';
                    s.points.push_back({t, edge_blend_text(radii[k]), 0});
                }
            }
            if (edge_blend_cliff && s.points.empty()) {
                zy_tag_t cliff = NULL_TAG;
                if (int rc = edge_blend_call_cliff(edge, &cliff))
                    ERROR_raise(kBlendSource, __LINE__, rc, "Cliff Blend routine failed");
                if (!TAG_ask_pointer_of_tag(cliff))
                    ERROR_raise(kBlendSource, __LINE__, BLEND_ERR_edges, "Cliff blend not created");
                s.cliff_edge = cliff;
            }
            d.edges.push_back(std::move(s));
        }
        if (skipped && d.edges.empty()) ERROR_raise(kBlendSource, __LINE__, BLEND_ERR_edges, "Incorrect number of edges");
        const int rc = BLEND_create_feature(d, feature);
        if (rc) ERROR_raise(kBlendSource, __LINE__, rc, "Blend creation failed");
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_create_edge_blend(ZY_MODL_edge_blend_t* blend, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_edge_blend");
    ZY_CHECK_ARG(feature != nullptr, 2);
    *feature = NULL_TAG;
    ZY_CHECK_INIT();
    if (!blend) return BLEND_ERR_null_record;
    return edge_blend_under_mark("Create edge blend (Zyapi)", [&]() -> int {
        BLEND_ui_data d;
        edge_blend_from_record(*blend, &d);
        const int rc = BLEND_create_feature(d, feature);
        if (rc == FEAT_ERR_bad_input || rc == BLEND_ERR_edges) return rc;
        return rc ? BLEND_ERR_build : 0;
    });
}

ZY_API(cpe) int ZY_MODL_edit_edge_blend(zy_tag_t feature, ZY_MODL_edge_blend_t* blend) {
    ZY_TRACE("ZY_MODL_edit_edge_blend");
    ZY_CHECK_INIT();
    return edge_blend_under_mark("Edit edge blend (Zyapi)", [&]() -> int {
        FEAT_record* f = edge_blend_feature(feature);
        if (!blend) return BLEND_ERR_null_record;
        BLEND_ui_data d;
        edge_blend_from_record(*blend, &d);
        try {
            BLEND__load_blend_parms(f, d);
        } catch (const TRX::Error::Exception& e) {
            if (e.askCode() == FEAT_ERR_bad_input || e.askCode() == BLEND_ERR_edges) throw;
            ERROR_raise(kBlendSource, __LINE__, BLEND_ERR_build, "the blend's parameters: %d", e.askCode());
        }
        UPDATE_log_object_to_update(f);
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_ask_edge_blend(zy_tag_t feature, ZY_MODL_edge_blend_t* blend) {
    ZY_TRACE("ZY_MODL_ask_edge_blend");
    ZY_CHECK_INIT();
    return edge_blend_ask(feature, blend, false);
}

ZY_API(cpe) int ZY_MODL_ask_edge_blend1(zy_tag_t feature, ZY_MODL_edge_blend_t* blend) {
    ZY_TRACE("ZY_MODL_ask_edge_blend1");
    ZY_CHECK_INIT();
    return edge_blend_ask(feature, blend, true);
}

// The text stays the library's until the next call: the caller does not
// free it.
ZY_API(cpe) int ZY_MODL_ask_blend_parms(zy_tag_t feature, int, char** radius) {
    ZY_TRACE("ZY_MODL_ask_blend_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(radius != nullptr, 3);
    std::string& text = edge_blend_parms_text();
    text.clear();
    *radius = text.data();
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!BLEND_is_blend(f)) return BLEND_ERR_not_blend_parms;
    try {
        text = BLEND_ask_assignment_of_expression(*f);
    } catch (const std::exception& e) {
        *radius = text.data();
        return zy::handle_exception(e, kBlendSource, __LINE__, 3);
    }
    *radius = text.data();
    return 0;
}

// No frame of its own; an exception answers as a tag of no object does.
ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER unsigned char ZY_MODL_ask_edge_blend_is_mult(zy_tag_t feature) {
    ZY_CLAIM("ZY_MODL_ask_edge_blend_is_mult");
    try {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!f || !f->data) return 1;
        return BLEND_ask_form(*f) >= 10;
    } catch (...) {
        return 1;
    }
}

// --- The multi-radius form ----------------------------------------------------

namespace {

void edge_blend_mult_preset(ZY_MODL_edge_blend_mult_t* r) {
    std::memset(r, 0, sizeof *r);
    r->tolerance = srfc1().distance;
    r->option2 = r->option3 = r->option4 = r->option6 = 1;
}

// A value text of the record as the text of the feature's expression.  An
// expression given by tag is edited to the text (one that is the edited
// feature's own is replaced with it); 1 when the text does not evaluate or
// the expression cannot be edited.
int edge_blend_mult_value(tag_t part, tag_t feature, const char* field, zy_tag_t exp, TRX::UString* out) {
    const std::string text = edge_blend_field(field);
    if (exp && (!EXP::of_tag(exp) || !feature || EXP::ask_owner(exp) != feature)) {
        if (!EXP::of_tag(exp) || EXP_edit_exp(part, exp, edge_blend_text(text.c_str())) != 0) return 1;
        const std::string name = EXP::dissect(EXP::ask_assignment(exp)).name;
        *out = edge_blend_text((name.empty() ? text : name).c_str());
        return 0;
    }
    try {
        EXP::evaluate(part, EXP::dissect(text).formula);
    } catch (const std::exception&) {
        return 1;
    }
    *out = edge_blend_text(text.c_str());
    return 0;
}

// A set's collector and edges as the creation writes them back.
struct EdgeBlendSetBack {
    ZY_MODL_edge_blend_set_mult_t* set;
    zy_tag_t collector;
    std::vector<zy_tag_t> edges;  // from the collector; empty: edges kept
};

// The record as the host's blend data (`feature`: the edited blend, 0 when
// creating).  0, or the code that ends the conversion; `back` gets what
// the creation writes into the sets.
int edge_blend_mult_from_record(const ZY_MODL_edge_blend_mult_t& r, tag_t feature, BLEND_ui_data* d,
                                std::vector<EdgeBlendSetBack>* back) {
    d->form = BLEND_form_mult;
    d->tolerance = r.tolerance;
    const char opts[6] = {r.option1, r.option2, r.option3, r.option4, r.option5, r.option6};
    for (int i = 0; i < 6; ++i) d->options[i] = opts[i];
    auto bad = [](int n, const void* p) { return n < 0 || (n > 0 && !p); };
    if (bad(r.num_sets, r.sets) || bad(r.num_points, r.points) || bad(r.num_points, r.point_edges) ||
        bad(r.num_setbacks, r.setbacks) || bad(r.num_stopshorts, r.stopshorts))
        return BLEND_ERR_null_record;
    for (int i = 0; i < r.num_setbacks; ++i)
        if (!r.setbacks[i]) return BLEND_ERR_null_record;
    for (int i = 0; i < r.num_stopshorts; ++i)
        if (!r.stopshorts[i]) return BLEND_ERR_null_record;
    const tag_t part = CONTEXT_ask_work_part();
    for (int i = 0; i < r.num_sets; ++i) {
        ZY_MODL_edge_blend_set_mult_t* set = r.sets[i];
        if (!set || bad(set->num_edges, set->edges)) return BLEND_ERR_null_record;
        BLEND_set_spec spec;
        spec.option = set->option;
        if (int rc = edge_blend_mult_value(part, feature, set->radius, set->radius_exp, &spec.radius)) return rc;
        std::vector<zy_tag_t> edges(set->edges, set->edges + set->num_edges);
        if (set->edge_collector) {
            if (!TAG_ask_pointer_of_tag(set->edge_collector))
                ERROR_raise(kBlendSource, __LINE__, OM_ERR_deleted_tag, "the collector of set %d", i);
            if (!SC_is_collector(set->edge_collector))
                ERROR_raise(kBlendSource, __LINE__, BLEND_ERR_not_blend, "set %d: no edge collector", i);
            spec.collector = set->edge_collector;
            if (!feature || edges.empty()) {
                edges = SC_ask_edges(set->edge_collector);
                if (!feature) back->push_back({set, set->edge_collector, edges});
            }
        }
        for (zy_tag_t e : edges) {
            int type = 0, subtype = 0;
            if (!edge_blend_type(e, &type, &subtype) || type != 70 || subtype != TOPO_edge_subtype)
                ERROR_raise(kBlendSource, __LINE__, BLEND_ERR_not_blend, "set %d: %u is no edge", i, e);
        }
        if (!spec.collector && !edges.empty()) {
            spec.collector = SC_collector_from_edges(edges);
            if (!feature) back->push_back({set, spec.collector, {}});
        }
        for (zy_tag_t e : edges) {
            BLEND_edge_spec s;
            s.edge = e;
            s.set = i;
            for (int k = 0; k < r.num_points; ++k) {
                if (r.point_edges[k] != e) continue;
                const ZY_MODL_edge_blend_point_mult_t& pt = r.points[k];
                BLEND_point_spec ps;
                if (int rc = edge_blend_mult_value(part, feature, pt.radius, pt.radius_exp, &ps.radius)) return rc;
                ps.parameter = pt.parameter;
                ps.parameter_exp = zy::at_level(zy::Level::Current);
                ps.option = pt.option;
                s.points.push_back(std::move(ps));
            }
            auto ends = [&](auto** records, int count, BLEND_end_value* slots) {
                for (int k = 0; k < count; ++k) {
                    if (records[k]->edge != e) continue;
                    BLEND_end_value& v = slots[records[k]->first_end ? 0 : 1];
                    if (int rc = edge_blend_mult_value(part, feature, records[k]->value, records[k]->value_exp, &v.value))
                        return rc;
                    v.option = records[k]->option;
                }
                return 0;
            };
            if (int rc = ends(r.stopshorts, r.num_stopshorts, s.stopshort)) return rc;
            if (int rc = ends(r.setbacks, r.num_setbacks, s.setback)) return rc;
            d->edges.push_back(std::move(s));
        }
        d->sets.push_back(std::move(spec));
    }
    return 0;
}

template <class T>
T* edge_blend_alloc(size_t n) {
    if (n == 0) return nullptr;
    auto* p = static_cast<T*>(SM_alloc(sizeof(T) * n));
    std::memset(static_cast<void*>(p), 0, sizeof(T) * n);
    return p;
}

// The host's blend data as the record (preset already).
void edge_blend_mult_to_record(const BLEND_ui_data& d, ZY_MODL_edge_blend_mult_t* r) {
    char* opts[6] = {&r->option1, &r->option2, &r->option3, &r->option4, &r->option5, &r->option6};
    for (int i = 0; i < 6; ++i) *opts[i] = d.options[i] == 1 ? 1 : 0;
    r->tolerance = d.tolerance;
    size_t points = 0, setbacks = 0, stopshorts = 0;
    for (const BLEND_edge_spec& e : d.edges) {
        if (e.set < 0 || e.set >= int(d.sets.size())) continue;
        points += e.points.size();
        for (int k = 0; k < 2; ++k) {
            setbacks += e.setback[k].option != 0;
            stopshorts += e.stopshort[k].option != 0;
        }
    }
    r->sets = edge_blend_alloc<ZY_MODL_edge_blend_set_mult_t*>(d.sets.size());
    r->points = edge_blend_alloc<ZY_MODL_edge_blend_point_mult_t>(points);
    r->point_edges = edge_blend_alloc<zy_tag_t>(points);
    r->setbacks = edge_blend_alloc<ZY_MODL_edge_blend_setback_mult_t*>(setbacks);
    r->stopshorts = edge_blend_alloc<ZY_MODL_edge_blend_stopshort_mult_t*>(stopshorts);
    for (size_t i = 0; i < d.sets.size(); ++i) {
        const BLEND_set_spec& st = d.sets[i];
        auto* set = r->sets[i] = edge_blend_alloc<ZY_MODL_edge_blend_set_mult_t>(1);
        r->num_sets = int(i + 1);
        set->edge_collector = st.collector;
        edge_blend_put(set->radius, st.radius.ToUtf8());
        set->radius_exp = st.radius_exp;
        set->option = st.option;
        size_t n = 0;
        for (const BLEND_edge_spec& e : d.edges) n += e.set == int(i);
        set->edges = edge_blend_alloc<zy_tag_t>(n);
        for (const BLEND_edge_spec& e : d.edges) {
            if (e.set != int(i)) continue;
            set->edges[set->num_edges++] = e.edge;
            for (const BLEND_point_spec& p : e.points) {
                ZY_MODL_edge_blend_point_mult_t& pt = r->points[r->num_points];
                edge_blend_put(pt.radius, p.radius.ToUtf8());
                pt.radius_exp = p.radius_exp;
                pt.parameter = p.parameter;
                pt.option = p.option;
                r->point_edges[r->num_points++] = e.edge;
            }
            auto end = [&](const BLEND_end_value& v, bool first, auto** list, int* count) {
                if (!v.option) return;
                using Rec = std::remove_pointer_t<std::remove_reference_t<decltype(*list)>>;
                Rec* rec = list[(*count)++] = edge_blend_alloc<Rec>(1);
                rec->edge = e.edge;
                rec->first_end = first ? 1 : 0;
                std::string text = v.value.ToUtf8();
                edge_blend_put(rec->value, text);
                rec->value_exp = v.value_exp;
                rec->option = v.option;
            };
            end(e.setback[0], true, r->setbacks, &r->num_setbacks);
            end(e.setback[1], false, r->setbacks, &r->num_setbacks);
            end(e.stopshort[0], true, r->stopshorts, &r->num_stopshorts);
            end(e.stopshort[1], false, r->stopshorts, &r->num_stopshorts);
        }
    }
}

// The preset of a setback or stop-short (one layout).
template <class T>
void edge_blend_end_preset(T* r, const char* value) {
    if (!r) return;
    std::memset(r, 0, sizeof *r);
    r->first_end = 1;
    std::strcpy(r->value, value);
    r->option = 1;
}

}  // namespace

ZY_API(cp) ZY_NO_INIT_CHECK void ZY_MODL_init_edge_blend_mult(ZY_MODL_edge_blend_mult_t* blend) {
    ZY_TRACE("ZY_MODL_init_edge_blend_mult");
    if (blend) edge_blend_mult_preset(blend);
}

ZY_API(cp) ZY_NO_INIT_CHECK void ZY_MODL_init_edge_blend_set_mult(ZY_MODL_edge_blend_set_mult_t* set) {
    ZY_TRACE("ZY_MODL_init_edge_blend_set_mult");
    if (!set) return;
    std::memset(set, 0, sizeof *set);
    std::strcpy(set->radius, "0.25");
    set->option = 1;
}

ZY_API(cp) ZY_NO_INIT_CHECK void ZY_MODL_init_edge_blend_point_mult(ZY_MODL_edge_blend_point_mult_t* point) {
    ZY_TRACE("ZY_MODL_init_edge_blend_point_mult");
    if (!point) return;
    std::memset(point, 0, sizeof *point);
    std::strcpy(point->radius, "0.25");
    point->option = 1;
}

ZY_API(cp) ZY_NO_INIT_CHECK void ZY_MODL_init_edge_blend_setback_mult(ZY_MODL_edge_blend_setback_mult_t* setback) {
    ZY_TRACE("ZY_MODL_init_edge_blend_setback_mult");
    edge_blend_end_preset(setback, "0.5");
}

ZY_API(cp) ZY_NO_INIT_CHECK void ZY_MODL_init_edge_blend_stopshort_mult(
    ZY_MODL_edge_blend_stopshort_mult_t* stopshort) {
    ZY_TRACE("ZY_MODL_init_edge_blend_stopshort_mult");
    edge_blend_end_preset(stopshort, "20");
}

ZY_API(cp) int ZY_MODL_create_edge_blend_mult(ZY_MODL_edge_blend_mult_t* blend, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_edge_blend_mult");
    ZY_CHECK_ARG(feature != nullptr, 2);
    *feature = NULL_TAG;
    ZY_CHECK_INIT();
    if (!blend) return BLEND_ERR_null_record;
    std::vector<EdgeBlendSetBack> back;
    const int rc = edge_blend_under_mark("Create edge blend (Zyapi)", [&]() -> int {
        BLEND_ui_data d;
        if (int rc = edge_blend_mult_from_record(*blend, 0, &d, &back)) return rc;
        return BLEND_create_feature(d, feature) ? BLEND_ERR_build : 0;
    });
    if (rc != 0) return rc;
    // Only a blend made writes its sets' collectors and edges back.
    for (const EdgeBlendSetBack& b : back) {
        b.set->edge_collector = b.collector;
        if (b.edges.empty()) continue;
        b.set->num_edges = int(b.edges.size());
        b.set->edges = edge_blend_alloc<zy_tag_t>(b.edges.size());
        std::memcpy(b.set->edges, b.edges.data(), sizeof(zy_tag_t) * b.edges.size());
    }
    return 0;
}

ZY_API(cp) int ZY_MODL_edit_edge_blend_mult(zy_tag_t feature, ZY_MODL_edge_blend_mult_t* blend) {
    ZY_TRACE("ZY_MODL_edit_edge_blend_mult");
    ZY_CHECK_INIT();
    return edge_blend_under_mark("Edit edge blend (Zyapi)", [&]() -> int {
        FEAT_record* f = edge_blend_feature(feature);
        if (!blend) return BLEND_ERR_null_record;
        BLEND_ui_data d;
        std::vector<EdgeBlendSetBack> back;
        if (int rc = edge_blend_mult_from_record(*blend, feature, &d, &back)) return rc;
        try {
            BLEND__load_blend_parms(f, d);
        } catch (const TRX::Error::Exception& e) {
            ERROR_raise(kBlendSource, __LINE__, BLEND_ERR_build, "the blend's parameters: %d", e.askCode());
        }
        UPDATE_log_object_to_update(f);
        return 0;
    });
}

ZY_API(cp) int ZY_MODL_ask_edge_blend_mult(zy_tag_t feature, ZY_MODL_edge_blend_mult_t* blend) {
    ZY_TRACE("ZY_MODL_ask_edge_blend_mult");
    ZY_CHECK_INIT();
    if (!blend) return BLEND_ERR_null_record;
    ZY_MODL_init_edge_blend_mult(blend);
    try {
        BLEND_ui_data d;
        BLEND__load_ui_data_from_parms(*edge_blend_feature(feature), &d);
        edge_blend_mult_to_record(d, blend);
    } catch (const std::exception& e) {
        return zy::handle_exception(e, kBlendSource, __LINE__, 3);
    }
    return 0;
}
