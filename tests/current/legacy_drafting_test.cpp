// The numbered drafting routines: text packing (zy0556, zy0553),
// preferences (zy5520 to zy5551, zy5523, zy5524), dimensions (zq5530 to
// zy5534) against the drafting module's, notes, labels and symbols against
// the module's creators, text edits and reads, the attached objects and the
// box of an annotation.  Runs against every level's library; character
// arguments are blank-padded variables with guard bytes and hidden lengths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fixed_text.h"
#include "host/annot/annot.h"
#include "host/annot/annot_assoc.h"
#include "host/annot/annot_dimension.h"
#include "host/legacy/text_pack.h"
#include "host/session/session.h"
#include "host/testing.h"
#include "legacy_routines.h"
#include "part_fixture.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_draw.h"
#include "zy_drf.h"
#include "zy_drf_aid.h"
#include "zy_drf_hatch.h"
#include "zy_drf_prefs.h"
#include "zy_legacy_drf.h"
#include "zy_modl.h"
#include "zy_obj.h"

namespace zyt_legacy_drafting_test {

using zytest::Fixed;

// Lines of one declared length, blank-padded, in one block with guards.
struct FixedLines {
    static constexpr int kGuard = 8;
    std::vector<char> bytes;
    int width;
    int count;
    FixedLines(const std::vector<std::string>& lines, int w)
        : bytes(lines.size() * static_cast<size_t>(w) + 2 * kGuard, '@'), width(w), count(static_cast<int>(lines.size())) {
        std::memset(data(), ' ', lines.size() * static_cast<size_t>(w));
        for (size_t i = 0; i < lines.size(); ++i)
            std::memcpy(data() + i * static_cast<size_t>(w), lines[i].data(), std::min<size_t>(lines[i].size(), w));
    }
    char* data() { return bytes.data() + kGuard; }
    bool guards_intact() const {
        for (int i = 0; i < kGuard; ++i)
            if (bytes[static_cast<size_t>(i)] != '@' || bytes[bytes.size() - 1 - static_cast<size_t>(i)] != '@') return false;
        return true;
    }
};

const TRX::ANNOT::Annotation* annotation(zy_tag_t t) { return OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(t)); }

int subtype_of(zy_tag_t t) {
    const auto* a = annotation(t);
    return a ? a->subtype : -1;
}


class LegacyDraftingTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        DIM_ask_state_words()[0] = DIM_ask_state_words()[1] = DIM_ask_state_words()[2] = 0;
    }
    zy_tag_t seg(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t arc(double r) {
        zy_tag_t m = NULL_TAG;
        const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(id, &m));
        ZY_CURVE_arc_t a = {m, 0, 2, {0, 0, 0}, r};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    // The dimension text settings of the work part.
    void dimension_text(int setting, int arrangement) {
        ANN_settings s = ANN_ask_settings(part_);
        s.dim_text = setting;
        s.appended_text = arrangement;
        ANN_set_settings(part_, s);
    }
    // zy5530 between two objects; texts blank.
    zy_tag_t linear(int kind, zy_tag_t o1, int t1, int p1, zy_tag_t o2, int t2, int p2,
                    const std::string& main = "", const std::vector<std::string>& appended = {}) {
        Fixed text(main, 40);
        FixedLines lines(appended.empty() ? std::vector<std::string>{""} : appended, 30);
        const int n = static_cast<int>(appended.size());
        zy_tag_t d = 99;
        ZY_LEGACY_ROUTINE(zy5530)(&kind, &o1, &t1, &p1, &o2, &t2, &p2, text.data(), &n, lines.data(), origin_, &d,
                                  text.length, lines.width);
        EXPECT_TRUE(text.guards_intact() && lines.guards_intact());
        return d;
    }
    size_t annotations_in_part() const {
        size_t n = 0;
        for (int type : {ANN_drafting_type, ANN_dimension_type}) {
            zy_tag_t o = NULL_TAG;
            while (ZY_OBJ_cycle_objs_in_part(part_, type, &o) == 0 && o != NULL_TAG) ++n;
        }
        return n;
    }
    double origin_[3] = {10, 60, 0};
};

// --- Packing ------------------------------------------------------------------------------------

