// The kernel's history and names on small shapes, through the kernel's own
// interface: what each operation reports became of every face of its
// inputs, the names a maker gives and a boolean carries, the pieces of a
// split face, lookups with their outcomes, booleans that leave their
// inputs as they were, whether a tool meets its target (sheets too), and
// the stored name table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/kernel/kernel.h"
#include "host/kernel/midsheet.h"
#include "host/kernel/midsurface.h"
#include "host/kernel/ruled.h"
#include "host/kernel/through.h"
#include "host/kernel/special1.h"
#include "host/kernel/styled_sweep.h"
#include "host/kernel/special2.h"
#include "host/kernel/wrap.h"

namespace zyt_kernel_names_test {

namespace {

KN::Frame at(double x, double y, double z) { return {{x, y, z}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; }

KN::Result block(double x, double y, double z, double lx, double ly, double lz) {
    const double l[3] = {lx, ly, lz};
    return KN::make_block(at(x, y, z), l);
}

int index_of(const std::vector<std::string>& names, const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : int(it - names.begin());
}

TEST(KernelNames, AMakerNamesFacesByRoleAndEdgesByTheirFaces) {
    KN::Result r = block(0, 0, 0, 10, 20, 30);
    KN::NameTable n = KN::names_of_made(r, "F7");
    std::vector<std::string> want = {"F7:bottom",  "F7:top",     "F7:side -X",
                                     "F7:side +X", "F7:side -Y", "F7:side +Y"};
    std::vector<std::string> got = n.faces;
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(want, got);
    // The top is the face at z = 30, whatever the engine's order.
    const KN::Topology t = KN::topology(r.body);
    const int top = index_of(n.faces, "F7:top");
    ASSERT_GE(top, 0);
    EXPECT_NEAR(30, KN::face_surface(t, top).point[2], 1e-9);
    // Twelve edges and eight vertices, each name once.
    ASSERT_EQ(12u, n.edges.size());
    ASSERT_EQ(8u, n.vertices.size());
    EXPECT_NE(-1, index_of(n.edges, "E(F7:side +X|F7:top)"));
    EXPECT_NE(-1, index_of(n.vertices, "V(E(F7:side +X|F7:side +Y)|E(F7:side +X|F7:top)|E(F7:side +Y|F7:top))"));
    for (const auto* list : {&n.edges, &n.vertices}) {
        std::vector<std::string> s = *list;
        std::sort(s.begin(), s.end());
        EXPECT_EQ(s.end(), std::adjacent_find(s.begin(), s.end()));
    }
    // A cone whose top is a point has no top face.
    const double o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
    KN::NameTable cone = KN::names_of_made(KN::make_cone(o, z, 10, 0, 5), "F2");
    std::sort(cone.faces.begin(), cone.faces.end());
    EXPECT_EQ((std::vector<std::string>{"F2:bottom", "F2:side"}), cone.faces);
}

TEST(KernelNames, ABooleanReportsWhatBecameOfEveryFace) {
    // A hole through a block: the block's top and bottom are changed, its
    // sides kept; the cylinder's side becomes the hole, its ends go.
    KN::Result b = block(0, 0, 0, 100, 50, 20);
    const double o[3] = {50, 25, -1}, z[3] = {0, 0, 1};
    KN::Result c = KN::make_cylinder(o, z, 20, 22);
    KN::Result r = KN::boolean(b.body, c.body, KN::boolean_subtract);
    ASSERT_EQ(2u, r.inputs.size());
    ASSERT_EQ(6u, r.inputs[0].faces.size());
    ASSERT_EQ(3u, r.inputs[1].faces.size());
    const KN::Topology out = KN::topology(r.body);
    EXPECT_EQ(7, KN::face_count(out));
    for (size_t i = 0; i < 6; ++i) {
        const KN::Fate& f = r.inputs[0].faces[i];
        EXPECT_FALSE(f.deleted) << b.labels[i];
        ASSERT_EQ(1u, f.modified.size()) << b.labels[i];
        // Each became the face of the result in its own place.
        const KN::SurfaceData was = KN::face_surface(KN::topology(b.body), int(i));
        const KN::SurfaceData now = KN::face_surface(out, f.modified[0]);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(was.direction[k], now.direction[k], 1e-9) << b.labels[i];
    }
    for (size_t i = 0; i < 3; ++i) {
        const KN::Fate& f = r.inputs[1].faces[i];
        EXPECT_EQ(c.labels[i] != "side", f.deleted) << c.labels[i];
    }
    EXPECT_EQ(1, KN::volume(r.bodies[0]) > 0);
    ASSERT_EQ(1u, r.bodies.size());

    const KN::NameTable tb = KN::names_of_made(b, "F1"), tc = KN::names_of_made(c, "F2");
    KN::NameTable n = KN::carry_names(r, {&tb, &tc}, "F2");
    std::vector<std::string> got = n.faces;
    std::sort(got.begin(), got.end());
    EXPECT_EQ((std::vector<std::string>{"F1:bottom", "F1:side +X", "F1:side +Y", "F1:side -X", "F1:side -Y",
                                        "F1:top", "F2:side"}),
              got);
    // Tables that do not fit the inputs are refused.
    EXPECT_THROW(KN::carry_names(r, {&tb}, "F2"), TRX::Error::Exception);
    EXPECT_THROW(KN::carry_names(r, {&tc, &tb}, "F2"), TRX::Error::Exception);
}

// A block whose top two slots cut into three pieces (x 0-20, 30-60, 70-100).
struct Slotted {
    KN::Result plate, slot1, slot2, cut1, cut2;
    KN::NameTable names;
    Slotted(double slot1_x) {
        plate = block(0, 0, 0, 100, 50, 20);
        slot1 = block(slot1_x, -1, 10, 10, 52, 11);
        slot2 = block(60, -1, 10, 10, 52, 11);
        const KN::NameTable tp = KN::names_of_made(plate, "F1"), t1 = KN::names_of_made(slot1, "F2"),
                            t2 = KN::names_of_made(slot2, "F3");
        cut1 = KN::boolean(plate.body, slot1.body, KN::boolean_subtract);
        const KN::NameTable n1 = KN::carry_names(cut1, {&tp, &t1}, "F2");
        cut2 = KN::boolean(cut1.body, slot2.body, KN::boolean_subtract);
        names = KN::carry_names(cut2, {&n1, &t2}, "F3");
        KN::name_edges(cut2.body, &names);
    }
    // The name of the top piece that starts at x.
    std::string top_at(double x) const {
        const KN::Topology t = KN::topology(cut2.body);
        for (int f = 0; f < KN::face_count(t); ++f) {
            double box[6];
            KN::Entity e;
            e.topology = t;
            e.kind = KN::entity_face;
            e.index = f;
            KN::box(e, nullptr, true, box);
            if (std::abs(box[2] - 20) < 1e-9 && std::abs(box[5] - 20) < 1e-9 && std::abs(box[0] - x) < 1e-9)
                return names.faces[f];
        }
        return std::string();
    }
};

TEST(KernelNames, PiecesOfASplitFaceAreNamedByTheFacesThatBoundThem) {
    Slotted s(20);
    const std::string left = s.top_at(0), middle = s.top_at(30), right = s.top_at(70);
    // By the cuts that made each piece, not by the plate's own sides.
    EXPECT_EQ("F1:top{F2:side -X}", left);
    EXPECT_EQ("F1:top{F2:side +X,F3:side -X}", middle);
    EXPECT_EQ("F1:top{F3:side +X}", right);
    // The whole top is split into the three; each piece is found.
    KN::Lookup l = KN::resolve(s.names, KN::entity_face, "F1:top");
    EXPECT_EQ(KN::name_split, l.outcome);
    EXPECT_EQ(3u, l.indices.size());
    EXPECT_EQ(KN::name_found, KN::resolve(s.names, KN::entity_face, middle).outcome);
    // The first slot moved over the left end: its piece is gone, the others
    // keep their names.
    Slotted moved(-5);
    EXPECT_EQ("", moved.top_at(0));
    EXPECT_EQ(middle, moved.top_at(5));
    EXPECT_EQ(right, moved.top_at(70));
    EXPECT_EQ(KN::name_gone, KN::resolve(moved.names, KN::entity_face, left).outcome);
    // An edge along the whole top was split with it.
    l = KN::resolve(s.names, KN::entity_edge, "E(F1:side +Y|F1:top)");
    EXPECT_EQ(KN::name_split, l.outcome);
    EXPECT_EQ(3u, l.indices.size());
    // Its pieces are named by the cuts at their ends, in either model.
    for (int i : l.indices)
        if (s.names.edges[i].find("F3:side -X") != std::string::npos) {
            EXPECT_NE(-1, index_of(moved.names.edges, s.names.edges[i])) << s.names.edges[i];
        }
}

// A vertex is named by the edges that meet at it: the corners of the plate
// keep their names when the slots split the top and the long edges beside
// them, and every vertex of the slotted plate has a name of its own.
TEST(KernelNames, AVertexIsNamedByItsEdgesAndKeepsItsNameWhenAFaceBesideItSplits) {
    const KN::Result plate = block(0, 0, 0, 100, 50, 20);
    KN::NameTable before = KN::names_of_made(plate, "F1");
    Slotted s(20);
    auto vertex_at = [](const KN::Body& body, const KN::NameTable& names, double x, double y, double z) {
        const KN::Topology t = KN::topology(body);
        for (size_t v = 0; v < names.vertices.size(); ++v) {
            double p[3];
            KN::vertex_point(t, int(v), p);
            if (std::abs(p[0] - x) < 1e-9 && std::abs(p[1] - y) < 1e-9 && std::abs(p[2] - z) < 1e-9)
                return names.vertices[v];
        }
        return std::string();
    };
    for (const auto& c : std::vector<std::array<double, 3>>{{100, 50, 20}, {0, 0, 20}, {100, 0, 0}, {0, 50, 0}}) {
        const std::string was = vertex_at(plate.body, before, c[0], c[1], c[2]);
        ASSERT_EQ(0u, was.find("V(E(")) << was;
        EXPECT_EQ(was, vertex_at(s.cut2.body, s.names, c[0], c[1], c[2]));
        EXPECT_EQ(KN::name_found, KN::resolve(s.names, KN::entity_vertex, was).outcome) << was;
    }
    std::vector<std::string> all = s.names.vertices;
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all.end(), std::adjacent_find(all.begin(), all.end()));
}

TEST(KernelNames, APieceIsNamedByWhatSplitItNotByUnrelatedNeighbours) {
    // The three pieces of the slotted top, then a hole through the middle
    // piece, a boss on the right one and a notch in the left one's far
    // corner: no piece changes its name, and neither do the edges the
    // slots split; the hole's rim keeps its own name after a later cut.
    Slotted s(20);
    const std::string left = s.top_at(0), middle = s.top_at(30), right = s.top_at(70);
    const double o[3] = {45, 25, -1}, z[3] = {0, 0, 1};
    const KN::Result hole = KN::make_cylinder(o, z, 10, 22);
    const KN::NameTable th = KN::names_of_made(hole, "F4");
    const KN::Result cut = KN::boolean(s.cut2.body, hole.body, KN::boolean_subtract);
    KN::NameTable n = KN::carry_names(cut, {&s.names, &th}, "F4");
    const KN::Result boss = block(80, 20, 20, 10, 10, 5);
    const KN::NameTable tb = KN::names_of_made(boss, "F5");
    const KN::Result united = KN::boolean(cut.body, boss.body, KN::boolean_unite);
    n = KN::carry_names(united, {&n, &tb}, "F5");
    const KN::Result notch = block(-1, -1, 15, 6, 6, 6);
    const KN::NameTable tn = KN::names_of_made(notch, "F6");
    const KN::Result notched = KN::boolean(united.body, notch.body, KN::boolean_subtract);
    n = KN::carry_names(notched, {&n, &tn}, "F6");
    for (const std::string& piece : {left, middle, right})
        EXPECT_EQ(KN::name_found, KN::resolve(n, KN::entity_face, piece).outcome) << piece;
    for (const std::string& e : s.names.edges)
        if (e.find('{') != std::string::npos && e.find("F2:side -X") == std::string::npos) {
            EXPECT_EQ(KN::name_found, KN::resolve(n, KN::entity_edge, e).outcome) << e;
        }
    const KN::Topology t = KN::topology(notched.body);
    std::string rim;
    for (int e = 0; e < KN::edge_count(t); ++e)
        if (n.edges[e].find("F4:side") != std::string::npos && n.edges[e].find("F1:top") != std::string::npos)
            rim = n.edges[e];
    ASSERT_FALSE(rim.empty());
    // A fourth slot splits the middle piece beside the hole: the rim stays.
    const KN::Result slot = block(35, -1, 10, 4, 52, 11);
    const KN::NameTable ts = KN::names_of_made(slot, "F7");
    const KN::Result split = KN::boolean(notched.body, slot.body, KN::boolean_subtract);
    const KN::NameTable after = KN::carry_names(split, {&n, &ts}, "F7");
    EXPECT_EQ(KN::name_found, KN::resolve(after, KN::entity_edge, rim).outcome) << rim;
    EXPECT_EQ(KN::name_split, KN::resolve(after, KN::entity_face, middle).outcome);
    // Names do not depend on the order in which the pieces were told apart.
    EXPECT_EQ(KN::name_found, KN::resolve(after, KN::entity_face, left).outcome);
    EXPECT_EQ(KN::name_found, KN::resolve(after, KN::entity_face, right).outcome);
}

TEST(KernelNames, LookupsSayFoundGoneSplitOrMerged) {
    KN::NameTable t;
    t.faces = {"A:top", "A:side{B:x}", "A:side{B:y}", "A:bottom"};
    t.face_origins = {{}, {"A:side"}, {"A:side"}, {"A:end", "C:cap"}};
    struct Case {
        const char* name;
        KN::Outcome outcome;
        std::vector<int> indices;
    } cases[] = {
        {"A:top", KN::name_found, {0}},
        {"A:side", KN::name_split, {1, 2}},
        {"C:cap", KN::name_merged, {3}},
        {"A:gone", KN::name_gone, {}},
        {"", KN::name_gone, {}},
    };
    for (const Case& c : cases) {
        KN::Lookup l = KN::resolve(t, KN::entity_face, c.name);
        EXPECT_EQ(c.outcome, l.outcome) << c.name;
        EXPECT_EQ(c.indices, l.indices) << c.name;
    }
    EXPECT_EQ("A:side", KN::name_root("A:side{B:x}"));
    EXPECT_EQ("F3:from(A:side{B:x})", KN::name_root("F3:from(A:side{B:x})#2"));
}

TEST(KernelNames, BooleansLeaveTheirInputsAsTheyWere) {
    KN::Result b = block(0, 0, 0, 10, 10, 10);
    KN::Result t = block(5, 5, 5, 10, 10, 10);
    const std::string before_b = KN::write_body(b.body), before_t = KN::write_body(t.body);
    for (KN::BooleanKind k : {KN::boolean_unite, KN::boolean_subtract, KN::boolean_intersect}) {
        KN::Result r = KN::boolean(b.body, t.body, k);
        EXPECT_FALSE(r.body.IsNull());
        EXPECT_EQ(before_b, KN::write_body(b.body)) << k;
        EXPECT_EQ(before_t, KN::write_body(t.body)) << k;
    }
}

TEST(KernelNames, WhetherTheToolMeetsTheTargetIsDecidedWithoutVolumes) {
    struct Case {
        const char* what;
        double x;  // the tool's corner; the target is the cube 0..10
        KN::BooleanKind kind;
        int code;
    } cases[] = {
        {"unite overlapping", 5, KN::boolean_unite, 0},
        {"unite touching a face", 10, KN::boolean_unite, 0},
        {"unite apart", 20, KN::boolean_unite, KN_ERR_no_overlap},
        {"subtract overlapping", 5, KN::boolean_subtract, 0},
        {"subtract touching a face", 10, KN::boolean_subtract, KN_ERR_no_overlap},
        {"subtract apart", 20, KN::boolean_subtract, KN_ERR_no_overlap},
        {"intersect overlapping", 5, KN::boolean_intersect, 0},
        {"intersect touching a face", 10, KN::boolean_intersect, KN_ERR_no_overlap},
        {"intersect apart", 20, KN::boolean_intersect, KN_ERR_no_overlap},
    };
    KN::Result target = block(0, 0, 0, 10, 10, 10);
    for (const Case& c : cases) {
        KN::Result tool = block(c.x, 0, 0, 10, 10, 10);
        int code = 0;
        try {
            KN::boolean(target.body, tool.body, c.kind);
        } catch (const TRX::Error::Exception& e) {
            code = e.askCode();
        }
        EXPECT_EQ(c.code, code) << c.what;
    }
    // A subtract that leaves nothing.
    KN::Result big = block(-1, -1, -1, 12, 12, 12);
    try {
        KN::boolean(target.body, big.body, KN::boolean_subtract);
        ADD_FAILURE() << "nothing left";
    } catch (const TRX::Error::Exception& e) {
        EXPECT_EQ(KN_ERR_degenerate, e.askCode());
    }
}

TEST(KernelNames, ASubtractThatCutsABodyInTwoGivesBothPieces) {
    KN::Result b = block(0, 0, 0, 30, 10, 10);
    KN::Result r = KN::boolean(b.body, block(10, -1, -1, 10, 12, 12).body, KN::boolean_subtract);
    ASSERT_EQ(2u, r.bodies.size());
    EXPECT_NEAR(1000, KN::volume(r.bodies[0]), 1e-6);
    EXPECT_NEAR(1000, KN::volume(r.bodies[1]), 1e-6);
    // The top went into both pieces: each piece of it is named apart.
    const KN::NameTable tb = KN::names_of_made(b, "F1"), tt = KN::names_of_made(block(10, -1, -1, 10, 12, 12), "F2");
    const KN::NameTable n = KN::carry_names(r, {&tb, &tt}, "F2");
    KN::Lookup l = KN::resolve(n, KN::entity_face, "F1:top");
    EXPECT_EQ(KN::name_split, l.outcome);
    EXPECT_EQ(2u, l.indices.size());
    EXPECT_NE(-1, index_of(n.faces, "F1:top{F2:side -X}"));
    EXPECT_NE(-1, index_of(n.faces, "F1:top{F2:side +X}"));
}

TEST(KernelNames, ASheetTakesPartInABooleanAndStaysASheet) {
    KN::Result sheet = KN::make_sheet(at(0, 0, 5), 20, 20);
    EXPECT_EQ(KN::body_sheet, sheet.body.Kind());
    EXPECT_EQ(KN::body_solid, block(0, 0, 0, 1, 1, 1).body.Kind());
    // A block through the sheet cuts a hole in it; the sheet's face keeps
    // its name.
    KN::Result r = KN::boolean(sheet.body, block(5, 5, 0, 4, 4, 10).body, KN::boolean_subtract);
    EXPECT_EQ(KN::body_sheet, r.body.Kind());
    const KN::Topology t = KN::topology(r.body);
    ASSERT_EQ(1, KN::face_count(t));
    EXPECT_EQ(2u, KN::face_loops(t, 0).size());
    const KN::NameTable ts = KN::names_of_made(sheet, "F1"), tb = KN::names_of_made(block(5, 5, 0, 4, 4, 10), "F2");
    EXPECT_EQ((std::vector<std::string>{"F1:face"}), KN::carry_names(r, {&ts, &tb}, "F2").faces);
    // A block that misses it does not meet it.
    try {
        KN::boolean(sheet.body, block(50, 5, 0, 4, 4, 10).body, KN::boolean_subtract);
        ADD_FAILURE() << "a missing block";
    } catch (const TRX::Error::Exception& e) {
        EXPECT_EQ(KN_ERR_no_overlap, e.askCode());
    }
}

TEST(KernelNames, NameTablesStoreAndRefuseWhatTheyCannotRead) {
    Slotted s(20);
    const std::string bytes = KN::write_names(s.names);
    KN::NameTable back = KN::read_names(bytes);
    EXPECT_EQ(s.names.faces, back.faces);
    EXPECT_EQ(s.names.edges, back.edges);
    EXPECT_EQ(s.names.vertices, back.vertices);
    EXPECT_EQ(s.names.face_origins, back.face_origins);
    EXPECT_EQ(s.names.edge_origins, back.edge_origins);
    EXPECT_EQ(KN::kNamesStoreVersion, KN::stored_version(bytes));
    std::string newer = bytes;
    newer[8] = char(KN::kNamesStoreVersion + 1);
    std::string cut = bytes.substr(0, bytes.size() - 3);
    std::string longer = bytes + "x";
    std::string huge = bytes;
    huge[12] = huge[13] = huge[14] = huge[15] = '\x7f';  // the face count
    for (const std::string* b : {&newer, &cut, &longer, &huge}) {
        try {
            KN::read_names(*b);
            ADD_FAILURE() << "read";
        } catch (const TRX::Error::Exception& e) {
            EXPECT_EQ(KN_ERR_bad_data, e.askCode());
        }
    }
}

TEST(KernelNames, AMoveKeepsEveryEntity) {
    KN::Result b = block(0, 0, 0, 1, 2, 3);
    const double m[12] = {1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0};
    KN::Result r = KN::transformed(b.body, m);
    ASSERT_EQ(1u, r.inputs.size());
    for (const auto* list : {&r.inputs[0].faces, &r.inputs[0].edges, &r.inputs[0].vertices})
        for (const KN::Fate& f : *list) EXPECT_EQ(1u, f.modified.size());
    const KN::NameTable n = KN::names_of_made(b, "F1");
    KN::NameTable moved = KN::carry_names(r, {&n}, "F9");
    EXPECT_EQ(n.faces, moved.faces);
}

}  // namespace
}  // namespace zyt_kernel_names_test

