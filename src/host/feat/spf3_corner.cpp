// Styled corners (spf3.h): the STYLED_CORNER kind, one face filling the
// corner bounded by three edges, tangent to the faces beside them; with
// the trim-and-attach option sewn to the sheets of those edges, which it
// takes in.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf3.h"
#include "host/kernel/corner_fill.h"
#include "host/kernel/sew.h"
#include "host/om/om.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"
#include "host/update/update.h"

namespace {

constexpr int kSpf3CornerSides = 3;
constexpr double kSpf3CornerLowest = 1e-10, kSpf3CornerHighest = 0.9999999999;

// Inputs: the three corner edges (by name), the collector's faces (by
// name), then with the trim-and-attach option the bodies of the edges,
// which it takes in.  Sizes: the distance and angle tolerances.  The rest
// is its payload.
struct Spf3CornerData : TRX::FeatureData {
    double value1 = 0, value2 = 0;
    int positions_given = 0;
    double positions[4] = {0.5, 0.5, 0.5, 0.5};
    int side_options[4] = {1, 1, 1, 1};
    int corner_option = 0;
    int int_option1 = 2, int_option2 = 2;
    int modes[4] = {0, 1, 0, 0};
    double values[4][4] = {};
    int faces = 0;
    int tools = 0;
};

const Spf3CornerData* spf3_corner_data(const FEAT_record& f) {
    return dynamic_cast<const Spf3CornerData*>(f.data.get());
}

// A side's mode as the order the fill meets the side's face in: 2 in
// position only, else tangent.  The plate cannot carry a round strip's
// curvature into the corner, so no mode asks for it.
int spf3_corner_order(int mode) { return mode == 2 ? 0 : 1; }

KN::Result spf3_corner_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& options) {
    const Spf3CornerData* d = spf3_corner_data(f);
    if (!d || v.size() != 2 || f.inputs.size() != size_t(kSpf3CornerSides + d->faces + d->tools))
        ERROR_raise("spf3_corner", __LINE__, FEAT_ERR_bad_size, "a styled corner's inputs and sizes do not agree");
    // The faces the corner is tangent to, as they stand at its place.
    struct Held {
        tag_t body;
        int index;
    };
    std::vector<Held> faces;
    for (int i = 0; i < d->faces; ++i) {
        const TRX::FeatureInput& in = f.inputs[size_t(kSpf3CornerSides + i)];
        KN::Topology t;
        int index = -1;
        FEAT_need_face_of_input(f, &in, "face", FEAT_ERR_bad_input, &t, &index);
        faces.push_back({in.object, index});
    }
    std::vector<KN::CornerSide> sides;
    for (int k = 0; k < kSpf3CornerSides; ++k) {
        const TRX::FeatureInput& in = f.inputs[size_t(k)];
        KN::CornerSide s;
        FEAT_need_edge_of_input(f, &in, "corner edge", FEAT_ERR_bad_input, &s.topology, &s.edge);
        // Met in the side's order by the first face of the collector that
        // holds the edge; in position only when none does.
        const std::vector<int> of = KN::edge_faces(s.topology, s.edge);
        s.order = 0;
        for (const Held& h : faces)
            if (h.body == in.object && std::find(of.begin(), of.end(), h.index) != of.end()) {
                s.face = h.index;
                s.order = spf3_corner_order(d->modes[k]);
                break;
            }
        sides.push_back(s);
    }
    KN::Result fill = KN::corner_fill(sides, v[0], v[1], "corner");
    if (d->tools == 0) return fill;
    // Trimmed and attached: the fill sewn to the sheets it takes in, each
    // of their faces labelled by its name there.
    std::vector<KN::Body> sheets = {fill.body};
    std::vector<const KN::NameTable*> names;
    for (int i = 0; i < d->tools; ++i) {
        const TRX::FeatureInput& in = f.inputs[size_t(kSpf3CornerSides + d->faces + i)];
        const KN::Body* shape = nullptr;
        const KN::NameTable* table = nullptr;
        if (!FEAT_ask_building_state(in.object, &shape, &table))
            ERROR_raise("spf3_corner", __LINE__, FEAT_ERR_no_kernel_body, "%s: a sheet of the corner is not built",
                        FREC_ask_proper_name(f).c_str());
        sheets.push_back(*shape);
        names.push_back(table);
    }
    KN::Result r = KN::sew_within(sheets, std::max(v[0], 1e-4), options);
    r.labels.assign(size_t(KN::face_count(KN::topology(r.body))), std::string());
    for (size_t i = 0; i < r.inputs.size(); ++i)
        for (size_t j = 0; j < r.inputs[i].faces.size(); ++j)
            for (int m : r.inputs[i].faces[j].modified)
                if (m >= 0 && size_t(m) < r.labels.size())
                    r.labels[size_t(m)] = i == 0 ? "corner" : "sheet " + names[i - 1]->faces.at(j);
    for (std::string& l : r.labels)
        if (l.empty())
            ERROR_raise("spf3_corner", __LINE__, KN_ERR_failure, "%s: a face of the sewn corner has no origin",
                        FREC_ask_proper_name(f).c_str());
    return r;
}

