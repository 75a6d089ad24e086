// Simplify and imprint features: a plate with two holes simplified back to
// a plain plate (by the faces to remove, or by size), the preview's lists
// and groups with nothing changed, the edit and the inquiry; a cube
// imprinted at mid-height by faces and by a loop, with the imprint's
// edges; save and reopen; and the record checks, each leaving the model,
// the features and the work part as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "feature_fixture.h"
#include "host/assy/assy.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/part/part.h"
#include "host/topo/topo.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_simplify.h"
#include "zy_undo.h"

namespace zyt_modl_simplify_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

class SimplifyTest : public FeaturePartTest {
protected:
    double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }
    size_t feature_count() { return FEAT_ask_features(part_).size(); }
    zy_tag_t exp(const char* text) {
        zy_tag_t e = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_exp_tag(text, &e));
        return e;
    }
    // A plate of 100 x 50 x 10 at (x, 0, 0) with two through holes of
    // radius 5; its body.
    zy_tag_t plate(double x = 0) {
        const zy_tag_t body = body_of(block("100", "50", "10", x, 0, 0));
        double dir[3] = {0, 0, 1};
        for (double hx : {25.0, 75.0}) {
            double origin[3] = {x + hx, 25, 0};
            zy_tag_t f = NULL_TAG;
            EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, const_cast<char*>("10"),
                                                 const_cast<char*>("10"), dir, &f));
        }
        return body;
    }
    int face_type(zy_tag_t face) {
        int type = 0, norm = 0;
        double p[3], d[3], box[6], r, rd;
        EXPECT_EQ(0, ZY_MODL_ask_face_data(face, &type, p, d, box, &r, &rd, &norm));
        return type;
    }
    std::vector<zy_tag_t> faces_of_type(zy_tag_t body, int type, bool want) {
        std::vector<zy_tag_t> out;
        for (zy_tag_t f : faces(body))
            if ((face_type(f) == type) == want) out.push_back(f);
        return out;
    }
    zy_tag_t top_face(zy_tag_t body, double z) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            EXPECT_EQ(0, ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm));
            if (type == 22 && std::fabs(box[2] - z) < 1e-9 && std::fabs(box[5] - z) < 1e-9) return f;
        }
        return NULL_TAG;
    }
    zy_tag_t datum_plane_at(double z) {
        const double origin[3] = {0, 0, z}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        tag_t feature = 0, plane = 0;
        EXPECT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &feature, &plane));
        return plane;
    }
    ZY_MODL_simplify_data_t record(std::vector<zy_tag_t>* a, std::vector<zy_tag_t>* c, zy_tag_t expression) {
        ZY_MODL_simplify_data_t d = {};
        d.num_faces_a = int(a->size());
        d.faces_a = a->data();
        if (c) {
            d.num_faces_c = int(c->size());
            d.faces_c = c->data();
        }
        d.expression = expression;
        return d;
    }
    // The persistent names of a body's faces and edges, sorted.
    std::vector<std::string> names(zy_tag_t body) {
        std::vector<std::string> out;
        for (zy_tag_t f : faces(body)) out.push_back("face " + TOPO_ask_name(f));
        for (zy_tag_t e : edges(body)) out.push_back("edge " + TOPO_ask_name(e));
        std::sort(out.begin(), out.end());
        return out;
    }
    double edge_length(zy_tag_t edge) {
        TOPO_entity e;
        if (!TOPO_ask_edge(edge, &e)) return -1;
        const std::vector<int> v = KN::edge_vertices(e.topology, e.index);
        if (v.size() != 2) return -1;
        double p[3], q[3];
        KN::vertex_point(e.topology, v[0], p);
        KN::vertex_point(e.topology, v[1], q);
        return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
    }
};

// --- Simplify ------------------------------------------------------------------------

