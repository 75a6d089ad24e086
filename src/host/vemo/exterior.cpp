// The linked-exterior service (see exterior.h).
#include "host/vemo/exterior.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/feat/feat_body_readers.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/facets.h"
#include "host/kernel/measure.h"
#include "host/kernel/visibility.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/vemo/vemo.h"

namespace {

constexpr const char* kExteriorType = "LINKED_EXTERIOR";
constexpr long kMaxRays = 4L * 1000 * 1000;

[[noreturn]] void xx_raise(int line, int code, const char* text) { ERROR_raise("exterior", line, code, "%s", text); }

// --- Visibility -------------------------------------------------------------------------

// Where an entry's body sits: its companion's motion, else none.
bool xx_motion(const XX_vis_body_s& b, double m[16]) {
    if (!b.companion) return false;
    OCC_ask_transform_of_occurrence(b.companion, m);
    return true;
}

struct XxMeshes {
    std::vector<KN::Mesh> meshes;
    std::vector<KN::PlacedMesh> placed;
    std::vector<int> entry;  // the entry of each mesh
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
};

XxMeshes xx_meshes(const XX_vis_info_s& info) {
    XxMeshes out;
    out.meshes.reserve(info.bodies.size());
    for (size_t i = 0; i < info.bodies.size(); ++i) {
        const XX_vis_body_s& b = info.bodies[i];
        if (!b.body) continue;
        out.meshes.push_back(KN::facets(FEAT_ask_body_shape(b.body), KN::MeshParameters()));
        out.entry.push_back(int(i));
    }
    for (size_t k = 0; k < out.meshes.size(); ++k) {
        KN::PlacedMesh p;
        p.mesh = &out.meshes[k];
        double m[16];
        if (xx_motion(info.bodies[size_t(out.entry[k])], m)) {
            p.placed = true;
            std::copy(m, m + 12, p.motion);
        }
        const std::vector<double>& n = out.meshes[k].nodes;
        for (size_t j = 0; j + 2 < n.size(); j += 3)
            for (int r = 0; r < 3; ++r) {
                const double v = p.placed ? p.motion[4 * r] * n[j] + p.motion[4 * r + 1] * n[j + 1] +
                                                p.motion[4 * r + 2] * n[j + 2] + p.motion[4 * r + 3]
                                          : n[j + size_t(r)];
                out.lo[r] = std::min(out.lo[r], v);
                out.hi[r] = std::max(out.hi[r], v);
            }
        out.placed.push_back(p);
    }
    return out;
}

int xx_mark(XX_vis_info_s* info, int entry, int face) {
    XX_vis_body_s& b = info->bodies[size_t(entry)];
    if (face < 0 || size_t(face) >= b.exterior.size() || b.exterior[size_t(face)]) return 0;
    b.exterior[size_t(face)] = 1;
    return 1;
}

// --- The feature ----------------------------------------------------------------------------

struct ExteriorData : TRX::FeatureData {
    // Per body: its reference (its companion's, when it has one) and its
    // exterior faces by name.
    std::vector<ASSY_occ_ref> refs;
    std::vector<char> has_companion;
    std::vector<std::vector<std::string>> faces;
    int groups_wanted = 0;
    bool mass_props_wanted = false, option1 = false, option2 = false;
    std::vector<uint64_t> regions;  // the region features' persistent ids
};

const ExteriorData* xx_data_of(const FEAT_record& f) {
    return f.type == kExteriorType ? dynamic_cast<const ExteriorData*>(f.data.get()) : nullptr;
}

const ExteriorData& xx_checked(const FEAT_record* f) {
    const ExteriorData* d = f ? xx_data_of(*f) : nullptr;
    if (!d) xx_raise(__LINE__, XX_ERR_not_exterior, "not a linked exterior");
    return *d;
}

void xx_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const ExteriorData&>(data);
    out.PutI32(int32_t(d.refs.size()));
    for (size_t i = 0; i < d.refs.size(); ++i) {
        ASSY_put_occ_ref(out, d.refs[i]);
        out.PutBool(d.has_companion[i] != 0);
        out.PutI32(int32_t(d.faces[i].size()));
        for (const std::string& n : d.faces[i]) out.PutString(n);
    }
    out.PutI32(d.groups_wanted);
    out.PutBool(d.mass_props_wanted);
    out.PutBool(d.option1);
    out.PutBool(d.option2);
    out.PutI32(int32_t(d.regions.size()));
    for (uint64_t r : d.regions) out.PutI64(int64_t(r));
}