TEST_F(LegacyDraftingTest, ThreeLinesPackAsTheHostPacksThem) {
    const auto zy0556 = ZY_LEGACY_ROUTINE(zy0556);
    ASSERT_NE(nullptr, zy0556);
    FixedLines lines({"FIRST", "", "THE THIRD LINE"}, 20);
    int mode = 0, n = 3, count = 0;
    std::vector<int> packed(200, 0x5a5a5a5a);
    zy0556(&mode, &n, lines.data(), &count, packed.data(), lines.width);
    EXPECT_TRUE(lines.guards_intact());
    // Each line's length word (its end mark counted), then its words.
    ASSERT_EQ(3 + 2 + 1 + 4, count);
    EXPECT_EQ(6, packed[0]);
    EXPECT_EQ(1, packed[3]);
    EXPECT_EQ(15, packed[5]);
    EXPECT_EQ(0x5a5a5a5a, packed[static_cast<size_t>(count)]) << "nothing written past the count";
    std::vector<int32_t> host(200, 0);
    int host_count = 0;
    ASSERT_EQ(0, TEXT_PACK_lines(0, {"FIRST", "", "THE THIRD LINE"}, 200, &host_count, host.data()));
    ASSERT_EQ(host_count, count);
    EXPECT_TRUE(std::equal(host.begin(), host.begin() + count, packed.begin()));
    EXPECT_EQ((std::vector<std::string>{"FIRST", "", "THE THIRD LINE"}), TEXT_PACK_unpack(host.data(), count));
    // No lines: -1.
    n = 0;
    zy0556(&mode, &n, lines.data(), &count, packed.data(), lines.width);
    EXPECT_EQ(-1, count);
}

TEST_F(LegacyDraftingTest, APlusCodeLineTakesTheWholeTextPathOnlyInMode1) {
    const auto zy0556 = ZY_LEGACY_ROUTINE(zy0556);
    FixedLines lines({"0.1<+>", "A"}, 12);
    int n = 2, count = 0;
    std::vector<int> packed(50, 0);
    struct Row {
        int mode;
        int state[3];
    } rows[] = {{0, {0, 0, 0}}, {1, {25, 4, 17}}};
    for (const Row& r : rows) {
        int mode = r.mode;
        DIM_ask_state_words()[0] = DIM_ask_state_words()[1] = DIM_ask_state_words()[2] = 0;
        zy0556(&mode, &n, lines.data(), &count, packed.data(), lines.width);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(r.state[k], DIM_ask_state_words()[k]) << r.mode << " " << k;
        EXPECT_EQ((std::vector<std::string>{"0.1<+>", "A"}), TEXT_PACK_unpack(packed.data(), count));
    }
    // Control codes without the plus code: 25, 1, 1.
    FixedLines plain({"<&70>X"}, 8);
    int mode = 1;
    n = 1;
    zy0556(&mode, &n, plain.data(), &count, packed.data(), plain.width);
    EXPECT_EQ(25, DIM_ask_state_words()[0]);
    EXPECT_EQ(1, DIM_ask_state_words()[1]);
    DIM_ask_state_words()[0] = DIM_ask_state_words()[1] = DIM_ask_state_words()[2] = 0;
}

TEST_F(LegacyDraftingTest, DimensionTextSplitsByTheSettings) {
    const auto zy0553 = ZY_LEGACY_ROUTINE(zy0553);
    ASSERT_NE(nullptr, zy0553);
    Fixed main("MAIN", 10);
    FixedLines app({"L1", "L2", "L3"}, 6);
    struct Row {
        int setting, arrangement;
        std::vector<std::string> main, first, more;
    } rows[] = {
        {3, 1, {"MAIN"}, {}, {}},
        {4, 5, {"MAIN"}, {"L1"}, {"L2", "L3"}},
        {4, 1, {"MAIN"}, {"L1", "L2", "L3"}, {}},
        {2, 5, {}, {"L1"}, {"L2", "L3"}},
        {1, 5, {}, {}, {}},
    };
    for (const Row& r : rows) {
        dimension_text(r.setting, r.arrangement);
        std::vector<int> a(70, 7), b(310, 7), c(310, 7);
        int n = 3;
        zy0553(main.data(), &n, app.data(), a.data(), b.data(), c.data(), main.length, app.width);
        EXPECT_EQ(r.main, TEXT_PACK_unpack(a.data() + 1, a[0])) << r.setting << r.arrangement;
        EXPECT_EQ(r.first, TEXT_PACK_unpack(b.data() + 1, b[0])) << r.setting << r.arrangement;
        EXPECT_EQ(r.more, TEXT_PACK_unpack(c.data() + 1, c[0])) << r.setting << r.arrangement;
    }
}

