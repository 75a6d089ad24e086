// The update walk: sketches and datums are solved at their place in the
// history, between the bodies they read and the bodies built from them;
// the extrusion of a sketch comes after its sketch; a sketch or datum
// that cannot be placed is a failed feature in the update's report.  Each
// chain is built, edited and updated once, across save, close and reopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/feat/datum.h"
#include "host/feat/e_feat.h"
#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/plane_object.h"
#include "host/feat/update_report.h"
#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "sketch_fixture.h"
#include "zy_legacy_solid.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_suppress.h"
#include "zy_modl_sweep.h"
#include "zy_modl_topo.h"
#include "zy_modl_update.h"
#include "zy_sket.h"

namespace zyt_modl_update_walk_test {

namespace {

class UpdateWalkTest : public SketchPartTest {
public:
    void TearDown() override {
        FEAT_set_update_fail_option(FEAT_update_fail_undo);
        SketchPartTest::TearDown();
    }
    // The first feature of a type, in history order.
    FEAT_record* feature(const char* type) {
        for (FEAT_record* f : FEAT_ask_features(part_))
            if (f->type == type) return f;
        return nullptr;
    }
    zy_tag_t feature_tag(const char* type) {
        FEAT_record* f = feature(type);
        return f ? f->Tag() : NULL_TAG;
    }
    std::vector<double> box(zy_tag_t body) {
        std::vector<double> b(6, 0.0);
        EXPECT_EQ(0, ZY_MODL_ask_bounding_box(body, b.data()));
        return b;
    }
    double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }
    // The planar face of a body whose normal is +Z at height z.
    zy_tag_t top_face(zy_tag_t body, double z) {
        for (zy_tag_t f : faces(body)) {
            double pt[3], dir[3], b[6], r1, r2;
            int type = 0, norm = 0;
            EXPECT_EQ(0, ZY_MODL_ask_face_data(f, &type, pt, dir, b, &r1, &r2, &norm));
            if (type == 22 && dir[2] > 0.5 && std::fabs(b[2] - z) < 1e-6) return f;
        }
        return NULL_TAG;
    }
    // A sketch on a planar face or datum plane holding the rectangle
    // (x0, y0)-(x1, y1) at height z; its four lines.
    std::vector<zy_tag_t> rectangle_on(zy_tag_t placement, double x0, double y0, double x1, double y1, double z) {
        char name[31] = "ON_PLACE";
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SKET_initialize_sketch(name, &s));
        const zy_tag_t objects[2] = {placement, NULL_TAG};
        const int reference[2] = {1, 1};
        EXPECT_EQ(0, ZY_SKET_create_sketch("ON_PLACE", 1, nullptr, objects, reference, 1, &s));
        const double c1[3] = {x0, y0, z}, c2[3] = {x1, y1, z};
        zy_tag_t lines[4] = {}, cons[8] = {};
        EXPECT_EQ(0, ZY_SKET_create_rectangle(s, c1, c2, lines, cons));
        EXPECT_EQ(0, ZY_SKET_terminate_sketch());
        return {lines, lines + 4};
    }
    // The lines extruded 0..5 along +Z, combined with `target` by `sign`.
    zy_tag_t extrude(std::vector<zy_tag_t> lines, ZY_FEATURE_SIGNS sign, zy_tag_t target) {
        char zero[] = "0", five[] = "5";
        char* limits[2] = {zero, five};
        char* offsets[2] = {zero, zero};
        double region[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
        zy_tag_t* fs = nullptr;
        int n = 0;
        EXPECT_EQ(0, ZY_MODL_create_extrusion1(lines.data(), static_cast<int>(lines.size()), nullptr, zero, limits,
                                               offsets, region, false, false, dir, sign, target, &fs, &n));
        const zy_tag_t f = n == 1 ? fs[0] : NULL_TAG;
        ZY_free(fs);
        return f;
    }
    int out_of_date_count() {
        int n = -1;
        zy_tag_t* fs = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_out_of_date_features(&n, &fs));
        ZY_free(fs);
        return n;
    }
    std::string message(zy_tag_t feature) {
        char* m = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_update_error_message(feature, &m));
        std::string out = m ? m : "";
        ZY_free(m);
        return out;
    }
};

