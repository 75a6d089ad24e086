// Offset curves in a face: offsets against their analytic places on a
// block's top face and a cylinder's side (each way of measuring), the
// description record's functions as a table, a feature that follows its
// block and its expression with its tags, survives save and reopen and
// undo, fails with its code when its string is deleted, and the codes of
// bad records with nothing left behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/sm/sm.h"
#include "host/so/section.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "zy_curve_feat.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_update.h"
#include "zy_modl_sc.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_curve_ocf_test {

namespace {

constexpr size_t kSlot = ZY_CURVE_OCF_TEXT_SIZE;

// Texts in consecutive slots.
std::vector<char> slots(const std::vector<std::string>& texts) {
    std::vector<char> b(texts.size() * kSlot, '\0');
    for (size_t i = 0; i < texts.size(); ++i) std::memcpy(b.data() + i * kSlot, texts[i].data(), texts[i].size());
    return b;
}

class CurveOcfTest : public FeaturePartTest {
protected:
    // A section of single curves (rule 28).
    zy_tag_t section(const std::vector<zy_tag_t>& curves) {
        ZY_SC_section_data_t d;
        ZY_MODL_initialize_section_data(&d);
        d.num_rules = 1;
        d.rule_types = static_cast<int*>(SM_alloc(sizeof(int)));
        d.rule_types[0] = 28;
        d.rules = static_cast<ZY_SC_input_data_t*>(SM_alloc(sizeof(ZY_SC_input_data_t)));
        ZY_MODL_init_sc_input_data(28, &d.rules[0]);
        auto* tags = static_cast<zy_tag_t*>(SM_alloc(curves.size() * sizeof(zy_tag_t)));
        for (size_t i = 0; i < curves.size(); ++i) tags[i] = curves[i];
        d.rules[0].curve_dumb_input = {static_cast<int>(curves.size()), tags};
        double point[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_section(part_, 1, &d, curves[0], point, dir, 0, &s));
        ZY_MODL_free_section_data(&d);
        return s;
    }
    zy_tag_t segment(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // The face of `body` whose box is flat in `axis` at `at` (any face
    // when axis is -1 and the body has one face that is not flat).
    zy_tag_t face_at(zy_tag_t body, int axis, double at) {
        for (zy_tag_t f : faces(body)) {
            double b[6];
            EXPECT_EQ(0, ZY_MODL_ask_bounding_box(f, b));
            if (std::fabs(b[axis] - at) < 1e-9 && std::fabs(b[axis + 3] - at) < 1e-9) return f;
        }
        ADD_FAILURE() << "no face at " << at;
        return NULL_TAG;
    }
    zy_tag_t side_of_cylinder(zy_tag_t body) {
        for (zy_tag_t f : faces(body)) {
            int type = 0;
            EXPECT_EQ(0, ZY_MODL_ask_face_type(f, &type));
            if (type == ZY_MODL_CYLINDRICAL_FACE) return f;
        }
        ADD_FAILURE() << "no cylindrical face";
        return NULL_TAG;
    }
    // A record of one face and one string.
    void record(ZY_CURVE_ocf_data_t* d, zy_tag_t face, zy_tag_t sec, const std::vector<std::string>& offsets,
                int method = 1, int direction = 1) {
        d->value_1 = 1e-4;
        d->value_2 = 5;
        d->value_3 = 0.01;
        ASSERT_EQ(0, ZY_CURVE_init_ocf_data(d));
        d->option_1 = 1;
        d->option_2 = method;
        ASSERT_EQ(0, ZY_CURVE_add_faces_ocf_data(face, d));
        const std::vector<char> b = slots(offsets);
        ASSERT_EQ(0, ZY_CURVE_add_string_to_ocf_data(sec, direction, static_cast<int>(offsets.size()), b.data(), d));
    }
    // Frees what the record functions allocated in a caller's record.
    static void release(ZY_CURVE_ocf_data_t* d) {
        for (int i = 0; i < d->num_strings; ++i) SM_free(d->strings[i].offsets);
        SM_free(d->strings);
        SM_free(d->face);
        d->strings = nullptr;
        d->face = nullptr;
        d->num_strings = 0;
    }
    std::vector<zy_tag_t> outputs(zy_tag_t feature) {
        int n = 0;
        zy_tag_t* c = nullptr;
        EXPECT_EQ(0, ZY_CURVE_ocf_ask_curves(feature, &n, &c));
        std::vector<zy_tag_t> out(c, c + n);
        ZY_free(c);
        return out;
    }
    // The curve's point at a fraction of its range.
    std::vector<double> at(zy_tag_t curve, double fraction) {
        double range[2], p[3] = {0, 0, 0};
        int periodic = 0;
        EXPECT_EQ(0, ZY_CURVE_ask_parameterization(curve, range, &periodic));
        EXPECT_EQ(0, ZY_CURVE_evaluate_curve(curve, range[0] + (range[1] - range[0]) * fraction, 0, p));
        return {p[0], p[1], p[2]};
    }
    static void expect_point(const std::vector<double>& want, const std::vector<double>& got, double tol,
                             const char* what) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(want[i], got[i], tol) << what << " coordinate " << i;
    }
    zy_tag_t size_named(zy_tag_t feature, double value) {
        int n = 0;
        zy_tag_t* exps = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_exps_of_feature(feature, &n, &exps));
        zy_tag_t found = NULL_TAG;
        for (int i = 0; i < n; ++i) {
            double v = 0;
            EXPECT_EQ(0, ZY_MODL_ask_exp_tag_value(exps[i], &v));
            if (v == value) found = exps[i];
        }
        ZY_free(exps);
        return found;
    }
    void edit_exp_of(zy_tag_t feature, double from, double to) {
        const zy_tag_t e = size_named(feature, from);
        ASSERT_NE(NULL_TAG, e);
        char* text = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_exp_tag_string(e, &text));
        const std::string name = std::string(text).substr(0, std::string(text).find('='));
        ZY_free(text);
        ASSERT_EQ(0, ZY_MODL_edit_exp((name + "=" + std::to_string(to)).c_str()));
        ASSERT_EQ(0, ZY_MODL_update());
    }
};

}  // namespace

