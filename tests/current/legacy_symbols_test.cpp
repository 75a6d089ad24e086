// The numbered symbol routines: the current symbol-font file asked and set
// (zy5180), a file's symbol drawn again from objects (zy5181), a symbol
// placed at a point (zy5182) and added to a drafting object (zy5183).
// Runs against every level's library; character arguments are blank-padded
// variables with guard bytes and hidden lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixed_text.h"
#include "host/annot/annot.h"
#include "host/annot/symbol_font.h"
#include "host/csys/csys.h"
#include "host/annot/symbol_font_file.h"
#include "legacy_routines.h"
#include "part_fixture.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_drf_aid.h"
#include "zy_drf_symbol.h"
#include "zy_legacy_misc.h"
#include "zy_obj.h"

namespace zyt_legacy_symbols_test {

using zytest::Fixed;

std::string bytes_of(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class LegacySymbolsTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        file_ = path("legacy.sbf");
        ASSERT_NE(nullptr, zy5180_);
        ASSERT_NE(nullptr, zy5181_);
        ASSERT_NE(nullptr, zy5182_);
        ASSERT_NE(nullptr, zy5183_);
    }
    zy_tag_t seg(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t point(double x, double y) {
        double xyz[3] = {x, y, 0};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(xyz, &t));
        return t;
    }
    // The file with one symbol "TEE" (a bar and a stem), made current.
    void make_tee() {
        ASSERT_EQ(0, ZY_DRF_create_sbf_file(const_cast<char*>(file_.c_str())));
        zy_tag_t objs[2] = {seg(0, 0, 10, 0), seg(5, 0, 5, 10)};
        double a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
        ASSERT_EQ(0, ZY_DRF_create_symbol_font(const_cast<char*>("TEE"), 2.0, a, b, 2, objs));
    }
    int ask_set(int option, Fixed* name) {
        int status = 99;
        zy5180_(&option, name->data(), &status, name->length);
        EXPECT_TRUE(name->guards_intact()) << option;
        return status;
    }
    int redefine(const std::string& symbol, const double values[7], const std::vector<zy_tag_t>& objects) {
        Fixed name(symbol, 12);
        const int n = static_cast<int>(objects.size());
        int status = 99;
        zy5181_(name.data(), values, &n, objects.data(), &status, name.length);
        return status;
    }
    int place(const std::string& symbol, zy_tag_t at, double angle, int mirror, int flip, zy_tag_t* made) {
        Fixed name(symbol, 10);
        const double values[3] = {angle, 4, 2};
        const int flags[2] = {mirror, flip};
        int status = 99;
        *made = 77;
        zy5182_(name.data(), &at, values, flags, made, &status, name.length);
        return status;
    }
    int embed(const std::string& symbol, zy_tag_t object, zy_tag_t at) {
        Fixed name(symbol, 10);
        const double sizes[2] = {3, 3};
        int status = 99;
        zy5183_(name.data(), &object, &at, sizes, &status, name.length);
        return status;
    }
    int annotations() {
        int n = 0;
        zy_tag_t t = NULL_TAG;
        while (ZY_OBJ_cycle_objs_in_part(part_, 25, &t) == 0 && t != NULL_TAG) ++n;
        return n;
    }

    decltype(&::zy5180) zy5180_ = ZY_LEGACY_ROUTINE(zy5180);
    decltype(&::zy5181) zy5181_ = ZY_LEGACY_ROUTINE(zy5181);
    decltype(&::zy5182) zy5182_ = ZY_LEGACY_ROUTINE(zy5182);
    decltype(&::zy5183) zy5183_ = ZY_LEGACY_ROUTINE(zy5183);
    std::string file_;
};

