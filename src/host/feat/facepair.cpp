// Midsurface features and their face pairs (see facepair.h).
#include "host/feat/facepair.h"

#include <memory>
#include <string>

#include "host/error/error.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/ffedit.h"
#include "host/kernel/kernel.h"
#include "host/kernel/midsheet.h"
#include "host/kernel/midsurface.h"
#include "host/om/om.h"
#include "host/part/part_store.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "host/undo/under_mark.h"
#include "host/update/update.h"

namespace {

// A midsurface: the thin body it is made over, its create method and its
// face pairs (persistent ids of their features, in the order added).
struct FacepairMidsrfData : TRX::FeatureData {
    uint64_t body_pid = 0;
    int create_method = 0;
    std::vector<uint64_t> pairs;
};

// A face pair: its kind (1 defined by two faces, 2 selected), its defining
// entities (a body pid of 0: none), its sides and the sheet it was made
// with.
struct FacepairData : TRX::FeatureData {
    int kind = 1;
    TOPO_reference entity_1, entity_2;
    std::vector<TOPO_reference> side_1, side_2;
    std::string sheet;  // KN::write_body bytes
    // The other pairs of its midsurface the sheet is trimmed against
    // (persistent ids; none: used as made), set by the midsurface's trim.
    std::vector<uint64_t> trimmed_against;
};
// Stored form 2 adds the pairs trimmed against.
constexpr int kFacepairDataVersion = 2;

const FacepairMidsrfData* facepair_midsrf_data(const TRX::OM::Object* o) {
    const auto* f = OM_cast<TRX::FEATURE_RECORD>(o);
    return f && f->type == MIDSRF_feature_type ? dynamic_cast<const FacepairMidsrfData*>(f->data.get()) : nullptr;
}
const FacepairData* facepair_data(const TRX::OM::Object* o) {
    const auto* f = OM_cast<TRX::FEATURE_RECORD>(o);
    return f && f->type == FACEPAIR_feature_type ? dynamic_cast<const FacepairData*>(f->data.get()) : nullptr;
}

// --- The kinds --------------------------------------------------------------------

void facepair_midsrf_solve(FEAT_record&) {}

void facepair_midsrf_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const FacepairMidsrfData&>(data);
    out.PutI64(static_cast<int64_t>(d.body_pid));
    out.PutI32(d.create_method);
    out.PutI32(static_cast<int32_t>(d.pairs.size()));
    for (uint64_t p : d.pairs) out.PutI64(static_cast<int64_t>(p));
}

TRX::FeatureDataPtr facepair_midsrf_read(PART_STORE::Reader& in, int) {
    auto d = std::make_shared<FacepairMidsrfData>();
    d->body_pid = static_cast<uint64_t>(in.GetI64());
    d->create_method = in.GetI32();
    const int32_t n = in.GetI32();
    for (int32_t i = 0; i < n; ++i) d->pairs.push_back(static_cast<uint64_t>(in.GetI64()));
    return d;
}

KN::Result facepair_trimmed(const FEAT_record& f, KN::Result untrimmed);

KN::Result facepair_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const auto* d = dynamic_cast<const FacepairData*>(f.data.get());
    if (!d || d->sheet.empty()) ERROR_raise("facepair", __LINE__, FACEPAIR_ERR_no_face, "face pair without a sheet");
    return facepair_trimmed(f, FEAT_stored_shape_result(d->sheet, {"mid"}));
}

void facepair_put_refs(PART_STORE::Writer& out, const std::vector<TOPO_reference>& refs) {
    out.PutI32(static_cast<int32_t>(refs.size()));
    for (const TOPO_reference& r : refs) TOPO_put_reference(out, r);
}
std::vector<TOPO_reference> facepair_get_refs(PART_STORE::Reader& in) {
    std::vector<TOPO_reference> refs;
    const int32_t n = in.GetI32();
    for (int32_t i = 0; i < n; ++i) refs.push_back(TOPO_get_reference(in));
    return refs;
}

