// The automatic fill of a midsurface and its face-pair report (see
// midsrf_auto.h).
#include "host/feat/midsrf_auto.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "host/error/error.h"
#include "host/feat/facepair.h"
#include "host/feat/feat.h"
#include "host/fs/replace_file.h"
#include "host/kernel/bodies.h"
#include "host/kernel/surfaces.h"
#include "host/legacy/solids.h"
#include "host/topo/topo.h"
#include "host/undo/under_mark.h"

namespace {

constexpr double kMidsrfTol = 1e-6;        // distances
constexpr double kMidsrfAngleTol = 1e-9;   // 1 - |cos| of parallel directions

double midsrf_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

KN::Entity midsrf_face_entity(const KN::Topology& t, int face) {
    KN::Entity e;
    e.topology = t;
    e.kind = KN::entity_face;
    e.index = face;
    return e;
}

// What the search knows of one face it may pair.
struct MidsrfFace {
    int index = 0;
    KN::SurfaceData s{};
    double normal[3] = {0, 0, 0};  // a plane's outward normal
    double box[6] = {0, 0, 0, 0, 0, 0};
    double area = 0;
    double centre[3] = {0, 0, 0};
};

// The point `p` lies on face `f` (within the tolerance).
bool midsrf_on_face(const KN::Topology& t, int f, const double p[3]) {
    return KN::face_closest_point(t, f, p).distance <= kMidsrfTol * 10;
}

// The thickness between two planar faces with the material between them
// and lying over one another, or -1.
double midsrf_planes(const KN::Topology& t, const MidsrfFace& a, const MidsrfFace& b) {
    if (midsrf_dot(a.normal, b.normal) > -1 + kMidsrfAngleTol) return -1;
    double d[3];
    for (int k = 0; k < 3; ++k) d[k] = b.s.point[k] - a.s.point[k];
    const double thickness = -midsrf_dot(d, a.normal);  // b lies behind a
    if (!(thickness > kMidsrfTol)) return -1;
    double foot_a[3], foot_b[3];
    for (int k = 0; k < 3; ++k) {
        foot_a[k] = a.centre[k] - thickness * a.normal[k];
        foot_b[k] = b.centre[k] - thickness * b.normal[k];
    }
    if (!midsrf_on_face(t, b.index, foot_a) && !midsrf_on_face(t, a.index, foot_b)) return -1;
    return thickness;
}

// The thickness between an outer and an inner cylinder on one axis, or -1.
double midsrf_cylinders(const MidsrfFace& a, const MidsrfFace& b) {
    if (std::fabs(midsrf_dot(a.s.direction, b.s.direction)) < 1 - kMidsrfAngleTol) return -1;
    double d[3];
    for (int k = 0; k < 3; ++k) d[k] = b.s.point[k] - a.s.point[k];
    const double along = midsrf_dot(d, a.s.direction);
    const double off = std::sqrt(std::max(0.0, midsrf_dot(d, d) - along * along));
    if (off > kMidsrfTol || a.s.forward == b.s.forward) return -1;
    const MidsrfFace& outer = a.s.forward ? a : b;
    const MidsrfFace& inner = a.s.forward ? b : a;
    const double thickness = outer.s.r1 - inner.s.r1;
    return thickness > kMidsrfTol ? thickness : -1;
}

bool midsrf_boxes_meet(const MidsrfFace& a, const MidsrfFace& b, double grow) {
    for (int k = 0; k < 3; ++k)
        if (a.box[k] > b.box[3 + k] + grow || b.box[k] > a.box[3 + k] + grow) return false;
    return true;
}

// The midsurface's faces already in one of its pairs, by index in `faces`.
std::vector<bool> midsrf_taken(const TRX::OM::Object* midsurface, const std::vector<tag_t>& faces) {
    std::vector<bool> taken(faces.size(), false);
    for (tag_t pair : MIDSRF_ask_facepairs(midsurface)) {
        int kind = 0, e1 = 0, e2 = 0, e3 = 0;
        std::vector<int> s1, s2;
        FACEPAIR_ask_facepair_data(OM_cast<TRX::FEATURE_RECORD>(TAG_ask_pointer_of_tag(pair)), &kind, &e1, &e2, &s1,
                                   &s2, &e3);
        s1.insert(s1.end(), s2.begin(), s2.end());
        for (int k : s1) {
            const tag_t face = k ? TOPO_ask_object_of_kernel_tag(k) : 0;
            const auto it = std::find(faces.begin(), faces.end(), face);
            if (face && it != faces.end()) taken[it - faces.begin()] = true;
        }
    }
    return taken;
}

std::string midsrf_names(const std::vector<int>& kernel_tags) {
    std::string out;
    for (int k : kernel_tags) {
        const tag_t face = k ? TOPO_ask_object_of_kernel_tag(k) : 0;
        if (!face) continue;
        if (!out.empty()) out += ", ";
        out += TOPO_ask_name(face);
    }
    return out;
}

// The least distance between the faces of two kernel tags (0 without both).
double midsrf_distance(int a, int b) {
    TOPO_entity ea, eb;
    const tag_t fa = a ? TOPO_ask_object_of_kernel_tag(a) : 0, fb = b ? TOPO_ask_object_of_kernel_tag(b) : 0;
    if (!fa || !fb || !TOPO_ask_face(fa, &ea) || !TOPO_ask_face(fb, &eb)) return 0;
    double pa[3], pb[3];
    return KN::min_distance(midsrf_face_entity(ea.topology, ea.index), midsrf_face_entity(eb.topology, eb.index), pa,
                            pb);
}

}  // namespace

