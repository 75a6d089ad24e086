// Faceted models through the interface: the faceting parameters and their
// versions, a block faceted into 12 triangles with analytic planes and
// normals, neighbours and convexity, edges found by their points, a hole
// that makes the model concave, a cylinder's facets on its surface, face ids
// against the solid's faces, a model going out of date with its solid
// (also across save and open) and updated, disassociation, the storage
// variants of the topology data, single precision, smooth edges, the
// surface data of a faceted face, a walk after each kind of change (edits,
// deletes, undo, a part closed and opened), and refused input.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/facet/facet.h"
#include "part_fixture.h"
#include "topology.h"
#include "zy_assem.h"
#include "zy_curve.h"
#include "zy_facet.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_facet_test {

namespace {

ZY_FACET_parameters_s record(int version) {
    ZY_FACET_parameters_s p;
    std::memset(&p, 0, sizeof p);
    p.version = version;
    return p;
}

class FacetTest : public NewPartTest {
protected:
    zy_tag_t block(const char* l, const char* w, const char* h, zy_tag_t* feature = nullptr) {
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>(l), const_cast<char*>(w), const_cast<char*>(h)};
        zy_tag_t f = NULL_TAG, b = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, &b));
        if (feature) *feature = f;
        return b;
    }
    void hole(zy_tag_t body, double x, double y, const char* diameter) {
        double origin[3] = {x, y, -1}, dir[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, const_cast<char*>("100"),
                                             const_cast<char*>(diameter), dir, &f));
    }
    zy_tag_t facet(zy_tag_t body, const ZY_FACET_parameters_s* p = nullptr) {
        zy_tag_t m = NULL_TAG;
        EXPECT_EQ(0, ZY_FACET_facet_solid(body, p, &m));
        return m;
    }
    std::vector<int> facets(zy_tag_t model) {
        std::vector<int> out;
        int f = -1;
        while (ZY_FACET_cycle_facets(model, &f) == 0 && f != -1) out.push_back(f);
        return out;
    }
    std::vector<std::array<double, 3>> vertices(zy_tag_t model, int facet) {
        double v[8][3];
        int n = 0;
        EXPECT_EQ(0, ZY_FACET_ask_vertices_of_facet(model, facet, &n, v));
        std::vector<std::array<double, 3>> out;
        for (int k = 0; k < n; ++k) out.push_back({v[k][0], v[k][1], v[k][2]});
        return out;
    }
    // Distinct vertex points of the whole model.
    std::set<std::array<double, 3>> points(zy_tag_t model) {
        std::set<std::array<double, 3>> out;
        for (int f : facets(model))
            for (const auto& p : vertices(model, f)) out.insert(p);
        return out;
    }
};

// --- Parameters -------------------------------------------------------------------

TEST_F(FacetTest, SettingChecksTheVersionBeforeTheWorkPart) {
    struct Case {
        int version;
        bool part;
        int code;
    };
    ZY_FACET_parameters_s current = record(-2);
    ASSERT_EQ(0, ZY_FACET_ask_default_parameters(&current));
    ASSERT_EQ(0, ZY_PART_close_all());
    for (const Case& c : {Case{0, false, 1165021}, Case{1, false, 1165021}, Case{-3, false, 1165021},
                          Case{-1, false, 641050}, Case{-2, false, 641050}}) {
        ZY_FACET_parameters_s p = current;
        p.version = c.version;
        p.length_1 = 0.25;
        EXPECT_EQ(c.code, ZY_FACET_set_default_parameters(&p)) << c.version;
    }
    EXPECT_EQ(641050, ZY_FACET_ask_default_parameters(&current));
    EXPECT_EQ(fail_text(1165001), "Invalid model");
}

TEST_F(FacetTest, AskingAnswersOtherVersionsAsTheLatest) {
    ZY_FACET_parameters_s p = record(0);
    p.flag_7 = 9;
    ASSERT_EQ(0, ZY_FACET_ask_default_parameters(&p));
    EXPECT_EQ(-2, p.version);
    EXPECT_EQ(3, p.max_facet_verts);
    EXPECT_EQ(1000.0, p.length_3);
    EXPECT_EQ(1, p.flag_3);
    EXPECT_EQ(1, p.number_storage);
    EXPECT_EQ(1.0, p.direction[2]);
    EXPECT_EQ(0, p.flag_7);
    // Version -1 leaves flag_7 alone.
    ZY_FACET_parameters_s q = record(-1);
    q.flag_7 = 9;
    ASSERT_EQ(0, ZY_FACET_ask_default_parameters(&q));
    EXPECT_EQ(-1, q.version);
    EXPECT_EQ(9, q.flag_7);
}

TEST_F(FacetTest, FlagThreeIsKeptAsOneAndFlagFiveSetsTheStoredDataSwitch) {
    ZY_FACET_parameters_s p = record(-1);
    ASSERT_EQ(0, ZY_FACET_ask_default_parameters(&p));
    p.flag_3 = 7;
    p.flag_5 = 1;
    ASSERT_EQ(0, ZY_FACET_set_default_parameters(&p));
    ZY_FACET_parameters_s back = record(-1);
    ASSERT_EQ(0, ZY_FACET_ask_default_parameters(&back));
    EXPECT_EQ(1, back.flag_3);
    ZY_FACET_parameters_s latest = record(-2);
    ASSERT_EQ(0, ZY_FACET_ask_default_parameters(&latest));
    EXPECT_EQ(1, latest.flag_7);
    // Version -2 sets the switch from flag_7 alone.
    latest.flag_5 = 1;
    latest.flag_7 = 0;
    ASSERT_EQ(0, ZY_FACET_set_default_parameters(&latest));
    ASSERT_EQ(0, ZY_FACET_ask_default_parameters(&latest));
    EXPECT_EQ(0, latest.flag_7);
}

