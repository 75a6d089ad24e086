// Direct face operations (resize face, replace face, offset region, and
// below the taper, placements, face constraints and reblend): the volumes
// they give against analytic values, the region grown up to its boundary faces,
// the identity of the faces they keep through the operation, an edit and
// undo, a later feature that reads a changed face, the inquiries' round
// trips, save and reopen, the host codes as the interface maps them, and
// refusals that leave the model, the features and the undo marks as they
// were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_modl.h"
#include "zy_modl_blend.h"
#include "zy_modl_body_taper.h"
#include "zy_modl_datum.h"
#include "zy_modl_dfo.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl_exp.h"
#include "zy_modl_sweep.h"
#include "zy_so.h"

namespace zyt_modl_dfo_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

class DfoTest : public FeaturePartTest {
public:
    using FeaturePartTest::block;
    double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }
    static char* s(const char* t) { return const_cast<char*>(t); }

    // A face of `body` whose surface is of `kind`; for a plane, the one
    // whose outward normal is `normal` and that lies at height `at` along
    // it (any height when NaN).
    zy_tag_t face(zy_tag_t body, KN::SurfaceKind kind, const double normal[3] = nullptr, double at = NAN) {
        for (zy_tag_t f : faces(body)) {
            TOPO_entity e;
            if (!TOPO_ask_face(f, &e)) continue;
            const KN::SurfaceData sd = KN::face_surface(e.topology, e.index);
            if (sd.kind != kind) continue;
            if (kind != KN::surface_plane || !normal) return f;
            const double sign = sd.forward ? 1 : -1;
            double dot = 0, h = 0;
            for (int i = 0; i < 3; ++i) {
                dot += sign * sd.direction[i] * normal[i];
                h += sd.point[i] * normal[i];
            }
            if (dot > 1 - 1e-9 && (std::isnan(at) || std::fabs(h - at) < 1e-6)) return f;
        }
        ADD_FAILURE() << "no such face";
        return NULL_TAG;
    }
    // A plate of 40 x 40 x 10 at the origin with a hole of radius 5 through
    // it at (20, 20): its body.
    zy_tag_t plate_with_hole() {
        const zy_tag_t plate = block("40", "40", "10");
        double at[3] = {20, 20, -1}, up[3] = {0, 0, 1};
        zy_tag_t hole = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body_of(plate), at, s("12"), s("10"), up, &hole));
        return body_of(plate);
    }
    // A plate of 40 x 40 x 10 with a boss (a block of 10 x 10 x 5 from
    // (15, 15, 10), or a cylinder of radius 5 and height 10 at (20, 20)).
    zy_tag_t plate_with_boss(bool round) {
        const zy_tag_t plate = block("40", "40", "10");
        if (round) {
            double at[3] = {20, 20, 10}, up[3] = {0, 0, 1};
            zy_tag_t boss = NULL_TAG;
            EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_UNITE, body_of(plate), at, s("10"), s("10"), up, &boss));
        } else {
            block("10", "10", "5", 15, 15, 10, ZY_SIGN_UNITE, body_of(plate));
        }
        return body_of(plate);
    }
    zy_tag_t resize(std::vector<zy_tag_t> fs, const char* size, int want = 0) {
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(want, ZY_MODL_create_resize_face(fs.data(), int(fs.size()), nullptr, 0, s(size), &f));
        return f;
    }
    zy_tag_t offset(std::vector<zy_tag_t> seeds, std::vector<zy_tag_t> second, std::vector<zy_tag_t> third,
                    const char* by, int want = 0) {
        ZY_MODL_dfo_region_s r = {seeds.data(), int(seeds.size()), second.data(), int(second.size()),
                                  third.data(), int(third.size())};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(want, ZY_MODL_create_offset_region(&r, s(by), &f));
        return f;
    }
    // The sloped underside (z = 10 + x / 5) of a wedge of its own, made
    // by extruding its outline in the plane y = -5 along Y.
    zy_tag_t slope() {
        const double outline[4][3] = {{-5, -5, 9}, {15, -5, 13}, {15, -5, 20}, {-5, -5, 20}};
        zy_list_p_t list = nullptr, made = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_list(&list));
        for (int i = 0; i < 4; ++i) {
            ZY_CURVE_line_t l;
            for (int k = 0; k < 3; ++k) {
                l.start_point[k] = outline[i][k];
                l.end_point[k] = outline[(i + 1) % 4][k];
            }
            zy_tag_t line = NULL_TAG;
            EXPECT_EQ(0, ZY_CURVE_create_line(&l, &line));
            EXPECT_EQ(0, ZY_MODL_put_list_item(list, line));
        }
        char* limits[2] = {s("0"), s("20")};
        double region[3] = {0, 0, 0}, along[3] = {0, 1, 0};
        EXPECT_EQ(0, ZY_MODL_create_extruded(list, s("0"), limits, region, along, ZY_SIGN_NONE, &made));
        ZY_MODL_delete_list(&list);
        const zy_tag_t wedge = made ? made->item : NULL_TAG;
        ZY_MODL_delete_list(&made);
        for (zy_tag_t f : faces(body_of(wedge))) {
            TOPO_entity e;
            if (!TOPO_ask_face(f, &e)) continue;
            const KN::SurfaceData sd = KN::face_surface(e.topology, e.index);
            if (sd.kind == KN::surface_plane && std::fabs(sd.direction[0]) > 0.1 && std::fabs(sd.direction[2]) > 0.1)
                return f;
        }
        ADD_FAILURE() << "no sloped face";
        return NULL_TAG;
    }
    zy_tag_t replace(std::vector<zy_tag_t> fs, zy_tag_t by, char flag, int want = 0) {
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(want, ZY_MODL_create_replace_face(fs.data(), int(fs.size()), nullptr, 0, by, flag, &f));
        return f;
    }
    // What a call must leave as it was when it fails.
    struct Untouched {
        double volume;
        size_t features;
        int marks;
    };
    Untouched snapshot(zy_tag_t body) {
        return {volume(body), FEAT_ask_features(part_).size(), UNDO_QV_ask_number_of_marks(0)};
    }
    void expect_untouched(const Untouched& u, zy_tag_t body, const std::string& what) {
        EXPECT_NEAR(u.volume, volume(body), 1e-6 * u.volume) << what;
        EXPECT_EQ(u.features, FEAT_ask_features(part_).size()) << what;
        EXPECT_EQ(u.marks, UNDO_QV_ask_number_of_marks(0)) << what;
    }
    // Every face tag of `body` with its box now.
    std::vector<std::pair<zy_tag_t, std::vector<double>>> face_boxes(zy_tag_t body) {
        std::vector<std::pair<zy_tag_t, std::vector<double>>> out;
        for (zy_tag_t f : faces(body)) out.push_back({f, box(f)});
        return out;
    }
    // The box of a face or edge now (empty for a tag that answers none).
    std::vector<double> box(zy_tag_t f) {
        TOPO_entity e;
        if (!TOPO_ask_face(f, &e)) return {};
        return box_of(e, KN::entity_face);
    }
    std::vector<double> edge_box(zy_tag_t edge) {
        TOPO_entity e;
        if (!TOPO_ask_edge(edge, &e)) return {};
        return box_of(e, KN::entity_edge);
    }
    static std::vector<double> box_of(const TOPO_entity& e, KN::EntityKind kind) {
        std::vector<double> b(6);
        KN::Entity ent;
        ent.topology = e.topology;
        ent.kind = kind;
        ent.index = e.index;
        KN::box(ent, nullptr, true, b.data());
        return b;
    }
    static bool same_box(const std::vector<double>& a, const std::vector<double>& b) {
        if (a.size() != 6 || b.size() != 6) return false;
        for (int i = 0; i < 6; ++i)
            if (std::fabs(a[size_t(i)] - b[size_t(i)]) > 1e-6) return false;
        return true;
    }
};

const double kUp[3] = {0, 0, 1};
const double kPlusX[3] = {1, 0, 0};

// Whether the features' name table of a body names each of its faces once
// (a table that does not is replaced by plain names when the body is read).
bool modl_dfo_test_names_fit(zy_tag_t body) {
    const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
    if (!b) return false;
    const KN::NameTable n = FEAT_ask_body_names(*b);
    const std::set<std::string> distinct(n.faces.begin(), n.faces.end());
    return distinct.size() == n.faces.size() && int(n.faces.size()) == KN::face_count(FEAT_ask_body_shape(body));
}

// Each operation against the volume it must give.
TEST_F(DfoTest, OperationsGiveTheirAnalyticVolumes) {
    struct Row {
        const char* what;
        std::function<zy_tag_t()> body;                 // the body to change
        std::function<zy_tag_t(DfoTest&, zy_tag_t)> op;  // the feature
        double change;                                   // the volume added
    };
    const Row rows[] = {
        {"a hole of radius 5 resized to 4", [&] { return plate_with_hole(); },
         [](DfoTest& t, zy_tag_t b) { return t.resize({t.face(b, KN::surface_cylinder)}, "4"); }, 90 * kPi},
        {"a boss of radius 5 resized to 6", [&] { return plate_with_boss(true); },
         [](DfoTest& t, zy_tag_t b) { return t.resize({t.face(b, KN::surface_cylinder)}, "6"); }, 110 * kPi},
        {"a cube's top offset by 3", [&] { return body_of(block("10", "10", "10")); },
         [](DfoTest& t, zy_tag_t b) { return t.offset({t.face(b, KN::surface_plane, kUp)}, {}, {}, "3"); }, 300},
        {"a cube's top with its +X side as an extra face, by 3",
         [&] { return body_of(block("10", "10", "10")); },
         [](DfoTest& t, zy_tag_t b) {
             return t.offset({t.face(b, KN::surface_plane, kUp)}, {}, {t.face(b, KN::surface_plane, kPlusX)}, "3");
         },
         13 * 10 * 13 - 1000},
        // The boss's top grown across its edges up to the plate's top:
        // the top and the four sides move out by 1.
        {"a boss grown from its top up to the plate, by 1", [&] { return plate_with_boss(false); },
         [](DfoTest& t, zy_tag_t b) {
             return t.offset({t.face(b, KN::surface_plane, kUp, 15)}, {t.face(b, KN::surface_plane, kUp, 10)}, {},
                             "1");
         },
         12 * 12 * 6 - 10 * 10 * 5},
        // The replacement: the top of a block of another body standing at 12.
        {"a cube's top replaced by a plane at 12", [&] { return body_of(block("10", "10", "10")); },
         [](DfoTest& t, zy_tag_t b) {
             const zy_tag_t other = body_of(t.block("5", "5", "5", 30, 0, 7));
             return t.replace({t.face(b, KN::surface_plane, kUp)}, t.face(other, KN::surface_plane, kUp), 1);
         },
         200},
        {"a hole of radius 5 replaced by a coaxial cylinder of radius 4", [&] { return plate_with_hole(); },
         [](DfoTest& t, zy_tag_t b) {
             double at[3] = {20, 20, 50}, up[3] = {0, 0, 1};
             zy_tag_t pin = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, at, s("3"), s("8"), up, &pin));
             return t.replace({t.face(b, KN::surface_cylinder)}, t.face(body_of(pin), KN::surface_cylinder), 0);
         },
         90 * kPi},
        // A plane rising from 10 at x = 0 to 12 at x = 10: the sloped
        // underside of a wedge of its own.
        {"a cube's top replaced by a plane rising from 10 to 12 across it",
         [&] { return body_of(block("10", "10", "10")); },
         [](DfoTest& t, zy_tag_t b) { return t.replace({t.face(b, KN::surface_plane, kUp)}, t.slope(), 1); }, 100},
        // A cylinder of radius 12 about the line x = 5, z = 0 along Y:
        // the top follows its arc, 10 x (5 sqrt(119) + 144 asin(5 / 12)).
        {"a cube's top replaced by a cylinder across it", [&] { return body_of(block("10", "10", "10")); },
         [](DfoTest& t, zy_tag_t b) {
             double at[3] = {5, -5, 0}, along[3] = {0, 1, 0};
             zy_tag_t drum = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, at, s("20"), s("24"), along, &drum));
             return t.replace({t.face(b, KN::surface_plane, kUp)}, t.face(body_of(drum), KN::surface_cylinder), 0);
         },
         10 * (5 * std::sqrt(119.0) + 144 * std::asin(5.0 / 12)) - 1000},
        {"a cube's top offset by -4", [&] { return body_of(block("10", "10", "10")); },
         [](DfoTest& t, zy_tag_t b) { return t.offset({t.face(b, KN::surface_plane, kUp)}, {}, {}, "-4"); }, -400},
    };
    for (const Row& r : rows) {
        const zy_tag_t body = r.body();
        const double before = volume(body);
        const zy_tag_t f = r.op(*this, body);
        ASSERT_NE(NULL_TAG, f) << r.what;
        EXPECT_NEAR(before + r.change, volume(body), 1e-6 * before) << r.what;
        EXPECT_TRUE(KN::is_valid(FEAT_ask_body_shape(body))) << r.what;
        ASSERT_EQ(0, ZY_MODL_update()) << r.what;
        EXPECT_NEAR(before + r.change, volume(body), 1e-6 * before) << r.what << " after an update";
        ZY_PART_close_all();
        ASSERT_EQ(0, ZY_PART_new(path(std::string("p") + std::to_string(&r - rows) + ".prt").c_str(), ZY_PART_METRIC,
                                 &part_));
    }
}

