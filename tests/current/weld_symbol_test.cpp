// Weld symbols on drawings: the record's conversion both ways (type table,
// option, real value, texts, strings), the standard, the refusals that
// make nothing, compound symbols, top and side seams, a leader that follows
// its edge through the update, and undo and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/annot/weld_symbol.h"
#include "host/om/om.h"
#include "host/so/so.h"
#include "host/testing.h"
#include "topology.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_drf_aid.h"
#include "zy_drf_weld.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_undo.h"

namespace zyt_weld_symbol_test {

ZY_DRF_weld_symbol_data_s record(int type1, int type2, const char* standard = "ISO") {
    ZY_DRF_weld_symbol_data_s d;
    std::memset(&d, 0, sizeof d);
    d.side1.symbol_type = type1;
    d.side2.symbol_type = type2;
    std::strcpy(d.side1.text1, "5");
    std::strcpy(d.side2.text4, "a4");
    d.value3 = 3;
    d.value8 = 8;
    std::strcpy(d.standard, standard);
    return d;
}

class WeldSymbolTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        blocks_ = HOST_TEST_live_blocks();
    }
    void TearDown() override {
        EXPECT_EQ(blocks_, HOST_TEST_live_blocks());
        FeaturePartTest::TearDown();
    }
    zy_tag_t make(const ZY_DRF_weld_symbol_data_s& d, int* code = nullptr) {
        const double origin[3] = {10, 20, 0}, at[3] = {0, 0, 0};
        zy_tag_t s = 99;
        const int rc = ZY_DRF_create_weld_symbol(origin, 2, nullptr, at, &d, &s);
        if (code)
            *code = rc;
        else
            EXPECT_EQ(0, rc);
        return s;
    }
    // Reads the symbol and releases what the read hands out but the data.
    int read(zy_tag_t s, ZY_DRF_weld_symbol_data_s* d) {
        double origin[3];
        ZY_DRF_label_info_s* label = nullptr;
        const int rc = ZY_DRF_ask_weld_symbol(s, origin, &label, d);
        if (label) ZY_DRF_free_label(&label);
        return rc;
    }
    void release(ZY_DRF_weld_symbol_data_s* d) {
        if (d->strings) ZY_free_string_array(d->n_strings, d->strings);
        d->strings = nullptr;
    }
    size_t symbols() { return OM_ask_part_objects_of_class(part_, TRX::Annot::Weld::ThisClassId()).size(); }
    zy_tag_t line(double y) {
        ZY_CURVE_line_t l = {{0, y, 0}, {40, y, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t note() {
        char text[] = "NOTE";
        char* lines[] = {text};
        double o[3] = {0, 0, 0};
        zy_tag_t n = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_note(1, lines, o, 0, &n));
        return n;
    }
    long blocks_ = 0;
};

// Each public type goes to its host type and back; host type 2 has no
// public code.  The option is one-based in the host, the real value comes
// back as given, texts and strings are copied.
TEST_F(WeldSymbolTest, RecordRoundTripsThroughTheHostData) {
    const int host_of[24] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24, 20, 21, 22};
    for (int t = 0; t < 24; ++t) {
        ZY_DRF_weld_symbol_data_s d = record(t, 23 - t);
        d.side1.symbol_option = 0;
        d.side2.symbol_option = 3;
        d.real_value = 2.5;
        const zy_tag_t s = make(d);
        const TRX::Annot::Weld* w = WELD_SYM_ask_weld(s);
        EXPECT_EQ(host_of[t], w->sides[0].type) << t;
        EXPECT_EQ(host_of[23 - t], w->sides[1].type) << t;
        EXPECT_EQ(1, w->sides[0].option);
        ZY_DRF_weld_symbol_data_s back;
        ASSERT_EQ(0, read(s, &back)) << t;
        EXPECT_EQ(t, back.side1.symbol_type);
        EXPECT_EQ(23 - t, back.side2.symbol_type);
        EXPECT_EQ(0, back.side1.symbol_option);
        EXPECT_EQ(3, back.side2.symbol_option);
        EXPECT_DOUBLE_EQ(2.5, back.real_value);
    }
    // Host type 2, as the layer may hold it, reads as no public type.
    ZY_DRF_weld_symbol_data_s d = record(1, 1);
    const zy_tag_t s = make(d);
    PMI_WELD_data_s host;
    WELD_SYM_initialize_parameters(&host);
    host.sides[1].type = 2;
    char kept[] = "kept";
    char* strings[] = {kept};
    host.n_strings = 1;
    host.strings = strings;
    ASSERT_EQ(0, WELD_SYM_edit_weld_symbol(s, &host));
    ZY_DRF_weld_symbol_data_s back;
    double origin[3];
    ZY_DRF_label_info_s* label = nullptr;
    EXPECT_EQ(1175403, ZY_DRF_ask_weld_symbol(s, origin, &label, &back));
    EXPECT_EQ(nullptr, label) << "a failed read hands out nothing";
    EXPECT_EQ(nullptr, back.strings);
}