void spf3_corner_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const Spf3CornerData&>(data);
    out.PutF64(d.value1);
    out.PutF64(d.value2);
    out.PutI32(d.positions_given);
    for (double x : d.positions) out.PutF64(x);
    for (int x : d.side_options) out.PutI32(x);
    for (int x : {d.corner_option, d.int_option1, d.int_option2, d.faces, d.tools}) out.PutI32(x);
    for (int k = 0; k < 4; ++k) {
        out.PutI32(d.modes[k]);
        for (double x : d.values[k]) out.PutF64(x);
    }
}

TRX::FeatureDataPtr spf3_corner_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<Spf3CornerData>();
    d->value1 = in.GetF64();
    d->value2 = in.GetF64();
    d->positions_given = in.GetI32();
    for (double& x : d->positions) x = in.GetF64();
    for (int& x : d->side_options) x = in.GetI32();
    for (int* x : {&d->corner_option, &d->int_option1, &d->int_option2, &d->faces, &d->tools}) *x = in.GetI32();
    for (int k = 0; k < 4; ++k) {
        d->modes[k] = in.GetI32();
        for (double& x : d->values[k]) x = in.GetF64();
    }
    if (d->faces < 0 || d->faces > 100000 || d->tools < 0 || d->tools > kSpf3CornerSides) return nullptr;
    return d;
}

const bool spf3_corner_registered = [] {
    FeatureKind k;
    k.type = STYCORNER_feature_type;
    k.output = feature_output_tool;
    k.labels = {"corner"};
    k.build = spf3_corner_build;
    k.write = spf3_corner_write;
    k.read = spf3_corner_read;
    k.consumes_tools = true;
    FEAT_register_kind(k);
    return true;
}();

// The sheets a trimmed and attached corner takes in: the bodies of its
// edges, each once.
std::vector<tag_t> spf3_corner_tools(const STYCORNER_data_t& data) {
    std::vector<tag_t> bodies;
    if (data.corner_option == 0) return bodies;
    for (const STYCORNER_object_t& o : data.objects) {
        const tag_t b = TOPO_ask_body_of(o.object);
        if (b && std::find(bodies.begin(), bodies.end(), b) == bodies.end()) bodies.push_back(b);
    }
    return bodies;
}

std::vector<TRX::FeatureInput> spf3_corner_inputs(const STYCORNER_data_t& data) {
    std::vector<TRX::FeatureInput> inputs;
    for (const STYCORNER_object_t& o : data.objects) inputs.push_back(FEAT_input_of_object(o.object));
    for (tag_t face : SC_ask_faces(data.collector)) inputs.push_back(FEAT_input_of_object(face));
    for (tag_t b : spf3_corner_tools(data)) inputs.push_back({TRX::feature_input_tool_body, b, std::string(), 0});
    return inputs;
}

std::shared_ptr<Spf3CornerData> spf3_corner_make(const STYCORNER_data_t& data, const std::vector<TRX::FeatureInput>& inputs) {
    auto d = std::make_shared<Spf3CornerData>();
    d->value1 = data.value1;
    d->value2 = data.value2;
    d->positions_given = data.positions_given;
    std::copy(data.positions, data.positions + 4, d->positions);
    std::copy(data.side_options, data.side_options + 4, d->side_options);
    d->corner_option = data.corner_option;
    d->int_option1 = data.int_option1;
    d->int_option2 = data.int_option2;
    for (int k = 0; k < 4; ++k) {
        d->modes[k] = data.sides[k].mode;
        std::copy(data.sides[k].values, data.sides[k].values + 4, d->values[k]);
    }
    d->tools = int(spf3_corner_tools(data).size());
    d->faces = int(inputs.size()) - kSpf3CornerSides - d->tools;
    return d;
}

// The sizes: the tolerances' exact values (the record's "%6.6lf" texts
// would turn a tolerance under 5e-7 into 0).
std::vector<TRX::UString> spf3_corner_sizes(const STYCORNER_data_t& data) {
    std::vector<TRX::UString> sizes;
    for (double x : {data.distance_tolerance, data.angle_tolerance}) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", x);
        sizes.push_back(TRX::UString::FromUtf8(buf));
    }
    return sizes;
}

}  // namespace

void STYCORNER_bring_positions_into_range(STYCORNER_data_t* data) {
    for (double& p : data->positions)
        if (!(p >= kSpf3CornerLowest && p <= kSpf3CornerHighest)) p = 0.5;
}