TEST_F(SimplifyTest, APlateWithTwoHolesBecomesAPlainPlate) {
    struct Row {
        const char* what;
        bool by_size;  // else the hole faces are given to remove
        const char* size;
    };
    const Row rows[] = {
        {"holes given to remove", false, "0"},
        {"holes removed by size", true, "20"},
    };
    double x = 0;
    for (const Row& row : rows) {
        const zy_tag_t body = plate(x);
        x += 200;
        EXPECT_NEAR(50000 - 2 * kPi * 250, volume(body), 1e-6);
        std::vector<zy_tag_t> holes = faces_of_type(body, 16, true);
        ASSERT_EQ(2u, holes.size()) << row.what;
        std::vector<zy_tag_t> a = row.by_size ? faces_of_type(body, 16, false) : std::vector<zy_tag_t>{top_face(body, 10)};
        ZY_MODL_simplify_data_t d = record(&a, row.by_size ? nullptr : &holes, exp(row.size));
        zy_tag_t feature = NULL_TAG, *removed = nullptr;
        int n = -1, gone = -1, left = -1;
        ASSERT_EQ(0, ZY_MODL_create_simplify(&d, &feature, &n, &removed, &gone, &left)) << row.what;
        EXPECT_NE(NULL_TAG, feature);
        EXPECT_NEAR(50000, volume(body), 1e-6) << row.what;
        EXPECT_EQ(2, gone) << row.what;
        EXPECT_EQ(6, left) << row.what;
        ASSERT_EQ(2, n);
        std::vector<zy_tag_t> got(removed, removed + n);
        ZY_free(removed);
        std::sort(got.begin(), got.end());
        std::sort(holes.begin(), holes.end());
        EXPECT_EQ(holes, got) << row.what;
        EXPECT_EQ(6u, faces(body).size()) << row.what;
    }
}

// The roles of the lists: a face in both lists is a boundary face, whose
// neighbouring groups stay; a retained edge keeps the group it bounds.
TEST_F(SimplifyTest, ListRolesDecideWhatSizeRemoves) {
    struct Row {
        const char* what;
        bool top_in_both;    // the top face in faces_b as well as faces_a
        bool hole_edge;      // an edge of the first hole retained
        int want;
        int removed;
    };
    const Row rows[] = {
        {"by size alone", false, false, 0, 2},
        {"the top face a boundary face too", true, false, 875296, 0},
        {"an edge of one hole retained", false, true, 0, 1},
    };
    double x = 0;
    for (const Row& row : rows) {
        const zy_tag_t body = plate(x);
        x += 200;
        std::vector<zy_tag_t> a = faces_of_type(body, 16, false), b = {top_face(body, 10)};
        std::vector<zy_tag_t> hole = faces_of_type(body, 16, true);
        ZY_MODL_simplify_data_t d = record(&a, nullptr, exp("20"));
        if (row.top_in_both) {
            d.num_faces_b = 1;
            d.faces_b = b.data();
        }
        std::vector<zy_tag_t> kept_edge;
        if (row.hole_edge) {
            // An edge of the first hole's face.
            TOPO_entity e;
            ASSERT_TRUE(TOPO_ask_face(hole[0], &e));
            const TOPO_body& tb = TOPO_ask_body(body);
            kept_edge.push_back(tb.edges.at(size_t(KN::face_edges(e.topology, e.index).at(0))));
            d.num_edges_a = 1;
            d.edges_a = kept_edge.data();
        }
        zy_tag_t feature = NULL_TAG, *removed = nullptr;
        int n = -1, gone = 0, left = 0;
        EXPECT_EQ(row.want, ZY_MODL_create_simplify(&d, &feature, &n, &removed, &gone, &left)) << row.what;
        EXPECT_EQ(row.removed, n) << row.what;
        EXPECT_EQ(row.want == 0, feature != NULL_TAG) << row.what;
        ZY_free(removed);
        const int faces_now = int(faces(body).size());
        EXPECT_EQ(8 - row.removed, faces_now) << row.what;
    }
}

TEST_F(SimplifyTest, NothingToRemoveGivesTheEmptyListAndNoFeature) {
    const zy_tag_t body = plate();
    std::vector<zy_tag_t> a = faces_of_type(body, 16, false);
    ZY_MODL_simplify_data_t d = record(&a, nullptr, exp("10"));  // each hole group is 17.3 across
    const size_t n0 = feature_count();
    zy_tag_t feature = 7, *removed = reinterpret_cast<zy_tag_t*>(&d);
    int n = -1, gone = -1, left = -1;
    EXPECT_EQ(875296, ZY_MODL_create_simplify(&d, &feature, &n, &removed, &gone, &left));
    EXPECT_EQ(NULL_TAG, feature);
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, removed);
    EXPECT_EQ(n0, feature_count());
}

