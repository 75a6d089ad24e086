// The host's general-flange service (genflg.h): the data, the kind
// "GENERAL_FLANGE" and its builder, the states.
#include "host/flange/genflg.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/srfc.h"
#include "host/kernel/curves.h"
#include "host/kernel/sheet_metal.h"
#include "host/kernel/topology.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/smd/smd.h"
#include "host/so/so.h"
#include "host/topo/topo.h"
#include "host/update/update.h"

const int GENFLG_retry_codes[10] = {670362, 670430, 670355, 670030, 670033, 670331, 670332, 670028, 670375, 670371};

namespace {

// The feature's data: the older application's formable data (kind 2) and
// the general flange's own.  Target faces, bend edges and shaping faces
// are the feature's inputs, in that order; the data keeps their counts.
struct GenflgData : SMD_bend_data {
    GENFLG_t_data_s d;
    int attempt = 0;
    std::vector<uint64_t> pids;  // while loading
    std::shared_ptr<SMD_bend_data> Copy() const override { return std::make_shared<GenflgData>(*this); }
};

const GenflgData* genflg_data(const FEAT_record* f) {
    if (!f || f->type != GENFLG_type) return nullptr;
    return dynamic_cast<const GenflgData*>(f->data.get());
}

double genflg_text_value(tag_t part, const std::string& text, int code, const char* what) {
    double v = 0;
    if (EXP_ask_value_of_exp_str(part, TRX::UString::FromUtf8(text.c_str()), &v) != 0 || !std::isfinite(v))
        ERROR_raise("genflg", __LINE__, code, "the general flange's %s \"%s\" does not evaluate", what, text.c_str());
    return v;
}

// The kernel curves of a set of curve objects, chained.
std::vector<KN::Curve> genflg_chain(const std::vector<tag_t>& curves, const char* what) {
    int status = 0;
    const std::vector<LAW_chain> chains = LAW_chain_section({curves}, &status);
    if (status != 0 || chains.size() != 1)
        ERROR_raise("genflg", __LINE__, LAW_ERR_bad_section, "the %s of a general flange make no chain", what);
    return chains[0].curves;
}

KN::Result genflg_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& options) {
    const GenflgData* gd = genflg_data(&f);
    if (!gd) ERROR_raise("genflg", __LINE__, GENFLG_ERR_not_a, "a general flange without its data");
    const GENFLG_t_data_s& d = gd->d;
    const size_t nt = d.target_faces.size(), nb = d.bend_edges.size(), ns = d.mode == 2 ? d.shaping_faces.size() : 0;
    if (f.inputs.size() != nt + nb + ns)
        ERROR_raise("genflg", __LINE__, FEAT_ERR_bad_size, "a general flange without its faces and edges");
    const SMD_building b = SMD_ask_building(f.body);
    size_t k = 0;
    for (size_t i = 0; i < nt; ++i)
        FEAT_resolve_found(b.names, KN::entity_face, f.inputs[k++].entity, SMD_ERR_no_entity, "a target face");
    KN::GeneralFlangeSpec s;
    for (size_t i = 0; i < nb; ++i)
        s.edges.push_back(FEAT_resolve_found(b.names, KN::entity_edge, f.inputs[k++].entity, SMD_ERR_no_entity,
                                             "a bend edge"));
    for (size_t i = 0; i < ns; ++i) {
        KN::Topology t;
        int index = -1;
        FEAT_need_face_of_input(f, &f.inputs[k++], "shaping face", SMD_ERR_no_entity, &t, &index);
        const KN::SurfaceData sd = KN::face_surface(t, index);
        if (sd.kind != KN::surface_plane)
            ERROR_raise("genflg", __LINE__, KN_ERR_degenerate, "a shaping face of a general flange is not planar");
        KN::GeneralFlangePlane p;
        for (int c = 0; c < 3; ++c) {
            p.point[c] = sd.point[c];
            p.normal[c] = sd.direction[c];
        }
        s.shaping.push_back(p);
    }
    const tag_t part = f.OwningPart();
    if (!d.thickness_derived) s.thickness = genflg_text_value(part, d.thickness, SMD_ERR_bad, "thickness");
    const double tolerance = genflg_text_value(part, d.tolerance, SMD_ERR_bad, "tolerance");
    const double samples = genflg_text_value(part, d.min_sample_points, SMD_ERR_bad, "sample points");
    s.samples = std::max(2, int(std::min(1000.0, std::ceil(samples))));
    s.tolerance = tolerance;
    if (gd->attempt == 1) {
        s.samples = 2 * s.samples - 1;  // twice as densely
        s.tolerance = 10 * tolerance;
    }
    s.mode = d.mode;
    if (!d.no_spine && !d.spine.empty()) s.spine = genflg_chain(d.spine, "spine curves");
    if (d.mode == 1) s.section_curves = genflg_chain(d.section, "section curves");
    if (d.mode == 4) {
        double origin[3];
        if (!d.direction || !SO_ask_direction(d.direction, origin, s.direction))
            ERROR_raise("genflg", __LINE__, SMD_ERR_no_entity, "the direction of a general flange is gone");
    }
    const int n = d.num_entries;
    s.section = [&d, n](double at) {
        KN::GeneralFlangeSection sec;
        sec.length = GENFLG_law_value(d.main_law, at);
        for (int i = 0; i < n; ++i) {
            KN::GeneralFlangeBend bend;
            bend.angle = GENFLG_law_value(d.laws[0][i], at);
            bend.inner_radius = GENFLG_law_value(d.laws[1][i], at);
            bend.straight = GENFLG_law_value(d.laws[2][i], at);
            sec.bends.push_back(bend);
        }
        return sec;
    };
    if (gd->attempt == 0) HOST__check_fault("GENFLG_sweep");  // the first attempt's refusal, for the tests
    try {
        return KN::make_general_flange(b.shape, s, options);
    } catch (const TRX::Error::Exception& e) {
        if (e.askCode() == KN_ERR_failure)
            ERROR_raise("genflg", __LINE__, GENFLG_ERR_sweep, "the section of the general flange could not be swept");
        throw;
    }
}

