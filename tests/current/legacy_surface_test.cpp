// The numbered face routines: the data of analytic faces, loops and edges,
// grid counts, ranges, boxes, senses and legacy surface types, called by
// their level's names with every argument by address.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "feature_fixture.h"
#include "host/curve/curve.h"
#include "host/feat/feat.h"
#include "host/feat/srfc.h"
#include "host/kernel/measure.h"
#include "host/legacy/work_files.h"
#include "host/kernel/topology.h"
#include "host/legacy/legacy.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "legacy_routines.h"
#include "zy_legacy_solid.h"
#include "zy_legacy_surface.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_legacy_view.h"
#include "zy_modl.h"
#include "zy_part.h"

namespace zyt_legacy_surface_test {

constexpr double kEps = 1e-9;

class LegacySurfaceTest : public FeaturePartTest {
protected:
    // The host face kind of a face (zyoutsur).
    static int kind_of(zy_tag_t face) {
        int type = 0, sense = 0, subtype = 0, status = 0;
        double p[3], d[3], d2[3], r1, r2, b[4];
        zyoutsur(&face, &type, p, d, d2, &r1, &r2, &sense, b, &subtype, &status);
        return status == 0 ? type : -status;
    }
    // The first face of a body of a host face kind.
    zy_tag_t face_of_kind(zy_tag_t body, int kind) {
        for (zy_tag_t f : faces(body))
            if (kind_of(f) == kind) return f;
        ADD_FAILURE() << "no face of kind " << kind;
        return NULL_TAG;
    }
    zy_tag_t cylinder(const double origin[3], double height, double diameter, const double dir[3]) {
        auto zy6502 = ZY_LEGACY_ROUTINE(zy6502);
        zy_tag_t body = NULL_TAG;
        zy6502(origin, &height, &diameter, dir, &body);
        EXPECT_NE(NULL_TAG, body);
        return body;
    }
    zy_tag_t cone(double height, double base_d, double top_d) {
        auto zy6504 = ZY_LEGACY_ROUTINE(zy6504);
        const double o[3] = {0, 0, 0}, dir[3] = {0, 0, 1}, d[2] = {base_d, top_d};
        zy_tag_t body = NULL_TAG;
        zy6504(o, &height, d, dir, &body);
        EXPECT_NE(NULL_TAG, body);
        return body;
    }
    zy_tag_t sphere(const double centre[3], double diameter) {
        auto zy6501 = ZY_LEGACY_ROUTINE(zy6501);
        zy_tag_t body = NULL_TAG;
        zy6501(centre, &diameter, &body);
        EXPECT_NE(NULL_TAG, body);
        return body;
    }
    zy_tag_t torus(double ring, double tube) {
        auto zy6503 = ZY_LEGACY_ROUTINE(zy6503);
        const double o[3] = {0, 0, 0}, r[2] = {ring, tube}, dir[3] = {0, 0, 1};
        zy_tag_t body = NULL_TAG;
        zy6503(o, r, dir, &body);
        EXPECT_NE(NULL_TAG, body);
        return body;
    }
    zy_tag_t block() {
        auto zy6500 = ZY_LEGACY_ROUTINE(zy6500);
        const double o[3] = {0, 0, 0}, s[3] = {1, 2, 3};
        zy_tag_t body = NULL_TAG;
        zy6500(o, s, nullptr, &body);
        EXPECT_NE(NULL_TAG, body);
        return body;
    }
};

// --- Analytic faces --------------------------------------------------------------------

TEST_F(LegacySurfaceTest, CylinderFaceGivesItsAxisRadiusAndBox) {
    auto zy5301 = ZY_LEGACY_ROUTINE(zy5301);
    auto zy5303 = ZY_LEGACY_ROUTINE(zy5303);
    auto zy5305 = ZY_LEGACY_ROUTINE(zy5305);
    auto zy5309 = ZY_LEGACY_ROUTINE(zy5309);
    auto zy5404 = ZY_LEGACY_ROUTINE(zy5404);
    ASSERT_NE(nullptr, zy5309);
    const double o[3] = {1, 2, 3}, dir[3] = {0, 0, 1};
    const zy_tag_t face = face_of_kind(cylinder(o, 10, 4, dir), 4002);
    double p[3] = {}, d[3] = {}, r = 0;
    zy5301(&face, p, d, &r);
    EXPECT_NEAR(2, r, kEps);
    EXPECT_NEAR(1, std::fabs(d[2]), kEps);
    EXPECT_NEAR(1, p[0], kEps);
    EXPECT_NEAR(2, p[1], kEps);
    double p2[3] = {}, d2[3] = {}, r2 = 0;
    zy5303(&face, p2, d2);
    zy5305(&face, &r2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p[i], p2[i]);
        EXPECT_EQ(d[i], d2[i]);
    }
    EXPECT_EQ(r, r2);
    double v[12] = {}, range[4] = {};
    zy5309(&face, v);
    zy5404(&face, range);
    const double want[8] = {range[0], range[2], range[1], range[3], range[0], range[1], range[0], range[1]};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(want[i], v[i]) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p[i], v[8 + i]);
    EXPECT_EQ(r, v[11]);
    EXPECT_NEAR(10, std::fabs(range[3] - range[2]), kEps);  // the axis's length
}

TEST_F(LegacySurfaceTest, InquiriesOfAnotherTypeLeaveTheirOutputs) {
    auto zy5305 = ZY_LEGACY_ROUTINE(zy5305);
    auto zy5317 = ZY_LEGACY_ROUTINE(zy5317);
    auto zy5327 = ZY_LEGACY_ROUTINE(zy5327);
    auto zy5331 = ZY_LEGACY_ROUTINE(zy5331);
    auto zy5349 = ZY_LEGACY_ROUTINE(zy5349);
    const zy_tag_t body = cone(10, 6, 2);
    const zy_tag_t cone_face = face_of_kind(body, 4003);
    const zy_tag_t plane = face_of_kind(body, 4001);
    for (zy_tag_t f : {cone_face, plane, body, zy_tag_t(0), zy_tag_t(0x7fffff)}) {
        double r = 7, d[3] = {7, 7, 7}, values[7] = {7, 7, 7, 7, 7, 7, 7};
        zy5305(&f, &r);
        zy5327(&f, &r);
        zy5331(&f, d);
        zy5349(&f, values);
        EXPECT_EQ(7, r);
        EXPECT_EQ(7, d[0]);
        EXPECT_EQ(7, values[6]);
        if (f != cone_face) {
            zy5317(&f, &r);
            EXPECT_EQ(7, r);
        }
    }
}

TEST_F(LegacySurfaceTest, ConeFaceGivesEndRadiiApexAndHalfAngle) {
    auto zy5311 = ZY_LEGACY_ROUTINE(zy5311);
    auto zy5313 = ZY_LEGACY_ROUTINE(zy5313);
    auto zy5315 = ZY_LEGACY_ROUTINE(zy5315);
    auto zy5317 = ZY_LEGACY_ROUTINE(zy5317);
    auto zy5319 = ZY_LEGACY_ROUTINE(zy5319);
    // Radius 3 at z = 0 and 1 at z = 10: the apex at z = 15.
    const zy_tag_t face = face_of_kind(cone(10, 6, 2), 4003);
    double r1 = 0, r2 = 0, c1[3] = {}, c2[3] = {};
    zy5311(&face, &r1, &r2, c1, c2);
    // Each radius belongs to its centre.
    for (auto [r, c] : {std::pair<double, double*>{r1, c1}, {r2, c2}}) {
        EXPECT_NEAR(0, c[0], kEps);
        EXPECT_NEAR(0, c[1], kEps);
        EXPECT_NEAR(3 - c[2] / 5, r, 1e-7) << c[2];
    }
    EXPECT_NEAR(4, r1 + r2, 1e-7);
    double apex[3] = {}, d[3] = {}, a = 0;
    zy5315(&face, apex);
    zy5313(&face, d);
    zy5317(&face, &a);
    EXPECT_NEAR(0, apex[0], kEps);
    EXPECT_NEAR(15, apex[2], 1e-7);
    EXPECT_NEAR(1, d[2], kEps);  // towards the apex
    EXPECT_NEAR(std::atan(0.2), a, 1e-9);
    double v[11] = {};
    zy5319(&face, v);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(apex[i], v[7 + i], kEps);
    EXPECT_NEAR(1, std::fabs(v[6]), kEps);
    EXPECT_EQ(a, v[10]);
}