// Every face held before the resize answers its own face after it, after
// an edit and its update, and after undo: the faces the resize leaves keep
// their boxes, the resized face keeps its tag with its new radius.
TEST_F(DfoTest, FacesKeepTheirTagsThroughResizeEditAndUndo) {
    const zy_tag_t body = plate_with_hole();
    const zy_tag_t hole = face(body, KN::surface_cylinder);
    const auto before = face_boxes(body);
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "before the resize", &error);
    const zy_tag_t f = resize({hole}, "4");
    ASSERT_NE(NULL_TAG, f);
    auto check = [&](double radius, const char* when) {
        for (const auto& [t, b] : before) {
            if (t == hole) {
                const std::vector<double> now = box(t);
                ASSERT_EQ(6u, now.size()) << when;
                EXPECT_NEAR(2 * radius, now[3] - now[0], 1e-6) << when;
            } else {
                EXPECT_TRUE(same_box(b, box(t))) << when << ": face " << t;
            }
        }
        EXPECT_EQ(before.size(), faces(body).size()) << when;
    };
    check(4, "after the resize");
    ASSERT_EQ(0, ZY_MODL_edit_resize_face(f, nullptr, 0, nullptr, 0, s("3")));
    ASSERT_EQ(0, ZY_MODL_update());
    check(3, "after the edit");
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    check(5, "after undo");
}