void genflg_write_law(PART_STORE::Writer& out, const GENFLG_law& law) {
    out.PutString(law.text);
    out.PutBool(law.has_law);
    if (law.has_law) LAW_write(law.law, out);
}

GENFLG_law genflg_read_law(PART_STORE::Reader& in, std::vector<uint64_t>* pids) {
    GENFLG_law law;
    law.text = in.GetString();
    law.has_law = in.GetBool();
    if (law.has_law) law.law = LAW_read(in, pids);
    return law;
}

void genflg_write_refs(PART_STORE::Writer& out, const std::vector<tag_t>& refs) {
    out.PutI32(int(refs.size()));
    for (tag_t t : refs) out.PutRef(t);
}

std::vector<tag_t> genflg_read_refs(PART_STORE::Reader& in, std::vector<uint64_t>* pids) {
    std::vector<tag_t> refs(std::max(0, in.GetI32()), 0);
    for (size_t i = 0; i < refs.size(); ++i) pids->push_back(in.GetRef());
    return refs;
}

void genflg_write_laws(PART_STORE::Writer& out, const GENFLG_law& main, const std::vector<GENFLG_law> (&laws)[3]) {
    genflg_write_law(out, main);
    for (const auto& list : laws) {
        out.PutI32(int(list.size()));
        for (const GENFLG_law& l : list) genflg_write_law(out, l);
    }
}

void genflg_read_laws(PART_STORE::Reader& in, std::vector<uint64_t>* pids, GENFLG_law* main,
                      std::vector<GENFLG_law> (&laws)[3]) {
    *main = genflg_read_law(in, pids);
    for (auto& list : laws) {
        list.resize(std::max(0, in.GetI32()));
        for (GENFLG_law& l : list) l = genflg_read_law(in, pids);
    }
}

