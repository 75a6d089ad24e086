// Edge blends: the two user routines (variable radius, cliff) and their
// dispatchers, the blend made from a radius and a list of edges, and the
// creation, edit and read-back of a blend through its public record.
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/error/error.h"
#include "host/feat/blend.h"
#include "host/feat/srfc.h"
#include "host/kernel/curves.h"
#include "host/ldr/ldr.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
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
        if (type == SC_collector_type) {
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
    try {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!f || !f->data) return 1;
        return BLEND_ask_form(*f) >= 10;
    } catch (...) {
        return 1;
    }
}