bool STYCORNER_is_corner_edge(tag_t object) {
    TOPO_entity e;
    return OM_cast<TRX::SolidEdge>(TAG_ask_pointer_of_tag(object)) && TOPO_ask_edge(object, &e);
}

int STYCORNER_set_faces(STYCORNER_data_t* data, const tag_t* faces, int count) {
    data->faces.clear();
    data->face_kernel_tags.clear();
    data->num_faces = 0;
    if (count < 1 || !faces) return 1;
    data->faces.assign(faces, faces + count);
    data->num_faces = count;
    for (tag_t face : data->faces) data->face_kernel_tags.push_back(ES_solid_ask_brakken_tag(TOPO_ask_body_of(face)));
    data->collector = SC_collector_from_faces(data->faces);
    return data->collector ? 0 : 1;
}

void STYCORNER_free_data(STYCORNER_data_t* data) {
    if (data->collector && TAG_ask_pointer_of_tag(data->collector)) UPDATE_log_entity_to_delete(data->collector);
    data->collector = 0;
    data->faces.clear();
    data->face_kernel_tags.clear();
}

bool STYCORNER_is_a(const FEAT_record* f) { return f && f->type == STYCORNER_feature_type && spf3_corner_data(*f); }

int STYCORNER_create_frec(STYCORNER_data_t* data) {
    data->feature = nullptr;
    try {
        const std::vector<TRX::FeatureInput> inputs = spf3_corner_inputs(*data);
        return FEAT_create_signed_feature(STYCORNER_feature_type, 0, spf3_corner_make(*data, inputs),
                                          spf3_corner_sizes(*data), inputs, &data->feature);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int STYCORNER_read_parms(const FEAT_record* f, STYCORNER_data_t* data) {
    if (!STYCORNER_is_a(f)) return STYCORNER_ERR_not_a_corner;
    const Spf3CornerData& d = *spf3_corner_data(*f);
    *data = STYCORNER_data_t();
    data->feature = const_cast<FEAT_record*>(f);
    // By the names kept: the tag of a name answers whenever the name is
    // there, so the sheets a corner took in give their edges and faces
    // back once the corner is suppressed.
    auto object_of = [](const TRX::FeatureInput& in) {
        if (in.kind == TRX::feature_input_edge) return TOPO_ask_edge_of_name(in.object, in.entity);
        if (in.kind == TRX::feature_input_face) return TOPO_ask_face_of_name(in.object, in.entity);
        return FEAT_object_of_input(in);
    };
    for (int k = 0; k < kSpf3CornerSides && size_t(k) < f->inputs.size(); ++k)
        data->objects[k] = {object_of(f->inputs[size_t(k)]), k, false};
    for (int i = 0; i < d.faces && size_t(kSpf3CornerSides + i) < f->inputs.size(); ++i)
        data->faces.push_back(object_of(f->inputs[size_t(kSpf3CornerSides + i)]));
    data->num_faces = int(data->faces.size());
    data->value1 = d.value1;
    data->value2 = d.value2;
    data->int_option1 = d.int_option1;
    data->int_option2 = d.int_option2;
    std::copy(d.positions, d.positions + 4, data->positions);
    data->positions_given = d.positions_given;
    for (int k = 0; k < 4; ++k) {
        data->sides[k].mode = d.modes[k];
        std::copy(d.values[k], d.values[k] + 4, data->sides[k].values);
    }
    std::copy(d.side_options, d.side_options + 4, data->side_options);
    data->corner_option = d.corner_option;
    for (size_t i = 0; i < 2 && i < f->sizes.size(); ++i) {
        EXP_ask_value_of_exp(f->sizes[i], i ? &data->angle_tolerance : &data->distance_tolerance);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%6.6lf", i ? data->angle_tolerance : data->distance_tolerance);
        data->tolerance_texts[i] = buf;
    }
    return 0;
}

int STYCORNER_get_trim_attach_opt(const FEAT_record* f, int* option) {
    *option = 0;
    if (!STYCORNER_is_a(f)) return 1;
    *option = spf3_corner_data(*f)->corner_option;
    return 0;
}

int STYCORNER_edit_frec(STYCORNER_data_t* data) {
    FEAT_record* f = data->feature;
    if (!STYCORNER_is_a(f)) return STYCORNER_ERR_not_a_corner;
    try {
        const std::vector<TRX::FeatureInput> inputs = spf3_corner_inputs(*data);
        FEAT_set_inputs(f, inputs);
        FEAT_set_feature_data(f, spf3_corner_make(*data, inputs));
        FEAT_edit_sizes(f, spf3_corner_sizes(*data));
        UPDATE_log_object_to_update(f);
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}
