// The host's face blend (face_blend.h): its kind, its data, its builder
// over KN::fillet, the blend faces alone as a sheet body, and the values of
// its laws.
#include "host/feat/face_blend.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/blend.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"
#include "host/ki/ki.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"

namespace {

constexpr int blef_samples = 9;  // law radii sampled along each edge

// The face blend's own data.  Sizes: the tolerance, then (method 0) the
// radius.  Inputs: per wall its items (faces by name, bodies), or its one
// collector.
struct BlefData : TRX::FeatureData {
    std::vector<int> wall_items[2];   // indices in the feature's inputs
    int wall_collectors[2] = {-1, -1};
    int flags[6] = {1, 1, 0, 0, 0, 0};
    int aux_count = 0;
    tag_t aux_object = 0;
    std::vector<tag_t> objects1;
    int objects1_group = 0;
    std::vector<tag_t> objects2;
    int stored_trim = 1;  // the trim code as stored (0, 7, 9 kept as 1, 8, 10)
    int radius_forms[2] = {0, 0};
    int radius_method = 0;
    bool law_given[3] = {false, false, false};
    MODL_law_t_data laws[3];
    bool limit_given[3] = {false, false, false};
    double limits[3][6] = {};
    std::vector<uint64_t> pids;  // while loading
};

const BlefData* blef_data_of(const FEAT_record& f) { return dynamic_cast<const BlefData*>(f.data.get()); }

int blef_store_trim(int code) { return code == 0 || code == 7 || code == 9 ? code + 1 : code; }
int blef_load_trim(int stored) { return stored == 1 || stored == 8 || stored == 10 ? stored - 1 : stored; }

// The rounds of the walls: each edge of `t` between a face of the first
// wall and a face of the second, with the constant radius or law 1
// sampled along it.  BLEF_ERR_build when the walls share no edge.
std::vector<KN::FilletEdge> blef_edges(const KN::Topology& t, const std::set<int> walls[2], int method,
                                      double radius, const MODL_law_t_data* law) {
    std::vector<KN::FilletEdge> edges;
    for (int e = 0; e < KN::edge_count(t); ++e) {
        bool in[2] = {false, false};
        for (int face : KN::edge_faces(t, e))
            for (int w = 0; w < 2; ++w) in[w] = in[w] || walls[w].count(face) > 0;
        if (!in[0] || !in[1]) continue;
        KN::FilletEdge fe;
        fe.edge = e;
        fe.radius = radius;
        if (method != 0) {
            if (!law)
                ERROR_raise("face_blend", __LINE__, BLEF_ERR_build,
                            "a radius taken from objects alone cannot be made");
            fe.radius = LAW_evaluate(*law, 0.5);
            for (int k = 0; k < blef_samples; ++k) {
                const double s = double(k) / (blef_samples - 1);
                fe.points.emplace_back(s, LAW_evaluate(*law, s));
            }
        }
        edges.push_back(fe);
    }
    if (edges.empty()) ERROR_raise("face_blend", __LINE__, BLEF_ERR_build, "The walls share no edge");
    return edges;
}

// The law the builder reads (law 1), or null for the methods without one.
const MODL_law_t_data* blef_build_law(int method, const bool given[3], const MODL_law_t_data laws[3]) {
    return method != 0 && method != 1 && given[0] ? &laws[0] : nullptr;
}

// The faces of a wall's stored name: the face, every piece of it when it
// split, the face it went into; BLEF_ERR_build when it is gone.
std::vector<int> blef_faces_of(const KN::NameTable& names, const std::string& name) {
    return FEAT_resolve_every_piece(names, KN::entity_face, name, BLEF_ERR_build, "the face blend's wall face");
}

// The faces of a body's state that a face list names.
void blef_add_named(const KN::NameTable& names, tag_t body, const std::vector<tag_t>& faces, std::set<int>* out) {
    for (tag_t face : faces) {
        if (TOPO_ask_body_of(face) != body) continue;
        for (int index : blef_faces_of(names, TOPO_ask_name(face))) out->insert(index);
    }
}

KN::Result blef_build(const FEAT_record& f, const std::vector<double>& values, const KN::Options& options) {
    const BlefData* d = blef_data_of(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("face_blend", __LINE__, FEAT_ERR_no_kernel_body, "the face blend's body is not built");
    const KN::Topology t = KN::topology(*shape);
    std::set<int> walls[2];
    for (int w = 0; w < 2; ++w) {
        const int c = d->wall_collectors[w];
        if (c >= 0 && c < int(f.inputs.size())) blef_add_named(*names, f.body, SC_ask_faces(f.inputs[c].object), &walls[w]);
        for (int i : d->wall_items[w]) {
            if (i < 0 || i >= int(f.inputs.size())) continue;
            const TRX::FeatureInput& in = f.inputs[i];
            if (in.kind == TRX::feature_input_face) {
                if (in.object != f.body) continue;
                for (int index : blef_faces_of(*names, in.entity)) walls[w].insert(index);
            } else if (in.object == f.body) {
                for (int k = 0; k < KN::face_count(t); ++k) walls[w].insert(k);
            }
        }
    }
    const double radius = values.size() > 1 ? values[1] : 0.0;
    return KN::fillet(*shape, blef_edges(t, walls, d->radius_method, radius,
                                         blef_build_law(d->radius_method, d->law_given, d->laws)),
                      options);
}

void blef_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const BlefData&>(data);
    for (int w = 0; w < 2; ++w) {
        out.PutI32(static_cast<int32_t>(d.wall_items[w].size()));
        for (int i : d.wall_items[w]) out.PutI32(i);
        out.PutI32(d.wall_collectors[w]);
    }
    for (int flag : d.flags) out.PutI32(flag);
    out.PutI32(d.aux_count);
    out.PutRef(d.aux_object);
    for (const std::vector<tag_t>* objects : {&d.objects1, &d.objects2}) {
        out.PutI32(static_cast<int32_t>(objects->size()));
        for (tag_t t : *objects) out.PutRef(t);
    }
    out.PutI32(d.objects1_group);
    out.PutI32(d.stored_trim);
    out.PutI32(d.radius_forms[0]);
    out.PutI32(d.radius_forms[1]);
    out.PutI32(d.radius_method);
    for (int k = 0; k < 3; ++k) {
        out.PutBool(d.law_given[k]);
        if (d.law_given[k]) LAW_write(d.laws[k], out);
    }
    for (int k = 0; k < 3; ++k) {
        out.PutBool(d.limit_given[k]);
        for (double v : d.limits[k]) out.PutF64(v);
    }
}

TRX::FeatureDataPtr blef_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<BlefData>();
    auto count = [&in] {
        const int n = in.GetI32();
        if (n < 0 || n > 1 << 20) throw std::runtime_error("a face blend with a bad count");
        return n;
    };
    for (int w = 0; w < 2; ++w) {
        const int n = count();
        for (int i = 0; i < n; ++i) d->wall_items[w].push_back(in.GetI32());
        d->wall_collectors[w] = in.GetI32();
    }
    for (int& flag : d->flags) flag = in.GetI32();
    d->aux_count = in.GetI32();
    d->pids.push_back(in.GetRef());
    int sizes[2];
    for (int k = 0; k < 2; ++k) {
        sizes[k] = count();
        for (int i = 0; i < sizes[k]; ++i) d->pids.push_back(in.GetRef());
    }
    d->objects1.assign(sizes[0], 0);
    d->objects2.assign(sizes[1], 0);
    d->objects1_group = in.GetI32();
    d->stored_trim = in.GetI32();
    d->radius_forms[0] = in.GetI32();
    d->radius_forms[1] = in.GetI32();
    d->radius_method = in.GetI32();
    for (int k = 0; k < 3; ++k) {
        d->law_given[k] = in.GetBool();
        if (d->law_given[k]) d->laws[k] = LAW_read(in, &d->pids);
    }
    for (int k = 0; k < 3; ++k) {
        d->limit_given[k] = in.GetBool();
        for (double& v : d->limits[k]) v = in.GetF64();
    }
    return d;
}