TEST_F(WeldSymbolTest, TextsStringsAndValuesAreCopiedBounded) {
    ZY_DRF_weld_symbol_data_s d = record(0, 5, "DIN");
    std::memset(d.side2.text2, 'x', sizeof d.side2.text2);  // no terminator: 132 bytes kept
    char a[] = "first", b[] = "second";
    char* strings[] = {a, b};
    d.n_strings = 2;
    d.strings = strings;
    d.value5 = 1;
    const zy_tag_t s = make(d);
    ZY_DRF_weld_symbol_data_s back;
    ASSERT_EQ(0, read(s, &back));
    EXPECT_STREQ("5", back.side1.text1);
    EXPECT_EQ(std::string(132, 'x'), back.side2.text2);
    EXPECT_STREQ("a4", back.side2.text4);
    EXPECT_STREQ("DIN", back.standard);
    EXPECT_EQ(3, back.value3);
    EXPECT_EQ(1, back.value5);
    EXPECT_EQ(8, back.value8);
    ASSERT_EQ(2, back.n_strings);
    EXPECT_NE(strings, back.strings);
    EXPECT_STREQ("second", back.strings[1]);
    release(&back);
    EXPECT_EQ(3, ANN_GBL_ask_weld_symbol_std());
    // The label inquiry reads the symbol's origin and leader.
    double origin[3];
    ZY_DRF_label_info_s* label = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_label_info(s, origin, &label));
    EXPECT_EQ(1, label->num_leaders);
    ZY_DRF_free_label(&label);
    EXPECT_DOUBLE_EQ(10, origin[0]);
}

// What the creation and edit refuse makes and changes nothing.
TEST_F(WeldSymbolTest, RefusalsMakeNothing) {
    char* none[] = {nullptr};
    struct Row {
        const char* what;
        int type1, type2, n_strings;
        char** strings;
        int code;
    } rows[] = {
        {"type 24 in the first half", 24, 0, 0, nullptr, 1175403},
        {"type -1 in the second half", 0, -1, 0, nullptr, 1175403},
        {"negative string count", 0, 0, -1, nullptr, 1175001},
        {"strings missing", 0, 0, 1, nullptr, 1175001},
        {"a null string", 0, 0, 1, none, 1175001},
    };
    const zy_tag_t kept = make(record(0, 0));
    for (const Row& r : rows) {
        ZY_DRF_weld_symbol_data_s d = record(r.type1, r.type2);
        d.n_strings = r.n_strings;
        d.strings = r.strings;
        int code = 0;
        EXPECT_EQ(NULL_TAG, make(d, &code)) << r.what;
        EXPECT_EQ(r.code, code) << r.what;
        EXPECT_EQ(r.code, ZY_DRF_edit_weld_symbol(kept, &d)) << r.what;
        EXPECT_EQ(1u, symbols()) << r.what;
        EXPECT_EQ(0, WELD_SYM_ask_weld(kept)->sides[0].type) << r.what;
    }
    ZY_DRF_weld_symbol_data_s d = record(0, 0);
    EXPECT_EQ(1175404, ZY_DRF_edit_weld_symbol(note(), &d));
    EXPECT_EQ(1105005, ZY_DRF_edit_weld_symbol(kept, nullptr));
}