// --- Preferences --------------------------------------------------------------------------------

TEST_F(LegacyDraftingTest, PartPreferencesRoundTripAndTheFixedFormTakesSixCharacters) {
    int ints[100];
    double reals[70];
    char t1[28] = "", t2[28] = "";
    ASSERT_EQ(0, zq5520(ints, reals, t1, t2));
    ints[ANN_SLOT_decimal_places] = 4;
    ASSERT_EQ(0, zq5521(ints, reals, const_cast<char*>("DIA"), const_cast<char*>("RAD")));
    int back[100];
    double rback[70];
    ASSERT_EQ(0, zq5520(back, rback, t1, t2));
    EXPECT_EQ(4, back[ANN_SLOT_decimal_places]);
    EXPECT_STREQ("DIA", t1);
    Fixed in1("ABCDEFGHIJ", 12), in2("XY", 4);
    ZY_LEGACY_ROUTINE(zy5521)(back, rback, in1.data(), in2.data(), in1.length, in2.length);
    Fixed out1(10), out2(10);
    ZY_LEGACY_ROUTINE(zy5520)(ints, reals, out1.data(), out2.data(), out1.length, out2.length);
    EXPECT_EQ("ABCDEF    ", out1.text());
    EXPECT_EQ("XY        ", out2.text());
    EXPECT_TRUE(out1.guards_intact() && out2.guards_intact());
}

TEST_F(LegacyDraftingTest, ObjectPreferencesPassSixLettersAndTheEndMark) {
    zy_tag_t l = seg(0, 0, 30, 40);
    const zy_tag_t d = linear(3, l, 1, 1, l, 1, 2);
    ASSERT_NE(NULL_TAG, d);
    int ints[100];
    double reals[70];
    char t1[28], t2[28];
    zq5550(d, ints, reals, t1, t2);
    struct Row {
        int slot17;
        const char* expect;
    } rows[] = {{3, "ABCDEF\x03"}, {1, ""}};
    for (const Row& r : rows) {
        ints[17] = r.slot17;
        ints[18] = 1;
        EXPECT_EQ(1, zq5551(d, ints, reals, "ABCDEFGH", "ZZZ")) << r.slot17;
        int back[100];
        double rback[70];
        char b1[28] = "?", b2[28] = "?";
        zq5550(d, back, rback, b1, b2);
        EXPECT_STREQ(r.expect, b1) << r.slot17;
        EXPECT_STREQ("", b2);
    }
    // A text longer than the routine takes: its position code, nothing set.
    ints[17] = 3;
    const std::string long_text(ZY_LEGACY_DRF_PREF_TEXT_MAX + 1, 'Q');
    EXPECT_EQ(1105007, zq5551(d, ints, reals, long_text.c_str(), ""));
    // Not a drafting object: 2.
    EXPECT_EQ(2, zq5551(l, ints, reals, "A", "B"));
    int status = -1;
    Fixed f1("LMNOPQRS", 8), f2("", 2);
    ZY_LEGACY_ROUTINE(zy5551)(&d, ints, reals, f1.data(), f2.data(), &status, f1.length, f2.length);
    EXPECT_EQ(1, status);
    char b1[28] = "";
    zq5550(d, ints, reals, b1, t2);
    EXPECT_STREQ("LMNOPQ\x03", b1);
}