void blef_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<BlefData&>(data);
    std::vector<tag_t*> refs{&d.aux_object};
    for (tag_t& t : d.objects1) refs.push_back(&t);
    for (tag_t& t : d.objects2) refs.push_back(&t);
    for (int k = 0; k < 3; ++k)
        if (d.law_given[k])
            for (tag_t* t : LAW_references(d.laws[k])) refs.push_back(t);
    for (size_t i = 0; i < refs.size() && i < d.pids.size(); ++i) *refs[i] = pids.TagOf(d.pids[i]);
    d.pids.clear();
}

// What the round is built from outside the feature: the faces of the wall
// collectors now, the texts of the laws' expressions.
std::string blef_fingerprint(const FEAT_record& f) {
    const BlefData* d = blef_data_of(f);
    PART_STORE::Writer w(0);
    if (!d) return std::string();
    for (int c : d->wall_collectors)
        if (c >= 0 && c < int(f.inputs.size()))
            for (tag_t face : SC_ask_faces(f.inputs[c].object)) w.PutString(TOPO_ask_name(face));
    for (int k = 0; k < 3; ++k) {
        if (!d->law_given[k]) continue;
        std::vector<tag_t> exps = d->laws[k].value_exps;
        exps.insert(exps.end(), d->laws[k].equation, d->laws[k].equation + 2);
        for (tag_t e : exps) w.PutString(e && EXP::of_tag(e) ? EXP::ask_assignment(e) : std::string());
    }
    return w.Bytes();
}

