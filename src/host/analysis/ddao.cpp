// Deviation analysis objects (ddao.h): the stored class, its references,
// and the seven measures.
#include "host/analysis/ddao.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "host/curve/curve.h"
#include "host/kernel/bsurface.h"
#include "host/kernel/curves.h"
#include "host/kernel/measure.h"
#include "host/kernel/topology.h"
#include "host/part/part.h"
#include "host/part/part_store.h"

namespace {

constexpr int ddao_payload_version = 1;
constexpr int ddao_default_samples = 10;
constexpr int ddao_max_samples = 1000;

// --- References ---------------------------------------------------------------

bool ddao_ref_of(tag_t part, tag_t t, DDAO_ref* out) {
    const TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
    if (!o || o->OwningPart() != part) return false;
    *out = DDAO_ref();
    if (TOPO_ask_reference(t, &out->ref)) {
        out->topological = true;
        return true;
    }
    if (!OM_cast<TRX::CURVE::Point>(o) && !CURVE_has_kernel_curve(t)) return false;
    out->tag = t;
    return true;
}

// The objects a reference names now; false when it is gone.
bool ddao_resolve(tag_t part, const DDAO_ref& r, std::vector<tag_t>* out) {
    if (!r.topological) {
        if (!r.tag || !TAG_ask_pointer_of_tag(r.tag)) return false;
        out->push_back(r.tag);
        return true;
    }
    TOPO_outcome o;
    if (TOPO_resolve_reference(part, r.ref, &o) != 0 || o.tags.empty()) return false;
    out->insert(out->end(), o.tags.begin(), o.tags.end());
    return true;
}

void ddao_put_ref(PART_STORE::Writer& out, const DDAO_ref& r) {
    out.PutBool(r.topological);
    if (r.topological)
        TOPO_put_reference(out, r.ref);
    else
        out.PutRef(r.tag);
}
DDAO_ref ddao_get_ref(PART_STORE::Reader& in) {
    DDAO_ref r;
    r.topological = in.GetBool();
    if (r.topological)
        r.ref = TOPO_get_reference(in);
    else
        r.pid = in.GetRef();
    return r;
}

void ddao_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& d = static_cast<const TRX::DDAO&>(o);
    const DDAO_values& v = d.values;
    out.PutI32(ddao_payload_version);
    out.PutF64(v.value);
    out.PutI32(v.reserved);
    out.PutI32(v.option);
    for (double x : {v.pair_1[0], v.pair_1[1], v.pair_2[0], v.pair_2[1], v.scale}) out.PutF64(x);
    out.PutI32(v.flag);
    for (double x : v.direction) out.PutF64(x);
    for (const auto& row : v.orientation)
        for (double x : row) out.PutF64(x);
    out.PutI32(v.style);
    out.PutI32(v.kind);
    out.PutBool(d.has_object);
    if (d.has_object) ddao_put_ref(out, d.object);
    out.PutI32(static_cast<int32_t>(d.objects.size()));
    for (const DDAO_ref& r : d.objects) ddao_put_ref(out, r);
}

std::unique_ptr<TRX::OM::Object> ddao_read(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::DDAO> d(new TRX::DDAO);
    if (in.GetI32() != ddao_payload_version) throw std::runtime_error("a deviation analysis of an unknown version");
    DDAO_values& v = d->values;
    v.value = in.GetF64();
    v.reserved = in.GetI32();
    v.option = in.GetI32();
    for (double* x : {&v.pair_1[0], &v.pair_1[1], &v.pair_2[0], &v.pair_2[1], &v.scale}) *x = in.GetF64();
    v.flag = static_cast<uint8_t>(in.GetI32());
    for (double& x : v.direction) x = in.GetF64();
    for (auto& row : v.orientation)
        for (double& x : row) x = in.GetF64();
    v.style = in.GetI32();
    v.kind = in.GetI32();
    d->has_object = in.GetBool();
    if (d->has_object) d->object = ddao_get_ref(in);
    const int n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining()) throw std::runtime_error("a bad object count");
    for (int i = 0; i < n; ++i) d->objects.push_back(ddao_get_ref(in));
    return d;
}

void ddao_resolve_pids(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<TRX::DDAO&>(o);
    auto fix = [&](DDAO_ref& r) {
        if (!r.topological) r.tag = pids.TagOf(r.pid);
        r.pid = 0;
    };
    if (d.has_object) fix(d.object);
    for (DDAO_ref& r : d.objects) fix(r);
}

const bool ddao_registered = [] {
    PART_STORE::RegisterClass("DDAO", ddao_write, ddao_read, ddao_resolve_pids);
    return true;
}();

