// Isoparametric edits and the stored-shape kind (see ffedit.h).
#include "host/feat/ffedit.h"
#include "host/feat/sweep.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/bodies.h"
#include "host/kernel/storage.h"
#include "host/ki/ki.h"
#include "host/om/om.h"
#include "host/part/part_store.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "host/undo/under_mark.h"

namespace {

// A stored-shape feature: its shape (KN::write_body bytes) and the role of
// each of its faces, in the shape's order.
// `prefix`: the prefix of its faces' names when not the feature's own (a
// body that had no feature keeps the names it had, "B<body pid>:face <n>",
// so the tags held of its faces and edges live on).
struct FfeditBrepData : TRX::FeatureData {
    std::string shape;
    std::vector<std::string> labels;
    std::string prefix;
    bool whole_names = false;  // the labels are the faces' whole names
};

KN::Result ffedit_brep_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const auto* d = dynamic_cast<const FfeditBrepData*>(f.data.get());
    if (!d) ERROR_raise("ffedit", __LINE__, FEAT_ERR_no_kernel_body, "a stored shape without its shape");
    return FEAT_stored_shape_result(d->shape, d->labels);
}

void ffedit_brep_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const FfeditBrepData&>(data);
    out.PutString(d.shape);
    out.PutI32(static_cast<int32_t>(d.labels.size()));
    for (const std::string& l : d.labels) out.PutString(l);
    out.PutString(d.prefix);
    out.PutI32(d.whole_names ? 1 : 0);
}

// Version 1: the shape and the labels; version 2 adds the prefix, version
// 3 whether the labels are whole names.
TRX::FeatureDataPtr ffedit_brep_read(PART_STORE::Reader& in, int version) {
    auto d = std::make_shared<FfeditBrepData>();
    d->shape = in.GetString();
    const int32_t n = in.GetI32();
    if (n < 0) throw std::runtime_error("a stored shape with a negative count of faces");
    for (int32_t i = 0; i < n; ++i) d->labels.push_back(in.GetString());
    if (version >= 2) d->prefix = in.GetString();
    if (version >= 3) d->whole_names = in.GetI32() != 0;
    return d;
}

// A stored shape is placed by itself: a move stores it moved (the engine
// keeps its faces in their order, so the roles and names stay with them).
void ffedit_brep_move(FEAT_record& f, const double m[16]) {
    const auto* d = dynamic_cast<const FfeditBrepData*>(f.data.get());
    if (!d) ERROR_raise("ffedit", __LINE__, FEAT_ERR_no_kernel_body, "a stored shape without its shape");
    const double rows[12] = {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]};
    auto moved = std::make_shared<FfeditBrepData>(*d);
    moved->shape = KN::write_body(KN::transformed(KN::read_body(d->shape), rows).body);
    FEAT_set_feature_data(&f, moved);
}

const bool ffedit_registered = [] {
    FeatureKind k;
    k.move = ffedit_brep_move;
    k.type = BREP_feature_type;
    k.data_version = 3;
    k.output = feature_output_tool;
    k.build = ffedit_brep_build;
    k.write = ffedit_brep_write;
    k.read = ffedit_brep_read;
    FEAT_register_kind(k);
    return true;
}();

void ffedit_apply(TRX::SolidBody* b, const KN::Body& body, const std::vector<int>& origins);

// An edit's body as a modify kind's result: the target's history its one
// input.  Per result face, `origins` gives the face it came from: the first
// result face of each keeps it (modified), a further one is made from it
// (the new half of a division); the faces with none are gone.
KN::Result ffedit_result(const KN::Body& body, const std::vector<int>& origins, size_t input_faces) {
    KN::Result out;
    out.body = body;
    out.bodies = {body};
    KN::History h;
    h.faces.resize(input_faces);
    for (size_t j = 0; j < origins.size(); ++j) {
        if (origins[j] < 0 || size_t(origins[j]) >= h.faces.size()) continue;
        KN::Fate& fate = h.faces[size_t(origins[j])];
        (fate.modified.empty() ? fate.modified : fate.generated_faces).push_back(int(j));
    }
    for (KN::Fate& fate : h.faces) fate.deleted = fate.modified.empty();
    out.inputs = {h};
    return out;
}

// An isoparametric trim or division of a face (ISO_EDIT): the face by its
// name (its one input), the direction (0 u, 1 v), the normalised parameter,
// and for a trim the side kept (1 below, 2 above; 0 a division).  Version 1.
struct FfeditIsoData : TRX::FeatureData {
    int direction = 0;
    double parameter = 0;
    int side = 0;
};