TEST_F(LegacyDraftingTest, SwitchesAndAngleRoundTrip) {
    const int flags[6] = {1, 2, 1, 2, 1, 0};
    const double angle = 30;
    ZY_LEGACY_ROUTINE(zy5524)(flags, &angle);
    int back[6] = {};
    double a = 0;
    ZY_LEGACY_ROUTINE(zy5523)(back, &a);
    const int expect[6] = {1, 2, 1, 2, 1, 2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(expect[i], back[i]) << i;
    EXPECT_EQ(29.999999999999993, a);
    EXPECT_EQ(2 | 16 | 64, reinterpret_cast<unsigned char*>(acom)[4948]);
}

TEST_F(LegacyDraftingTest, RedisplayAndParameterReadsTakeDraftingObjectsOnly) {
    zy_tag_t l = seg(0, 0, 30, 40);
    const zy_tag_t d = linear(3, l, 1, 1, l, 1, 2);
    int status = -1;
    ZY_LEGACY_ROUTINE(zy5522)(&d, &status);
    EXPECT_EQ(0, status);
    ZY_LEGACY_ROUTINE(zy5522)(&l, &status);
    EXPECT_EQ(1, status);
    int i1 = -1, i2 = -1, i3 = -1;
    double r[6] = {-1, -1, -1, -1, -1, -1};
    ZY_LEGACY_ROUTINE(zy5506)(&d, &i1, &i2, &r[0], &r[1], &r[2], &i3, &r[3], &r[4], &r[5]);
    const auto* a = annotation(d);
    EXPECT_EQ(a->int_params.size() > 2 ? a->int_params[2] : 0, i1);
    EXPECT_EQ(a->int_params.size() > 0 ? a->int_params[0] : 0, i2);
    EXPECT_EQ(a->real_params.size() > 1 ? a->real_params[1] : 0.0, r[0 + 1]);
}

// --- Dimensions ---------------------------------------------------------------------------------

TEST_F(LegacyDraftingTest, KindsMakeTheirSubtypesAndOutOfRangeKindsMakeNothing) {
    zy_tag_t a = seg(0, 0, 30, 0), b = seg(0, 10, 30, 40), c = arc(5), c2 = arc(8);
    struct Row {
        int kind;
        int subtype;  // -1: nothing made
    } linear_rows[] = {{0, -1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, -1}};
    for (const Row& r : linear_rows) {
        const size_t before = annotations_in_part();
        const zy_tag_t d = linear(r.kind, a, 1, 1, b, 1, 2);
        EXPECT_EQ(r.subtype, d == NULL_TAG ? -1 : subtype_of(d)) << r.kind;
        if (d == NULL_TAG) { EXPECT_EQ(before, annotations_in_part()) << r.kind; }
    }
    Fixed text("", 8);
    FixedLines none({""}, 8);
    const int zero = 0;
    const auto zy5532 = ZY_LEGACY_ROUTINE(zy5532);
    const auto zy5533 = ZY_LEGACY_ROUTINE(zy5533);
    Row angular_rows[] = {{0, -1}, {1, 6}, {2, 7}, {3, -1}};
    for (const Row& r : angular_rows) {
        zy_tag_t d = 99;
        const int one = 1, two = 2;
        zy5532(&r.kind, &a, &one, &b, &two, text.data(), &zero, none.data(), origin_, &d, text.length, none.width);
        EXPECT_EQ(r.subtype, d == NULL_TAG ? -1 : subtype_of(d)) << "angular " << r.kind;
    }
    Row circular_rows[] = {{0, -1}, {1, 8}, {2, 9}, {3, 10}, {4, 11}, {5, -1}};
    for (const Row& r : circular_rows) {
        zy_tag_t d = 99;
        zy5533(&r.kind, &c, text.data(), &zero, none.data(), origin_, &d, text.length, none.width);
        EXPECT_EQ(r.subtype, d == NULL_TAG ? -1 : subtype_of(d)) << "circular " << r.kind;
    }
    zy_tag_t d = 99;
    ZY_LEGACY_ROUTINE(zy5534)(&c, &c2, text.data(), &zero, none.data(), origin_, &d, text.length, none.width);
    EXPECT_EQ(12, subtype_of(d));
    d = 99;
    ZY_LEGACY_ROUTINE(zy5534)(&a, &c2, text.data(), &zero, none.data(), origin_, &d, text.length, none.width);
    EXPECT_EQ(NULL_TAG, d) << "a line is no circle";
    const int v1 = 1, v2 = 2;
    zy_tag_t p = NULL_TAG;
    double xyz[3] = {5, 20, 0};
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &p));
    ZY_LEGACY_ROUTINE(zy5531)(&a, &p, &v1, &v2, text.data(), &zero, none.data(), origin_, &d, text.length, none.width);
    EXPECT_EQ(5, subtype_of(d));
    EXPECT_NEAR(20, DIM_ask_value(d), 1e-9);
}

