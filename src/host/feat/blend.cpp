// The host's edge blend (blend.h): its kind, its data, its builder over
// KN::fillet, and the creation, edit and read-back of its parameters.
#include "host/feat/blend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/curves.h"
#include "host/so/collector.h"
#include "host/topo/eref.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"

namespace {

// The blend's own data.  Sizes: the radius first, then each point's radius
// in edge order.  Inputs: each edge (and its cliff edge) by name in the
// target, then the edge collector when there is one.
struct BlendPoint {
    double parameter = 0;
    int size = -1;        // index in the feature's sizes
    int option = 1;
    int param_size = -1;  // the parameter's expression in the sizes, -1: the number
};
// A setback or stop-short at one end: its value's size, and its option (0: none).
struct BlendEnd {
    int size = -1;
    int option = 0;
};
struct BlendEdge {
    int input = -1;  // index in the feature's inputs
    int cliff = -1;  // index of its cliff edge in the inputs, -1 none
    std::string limit1 = "-1.0", limit2 = "-1.0";
    std::vector<BlendPoint> points;
    int set = -1;          // the multi-radius form's set, -1 none
    int radius_size = -1;  // its radius in the sizes, -1: the blend's radius
    BlendEnd setback[2], stopshort[2];
};
struct BlendSet {
    int radius_size = -1;
    int collector = -1;  // index of the set's collector in the inputs
    int option = 1;
};
struct BlendData : TRX::FeatureData {
    int form = 1;
    int type = 0;
    int flag = 0;
    bool limits_given = false;
    double tolerance = 0;
    int options[6] = {1, 1, 1, 1, 1, 1};
    int collector = -1;  // index of the edge collector in the inputs, -1 none
    std::vector<BlendEdge> edges;
    std::vector<BlendSet> sets;
};

const BlendData* blend_data_of(const FEAT_record& f) { return dynamic_cast<const BlendData*>(f.data.get()); }

// The edges of a stored name in the state of the target: the edge, or
// every piece of it when it split; BLEND_ERR_build when it is gone.
std::vector<int> blend_edges_of(const KN::NameTable& names, const std::string& name) {
    return FEAT_resolve_every_piece(names, KN::entity_edge, name, BLEND_ERR_build, "the blend's edge");
}

KN::Result blend_build(const FEAT_record& f, const std::vector<double>& values, const KN::Options& options) {
    const BlendData* d = blend_data_of(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state_with_edges(f.body, &shape, &names))
        ERROR_raise("blend", __LINE__, FEAT_ERR_no_kernel_body, "the blend's body is not built");
    const double radius = values.empty() ? 0 : values[0];
    auto value_of = [&](int size, double otherwise) {
        return size >= 0 && size < int(values.size()) ? values[size] : otherwise;
    };
    std::vector<KN::FilletEdge> edges;
    std::vector<int> seen;
    auto add = [&](int index, const BlendEdge* e) {
        if (index < 0 || std::find(seen.begin(), seen.end(), index) != seen.end()) return;
        seen.push_back(index);
        KN::FilletEdge fe;
        fe.edge = index;
        fe.radius = e ? value_of(e->radius_size, radius) : radius;
        if (e) {
            for (const BlendPoint& p : e->points)
                if (p.size >= 0 && p.size < int(values.size()))
                    fe.points.emplace_back(value_of(p.param_size, p.parameter), values[p.size]);
            if (d->type == 1 && e->cliff >= 0 && e->points.empty()) {
                // A cliff edge: the radius is its distance across the face.
                const int cliff = blend_edges_of(*names, f.inputs[e->cliff].entity).front();
                {
                    const KN::Topology t = KN::topology(*shape);
                    const KN::Curve c = KN::edge_curve(t, index);
                    const KN::Range r = KN::ask_range(c);
                    double mid[3];
                    KN::evaluate(c, (r.start + r.end) / 2, 0, mid);
                    fe.radius = KN::closest_point(KN::edge_curve(t, cliff), mid).distance;
                }
            }
        }
        edges.push_back(fe);
    };
    for (const BlendEdge& e : d->edges)
        if (e.input >= 0 && e.input < int(f.inputs.size()))
            for (int index : blend_edges_of(*names, f.inputs[e.input].entity)) add(index, &e);
    if (d->collector >= 0 && d->collector < int(f.inputs.size()))
        for (const auto& [body, name] : SC_ask_edge_names(f.inputs[d->collector].object))
            if (body == f.body)
                for (int index : blend_edges_of(*names, name)) add(index, nullptr);
    if (edges.empty()) ERROR_raise("blend", __LINE__, BLEND_ERR_build, "none of the blend's edges is in its body");
    return KN::fillet(*shape, edges, options);
}

// Version 1: form, type, flag, limits flag, tolerance, options, collector
// input, then per edge its input, cliff input, limits and points.
// Version 2 adds: six options; per point its option and parameter size;
// per edge its set, radius size, setbacks and stop-shorts; then the sets.
void blend_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const BlendData&>(data);
    out.PutI32(d.form);
    out.PutI32(d.type);
    out.PutI32(d.flag);
    out.PutBool(d.limits_given);
    out.PutF64(d.tolerance);
    for (int o : d.options) out.PutI32(o);
    out.PutI32(d.collector);
    out.PutI32(static_cast<int32_t>(d.edges.size()));
    for (const BlendEdge& e : d.edges) {
        out.PutI32(e.input);
        out.PutI32(e.cliff);
        out.PutString(e.limit1);
        out.PutString(e.limit2);
        out.PutI32(static_cast<int32_t>(e.points.size()));
        for (const BlendPoint& p : e.points) {
            out.PutF64(p.parameter);
            out.PutI32(p.size);
            out.PutI32(p.option);
            out.PutI32(p.param_size);
        }
        out.PutI32(e.set);
        out.PutI32(e.radius_size);
        for (const BlendEnd* ends : {e.setback, e.stopshort})
            for (int k = 0; k < 2; ++k) {
                out.PutI32(ends[k].size);
                out.PutI32(ends[k].option);
            }
    }
    out.PutI32(static_cast<int32_t>(d.sets.size()));
    for (const BlendSet& st : d.sets) {
        out.PutI32(st.radius_size);
        out.PutI32(st.collector);
        out.PutI32(st.option);
    }
}