// Each way of measuring against its analytic place: on a plane all agree;
// on a cylinder of radius 10 a walk of a quarter turn (5 pi) along the
// surface and its chord (10 sqrt 2) land a quarter turn away, and a move
// of 10 in the tangent plane lands an eighth of a turn away.
TEST_F(CurveOcfTest, OffsetsLandWhereTheGeometrySays) {
    const zy_tag_t block_body = body_of(block("20", "20", "10"));
    const zy_tag_t top = face_at(block_body, 2, 10);
    double origin[3] = {40, 0, 0}, axis[3] = {0, 0, 1};
    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>("30"),
                                         const_cast<char*>("20"), axis, &cyl));
    const zy_tag_t side = side_of_cylinder(body_of(cyl));
    const zy_tag_t on_top = section({segment(2, 5, 10, 18, 5, 10)});
    const zy_tag_t on_side = section({segment(50, 0, 5, 50, 0, 25)});
    const double r2 = std::sqrt(0.5) * 10;
    struct Case {
        const char* what;
        zy_tag_t face, sec;
        int method, direction;
        const char* offset;
        std::vector<double> mid;
    } cases[] = {
        {"plane, chord", top, on_top, 0, 1, "5", {10, 10, 10}},
        {"plane, along", top, on_top, 1, 1, "5", {10, 10, 10}},
        {"plane, tangent", top, on_top, 2, 1, "5", {10, 10, 10}},
        {"plane, other side", top, on_top, 1, -1, "4", {10, 1, 10}},
        {"plane, negative", top, on_top, 1, 1, "-4", {10, 1, 10}},
        // On the side n x t = (1,0,0) x (0,0,1) = (0,-1,0).
        {"cylinder, quarter turn along", side, on_side, 1, 1, "5*pi()", {40, -10, 15}},
        {"cylinder, its chord", side, on_side, 0, 1, "10*sqrt(2)", {40, -10, 15}},
        {"cylinder, tangent", side, on_side, 2, 1, "10", {40 + r2, -r2, 15}},
        {"cylinder, half turn along", side, on_side, 1, -1, "10*pi()", {30, 0, 15}},
    };
    for (const Case& c : cases) {
        ZY_CURVE_ocf_data_t d;
        record(&d, c.face, c.sec, {c.offset}, c.method, c.direction);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_ocf_feature(&d, &f)) << c.what;
        release(&d);
        const std::vector<zy_tag_t> out = outputs(f);
        ASSERT_EQ(1u, out.size()) << c.what;
        expect_point(c.mid, at(out[0], 0.5), 1e-4, c.what);
    }
    // Method 3 goes both ways: a curve to each side.
    ZY_CURVE_ocf_data_t d;
    record(&d, side, on_side, {"5*pi()"}, 3);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_ocf_feature(&d, &f));
    release(&d);
    const std::vector<zy_tag_t> both = outputs(f);
    ASSERT_EQ(2u, both.size());
    expect_point({40, -10, 15}, at(both[0], 0.5), 1e-4, "first side");
    expect_point({40, 10, 15}, at(both[1], 0.5), 1e-4, "second side");
}