TEST_F(LegacySymbolsTest, TheFileIsAskedAndSet) {
    Fixed name(256);
    EXPECT_EQ(0, ask_set(1, &name));
    EXPECT_EQ(std::string(256, ' '), name.text()) << "blank when none is set";

    Fixed given(file_, 256);
    EXPECT_EQ(-1, ask_set(2, &given)) << "no such file yet";
    make_tee();
    EXPECT_EQ(0, ask_set(2, &given));
    Fixed asked(300);
    EXPECT_EQ(0, ask_set(1, &asked));
    EXPECT_EQ(file_ + std::string(300 - file_.size(), ' '), asked.text());

    // Option 4: the old name back, then the shipped default is current.
    Fixed old(256, '#');
    EXPECT_EQ(0, ask_set(4, &old));
    EXPECT_EQ(file_ + std::string(256 - file_.size(), ' '), old.text());
    Fixed now(20);
    EXPECT_EQ(0, ask_set(1, &now));
    EXPECT_EQ("qv_default.sbf      ", now.text());

    // Option 5 touches nothing; a file that cannot be used keeps the current one.
    Fixed untouched(8, '#');
    for (int bad : {0, 5, -1}) EXPECT_EQ(1, ask_set(bad, &untouched)) << bad;
    EXPECT_EQ("########", untouched.text());
    std::ofstream(path("junk.sbf")) << "not a symbol font";
    Fixed junk(path("junk.sbf"), 256);
    EXPECT_EQ(-1, ask_set(2, &junk));
    Fixed cut(path("x.sbf"), 8);  // a name cut by its variable's length names no file
    EXPECT_EQ(-1, ask_set(2, &cut));
    EXPECT_EQ(0, ask_set(1, &now));
    EXPECT_EQ("qv_default.sbf      ", now.text());
    // Option 3: the customer default names none, so the shipped default.
    ASSERT_EQ(0, ask_set(2, &given));
    EXPECT_EQ(0, ask_set(3, &now));
    EXPECT_EQ("qv_default.sbf      ", now.text());
}

TEST_F(LegacySymbolsTest, ASymbolIsDrawnAgainFromTheFirst512Objects) {
    make_tee();
    std::vector<zy_tag_t> lines;
    for (int i = 0; i < 600; ++i) lines.push_back(seg(0, i * 0.01, 8, i * 0.01));
    // A negative scale is 1.0; the second point takes the first one's y.
    const double values[7] = {-3, 8, 5, 0, 0, 1, 0};
    ASSERT_EQ(0, redefine("TEE", values, lines));
    SBF_symbol s;
    ASSERT_EQ(0, sbfp03(file_, "TEE", &s));
    EXPECT_DOUBLE_EQ(1.0, s.factor);
    EXPECT_EQ(2u * 512, s.words.size()) << "a move and a draw for each of the first 512 lines";
    const double zero[7] = {0, 0, 0, 0, 8, 0, 0};
    ASSERT_EQ(0, redefine("TEE", zero, {lines[0]}));
    ASSERT_EQ(0, sbfp03(file_, "TEE", &s));
    EXPECT_DOUBLE_EQ(0.0, s.factor) << "0 stays 0";
}

TEST_F(LegacySymbolsTest, RedefinitionRefusalsLeaveTheFile) {
    const zy_tag_t line = seg(0, 0, 4, 0);
    const double ok[7] = {1, 0, 0, 0, 4, 0, 0};
    EXPECT_EQ(5, redefine("TEE", ok, {line})) << "no current file";
    make_tee();
    const std::string before = bytes_of(file_);
    const zy_tag_t dead = seg(1, 1, 2, 2);
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead));
    const double only_y[7] = {1, 2, 0, 0, 2, 7, 0};
    struct Row {
        const char* name;
        const double* values;
        std::vector<zy_tag_t> objects;
        int status;
    } rows[] = {
        {"TEE", ok, {}, 3},
        {"TEE", ok, {line, dead}, 3},
        {"TEE", ok, {point(1, 1)}, 3},
        {"TOOLONGNM", ok, {line}, 1},
        {"T E", ok, {line}, 1},
        {"NOPE", ok, {line}, 2},
        {"TEE", only_y, {line}, 4},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.status, redefine(r.name, r.values, r.objects)) << r.name << " " << r.objects.size();
        EXPECT_EQ(before, bytes_of(file_)) << r.name;
    }
    std::ofstream(path("junk.sbf")) << "not a symbol font";
    SBF_set_current_file(path("junk.sbf"));
    EXPECT_EQ(5, redefine("TEE", ok, {line}));
}

TEST_F(LegacySymbolsTest, PlacesAtAPointWithItsAngleAndFlags) {
    make_tee();
    zy_tag_t s = NULL_TAG;
    ASSERT_EQ(0, place("TEE", point(3, 4), 90, 1, 1, &s));
    ASSERT_NE(NULL_TAG, s);
    double reals[3];
    ANN_USRSYM_ask_symbol_parameters(s, 0, reals);
    EXPECT_DOUBLE_EQ(M_PI / 2, reals[0]);
    EXPECT_DOUBLE_EQ(4, reals[1]);
    EXPECT_DOUBLE_EQ(2, reals[2]);
    zy_logical_t mirror = 0, flip = 0;
    ASSERT_EQ(0, ZY_DRF_ask_symbol_mirror_and_flip(s, &mirror, &flip));
    EXPECT_TRUE(mirror);
    EXPECT_TRUE(flip);
    ZY_DRF_symbol_data_s d;
    ASSERT_EQ(0, ZY_DRF_ask_symbol_data(s, &d));
    EXPECT_NEAR(3, d.anchor_point[0], 1e-12);
    EXPECT_NEAR(4, d.anchor_point[1], 1e-12);
    ASSERT_EQ(0, place("TEE", point(0, 0), 0, 2, 0, &s));
    ASSERT_EQ(0, ZY_DRF_ask_symbol_mirror_and_flip(s, &mirror, &flip));
    EXPECT_FALSE(mirror) << "only a flag of 1 sets its bit";
    EXPECT_FALSE(flip);
}