namespace zyt_kernel_names_test {
namespace {

// Makers label their faces from their own histories, by the entity each
// face comes from, never by the engine's order.
TEST(KernelNames, ThickenedSheetsAndRoughOffsetsLabelFacesByWhatTheyCameFrom) {
    const KN::Result sheet = KN::make_sheet(at(0, 0, 0), 10, 5);
    KN::NameTable sn = KN::names_of_made(sheet, "F1");
    for (double first : {0.0, 1.0}) {
        SCOPED_TRACE(first);
        const KN::Result thick = KN::thicken_sheet(sheet.body, first, first + 2, &sn);
        ASSERT_EQ(6u, thick.labels.size());
        std::vector<std::string> got = thick.labels;
        std::sort(got.begin(), got.end());
        EXPECT_EQ("far(F1:face)", got[0]);
        EXPECT_EQ("near(F1:face)", got[1]);
        for (size_t i = 2; i < 6; ++i) {
            EXPECT_EQ(0u, got[i].find("wall(E(F1:face)<")) << got[i];
            EXPECT_NE(-1, index_of(sn.edges, got[i].substr(5, got[i].size() - 6))) << got[i];
        }
        EXPECT_EQ(got.end(), std::adjacent_find(got.begin(), got.end()));
        // The other order makes the same solid; "near" is the face at the
        // caller's first offset.
        const KN::Result back = KN::thicken_sheet(sheet.body, first + 2, first, &sn);
        EXPECT_NEAR(KN::volume(thick.body), KN::volume(back.body), 1e-9);
        const KN::Topology bt = KN::topology(back.body);
        for (int f = 0; f < KN::face_count(bt); ++f) {
            const std::string& label = back.labels[size_t(f)];
            if (label == "near(F1:face)" || label == "far(F1:face)") {
                EXPECT_NEAR(label[0] == 'n' ? first + 2 : first, KN::face_surface(bt, f).point[2], 1e-9) << label;
            }
        }
    }
    // A rough offset of a block's top and of a whole sheet.
    const KN::Result b = block(0, 0, 0, 10, 10, 10);
    const KN::NameTable bn = KN::names_of_made(b, "F2");
    KN::RoughOffsetEntity top;
    top.topology = KN::topology(b.body);
    top.face = index_of(bn.faces, "F2:top");
    top.face_names = {"F2:top"};
    KN::RoughOffsetEntity whole;
    whole.body = sheet.body;
    whole.face_names = sn.faces;
    const KN::Result off = KN::rough_offset({top, whole}, 1, 0.01);
    std::vector<std::string> got = off.labels;
    std::sort(got.begin(), got.end());
    EXPECT_EQ((std::vector<std::string>{"offset(F1:face)", "offset(F2:top)"}), got);
    // A square swept along a line: each side by its section curve.
    KN::StyledSweep sw;
    const double c[5][3] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}};
    sw.sections.emplace_back();
    for (int i = 0; i < 4; ++i) sw.sections[0].push_back(KN::make_line(c[i], c[i + 1]));
    const double z0[3] = {1, 1, 0}, z1[3] = {1, 1, 10};
    sw.spine = {KN::make_line(z0, z1)};
    got = KN::styled_sweep(sw).labels;
    std::sort(got.begin(), got.end());
    EXPECT_EQ((std::vector<std::string>{"sweep 1", "sweep 2", "sweep 3", "sweep 4"}), got);
}

}  // namespace
}  // namespace zyt_kernel_names_test