// A chain: a block 40 x 40 x hgt, a sketch on its top (or on a datum plane
// 2 below its top), a 10 x 10 rectangle extruded 5 up, alone or united
// with the block; reopened (or not) before the height goes from 20 to 30.
struct Chain {
    const char* name;
    bool on_datum;
    ZY_FEATURE_SIGNS sign;
    bool reopen_before_edit;
};

class UpdateWalkChains : public UpdateWalkTest, public ::testing::WithParamInterface<Chain> {};

TEST_P(UpdateWalkChains, OneUpdatePlacesTheExtrusionOnTheNewTop) {
    const Chain& c = GetParam();
    const zy_tag_t blk = block("40", "40", "hgt=20");
    zy_tag_t placement = top_face(body_of(blk), 20);
    ASSERT_NE(NULL_TAG, placement);
    double base = 20;
    if (c.on_datum) {
        tag_t df = NULL_TAG;
        ASSERT_EQ(0, DATUM_create_offset_plane(placement, -2, &df, &placement));
        base = 18;
    }
    const std::vector<zy_tag_t> lines = rectangle_on(placement, 10, 10, 20, 20, base);
    ASSERT_NE(NULL_TAG, extrude(lines, c.sign, c.sign == ZY_SIGN_NONE ? NULL_TAG : body_of(blk)));
    auto check = [&](double top) {
        FEAT_record* sketch = feature("SKETCH");
        FEAT_record* ext = feature("EXTRUDED");
        ASSERT_NE(nullptr, sketch);
        ASSERT_NE(nullptr, ext);
        EXPECT_EQ(TRX::feature_built, sketch->status) << message(sketch->Tag());
        EXPECT_EQ(TRX::feature_built, ext->status);
        const double bottom = c.on_datum ? top - 2 : top;
        if (c.sign == ZY_SIGN_NONE) {
            const std::vector<double> b = box(ext->body);
            EXPECT_NEAR(bottom, b[2], 1e-6);
            EXPECT_NEAR(bottom + 5, b[5], 1e-6);
            EXPECT_NEAR(500, volume(ext->body), 1e-6);
        } else {
            const zy_tag_t body = feature("BLOCK")->body;
            EXPECT_NEAR(bottom + 5, box(body)[5], 1e-6);
            EXPECT_NEAR(40 * 40 * top + (c.on_datum ? 300 : 500), volume(body), 1e-6);
        }
        EXPECT_EQ(0, out_of_date_count());
    };
    check(20);
    if (c.reopen_before_edit) {
        ASSERT_NE(NULL_TAG, reopen());
    }
    ASSERT_EQ(0, ZY_MODL_edit_exp("hgt=30"));
    ASSERT_EQ(0, ZY_MODL_update());
    check(30);
    // The walk left nothing out of date: another update builds nothing.
    const long builds = FEAT_ask_build_count();
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(builds, FEAT_ask_build_count());
    ASSERT_NE(NULL_TAG, reopen());
    check(30);
}

