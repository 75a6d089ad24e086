// The earliest level's composite faces: automatic compositing of a CAE
// body's small and sliver faces, composite faces made and edited by hand,
// what a composite answers (area, box, edges, neighbours, meshing), undo
// and reopening.
#define ZY_SF_EARLIEST_LEVEL
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/caegeom/composite.h"
#include "level_exports.h"
#include "sf_early_fixture.h"
#include "topology.h"
#include "zy_modl_chamfer.h"
#include "zy_sf_retired.h"
#include "zy_undo.h"

namespace zyt_sf_composite_early_test {

using sf_early_fixture::take;

class SfCompositeEarly : public sf_early_fixture::SfEarlyTest {
protected:
    // The CAE faces of the body now.
    std::vector<zy_tag_t> cae_faces() {
        int n = 0;
        tag_t* f = nullptr;
        CAEAPP_body_ask_cae_faces(body_, &n, &f);
        return take(n, f);
    }
    std::vector<zy_tag_t> cae_edges_of(zy_tag_t face) {
        int n = 0;
        tag_t* e = nullptr;
        CAEAPP_face_ask_cae_edges(face, &n, &e);
        return take(n, e);
    }
    int body_edge_count() {
        int n = 0;
        tag_t* e = nullptr;
        CAEAPP_body_ask_cae_edges(body_, &n, &e);
        take(n, e);
        return n;
    }
    // Chamfers the block's edge along Z at x = 10, y = 20 by `offset`.
    void chamfer_edge(const char* offset) {
        const std::vector<tag_t> bodies = CAEGEOM_ask_solid_bodies(master_);
        ASSERT_EQ(1u, bodies.size());
        zy_tag_t edge = NULL_TAG;
        for (zy_tag_t e : edges(bodies[0])) {
            double a[3], b[3];
            int n = 0;
            ASSERT_EQ(0, ZY_MODL_ask_edge_verts(e, a, b, &n));
            if (n == 2 && a[0] == 10 && b[0] == 10 && a[1] == 20 && b[1] == 20) edge = e;
        }
        ASSERT_NE(NULL_TAG, edge);
        zy_list_p_t l = nullptr;
        ASSERT_EQ(0, ZY_MODL_create_list(&l));
        ASSERT_EQ(0, ZY_MODL_put_list_item(l, edge));
        zy_tag_t f = NULL_TAG;
        std::vector<char> o(offset, offset + std::strlen(offset) + 1);
        char empty[] = "";
        ASSERT_EQ(0, ZY_MODL_create_chamfer(1, o.data(), empty, empty, l, &f));
        ZY_MODL_delete_list(&l);
        chamfer_ = f;
    }
    zy_tag_t chamfer_ = NULL_TAG;
    static ZY_SF_auto_composite_parms_t parms(double min_edge, double sliver, int corner, int deviation,
                                              int restart = 1) {
        ZY_SF_auto_composite_parms_t p{};
        p.restart = restart;
        p.min_edge = min_edge;
        p.sliver_factor = sliver;
        p.min_corner_angle = corner;
        p.face_deviation_angle = deviation;
        return p;
    }
};

TEST(SfCompositeEarlyExports, TheFamilyIsThisLevelsAlone) {
    for (const char* name :
         {"ZY_SF_perform_auto_compositing", "ZY_SF_create_composite_faces", "ZY_SF_edit_composite_face"})
        EXPECT_TRUE(level_exports(name)) << name;
}

// The bounds of the parameters, at and just past each, and the bodies.
TEST_F(SfCompositeEarly, ParameterBoundsAndBodies) {
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    struct Row {
        ZY_SF_auto_composite_parms_t p;
        int want;
    } rows[] = {
        {parms(0, 1.00000000005, 0, 0), 0},  {parms(0, 1.001, 0, 0), 1765011}, {parms(0, 0, 90, 0), 0},
        {parms(0, 0, 91, 0), 1765011},       {parms(0, 0, 0, 180), 0},         {parms(0, 0, 0, 181), 1765011},
        {parms(-1e-12, 0, 0, 0), 0},         {parms(-1e-9, 0, 0, 0), 1765011}, {parms(0, -1e-9, 0, 0), 1765011},
        {parms(0, 0, -1, 0), 1765011},       {parms(0, 0, 0, -1), 1765011},    {parms(NAN, 0, 0, 0), 1765011},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.want, ZY_SF_perform_auto_compositing(body_, &r.p))
            << r.p.min_edge << " " << r.p.sliver_factor << " " << r.p.min_corner_angle << " "
            << r.p.face_deviation_angle;
    }
    const ZY_SF_auto_composite_parms_t p = parms(0, 0, 0, 0);
    EXPECT_EQ(1765052, ZY_SF_perform_auto_compositing(NULL_TAG, &p));
    EXPECT_EQ(1765052, ZY_SF_perform_auto_compositing(faces_[0], &p)) << "a face is no body";
    EXPECT_EQ(1765052, ZY_SF_perform_auto_compositing(master_, &p));
    EXPECT_EQ(6u, cae_faces().size()) << "nothing picked, nothing joined";
}