// Trimmed to the face an offset past its edge is refused; untrimmed it
// runs on over the surface.  Option 4 runs the offset against its string.
TEST_F(CurveOcfTest, TrimmingAndReversal) {
    const zy_tag_t top = face_at(body_of(block("20", "20", "10")), 2, 10);
    const zy_tag_t sec = section({segment(2, 5, 10, 18, 5, 10)});
    const size_t objects = OM_ask_part_objects(part_).size();
    ZY_CURVE_ocf_data_t d;
    record(&d, top, sec, {"20"});
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(875141, ZY_CURVE_create_ocf_feature(&d, &f));
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    d.option_1 = 0;
    d.option_4 = 1;
    ASSERT_EQ(0, ZY_CURVE_create_ocf_feature(&d, &f));
    release(&d);
    const std::vector<zy_tag_t> out = outputs(f);
    ASSERT_EQ(1u, out.size());
    expect_point({18, 25, 10}, at(out[0], 0), 1e-6, "start");
    expect_point({2, 25, 10}, at(out[0], 1), 1e-6, "end");
}

// The record functions: each call's code and what it leaves in the record.
TEST_F(CurveOcfTest, RecordFunctions) {
    const zy_tag_t top = face_at(body_of(block("20", "20", "10")), 2, 10);
    const zy_tag_t a = section({segment(2, 5, 10, 18, 5, 10)});
    const zy_tag_t b = section({segment(2, 15, 10, 18, 15, 10)});
    const long blocks = HOST_TEST_live_blocks();
    ZY_CURVE_ocf_data_t d;
    d.value_1 = 7;
    d.option_1 = 9;
    ASSERT_EQ(0, ZY_CURVE_init_ocf_data(&d));
    EXPECT_EQ(0, d.option_1);
    EXPECT_EQ(7, d.value_1);  // the values are left as they are
    EXPECT_EQ(0, d.num_strings);
    std::string unterminated(kSlot, '1');
    const std::vector<char> one = slots({"5"}), two = slots({"5", "d_two=3"}), bad = slots({"5+"});
    struct Case {
        const char* what;
        int got;
        int want;
        int strings;
    } cases[] = {
        {"zero face", ZY_CURVE_add_faces_ocf_data(NULL_TAG, &d), 875033, 0},
        {"face", ZY_CURVE_add_faces_ocf_data(top, &d), 0, 0},
        {"face again", ZY_CURVE_add_faces_ocf_data(top, &d), 0, 0},
        {"zero section", ZY_CURVE_add_string_to_ocf_data(NULL_TAG, 1, 1, one.data(), &d), 875033, 0},
        {"side 0", ZY_CURVE_add_string_to_ocf_data(a, 0, 1, one.data(), &d), 875411, 0},
        {"no offsets", ZY_CURVE_add_string_to_ocf_data(a, 1, 1, nullptr, &d), 875033, 0},
        {"bad text", ZY_CURVE_add_string_to_ocf_data(a, 1, 1, bad.data(), &d), 875412, 0},
        {"unterminated", ZY_CURVE_add_string_to_ocf_data(a, 1, 1, unterminated.data(), &d), 875412, 0},
        {"string a", ZY_CURVE_add_string_to_ocf_data(a, 1, 1, one.data(), &d), 0, 1},
        {"string b", ZY_CURVE_add_string_to_ocf_data(b, -1, 2, two.data(), &d), 0, 2},
        {"modify none", ZY_CURVE_modify_offsets_in_string(NULL_TAG, &d, 1, one.data()), 875033, 2},
        {"modify null", ZY_CURVE_modify_offsets_in_string(a, &d, 1, nullptr), 1105007, 2},
        {"modify 0 with texts", ZY_CURVE_modify_offsets_in_string(a, &d, 0, one.data()), 1105006, 2},
        {"modify unknown", ZY_CURVE_modify_offsets_in_string(top, &d, 1, one.data()), 875413, 2},
        {"modify 0 and null", ZY_CURVE_modify_offsets_in_string(a, &d, 0, nullptr), 875413, 2},
        {"modify a", ZY_CURVE_modify_offsets_in_string(a, &d, 2, two.data()), 0, 2},
        {"remove unknown", ZY_CURVE_remove_string_from_ocf_data(top, &d), 875413, 2},
        {"remove a", ZY_CURVE_remove_string_from_ocf_data(a, &d), 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, c.got) << c.what;
    }
    EXPECT_EQ(1, d.num_strings);
    ASSERT_NE(nullptr, d.face);
    EXPECT_EQ(top, *d.face);
    EXPECT_EQ(b, d.strings[0].section);
    EXPECT_EQ(-1, d.strings[0].direction);
    ASSERT_EQ(2, d.strings[0].num_offsets);
    EXPECT_STREQ("d_two=3", d.strings[0].offsets + kSlot);
    EXPECT_EQ(0, ZY_CURVE_remove_string_from_ocf_data(b, &d));
    EXPECT_EQ(0, d.num_strings);
    EXPECT_EQ(875413, ZY_CURVE_remove_string_from_ocf_data(b, &d));
    d.value_1 = d.value_2 = d.value_3 = 1;
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(875085, ZY_CURVE_create_ocf_feature(&d, &f));
    release(&d);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

// The feature follows its block (an edge of the top as its string) and its
// expression with its output's tag, survives save and reopen, undo brings
// the earlier curve back, and a deleted string leaves it failed with its
// code while a later feature is still built.
TEST_F(CurveOcfTest, FeatureFollowsItsInputs) {
    const zy_tag_t blk = block("20", "20", "10");
    const zy_tag_t body = body_of(blk);
    const zy_tag_t top = face_at(body, 2, 10);
    zy_tag_t front = NULL_TAG;  // (0, 0, 10) to (20, 0, 10)
    for (zy_tag_t e : edges(body)) {
        double bx[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(e, bx));
        if (bx[2] > 9.99 && bx[5] > 9.99 && bx[1] < 1e-9 && bx[4] < 1e-9) front = e;
    }
    ASSERT_NE(NULL_TAG, front);
    // n x t = (0,0,1) x (1,0,0) = (0,1,0): into the face.
    ZY_CURVE_ocf_data_t d;
    record(&d, top, section({front}), {"ocf_d=5"});
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_ocf_feature(&d, &f));
    release(&d);
    const std::vector<zy_tag_t> out = outputs(f);
    ASSERT_EQ(1u, out.size());
    expect_point({10, 5, 10}, at(out[0], 0.5), 1e-6, "made");
    edit_exp_of(blk, 10, 12);  // the block's height
    EXPECT_EQ(out, outputs(f));
    expect_point({10, 5, 12}, at(out[0], 0.5), 1e-6, "taller block");
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    ASSERT_EQ(0, ZY_MODL_edit_exp("ocf_d=7"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(out, outputs(f));
    expect_point({10, 7, 12}, at(out[0], 0.5), 1e-6, "expression");
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    expect_point({10, 5, 12}, at(out[0], 0.5), 1e-6, "undone");

    // The record reads back and, edited with a second string, keeps the
    // first string's output.
    ZY_CURVE_ocf_data_t* back = nullptr;
    ASSERT_EQ(0, ZY_CURVE_ask_ocf_data(f, &back));
    ASSERT_NE(nullptr, back);
    ASSERT_EQ(1, back->num_strings);
    EXPECT_EQ(1, back->option_2);
    EXPECT_EQ(top, *back->face);
    EXPECT_STREQ("ocf_d=5", back->strings[0].offsets);
    const zy_tag_t extra = section({segment(2, 18, 12, 18, 18, 12)});
    const std::vector<char> t = slots({"2"});
    ASSERT_EQ(0, ZY_CURVE_add_string_to_ocf_data(extra, -1, 1, t.data(), back));
    ASSERT_EQ(0, ZY_CURVE_edit_ocf_feature(back, f));
    ASSERT_EQ(0, ZY_CURVE_free_ocf_data(&back));
    EXPECT_EQ(nullptr, back);
    const std::vector<zy_tag_t> two = outputs(f);
    ASSERT_EQ(2u, two.size());
    EXPECT_EQ(out[0], two[0]);
    expect_point({10, 16, 12}, at(two[1], 0.5), 1e-6, "second string");

    // Saved and opened again, it still follows its expression.
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<zy_tag_t> features;
    for (FEAT_record* g : FEAT_ask_features(part_))
        if (g->type == "OCF") features.push_back(g->Tag());
    ASSERT_EQ(1u, features.size());
    const zy_tag_t g = features[0];
    ASSERT_EQ(0, ZY_MODL_edit_exp("ocf_d=3"));
    ASSERT_EQ(0, ZY_MODL_update());
    const std::vector<zy_tag_t> again = outputs(g);
    ASSERT_EQ(2u, again.size());
    expect_point({10, 3, 12}, at(again[0], 0.5), 1e-6, "reopened");

    // Its second string's line deleted: failed with its code; a later
    // feature of the same face still builds.
    ZY_CURVE_ocf_data_t* rec = nullptr;
    ASSERT_EQ(0, ZY_CURVE_ask_ocf_data(g, &rec));
    const zy_tag_t later_section = rec->strings[0].section;
    ZY_CURVE_ocf_data_t l;
    record(&l, *rec->face, later_section, {"1"});
    zy_tag_t later = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_ocf_feature(&l, &later));
    release(&l);
    const std::vector<tag_t> members = SC_section_ask_curves(rec->strings[1].section);
    ZY_CURVE_free_ocf_data(&rec);
    ASSERT_EQ(1u, members.size());
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_CONTINUE));
    ASSERT_EQ(0, ZY_OBJ_delete_object(members[0]));
    EXPECT_NE(0, ZY_MODL_update());
    EXPECT_EQ(TRX::feature_failed, CM_ask_object_of_eid(g)->status);
    EXPECT_EQ(671256, CM_ask_object_of_eid(g)->status_code);
    EXPECT_EQ(TRX::feature_built, CM_ask_object_of_eid(later)->status);
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_RAISE));
}