size_t xx_count(PART_STORE::Reader& in, size_t entry_bytes) {
    const int32_t n = in.GetI32();
    if (n < 0 || size_t(n) > in.Remaining() / entry_bytes)
        ERROR_raise("exterior", __LINE__, PART_ERR_corrupt, "linked exterior: bad count %d", n);
    return size_t(n);
}

TRX::FeatureDataPtr xx_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<ExteriorData>();
    const size_t n = xx_count(in, 17);
    for (size_t i = 0; i < n; ++i) {
        d->refs.push_back(ASSY_get_occ_ref(in));
        d->has_companion.push_back(in.GetBool() ? 1 : 0);
        std::vector<std::string> names(xx_count(in, 4));
        for (std::string& s : names) s = in.GetString();
        d->faces.push_back(std::move(names));
    }
    d->groups_wanted = in.GetI32();
    d->mass_props_wanted = in.GetBool();
    d->option1 = in.GetBool();
    d->option2 = in.GetBool();
    d->regions.resize(xx_count(in, 8));
    for (uint64_t& r : d->regions) r = uint64_t(in.GetI64());
    return d;
}

// The body and companion a stored reference names now (0, 0 when gone);
// `loaded` false when the body's part is not loaded.
void xx_resolve(tag_t part, const ASSY_occ_ref& ref, bool has_companion, tag_t* body, tag_t* companion,
                bool* loaded = nullptr) {
    *body = *companion = 0;
    if (loaded) *loaded = true;
    const tag_t t = ASSY_object_of_ref(part, ref);
    if (!t) return;
    if (!has_companion) {
        *body = t;
        return;
    }
    const tag_t proto = OCC_ask_prototype_of_occ(t);
    if (!proto || OM_is_stub(proto) || !TAG_ask_pointer_of_tag(proto)) {
        if (loaded) *loaded = false;
        return;
    }
    *body = proto;
    *companion = t;
}

void xx_solve(FEAT_record&) {}  // the regions follow their sources themselves

// The bodies of its own part the exterior reads (those without a
// companion): a delete that takes all of them takes the exterior, as it
// takes their regions.
void xx_read_bodies(const FEAT_record& f, std::vector<tag_t>* bodies) {
    const ExteriorData* d = xx_data_of(f);
    if (!d) return;
    for (size_t i = 0; i < d->refs.size(); ++i) {
        tag_t body = 0, companion = 0;
        if (d->has_companion[i]) continue;
        xx_resolve(f.OwningPart(), d->refs[i], false, &body, &companion);
        if (body) bodies->push_back(body);
    }
}

const bool xx_registered = [] {
    FeatureKind k;
    k.type = kExteriorType;
    k.data_version = 1;
    k.output = feature_output_assembly;
    k.write = xx_write;
    k.read = xx_read;
    k.solve = xx_solve;
    FEAT_register_kind(k);
    FEAT_register_body_reader(k.type, xx_read_bodies);
    return true;
}();

// The regions of the marked faces: connected sets of exterior faces of one
// body, each a linked region in the work part; `failed` counts those that
// could not be made.
std::vector<tag_t> xx_make_regions(const XX_vis_info_s& info, bool option1, bool option2, int* failed) {
    std::vector<tag_t> regions;
    *failed = 0;
    const tag_t work = CONTEXT_ask_work_part();
    for (const XX_vis_body_s& b : info.bodies) {
        if (!b.body) continue;
        const KN::Topology& t = TOPO_ask_body(b.body).topology;
        std::vector<tag_t> bounds;
        for (size_t i = 0; i < b.faces.size(); ++i)
            if (!b.exterior[i]) bounds.push_back(b.faces[i]);
        std::vector<char> seen(b.faces.size(), 0);
        for (size_t s = 0; s < b.faces.size(); ++s) {
            if (!b.exterior[s] || seen[s]) continue;
            std::vector<int> todo{int(s)}, component;
            seen[s] = 1;
            while (!todo.empty()) {
                const int f = todo.back();
                todo.pop_back();
                component.push_back(f);
                for (int e : KN::face_edges(t, f))
                    for (int g : KN::edge_faces(t, e))
                        if (g >= 0 && size_t(g) < b.faces.size() && b.exterior[size_t(g)] && !seen[size_t(g)]) {
                            seen[size_t(g)] = 1;
                            todo.push_back(g);
                        }
            }
            std::sort(component.begin(), component.end());
            std::vector<tag_t> seeds;
            for (int f : component) seeds.push_back(b.faces[size_t(f)]);
            try {
                tag_t xform = 0;
                double m[16];
                if (xx_motion(b, m)) xform = VEMO_create_xform(work, m);
                tag_t region = 0;
                VEMO_create_linked_region(int(seeds.size()), seeds.data(), int(bounds.size()), bounds.data(), xform,
                                          work, option1, option2, false, &region);
                regions.push_back(region);
            } catch (const TRX::Error::Exception&) {
                ++*failed;
            }
        }
    }
    return regions;
}