KN::Result ffedit_iso_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const auto* d = dynamic_cast<const FfeditIsoData*>(f.data.get());
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || f.inputs.empty() || !FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("ffedit", __LINE__, FEAT_ERR_no_kernel_body, "%s: the body is not built",
                    FREC_ask_proper_name(f).c_str());
    KN::Topology t;
    int index = 0;
    if (!FEAT_face_of_input(f.inputs[0], &t, &index))
        ERROR_raise("ffedit", __LINE__, FEAT_ERR_bad_input, "%s: the face %s", FREC_ask_proper_name(f).c_str(),
                    FEAT_lost_input_text(f.inputs[0]).c_str());
    const KN::IsoResult r = d->side ? KN::iso_trim(*shape, index, d->direction, d->parameter, d->side)
                                    : KN::iso_divide(*shape, index, d->direction, d->parameter);
    return ffedit_result(r.body, r.origins, names->faces.size());
}

void ffedit_iso_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const FfeditIsoData&>(data);
    out.PutI32(d.direction);
    out.PutF64(d.parameter);
    out.PutI32(d.side);
}

TRX::FeatureDataPtr ffedit_iso_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<FfeditIsoData>();
    d->direction = in.GetI32();
    d->parameter = in.GetF64();
    d->side = in.GetI32();
    return d;
}

const bool ffedit_iso_registered = [] {
    FeatureKind k;
    k.type = ISO_EDIT_feature_type;
    k.output = feature_output_modify;
    k.build = ffedit_iso_build;
    k.write = ffedit_iso_write;
    k.read = ffedit_iso_read;
    FEAT_register_kind(k);
    return true;
}();

// The edit of a face's body: a feature of `type` after the body's features
// when a feature builds the body, else the body given the edited shape
// (`body`, its faces' origins) as it stands.
void ffedit_record(const TOPO_entity& e, tag_t face, const KN::Body& body, const std::vector<int>& origins,
                   const char* type, TRX::FeatureDataPtr data, std::vector<TRX::FeatureInput> inputs) {
    TRX::SolidBody* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(e.body));
    if (!b) ERROR_raise("ffedit", __LINE__, FEAT_ERR_no_kernel_body, "a face without its body");
    if (!FEAT_ask_creator(e.body)) {
        ffedit_apply(b, body, origins);
        return;
    }
    if (face) inputs.insert(inputs.begin(), FEAT_input_of_object(face));
    FEAT_record* made = nullptr;
    if (int rc = FEAT_create_tool_feature(type, 1, e.body, std::move(data), {}, inputs, &made))
        ERROR_raise("ffedit", __LINE__, rc, "the edit of body %u", unsigned(e.body));
}

// A trim of a sheet by bounds (SHEET_TRIM): the projection of each curve or
// edge input in order (1 along the sheet's normal, 2 along `vector`), the
// region points and option, the tolerance.  Its inputs: the curves and
// edges, then faces by name, then datum planes.  Version 1.
struct FfeditTrimData : TRX::FeatureData {
    std::vector<int> projections;
    double vector[3] = {0, 0, 0};
    int region_option = 0;
    std::vector<double> points;
    double tolerance = 0;
};

// The sheet trimmed by its bounds as they stand at the feature's place:
// the target's state changed, the target's history its one input (each
// face of the result a piece of the face it came from).
KN::Result ffedit_trim_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const auto* d = dynamic_cast<const FfeditTrimData*>(f.data.get());
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("ffedit", __LINE__, FEAT_ERR_no_kernel_body, "%s: the sheet is not built",
                    FREC_ask_proper_name(f).c_str());
    KN::TrimSheetInput in;
    FFEDIT_trim_bounds(FREC_ask_proper_name(f), f.inputs, d->projections, &in);
    std::copy(d->vector, d->vector + 3, in.vector);
    in.region_option = d->region_option;
    in.points = d->points;
    in.tolerance = d->tolerance;
    return FFEDIT_trim_result(FREC_ask_proper_name(f), *shape, *names, in);
}

void ffedit_trim_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const FfeditTrimData&>(data);
    out.PutI32(static_cast<int32_t>(d.projections.size()));
    for (int p : d.projections) out.PutI32(p);
    for (double v : d.vector) out.PutF64(v);
    out.PutI32(d.region_option);
    out.PutI32(static_cast<int32_t>(d.points.size()));
    for (double v : d.points) out.PutF64(v);
    out.PutF64(d.tolerance);
}