void genflg_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& g = static_cast<const GenflgData&>(data);
    const GENFLG_t_data_s& d = g.d;
    out.PutI32(g.smd_kind);
    out.PutString(g.formula);
    out.PutF64(g.factor);
    out.PutI32(g.state);
    out.PutI32(g.attempt);
    // Inputs: only their counts.
    out.PutI32(int(d.target_faces.size()));
    out.PutI32(int(d.bend_edges.size()));
    out.PutI32(int(d.shaping_faces.size()));
    out.PutI32(d.bend_option);
    out.PutBool(d.no_spine);
    genflg_write_refs(out, d.spine);
    genflg_write_refs(out, d.section);
    out.PutRef(d.direction);
    for (const std::string* s : {&d.tolerance, &d.thickness, &d.r_value, &d.extra_text, &d.min_sample_points})
        out.PutString(*s);
    for (bool b : {d.thickness_derived, d.default_r_value, d.section_option_1, d.section_option_2}) out.PutBool(b);
    for (int x : {d.extra_option, d.option_mask, d.mode, d.num_entries, d.settings[0], d.settings[1], d.settings[2],
                  d.next_state})
        out.PutI32(x);
    out.PutI32(int(d.entry_values.size()));
    for (int v : d.entry_values) out.PutI32(v);
    genflg_write_laws(out, d.main_law, d.laws);
    out.PutI32(int(d.states.size()));
    for (const GENFLG_state& st : d.states) {
        out.PutI32(st.index);
        out.PutString(st.tolerance);
        out.PutString(st.r_value);
        genflg_write_laws(out, st.main_law, st.laws);
    }
}

TRX::FeatureDataPtr genflg_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto g = std::make_shared<GenflgData>();
    GENFLG_t_data_s& d = g->d;
    g->smd_kind = in.GetI32();
    g->formula = in.GetString();
    g->factor = in.GetF64();
    g->state = in.GetI32();
    g->attempt = in.GetI32();
    d.target_faces.assign(std::max(0, in.GetI32()), 0);
    d.bend_edges.assign(std::max(0, in.GetI32()), 0);
    d.shaping_faces.assign(std::max(0, in.GetI32()), 0);
    d.bend_option = in.GetI32();
    d.no_spine = in.GetBool();
    d.spine = genflg_read_refs(in, &g->pids);
    d.section = genflg_read_refs(in, &g->pids);
    g->pids.push_back(in.GetRef());
    for (std::string* s : {&d.tolerance, &d.thickness, &d.r_value, &d.extra_text, &d.min_sample_points})
        *s = in.GetString();
    for (bool* b : {&d.thickness_derived, &d.default_r_value, &d.section_option_1, &d.section_option_2})
        *b = in.GetBool();
    for (int* x : {&d.extra_option, &d.option_mask, &d.mode, &d.num_entries, &d.settings[0], &d.settings[1],
                   &d.settings[2], &d.next_state})
        *x = in.GetI32();
    d.entry_values.resize(std::max(0, in.GetI32()));
    for (int& v : d.entry_values) v = in.GetI32();
    genflg_read_laws(in, &g->pids, &d.main_law, d.laws);
    d.states.resize(std::max(0, in.GetI32()));
    for (GENFLG_state& st : d.states) {
        st.index = in.GetI32();
        st.tolerance = in.GetString();
        st.r_value = in.GetString();
        genflg_read_laws(in, &g->pids, &st.main_law, st.laws);
    }
    return g;
}

// The object references of the payload, in the order the read kept them.
std::vector<tag_t*> genflg_references(GENFLG_t_data_s& d) {
    std::vector<tag_t*> refs;
    for (tag_t& t : d.spine) refs.push_back(&t);
    for (tag_t& t : d.section) refs.push_back(&t);
    refs.push_back(&d.direction);
    auto laws = [&](GENFLG_law& main, std::vector<GENFLG_law>(&lists)[3]) {
        if (main.has_law)
            for (tag_t* t : LAW_references(main.law)) refs.push_back(t);
        for (auto& list : lists)
            for (GENFLG_law& l : list)
                if (l.has_law)
                    for (tag_t* t : LAW_references(l.law)) refs.push_back(t);
    };
    laws(d.main_law, d.laws);
    for (GENFLG_state& st : d.states) laws(st.main_law, st.laws);
    return refs;
}