const bool blef_registered = [] {
    FeatureKind k;
    k.type = BLEF_feature_type;
    k.data_version = 1;
    k.output = feature_output_modify;
    k.build = blef_build;
    k.write = blef_write;
    k.read = blef_read;
    k.resolve = blef_resolve;
    k.fingerprint = blef_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

// The body of a wall item (a face's body, or the body itself); all walls
// must be of one body.
void blef_body_of(tag_t item, tag_t* body) {
    const tag_t b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(item)) ? item : TOPO_ask_body_of(item);
    if (!b) ERROR_raise("face_blend", __LINE__, FEAT_ERR_bad_input, "object %u is no face or body", unsigned(item));
    if (*body && b != *body) ERROR_raise("face_blend", __LINE__, FEAT_ERR_bad_input, "the walls are of several bodies");
    *body = b;
}

// The data and inputs of a face blend described by `ui`, with its body.
struct BlefParms {
    std::shared_ptr<BlefData> data = std::make_shared<BlefData>();
    std::vector<TRX::FeatureInput> inputs;
    tag_t body = 0;
};
BlefParms blef_parms(const BLEF_ui_data& ui) {
    BlefParms p;
    BlefData& d = *p.data;
    for (int w = 0; w < 2; ++w) {
        if (ui.wall_collectors[w]) {
            for (tag_t face : SC_ask_faces(ui.wall_collectors[w])) blef_body_of(face, &p.body);
            TRX::FeatureInput in;
            in.kind = TRX::feature_input_curve;
            in.object = ui.wall_collectors[w];
            d.wall_collectors[w] = int(p.inputs.size());
            p.inputs.push_back(in);
        }
        for (tag_t item : ui.walls[w]) {
            blef_body_of(item, &p.body);
            d.wall_items[w].push_back(int(p.inputs.size()));
            p.inputs.push_back(FEAT_input_of_object(item));
        }
    }
    if (!p.body) ERROR_raise("face_blend", __LINE__, BLEF_ERR_build, "the walls have no faces");
    std::copy(ui.flags, ui.flags + 6, d.flags);
    d.aux_count = ui.aux_count;
    d.aux_object = ui.aux_object;
    d.objects1 = ui.objects1;
    d.objects1_group = ui.objects1_group;
    d.objects2 = ui.objects2;
    d.stored_trim = blef_store_trim(ui.trim_code);
    d.radius_forms[0] = ui.radius_forms[0];
    d.radius_forms[1] = ui.radius_forms[1];
    d.radius_method = ui.radius_method;
    for (int k = 0; k < 3; ++k) {
        d.law_given[k] = ui.law_given[k];
        if (ui.law_given[k]) d.laws[k] = ui.laws[k];
        d.limit_given[k] = ui.limit_given[k];
        std::copy(ui.limits[k], ui.limits[k] + 6, d.limits[k]);
    }
    return p;
}