TEST_F(FacetTest, FacetingWantsFlagFiveOfOneWhereUpdatingTakesAnyNonZero) {
    double corner[3] = {0, 0, 0};
    char* edges[3] = {const_cast<char*>("1"), const_cast<char*>("2"), const_cast<char*>("3")};
    zy_tag_t f = NULL_TAG, body = NULL_TAG, model = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
    ZY_FACET_parameters_s p = record(-1);
    ASSERT_EQ(0, ZY_FACET_ask_default_parameters(&p));
    p.flag_5 = 2;
    ASSERT_EQ(0, ZY_FACET_facet_solid(body, &p, &model));
    ZY_FACET_parameters_s back = record(-2);
    ASSERT_EQ(0, ZY_FACET_ask_model_parameters(model, &back));
    EXPECT_EQ(0, back.flag_7);
    EXPECT_EQ(2, back.flag_5);
    ASSERT_EQ(0, ZY_FACET_update_model(model, &p));
    ASSERT_EQ(0, ZY_FACET_ask_model_parameters(model, &back));
    EXPECT_EQ(1, back.flag_7);
    // The older layout: no flag_5 (cleared), its twelve fields taken.
    ZY_FACET_old_parameters_s old = {};
    old.max_facet_verts = 3;
    old.length_3 = 0.5;
    old.flag_3 = 4;
    old.number_storage = 2;
    ASSERT_EQ(0, ZY_FACET_update_model(model, reinterpret_cast<const ZY_FACET_parameters_s*>(&old)));
    ASSERT_EQ(0, ZY_FACET_ask_model_parameters(model, &back));
    EXPECT_EQ(0.5, back.length_3);
    EXPECT_EQ(1, back.flag_3);
    EXPECT_EQ(2, back.number_storage);
    EXPECT_EQ(0, back.flag_5);
    int n = 0;
    ASSERT_EQ(0, ZY_FACET_ask_n_facets_in_model(model, &n));
    EXPECT_GT(n, 12);
}

TEST_F(FacetTest, LengthsRoundTripThroughAnInchPartAndAnglesAreNotScaled) {
    ASSERT_EQ(0, ZY_PART_close_all());
    zy_tag_t inch = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("inch.prt").c_str(), ZY_PART_ENGLISH, &inch));
    ZY_FACET_parameters_s p = record(-2);
    ASSERT_EQ(0, ZY_FACET_ask_default_parameters(&p));
    p.length_1 = 0.125;
    p.length_2 = 0.5;
    p.length_3 = 2;
    p.length_4 = 3;
    p.length_5 = 4;
    p.angle_1 = 0.3;
    p.angle_2 = 0.2;
    p.direction[0] = 0.6;
    p.direction[2] = 0.8;
    ASSERT_EQ(0, ZY_FACET_set_default_parameters(&p));
    ZY_FACET_parameters_s back = record(-2);
    ASSERT_EQ(0, ZY_FACET_ask_default_parameters(&back));
    for (auto m : {&ZY_FACET_parameters_s::length_1, &ZY_FACET_parameters_s::length_2,
                   &ZY_FACET_parameters_s::length_3, &ZY_FACET_parameters_s::length_4,
                   &ZY_FACET_parameters_s::length_5, &ZY_FACET_parameters_s::angle_1,
                   &ZY_FACET_parameters_s::angle_2})
        EXPECT_EQ(p.*m, back.*m);
    EXPECT_EQ(0.6, back.direction[0]);
    EXPECT_EQ(0.8, back.direction[2]);
}

TEST_F(FacetTest, NegativeOrNonFiniteTolerancesAreRefused) {
    ZY_FACET_parameters_s good = record(-2);
    ASSERT_EQ(0, ZY_FACET_ask_default_parameters(&good));
    const zy_tag_t body = block("10", "10", "10");
    const long blocks = HOST_TEST_live_blocks();
    for (double bad : {-0.1, std::nan(""), double(INFINITY)}) {
        for (double ZY_FACET_parameters_s::*m :
             {&ZY_FACET_parameters_s::length_1, &ZY_FACET_parameters_s::angle_2, &ZY_FACET_parameters_s::length_3}) {
            ZY_FACET_parameters_s p = good;
            p.*m = bad;
            EXPECT_EQ(875143, ZY_FACET_set_default_parameters(&p));
            zy_tag_t model = NULL_TAG;
            EXPECT_EQ(875143, ZY_FACET_facet_solid(body, &p, &model));
            EXPECT_EQ(NULL_TAG, model);
        }
    }
    ZY_FACET_parameters_s now = record(-2);
    ASSERT_EQ(0, ZY_FACET_ask_default_parameters(&now));
    EXPECT_EQ(0, std::memcmp(&now, &good, sizeof now));
    int n = 0;
    zy_tag_t* models = nullptr;
    ASSERT_EQ(0, ZY_FACET_ask_models_of_solid(body, &n, &models));
    EXPECT_EQ(0, n);
    ZY_free(models);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

// --- A block ----------------------------------------------------------------------

TEST_F(FacetTest, ABlockIsTwelveTrianglesOnEightVertices) {
    const zy_tag_t model = facet(block("10", "20", "30"));
    ASSERT_NE(NULL_TAG, model);
    int type = 0, subtype = -1;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(model, &type, &subtype));
    EXPECT_EQ(139, type);
    int n = 0;
    ASSERT_EQ(0, ZY_FACET_ask_n_facets_in_model(model, &n));
    EXPECT_EQ(12, n);
    EXPECT_EQ(12u, facets(model).size());
    ASSERT_EQ(0, ZY_FACET_ask_max_facet_verts(model, &n));
    EXPECT_EQ(3, n);
    EXPECT_EQ(8u, points(model).size());
    for (const auto& p : points(model))
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(p[k] == 0 || p[k] == (k == 0 ? 10 : k == 1 ? 20 : 30)) << p[k];
    uint8_t convex = 0;
    ASSERT_EQ(0, ZY_FACET_is_model_convex(model, &convex));
    EXPECT_TRUE(convex);
    for (int f : facets(model)) {
        // The plane holds the facet's vertices; its normal, the vertex
        // normals, points out along an axis.
        double normal[3], d = 0, normals[3][3];
        ASSERT_EQ(0, ZY_FACET_ask_plane_equation(model, f, normal, &d));
        ASSERT_EQ(0, ZY_FACET_ask_normals_of_facet(model, f, &n, normals));
        ASSERT_EQ(3, n);
        int axes = 0;
        for (int k = 0; k < 3; ++k) {
            axes += std::fabs(std::fabs(normal[k]) - 1) < 1e-12;
            for (int v = 0; v < 3; ++v) EXPECT_NEAR(normal[k], normals[v][k], 1e-12);
        }
        EXPECT_EQ(1, axes);
        const auto vs = vertices(model, f);
        for (const auto& p : vs) EXPECT_NEAR(0, normal[0] * p[0] + normal[1] * p[1] + normal[2] * p[2] + d, 1e-9);
        const double centre[3] = {5, 10, 15};
        EXPECT_GT(normal[0] * (vs[0][0] - centre[0]) + normal[1] * (vs[0][1] - centre[1]) +
                      normal[2] * (vs[0][2] - centre[2]),
                  0);
        uint8_t fc = 0;
        ASSERT_EQ(0, ZY_FACET_is_facet_convex(model, f, &fc));
        EXPECT_TRUE(fc);
        // Every edge has its neighbour, which has the edge the other way round.
        for (int e = 0; e < 3; ++e) {
            int adjacent = -1, back = -1, convexity = 9;
            ASSERT_EQ(0, ZY_FACET_ask_adjacent_facet(model, f, e, &adjacent, &back));
            ASSERT_GE(adjacent, 0);
            const auto other = vertices(model, adjacent);
            EXPECT_EQ(vs[e], other[(back + 1) % 3]);
            EXPECT_EQ(vs[(e + 1) % 3], other[back]);
            ASSERT_EQ(0, ZY_FACET_ask_edge_convexity(model, f, e, &convexity));
            EXPECT_GE(convexity, 0);
            ASSERT_EQ(0, ZY_FACET_ask_vertex_convexity(model, f, e, &convexity));
            EXPECT_EQ(1, convexity);
        }
    }
}