std::shared_ptr<ExteriorData> xx_make_data(const XX_linked_ext_s& data, const XX_vis_info_s& info, tag_t part) {
    auto d = std::make_shared<ExteriorData>();
    for (const XX_vis_body_s& b : info.bodies) {
        ASSY_occ_ref ref;
        const tag_t named = b.companion ? b.companion : b.body;
        if (named && !ASSY_ref_of_object(part, named, &ref))
            xx_raise(__LINE__, 1105004, "a body is neither of the work part nor an occurrence of its tree");
        d->refs.push_back(ref);
        d->has_companion.push_back(b.companion ? 1 : 0);
        std::vector<std::string> names;
        for (size_t i = 0; i < b.faces.size(); ++i)
            if (b.exterior[i]) names.push_back(TOPO_ask_name(b.faces[i]));
        d->faces.push_back(std::move(names));
    }
    d->groups_wanted = data.groups_wanted;
    d->mass_props_wanted = data.mass_props_wanted;
    d->option1 = data.region_option_1;
    d->option2 = data.region_option_2;
    return d;
}

std::vector<FEAT_record*> xx_records(tag_t part, const std::vector<tag_t>& tags) {
    std::vector<FEAT_record*> out;
    for (tag_t t : tags)
        if (FEAT_record* r = CM_ask_object_of_eid(t)) out.push_back(r);
    (void)part;
    return out;
}

}  // namespace

XX_vis_info_s* XX_init_vis_info_data(int n_bodies, const tag_t* bodies, const tag_t* companions) {
    auto info = std::make_unique<XX_vis_info_s>();
    for (int i = 0; i < n_bodies; ++i) {
        XX_vis_body_s b;
        b.body = bodies ? bodies[i] : 0;
        b.companion = companions ? companions[i] : 0;
        if (b.body) {
            if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(b.body)) || FEAT_ask_body_shape(b.body).IsNull())
                xx_raise(__LINE__, FEAT_ERR_no_kernel_body, "a body without a solid");
            if (b.companion && (!OCC_is_entity_occurrence(b.companion) ||
                                OCC_ask_prototype_of_occ(b.companion) != b.body))
                xx_raise(__LINE__, 1105004, "a companion is no occurrence of its body");
            b.faces = TOPO_ask_body(b.body).faces;
        } else {
            b.companion = 0;
        }
        b.exterior.assign(b.faces.size(), 0);
        info->bodies.push_back(std::move(b));
    }
    return info.release();
}

void XX_free_vis_info_data(XX_vis_info_s* info) { delete info; }

int XX_find_face(const XX_vis_info_s& info, int body, tag_t face) {
    if (body < 0 || size_t(body) >= info.bodies.size()) return -1;
    const std::vector<tag_t>& f = info.bodies[size_t(body)].faces;
    auto it = std::find(f.begin(), f.end(), face);
    return it == f.end() ? -1 : int(it - f.begin());
}

void XX_premark_faces(XX_vis_info_s* info, int count, const tag_t* faces, const int* body_index) {
    if (count <= 0 || !faces || !body_index) return;
    for (int i = 0; i < count; ++i) {
        const int b = body_index[i];
        if (b < 0 || size_t(b) >= info->bodies.size()) ERROR_internal("exterior", __LINE__, "Invalid body index");
        TOPO_entity e;
        if (!TOPO_ask_face(faces[i], &e)) continue;  // no kernel face
        const int k = XX_find_face(*info, b, faces[i]);
        if (k < 0) ERROR_internal("exterior", __LINE__, "Face is not in given body");
        xx_mark(info, b, k);
    }
}

