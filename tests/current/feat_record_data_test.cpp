// The data of points features, datums made from a point and a direction,
// sews, hollows, user-defined features and symbolic threads, read from
// records the tests make; then the kinds this system creates: hollows,
// symbolic threads, extracted faces, subdivided faces and points features.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "form_fixture.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/feat_records.h"
#include "host/feat/symb_thread.h"
#include "host/kernel/kernel.h"
#include "host/kernel/topology.h"
#include "host/part/part.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "host/udf/udf_part.h"
#include "host/undo/undo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_edit.h"
#include "zy_modl_face_feat.h"
#include "zy_modl_hollow.h"
#include "zy_modl_parms.h"
#include "zy_modl_place.h"
#include "zy_modl_topo.h"
#include "zy_modl_udf.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_feat_record_data_test {

namespace {

class RecordDataTest : public FormPlateTest {
protected:
    zy_tag_t record(const char* type, const HOST_TEST_record_s& r) {
        const zy_tag_t t = HOST_TEST_create_feature_record(part_, type, r);
        EXPECT_NE(NULL_TAG, t);
        return t;
    }
    std::vector<zy_tag_t> face_tags() { return faces(body_); }
};

std::vector<zy_tag_t> tags_of(const zy_tag_t* a, int n) { return a ? std::vector<zy_tag_t>(a, a + n) : std::vector<zy_tag_t>(); }

}  // namespace

TEST_F(RecordDataTest, PointsFeatureGivesItsPoints) {
    const std::vector<zy_tag_t> f = face_tags();
    const zy_tag_t points = record("POINTS", {{}, {}, {}, {{f[0], f[1]}}, {}});
    int n = -1;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_points_parms(points, &n, &a));
    EXPECT_EQ((std::vector<zy_tag_t>{f[0], f[1]}), tags_of(a, n));
    ZY_free(a);
    EXPECT_EQ(875004, ZY_MODL_ask_points_parms(plate_, &n, &a));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, a);
}

TEST_F(RecordDataTest, DatumPointAndDirectionTable) {
    const std::vector<zy_tag_t> f = face_tags();
    const double start[3] = {0, 0, 0}, end[3] = {0, 0, 1};
    tag_t absolute = 0, axis = 0;
    ASSERT_EQ(0, ABS_DAXIS_create_frec(start, end, &absolute, &axis));
    struct Row {
        const char* what;
        zy_tag_t feature;
        bool both;
    };
    const Row rows[] = {
        {"made from a point and a direction", record("DATUM_AXIS", {{1}, {}, {}, {{f[0], f[1]}}, {}}), true},
        {"constraints point then direction", record("DATUM_PLANE", {{2, 1, 16}, {}, {}, {{f[0], f[1]}}, {}}), true},
        {"constraints in the other order", record("DATUM_PLANE", {{2, 16, 1}, {}, {}, {{f[0], f[1]}}, {}}), false},
        {"three constraints", record("DATUM_AXIS", {{2, 1, 16, 1}, {}, {}, {{f[0], f[1], f[2]}}, {}}), false},
        {"an absolute datum axis", absolute, false},
        {"a block", plate_, false},
    };
    for (const Row& r : rows) {
        zy_tag_t p = 7, d = 7;
        EXPECT_EQ(0, ZY_MODL_ask_datum_point_and_direction(r.feature, &p, &d)) << r.what;
        EXPECT_EQ(r.both ? f[0] : NULL_TAG, p) << r.what;
        EXPECT_EQ(r.both ? f[1] : NULL_TAG, d) << r.what;
    }
}

TEST_F(RecordDataTest, SewSheetAndSolidBodies) {
    const std::vector<zy_tag_t> f = face_tags();
    const zy_tag_t sheet = record("SEW", {{0}, {0, 0, 0, 0.25}, {}, {{body_}, {f[0], f[1]}}, {}});
    zy_tag_t target = 0;
    int n = -1;
    zy_tag_t* tools = nullptr;
    double tol = 0;
    ASSERT_EQ(0, ZY_MODL_ask_sew_sheet_body(sheet, &target, &n, &tools, &tol));
    EXPECT_EQ(body_, target);
    EXPECT_EQ((std::vector<zy_tag_t>{f[0], f[1]}), tags_of(tools, n));
    EXPECT_DOUBLE_EQ(0.25, tol);
    ZY_free(tools);
    EXPECT_EQ(875004, ZY_MODL_ask_sew_solid_body(sheet, &n, &tools, &n, &tools, &tol));
    // A solid sew gives its first two face sets unless the host gives the last two.
    struct Row {
        const char* what;
        std::vector<std::vector<unsigned>> sets;
        std::vector<zy_tag_t> targets, tools;
    };
    const Row rows[] = {
        {"first two", {{f[0]}, {f[1], f[2]}, {}, {}}, {f[0]}, {f[1], f[2]}},
        {"last two", {{f[0]}, {f[1]}, {f[2]}, {f[3], f[4]}}, {f[2]}, {f[3], f[4]}},
        {"only the fourth", {{f[0]}, {f[1]}, {}, {f[4]}}, {}, {f[4]}},
    };
    for (const Row& r : rows) {
        const zy_tag_t solid = record("SEW", {{1}, {0, 0, 0, 0.5}, {}, r.sets, {}});
        int n1 = -1, n2 = -1;
        zy_tag_t *a1 = nullptr, *a2 = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_sew_solid_body(solid, &n1, &a1, &n2, &a2, &tol)) << r.what;
        EXPECT_EQ(r.targets, tags_of(a1, n1)) << r.what;
        EXPECT_EQ(r.tools, tags_of(a2, n2)) << r.what;
        EXPECT_DOUBLE_EQ(0.5, tol) << r.what;
        ZY_free(a1);
        ZY_free(a2);
    }
}

TEST_F(RecordDataTest, HollowDataAndItsRefusal) {
    const std::vector<zy_tag_t> f = face_tags();
    const zy_tag_t hollow =
        record("HOLLOW", {{2}, {1.5}, {"t=1.5", "2.5", "3.5"}, {{f[0]}, {}, {f[1], f[2]}}, {}});
    int kind = 0, n1 = -1, n2 = -1, n3 = -1;
    double thickness = 0;
    char* text = nullptr;
    zy_tag_t *a1 = nullptr, *a2 = nullptr, *a3 = nullptr;
    char** texts = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_hollow_data(hollow, &kind, &thickness, &text, &n1, &a1, &n2, &a2, &n3, &a3, &texts));
    EXPECT_EQ(2, kind);
    EXPECT_DOUBLE_EQ(1.5, thickness);
    EXPECT_STREQ("t=1.5", text);
    EXPECT_EQ((std::vector<zy_tag_t>{f[0]}), tags_of(a1, n1));
    EXPECT_EQ(0, n2);
    EXPECT_EQ((std::vector<zy_tag_t>{f[1], f[2]}), tags_of(a3, n3));
    ASSERT_NE(nullptr, texts);
    EXPECT_STREQ("2.5", texts[0]);
    EXPECT_STREQ("3.5", texts[1]);
    ZY_free(text);
    ZY_free(a1);
    ZY_free(a3);
    ZY_free_string_array(n3, texts);
    // A block: refused, still an empty text and no faces.
    kind = 9;
    EXPECT_EQ(875004, ZY_MODL_ask_hollow_data(plate_, &kind, &thickness, &text, &n1, &a1, &n2, &a2, &n3, &a3, &texts));
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("", text);
    EXPECT_EQ(0, n1 + n2 + n3);
    EXPECT_EQ(nullptr, texts);
    EXPECT_EQ(9, kind);  // not written
    ZY_free(text);
}