// An edit of a resize refuses each size its creation refuses, with the
// creation's code, and leaves the feature, its size and the body as they
// were; a good size is taken.
TEST_F(DfoTest, AResizeEditRefusesWhatItsCreationRefuses) {
    const zy_tag_t body = plate_with_hole();
    const zy_tag_t hole = face(body, KN::surface_cylinder);
    const zy_tag_t f = resize({hole}, "4");
    ASSERT_NE(NULL_TAG, f);
    const double v = volume(body);
    for (const char* size : {"0", "-3", "25", "1e-9", "1e308"}) {
        SCOPED_TRACE(size);
        zy_tag_t made = NULL_TAG;
        zy_tag_t seed = hole;
        const int code = ZY_MODL_create_resize_face(&seed, 1, nullptr, 0, s(size), &made);
        ASSERT_NE(0, code);
        EXPECT_EQ(NULL_TAG, made);
        EXPECT_EQ(code, ZY_MODL_edit_resize_face(f, nullptr, 0, nullptr, 0, s(size)));
        zy_tag_t *fs = nullptr, *extra = nullptr;
        int n = 0, m = 0;
        char* now = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_resize_face(f, &fs, &n, &extra, &m, &now));
        EXPECT_STREQ("4", now);
        ZY_free(fs);
        ZY_free(extra);
        ZY_free(now);
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_NEAR(v, volume(body), 1e-6 * v);
    }
    ASSERT_EQ(0, ZY_MODL_edit_resize_face(f, nullptr, 0, nullptr, 0, s("3")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_LT(v, volume(body)) << "a smaller hole leaves more";
}

// An offset of the face the resize changed follows an edit of the resize:
// the later feature reads the face by its name, which the resize keeps.
TEST_F(DfoTest, AFeatureReadingTheChangedFaceFollowsAnEdit) {
    const zy_tag_t body = plate_with_hole();
    const double plate = 40 * 40 * 10;
    const zy_tag_t f = resize({face(body, KN::surface_cylinder)}, "4");
    // The hole's face moves towards the axis by 1: radius 3.
    ASSERT_NE(NULL_TAG, offset({face(body, KN::surface_cylinder)}, {}, {}, "1"));
    EXPECT_NEAR(plate - 90 * kPi, volume(body), 1e-6 * plate);
    ASSERT_EQ(0, ZY_MODL_edit_resize_face(f, nullptr, 0, nullptr, 0, s("3")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(plate - 40 * kPi, volume(body), 1e-6 * plate);
}

// The inquiries give back what the create stored, in new blocks, and an
// edit that passes nothing keeps it; the feature survives save and reopen
// and still follows an edit there.
TEST_F(DfoTest, RecordsRoundTripAndSurviveReopen) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const zy_tag_t top = face(body, KN::surface_plane, kUp);
    const zy_tag_t side = face(body, KN::surface_plane, kPlusX);
    const zy_tag_t f = offset({top}, {}, {side}, "a=2");
    ASSERT_NE(NULL_TAG, f);
    ASSERT_EQ(0, ZY_MODL_edit_offset_region(f, nullptr, nullptr));
    ASSERT_EQ(0, ZY_MODL_update());
    auto ask = [&](zy_tag_t feature, std::vector<zy_tag_t> lists[3], std::string* text) {
        ZY_MODL_dfo_region_s* r = nullptr;
        char* t = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_offset_region(feature, &r, &t));
        lists[0].assign(r->seed_faces, r->seed_faces + r->num_seed_faces);
        lists[1].assign(r->second_faces, r->second_faces + r->num_second_faces);
        lists[2].assign(r->third_faces, r->third_faces + r->num_third_faces);
        *text = t;
        ZY_free(r->seed_faces);
        ZY_free(r->second_faces);
        ZY_free(r->third_faces);
        ZY_free(r);
        ZY_free(t);
    };
    std::vector<zy_tag_t> lists[3];
    std::string text;
    ask(f, lists, &text);
    EXPECT_EQ(std::vector<zy_tag_t>{top}, lists[0]);
    EXPECT_TRUE(lists[1].empty());
    EXPECT_EQ(std::vector<zy_tag_t>{side}, lists[2]);
    EXPECT_EQ("a=2", text);
    EXPECT_NEAR(12 * 10 * 12, volume(body), 1e-6);

    ASSERT_NE(NULL_TAG, reopen());
    const zy_tag_t feature = FEAT_ask_features(part_).back()->Tag();
    const zy_tag_t reopened = body_of(FEAT_ask_features(part_).front()->Tag());
    EXPECT_NEAR(12 * 10 * 12, volume(reopened), 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_offset_region(feature, nullptr, s("5")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(15 * 10 * 15, volume(reopened), 1e-6);
    ask(feature, lists, &text);
    EXPECT_EQ("a=5", text) << "the offset names its expression";
    EXPECT_EQ(1u, lists[0].size());

    // Resize's record the same way.
    const zy_tag_t round = plate_with_hole();
    const zy_tag_t hole = face(round, KN::surface_cylinder);
    const zy_tag_t r = resize({hole}, "4");
    zy_tag_t *fs = nullptr, *extra = nullptr;
    int n = -1, m = -1;
    char* size = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_resize_face(r, &fs, &n, &extra, &m, &size));
    ASSERT_EQ(1, n);
    EXPECT_EQ(hole, fs[0]);
    EXPECT_EQ(0, m);
    EXPECT_NE(nullptr, extra);
    EXPECT_STREQ("4", size);
    ZY_free(fs);
    ZY_free(extra);
    ZY_free(size);
}

// Replace face: the inquiry gives back the faces, the replacement and the
// flag byte; an edit without a replacement keeps it and follows an edit
// of where the replacement stands; a replacement this host cannot move
// the faces onto, or none, makes nothing.
TEST_F(DfoTest, ReplaceFaceRoundTripsAndFollowsItsReplacement) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const zy_tag_t top = face(body, KN::surface_plane, kUp);
    const zy_tag_t stand = block("5", "5", "stand_h=5", 30, 0, 7);
    const zy_tag_t by = face(body_of(stand), KN::surface_plane, kUp);
    const zy_tag_t side = face(body_of(stand), KN::surface_plane, kPlusX);
    const Untouched u = snapshot(body);
    replace({top}, side, 0, 875365);
    replace({top}, NULL_TAG, 0, 875365);
    expect_untouched(u, body, "refused replacements");
    const zy_tag_t f = replace({top}, by, char(0x5a));
    ASSERT_NE(NULL_TAG, f);
    ASSERT_EQ(0, ZY_MODL_edit_replace_face(f, nullptr, 0, nullptr, 0, NULL_TAG, char(0x01)));
    ASSERT_EQ(0, ZY_MODL_update());
    zy_tag_t *fs = nullptr, *extra = nullptr, back = NULL_TAG;
    int n = 0, m = 0;
    char flag = 0;
    ASSERT_EQ(0, ZY_MODL_ask_replace_face(f, &fs, &n, &extra, &m, &back, &flag));
    ASSERT_EQ(1, n);
    EXPECT_EQ(top, fs[0]);
    EXPECT_EQ(0, m);
    EXPECT_EQ(by, back);
    EXPECT_EQ(char(0x01), flag);
    ZY_free(fs);
    ZY_free(extra);
    EXPECT_NEAR(1200, volume(body), 1e-6);
    // The stand grows to 8: the replaced top follows to 15.
    ASSERT_EQ(0, ZY_MODL_edit_exp("stand_h=8"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(1500, volume(body), 1e-6);
}

// A top replaced by a sloped plane keeps its tag, on the slope; its
// neighbours keep theirs, grown up to the slope as one face each; an
// untouched face keeps its box; undo gives the cube back.
TEST_F(DfoTest, AFaceReplacedByASlopeKeepsItsTagAndItsNeighboursGrow) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const zy_tag_t top = face(body, KN::surface_plane, kUp);
    const zy_tag_t side = face(body, KN::surface_plane, kPlusX);
    const double kDown[3] = {0, 0, -1};
    const zy_tag_t bottom = face(body, KN::surface_plane, kDown);
    const std::vector<double> bottom_box = box(bottom);
    const size_t count = faces(body).size();
    const zy_tag_t by = slope();
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "before the replace", &error);
    ASSERT_NE(NULL_TAG, replace({top}, by, 0));
    std::vector<double> b = box(top);
    ASSERT_EQ(6u, b.size()) << "the replaced top keeps its tag";
    EXPECT_NEAR(10, b[2], 1e-6);
    EXPECT_NEAR(12, b[5], 1e-6);
    b = box(side);
    ASSERT_EQ(6u, b.size()) << "the +X side keeps its tag";
    EXPECT_NEAR(0, b[2], 1e-6);
    EXPECT_NEAR(12, b[5], 1e-6) << "the side grows to the slope as one face";
    EXPECT_EQ(count, faces(body).size());
    EXPECT_TRUE(same_box(bottom_box, box(bottom)));
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(1000, volume(body), 1e-6);
    EXPECT_NEAR(10, box(top)[5], 1e-6);
    // Made again, it is rebuilt the same after a reopen.
    ASSERT_NE(NULL_TAG, replace({top}, by, 0));
    ASSERT_NE(NULL_TAG, reopen());
    const zy_tag_t reopened = body_of(FEAT_ask_features(part_).front()->Tag());
    EXPECT_NEAR(1100, volume(reopened), 1e-6);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(1100, volume(reopened), 1e-6);
}

// The host's codes reach the caller through the interface's map; each
// failure leaves no feature, no mark and the model as it was.
TEST_F(DfoTest, HostCodesAreMappedAndRolledBack) {
    const zy_tag_t body = plate_with_hole();
    zy_tag_t hole = face(body, KN::surface_cylinder);
    const struct {
        int host, want;
    } rows[] = {
        {3190024, 875367}, {3190010, 875368}, {3190016, 875368}, {3190003, 875366}, {3190007, 875366},
        {3190014, 875366}, {3190015, 875366}, {3190018, 875366}, {3190022, 875366}, {3190001, 875365},
        {3190002, 875365}, {3190023, 875365}, {3190025, 3190025}, {3190043, 3190043}, {875004, 875004},
    };
    for (const auto& r : rows) {
        const Untouched u = snapshot(body);
        HOST_TEST_fail_service("RESIZE_FACE", r.host);
        zy_tag_t f = 99;
        EXPECT_EQ(r.want, ZY_MODL_create_resize_face(&hole, 1, nullptr, 0, s("4"), &f)) << r.host;
        EXPECT_EQ(NULL_TAG, f) << r.host;
        HOST_TEST_clear_faults();
        expect_untouched(u, body, std::to_string(r.host));
    }
}

// Refusals: each its code, nothing changed, no mark left.
TEST_F(DfoTest, RefusalsChangeNothing) {
    const zy_tag_t body = plate_with_boss(true);
    const zy_tag_t cyl = face(body, KN::surface_cylinder);
    const zy_tag_t top = face(body, KN::surface_plane, kUp, 20);
    const zy_tag_t res = resize({cyl}, "6");
    const zy_tag_t off = offset({top}, {}, {}, "1");
    const zy_tag_t blk = FEAT_ask_features(part_).front()->Tag();
    std::string longest(256, 'x');
    char ok[] = "2";
    zy_tag_t out = NULL_TAG;
    ZY_MODL_dfo_region_s empty = {nullptr, 0, nullptr, 0, nullptr, 0};
    ZY_MODL_dfo_region_s of_top = {const_cast<zy_tag_t*>(&top), 1, nullptr, 0, nullptr, 0};
    zy_tag_t mixed[2] = {cyl, top};
    zy_tag_t plane[1] = {top};
    const struct {
        const char* what;
        int want;
        std::function<int()> call;
    } rows[] = {
        {"resize of a cylinder and a plane", 875365,
         [&] { return ZY_MODL_create_resize_face(mixed, 2, nullptr, 0, ok, &out); }},
        {"resize of a plane", 875365, [&] { return ZY_MODL_create_resize_face(plane, 1, nullptr, 0, ok, &out); }},
        {"resize to a radius of 0", 875365,
         [&] { return ZY_MODL_create_resize_face(&mixed[0], 1, nullptr, 0, s("0"), &out); }},
        {"a size of 256 characters", 1105013,
         [&] { return ZY_MODL_create_resize_face(&mixed[0], 1, nullptr, 0, longest.data(), &out); }},
        {"no faces", 1105005, [&] { return ZY_MODL_create_resize_face(mixed, 0, nullptr, 0, ok, &out); }},
        {"a region without seed faces", 875365, [&] { return ZY_MODL_create_offset_region(&empty, ok, &out); }},
        {"an offset text of 256 characters", 1105005,
         [&] { return ZY_MODL_create_offset_region(&of_top, longest.data(), &out); }},
        {"an offset that does not evaluate", -1,
         [&] { return ZY_MODL_create_offset_region(&of_top, s("no_such_name+"), &out); }},
        {"an edit of an offset as a resize", 875004,
         [&] { return ZY_MODL_edit_resize_face(off, nullptr, 0, nullptr, 0, ok); }},
        {"an edit of a block as an offset", 875004, [&] { return ZY_MODL_edit_offset_region(blk, nullptr, ok); }},
        {"an edit that leaves the region no seed face", 875365,
         [&] { return ZY_MODL_edit_offset_region(off, &empty, nullptr); }},
        {"an edit with a text of 256 characters", 1105006,
         [&] { return ZY_MODL_edit_offset_region(off, nullptr, longest.data()); }},
    };
    for (const auto& r : rows) {
        const Untouched u = snapshot(body);
        out = 7;
        const int rc = r.call();
        if (r.want < 0)
            EXPECT_NE(0, rc) << r.what;
        else
            EXPECT_EQ(r.want, rc) << r.what;
        expect_untouched(u, body, r.what);
    }
    // The inquiries of the wrong operation.
    ZY_MODL_dfo_region_s* region = nullptr;
    char* text = nullptr;
    EXPECT_EQ(875004, ZY_MODL_ask_offset_region(res, &region, &text));
    EXPECT_EQ(nullptr, region);
    zy_tag_t *fs = nullptr, *extra = nullptr;
    int n = 0, m = 0;
    EXPECT_EQ(875004, ZY_MODL_ask_resize_face(off, &fs, &n, &extra, &m, &text));
    EXPECT_EQ(875004, ZY_MODL_ask_resize_face(blk, &fs, &n, &extra, &m, &text));
    EXPECT_EQ(nullptr, text);
}


// --- The double-sided taper ---------------------------------------------------------

class BodyTaperTest : public DfoTest {
public:
    // The side faces of `body` (planes whose normal lies across Z).
    std::vector<zy_tag_t> sides(zy_tag_t body) {
        std::vector<zy_tag_t> out;
        for (zy_tag_t f : faces(body)) {
            TOPO_entity e;
            if (!TOPO_ask_face(f, &e)) continue;
            const KN::SurfaceData sd = KN::face_surface(e.topology, e.index);
            if (sd.kind == KN::surface_plane && std::fabs(sd.direction[2]) < 1e-9) out.push_back(f);
        }
        return out;
    }
    // The bottom edges (at z = 0) of a block standing on the XY plane.
    std::vector<zy_tag_t> bottom_edges(zy_tag_t body) {
        std::vector<zy_tag_t> out;
        for (zy_tag_t e : edges(body)) {
            const std::vector<double> b = edge_box(e);
            if (b.size() == 6 && std::fabs(b[2]) < 1e-9 && std::fabs(b[5]) < 1e-9) out.push_back(e);
        }
        return out;
    }
    ZY_MODL_double_sided_taper_options_s options(std::vector<zy_tag_t>& fs, const char* angle, int type = 0,
                                                 const char* radius = "0") {
        ZY_MODL_double_sided_taper_options_s o;
        EXPECT_EQ(0, ZY_MODL_init_double_sided_taper_options(&o));
        ZY_free(o.draw_angle);
        ZY_free(o.repair_radius);
        o.faces = fs.data();
        o.num_faces = int(fs.size());
        o.draw_angle = s(angle);
        o.repair_radius = s(radius);
        o.taper_type = type;
        return o;
    }
    int expressions() {
        int n = 0;
        zy_tag_t* exps = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_exps_of_part(part_, &n, &exps));
        ZY_free(exps);
        return n;
    }
};

// Half of a side-a cube's taper: the frustum of height h from the parting
// plane, narrowing by t = tan(angle) on each side.
double frustum(double a, double h, double t) { return a * a * h - 2 * a * h * h * t + 4.0 / 3.0 * h * h * h * t * t; }

// A cube of side 10 tapered by 3 degrees about its mid-height (the body's
// reference), about a plane at z = 4 (a planar face of another body), on
// one side, turned as one plane, and by the edge path from its bottom edges.
TEST_F(BodyTaperTest, TapersGiveTheirAnalyticVolumes) {
    const double t = std::tan(3 * kPi / 180);
    const struct {
        const char* what;
        int type;
        bool plane_at_4;
        bool edges;
        double want;
    } rows[] = {
        {"both sides of mid-height", 0, false, false, 2 * frustum(10, 5, t)},
        {"both sides of a plane at 4", 0, true, false, frustum(10, 4, t) + frustum(10, 6, t)},
        {"the upper side only", 1, false, false, frustum(10, 5, t) + 500},
        {"the lower side only", 2, false, false, frustum(10, 5, t) + 500},
        {"each face turned as one plane", 3, false, false, frustum(10, 5, t) + frustum(10, 5, -t)},
        {"from the bottom edges", 0, false, true, frustum(10, 10, t)},
    };
    for (const auto& r : rows) {
        const zy_tag_t body = body_of(block("10", "10", "10"));
        std::vector<zy_tag_t> fs = sides(body);
        ASSERT_EQ(4u, fs.size());
        ZY_MODL_double_sided_taper_options_s o = options(fs, "3", r.type);
        std::vector<zy_tag_t> es = bottom_edges(body);
        if (r.edges) {
            ASSERT_EQ(4u, es.size());
            o.num_faces = 0;
            o.faces = nullptr;
            o.first_edge_objects = es.data();
            o.num_first_edge_objects = int(es.size());
        }
        if (r.plane_at_4) o.reference = face(body_of(block("5", "5", "4", 30, 0, 0)), KN::surface_plane, kUp);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_double_sided_taper(&o, &f)) << r.what;
        ASSERT_NE(NULL_TAG, f) << r.what;
        EXPECT_NEAR(r.want, volume(body), 1e-6 * r.want) << r.what;
        EXPECT_TRUE(KN::is_valid(FEAT_ask_body_shape(body))) << r.what;
    }
}