void facepair_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const FacepairData&>(data);
    out.PutI32(d.kind);
    TOPO_put_reference(out, d.entity_1);
    TOPO_put_reference(out, d.entity_2);
    facepair_put_refs(out, d.side_1);
    facepair_put_refs(out, d.side_2);
    out.PutString(d.sheet);
    out.PutI32(static_cast<int32_t>(d.trimmed_against.size()));
    for (uint64_t pid : d.trimmed_against) out.PutI64(static_cast<int64_t>(pid));
}

TRX::FeatureDataPtr facepair_read(PART_STORE::Reader& in, int version) {
    auto d = std::make_shared<FacepairData>();
    d->kind = in.GetI32();
    d->entity_1 = TOPO_get_reference(in);
    d->entity_2 = TOPO_get_reference(in);
    d->side_1 = facepair_get_refs(in);
    d->side_2 = facepair_get_refs(in);
    d->sheet = in.GetString();
    if (version >= 2) {
        const int32_t n = in.GetI32();
        if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 8) throw PART_STORE::Refused{KN_ERR_bad_data};
        for (int32_t i = 0; i < n; ++i) d->trimmed_against.push_back(static_cast<uint64_t>(in.GetI64()));
    }
    return d;
}

const bool facepair_registered = [] {
    FeatureKind m;
    m.type = MIDSRF_feature_type;
    m.output = feature_output_assembly;
    m.solve = facepair_midsrf_solve;
    m.write = facepair_midsrf_write;
    m.read = facepair_midsrf_read;
    FEAT_register_kind(m);
    FeatureKind p;
    p.type = FACEPAIR_feature_type;
    p.data_version = kFacepairDataVersion;
    p.output = feature_output_tool;
    p.build = facepair_build;
    p.write = facepair_write;
    p.read = facepair_read;
    FEAT_register_kind(p);
    return true;
}();

// --- Helpers ----------------------------------------------------------------------

FEAT_record* facepair_feature_of_pid(tag_t part, uint64_t pid) {
    for (FEAT_record* f : FEAT_ask_features(part))
        if (f->PersistentId() == pid) return f;
    return nullptr;
}

// The reference of the object of a kernel tag (none for 0 or a tag whose
// object went).
TOPO_reference facepair_ref(int kernel_tag) {
    TOPO_reference r;
    r.body_pid = 0;
    if (tag_t t = kernel_tag ? TOPO_ask_object_of_kernel_tag(kernel_tag) : 0) TOPO_ask_reference(t, &r);
    return r;
}
std::vector<TOPO_reference> facepair_refs(const std::vector<int>& kernel_tags) {
    std::vector<TOPO_reference> refs;
    for (int k : kernel_tags) refs.push_back(facepair_ref(k));
    return refs;
}
// The kernel tag of what a reference names now in `part` (0: none).
int facepair_kernel_tag(tag_t part, const TOPO_reference& r) {
    if (!r.body_pid) return 0;
    TOPO_outcome out;
    if (TOPO_resolve_reference(part, r, &out) != 0 || out.outcome != KN::name_found || out.tags.empty()) return 0;
    return TOPO_ask_kernel_tag(out.tags.front());
}

TOPO_entity facepair_face(int kernel_tag) {
    TOPO_entity e;
    const tag_t t = kernel_tag ? TOPO_ask_object_of_kernel_tag(kernel_tag) : 0;
    if (!t || !TOPO_ask_face(t, &e) || e.topology.IsNull())
        ERROR_raise("facepair", __LINE__, FACEPAIR_ERR_no_face, "kernel tag %d is no face", kernel_tag);
    return e;
}