std::vector<MIDSRF_found_pair> MIDSRF_find_pairs(const KN::Topology& t, double value, const std::vector<bool>& taken) {
    std::vector<MIDSRF_found_pair> out;
    if (t.IsNull() || !std::isfinite(value) || !(value > kMidsrfTol)) return out;
    const int n = KN::face_count(t);
    std::vector<MidsrfFace> faces;
    for (int i = 0; i < n; ++i) {
        if (i < static_cast<int>(taken.size()) && taken[i]) continue;
        MidsrfFace f;
        f.index = i;
        f.s = KN::face_surface(t, i);
        if (f.s.kind != KN::surface_plane && f.s.kind != KN::surface_cylinder) continue;
        for (int k = 0; k < 3; ++k) f.normal[k] = f.s.forward ? f.s.direction[k] : -f.s.direction[k];
        KN::box(midsrf_face_entity(t, i), nullptr, false, f.box);
        KN::face_area_centre(t, i, &f.area, f.centre);
        faces.push_back(f);
    }
    // Candidates: faces whose grown boxes meet, found by a sweep over the
    // boxes' lowest X.
    const double grow = value + kMidsrfTol;
    std::vector<int> by_x(faces.size());
    std::iota(by_x.begin(), by_x.end(), 0);
    std::sort(by_x.begin(), by_x.end(), [&](int a, int b) { return faces[a].box[0] < faces[b].box[0]; });
    std::vector<std::vector<std::pair<int, double>>> partners(faces.size());
    for (size_t i = 0; i < by_x.size(); ++i) {
        const MidsrfFace& a = faces[by_x[i]];
        for (size_t j = i + 1; j < by_x.size() && faces[by_x[j]].box[0] <= a.box[3] + grow; ++j) {
            const MidsrfFace& b = faces[by_x[j]];
            if (a.s.kind != b.s.kind || !midsrf_boxes_meet(a, b, grow)) continue;
            const double thickness =
                a.s.kind == KN::surface_plane ? midsrf_planes(t, a, b) : midsrf_cylinders(a, b);
            if (thickness < 0 || thickness > value + kMidsrfTol) continue;
            partners[by_x[i]].push_back({by_x[j], thickness});
            partners[by_x[j]].push_back({by_x[i], thickness});
        }
    }
    // Largest faces first, each with its nearest partners still free.
    std::vector<int> by_area(faces.size());
    std::iota(by_area.begin(), by_area.end(), 0);
    std::stable_sort(by_area.begin(), by_area.end(), [&](int a, int b) { return faces[a].area > faces[b].area; });
    std::vector<bool> used(faces.size(), false);
    for (int a : by_area) {
        if (used[a]) continue;
        double nearest = -1;
        for (const auto& [b, thickness] : partners[a])
            if (!used[b] && (nearest < 0 || thickness < nearest)) nearest = thickness;
        if (nearest < 0) continue;
        MIDSRF_found_pair pair;
        pair.thickness = nearest;
        pair.side_1.push_back(faces[a].index);
        std::vector<int> side_2;
        for (const auto& [b, thickness] : partners[a])
            if (!used[b] && std::fabs(thickness - nearest) <= kMidsrfTol) side_2.push_back(b);
        std::sort(side_2.begin(), side_2.end(), [&](int x, int y) { return faces[x].index < faces[y].index; });
        used[a] = true;
        for (int b : side_2) {
            used[b] = true;
            pair.side_2.push_back(faces[b].index);
        }
        out.push_back(std::move(pair));
    }
    return out;
}