INSTANTIATE_TEST_SUITE_P(Chains, UpdateWalkChains,
                         ::testing::Values(Chain{"alone", false, ZY_SIGN_NONE, false},
                                           Chain{"alone_reopened", false, ZY_SIGN_NONE, true},
                                           Chain{"united", false, ZY_SIGN_UNITE, false},
                                           Chain{"united_reopened", false, ZY_SIGN_UNITE, true},
                                           Chain{"datum", true, ZY_SIGN_NONE, false},
                                           Chain{"datum_reopened", true, ZY_SIGN_NONE, true},
                                           Chain{"datum_united", true, ZY_SIGN_UNITE, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The extrusion has its sketch's feature as a parent: a reorder that puts
// it before the sketch is refused, nothing changed.
TEST_F(UpdateWalkTest, AnExtrusionCannotGoBeforeItsSketch) {
    const zy_tag_t blk = block("40", "40", "20");
    const zy_tag_t ext = extrude(rectangle_on(top_face(body_of(blk), 20), 10, 10, 20, 20, 20), ZY_SIGN_NONE, NULL_TAG);
    const zy_tag_t sketch = feature_tag("SKETCH");
    ASSERT_NE(NULL_TAG, ext);
    const std::vector<tag_t> parents = FEAT_ask_parents(*CM_ask_object_of_eid(ext));
    EXPECT_NE(parents.end(), std::find(parents.begin(), parents.end(), sketch));
    const std::vector<tag_t> children = FEAT_ask_children(*CM_ask_object_of_eid(sketch));
    EXPECT_NE(children.end(), std::find(children.begin(), children.end(), ext));
    const int before[3] = {CM_ask_object_of_eid(blk)->time_stamp, CM_ask_object_of_eid(sketch)->time_stamp,
                           CM_ask_object_of_eid(ext)->time_stamp};
    for (zy_tag_t reference : {sketch, blk}) {
        zy_list_p_t list = nullptr;
        ASSERT_EQ(0, ZY_MODL_create_list(&list));
        ASSERT_EQ(0, ZY_MODL_put_list_item(list, ext));
        EXPECT_EQ(FEAT_ERR_reorder, ZY_MODL_reorder_feature(reference, list, 1));
        ZY_MODL_delete_list(&list);
    }
    EXPECT_EQ(before[0], CM_ask_object_of_eid(blk)->time_stamp);
    EXPECT_EQ(before[1], CM_ask_object_of_eid(sketch)->time_stamp);
    EXPECT_EQ(before[2], CM_ask_object_of_eid(ext)->time_stamp);
    ASSERT_NE(NULL_TAG, reopen());
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    ASSERT_EQ(0, ZY_MODL_put_list_item(list, feature_tag("EXTRUDED")));
    EXPECT_EQ(FEAT_ERR_reorder, ZY_MODL_reorder_feature(feature_tag("SKETCH"), list, 1));
    ZY_MODL_delete_list(&list);
}

// A sketch on the block's top, then a slot across the top moved before the
// sketch: at the sketch's place the top is split in two, which fails the
// sketch with a message naming both pieces.  Raise: the reorder is taken
// back.  Stop: the sketch fails, it and what follows are out of date.  Go
// on: the sketch fails, the extrusion that reads it is left out.
struct FailCase {
    const char* name;
    int option;
};
class UpdateWalkFailures : public UpdateWalkTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(UpdateWalkFailures, ASketchOnAFaceThatSplitIsReported) {
    const FailCase& c = GetParam();
    const zy_tag_t blk = block("40", "40", "20");
    const zy_tag_t body = body_of(blk);
    const zy_tag_t ext = extrude(rectangle_on(top_face(body, 20), 5, 5, 15, 15, 20), ZY_SIGN_NONE, NULL_TAG);
    ASSERT_NE(NULL_TAG, ext);
    const zy_tag_t slot = block("4", "42", "10", 18, -1, 12, ZY_SIGN_SUBTRACT, body);
    const zy_tag_t sketch = feature_tag("SKETCH");
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(c.option));
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    ASSERT_EQ(0, ZY_MODL_put_list_item(list, slot));
    const int rc = ZY_MODL_reorder_feature(sketch, list, 1);
    ZY_MODL_delete_list(&list);
    if (c.option == ZY_MODL_UPDATE_FAIL_RAISE) {
        EXPECT_EQ(FEAT_ERR_bad_input, rc);
        EXPECT_LT(CM_ask_object_of_eid(sketch)->time_stamp, CM_ask_object_of_eid(slot)->time_stamp);
        EXPECT_EQ(TRX::feature_built, CM_ask_object_of_eid(sketch)->status);
        return;
    }
    auto check = [&](zy_tag_t sk, zy_tag_t ex) {
        EXPECT_EQ(FEAT_ERR_bad_input, ZY_MODL_update_all_features());
        const FEAT_record* s = CM_ask_object_of_eid(sk);
        EXPECT_EQ(TRX::feature_failed, s->status);
        EXPECT_EQ(FEAT_ERR_bad_input, s->status_code);
        const std::string m = message(sk);
        EXPECT_NE(std::string::npos, m.find("split into 2 pieces")) << m;
        const std::vector<FEAT_record*> failed = FEAT_ask_update_failures(part_);
        ASSERT_EQ(1u, failed.size());
        EXPECT_EQ(sk, failed[0]->Tag());
        const FEAT_record* e = CM_ask_object_of_eid(ex);
        if (c.option == ZY_MODL_UPDATE_FAIL_STOP) {
            EXPECT_TRUE(s->out_of_date);
            EXPECT_TRUE(e->out_of_date);
        } else {
            EXPECT_EQ(TRX::feature_inactive, e->status);
        }
    };
    EXPECT_EQ(0, rc);
    check(sketch, ext);
    ASSERT_NE(NULL_TAG, reopen());
    check(feature_tag("SKETCH"), feature_tag("EXTRUDED"));
}

INSTANTIATE_TEST_SUITE_P(Options, UpdateWalkFailures,
                         ::testing::Values(FailCase{"raise", ZY_MODL_UPDATE_FAIL_RAISE},
                                           FailCase{"stop", ZY_MODL_UPDATE_FAIL_STOP},
                                           FailCase{"go_on", ZY_MODL_UPDATE_FAIL_CONTINUE}),
                         [](const auto& info) { return std::string(info.param.name); });

// Features that stand on a face or read one, placed on the left half of a
// block's top: a slot across the top moved before the feature splits the
// top in two at its place, and the feature fails with its code and a
// message naming both pieces, never built on one piece nor left where it
// was; the same after save and reopen.
struct PlacedKind {
    const char* name;
    std::function<zy_tag_t(UpdateWalkTest&, zy_tag_t top)> make;
    int code;
};
class PlacedOnASplitFace : public UpdateWalkTest, public ::testing::WithParamInterface<PlacedKind> {
public:
    static char* s(const char* text) { return const_cast<char*>(text); }
};

TEST_P(PlacedOnASplitFace, FailsNamingThePieces) {
    const PlacedKind& c = GetParam();
    const zy_tag_t body = body_of(block("40", "40", "20"));
    const zy_tag_t made = c.make(*this, top_face(body, 20));
    ASSERT_NE(NULL_TAG, made);
    const zy_tag_t slot = block("4", "42", "10", 18, -1, 12, ZY_SIGN_SUBTRACT, body);
    ASSERT_EQ(0, ZY_MODL_update_all_features());
    ASSERT_EQ(TRX::feature_built, CM_ask_object_of_eid(made)->status);
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_CONTINUE));
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    ASSERT_EQ(0, ZY_MODL_put_list_item(list, slot));
    EXPECT_EQ(0, ZY_MODL_reorder_feature(made, list, 1));
    ZY_MODL_delete_list(&list);
    auto check = [&](zy_tag_t feature) {
        EXPECT_EQ(c.code, ZY_MODL_update_all_features());
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(TRX::feature_failed, f->status);
        EXPECT_EQ(c.code, f->status_code);
        const std::string m = message(feature);
        const size_t at = m.find("split into 2 pieces: ");
        ASSERT_NE(std::string::npos, at) << m;
        // Both pieces by name: the top's name marked by the slot's walls.
        const std::string pieces = m.substr(at);
        EXPECT_NE(std::string::npos, pieces.find(", ")) << m;
        EXPECT_EQ(2, std::count(pieces.begin(), pieces.end(), '{')) << m;
        const std::vector<FEAT_record*> failed = FEAT_ask_update_failures(part_);
        ASSERT_FALSE(failed.empty());
        EXPECT_EQ(feature, failed[0]->Tag());
    };
    check(made);
    const std::string type = CM_ask_object_of_eid(made)->type;
    ASSERT_NE(NULL_TAG, reopen());
    check(feature_tag(type.c_str()));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlacedOnASplitFace,
    ::testing::Values(
        PlacedKind{"hole",
                   [](UpdateWalkTest&, zy_tag_t top) {
                       double loc[3] = {10, 10, 20}, down[3] = {0, 0, -1};
                       zy_tag_t f = NULL_TAG;
                       EXPECT_EQ(0, ZY_MODL_create_simple_hole(loc, down, PlacedOnASplitFace::s("4"),
                                                               PlacedOnASplitFace::s("5"), PlacedOnASplitFace::s("0"),
                                                               top, NULL_TAG, &f));
                       return f;
                   },
                   FEAT_ERR_no_kernel_body},
        PlacedKind{"boss",
                   [](UpdateWalkTest&, zy_tag_t top) {
                       double loc[3] = {10, 10, 20}, up[3] = {0, 0, 1};
                       zy_tag_t f = NULL_TAG;
                       EXPECT_EQ(0, ZY_MODL_create_boss(loc, up, PlacedOnASplitFace::s("4"), PlacedOnASplitFace::s("5"),
                                                        PlacedOnASplitFace::s("0"), top, &f));
                       return f;
                   },
                   FEAT_ERR_no_kernel_body},
        PlacedKind{"rect_pocket",
                   [](UpdateWalkTest&, zy_tag_t top) {
                       double loc[3] = {10, 10, 20}, down[3] = {0, 0, -1}, x[3] = {1, 0, 0};
                       char* sizes[3] = {PlacedOnASplitFace::s("6"), PlacedOnASplitFace::s("6"),
                                         PlacedOnASplitFace::s("4")};
                       zy_tag_t f = NULL_TAG;
                       EXPECT_EQ(0, ZY_MODL_create_rect_pocket(loc, down, x, sizes, PlacedOnASplitFace::s("0"),
                                                               PlacedOnASplitFace::s("0"), PlacedOnASplitFace::s("0"),
                                                               top, &f));
                       return f;
                   },
                   FEAT_ERR_no_kernel_body},
        PlacedKind{"datum_offset",
                   [](UpdateWalkTest&, zy_tag_t top) {
                       tag_t f = NULL_TAG, plane = NULL_TAG;
                       EXPECT_EQ(0, DATUM_create_offset_plane(top, 3, &f, &plane));
                       return zy_tag_t(f);
                   },
                   FEAT_ERR_bad_input},
        PlacedKind{"sketch",
                   [](UpdateWalkTest& t, zy_tag_t top) {
                       t.rectangle_on(top, 5, 5, 15, 15, 20);
                       return t.feature_tag("SKETCH");
                   },
                   FEAT_ERR_bad_input}),
    [](const auto& info) { return std::string(info.param.name); });