// --- Measures -------------------------------------------------------------------

// The kernel entity of an analysed or listed object.
KN::Entity ddao_entity(tag_t t) {
    KN::Entity e;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    TOPO_entity te;
    if (OM_cast<TRX::SolidBody>(o)) {
        e.topology = TOPO_ask_body(t).topology;
        e.kind = KN::entity_body;
    } else if (TOPO_ask_face(t, &te) || TOPO_ask_edge(t, &te)) {
        e.topology = te.topology;
        e.kind = OM_cast<TRX::SolidFace>(o) ? KN::entity_face : KN::entity_edge;
        e.index = te.index;
    } else if (auto* p = OM_cast<TRX::CURVE::Point>(o)) {
        e.kind = KN::entity_point;
        std::memcpy(e.point, p->xyz, sizeof e.point);
    } else {
        e.kind = KN::entity_curve;
        e.curve = CURVE_ask_kernel_curve(t);
    }
    return e;
}

void ddao_face_samples(const KN::Topology& t, int face, int n, std::vector<std::array<double, 3>>* out) {
    double box[4], eval[36];
    KN::face_parameter_box(t, face, box);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double u = box[0] + (box[1] - box[0]) * (i + 0.5) / n;
            const double v = box[2] + (box[3] - box[2]) * (j + 0.5) / n;
            KN::face_evaluate(t, face, u, v, 0, eval);
            // Points of the box outside the face's trimming are not on it.
            if (KN::face_point(t, face, eval).distance > 1e-7) continue;
            out->push_back({eval[0], eval[1], eval[2]});
        }
}

// The samples of a listed object (ddao.h).
std::vector<std::array<double, 3>> ddao_samples(const KN::Entity& e, int n) {
    std::vector<std::array<double, 3>> out;
    if (e.kind == KN::entity_point) {
        out.push_back({e.point[0], e.point[1], e.point[2]});
    } else if (e.kind == KN::entity_curve || e.kind == KN::entity_edge) {
        const KN::Curve c = e.kind == KN::entity_curve ? e.curve : KN::edge_curve(e.topology, e.index);
        const KN::Range r = KN::ask_range(c);
        for (int i = 0; i < n; ++i) {
            double p[3];
            KN::evaluate(c, n > 1 ? r.start + (r.end - r.start) * i / (n - 1) : r.start, 0, p);
            out.push_back({p[0], p[1], p[2]});
        }
    } else if (e.kind == KN::entity_face) {
        ddao_face_samples(e.topology, e.index, n, &out);
    } else {
        const int faces = KN::face_count(e.topology);
        for (int f = 0; f < faces; ++f) ddao_face_samples(e.topology, f, n, &out);
    }
    return out;
}

double ddao_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A sample with its nearest point on the analysed object.
struct ddao_sample {
    double at[3];
    double nearest[3];
    double d;
};