namespace zyt_kernel_names_test {
namespace {

// The box of face `f` of a body.
std::array<double, 6> face_box(const KN::Body& body, int f) {
    KN::Entity e;
    e.topology = KN::topology(body);
    e.kind = KN::entity_face;
    e.index = f;
    std::array<double, 6> b{};
    KN::box(e, nullptr, true, b.data());
    return b;
}

// Ruled sheets, lofts through curves and sewn faces label each face by the
// input that made it: the label follows the input wherever the engine puts
// the face in its order, and faces given in another order keep their
// labels.
TEST(KernelNames, RuledLoftedAndSewnSheetsLabelEachFaceByTheInputThatMadeIt) {
    // Three rails along X, each ruled 5 along Y: face k over x 10k..10k+10.
    std::vector<KN::RuledRail> rails;
    for (int k = 0; k < 3; ++k) {
        const double a[3] = {10.0 * k, 0, 0}, b[3] = {10.0 * k + 10, 0, 0};
        KN::RuledRail r;
        r.curve = KN::make_line(a, b);
        const KN::Range range = KN::ask_range(r.curve);
        r.parameters = {range.start, range.end};
        r.moved = {a[0], 5, 0, b[0], 5, 0};
        rails.push_back(r);
    }
    const KN::Result ruled = KN::ruled_sheet(rails, "R");
    ASSERT_EQ(3u, ruled.labels.size());
    for (int f = 0; f < 3; ++f) {
        const int k = int(std::lround(face_box(ruled.body, f)[0] / 10));
        EXPECT_EQ("R " + std::to_string(k + 1), ruled.labels[size_t(f)]);
    }
    EXPECT_EQ(std::vector<std::string>{"R"}, KN::ruled_sheet({rails[1]}, "R").labels);
    // A ruled loft through four lines at z 0, 10, 25, 30: the face between
    // the k-th curve and the next by its lower curve, in either order of
    // the curves.
    const double zs[4] = {0, 10, 25, 30};
    std::vector<KN::Curve> lines;
    for (double z : zs) {
        const double a[3] = {0, 0, z}, b[3] = {10, 0, z};
        lines.push_back(KN::make_line(a, b));
    }
    for (bool backwards : {false, true}) {
        SCOPED_TRACE(backwards);
        std::vector<KN::Curve> given = lines;
        if (backwards) std::reverse(given.begin(), given.end());
        const KN::Result loft = KN::through_curves(given, {}, true, 0, "T");
        ASSERT_EQ(3u, loft.labels.size());
        for (int f = 0; f < 3; ++f) {
            const std::array<double, 6> b = face_box(loft.body, f);
            int k = 0;
            while (k < 3 && std::abs(zs[k] - b[2]) > 1e-6) ++k;
            ASSERT_LT(k, 3);
            EXPECT_EQ("T " + std::to_string(backwards ? 3 - k : k + 1), loft.labels[size_t(f)]);
        }
    }
    // A block's top and +X side sewn, given in both orders: each face by
    // the name of the face it copies.
    const KN::Result b = block(0, 0, 0, 10, 10, 10);
    const KN::NameTable bn = KN::names_of_made(b, "F1");
    const KN::Topology bt = KN::topology(b.body);
    const KN::FaceOf top{bt, index_of(bn.faces, "F1:top")}, side{bt, index_of(bn.faces, "F1:side +X")};
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        const KN::Result mid = swapped ? KN::sewn_faces({side, top}, {"F1:side +X", "F1:top"})
                                       : KN::sewn_faces({top, side}, {"F1:top", "F1:side +X"});
        ASSERT_EQ(2u, mid.labels.size());
        for (int f = 0; f < 2; ++f) {
            const std::array<double, 6> box = face_box(mid.body, f);
            const bool is_top = std::abs(box[2] - 10) < 1e-6 && std::abs(box[5] - 10) < 1e-6;
            EXPECT_EQ(is_top ? "mid(F1:top)" : "mid(F1:side +X)", mid.labels[size_t(f)]);
        }
    }
}

}  // namespace
}  // namespace zyt_kernel_names_test

