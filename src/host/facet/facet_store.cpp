// Faceted models in the part file: each model's own payload holds its
// solid's reference, whether it was up to date when saved, its parameters,
// face names, smooth-edge angle and its mesh, and the neighbours its
// builder set (a model built by hand, until they are rebuilt); what is
// derived from the mesh (neighbours, convexity, lookups) is made again on
// open.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "host/error/error.h"
#include "host/facet/facet_internal.h"
#include "host/feat/feat.h"
#include "host/kernel/base.h"
#include "host/part/part_store.h"

namespace {

// 2: the neighbours a builder set.
constexpr int32_t facet_store_version = 2;
constexpr int facet_corrupt = 641012;

[[noreturn]] void facet_refuse(const char* what) { ERROR_raise("facet_store", __LINE__, facet_corrupt, "faceted model: %s", what); }

template <class T>
void facet_put_array(PART_STORE::Writer& out, const std::vector<T>& v) {
    if (v.empty()) return out.PutString(std::string());
    out.PutString(std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T)));
}
template <class T>
std::vector<T> facet_get_array(PART_STORE::Reader& in, size_t count) {
    const std::string bytes = in.GetString();
    if (bytes.size() != count * sizeof(T)) facet_refuse("array of the wrong size");
    std::vector<T> v(count);
    if (count) std::memcpy(v.data(), bytes.data(), bytes.size());
    return v;
}
// Numbers in the model's precision.
void facet_put_numbers(PART_STORE::Writer& out, const std::vector<double>& v, bool single) {
    if (!single) return facet_put_array(out, v);
    std::vector<float> f(v.begin(), v.end());
    facet_put_array(out, f);
}
std::vector<double> facet_get_numbers(PART_STORE::Reader& in, size_t count, bool single) {
    std::vector<double> v;
    if (single) {
        std::vector<float> f = facet_get_array<float>(in, count);
        v.assign(f.begin(), f.end());
    } else {
        v = facet_get_array<double>(in, count);
    }
    for (double x : v)
        if (!std::isfinite(x)) facet_refuse("a number that is not finite");
    return v;
}

void facet_put_parameters(PART_STORE::Writer& out, const TRX::Facet::Parameters& p) {
    out.PutI32(p.max_facet_verts);
    for (uint8_t f : {p.flag_1, p.flag_2, p.flag_3, p.flag_4, p.flag_5, p.flag_6, p.stored_data}) out.PutI32(f);
    for (double v : {p.length_1, p.angle_1, p.length_2, p.angle_2, p.length_3, p.length_4, p.length_5, p.direction[0],
                     p.direction[1], p.direction[2]})
        out.PutF64(v);
    out.PutI32(p.number_storage);
}
TRX::Facet::Parameters facet_get_parameters(PART_STORE::Reader& in) {
    TRX::Facet::Parameters p;
    p.max_facet_verts = in.GetI32();
    for (uint8_t* f : {&p.flag_1, &p.flag_2, &p.flag_3, &p.flag_4, &p.flag_5, &p.flag_6, &p.stored_data})
        *f = uint8_t(in.GetI32());
    for (double* v : {&p.length_1, &p.angle_1, &p.length_2, &p.angle_2, &p.length_3, &p.length_4, &p.length_5,
                      &p.direction[0], &p.direction[1], &p.direction[2]})
        *v = in.GetF64();
    p.number_storage = in.GetI32();
    return p;
}

// Whether every number reads back as facet_get_numbers takes it.
bool facet_storable(const std::vector<double>& v, bool single) {
    for (double x : v)
        if (!std::isfinite(x) || (single && std::fabs(x) > FLT_MAX)) return false;
    return true;
}

void facet_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& t = static_cast<const TRX::Facet::FacetTopology&>(o);
    const FACET_model_data& d = *t.data;
    if (out.Storing() && !(facet_storable(d.vertices, d.single) && facet_storable(d.normals, d.single) &&
                           facet_storable(d.params, d.single)))
        ERROR_raise("facet_store", __LINE__, KN_ERR_failure, "faceted model %s: a number a part file cannot keep",
                    t.Name().c_str());
    out.PutI32(facet_store_version);
    out.PutRef(t.solid);
    auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t.solid));
    out.PutBool(b && !b->shape.IsNull() && b->shape.Id() == t.faceted_id);
    facet_put_parameters(out, t.parameters);
    out.PutF64(t.smooth_angle);
    out.PutI32(int32_t(t.face_names.size()));
    for (const std::string& n : t.face_names) out.PutString(n);
    const FACET_topology_data& topo = *d.topology;
    const int slots = topo.SlotCount();
    std::vector<int32_t> counts(static_cast<size_t>(slots)), entries;
    entries.reserve(d.entry_normal.size());
    for (int f = 0; f < slots; ++f) {
        counts[size_t(f)] = topo.VertexCount(f);
        for (int k = 0; k < counts[size_t(f)]; ++k) entries.push_back(topo.VertexAt(f, k));
    }
    out.PutBool(d.single);
    out.PutI64(int64_t(d.vertices.size() / 3));
    out.PutI64(int64_t(d.normals.size() / 3));
    out.PutI64(slots);
    facet_put_numbers(out, d.vertices, d.single);
    facet_put_numbers(out, d.normals, d.single);
    facet_put_numbers(out, d.params, d.single);
    facet_put_array(out, counts);
    facet_put_array(out, d.facet_face);
    facet_put_array(out, entries);
    facet_put_array(out, d.entry_normal);
    out.PutBool(!d.built_adjacent.empty());
    if (!d.built_adjacent.empty()) facet_put_array(out, d.built_adjacent);
}