TEST_F(LegacySurfaceTest, SphereFaceGivesCentreAndRadius) {
    auto zy5321 = ZY_LEGACY_ROUTINE(zy5321);
    auto zy5323 = ZY_LEGACY_ROUTINE(zy5323);
    auto zy5325 = ZY_LEGACY_ROUTINE(zy5325);
    auto zy5327 = ZY_LEGACY_ROUTINE(zy5327);
    auto zy5329 = ZY_LEGACY_ROUTINE(zy5329);
    const double c[3] = {1, -2, 3};
    const zy_tag_t face = face_of_kind(sphere(c, 4), 4004);
    double p[3] = {}, r = 0, p2[3] = {}, r2 = 0, d[3] = {}, v[11] = {};
    zy5321(&face, p, &r);
    zy5325(&face, p2);
    zy5327(&face, &r2);
    zy5323(&face, d);
    zy5329(&face, v);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(c[i], p[i], kEps);
        EXPECT_EQ(p[i], p2[i]);
        EXPECT_EQ(p[i], v[7 + i]);
        EXPECT_EQ(d[i], v[4 + i]);
    }
    EXPECT_NEAR(2, r, kEps);
    EXPECT_EQ(r, r2);
    EXPECT_EQ(r, v[10]);
    EXPECT_NEAR(1, std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), kEps);
}

TEST_F(LegacySurfaceTest, TorusBoxHasUAndVSwapped) {
    auto zy5331 = ZY_LEGACY_ROUTINE(zy5331);
    auto zy5333 = ZY_LEGACY_ROUTINE(zy5333);
    auto zy5339 = ZY_LEGACY_ROUTINE(zy5339);
    auto zy5404 = ZY_LEGACY_ROUTINE(zy5404);
    const zy_tag_t face = face_of_kind(torus(5, 1), 4005);
    double v[10] = {}, range[4] = {}, d[3] = {}, p[3] = {9, 9, 9};
    zy5339(&face, v);
    zy5404(&face, range);
    zy5331(&face, d);
    zy5333(&face, p);
    EXPECT_EQ(range[2], v[0]);  // v minimum
    EXPECT_EQ(range[0], v[1]);  // u minimum
    EXPECT_EQ(range[3], v[2]);
    EXPECT_EQ(range[1], v[3]);
    EXPECT_NEAR(1, std::fabs(d[2]), kEps);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(0, p[i], kEps);
        EXPECT_EQ(d[i], v[4 + i]);
        EXPECT_EQ(p[i], v[7 + i]);
    }
}

// --- Surface types ---------------------------------------------------------------------

TEST_F(LegacySurfaceTest, SurfaceTypesFollowTheFaceKindTable) {
    auto zy5453 = ZY_LEGACY_ROUTINE(zy5453);
    auto zy5451 = ZY_LEGACY_ROUTINE(zy5451);
    auto zy5455 = ZY_LEGACY_ROUTINE(zy5455);
    const double o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
    const zy_tag_t cyl = cylinder(o, 2, 2, z);
    struct Row {
        zy_tag_t face;
        int type;
    } rows[] = {
        {face_of_kind(block(), 4001), 22}, {face_of_kind(cyl, 4002), 16}, {face_of_kind(cone(2, 4, 2), 4003), 17},
        {face_of_kind(sphere(o, 2), 4004), 18}, {face_of_kind(torus(3, 1), 4005), 19},
        {cyl, 0},  // a body is no face
        {0, 0},    {0x7fffff, 0},
    };
    for (const Row& r : rows) {
        int type = 99;
        zy5453(&r.face, &type);
        EXPECT_EQ(r.type, type) << r.face;
        // No face of these is an offset face.
        double value = 7;
        int found = 7;
        zy_tag_t base = 7;
        zy5451(&r.face, &value, &found);
        zy5455(&r.face, &base);
        EXPECT_EQ(0.0, value);
        EXPECT_EQ(0, found);
        EXPECT_EQ(NULL_TAG, base);
    }
}

// --- Loops and edges -------------------------------------------------------------------

TEST_F(LegacySurfaceTest, LoopsReachEveryEdgeOfTheFace) {
    auto zy5363 = ZY_LEGACY_ROUTINE(zy5363);
    auto zy5364 = ZY_LEGACY_ROUTINE(zy5364);
    auto zy5368 = ZY_LEGACY_ROUTINE(zy5368);
    const double o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
    const zy_tag_t body = cylinder(o, 5, 2, z);
    for (zy_tag_t face : faces(body)) {
        int total = -1, first = -1, second = -1;
        zy5363(&face, &total, &first, &second);
        EXPECT_EQ(first + second, total);
        std::set<zy_tag_t> reached;
        for (int loop = 1; loop <= total; ++loop) {
            zy_tag_t id = 0;
            int n = 0;
            zy5364(&face, &loop, &id, &n);
            EXPECT_NE(NULL_TAG, id);
            for (int k = 1; k <= n; ++k) {
                zy_tag_t edge = 0;
                double values[6];
                int vertices = -1, status = -1;
                zy5368(&face, &loop, &k, &edge, values, &vertices, &status);
                EXPECT_EQ(0, status);
                if (k == 1) {
                    EXPECT_EQ(id, edge);
                }
                reached.insert(edge);
            }
        }
        zy_list_p_t l = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_face_edges(face, &l));
        const std::vector<zy_tag_t> all = take_list(l);
        EXPECT_EQ(std::set<zy_tag_t>(all.begin(), all.end()), reached);
    }
    // The side face: one loop through both circles (its seam is no edge).
    const zy_tag_t side = face_of_kind(body, 4002);
    int total = 0, first = 0, second = 0, one = 1, n = 0;
    zy_tag_t id = 0;
    zy5363(&side, &total, &first, &second);
    zy5364(&side, &one, &id, &n);
    EXPECT_EQ(1, total);
    EXPECT_EQ(0, second);
    EXPECT_EQ(2, n);
}

TEST_F(LegacySurfaceTest, EdgeOfALoopStatusTable) {
    auto zy5368 = ZY_LEGACY_ROUTINE(zy5368);
    const zy_tag_t body = block();
    const zy_tag_t face = face_of_kind(body, 4001);
    struct Row {
        zy_tag_t face;
        int loop, edge, status;
    } rows[] = {
        {face, 1, 1, 0}, {face, 1, 4, 0}, {face, 1, 5, 2}, {face, 1, 0, 2}, {face, 2, 1, 1},
        {face, 0, 1, 1}, {body, 1, 1, 3}, {0x7fffff, 1, 1, 3},
    };
    for (const Row& r : rows) {
        zy_tag_t edge = 99;
        double values[6] = {};
        int vertices = -1, status = -1;
        zy5368(&r.face, &r.loop, &r.edge, &edge, values, &vertices, &status);
        EXPECT_EQ(r.status, status) << r.loop << " " << r.edge;
        if (r.status == 0) {
            EXPECT_NE(NULL_TAG, edge);
            EXPECT_EQ(2, vertices);
            // A block edge runs 1, 2 or 3 long.
            const double dx = values[3] - values[0], dy = values[4] - values[1], dz = values[5] - values[2];
            const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
            EXPECT_TRUE(std::fabs(len - 1) < kEps || std::fabs(len - 2) < kEps || std::fabs(len - 3) < kEps) << len;
        } else {
            EXPECT_EQ(NULL_TAG, edge);
        }
    }
}

// --- Grids, ranges, boxes, senses ------------------------------------------------------

TEST_F(LegacySurfaceTest, GridCountsBoxAndSense) {
    auto zy5400 = ZY_LEGACY_ROUTINE(zy5400);
    auto zy5401 = ZY_LEGACY_ROUTINE(zy5401);
    auto zy5405 = ZY_LEGACY_ROUTINE(zy5405);
    auto zy5406 = ZY_LEGACY_ROUTINE(zy5406);
    auto zy5411 = ZY_LEGACY_ROUTINE(zy5411);
    const zy_tag_t body = block();
    int counts[2] = {9, 9};
    const zy_tag_t face = faces(body).front();
    zy5400(&face, counts);
    EXPECT_EQ(0, counts[0]);
    const int set[2] = {3, 4};
    zy5401(&face, set);
    zy5400(&face, counts);
    EXPECT_EQ(3, counts[0]);
    EXPECT_EQ(4, counts[1]);
    // Every face's box lies in the block's, flat in one direction; the
    // sense is the kernel's.
    bool reversed = false;
    for (zy_tag_t f : faces(body)) {
        double box[6] = {};
        int found = 0;
        zy5405(&f, box, &found);
        EXPECT_EQ(1, found);
        int flat = 0;
        const double size[3] = {1, 2, 3};
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(box[i], -1e-7);
            EXPECT_LE(box[3 + i], size[i] + 1e-7);
            if (std::fabs(box[3 + i] - box[i]) < 1e-7) ++flat;
        }
        EXPECT_EQ(1, flat);
        int sense = 0;
        zy5406(&f, &sense);
        TOPO_entity e;
        ASSERT_TRUE(TOPO_ask_face(f, &e));
        EXPECT_EQ(KN::face_surface(e.topology, e.index).forward ? 1 : -1, sense);
        reversed |= sense == -1;
        EXPECT_EQ(0, zy5411(&f));  // a plane
    }
    EXPECT_TRUE(reversed);  // some face of a block runs against its plane
    // No face: found 0, sense 1, -1 from zy5411.
    double box[6] = {};
    int found = 7, sense = 7;
    zy5405(&body, box, &found);
    zy5406(&body, &sense);
    EXPECT_EQ(0, found);
    EXPECT_EQ(1, sense);
    EXPECT_EQ(-1, zy5411(&body));
    EXPECT_EQ(-1, zy5411(nullptr));
}