TEST_F(RecordDataTest, UserDefinedFeaturePromptsAndValues) {
    ASSERT_EQ(0, ZY_MODL_create_exp("udf_len=25"));
    ASSERT_EQ(0, ZY_MODL_create_exp("udf_w=udf_len*2"));
    const zy_tag_t udf = record(
        "UDF", {{}, {}, {"bracket", "Length", "udf_len", "Width", "udf_w", "", "udf_len", "Missing", "no_such"}, {}, {}});
    struct Level {
        int checking;
        bool logged;
    };
    for (const Level lv : {Level{0, false}, Level{1, true}}) {
        HOST_TEST_set_checking_level(lv.checking);
        HOST_TEST_capture_log(1);
        char* name = nullptr;
        char** prompts = nullptr;
        char** values = nullptr;
        int n = -1;
        ASSERT_EQ(0, ZY_MODL_ask_udf_parms(udf, &name, &prompts, &values, &n));
        const std::string log = HOST_TEST_take_log();
        HOST_TEST_capture_log(0);
        EXPECT_EQ(lv.logged, log.find("exp != NULL") != std::string::npos) << log;
        EXPECT_STREQ("bracket", name);
        ASSERT_EQ(4, n);
        EXPECT_STREQ("Length", prompts[0]);
        EXPECT_STREQ("25", values[0]);
        EXPECT_STREQ("udf_len*2", values[1]);  // the formula alone
        EXPECT_EQ(nullptr, prompts[2]);        // an empty prompt
        EXPECT_STREQ("25", values[2]);
        EXPECT_EQ(nullptr, values[3]);         // no expression of that name
        ZY_free(name);
        ZY_free_string_array(n, prompts);
        ZY_free_string_array(n, values);
    }
    HOST_TEST_set_checking_level(0);
    char* name = reinterpret_cast<char*>(1);
    char** prompts = nullptr;
    char** values = nullptr;
    int n = 5;
    EXPECT_EQ(875004, ZY_MODL_ask_udf_parms(plate_, &name, &prompts, &values, &n));
    EXPECT_EQ(nullptr, name);
    EXPECT_EQ(0, n);
}

TEST_F(RecordDataTest, SymbolicThreadRecord) {
    const std::vector<zy_tag_t> f = face_tags();
    const std::string long_form(300, 'F');
    struct Row {
        const char* what;
        const char* length;
        const char* want_length;
    };
    const Row rows[] = {
        {"constant length", "20", ""},
        {"length by a formula", "thread_len=2*10", "thread_len=2*10"},
    };
    for (const Row& r : rows) {
        const zy_tag_t thread = record(
            "SYMB_THREAD",
            {{10, 11, 12, 13, 14, 15, 16}, {0, 0, -1}, {long_form, "Cut", "M8x1.25"}, {{f[0], f[1]}},
             {r.length, "1.25", "60", "8", "6.5", "75"}});
        ZY_MODL_symb_thread_data_t t = {};
        ASSERT_EQ(0, ZY_MODL_ask_symb_thread_parms(thread, &t)) << r.what;
        EXPECT_EQ(f[0], t.cyl_face);
        EXPECT_EQ(f[1], t.start_face);
        EXPECT_DOUBLE_EQ(-1, t.axis_direction[2]);
        EXPECT_EQ(16, t.value_1);
        EXPECT_EQ(13, t.value_2);
        EXPECT_EQ(15, t.value_3);
        EXPECT_EQ(11, t.value_4);
        EXPECT_EQ(14, t.value_5);
        EXPECT_STREQ(r.want_length, t.expression_1) << r.what;
        EXPECT_EQ(std::string(132, 'F'), t.text_1);  // bounded
        EXPECT_STREQ("Cut", t.text_2);
        EXPECT_STREQ("M8x1.25", t.text_3);
        EXPECT_NE(nullptr, std::strstr(t.expression_2, "=1.25"));
        EXPECT_NE(nullptr, std::strstr(t.expression_3, "=60"));
        EXPECT_NE(nullptr, std::strstr(t.expression_6, "=75"));
        for (char* s : {t.expression_1, t.text_1, t.text_2, t.text_3, t.expression_2, t.expression_3, t.expression_4,
                        t.expression_5, t.expression_6})
            ZY_free(s);
    }
    // At this level the start object is given as the host holds it, an
    // edge too.
    const zy_tag_t edge = edges(body_)[0];
    const zy_tag_t from_edge = record("SYMB_THREAD", {{}, {}, {}, {{f[0], edge}}, {"10"}});
    ZY_MODL_symb_thread_data_t t = {};
    ASSERT_EQ(0, ZY_MODL_ask_symb_thread_parms(from_edge, &t));
    EXPECT_EQ(edge, t.start_face);
    EXPECT_EQ(nullptr, t.expression_2);  // the host gives none
    for (char* s : {t.expression_1, t.text_1, t.text_2, t.text_3}) ZY_free(s);
    t = ZY_MODL_symb_thread_data_t{};
    EXPECT_EQ(875004, ZY_MODL_ask_symb_thread_parms(plate_, &t));
    EXPECT_EQ(nullptr, t.text_1);
}

}  // namespace zyt_feat_record_data_test

namespace zyt_modl_hollow_test {

namespace {

char* s(const char* t) { return const_cast<char*>(t); }

// The face of `body` whose box is flat at `value` along `axis` (0 to 2).
zy_tag_t flat_face(zy_tag_t body, int axis, double value) {
    for (zy_tag_t f : faces(body)) {
        int type = 0, sense = 0;
        double p[3], d[3], box[6], r = 0, r2 = 0;
        if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &r2, &sense) != 0) continue;
        if (std::fabs(box[axis] - value) < 1e-6 && std::fabs(box[axis + 3] - value) < 1e-6) return f;
    }
    return NULL_TAG;
}

class HollowTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        cube_ = block("hx=10", "hy=10", "hz=10");
        body_ = body_of(cube_);
        top_ = flat_face(body_, 2, 10);
        bottom_ = flat_face(body_, 2, 0);
        side_ = flat_face(body_, 0, 10);
        ASSERT_NE(NULL_TAG, top_);
        ASSERT_NE(NULL_TAG, bottom_);
        ASSERT_NE(NULL_TAG, side_);
        marks_ = UNDO_QV_ask_number_of_marks(2);
    }
    static int delete_feature(zy_tag_t f) {
        zy_list_p_t list = nullptr;
        ZY_MODL_create_list(&list);
        ZY_MODL_put_list_item(list, f);
        const int rc = ZY_MODL_delete_feature(list);
        ZY_MODL_delete_list(&list);
        return rc;
    }
    double volume() { return KN::volume(FEAT_ask_body_shape(body_)); }
    int hollow(const char* t, std::vector<zy_tag_t> removed, std::vector<zy_tag_t> second = {},
               std::vector<zy_tag_t> own = {}, std::vector<const char*> own_t = {}, zy_tag_t* out = nullptr) {
        zy_tag_t f = NULL_TAG;
        std::vector<char*> texts;
        for (const char* x : own_t) texts.push_back(s(x));
        const int rc = ZY_MODL_create_variable_hollow(0.01, s(t), int(removed.size()), removed.data(),
                                                      int(second.size()), second.data(), int(own.size()),
                                                      own.data(), texts.data(), &f);
        if (out) *out = f;
        return rc;
    }
    zy_tag_t cube_ = NULL_TAG, body_ = NULL_TAG, top_ = NULL_TAG, bottom_ = NULL_TAG, side_ = NULL_TAG;
    int marks_ = 0;
};

}  // namespace

