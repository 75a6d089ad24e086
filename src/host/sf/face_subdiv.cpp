// Automatic subdivision of touching faces (see face_subdiv.h).
#include "host/sf/face_subdiv.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "host/caegeom/caegeom.h"
#include "host/error/error.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/face_subdiv.h"
#include "host/kernel/midsheet.h"
#include "host/kernel/storage.h"
#include "host/om/om.h"
#include "host/assy/assy.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/undo/under_mark.h"

namespace {

// The tolerance and the faces of other bodies a body's faces are split by,
// as sheets taken when the subdivision was made.
struct FaceSubdivData : TRX::FeatureData {
    double tolerance = 0;
    std::vector<std::string> tools;  // KN::write_body bytes
};

KN::Result face_subdiv_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const auto* d = dynamic_cast<const FaceSubdivData*>(f.data.get());
    if (!d) ERROR_raise("face_subdiv", __LINE__, FEAT_ERR_bad_input, "a face subdivision without its data");
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    const KN::Body body = FEAT_ask_building_state(f.body, &shape, &names) ? *shape : FEAT_ask_body_shape(f.body);
    std::vector<KN::Body> tools;
    for (const std::string& bytes : d->tools) tools.push_back(KN::read_body(bytes));
    return KN::split_faces_by(body, tools, d->tolerance);
}

void face_subdiv_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const FaceSubdivData&>(data);
    out.PutF64(d.tolerance);
    out.PutI32(static_cast<int32_t>(d.tools.size()));
    for (const std::string& t : d.tools) out.PutString(t);
}

TRX::FeatureDataPtr face_subdiv_read(PART_STORE::Reader& in, int) {
    auto d = std::make_shared<FaceSubdivData>();
    d->tolerance = in.GetF64();
    const int32_t n = in.GetI32();
    for (int32_t i = 0; i < n; ++i) d->tools.push_back(in.GetString());
    return d;
}

const bool face_subdiv_registered = [] {
    FeatureKind k;
    k.type = SF_FACE_SUBDIV_feature_type;
    k.output = feature_output_modify;
    k.build = face_subdiv_build;
    k.write = face_subdiv_write;
    k.read = face_subdiv_read;
    FEAT_register_kind(k);
    return true;
}();

// A face given: its design body, its CAE body (0 for a design face) and
// where the kernel has it now.
struct FaceSubdivFace {
    tag_t design = 0;
    tag_t cae = 0;
    KN::Topology topology;
    int index = -1;
};

FaceSubdivFace face_subdiv_face(tag_t face) {
    FaceSubdivFace f;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(face);
    if (OM_cast<TRX::CAEGEOM_face>(o)) {
        const CAEGEOM_ref r = CAEGEOM_ask_ref(face);
        f.cae = r.body->Tag();
        CAEAPP_body_ask_base_body(f.cae, &f.design);
        if (!f.design) ERROR_raise("face_subdiv", __LINE__, CAEGEOM_ERR_gone, "the design body of face %u is gone", face);
        f.topology = r.topology;
        f.index = r.index;
        return f;
    }
    TOPO_entity e;
    if (!OM_cast<TRX::SolidFace>(o) || !TOPO_ask_face(face, &e) || e.topology.IsNull())
        ERROR_raise("face_subdiv", __LINE__, CAEGEOM_ERR_not_cae, "tag %u is no face", face);
    f.design = TOPO_ask_body_of(face);
    f.topology = e.topology;
    f.index = e.index;
    return f;
}

// The faces of a body by kernel index, of the kind given (the CAE body's
// when `cae`), with its topology now.
struct FaceSubdivBody {
    KN::Topology topology;
    std::vector<tag_t> faces;
};

FaceSubdivBody face_subdiv_body(tag_t design, tag_t cae) {
    FaceSubdivBody b;
    if (cae) {
        int n = 0;
        tag_t* faces = nullptr;
        CAEAPP_body_ask_cae_faces(cae, &n, &faces);  // takes the design body's new solid
        if (faces) SM_free(faces);
        const auto* body = OM_cast<TRX::CAEGEOM_body>(TAG_ask_pointer_of_tag(cae));
        b.topology = KN::topology(body->shape);
        b.faces = CAEGEOM_ask_objects(*body, KN::entity_face);
        return b;
    }
    b.topology = KN::topology(FEAT_ask_body_shape(design));
    b.faces.assign(static_cast<size_t>(KN::face_count(b.topology)), 0);
    for (tag_t t : TOPO_ask_body(design).faces) {
        TOPO_entity e;
        if (TOPO_ask_face(t, &e) && e.index >= 0 && e.index < static_cast<int>(b.faces.size()))
            b.faces[static_cast<size_t>(e.index)] = t;
    }
    return b;
}