TEST_F(LegacySurfaceTest, MeshFamiliesOfAFaceWithoutThem) {
    auto zy5381 = ZY_LEGACY_ROUTINE(zy5381);
    auto zy5382 = ZY_LEGACY_ROUTINE(zy5382);
    auto zy5384 = ZY_LEGACY_ROUTINE(zy5384);
    const zy_tag_t face = faces(block()).front();
    int a = 7, b = 7;
    zy5381(&face, &a, &b);
    EXPECT_EQ(0, a);
    EXPECT_EQ(0, b);
    for (int n : {0, 1, 100, 101, -1}) {
        zy_tag_t c = 7;
        zy5382(&face, &n, &c);
        EXPECT_EQ(NULL_TAG, c);
        c = 7;
        zy5384(&face, &n, &c);
        EXPECT_EQ(NULL_TAG, c);
    }
}

}  // namespace zyt_legacy_surface_test

namespace zyt_legacy_surface_test {

// --- Offset faces ----------------------------------------------------------------------

TEST_F(LegacySurfaceTest, OffsetFaceAnswersWithItsBase) {
    auto zy5450 = ZY_LEGACY_ROUTINE(zy5450);
    auto zy5451 = ZY_LEGACY_ROUTINE(zy5451);
    auto zy5452 = ZY_LEGACY_ROUTINE(zy5452);
    auto zy5453 = ZY_LEGACY_ROUTINE(zy5453);
    auto zy5455 = ZY_LEGACY_ROUTINE(zy5455);
    auto zy5301 = ZY_LEGACY_ROUTINE(zy5301);
    auto zy5303 = ZY_LEGACY_ROUTINE(zy5303);
    const double o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
    const zy_tag_t base = face_of_kind(cylinder(o, 10, 4, z), 4002);
    // Distance 0 makes nothing and leaves the status 0.
    zy_tag_t offset = 99;
    const double zero = 0, one = 1, half = 0.5;
    HOST_TEST_set_last_solid_status(99);
    zy5450(&base, &zero, &zero, nullptr, &offset);
    EXPECT_EQ(NULL_TAG, offset);
    EXPECT_EQ(0, SOLID_ask_last_status());
    zy5450(&base, &one, &zero, nullptr, &offset);
    ASSERT_NE(NULL_TAG, offset);
    EXPECT_EQ(0, SOLID_ask_last_status());
    // Its own surface is a cylinder of radius 3, yet it answers with its base.
    zy_tag_t b = 0;
    zy5455(&offset, &b);
    EXPECT_EQ(base, b);
    int type = 0;
    zy5453(&offset, &type);
    EXPECT_EQ(16, type);
    double p[3] = {}, d[3] = {}, r = 0, bp[3] = {}, bd[3] = {};
    zy5301(&offset, p, d, &r);
    EXPECT_NEAR(2, r, kEps);
    zy5303(&base, bp, bd);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bp[i], p[i]);
    double value = 0;
    int found = 0;
    zy5451(&offset, &value, &found);
    EXPECT_EQ(1, found);
    EXPECT_DOUBLE_EQ(1, value);
    // A new distance rebuilds the sheet at the update.
    zy5452(&offset, &half, &zero);
    zy5451(&offset, &value, &found);
    EXPECT_DOUBLE_EQ(0.5, value);
    TOPO_entity e;
    ASSERT_TRUE(TOPO_ask_face(offset, &e));
    EXPECT_NEAR(2.5, KN::face_surface(e.topology, e.index).r1, 1e-7);
    zy5452(&offset, &zero, &zero);  // 0 is refused
    zy5451(&offset, &value, &found);
    EXPECT_DOUBLE_EQ(0.5, value);
}

}  // namespace zyt_legacy_surface_test

namespace zyt_legacy_surface_test {

// --- Creation ---------------------------------------------------------------------------

TEST_F(LegacySurfaceTest, CylinderSurfaceReadsBackItsData) {
    auto zy5300 = ZY_LEGACY_ROUTINE(zy5300);
    auto zy5301 = ZY_LEGACY_ROUTINE(zy5301);
    auto zy5309 = ZY_LEGACY_ROUTINE(zy5309);
    ASSERT_NE(nullptr, zy5300);
    const double base[3] = {1, 2, 3}, top[3] = {1, 2, 8}, r = 1.5;
    zy_tag_t s = 99;
    zy5300(base, top, &r, nullptr, &s);
    ASSERT_NE(NULL_TAG, s);
    double p[3] = {}, d[3] = {}, radius = 0, v[12] = {};
    zy5301(&s, p, d, &radius);
    zy5309(&s, v);
    EXPECT_NEAR(1.5, radius, kEps);
    EXPECT_NEAR(1, std::fabs(d[2]), kEps);
    EXPECT_NEAR(1, p[0], kEps);
    EXPECT_NEAR(2, p[1], kEps);
    EXPECT_NEAR(5, std::fabs(v[3] - v[1]), 1e-7);  // its length along the axis
    EXPECT_NEAR(1.5, v[11], kEps);
    // Equal points, a zero radius: nothing.
    for (const double* t : {base}) {
        s = 99;
        zy5300(base, t, &r, nullptr, &s);
        EXPECT_EQ(NULL_TAG, s);
    }
    const double zero = 0;
    zy5300(base, top, &zero, nullptr, &s);
    EXPECT_EQ(NULL_TAG, s);
}

TEST_F(LegacySurfaceTest, ConeSurfaceHasItsEndsAndEqualRadiiMakeNone) {
    auto zy5310 = ZY_LEGACY_ROUTINE(zy5310);
    auto zy5311 = ZY_LEGACY_ROUTINE(zy5311);
    auto zy5315 = ZY_LEGACY_ROUTINE(zy5315);
    const double base[3] = {0, 0, 0}, top[3] = {0, 0, 10}, limits[2] = {0, 0};
    const double r0 = 3, r1 = 1;
    zy_tag_t s = 99;
    zy5310(&r0, &r1, base, top, limits, nullptr, &s);
    ASSERT_NE(NULL_TAG, s);
    double a = 0, b = 0, ca[3] = {}, cb[3] = {}, apex[3] = {};
    zy5311(&s, &a, &b, ca, cb);
    zy5315(&s, apex);
    EXPECT_NEAR(4, a + b, 1e-7);
    EXPECT_NEAR(10, std::fabs(ca[2] - cb[2]), 1e-7);
    EXPECT_NEAR(15, apex[2], 1e-7);
    s = 99;
    zy5310(&r0, &r0, base, top, limits, nullptr, &s);
    EXPECT_EQ(NULL_TAG, s);
}

TEST_F(LegacySurfaceTest, SphereRevolvedAndExtrudedSurfaces) {
    auto zy5320 = ZY_LEGACY_ROUTINE(zy5320);
    auto zy5321 = ZY_LEGACY_ROUTINE(zy5321);
    auto zy5330 = ZY_LEGACY_ROUTINE(zy5330);
    auto zy5340 = ZY_LEGACY_ROUTINE(zy5340);
    auto zy5453 = ZY_LEGACY_ROUTINE(zy5453);
    const double c[3] = {1, 1, 1}, r = 2;
    zy_tag_t s = 0;
    zy5320(c, &r, nullptr, &s);
    ASSERT_NE(NULL_TAG, s);
    double p[3] = {}, radius = 0;
    zy5321(&s, p, &radius);
    EXPECT_NEAR(2, radius, kEps);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(1, p[i], kEps);
    // A line parallel to Z turned about Z: a cylinder.
    const zy_tag_t l = line(3);  // (3, 0, 0) to (3, 10, 0)
    const double limits[2] = {0, 2 * M_PI}, o[3] = {0, 0, 0}, y[3] = {0, 1, 0};
    zy_tag_t rev = 0;
    zy5330(&l, limits, o, y, &rev);
    ASSERT_NE(NULL_TAG, rev);
    int type = 0;
    zy5453(&rev, &type);
    EXPECT_EQ(16, type);
    // The line moved along Z: a plane.
    const double z[3] = {0, 0, 1}, extent[2] = {0, 4};
    zy_tag_t ext = 0;
    zy5340(&l, z, extent, &ext);
    ASSERT_NE(NULL_TAG, ext);
    zy5453(&ext, &type);
    EXPECT_EQ(22, type);
    // A curved spline in the XY plane turned about Y: a surface of
    // revolution, class 19; moved along Z: an extrusion, class 20.
    ZY_CURVE_pt_slope_crvatr_t pts[3] = {};
    const double at[3][3] = {{3, 0, 0}, {5, 5, 0}, {3, 10, 0}};
    for (int i = 0; i < 3; ++i) {
        std::copy(at[i], at[i] + 3, pts[i].point);
        pts[i].slope_type = pts[i].crvatr_type = -1;  // points only
    }
    zy_tag_t spline = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_spline_thru_pts(2, 0, 3, pts, nullptr, 0, &spline));
    zy_tag_t turned = 0, swept = 0;
    zy5330(&spline, limits, o, y, &turned);
    ASSERT_NE(NULL_TAG, turned);
    EXPECT_EQ(19, pxpsus(turned));
    zy5340(&spline, z, extent, &swept);
    ASSERT_NE(NULL_TAG, swept);
    EXPECT_EQ(20, pxpsus(swept));
}