TEST_F(SimplifyTest, PreviewGivesTheListsAndGroupsWithoutAChange) {
    const zy_tag_t body = plate();
    std::vector<zy_tag_t> a = faces_of_type(body, 16, false);
    ZY_MODL_simplify_data_t d = record(&a, nullptr, exp("20"));
    const double v = volume(body);
    const size_t n0 = feature_count();
    int nr = 0, nk = 0, ng = 0, *sizes = nullptr;
    zy_tag_t *removed = nullptr, *kept = nullptr, **groups = nullptr;
    ASSERT_EQ(0, ZY_MODL_preview_simplify(&d, &nr, &removed, &nk, &kept, &ng, &sizes, &groups));
    EXPECT_EQ(2, nr);
    EXPECT_EQ(6, nk);
    ASSERT_EQ(2, ng);
    for (int i = 0; i < ng; ++i) {
        EXPECT_EQ(1, sizes[i]);
        EXPECT_EQ(16, face_type(groups[i][0]));
        ZY_free(groups[i]);
    }
    ZY_free(groups);
    ZY_free(sizes);
    ZY_free(removed);
    ZY_free(kept);
    EXPECT_NEAR(v, volume(body), 1e-9);
    EXPECT_EQ(n0, feature_count());
    // A record that fails its checks gives its code and no list.
    d.num_faces_a = 0;
    EXPECT_EQ(875299, ZY_MODL_preview_simplify(&d, &nr, &removed, &nk, &kept, &ng, &sizes, &groups));
    EXPECT_EQ(nullptr, removed);
    EXPECT_EQ(0, ng);
}

TEST_F(SimplifyTest, AskAndEditRebuildTheFeature) {
    const zy_tag_t body = plate();
    std::vector<zy_tag_t> holes = faces_of_type(body, 16, true);
    std::vector<zy_tag_t> a = faces_of_type(body, 16, false), one = {holes[0]};
    const zy_tag_t e0 = exp("0");
    ZY_MODL_simplify_data_t d = record(&a, &one, e0);
    zy_tag_t feature = NULL_TAG, *removed = nullptr;
    int n = 0, gone = 0, left = 0;
    ASSERT_EQ(0, ZY_MODL_create_simplify(&d, &feature, &n, &removed, &gone, &left));
    ZY_free(removed);
    EXPECT_NEAR(50000 - kPi * 250, volume(body), 1e-6);

    ZY_MODL_simplify_data_t got = {};
    ASSERT_EQ(0, ZY_MODL_ask_simplify_parms(feature, &got));
    EXPECT_EQ(6, got.num_faces_a);
    EXPECT_EQ(1, got.num_faces_c);
    EXPECT_EQ(holes[0], got.faces_c[0]);
    EXPECT_EQ(0, got.num_faces_b);
    EXPECT_EQ(nullptr, got.faces_b);
    EXPECT_EQ(e0, got.expression);
    for (zy_tag_t* p : {got.faces_a, got.faces_b, got.faces_c, got.edges_a, got.edges_b, got.imprint_features}) ZY_free(p);

    // The edit: no face given to remove, both holes by size.
    ZY_MODL_simplify_data_t e = record(&a, nullptr, exp("lim=20"));
    ASSERT_EQ(0, ZY_MODL_edit_simplify_parms(feature, &e, &n, &removed));
    EXPECT_EQ(2, n);
    ZY_free(removed);
    EXPECT_NEAR(50000, volume(body), 1e-6);
    // The expression edited: the update rebuilds with its new value, which
    // removes nothing now: the update fails and takes the change back.
    ASSERT_EQ(0, ZY_MODL_edit_exp("lim=10"));
    EXPECT_NE(0, ZY_MODL_update());
    EXPECT_NEAR(50000, volume(body), 1e-6);
}