int XX_identify_exterior_using_zbuff(XX_vis_info_s* info, int n_directions, const double (*directions)[3],
                                     double resolution, int method, XX_progress_fn callback) {
    std::vector<std::array<double, 3>> dirs;
    for (int i = 0; i < n_directions; ++i) {
        dirs.push_back({directions[i][0], directions[i][1], directions[i][2]});
        if (method >= 1) dirs.push_back({-directions[i][0], -directions[i][1], -directions[i][2]});
    }
    if (method >= 2)
        for (int a = 0; a < 3; ++a)
            for (double s : {1.0, -1.0}) {
                std::array<double, 3> d = {0, 0, 0};
                d[size_t(a)] = s;
                dirs.push_back(d);
            }
    if (method >= 3)
        for (double x : {1.0, -1.0})
            for (double y : {1.0, -1.0})
                for (double z : {1.0, -1.0}) dirs.push_back({x, y, z});
    XxMeshes m = xx_meshes(*info);
    std::vector<std::vector<char>> visible(m.meshes.size());
    for (size_t k = 0; k < m.meshes.size(); ++k)
        visible[k].assign(info->bodies[size_t(m.entry[k])].faces.size(), 0);
    KN::raster_visible_faces(m.placed, dirs, resolution, &visible);
    int marked = 0;
    for (size_t k = 0; k < visible.size(); ++k)
        for (size_t f = 0; f < visible[k].size(); ++f)
            if (visible[k][f]) marked += xx_mark(info, m.entry[k], int(f));
    if (callback) callback(int(dirs.size()), int(dirs.size()));
    return marked;
}

int XX_identify_exterior_using_rays(XX_vis_info_s* info, const double point[3], double resolution, int method,
                                    XX_progress_fn callback) {
    XxMeshes m = xx_meshes(*info);
    if (m.meshes.empty()) return 0;
    std::vector<KN::Entity> solids;
    for (size_t k = 0; k < m.meshes.size(); ++k) {
        const XX_vis_body_s& b = info->bodies[size_t(m.entry[k])];
        double t[16];
        solids.push_back(xx_motion(b, t) ? KN::body_entity(FEAT_ask_body_shape(b.body), t)
                                         : KN::body_entity(FEAT_ask_body_shape(b.body)));
    }
    double size = 0, centre[3];
    for (int r = 0; r < 3; ++r) {
        size = std::max(size, m.hi[r] - m.lo[r]);
        centre[r] = (m.lo[r] + m.hi[r]) / 2;
    }
    const double margin = size + resolution;
    // The rays: origins outside the box and directions.
    std::vector<std::array<double, 6>> rays;
    auto grid = [&](const double d[3]) {
        // A square grid across the box, perpendicular to d, behind the box.
        const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        double dir[3] = {d[0] / n, d[1] / n, d[2] / n};
        int k = 0;
        for (int i = 1; i < 3; ++i)
            if (std::fabs(dir[i]) < std::fabs(dir[k])) k = i;
        double a[3] = {0, 0, 0};
        a[k] = 1;
        double u[3] = {a[1] * dir[2] - a[2] * dir[1], a[2] * dir[0] - a[0] * dir[2], a[0] * dir[1] - a[1] * dir[0]};
        const double un = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
        for (double& x : u) x /= un;
        double v[3] = {dir[1] * u[2] - dir[2] * u[1], dir[2] * u[0] - dir[0] * u[2], dir[0] * u[1] - dir[1] * u[0]};
        const double half = size * 0.8660254037844386 + resolution;  // half the box's diagonal
        const long steps = long(std::floor(2 * half / resolution)) + 1;
        if (double(steps) * double(steps) + double(rays.size()) > double(kMaxRays))
            ERROR_raise("exterior", __LINE__, 875143, "a resolution of %g asks for too many rays", resolution);
        for (long i = 0; i < steps; ++i)
            for (long j = 0; j < steps; ++j) {
                const double s = -half + (double(i) + 0.5) * resolution, t = -half + (double(j) + 0.5) * resolution;
                std::array<double, 6> r;
                for (int c = 0; c < 3; ++c) {
                    r[size_t(c)] = centre[c] - dir[c] * margin + s * u[c] + t * v[c];
                    r[size_t(3 + c)] = dir[c];
                }
                rays.push_back(r);
            }
    };
    if (method == 0 || method == 1) {
        for (int a = 0; a < 3; ++a)
            for (double sgn : {1.0, -1.0}) {
                double d[3] = {0, 0, 0};
                d[a] = sgn;
                grid(d);
            }
        if (method == 1)
            for (double x : {1.0, -1.0})
                for (double y : {1.0, -1.0})
                    for (double z : {1.0, -1.0}) {
                        const double d[3] = {x, y, z};
                        grid(d);
                    }
    } else {
        // Rays aimed at the point from a sphere around the box: about one per
        // resolution of arc (a spiral of even spread).
        const double radius = margin + std::sqrt((point[0] - centre[0]) * (point[0] - centre[0]) +
                                                 (point[1] - centre[1]) * (point[1] - centre[1]) +
                                                 (point[2] - centre[2]) * (point[2] - centre[2]));
        const double area = 4 * 3.14159265358979323846 * radius * radius;
        const double count = std::ceil(area / (resolution * resolution));
        if (count > double(kMaxRays))
            ERROR_raise("exterior", __LINE__, 875143, "a resolution of %g asks for too many rays", resolution);
        const long n = std::max(1L, long(count));
        const double golden = 3.14159265358979323846 * (3 - std::sqrt(5.0));
        for (long i = 0; i < n; ++i) {
            const double z = 1 - 2 * (double(i) + 0.5) / double(n), r = std::sqrt(1 - z * z), phi = golden * double(i);
            const double o[3] = {point[0] + radius * r * std::cos(phi), point[1] + radius * r * std::sin(phi),
                                 point[2] + radius * z};
            rays.push_back({o[0], o[1], o[2], point[0] - o[0], point[1] - o[1], point[2] - o[2]});
        }
    }
    int marked = 0;
    for (size_t i = 0; i < rays.size(); ++i) {
        const std::vector<KN::RayHit> hits = KN::ray_hits(solids, rays[i].data(), rays[i].data() + 3, 1);
        if (!hits.empty()) marked += xx_mark(info, m.entry[size_t(hits[0].body)], hits[0].face);
        if (callback && (i + 1) % 1000 == 0) callback(int(i + 1), int(rays.size()));
    }
    return marked;
}