// The taper follows an edit of its angle and of the block it tapers, keeps
// the faces it does not change, gives its record back, and survives a
// reopen; the repair radius blends the crease.
TEST_F(BodyTaperTest, FollowsEditsRoundTripsAndSurvivesReopen) {
    const zy_tag_t blk = block("10", "10", "side=10");
    const zy_tag_t body = body_of(blk);
    const zy_tag_t top = face(body, KN::surface_plane, kUp);
    const std::vector<double> top_box = box(top);
    std::vector<zy_tag_t> fs = sides(body);
    ZY_MODL_double_sided_taper_options_s o = options(fs, "2", 0, "0");
    o.taper_option = 7;
    o.first_flag = 1;
    o.second_flag = 5;
    o.third_flag = 9;
    o.real_value = 2.5;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_double_sided_taper(&o, &f));
    const double t2 = std::tan(2 * kPi / 180), t4 = std::tan(4 * kPi / 180);
    EXPECT_NEAR(2 * frustum(10, 5, t2), volume(body), 1e-6);
    const std::vector<double> top_now = box(top);
    ASSERT_EQ(6u, top_now.size());
    EXPECT_NEAR(top_box[5], top_now[5], 1e-9) << "the top keeps its tag at its height";
    for (zy_tag_t side : fs) {
        // A tapered side keeps its tag: the piece above the parting plane.
        const std::vector<double> b = box(side);
        ASSERT_EQ(6u, b.size());
        EXPECT_NEAR(5, b[2], 1e-6);
        EXPECT_NEAR(10, b[5], 1e-6);
    }

    ZY_MODL_double_sided_taper_options_s back;
    ASSERT_EQ(0, ZY_MODL_ask_double_sided_taper_parms(f, &back));
    EXPECT_EQ(NULL_TAG, back.reference);
    EXPECT_EQ(7, back.taper_option);
    EXPECT_EQ(0, back.first_flag) << "the second flag clears the first";
    EXPECT_EQ(1, back.second_flag);
    EXPECT_EQ(1, back.third_flag);
    EXPECT_EQ(2.5, back.real_value);
    EXPECT_STREQ("2", back.draw_angle);
    EXPECT_STREQ("0", back.repair_radius);
    ASSERT_EQ(4, back.num_faces);
    EXPECT_EQ(fs, std::vector<zy_tag_t>(back.faces, back.faces + 4));
    EXPECT_EQ(0, back.num_first_edge_objects);
    ZY_free(back.draw_angle);
    ZY_free(back.repair_radius);
    ZY_free(back.faces);

    o.draw_angle = s("4");
    ASSERT_EQ(0, ZY_MODL_edit_double_sided_taper(f, &o));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(2 * frustum(10, 5, t4), volume(body), 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_exp("side=12"));
    ASSERT_EQ(0, ZY_MODL_update());
    const double tall = 2 * frustum(10, 6, t4);  // 10 x 10 x 12: parted at its mid-height, 6
    EXPECT_NEAR(tall, volume(body), 1e-6) << "the parting plane follows the body's mid-height";

    ASSERT_NE(NULL_TAG, reopen());
    const zy_tag_t feature = FEAT_ask_features(part_).back()->Tag();
    const zy_tag_t reopened = body_of(FEAT_ask_features(part_).front()->Tag());
    EXPECT_NEAR(tall, volume(reopened), 1e-6);
    ASSERT_EQ(0, ZY_MODL_ask_double_sided_taper_parms(feature, &back));
    EXPECT_STREQ("4", back.draw_angle);
    std::vector<zy_tag_t> again(back.faces, back.faces + back.num_faces);
    ZY_free(back.draw_angle);
    ZY_free(back.repair_radius);
    ZY_free(back.faces);
    ZY_MODL_double_sided_taper_options_s blended = options(again, "4", 0, "1");
    ASSERT_EQ(0, ZY_MODL_edit_double_sided_taper(feature, &blended));
    ASSERT_EQ(0, ZY_MODL_update());
    const double rounded = volume(reopened);
    EXPECT_LT(rounded, tall) << "the blend takes material off the ridge";
    EXPECT_GT(rounded, tall - 4 * 10 * 1.0) << "but little of it";
    EXPECT_TRUE(KN::is_valid(FEAT_ask_body_shape(reopened)));
}

// Refusals: each its code before anything changes; a create the builder
// cannot make and an edit of another feature leave the model, the marks
// and the expressions as they were.
TEST_F(BodyTaperTest, RefusalsChangeNothing) {
    const zy_tag_t blk = block("10", "10", "10");
    const zy_tag_t body = body_of(blk);
    std::vector<zy_tag_t> fs = sides(body);
    const zy_tag_t other = face(body_of(block("5", "5", "5", 30, 0, 0)), KN::surface_plane, kUp);
    std::vector<zy_tag_t> foreign = {other};
    std::vector<zy_tag_t> dead = {fs[0]};
    std::string longest(256, '1');
    zy_tag_t out = NULL_TAG;
    ZY_MODL_double_sided_taper_options_s good = options(fs, "3");
    zy_tag_t made = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_double_sided_taper(&good, &made));
    const struct {
        const char* what;
        int want;
        std::function<void(ZY_MODL_double_sided_taper_options_s&)> bend;
    } rows[] = {
        {"no faces and no edges", 875022, [](ZY_MODL_double_sided_taper_options_s& o) { o.num_faces = 0; }},
        {"no draw angle", 875022, [](ZY_MODL_double_sided_taper_options_s& o) { o.draw_angle = nullptr; }},
        {"a draw angle that does not evaluate", 875022,
         [](ZY_MODL_double_sided_taper_options_s& o) { o.draw_angle = s("no_such_name*2"); }},
        {"a draw angle of 256 characters", 1105004,
         [&](ZY_MODL_double_sided_taper_options_s& o) { o.draw_angle = longest.data(); }},
        {"a negative count", 1105004, [](ZY_MODL_double_sided_taper_options_s& o) { o.num_path_edges = -1; }},
        {"a count without its array", 1105004,
         [](ZY_MODL_double_sided_taper_options_s& o) { o.num_first_extra_faces = 2; }},
        {"a taper type of 4", 875022, [](ZY_MODL_double_sided_taper_options_s& o) { o.taper_type = 4; }},
        {"a face of another body among the extra faces", 875028,
         [&](ZY_MODL_double_sided_taper_options_s& o) {
             o.first_extra_faces = foreign.data();
             o.num_first_extra_faces = 1;
         }},
        {"an angle the faces cannot take", 875480,
         [](ZY_MODL_double_sided_taper_options_s& o) { o.draw_angle = s("60"); }},
    };
    for (const auto& r : rows) {
        const Untouched u = snapshot(body);
        const int exps = expressions();
        ZY_MODL_double_sided_taper_options_s o = options(fs, "3");
        r.bend(o);
        out = 7;
        EXPECT_EQ(r.want, ZY_MODL_create_double_sided_taper(&o, &out)) << r.what;
        EXPECT_EQ(NULL_TAG, out) << r.what;
        expect_untouched(u, body, r.what);
        EXPECT_EQ(exps, expressions()) << r.what << ": no expression left behind";
    }
    EXPECT_EQ(875022, ZY_MODL_create_double_sided_taper(nullptr, &out));
    EXPECT_EQ(875022, ZY_MODL_init_double_sided_taper_options(nullptr));
    // Edits: another kind, the same refusals, a builder that fails.
    const Untouched u = snapshot(body);
    EXPECT_EQ(875004, ZY_MODL_edit_double_sided_taper(blk, &good));
    EXPECT_EQ(875022, ZY_MODL_edit_double_sided_taper(made, nullptr));
    ZY_MODL_double_sided_taper_options_s bad = options(fs, "3");
    bad.draw_angle = longest.data();
    EXPECT_EQ(1105005, ZY_MODL_edit_double_sided_taper(made, &bad));
    bad = options(fs, "3");
    bad.taper_type = -1;
    EXPECT_EQ(875022, ZY_MODL_edit_double_sided_taper(made, &bad));
    expect_untouched(u, body, "refused edits");
    // The inquiry of another kind: the record at its defaults.
    ZY_MODL_double_sided_taper_options_s back;
    EXPECT_EQ(875004, ZY_MODL_ask_double_sided_taper_parms(blk, &back));
    EXPECT_STREQ("2.0", back.draw_angle);
    EXPECT_STREQ("0.25", back.repair_radius);
    EXPECT_EQ(0.0, back.real_value);
    EXPECT_EQ(0, back.num_faces);
    ZY_free(back.draw_angle);
    ZY_free(back.repair_radius);
    // A host failure inside the builder: rolled back, its code returned.
    HOST_TEST_fail_service("DSTAPER", 875023);
    EXPECT_EQ(875023, ZY_MODL_create_double_sided_taper(&good, &out));
    HOST_TEST_clear_faults();
    expect_untouched(u, body, "a host failure");
}

// --- Face patterns, move region, local scale ----------------------------------------

class PlaceTest : public DfoTest {
public:
    // A plate of 100 x 100 x 10 with a pocket (depth `depth`) or a boss
    // (height 5) of 10 x 10 with its corner at (30, 30).
    zy_tag_t plate(bool boss, const char* depth = "5", bool round = false) {
        const zy_tag_t p = block("100", "100", "10");
        if (boss && round) {
            // A round boss of radius 5 and height 5 about (35, 35).
            double at[3] = {35, 35, 10}, up[3] = {0, 0, 1};
            zy_tag_t c = NULL_TAG;
            EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_UNITE, body_of(p), at, s("5"), s("10"), up, &c));
        } else if (boss)
            block("10", "10", "5", 30, 30, 10, ZY_SIGN_UNITE, body_of(p));
        else
            block("10", "10", depth, 30, 30, 10 - std::atof(std::strchr(depth, '=') ? std::strchr(depth, '=') + 1 : depth),
                  ZY_SIGN_SUBTRACT, body_of(p));
        return body_of(p);
    }
    // The region of the pocket or boss: its floor or top grown up to the
    // plate's top.
    ZY_MODL_dfo_region_s region(zy_tag_t body, bool boss, double depth = 5) {
        seeds_ = {face(body, KN::surface_plane, kUp, boss ? 15 : 10 - depth)};
        stops_ = {face(body, KN::surface_plane, kUp, 10)};
        return {seeds_.data(), 1, stops_.data(), 1, nullptr, 0};
    }
    zy_tag_t direction(double x, double y, double z) {
        double v[3] = {x, y, z};
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_SO_create_dirr_doubles(part_, 0, v, &d));
        return d;
    }
    zy_tag_t axis(double x, double y) {
        double a[3] = {x, y, 0}, b[3] = {x, y, 1};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_fixed_daxis(a, b, &t));
        return t;
    }
    // A datum plane through the origin whose normal lies at 60 degrees to X
    // in the XY plane.
    zy_tag_t slanted_plane() {
        double at[3] = {0, 0, 0}, normal[3] = {0.5, std::sqrt(3.0) / 2, 0};
        zy_tag_t plane = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_fixed_dplane(at, normal, &plane));
        return plane;
    }
    zy_tag_t point(double x, double y, double z) {
        double p[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(p, &t));
        return t;
    }
    std::vector<double> centre(zy_tag_t body) {
        std::vector<double> c(3);
        KN::centre_of_mass(FEAT_ask_body_shape(body), c.data());
        return c;
    }
    static void free_region(ZY_MODL_dfo_region_s* r) {
        if (!r) return;
        ZY_free(r->seed_faces);
        ZY_free(r->second_faces);
        ZY_free(r->third_faces);
        ZY_free(r);
    }
    std::vector<zy_tag_t> seeds_, stops_;
};

