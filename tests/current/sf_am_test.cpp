// Mesh mating conditions between blocks of one FEM part: creation by hand
// and automatic, the searches and the query, delete, the edit to
// coincident meshing (one pair kept; a smaller block on a larger face
// split into pairs, a neighbour repaired; a duplicate retried with the old
// settings), coincident nodes after meshing, both decks, save, reopen and
// undo, and the refused inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/sf/mesh.h"
#include "host/sf/mesh_mating.h"
#include "host/sflang/sflang.h"
#include "part_fixture.h"
#include "sf_mesh_fixture.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_sf_am.h"
#include "zy_sf_lang.h"
#include "zy_sf_solution.h"
#include "zy_undo.h"

namespace zyt_sf_am_test {

namespace {

using sf_mesh_fixture::take;

struct Block {
    double corner[3];
    const char* sizes[3];
};

// A condition as the query gives it.
struct Asked {
    zy_tag_t source = NULL_TAG, target = NULL_TAG;
    std::string name;
    int mode = -1, type = -1;
    double tolerance = -1, tolerance_2 = -1;
    int rc = -1;
};

class SfAmTest : public PartDirTest {
protected:
    // Blocks of one design part and a FEM part of them as work part: the
    // CAE bodies in block order.
    void make(const std::vector<Block>& blocks) {
        ASSERT_EQ(0, ZY_PART_new(path("am.prt").c_str(), ZY_PART_METRIC, &master_));
        for (const Block& b : blocks) {
            double corner[3] = {b.corner[0], b.corner[1], b.corner[2]};
            char* sizes[3] = {const_cast<char*>(b.sizes[0]), const_cast<char*>(b.sizes[1]),
                              const_cast<char*>(b.sizes[2])};
            zy_tag_t feat = NULL_TAG;
            ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feat));
        }
        ASSERT_EQ(0, ZY_SF_create_fem(path("am").c_str(), master_, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem_));
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
        read_bodies();
    }
    void read_bodies() {
        int n = 0;
        zy_tag_t* a = nullptr;
        ASSERT_EQ(0, ZY_SF_ask_all_polygon_bodies(&n, &a));
        bodies_ = take(n, a);
    }
    std::vector<zy_tag_t> faces_of(zy_tag_t body) {
        int n = 0;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ZY_SF_body_ask_faces(body, &n, &a));
        return take(n, a);
    }
    // The face of a body lying in the plane x = `x`, of that area (0: any).
    zy_tag_t face_at_x(zy_tag_t body, double x, double area = 0) {
        for (zy_tag_t f : faces_of(body)) {
            double box[6];
            SFUTIL_ask_bounding_box(f, box);
            if (std::fabs(box[0] - x) < 1e-9 && std::fabs(box[3] - x) < 1e-9 &&
                (area == 0 || std::fabs(SFUTIL_face_ask_area(f) - area) < 1e-6))
                return f;
        }
        return NULL_TAG;
    }
    std::vector<zy_tag_t> conditions() {
        int n = 0;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ZY_SF_locate_mesh_mating_condition_list(&n, &a));
        return take(n, a);
    }
    Asked ask(zy_tag_t c) {
        Asked out;
        char name[ZY_SF_MESH_MATING_NAME_SIZE];
        out.rc = ZY_SF_ask_mesh_mating_condition(c, &out.source, &out.target, name, &out.mode, &out.type,
                                                 &out.tolerance, &out.tolerance_2);
        if (out.rc == 0) out.name = name;
        return out;
    }
    std::vector<std::string> deck(bool abaqus) {
        EXPECT_EQ(0, SFOM_LANG_set_current(fem_, abaqus ? "ABAQUS - Structural" : "NASTRAN - Structural"));
        return sf_mesh_fixture::statics_deck(fem_, path(abaqus ? "a" : "n"), abaqus);
    }
    static int count_starting(const std::vector<std::string>& lines, const std::string& prefix) {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    // The places of a mesh's nodes on a face itself (not its edges), sorted.
    static std::vector<std::vector<double>> nodes_on(const TRX::CaeFem::MeshData& m, zy_tag_t face) {
        std::vector<std::vector<double>> out;
        for (size_t i = 0; i < m.node_geometry.size(); ++i)
            if (m.node_geometry[i] == face) out.push_back({m.xyz[3 * i], m.xyz[3 * i + 1], m.xyz[3 * i + 2]});
        std::sort(out.begin(), out.end());
        return out;
    }
    // A triangle mesh of every face of the bodies at the size.
    zy_tag_t shells(const std::vector<zy_tag_t>& bodies, double size) {
        ZY_SF_trx_2d_mesh_parms_t q{};
        q.element_type = 0;
        q.element_size = size;
        q.midnode_option = 2;
        std::vector<zy_tag_t> all;
        for (zy_tag_t b : bodies)
            for (zy_tag_t f : faces_of(b)) all.push_back(f);
        zy_tag_t mesh = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_create_trx_2d_mesh(&q, static_cast<int>(all.size()), all.data(), &mesh));
        sf_mesh_fixture::give_thickness(mesh);
        return mesh;
    }
    // Sides of a closed triangle mesh's elements that no other element has
    // (0 for shells that close up).
    static int open_sides(const TRX::CaeFem::MeshData& m) {
        std::map<std::pair<int, int>, int> sides;
        for (size_t e = 0; e < m.element_count(); ++e)
            for (int k = 0; k < 3; ++k) {
                const int a = m.element_nodes[3 * e + k], b = m.element_nodes[3 * e + (k + 1) % 3];
                ++sides[{std::min(a, b), std::max(a, b)}];
            }
        return static_cast<int>(std::count_if(sides.begin(), sides.end(), [](const auto& s) { return s.second != 2; }));
    }
    zy_tag_t master_ = NULL_TAG, fem_ = NULL_TAG;
    std::vector<zy_tag_t> bodies_;
};