// A block with a thin chamfer loses the chamfer's face into a neighbour:
// the composite's area is the sum, its box the union, the edge between
// them is gone, and the surface mesher meshes the composite.
TEST_F(SfCompositeEarly, ThinChamferJoinsANeighbour) {
    ASSERT_NO_FATAL_FAILURE(chamfer_edge("0.5"));
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    ASSERT_EQ(7u, faces_.size());
    const int edges_before = body_edge_count();
    double total = 0;
    for (zy_tag_t f : faces_) total += SFUTIL_face_ask_area(f);
    // Too strict a deviation (the chamfer meets its neighbours at 45
    // degrees) joins nothing.
    ZY_SF_auto_composite_parms_t p = parms(0, 0.1, 0, 30);
    ASSERT_EQ(0, ZY_SF_perform_auto_compositing(body_, &p));
    EXPECT_EQ(7u, cae_faces().size());
    p = parms(0, 0.1, 0, 46);
    ASSERT_EQ(0, ZY_SF_perform_auto_compositing(body_, &p));
    const std::vector<zy_tag_t> now = cae_faces();
    ASSERT_EQ(6u, now.size());
    zy_tag_t composite = NULL_TAG;
    for (zy_tag_t f : now)
        if (std::find(faces_.begin(), faces_.end(), f) == faces_.end()) composite = f;
    ASSERT_NE(NULL_TAG, composite);
    double sum = 0;
    for (zy_tag_t f : now) sum += SFUTIL_face_ask_area(f);
    EXPECT_NEAR(total, sum, 1e-6);
    const CAEGEOM_ref r = CAEGEOM_ask_ref(composite);
    ASSERT_EQ(2u, r.indices.size());
    double chamfer_area = 0, other_area = 0;
    for (zy_tag_t f : faces_) {
        const CAEGEOM_ref m = CAEGEOM_ask_ref(f);
        if (m.index == r.indices[0] || m.index == r.indices[1]) {
            const double a = SFUTIL_face_ask_area(f);
            (a < 30 ? chamfer_area : other_area) += a;
        }
    }
    EXPECT_NEAR(30 * 0.5 * std::sqrt(2.0), chamfer_area, 1e-6);
    EXPECT_NEAR(chamfer_area + other_area, SFUTIL_face_ask_area(composite), 1e-9);
    EXPECT_EQ(edges_before - 1, body_edge_count()) << "the edge between the two faces is no longer the body's";
    // A face's neighbours name the composite once, never itself.
    int n = 0;
    tag_t* adjacent = nullptr;
    CAEAPP_face_ask_adj_cae_faces(composite, &n, &adjacent);
    const std::vector<zy_tag_t> adj = take(n, adjacent);
    EXPECT_EQ(adj.end(), std::find(adj.begin(), adj.end(), composite));
    EXPECT_EQ(4u, adj.size());
    // The surface mesher takes the composite's faces together.
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    ZY_SF_trx_2d_mesh_parms_t mp{};
    mp.element_type = 2;
    mp.element_size = 5;
    mp.midnode_option = 2;
    zy_tag_t mesh = NULL_TAG;
    EXPECT_EQ(0, ZY_SF_create_trx_2d_mesh(&mp, 1, &composite, &mesh));
    EXPECT_NE(NULL_TAG, mesh);
}