TEST_F(LegacySurfaceTest, RuledSurfaceFollowsAnEditedCurveAndSurvivesReopening) {
    auto zy5350 = ZY_LEGACY_ROUTINE(zy5350);
    auto zy5405 = ZY_LEGACY_ROUTINE(zy5405);
    const zy_tag_t a = line(0), b = line(2);
    zy_tag_t s = 0;
    const int code = 1;
    zy5350(&a, &b, &code, &s);
    ASSERT_NE(NULL_TAG, s);
    double box[6] = {};
    int found = 0;
    zy5405(&s, box, &found);
    EXPECT_NEAR(2, box[3] - box[0], 1e-6);
    // A curve moved: the update rebuilds the sheet.
    ZY_CURVE_line_t moved = {{5, 0, 0}, {5, 10, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(b, &moved));
    ASSERT_EQ(0, ZY_MODL_update());
    zy_tag_t body = 0;
    ASSERT_EQ(0, ZY_MODL_ask_face_body(s, &body));
    const zy_tag_t face = faces(body).front();
    zy5405(&face, box, &found);
    EXPECT_EQ(1, found);
    EXPECT_NEAR(5, box[3] - box[0], 1e-6);
    // Both ways round of one curve, and an object that is no curve: nothing.
    for (int bad : {0, 1}) {
        zy_tag_t none = 99;
        const zy_tag_t other = bad ? body : NULL_TAG;
        zy5350(&a, &other, &code, &none);
        EXPECT_EQ(NULL_TAG, none);
    }
    // Saved and opened again, the feature is still there and builds.
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    ZY_PART_load_status_s ls{};
    zy_tag_t part = NULL_TAG;
    const int opened = ZY_PART_open(path("part.prt").c_str(), &part, &ls);
    // The earliest level has no export that frees a load status.
    for (int i = 0; i < ls.n_parts; ++i) ZY_free(ls.file_names[i]);
    ZY_free(ls.file_names);
    ZY_free(ls.statuses);
    ASSERT_EQ(0, opened);
    part_ = part;
    int count = 0;
    for (const FEAT_record* f : FEAT_ask_features(part)) {
        if (f->type != "LEGACY_SURFACE") continue;
        ++count;
        zy5405(&TOPO_ask_body(f->body).faces.front(), box, &found);
        EXPECT_NEAR(5, box[3] - box[0], 1e-6);
    }
    EXPECT_EQ(1, count);
    EXPECT_EQ(0, ZY_MODL_update());
}

}  // namespace zyt_legacy_surface_test

namespace zyt_legacy_surface_test {

// --- Bounded planes and planes through points -------------------------------------------

zy_tag_t segment(double x0, double y0, double x1, double y1, double z0 = 0, double z1 = 0) {
    ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
    zy_tag_t t = NULL_TAG;
    EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
    return t;
}

double face_area(zy_tag_t face) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) return -1;
    double area = 0, centre[3];
    KN::face_area_centre(e.topology, e.index, &area, centre);
    return area;
}

TEST_F(LegacySurfaceTest, BoundedPlaneIsTheSquareLessTheTriangle) {
    auto zy5360 = ZY_LEGACY_ROUTINE(zy5360);
    auto zy5363 = ZY_LEGACY_ROUTINE(zy5363);
    // The curves of a loop in any order and either way round.
    const zy_tag_t curves[7] = {segment(0, 0, 4, 0), segment(4, 4, 4, 0), segment(0, 4, 0, 0), segment(4, 4, 0, 4),
                                segment(1, 1, 2, 1), segment(1, 2, 1, 1), segment(2, 1, 1, 2)};
    const int loops = 2, counts[2] = {4, 3};
    const double tolerance = 1e-6;
    zy_tag_t plane = 99;
    int status = -1;
    zy5360(&loops, counts, curves, &tolerance, &plane, &status);
    ASSERT_EQ(0, status);
    ASSERT_NE(NULL_TAG, plane);
    EXPECT_NEAR(15.5, face_area(plane), 1e-9);
    int total = 0, first = 0, second = 0;
    zy5363(&plane, &total, &first, &second);
    EXPECT_EQ(2, total);
    // Curves that bound no plane: status 8, plane 0.
    const zy_tag_t skew[4] = {segment(0, 0, 4, 0), segment(4, 0, 4, 4, 0, 1), segment(4, 4, 0, 4, 1, 0),
                              segment(0, 4, 0, 0)};
    const int one = 1, four[1] = {4};
    plane = 99;
    zy5360(&one, four, skew, &tolerance, &plane, &status);
    EXPECT_EQ(8, status);
    EXPECT_EQ(NULL_TAG, plane);
    // An open loop, a hole outside the plane, no loop.
    const zy_tag_t open[3] = {curves[0], curves[1], curves[3]};
    const int three[1] = {3}, zero = 0;
    zy5360(&one, three, open, &tolerance, &plane, &status);
    EXPECT_EQ(8, status);
    zy5360(&zero, three, open, &tolerance, &plane, &status);
    EXPECT_EQ(8, status);
    EXPECT_EQ(NULL_TAG, plane);
}

TEST_F(LegacySurfaceTest, PlaneThroughThreePointsAndItsEdit) {
    auto zy5374 = ZY_LEGACY_ROUTINE(zy5374);
    auto zy5375 = ZY_LEGACY_ROUTINE(zy5375);
    auto zy5376 = ZY_LEGACY_ROUTINE(zy5376);
    const double a[3] = {1, 1, 1}, b[3] = {2, 1, 1}, c[3] = {1, 2, 1}, d[3] = {3, 1, 1};
    zy_tag_t plane = 0;
    zy5374(a, b, c, &plane);
    ASSERT_NE(NULL_TAG, plane);
    double o[3], n[3];
    zy5375(&plane, o, n);
    EXPECT_NEAR(1, n[2], kEps);
    EXPECT_NEAR(1, o[2], kEps);
    const double no[3] = {0, 0, 5}, nn[3] = {0, 2, 0};
    zy5376(&plane, no, nn);
    zy5375(&plane, o, n);
    EXPECT_NEAR(5, o[2], kEps);
    EXPECT_NEAR(1, n[1], kEps);
    // Collinear and coincident points: no plane.
    for (const double* q : {d, a}) {
        zy_tag_t none = 99;
        zy5374(a, b, q, &none);
        EXPECT_EQ(NULL_TAG, none);
    }
}

}  // namespace zyt_legacy_surface_test

namespace zyt_legacy_surface_test {

// --- Curve meshes ------------------------------------------------------------------------

TEST_F(LegacySurfaceTest, CurveMeshReadsItsFamiliesBack) {
    auto zy5380 = ZY_LEGACY_ROUTINE(zy5380);
    auto zy5381 = ZY_LEGACY_ROUTINE(zy5381);
    auto zy5382 = ZY_LEGACY_ROUTINE(zy5382);
    auto zy5384 = ZY_LEGACY_ROUTINE(zy5384);
    // Three lines along X at y = 0, 2, 4 and three along Y at x = 0, 2, 4:
    // a flat square mesh.
    const zy_tag_t first[3] = {segment(0, 0, 4, 0), segment(0, 2, 4, 2), segment(0, 4, 4, 4)};
    const zy_tag_t second[3] = {segment(0, 0, 0, 4), segment(2, 0, 2, 4), segment(4, 0, 4, 4)};
    const int three = 3;
    zy_tag_t s = 99;
    zy5380(first, second, &three, &three, &s);
    ASSERT_NE(NULL_TAG, s);
    EXPECT_NEAR(16, face_area(s), 1e-3);
    int a = 0, b = 0;
    zy5381(&s, &a, &b);
    EXPECT_EQ(3, a);
    EXPECT_EQ(3, b);
    for (int n = 1; n <= 3; ++n) {
        zy_tag_t c = 0;
        zy5382(&s, &n, &c);
        EXPECT_EQ(first[n - 1], c);
        zy5384(&s, &n, &c);
        EXPECT_EQ(second[n - 1], c);
    }
    // Numbers out of range, past the family, and a face of no mesh.
    const zy_tag_t other = faces(block()).front();
    for (int n : {0, 4, 101}) {
        zy_tag_t c = 99;
        zy5382(&s, &n, &c);
        EXPECT_EQ(NULL_TAG, c) << n;
        c = 99;
        zy5384(&other, &n, &c);
        EXPECT_EQ(NULL_TAG, c) << n;
    }
    zy5381(&other, &a, &b);
    EXPECT_EQ(0, a);
}

TEST_F(LegacySurfaceTest, CurveMeshUsesTheFirstHundredCurves) {
    auto zy5380 = ZY_LEGACY_ROUTINE(zy5380);
    auto zy5381 = ZY_LEGACY_ROUTINE(zy5381);
    // 150 lines along X between y = 0 and 4; the first 100 of them run to
    // y = 4 * 99 / 149, where the boundary closes with the second family.
    std::vector<zy_tag_t> first;
    for (int i = 0; i < 150; ++i) {
        const double y = 4.0 * i / 149;
        first.push_back(segment(0, y, 4, y));
    }
    const double top = 4.0 * 99 / 149;
    const zy_tag_t second[2] = {segment(0, 0, 0, top), segment(4, 0, 4, top)};
    const int n1 = 150, n2 = 2;
    zy_tag_t s = 0;
    zy5380(first.data(), second, &n1, &n2, &s);
    ASSERT_NE(NULL_TAG, s);
    int a = 0, b = 0;
    zy5381(&s, &a, &b);
    EXPECT_EQ(100, a);
    EXPECT_EQ(2, b);
    EXPECT_NEAR(4 * top, face_area(s), 1e-2);
}

}  // namespace zyt_legacy_surface_test