// Two blocks 10 x 20 x 30 touching over the whole face x = 10.
const std::vector<Block> kTwin = {{{0, 0, 0}, {"10", "20", "30"}}, {{10, 0, 0}, {"10", "20", "30"}}};
// A block 10 x 20 x 30, a small block on a part of its face x = 10, and a
// neighbour on another part of it.
const std::vector<Block> kSmallOnLarge = {{{0, 0, 0}, {"10", "20", "30"}},
                                          {{10, 5, 5}, {"10", "10", "10"}},
                                          {{10, 0, 20}, {"10", "5", "5"}}};

}  // namespace

// By hand, found by name and in the list, asked (the name buffer of 133
// bytes takes the longest name), deleted; save, reopen and undo.
TEST_F(SfAmTest, CreateFindAskDeleteReopenUndo) {
    ASSERT_NO_FATAL_FAILURE(make(kTwin));
    const zy_tag_t a = face_at_x(bodies_[0], 10), b = face_at_x(bodies_[1], 10);
    ASSERT_NE(NULL_TAG, a);
    ASSERT_NE(NULL_TAG, b);
    const std::string longest(132, 'n');
    zy_tag_t glue = NULL_TAG, second = NULL_TAG;
    const int loads = SF_TEST_poly_module_loads();
    ASSERT_EQ(0, ZY_SF_create_mesh_mating_condition(a, b, longest.c_str(), 0, 1, 0.01, 7.0, &glue));
    EXPECT_EQ(loads + 1, SF_TEST_poly_module_loads()) << "the module load is counted";
    ASSERT_EQ(0, ZY_SF_create_mesh_mating_condition(b, a, nullptr, 1, 4, 0.0, 0.0, &second));
    Asked g = ask(glue);
    EXPECT_EQ(0, g.rc);
    EXPECT_EQ(a, g.source);
    EXPECT_EQ(b, g.target);
    EXPECT_EQ(longest, g.name);
    EXPECT_EQ(0, g.mode);
    EXPECT_EQ(1, g.type);
    EXPECT_DOUBLE_EQ(0.01, g.tolerance);
    EXPECT_DOUBLE_EQ(0.0, g.tolerance_2) << "the second tolerance given is not used";
    EXPECT_EQ("MESH_MATING(1)", ask(second).name);
    EXPECT_EQ(1, ask(second).mode) << "the faces cover each other";
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_mesh_mating_condition_by_name("MESH_MATING(1)", &found));
    EXPECT_EQ(second, found);
    EXPECT_EQ(1765088, ZY_SF_locate_mesh_mating_condition_by_name("mesh_mating(1)", &found));
    EXPECT_EQ(NULL_TAG, found);
    EXPECT_EQ((std::vector<zy_tag_t>{glue, second}), conditions());
    // Save and reopen: the conditions and their faces.
    ASSERT_EQ(0, save_all_and_close());
    ZY_PART_load_status_s status;
    ASSERT_EQ(0, ZY_PART_open(path("am_fem1.prt").c_str(), &fem_, &status));
    ZY_PART_free_load_status(&status);
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    ASSERT_NO_FATAL_FAILURE(read_bodies());
    std::vector<zy_tag_t> again = conditions();
    ASSERT_EQ(2u, again.size());
    g = ask(again[0]);
    EXPECT_EQ(longest, g.name);
    EXPECT_EQ(face_at_x(bodies_[0], 10), g.source);
    EXPECT_EQ(face_at_x(bodies_[1], 10), g.target);
    EXPECT_DOUBLE_EQ(0.01, g.tolerance);
    // Delete under a mark, undo brings it back.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "delete", &mark));
    ASSERT_EQ(0, ZY_SF_delete_mesh_mating_condition(1, &again[1]));
    EXPECT_EQ(std::vector<zy_tag_t>{again[0]}, conditions());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(2u, conditions().size());
    EXPECT_EQ(0, ZY_SF_delete_mesh_mating_condition(0, nullptr)) << "nothing to delete";
    EXPECT_EQ(1765011, ZY_SF_delete_mesh_mating_condition(1, nullptr));
}