// Made by hand: one composite of connected faces; opposite faces are not
// connected; faces given twice, faces already in a composite and too few
// faces are refused with nothing made.  The edit adds and takes out.
TEST_F(SfCompositeEarly, MadeAndEditedByHand) {
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    const zy_tag_t x0 = face_at(0, 0), x10 = face_at(0, 10), y0 = face_at(1, 0), z0 = face_at(2, 0);
    int n = -1;
    zy_tag_t* made = nullptr;
    {
        const zy_tag_t opposite[2] = {x0, x10};
        EXPECT_EQ(1765011, ZY_SF_create_composite_faces(2, opposite, 0, &n, &made));
        EXPECT_EQ(0, n);
        EXPECT_EQ(nullptr, made);
        ASSERT_EQ(0, ZY_SF_create_composite_faces(2, opposite, 1, &n, &made));
        EXPECT_EQ(0, n) << "two groups of one face each";
        const zy_tag_t twice[2] = {x0, x0};
        EXPECT_EQ(1765011, ZY_SF_create_composite_faces(2, twice, 0, &n, &made));
        EXPECT_EQ(1765011, ZY_SF_create_composite_faces(1, &x0, 0, &n, &made));
        EXPECT_EQ(1765011, ZY_SF_create_composite_faces(2, opposite, 2, &n, &made));
        const zy_tag_t not_faces[2] = {x0, body_};
        EXPECT_EQ(1765052, ZY_SF_create_composite_faces(2, not_faces, 0, &n, &made));
    }
    EXPECT_EQ(6u, cae_faces().size());
    const zy_tag_t pair[2] = {x0, y0};
    ASSERT_EQ(0, ZY_SF_create_composite_faces(2, pair, 0, &n, &made));
    ASSERT_EQ(1, n);
    const zy_tag_t composite = take(n, made)[0];
    EXPECT_EQ(5u, cae_faces().size());
    EXPECT_EQ(6u, cae_edges_of(composite).size()) << "7 edges less the one between the two faces";
    EXPECT_EQ(11, body_edge_count());
    EXPECT_NEAR(20 * 30 + 10 * 30, SFUTIL_face_ask_area(composite), 1e-9);
    double box[6];
    SFUTIL_ask_bounding_box(composite, box);
    EXPECT_NEAR(0, box[0], 1e-9);
    EXPECT_NEAR(10, box[3], 1e-9);
    EXPECT_NEAR(20, box[4], 1e-9);
    // A member face is taken only through its composite.
    const zy_tag_t member_again[2] = {x0, z0};
    EXPECT_EQ(1765011, ZY_SF_create_composite_faces(2, member_again, 0, &n, &made));
    // Edit: z0 joins; x0 goes; taking out all but one is refused whole.
    EXPECT_EQ(0, ZY_SF_edit_composite_face(composite, 1, &z0, 1, &x0));
    EXPECT_NEAR(10 * 30 + 10 * 20, SFUTIL_face_ask_area(composite), 1e-9);
    EXPECT_EQ(1765011, ZY_SF_edit_composite_face(composite, 0, nullptr, 1, &y0));
    EXPECT_EQ(1765011, ZY_SF_edit_composite_face(composite, 0, nullptr, 1, &x10)) << "not a member";
    EXPECT_EQ(1765011, ZY_SF_edit_composite_face(composite, 1, &z0, 0, nullptr)) << "a member already";
    EXPECT_EQ(1765052, ZY_SF_edit_composite_face(x0, 1, &x10, 0, nullptr)) << "no composite";
    EXPECT_NEAR(10 * 30 + 10 * 20, SFUTIL_face_ask_area(composite), 1e-9) << "refused edits change nothing";
    // A composite given to a new one gives it its faces.
    const zy_tag_t grow[2] = {composite, x0};
    ASSERT_EQ(0, ZY_SF_create_composite_faces(2, grow, 0, &n, &made));
    const zy_tag_t bigger = take(n, made)[0];
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(composite));
    EXPECT_EQ(3u, CAEGEOM_ask_ref(bigger).indices.size());
    EXPECT_EQ(4u, cae_faces().size());
}