TEST_F(FacetTest, AnEdgeIsFoundByItsPointsEitherWay) {
    const zy_tag_t model = facet(block("10", "20", "30"));
    const auto vs = vertices(model, 0);
    int sense = -1, edge = -1;
    for (int k = 0; k < 3; ++k) {
        const auto& a = vs[k];
        const auto& b = vs[(k + 1) % 3];
        ASSERT_EQ(0, ZY_FACET_find_edge_in_facet(model, 0, a.data(), b.data(), &sense, &edge));
        EXPECT_EQ(0, sense);
        EXPECT_EQ(k, edge);
        ASSERT_EQ(0, ZY_FACET_find_edge_in_facet(model, 0, b.data(), a.data(), &sense, &edge));
        EXPECT_EQ(1, sense);
        EXPECT_EQ(k, edge);
    }
    sense = edge = 7;
    const double far[3] = {100, 100, 100};
    EXPECT_EQ(1165008, ZY_FACET_find_edge_in_facet(model, 0, vs[0].data(), vs[0].data(), &sense, &edge));
    EXPECT_EQ(1165008, ZY_FACET_find_edge_in_facet(model, 0, vs[0].data(), far, &sense, &edge));
    EXPECT_EQ(7, sense);
    EXPECT_EQ(7, edge);
}

TEST_F(FacetTest, AHoleMakesTheModelConcave) {
    const zy_tag_t body = block("40", "40", "10");
    hole(body, 20, 20, "10");
    const zy_tag_t model = facet(body);
    uint8_t convex = 1;
    ASSERT_EQ(0, ZY_FACET_is_model_convex(model, &convex));
    EXPECT_FALSE(convex);
    int concave = 0;
    for (int f : facets(model))
        for (int e = 0; e < 3; ++e) {
            int c = 0;
            ASSERT_EQ(0, ZY_FACET_ask_edge_convexity(model, f, e, &c));
            concave += c < 0;
        }
    EXPECT_GT(concave, 0);
}

// --- A cylinder -------------------------------------------------------------------