// A face that merged: two blocks side by side, united, a datum plane
// offset from each top; a join of the body's faces moved before the datums
// makes one top of the two.  The datum on the top whose name the joined
// face keeps is built; the other fails, saying what its face merged into.
TEST_F(UpdateWalkTest, AFaceInputThatMergedFails) {
    const zy_tag_t body = body_of(block("20", "40", "20"));
    block("20", "40", "20", 20, 0, 0, ZY_SIGN_UNITE, body);
    tag_t datums[2] = {NULL_TAG, NULL_TAG};
    for (int i = 0; i < 2; ++i) {
        const double x = 10.0 + 20 * i;
        zy_tag_t top = NULL_TAG;
        for (zy_tag_t f : faces(body)) {
            double pt[3], dir[3], b[6], r1, r2;
            int type = 0, norm = 0;
            ASSERT_EQ(0, ZY_MODL_ask_face_data(f, &type, pt, dir, b, &r1, &r2, &norm));
            if (type == 22 && dir[2] > 0.5 && b[0] < x && x < b[3]) top = f;
        }
        ASSERT_NE(NULL_TAG, top);
        tag_t plane = NULL_TAG;
        ASSERT_EQ(0, DATUM_create_offset_plane(top, 3, &datums[i], &plane));
    }
    zy_tag_t joined = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_edit_face_join(1, body, nullptr, &joined));
    const zy_tag_t join = feature_tag(FACE_JOIN_feature_type);
    ASSERT_NE(NULL_TAG, join);
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_CONTINUE));
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    ASSERT_EQ(0, ZY_MODL_put_list_item(list, join));
    EXPECT_EQ(0, ZY_MODL_reorder_feature(datums[0], list, 1));
    ZY_MODL_delete_list(&list);
    EXPECT_EQ(FEAT_ERR_bad_input, ZY_MODL_update_all_features());
    int built = 0, merged = 0;
    for (tag_t d : datums) {
        const FEAT_record* f = CM_ask_object_of_eid(d);
        if (f->status == TRX::feature_built) ++built;
        if (f->status == TRX::feature_failed && f->status_code == FEAT_ERR_bad_input &&
            message(d).find("merged into ") != std::string::npos)
            ++merged;
    }
    EXPECT_EQ(1, built);
    EXPECT_EQ(1, merged);
}

