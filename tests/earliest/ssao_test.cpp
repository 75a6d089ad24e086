// Section analysis objects of the earliest level (ZY_SSAO_*): the host's
// defaults round trip; a block cut by parallel planes gives closed sections
// of the block's girth, by each way of naming the faces and the direction;
// the refusals; the record's arrays released (and a foreign array refused);
// the display setters asked before they are set; the class checked on every
// call; null pointers; the retiring names counted; save, reopen and undo
// keep the sections; the names absent from the later levels.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/kernel/curves.h"
#include "host/kernel/storage.h"
#include "host/om/om.h"
#include "host/ssao/ssao.h"
#include "host/testing.h"
#include "level_exports.h"
#include "zy_curve.h"
#include "zy_retiring.h"
#include "zy_ssao.h"
#include "zy_undo.h"

namespace zyt_ssao_test {

namespace {

// An object of another class whose subtype is 1, as a section analysis
// object's is.
class SubtypeOne : public TRX::OM::Object {
    TRX_OM_CLASS(SubtypeOne, TRX::OM::Object)
public:
    int EntityType() const override { return 45; }
    int EntitySubtype() const override { return 1; }
};

// The part saved, closed and opened again (this level has no
// ZY_PART_free_load_status: the load status's members are freed here).
zy_tag_t reopen_part(const std::string& file) {
    if (ZY_PART_save() != 0 || ZY_PART_close_all() != 0) return NULL_TAG;
    ZY_PART_load_status_s ls{};
    zy_tag_t part = NULL_TAG;
    int rc = ZY_PART_open(file.c_str(), &part, &ls);
    if (ls.file_names) ZY_free_string_array(ls.n_parts, ls.file_names);
    if (ls.statuses) ZY_free(ls.statuses);
    return rc == 0 ? part : NULL_TAG;
}

class SsaoTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        block_ = body_of(block("10", "20", "30"));
    }
    // The defaults with the cut normal to Z from 5 at interval 10.
    ZY_SSAO_parms_t cut_along_z() {
        ZY_SSAO_parms_t p;
        std::memset(&p, 0, sizeof p);
        EXPECT_EQ(0, ZY_SSAO_init_parms(&p));
        const double plane[6] = {0, 0, 0, 0, 0, 1};
        std::memcpy(p.coords_a, plane, sizeof plane);
        p.int_a = 1;
        p.real_a = 5;
        p.real_b = 10;
        return p;
    }
    zy_tag_t make(const ZY_SSAO_parms_t& p) {
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SSAO_create(&p, &s));
        return s;
    }
    // The sections made now.
    std::vector<ZY_SSAO_section_t> sections(zy_tag_t s) {
        int n = -1;
        ZY_SSAO_section_t* out = nullptr;
        EXPECT_EQ(0, ZY_SSAO_create_sections(s, &n, &out));
        std::vector<ZY_SSAO_section_t> v(out, out + (n > 0 ? n : 0));
        ZY_free(out);
        return v;
    }
    // Three closed sections at z = 5, 15, 25, each round the block's 10 x 20.
    void expect_block_sections(const std::vector<ZY_SSAO_section_t>& v) {
        ASSERT_EQ(3u, v.size());
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(5 + 10 * i, v[i].position, 1e-9) << i;
            EXPECT_NEAR(60, v[i].length, 1e-6) << i;
            EXPECT_EQ(4, v[i].n_curves) << i;
            EXPECT_EQ(1, v[i].closed) << i;
        }
    }
    zy_tag_t block_ = NULL_TAG;
};

}  // namespace