TEST_F(FacetTest, ACylindersFacetsLieOnItAndFinerIsMore) {
    double origin[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
    zy_tag_t f = NULL_TAG, body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>("30"),
                                         const_cast<char*>("20"), dir, &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
    int counts[2] = {0, 0};
    const double tolerances[2] = {0.2, 0.02};
    for (int i = 0; i < 2; ++i) {
        ZY_FACET_parameters_s p = record(-2);
        ASSERT_EQ(0, ZY_FACET_ask_default_parameters(&p));
        p.length_1 = p.length_2 = tolerances[i];
        const zy_tag_t model = facet(body, &p);
        ASSERT_EQ(0, ZY_FACET_ask_n_facets_in_model(model, &counts[i]));
        for (const auto& q : points(model)) {
            const double r = std::hypot(q[0], q[1]);
            EXPECT_TRUE(std::fabs(r - 10) < 1e-7 || ((std::fabs(q[2]) < 1e-9 || std::fabs(q[2] - 30) < 1e-9) && r <= 10 + 1e-7));
        }
        // A side facet's centroid is inside the cylinder by no more than
        // the chord tolerance.
        for (int fc : facets(model)) {
            const auto v = vertices(model, fc);
            double c[3] = {0, 0, 0};
            for (const auto& q : v)
                for (int k = 0; k < 3; ++k) c[k] += q[k] / 3;
            if (std::fabs(v[0][2] - v[1][2]) < 1e-9 && std::fabs(v[1][2] - v[2][2]) < 1e-9) continue;  // an end
            EXPECT_LE(10 - std::hypot(c[0], c[1]), tolerances[i] + 1e-9);
        }
    }
    EXPECT_GT(counts[1], counts[0]);
}

// --- Faces ------------------------------------------------------------------------

TEST_F(FacetTest, FaceIdsAreTheSolidsFacesAndAddUp) {
    const zy_tag_t body = block("40", "40", "10");
    hole(body, 20, 20, "10");
    const zy_tag_t model = facet(body);
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_faces(body, &l));
    const std::vector<zy_tag_t> faces = take_list(l);
    int n = 0, total = 0, all = 0;
    ASSERT_EQ(0, ZY_FACET_ask_num_faces(model, &n));
    ASSERT_EQ(int(faces.size()), n);
    ASSERT_EQ(0, ZY_FACET_ask_n_facets_in_model(model, &all));
    std::set<zy_tag_t> seen;
    for (int id = 0; id < n; ++id) {
        zy_tag_t face = NULL_TAG;
        int back = -1, count = 0;
        ASSERT_EQ(0, ZY_FACET_ask_solid_face_of_face_id(model, id, &face));
        ASSERT_EQ(0, ZY_FACET_ask_face_id_of_solid_face(model, face, &back));
        EXPECT_EQ(id, back);
        seen.insert(face);
        ASSERT_EQ(0, ZY_FACET_ask_num_facets_in_face(model, id, &count));
        EXPECT_GT(count, 0);
        total += count;
        // The face's cycle gives its facets, each of that face.
        int f = -1, walked = 0;
        while (ZY_FACET_cycle_facets_in_face(model, id, &f) == 0 && f != -1) {
            int fid = -1;
            zy_tag_t sf = NULL_TAG;
            ASSERT_EQ(0, ZY_FACET_ask_face_id_of_facet(model, f, &fid));
            EXPECT_EQ(id, fid);
            ASSERT_EQ(0, ZY_FACET_ask_solid_face_of_facet(model, f, &sf));
            EXPECT_EQ(face, sf);
            ++walked;
        }
        EXPECT_EQ(count, walked);
    }
    EXPECT_EQ(faces.size(), seen.size());
    EXPECT_EQ(all, total);
    int id = 0;
    zy_tag_t face = NULL_TAG;
    EXPECT_EQ(1165030, ZY_FACET_ask_num_facets_in_face(model, n, &id));
    EXPECT_EQ(1165030, ZY_FACET_ask_solid_face_of_face_id(model, -1, &face));
}

// --- Keeping up with the solid ----------------------------------------------------

TEST_F(FacetTest, AnEditedBlockMakesTheModelOutOfDateUntilUpdated) {
    zy_tag_t feature = NULL_TAG;
    const zy_tag_t body = block("len=10", "20", "30", &feature);
    const zy_tag_t model = facet(body);
    uint8_t up = 0;
    ASSERT_EQ(0, ZY_FACET_is_model_up_to_date(model, &up));
    EXPECT_TRUE(up);
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=50"));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_FACET_is_model_up_to_date(model, &up));
    EXPECT_FALSE(up);
    double x = 0;
    for (const auto& p : points(model)) x = std::max(x, p[0]);
    EXPECT_EQ(10, x);
    ASSERT_EQ(0, ZY_FACET_update_model(model, nullptr));
    ASSERT_EQ(0, ZY_FACET_is_model_up_to_date(model, &up));
    EXPECT_TRUE(up);
    x = 0;
    for (const auto& p : points(model)) x = std::max(x, p[0]);
    EXPECT_EQ(50, x);
    // The solid and its models.
    zy_tag_t solid = NULL_TAG;
    ASSERT_EQ(0, ZY_FACET_ask_solid_of_model(model, &solid));
    EXPECT_EQ(body, solid);
    ASSERT_EQ(0, ZY_FACET_ask_available_solid(model, &solid));
    EXPECT_EQ(body, solid);
    int n = 0;
    zy_tag_t* models = nullptr;
    ASSERT_EQ(0, ZY_FACET_ask_models_of_solid(body, &n, &models));
    ASSERT_EQ(1, n);
    EXPECT_EQ(model, models[0]);
    ZY_free(models);
}

// Each face tag held before an edit still answers its own face after the
// edit and the re-faceting: its face id's facets lie in that face's plane.
TEST_F(FacetTest, EachHeldFaceKeepsItsFacetsAcrossAnEditAndUpdate) {
    zy_tag_t feature = NULL_TAG;
    const zy_tag_t body = block("len=10", "20", "30", &feature);
    const zy_tag_t model = facet(body);
    int n = 0;
    ASSERT_EQ(0, ZY_FACET_ask_num_faces(model, &n));
    struct Held {
        zy_tag_t face;
        double normal[3];
    };
    std::vector<Held> held;
    for (int id = 0; id < n; ++id) {
        Held h{};
        ASSERT_EQ(0, ZY_FACET_ask_solid_face_of_face_id(model, id, &h.face));
        int type = 0, sense = 0;
        double point[3], box[6], r = 0, r2 = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_data(h.face, &type, point, h.normal, box, &r, &r2, &sense));
        if (sense == -1)
            for (double& c : h.normal) c = -c;
        held.push_back(h);
    }
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=50"));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_FACET_update_model(model, nullptr));
    for (const Held& h : held) {
        int type = 0, sense = 0, id = -1;
        double point[3], dir[3], box[6], r = 0, r2 = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_data(h.face, &type, point, dir, box, &r, &r2, &sense));
        if (sense == -1)
            for (double& c : dir) c = -c;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(h.normal[k], dir[k], 1e-9);
        ASSERT_EQ(0, ZY_FACET_ask_face_id_of_solid_face(model, h.face, &id));
        int f = -1, walked = 0;
        while (ZY_FACET_cycle_facets_in_face(model, id, &f) == 0 && f != -1) {
            double normal[3], d = 0;
            ASSERT_EQ(0, ZY_FACET_ask_plane_equation(model, f, normal, &d));
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(h.normal[k], normal[k], 1e-9);
            ++walked;
        }
        EXPECT_GT(walked, 0);
    }
}