// A move moves what owns its placement (primitives, absolute datums) and
// refuses, nothing changed, a feature placed by what it reads (a sketch,
// an extrusion of its curves, a datum offset from a face); the sketch on a
// moved datum and its extrusion follow at the one update.
TEST_F(UpdateWalkTest, AMoveMovesWhatOwnsItsPlacementAndRefusesTheRest) {
    const zy_tag_t blk = block("40", "40", "20");
    const double origin[3] = {0, 0, 30}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t datum = NULL_TAG, plane = NULL_TAG;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &datum, &plane));
    const zy_tag_t ext = extrude(rectangle_on(plane, 10, 10, 20, 20, 30), ZY_SIGN_NONE, NULL_TAG);
    tag_t offset = NULL_TAG, offset_plane = NULL_TAG;
    ASSERT_EQ(0, DATUM_create_offset_plane(top_face(body_of(blk), 20), 3, &offset, &offset_plane));
    auto move = [&](std::vector<zy_tag_t> features, double dz) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_list(&l));
        for (zy_tag_t f : features) EXPECT_EQ(0, ZY_MODL_put_list_item(l, f));
        double data[12] = {0, 0, dz};
        const int rc = ZY_MODL_move_feature(l, ZY_MODL_MOTION_TRANSLATE, data);
        ZY_MODL_delete_list(&l);
        return rc;
    };
    const zy_tag_t sketch = feature_tag("SKETCH");
    struct Refused {
        const char* what;
        std::vector<zy_tag_t> features;
    };
    for (const Refused& r : {Refused{"a sketch", {sketch}}, Refused{"an extrusion", {ext}},
                             Refused{"a datum offset from a face", {offset}},
                             Refused{"a block with an extrusion", {blk, ext}}}) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(FEAT_ERR_not_movable, move(r.features, 5));
        EXPECT_EQ(0.0, FEAT_ask_primitive(*CM_ask_object_of_eid(blk))->point[2]);
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_NEAR(30, box(CM_ask_object_of_eid(ext)->body)[2], 1e-6);
    }
    ASSERT_EQ(0, move({datum}, 5));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(35, box(CM_ask_object_of_eid(ext)->body)[2], 1e-6);
    EXPECT_EQ(0, out_of_date_count());
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, move({feature_tag("DATUM_PLANE"), feature_tag("BLOCK")}, -5));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(30, box(feature("EXTRUDED")->body)[2], 1e-6);
    EXPECT_NEAR(-5, box(feature("BLOCK")->body)[2], 1e-6);
    // The offset datum follows the block's top, now at 15.
    KN::Frame f{};
    ASSERT_TRUE(DATUM_ask_plane_frame(feature("DATUM_PLANE_OFFSET")->body, &f));
    EXPECT_NEAR(18, f.origin[2], 1e-9);
}