void genflg_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& g = static_cast<GenflgData&>(data);
    const std::vector<tag_t*> refs = genflg_references(g.d);
    for (size_t i = 0; i < refs.size() && i < g.pids.size(); ++i) *refs[i] = pids.TagOf(g.pids[i]);
    g.pids.clear();
}

const bool genflg_registered = [] {
    FeatureKind k;
    k.type = GENFLG_type;
    k.output = feature_output_modify;
    k.build = genflg_build;
    k.write = genflg_write;
    k.read = genflg_read;
    k.resolve = genflg_resolve;
    FEAT_register_kind(k);
    return true;
}();

// The inputs of the data's faces and edges; with `frec`, a tag the feature
// was given before keeps its input (a bend edge the flange consumed names
// no object now, yet its name still reads at the flange's place).
std::vector<TRX::FeatureInput> genflg_inputs(const GENFLG_t_data_s& d, const FEAT_record* frec = nullptr) {
    std::map<tag_t, TRX::FeatureInput> before;
    if (const GenflgData* g = genflg_data(frec)) {
        size_t k = 0;
        for (const std::vector<tag_t>* list : {&g->d.target_faces, &g->d.bend_edges, &g->d.shaping_faces})
            for (tag_t t : *list)
                if (k < frec->inputs.size()) before.emplace(t, frec->inputs[k++]);
    }
    std::vector<TRX::FeatureInput> inputs;
    auto add = [&](tag_t t) {
        const auto it = before.find(t);
        inputs.push_back(t && it != before.end() && !FEAT_object_of_input(it->second) ? it->second
                                                                                      : FEAT_input_of_object(t));
    };
    for (tag_t t : d.target_faces) add(t);
    for (tag_t t : d.bend_edges) add(t);
    if (d.mode == 2)
        for (tag_t t : d.shaping_faces) add(t);
    return inputs;
}

// The data as the feature keeps it: the shaping faces only in mode 2.
GENFLG_t_data_s genflg_kept(const GENFLG_t_data_s& d) {
    GENFLG_t_data_s kept = d;
    if (kept.mode != 2) kept.shaping_faces.clear();
    for (auto& list : kept.laws) list.resize(std::max(0, kept.num_entries));
    return kept;
}

void genflg_change(FEAT_record* frec, const std::function<void(GenflgData&)>& change) {
    auto g = std::make_shared<GenflgData>(*genflg_data(frec));
    change(*g);
    FEAT_set_feature_data(frec, g);
}

}  // namespace

// --- Data ---------------------------------------------------------------------------

void GENFLG_init_general_flange(GENFLG_t_data_s* data, const FEAT_record*) { *data = GENFLG_t_data_s(); }

int GENFLG_ask_general_flange(const FEAT_record* frec, GENFLG_t_data_s* data) {
    const GenflgData* g = genflg_data(frec);
    if (!g) return GENFLG_ERR_not_a;
    *data = g->d;
    // Each face and edge as it stands, else as it was given (a bend edge
    // the flange consumed).
    size_t k = 0;
    for (std::vector<tag_t>* list : {&data->target_faces, &data->bend_edges, &data->shaping_faces})
        for (tag_t& t : *list) {
            const tag_t now = k < frec->inputs.size() ? FEAT_object_of_input(frec->inputs[k++]) : 0;
            if (now) t = now;
        }
    return 0;
}

void GENFLG_free_data(GENFLG_t_data_s* data) { *data = GENFLG_t_data_s(); }

bool GENFLG_is_a_genflg_frec(const FEAT_record* frec) { return genflg_data(frec) != nullptr; }