TEST_F(HollowTest, VolumesOfTheFourTypes) {
    struct Row {
        const char* what;
        std::vector<zy_tag_t> removed, second, own;
        std::vector<const char*> own_t;
        double want;
    };
    const Row rows[] = {
        {"open at the top", {top_}, {}, {}, {}, 1000 - 8 * 8 * 9},
        {"closed round a void (type 3)", {}, {}, {}, {}, 1000 - 8 * 8 * 8},
        {"top and, second set, bottom opened", {top_}, {bottom_}, {}, {}, 1000 - 8 * 8 * 10},
        {"a side wall of its own, 2 thick", {top_}, {}, {side_}, {"2"}, 1000 - 7 * 8 * 9},
    };
    for (const Row& r : rows) {
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, hollow("1", r.removed, r.second, r.own, r.own_t, &f)) << r.what;
        EXPECT_NE(NULL_TAG, f) << r.what;
        EXPECT_NEAR(r.want, volume(), 1e-6) << r.what;
        EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(2)) << r.what;
        ASSERT_EQ(0, delete_feature(f)) << r.what;
        EXPECT_NEAR(1000, volume(), 1e-6) << r.what;
    }
}

TEST_F(HollowTest, SimpleFormTakesAListOrTheTarget) {
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_hollow(s("1"), list, &f));  // empty: the target, closed
    EXPECT_NEAR(488, volume(), 1e-6);
    ASSERT_EQ(0, delete_feature(f));
    ASSERT_EQ(0, ZY_MODL_put_list_item(list, top_));
    ASSERT_EQ(0, ZY_MODL_create_hollow(s("1"), list, &f));
    EXPECT_NEAR(424, volume(), 1e-6);
    ZY_MODL_delete_list(&list);
}

TEST_F(HollowTest, DataReadBackAndFollowsAnEditOfTheBlock) {
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, hollow("t_wall=1", {top_}, {}, {side_}, {"2"}, &f));
    auto check_data = [&](const char* when) {
        int kind = 0, n1 = 0, n2 = 0, n3 = 0;
        double thickness = 0;
        char* text = nullptr;
        zy_tag_t *a1 = nullptr, *a2 = nullptr, *a3 = nullptr;
        char** texts = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_hollow_data(f, &kind, &thickness, &text, &n1, &a1, &n2, &a2, &n3, &a3, &texts))
            << when;
        EXPECT_EQ(1, kind) << when;
        EXPECT_DOUBLE_EQ(1, thickness) << when;
        EXPECT_STREQ("1", text) << when;
        ASSERT_EQ(1, n1) << when;
        EXPECT_EQ(top_, a1[0]) << when;
        EXPECT_EQ(0, n2) << when;
        ASSERT_EQ(1, n3) << when;
        EXPECT_EQ(side_, a3[0]) << when;
        EXPECT_STREQ("2", texts[0]) << when;
        ZY_free(text);
        ZY_free(a1);
        ZY_free(a3);
        ZY_free_string_array(n3, texts);
    };
    check_data("made");
    // The block made twice as high: the hollow follows, its faces keep their tags.
    ASSERT_EQ(0, ZY_MODL_edit_exp("hz=20"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(2000 - 7 * 8 * 19, volume(), 1e-6);
    int type = 0, sense = 0;
    double p[3], d[3], box[6], r = 0, r2 = 0;
    ASSERT_EQ(0, ZY_MODL_ask_face_data(top_, &type, p, d, box, &r, &r2, &sense));
    EXPECT_NEAR(20, box[2], 1e-9);  // the top, where it went
    check_data("after the edit");
    // The wall's own expression edited.
    ASSERT_EQ(0, ZY_MODL_edit_exp("t_wall=0.5"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(2000 - 7.5 * 9 * 19.5, volume(), 1e-6);
}

TEST_F(HollowTest, SurvivesSaveReopenAndUndo) {
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, hollow("1", {top_}));
    EXPECT_NEAR(424, volume(), 1e-6);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(1000, volume(), 1e-6);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, hollow("1", {}, {}, {}, {}, &f));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<FEAT_record*> feats = FEAT_ask_features(part_);
    ASSERT_EQ(2u, feats.size());
    const zy_tag_t body = feats[0]->body;
    EXPECT_NEAR(488, KN::volume(FEAT_ask_body_shape(body)), 1e-6);
    // Rebuilt after the reopen: the block's height edited.
    ASSERT_EQ(0, ZY_MODL_edit_exp("hz=12"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(1200 - 8 * 8 * 10, KN::volume(FEAT_ask_body_shape(body)), 1e-6);
}

TEST_F(HollowTest, BadInputInTheOrderOfTheChecks) {
    zy_tag_t out = 1;
    zy_tag_t faces1[1] = {top_};
    char* own_t[1] = {nullptr};
    struct Row {
        const char* what;
        int want;
        std::function<int()> call;
    };
    const std::vector<Row> rows = {
        {"null thickness", 1105005,
         [&] { return ZY_MODL_create_variable_hollow(0.01, nullptr, 1, faces1, 0, nullptr, 0, nullptr, nullptr, &out); }},
        {"null faces with a count", 1105007,
         [&] { return ZY_MODL_create_variable_hollow(0.01, s("1"), 1, nullptr, 0, nullptr, 0, nullptr, nullptr, &out); }},
        {"negative count", 1105007,
         [&] { return ZY_MODL_create_variable_hollow(0.01, s("1"), -1, faces1, 0, nullptr, 0, nullptr, nullptr, &out); }},
        {"null second set with a count", ZY_ERR_ARG_6,
         [&] { return ZY_MODL_create_variable_hollow(0.01, s("1"), 1, faces1, 2, nullptr, 0, nullptr, nullptr, &out); }},
        {"null own faces with a count", ZY_ERR_ARG_8,
         [&] { return ZY_MODL_create_variable_hollow(0.01, s("1"), 1, faces1, 0, nullptr, 1, nullptr, own_t, &out); }},
        {"null own thickness", ZY_ERR_ARG_9,
         [&] { return ZY_MODL_create_variable_hollow(0.01, s("1"), 1, faces1, 0, nullptr, 1, faces1, own_t, &out); }},
        {"null out", ZY_ERR_ARG_10,
         [&] { return ZY_MODL_create_variable_hollow(0.01, s("1"), 1, faces1, 0, nullptr, 0, nullptr, nullptr, nullptr); }},
        {"closed, thickness 0", 875013, [&] { return hollow("0", {}); }},
        {"closed, thickness below the tolerance", 875013,
         [&] { return ZY_MODL_create_variable_hollow(2, s("1"), 0, nullptr, 0, nullptr, 0, nullptr, nullptr, &out); }},
        {"closed, no number", 875013, [&] { return hollow("no_such_name*2", {}); }},
        {"the first face is a body", 875028, [&] { return hollow("1", {body_}); }},
        {"the first face is a deleted tag", 875028, [&] { return hollow("1", {0x7ffffff0u}); }},
        {"a later face is no face", 875028, [&] { return hollow("1", {top_, cube_}); }},
        {"a wall thicker than the cube", -1, [&] { return hollow("6", {top_}); }},
        {"an own wall of 0", 875013, [&] { return hollow("1", {top_}, {}, {side_}, {"0"}); }},
    };
    for (const Row& r : rows) {
        const int rc = r.call();
        if (r.want < 0)
            EXPECT_NE(0, rc) << r.what;
        else
            EXPECT_EQ(r.want, rc) << r.what;
        EXPECT_NEAR(1000, volume(), 1e-6) << r.what;
        EXPECT_EQ(1u, FEAT_ask_features(part_).size()) << r.what;
        EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(2)) << r.what;
    }
    // A face of another body.
    const zy_tag_t other = body_of(block("5", "5", "5", 20, 0, 0));
    EXPECT_EQ(671256, hollow("1", {top_}, {flat_face(other, 2, 5)}));
}

TEST_F(HollowTest, ClosedWithoutABodyIsRefused) {
    // A new work part without bodies: no target for a closed hollow.
    zy_tag_t empty = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("empty.prt").c_str(), ZY_PART_METRIC, &empty));
    EXPECT_EQ(875032, hollow("1", {}));
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(2));
}

}  // namespace zyt_modl_hollow_test