// The host's defaults make an object, and give themselves back.
TEST_F(SsaoTest, DefaultsCreateAnObjectAndComeBack) {
    ZY_SSAO_parms_t d;
    std::memset(&d, 0x5a, sizeof d);
    ASSERT_EQ(0, ZY_SSAO_init_parms(&d));
    EXPECT_EQ(nullptr, d.tags_a);
    EXPECT_EQ(nullptr, d.tags_b);
    EXPECT_EQ(1, d.int_a);
    EXPECT_EQ(1, d.int_c);
    EXPECT_EQ(10, d.real_b);
    const zy_tag_t s = make(d);
    ASSERT_NE(NULL_TAG, s);
    ZY_SSAO_parms_t back;
    std::memset(&back, 0, sizeof back);
    ASSERT_EQ(0, ZY_SSAO_ask_parms(s, &back));
    EXPECT_EQ(0, std::memcmp(d.coords_a, back.coords_a, sizeof d.coords_a));
    EXPECT_EQ(0, std::memcmp(d.coords_b, back.coords_b, sizeof d.coords_b));
    for (auto f : {&ZY_SSAO_parms_t::flag_a, &ZY_SSAO_parms_t::flag_b, &ZY_SSAO_parms_t::flag_c,
                   &ZY_SSAO_parms_t::flag_d, &ZY_SSAO_parms_t::flag_e, &ZY_SSAO_parms_t::flag_f,
                   &ZY_SSAO_parms_t::flag_g, &ZY_SSAO_parms_t::flag_h, &ZY_SSAO_parms_t::flag_i,
                   &ZY_SSAO_parms_t::flag_j, &ZY_SSAO_parms_t::flag_k, &ZY_SSAO_parms_t::flag_l,
                   &ZY_SSAO_parms_t::flag_m, &ZY_SSAO_parms_t::flag_n, &ZY_SSAO_parms_t::flag_o})
        EXPECT_EQ(d.*f, back.*f);
    for (auto f : {&ZY_SSAO_parms_t::int_a, &ZY_SSAO_parms_t::int_b, &ZY_SSAO_parms_t::int_c,
                   &ZY_SSAO_parms_t::n_tags_a, &ZY_SSAO_parms_t::n_tags_b})
        EXPECT_EQ(d.*f, back.*f);
    for (auto f : {&ZY_SSAO_parms_t::real_a, &ZY_SSAO_parms_t::real_b, &ZY_SSAO_parms_t::real_c})
        EXPECT_EQ(d.*f, back.*f);
    // The defaults cut every body of the part: the block's whole height.
    double limits[2] = {-1, -1};
    ASSERT_EQ(0, ZY_SSAO_ask_position_limits(s, limits));
    EXPECT_NEAR(0, limits[0], 1e-9);
    EXPECT_NEAR(30, limits[1], 1e-9);
    ASSERT_EQ(0, ZY_SSAO_free_parms(&back));
}