TRX::FeatureDataPtr blend_read(PART_STORE::Reader& in, int version) {
    if (version != 1 && version != 2) return nullptr;
    auto d = std::make_shared<BlendData>();
    d->form = in.GetI32();
    d->type = in.GetI32();
    d->flag = in.GetI32();
    d->limits_given = in.GetBool();
    d->tolerance = in.GetF64();
    for (int i = 0; i < (version >= 2 ? 6 : 3); ++i) d->options[i] = in.GetI32();
    d->collector = in.GetI32();
    const int n = in.GetI32();
    if (n < 0 || n > 1 << 20) throw std::runtime_error("a blend with a bad edge count");
    for (int i = 0; i < n; ++i) {
        BlendEdge e;
        e.input = in.GetI32();
        e.cliff = in.GetI32();
        e.limit1 = in.GetString();
        e.limit2 = in.GetString();
        const int m = in.GetI32();
        if (m < 0 || m > 1 << 20) throw std::runtime_error("a blend with a bad point count");
        for (int k = 0; k < m; ++k) {
            BlendPoint p;
            p.parameter = in.GetF64();
            p.size = in.GetI32();
            if (version >= 2) {
                p.option = in.GetI32();
                p.param_size = in.GetI32();
            }
            e.points.push_back(p);
        }
        if (version >= 2) {
            e.set = in.GetI32();
            e.radius_size = in.GetI32();
            for (BlendEnd* ends : {e.setback, e.stopshort})
                for (int k = 0; k < 2; ++k) {
                    ends[k].size = in.GetI32();
                    ends[k].option = in.GetI32();
                }
        }
        d->edges.push_back(std::move(e));
    }
    if (version >= 2) {
        const int sets = in.GetI32();
        if (sets < 0 || sets > 1 << 20) throw std::runtime_error("a blend with a bad set count");
        for (int i = 0; i < sets; ++i) {
            BlendSet st;
            st.radius_size = in.GetI32();
            st.collector = in.GetI32();
            st.option = in.GetI32();
            d->sets.push_back(st);
        }
    }
    return d;
}