std::unique_ptr<TRX::OM::Object> facet_read(PART_STORE::Reader& in) {
    const int32_t version = in.GetI32();
    if (version > facet_store_version) throw PART_STORE::Refused{facet_corrupt};
    if (version < 1) facet_refuse("unknown version");
    std::unique_ptr<TRX::Facet::FacetTopology> t(new TRX::Facet::FacetTopology);
    t->solid_pid = in.GetRef();
    t->saved_up_to_date = in.GetBool();
    t->parameters = facet_get_parameters(in);
    t->smooth_angle = in.GetF64();
    const int32_t faces = in.GetI32();
    if (faces < 0) facet_refuse("negative face count");
    for (int32_t i = 0; i < faces; ++i) t->face_names.push_back(in.GetString());
    auto d = std::make_shared<FACET_model_data>();
    d->single = in.GetBool();
    const int64_t nv = in.GetI64(), nc = in.GetI64(), slots = in.GetI64();
    // Counts no larger than the payload could hold (a number takes 4 bytes at least).
    if (nv < 0 || nc < 0 || slots < 0 || nv > (1 << 30) || nc > (1 << 30) || slots > (1 << 30)) facet_refuse("bad counts");
    d->vertices = facet_get_numbers(in, size_t(nv) * 3, d->single);
    d->normals = facet_get_numbers(in, size_t(nc) * 3, d->single);
    d->params = facet_get_numbers(in, size_t(nc) * 2, d->single);
    const std::vector<int32_t> counts = facet_get_array<int32_t>(in, size_t(slots));
    d->facet_face = facet_get_array<int32_t>(in, size_t(slots));
    uint64_t total = 0;
    for (size_t f = 0; f < counts.size(); ++f) {
        if (counts[f] < 0 || (counts[f] > 0 && counts[f] < 3) || counts[f] > FACET_max_slot_vertices) facet_refuse("bad vertex count");
        if (d->facet_face[f] < -1 || d->facet_face[f] >= faces) facet_refuse("bad face id");
        total += uint64_t(counts[f]);
    }
    if (total > FACET_topology_data::kEndMask) facet_refuse("too many entries");
    const std::vector<int32_t> entries = facet_get_array<int32_t>(in, size_t(total));
    d->entry_normal = facet_get_array<int32_t>(in, size_t(total));
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] < 0 || entries[i] >= nv || d->entry_normal[i] < 0 || d->entry_normal[i] >= nc)
            facet_refuse("index out of range");
    if (version >= 2 && in.GetBool()) {
        d->built_adjacent = facet_get_array<int32_t>(in, size_t(total));
        for (int32_t a : d->built_adjacent)
            if (a < -1 || a >= slots) facet_refuse("neighbour out of range");
    }
    if (!in.AtEnd()) facet_refuse("trailing bytes");
    // The stored arrays are the topology's own (int32_t is int): no copies.
    static_assert(std::is_same<int32_t, int>::value, "stored counts are ints");
    d->topology = FACET_make_topology_data(counts, entries, int(nv));
    FACET_derive(*d, faces);
    if (t->smooth_angle >= 0) FACET_apply_smooth_angle(*d, t->smooth_angle);
    t->data = std::move(d);
    return t;
}

// The solid comes back with its link; the solid restored counts as the one
// faceted when the model was up to date at the save.
void facet_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& t = static_cast<TRX::Facet::FacetTopology&>(o);
    t.solid = t.solid_pid ? pids.TagOf(t.solid_pid) : 0;
    t.solid_pid = 0;
    auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t.solid));
    if (!b) t.solid = 0;
    t.faceted_id = b && t.saved_up_to_date && !b->shape.IsNull() ? b->shape.Id() : 0;
}

void facet_face_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& f = static_cast<const TRX::Facet::FacetFace&>(o);
    out.PutI32(1);
    out.PutI32(f.subtype);
    out.PutI64(int64_t(f.body_pid));
    out.PutString(f.face_name);
}
std::unique_ptr<TRX::OM::Object> facet_face_read(PART_STORE::Reader& in) {
    if (in.GetI32() != 1) facet_refuse("unknown version");
    std::unique_ptr<TRX::Facet::FacetFace> f(new TRX::Facet::FacetFace);
    f->subtype = in.GetI32();
    f->body_pid = uint64_t(in.GetI64());
    f->face_name = in.GetString();
    return f;
}

const bool facet_store_registered = [] {
    PART_STORE::RegisterClass("FacetTopology", facet_write, facet_read, facet_resolve);
    PART_STORE::RegisterClass("FacetFace", facet_face_write, facet_face_read);
    return true;
}();

}  // namespace