int MIDSRF_auto_new(TRX::OM::Object* midsurface, int /*flag*/, int option, double value, const void* /*set*/) {
    if (!MIDSRF_is_a(midsurface)) ERROR_raise("midsrf_auto", __LINE__, FEAT_ERR_not_a_feature, "not a midsurface");
    if (option == 1) {
        double to_model = 1, to_kernel = 1;
        zadizu_read_psug(&to_model, &to_kernel);
        value *= to_kernel;
    }
    const tag_t body = MIDSRF_ask_body(midsurface);
    if (!body) ERROR_raise("midsrf_auto", __LINE__, FEAT_ERR_no_kernel_body, "the midsurface's body is gone");
    const TOPO_body& b = TOPO_ask_body(body);
    if (b.topology.IsNull()) ERROR_raise("midsrf_auto", __LINE__, FEAT_ERR_no_kernel_body, "the body has no geometry");
    const KN::Topology topology = b.topology;
    const std::vector<tag_t> faces = b.faces;
    const std::vector<MIDSRF_found_pair> found = MIDSRF_find_pairs(topology, value, midsrf_taken(midsurface, faces));
    auto kernels = [&](const std::vector<int>& side) {
        std::vector<int> out;
        for (int i : side) out.push_back(TOPO_ask_kernel_tag(faces[i]));
        return out;
    };
    const int method = MIDSRF_ask_create_method(midsurface);
    UNDO_run_under_invisible_mark([&] {
        for (const MIDSRF_found_pair& p : found) {
            const std::vector<int> s1 = kernels(p.side_1), s2 = kernels(p.side_2);
            TRX::FEATURE_RECORD* record = nullptr;
            int status = 0;
            FACEPAIR_DEF_create_frec(s1, s2, s1.front(), s2.front(), method, &record, &status);
            if (record) MIDSRF_add_facepair_frec(midsurface, record, &status);
            if (status) ERROR_raise("midsrf_auto", __LINE__, status, "a face pair could not be made");
        }
    });
    return static_cast<int>(found.size());
}

std::string MIDSRF_report_text(const TRX::OM::Object* midsurface) {
    if (!MIDSRF_is_a(midsurface)) ERROR_raise("midsrf_auto", __LINE__, FEAT_ERR_not_a_feature, "not a midsurface");
    const tag_t body = MIDSRF_ask_body(midsurface);
    const std::vector<tag_t> pairs = MIDSRF_ask_facepairs(midsurface);
    std::string text = "MIDSURFACE FACE PAIR REPORT\n";
    char line[128];
    std::snprintf(line, sizeof line, "body: %llu\nface pairs: %zu\n",
                  static_cast<unsigned long long>(body ? TAG_ask_pointer_of_tag(body)->PersistentId() : 0),
                  pairs.size());
    text += line;
    int i = 0;
    for (tag_t pair : pairs) {
        const auto* record = OM_cast<TRX::FEATURE_RECORD>(TAG_ask_pointer_of_tag(pair));
        int kind = 0, e1 = 0, e2 = 0, e3 = 0;
        std::vector<int> s1, s2;
        FACEPAIR_ask_facepair_data(record, &kind, &e1, &e2, &s1, &s2, &e3);
        const double thickness = midsrf_distance(s1.empty() ? 0 : s1.front(), s2.empty() ? 0 : s2.front());
        double area = 0;
        if (record->body && TAG_ask_pointer_of_tag(record->body) && ES_solid_ask_brakken_tag(record->body))
            area = KN::surface_area(FEAT_ask_body_shape(record->body));
        text += "pair " + std::to_string(++i) + ": side 1 " + midsrf_names(s1) + "; side 2 " + midsrf_names(s2);
        std::snprintf(line, sizeof line, "; thickness %.6f; area %.6f\n", thickness, area);
        text += line;
    }
    return text;
}

int MIDSRF_midsrf_report(const TRX::OM::Object* midsurface, const char* file) {
    const std::string text = MIDSRF_report_text(midsurface);
    return FS_replace_file(file ? file : "", text);
}