// Patterns leave their count of pockets; a moved boss keeps the volume and
// its centroid moves with it; a scaled boss grows by its factors; a
// constrained boss moves or grows to meet its constraint.
TEST_F(PlaceTest, OperationsGiveTheirAnalyticVolumes) {
    const double plate_v = 100 * 100 * 10, box_v = 500;
    const struct {
        const char* what;
        bool boss;
        std::function<int(PlaceTest&, ZY_MODL_dfo_region_s*, zy_tag_t*)> op;
        double volume;
        double shift[3];  // the boss's centre moves by this much
        bool round = false;  // a round boss
    } rows[] = {
        {"a pocket 3 x 4", false,
         [](PlaceTest& t, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
             return ZY_MODL_create_rectangular_pattern_face(r, t.direction(1, 0, 0), t.direction(0, 1, 0), 3, 4,
                                                            s("15"), s("15"), f);
         },
         plate_v - 12 * box_v, {0, 0, 0}},
        {"a pocket 6 about an axis", false,
         [](PlaceTest& t, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
             return ZY_MODL_create_circular_pattern_face(r, t.axis(50, 50), 6, s("60"), f);
         },
         plate_v - 6 * box_v, {0, 0, 0}},
        {"a pocket mirrored", false,
         [](PlaceTest&, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
             double at[3] = {50, 0, 0}, normal[3] = {1, 0, 0};
             zy_tag_t plane = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_fixed_dplane(at, normal, &plane));
             return ZY_MODL_create_mirror_pattern_face(r, plane, f);
         },
         plate_v - 2 * box_v, {0, 0, 0}},
        {"a boss moved from a point to a point", true,
         [](PlaceTest& t, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
             ZY_MODL_move_point_to_point_s m = {t.point(30, 30, 10), t.point(50, 40, 10)};
             return ZY_MODL_create_move_region(0, r, &m, f);
         },
         plate_v + box_v, {20, 10, 0}},
        {"a boss moved 20 along X", true,
         [](PlaceTest& t, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
             ZY_MODL_move_distance_s m = {t.direction(1, 0, 0), "20"};
             return ZY_MODL_create_move_region(1, r, &m, f);
         },
         plate_v + box_v, {20, 0, 0}},
        {"a boss turned 90 degrees about the plate's centre", true,
         [](PlaceTest& t, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
             ZY_MODL_move_angle_s m = {t.axis(50, 50), t.point(50, 50, 0), "90"};
             return ZY_MODL_create_move_region(2, r, &m, f);
         },
         plate_v + box_v, {30, 0, 0}},
        {"a boss moved from an axis onto an axis", true,
         [](PlaceTest& t, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
             ZY_MODL_move_axis_to_axis_s m = {t.axis(35, 35), t.axis(60, 60), NULL_TAG};
             return ZY_MODL_create_move_region(3, r, &m, f);
         },
         plate_v + box_v, {25, 25, 0}},
        {"a boss scaled by 2 about its base centre", true,
         [](PlaceTest& t, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
             char factors[3][256] = {"2", "", ""};
             return ZY_MODL_create_local_scale(0, r, t.point(35, 35, 10), NULL_TAG, NULL_TAG, factors, f);
         },
         plate_v + 8 * box_v, {0, 0, 0}},
        {"a boss scaled by 2 along its axis, 1 across", true,
         [](PlaceTest& t, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
             char factors[3][256] = {"2", "1", ""};
             return ZY_MODL_create_local_scale(1, r, t.point(35, 35, 10), t.axis(35, 35), NULL_TAG, factors, f);
         },
         plate_v + 2 * box_v, {0, 0, 0}},
        {"a boss scaled by 1, 2, 3", true,
         [](PlaceTest& t, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
             const double rows_[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, at[3] = {35, 35, 10};
             zy_tag_t matrix = NULL_TAG, csys = NULL_TAG;
             EXPECT_EQ(0, ZY_CSYS_create_matrix(rows_, &matrix));
             EXPECT_EQ(0, ZY_CSYS_create_csys(at, matrix, &csys));
             (void)t;
             char factors[3][256] = {"1", "2", "3"};
             return ZY_MODL_create_local_scale(2, r, NULL_TAG, NULL_TAG, csys, factors, f);
         },
         plate_v + 6 * box_v, {0, 0, 0}},
        // Face constraints: the region (the boss) moved so that its from
        // face meets the constraint.
        {"a boss's top constrained 15 above the plate", true,
         [](PlaceTest& t, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
             ZY_MODL_dfo_constraint_s c = {1, t.seeds_[0], t.stops_[0], NULL_TAG, "15"};
             return ZY_MODL_create_face_constraint(r, &c, f);
         },
         plate_v + 3 * box_v, {0, 0, 0}},
        {"a boss's top coplanar with a datum plane at 18", true,
         [](PlaceTest&, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
             double at[3] = {0, 0, 18}, normal[3] = {0, 0, 1};
             zy_tag_t plane = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_fixed_dplane(at, normal, &plane));
             ZY_MODL_dfo_constraint_s c = {0, r->seed_faces[0], plane, NULL_TAG, ""};
             return ZY_MODL_create_face_constraint(r, &c, f);
         },
         plate_v + 8 * box_v / 5, {0, 0, 0}},
        {"a boss's top tangent to a cylinder lying along X 30 high", true,
         [](PlaceTest& t, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
             double at[3] = {0, 35, 30}, along[3] = {1, 0, 0};
             zy_tag_t rod = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, at, s("100"), s("10"), along, &rod));
             ZY_MODL_dfo_constraint_s c = {5, r->seed_faces[0], t.face(body_of(rod), KN::surface_cylinder),
                                           NULL_TAG, ""};
             return ZY_MODL_create_face_constraint(r, &c, f);
         },
         plate_v + 3 * box_v, {0, 0, 0}},
        // The boss's +X side (normal X) at 60 degrees to the normal of a
        // datum plane turns by 30 degrees about the side's centre (40, 35)
        // to stand square to the plane, by 15 degrees to stand at 75
        // degrees; parallel to a direction at 60 degrees to its normal (a
        // plane along a line: its normal square to it), by 30 degrees.
        {"a boss's side made perpendicular to a datum plane", true,
         [](PlaceTest& t, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
             const zy_tag_t side = t.face(TOPO_ask_body_of(r->seed_faces[0]), KN::surface_plane, kPlusX, 40);
             ZY_MODL_dfo_constraint_s c = {3, side, t.slanted_plane(), NULL_TAG, ""};
             return ZY_MODL_create_face_constraint(r, &c, f);
         },
         plate_v + box_v, {5 - 5 * std::cos(kPi / 6), 5 * std::sin(kPi / 6), 0}},
        // About the point (30, 30), the boss's corner, instead.
        {"a boss's side made perpendicular to a datum plane about its corner", true,
         [](PlaceTest& t, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
             const zy_tag_t side = t.face(TOPO_ask_body_of(r->seed_faces[0]), KN::surface_plane, kPlusX, 40);
             ZY_MODL_dfo_constraint_s c = {3, side, t.slanted_plane(), t.point(30, 30, 10), ""};
             return ZY_MODL_create_face_constraint(r, &c, f);
         },
         plate_v + box_v,
         {5 * std::cos(kPi / 6) + 5 * std::sin(kPi / 6) - 5, 5 * std::cos(kPi / 6) - 5 * std::sin(kPi / 6) - 5, 0}},
        {"a boss's side at 75 degrees to a datum plane", true,
         [](PlaceTest& t, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
             const zy_tag_t side = t.face(TOPO_ask_body_of(r->seed_faces[0]), KN::surface_plane, kPlusX, 40);
             ZY_MODL_dfo_constraint_s c = {6, side, t.slanted_plane(), NULL_TAG, "75"};
             return ZY_MODL_create_face_constraint(r, &c, f);
         },
         plate_v + box_v, {5 - 5 * std::cos(kPi / 12), 5 * std::sin(kPi / 12), 0}},
        {"a boss's side made parallel to a direction", true,
         [](PlaceTest& t, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
             const zy_tag_t side = t.face(TOPO_ask_body_of(r->seed_faces[0]), KN::surface_plane, kPlusX, 40);
             ZY_MODL_dfo_constraint_s c = {2, side, t.direction(0.5, std::sqrt(3.0) / 2, 0), NULL_TAG, ""};
             return ZY_MODL_create_face_constraint(r, &c, f);
         },
         plate_v + box_v, {5 - 5 * std::cos(kPi / 6), 5 * std::sin(kPi / 6), 0}},
        {"a round boss made coaxial with an axis at (60, 50)", true,
         [](PlaceTest& t, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
             const zy_tag_t side = t.face(TOPO_ask_body_of(r->seed_faces[0]), KN::surface_cylinder);
             ZY_MODL_dfo_constraint_s c = {4, side, t.axis(60, 50), NULL_TAG, ""};
             return ZY_MODL_create_face_constraint(r, &c, f);
         },
         plate_v + 125 * kPi, {25, 15, 0}, true},
    };
    for (const auto& r : rows) {
        const zy_tag_t body = plate(r.boss, "5", r.round);
        ZY_MODL_dfo_region_s reg = region(body, r.boss);
        const std::vector<double> before = centre(body);
        const double v_before = volume(body);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, r.op(*this, &reg, &f)) << r.what;
        ASSERT_NE(NULL_TAG, f) << r.what;
        EXPECT_NEAR(r.volume, volume(body), 1e-6 * r.volume) << r.what;
        EXPECT_TRUE(KN::is_valid(FEAT_ask_body_shape(body))) << r.what;
        if (r.shift[0] != 0 || r.shift[1] != 0) {
            const std::vector<double> after = centre(body);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(before[size_t(i)] + r.shift[i] * (r.volume - plate_v) / v_before, after[size_t(i)], 1e-6)
                    << r.what;
        }
        ASSERT_EQ(0, ZY_MODL_update()) << r.what;
        EXPECT_NEAR(r.volume, volume(body), 1e-6 * r.volume) << r.what << " after an update";
    }
}