TEST_F(LegacySymbolsTest, IsDrawnInThePlaneOfTheWorkCoordinateSystem) {
    make_tee();
    // The work coordinate system stood up: its X along X, its Y along Z.
    const double rows[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0}, origin[3] = {0, 0, 0};
    zy_tag_t matrix = NULL_TAG, csys = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(rows, &matrix));
    ASSERT_EQ(0, ZY_CSYS_create_csys(origin, matrix, &csys));
    ASSERT_EQ(0, ZY_CSYS_set_wcs(csys));
    zy_tag_t s = NULL_TAG;
    ASSERT_EQ(0, place("TEE", point(3, 4), 0, 0, 0, &s));
    const TRX::ANNOT::Annotation* a = ANN__annotation_of_tag(s);
    ASSERT_FALSE(a->lines.empty());
    double height = 0;
    for (const ANN_line_block& b : a->lines)
        for (int end : {0, 3}) {
            EXPECT_NEAR(4, b.segment[end + 1], 1e-9) << "every stroke in the plane through the point";
            height = std::max(height, std::fabs(b.segment[end + 2]));
        }
    EXPECT_GT(height, 0.5) << "the stem rises along the work Y axis: absolute Z";
    double m[9];
    ES_ask_elements_of_matrix(a->matrix, m);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(rows[i], m[i], 1e-12) << i;
}

TEST_F(LegacySymbolsTest, PlacementRefusalsMakeNothing) {
    zy_tag_t s = NULL_TAG;
    const zy_tag_t at = point(0, 0);
    EXPECT_EQ(4, place("TEE", at, 0, 0, 0, &s)) << "no current file";
    EXPECT_EQ(NULL_TAG, s);
    make_tee();
    const zy_tag_t dead = point(1, 1);
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead));
    const int before = annotations();
    struct Row {
        const char* name;
        zy_tag_t at;
        int status;
    } rows[] = {
        {"TOOLONGNM", at, 1}, {"T E", at, 1}, {"NOPE", at, 2}, {"TEE", dead, 3}, {"TEE", seg(0, 0, 1, 1), 3},
        {"TEE", NULL_TAG, 3},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.status, place(r.name, r.at, 0, 0, 0, &s)) << r.name;
        EXPECT_EQ(NULL_TAG, s) << r.name;
    }
    EXPECT_EQ(before, annotations());
}

TEST_F(LegacySymbolsTest, AddsToADraftingObjectAndRefusesACurve) {
    make_tee();
    zy_tag_t host = NULL_TAG;
    ASSERT_EQ(0, place("TEE", point(0, 0), 0, 0, 0, &host));
    ASSERT_EQ(0, embed("TEE", host, point(5, 1)));
    int ids[512];
    int n = 0;
    ASSERT_EQ(0, ZY_DRF_ask_symbols_used(host, &n, ids));
    EXPECT_EQ(1, n);

    char* text[1] = {const_cast<char*>("NOTE")};
    double origin[3] = {0, 0, 0};
    zy_tag_t note = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_note(1, text, origin, 0, &note));
    // A note is a drafting object, but this one has no line or arc of its
    // own to take the symbol: the edit fails.
    EXPECT_EQ(6, embed("TEE", note, point(0, 0)));
    const zy_tag_t dead = point(2, 2);
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead));
    EXPECT_EQ(3, embed("TEE", seg(0, 0, 1, 0), point(0, 0)));
    EXPECT_EQ(3, embed("TEE", NULL_TAG, point(0, 0)));
    EXPECT_EQ(4, embed("TEE", host, dead));
    EXPECT_EQ(2, embed("NOPE", host, point(0, 0)));
    EXPECT_EQ(1, embed("TOOLONGNM", host, point(0, 0)));
    SBF_set_current_file("");
    EXPECT_EQ(5, embed("T E", host, point(0, 0))) << "the file is checked before the name";
    ASSERT_EQ(0, ZY_DRF_ask_symbols_used(host, &n, ids));
    EXPECT_EQ(1, n) << "nothing added by a refusal";
}

}  // namespace zyt_legacy_symbols_test