TRX::FeatureDataPtr ffedit_trim_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<FfeditTrimData>();
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 4) throw std::runtime_error("a trim with a bad count");
    for (int32_t i = 0; i < n; ++i) d->projections.push_back(in.GetI32());
    for (double& v : d->vector) v = in.GetF64();
    d->region_option = in.GetI32();
    const int32_t m = in.GetI32();
    if (m < 0 || static_cast<size_t>(m) > in.Remaining() / 8) throw std::runtime_error("a trim with a bad count");
    for (int32_t i = 0; i < m; ++i) d->points.push_back(in.GetF64());
    d->tolerance = in.GetF64();
    return d;
}

const bool ffedit_trim_registered = [] {
    FeatureKind k;
    k.type = SHEET_TRIM_feature_type;
    k.output = feature_output_modify;
    k.build = ffedit_trim_build;
    k.write = ffedit_trim_write;
    k.read = ffedit_trim_read;
    // Curves no feature makes are followed by their kernel curves, datum
    // axes by their place, as the trimmed sheets' kind follows them.
    k.fingerprint = SWEEP_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

TRX::SolidBody* ffedit_body_of(const TOPO_entity& e) {
    auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(e.body));
    if (!b || b->shape.IsNull()) ERROR_raise("ffedit", __LINE__, FEAT_ERR_no_kernel_body, "a face without its body");
    return b;
}

TOPO_entity ffedit_face(tag_t face) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e) || e.topology.IsNull())
        ERROR_raise("ffedit", __LINE__, FEAT_ERR_no_kernel_body, "tag %u is no face in its body now", unsigned(face));
    return e;
}

// Gives the body its edited kernel body: each face keeps the name of the
// face of the old body it comes from (origins, per face); a second piece of
// one face is named after it with the first free "/n".
void ffedit_apply(TRX::SolidBody* b, const KN::Body& body, const std::vector<int>& origins) {
    const KN::NameTable old = FEAT_ask_body_names(*b);
    KN::NameTable names;
    std::vector<bool> used(old.faces.size(), false);
    for (int o : origins) {
        if (o < 0 || o >= int(old.faces.size())) ERROR_raise("ffedit", __LINE__, KN_ERR_failure, "an edited face of no name");
        const size_t src = size_t(o);
        std::string name = old.faces[src];
        for (int n = 2; used[src]; ++n) {
            const std::string candidate = old.faces[src] + "/" + std::to_string(n);
            bool taken = false;
            for (const std::string& other : old.faces) taken |= other == candidate;
            for (const std::string& other : names.faces) taken |= other == candidate;
            if (!taken) name = candidate, used[src] = false;
        }
        used[src] = true;
        names.faces.push_back(name);
        names.face_origins.push_back(src < old.face_origins.size() ? old.face_origins[src] : std::vector<std::string>());
    }
    KN::name_edges(body, &names);
    OM_note_modify(b);
    b->shape = body;
    b->names = names;
    ++b->geometry_version;
}

}  // namespace

KN::Result FEAT_stored_shape_result(const std::string& bytes, std::vector<std::string> labels) {
    if (bytes.empty()) ERROR_raise("ffedit", __LINE__, FEAT_ERR_no_kernel_body, "a stored shape without its shape");
    KN::Result r;
    r.body = KN::read_body(bytes);
    r.bodies = {r.body};
    const size_t faces = size_t(KN::face_count(KN::topology(r.body)));
    if (labels.size() == 1 && faces > 1) labels.assign(faces, labels[0]);
    if (labels.size() != faces) ERROR_raise("ffedit", __LINE__, KN_ERR_bad_data, "a stored shape whose roles do not fit its faces");
    r.labels = std::move(labels);
    return r;
}

KN::IsoSides FFEDIT_ask_sides(tag_t face) {
    const TOPO_entity e = ffedit_face(face);
    return KN::iso_sides(e.topology, e.index);
}

void j4329(tag_t face, int direction, double parameter, int side, int* error) {
    *error = 0;
    try {
        const TOPO_entity e = ffedit_face(face);
        TRX::SolidBody* b = ffedit_body_of(e);
        const KN::IsoResult r = KN::iso_trim(b->shape, e.index, direction - 1, parameter, side);
        auto d = std::make_shared<FfeditIsoData>();
        d->direction = direction - 1;
        d->parameter = parameter;
        d->side = side;
        ffedit_record(e, face, r.body, r.origins, ISO_EDIT_feature_type, d, {});
    } catch (const TRX::Error::Exception& x) {
        *error = x.askCode();
    }
}