// A blend of several edges keeps those that stay: an edge whose input (or
// cliff edge) is gone leaves the blend, a collector that is gone leaves it
// too, and the indices of the inputs that stay follow.  It stands while an
// edge or a collector stays.
bool blend_lose_inputs(FEAT_record& f, const std::vector<size_t>& gone, bool apply) {
    const BlendData* d = blend_data_of(f);
    if (!d) return false;
    auto is_gone = [&](int i) { return i >= 0 && std::binary_search(gone.begin(), gone.end(), size_t(i)); };
    auto moved = [&](int i) {
        if (i < 0) return i;
        return i - int(std::lower_bound(gone.begin(), gone.end(), size_t(i)) - gone.begin());
    };
    auto next = std::make_shared<BlendData>(*d);
    next->edges.clear();
    for (const BlendEdge& e : d->edges) {
        if (is_gone(e.input) || is_gone(e.cliff)) continue;
        BlendEdge kept = e;
        kept.input = moved(e.input);
        kept.cliff = moved(e.cliff);
        next->edges.push_back(kept);
    }
    next->collector = is_gone(d->collector) ? -1 : moved(d->collector);
    for (BlendSet& st : next->sets) st.collector = is_gone(st.collector) ? -1 : moved(st.collector);
    bool stands = !next->edges.empty() || next->collector >= 0;
    for (const BlendSet& st : next->sets) stands = stands || st.collector >= 0;
    if (!stands) return false;
    if (apply) {
        FEAT_drop_inputs(f, gone);
        FEAT_set_feature_data(&f, next);
    }
    return true;
}

const bool blend_registered = [] {
    FeatureKind k;
    k.type = "BLEND";
    k.lose_inputs = blend_lose_inputs;
    k.data_version = 2;
    k.output = feature_output_modify;
    k.build = blend_build;
    k.write = blend_write;
    k.read = blend_read;
    FEAT_register_kind(k);
    return true;
}();

// An edge object as an input of the blend: its body and name.  The body of
// every edge must be the blend's target.
TRX::FeatureInput blend_edge_input(tag_t edge, tag_t* body) {
    if (!OM_cast<TRX::SolidEdge>(TAG_ask_pointer_of_tag(edge)))
        ERROR_raise("blend", __LINE__, BLEND_ERR_not_blend, "object %u is not an edge", edge);
    TRX::FeatureInput in = FEAT_input_of_object(edge);
    if (*body && in.object != *body)
        ERROR_raise("blend", __LINE__, FEAT_ERR_bad_input, "the blend's edges are of several bodies");
    *body = in.object;
    return in;
}

// The body of a collector's edges, which must be `body` when one is known.
void blend_collector_body(tag_t collector, tag_t* body) {
    for (const auto& [b, name] : SC_ask_edge_names(collector)) {
        if (*body && b != *body)
            ERROR_raise("blend", __LINE__, FEAT_ERR_bad_input, "the blend's edges are of several bodies");
        *body = b;
    }
}