// Composites are undone and stored with the FEM part; a later run with
// `restart` 0 keeps them, with 1 starts from the plain faces.
TEST_F(SfCompositeEarly, UndoReopenAndRestart) {
    ASSERT_NO_FATAL_FAILURE(chamfer_edge("0.5"));
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ZY_SF_auto_composite_parms_t p = parms(0, 0.1, 0, 46);
    ASSERT_EQ(0, ZY_SF_perform_auto_compositing(body_, &p));
    EXPECT_EQ(6u, cae_faces().size());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(7u, cae_faces().size());
    ASSERT_EQ(0, ZY_SF_perform_auto_compositing(body_, &p));
    // Kept and grown: the two faces of the block's x = 0 corner join too.
    const zy_tag_t pair[2] = {face_at(0, 0), face_at(1, 0)};
    int n = 0;
    zy_tag_t* made = nullptr;
    ASSERT_EQ(0, ZY_SF_create_composite_faces(2, pair, 0, &n, &made));
    take(n, made);
    EXPECT_EQ(5u, cae_faces().size());
    p.restart = 0;
    ASSERT_EQ(0, ZY_SF_perform_auto_compositing(body_, &p));
    EXPECT_EQ(5u, cae_faces().size()) << "both kept";
    p.restart = 1;
    ASSERT_EQ(0, ZY_SF_perform_auto_compositing(body_, &p));
    EXPECT_EQ(6u, cae_faces().size()) << "the hand-made one removed, the chamfer's made again";
    ASSERT_EQ(0, save_all_and_close());
    ZY_PART_load_status_s status;
    zy_tag_t fem = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open(path("block_fem1.prt").c_str(), &fem, &status));
    if (status.file_names) ZY_free_string_array(status.n_parts, status.file_names);
    ZY_free(status.statuses);
    tag_t* bodies = nullptr;
    CAEOBJ_status_ask_caegeom_bodies(fem, &n, &bodies);
    ASSERT_EQ(1, n);
    body_ = take(n, bodies)[0];
    const std::vector<zy_tag_t> after = cae_faces();
    EXPECT_EQ(6u, after.size());
    double sum = 0;
    for (zy_tag_t f : after) sum += SFUTIL_face_ask_area(f);
    EXPECT_NEAR(2 * (10 * 20 + 10 * 30 + 20 * 30) - (0.5 * 30 + 0.5 * 30) - 2 * 0.125 + 30 * 0.5 * std::sqrt(2.0),
                sum, 1e-6);
}

// A composite one of whose faces goes with an edit of the design part is
// gone as a whole: it answers nothing for the face left, which is the
// body's own face again.
TEST_F(SfCompositeEarly, AFaceGoneTakesTheCompositeWithIt) {
    ASSERT_NO_FATAL_FAILURE(chamfer_edge("0.5"));
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    const ZY_SF_auto_composite_parms_t p = parms(0, 0.1, 0, 46);
    ASSERT_EQ(0, ZY_SF_perform_auto_compositing(body_, &p));
    const std::vector<zy_tag_t> with = cae_faces();
    ASSERT_EQ(6u, with.size());
    zy_tag_t composite = NULL_TAG;
    for (zy_tag_t f : with)
        if (std::find(faces_.begin(), faces_.end(), f) == faces_.end()) composite = f;
    ASSERT_NE(NULL_TAG, composite);
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, chamfer_));
    ASSERT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    ASSERT_EQ(0, ZY_MODL_update());
    const std::vector<zy_tag_t> after = cae_faces();
    EXPECT_EQ(6u, after.size()) << "the block's six faces, each its own";
    EXPECT_EQ(after.end(), std::find(after.begin(), after.end(), composite));
    EXPECT_THROW(SFUTIL_face_ask_area(composite), std::exception);
}

// The sliver measure: a disc 1, a square pi / 4, a strip near 0.
TEST(SfCompositeMeasure, SliverMeasure) {
    const double pi = 3.14159265358979323846;
    EXPECT_NEAR(1.0, CAEGEOM_sliver_measure(pi, 2 * pi), 1e-12);
    EXPECT_NEAR(pi / 4, CAEGEOM_sliver_measure(1, 4), 1e-12);
    EXPECT_LT(CAEGEOM_sliver_measure(100 * 0.1, 200.2), 0.01);
    EXPECT_EQ(1.0, CAEGEOM_sliver_measure(0, 0));
}

}  // namespace zyt_sf_composite_early_test