namespace zyt_modl_thread_test {

namespace {

using zyt_modl_hollow_test::flat_face;

char* s(const char* t) { return const_cast<char*>(t); }

// A cylinder of diameter 10 and height 30 along +Z: its side, top and bottom.
class ThreadTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, s("30"), s("10"), axis, &cyl_));
        body_ = body_of(cyl_);
        for (zy_tag_t f : faces(body_)) {
            int type = 0, sense = 0;
            double p[3], d[3], box[6], r = 0, r2 = 0;
            ASSERT_EQ(0, ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &r2, &sense));
            if (std::fabs(box[2] - box[5]) > 1e-6) side_ = f;
        }
        top_ = flat_face(body_, 2, 30);
        ASSERT_NE(NULL_TAG, side_);
        ASSERT_NE(NULL_TAG, top_);
        marks_ = UNDO_QV_ask_number_of_marks(2);
    }
    ZY_MODL_symbolic_thread_t record(const char* callout) {
        ZY_MODL_symbolic_thread_t r = {};
        r.cyl_face = side_;
        r.start_face = top_;
        r.axis_direction[2] = -2;
        r.option_1 = 1;
        r.option_2 = 2;
        r.option_3 = 3;
        r.option_4 = 4;
        r.length = s("2*6");
        r.form = s("Metric");
        r.method = s("Cut");
        r.callout = s(callout);
        r.major_diameter = s("9");
        r.minor_diameter = s("7.5");
        r.percent_height = s("80");
        r.pitch = s("1.25");
        r.angle = s("55");
        return r;
    }
    double volume() { return KN::volume(FEAT_ask_body_shape(body_)); }
    static void free_data(ZY_MODL_symb_thread_data_t* t) {
        for (char* x : {t->expression_1, t->text_1, t->text_2, t->text_3, t->expression_2, t->expression_3,
                        t->expression_4, t->expression_5, t->expression_6})
            ZY_free(x);
    }
    zy_tag_t cyl_ = NULL_TAG, body_ = NULL_TAG, side_ = NULL_TAG, top_ = NULL_TAG;
    int marks_ = 0;
};

bool has(const char* text, const char* part) { return text && std::strstr(text, part) != nullptr; }

}  // namespace

TEST_F(ThreadTest, CalloutSizesReadBackAndTheVolumeStays) {
    const double v = volume();
    ZY_MODL_symbolic_thread_t r = record("M10");
    zy_tag_t t = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_symb_thread(&r, &t));
    ASSERT_NE(NULL_TAG, t);
    EXPECT_NEAR(v, volume(), 1e-9);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(2));
    // The direction made a unit vector in place; it runs against the axis.
    EXPECT_DOUBLE_EQ(-1, r.axis_direction[2]);
    const FEAT_record_data* d = FEAT_ask_record_data(*zy_ask_feature_of_eid(t), "SYMB_THREAD");
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(THD_reverse_flag, d->ints[2] & THD_reverse_flag);
    EXPECT_EQ(6, d->ints[0]);  // a shaft
    ZY_MODL_symb_thread_data_t got = {};
    ASSERT_EQ(0, ZY_MODL_ask_symb_thread_parms(t, &got));
    EXPECT_EQ(side_, got.cyl_face);
    EXPECT_EQ(top_, got.start_face);
    EXPECT_TRUE(has(got.expression_2, "=1.5")) << got.expression_2;    // pitch
    EXPECT_TRUE(has(got.expression_5, "=8.376")) << got.expression_5;  // minor diameter
    EXPECT_TRUE(has(got.expression_4, "=10")) << got.expression_4;     // major diameter
    EXPECT_TRUE(has(got.expression_1, "=2*6")) << got.expression_1;    // its own length, a formula
    EXPECT_STREQ("Metric", got.text_1);
    EXPECT_STREQ("Cut", got.text_2);
    EXPECT_STREQ("M10", got.text_3);
    EXPECT_EQ(1, got.value_1);
    EXPECT_EQ(2, got.value_2);
    EXPECT_EQ(0, got.value_3);
    EXPECT_EQ(0, got.value_4);  // option 3 is not read with a callout
    EXPECT_EQ(4, got.value_5);
    free_data(&got);
    EXPECT_DOUBLE_EQ(12, THD_ask_length(*zy_ask_feature_of_eid(t)));
    // A datum plane as its start.
    const double origin[3] = {0, 0, 30}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t plane_feature = 0, plane = 0;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &plane_feature, &plane));
    ZY_MODL_symbolic_thread_t on_plane = record("M10");
    on_plane.start_face = plane;
    zy_tag_t t2 = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_symb_thread(&on_plane, &t2));
    ZY_MODL_symb_thread_data_t from_plane = {};
    ASSERT_EQ(0, ZY_MODL_ask_symb_thread_parms(t2, &from_plane));
    EXPECT_EQ(plane, from_plane.start_face);
    free_data(&from_plane);
    // Its record's slots: the one size that is no constant is the length.
    int n = 0;
    char** descs = nullptr;
    zy_tag_t* exps = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exp_desc_of_feat(t, &n, &descs, &exps));
    ASSERT_EQ(1, n);
    EXPECT_STREQ("Length", descs[0]);
    ZY_free_string_array(n, descs);
    ZY_free(exps);
}

TEST_F(ThreadTest, OwnSizesAndFullLengthFollowingTheHeight) {
    ZY_MODL_symbolic_thread_t r = record(nullptr);
    r.full_length = 1;
    r.axis_direction[2] = 3;
    zy_tag_t t = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_symb_thread(&r, &t));
    const FEAT_record_data* d = FEAT_ask_record_data(*zy_ask_feature_of_eid(t), "SYMB_THREAD");
    EXPECT_EQ(0, d->ints[2] & THD_reverse_flag);
    ZY_MODL_symb_thread_data_t got = {};
    ASSERT_EQ(0, ZY_MODL_ask_symb_thread_parms(t, &got));
    EXPECT_STREQ("", got.expression_1);  // "0" whatever the length held: a constant
    EXPECT_TRUE(has(got.expression_2, "=1.25"));
    EXPECT_TRUE(has(got.expression_3, "=55"));
    EXPECT_TRUE(has(got.expression_6, "=80"));
    EXPECT_STREQ(" ", got.text_3);
    EXPECT_EQ(3, got.value_4);
    EXPECT_EQ(1, got.value_3);
    free_data(&got);
    EXPECT_DOUBLE_EQ(30, THD_ask_length(*zy_ask_feature_of_eid(t)));
    // The cylinder made higher: the thread runs its whole length, its faces answer.
    edit_size(cyl_, 30, 45);
    EXPECT_DOUBLE_EQ(45, THD_ask_length(*zy_ask_feature_of_eid(t)));
    ASSERT_EQ(0, ZY_MODL_ask_symb_thread_parms(t, &got));
    EXPECT_EQ(side_, got.cyl_face);
    EXPECT_EQ(top_, got.start_face);
    free_data(&got);
    // Saved and reopened, then undone.
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<FEAT_record*> feats = FEAT_ask_features(part_);
    ASSERT_EQ(2u, feats.size());
    EXPECT_DOUBLE_EQ(45, THD_ask_length(*feats[1]));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    edit_size(CM_ask_eid_of_object(feats[0]), 45, 50);
    EXPECT_DOUBLE_EQ(50, THD_ask_length(*feats[1]));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_DOUBLE_EQ(45, THD_ask_length(*feats[1]));
}