TEST_F(SimplifyTest, RecordChecksComeInOrderAndChangeNothing) {
    const zy_tag_t body = plate();
    const zy_tag_t other = body_of(block("10", "10", "10", 500, 0, 0));
    std::vector<zy_tag_t> holes = faces_of_type(body, 16, true);
    std::vector<zy_tag_t> planes = faces_of_type(body, 16, false);
    const zy_tag_t top = top_face(body, 10), edge = edges(body).at(0), far = faces(other).at(0);
    const zy_tag_t good_exp = exp("20");
    const zy_tag_t block_feature = block("1", "1", "1", 700, 0, 0);
    std::vector<zy_tag_t> two_bodies = {top, far}, twice = {top, top}, with_edge = {edge}, top_only = {top};
    const double v = volume(body);
    const size_t n0 = feature_count();
    const tag_t work = CONTEXT_ask_work_part();
    struct Row {
        const char* what;
        int want;
        std::function<void(ZY_MODL_simplify_data_t*)> spoil;
    };
    const Row rows[] = {
        {"no retained face", 875299, [&](ZY_MODL_simplify_data_t* d) { d->num_faces_a = 0; }},
        {"null retained faces", 1105004, [&](ZY_MODL_simplify_data_t* d) { d->faces_a = nullptr; }},
        {"faces of two bodies", 875300, [&](ZY_MODL_simplify_data_t* d) { d->faces_a = two_bodies.data(); d->num_faces_a = 2; }},
        {"a face twice", 875301, [&](ZY_MODL_simplify_data_t* d) { d->faces_a = twice.data(); d->num_faces_a = 2; }},
        {"an edge for a face", 875028, [&](ZY_MODL_simplify_data_t* d) { d->faces_a = with_edge.data(); d->num_faces_a = 1; }},
        {"a retained face twice among the boundary faces", 875301, [&](ZY_MODL_simplify_data_t* d) {
             static zy_tag_t f[2];
             f[0] = planes[0]; f[1] = planes[0];
             d->faces_b = f; d->num_faces_b = 2; }},
        {"a face to remove twice", 875301, [&](ZY_MODL_simplify_data_t* d) {
             static zy_tag_t f[2];
             f[0] = holes[0]; f[1] = holes[0];
             d->faces_c = f; d->num_faces_c = 2; }},
        {"a face to remove also a boundary face", 875303, [&](ZY_MODL_simplify_data_t* d) {
             static zy_tag_t f[1];
             f[0] = holes[0];
             d->faces_b = f; d->num_faces_b = 1; d->faces_c = f; d->num_faces_c = 1; }},
        {"a negative boundary count", 875302, [&](ZY_MODL_simplify_data_t* d) { d->num_faces_b = -1; }},
        {"a face to remove also retained", 875303, [&](ZY_MODL_simplify_data_t* d) { d->faces_c = top_only.data(); d->num_faces_c = 1; }},
        {"a face for an edge", 875031, [&](ZY_MODL_simplify_data_t* d) { d->edges_a = top_only.data(); d->num_edges_a = 1; }},
        {"a boundary edge also retained", 875303, [&](ZY_MODL_simplify_data_t* d) {
             static zy_tag_t e[1];
             e[0] = edge;
             d->edges_a = e; d->num_edges_a = 1; d->edges_b = e; d->num_edges_b = 1; }},
        {"a negative imprint count", 875302, [&](ZY_MODL_simplify_data_t* d) { d->num_imprints = -1; }},
        {"a block for an imprint", 1105004, [&](ZY_MODL_simplify_data_t* d) {
             static zy_tag_t f[1];
             f[0] = block_feature;
             d->imprint_features = f; d->num_imprints = 1; }},
        {"no expression", 1105004, [&](ZY_MODL_simplify_data_t* d) { d->expression = NULL_TAG; }},
        {"a face for the expression", 1105004, [&](ZY_MODL_simplify_data_t* d) { d->expression = top; }},
        {"a null tag among the faces", 1105004, [&](ZY_MODL_simplify_data_t* d) {
             static zy_tag_t f[2];
             f[0] = top; f[1] = NULL_TAG;
             d->faces_a = f; d->num_faces_a = 2; }},
    };
    for (const Row& row : rows) {
        ZY_MODL_simplify_data_t d = record(&planes, nullptr, good_exp);
        row.spoil(&d);
        zy_tag_t feature = 9, *removed = reinterpret_cast<zy_tag_t*>(&d);
        int n = 9, gone = 9, left = 9;
        EXPECT_EQ(row.want, ZY_MODL_create_simplify(&d, &feature, &n, &removed, &gone, &left)) << row.what;
        EXPECT_EQ(NULL_TAG, feature) << row.what;
        EXPECT_EQ(nullptr, removed) << row.what;
        EXPECT_EQ(0, n + gone + left) << row.what;
        EXPECT_NEAR(v, volume(body), 1e-9) << row.what;
        EXPECT_EQ(n0 + 0, feature_count()) << row.what;
        EXPECT_EQ(work, CONTEXT_ask_work_part()) << row.what;
    }
    int n = 0, a = 0, b = 0;
    zy_tag_t f = 0, *r = nullptr;
    EXPECT_EQ(1105004, ZY_MODL_create_simplify(nullptr, &f, &n, &r, &a, &b));
    ZY_MODL_simplify_data_t d = record(&planes, nullptr, good_exp);
    EXPECT_EQ(1105005, ZY_MODL_create_simplify(&d, nullptr, &n, &r, &a, &b));
    EXPECT_EQ(1105004, ZY_MODL_ask_simplify_parms(block_feature, &d));
    EXPECT_EQ(1105004, ZY_MODL_edit_simplify_parms(NULL_TAG, &d, &n, &r));
    (void)holes;
}