// A sheet built by a feature, trimmed by a datum plane: the trim is a
// feature after the sheet's, its plane an input; moving the plane moves the
// cut at the one update, across a reopen; a plane that no longer meets the
// sheet fails the trim, reported under the go-on option.
TEST_F(UpdateWalkTest, ATrimFollowsItsPlane) {
    const std::vector<double> square = {0, 0, 0, 20, 0, 0, 0, 20, 0, 20, 20, 0};
    const zy_tag_t sheet = HOST_TEST_create_bsurface_sheet(part_, square, true);
    ASSERT_NE(NULL_TAG, sheet);
    const double origin[3] = {5, 0, 0}, rows[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    tag_t datum = NULL_TAG, plane = NULL_TAG;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &datum, &plane));
    ZY_MODL_trim_sheet_object_t bound{plane, 0};
    ZY_MODL_trim_sheet_object_t* bounds[1] = {&bound};
    double vector[3] = {0, 0, -1}, point[3] = {1, 1, 0};
    int n = -1;
    double* gaps = nullptr;
    ASSERT_EQ(0, ZY_MODL_trim_sheet(sheet, 1, bounds, vector, 0, 1, point, 0.01, &n, &gaps));
    auto area = [&](zy_tag_t body) {
        double total = 0;
        for (zy_tag_t f : faces(body)) {
            TOPO_entity e;
            if (!TOPO_ask_face(f, &e)) return -1.0;
            total += KN::face_area(e.topology, e.index);
        }
        return total;
    };
    EXPECT_NEAR(100, area(sheet), 1e-6);
    const zy_tag_t trim = feature_tag("SHEET_TRIM");
    ASSERT_NE(NULL_TAG, trim);
    const std::vector<tag_t> parents = FEAT_ask_parents(*CM_ask_object_of_eid(trim));
    EXPECT_NE(parents.end(), std::find(parents.begin(), parents.end(), datum));
    auto move = [&](zy_tag_t feature, double dx) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_list(&l));
        EXPECT_EQ(0, ZY_MODL_put_list_item(l, feature));
        double data[12] = {dx, 0, 0};
        const int rc = ZY_MODL_move_feature(l, ZY_MODL_MOTION_TRANSLATE, data);
        ZY_MODL_delete_list(&l);
        return rc;
    };
    ASSERT_EQ(0, move(datum, 5));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(200, area(sheet), 1e-6);
    ASSERT_NE(NULL_TAG, reopen());
    const zy_tag_t body = feature("SHEET_TRIM")->body;
    EXPECT_NEAR(200, area(body), 1e-6);
    ASSERT_EQ(0, move(feature_tag("DATUM_PLANE"), -3));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(140, area(body), 1e-6);
    // Off the sheet: raise takes the update back, go on reports the trim.
    ASSERT_EQ(0, move(feature_tag("DATUM_PLANE"), 100));
    EXPECT_NE(0, ZY_MODL_update());
    EXPECT_NEAR(140, area(body), 1e-6);
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_CONTINUE));
    EXPECT_NE(0, ZY_MODL_update_all_features());
    const std::vector<FEAT_record*> failed = FEAT_ask_update_failures(part_);
    ASSERT_EQ(1u, failed.size());
    EXPECT_EQ(std::string("SHEET_TRIM"), failed[0]->type);
    EXPECT_FALSE(message(failed[0]->Tag()).empty());
    EXPECT_EQ(TRX::feature_failed, failed[0]->status);
}