TEST_F(FacetTest, OutOfDateAndEveryFacetSurviveSaveAndOpen) {
    zy_tag_t feature = NULL_TAG;
    const zy_tag_t body = block("len=10", "20", "30", &feature);
    ZY_FACET_parameters_s p = record(-2);
    ASSERT_EQ(0, ZY_FACET_ask_default_parameters(&p));
    p.length_3 = 7;
    p.flag_6 = 1;
    const zy_tag_t fresh = facet(body, &p);
    facet(body);  // a second model, left as it is
    ASSERT_EQ(0, ZY_FACET_hide_smooth_edges(fresh, 0.1));
    // The stale one goes out of date, the fresh one is faceted again.
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=12"));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_FACET_update_model(fresh, nullptr));
    std::vector<std::vector<std::array<double, 3>>> before;
    for (int f : facets(fresh)) before.push_back(vertices(fresh, f));
    ASSERT_GT(before.size(), 12u);
    const zy_tag_t part = reopen();
    ASSERT_NE(NULL_TAG, part);
    std::vector<zy_tag_t> models;
    for (zy_tag_t t = NULL_TAG; ZY_OBJ_cycle_objs_in_part(part, 139, &t) == 0 && t != NULL_TAG;) models.push_back(t);
    ASSERT_EQ(2u, models.size());
    uint8_t up[2] = {9, 9};
    for (int i = 0; i < 2; ++i) ASSERT_EQ(0, ZY_FACET_is_model_up_to_date(models[i], &up[i]));
    // Created in this order: fresh, then stale.
    EXPECT_TRUE(up[0]);
    EXPECT_FALSE(up[1]);
    std::vector<std::vector<std::array<double, 3>>> after;
    for (int f : facets(models[0])) after.push_back(vertices(models[0], f));
    EXPECT_EQ(before, after);
    ZY_FACET_parameters_s back = record(-2);
    ASSERT_EQ(0, ZY_FACET_ask_model_parameters(models[0], &back));
    EXPECT_EQ(7, back.length_3);
    EXPECT_EQ(1, back.flag_6);
    zy_tag_t solid = NULL_TAG;
    ASSERT_EQ(0, ZY_FACET_ask_solid_of_model(models[0], &solid));
    EXPECT_NE(NULL_TAG, solid);
    // The smooth edges are still hidden.
    const FACET_model_data& d = FACET_ask_data(models[0]);
    int hidden = 0;
    for (uint32_t i = 0; i < d.entry_normal.size(); ++i) hidden += (d.topology->Entry(i) & d.topology->HiddenFlag()) != 0;
    EXPECT_GT(hidden, 0);
}

TEST_F(FacetTest, DisassociatingCutsTheSolidUnderItsUndoMark) {
    const zy_tag_t body = block("10", "20", "30");
    const zy_tag_t model = facet(body);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_FACET_disassoc_from_solid(model));
    zy_tag_t solid = 1;
    ASSERT_EQ(0, ZY_FACET_ask_solid_of_model(model, &solid));
    EXPECT_EQ(NULL_TAG, solid);
    ASSERT_EQ(0, ZY_FACET_ask_available_solid(model, &solid));
    EXPECT_EQ(NULL_TAG, solid);
    zy_tag_t face = NULL_TAG;
    ASSERT_EQ(0, ZY_FACET_ask_solid_face_of_facet(model, 0, &face));
    EXPECT_EQ(NULL_TAG, face);
    uint8_t up = 0;
    ASSERT_EQ(0, ZY_FACET_is_model_up_to_date(model, &up));
    EXPECT_TRUE(up);
    EXPECT_EQ(875288, ZY_FACET_update_model(model, nullptr));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_FACET_ask_solid_of_model(model, &solid));
    EXPECT_EQ(body, solid);
}

// --- Storage ----------------------------------------------------------------------

TEST_F(FacetTest, TopologyDataVariantsAtTheirBoundaries) {
    struct Case {
        int facets;        // triangles
        int vertex_count;  // vertices
        uint32_t mask;
        bool segmented;
    };
    const int short_max = int(FACET_kShortEntries / 3);
    const int int_max = int(FACET_kSegmentedEntries / 3);
    for (const Case& c : {Case{1, 3, 0x3FFF, false}, Case{short_max, int(FACET_kShortVertices), 0x3FFF, false},
                          Case{short_max, int(FACET_kShortVertices) + 1, 0x3FFFFFFF, false},
                          Case{short_max + 1, 3, 0x3FFFFFFF, false}, Case{int_max, 100000, 0x3FFFFFFF, false},
                          Case{int_max + 1, 100000, 0x3FFFFFFF, true}}) {
        std::vector<int> counts(size_t(c.facets), 3), vs;
        for (int f = 0; f < c.facets; ++f)
            for (int k = 0; k < 3; ++k) vs.push_back((3 * f + k) % c.vertex_count);
        vs.back() = c.vertex_count - 1;
        auto t = FACET_make_topology_data(counts, vs, c.vertex_count);
        ASSERT_EQ(c.facets, t->SlotCount());
        EXPECT_EQ(c.mask, t->IndexMask()) << c.facets;
        // Every slot at the block and variant boundaries reads back.
        for (int f : {0, c.facets / 2, c.facets - 1, int(FACET_topology_data::kSegment / 3),
                      int(FACET_topology_data::kSegment / 3) + 1}) {
            if (f >= c.facets) continue;
            EXPECT_EQ(uint32_t(3 * f + 3), t->End(f) & FACET_topology_data::kEndMask);
            ASSERT_EQ(3, t->VertexCount(f));
            for (int k = 0; k < 3; ++k) EXPECT_EQ(vs[size_t(3 * f + k)], t->VertexAt(f, k)) << f;
        }
        EXPECT_EQ(c.segmented, t->Storage() == FACET_storage_sgmnt) << c.facets;
    }
}