TEST_F(LegacyDraftingTest, AssociationTypesAndParametersMapToTheHost) {
    zy_tag_t l = seg(0, 0, 30, 40), c = arc(5), far = seg(50, 0, 80, 0);
    struct Row {
        int type, parm;
        bool on_arc;
        int host_type, host_modifier;  // host_type 0: nothing made
    } rows[] = {
        {1, 1, false, ANN_ASSOC_end_point, 0},   {1, 2, false, ANN_ASSOC_end_point, 100},
        {1, 7, true, ANN_ASSOC_end_point, 100},  {2, 0, false, 0, 0},
        {2, 0, true, ANN_ASSOC_arc_centre, 0},   {3, 150, true, ANN_ASSOC_arc_point, 100},
        {3, -20, true, ANN_ASSOC_arc_point, 0},  {3, 50, false, 0, 0},
        {4, 1, false, 0, 0},                     {0, 1, false, 0, 0},
    };
    for (const Row& r : rows) {
        const zy_tag_t object = r.on_arc ? c : l;
        const zy_tag_t d = linear(3, object, r.type, r.parm, far, 1, 2);
        if (r.host_type == 0) {
            EXPECT_EQ(NULL_TAG, d) << r.type << " " << r.parm;
            continue;
        }
        ASSERT_NE(NULL_TAG, d) << r.type << " " << r.parm;
        const auto* a = annotation(d);
        ASSERT_FALSE(a->associations.empty());
        EXPECT_EQ(r.host_type, a->associations[0].data.type) << r.type << " " << r.parm;
        EXPECT_EQ(r.host_modifier, a->associations[0].data.modifier) << r.type << " " << r.parm;
    }
}

TEST_F(LegacyDraftingTest, ALegacyDimensionMeasuresAsTheModuleAndFollowsAMovedLine) {
    zy_tag_t l1 = seg(0, 0, 30, 40), l2 = seg(50, 0, 80, 0);
    const zy_tag_t legacy = linear(3, l1, 1, 1, l2, 1, 2);
    ASSERT_NE(NULL_TAG, legacy);
    ZY_DRF_object_s a, b;
    ZY_DRF_init_object_structure(&a);
    ZY_DRF_init_object_structure(&b);
    a.object_tag = l1;
    b.object_tag = l2;
    b.assoc_modifier = ZY_DRF_LAST_END_POINT;
    ZY_DRF_dim_text_s text{const_cast<char*>(""), 0, nullptr};
    zy_tag_t modern = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_parallel_dim(&a, &b, &text, origin_, &modern));
    EXPECT_EQ(DIM_ask_value(modern), DIM_ask_value(legacy));
    EXPECT_NEAR(80, DIM_ask_value(legacy), 1e-9);
    EXPECT_EQ(annotation(modern)->texts, annotation(legacy)->texts);
    ZY_CURVE_line_t moved = {{0, 0, 0}, {30, 40, 0}};
    moved.start_point[0] = 20;
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l1, &moved));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(60, DIM_ask_value(legacy), 1e-9);
    EXPECT_EQ(DIM_ask_value(modern), DIM_ask_value(legacy));
}

TEST_F(LegacyDraftingTest, AHostFailureStopsAtTheEdgeWithNothingMade) {
    zy_tag_t l = seg(0, 0, 30, 40);
    const long blocks = HOST_TEST_live_blocks();
    const size_t before = annotations_in_part();
    HOST_TEST_capture_log(1);
    HOST_TEST_fail_service("ParallelDimensionFactory", 1175001);
    zy_tag_t d = 99;
    EXPECT_NO_THROW(d = linear(3, l, 1, 1, l, 1, 2));
    HOST_TEST_clear_faults();
    const std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_EQ(NULL_TAG, d);
    EXPECT_NE(std::string::npos, log.find("failed with error 1175001")) << log;
    EXPECT_EQ(before, annotations_in_part());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks()) << "the texts and records are released";
}