FEAT_record* XX_create_feature(const XX_linked_ext_s& data, const XX_vis_info_s& info, bool allow_none) {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) xx_raise(__LINE__, FEAT_ERR_no_object, "no work part");
    auto d = xx_make_data(data, info, part);
    FEAT_record* f = FEAT_create_curve_feature(part, kExteriorType, d, {}, 0);
    int failed = 0;
    const std::vector<tag_t> regions = xx_make_regions(info, d->option1, d->option2, &failed);
    if (regions.empty() && !allow_none)
        ERROR_raise("exterior", __LINE__, XX_ERR_no_regions,
                    "Number of extracted regions in Linked Exterior is 0 (%d failed)", failed);
    if (regions.empty()) return f;
    int error = 0;
    reorder_feature(f, xx_records(part, regions), 1, 1, &error, false);
    if (error) ERROR_raise("exterior", __LINE__, error, "Unable to reorder new region features before linked exterior");
    auto d2 = std::make_shared<ExteriorData>(*d);
    for (tag_t r : regions) d2->regions.push_back(TAG_ask_pointer_of_tag(r)->PersistentId());
    FEAT_edit_curve_feature(f, kExteriorType, d2, {});
    return f;
}

bool XX_is_linked_exterior(const FEAT_record* record) { return record && xx_data_of(*record); }

void XX_ensure_all_cmod_data_loaded(const FEAT_record* record) {
    const ExteriorData& d = xx_checked(record);
    for (size_t i = 0; i < d.refs.size(); ++i) {
        tag_t body, companion;
        bool loaded = true;
        xx_resolve(record->OwningPart(), d.refs[i], d.has_companion[i] != 0, &body, &companion, &loaded);
        if (!loaded) xx_raise(__LINE__, XX_ERR_not_loaded, "a linked part is not loaded");
    }
}