int GENFLG_create_general_flange(const GENFLG_t_data_s& data, int attempt, FEAT_record** frec) {
    *frec = nullptr;
    return ERROR_code_of([&] {
        const tag_t body = data.target_faces.empty() ? 0 : TOPO_ask_body_of(data.target_faces[0]);
        if (!body) ERROR_raise("genflg", __LINE__, SMD_ERR_no_entity, "a general flange without its target face");
        auto g = std::make_shared<GenflgData>();
        g->smd_kind = smd_kind_general_flange;
        g->d = genflg_kept(data);
        g->attempt = attempt == 1 ? 1 : 0;
        return FEAT_create_tool_feature(GENFLG_type, 1, body, g, {}, genflg_inputs(g->d), frec);
    });
}

int GENFLG_edit_general_flange(const GENFLG_t_data_s& data, FEAT_record* frec) {
    if (!genflg_data(frec)) return GENFLG_ERR_not_a;
    return ERROR_code_of([&] {
        const std::vector<TRX::FeatureInput> inputs = genflg_inputs(genflg_kept(data), frec);
        FEAT_set_inputs(frec, inputs);
        genflg_change(frec, [&](GenflgData& g) { g.d = genflg_kept(data); });
        UPDATE_log_object_to_update(frec);
        return 0;
    });
}

void GENFLG_find_target_faces_from_bend(GENFLG_t_data_s* data, const std::vector<tag_t>& edges, tag_t target,
                                        int option) {
    data->bend_edges = edges;
    data->bend_option = option;
    if (std::find(data->target_faces.begin(), data->target_faces.end(), target) == data->target_faces.end())
        data->target_faces.insert(data->target_faces.begin(), target);
    TOPO_entity tf;
    double tp[3], tn[3];
    if (!TOPO_ask_face(target, &tf) || !SMD_face_plane(tf.topology, tf.index, tp, tn)) return;
    for (tag_t e : edges) {
        TOPO_entity ee;
        if (!TOPO_ask_edge(e, &ee)) continue;
        for (int face : KN::edge_faces(ee.topology, ee.index)) {
            double p[3], n[3];
            if (!SMD_face_plane(ee.topology, face, p, n)) continue;
            const double dot = n[0] * tn[0] + n[1] * tn[1] + n[2] * tn[2];
            const double off = (p[0] - tp[0]) * tn[0] + (p[1] - tp[1]) * tn[1] + (p[2] - tp[2]) * tn[2];
            if (!(option == 1 || (dot > 1 - 1e-9 && std::abs(off) < 1e-6))) continue;
            const std::vector<tag_t>& faces = TOPO_ask_body(ee.body).faces;
            const tag_t obj = face >= 0 && face < int(faces.size()) ? faces[face] : 0;
            if (obj && std::find(data->target_faces.begin(), data->target_faces.end(), obj) == data->target_faces.end())
                data->target_faces.push_back(obj);
        }
    }
}

int GENFLG__check_spine_tags(GENFLG_t_data_s* data, const std::vector<tag_t>& curves) {
    int status = 0;
    const std::vector<LAW_chain> chains = LAW_chain_section({curves}, &status);
    if (status != 0 || chains.size() != 1) return 1;
    const LAW_chain& c = chains[0];
    const double angle = srfc1().angle * 3.14159265358979323846 / 180;
    for (size_t i = 0; i + 1 < c.curves.size(); ++i) {
        auto tangent = [&](size_t k, bool at_end, double out[3]) {
            const KN::Range r = KN::ask_range(c.curves[k]);
            const bool end = at_end != c.reversed[k];
            double at[6];
            KN::evaluate(c.curves[k], end ? r.end : r.start, 1, at);
            const double len = std::sqrt(at[3] * at[3] + at[4] * at[4] + at[5] * at[5]);
            for (int j = 0; j < 3; ++j) out[j] = (c.reversed[k] ? -1 : 1) * at[3 + j] / (len > 0 ? len : 1);
        };
        double a[3], b[3];
        tangent(i, true, a);
        tangent(i + 1, false, b);
        const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
        if (std::acos(std::max(-1.0, std::min(1.0, dot))) > std::max(angle, 1e-6)) return 1;
    }
    data->spine = curves;
    data->no_spine = false;
    return 0;
}