TEST_F(FacetTest, SinglePrecisionReadsBackFloatRoundedCoordinates) {
    double origin[3] = {0.1, 0.2, 0.3}, dir[3] = {0, 0, 1};
    zy_tag_t f = NULL_TAG, body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>("3.3"),
                                         const_cast<char*>("2.7"), dir, &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
    ZY_FACET_parameters_s p = record(-2);
    ASSERT_EQ(0, ZY_FACET_ask_default_parameters(&p));
    p.number_storage = 2;
    const zy_tag_t single = facet(body, &p);
    p.number_storage = 1;
    const zy_tag_t full = facet(body, &p);
    bool any_differs = false;
    for (int fc : facets(single)) {
        const auto a = vertices(single, fc), b = vertices(full, fc);
        for (size_t k = 0; k < a.size(); ++k)
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(double(float(b[k][i])), a[k][i]);
                any_differs |= a[k][i] != b[k][i];
            }
    }
    EXPECT_TRUE(any_differs);
    // An edge is found by its float-rounded points.
    const auto v = vertices(single, 0);
    int sense = -1, edge = -1;
    EXPECT_EQ(0, ZY_FACET_find_edge_in_facet(single, 0, v[1].data(), v[2].data(), &sense, &edge));
    EXPECT_EQ(1, edge);
}

TEST_F(FacetTest, ALargeModelUsesIntStorageAndKeepsItsNeighbours) {
    double origin[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
    zy_tag_t f = NULL_TAG, body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>("10"),
                                         const_cast<char*>("20"), dir, &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
    ZY_FACET_parameters_s p = record(-2);
    ASSERT_EQ(0, ZY_FACET_ask_default_parameters(&p));
    p.length_3 = 0.6;
    const zy_tag_t model = facet(body, &p);
    const FACET_model_data& d = FACET_ask_data(model);
    ASSERT_GT(d.vertices.size() / 3, size_t(FACET_kShortVertices));
    EXPECT_EQ(0x3FFFFFFFu, d.topology->IndexMask());
    uint8_t convex = 0;
    ASSERT_EQ(0, ZY_FACET_is_model_convex(model, &convex));
    EXPECT_TRUE(convex);
    int n = 0, last = -1;
    ASSERT_EQ(0, ZY_FACET_ask_n_facets_in_model(model, &n));
    for (int fc = -1; ZY_FACET_cycle_facets(model, &fc) == 0 && fc != -1;) last = fc;
    EXPECT_EQ(n - 1, last);
    int adjacent = -1, back = -1;
    ASSERT_EQ(0, ZY_FACET_ask_adjacent_facet(model, last, 2, &adjacent, &back));
    EXPECT_GE(adjacent, 0);
    EXPECT_EQ(1165002, ZY_FACET_ask_adjacent_facet(model, n, 0, &adjacent, &back));
}

// --- Faceted faces and refused input ---------------------------------------------

TEST_F(FacetTest, SurfaceDataOfAFacetedFace) {
    const zy_tag_t body = block("40", "40", "10");
    hole(body, 20, 20, "10");
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_faces(body, &l));
    for (zy_tag_t face : take_list(l)) {
        const zy_tag_t held = HOST_TEST_make_faceted_face(face);
        int type = 0, t2 = 0, norm = 0;
        double p[3], d[3], box[6], r = 0, r2 = 0, p2[3], d2[3], box2[6], q = 0, q2 = 0;
        uint8_t flag = 9;
        ASSERT_EQ(0, ZY_FACET_ask_surface_data_for_face(held, &type, p, d, box, &r, &r2, &flag));
        ASSERT_EQ(0, ZY_MODL_ask_face_data(face, &t2, p2, d2, box2, &q, &q2, &norm));
        EXPECT_EQ(t2, type);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(p2[k], p[k]);
            EXPECT_EQ(d2[k], d[k]);
        }
        for (int k = 0; k < 6; ++k) EXPECT_EQ(box2[k], box[k]);
        EXPECT_EQ(q, r);
        EXPECT_EQ(norm == 1, flag == 1);
    }
    // One that holds no face: type 10, nothing else written.
    const zy_tag_t empty = HOST_TEST_make_faceted_face(0, part_);
    int type = 0;
    double p[3] = {7, 7, 7}, d[3], box[6], r = 7, r2 = 7;
    uint8_t flag = 9;
    ASSERT_EQ(0, ZY_FACET_ask_surface_data_for_face(empty, &type, p, d, box, &r, &r2, &flag));
    EXPECT_EQ(10, type);
    EXPECT_EQ(7, p[0]);
    EXPECT_EQ(9, flag);
    // Check T refuses the subtype, check B does not look at it.
    double normal[3], off = 0;
    int n = 0;
    EXPECT_EQ(1165032, ZY_FACET_ask_plane_equation(empty, 0, normal, &off));
    EXPECT_EQ(1165002, ZY_FACET_ask_num_verts_in_facet(empty, 0, &n));
    EXPECT_EQ(1105004, ZY_FACET_ask_surface_data_for_face(facet(body), &type, p, d, box, &r, &r2, &flag));
}

// --- A walk after changes ---------------------------------------------------------

