// Sketch preferences through the interface: the part's defaults, a round
// trip, a mask of zeros, clamps and codes, a sketch's own dimension text
// re-texting its dimensions, undo, and save and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/exp/exp.h"
#include "host/sketch/sketch.h"
#include "sketch_fixture.h"
#include "zy_part.h"
#include "zy_sket.h"
#include "zy_undo.h"

namespace zyt_sketch_prefs_test {

namespace {

struct Prefs {
    double snap = 0;
    char prefixes[6][ZY_SKET_PREFIX_SIZE] = {};
    double height = 0;
    int places = -1, label = -1;
};

class SketchPrefsTest : public SketchPartTest {
protected:
    static Prefs ask(zy_tag_t sketch = NULL_TAG) {
        Prefs p;
        EXPECT_EQ(0, ZY_SKET_ask_preferences(sketch, &p.snap, p.prefixes[0], p.prefixes[1], p.prefixes[2], p.prefixes[3],
                                             p.prefixes[4], p.prefixes[5], &p.height, &p.places, &p.label));
        return p;
    }
    static int set(zy_tag_t sketch, const std::vector<int>& mask, double snap, const std::vector<const char*>& prefixes,
                   double height, int places, int label) {
        return ZY_SKET_set_preferences(sketch, mask.data(), snap, prefixes[0], prefixes[1], prefixes[2], prefixes[3],
                                       prefixes[4], prefixes[5], height, places, label);
    }
    static std::string text_of(zy_tag_t dimension) {
        const auto* a = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(dimension));
        return a && !a->texts.empty() ? a->texts[0] : std::string();
    }
};

const std::vector<const char*> kPrefixes = {"SK", "V", "L", "A", "C", "S"};
const std::vector<int> kAll(10, 1);

TEST_F(SketchPrefsTest, DefaultsRoundTripAndAMaskOfZerosChangesNothing) {
    const Prefs d = ask();
    EXPECT_DOUBLE_EQ(3, d.snap);
    const char* want[6] = {"SKETCH_", "Vertex", "Line", "Arc", "Conic", "Spline"};
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(want[i], d.prefixes[i]);
    EXPECT_DOUBLE_EQ(3.5, d.height);
    EXPECT_EQ(2, d.places);
    EXPECT_EQ(1, d.label);
    ASSERT_EQ(0, ZY_PART_clear_modified(part_));
    ASSERT_EQ(0, set(NULL_TAG, std::vector<int>(10, 0), 45, kPrefixes, 9, 7, 3));
    EXPECT_EQ(0, ZY_PART_is_modified(part_));
    ASSERT_EQ(0, set(NULL_TAG, kAll, 15, kPrefixes, 5, 4, 2));
    EXPECT_NE(0, ZY_PART_is_modified(part_));
    Prefs p = ask();
    EXPECT_DOUBLE_EQ(15, p.snap);
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(kPrefixes[i], p.prefixes[i]);
    EXPECT_DOUBLE_EQ(5, p.height);
    EXPECT_EQ(4, p.places);
    EXPECT_EQ(2, p.label);
    // Kept with the part.
    ASSERT_NE(NULL_TAG, reopen());
    p = ask();
    EXPECT_DOUBLE_EQ(15, p.snap);
    EXPECT_STREQ("SK", p.prefixes[0]);
    EXPECT_EQ(2, p.label);
}

// Clamps and codes: each row written alone; a refusal leaves what came
// before it written and nothing after.
TEST_F(SketchPrefsTest, ClampsAndCodes) {
    std::string long_prefix(ZY_SKET_PREFIX_SIZE, 'x');
    struct Row {
        const char* what;
        int item;  // the mask entry set (prefixes: the fourth to ninth argument)
        double snap, height;
        const char* prefix;
        int places, label;
        int code;
        double want_snap, want_height;
        int want_places, want_label;
    };
    const std::vector<Row> rows = {
        {"places above 9", 8, 0, 0, "P", 15, 0, 0, 3, 3.5, 9, 1},
        {"places below 0", 8, 0, 0, "P", -4, 0, 0, 3, 3.5, 0, 1},
        {"label 4", 9, 0, 0, "P", 0, 4, 875114, 3, 3.5, 2, 1},
        {"label 0", 9, 0, 0, "P", 0, 0, 875114, 3, 3.5, 2, 1},
        {"height 0 is not written", 7, 0, 0, "P", 0, 0, 0, 3, 3.5, 2, 1},
        {"snap not finite is not written", 0, std::nan(""), 0, "P", 0, 0, 0, 3, 3.5, 2, 1},
        {"a prefix too long", 3, 0, 0, long_prefix.c_str(), 0, 0, 1105014, 3, 3.5, 2, 1},
        {"a prefix with a blank", 1, 0, 0, "A B", 0, 0, 1105007, 3, 3.5, 2, 1},
        {"a null prefix", 2, 0, 0, nullptr, 0, 0, 1105013, 3, 3.5, 2, 1},
    };
    for (const Row& r : rows) {
        std::vector<int> mask(10, 0);
        mask[r.item] = 1;
        const std::vector<const char*> prefixes(6, r.prefix);
        EXPECT_EQ(r.code, set(NULL_TAG, mask, r.snap, prefixes, r.height, r.places, r.label)) << r.what;
        const Prefs p = ask();
        EXPECT_DOUBLE_EQ(r.want_snap, p.snap) << r.what;
        EXPECT_DOUBLE_EQ(r.want_height, p.height) << r.what;
        EXPECT_EQ(r.want_places, p.places) << r.what;
        EXPECT_EQ(r.want_label, p.label) << r.what;
        for (int i = 0; i < 6; ++i) EXPECT_NE(std::string("A B"), p.prefixes[i]) << r.what;
        // Back to the defaults' places for the next row.
        std::vector<int> places(10, 0);
        places[8] = 1;
        ASSERT_EQ(0, set(NULL_TAG, places, 0, kPrefixes, 0, 2, 0));
    }
    // A label kind refused after the items before it were written.
    EXPECT_EQ(875114, set(NULL_TAG, kAll, 30, kPrefixes, 6, 5, 9));
    const Prefs p = ask();
    EXPECT_DOUBLE_EQ(30, p.snap);
    EXPECT_EQ(5, p.places);
    EXPECT_EQ(1, p.label);
    // The sketch checks.
    zy_tag_t legacy = NULL_TAG;
    Prefs q;
    EXPECT_EQ(1105004, ZY_SKET_ask_preferences(FeaturePartTest::line(0), &q.snap, q.prefixes[0], q.prefixes[1], q.prefixes[2],
                                               q.prefixes[3], q.prefixes[4], q.prefixes[5], &q.height, &q.places, &q.label));
    (void)legacy;
    EXPECT_EQ(1105005, ZY_SKET_set_preferences(NULL_TAG, nullptr, 0, "a", "a", "a", "a", "a", "a", 1, 1, 1));
    EXPECT_EQ(1105005, ZY_SKET_ask_preferences(NULL_TAG, nullptr, q.prefixes[0], q.prefixes[1], q.prefixes[2],
                                               q.prefixes[3], q.prefixes[4], q.prefixes[5], &q.height, &q.places, &q.label));
}

// A sketch's own decimal places and label kind re-text its dimensions at
// once; undo gives the text back.
TEST_F(SketchPrefsTest, ASketchsDimensionTextFollowsItsOwnSettings) {
    const zy_tag_t s = xy_sketch();
    const zy_tag_t l = SketchPartTest::line(s, 0, 0, 12.5, 0);
    const ZY_SKET_dim_object_t a{l, 1, 0}, b{l, 1, 1};
    const double origin[3] = {0, -4, 0};
    zy_tag_t d = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_dimension(s, ZY_SKET_horizontal_dim, &a, &b, origin, &d));
    EXPECT_EQ("12.50", text_of(d));
    int mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    std::vector<int> mask(10, 0);
    mask[8] = mask[9] = 1;
    ASSERT_EQ(0, set(s, mask, 0, kPrefixes, 0, 3, 3));
    const std::string name = EXP::of_tag(SKET_ask_exp_of_dim(d))->name;
    EXPECT_EQ(name + "=12.500", text_of(d));
    const Prefs own = ask(s);
    EXPECT_EQ(3, own.places);
    EXPECT_EQ(3, own.label);
    EXPECT_EQ(2, ask().places);  // the part's stay
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "before"));
    EXPECT_EQ("12.50", text_of(d));
    EXPECT_EQ(2, ask(s).places);
}

}  // namespace

}  // namespace zyt_sketch_prefs_test