MODL_law_t_data GENFLG__create_constant_td_law(double value, tag_t exp) {
    MODL_law_t_data law;
    law.kind = 1;
    law.values = {value};
    law.value_exps = {exp};
    law.parameters = {0.0};
    return law;
}

int GENFLG__ask_td_law_parms(const GENFLG_law& law) { return law.has_law ? law.law.kind : 0; }

void GENFLG__free_td_law(GENFLG_law* law) {
    law->has_law = false;
    law->law = MODL_law_t_data();
}

double SMDF_infer_thickness(tag_t face) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) ERROR_raise("genflg", __LINE__, SMD_ERR_no_entity, "no face to infer a thickness from");
    return KN::sheet_thickness_at_face(FEAT_ask_body_shape(e.body), e.index);
}

double GENFLG_law_value(const GENFLG_law& law, double s) {
    if (!law.has_law) ERROR_raise("genflg", __LINE__, LAW_ERR_bad_law, "a general flange law without its law");
    if (law.law.kind == 1 && !law.law.value_exps.empty() && law.law.value_exps[0] && EXP::of_tag(law.law.value_exps[0]))
        return EXP::ask_value(law.law.value_exps[0]);
    return LAW_evaluate(law.law, s);
}

// --- States -------------------------------------------------------------------------

int GENFLG_ask_num_states(const FEAT_record* frec, int* count) {
    const GenflgData* g = genflg_data(frec);
    *count = 0;
    if (!g) return GENFLG_ERR_not_a;
    *count = int(g->d.states.size());
    return 0;
}

int GENFLG_ask_next_state_index(const FEAT_record* frec, int* index) {
    const GenflgData* g = genflg_data(frec);
    if (!g) return GENFLG_ERR_not_a;
    *index = g->d.next_state;
    return 0;
}

int GENFLG_create_state(FEAT_record* frec, const GENFLG_t_data_s& data, int index) {
    const GenflgData* g = genflg_data(frec);
    if (!g) return GENFLG_ERR_not_a;
    for (const GENFLG_state& st : g->d.states)
        if (st.index == index) return GENFLG_ERR_no_state;
    if (index < 1) return GENFLG_ERR_no_state;
    return ERROR_code_of([&] {
        genflg_change(frec, [&](GenflgData& nd) {
            GENFLG_state st;
            st.index = index;
            st.tolerance = data.tolerance;
            st.main_law = data.main_law;
            for (int k = 0; k < 3; ++k) st.laws[k] = data.laws[k];
            st.r_value = data.r_value;
            auto at = std::lower_bound(nd.d.states.begin(), nd.d.states.end(), index,
                                       [](const GENFLG_state& s, int i) { return s.index < i; });
            nd.d.states.insert(at, st);
            nd.d.next_state = std::max(nd.d.next_state, index + 1);
        });
        return 0;
    });
}

int GENFLG_delete_state(FEAT_record* frec, int index) {
    const GenflgData* g = genflg_data(frec);
    if (!g) return GENFLG_ERR_not_a;
    if (std::none_of(g->d.states.begin(), g->d.states.end(), [&](const GENFLG_state& s) { return s.index == index; }))
        return GENFLG_ERR_no_state;
    return ERROR_code_of([&] {
        genflg_change(frec, [&](GenflgData& nd) {
            nd.d.states.erase(std::remove_if(nd.d.states.begin(), nd.d.states.end(),
                                             [&](const GENFLG_state& s) { return s.index == index; }),
                              nd.d.states.end());
        });
        return 0;
    });
}

int GENFLG_get_state_info_data(const FEAT_record* frec, int index, GENFLG_state* state) {
    const GenflgData* g = genflg_data(frec);
    if (!g) return GENFLG_ERR_not_a;
    for (const GENFLG_state& st : g->d.states)
        if (st.index == index) {
            if (state) *state = st;
            return 0;
        }
    return GENFLG_ERR_no_state;
}