TEST_F(ThreadTest, BadInputChangesNothing) {
    const std::string long_text(133, 'M');
    const std::string just(132, 'M');
    zy_tag_t t = 5;
    struct Row {
        const char* what;
        int want;
        std::function<void(ZY_MODL_symbolic_thread_t*)> change;
    };
    const zy_tag_t edge = edges(body_)[0];
    const std::vector<Row> rows = {
        {"a callout of 133 characters", 1105004, [&](ZY_MODL_symbolic_thread_t* r) { r->callout = s(long_text.c_str()); }},
        {"a form of 133 characters", 1105004, [&](ZY_MODL_symbolic_thread_t* r) { r->form = s(long_text.c_str()); }},
        {"an angle of 133 characters", 1105004, [&](ZY_MODL_symbolic_thread_t* r) { r->angle = s(long_text.c_str()); }},
        {"a callout of 132 the table lacks", 671261, [&](ZY_MODL_symbolic_thread_t* r) { r->callout = s(just.c_str()); }},
        {"M7 is not in the table", 671261, [&](ZY_MODL_symbolic_thread_t* r) { r->callout = s("M7"); }},
        {"M10x0.3 is not listed", 671261, [&](ZY_MODL_symbolic_thread_t* r) { r->callout = s("M10x0.3"); }},
        {"another form", 671261, [&](ZY_MODL_symbolic_thread_t* r) { r->form = s("UNC"); r->callout = s("M10"); }},
        {"the cylinder is planar", 875007, [&](ZY_MODL_symbolic_thread_t* r) { r->cyl_face = top_; }},
        {"the cylinder is a body", 671159, [&](ZY_MODL_symbolic_thread_t* r) { r->cyl_face = body_; }},
        {"the cylinder is a dead tag", 671159, [&](ZY_MODL_symbolic_thread_t* r) { r->cyl_face = 0x7ffffff0u; }},
        {"the start is the cylinder", 875006, [&](ZY_MODL_symbolic_thread_t* r) { r->start_face = side_; }},
        {"the start is an edge", 671160, [&](ZY_MODL_symbolic_thread_t* r) { r->start_face = edge; }},
        {"the start is nothing", 671160, [&](ZY_MODL_symbolic_thread_t* r) { r->start_face = NULL_TAG; }},
        {"length 0, not full", 671255, [&](ZY_MODL_symbolic_thread_t* r) { r->length = s("0"); }},
        {"no direction", -1, [&](ZY_MODL_symbolic_thread_t* r) { r->axis_direction[2] = 0; }},
    };
    const double v = volume();
    for (const Row& row : rows) {
        ZY_MODL_symbolic_thread_t r = record(nullptr);
        row.change(&r);
        t = 5;
        const int rc = ZY_MODL_create_symb_thread(&r, &t);
        if (row.want < 0)
            EXPECT_NE(0, rc) << row.what;
        else
            EXPECT_EQ(row.want, rc) << row.what;
        EXPECT_EQ(NULL_TAG, t) << row.what;
        EXPECT_NEAR(v, volume(), 1e-9) << row.what;
        EXPECT_EQ(1u, FEAT_ask_features(part_).size()) << row.what;
        EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(2)) << row.what;
    }
    // Before anything is read: the record, then the out-pointer.
    EXPECT_EQ(1105004, ZY_MODL_create_symb_thread(nullptr, &t));
    ZY_MODL_symbolic_thread_t r = record("M10");
    EXPECT_EQ(1105005, ZY_MODL_create_symb_thread(&r, nullptr));
    EXPECT_DOUBLE_EQ(-2, r.axis_direction[2]);  // not touched
    // No target body in a new work part.
    zy_tag_t empty = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("empty.prt").c_str(), ZY_PART_METRIC, &empty));
    EXPECT_EQ(672178, ZY_MODL_create_symb_thread(&r, &t));
}

}  // namespace zyt_modl_thread_test

namespace zyt_modl_face_feat_test {

namespace {

using zyt_modl_hollow_test::flat_face;

double area_of_body(zy_tag_t body) { return KN::mass_props(FEAT_ask_body_shape(body)).area; }

double area_of_face(zy_tag_t face) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) return -1;
    double a = 0, c[3];
    KN::face_area_centre(e.topology, e.index, &a, c);
    return a;
}

// The areas of the faces of `body` flat at z = `z`, ascending.
std::vector<double> flat_areas(zy_tag_t body, double z) {
    std::vector<double> out;
    for (zy_tag_t f : faces(body)) {
        int type = 0, sense = 0;
        double p[3], d[3], box[6], r = 0, r2 = 0;
        if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &r2, &sense) != 0) continue;
        if (std::fabs(box[2] - z) < 1e-6 && std::fabs(box[5] - z) < 1e-6) out.push_back(area_of_face(f));
    }
    std::sort(out.begin(), out.end());
    return out;
}

class FaceFeatTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        cube_ = block("fx=10", "fy=10", "fz=10");
        body_ = body_of(cube_);
        top_ = flat_face(body_, 2, 10);
        ASSERT_NE(NULL_TAG, top_);
        marks_ = UNDO_QV_ask_number_of_marks(2);
    }
    // A line across the top at x, above it.
    zy_tag_t across(double x) {
        ZY_CURVE_line_t l = {{x, -1, 12}, {x, 11, 12}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t cube_ = NULL_TAG, body_ = NULL_TAG, top_ = NULL_TAG;
    int marks_ = 0;
};

}  // namespace

TEST_F(FaceFeatTest, ExtractedFacesFollowOrNotByMode) {
    struct Row {
        int mode;
        double after_edit;  // the sheet's area once the block is 20 long
    };
    const Row rows[] = {{0, 200}, {1, 100}, {2, 200}};
    zy_tag_t sheets[3] = {};
    for (const Row& r : rows) {
        ASSERT_EQ(0, ZY_MODL_extract_face(top_, r.mode, &sheets[r.mode])) << r.mode;
        ASSERT_NE(NULL_TAG, sheets[r.mode]);
        EXPECT_NEAR(100, area_of_body(sheets[r.mode]), 1e-6) << r.mode;
        EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(2)) << r.mode;
    }
    // Mode 2 holds a B-spline face, mode 0 the plane.
    int t0 = 0, t2 = 0, sense = 0;
    double p[3], d[3], box[6], rr = 0, r2 = 0;
    ASSERT_EQ(0, ZY_MODL_ask_face_data(faces(sheets[0])[0], &t0, p, d, box, &rr, &r2, &sense));
    ASSERT_EQ(0, ZY_MODL_ask_face_data(faces(sheets[2])[0], &t2, p, d, box, &rr, &r2, &sense));
    EXPECT_NE(t0, t2);
    ASSERT_EQ(0, ZY_MODL_edit_exp("fx=20"));
    ASSERT_EQ(0, ZY_MODL_update());
    for (const Row& r : rows) EXPECT_NEAR(r.after_edit, area_of_body(sheets[r.mode]), 1e-6) << r.mode;
    // Saved and reopened: the sheets keep their areas.
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(4u, FEAT_ask_features(part_).size());
}

TEST_F(FaceFeatTest, ExtractBadInput) {
    zy_tag_t out = 7;
    EXPECT_EQ(1105005, ZY_MODL_extract_face(top_, 3, &out));
    EXPECT_EQ(1105005, ZY_MODL_extract_face(top_, -1, &out));
    EXPECT_EQ(1105006, ZY_MODL_extract_face(top_, 0, nullptr));
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(2));
    // A host failure: rolled back to the mark, which stays.
    for (zy_tag_t bad : {body_, cube_, zy_tag_t(0x7ffffff0u), zy_tag_t(NULL_TAG)}) {
        out = 7;
        EXPECT_NE(0, ZY_MODL_extract_face(bad, 0, &out));
        EXPECT_EQ(NULL_TAG, out);
    }
    EXPECT_EQ(1u, FEAT_ask_features(part_).size());
    EXPECT_EQ(marks_ + 4, UNDO_QV_ask_number_of_marks(2));  // the marks the failures keep
    UNDO_QV_delete_all_marks();
}