// Refused creations make nothing; each row one fault.
TEST_F(SfAmTest, RefusedCreationsMakeNothing) {
    ASSERT_NO_FATAL_FAILURE(make(kSmallOnLarge));
    const zy_tag_t large = face_at_x(bodies_[0], 10), small = face_at_x(bodies_[1], 10);
    const zy_tag_t own = faces_of(bodies_[0])[0];
    zy_tag_t made = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_mesh_mating_condition(large, small, "taken", 0, 1, 0.0, 0.0, &made));
    const std::string too_long(133, 'n');
    struct Case {
        zy_tag_t source, target;
        const char* name;
        int mode, type;
        double tolerance;
        const char* why;
    } cases[] = {
        {large, NULL_TAG, "x", 0, 1, 0, "no target"},
        {large, own, "x", 0, 1, 0, "faces of one body"},
        {large, bodies_[1], "x", 0, 1, 0, "a body, no face"},
        {large, small, "x", 2, 1, 0, "mode 2"},
        {large, small, "x", 1, 1, 0, "coincident, but the faces do not cover each other"},
        {large, small, "x", 0, 5, 0, "type 5"},
        {large, small, "x", 0, 0, 0, "type 0 is no host type"},
        {large, small, "x", 0, 1, -1, "a tolerance below 0"},
        {large, small, "x", 0, 1, std::nan(""), "a tolerance not a number"},
        {large, small, too_long.c_str(), 0, 4, 0, "a name of 133 bytes"},
        {large, small, "tab\there", 0, 4, 0, "a control character"},
        {large, small, "taken", 0, 4, 0, "a name taken"},
        {small, large, "x", 0, 1, 0, "the faces tied by that type already"},
    };
    for (const Case& c : cases) {
        zy_tag_t out = 99;
        EXPECT_EQ(1765085, ZY_SF_create_mesh_mating_condition(c.source, c.target, c.name, c.mode, c.type,
                                                               c.tolerance, 0, &out))
            << c.why;
        EXPECT_EQ(NULL_TAG, out) << c.why;
    }
    EXPECT_EQ(1u, conditions().size());
    zy_tag_t other = NULL_TAG;
    EXPECT_EQ(0, ZY_SF_create_mesh_mating_condition(small, large, "x", 0, 4, 0.0, 0.0, &other))
        << "another type may tie the same faces";
    EXPECT_EQ(ZY_ERR_ARG_8, ZY_SF_create_mesh_mating_condition(large, small, "y", 0, 2, 0.0, 0.0, nullptr));
    // Not a CAE work part.
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    EXPECT_EQ(1765054, ZY_SF_create_mesh_mating_condition(large, small, "y", 0, 2, 0.0, 0.0, &other));
    int n = 0;
    zy_tag_t* a = nullptr;
    EXPECT_EQ(1765054, ZY_SF_locate_mesh_mating_condition_list(&n, &a));
    EXPECT_EQ(1765054, ZY_SF_locate_mesh_mating_condition_by_name("x", &other));
    EXPECT_EQ(1765054, ask(made).rc);
    EXPECT_EQ(master_, ZY_ASSEM_ask_work_part()) << "the work part stays";
}