TEST_F(SimplifyTest, AnEditRefusesObjectsNewerThanTheFeature) {
    const zy_tag_t body = plate();
    std::vector<zy_tag_t> holes = faces_of_type(body, 16, true);
    std::vector<zy_tag_t> a = faces_of_type(body, 16, false);
    ZY_MODL_simplify_data_t d = record(&a, &holes, exp("0"));
    zy_tag_t feature = NULL_TAG, *removed = nullptr;
    int n = 0, gone = 0, left = 0;
    ASSERT_EQ(0, ZY_MODL_create_simplify(&d, &feature, &n, &removed, &gone, &left));
    ZY_free(removed);
    // A boss united after it: its faces are newer.
    block("10", "10", "10", 0, 0, 10, ZY_SIGN_UNITE, body);
    const zy_tag_t newer = top_face(body, 20);
    ASSERT_NE(NULL_TAG, newer);
    std::vector<zy_tag_t> with_newer = {newer};
    ZY_MODL_simplify_data_t e = record(&with_newer, nullptr, exp("20"));
    EXPECT_EQ(875304, ZY_MODL_edit_simplify_parms(feature, &e, &n, &removed));
    EXPECT_EQ(nullptr, removed);
    EXPECT_NEAR(51000, volume(body), 1e-6);
}

// --- Imprints -----------------------------------------------------------------------------

TEST_F(SimplifyTest, ACubeImprintedAtMidHeight) {
    struct Row {
        const char* what;
        bool loop;
    };
    const Row rows[] = {{"imprint faces on the four sides", false}, {"imprint loop around the top", true}};
    double x = 0;
    for (const Row& row : rows) {
        const zy_tag_t body = body_of(block("10", "10", "10", x, 0, 0));
        x += 100;
        const zy_tag_t plane = datum_plane_at(5);
        zy_tag_t feature = NULL_TAG;
        std::vector<zy_tag_t> sides;
        for (zy_tag_t f : faces(body)) {
            int type = 0, norm = 0;
            double p[3], dir[3], box[6], r, rd;
            ASSERT_EQ(0, ZY_MODL_ask_face_data(f, &type, p, dir, box, &r, &rd, &norm));
            if (std::fabs(dir[2]) < 1e-9) sides.push_back(f);
        }
        ASSERT_EQ(4u, sides.size());
        if (row.loop) {
            ZY_MODL_imprint_loop_data_t d = {top_face(body, 10), plane};
            ASSERT_EQ(0, ZY_MODL_create_impr_loop(&d, &feature)) << row.what;
            ZY_MODL_imprint_loop_data_t got = {};
            ASSERT_EQ(0, ZY_MODL_ask_impr_loop_parms(feature, &got));
            EXPECT_EQ(d.face, got.face);
            EXPECT_EQ(plane, got.datum_plane);
        } else {
            ZY_MODL_imprint_faces_data_t d = {4, sides.data(), plane};
            ASSERT_EQ(0, ZY_MODL_create_impr_faces(&d, &feature)) << row.what;
            ZY_MODL_imprint_faces_data_t got = {};
            ASSERT_EQ(0, ZY_MODL_ask_impr_faces_parms(feature, &got));
            EXPECT_EQ(4, got.num_faces);
            EXPECT_EQ(plane, got.datum_plane);
            ZY_free(got.faces);
        }
        EXPECT_EQ(10u, faces(body).size()) << row.what;
        EXPECT_NEAR(1000, volume(body), 1e-9) << row.what;
        int n = 0;
        zy_tag_t* list = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_impr_edges(feature, &n, &list));
        ASSERT_EQ(4, n) << row.what;
        double total = 0;
        for (int i = 0; i < n; ++i) total += edge_length(list[i]);
        ZY_free(list);
        EXPECT_NEAR(40, total, 1e-9) << row.what;
    }
}