// Bad records and tags: each its code, no feature, no curve, no mark, no
// block left.
TEST_F(CurveOcfTest, BadInputGetsItsCodeAndLeavesNothing) {
    const zy_tag_t top = face_at(body_of(block("20", "20", "10")), 2, 10);
    const zy_tag_t line = segment(2, 5, 10, 18, 5, 10);
    const zy_tag_t sec = section({line});
    ZY_CURVE_ocf_data_t good;
    record(&good, top, sec, {"5"});
    const long blocks = HOST_TEST_live_blocks();
    const size_t objects = OM_ask_part_objects(part_).size();
    zy_tag_t no_face = NULL_TAG;
    ZY_CURVE_ocf_string_t plain_line = good.strings[0];
    plain_line.section = line;
    ZY_CURVE_ocf_string_t side_two = good.strings[0];
    side_two.direction = 2;
    std::string unterminated(kSlot, '1');
    ZY_CURVE_ocf_string_t long_text = good.strings[0];
    long_text.offsets = unterminated.data();
    struct Case {
        const char* what;
        void (*change)(ZY_CURVE_ocf_data_t*, void*);
        void* arg;
        int want;
    } cases[] = {
        {"method 4", [](ZY_CURVE_ocf_data_t* d, void*) { d->option_2 = 4; }, nullptr, 875406},
        {"join 2", [](ZY_CURVE_ocf_data_t* d, void*) { d->option_3 = 2; }, nullptr, 875407},
        {"trim 2", [](ZY_CURVE_ocf_data_t* d, void*) { d->option_1 = 2; }, nullptr, 875409},
        {"reverse -1", [](ZY_CURVE_ocf_data_t* d, void*) { d->option_4 = -1; }, nullptr, 875409},
        {"value_2 0", [](ZY_CURVE_ocf_data_t* d, void*) { d->value_2 = 0; }, nullptr, 875036},
        {"value_3 nan", [](ZY_CURVE_ocf_data_t* d, void*) { d->value_3 = NAN; }, nullptr, 875036},
        {"no face", [](ZY_CURVE_ocf_data_t* d, void*) { d->face = nullptr; }, nullptr, 875410},
        {"zero face", [](ZY_CURVE_ocf_data_t* d, void* a) { d->face = static_cast<zy_tag_t*>(a); }, &no_face, 875410},
        {"no strings", [](ZY_CURVE_ocf_data_t* d, void*) { d->num_strings = 0; }, nullptr, 875085},
        {"side 2", [](ZY_CURVE_ocf_data_t* d, void* a) { d->strings = static_cast<ZY_CURVE_ocf_string_t*>(a); },
         &side_two, 875411},
        {"no section", [](ZY_CURVE_ocf_data_t* d, void* a) { d->strings = static_cast<ZY_CURVE_ocf_string_t*>(a); },
         &plain_line, 875084},
        {"unterminated", [](ZY_CURVE_ocf_data_t* d, void* a) { d->strings = static_cast<ZY_CURVE_ocf_string_t*>(a); },
         &long_text, 875412},
    };
    for (const Case& c : cases) {
        ZY_CURVE_ocf_data_t d = good;
        c.change(&d, c.arg);
        zy_tag_t f = 99;
        EXPECT_EQ(c.want, ZY_CURVE_create_ocf_feature(&d, &f)) << c.what;
        EXPECT_EQ(NULL_TAG, f) << c.what;
        EXPECT_EQ(objects, OM_ask_part_objects(part_).size()) << c.what;
    }
    // Edits and inquiries of a tag that is no offset-in-face feature.
    const zy_tag_t blk = FEAT_ask_features(part_)[0]->Tag();
    EXPECT_EQ(875027, ZY_CURVE_edit_ocf_feature(&good, line));
    EXPECT_EQ(875033, ZY_CURVE_edit_ocf_feature(&good, blk));
    ZY_CURVE_ocf_data_t* back = nullptr;
    EXPECT_EQ(875004, ZY_CURVE_ask_ocf_data(blk, &back));
    EXPECT_EQ(nullptr, back);
    int n = 0;
    zy_tag_t* curves = nullptr;
    EXPECT_EQ(875033, ZY_CURVE_ocf_ask_curves(blk, &n, &curves));
    double p[3], dir[3];
    EXPECT_EQ(875410, ZY_CURVE_ocf_offset_pt_direction(sec, NULL_TAG, p, dir));
    EXPECT_EQ(875033, ZY_CURVE_ocf_offset_pt_direction(NULL_TAG, top, p, dir));
    EXPECT_EQ(875033, ZY_CURVE_ocf_offset_pt_direction(line, top, p, dir));
    EXPECT_EQ(875410, ZY_CURVE_ocf_offset_pt_direction(sec, line, p, dir));
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    EXPECT_TRUE(UNDO_ask_marks().empty());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    // The reference: the start of the line on the face, square to it.
    ASSERT_EQ(0, ZY_CURVE_ocf_offset_pt_direction(sec, top, p, dir));
    expect_point({2, 5, 10}, {p[0], p[1], p[2]}, 1e-9, "point");
    expect_point({0, 1, 0}, {dir[0], dir[1], dir[2]}, 1e-9, "direction");
    release(&good);
}

}  // namespace zyt_curve_ocf_test