// Automatic creation over the bodies: one condition per touching pair
// (not the faces that meet at edges), none again; its refusals.
TEST_F(SfAmTest, AutomaticConditionsBetweenTouchingBlocks) {
    ASSERT_NO_FATAL_FAILURE(make(kSmallOnLarge));
    int n = -1;
    zy_tag_t* made = nullptr;
    const int loads = SF_TEST_poly_module_loads();
    EXPECT_EQ(1765084, ZY_SF_auto_create_mesh_mating_condition(3, bodies_.data(), 0.01, 0, 0, 1, &n, &made));
    EXPECT_EQ(1765084, ZY_SF_auto_create_mesh_mating_condition(3, bodies_.data(), 0.01, 0, 0, 2, &n, &made));
    EXPECT_EQ(loads, SF_TEST_poly_module_loads()) << "refused before the environment";
    ASSERT_EQ(0, ZY_SF_auto_create_mesh_mating_condition(3, bodies_.data(), 0.01, 1, 0, 0, &n, &made));
    const std::vector<zy_tag_t> two = take(n, made);
    ASSERT_EQ(2u, two.size());
    const zy_tag_t large = face_at_x(bodies_[0], 10);
    const Asked first = ask(two[0]), second = ask(two[1]);
    EXPECT_EQ("AUTO_CREATE(1)", first.name);
    EXPECT_EQ("AUTO_CREATE(2)", second.name);
    EXPECT_EQ(large, first.source);
    EXPECT_EQ(face_at_x(bodies_[1], 10), first.target);
    EXPECT_EQ(face_at_x(bodies_[2], 10), second.target);
    EXPECT_EQ(0, first.mode) << "the faces do not cover each other: glued";
    EXPECT_EQ(1, first.type);
    // Again: every pair is tied already.  No objects, a foreign one, far.
    EXPECT_EQ(1765094, ZY_SF_auto_create_mesh_mating_condition(3, bodies_.data(), 0.01, 0, 0, 3, &n, &made));
    EXPECT_EQ(0, n);
    EXPECT_EQ(1765094, ZY_SF_auto_create_mesh_mating_condition(0, bodies_.data(), 0.01, 0, 0, 0, &n, &made));
    EXPECT_EQ(1765094, ZY_SF_auto_create_mesh_mating_condition(1, nullptr, 0.01, 0, 0, 0, &n, &made));
    zy_tag_t foreign[] = {bodies_[0], master_};
    EXPECT_EQ(1765094, ZY_SF_auto_create_mesh_mating_condition(2, foreign, 0.01, 0, 0, 0, &n, &made));
    EXPECT_EQ(1765094, ZY_SF_auto_create_mesh_mating_condition(3, bodies_.data(), -1, 0, 0, 0, &n, &made));
    EXPECT_EQ(nullptr, made);
    EXPECT_EQ(2u, conditions().size());
}