// A pattern follows an edit of the pocket it copies and of its own counts,
// gives its record back, keeps the untouched faces' tags, is undone, and
// survives a reopen; a moved boss keeps its faces' tags.
TEST_F(PlaceTest, PatternFollowsEditsRoundTripsAndSurvivesReopen) {
    const zy_tag_t body = body_of(block("100", "100", "10"));
    block("width=10", "10", "5", 30, 30, 5, ZY_SIGN_SUBTRACT, body);
    ZY_MODL_dfo_region_s reg = region(body, false);
    const zy_tag_t dx = direction(1, 0, 0), dy = direction(0, 1, 0);
    const zy_tag_t bottom = face(body, KN::surface_plane, nullptr);
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "before the pattern", &error);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_rectangular_pattern_face(&reg, dx, dy, 3, 2, s("15"), s("gap=20"), &f));
    EXPECT_NEAR(100000 - 6 * 500, volume(body), 1e-6);
    EXPECT_FALSE(box(bottom).empty()) << "an untouched face keeps its tag";
    EXPECT_FALSE(box(seeds_[0]).empty()) << "the copied pocket's floor keeps its tag";

    ZY_MODL_dfo_region_s* back = nullptr;
    zy_tag_t d1 = NULL_TAG, d2 = NULL_TAG;
    int c1 = 0, c2 = 0;
    char *t1 = nullptr, *t2 = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_rectangular_pattern_face(f, &back, &d1, &d2, &c1, &c2, &t1, &t2));
    EXPECT_EQ(dx, d1);
    EXPECT_EQ(dy, d2);
    EXPECT_EQ(3, c1);
    EXPECT_EQ(2, c2);
    EXPECT_STREQ("15", t1);
    EXPECT_STREQ("gap=20", t2);
    ASSERT_EQ(1, back->num_seed_faces);
    EXPECT_EQ(seeds_[0], back->seed_faces[0]);
    EXPECT_EQ(stops_, std::vector<zy_tag_t>(back->second_faces, back->second_faces + back->num_second_faces));
    EXPECT_EQ(0, back->num_third_faces);
    free_region(back);
    ZY_free(t1);
    ZY_free(t2);

    // Counts of 0 keep the feature's; a count of 4 replaces the first.
    ASSERT_EQ(0, ZY_MODL_edit_rectangular_pattern_face(f, nullptr, NULL_TAG, NULL_TAG, 4, 0, nullptr, nullptr));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100000 - 8 * 500, volume(body), 1e-6);
    // The pocket widens to 12: every copy follows.
    ASSERT_EQ(0, ZY_MODL_edit_exp("width=12"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100000 - 8 * 600, volume(body), 1e-6);

    ASSERT_NE(NULL_TAG, reopen());
    const zy_tag_t feature = FEAT_ask_features(part_).back()->Tag();
    const zy_tag_t reopened = body_of(FEAT_ask_features(part_).front()->Tag());
    EXPECT_NEAR(100000 - 8 * 600, volume(reopened), 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_exp("gap=25"));
    ASSERT_EQ(0, ZY_MODL_edit_rectangular_pattern_face(feature, nullptr, NULL_TAG, NULL_TAG, 0, 1, nullptr, nullptr));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100000 - 4 * 600, volume(reopened), 1e-6);
    ASSERT_EQ(0, ZY_MODL_ask_rectangular_pattern_face(feature, &back, &d1, &d2, &c1, &c2, &t1, &t2));
    EXPECT_EQ(4, c1);
    EXPECT_EQ(1, c2);
    EXPECT_STREQ("gap=25", t2);
    free_region(back);
    ZY_free(t1);
    ZY_free(t2);
    (void)mark;
}

// Copies that overlap or touch one another (or the pocket they copy) make
// one pocket or boss, as the union of their volumes: its floor, top and
// walls whole faces, every face named once; copies apart stay pockets of
// their own.  The plate is 100 x 100 x 10, the pocket 10 x 10 x 4 (the boss
// 10 x 10 x 5) at (30, 30).
TEST_F(PlaceTest, OverlappingCopiesMakeOneWholePocket) {
    const double plate_v = 100 * 100 * 10;
    auto grid = [](int n1, int n2, const char* d1, const char* d2) {
        return [=](PlaceTest& t, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
            return ZY_MODL_create_rectangular_pattern_face(r, t.direction(1, 0, 0), t.direction(0, 1, 0), n1, n2, s(d1),
                                                           s(d2), f);
        };
    };
    auto around = [](double x, double y, int n, const char* angle) {
        return [=](PlaceTest& t, ZY_MODL_dfo_region_s* r, zy_tag_t* f) {
            return ZY_MODL_create_circular_pattern_face(r, t.axis(x, y), n, s(angle), f);
        };
    };
    const struct {
        const char* what;
        bool boss;
        std::function<int(PlaceTest&, ZY_MODL_dfo_region_s*, zy_tag_t*)> op;
        int faces;
        double volume;
    } rows[] = {
        {"5 x 5 at 2", false, grid(5, 5, "2", "2"), 11, plate_v - 18 * 18 * 4},
        {"3 x 2 at 5", false, grid(3, 2, "5", "5"), 11, plate_v - 20 * 15 * 4},
        {"3 x 1 at 10 (copies touching)", false, grid(3, 1, "10", "10"), 11, plate_v - 30 * 10 * 4},
        {"3 x 2 at 5 and 15 (two slots)", false, grid(3, 2, "5", "15"), 16, plate_v - 2 * 20 * 10 * 4},
        {"4 x 4 at 12 (apart)", false, grid(4, 4, "12", "12"), 6 + 16 * 5, plate_v - 16 * 400},
        {"a boss 3 x 3 at 4", true, grid(3, 3, "4", "4"), 11, plate_v + 18 * 18 * 5},
        // Turned about the pocket's corner (40, 40): four copies fill 20 x
        // 20; about the middle of its edge (35, 40): two make 10 x 20.
        {"4 about the pocket's corner", false, around(40, 40, 4, "90"), 11, plate_v - 20 * 20 * 4},
        {"2 about the middle of the pocket's edge", false, around(35, 40, 2, "180"), 11, plate_v - 10 * 20 * 4},
    };
    for (const auto& r : rows) {
        const zy_tag_t body = plate(r.boss, "4");
        ZY_MODL_dfo_region_s reg = region(body, r.boss, 4);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, r.op(*this, &reg, &f)) << r.what;
        EXPECT_NEAR(r.volume, volume(body), 1e-6 * r.volume) << r.what;
        EXPECT_EQ(size_t(r.faces), faces(body).size()) << r.what;
        EXPECT_TRUE(KN::is_valid(FEAT_ask_body_shape(body))) << r.what;
        EXPECT_TRUE(modl_dfo_test_names_fit(body)) << r.what;
        EXPECT_FALSE(box(seeds_[0]).empty()) << r.what << ": the copied floor or top keeps its tag";
        ASSERT_EQ(0, ZY_MODL_update()) << r.what;
        EXPECT_EQ(size_t(r.faces), faces(body).size()) << r.what << " after an update";
    }
}

// A face of the joined pocket that only copies made (its far wall) and the
// pocket's floor keep their tags and names through an edit of the spacing,
// its undo, an update, and save and reopen.
TEST_F(PlaceTest, FacesOfAJoinedPatternKeepTheirTags) {
    const zy_tag_t body = plate(false, "4");
    ZY_MODL_dfo_region_s reg = region(body, false, 4);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_rectangular_pattern_face(&reg, direction(1, 0, 0), direction(0, 1, 0), 5, 5,
                                                         s("gap=2"), s("gap"), &f));
    ASSERT_EQ(size_t(11), faces(body).size());
    const zy_tag_t floor = seeds_[0];
    const double minus_x[3] = {-1, 0, 0};
    const zy_tag_t far_wall = face(body, KN::surface_plane, minus_x, -48);
    ASSERT_NE(NULL_TAG, far_wall);
    const std::string floor_name = TOPO_ask_name(floor), wall_name = TOPO_ask_name(far_wall);
    const std::vector<double> floor_box = {30, 30, 6, 48, 48, 6}, wall_box = {48, 30, 6, 48, 48, 10};
    EXPECT_TRUE(same_box(floor_box, box(floor)));
    EXPECT_TRUE(same_box(wall_box, box(far_wall)));

    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "before the gap", &error);
    ASSERT_EQ(0, ZY_MODL_edit_exp("gap=3"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(size_t(11), faces(body).size());
    EXPECT_TRUE(same_box({30, 30, 6, 52, 52, 6}, box(floor)));
    EXPECT_TRUE(same_box({52, 30, 6, 52, 52, 10}, box(far_wall)));
    EXPECT_EQ(floor_name, TOPO_ask_name(floor));
    EXPECT_EQ(wall_name, TOPO_ask_name(far_wall));
    EXPECT_TRUE(modl_dfo_test_names_fit(body));

    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_TRUE(same_box(floor_box, box(floor)));
    EXPECT_TRUE(same_box(wall_box, box(far_wall)));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_TRUE(same_box(floor_box, box(floor)));
    EXPECT_TRUE(same_box(wall_box, box(far_wall)));

    ASSERT_NE(NULL_TAG, reopen());
    const zy_tag_t reopened = body_of(FEAT_ask_features(part_).front()->Tag());
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(size_t(11), faces(reopened).size());
    EXPECT_TRUE(modl_dfo_test_names_fit(reopened));
    const zy_tag_t floor_again = TOPO_ask_face_of_name(reopened, floor_name);
    const zy_tag_t wall_again = TOPO_ask_face_of_name(reopened, wall_name);
    EXPECT_TRUE(same_box(floor_box, box(floor_again)));
    EXPECT_TRUE(same_box(wall_box, box(wall_again)));
    // The spacing edited through the pattern's own edit.
    const zy_tag_t pattern = FEAT_ask_features(part_).back()->Tag();
    ASSERT_EQ(0, ZY_MODL_edit_rectangular_pattern_face(pattern, nullptr, NULL_TAG, NULL_TAG, 0, 0, s("3"), s("3")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(size_t(11), faces(reopened).size());
    EXPECT_EQ(floor_name, TOPO_ask_name(floor_again));
    EXPECT_EQ(wall_name, TOPO_ask_name(wall_again));
    EXPECT_TRUE(same_box({30, 30, 6, 52, 52, 6}, box(floor_again)));
    EXPECT_TRUE(same_box({52, 30, 6, 52, 52, 10}, box(wall_again)));
}

TEST_F(PlaceTest, MoveKeepsTheMovedFacesAndFollowsAnEdit) {
    const zy_tag_t body = plate(true);
    ZY_MODL_dfo_region_s reg = region(body, true);
    const zy_tag_t top = seeds_[0];
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "before the move", &error);
    ZY_MODL_move_distance_s m = {direction(1, 0, 0), "20"};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_move_region(1, &reg, &m, &f));
    std::vector<double> b = box(top);
    ASSERT_EQ(6u, b.size()) << "the boss's top keeps its tag";
    EXPECT_NEAR(50, b[0], 1e-6);
    // Another motion type replaces the motion; a null motion keeps it.
    ZY_MODL_move_point_to_point_s pp = {point(0, 0, 0), point(0, 30, 0)};
    ASSERT_EQ(0, ZY_MODL_edit_move_region(f, 0, nullptr, &pp));
    ASSERT_EQ(0, ZY_MODL_update());
    b = box(top);
    ASSERT_EQ(6u, b.size());
    EXPECT_NEAR(30, b[0], 1e-6);
    EXPECT_NEAR(60, b[1], 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_move_region(f, 3, nullptr, nullptr));
    ASSERT_EQ(0, ZY_MODL_update());
    ZY_MODL_dfo_region_s* back = nullptr;
    int type = -1;
    void* motion = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_move_region(f, &back, &type, &motion));
    EXPECT_EQ(0, type);
    EXPECT_EQ(pp.to_point, static_cast<ZY_MODL_move_point_to_point_s*>(motion)->to_point);
    free_region(back);
    ZY_free(motion);
    EXPECT_NEAR(100000 + 500, volume(body), 1e-6);
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    b = box(top);
    ASSERT_EQ(6u, b.size());
    EXPECT_NEAR(30, b[0], 1e-6) << "undone: the boss where it was";
    EXPECT_NEAR(30, b[1], 1e-6);
}