TEST_F(WeldSymbolTest, StandardsByExactName) {
    struct Row {
        const char* name;
        int set;      // through ZY_DRF_set_weld_symbol_standard
        int created;  // a symbol whose record names it
    } rows[] = {{"ANSI", 1, 1}, {"ISO", 2, 2}, {"DIN", 3, 3}, {"JIS", 4, 4},
                {"iso", 0, 1},  {"ISO ", 0, 1}, {"", 0, 1}};
    for (const Row& r : rows) {
        ASSERT_EQ(0, ZY_DRF_set_weld_symbol_standard(r.name));
        EXPECT_EQ(r.set, ANN_GBL_ask_weld_symbol_std()) << r.name;
        make(record(0, 0, r.name));
        EXPECT_EQ(r.created, ANN_GBL_ask_weld_symbol_std()) << r.name;
    }
    EXPECT_EQ(0, ZY_DRF_set_weld_symbol_standard(nullptr));
    EXPECT_EQ(0, ANN_GBL_ask_weld_symbol_std());
}

TEST_F(WeldSymbolTest, AskRefusesOtherObjectsWithTheRecordZeroed) {
    ZY_DRF_weld_symbol_data_s d;
    std::memset(&d, 0x5a, sizeof d);
    double origin[3];
    ZY_DRF_label_info_s* label = nullptr;
    EXPECT_EQ(1175404, ZY_DRF_ask_weld_symbol(note(), origin, &label, &d));
    EXPECT_EQ(nullptr, label);
    EXPECT_EQ(0, d.side1.symbol_type);
    EXPECT_EQ(nullptr, d.strings);
    std::memset(&d, 0x5a, sizeof d);
    EXPECT_EQ(1175063, ZY_DRF_ask_weld_symbol(NULL_TAG, origin, &label, &d));
    EXPECT_EQ(0, d.value3);
}

// A compound symbol adds its type, option and text to each half and
// survives a later edit; types outside the set are refused before the
// symbol is read.
TEST_F(WeldSymbolTest, CompoundHalves) {
    const zy_tag_t s = make(record(0, 5));
    ZY_DRF_weld_symbol_side_s first, second;
    std::memset(&first, 0, sizeof first);
    std::memset(&second, 0, sizeof second);
    first.symbol_type = 2;
    first.symbol_option = 1;
    std::strcpy(first.text3, "C1");
    second.symbol_type = 8;
    std::strcpy(second.text3, "C2");
    ASSERT_EQ(0, ZY_DRF_add_compound_weld_symbol(s, &first, &second));
    const TRX::Annot::Weld* w = WELD_SYM_ask_weld(s);
    EXPECT_TRUE(w->sides[0].compound);
    EXPECT_EQ(3, w->sides[0].compound_type);
    EXPECT_EQ(2, w->sides[0].compound_option);
    EXPECT_EQ(9, w->sides[1].compound_type);
    ZY_DRF_weld_symbol_data_s back;
    ASSERT_EQ(0, read(s, &back));
    EXPECT_EQ(0, back.side1.symbol_type);
    EXPECT_STREQ("C1", back.side1.text3);
    EXPECT_STREQ("C2", back.side2.text3);
    EXPECT_STREQ("5", back.side1.text1) << "the rest of the half kept";
    ASSERT_EQ(0, ZY_DRF_edit_weld_symbol(s, &back));
    EXPECT_TRUE(WELD_SYM_ask_weld(s)->sides[1].compound);

    ZY_DRF_weld_symbol_side_s bad = first;
    bad.symbol_type = 1;
    const zy_tag_t plain = make(record(1, 0));
    struct Row {
        const char* what;
        int code;
        int got;
    } rows[] = {
        {"first half type 1, not read", 3155005, ZY_DRF_add_compound_weld_symbol(note(), &bad, &second)},
        {"second half type 1", 3155005, ZY_DRF_add_compound_weld_symbol(s, &first, &bad)},
        {"a symbol of type 1", 3155005, ZY_DRF_add_compound_weld_symbol(plain, &first, &second)},
        {"a note", 1175404, ZY_DRF_add_compound_weld_symbol(note(), &first, &second)},
        {"symbol 0", 1175063, ZY_DRF_add_compound_weld_symbol(NULL_TAG, nullptr, nullptr)},
        {"no first half", 1175003, ZY_DRF_add_compound_weld_symbol(s, nullptr, &second)},
        {"no second half", 1175004, ZY_DRF_add_compound_weld_symbol(s, &first, nullptr)},
    };
    for (const Row& r : rows) EXPECT_EQ(r.code, r.got) << r.what;
    EXPECT_FALSE(WELD_SYM_ask_weld(plain)->sides[0].compound);
}