TEST_F(FaceFeatTest, DividedFacePiecesFollowTheBlockAndTheCurve) {
    zy_tag_t line = across(3);
    zy_tag_t curves[1] = {line};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_subdiv_face(curves, 1, top_, 0, nullptr, &f));
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(2));
    EXPECT_NEAR(1000, KN::volume(FEAT_ask_body_shape(body_)), 1e-6);
    std::vector<double> a = flat_areas(body_, 10);
    ASSERT_EQ(2u, a.size());
    EXPECT_NEAR(30, a[0], 1e-6);
    EXPECT_NEAR(70, a[1], 1e-6);
    // Its face and curve read back.
    zy_tag_t face = NULL_TAG, *got = nullptr;
    int n = 0, projection = 0;
    double dir[3];
    ASSERT_EQ(0, ZY_MODL_ask_subdiv_face_parms(f, &face, &got, &n, &projection, dir));
    EXPECT_EQ(top_, face);
    ASSERT_EQ(1, n);
    EXPECT_EQ(line, got[0]);
    ZY_free(got);
    // The block made longer along X: the far piece grows.
    ASSERT_EQ(0, ZY_MODL_edit_exp("fx=20"));
    ASSERT_EQ(0, ZY_MODL_update());
    a = flat_areas(body_, 10);
    ASSERT_EQ(2u, a.size());
    EXPECT_NEAR(30, a[0], 1e-6);
    EXPECT_NEAR(170, a[1], 1e-6);
    // The curve replaced by one at x = 5.
    const zy_tag_t other = across(5);
    ASSERT_EQ(0, ZY_MODL_edit_subdiv_face(1, f, line, other));
    a = flat_areas(body_, 10);
    ASSERT_EQ(2u, a.size());
    EXPECT_NEAR(50, a[0], 1e-6);
    EXPECT_NEAR(150, a[1], 1e-6);
    EXPECT_NE(0, ZY_MODL_edit_subdiv_face(1, f, line, other));  // no longer one of its curves
    EXPECT_NE(0, ZY_MODL_edit_subdiv_face(1, f, other, top_));  // a face is no curve
    // Saved and reopened.
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<FEAT_record*> feats = FEAT_ask_features(part_);
    ASSERT_EQ(2u, feats.size());
    a = flat_areas(feats[0]->body, 10);
    ASSERT_EQ(2u, a.size());
    EXPECT_NEAR(50, a[0], 1e-6);
}

TEST_F(FaceFeatTest, DivideBadInputChangesNothing) {
    const zy_tag_t line = across(3);
    zy_tag_t curves[1] = {line};
    zy_tag_t out = 7;
    EXPECT_EQ(875005, ZY_MODL_create_subdiv_face(nullptr, 1, top_, 0, nullptr, &out));
    EXPECT_EQ(NULL_TAG, out);
    EXPECT_EQ(875005, ZY_MODL_create_subdiv_face(curves, 0, top_, 0, nullptr, &out));
    EXPECT_EQ(875288, ZY_MODL_create_subdiv_face(curves, 1, body_, 0, nullptr, &out));
    EXPECT_EQ(875288, ZY_MODL_create_subdiv_face(curves, 1, 0x7ffffff0u, 0, nullptr, &out));
    zy_tag_t not_curve[1] = {top_};
    EXPECT_NE(0, ZY_MODL_create_subdiv_face(not_curve, 1, top_, 0, nullptr, &out));
    // A curve that lands nowhere on the face.
    ZY_CURVE_line_t l = {{30, 30, 12}, {40, 30, 12}};
    zy_tag_t away = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &away));
    zy_tag_t far[1] = {away};
    EXPECT_EQ(875005, ZY_MODL_create_subdiv_face(far, 1, top_, 0, nullptr, &out));
    EXPECT_EQ(ZY_ERR_ARG_6, ZY_MODL_create_subdiv_face(curves, 1, top_, 0, nullptr, nullptr));
    EXPECT_EQ(1u, FEAT_ask_features(part_).size());
    EXPECT_EQ(1u, flat_areas(body_, 10).size());
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(2));
}

TEST_F(FaceFeatTest, PointSetsGiveTheirPoints) {
    zy_tag_t pts[3] = {};
    for (int i = 0; i < 3; ++i) {
        const double xyz[3] = {double(i), 1, 2};
        ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &pts[i]));
    }
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_points_feature(2, pts, &f));
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(2));
    int n = 0;
    zy_tag_t* got = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_points_parms(f, &n, &got));
    EXPECT_EQ((std::vector<zy_tag_t>{pts[0], pts[1]}), std::vector<zy_tag_t>(got, got + n));
    ZY_free(got);
    ASSERT_EQ(0, ZY_MODL_edit_points_parms(f, 3, pts));
    ASSERT_EQ(0, ZY_MODL_ask_points_parms(f, &n, &got));
    EXPECT_EQ(3, n);
    ZY_free(got);
    // Bad input: nothing made, no mark left.
    zy_tag_t out = 9;
    zy_tag_t twice[2] = {pts[0], pts[0]};
    zy_tag_t not_point[1] = {body_};
    EXPECT_EQ(1105004, ZY_MODL_create_points_feature(-1, pts, &out));
    EXPECT_EQ(1105005, ZY_MODL_create_points_feature(1, nullptr, &out));
    EXPECT_EQ(1105006, ZY_MODL_create_points_feature(1, pts, nullptr));
    EXPECT_EQ(671256, ZY_MODL_create_points_feature(2, twice, &out));
    EXPECT_EQ(671256, ZY_MODL_create_points_feature(1, not_point, &out));
    EXPECT_EQ(9u, out);
    EXPECT_EQ(671256, ZY_MODL_edit_points_parms(f, 1, not_point));
    EXPECT_NE(0, ZY_MODL_edit_points_parms(f, 2, nullptr));
    EXPECT_EQ(875033, ZY_MODL_edit_points_parms(cube_, 1, pts));
    EXPECT_EQ(2u, FEAT_ask_features(part_).size());
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(2));
    // Saved and reopened: the same points.
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<FEAT_record*> feats = FEAT_ask_features(part_);
    ASSERT_EQ(2u, feats.size());
    ASSERT_EQ(0, ZY_MODL_ask_points_parms(CM_ask_eid_of_object(feats[1]), &n, &got));
    EXPECT_EQ(3, n);
    ZY_free(got);
}

}  // namespace zyt_modl_face_feat_test