namespace zyt_kernel_names_test {
namespace {

// A face that a maker leaves unlabelled and no input explains is named by
// the faces around it, "beside(...)", not by its place in the engine's
// order: the same block made along other axes (the engine lists its faces
// in another order) names its open face alike.
TEST(KernelNames, AFaceNothingExplainsIsNamedByTheFacesAroundIt) {
    // Each face labelled by its outward normal, the +Z face left empty.
    auto made = [](const KN::Frame& frame, const double lengths[3]) {
        KN::Result r = KN::make_block(frame, lengths);
        const KN::Topology t = KN::topology(r.body);
        for (int f = 0; f < KN::face_count(t); ++f) {
            const KN::SurfaceData s = KN::face_surface(t, f);
            const double sense = s.forward ? 1 : -1;
            std::string label;
            for (int k = 0; k < 3; ++k)
                if (std::abs(s.direction[k]) > 0.5 && k < 2)
                    label = std::string(sense * s.direction[k] > 0 ? "+" : "-") + (k == 0 ? "X" : "Y");
                else if (std::abs(s.direction[k]) > 0.5 && sense * s.direction[k] < 0)
                    label = "-Z";
            r.labels[size_t(f)] = label;
        }
        r.inputs.clear();
        return r;
    };
    const double l1[3] = {10, 20, 30}, l2[3] = {20, 30, 10};
    const KN::Result a = made(at(0, 0, 0), l1);
    // The same box along Y, Z, X: its faces in another order.
    const KN::Result b = made({{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, l2);
    std::vector<std::string> order[2];
    int open[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        const KN::Result& r = i ? b : a;
        for (const std::string& l : r.labels) order[i].push_back(l);
        const KN::NameTable n = KN::carry_names(r, {}, "F9");
        for (size_t f = 0; f < n.faces.size(); ++f)
            if (r.labels[f].empty()) {
                open[i] = int(f);
                EXPECT_EQ("F9:beside(F9:+X|F9:+Y|F9:-X|F9:-Y)", n.faces[f]);
            }
        // label_by_neighbours names it alike from the labels.
        std::vector<std::string> labels = r.labels;
        KN::label_by_neighbours(r.body, &labels);
        EXPECT_EQ("beside(+X|+Y|-X|-Y)", labels[size_t(open[i])]);
    }
    EXPECT_NE(order[0], order[1]);
    std::vector<std::string> wrong(3);
    EXPECT_THROW(KN::label_by_neighbours(a.body, &wrong), TRX::Error::Exception);
}

}  // namespace
}  // namespace zyt_kernel_names_test

namespace zyt_kernel_names_test {
namespace {

// A wrap labels each face by the way it faces, whatever the order of the
// points it wraps (and so of the engine's faces); a split wrap by its cell
// as well.
TEST(KernelNames, AWrapLabelsItsFacesByTheWayTheyFace) {
    std::vector<double> corners;
    for (int i = 0; i < 8; ++i) {
        corners.push_back(i & 1 ? 10 : 0);
        corners.push_back(i & 2 ? 20 : 0);
        corners.push_back(i & 4 ? 30 : 0);
    }
    std::vector<double> backwards;
    for (size_t i = corners.size(); i >= 3; i -= 3) backwards.insert(backwards.end(), &corners[i - 3], &corners[i]);
    const std::vector<std::string> want = {"wrap(-1.0000,0.0000,0.0000)", "wrap(0.0000,-1.0000,0.0000)",
                                           "wrap(0.0000,0.0000,-1.0000)", "wrap(0.0000,0.0000,1.0000)",
                                           "wrap(0.0000,1.0000,0.0000)",  "wrap(1.0000,0.0000,0.0000)"};
    for (const std::vector<double>* points : {&corners, &backwards}) {
        const KN::Result hull = KN::hull_solid(*points, 0);
        const KN::Topology t = KN::topology(hull.body);
        ASSERT_EQ(6u, hull.labels.size());
        for (int f = 0; f < 6; ++f) {
            const KN::SurfaceData s = KN::face_surface(t, f);
            const double sense = s.forward ? 1 : -1;
            for (int k = 0; k < 3; ++k) {
                if (std::abs(s.direction[k]) < 0.5) continue;
                const std::string axis = k == 0 ? "(%s1.0000,0.0000,0.0000)" : k == 1 ? "(0.0000,%s1.0000,0.0000)"
                                                                                       : "(0.0000,0.0000,%s1.0000)";
                char text[64];
                std::snprintf(text, sizeof text, axis.c_str(), sense * s.direction[k] > 0 ? "" : "-");
                EXPECT_EQ("wrap" + std::string(text), hull.labels[size_t(f)]);
            }
        }
        std::vector<std::string> got = hull.labels;
        std::sort(got.begin(), got.end());
        EXPECT_EQ(want, got);
    }
    // Split across X = 5: two cells, each face by its cell.
    const KN::Result box = block(0, 0, 0, 10, 20, 30);
    KN::TrimPlane split{};
    split.origin[0] = 5;
    split.normal[0] = 1;
    split.normal[2] = 0;
    const KN::Result wrap = KN::wrap_bodies({box.body}, {}, 0.01, 0, {split}, 0);
    std::vector<std::string> got = wrap.labels;
    std::sort(got.begin(), got.end());
    EXPECT_EQ(12u, got.size());
    EXPECT_EQ(got.end(), std::adjacent_find(got.begin(), got.end()));
    for (const std::string& l : got) EXPECT_EQ(0u, l.find("cell ")) << l;
}

}  // namespace
}  // namespace zyt_kernel_names_test