TEST_F(SimplifyTest, ImprintEditsAndChecks) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const zy_tag_t plane = datum_plane_at(5), low = datum_plane_at(3);
    const zy_tag_t top = top_face(body, 10);
    ZY_MODL_imprint_loop_data_t d = {top, plane};
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_impr_loop(&d, &feature));
    // Face 0: only the plane is checked, and the face kept.
    ZY_MODL_imprint_loop_data_t e = {NULL_TAG, low};
    ASSERT_EQ(0, ZY_MODL_edit_impr_loop_parms(feature, &e));
    ASSERT_EQ(0, ZY_MODL_update());
    ZY_MODL_imprint_loop_data_t got = {};
    ASSERT_EQ(0, ZY_MODL_ask_impr_loop_parms(feature, &got));
    EXPECT_EQ(top, got.face);
    EXPECT_EQ(low, got.datum_plane);
    int n = 0;
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_impr_edges(feature, &n, &list));
    ASSERT_EQ(4, n);
    for (int i = 0; i < n; ++i) {
        TOPO_entity en;
        ASSERT_TRUE(TOPO_ask_edge(list[i], &en));
        for (int v : KN::edge_vertices(en.topology, en.index)) {
            double p[3];
            KN::vertex_point(en.topology, v, p);
            EXPECT_NEAR(3, p[2], 1e-9);
        }
    }
    ZY_free(list);

    const size_t n0 = feature_count();
    const zy_tag_t edge = edges(body).at(0);
    ZY_MODL_imprint_faces_data_t none = {0, nullptr, plane};
    zy_tag_t f = 9;
    EXPECT_EQ(875302, ZY_MODL_create_impr_faces(&none, &f)) << "the count is checked before any face is read";
    EXPECT_EQ(NULL_TAG, f);
    zy_tag_t one[1] = {top};
    ZY_MODL_imprint_faces_data_t face_plane = {1, one, top};
    EXPECT_EQ(1105004, ZY_MODL_create_impr_faces(&face_plane, &f)) << "a face for the datum plane";
    ZY_MODL_imprint_loop_data_t edge_loop = {edge, plane};
    EXPECT_EQ(875028, ZY_MODL_create_impr_loop(&edge_loop, &f));
    ZY_MODL_imprint_loop_data_t no_plane = {top, NULL_TAG};
    EXPECT_EQ(1105004, ZY_MODL_create_impr_loop(&no_plane, &f));
    EXPECT_EQ(1105004, ZY_MODL_create_impr_loop(nullptr, &f));
    EXPECT_EQ(1105005, ZY_MODL_create_impr_loop(&d, nullptr));
    EXPECT_EQ(1105004, ZY_MODL_edit_impr_faces_parms(feature, &none)) << "a loop imprint is no faces imprint";
    EXPECT_EQ(875028, ZY_MODL_edit_impr_loop_parms(feature, &edge_loop));
    EXPECT_EQ(1105004, ZY_MODL_ask_impr_edges(body, &n, &list));
    EXPECT_EQ(n0, feature_count());
}