namespace zyt_modl_udf_part_test {

namespace {

using zyt_modl_hollow_test::flat_face;

char* s(const char* t) { return const_cast<char*>(t); }

// The fixture's part becomes a UDF part: a 10 x 10 x 5 pad with its corner
// at the origin, its width (Y) offered under the prompt "Width"; then a new
// work part holds a 20 x 20 x 10 block.
class UdfPartTest : public FeaturePartTest {
protected:
    void export_pad(int method) {
        pad_ = block("10", "udf_w=10", "5");
        char* names[1] = {s("udf_w")};
        char* prompts[1] = {s("Width")};
        ASSERT_EQ(0, ZY_MODL_export_udf(names, prompts, 1, method));
        ASSERT_EQ(0, ZY_PART_close(part_, 0, 2));
        ASSERT_EQ(0, ZY_PART_new(path("target.prt").c_str(), ZY_PART_METRIC, &target_part_));
        target_ = block("20", "20", "10");
        body_ = body_of(target_);
        top_ = flat_face(body_, 2, 10);
        ASSERT_NE(NULL_TAG, top_);
        marks_ = UNDO_QV_ask_number_of_marks(2);
    }
    zy_tag_t import_at(double z, int expect = 0) {
        double orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, point[3] = {5, 5, z};
        zy_tag_t udf = NULL_TAG;
        EXPECT_EQ(expect, ZY_MODL_import_udf(s(path("part.prt").c_str()), orientation, point, &udf));
        return udf;
    }
    double volume() { return KN::volume(FEAT_ask_body_shape(body_)); }
    // The bottom of the imported pad: the face of the tool flat at z.
    zy_tag_t tool_bottom(zy_tag_t udf, double z) {
        return flat_face(UDF_ask_tool_body(*zy_ask_feature_of_eid(udf)), 2, z);
    }
    zy_tag_t pad_ = NULL_TAG, target_part_ = NULL_TAG, target_ = NULL_TAG, body_ = NULL_TAG, top_ = NULL_TAG;
    int marks_ = 0;
};

}  // namespace

TEST_F(UdfPartTest, PadPlacedOnTheBlockAddsItsVolumeAndFollowsItsPrompt) {
    export_pad(0);
    const int parts = PART_ask_num_parts();
    const zy_tag_t udf = import_at(14);  // four above the block: the placement lays it on
    ASSERT_NE(NULL_TAG, udf);
    EXPECT_EQ(parts, PART_ask_num_parts());  // the UDF part was closed again
    const zy_tag_t bottom = tool_bottom(udf, 14);
    ASSERT_NE(NULL_TAG, bottom);
    double dir[3] = {1, 0, 0};
    zy_tag_t meta = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_boolean_udf(udf, top_, bottom, dir, 0, nullptr, 0, nullptr, 0, &meta));
    EXPECT_NE(NULL_TAG, meta);
    EXPECT_NEAR(4000 + 500, volume(), 1e-6);
    char* prompts[1] = {s("Width")};
    char* values[1] = {s("20")};
    ASSERT_EQ(0, ZY_MODL_set_udf_parms(udf, prompts, values, 1));
    EXPECT_NEAR(4000 + 1000, volume(), 1e-6);
    // Its name, prompt and value read back, after a reopen too.
    for (int pass = 0; pass < 2; ++pass) {
        const zy_tag_t u = pass == 0 ? udf : [&] {
            zy_tag_t found = NULL_TAG;
            for (FEAT_record* f : FEAT_ask_features(target_part_))
                if (UDF_is_part_udf(*f)) found = CM_ask_eid_of_object(f);
            return found;
        }();
        char* name = nullptr;
        char** p = nullptr;
        char** v = nullptr;
        int n = 0;
        ASSERT_EQ(0, ZY_MODL_ask_udf_parms(u, &name, &p, &v, &n)) << pass;
        EXPECT_STREQ("part", name);
        ASSERT_EQ(1, n);
        EXPECT_STREQ("Width", p[0]);
        EXPECT_STREQ("20", v[0]);
        ZY_free(name);
        ZY_free_string_array(n, p);
        ZY_free_string_array(n, v);
        if (pass == 0) {
            ASSERT_EQ(0, ZY_PART_save());
            ASSERT_EQ(0, ZY_PART_close_all());
            ZY_PART_load_status_s ls;
            ASSERT_EQ(0, ZY_PART_open(path("target.prt").c_str(), &target_part_, &ls));
            ZY_PART_free_load_status(&ls);
            body_ = FEAT_ask_features(target_part_)[0]->body;
            EXPECT_NEAR(5000, volume(), 1e-6);
        }
    }
}

TEST_F(UdfPartTest, ZeroPlacementWordIsUnitedWhereImported) {
    export_pad(1);
    const zy_tag_t udf = import_at(10);
    zy_tag_t meta = NULL_TAG;
    // No placement is looked at: none given, the flag untouched.
    bool flag = true;
    save_users_z_dir(1, &flag);
    ASSERT_EQ(0, ZY_MODL_boolean_udf(udf, NULL_TAG, NULL_TAG, nullptr, 0, nullptr, 0, nullptr, 0, &meta));
    EXPECT_NEAR(4500, volume(), 1e-6);
    bool now = false;
    save_users_z_dir(2, &now);
    EXPECT_TRUE(now);
}

TEST_F(UdfPartTest, DatumPlacementAndBadInputInOrder) {
    export_pad(0);
    const zy_tag_t udf = import_at(14);
    const zy_tag_t bottom = tool_bottom(udf, 14);
    const double origin[3] = {0, 0, 10}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t plane_feature = 0, plane = 0;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &plane_feature, &plane));
    const zy_tag_t tool = UDF_ask_tool_body(*zy_ask_feature_of_eid(udf));
    zy_tag_t meta = 5;
    zy_tag_t side = flat_face(body_, 0, 20);
    const int before = UNDO_QV_ask_number_of_marks(2);
    struct Row {
        const char* what;
        int want;
        std::function<int()> call;
    };
    const std::vector<Row> rows_ = {
        {"no target placement", 670051,
         [&] { return ZY_MODL_boolean_udf(udf, NULL_TAG, bottom, nullptr, 0, nullptr, 0, nullptr, 0, &meta); }},
        {"no tool placement", 670051,
         [&] { return ZY_MODL_boolean_udf(udf, top_, NULL_TAG, nullptr, 0, nullptr, 0, nullptr, 0, &meta); }},
        {"not a UDF", 672034,
         [&] { return ZY_MODL_boolean_udf(target_, top_, bottom, nullptr, 0, nullptr, 0, nullptr, 0, &meta); }},
        {"the target placement is an edge", 670269,
         [&] { return ZY_MODL_boolean_udf(udf, edges(body_)[0], bottom, nullptr, 0, nullptr, 0, nullptr, 0, &meta); }},
        {"an absolute plane without a body", 672039,
         [&] { return ZY_MODL_boolean_udf(udf, plane, bottom, nullptr, 0, nullptr, 0, nullptr, 0, &meta); }},
        {"an absolute plane, a body of no kernel body", 875288,
         [&] { return ZY_MODL_boolean_udf_1(udf, plane, bottom, nullptr, 0, nullptr, 0, nullptr, 0, plane, 1, &meta); }},
        {"the tool as the target", 672248,
         [&] { return ZY_MODL_boolean_udf_1(udf, plane, bottom, nullptr, 0, nullptr, 0, nullptr, 0, tool, 1, &meta); }},
        {"the tool placement on the target", 672248,
         [&] { return ZY_MODL_boolean_udf(udf, top_, side, nullptr, 0, nullptr, 0, nullptr, 0, &meta); }},
        {"the tool placement is a body", 670329,
         [&] { return ZY_MODL_boolean_udf(udf, top_, tool, nullptr, 0, nullptr, 0, nullptr, 0, &meta); }},
        {"a trim face on the tool", 672248,
         [&] { zy_tag_t t[1] = {bottom};
               return ZY_MODL_boolean_udf(udf, top_, bottom, nullptr, 1, t, 0, nullptr, 0, &meta); }},
        {"a trim face that is no face", 670352,
         [&] { zy_tag_t t[1] = {body_};
               return ZY_MODL_boolean_udf(udf, top_, bottom, nullptr, 1, t, 0, nullptr, 0, &meta); }},
        {"null trims with a count", ZY_ERR_ARG_6,
         [&] { return ZY_MODL_boolean_udf(udf, top_, bottom, nullptr, 1, nullptr, 0, nullptr, 0, &meta); }},
        {"null out", ZY_ERR_ARG_10,
         [&] { return ZY_MODL_boolean_udf(udf, top_, bottom, nullptr, 0, nullptr, 0, nullptr, 0, nullptr); }},
    };
    bool flag = false;
    save_users_z_dir(1, &flag);
    for (const Row& r : rows_) {
        EXPECT_EQ(r.want, r.call()) << r.what;
        EXPECT_NEAR(4000, volume(), 1e-6) << r.what;
        EXPECT_EQ(before, UNDO_QV_ask_number_of_marks(2)) << r.what;
        bool now = true;
        save_users_z_dir(2, &now);
        EXPECT_FALSE(now) << r.what;  // put back on every path
    }
    // A positioning routine that refuses: its answer, the pad not united,
    // the flag put back.
    static zy_tag_t asked = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_register_rpo_routine([](zy_tag_t f) { asked = f; return 7; }));
    EXPECT_EQ(7, ZY_MODL_boolean_udf_1(udf, plane, bottom, nullptr, 0, nullptr, 0, nullptr, 0, body_, 1, &meta));
    EXPECT_EQ(udf, asked);
    EXPECT_NEAR(4000, volume(), 1e-6);
    ASSERT_EQ(0, ZY_MODL_unregister_rpo_routine());
    // With the target body, the absolute plane places the pad; undone, it goes again.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_MODL_boolean_udf_1(udf, plane, bottom, nullptr, 0, nullptr, 0, nullptr, 0, body_, 1, &meta));
    EXPECT_NEAR(4500, volume(), 1e-6);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(4000, volume(), 1e-6);
    ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_MODL_boolean_udf_1(udf, plane, bottom, nullptr, 0, nullptr, 0, nullptr, 0, body_, 1, &meta));
    EXPECT_NEAR(4500, volume(), 1e-6);
    bool now = true;
    save_users_z_dir(2, &now);
    EXPECT_FALSE(now);
}