TEST_F(LegacyDraftingTest, TheCallersTextGoesThroughTheSettings) {
    zy_tag_t l = seg(0, 0, 30, 40);
    dimension_text(4, 5);
    const zy_tag_t d = linear(3, l, 1, 1, l, 1, 2, "<caller>", {"FIRST", "SECOND"});
    ASSERT_NE(NULL_TAG, d);
    EXPECT_EQ((std::vector<std::string>{"<caller>", "FIRST", "SECOND"}), annotation(d)->texts);
    // The C-string form: the same dimension.
    char lines[2][133] = {"FIRST", "SECOND"};
    zy_tag_t c = 99;
    zq5530(3, l, 1, 1, l, 1, 2, "<caller>", 2, lines, origin_, &c);
    ASSERT_NE(NULL_TAG, c);
    EXPECT_EQ(annotation(d)->texts, annotation(c)->texts);
    // A line without its terminator: nothing made.
    std::memset(lines[1], 'x', 133);
    zq5530(3, l, 1, 1, l, 1, 2, "<caller>", 2, lines, origin_, &c);
    EXPECT_EQ(NULL_TAG, c);
}

TEST_F(LegacyDraftingTest, WithADrawingCurrentAnObjectOffItMakesNothing) {
    zy_tag_t l = seg(0, 0, 30, 40), c = arc(5);
    ZY_DRAW_info_t info{};
    info.size_state = ZY_DRAW_METRIC_SIZE;
    info.size.size_code = 2;
    info.drawing_scale = 1.0;
    info.units = ZY_PART_METRIC;
    info.projection_angle = ZY_DRAW_THIRD_ANGLE_PROJECTION;
    zy_tag_t drawing = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SH1"), &info, &drawing));
    const size_t before = annotations_in_part();
    EXPECT_EQ(NULL_TAG, linear(3, l, 1, 1, l, 1, 2));
    zy_tag_t d = 99;
    zq5533(2, c, "", 0, nullptr, origin_, &d);
    EXPECT_EQ(NULL_TAG, d);
    zq5532(1, l, 1, l, 2, "", 0, nullptr, origin_, &d);
    EXPECT_EQ(NULL_TAG, d);
    EXPECT_EQ(before, annotations_in_part());
}

// --- Notes, labels, symbols ---------------------------------------------------------------------

TEST_F(LegacyDraftingTest, ALegacyNoteIsTheModulesNote) {
    const auto zy5540 = ZY_LEGACY_ROUTINE(zy5540);
    FixedLines lines({"NOTE ONE", "  TWO"}, 20);
    int n = 2;
    zy_tag_t note = 99;
    zy5540(&n, lines.data(), origin_, &note, lines.width);
    ASSERT_NE(NULL_TAG, note);
    char l1[] = "NOTE ONE", l2[] = "  TWO";
    char* text[2] = {l1, l2};
    zy_tag_t modern = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_note(2, text, origin_, 0, &modern));
    EXPECT_EQ(annotation(modern)->texts, annotation(note)->texts);
    EXPECT_EQ(annotation(modern)->subtype, annotation(note)->subtype);
    // Refused lines make nothing: none, one of 133 characters, too many words.
    const size_t before = annotations_in_part();
    struct Row {
        std::vector<std::string> lines;
        int n;
    } rows[] = {{{"X"}, 0}, {{std::string(133, 'L')}, 1}, {std::vector<std::string>(9, std::string(132, 'W')), 9}};
    for (const Row& r : rows) {
        FixedLines bad(r.lines, 133);
        int count = r.n;
        note = 99;
        zy5540(&count, bad.data(), origin_, &note, bad.width);
        EXPECT_EQ(NULL_TAG, note) << r.n;
    }
    EXPECT_EQ(before, annotations_in_part());
}

TEST_F(LegacyDraftingTest, AnEndMarkLineEndsALabelsText) {
    zy_tag_t l = seg(0, 0, 30, 40);
    FixedLines lines({"ONE", std::string("TWO\x03"), "THREE"}, 10);
    int n = 3, attach = 1;
    const double point[2] = {15, 20};
    zy_tag_t label = 99;
    ZY_LEGACY_ROUTINE(zy5541)(&n, lines.data(), origin_, &attach, &l, point, &label, lines.width);
    ASSERT_NE(NULL_TAG, label);
    EXPECT_EQ((std::vector<std::string>{"ONE", "TWO\x03"}), annotation(label)->texts);
    EXPECT_EQ(ANN_subtype_label, subtype_of(label));
    // No lines: the creator refuses, nothing made.
    n = 0;
    ZY_LEGACY_ROUTINE(zy5541)(&n, lines.data(), origin_, &attach, &l, point, &label, lines.width);
    EXPECT_EQ(NULL_TAG, label);
}