namespace zyt_legacy_surface_test {

// --- Selector, swept and curve-mesh surfaces --------------------------------------------

// zy5460's arguments, valid for selector 5 (three curves and a guide
// closing a square).
struct SelectorCall {
    int selector = 5;
    zy_tag_t curves[5] = {};
    zy_tag_t guide = 0;
    int option = 0;
    double values[2] = {-1, 2};
    int second = 0;
    int method = 1;
    double fractions[2] = {0.5, 0.5};
    int status = 99;
    zy_tag_t surface = 99, second_surface = 99;
    int results[24];
    void run() {
        auto zy5460 = ZY_LEGACY_ROUTINE(zy5460);
        zy5460(&selector, curves, &guide, &option, values, &second, &method, fractions, &status, &surface,
               &second_surface, results);
    }
};

TEST_F(LegacySurfaceTest, SelectorSurfaceValidationTable) {
    SelectorCall good;
    good.curves[0] = segment(0, 0, 4, 0);
    good.curves[1] = segment(4, 0, 4, 4);
    good.curves[2] = segment(4, 4, 0, 4);
    good.guide = segment(0, 4, 0, 0);
    SelectorCall call = good;
    call.run();
    ASSERT_EQ(0, call.status);
    ASSERT_NE(NULL_TAG, call.surface);
    EXPECT_NEAR(16, face_area(call.surface), 1e-6);
    EXPECT_EQ(NULL_TAG, call.second_surface);
    EXPECT_EQ(1, call.results[0]);
    const zy_tag_t body = block();
    struct Row {
        const char* what;
        void (*change)(SelectorCall&, zy_tag_t);
        int status;
    } rows[] = {
        {"selector 11", [](SelectorCall& c, zy_tag_t) { c.selector = 11; }, -2},
        {"selector 0", [](SelectorCall& c, zy_tag_t) { c.selector = 0; }, -2},
        {"dead curve", [](SelectorCall& c, zy_tag_t) { c.curves[1] = 424242; }, -4},
        {"body as curve", [](SelectorCall& c, zy_tag_t b) { c.curves[1] = b; }, -5},
        {"dead guide", [](SelectorCall& c, zy_tag_t) { c.guide = 0; }, -6},
        {"body as guide", [](SelectorCall& c, zy_tag_t b) { c.guide = b; }, -7},
        {"option 2", [](SelectorCall& c, zy_tag_t) { c.option = 2; }, -8},
        {"second flag 2", [](SelectorCall& c, zy_tag_t) { c.second = 2; }, -9},
        {"method 5", [](SelectorCall& c, zy_tag_t) { c.method = 5; }, -10},
        {"fraction 1", [](SelectorCall& c, zy_tag_t) { c.fractions[0] = 1; }, -11},
        {"method 2, second fraction 0", [](SelectorCall& c, zy_tag_t) { c.method = 2, c.fractions[1] = 0; }, -11},
        {"method 4 skips the fractions", [](SelectorCall& c, zy_tag_t) { c.method = 4, c.fractions[0] = 7; }, 0},
        {"selector 7 skips the method", [](SelectorCall& c, zy_tag_t) { c.selector = 7, c.method = 9; }, 0},
    };
    for (const Row& r : rows) {
        SelectorCall c = good;
        r.change(c, body);
        c.run();
        EXPECT_EQ(r.status, c.status) << r.what;
        if (r.status != 0) {
            EXPECT_EQ(NULL_TAG, c.surface) << r.what;
        }
    }
    // The filling service's refusals, translated.
    const int host[][2] = {{2, 4}, {5, 14}, {11, 3}, {12, -10}, {13, 2}, {20, 20}};
    for (const auto& h : host) {
        HOST_TEST_fail_service("k43210", h[0], 1);
        SelectorCall c = good;
        c.run();
        EXPECT_EQ(h[1], c.status) << h[0];
        EXPECT_EQ(NULL_TAG, c.surface);
    }
    HOST_TEST_clear_faults();
}

// zy5461's arguments, valid: one circle of radius 1 about the Y axis
// swept along a line up Y.
struct SweepCall {
    zy_tag_t sections[3] = {};
    int section_count = 1;
    int section_senses[3] = {0, 0, 0};
    int guide_count = 1;
    zy_tag_t guides[2] = {};
    int guide_senses[2] = {0, 0};
    int guide_method = 1;
    zy_tag_t spine = 0;
    int spine_sense = 0;
    int orientation = 4;
    zy_tag_t orientation_object = 0;
    int orientation_sense = 0;
    double vector[3] = {0, 0, 1};
    int scaling = 1;
    zy_tag_t scaling_curve = 0;
    int scaling_sense = 0, scaling_option = 1;
    double scaling_values[3] = {1, 1, 1};
    double tolerances[2] = {0.01, 0.5};
    int status = 99;
    zy_tag_t surface = 99;
    void run() {
        auto zy5461 = ZY_LEGACY_ROUTINE(zy5461);
        zy5461(sections, &section_count, section_senses, &guide_count, guides, guide_senses, &guide_method, &spine,
               &spine_sense, &orientation, &orientation_object, &orientation_sense, vector, &scaling, &scaling_curve,
               &scaling_sense, &scaling_option, scaling_values, tolerances, &status, &surface);
    }
};

TEST_F(LegacySurfaceTest, SweptSurfaceAndItsValidationTable) {
    SweepCall good;
    {
        // A circle in the XZ plane about the origin: a matrix whose Z is Y.
        const double rows[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};
        zy_tag_t matrix = 0;
        ASSERT_EQ(0, ZY_CSYS_create_matrix(rows, &matrix));
        ZY_CURVE_arc_t c = {matrix, 0, 2 * M_PI, {0, 0, 0}, 1};
        ASSERT_EQ(0, ZY_CURVE_create_arc(&c, &good.sections[0]));
    }
    good.guides[0] = segment(0, 0, 0, 5);
    good.guides[1] = segment(1, 0, 1, 5);
    SweepCall call = good;
    call.run();
    ASSERT_EQ(0, call.status);
    ASSERT_NE(NULL_TAG, call.surface);
    auto zy5453 = ZY_LEGACY_ROUTINE(zy5453);
    double area = 0;
    {
        zy_tag_t body = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_body(call.surface, &body));
        for (zy_tag_t f : faces(body)) area += face_area(f);
    }
    EXPECT_NEAR(2 * M_PI * 5, area, 1e-3);  // a tube of radius 1, 5 long
    (void)zy5453;
    const zy_tag_t body = block();
    struct Row {
        const char* what;
        void (*change)(SweepCall&, zy_tag_t);
        int status;
    } rows[] = {
        {"no sections", [](SweepCall& c, zy_tag_t) { c.section_count = 0; }, -2},
        {"four sections", [](SweepCall& c, zy_tag_t) { c.section_count = 4; }, -2},
        {"dead section", [](SweepCall& c, zy_tag_t) { c.sections[0] = 424242; }, -3},
        {"body section", [](SweepCall& c, zy_tag_t b) { c.sections[0] = b; }, -4},
        {"section sense 2", [](SweepCall& c, zy_tag_t) { c.section_senses[0] = 2; }, -5},
        {"three guides", [](SweepCall& c, zy_tag_t) { c.guide_count = 3; }, -6},
        {"dead guide", [](SweepCall& c, zy_tag_t) { c.guides[0] = 0; }, -7},
        {"body guide", [](SweepCall& c, zy_tag_t b) { c.guides[0] = b; }, -8},
        {"guide sense -1", [](SweepCall& c, zy_tag_t) { c.guide_senses[0] = -1; }, -9},
        {"two guides, method 3", [](SweepCall& c, zy_tag_t) { c.guide_count = 2, c.guide_method = 3; }, -10},
        {"dead spine", [](SweepCall& c, zy_tag_t) { c.spine = 424242; }, -11},
        {"body spine", [](SweepCall& c, zy_tag_t b) { c.spine = b; }, -12},
        {"orientation 6", [](SweepCall& c, zy_tag_t) { c.orientation = 6; }, -14},
        {"orientation 1, dead", [](SweepCall& c, zy_tag_t) { c.orientation = 1; }, -15},
        {"zero vector", [](SweepCall& c, zy_tag_t) { c.orientation = 2, c.vector[2] = 0; }, -17},
        {"orientation 3, sense 5", [](SweepCall& c, zy_tag_t) { c.orientation = 3, c.orientation_object = c.guides[1], c.orientation_sense = 5; }, -18},
        {"scaling 0", [](SweepCall& c, zy_tag_t) { c.scaling = 0; }, -19},
        {"scaling 2, option 3", [](SweepCall& c, zy_tag_t) { c.scaling = 2, c.scaling_option = 3; }, -20},
        {"scaling 3, dead curve", [](SweepCall& c, zy_tag_t) { c.scaling = 3; }, -21},
        {"three sections skip orientation and scaling",
         [](SweepCall& c, zy_tag_t) { c.section_count = 3, c.sections[1] = c.sections[2] = c.sections[0], c.orientation = 9, c.scaling = 9; },
         -100},
    };
    for (const Row& r : rows) {
        SweepCall c = good;
        r.change(c, body);
        c.run();
        if (r.status == -100) {
            EXPECT_GE(c.status, 0) << r.what;  // past every check: the sweep service decides
        } else {
            EXPECT_EQ(r.status, c.status) << r.what;
            EXPECT_EQ(NULL_TAG, c.surface) << r.what;
        }
    }
    // Two guides by parameter: the sweep follows both.
    SweepCall two = good;
    two.guide_count = 2;
    two.run();
    EXPECT_EQ(0, two.status);
}