// The pad imported at x 12 to 22 overhangs the block (x 0 to 20) by 2; the
// block's side at x = 20 trims it.  Without a region the side holding the
// pad's placement face stays; a region of the pad's far side keeps that
// side when included (which then no longer meets the block: the boolean's
// code) and the other when excluded; a trim that keeps nothing of the tool
// fails with nothing left.
TEST_F(UdfPartTest, TrimFacesCutTheToolBeforeItIsUnited) {
    export_pad(0);
    struct Row {
        const char* what;
        int trim;    // 0 the block's side at x = 20, 1 its bottom
        int region;  // 0 none, 1 the pad's far side, 2 the pad's bottom
        bool included;
        int want;
        double volume;
    };
    const Row rows[] = {
        {"no region: the placement face's side", 0, 0, true, 0, 4000 + 8 * 10 * 5},
        {"the far side included: it no longer meets the block", 0, 1, true, 875146, 4000},
        {"the far side excluded", 0, 1, false, 0, 4000 + 8 * 10 * 5},
        {"a face that does not cut keeps the whole tool", 1, 0, true, 0, 4500},
        {"a cut that keeps nothing", 1, 2, false, 875051, 4000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "row", &mark));
        double orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, point[3] = {12, 5, 14};
        zy_tag_t udf = NULL_TAG, meta = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_import_udf(s(path("part.prt").c_str()), orientation, point, &udf));
        const zy_tag_t tool = UDF_ask_tool_body(*zy_ask_feature_of_eid(udf));
        const zy_tag_t bottom = flat_face(tool, 2, 14);
        zy_tag_t trim[1] = {r.trim == 0 ? flat_face(body_, 0, 20) : flat_face(body_, 2, 0)};
        zy_tag_t region[1] = {r.region == 1 ? flat_face(tool, 0, 22) : bottom};
        ASSERT_NE(NULL_TAG, trim[0]);
        ASSERT_NE(NULL_TAG, region[0]);
        const size_t features = FEAT_ask_features(target_part_).size();
        EXPECT_EQ(r.want, ZY_MODL_boolean_udf(udf, top_, bottom, nullptr, 1, trim, r.region ? 1 : 0, region,
                                              r.included ? 1 : 0, &meta));
        EXPECT_NEAR(r.volume, volume(), 1e-6);
        if (r.want != 0) { EXPECT_EQ(features, FEAT_ask_features(target_part_).size()); }
        if (r.want == 0 && r.trim == 0 && r.region == 0) {
            // The trim follows the block: 18 long, the pad keeps x 12 to 18.
            edit_size(target_, 20, 18);
            EXPECT_NEAR(3600 + 6 * 10 * 5, volume(), 1e-6);
            ASSERT_EQ(0, ZY_PART_save());
        }
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
        ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, nullptr));
        EXPECT_NEAR(4000, volume(), 1e-6);
    }
    // The saved trim reads back and builds the same after a reopen.
    ASSERT_EQ(0, ZY_PART_close_all());
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("target.prt").c_str(), &target_part_, &ls));
    ZY_PART_free_load_status(&ls);
    body_ = FEAT_ask_features(target_part_)[0]->body;
    EXPECT_NEAR(3600 + 6 * 10 * 5, volume(), 1e-6);
}

TEST_F(UdfPartTest, ImportAndExportRefusals) {
    // A part without a body of its own is no UDF.
    char* names[1] = {s("udf_w")};
    char* prompts[1] = {s("Width")};
    EXPECT_EQ(672034, ZY_MODL_export_udf(names, prompts, 1, 0));
    pad_ = block("10", "udf_w=10", "5");
    char* unknown[1] = {s("no_such")};
    EXPECT_EQ(672034, ZY_MODL_export_udf(unknown, prompts, 1, 0));
    EXPECT_EQ(1105004, ZY_MODL_export_udf(nullptr, prompts, 1, 0));
    EXPECT_EQ(1105005, ZY_MODL_export_udf(names, nullptr, 1, 0));
    // A save that fails: its code, rolled back, no mark left.
    const int marks = UNDO_QV_ask_number_of_marks(2);
    HOST_TEST_fail_service("base_save_part", 1020007, 1);
    EXPECT_EQ(1020007, ZY_MODL_export_udf(names, prompts, 1, 0));
    HOST_TEST_clear_faults();
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    UDF_part_definition def;
    EXPECT_FALSE(UDF_ask_part_definition(part_, &def));
    // Imports: no file, a part without a definition, null arguments.
    ASSERT_EQ(0, ZY_PART_new(path("target.prt").c_str(), ZY_PART_METRIC, &target_part_));
    double orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, point[3] = {0, 0, 0};
    zy_tag_t udf = 3;
    EXPECT_EQ(670270, ZY_MODL_import_udf(s(path("none.prt").c_str()), orientation, point, &udf));
    EXPECT_EQ(NULL_TAG, udf);
    EXPECT_EQ(670270, ZY_MODL_import_udf(s(path("part.prt").c_str()), orientation, point, &udf));
    EXPECT_EQ(1105004, ZY_MODL_import_udf(nullptr, orientation, point, &udf));
    EXPECT_EQ(1105005, ZY_MODL_import_udf(s("x.prt"), nullptr, point, &udf));
    EXPECT_EQ(1105007, ZY_MODL_import_udf(s("x.prt"), orientation, point, nullptr));
    EXPECT_TRUE(FEAT_ask_features(target_part_).empty());
    // Parameters: a prompt no parameter has changes nothing; a UDF that is none.
    char* values[1] = {s("3")};
    EXPECT_EQ(672034, ZY_MODL_set_udf_parms(pad_, prompts, values, 1));
    EXPECT_EQ(1105005, ZY_MODL_set_udf_parms(pad_, nullptr, values, 1));
}

}  // namespace zyt_modl_udf_part_test