// The block cut normal to Z from 5 at interval 10: three closed sections of
// 60, whichever way the faces (every body, the body, its faces) and the
// direction (the plane, a line) are given.
TEST_F(SsaoTest, BlockCutNormalToZGivesThreeClosedSections) {
    ZY_SSAO_parms_t p = cut_along_z();
    const zy_tag_t all = make(p);
    expect_block_sections(sections(all));
    double limits[2] = {-1, -1};
    ASSERT_EQ(0, ZY_SSAO_ask_position_limits(all, limits));
    EXPECT_NEAR(0, limits[0], 1e-9);
    EXPECT_NEAR(30, limits[1], 1e-9);
    ASSERT_EQ(0, ZY_SSAO_ask_interval_limits(all, limits));
    EXPECT_NEAR(0.03, limits[0], 1e-12);
    EXPECT_NEAR(30, limits[1], 1e-9);

    zy_tag_t body[1] = {block_};
    p.int_c = 3;
    p.n_tags_a = 1;
    p.tags_a = body;
    expect_block_sections(sections(make(p)));

    const std::vector<zy_tag_t> fs = faces(block_);
    ASSERT_EQ(6u, fs.size());
    const zy_tag_t by_faces = make(cut_along_z());
    ASSERT_EQ(0, ZY_SSAO_set_faces(by_faces, static_cast<int>(fs.size()), fs.data()));
    ZY_SSAO_parms_t back;
    ASSERT_EQ(0, ZY_SSAO_ask_parms(by_faces, &back));
    EXPECT_EQ(2, back.int_c);
    EXPECT_EQ(1, back.flag_c);
    ASSERT_EQ(6, back.n_tags_a);
    EXPECT_EQ(0, ZY_SSAO_free_parms(&back));
    expect_block_sections(sections(by_faces));

    // Along a line up Z through (1, 2, -5): positions from its point.
    ZY_CURVE_line_t l = {{1, 2, -5}, {1, 2, 0}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    ASSERT_EQ(0, ZY_SSAO_set_line(by_faces, line));
    ASSERT_EQ(0, ZY_SSAO_set_mode(by_faces, 2));
    ASSERT_EQ(0, ZY_SSAO_set_position(by_faces, 10));
    ASSERT_EQ(0, ZY_SSAO_ask_position_limits(by_faces, limits));
    EXPECT_NEAR(5, limits[0], 1e-9);
    EXPECT_NEAR(35, limits[1], 1e-9);
    const std::vector<ZY_SSAO_section_t> v = sections(by_faces);
    ASSERT_EQ(3u, v.size());
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(60, v[i].length, 1e-6);
    EXPECT_NEAR(10, v[0].position, 1e-9);
    // A lone face is cut into one open piece per plane.
    ASSERT_EQ(0, ZY_SSAO_set_faces(by_faces, 1, &fs[0]));
    for (const ZY_SSAO_section_t& s : sections(by_faces)) EXPECT_EQ(0, s.closed);
}

// Profile curves that are not curves, a mode outside the table and an
// interval below the limits are refused, and nothing changes.
TEST_F(SsaoTest, RefusalsLeaveTheObjectAsItWas) {
    const zy_tag_t s = make(cut_along_z());
    const zy_tag_t not_curves[2] = {line(0), block_};
    EXPECT_EQ(875383, ZY_SSAO_set_profile_curves(s, 2, not_curves));
    for (int mode : {0, 4, -1})
        EXPECT_EQ(875384, ZY_SSAO_set_mode(s, mode)) << mode;
    ZY_SSAO_parms_t back;
    ASSERT_EQ(0, ZY_SSAO_ask_parms(s, &back));
    EXPECT_EQ(0, back.n_tags_b);
    EXPECT_EQ(1, back.int_a);
    EXPECT_EQ(0, ZY_SSAO_free_parms(&back));
    for (double bad : {0.0, -1.0, double(NAN), double(INFINITY)}) EXPECT_EQ(875385, ZY_SSAO_set_interval(s, bad)) << bad;
    EXPECT_EQ(875385, ZY_SSAO_set_position(s, NAN));
    ASSERT_EQ(0, ZY_SSAO_set_interval(s, 0.01));  // below 30 / 1000
    int n = -1;
    ZY_SSAO_section_t* out = nullptr;
    EXPECT_EQ(875385, ZY_SSAO_create_sections(s, &n, &out));
    EXPECT_EQ(nullptr, out);
    // A plane or line of the wrong kind.
    EXPECT_EQ(875386, ZY_SSAO_set_plane(s, block_));
    EXPECT_EQ(875386, ZY_SSAO_set_line(s, block_));
    EXPECT_EQ(875386, ZY_SSAO_set_faces(s, 1, not_curves));
    // Profiles: the line's length, planes across it.
    const zy_tag_t curves[1] = {line(5)};
    ASSERT_EQ(0, ZY_SSAO_set_profile_curves(s, 1, curves));
    ASSERT_EQ(0, ZY_SSAO_set_mode(s, 3));
    double limits[2];
    ASSERT_EQ(0, ZY_SSAO_ask_position_limits(s, limits));
    EXPECT_NEAR(10, limits[1], 1e-9);
}

// A record that makes no object: 875382, nothing written, the host's block
// freed (the fixture counts the live blocks).
TEST_F(SsaoTest, CreateThatMakesNothing) {
    zy_tag_t not_a_face[1] = {line(0)};
    for (int variant = 0; variant < 5; ++variant) {
        ZY_SSAO_parms_t p = cut_along_z();
        switch (variant) {
        case 0: p.int_a = 7; break;
        case 1: p.int_c = 9; break;
        case 2: p.int_c = 2, p.n_tags_a = 1, p.tags_a = not_a_face; break;
        case 3: p.n_tags_b = 1, p.tags_b = &block_; break;
        case 4: p.coords_a[5] = 0; break;
        }
        zy_tag_t s = 77;
        EXPECT_EQ(875382, ZY_SSAO_create(&p, &s)) << variant;
        EXPECT_EQ(77u, s) << variant;
    }
    EXPECT_TRUE(objects_of_type(SSAO_type).empty());
}

// Releasing: tags_b and tags_a; int_c 2 reset to 0, 3 kept; a block the
// host allocator did not give is refused and nothing is released.
TEST_F(SsaoTest, FreeParmsReleasesTheArrays) {
    int status = 0;
    for (int int_c : {2, 3}) {
        ZY_SSAO_parms_t p = cut_along_z();
        p.int_c = int_c;
        p.flag_c = 1;
        p.n_tags_a = 2;
        p.tags_a = static_cast<zy_tag_t*>(ZY_allocate_memory(2 * sizeof(zy_tag_t), &status));
        p.n_tags_b = 1;
        p.tags_b = static_cast<zy_tag_t*>(ZY_allocate_memory(sizeof(zy_tag_t), &status));
        ASSERT_EQ(0, ZY_SSAO_free_parms(&p));
        EXPECT_EQ(nullptr, p.tags_a);
        EXPECT_EQ(nullptr, p.tags_b);
        EXPECT_EQ(0, p.n_tags_a);
        EXPECT_EQ(0, p.n_tags_b);
        EXPECT_EQ(0, p.flag_c);
        EXPECT_EQ(int_c == 2 ? 0 : 3, p.int_c);
    }
    ZY_SSAO_parms_t p = cut_along_z();
    p.int_c = 2;
    ASSERT_EQ(0, ZY_SSAO_free_parms(&p));
    EXPECT_EQ(2, p.int_c) << "no array: nothing changes";
    zy_tag_t mine[2] = {1, 2};
    p.tags_b = static_cast<zy_tag_t*>(ZY_allocate_memory(sizeof(zy_tag_t), &status));
    p.tags_a = mine;
    EXPECT_EQ(3000003, ZY_SSAO_free_parms(&p));
    EXPECT_EQ(mine, p.tags_a);
    ASSERT_NE(nullptr, p.tags_b) << "nothing released";
    ZY_free(p.tags_b);
}

// Equal display values call only the five setters made without asking;
// changed ones call theirs.
TEST_F(SsaoTest, DisplaySettersAskFirst) {
    const zy_tag_t s = make(cut_along_z());
    ZY_SSAO_parms_t back;
    ASSERT_EQ(0, ZY_SSAO_ask_parms(s, &back));
    ZY_SSAO_disp_parms_t d{};
    d.disp_flag_a = back.flag_f;
    d.disp_int_a = back.int_b;
    d.disp_flag_b = back.flag_g;
    d.disp_real = 2.5;
    d.disp_flag_c = 1;
    d.disp_flag_d = back.flag_i;
    d.disp_flag_e = back.flag_j;
    d.disp_flag_f = 1;
    d.disp_int_b = 4;
    d.disp_flag_g = 1;
    ASSERT_EQ(0, ZY_SSAO_free_parms(&back));
    ASSERT_EQ(0, ZY_SSAO_set_disp_parms(s, &d));
    for (const char* asked : {"set disp_flag_a", "set disp_int_a", "set disp_flag_b", "set disp_flag_d",
                              "set disp_flag_e"})
        EXPECT_EQ(0, SSAO_ask_setter_calls(asked)) << asked;
    for (const char* always : {"set disp_real", "set disp_flag_c", "set disp_flag_f", "set disp_int_b",
                               "set disp_flag_g"})
        EXPECT_EQ(1, SSAO_ask_setter_calls(always)) << always;
    d.disp_int_a += 1;
    d.disp_flag_e = !d.disp_flag_e;
    ASSERT_EQ(0, ZY_SSAO_set_disp_parms(s, &d));
    EXPECT_EQ(1, SSAO_ask_setter_calls("set disp_int_a"));
    EXPECT_EQ(1, SSAO_ask_setter_calls("set disp_flag_e"));
    EXPECT_EQ(0, SSAO_ask_setter_calls("set disp_flag_a"));
    ASSERT_EQ(0, ZY_SSAO_ask_parms(s, &back));
    EXPECT_EQ(d.disp_int_a, back.int_b);
    EXPECT_EQ(2.5, back.real_c);
    EXPECT_EQ(1, back.flag_h);
    ASSERT_EQ(0, ZY_SSAO_free_parms(&back));
    d.disp_real = NAN;
    EXPECT_EQ(1105005, ZY_SSAO_set_disp_parms(s, &d));
}

// The class, not the subtype: objects of other classes (of subtype 1 too),
// deleted and unknown tags are refused by every export that takes one,
// before its outputs are touched.
TEST_F(SsaoTest, OnlyThisClassIsAnObject) {
    const zy_tag_t s = make(cut_along_z());
    const tag_t other = OM_create<SubtypeOne>(part_)->Tag();
    const tag_t gone = OM_create<SubtypeOne>(part_)->Tag();
    OM_delete_object(gone);
    uint8_t is = 7;
    ASSERT_EQ(0, ZY_SSAO_ask_is_ssao(s, &is));
    EXPECT_EQ(1, is);
    for (tag_t t : {NULL_TAG, other, gone, static_cast<tag_t>(0x7fffffff), block_}) {
        is = 7;
        ASSERT_EQ(0, ZY_SSAO_ask_is_ssao(t, &is));
        EXPECT_EQ(0, is) << t;
        for (int mark : {0, 1}) {
            HOST_TEST_set_checking_level(mark);
            ZY_SSAO_parms_t p;
            std::memset(&p, 0x11, sizeof p);
            int n = 5;
            ZY_SSAO_section_t* out = reinterpret_cast<ZY_SSAO_section_t*>(&n);
            double limits[2] = {9, 9};
            ZY_SSAO_disp_parms_t d{};
            EXPECT_EQ(875381, ZY_SSAO_ask_parms(t, &p));
            EXPECT_EQ(0x11, p.flag_a);
            EXPECT_EQ(875381, ZY_SSAO_create_sections(t, &n, &out));
            EXPECT_EQ(5, n);
            EXPECT_EQ(875381, ZY_SSAO_set_line(t, 0));
            EXPECT_EQ(875381, ZY_SSAO_set_plane(t, 0));
            EXPECT_EQ(875381, ZY_SSAO_set_profile_curves(t, 0, nullptr));
            EXPECT_EQ(875381, ZY_SSAO_set_faces(t, 0, nullptr));
            EXPECT_EQ(875381, ZY_SSAO_set_mode(t, 1));
            EXPECT_EQ(875381, ZY_SSAO_set_position(t, 1));
            EXPECT_EQ(875381, ZY_SSAO_set_interval(t, 1));
            EXPECT_EQ(875381, ZY_SSAO_ask_position_limits(t, limits));
            EXPECT_EQ(875381, ZY_SSAO_ask_interval_limits(t, limits));
            EXPECT_EQ(9, limits[0]);
            EXPECT_EQ(875381, ZY_SSAO_set_disp_parms(t, &d));
        }
        HOST_TEST_set_checking_level(0);
    }
    EXPECT_EQ(0, SSAO_ask_setter_calls("set mode")) << "no operation was called";
}

// Null records, limits and outputs: their position codes.
TEST_F(SsaoTest, NullPointersGetTheirPositionCodes) {
    const zy_tag_t s = make(cut_along_z());
    ZY_SSAO_parms_t p = cut_along_z();
    zy_tag_t t = NULL_TAG;
    int n = 0;
    ZY_SSAO_section_t* out = nullptr;
    const struct {
        const char* what;
        int code;
        int got;
    } rows[] = {
        {"ask_is_ssao", 1105005, ZY_SSAO_ask_is_ssao(s, nullptr)},
        {"init_parms", 1105004, ZY_SSAO_init_parms(nullptr)},
        {"free_parms", 1105004, ZY_SSAO_free_parms(nullptr)},
        {"create record", 1105004, ZY_SSAO_create(nullptr, &t)},
        {"create output", 1105005, ZY_SSAO_create(&p, nullptr)},
        {"ask_parms", 1105005, ZY_SSAO_ask_parms(s, nullptr)},
        {"create_sections count", 1105005, ZY_SSAO_create_sections(s, nullptr, &out)},
        {"create_sections array", 1105006, ZY_SSAO_create_sections(s, &n, nullptr)},
        {"set_profile_curves count", 1105005, ZY_SSAO_set_profile_curves(s, -1, &t)},
        {"set_profile_curves array", 1105006, ZY_SSAO_set_profile_curves(s, 1, nullptr)},
        {"set_faces count", 1105005, ZY_SSAO_set_faces(s, -1, &t)},
        {"set_faces array", 1105006, ZY_SSAO_set_faces(s, 2, nullptr)},
        {"position limits", 1105005, ZY_SSAO_ask_position_limits(s, nullptr)},
        {"interval limits", 1105005, ZY_SSAO_ask_interval_limits(s, nullptr)},
        {"disp", 1105005, ZY_SSAO_set_disp_parms(s, nullptr)},
    };
    for (const auto& r : rows) EXPECT_EQ(r.code, r.got) << r.what;
    EXPECT_EQ(NULL_TAG, t);
}

// Saved with the part, opened again, and undone: the kept sections with
// their curves.
TEST_F(SsaoTest, SectionsSurviveSaveReopenAndUndo) {
    const zy_tag_t s = make(cut_along_z());
    expect_block_sections(sections(s));
    ASSERT_EQ(0, ZY_SSAO_set_disp_parms(s, []() {
        static ZY_SSAO_disp_parms_t d{1, 42, 1, 3.0, 1, 0, 1, 1, 6, 1};
        return &d;
    }()));
    part_ = reopen_part(path("part.prt"));
    ASSERT_NE(NULL_TAG, part_);
    const std::vector<tag_t> objects = objects_of_type(SSAO_type, SSAO_subtype);
    ASSERT_EQ(1u, objects.size());
    const auto* host = OM_cast<TRX::SSAO>(TAG_ask_pointer_of_tag(objects[0]));
    ASSERT_NE(nullptr, host);
    ASSERT_EQ(3u, host->sections.size());
    for (const SSAO_section_s& sec : host->sections) {
        EXPECT_TRUE(sec.closed);
        double length = 0;
        for (const std::string& bytes : sec.curves) {
            const KN::Curve c = KN::read_curve(bytes);
            const KN::Range r = KN::ask_range(c);
            length += KN::length(c, r.start, r.end);
        }
        EXPECT_NEAR(60, length, 1e-6);
    }
    ZY_SSAO_parms_t back;
    ASSERT_EQ(0, ZY_SSAO_ask_parms(objects[0], &back));
    EXPECT_EQ(1, back.flag_m);
    EXPECT_EQ(42, back.int_b);
    EXPECT_EQ(3.0, back.real_c);
    ASSERT_EQ(0, ZY_SSAO_free_parms(&back));
    EXPECT_EQ(6, host->disp_int_b);

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    ASSERT_EQ(0, ZY_SSAO_set_interval(objects[0], 7.5));
    ASSERT_EQ(4u, sections(objects[0]).size());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    host = OM_cast<TRX::SSAO>(TAG_ask_pointer_of_tag(objects[0]));
    ASSERT_NE(nullptr, host);
    EXPECT_EQ(3u, host->sections.size());
    EXPECT_EQ(10, host->parms.real_b);
}

// Before initialisation: 1105000 (ZY_SSAO_ask_is_ssao answers all the same).
TEST(SsaoLevels, BeforeInitialisation) {
    ZY_SSAO_parms_t p{};
    zy_tag_t t = NULL_TAG;
    double limits[2];
    uint8_t is = 7;
    EXPECT_EQ(0, ZY_SSAO_ask_is_ssao(1, &is));
    EXPECT_EQ(0, is);
    EXPECT_EQ(1105000, ZY_SSAO_init_parms(&p));
    EXPECT_EQ(1105000, ZY_SSAO_free_parms(&p));
    EXPECT_EQ(1105000, ZY_SSAO_create(&p, &t));
    EXPECT_EQ(1105000, ZY_SSAO_set_mode(1, 1));
    EXPECT_EQ(1105000, ZY_SSAO_ask_position_limits(1, limits));
}

class SsaoRetiring : public ZyTest {
protected:
    void SetUp() override {
        HOST_TEST_set_env(2);
        ZyTest::SetUp();
    }
};

// Each export counts its call under its name; those that take an object
// count one more under ZY_SSAO_ask_is_ssao for the test they make.
TEST_F(SsaoRetiring, EveryExportCountsItsUse) {
    ZY_set_retiring_flag(2);
    ZY_SSAO_parms_t p{};
    double limits[2];
    EXPECT_EQ(875381, ZY_SSAO_set_mode(NULL_TAG, 1));
    EXPECT_EQ(875381, ZY_SSAO_ask_position_limits(NULL_TAG, limits));
    EXPECT_EQ(0, ZY_SSAO_free_parms(&p));
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(0, ZY_terminate());
    const std::string err = ::testing::internal::GetCapturedStderr();
    for (const char* name : {"ZY_SSAO_set_mode", "ZY_SSAO_ask_position_limits", "ZY_SSAO_free_parms"})
        EXPECT_NE(std::string::npos, err.find(std::string(name) + " was called 1 times\n")) << name << "\n" << err;
    EXPECT_NE(std::string::npos, err.find("ZY_SSAO_ask_is_ssao was called 2 times\n")) << err;
    ASSERT_EQ(0, ZY_initialize());  // for the fixture's terminate
}

// The family is this level's alone.
TEST(SsaoLevels, AbsentFromTheLaterLevels) {
    static const char* const names[] = {
        "ZY_SSAO_ask_is_ssao",     "ZY_SSAO_init_parms",         "ZY_SSAO_free_parms",
        "ZY_SSAO_create",          "ZY_SSAO_ask_parms",          "ZY_SSAO_create_sections",
        "ZY_SSAO_set_line",        "ZY_SSAO_set_plane",          "ZY_SSAO_set_profile_curves",
        "ZY_SSAO_set_faces",       "ZY_SSAO_set_mode",           "ZY_SSAO_set_position",
        "ZY_SSAO_set_interval",    "ZY_SSAO_ask_position_limits", "ZY_SSAO_ask_interval_limits",
        "ZY_SSAO_set_disp_parms"};
    for (const char* name : names) EXPECT_TRUE(level_exports(name)) << name;
    for (const std::string& found : later_levels_exporting({std::begin(names), std::end(names)})) ADD_FAILURE() << found;
}

}  // namespace zyt_ssao_test