// The legacy split of a body its features build is a feature after them:
// the body stays the first piece, the pieces follow an edit of the block at
// the one update, across a reopen, and the block stays a block.
TEST_F(UpdateWalkTest, ALegacySplitFollowsTheBlocksEdit) {
    const zy_tag_t blk = block("len=10", "10", "10");
    const zy_tag_t body = body_of(blk);
    const zy_tag_t plane = ES_create_plane(std::vector<double>{4, 0, 0}.data(),
                                           std::vector<double>{0, 1, 0, 0, 0, 1, 1, 0, 0}.data());
    const int one = 1, cap = 3;
    int status = -1, count = -1;
    zy_tag_t pieces[3] = {99, 99, 99};
    zy6523(&body, &one, &plane, &cap, &status, &count, pieces);
    ASSERT_EQ(0, status);
    ASSERT_EQ(2, count);
    EXPECT_EQ(body, pieces[0]);
    auto volumes = [&] {
        std::vector<double> v;
        for (FEAT_record* f : FEAT_ask_features(part_))
            if (f->type == "SPLIT_BODY") {
                v.push_back(volume(f->body));
                for (tag_t p : f->pieces) v.push_back(volume(p));
            }
        std::sort(v.begin(), v.end());
        return v;
    };
    const std::vector<double> split = volumes();
    ASSERT_EQ(2u, split.size());
    EXPECT_NEAR(400, split[0], 1e-6);
    EXPECT_NEAR(600, split[1], 1e-6);
    EXPECT_EQ(std::string("BLOCK"), CM_ask_object_of_eid(blk)->type);
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=20"));
    ASSERT_EQ(0, ZY_MODL_update());
    const std::vector<double> after = volumes();
    ASSERT_EQ(2u, after.size());
    EXPECT_NEAR(400, after[0], 1e-6);
    EXPECT_NEAR(1600, after[1], 1e-6);
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<double> reopened = volumes();
    ASSERT_EQ(2u, reopened.size());
    EXPECT_NEAR(1600, reopened[1], 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=30"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(2600, volumes()[1], 1e-6);
}

}  // namespace
}  // namespace zyt_modl_update_walk_test
