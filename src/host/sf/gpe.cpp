#include "host/sf/gpe.h"

#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

#include "host/error/error.h"
#include "host/feat/boolean.h"
#include "host/feat/feat.h"
#include "host/fs/replace_file.h"
#include "host/kernel/facets.h"
#include "host/kernel/topology.h"
#include "host/part/part.h"

struct GPE_facets_t {
    KN::Topology topology;
    KN::Mesh mesh;
};

int GPE_facet_body(tag_t body, const char*, GPE_facets_t** out) {
    *out = nullptr;
    HOST__check_fault("GPE_facet_body");
    try {
        auto* s = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
        if (!s || s->shape.IsNull()) return 1765011;
        auto f = std::make_unique<GPE_facets_t>();
        f->topology = KN::topology(s->shape);
        f->mesh = KN::facets(s->shape, KN::MeshParameters());
        *out = f.release();
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

void GPE_delete_facets(GPE_facets_t* body) { delete body; }

GPE_s* GPE_create(void*, void*, void*, bool, bool, const GPE_facets_t* body) {
    auto* g = new GPE_s;
    g->body = body;
    return g;
}

int GPE_build(GPE_s* g, int, double) {
    HOST__check_fault("GPE_build");
    const KN::Mesh& m = g->body->mesh;
    const size_t nodes = m.nodes.size() / 3;
    if (nodes == 0) return 1765010;
    // Per face: the parameter midpoint, the derivatives' lengths there and
    // whether the face's normal runs against du x dv.
    struct Scale {
        double u0, v0, lu, lv;
        bool mirrored;
    };
    std::map<int, Scale> scales;
    std::vector<bool> on_edge(nodes, false);
    for (const std::vector<int>& e : m.edges)
        for (int n : e) on_edge[static_cast<size_t>(n)] = true;
    std::vector<int> first_corner(nodes, -1);
    for (size_t c = 0; c < m.corner_node.size(); ++c)
        if (first_corner[static_cast<size_t>(m.corner_node[c])] < 0)
            first_corner[static_cast<size_t>(m.corner_node[c])] = static_cast<int>(c);
    std::vector<int> corner_face(m.corner_node.size(), -1);
    for (size_t t = 0; t < m.triangle_face.size(); ++t)
        for (int k = 0; k < 3; ++k) corner_face[static_cast<size_t>(m.triangles[3 * t + static_cast<size_t>(k)])] = m.triangle_face[t];
    auto scale_of = [&](int face) -> const Scale& {
        auto it = scales.find(face);
        if (it != scales.end()) return it->second;
        double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
        for (size_t c = 0; c < corner_face.size(); ++c) {
            if (corner_face[c] != face) continue;
            for (int k = 0; k < 2; ++k) {
                lo[k] = std::min(lo[k], m.corner_params[2 * c + static_cast<size_t>(k)]);
                hi[k] = std::max(hi[k], m.corner_params[2 * c + static_cast<size_t>(k)]);
            }
        }
        Scale s{(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, 1, 1, false};
        double out[36];
        KN::face_evaluate(g->body->topology, face, s.u0, s.v0, 1, out);
        s.lu = std::sqrt(out[3] * out[3] + out[4] * out[4] + out[5] * out[5]);
        s.lv = std::sqrt(out[6] * out[6] + out[7] * out[7] + out[8] * out[8]);
        const double cross[3] = {out[4] * out[8] - out[5] * out[7], out[5] * out[6] - out[3] * out[8],
                                 out[3] * out[7] - out[4] * out[6]};
        s.mirrored = cross[0] * out[9] + cross[1] * out[10] + cross[2] * out[11] < 0;
        return scales.emplace(face, s).first->second;
    };
    std::vector<int> number(nodes, 0);
    int next = 1;
    for (int group = 0; group < 2; ++group)
        for (size_t n = 0; n < nodes; ++n) {
            if (on_edge[n] != (group == 0)) continue;
            number[n] = next++;
            g->numbers[group].push_back(number[n]);
            const int c = first_corner[n];
            double x = 0, y = 0;
            if (c >= 0) {
                const Scale& s = scale_of(corner_face[static_cast<size_t>(c)]);
                x = (m.corner_params[2 * static_cast<size_t>(c)] - s.u0) * s.lu;
                y = (m.corner_params[2 * static_cast<size_t>(c) + 1] - s.v0) * s.lv;
                if (s.mirrored && g->keep_facet_turn) y = -y;
            }
            g->xy[group].insert(g->xy[group].end(), {x, y});
            ++g->count[group];
        }
    for (int corner : m.triangles) g->facets.push_back(number[static_cast<size_t>(m.corner_node[static_cast<size_t>(corner)])]);
    return 0;
}

void GPE_free(GPE_s* gpe) { delete gpe; }

namespace {

// The deck of one mapping, written whole.
void gpe_deck(const GPE_s& g) {
    std::string text = "/prep7\net,1,63\n";
    char line[160];
    for (int group = 0; group < 2; ++group)
        for (size_t i = 0; i < g.numbers[group].size(); ++i) {
            std::snprintf(line, sizeof line, "n,%d,%f,%f\n", g.numbers[group][i] + 1, g.xy[group][2 * i],
                          g.xy[group][2 * i + 1]);
            text += line;
        }
    for (size_t f = 0; f + 2 < g.facets.size(); f += 3) {
        std::snprintf(line, sizeof line, "e,%d,%d,%d,%d\n", g.facets[f] + 1, g.facets[f + 1] + 1, g.facets[f + 2] + 1,
                      g.facets[f + 2] + 1);
        text += line;
    }
    text += "eplo\n";
    FS_replace_file("ansysmesh.log", text);
}

// The failure text of one sheet body's test (empty: passed).
std::string gpe_check(const GPE_s& g) {
    const int count = g.count[0] + g.count[1];
    if (count == 0 || g.facets.empty()) return "No nodes found in gpe";
    std::unordered_map<int, const double*> table;
    table.reserve(static_cast<size_t>(count));
    for (int group = 0; group < 2; ++group)
        for (size_t i = 0; i < g.numbers[group].size(); ++i) table[g.numbers[group][i]] = &g.xy[group][2 * i];
    for (size_t f = 0; f + 2 < g.facets.size(); f += 3) {
        const double* p[3];
        for (int k = 0; k < 3; ++k) {
            auto it = table.find(g.facets[f + static_cast<size_t>(k)]);
            if (it == table.end()) return "node hashing error";
            p[k] = it->second;
            if (!p[k]) return "NULL facet vertices found";
        }
        const double a[2] = {p[1][0] - p[0][0], p[1][1] - p[0][1]};
        const double b[2] = {p[2][0] - p[0][0], p[2][1] - p[0][1]};
        const double cross = a[0] * b[1] - a[1] * b[0];
        if (a[0] * a[0] + a[1] * a[1] <= 1e-20 || b[0] * b[0] + b[1] * b[1] <= 1e-20 || cross * cross <= 1e-20 ||
            cross < 1e-10)
            return "inverted triangles generated";
    }
    return std::string();
}

}  // namespace

bool SF_GPE_test(FILE* log) {
    bool all = true;
    GPE_facets_t* faceted = nullptr;
    GPE_s* gpe = nullptr;
    try {
        for (tag_t body : OM_ask_part_objects_of_class(CONTEXT_ask_work_part(), TRX::SolidBody::ThisClassId())) {
            if (!ES_solid_is_a_sheet_body(body)) continue;
            if (log) {
                std::fprintf(log, "\tTesting Sheet Body %d", static_cast<int>(body));
                std::fflush(log);
            }
            std::string failure;
            if (GPE_facet_body(body, "ZY_SF_test_gpe", &faceted) != 0) failure = "faceting failure";
            static const GPE_facets_t empty{};
            gpe = GPE_create(nullptr, nullptr, nullptr, true, true, faceted ? faceted : &empty);
            gpe->keep_facet_turn = 1;
            const int built = GPE_build(gpe, 0, 10.0);
            gpe_deck(*gpe);
            if (built != 0 && failure.empty()) failure = "gpe build failed";
            if (failure.empty()) failure = gpe_check(*gpe);
            GPE_free(gpe);
            gpe = nullptr;
            GPE_delete_facets(faceted);
            faceted = nullptr;
            if (!failure.empty()) all = false;
            if (log) {
                if (failure.empty())
                    std::fprintf(log, " - Success\n");
                else
                    std::fprintf(log, " - Failure: %s\n", failure.c_str());
                std::fflush(log);
            }
        }
    } catch (...) {
        GPE_free(gpe);
        GPE_delete_facets(faceted);
        throw;
    }
    return all;
}