// Half the thickness of the wall a pair's sheet stands in: the distance
// from its sheet to the first face of its first side, which must still be
// there (a pair whose side is gone cannot say how far its wall reaches).
double facepair_half_thickness(const FEAT_record& pair, const FacepairData& d, const KN::Body& sheet) {
    const int face = d.side_1.empty() ? 0 : facepair_kernel_tag(pair.OwningPart(), d.side_1.front());
    if (!face)
        ERROR_raise("facepair", __LINE__, FACEPAIR_ERR_no_face,
                    "the first side of face pair %u is gone: its sheet cannot trim the others", unsigned(pair.Tag()));
    const TOPO_entity e = facepair_face(face);
    KN::Entity side;
    side.topology = e.topology;
    side.kind = KN::entity_face;
    side.index = e.index;
    double a[3], b[3];
    return KN::min_distance(side, KN::body_entity(sheet), a, b);
}

// The pair's sheet as its midsurface's trim left it: cut against the
// other pairs' sheets (as they were made) it was trimmed against.  A pair
// of those that is gone fails the build: the midsurface is trimmed again
// to take the pairs it has now.
KN::Result facepair_trimmed(const FEAT_record& f, KN::Result untrimmed) {
    const auto* d = dynamic_cast<const FacepairData*>(f.data.get());
    if (!d || d->trimmed_against.empty()) return untrimmed;
    std::vector<KN::Body> others;
    std::vector<double> reach;
    for (uint64_t pid : d->trimmed_against) {
        const FEAT_record* g = facepair_feature_of_pid(f.OwningPart(), pid);
        const FacepairData* gd = g ? facepair_data(g) : nullptr;
        if (!gd || gd->sheet.empty())
            ERROR_raise("facepair", __LINE__, FACEPAIR_ERR_no_face,
                        "a face pair this one was trimmed against is gone: trim the midsurface again");
        others.push_back(KN::read_body(gd->sheet));
        reach.push_back(facepair_half_thickness(*g, *gd, others.back()));
    }
    return KN::trimmed_mid_sheet(untrimmed.body, others, reach);
}


// Makes the face-pair feature of `d` in `part`: on a failure nothing is
// left and `status` says why.
void facepair_create(tag_t part, std::shared_ptr<FacepairData> d, TRX::FEATURE_RECORD** record, int* status) {
    *record = nullptr;
    *status = 0;
    try {
        UNDO_run_under_invisible_mark([&] { *record = FEAT_create_body_feature(part, FACEPAIR_feature_type, std::move(d)); });
    } catch (const TRX::Error::Exception& e) {
        *record = nullptr;
        *status = e.askCode();
    }
}

}  // namespace

bool MIDSRF_is_a(const TRX::OM::Object* o) { return facepair_midsrf_data(o) != nullptr; }
bool FACEPAIR_is_a(const TRX::OM::Object* o) { return facepair_data(o) != nullptr; }

bool MIDSRF_midsurface_is_a(tag_t tag) {
    if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(tag))) return false;
    const FEAT_record* f = FEAT_ask_creator(tag);
    return f && FACEPAIR_is_a(f);
}

int MIDSRF_check_face(const TRX::OM::Object* midsurface, tag_t face) {
    const FacepairMidsrfData* d = facepair_midsrf_data(midsurface);
    TOPO_reference r;
    if (!d || !TOPO_ask_reference(face, &r) || r.kind != KN::entity_face || r.body_pid != d->body_pid)
        return FACEPAIR_ERR_not_accepted;
    return 0;
}

int MIDSRF_ask_create_method(const TRX::OM::Object* midsurface) {
    const FacepairMidsrfData* d = facepair_midsrf_data(midsurface);
    return d ? d->create_method : 0;
}

std::vector<tag_t> MIDSRF_ask_facepairs(const TRX::OM::Object* midsurface) {
    std::vector<tag_t> out;
    const FacepairMidsrfData* d = facepair_midsrf_data(midsurface);
    if (!d) return out;
    for (uint64_t pid : d->pairs)
        if (FEAT_record* f = facepair_feature_of_pid(midsurface->OwningPart(), pid)) out.push_back(f->Tag());
    return out;
}