// The edit's settings: the same mode and type change nothing; mode 0 or a
// new type edit in place (second tolerance 0); a bad type or mode is
// refused before the environment.
TEST_F(SfAmTest, EditsInPlace) {
    ASSERT_NO_FATAL_FAILURE(make(kTwin));
    const zy_tag_t a = face_at_x(bodies_[0], 10), b = face_at_x(bodies_[1], 10);
    zy_tag_t c = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_mesh_mating_condition(a, b, "c", 0, 1, 0.5, 0, &c));
    ASSERT_NO_FATAL_FAILURE(SFOM_edit_assembly_mesh(c, [&] {
        SF_AM_condition_t f;
        int status = 0;
        SFOM_ask_assembly_mesh(c, &f, &status);
        f.tolerance_2 = 3.0;
        return f;
    }()));
    EXPECT_EQ(0, ZY_SF_edit_mesh_mating_condition(1, &c, 0, 0));
    EXPECT_DOUBLE_EQ(3.0, ask(c).tolerance_2) << "the same mode and type: nothing";
    EXPECT_EQ(0, ZY_SF_edit_mesh_mating_condition(1, &c, 0, 3));
    Asked e = ask(c);
    EXPECT_EQ(4, e.type);
    EXPECT_DOUBLE_EQ(0.5, e.tolerance);
    EXPECT_DOUBLE_EQ(0.0, e.tolerance_2);
    EXPECT_EQ(a, e.source);
    const int loads = SF_TEST_poly_module_loads();
    EXPECT_EQ(1765084, ZY_SF_edit_mesh_mating_condition(1, &c, 1, 2));
    EXPECT_EQ(1765011, ZY_SF_edit_mesh_mating_condition(1, &c, 2, 0));
    EXPECT_EQ(1765011, ZY_SF_edit_mesh_mating_condition(1, nullptr, 1, 0));
    EXPECT_EQ(loads, SF_TEST_poly_module_loads());
    // Coincident with one pair: the condition kept, the faces unsplit.
    const size_t faces = faces_of(bodies_[0]).size();
    EXPECT_EQ(0, ZY_SF_edit_mesh_mating_condition(1, &c, 1, 0));
    e = ask(c);
    EXPECT_EQ(0, e.rc);
    EXPECT_EQ(1, e.mode);
    EXPECT_EQ(1, e.type);
    EXPECT_EQ(std::vector<zy_tag_t>{c}, conditions());
    EXPECT_EQ(faces, faces_of(bodies_[0]).size());
    // Meshed body by body at other sizes: the target's nodes are the
    // source's places, and its elements share the nodes of its edges with
    // its neighbours.
    const zy_tag_t source_mesh = shells({bodies_[0]}, 3), target_mesh = shells({bodies_[1]}, 5);
    const auto on_a = nodes_on(*SFOM_collector_of(source_mesh)->mesh, a);
    const TRX::CaeFem::MeshData& t = *SFOM_collector_of(target_mesh)->mesh;
    ASSERT_GT(on_a.size(), 4u);
    EXPECT_EQ(on_a, nodes_on(t, b)) << "coincident nodes";
    EXPECT_EQ(0, open_sides(t)) << "the copy is sewn to its neighbours";
}