// The faces of a wall in the body's topology as it stands.
std::set<int> blef_wall_now(const BLEF_ui_data& ui, int w, tag_t body) {
    std::set<int> out;
    std::vector<tag_t> faces = ui.wall_collectors[w] ? SC_ask_faces(ui.wall_collectors[w]) : std::vector<tag_t>();
    for (tag_t item : ui.walls[w]) {
        if (item == body) {
            const std::vector<tag_t>& all = TOPO_ask_body(body).faces;
            faces.insert(faces.end(), all.begin(), all.end());
        } else {
            faces.push_back(item);
        }
    }
    for (tag_t face : faces) {
        TOPO_entity e;
        if (TOPO_ask_face(face, &e) && e.body == body) out.insert(e.index);
    }
    return out;
}

}  // namespace

bool BLEF_is_face_blend(const FEAT_record* f) { return f && f->type == BLEF_feature_type && blef_data_of(*f); }

int BLEF_create_feature(const BLEF_ui_data& ui, tag_t* feature) {
    *feature = 0;
    BlefParms p;
    try {
        p = blef_parms(ui);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    std::vector<TRX::UString> sizes{TRX::UString::FromUtf8(ui.tolerance.c_str())};
    if (ui.radius_method == 0) sizes.push_back(TRX::UString::FromUtf8(ui.radius.c_str()));
    FEAT_record* f = nullptr;
    const int rc = FEAT_create_tool_feature(BLEF_feature_type, 1, p.body, p.data, sizes, p.inputs, &f);
    if (rc == 0) *feature = CM_ask_eid_of_object(f);
    return rc;
}

int BLEF_create_blend(const BLEF_ui_data& ui, tag_t* sheet, std::vector<tag_t>* faces) {
    *sheet = 0;
    faces->clear();
    try {
        BlefParms p = blef_parms(ui);
        const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(p.body));
        if (!b || b->shape.IsNull())
            ERROR_raise("face_blend", __LINE__, FEAT_ERR_no_kernel_body, "the walls' body is not built");
        const KN::Topology t = KN::topology(b->shape);
        const std::set<int> walls[2] = {blef_wall_now(ui, 0, p.body), blef_wall_now(ui, 1, p.body)};
        double radius = 0;
        if (ui.radius_method == 0) radius = EXP::evaluate(CONTEXT_ask_work_part(), ui.radius);
        const std::vector<KN::FilletEdge> edges =
            blef_edges(t, walls, ui.radius_method, radius, blef_build_law(ui.radius_method, ui.law_given, ui.laws));
        const KN::Result r = KN::fillet(b->shape, edges);
        std::vector<int> made;
        if (!r.inputs.empty())
            for (const KN::FilletEdge& fe : edges)
                for (int face : r.inputs[0].edges[fe.edge].generated_faces)
                    if (std::find(made.begin(), made.end(), face) == made.end()) made.push_back(face);
        if (made.empty()) ERROR_raise("face_blend", __LINE__, BLEF_ERR_build, "the round made no face");
        const KN::Result s = KN::sheet_of_faces(KN::topology(r.body), made);
        const tag_t part = CONTEXT_ask_work_part();
        *sheet = ES_create_solid_body(part, s.body);
        *faces = TOPO_ask_body(*sheet).faces;
        return 0;
    } catch (const TRX::Error::Exception& e) {
        *sheet = 0;
        faces->clear();
        return e.askCode();
    }
}