void MIDSRF_add_facepair_frec(TRX::OM::Object* midsurface, TRX::FEATURE_RECORD* facepair, int* status) {
    const FacepairMidsrfData* d = facepair_midsrf_data(midsurface);
    if (!d) {
        *status = FEAT_ERR_not_a_feature;
        return;
    }
    if (!FACEPAIR_is_a(facepair) || facepair->OwningPart() != midsurface->OwningPart()) {
        if (!*status) *status = FEAT_ERR_not_a_feature;
        return;
    }
    auto next = std::make_shared<FacepairMidsrfData>(*d);
    next->pairs.push_back(facepair->PersistentId());
    auto* m = OM_cast<TRX::FEATURE_RECORD>(midsurface);
    OM_note_modify(m);
    m->data = std::move(next);
}

TRX::FEATURE_RECORD* MIDSRF_create(tag_t body, int create_method) {
    auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
    if (!b) ERROR_raise("facepair", __LINE__, FEAT_ERR_no_kernel_body, "tag %u is no body", unsigned(body));
    auto d = std::make_shared<FacepairMidsrfData>();
    d->body_pid = b->PersistentId();
    d->create_method = create_method;
    return FEAT_create_curve_feature(b->OwningPart(), MIDSRF_feature_type, d, {}, 0);
}

void FACEPAIR_DEF_create_frec(const std::vector<int>& side_1, const std::vector<int>& side_2, int face_1, int face_2,
                              int, TRX::FEATURE_RECORD** record, int* status) {
    *record = nullptr;
    auto d = std::make_shared<FacepairData>();
    d->kind = 1;
    d->entity_1 = facepair_ref(face_1);
    d->entity_2 = facepair_ref(face_2);
    d->side_1 = facepair_refs(side_1);
    d->side_2 = facepair_refs(side_2);
    tag_t part = 0;
    try {
        const TOPO_entity a = facepair_face(face_1), b = facepair_face(face_2);
        d->sheet = KN::write_body(KN::mid_sheet(a.topology, a.index, b.topology, b.index).body);
        part = TAG_ask_pointer_of_tag(a.body)->OwningPart();
    } catch (const TRX::Error::Exception& e) {
        *status = e.askCode();
        return;
    }
    facepair_create(part, std::move(d), record, status);
}

void FACEPAIR_SEL_create_frec(const std::vector<int>& side_1, const std::vector<int>& side_2, int face, int sheet,
                              TRX::FEATURE_RECORD** record, int* status) {
    *record = nullptr;
    auto d = std::make_shared<FacepairData>();
    d->kind = 2;
    d->entity_1 = facepair_ref(face);
    d->entity_2 = facepair_ref(sheet);
    d->side_1 = facepair_refs(side_1);
    d->side_2 = facepair_refs(side_2);
    tag_t part = 0;
    try {
        if (face) {
            const TOPO_entity a = facepair_face(face);
            d->sheet = KN::write_body(KN::face_sheet(a.topology, a.index).body);
            part = TAG_ask_pointer_of_tag(a.body)->OwningPart();
        } else {
            const tag_t body = sheet ? TOPO_ask_object_of_kernel_tag(sheet) : 0;
            if (!body) ERROR_raise("facepair", __LINE__, FACEPAIR_ERR_no_face, "no sheet");
            d->sheet = KN::write_body(FEAT_ask_body_shape(body));
            part = TAG_ask_pointer_of_tag(body)->OwningPart();
        }
    } catch (const TRX::Error::Exception& e) {
        *status = e.askCode();
        return;
    }
    facepair_create(part, std::move(d), record, status);
}