TEST_F(LegacyDraftingTest, SymbolsTakeTheirRanges) {
    zy_tag_t l = seg(0, 0, 30, 40);
    const auto zy5542 = ZY_LEGACY_ROUTINE(zy5542);
    Fixed up("UP", 24), empty("", 4);
    const int leader = 1, attach = 2;
    const double point[2] = {15, 20};
    for (int type : {0, 12, 1}) {
        zy_tag_t s = 99;
        zy5542(&type, up.data(), empty.data(), origin_, &leader, &attach, &l, point, &s, up.length, empty.length);
        if (type == 1) {
            ASSERT_NE(NULL_TAG, s);
            EXPECT_EQ(ANN_subtype_id_symbol, subtype_of(s));
        } else {
            EXPECT_EQ(NULL_TAG, s) << type;
        }
    }
    const auto zy5543 = ZY_LEGACY_ROUTINE(zy5543);
    FixedLines frame({"<&2>0.1"}, 12);
    int n = 1;
    struct Row {
        int frame, attach, extra;
        bool made;
    } rows[] = {{3, 1, 5, false}, {0, 1, 1, false}, {1, 4, 1, false}, {1, 1, 7, true}, {3, 2, 2, true}};
    for (const Row& r : rows) {
        zy_tag_t s = 99;
        zy5543(&n, frame.data(), origin_, &r.frame, &r.attach, &l, point, &r.extra, &s, frame.width);
        if (!r.made) {
            EXPECT_EQ(99u, s) << r.frame << r.attach << r.extra << ": untouched";
            continue;
        }
        ASSERT_NE(NULL_TAG, s);
        EXPECT_EQ(ANN_subtype_gdt_symbol, subtype_of(s));
    }
    // Lines past the 300 words make nothing.
    FixedLines many(std::vector<std::string>(9, std::string(132, 'G')), 132);
    n = 9;
    const int one = 1;
    zy_tag_t s = 99;
    zy5543(&n, many.data(), origin_, &one, &one, &l, point, &one, &s, many.width);
    EXPECT_EQ(99u, s);
}

TEST_F(LegacyDraftingTest, ANoteWithItsOwnLetteringLeavesThePartsSettings) {
    const ANN_settings before = ANN_ask_settings(part_);
    // "AB", then "C", then a negative length that ends the text.
    const int words[] = {2, 'A', 'B', 1, 'C', -4, 'D'};
    const int font = 0, setting = 0;
    const double size = 7.5, second = 0.5, third = 1.0, fourth = 2.0, fifth = 0.0, at[2] = {5, 5};
    zy_tag_t note = 99;
    ZY_LEGACY_ROUTINE(zy5505)(words, &font, &size, &second, at, &setting, &third, &fourth, &fifth, &note);
    ASSERT_NE(NULL_TAG, note);
    EXPECT_EQ((std::vector<std::string>{"AB", "C"}), annotation(note)->texts);
    EXPECT_EQ(7.5, ANN_ask_object_settings(note).reals[ANN_RSLOT_other_text + 8]);
    EXPECT_EQ(before.reals, ANN_ask_settings(part_).reals);
    EXPECT_EQ(before.ints, ANN_ask_settings(part_).ints);
    // The note keeps its lettering in the file.
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(part_, ANN_drafting_type, &again));
    ASSERT_NE(NULL_TAG, again);
    EXPECT_EQ(7.5, ANN_ask_object_settings(again).reals[ANN_RSLOT_other_text + 8]);
    EXPECT_EQ((std::vector<std::string>{"AB", "C"}), annotation(again)->texts);
}

// --- Text, attachments, box ---------------------------------------------------------------------