TEST_F(LegacySurfaceTest, MeshOfTwoFamiliesValidationTable) {
    auto zy5462 = ZY_LEGACY_ROUTINE(zy5462);
    std::vector<zy_tag_t> first = {segment(0, 0, 4, 0), segment(0, 4, 4, 4)};
    std::vector<zy_tag_t> second = {segment(0, 0, 0, 4), segment(4, 0, 4, 4)};
    const double tol[3] = {-0.01, 0.5, 0.01};
    int two = 2, option = 1, status = 99;
    zy_tag_t s = 99;
    zy5462(&two, first.data(), &two, second.data(), &option, tol, &status, &s);
    ASSERT_EQ(0, status);
    EXPECT_NEAR(16, face_area(s), 1e-3);
    const zy_tag_t body = block();
    const zy_tag_t dead[2] = {424242, 424242}, bodies[2] = {body, body};
    struct Row {
        int n1;
        const zy_tag_t* f;
        int n2;
        const zy_tag_t* g;
        int option, status;
    } rows[] = {
        {151, first.data(), 2, second.data(), 1, -2}, {1, first.data(), 2, second.data(), 1, -2},
        {2, dead, 2, second.data(), 1, -3},           {2, bodies, 2, second.data(), 1, -4},
        {2, first.data(), 151, second.data(), 1, -5}, {2, first.data(), 2, dead, 1, -6},
        {2, first.data(), 2, bodies, 1, -7},          {2, first.data(), 2, second.data(), 0, -8},
        {2, first.data(), 2, second.data(), 7, -8},
    };
    for (const Row& r : rows) {
        s = 99;
        zy5462(&r.n1, r.f, &r.n2, r.g, &r.option, tol, &status, &s);
        EXPECT_EQ(r.status, status) << r.n1 << " " << r.n2 << " " << r.option;
        EXPECT_EQ(NULL_TAG, s);
    }
}

}  // namespace zyt_legacy_surface_test

namespace zyt_legacy_surface_test {

// --- Normals, bounding and hollowing ----------------------------------------------------

zy_tag_t top_face(const std::vector<zy_tag_t>& faces, double z) {
    for (zy_tag_t f : faces) {
        TOPO_entity e;
        if (!TOPO_ask_face(f, &e)) continue;
        KN::Entity en;
        en.topology = e.topology;
        en.kind = KN::entity_face;
        en.index = e.index;
        double b[6];
        KN::box(en, nullptr, true, b);
        if (std::fabs(b[2] - z) < 1e-7 && std::fabs(b[5] - z) < 1e-7) return f;
    }
    return NULL_TAG;
}

TEST_F(LegacySurfaceTest, BlockHollowedThroughItsTop) {
    auto zy6500 = ZY_LEGACY_ROUTINE(zy6500);
    auto zy5412 = ZY_LEGACY_ROUTINE(zy5412);
    const double o[3] = {0, 0, 0}, s[3] = {10, 10, 10};
    zy_tag_t body = 0;
    zy6500(o, s, nullptr, &body);
    ASSERT_NE(NULL_TAG, body);
    const zy_tag_t top = top_face(faces(body), 10);
    ASSERT_NE(NULL_TAG, top);
    const double thickness = 1, point[3] = {5, 5, 10};
    const int mode = 2, one = 1, side = 1;
    int status = -1;
    zy5412(&body, &thickness, &mode, &one, &top, &side, &one, point, &status);
    ASSERT_EQ(0, status);
    // Outer less inner: 1000 - 8 x 8 x 9.
    EXPECT_NEAR(1000 - 576, KN::volume(FEAT_ask_body_shape(body)), 1e-6);
}

TEST_F(LegacySurfaceTest, HollowingStatusTables) {
    auto zy6500 = ZY_LEGACY_ROUTINE(zy6500);
    auto zy5412 = ZY_LEGACY_ROUTINE(zy5412);
    auto zy5409 = ZY_LEGACY_ROUTINE(zy5409);
    const double o[3] = {0, 0, 0}, s[3] = {10, 10, 10};
    zy_tag_t body = 0;
    zy6500(o, s, nullptr, &body);
    const zy_tag_t top = top_face(faces(body), 10);
    const double point[3] = {5, 5, 10}, away[3] = {50, 50, 50};
    struct Row {
        zy_tag_t body;
        double thickness;
        int mode, faces, side, points;
        const double* at;
        int status;
    } rows[] = {
        {0, 1, 2, 1, 1, 1, point, 1},      {body, 1e-12, 2, 1, 1, 1, point, 2}, {body, 1, 3, 1, 1, 1, point, 3},
        {body, 1, 1, 1, 1, 1, point, 10},  {body, 1, 2, 0, 1, 1, point, 4},     {body, 1, 2, 1, 3, 1, point, 5},
        {body, 1, 2, 1, 1, 0, point, 6},   {body, 1, 2, 1, 1, 1, away, 9},
    };
    const double before = KN::volume(FEAT_ask_body_shape(body));
    for (const Row& r : rows) {
        int status = -1;
        zy5412(&r.body, &r.thickness, &r.mode, &r.faces, &top, &r.side, &r.points, r.at, &status);
        EXPECT_EQ(r.status, status) << r.mode << " " << r.side << " " << r.thickness;
    }
    EXPECT_NEAR(before, KN::volume(FEAT_ask_body_shape(body)), 1e-9);  // nothing half made
    // Groups: a sense of 0 gives 8, an empty group 5.
    const double t = 1;
    const int mode = 2, groups = 1, one[1] = {1}, none[1] = {0}, flags[1] = {0}, zero[1] = {0}, plus[1] = {1};
    int status = -1;
    zy5409(&body, &t, &mode, &groups, one, flags, &top, zero, &status);
    EXPECT_EQ(8, status);
    zy5409(&body, &t, &mode, &groups, none, flags, &top, plus, &status);
    EXPECT_EQ(5, status);
    zy5409(&body, &t, &mode, &groups, one, flags, &top, plus, &status);
    EXPECT_EQ(0, status);
    EXPECT_NEAR(1000 - 576, KN::volume(FEAT_ask_body_shape(body)), 1e-6);
}

TEST_F(LegacySurfaceTest, NormalTurnedOnlyWhenItDiffers) {
    auto zy5407 = ZY_LEGACY_ROUTINE(zy5407);
    auto zy5406 = ZY_LEGACY_ROUTINE(zy5406);
    auto zy5410 = ZY_LEGACY_ROUTINE(zy5410);
    const zy_tag_t curves[4] = {segment(0, 0, 4, 0), segment(4, 0, 4, 4), segment(4, 4, 0, 4), segment(0, 4, 0, 0)};
    const int loops = 1, counts[1] = {4};
    const double tol = 1e-6;
    zy_tag_t plane = 0;
    int status = -1;
    ZY_LEGACY_ROUTINE(zy5360)(&loops, counts, curves, &tol, &plane, &status);
    ASSERT_NE(NULL_TAG, plane);
    zy_tag_t body = 0;
    ASSERT_EQ(0, ZY_MODL_ask_face_body(plane, &body));
    const size_t features = FEAT_ask_features(part_).size();
    int sense = 0;
    zy5406(&plane, &sense);
    zy5407(&plane, &sense);  // the sense it has: nothing made
    EXPECT_EQ(features, FEAT_ask_features(part_).size());
    const int other = -sense;
    zy5407(&plane, &other);
    EXPECT_EQ(features + 1, FEAT_ask_features(part_).size());
    const zy_tag_t face = faces(body).front();
    int now = 0;
    zy5406(&face, &now);
    EXPECT_EQ(other, now);
    // Bounding a sheet within its surface's range leaves it as it is.
    const double area = face_area(face);
    zy5410(&body, &status);
    EXPECT_EQ(0, status);
    EXPECT_NEAR(area, face_area(faces(body).front()), 1e-9);
    // Not a sheet: status 1; a solid's face is refused by zy5407.
    const zy_tag_t solid = block();
    zy5410(&solid, &status);
    EXPECT_EQ(1, status);
    const zy_tag_t solid_face = faces(solid).front();
    const size_t n = FEAT_ask_features(part_).size();
    zy5407(&solid_face, &other);
    EXPECT_EQ(n, FEAT_ask_features(part_).size());
}

}  // namespace zyt_legacy_surface_test