// Top seams run over points, curves and edges; anything else is refused
// and adds no seam.  A side seam sits at a smart point on its curve that
// follows the curve.
TEST_F(WeldSymbolTest, SeamsOnAcceptedAndRefusedObjects) {
    const zy_tag_t s = make(record(0, 0));
    const zy_tag_t body = body_of(block("40", "20", "10"));
    const zy_tag_t l = line(-5);
    const zy_tag_t e = edges(body)[0];
    const zy_tag_t f = faces(body)[0];
    ZY_DRF_weld_symbol_data_s d = record(6, 6);
    const zy_tag_t good[] = {l, e};
    ASSERT_EQ(0, ZY_DRF_create_top_seam(s, 7, 2, good, 1, &d));
    ASSERT_EQ(1u, WELD_SYM_ask_seams(s).size());
    EXPECT_EQ((std::vector<tag_t>{l, e}), WELD_SYM_ask_seam_objects(s, 0));
    EXPECT_EQ(7, WELD_SYM_ask_seams(s)[0].value);
    EXPECT_EQ(7, WELD_SYM_ask_weld(s)->sides[0].type) << "the symbol takes the data (public 6 is host 7)";
    struct Row {
        const char* what;
        std::vector<zy_tag_t> objects;
        zy_tag_t symbol;
        int value;
        int code;
    } rows[] = {
        {"a face", {l, f}, s, 7, 1175093},
        {"a body", {body}, s, 7, 1175093},
        {"a note", {note()}, s, 7, 1175093},
        {"symbol 0", {l}, NULL_TAG, 7, 1175063},
        {"seam value 0", {l}, s, 0, 1105005},
        {"on a note", {l}, note(), 7, 1175404},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.code, ZY_DRF_create_top_seam(r.symbol, r.value, static_cast<int>(r.objects.size()),
                                                 r.objects.data(), 0, &d))
            << r.what;
    EXPECT_EQ(1u, WELD_SYM_ask_seams(s).size());

    const size_t smart = OM_ask_part_objects_of_class(part_, TRX::SO::ThisClassId()).size();
    const double at[3] = {10, 3, 0};
    EXPECT_EQ(1175404, ZY_DRF_create_side_seam(note(), 4, l, at, &d));
    EXPECT_EQ(875033, ZY_DRF_create_side_seam(s, 4, f, at, &d));
    EXPECT_EQ(smart, OM_ask_part_objects_of_class(part_, TRX::SO::ThisClassId()).size()) << "no point left behind";
    ASSERT_EQ(0, ZY_DRF_create_side_seam(s, 4, l, at, &d));
    const std::vector<tag_t> side = WELD_SYM_ask_seam_objects(s, 1);
    ASSERT_EQ(3u, side.size());
    EXPECT_EQ(l, side[0]);
    EXPECT_EQ(NULL_TAG, side[2]);
    double p[3];
    ASSERT_TRUE(SO_ask_point(side[1], p));
    EXPECT_NEAR(10, p[0], 1e-9);
    EXPECT_NEAR(-5, p[1], 1e-9);
    ZY_CURVE_line_t moved = {{0, -5, 0}, {80, -5, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &moved));
    ASSERT_TRUE(SO_ask_point(side[1], p));
    EXPECT_NEAR(20, p[0], 1e-9) << "the same fraction of the moved line";
}

// A symbol whose leader ends on an edge follows the edge through the
// update: the plate lengthened, the leader's end stays at the same fraction.
TEST_F(WeldSymbolTest, SymbolOnAnEdgeFollowsTheEdge) {
    ASSERT_EQ(0, ZY_MODL_create_exp("len=100"));
    const zy_tag_t body = body_of(block("len", "50", "10"));
    zy_tag_t front = NULL_TAG;
    for (zy_tag_t e : edges(body)) {
        double b[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(e, b));
        if (std::fabs(b[1]) < 1e-9 && std::fabs(b[4]) < 1e-9 && std::fabs(b[2] - 10) < 1e-9 && b[3] - b[0] > 1)
            front = e;
    }
    ASSERT_NE(NULL_TAG, front);
    const double origin[3] = {50, -30, 10}, at[3] = {25, 0, 10};
    const ZY_DRF_weld_leader_object_s leader = {NULL_TAG, front};
    ZY_DRF_weld_symbol_data_s d = record(0, 0);
    zy_tag_t s = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_weld_symbol(origin, 0, &leader, at, &d, &s));
    EXPECT_NEAR(50, WELD_SYM_ask_weld(s)->ref_point[0], 1e-9) << "the edge's point nearest the origin";
    EXPECT_NEAR(25, ANN__annotation_of_tag(s)->leaders[0].points.back()[0], 1e-9);
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=200"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(50, ANN__annotation_of_tag(s)->leaders[0].points.back()[0], 1e-9);
}