void j4339(tag_t face, int direction, double parameter, int* error, tag_t* new_face) {
    *error = 0;
    *new_face = 0;
    try {
        const TOPO_entity e = ffedit_face(face);
        TRX::SolidBody* b = ffedit_body_of(e);
        const KN::IsoResult r = KN::iso_divide(b->shape, e.index, direction - 1, parameter);
        auto d = std::make_shared<FfeditIsoData>();
        d->direction = direction - 1;
        d->parameter = parameter;
        ffedit_record(e, face, r.body, r.origins, ISO_EDIT_feature_type, d, {});
        const TOPO_body& now = TOPO_ask_body(e.body);
        if (r.new_face < 0 || r.new_face >= int(now.faces.size()))
            ERROR_raise("ffedit", __LINE__, KN_ERR_failure, "the divided face has no new half");
        *new_face = now.faces[size_t(r.new_face)];
    } catch (const TRX::Error::Exception& x) {
        *error = x.askCode();
    }
}

void convert_to_brep_feature(tag_t body) {
    auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
    if (!b || b->shape.IsNull()) ERROR_raise("ffedit", __LINE__, FEAT_ERR_no_kernel_body, "no body to convert");
    FEAT_record* creator = FEAT_ask_creator(body);
    if (!creator) return;  // no feature builds it: its shape is all there is
    for (FEAT_record* f : FEAT_ask_features(b->OwningPart()))
        if (f != creator && (f->body == body || std::find(f->pieces.begin(), f->pieces.end(), body) != f->pieces.end()))
            ERROR_raise("ffedit", __LINE__, FFEDIT_ERR_not_convertible, "other features change body %u", unsigned(body));
    if (!creator->pieces.empty() || creator->sign != 0)
        ERROR_raise("ffedit", __LINE__, FFEDIT_ERR_not_convertible, "the feature of body %u makes more than it", unsigned(body));
    // The roles of the faces: their names under the feature's own prefix.
    const std::string prefix = FEAT_name_prefix(*creator) + ":";
    auto d = std::make_shared<FfeditBrepData>();
    for (const std::string& name : FEAT_ask_body_names(*b).faces) {
        if (name.compare(0, prefix.size(), prefix) != 0)
            ERROR_raise("ffedit", __LINE__, FFEDIT_ERR_not_convertible, "face %s is not the feature's own", name.c_str());
        d->labels.push_back(name.substr(prefix.size()));
    }
    d->shape = KN::write_body(b->shape);
    d->prefix = FEAT_stored_shape_prefix(*creator);
    OM_note_modify(creator);
    creator->type = BREP_feature_type;
    creator->inputs.clear();
    creator->cache = TRX::FeatureCache();
    FEAT_set_feature_data(creator, std::move(d));
}

int FFEDIT_trim_status_code(int status) {
    switch (status) {
        case KN::trim_sheet_done: return 0;
        case KN::trim_sheet_nothing_left: return 875162;
        case KN::trim_sheet_open_bounds: return 875151;
        case KN::trim_sheet_point_off: return 875163;
        default: return 875148;
    }
}

void FFEDIT_trim_bounds(const std::string& who, const std::vector<TRX::FeatureInput>& inputs,
                        const std::vector<int>& projections, KN::TrimSheetInput* in) {
    size_t curve = 0;
    for (const TRX::FeatureInput& x : inputs) {
        KN::Topology t;
        int index = 0;
        if (x.kind == TRX::feature_input_curve || x.kind == TRX::feature_input_edge) {
            KN::Curve c;
            if (x.kind == TRX::feature_input_edge && FEAT_edge_of_input(x, &t, &index))
                c = KN::edge_curve(t, index);
            else if (x.kind == TRX::feature_input_curve && CURVE_has_kernel_curve(x.object))
                c = CURVE_ask_kernel_curve(x.object);
            if (c.IsNull())
                ERROR_raise("ffedit", __LINE__, FEAT_ERR_bad_input, "%s: a bounding curve %s", who.c_str(),
                            FEAT_lost_input_text(x).c_str());
            const int projection = curve < projections.size() ? projections[curve] : 1;
            ++curve;
            (projection == 1 ? in->along_normal : in->along_vector).push_back(c);
        } else if (x.kind == TRX::feature_input_face) {
            if (!FEAT_face_of_input(x, &t, &index))
                ERROR_raise("ffedit", __LINE__, FEAT_ERR_bad_input, "%s: a bounding face %s", who.c_str(),
                            FEAT_lost_input_text(x).c_str());
            KN::Entity e;
            e.topology = t;
            e.kind = KN::entity_face;
            e.index = index;
            in->faces.push_back(e);
        } else if (x.kind == TRX::feature_input_datum) {
            KN::Frame frame{};
            if (!DATUM_ask_plane_frame(x.object, &frame))
                ERROR_raise("ffedit", __LINE__, FEAT_ERR_bad_input, "%s: a bounding plane is gone", who.c_str());
            KN::TrimSheetPlane p;
            std::copy(frame.origin, frame.origin + 3, p.origin);
            std::copy(frame.z, frame.z + 3, p.normal);
            in->planes.push_back(p);
        }
    }
}