// A walk keeps the model it found from call to call.  After each change the
// walk answers the model as it is now, or the code of a model that is gone,
// never what it found before: each row walks the block's model (12 facets,
// x from 0 to 10), makes its change and walks again.
TEST_F(FacetTest, AWalkAfterAChangeAnswersTheModelAsItIsNow) {
    struct Walk {
        int code = 0;  // the first failure of the walk
        int facets = 0;
        double low = HUGE_VAL, high = -HUGE_VAL;  // of the vertices' x
        bool operator==(const Walk& o) const {
            return code == o.code && facets == o.facets && (code != 0 || (low == o.low && high == o.high));
        }
    };
    const auto walk = [](zy_tag_t model) {
        Walk w;
        double v[8][3];
        int n = 0, f = -1;
        while ((w.code = ZY_FACET_cycle_facets(model, &f)) == 0 && f != -1) {
            if ((w.code = ZY_FACET_ask_vertices_of_facet(model, f, &n, v)) != 0) return w;
            ++w.facets;
            for (int k = 0; k < n; ++k) w.low = std::min(w.low, v[k][0]), w.high = std::max(w.high, v[k][0]);
        }
        return w;
    };
    // Closes every part, unsaved, and opens the saved one again.
    const std::string saved = path("walk.prt");
    const auto open_again = [saved]() {
        EXPECT_EQ(0, ZY_PART_close_all());
        ZY_PART_load_status_s ls{};
        zy_tag_t p = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_open(saved.c_str(), &p, &ls));
        for (int i = 0; i < ls.n_parts; ++i) ZY_free(ls.file_names[i]);
        ZY_free(ls.file_names);
        ZY_free(ls.statuses);
        return p;
    };
    const Walk gone{1165001, 0, 0, 0};
    struct Row {
        const char* change;
        // Makes the change (walking in between where the row says) and
        // gives the tag to walk now.
        std::function<zy_tag_t(zy_tag_t model, ZY_UNDO_mark_t made)> make;
        Walk expected;
    };
    const Row rows[] = {
        {"the solid edited, the model updated",
         [](zy_tag_t m, ZY_UNDO_mark_t) {
             EXPECT_EQ(0, ZY_MODL_edit_exp("len=50"));
             EXPECT_EQ(0, ZY_MODL_update());
             EXPECT_EQ(0, ZY_FACET_update_model(m, nullptr));
             return m;
         },
         {0, 12, 0, 50}},
        {"faceted again finer",
         [](zy_tag_t m, ZY_UNDO_mark_t) {
             ZY_FACET_parameters_s p = record(-2);
             EXPECT_EQ(0, ZY_FACET_ask_default_parameters(&p));
             p.length_3 = 4;
             EXPECT_EQ(0, ZY_FACET_update_model(m, &p));
             return m;
         },
         {0, 960, 0, 10}},
        {"a vertex moved",
         [](zy_tag_t m, ZY_UNDO_mark_t) {
             int f = -1;
             EXPECT_EQ(0, ZY_FACET_cycle_facets(m, &f));
             const double to[3] = {-5, 0, 0};
             EXPECT_EQ(0, ZY_FACET_set_vertex_of_facet(m, f, 0, to));
             return m;
         },
         {0, 12, -5, 10}},
        {"a facet deleted",
         [](zy_tag_t m, ZY_UNDO_mark_t) {
             EXPECT_EQ(0, ZY_FACET_del_facet_from_model(m, 0));
             double v[3][3];
             int n = 0;
             EXPECT_EQ(1165002, ZY_FACET_ask_vertices_of_facet(m, 0, &n, v));
             return m;
         },
         {0, 11, 0, 10}},
        {"every facet deleted",
         [](zy_tag_t m, ZY_UNDO_mark_t) {
             EXPECT_EQ(0, ZY_FACET_delete_all_facets_from_model(m));
             return m;
         },
         {0, 0, HUGE_VAL, -HUGE_VAL}},
        {"the model deleted",
         [](zy_tag_t m, ZY_UNDO_mark_t) {
             EXPECT_EQ(0, ZY_OBJ_delete_object(m));
             return m;
         },
         gone},
        {"its creation undone",
         [](zy_tag_t m, ZY_UNDO_mark_t made) {
             EXPECT_EQ(0, ZY_UNDO_undo_to_mark(made, nullptr));
             return m;
         },
         gone},
        {"deleted, walked, the delete undone",
         [walk](zy_tag_t m, ZY_UNDO_mark_t) {
             ZY_UNDO_mark_t mark = 0;
             EXPECT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "delete", &mark));
             EXPECT_EQ(0, ZY_OBJ_delete_object(m));
             EXPECT_EQ(1165001, walk(m).code);
             EXPECT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
             return m;
         },
         {0, 12, 0, 10}},
        {"a vertex moved, walked, the move undone",
         [walk](zy_tag_t m, ZY_UNDO_mark_t) {
             ZY_UNDO_mark_t mark = 0;
             EXPECT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "move", &mark));
             const double to[3] = {30, 0, 0};
             EXPECT_EQ(0, ZY_FACET_set_vertex_of_facet(m, 0, 0, to));
             EXPECT_EQ(30, walk(m).high);
             EXPECT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
             return m;
         },
         {0, 12, 0, 10}},
        {"its part closed",
         [](zy_tag_t m, ZY_UNDO_mark_t) {
             EXPECT_EQ(0, ZY_PART_close_all());
             return m;
         },
         gone},
        {"its part closed and opened: the old tag",
         [open_again](zy_tag_t m, ZY_UNDO_mark_t) {
             EXPECT_NE(NULL_TAG, open_again());
             return m;
         },
         gone},
        {"emptied, walked, closed unsaved and opened: the model read back",
         [walk, open_again](zy_tag_t m, ZY_UNDO_mark_t) {
             EXPECT_EQ(0, ZY_FACET_delete_all_facets_from_model(m));
             EXPECT_EQ(0, walk(m).facets);
             const zy_tag_t part = open_again();
             std::vector<zy_tag_t> models;
             for (zy_tag_t t = NULL_TAG; ZY_OBJ_cycle_objs_in_part(part, 139, &t) == 0 && t != NULL_TAG;)
                 models.push_back(t);
             EXPECT_EQ(1u, models.size());
             return models.empty() ? NULL_TAG : models[0];
         },
         {0, 12, 0, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        ZY_PART_close_all();
        zy_tag_t part = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path(std::string("walk_") + std::to_string(&row - rows) + ".prt").c_str(),
                                 ZY_PART_METRIC, &part));
        part_ = part;
        const zy_tag_t body = block("len=10", "20", "30");
        ZY_UNDO_mark_t made = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "facets", &made));
        const zy_tag_t model = facet(body);
        ASSERT_EQ(0, ZY_PART_save_as(path("walk.prt").c_str()));
        const Walk first = walk(model);
        ASSERT_EQ((Walk{0, 12, 0, 10}), first);
        const zy_tag_t now = row.make(model, made);
        const Walk w = walk(now);
        EXPECT_EQ(row.expected.code, w.code);
        EXPECT_EQ(row.expected.facets, w.facets);
        if (row.expected.code == 0) {
            EXPECT_EQ(row.expected.low, w.low);
            EXPECT_EQ(row.expected.high, w.high);
        }
    }
}