void FACEPAIR_ask_facepair_data(const TRX::FEATURE_RECORD* facepair, int* pair_data, int* entity_1, int* entity_2,
                                std::vector<int>* side_1, std::vector<int>* side_2, int* entity_3) {
    const FacepairData* d = facepair_data(facepair);
    if (!d) ERROR_raise("facepair", __LINE__, FEAT_ERR_not_a_feature, "not a face pair");
    const tag_t part = facepair->OwningPart();
    if (pair_data) *pair_data = d->kind;
    *entity_1 = facepair_kernel_tag(part, d->entity_1);
    *entity_2 = facepair_kernel_tag(part, d->entity_2);
    *entity_3 = 0;
    side_1->clear();
    side_2->clear();
    for (const TOPO_reference& r : d->side_1) side_1->push_back(facepair_kernel_tag(part, r));
    for (const TOPO_reference& r : d->side_2) side_2->push_back(facepair_kernel_tag(part, r));
}

void FACEPAIR_ask_midsurface(const TRX::FEATURE_RECORD* facepair, int* entity) {
    *entity = FACEPAIR_is_a(facepair) && facepair->body && TAG_ask_pointer_of_tag(facepair->body)
                  ? TOPO_ask_kernel_tag(facepair->body)
                  : 0;
}

TRX::FEATURE_RECORD* MIDSRF_ask_frec_of_name(tag_t body, const char* name) {
    const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
    if (!b || !name || MIDSRF_feature_type != std::string(name)) return nullptr;
    for (FEAT_record* f : FEAT_ask_features(b->OwningPart())) {
        const FacepairMidsrfData* d = facepair_midsrf_data(f);
        if (d && d->body_pid == b->PersistentId()) return f;
    }
    return nullptr;
}

tag_t MIDSRF_ask_body(const TRX::OM::Object* midsurface) {
    const FacepairMidsrfData* d = facepair_midsrf_data(midsurface);
    if (!d) return 0;
    const TRX::SolidBody* b = OM_find_in_part<TRX::SolidBody>(
        midsurface->OwningPart(), [&](const TRX::SolidBody& s) { return s.PersistentId() == d->body_pid; });
    return b ? b->Tag() : 0;
}

void MIDSRF_set_create_method(TRX::OM::Object* midsurface, int create_method) {
    const FacepairMidsrfData* d = facepair_midsrf_data(midsurface);
    if (!d) ERROR_raise("facepair", __LINE__, FEAT_ERR_not_a_feature, "not a midsurface");
    if (d->create_method == create_method) return;
    auto next = std::make_shared<FacepairMidsrfData>(*d);
    next->create_method = create_method;
    auto* m = OM_cast<TRX::FEATURE_RECORD>(midsurface);
    OM_note_modify(m);
    m->data = std::move(next);
}

void MIDSRF_trim(TRX::OM::Object* midsurface) {
    const FacepairMidsrfData* d = facepair_midsrf_data(midsurface);
    if (!d) ERROR_raise("facepair", __LINE__, FEAT_ERR_not_a_feature, "not a midsurface");
    auto* m = OM_cast<TRX::FEATURE_RECORD>(midsurface);
    UPDATE_log_entity_to_update(m->Tag());
    // Each pair is trimmed against all the others it has now: its data
    // change, so the update builds it again.
    const std::vector<uint64_t> all = d->pairs;
    for (uint64_t pid : all) {
        FEAT_record* f = facepair_feature_of_pid(m->OwningPart(), pid);
        const FacepairData* pd = f ? facepair_data(f) : nullptr;
        if (!pd) continue;  // a pair deleted since it was added
        std::vector<uint64_t> others;
        for (uint64_t o : all)
            if (o != pid && facepair_feature_of_pid(m->OwningPart(), o)) others.push_back(o);
        if (others == pd->trimmed_against) continue;
        auto next = std::make_shared<FacepairData>(*pd);
        next->trimmed_against = std::move(others);
        FEAT_set_feature_data(f, std::move(next));
    }
}

std::vector<tag_t> MIDSRF_ask_data(const TRX::OM::Object* midsurface) {
    std::vector<tag_t> out;
    if (const tag_t body = MIDSRF_ask_body(midsurface)) out.push_back(body);
    for (tag_t pair : MIDSRF_ask_facepairs(midsurface)) out.push_back(pair);
    return out;
}