namespace zyt_legacy_surface_test {

// The start and end of a curve object.
void curve_ends(zy_tag_t curve, double a[3], double b[3]) {
    const KN::Curve c = CURVE_ask_kernel_curve(curve);
    const KN::Range r = KN::ask_range(c);
    KN::evaluate(c, r.start, 0, a);
    KN::evaluate(c, r.end, 0, b);
}

TEST_F(LegacySurfaceTest, GeneratingCurvesAtBothEnds) {
    auto zy5408 = ZY_LEGACY_ROUTINE(zy5408);
    const double o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
    const zy_tag_t side = face_of_kind(cylinder(o, 5, 4, z), 4002);
    std::set<long> heights;
    for (int end : {1, 2}) {
        zy_tag_t arc = 0;
        zy5408(&side, &end, &arc);
        ASSERT_NE(NULL_TAG, arc) << end;
        double a[3], b[3];
        curve_ends(arc, a, b);
        EXPECT_NEAR(2, std::hypot(a[0], a[1]), 1e-9);
        EXPECT_NEAR(a[2], b[2], 1e-9);
        heights.insert(std::lround(a[2]));
    }
    EXPECT_EQ((std::set<long>{0, 5}), heights);
    // A cone's generator runs from radius 3 at z = 0 to 1 at z = 10.
    const zy_tag_t cone_face = face_of_kind(cone(10, 6, 2), 4003);
    zy_tag_t line = 0;
    const int one = 1;
    zy5408(&cone_face, &one, &line);
    ASSERT_NE(NULL_TAG, line);
    double a[3], b[3];
    curve_ends(line, a, b);
    for (const double* p : {a, b}) EXPECT_NEAR(3 - p[2] / 5, std::hypot(p[0], p[1]), 1e-7);
    EXPECT_NEAR(10, std::fabs(a[2] - b[2]), 1e-7);
    // A sphere's meridian from pole to pole; a plane has none.
    const zy_tag_t ball = face_of_kind(sphere(o, 4), 4004);
    zy_tag_t meridian = 0;
    zy5408(&ball, &one, &meridian);
    ASSERT_NE(NULL_TAG, meridian);
    curve_ends(meridian, a, b);
    EXPECT_NEAR(4, std::fabs(a[2] - b[2]), 1e-7);
    const zy_tag_t flat = face_of_kind(block(), 4001);
    zy_tag_t none = 99;
    zy5408(&flat, &one, &none);
    EXPECT_EQ(NULL_TAG, none);
}

}  // namespace zyt_legacy_surface_test

namespace zyt_legacy_surface_test {

// --- B-surfaces and B-curves -------------------------------------------------------------

// A bicubic patch of 5 x 4 poles over [0, 4] x [0, 3] at height 0, knots
// as given in u.
zy_tag_t patch(const double u_knots[9]) {
    auto zy5440 = ZY_LEGACY_ROUTINE(zy5440);
    const int nu = 5, nv = 4, ku = 4, kv = 4, flag = 0;
    const double v_knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    std::vector<double> poles;
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) poles.insert(poles.end(), {double(i), double(j), 0, 1});
    zy_tag_t sheet = 99;
    zy5440(&nu, &nv, &ku, &kv, nullptr, nullptr, &flag, nullptr, &flag, nullptr, u_knots, v_knots, poles.data(), &sheet);
    return sheet;
}

TEST_F(LegacySurfaceTest, BSurfaceKnotsWithinTheToleranceAreOne) {
    auto zy5441 = ZY_LEGACY_ROUTINE(zy5441);
    auto zy5464 = ZY_LEGACY_ROUTINE(zy5464);
    auto zy5453 = ZY_LEGACY_ROUTINE(zy5453);
    const double u_knots[9] = {0, 0, 0, 0, 0.5, 0.5 + 1e-12, 1, 1, 1};
    // Five poles of order 4 take nine knots: 0.5 twice between the ends.
    const zy_tag_t sheet = patch(u_knots);
    ASSERT_NE(NULL_TAG, sheet);
    int type = 0;
    zy5453(&sheet, &type);
    EXPECT_EQ(43, type);
    int nu = 0, nv = 0, ku = 0, kv = 0, o1 = 7, o2 = 7, uf = 7, vf = 7;
    double one_u = 0, one_v = 0, uk[9] = {}, vk[8] = {}, poles[80] = {};
    zy5441(&sheet, &nu, &nv, &ku, &kv, &o1, &o2, &uf, &one_u, &vf, &one_v, uk, vk, poles);
    EXPECT_EQ(5, nu);
    EXPECT_EQ(4, nv);
    EXPECT_EQ(4, ku);
    EXPECT_EQ(0.5, uk[4]);
    EXPECT_EQ(0.5, uk[5]);
    EXPECT_EQ(1.0, one_u);
    EXPECT_EQ(1.0, poles[79]);  // the last pole's weight
    int sizes[4] = {};
    zy5464(&sheet, sizes);
    EXPECT_EQ(5, sizes[0]);
    EXPECT_EQ(4, sizes[3]);
    // A plane answers nothing.
    const zy_tag_t plane = face_of_kind(block(), 4001);
    int keep = 77;
    zy5441(&plane, &keep, &nv, &ku, &kv, &o1, &o2, &uf, &one_u, &vf, &one_v, uk, vk, poles);
    EXPECT_EQ(77, keep);
    zy5464(&plane, sizes);
    EXPECT_EQ(0, sizes[0]);
}

TEST_F(LegacySurfaceTest, BSurfaceSizesAreCheckedBeforeAnything) {
    auto zy5440 = ZY_LEGACY_ROUTINE(zy5440);
    const double k[8] = {0, 0, 1, 1, 1, 1, 1, 1}, poles[16] = {0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1};
    const int flag = 0;
    const int rows[][4] = {{0, 2, 2, 2}, {2, -1, 2, 2}, {2, 2, 3, 2}, {2, 2, 2, 0}, {65536, 65536, 2, 2},
                           {INT32_MAX, 2, 2, 2}};
    for (const auto& r : rows) {
        zy_tag_t sheet = 99;
        zy5440(&r[0], &r[1], &r[2], &r[3], nullptr, nullptr, &flag, nullptr, &flag, nullptr, k, k, poles, &sheet);
        EXPECT_EQ(NULL_TAG, sheet) << r[0] << " " << r[1];
    }
}