KN::Result FFEDIT_trim_result(const std::string& who, const KN::Body& sheet, const KN::NameTable& names,
                              const KN::TrimSheetInput& in) {
    const KN::TrimSheetResult r = KN::trim_sheet(sheet, in);
    if (r.status)
        ERROR_raise("ffedit", __LINE__, FFEDIT_trim_status_code(r.status), "%s: the bounds no longer trim the sheet (%d)",
                    who.c_str(), r.status);
    return ffedit_result(r.body, r.origins, names.faces.size());
}

void TS_trim_sheet_zy(tag_t sheet, const std::vector<tag_t>& along_normal, const std::vector<tag_t>& along_vector,
                      const std::vector<tag_t>& faces, const std::vector<tag_t>& planes, const double vector[3],
                      int region_option, const std::vector<double>& points, double tolerance, int* status,
                      std::vector<double>* gaps) {
    *status = 0;
    gaps->clear();
    auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(sheet));
    if (!b || b->shape.IsNull()) ERROR_raise("ffedit", __LINE__, FEAT_ERR_no_kernel_body, "no sheet to trim");
    KN::TrimSheetInput in;
    for (tag_t c : along_normal) in.along_normal.push_back(CURVE_ask_kernel_curve(c));
    for (tag_t c : along_vector) in.along_vector.push_back(CURVE_ask_kernel_curve(c));
    for (tag_t f : faces) {
        const TOPO_entity e = ffedit_face(f);
        KN::Entity x;
        x.topology = e.topology;
        x.kind = KN::entity_face;
        x.index = e.index;
        in.faces.push_back(x);
    }
    for (tag_t p : planes) {
        KN::Frame frame{};
        if (!DATUM_ask_plane_frame(p, &frame))
            ERROR_raise("ffedit", __LINE__, DATUM_ERR_not_a_datum, "tag %u is no datum plane", unsigned(p));
        KN::TrimSheetPlane plane;
        std::copy(frame.origin, frame.origin + 3, plane.origin);
        std::copy(frame.z, frame.z + 3, plane.normal);
        in.planes.push_back(plane);
    }
    for (int i = 0; i < 3; ++i) in.vector[i] = vector[i];
    in.region_option = region_option;
    in.points = points;
    in.tolerance = tolerance;
    const KN::TrimSheetResult r = KN::trim_sheet(b->shape, in);
    *status = r.status;
    if (r.status) {
        *gaps = r.gaps;
        return;
    }
    if (!FEAT_ask_creator(sheet)) {
        // No feature builds the sheet: its shape is all there is.
        ffedit_apply(b, r.body, r.origins);
        return;
    }
    // The trim as a feature of the sheet, its bounds by persistent reference.
    auto d = std::make_shared<FfeditTrimData>();
    std::vector<TRX::FeatureInput> inputs;
    for (const std::vector<tag_t>* curves : {&along_normal, &along_vector})
        for (tag_t c : *curves) {
            inputs.push_back(FEAT_input_of_object(c));
            d->projections.push_back(curves == &along_normal ? 1 : 2);
        }
    for (tag_t f : faces) inputs.push_back(FEAT_input_of_object(f));
    for (tag_t p : planes) inputs.push_back(FEAT_input_of_object(p));
    std::copy(vector, vector + 3, d->vector);
    d->region_option = region_option;
    d->points = points;
    d->tolerance = tolerance;
    FEAT_record* made = nullptr;
    if (int rc = FEAT_create_tool_feature(SHEET_TRIM_feature_type, 1, sheet, d, {}, inputs, &made))
        ERROR_raise("ffedit", __LINE__, rc, "the trim of sheet %u", unsigned(sheet));
}