// The entry of one listed object by the host kind.
DDAO_entry ddao_measure(const DDAO_values& v, const KN::Entity& analysed, tag_t object) {
    DDAO_entry e;
    e.object = object;
    e.kind = v.kind;
    const KN::Entity listed = ddao_entity(object);
    const double tol = v.value;
    if (v.kind == 0) {
        double pa[3], pb[3];
        e.values[0] = KN::min_distance(analysed, listed, pa, pb);
        std::copy(pa, pa + 3, e.values + 1);
        std::copy(pb, pb + 3, e.values + 4);
        e.within = e.values[0] <= tol ? 1 : 0;
        return e;
    }
    const int n = v.option > 0 ? v.option : ddao_default_samples;
    std::vector<ddao_sample> samples;
    for (const auto& p : ddao_samples(listed, n)) {
        KN::Entity point;
        point.kind = KN::entity_point;
        std::copy(p.begin(), p.end(), point.point);
        ddao_sample s;
        double on_point[3];
        s.d = KN::min_distance(analysed, point, s.nearest, on_point);
        std::copy(p.begin(), p.end(), s.at);
        samples.push_back(s);
    }
    if (samples.empty()) return e;
    // The deviation vector of a sample (sample less its nearest point).
    auto dev = [](const ddao_sample& s, double out[3]) {
        for (int i = 0; i < 3; ++i) out[i] = s.at[i] - s.nearest[i];
    };
    // The sample of the largest measure, with it.
    auto worst = [&](auto measure, double* best) {
        const ddao_sample* w = &samples[0];
        *best = measure(samples[0]);
        for (const ddao_sample& s : samples) {
            const double m = measure(s);
            if (std::fabs(m) > std::fabs(*best)) {
                *best = m;
                w = &s;
            }
        }
        return w;
    };
    auto put_points = [&](const ddao_sample& s) {
        std::copy(s.nearest, s.nearest + 3, e.values + 1);
        std::copy(s.at, s.at + 3, e.values + 4);
    };
    switch (v.kind) {
    case 1: {
        const ddao_sample* w = worst([](const ddao_sample& s) { return s.d; }, &e.values[0]);
        put_points(*w);
        e.within = e.values[0] <= tol ? 1 : 0;
        break;
    }
    case 2: {
        double sum = 0, sum2 = 0, least = samples[0].d, most = samples[0].d;
        int beyond = 0;
        for (const ddao_sample& s : samples) {
            sum += s.d;
            sum2 += s.d * s.d;
            least = std::min(least, s.d);
            most = std::max(most, s.d);
            if (s.d > tol) ++beyond;
        }
        const double count = static_cast<double>(samples.size()), mean = sum / count;
        const double values[7] = {mean, least, most, std::sqrt(std::max(0.0, sum2 / count - mean * mean)), count,
                                  static_cast<double>(beyond), 0};
        std::copy(values, values + 7, e.values);
        e.within = (count - beyond) / count;
        break;
    }
    case 4: {  // host value of public kind 3: along the direction
        const ddao_sample* w = worst(
            [&](const ddao_sample& s) {
                double d[3];
                dev(s, d);
                return ddao_dot(d, v.direction);
            },
            &e.values[0]);
        put_points(*w);
        e.within = std::fabs(e.values[0]) <= tol ? 1 : 0;
        break;
    }
    case 5: {  // kind 4: in the orientation's frame
        const ddao_sample* w = worst([](const ddao_sample& s) { return s.d; }, &e.values[0]);
        double d[3];
        dev(*w, d);
        for (int i = 0; i < 3; ++i) e.values[1 + i] = ddao_dot(d, v.orientation[i]);
        std::copy(w->at, w->at + 3, e.values + 4);
        e.within = e.values[0] <= tol ? 1 : 0;
        break;
    }
    case 6: {  // kind 5: samples in the band
        int inside = 0, below = 0, above = 0;
        for (const ddao_sample& s : samples) {
            if (s.d < v.pair_1[0])
                ++below;
            else if (s.d > v.pair_1[1])
                ++above;
            else
                ++inside;
        }
        const double count = static_cast<double>(samples.size());
        const double values[7] = {static_cast<double>(inside), static_cast<double>(below), static_cast<double>(above),
                                  count, v.pair_1[0], v.pair_1[1], 0};
        std::copy(values, values + 7, e.values);
        e.within = inside / count;
        break;
    }
    case 7: {  // kind 6: square to the direction
        const ddao_sample* w = worst(
            [&](const ddao_sample& s) {
                double d[3];
                dev(s, d);
                const double along = ddao_dot(d, v.direction);
                return std::sqrt(std::max(0.0, ddao_dot(d, d) - along * along));
            },
            &e.values[0]);
        put_points(*w);
        e.within = e.values[0] <= tol ? 1 : 0;
        break;
    }
    default:
        break;
    }
    return e;
}

}  // namespace

namespace {
constexpr int ddao_first_kinds[] = {0, 1, 2, 4, 5, 6, 7};
constexpr int ddao_second_kinds[] = {0, 1, 3};

template <size_t N>
int ddao_of_host(const int (&table)[N], int kind) {
    for (size_t i = 0; i < N; ++i)
        if (table[i] == kind) return static_cast<int>(i);
    return 0;
}
}  // namespace

int DDAO_first_kind_to_host(int kind) { return kind >= 0 && kind < 7 ? ddao_first_kinds[kind] : 0; }
int DDAO_first_kind_of_host(int kind) { return ddao_of_host(ddao_first_kinds, kind); }
int DDAO_second_kind_to_host(int kind) { return kind >= 0 && kind < 3 ? ddao_second_kinds[kind] : 0; }
int DDAO_second_kind_of_host(int kind) { return ddao_of_host(ddao_second_kinds, kind); }

tag_t DDAO_analysed_object(const DDAO_PARM_s& p) {
    return p.mode == 2 && p.second_objects && p.num_second_objects > 0 ? p.second_objects[0] : p.object;
}

bool DDAO_values_valid(const DDAO_values& v) {
    const double reals[] = {v.value,        v.pair_1[0],    v.pair_1[1],    v.pair_2[0],    v.pair_2[1],
                            v.direction[0], v.direction[1], v.direction[2], v.orientation[0][0], v.orientation[0][1],
                            v.orientation[0][2], v.orientation[1][0], v.orientation[1][1], v.orientation[1][2],
                            v.orientation[2][0], v.orientation[2][1], v.orientation[2][2]};
    for (double x : reals)
        if (!std::isfinite(x)) return false;
    return v.value >= 0 && v.option >= 0 && v.option <= ddao_max_samples;
}