TEST_F(LegacySurfaceTest, SurfacesThroughCurves) {
    auto zy5443 = ZY_LEGACY_ROUTINE(zy5443);
    auto zy5449 = ZY_LEGACY_ROUTINE(zy5449);
    const zy_tag_t curves[3] = {segment(0, 0, 4, 0), segment(0, 2, 4, 2, 0, 1), segment(0, 4, 4, 4)};
    const int senses[3] = {1, 1, 1}, two = 2, three = 3, flag = 0;
    zy_tag_t s = 99;
    zy5443(&two, curves, senses, &three, &flag, &s);  // degree 3 over two curves
    EXPECT_EQ(NULL_TAG, s);
    zy5443(&three, curves, senses, &three, &flag, &s);
    EXPECT_NE(NULL_TAG, s);
    EXPECT_TRUE(WF_ask_open_names().empty());
    // Two curves take options 1 and 0 whatever is given: ruled.
    const int big = 7, one_option = 1;
    int status = -1;
    zy5449(&two, curves, senses, nullptr, nullptr, nullptr, nullptr, &big, &big, nullptr, &s, &status);
    EXPECT_EQ(0, status);
    ASSERT_NE(NULL_TAG, s);
    double box[6];
    int found = 0;
    ZY_LEGACY_ROUTINE(zy5405)(&s, box, &found);
    EXPECT_NEAR(1, box[5] - box[2], 1e-6);
    // Three curves: option 1 a surface of degree 1 through them, option 0
    // a smooth one; each a new surface, no work file left open.
    const int zero = 0;
    for (const int* option : {&one_option, &zero}) {
        const zy_tag_t before = s;
        zy5449(&three, curves, senses, nullptr, nullptr, nullptr, nullptr, option, &zero, nullptr, &s, &status);
        EXPECT_EQ(0, status) << *option;
        EXPECT_NE(NULL_TAG, s);
        EXPECT_NE(before, s);
    }
    EXPECT_TRUE(WF_ask_open_names().empty());
    const int one = 1;
    zy5449(&one, curves, senses, nullptr, nullptr, nullptr, nullptr, &big, &big, nullptr, &s, &status);
    EXPECT_EQ(4, status);
    EXPECT_EQ(NULL_TAG, s);
}

TEST_F(LegacySurfaceTest, ExtractionRestoresTheTolerances) {
    auto zy5444 = ZY_LEGACY_ROUTINE(zy5444);
    auto zy5453 = ZY_LEGACY_ROUTINE(zy5453);
    const zy_tag_t plane = face_of_kind(block(), 4001);
    const SRFC_tolerances_s before = srfc1();
    const double bad = -1, angle = 0.1, distance = 0.001;
    zy_tag_t b = 99;
    int status = -1;
    zy5444(&plane, &bad, &angle, &b, &status);
    EXPECT_EQ(5, status);
    EXPECT_EQ(NULL_TAG, b);
    EXPECT_EQ(before.distance, srfc1().distance);
    EXPECT_EQ(before.angle, srfc1().angle);
    zy5444(&plane, &distance, &angle, &b, &status);
    ASSERT_EQ(0, status);
    int type = 0;
    zy5453(&b, &type);
    EXPECT_EQ(43, type);
    EXPECT_EQ(before.distance, srfc1().distance);
    const zy_tag_t none = 0;
    zy5444(&none, &distance, &angle, &b, &status);
    EXPECT_EQ(1, status);
}

TEST_F(LegacySurfaceTest, BCurvesFromPolesAndThroughPoints) {
    auto zy5445 = ZY_LEGACY_ROUTINE(zy5445);
    auto zy5446 = ZY_LEGACY_ROUTINE(zy5446);
    auto zy5463 = ZY_LEGACY_ROUTINE(zy5463);
    auto zy5447 = ZY_LEGACY_ROUTINE(zy5447);
    auto zy5448 = ZY_LEGACY_ROUTINE(zy5448);
    const int count = 4, order = 4, flag = 0;
    const double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    const double poles[16] = {0, 0, 0, 1, 1, 1, 0, 1, 2, 1, 0, 1, 3, 0, 0, 1};
    zy_tag_t c = 0;
    zy5445(&count, &order, &flag, &flag, knots, poles, &c);
    ASSERT_NE(NULL_TAG, c);
    int n = 0, k = 0, rational = 7, closed = 7;
    double kn[8], po[16];
    zy5446(&c, &n, &k, &rational, &closed, kn, po);
    EXPECT_EQ(4, n);
    EXPECT_EQ(4, k);
    EXPECT_EQ(0, rational);
    EXPECT_EQ(0, closed);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(poles[i], po[i], 1e-12);
    n = k = 0;
    zy5463(&c, &n, &k);
    EXPECT_EQ(4, n);
    // Through points; a weight of 0 under kind 3 gives 5.
    const double pts[12] = {0, 0, 0, 1, 1, 0, 2, 0, 0, 3, 1, 0};
    const double w[4] = {1, 1, 0, 1};
    int status = -1;
    const int k1 = 1, k3 = 3, open = 0, degree = 3, four = 4;
    zy5447(&k1, &open, &degree, &four, pts, w, &c, &status);
    EXPECT_EQ(0, status);
    EXPECT_NE(NULL_TAG, c);
    zy5447(&k3, &open, &degree, &four, pts, w, &c, &status);
    EXPECT_EQ(5, status);
    EXPECT_EQ(NULL_TAG, c);
    const int three = 3;
    zy5447(&k1, &open, &degree, &three, pts, w, &c, &status);
    EXPECT_EQ(4, status);
    EXPECT_TRUE(WF_ask_open_names().empty());
    // Rows of points: a row shorter than the u degree + 1 gives 7.
    const double grid[18] = {0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 1, 0, 1, 1, 1, 2, 1, 0};
    const int rows = 2, per[2] = {3, 3}, shortrow[2] = {3, 1}, one = 1, two = 2;
    zy_tag_t s = 0;
    zy5448(&k1, &open, &open, &two, &one, &rows, per, grid, nullptr, &s, &status);
    EXPECT_EQ(0, status);
    EXPECT_NE(NULL_TAG, s);
    zy5448(&k1, &open, &open, &two, &one, &rows, shortrow, grid, nullptr, &s, &status);
    EXPECT_EQ(7, status);
    EXPECT_EQ(NULL_TAG, s);
}

TEST_F(LegacySurfaceTest, HostConstructionsOfSingleObjects) {
    auto zy5442 = ZY_LEGACY_ROUTINE(zy5442);
    auto zy5466 = ZY_LEGACY_ROUTINE(zy5466);
    const zy_tag_t l = line(0);
    const double values[2] = {0, 2}, p[3] = {1, 1, 1}, d[3] = {0, 0, 5};
    zy_tag_t c = 0;
    EXPECT_EQ(0, zy5442(&l, values, p, d, &c));
    ASSERT_NE(NULL_TAG, c);
    double a[3], b[3];
    curve_ends(c, a, b);
    EXPECT_NEAR(3, b[2], 1e-12);
    const zy_tag_t body = block();
    zy5442(&body, values, p, d, &c);
    EXPECT_EQ(NULL_TAG, c);
    zy_tag_t r = 0;
    int error = -1;
    const int option = 1;
    zy5466(&l, &option, &r, &error);
    EXPECT_EQ(0, error);
    EXPECT_EQ(l, r);
    const zy_tag_t dead = 424242;
    zy5466(&dead, &option, &r, &error);
    EXPECT_NE(0, error);
    EXPECT_EQ(NULL_TAG, r);
}

}  // namespace zyt_legacy_surface_test

namespace zyt_legacy_surface_test {

TEST_F(LegacySurfaceTest, RuledSurfaceRestoresTheFreeFormMode) {
    auto zy5350 = ZY_LEGACY_ROUTINE(zy5350);
    auto ask = ZY_LEGACY_ROUTINE(ZY_MODL_ask_free_form_result);
    auto set = ZY_LEGACY_ROUTINE(ZY_MODL_set_free_form_result);
    ASSERT_NE(nullptr, ask);
    ASSERT_EQ(0, set(5));
    int mode = 0;
    ASSERT_EQ(0, ask(&mode));
    EXPECT_EQ(1, mode);
    ASSERT_EQ(0, set(0));
    const zy_tag_t a = line(0), b = line(2), dead = 424242;
    const int code = 4;
    zy_tag_t s = 0;
    zy5350(&a, &b, &code, &s);
    EXPECT_NE(NULL_TAG, s);
    zy5350(&a, &dead, &code, &s);  // refused
    EXPECT_EQ(NULL_TAG, s);
    ask(&mode);
    EXPECT_EQ(0, mode);
    EXPECT_TRUE(WF_ask_open_names().empty());
}

TEST_F(LegacySurfaceTest, ReverseNormalRefusesSheetsWithOtherFeatures) {
    auto reverse = ZY_LEGACY_ROUTINE(ZY_MODL_create_reverse_normal);
    ASSERT_NE(nullptr, reverse);
    const zy_tag_t a = line(0), b = line(2);
    const int code = 1;
    zy_tag_t s = 0;
    ZY_LEGACY_ROUTINE(zy5350)(&a, &b, &code, &s);
    zy_tag_t body = 0;
    ASSERT_EQ(0, ZY_MODL_ask_face_body(s, &body));
    zy_tag_t feature = 0;
    EXPECT_EQ(0, reverse(body, 0, &feature));
    EXPECT_NE(NULL_TAG, feature);
    // Now the sheet has a feature besides its own: refused without leave.
    const size_t n = FEAT_ask_features(part_).size();
    EXPECT_EQ(875345, reverse(body, 0, &feature));
    EXPECT_EQ(NULL_TAG, feature);
    EXPECT_EQ(n, FEAT_ask_features(part_).size());
    EXPECT_EQ(875158, reverse(block(), 1, &feature));
    EXPECT_EQ(0, reverse(body, 1, &feature));
}

}  // namespace zyt_legacy_surface_test