unsigned HOST_TEST_create_bsurface_sheet(unsigned part, const std::vector<double>& data, bool as_feature) {
    try {
        KN::Body sheet;
        if (data.size() == 12)
            sheet = KN::bsurface_patch(data.data());
        else if (data.size() == 2)
            sheet = KN::bsurface_tube(data[0], data[1]);
        else
            return 0;
        if (!as_feature) return ES_create_solid_body(part, sheet);
        auto d = std::make_shared<FfeditBrepData>();
        d->shape = KN::write_body(sheet);
        for (int i = 0; i < KN::face_count(KN::topology(sheet)); ++i) d->labels.push_back("face " + std::to_string(i + 1));
        return UNDO_run_under_invisible_mark(
            [&] { return FEAT_create_body_feature(part, BREP_feature_type, std::move(d))->body; });
    } catch (const TRX::Error::Exception&) {
        return 0;
    }
}

TRX::FeatureDataPtr FEAT_stored_shape_data(const KN::Body& body, const std::string& prefix) {
    auto d = std::make_shared<FfeditBrepData>();
    d->shape = KN::write_body(body);
    for (int i = 0; i < KN::face_count(KN::topology(body)); ++i) d->labels.push_back("face " + std::to_string(i + 1));
    d->prefix = prefix;
    return d;
}

TRX::FeatureDataPtr FEAT_stored_shape_data_named(const TRX::SolidBody& body) {
    auto d = std::make_shared<FfeditBrepData>();
    d->shape = KN::write_body(body.shape);
    d->labels = FEAT_ask_body_names(body).faces;
    if (d->labels.size() != size_t(KN::face_count(KN::topology(body.shape))))
        ERROR_raise("ffedit", __LINE__, FFEDIT_ERR_not_convertible, "the faces of body %u are not all named",
                    unsigned(body.Tag()));
    d->whole_names = true;
    return d;
}

bool FEAT_stored_shape_whole_names(const FEAT_record& f) {
    const auto* d = f.type == BREP_feature_type ? dynamic_cast<const FfeditBrepData*>(f.data.get()) : nullptr;
    return d && d->whole_names;
}

TRX::FeatureDataPtr FEAT_stored_shape_data_of_body(const TRX::SolidBody& body) {
    const std::string prefix = "B" + std::to_string(body.PersistentId());
    const KN::NameTable names = FEAT_ask_body_names(body);
    std::vector<std::string> labels;
    for (const std::string& name : names.faces) {
        if (name.compare(0, prefix.size() + 1, prefix + ":") != 0) return FEAT_stored_shape_data(body.shape);
        labels.push_back(name.substr(prefix.size() + 1));
    }
    auto d = std::make_shared<FfeditBrepData>();
    d->shape = KN::write_body(body.shape);
    if (labels.size() != size_t(KN::face_count(KN::topology(body.shape)))) return FEAT_stored_shape_data(body.shape);
    d->labels = std::move(labels);
    d->prefix = prefix;
    return d;
}

std::string FEAT_stored_shape_prefix(const FEAT_record& f) {
    const auto* d = f.type == BREP_feature_type ? dynamic_cast<const FfeditBrepData*>(f.data.get()) : nullptr;
    return d ? d->prefix : std::string();
}

void FFEDIT_replace_face_surface(tag_t face, const KN::BSurfaceData& data) {
    const tag_t body = TOPO_ask_body_of(face);
    auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
    if (!b || b->shape.IsNull()) ERROR_raise("ffedit", __LINE__, FEAT_ERR_no_kernel_body, "no body of face %u", unsigned(face));
    convert_to_brep_feature(body);
    const KN::Result r = KN::replace_face_surface(b->shape, data, "surface");
    FEAT_record* creator = FEAT_ask_creator(body);
    if (!creator) {
        // No feature builds the body: its one face keeps its name.
        ffedit_apply(b, r.body, {0});
        return;
    }
    const auto* old = dynamic_cast<const FfeditBrepData*>(creator->data.get());
    if (!old) ERROR_raise("ffedit", __LINE__, FFEDIT_ERR_not_convertible, "body %u is no stored shape", unsigned(body));
    auto d = std::make_shared<FfeditBrepData>(*old);
    d->shape = KN::write_body(r.body);
    FEAT_set_feature_data(creator, std::move(d));
    UPDATE_log_object_to_update(creator);
}
