// Isoparametric edits and the stored-shape kind (see ffedit.h).
#include "host/feat/ffedit.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/storage.h"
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
}

// Version 1: the shape and the labels; version 2 adds the prefix.
TRX::FeatureDataPtr ffedit_brep_read(PART_STORE::Reader& in, int version) {
    auto d = std::make_shared<FfeditBrepData>();
    d->shape = in.GetString();
    const int32_t n = in.GetI32();
    if (n < 0) throw std::runtime_error("a stored shape with a negative count of faces");
    for (int32_t i = 0; i < n; ++i) d->labels.push_back(in.GetString());
    if (version >= 2) d->prefix = in.GetString();
    return d;
}

const bool ffedit_registered = [] {
    FeatureKind k;
    k.type = BREP_feature_type;
    k.data_version = 2;
    k.output = feature_output_tool;
    k.build = ffedit_brep_build;
    k.write = ffedit_brep_write;
    k.read = ffedit_brep_read;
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
        ffedit_apply(b, r.body, r.origins);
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
        ffedit_apply(b, r.body, r.origins);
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

void TS_trim_sheet_zy(tag_t sheet, const std::vector<tag_t>& along_normal, const std::vector<tag_t>& along_vector,
                      const std::vector<tag_t>& faces, const std::vector<KN::TrimSheetPlane>& planes,
                      const double vector[3], int region_option, const std::vector<double>& points, double tolerance,
                      int* status, std::vector<double>* gaps) {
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
    in.planes = planes;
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
    ffedit_apply(b, r.body, r.origins);
    convert_to_brep_feature(sheet);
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
        if (!as_feature) {
            auto* b = OM_create<TRX::SolidBody>(part);
            b->shape = sheet;
            return b->Tag();
        }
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