// Puts the work part back on every way out.
struct FaceSubdivWorkPart {
    tag_t recorded = CONTEXT_ask_work_part();
    ~FaceSubdivWorkPart() { CONTEXT_set_work_part(recorded); }
};

// Splits the faces of `design` by the sheets `tools`: a feature in the
// body's own part.
void face_subdiv_split(tag_t design, const std::vector<std::string>& tools, double tolerance) {
    auto d = std::make_shared<FaceSubdivData>();
    d->tolerance = tolerance;
    d->tools = tools;
    FaceSubdivWorkPart keep;
    CONTEXT_set_work_part(PART_ask_part_of_object(design));
    FEAT_record* f = nullptr;
    if (int rc = FEAT_create_tool_feature(SF_FACE_SUBDIV_feature_type, 1, design, d, {}, {}, &f))
        ERROR_raise("face_subdiv", __LINE__, rc, "the faces of body %u cannot be split", design);
}

bool face_subdiv_same_area(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::max(a, b)); }

// The matching faces after the split: faces of the two bodies of each
// touching pair that cover each other (each pair of bodies once).
template <class Found>
void face_subdiv_matching(const std::vector<FaceSubdivFace>& given, const std::vector<Found>& found, double tolerance,
                          std::vector<SF_face_pair>* pairs) {
    std::set<std::pair<tag_t, tag_t>> bodies;
    for (const Found& f : found) {
        if (!bodies.insert({given[f.i].design, given[f.j].design}).second) continue;
        const FaceSubdivBody a = face_subdiv_body(given[f.i].design, given[f.i].cae);
        const FaceSubdivBody b = face_subdiv_body(given[f.j].design, given[f.j].cae);
        for (size_t p = 0; p < a.faces.size(); ++p)
            for (size_t q = 0; q < b.faces.size(); ++q) {
                const int ip = static_cast<int>(p), iq = static_cast<int>(q);
                const double area = KN::common_face_area(a.topology, ip, b.topology, iq, tolerance);
                if (area <= 0 || !face_subdiv_same_area(area, KN::face_area(a.topology, ip)) ||
                    !face_subdiv_same_area(area, KN::face_area(b.topology, iq)))
                    continue;
                pairs->push_back({a.faces[p], b.faces[q], area});
            }
    }
}

}  // namespace

int SF_AM_create_auto_face_subdiv(const tag_t* faces, int count, double tolerance, int find_only, int,
                                  const void* preview, std::vector<SF_face_pair>* pairs) {
    pairs->clear();
    try {
        if (!faces || count < 1 || preview || !std::isfinite(tolerance) || tolerance <= 0)
            ERROR_raise("face_subdiv", __LINE__, KN_ERR_bad_parameter, "no faces, preview data or a bad tolerance");
        std::vector<FaceSubdivFace> given;
        for (int i = 0; i < count; ++i) given.push_back(face_subdiv_face(faces[i]));
        // Pairs of faces of different bodies that share an area.
        struct Found {
            size_t i, j;
            double area;
        };
        std::vector<Found> found;
        for (size_t i = 0; i < given.size(); ++i)
            for (size_t j = i + 1; j < given.size(); ++j) {
                if (given[i].design == given[j].design) continue;
                const double area = KN::common_face_area(given[i].topology, given[i].index, given[j].topology,
                                                         given[j].index, tolerance);
                if (area > 0) found.push_back({i, j, area});
            }
        if (find_only) {
            for (const Found& f : found) pairs->push_back({faces[f.i], faces[f.j], f.area});
            return 0;
        }
        if (found.empty()) return 0;
        // Each body's faces split by the faces of other bodies they touch,
        // as those are now (before any of them is split).
        std::map<tag_t, std::vector<std::string>> tools;
        std::map<tag_t, std::set<size_t>> taken;
        auto add_tool = [&](size_t to, size_t from) {
            if (!taken[given[to].design].insert(from).second) return;
            tools[given[to].design].push_back(
                KN::write_body(KN::face_sheet(given[from].topology, given[from].index).body));
        };
        for (const Found& f : found) {
            add_tool(f.i, f.j);
            add_tool(f.j, f.i);
        }
        // The splits and the reading of the pieces under one mark: a failure
        // anywhere leaves every body as it was.
        UNDO_run_under_invisible_mark([&] {
            for (const auto& t : tools) face_subdiv_split(t.first, t.second, tolerance);
            face_subdiv_matching(given, found, tolerance, pairs);
        });
        return 0;
    } catch (const TRX::Error::Exception& e) {
        pairs->clear();
        return e.askCode();
    }
}