// The creation builds on the plan it made from the caller's faces; every
// later build works it out again from the feature's stored names.  Both
// give the same body, faces and names: after the creation, after a rebuild
// from the names, after undo and the same creation again, and after save
// and reopen.  One hole goes as a face to remove, the other by size.
TEST_F(SimplifyTest, CreationAndRebuildsGiveTheSameBodyAndNames) {
    const zy_tag_t body = plate();
    const std::vector<std::string> before = names(body);
    std::vector<zy_tag_t> holes = faces_of_type(body, 16, true), a = faces_of_type(body, 16, false);
    ASSERT_EQ(2u, holes.size());
    std::vector<zy_tag_t> one = {holes[0]};
    const zy_tag_t lim = exp("lim=20");
    ZY_MODL_simplify_data_t d = record(&a, &one, lim);
    auto create = [&] {
        zy_tag_t feature = NULL_TAG, *removed = nullptr;
        int n = 0, gone = 0, left = 0;
        EXPECT_EQ(0, ZY_MODL_create_simplify(&d, &feature, &n, &removed, &gone, &left));
        ZY_free(removed);
        EXPECT_EQ(2, gone);
        return feature;
    };
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "simplify twice", &mark));
    ASSERT_NE(NULL_TAG, create());
    const std::vector<std::string> made = names(body);
    EXPECT_EQ(6u, faces(body).size());
    EXPECT_NEAR(50000, volume(body), 1e-6);

    // Rebuilt from its names: a new size that removes the same hole.
    const long builds = FEAT_ask_build_count();
    ASSERT_EQ(0, ZY_MODL_edit_exp("lim=21"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_LT(builds, FEAT_ask_build_count());
    EXPECT_EQ(made, names(body));
    EXPECT_NEAR(50000, volume(body), 1e-6);

    // Undone, the plate and its names come back; made again, the same.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(before, names(body));
    ASSERT_NE(NULL_TAG, create());
    EXPECT_EQ(made, names(body));
    EXPECT_EQ(0, ZY_UNDO_delete_mark(mark, nullptr));

    const zy_tag_t again = reopen();
    ASSERT_NE(NULL_TAG, again);
    zy_tag_t b = NULL_TAG;
    for (FEAT_record* f : FEAT_ask_features(part_)) {
        ZY_MODL_simplify_data_t got = {};
        const zy_tag_t t = CM_ask_eid_of_object(f);
        if (ZY_MODL_ask_simplify_parms(t, &got) != 0) continue;
        for (zy_tag_t* p : {got.faces_a, got.faces_b, got.faces_c, got.edges_a, got.edges_b, got.imprint_features}) ZY_free(p);
        b = body_of(t);
    }
    ASSERT_NE(NULL_TAG, b);
    EXPECT_EQ(made, names(b));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(made, names(b));
    EXPECT_NEAR(50000, volume(b), 1e-6);
}

TEST_F(SimplifyTest, SaveAndReopenKeepSimplifyAndImprints) {
    const zy_tag_t body = plate();
    std::vector<zy_tag_t> holes = faces_of_type(body, 16, true);
    std::vector<zy_tag_t> a = {top_face(body, 10)};
    ZY_MODL_simplify_data_t d = record(&a, &holes, exp("0"));
    zy_tag_t feature = NULL_TAG, *removed = nullptr;
    int n = 0, gone = 0, left = 0;
    ASSERT_EQ(0, ZY_MODL_create_simplify(&d, &feature, &n, &removed, &gone, &left));
    ZY_free(removed);
    const zy_tag_t plane = datum_plane_at(5);
    ZY_MODL_imprint_loop_data_t l = {top_face(body, 10), plane};
    zy_tag_t imprint = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_impr_loop(&l, &imprint));
    ASSERT_NE(NULL_TAG, reopen());
    int simplifies = 0, loops = 0;
    for (FEAT_record* f : FEAT_ask_features(part_)) {
        const zy_tag_t t = CM_ask_eid_of_object(f);
        ZY_MODL_simplify_data_t got = {};
        if (ZY_MODL_ask_simplify_parms(t, &got) == 0) {
            ++simplifies;
            EXPECT_EQ(1, got.num_faces_a);
            EXPECT_EQ(2, got.num_faces_c);
            for (zy_tag_t* p : {got.faces_a, got.faces_b, got.faces_c, got.edges_a, got.edges_b, got.imprint_features}) ZY_free(p);
            const zy_tag_t b = body_of(t);
            EXPECT_NEAR(50000, volume(b), 1e-6);
        }
        ZY_MODL_imprint_loop_data_t il = {};
        if (ZY_MODL_ask_impr_loop_parms(t, &il) == 0) {
            ++loops;
            int ne = 0;
            zy_tag_t* list = nullptr;
            ASSERT_EQ(0, ZY_MODL_ask_impr_edges(t, &ne, &list));
            EXPECT_EQ(4, ne);
            ZY_free(list);
        }
    }
    EXPECT_EQ(1, simplifies);
    EXPECT_EQ(1, loops);
    EXPECT_EQ(0, ZY_MODL_update());
}

}  // namespace
}  // namespace zyt_modl_simplify_test