// A small block on a larger face: the edit to coincident splits the large
// face, replaces the condition by the matching pair, gives the neighbour's
// condition the piece it overlaps; meshing then gives coincident nodes;
// both decks glue.
TEST_F(SfAmTest, SmallBlockOnLargeFaceSplitsAndRepairs) {
    ASSERT_NO_FATAL_FAILURE(make(kSmallOnLarge));
    int n = 0;
    zy_tag_t* made = nullptr;
    ASSERT_EQ(0, ZY_SF_auto_create_mesh_mating_condition(3, bodies_.data(), 0.01, 0, 0, 0, &n, &made));
    std::vector<zy_tag_t> two = take(n, made);
    ASSERT_EQ(2u, two.size());
    const zy_tag_t small = face_at_x(bodies_[1], 10), side = face_at_x(bodies_[2], 10);
    const size_t faces = faces_of(bodies_[0]).size();
    ASSERT_EQ(0, ZY_SF_edit_mesh_mating_condition(1, &two[0], 1, 0));
    ASSERT_NO_FATAL_FAILURE(read_bodies());
    EXPECT_EQ(faces + 1, faces_of(bodies_[0]).size()) << "the large face split in two";
    const zy_tag_t under = face_at_x(bodies_[0], 10, 100), rest = face_at_x(bodies_[0], 10, 500);
    ASSERT_NE(NULL_TAG, under);
    ASSERT_NE(NULL_TAG, rest);
    const std::vector<zy_tag_t> now = conditions();
    ASSERT_EQ(2u, now.size());
    const Asked neighbour = ask(now[0]), pair = ask(now[1]);
    EXPECT_EQ(two[1], now[0]);
    EXPECT_EQ(0, neighbour.rc) << "its regions resolve";
    EXPECT_EQ(rest, neighbour.source) << "the piece it overlaps";
    EXPECT_EQ(side, neighbour.target);
    EXPECT_EQ(0, neighbour.mode);
    EXPECT_EQ("AUTO_CREATE(1)", pair.name) << "the replaced condition's name";
    EXPECT_EQ(under, pair.source);
    EXPECT_EQ(small, pair.target);
    EXPECT_EQ(1, pair.mode);
    // Meshed in one mesh, the source's body at a finer size than the
    // target's would take: the small face's nodes are the piece's.
    const zy_tag_t mesh = shells(bodies_, 4);
    const TRX::CaeFem::MeshData& m = *SFOM_collector_of(mesh)->mesh;
    ASSERT_GT(nodes_on(m, under).size(), 1u);
    EXPECT_EQ(nodes_on(m, under), nodes_on(m, small));
    EXPECT_EQ(0, open_sides(m));
    // Both decks: the two conditions as glue.
    const std::vector<std::string> dat = deck(false);
    EXPECT_EQ(2, count_starting(dat, "BGSET,"));
    EXPECT_EQ(4, count_starting(dat, "BSURF,"));
    EXPECT_EQ(0, count_starting(dat, "BCTSET,"));
    const std::vector<std::string> inp = deck(true);
    EXPECT_EQ(2, count_starting(inp, "*TIE, NAME=TIE"));
    EXPECT_EQ(4, count_starting(inp, "*SURFACE, TYPE=ELEMENT"));
}

// A pair whose re-creation a condition of the new type refuses is made
// again with the old settings.
TEST_F(SfAmTest, ADuplicateIsRetriedWithTheOldSettings) {
    ASSERT_NO_FATAL_FAILURE(make(kSmallOnLarge));
    const zy_tag_t large = face_at_x(bodies_[0], 10), small = face_at_x(bodies_[1], 10);
    zy_tag_t glue = NULL_TAG, other = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_mesh_mating_condition(large, small, "glue", 0, 1, 0.01, 0, &glue));
    ASSERT_EQ(0, ZY_SF_create_mesh_mating_condition(large, small, "other", 0, 4, 0.01, 0, &other));
    ASSERT_EQ(0, ZY_SF_edit_mesh_mating_condition(1, &glue, 1, 3));
    ASSERT_NO_FATAL_FAILURE(read_bodies());
    const zy_tag_t under = face_at_x(bodies_[0], 10, 100);
    const std::vector<zy_tag_t> now = conditions();
    ASSERT_EQ(2u, now.size());
    const Asked kept = ask(now[0]), again = ask(now[1]);
    EXPECT_EQ("other", kept.name);
    EXPECT_EQ(under, kept.source) << "repaired to the piece";
    EXPECT_EQ(4, kept.type);
    EXPECT_EQ("glue", again.name);
    EXPECT_EQ(under, again.source);
    EXPECT_EQ(small, again.target);
    EXPECT_EQ(1, again.type) << "the old type";
    EXPECT_EQ(0, again.mode) << "the old mode";
    EXPECT_DOUBLE_EQ(0.01, again.tolerance) << "the old tolerance";
}

// Faces that share no area cannot be subdivided: 1765090, the work part
// restored.
TEST_F(SfAmTest, NoSubdivisionWithoutSharedArea) {
    ASSERT_NO_FATAL_FAILURE(make(kSmallOnLarge));
    const zy_tag_t small = face_at_x(bodies_[1], 10), side = face_at_x(bodies_[2], 10);
    zy_tag_t c = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_mesh_mating_condition(small, side, "apart", 0, 1, 0.0, 0, &c));
    EXPECT_EQ(1765090, ZY_SF_edit_mesh_mating_condition(1, &c, 1, 0));
    EXPECT_EQ(0, ask(c).mode);
    EXPECT_EQ(fem_, ZY_ASSEM_ask_work_part());
}

}  // namespace zyt_sf_am_test