void BLEF_load_ui_data_from_parms(const FEAT_record& f, BLEF_ui_data* out) {
    const BlefData* d = blef_data_of(f);
    if (!d) ERROR_raise("face_blend", __LINE__, FEAT_ERR_not_a_feature, "not a face blend");
    *out = BLEF_ui_data();
    for (int w = 0; w < 2; ++w) {
        const int c = d->wall_collectors[w];
        if (c >= 0 && c < int(f.inputs.size())) out->wall_collectors[w] = f.inputs[c].object;
        for (int i : d->wall_items[w])
            if (i >= 0 && i < int(f.inputs.size())) out->walls[w].push_back(FEAT_object_of_input(f.inputs[i]));
    }
    std::copy(d->flags, d->flags + 6, out->flags);
    out->aux_count = d->aux_count;
    out->aux_object = d->aux_object;
    out->objects1 = d->objects1;
    out->objects1_group = d->objects1_group;
    out->objects2 = d->objects2;
    out->trim_code = blef_load_trim(d->stored_trim);
    out->radius_forms[0] = d->radius_forms[0];
    out->radius_forms[1] = d->radius_forms[1];
    out->radius_method = d->radius_method;
    for (int k = 0; k < 3; ++k) {
        out->law_given[k] = d->law_given[k];
        if (d->law_given[k]) out->laws[k] = d->laws[k];
        out->limit_given[k] = d->limit_given[k];
        std::copy(d->limits[k], d->limits[k] + 6, out->limits[k]);
    }
    if (!f.sizes.empty()) {
        out->tolerance_exp = f.sizes[0];
        out->tolerance = BLEND_size_text(f.sizes[0]);
    }
    if (f.sizes.size() > 1) {
        out->radius_exp = f.sizes[1];
        out->radius = BLEND_size_text(f.sizes[1]);
    }
}

int BLEF_stored_trim_code(const FEAT_record& f) {
    const BlefData* d = blef_data_of(f);
    return d ? d->stored_trim : 0;
}

int BLEF_ask_law_values(const FEAT_record& f, int which, std::vector<double>* values) {
    values->clear();
    const BlefData* d = blef_data_of(f);
    if (!d || which < 0 || which > 2 || !d->law_given[which]) return BLEF_ERR_no_law;
    const MODL_law_t_data& law = d->laws[which];
    if (law.kind == 1 && !law.values.empty())
        values->push_back(law.values[0]);
    else
        *values = law.values;
    return values->empty() ? BLEF_ERR_no_law : 0;
}

int BLEF_set_law_values(FEAT_record* f, int which, const std::vector<double>& values) {
    const BlefData* d = f ? blef_data_of(*f) : nullptr;
    if (!d || which < 0 || which > 2 || !d->law_given[which]) return BLEF_ERR_no_law;
    const MODL_law_t_data& old = d->laws[which];
    const bool constant = old.kind == 1;
    if (old.values.empty() || values.size() != (constant ? 1u : old.values.size())) return BLEF_ERR_no_law;
    for (double v : values)
        if (!std::isfinite(v)) return BLEF_ERR_no_law;
    auto copy = std::make_shared<BlefData>(*d);
    MODL_law_t_data& law = copy->laws[which];
    law.values = constant ? std::vector<double>(law.values.size(), values[0]) : values;
    // The values are plain numbers now: the expressions behind them go.
    law.value_exps.assign(law.values.size(), 0);
    FEAT_set_feature_data(f, copy);
    UPDATE_log_object_to_update(f);
    return 0;
}