// Refusals and kind mismatches: each its code, nothing changed, no mark.
TEST_F(PlaceTest, RefusalsChangeNothing) {
    const zy_tag_t body = plate(false);
    ZY_MODL_dfo_region_s reg = region(body, false);
    zy_tag_t rect = NULL_TAG, circ = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_rectangular_pattern_face(&reg, direction(1, 0, 0), direction(0, 1, 0), 2, 1, s("15"),
                                                         s("15"), &rect));
    ASSERT_EQ(0, ZY_MODL_create_circular_pattern_face(&reg, axis(50, 50), 2, s("180"), &circ));
    const zy_tag_t blk = FEAT_ask_features(part_).front()->Tag();
    const zy_tag_t centre_axis = axis(50, 50);
    ZY_MODL_move_distance_s unterminated;
    unterminated.direction = direction(1, 0, 0);
    std::memset(unterminated.distance, '1', sizeof unterminated.distance);
    ZY_MODL_move_distance_s good = {direction(1, 0, 0), "20"};
    char factors[3][256] = {"2", "", ""};
    char open_factors[3][256];
    std::memset(open_factors, '2', sizeof open_factors);
    std::string longest(256, '1');
    zy_tag_t out = NULL_TAG;
    const struct {
        const char* what;
        int want;
        std::function<int()> call;
    } rows[] = {
        {"an edit of a rectangular pattern as a circular one", 875004,
         [&] { return ZY_MODL_edit_circular_pattern_face(rect, nullptr, NULL_TAG, 3, nullptr); }},
        {"an edit of a block as a mirror", 875004, [&] { return ZY_MODL_edit_mirror_pattern_face(blk, nullptr, NULL_TAG); }},
        {"a pattern count of 0", 875365,
         [&] { return ZY_MODL_create_circular_pattern_face(&reg, centre_axis, 0, s("60"), &out); }},
        {"a pattern about no axis", 875365,
         [&] { return ZY_MODL_create_circular_pattern_face(&reg, NULL_TAG, 3, s("60"), &out); }},
        {"a distance of 256 characters", 1105014,
         [&] {
             return ZY_MODL_create_rectangular_pattern_face(&reg, NULL_TAG, NULL_TAG, 1, 1, longest.data(), s("1"), &out);
         }},
        {"a motion type of 4", 3190043, [&] { return ZY_MODL_create_move_region(4, &reg, &good, &out); }},
        {"a distance field without its terminator", 1105006,
         [&] { return ZY_MODL_create_move_region(1, &reg, &unterminated, &out); }},
        {"a scale type of 3", 3190044,
         [&] { return ZY_MODL_create_local_scale(3, &reg, NULL_TAG, NULL_TAG, NULL_TAG, factors, &out); }},
        {"a factor field without its terminator", 1105014,
         [&] { return ZY_MODL_create_local_scale(0, &reg, NULL_TAG, NULL_TAG, NULL_TAG, open_factors, &out); }},
        {"a uniform scale without its point", 875365,
         [&] { return ZY_MODL_create_local_scale(0, &reg, NULL_TAG, NULL_TAG, NULL_TAG, factors, &out); }},
        {"an edit of a pattern as a move", 875004, [&] { return ZY_MODL_edit_move_region(rect, 1, nullptr, &good); }},
        {"an edit of a pattern as a scale", 875004,
         [&] { return ZY_MODL_edit_local_scale(rect, 0, nullptr, NULL_TAG, NULL_TAG, NULL_TAG, factors); }},
        {"a host failure of the pattern", 875367,
         [&] {
             HOST_TEST_fail_service("FACE_PATTERN", 3190024);
             const int rc = ZY_MODL_create_mirror_pattern_face(&reg, NULL_TAG, &out);
             HOST_TEST_clear_faults();
             return rc;
         }},
    };
    for (const auto& r : rows) {
        const Untouched u = snapshot(body);
        out = 7;
        EXPECT_EQ(r.want, r.call()) << r.what;
        expect_untouched(u, body, r.what);
    }
    // Inquiries of another kind: their code, no exception.
    ZY_MODL_dfo_region_s* back = nullptr;
    zy_tag_t t = NULL_TAG;
    int n = 0;
    char* text = nullptr;
    EXPECT_EQ(875004, ZY_MODL_ask_circular_pattern_face(rect, &back, &t, &n, &text));
    EXPECT_EQ(875004, ZY_MODL_ask_mirror_pattern_face(circ, &back, &t));
    EXPECT_EQ(nullptr, back);
    int type = 0;
    zy_tag_t p, a, c;
    EXPECT_EQ(875004, ZY_MODL_ask_local_scale(rect, &type, &back, &p, &a, &c, factors));
    void* motion = nullptr;
    EXPECT_EQ(875004, ZY_MODL_ask_move_region(circ, &back, &type, &motion));
}

// --- Face constraint ----------------------------------------------------------------

class FaceConstraintTest : public PlaceTest {
public:
    struct Asked {
        std::vector<zy_tag_t> lists[3];
        ZY_MODL_dfo_constraint_s c;
    };
    Asked ask(zy_tag_t feature) {
        Asked a;
        ZY_MODL_dfo_region_s* r = nullptr;
        ZY_MODL_dfo_constraint_s* c = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_face_constraint(feature, &r, &c));
        if (!r || !c) return a;
        a.lists[0].assign(r->seed_faces, r->seed_faces + r->num_seed_faces);
        a.lists[1].assign(r->second_faces, r->second_faces + r->num_second_faces);
        a.lists[2].assign(r->third_faces, r->third_faces + r->num_third_faces);
        a.c = *c;
        free_region(r);
        ZY_free(c);
        return a;
    }
};

// The boss's top held 15 above the plate: the record comes back, an edit
// rebuilds it from the records given, the boss follows the plate's
// thickness (the to face), undo takes it back, and it survives a reopen;
// the top keeps its tag throughout.
TEST_F(FaceConstraintTest, FollowsEditsUndoAndReopen) {
    const zy_tag_t body = body_of(block("100", "100", "thick=10"));
    block("10", "10", "5", 30, 30, 10, ZY_SIGN_UNITE, body);
    ZY_MODL_dfo_region_s reg = region(body, true);
    const zy_tag_t top = seeds_[0], plate_top = stops_[0];
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "before the constraint", &error);
    ZY_MODL_dfo_constraint_s c = {1, top, plate_top, NULL_TAG, "15"};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_face_constraint(&reg, &c, &f));
    EXPECT_NEAR(100000 + 1500, volume(body), 1e-6);
    ASSERT_EQ(6u, box(top).size()) << "the constrained top keeps its tag";
    EXPECT_NEAR(25, box(top)[5], 1e-6);

    Asked a = ask(f);
    EXPECT_EQ(seeds_, a.lists[0]);
    EXPECT_EQ(stops_, a.lists[1]);
    EXPECT_TRUE(a.lists[2].empty());
    EXPECT_EQ(1, a.c.constraint_type);
    EXPECT_EQ(top, a.c.from_face);
    EXPECT_EQ(plate_top, a.c.to_object);
    EXPECT_EQ(NULL_TAG, a.c.point);
    EXPECT_STREQ("15", a.c.value);

    // The edit takes the region and constraint it is given: the top alone,
    // 8 above the plate.
    ZY_MODL_dfo_region_s top_only = {seeds_.data(), 1, nullptr, 0, nullptr, 0};
    ZY_MODL_dfo_constraint_s eight = {1, top, plate_top, NULL_TAG, "8"};
    ASSERT_EQ(0, ZY_MODL_edit_face_constraint(f, &top_only, &eight));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100000 + 800, volume(body), 1e-6);
    a = ask(f);
    EXPECT_EQ(seeds_, a.lists[0]);
    EXPECT_TRUE(a.lists[1].empty()) << "the old region is dropped";
    EXPECT_STREQ("8", a.c.value);
    // The plate grows to 12: the top follows to 20.
    ASSERT_EQ(0, ZY_MODL_edit_exp("thick=12"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(120000 + 800, volume(body), 1e-6);
    EXPECT_NEAR(20, box(top)[5], 1e-6);

    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(100000 + 500, volume(body), 1e-6) << "undone";
    EXPECT_NEAR(15, box(top)[5], 1e-6);

    ASSERT_EQ(0, ZY_MODL_create_face_constraint(&reg, &c, &f));
    ASSERT_NE(NULL_TAG, reopen());
    const zy_tag_t feature = FEAT_ask_features(part_).back()->Tag();
    const zy_tag_t reopened = body_of(FEAT_ask_features(part_).front()->Tag());
    EXPECT_NEAR(100000 + 1500, volume(reopened), 1e-6);
    a = ask(feature);
    EXPECT_EQ(1, a.c.constraint_type);
    EXPECT_STREQ("15", a.c.value);
    ASSERT_EQ(1u, a.lists[0].size());
    ZY_MODL_dfo_region_s again = {a.lists[0].data(), 1, a.lists[1].data(), int(a.lists[1].size()), nullptr, 0};
    a.c.value[0] = '6';
    a.c.value[1] = 0;
    ASSERT_EQ(0, ZY_MODL_edit_face_constraint(feature, &again, &a.c));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100000 + 600, volume(reopened), 1e-6);
}