TEST_F(LegacyDraftingTest, TextIsEditedAndReadBySegment) {
    char l1[] = "OLD";
    char* text[1] = {l1};
    zy_tag_t note = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_note(1, text, origin_, 0, &note));
    FixedLines lines({"NEW ONE", "NEW TWO"}, 16);
    int selector = 1, n = 2, status = -1;
    ZY_LEGACY_ROUTINE(zy5566)(&note, &selector, &n, lines.data(), &status, lines.width);
    EXPECT_EQ(0, status);
    EXPECT_EQ((std::vector<std::string>{"NEW ONE", "NEW TWO"}), annotation(note)->texts);
    int record[9] = {static_cast<int>(note), 0, 0, 2, 0, 0, 0, 0, 0};
    char buffer[ZY_LEGACY_DRF_SEGMENT_TEXT_SIZE];
    int value = -1, length = -1;
    EXPECT_EQ(0, zq5574(1, record, buffer, &value, &length));
    EXPECT_STREQ("NEW ONE", buffer);
    EXPECT_EQ(7, length);
    EXPECT_EQ(0, zq5574(2, record, buffer, &value, &length));
    EXPECT_STREQ("NEW TWO", buffer);
    EXPECT_EQ(1105004, zq5574(0, record, buffer, &value, &length));
    // The edit refusals: no object, a long line, a negative count.
    char c_lines[1][133] = {"X"};
    EXPECT_EQ(3, zq5566(NULL_TAG, 1, 1, c_lines));
    EXPECT_EQ(1, zq5566(note, 1, -3, c_lines));
    std::memset(c_lines[0], 'y', 133);
    EXPECT_EQ(4, zq5566(note, 1, 1, c_lines));
    FixedLines long_line({std::string(133, 'Z')}, 140);
    n = 1;
    ZY_LEGACY_ROUTINE(zy5566)(&note, &selector, &n, long_line.data(), &status, long_line.width);
    EXPECT_EQ(4, status);
    EXPECT_EQ((std::vector<std::string>{"NEW ONE", "NEW TWO"}), annotation(note)->texts);
    // The module form, at the current level only.
    using AskTextData = int (*)(int, const int*, char**, int*, int*);
    if (auto ask = reinterpret_cast<AskTextData>(zytest::legacy_routine("ZY_DRF_ask_text_data"))) {
        char* s = reinterpret_cast<char*>(1);
        value = length = 5;
        EXPECT_EQ(1105004, ask(0, record, &s, &value, &length));
        EXPECT_EQ(nullptr, s);
        EXPECT_EQ(0, value);
        EXPECT_EQ(0, length);
        EXPECT_EQ(0, ask(1, record, &s, &value, &length));
        ASSERT_NE(nullptr, s);
        EXPECT_STREQ("NEW ONE", s);
        ZY_free(s);
    }
}

TEST_F(LegacyDraftingTest, AttachedObjectsAndTheTextBox) {
    zy_tag_t l1 = seg(0, 0, 30, 40), l2 = seg(50, 0, 80, 0);
    const zy_tag_t d = linear(3, l1, 1, 1, l2, 1, 2);
    ASSERT_NE(NULL_TAG, d);
    const auto zy5554 = ZY_LEGACY_ROUTINE(zy5554);
    const auto zy5555 = ZY_LEGACY_ROUTINE(zy5555);
    int count = -1;
    zy5554(&d, &count);
    EXPECT_EQ(2, count);
    const zy_tag_t expect[] = {l1, l2, NULL_TAG, NULL_TAG};
    for (int index : {1, 2, 3, 0}) {
        zy_tag_t o = 99;
        zy5555(&d, &index, &o);
        EXPECT_EQ(expect[index == 0 ? 3 : index - 1], o) << index;
    }
    zy5554(&l1, &count);
    EXPECT_EQ(0, count);
    char l[] = "BOX";
    char* text[1] = {l};
    zy_tag_t note = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_note(1, text, origin_, 0, &note));
    double c1[2] = {0, 0}, c2[2] = {0, 0};
    int status = -1;
    ZY_LEGACY_ROUTINE(zy5575)(&note, c1, c2, &status);
    EXPECT_EQ(0, status);
    EXPECT_LT(c1[0], c2[0]);
    EXPECT_LT(c1[1], c2[1]);
    ZY_LEGACY_ROUTINE(zy5575)(&l1, c1, c2, &status);
    EXPECT_EQ(1, status);
}

TEST_F(LegacyDraftingTest, TheExchangeRoutinesForwardToTheStubs) {
    char message[ZY_LEGACY_DRF_MESSAGE_SIZE] = "untouched";
    EXPECT_EQ(0, zq5595(0, nullptr, nullptr, message));
    EXPECT_EQ(0, zq5596(0, nullptr, nullptr, message));
    EXPECT_STREQ("untouched", message);
}

}  // namespace zyt_legacy_drafting_test