void XX_ask_feature_data(const FEAT_record* record, XX_linked_ext_s* out) {
    const ExteriorData& d = xx_checked(record);
    const int n = int(d.refs.size());
    out->num_bodies = n;
    out->bodies = n ? static_cast<tag_t*>(SM_alloc(size_t(n) * sizeof(tag_t))) : nullptr;
    out->body_companions = n ? static_cast<tag_t*>(SM_alloc(size_t(n) * sizeof(tag_t))) : nullptr;
    std::vector<tag_t> faces;
    std::vector<int> index;
    for (int i = 0; i < n; ++i) {
        xx_resolve(record->OwningPart(), d.refs[size_t(i)], d.has_companion[size_t(i)] != 0, &out->bodies[i],
                   &out->body_companions[i]);
        if (!out->bodies[i]) continue;
        for (const std::string& name : d.faces[size_t(i)]) {
            const tag_t f = TOPO_ask_face_of_name(out->bodies[i], name);
            TOPO_entity e;
            if (f && TOPO_ask_face(f, &e)) {
                faces.push_back(f);
                index.push_back(i);
            }
        }
    }
    out->num_faces = int(faces.size());
    out->faces = faces.empty() ? nullptr : static_cast<tag_t*>(SM_alloc(faces.size() * sizeof(tag_t)));
    out->face_body_index = faces.empty() ? nullptr : static_cast<int*>(SM_alloc(index.size() * sizeof(int)));
    std::copy(faces.begin(), faces.end(), out->faces);
    std::copy(index.begin(), index.end(), out->face_body_index);
    out->groups_wanted = d.groups_wanted;
    out->mass_props_wanted = d.mass_props_wanted;
    out->region_option_1 = d.option1;
    out->region_option_2 = d.option2;
}

std::vector<tag_t> XX_ask_regions(const FEAT_record* record) {
    const ExteriorData& d = xx_checked(record);
    std::vector<tag_t> out;
    for (uint64_t pid : d.regions)
        for (FEAT_record* f : FEAT_ask_features(record->OwningPart()))
            if (f->PersistentId() == pid) out.push_back(f->Tag());
    return out;
}

std::vector<tag_t> XX_ask_groups(const FEAT_record* record) {
    xx_checked(record);
    return {};  // this host makes no groups of linked exteriors
}

bool XX_is_valid_time_stamp(const FEAT_record* record, tag_t body) {
    // Tags are handed out in order and never reused: a body with a later
    // tag than the feature was made after it.
    return body < record->Tag();
}

void XX_reextract_stored(FEAT_record* record, bool allow_none) {
    const ExteriorData& d = xx_checked(record);
    XX_ensure_all_cmod_data_loaded(record);
    std::vector<tag_t> bodies, companions;
    for (size_t i = 0; i < d.refs.size(); ++i) {
        tag_t b, c;
        xx_resolve(record->OwningPart(), d.refs[i], d.has_companion[i] != 0, &b, &c);
        bodies.push_back(b);
        companions.push_back(c);
    }
    std::unique_ptr<XX_vis_info_s> info(XX_init_vis_info_data(int(bodies.size()), bodies.data(), companions.data()));
    for (size_t i = 0; i < d.refs.size(); ++i)
        for (const std::string& name : d.faces[i]) {
            if (!bodies[i]) continue;
            const int k = XX_find_face(*info, int(i), TOPO_ask_face_of_name(bodies[i], name));
            if (k >= 0) xx_mark(info.get(), int(i), k);
        }
    XX_linked_ext_s data;
    data.groups_wanted = d.groups_wanted;
    data.mass_props_wanted = d.mass_props_wanted;
    data.region_option_1 = d.option1;
    data.region_option_2 = d.option2;
    XX_edit_feature(record, data, *info, allow_none);
}

void XX_edit_feature(FEAT_record* record, const XX_linked_ext_s& data, const XX_vis_info_s& info, bool allow_none) {
    const ExteriorData& old = xx_checked(record);
    const tag_t part = record->OwningPart();
    const std::vector<tag_t> old_regions = XX_ask_regions(record);
    auto d = xx_make_data(data, info, part);
    int failed = 0;
    const std::vector<tag_t> regions = xx_make_regions(info, d->option1, d->option2, &failed);
    if (regions.empty() && !allow_none)
        ERROR_raise("exterior", __LINE__, XX_ERR_no_regions,
                    "Number of extracted regions in Linked Exterior is 0 (%d failed)", failed);
    int error = 0;
    if (!regions.empty()) reorder_feature(record, xx_records(part, regions), 1, 1, &error, false);
    if (error) ERROR_raise("exterior", __LINE__, error, "Unable to reorder new region features before linked exterior");
    for (tag_t r : regions) d->regions.push_back(TAG_ask_pointer_of_tag(r)->PersistentId());
    (void)old;
    FEAT_edit_curve_feature(record, kExteriorType, d, {});
    if (!old_regions.empty()) {
        ui_delete_feature(old_regions, &error);
        if (error) ERROR_raise("exterior", __LINE__, error, "the old regions cannot be deleted");
    }
}