// The data, size texts and inputs of a blend described by `ui`.
struct BlendParms {
    std::shared_ptr<BlendData> data = std::make_shared<BlendData>();
    std::vector<TRX::UString> sizes;
    std::vector<TRX::FeatureInput> inputs;
    tag_t body = 0;
};
BlendParms blend_parms(const BLEND_ui_data& ui) {
    BlendParms p;
    BlendData& d = *p.data;
    d.form = ui.form;
    d.type = ui.type;
    d.flag = ui.flag;
    d.limits_given = ui.limits_given;
    d.tolerance = ui.tolerance;
    for (int i = 0; i < 6; ++i) d.options[i] = ui.options[i];
    // The multi-radius form: each set's radius (the first at the blend's
    // radius place) and its collector.
    const bool mult = ui.form >= BLEND_form_mult;
    if (!mult) p.sizes.push_back(ui.radius);
    for (const BLEND_set_spec& st : ui.sets) {
        if (!mult) break;
        BlendSet bs;
        bs.radius_size = int(p.sizes.size());
        p.sizes.push_back(st.radius);
        bs.option = st.option;
        if (st.collector) {
            blend_collector_body(st.collector, &p.body);
            TRX::FeatureInput in;
            in.kind = TRX::feature_input_curve;
            in.object = st.collector;
            bs.collector = int(p.inputs.size());
            p.inputs.push_back(in);
        }
        d.sets.push_back(bs);
    }
    for (const BLEND_edge_spec& e : ui.edges) {
        BlendEdge be;
        if (mult && e.set >= 0 && e.set < int(d.sets.size())) {
            be.set = e.set;
            be.radius_size = d.sets[e.set].radius_size;
        }
        for (int k = 0; k < 2; ++k) {
            const BLEND_end_value* from[2] = {&e.setback[k], &e.stopshort[k]};
            BlendEnd* to[2] = {&be.setback[k], &be.stopshort[k]};
            for (int j = 0; j < 2; ++j) {
                if (!from[j]->option) continue;
                to[j]->option = from[j]->option;
                to[j]->size = int(p.sizes.size());
                p.sizes.push_back(from[j]->value);
            }
        }
        be.input = int(p.inputs.size());
        p.inputs.push_back(blend_edge_input(e.edge, &p.body));
        if (ui.type == 1 && e.cliff_edge) {
            be.cliff = int(p.inputs.size());
            p.inputs.push_back(blend_edge_input(e.cliff_edge, &p.body));
        }
        be.limit1 = e.limit1;
        be.limit2 = e.limit2;
        for (const BLEND_point_spec& pt : e.points) {
            BlendPoint bp;
            bp.parameter = pt.parameter;
            bp.size = int(p.sizes.size());
            bp.option = pt.option;
            p.sizes.push_back(pt.radius);
            if (pt.parameter_exp) {
                char text[40];
                std::snprintf(text, sizeof text, "%.17g", pt.parameter);
                bp.param_size = int(p.sizes.size());
                p.sizes.push_back(TRX::UString::FromUtf8(text));
            }
            be.points.push_back(bp);
        }
        d.edges.push_back(std::move(be));
    }
    if (ui.collector) {
        blend_collector_body(ui.collector, &p.body);
        TRX::FeatureInput in;
        in.kind = TRX::feature_input_curve;
        in.object = ui.collector;
        d.collector = int(p.inputs.size());
        p.inputs.push_back(in);
    }
    if (!p.body) ERROR_raise("blend", __LINE__, BLEND_ERR_edges, "Incorrect number of edges");
    return p;
}

TRX::UString blend_size_text(tag_t exp) { return TRX::UString::FromUtf8(BLEND_size_text(exp).c_str()); }

}  // namespace

std::string BLEND_size_text(tag_t exp) {
    if (!EXP::of_tag(exp)) return std::string();
    const std::string assignment = EXP::ask_assignment(exp);
    return EXP::ask_owner(exp) ? EXP::dissect(assignment).formula : assignment;
}

bool BLEND_is_blend(const FEAT_record* f) { return f && f->type == "BLEND" && blend_data_of(*f); }

int BLEND_ask_form(const FEAT_record& f) {
    const BlendData* d = blend_data_of(f);
    return d ? d->form : 0;
}