// A host failure in any of the seven comes back as its code, with nothing
// made or changed (the compound and standard exports included).
TEST_F(WeldSymbolTest, HostFailuresComeBackAsCodes) {
    constexpr int kCode = 1175999;
    const zy_tag_t s = make(record(0, 0));
    const zy_tag_t l = line(0);
    ZY_DRF_weld_symbol_data_s d = record(5, 5);
    ZY_DRF_weld_symbol_side_s half;
    std::memset(&half, 0, sizeof half);
    std::strcpy(half.text3, "C");
    const double at[3] = {5, 0, 0};
    const size_t smart = OM_ask_part_objects_of_class(part_, TRX::SO::ThisClassId()).size();
    struct Row {
        const char* service;
        std::function<int()> call;
    } rows[] = {
        {"ANN_GBL_set_weld_symbol_std", [&] { return ZY_DRF_set_weld_symbol_standard("JIS"); }},
        {"WELD_SYM_create_weld_symbol", [&] {
             int code = 0;
             EXPECT_EQ(NULL_TAG, make(d, &code));
             return code;
         }},
        {"WELD_SYM_edit_weld_symbol", [&] { return ZY_DRF_edit_weld_symbol(s, &d); }},
        {"WELD_SYM_edit_weld_symbol", [&] { return ZY_DRF_add_compound_weld_symbol(s, &half, &half); }},
        {"WELD_SYM_create_top_seam", [&] { return ZY_DRF_create_top_seam(s, 1, 1, &l, 0, &d); }},
        {"WELD_SYM_create_side_seam", [&] { return ZY_DRF_create_side_seam(s, 1, l, at, &d); }},
    };
    for (const Row& r : rows) {
        HOST_TEST_fail_service(r.service, kCode);
        EXPECT_EQ(kCode, r.call()) << r.service;
        HOST_TEST_clear_faults();
    }
    EXPECT_EQ(1u, symbols());
    const TRX::Annot::Weld* w = WELD_SYM_ask_weld(s);
    EXPECT_EQ(0, w->sides[0].type);
    EXPECT_FALSE(w->sides[0].compound);
    EXPECT_TRUE(w->seams.empty());
    EXPECT_NE(4, ANN_GBL_ask_weld_symbol_std());
    EXPECT_EQ(smart, OM_ask_part_objects_of_class(part_, TRX::SO::ThisClassId()).size());
}

TEST_F(WeldSymbolTest, UndoAndReopen) {
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "weld symbol", &mark));
    const zy_tag_t gone = make(record(3, 4, "JIS"));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(0u, symbols());
    EXPECT_EQ(0, ANN_GBL_ask_weld_symbol_std());
    ZY_DRF_weld_symbol_data_s back;
    EXPECT_NE(0, read(gone, &back));

    ZY_DRF_weld_symbol_data_s d = record(3, 4, "JIS");
    char a[] = "kept";
    char* strings[] = {a};
    d.n_strings = 1;
    d.strings = strings;
    d.real_value = 2.5;
    const zy_tag_t s = make(d);
    const zy_tag_t l = line(0);
    ASSERT_EQ(0, ZY_DRF_create_top_seam(s, 2, 1, &l, 1, &d));
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> all = OM_ask_part_objects_of_class(part_, TRX::Annot::Weld::ThisClassId());
    ASSERT_EQ(1u, all.size());
    ASSERT_EQ(0, read(all[0], &back));
    EXPECT_EQ(3, back.side1.symbol_type);
    EXPECT_EQ(4, back.side2.symbol_type);
    EXPECT_DOUBLE_EQ(2.5, back.real_value);
    ASSERT_EQ(1, back.n_strings);
    EXPECT_STREQ("kept", back.strings[0]);
    release(&back);
    EXPECT_EQ(4, ANN_GBL_ask_weld_symbol_std());
    ASSERT_EQ(1u, WELD_SYM_ask_seams(all[0]).size());
    EXPECT_NE(NULL_TAG, WELD_SYM_ask_seam_objects(all[0], 0)[0]);
}

}  // namespace zyt_weld_symbol_test