// A walk through an occurrence of a model answers its prototype's facets;
// once its component is removed the same tag names nothing, and the
// prototype still answers.
TEST_F(FacetTest, AWalkThroughAnOccurrenceEndsWithItsComponent) {
    const auto count = [](zy_tag_t model) {
        int n = 0, f = -1, code = 0;
        while ((code = ZY_FACET_cycle_facets(model, &f)) == 0 && f != -1) ++n;
        return code ? -code : n;
    };
    zy_tag_t comp = NULL_TAG, top = NULL_TAG, inst = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("comp.prt").c_str(), ZY_PART_METRIC, &comp));
    const zy_tag_t model = facet(block("10", "20", "30"));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top));
    const double origin[3] = {0, 0, 0}, axes[6] = {1, 0, 0, 0, 1, 0};
    ZY_PART_load_status_s ls{};
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top, path("comp.prt").c_str(), "", "comp", origin, axes, 1, &inst, &ls));
    for (int i = 0; i < ls.n_parts; ++i) ZY_free(ls.file_names[i]);
    ZY_free(ls.file_names);
    ZY_free(ls.statuses);
    const zy_tag_t occ = ZY_ASSEM_find_occurrence(ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top), inst), model);
    ASSERT_NE(NULL_TAG, occ);
    EXPECT_EQ(12, count(occ));
    double v[3][3];
    int n = 0;
    ASSERT_EQ(0, ZY_FACET_ask_vertices_of_facet(occ, 0, &n, v));
    ASSERT_EQ(0, ZY_ASSEM_remove_instance(inst));
    EXPECT_EQ(-1165001, count(occ));
    EXPECT_EQ(1165001, ZY_FACET_ask_vertices_of_facet(occ, 0, &n, v));
    EXPECT_EQ(12, count(model));
    HOST_TEST_reset_assemblies();
}

TEST_F(FacetTest, BadIdsAndTagsGetTheirCodes) {
    const zy_tag_t body = block("10", "20", "30");
    const zy_tag_t model = facet(body);
    const zy_tag_t other = block("5", "5", "5");
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_faces(other, &l));
    const std::vector<zy_tag_t> other_faces = take_list(l);
    ZY_CURVE_line_t line = {{0, 0, 0}, {1, 0, 0}};
    zy_tag_t curve = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&line, &curve));
    HOST_TEST_empty_facet_slot(model, 5);
    const long blocks = HOST_TEST_live_blocks();
    int n = 0, out = 0, a = 0, b = 0;
    double v[3][3], pl[3], d = 0;
    zy_tag_t t = NULL_TAG;
    struct Case {
        const char* what;
        int code;
        int got;
    };
    const Case cases[] = {
        {"not a model", 1165001, ZY_FACET_ask_n_facets_in_model(body, &n)},
        {"not a model, check B", 1165001, ZY_FACET_ask_vertices_of_facet(curve, 0, &n, v)},
        {"not a model, check T", 1165001, ZY_FACET_ask_params_of_facet(body, 0, &n, v)},
        {"facet = slot count", 1165002, ZY_FACET_ask_vertices_of_facet(model, 12, &n, v)},
        {"negative facet", 1165002, ZY_FACET_ask_normals_of_facet(model, -1, &n, v)},
        {"empty slot, check B", 1165002, ZY_FACET_ask_num_verts_in_facet(model, 5, &n)},
        {"empty slot, check T", 1165002, ZY_FACET_ask_plane_equation(model, 5, pl, &d)},
        {"vertex = count", 1165003, ZY_FACET_ask_vertex_convexity(model, 0, 3, &out)},
        {"negative vertex", 1165003, ZY_FACET_ask_vertex_convexity(model, 0, -1, &out)},
        {"edge = count", 1165004, ZY_FACET_ask_edge_convexity(model, 0, 3, &out)},
        {"edge = count, adjacent", 1165004, ZY_FACET_ask_adjacent_facet(model, 0, 3, &a, &b)},
        {"face id = count", 1165030, ZY_FACET_ask_num_facets_in_face(model, 6, &out)},
        {"negative face id", 1165030, ZY_FACET_cycle_facets_in_face(model, -2, &out)},
        {"face of another solid", 1165031, ZY_FACET_ask_face_id_of_solid_face(model, other_faces[0], &out)},
        {"not a face", 1165031, ZY_FACET_ask_face_id_of_solid_face(model, body, &out)},
        {"a curve to facet", 875032, ZY_FACET_facet_solid(curve, nullptr, &t)},
        {"a dead tag to facet", 3525001, ZY_FACET_facet_solid(model + 100000, nullptr, &t)},
        {"smooth angle negative", 875143, ZY_FACET_hide_smooth_edges(model, -1)},
        {"smooth angle of no model", 1165001, ZY_FACET_hide_smooth_edges(body, 0.1)},
        {"update no model", 1165001, ZY_FACET_update_model(body, nullptr)},
        {"null out", 1105005, ZY_FACET_ask_n_facets_in_model(model, nullptr)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, c.got) << c.what;
    EXPECT_EQ(NULL_TAG, t);
    int cycled = 0;
    for (int f = -1; ZY_FACET_cycle_facets(model, &f) == 0 && f != -1;) cycled += f == 5 ? 100 : 1;
    EXPECT_EQ(11, cycled);
    ASSERT_EQ(0, ZY_FACET_ask_n_facets_in_model(model, &n));
    EXPECT_EQ(11, n);
    int facet = 100;
    ASSERT_EQ(0, ZY_FACET_cycle_facets(model, &facet));
    EXPECT_EQ(-1, facet);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

}  // namespace
}  // namespace zyt_facet_test