// Refusals: each its code, nothing changed, no mark left; the edit
// refuses what the create refuses.
TEST_F(FaceConstraintTest, RefusalsChangeNothing) {
    const zy_tag_t body = plate(true);
    ZY_MODL_dfo_region_s reg = region(body, true);
    const zy_tag_t top = seeds_[0], plate_top = stops_[0];
    const zy_tag_t bottom = face(body, KN::surface_plane, nullptr);
    const zy_tag_t other = face(body_of(block("5", "5", "5", 200, 0, 0)), KN::surface_plane, kUp);
    ZY_MODL_dfo_constraint_s good = {1, top, plate_top, NULL_TAG, "15"};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_face_constraint(&reg, &good, &f));
    ZY_MODL_move_distance_s along = {direction(0, 1, 0), "5"};
    zy_tag_t move = NULL_TAG;
    ZY_MODL_dfo_region_s reg2 = reg;
    ASSERT_EQ(0, ZY_MODL_create_move_region(1, &reg2, &along, &move));
    const zy_tag_t pt = point(0, 0, 0);
    ZY_MODL_dfo_region_s empty = {nullptr, 0, nullptr, 0, nullptr, 0};
    ZY_MODL_dfo_constraint_s open;
    std::memset(&open, 0, sizeof open);
    open.constraint_type = 1;
    open.from_face = top;
    open.to_object = plate_top;
    std::memset(open.value, '1', sizeof open.value);
    auto with = [&](int type, zy_tag_t from, zy_tag_t to, zy_tag_t p, const char* value) {
        ZY_MODL_dfo_constraint_s c = {type, from, to, p, ""};
        std::snprintf(c.value, sizeof c.value, "%s", value);
        return c;
    };
    zy_tag_t out = NULL_TAG;
    const struct {
        const char* what;
        int want;
        ZY_MODL_dfo_constraint_s c;
        ZY_MODL_dfo_region_s* region;
        bool edit_too = true;  // false: a fault found when the feature builds, which an edit leaves to the update
    } rows[] = {
        {"a constraint type of 7", 875366, with(7, top, plate_top, NULL_TAG, "1"), &reg},
        {"a type of -1", 875366, with(-1, top, plate_top, NULL_TAG, "1"), &reg},
        {"a from face of another body", 875366, with(1, other, plate_top, NULL_TAG, "1"), &reg},
        {"a from face outside the region", 875366, with(1, bottom, plate_top, NULL_TAG, "1"), &reg},
        {"a planar face made coaxial", 875366, with(4, top, plate_top, NULL_TAG, ""), &reg},
        {"an offset from a point", 875366, with(1, top, pt, NULL_TAG, "1"), &reg},
        {"an offset without a value", 875366, with(1, top, plate_top, NULL_TAG, ""), &reg},
        {"a point that is a face", 875366, with(2, top, plate_top, plate_top, ""), &reg},
        {"the top square to the plate's top, already parallel", 875366, with(3, top, plate_top, NULL_TAG, ""), &reg,
         false},
        {"a value that does not evaluate", -1, with(1, top, plate_top, NULL_TAG, "no_such_name+"), &reg},
        {"a region without seed faces", 875365, good, &empty},
    };
    for (const auto& r : rows) {
        for (int edit = 0; edit < (r.edit_too ? 2 : 1); ++edit) {
            const Untouched u = snapshot(body);
            ZY_MODL_dfo_constraint_s c = r.c;
            out = 7;
            const int rc = edit ? ZY_MODL_edit_face_constraint(f, r.region, &c)
                                : ZY_MODL_create_face_constraint(r.region, &c, &out);
            const std::string what = std::string(edit ? "edit: " : "create: ") + r.what;
            if (r.want < 0)
                EXPECT_NE(0, rc) << what;
            else
                EXPECT_EQ(r.want, rc) << what;
            if (!edit) { EXPECT_EQ(NULL_TAG, out) << what; }
            if (edit) { ASSERT_EQ(0, ZY_MODL_update()) << what; }
            expect_untouched(u, body, what);
        }
    }
    const struct {
        const char* what;
        int want;
        std::function<int()> call;
    } calls[] = {
        {"a value field without its terminator", 1105005,
         [&] { return ZY_MODL_create_face_constraint(&reg, &open, &out); }},
        {"no constraint", 1105005, [&] { return ZY_MODL_create_face_constraint(&reg, nullptr, &out); }},
        {"an edit without a region", 1105005, [&] { return ZY_MODL_edit_face_constraint(f, nullptr, &good); }},
        {"an edit of a move as a constraint", 875004, [&] { return ZY_MODL_edit_face_constraint(move, &reg, &good); }},
        {"a host failure", 875367,
         [&] {
             HOST_TEST_fail_service("FACE_CONSTRAINT", 3190024);
             const int rc = ZY_MODL_create_face_constraint(&reg, &good, &out);
             HOST_TEST_clear_faults();
             return rc;
         }},
    };
    for (const auto& r : calls) {
        const Untouched u = snapshot(body);
        EXPECT_EQ(r.want, r.call()) << r.what;
        expect_untouched(u, body, r.what);
    }
    ZY_MODL_dfo_region_s* back = nullptr;
    ZY_MODL_dfo_constraint_s* c = nullptr;
    EXPECT_EQ(875004, ZY_MODL_ask_face_constraint(move, &back, &c));
    EXPECT_EQ(nullptr, back);
    EXPECT_EQ(nullptr, c);
    const Asked a = ask(f);
    EXPECT_STREQ("15", a.c.value) << "the refused edits left the feature as it was";
}

// --- Reblend ------------------------------------------------------------------------

class ReblendTest : public DfoTest {
public:
    // A block of L x 10 x 10 with its top edge along X at y = 10 rounded
    // at `radius`: the blend feature; *body its body.
    zy_tag_t rounded(const char* length, const char* radius, zy_tag_t* body) {
        *body = body_of(block(length, "10", "10"));
        zy_tag_t edge = NULL_TAG;
        for (zy_tag_t e : edges(*body)) {
            const std::vector<double> b = edge_box(e);
            if (b.size() == 6 && std::fabs(b[1] - 10) < 1e-9 && std::fabs(b[4] - 10) < 1e-9 &&
                std::fabs(b[2] - 10) < 1e-9 && std::fabs(b[5] - 10) < 1e-9)
                edge = e;
        }
        EXPECT_NE(NULL_TAG, edge);
        ZY_MODL_edge_blend_edge_t item;
        std::memset(&item, 0, sizeof item);
        item.edge = edge;
        ZY_MODL_edge_blend_t rec;
        std::memset(&rec, 0, sizeof rec);
        std::snprintf(rec.radius, sizeof rec.radius, "%s", radius);
        rec.tolerance = 0.01;
        rec.num_edges = 1;
        rec.edges = &item;
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_edge_blend(&rec, &f));
        return f;
    }
    // A record of one set (kept by the fixture while the test runs).
    ZY_MODL_reblend_face_s record(std::vector<zy_tag_t>& faces, const char* radius, char flag = 0) {
        sets_.push_back(ZY_MODL_reblend_face_set_s{flag, int(faces.size()), faces.data()});
        ZY_MODL_reblend_face_s r;
        std::memset(&r, 0, sizeof r);
        r.num_sets = 1;
        std::snprintf(r.radius, sizeof r.radius, "%s", radius);
        r.sets = &sets_.back();
        return r;
    }
    std::deque<ZY_MODL_reblend_face_set_s> sets_;
};

// The corner a blend of radius r takes off a length L: (1 - pi/4) r^2 L.
double corner(double r, double length) { return (1 - kPi / 4) * r * r * length; }

// A blend of radius 2 along 20 reblended to 4, edited to 3, following a
// longer block, undone; the blend face keeps its tag throughout.
TEST_F(ReblendTest, ReblendGivesItsVolumeKeepsTheFaceAndFollowsEdits) {
    zy_tag_t body = NULL_TAG;
    rounded("len=20", "2", &body);
    const zy_tag_t round = face(body, KN::surface_cylinder);
    EXPECT_NEAR(2000 - corner(2, 20), volume(body), 1e-6);
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "before the reblend", &error);
    std::vector<zy_tag_t> faces = {round};
    ZY_MODL_reblend_face_s r = record(faces, "4", 5);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_reblend_face(&r, &f));
    ASSERT_NE(NULL_TAG, f);
    EXPECT_NEAR(2000 - corner(2, 20) - (1 - kPi / 4) * (16 - 4) * 20, volume(body), 1e-6);
    std::vector<double> b = box(round);
    ASSERT_EQ(6u, b.size()) << "the blend face keeps its tag";
    EXPECT_NEAR(6, b[1], 1e-6);

    ZY_MODL_reblend_face_s back;
    ASSERT_EQ(0, ZY_MODL_ask_reblend_face(f, &back));
    ASSERT_EQ(1, back.num_sets);
    EXPECT_STREQ("4", back.radius);
    EXPECT_EQ(5, back.sets[0].flag);
    ASSERT_EQ(1, back.sets[0].num_faces);
    EXPECT_EQ(round, back.sets[0].faces[0]);
    ZY_free(back.sets[0].faces);
    ZY_free(back.sets);

    ZY_MODL_reblend_face_s three = record(faces, "3");
    ASSERT_EQ(0, ZY_MODL_edit_reblend_face(f, &three));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(2000 - corner(3, 20), volume(body), 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=30"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(3000 - corner(3, 30), volume(body), 1e-6);
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(2000 - corner(2, 20), volume(body), 1e-6);
    b = box(round);
    ASSERT_EQ(6u, b.size());
    EXPECT_NEAR(8, b[1], 1e-6);
}

// Refusals: each its code, the model, features and marks as they were.
TEST_F(ReblendTest, RefusalsChangeNothing) {
    zy_tag_t body = NULL_TAG;
    const zy_tag_t blend = rounded("20", "2", &body);
    std::vector<zy_tag_t> faces = {face(body, KN::surface_cylinder)};
    std::vector<zy_tag_t> plane = {face(body, KN::surface_plane, kUp)};
    ZY_MODL_reblend_face_s good = record(faces, "4");
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_reblend_face(&good, &f));
    zy_tag_t out = 7;
    const Untouched u = snapshot(body);
    EXPECT_EQ(875360, ZY_MODL_create_reblend_face(nullptr, &out));
    EXPECT_EQ(NULL_TAG, out);
    ZY_MODL_reblend_face_s flat = record(plane, "4");
    EXPECT_EQ(875361, ZY_MODL_create_reblend_face(&flat, &out)) << "a face that is no blend";
    ZY_MODL_reblend_face_s big = record(faces, "40");
    EXPECT_EQ(875361, ZY_MODL_create_reblend_face(&big, &out)) << "a radius the body cannot take";
    ZY_MODL_reblend_face_s open = record(faces, "4");
    std::memset(open.radius, '4', sizeof open.radius);
    EXPECT_EQ(1105004, ZY_MODL_create_reblend_face(&open, &out));
    ZY_MODL_reblend_face_s holes = record(faces, "4");
    holes.sets = nullptr;
    EXPECT_EQ(1105004, ZY_MODL_create_reblend_face(&holes, &out));
    EXPECT_EQ(875027, ZY_MODL_edit_reblend_face(faces[0], &good));
    EXPECT_EQ(875033, ZY_MODL_edit_reblend_face(blend, &good));
    EXPECT_EQ(875360, ZY_MODL_edit_reblend_face(f, nullptr));
    EXPECT_EQ(875361, ZY_MODL_edit_reblend_face(f, &flat));
    expect_untouched(u, body, "refused reblends");
    ZY_MODL_reblend_face_s back;
    EXPECT_EQ(875033, ZY_MODL_ask_reblend_face(blend, &back));
    EXPECT_EQ(0, back.num_sets);
    EXPECT_STREQ("0.25", back.radius);
    EXPECT_EQ(nullptr, back.sets);
}

}  // namespace

}  // namespace zyt_modl_dfo_test