int BLEND_create_feature(const BLEND_ui_data& ui, tag_t* feature) {
    *feature = 0;
    BlendParms p;
    try {
        p = blend_parms(ui);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    FEAT_record* f = nullptr;
    const int rc = FEAT_create_tool_feature("BLEND", 1, p.body, p.data, p.sizes, p.inputs, &f);
    if (rc == 0) *feature = CM_ask_eid_of_object(f);
    return rc;
}

void BLEND__load_blend_parms(FEAT_record* f, const BLEND_ui_data& ui) {
    if (!BLEND_is_blend(f)) ERROR_raise("blend", __LINE__, BLEND_ERR_not_blend, "not a blend");
    BlendParms p = blend_parms(ui);
    if (p.body != f->body) ERROR_raise("blend", __LINE__, FEAT_ERR_bad_input, "the edges are not of the blend's body");
    const tag_t part = f->OwningPart();
    // New sizes first (a text that does not evaluate raises before
    // anything changed), then the old ones go.
    std::vector<tag_t> sizes;
    for (const TRX::UString& s : p.sizes) sizes.push_back(FEAT__size_expression(part, f->Tag(), s));
    OM_note_modify(f);
    for (tag_t old : f->sizes) {
        EXP::remove_feature(old, f->Tag());
        if (EXP::ask_owner(old) == f->Tag() && EXP::ask_features(old).empty()) EXP::remove(old);
    }
    f->sizes = sizes;
    FEAT_set_inputs(f, p.inputs);
    FEAT_set_feature_data(f, p.data);
}

void BLEND__load_ui_data_from_parms(const FEAT_record& f, BLEND_ui_data* out) {
    const BlendData* d = blend_data_of(f);
    if (!d) ERROR_raise("blend", __LINE__, BLEND_ERR_not_blend, "not a blend");
    *out = BLEND_ui_data();
    out->form = d->form;
    out->type = d->type;
    out->flag = d->flag;
    out->limits_given = d->limits_given;
    out->tolerance = d->tolerance;
    for (int i = 0; i < 6; ++i) out->options[i] = d->options[i];
    auto size_of = [&](int size) -> tag_t { return size >= 0 && size < int(f.sizes.size()) ? f.sizes[size] : 0; };
    for (const BlendSet& st : d->sets) {
        BLEND_set_spec s;
        s.radius_exp = size_of(st.radius_size);
        s.radius = blend_size_text(s.radius_exp);
        s.option = st.option;
        if (st.collector >= 0 && st.collector < int(f.inputs.size())) s.collector = f.inputs[st.collector].object;
        out->sets.push_back(s);
    }
    if (!f.sizes.empty()) {
        out->radius_exp = f.sizes[0];
        out->radius = blend_size_text(f.sizes[0]);
    }
    auto edge_of = [&](int input) -> tag_t {
        if (input < 0 || input >= int(f.inputs.size())) return 0;
        return EREF_find_curve_snapshot(f, f.inputs[input].object, f.inputs[input].entity);
    };
    for (const BlendEdge& e : d->edges) {
        BLEND_edge_spec s;
        s.edge = edge_of(e.input);
        s.cliff_edge = edge_of(e.cliff);
        s.limit1 = e.limit1;
        s.limit2 = e.limit2;
        s.set = e.set;
        for (int k = 0; k < 2; ++k) {
            const BlendEnd* from[2] = {&e.setback[k], &e.stopshort[k]};
            BLEND_end_value* to[2] = {&s.setback[k], &s.stopshort[k]};
            for (int j = 0; j < 2; ++j) {
                if (!from[j]->option) continue;
                to[j]->option = from[j]->option;
                to[j]->value_exp = size_of(from[j]->size);
                to[j]->value = blend_size_text(to[j]->value_exp);
            }
        }
        for (const BlendPoint& p : e.points) {
            BLEND_point_spec ps;
            ps.parameter = p.parameter;
            ps.option = p.option;
            if (const tag_t pe = size_of(p.param_size)) {
                ps.parameter_exp = true;
                ps.parameter_exp_tag = pe;
                ps.parameter = EXP::ask_value(pe);
            }
            if (p.size >= 0 && p.size < int(f.sizes.size())) {
                ps.radius_exp = f.sizes[p.size];
                ps.radius = blend_size_text(f.sizes[p.size]);
            }
            s.points.push_back(ps);
        }
        out->edges.push_back(std::move(s));
    }
    if (d->collector >= 0 && d->collector < int(f.inputs.size())) out->collector = f.inputs[d->collector].object;
}

std::string BLEND_ask_assignment_of_expression(const FEAT_record& f) {
    if (f.sizes.empty() || !EXP::of_tag(f.sizes[0])) return std::string();
    return EXP::ask_assignment(f.sizes[0]);
}