bool DDAO_object_valid(tag_t part, tag_t object) {
    DDAO_ref r;
    return ddao_ref_of(part, object, &r);
}

TRX::DDAO* DDAOFactory_from_struct(const DDAO_PARM_s& p) {
    const tag_t part = CONTEXT_ask_work_part();
    DDAO_values v;
    v.value = p.value;
    v.option = p.option;
    std::copy(p.pair_1, p.pair_1 + 2, v.pair_1);
    std::copy(p.pair_2, p.pair_2 + 2, v.pair_2);
    v.flag = p.flag;
    v.style = DDAO_second_kind_to_host(p.style);
    std::copy(p.direction, p.direction + 3, v.direction);
    std::memcpy(v.orientation, p.orientation, sizeof v.orientation);
    v.kind = DDAO_first_kind_to_host(p.kind);
    if (!DDAO_values_valid(v) || p.num_objects < 0 || (p.num_objects > 0 && !p.objects)) return nullptr;
    const tag_t analysed = DDAO_analysed_object(p);
    DDAO_ref object;
    if (analysed && !ddao_ref_of(part, analysed, &object)) return nullptr;
    std::vector<DDAO_ref> refs(static_cast<size_t>(p.num_objects));
    for (int i = 0; i < p.num_objects; ++i)
        if (!ddao_ref_of(part, p.objects[i], &refs[i])) return nullptr;
    auto* d = OM_create<TRX::DDAO>(part);
    d->values = v;
    d->has_object = analysed != 0;
    d->object = object;
    d->objects = refs;
    return d;
}

TRX::DDAO* DDAO_of_tag(tag_t tag) { return tag ? OM_cast<TRX::DDAO>(TAG_ask_pointer_of_tag(tag)) : nullptr; }

bool DDAO_set_object(TRX::DDAO* d, tag_t object) {
    DDAO_ref r;
    if (!ddao_ref_of(d->OwningPart(), object, &r)) return false;
    OM_note_modify(d);
    d->has_object = true;
    d->object = r;
    return true;
}

void DDAO_set_values(TRX::DDAO* d, const DDAO_values& v) {
    OM_note_modify(d);
    const int kind = d->values.kind;
    d->values = v;
    d->values.kind = kind;  // set with the objects
}

bool DDAO_set_objects(TRX::DDAO* d, const std::vector<tag_t>& objects, int kind) {
    std::vector<DDAO_ref> refs(objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
        if (!ddao_ref_of(d->OwningPart(), objects[i], &refs[i])) return false;
    OM_note_modify(d);
    d->objects = refs;
    d->values.kind = kind;
    return true;
}

bool DDAO_ask_object(const TRX::DDAO& d, tag_t* object) {
    *object = 0;
    if (!d.has_object) return true;
    std::vector<tag_t> tags;
    if (!ddao_resolve(d.OwningPart(), d.object, &tags)) return false;
    *object = tags[0];
    return true;
}

bool DDAO_ask_objects(const TRX::DDAO& d, std::vector<tag_t>* objects) {
    objects->clear();
    for (const DDAO_ref& r : d.objects)
        if (!ddao_resolve(d.OwningPart(), r, objects)) return false;
    return true;
}

bool DDAO_ask_result(const TRX::DDAO& d, DDAO_result* out) {
    *out = DDAO_result();
    std::vector<tag_t> objects;
    tag_t analysed = 0;
    if (!DDAO_ask_object(d, &analysed) || !DDAO_ask_objects(d, &objects)) return false;
    out->object = analysed;
    out->value = d.values.value;
    if (!analysed || objects.empty()) return true;
    const KN::Entity a = ddao_entity(analysed);
    const bool pointed = d.values.kind == 1 || d.values.kind == 4 || d.values.kind == 5 || d.values.kind == 7;
    double worst = -1;
    for (tag_t t : objects) {
        const DDAO_entry e = ddao_measure(d.values, a, t);
        const double size = std::fabs(e.values[0]);
        if (out->entries.empty()) out->values[0] = out->values[1] = e.values[0];
        out->values[0] = std::min(out->values[0], e.values[0]);
        out->values[1] = std::max(out->values[1], e.values[0]);
        if (e.within < 1) ++out->int_result;
        if (pointed && size > worst) {
            worst = size;
            out->has_point = true;
            std::copy(e.values + 4, e.values + 7, out->point);
        }
        out->entries.push_back(e);
    }
    out->result_value = out->values[1];
    return true;
}
