// The previous level's beam sections by type code: creation and update from
// dimensions, face analysis, the section record, and the offsets of beam
// meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../current/sf_mesh_fixture.h"
#include "host/caegeom/caegeom.h"
#include "host/kernel/topology.h"
#include "host/matl/section.h"
#include "host/sf/cae_props.h"
#include "level_exports.h"
#include "zy_sf_retired.h"
#include "zy_undo.h"

namespace zyt_sf_section_levels_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

class SfSectionTest : public sf_mesh_fixture::SfBlockTest {
protected:
    ZY_SF_section_prop_list_s record(zy_tag_t s) {
        ZY_SF_section_prop_list_s l{};
        EXPECT_EQ(0, ZY_SF_ask_section_prop(s, &l));
        return l;
    }
    // The CAE face of the block whose centre has that z.
    zy_tag_t face_at_z(double z) {
        for (zy_tag_t f : faces_) {
            const CAEGEOM_ref r = CAEGEOM_ask_ref(f);
            double area = 0, c[3];
            KN::face_area_centre(r.topology, r.index, &area, c);
            if (std::fabs(c[2] - z) < 1e-6) return f;
        }
        return NULL_TAG;
    }
    zy_tag_t beam_mesh() { return next_beam(); }
};

}  // namespace

TEST(SfSectionLevels, PreviousOnlyNamesAreOnlyThere) {
    for (const char* name : {"ZY_SF_create_section", "ZY_SF_edit_section", "ZY_SF_analyse_solid_section",
                             "ZY_SF_analyse_thin_section", "ZY_SF_ask_section_prop", "ZY_SF_apply_offsets",
                             "ZY_SF_ask_section_offsets"})
        EXPECT_TRUE(level_exports(name)) << name;
}

TEST_F(SfSectionTest, TypesCopyTheirDimensionsAndComputeTheProperties) {
    const double d[11] = {10, 6, 1, 2, 3, 4, 7, 8, 9, 10, 11};
    struct Case {
        int type;
        std::vector<int> copied;  // real index of dimension i (-1: not copied)
        double area;
    } cases[] = {
        {0, {0, 1, 2}, 10 * 6 - 8 * 4},
        {1, {5, 2}, kPi * 10 * 10 / 4},
        {2, {0, 1, 2}, 60},
        {3, {0, 1, 2, 3}, 2 * 6 * 2 + 6 * 1},
        {4, {0, 1, 2, 4}, 2 * 6 * 2 + 6 * 1},
    };
    for (const Case& c : cases) {
        zy_tag_t s = NULL_TAG;
        const std::string name = "S" + std::to_string(c.type);
        ASSERT_EQ(0, ZY_SF_create_section(c.type, name.c_str(), d, nullptr, nullptr, 0, nullptr, &s)) << c.type;
        const ZY_SF_section_prop_list_s l = record(s);
        EXPECT_EQ(c.type, l.properties.type);
        for (size_t i = 0; i < c.copied.size(); ++i) EXPECT_EQ(d[i], l.properties.reals[c.copied[i]]) << c.type << " " << i;
        EXPECT_NEAR(c.area, l.properties.reals[6], 1e-9) << c.type;
        EXPECT_EQ(ZY_SF_SECTION_UNSET, l.properties.reals[16]) << c.type;
        EXPECT_EQ(ZY_SF_SECTION_UNSET, l.source.reals[0]) << "no source: unset";
    }
    // Type 2 copies as type 0 does: three dimensions, the third kept as given.
    zy_tag_t rect = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_section(2, "R", d, nullptr, nullptr, 0, nullptr, &rect));
    EXPECT_EQ(1, record(rect).properties.reals[2]);
    EXPECT_NEAR(10 * 6 * 6 * 6 / 12.0, record(rect).properties.reals[7], 1e-9);
    EXPECT_NEAR(6 * 1000 / 12.0, record(rect).properties.reals[8], 1e-9);
    // Type 7: eleven dimensions are reals 6 to 16, the properties themselves.
    zy_tag_t general = NULL_TAG;
    const double props[11] = {5, 6, 7, 0.5, 9, 0.1, 0.2, 1, 2, 3, 4};
    ZY_SF_section_src_properties_s src{};
    for (int i = 0; i < 8; ++i) src.reals[i] = i;
    ASSERT_EQ(0, ZY_SF_create_section(7, "G", props, nullptr, &src, 0, nullptr, &general));
    const ZY_SF_section_prop_list_s g = record(general);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(props[i], g.properties.reals[6 + i]) << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ZY_SF_SECTION_UNSET, g.properties.reals[i]) << i;
    EXPECT_EQ(7, g.source.reals[7]);
    EXPECT_EQ(0, g.source.integers[7]);
    // Types 8 and 9 copy nothing (no dimensions needed); without a face
    // nothing is analysed.
    zy_tag_t thin = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_section(8, "T", nullptr, nullptr, nullptr, 0, nullptr, &thin));
    EXPECT_EQ(0, record(thin).analysed);
    EXPECT_EQ(ZY_SF_SECTION_UNSET, record(thin).properties.reals[0]);
}

TEST_F(SfSectionTest, BadInputMakesNothing) {
    const double d[6] = {10, 6, 1, 1, 1, 1}, small[2] = {1, 2};
    zy_tag_t s = NULL_TAG;
    struct Case {
        int type;
        const char* name;
        const double* dims;
        int count;
        int want;
    } cases[] = {
        {0, nullptr, d, 0, 1765022},   {0, "A", nullptr, 0, ZY_ERR_ARG_3}, {7, "A", nullptr, 0, ZY_ERR_ARG_3},
        {-1, "A", d, 0, ZY_ERR_ARG_1},      {10, "A", d, 0, ZY_ERR_ARG_1},      {0, "A", d, -1, ZY_ERR_ARG_6},
        {0, "A", d, 1, ZY_ERR_ARG_4},       {6, "A", small, 0, 1765011} /* inner diameter above outer */,
        {0, "", d, 0, 1765030},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, ZY_SF_create_section(c.type, c.name, c.dims, nullptr, nullptr, c.count, nullptr, &s))
            << c.type << " " << c.want;
        EXPECT_EQ(NULL_TAG, s);
    }
    EXPECT_EQ(ZY_ERR_ARG_8, ZY_SF_create_section(0, "A", d, nullptr, nullptr, 0, nullptr, nullptr));
    EXPECT_EQ(0u, SFOM_locate_named_section(TRX::UString::FromUtf8("A")));
}

TEST_F(SfSectionTest, UpdateAndEditKeepTheTag) {
    const double d[3] = {10, 6, 1};
    zy_tag_t s = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_section(0, "Box", d, nullptr, nullptr, 0, nullptr, &s));
    const zy_tag_t first = s;
    const double r[3] = {4, 2, 0};
    ASSERT_EQ(0, ZY_SF_create_section(2, "Rect", r, nullptr, nullptr, 0, nullptr, &s));
    EXPECT_EQ(first, s);
    EXPECT_EQ(2, record(s).properties.type);
    EXPECT_NEAR(8, record(s).properties.reals[6], 1e-12);
    EXPECT_EQ(s, SFOM_locate_named_section(TRX::UString::FromUtf8("Rect")));
    // Edit: the type changes, the dimensions stay (a rectangle as a box of
    // wall 1 would have no hole: refused, nothing changed).
    int type = 0;
    EXPECT_EQ(1765011, ZY_SF_edit_section(s, &type, "Box2"));
    EXPECT_EQ(2, record(s).properties.type);
    type = 2;
    ASSERT_EQ(0, ZY_SF_edit_section(s, &type, "Renamed"));
    EXPECT_EQ(s, SFOM_locate_named_section(TRX::UString::FromUtf8("Renamed")));
    EXPECT_EQ(1765043, ZY_SF_edit_section(NULL_TAG, &type, "x"));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_edit_section(s, nullptr, "x"));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_SF_edit_section(s, &type, nullptr));
    EXPECT_EQ(1765044, ZY_SF_edit_section(faces_[0], &type, "x"));
    ZY_SF_section_prop_list_s l{};
    EXPECT_EQ(1765011, ZY_SF_ask_section_prop(faces_[0], &l));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_ask_section_prop(s, nullptr));
}

TEST_F(SfSectionTest, SolidAnalysisOfARectangularFace) {
    const zy_tag_t face = face_at_z(30);
    ASSERT_NE(NULL_TAG, face);
    zy_tag_t s = NULL_TAG;
    double area = 0, angle = 0, j = 0, sy = -1;
    double centroid[3], shear[3], moments[3], principal[3];
    double *pc = centroid, *ps = shear, *pm = moments, *pp = principal;
    ASSERT_EQ(0, ZY_SF_analyse_solid_section("Face", static_cast<int>(face), 0, &s, &area, &pc, &ps, &angle, &pm,
                                             &pp, &j, &sy));
    ASSERT_NE(NULL_TAG, s) << "a named analysis creates its section";
    EXPECT_EQ(s, SFOM_locate_named_section(TRX::UString::FromUtf8("Face")));
    EXPECT_NEAR(200, area, 1e-6);
    EXPECT_NEAR(10 * 20 * 20 * 20 / 12.0, moments[0], 1e-6);
    EXPECT_NEAR(20 * 10 * 10 * 10 / 12.0, moments[1], 1e-6);
    EXPECT_NEAR(0, moments[2], 1e-6);
    EXPECT_NEAR(5, centroid[0], 1e-9);
    EXPECT_NEAR(10, std::fabs(centroid[1]), 1e-9);
    EXPECT_NEAR(std::max(moments[0], moments[1]), principal[0], 1e-6);
    EXPECT_NEAR(200.0 * 200 * 200 * 200 / (4 * kPi * kPi * (moments[0] + moments[1])), j, 1e-6);
    EXPECT_EQ(0, sy);
    const ZY_SF_section_prop_list_s l = record(s);
    EXPECT_EQ(9, l.properties.type);
    EXPECT_EQ(static_cast<int>(face), l.properties.integers[18]);
    EXPECT_EQ(1, l.analysed);
    // Analysing again updates the same section; a thin analysis of the same
    // name changes its type.
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_analyse_thin_section("Face", static_cast<int>(face), &again, &area, &pc, &ps, &angle, &pm,
                                            &pp, &j, &sy));
    EXPECT_EQ(s, again);
    EXPECT_EQ(8, record(s).properties.type);
    // Thin, open wall: a strip of half the perimeter (30) and thickness 200/30.
    EXPECT_NEAR(30 * std::pow(200.0 / 30, 3) / 3, j, 1e-6);
    // What is no planar CAE face cannot be analysed: 1.
    EXPECT_EQ(1, ZY_SF_analyse_solid_section("None", 0, 0, &s, &area, &pc, &ps, &angle, &pm, &pp, &j, &sy));
    // The outputs are checked before anything is made.
    double* null_array = nullptr;
    EXPECT_EQ(1765022, ZY_SF_analyse_solid_section(nullptr, 0, 0, &s, &area, &pc, &ps, &angle, &pm, &pp, &j, &sy));
    EXPECT_EQ(ZY_ERR_ARG_10, ZY_SF_analyse_solid_section("X", 0, 0, &s, &area, &pc, &ps, &angle, &pm, &null_array, &j, &sy));
    EXPECT_EQ(ZY_ERR_ARG_8, ZY_SF_analyse_thin_section("X", 0, &s, &area, &pc, &ps, &angle, nullptr, &pp, &j, &sy));
    EXPECT_EQ(0u, SFOM_locate_named_section(TRX::UString::FromUtf8("X")));
}

TEST_F(SfSectionTest, OffsetsOnBeamMeshes) {
    // A beam whose property table lost its "section" value.
    const zy_tag_t a = beam_mesh(), b = beam_mesh(), plain = beam_mesh();
    ASSERT_TRUE(SF_PROPS_remove(plain, "section"));
    double y = -1, z = -1;
    ASSERT_EQ(0, ZY_SF_ask_section_offsets(a, &y, &z));
    EXPECT_EQ(0, y);
    EXPECT_EQ(0, z);
    EXPECT_EQ(0, ZY_SF_apply_offsets("1", "2", 0, nullptr)) << "count 0 changes nothing";
    zy_tag_t meshes[2] = {a, b};
    ASSERT_EQ(0, ZY_SF_apply_offsets("1.5", "2*3", 2, meshes));
    ASSERT_EQ(0, ZY_SF_ask_section_offsets(b, &y, &z));
    EXPECT_EQ(1.5, y);
    EXPECT_EQ(6, z);
    // The expressions are edited, not made again.
    SF_prop_entry e;
    ASSERT_TRUE(SF_PROPS_find(a, "section", &e));
    const tag_t ey = e.value.offset_y;
    ASSERT_EQ(0, ZY_SF_apply_offsets("4", "5", 1, meshes));
    ASSERT_TRUE(SF_PROPS_find(a, "section", &e));
    EXPECT_EQ(ey, e.value.offset_y);
    ASSERT_EQ(0, ZY_SF_ask_section_offsets(a, &y, &z));
    EXPECT_EQ(4, y);
    // Creation applies its offsets; a mesh without a "section" value stops the run.
    const double d[3] = {1, 2, 0};
    zy_tag_t s = NULL_TAG;
    ZY_SF_section_offsets_s off = {"7", "8"};
    zy_tag_t three[3] = {b, plain, a};
    ASSERT_EQ(0, ZY_SF_create_section(2, "R", d, &off, nullptr, 3, three, &s));
    ASSERT_EQ(0, ZY_SF_ask_section_offsets(b, &y, &z));
    EXPECT_EQ(7, y);
    ASSERT_EQ(0, ZY_SF_ask_section_offsets(a, &y, &z));
    EXPECT_EQ(4, y) << "the run stopped at the mesh without a section value";
    EXPECT_EQ(1765004, ZY_SF_apply_offsets("7", "8", 3, three));
    EXPECT_EQ(1765043, ZY_SF_ask_section_offsets(NULL_TAG, &y, &z));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_ask_section_offsets(a, nullptr, &z));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_apply_offsets(nullptr, "1", 1, meshes));
    // Undo takes the offsets back.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "offsets", &mark));
    ASSERT_EQ(0, ZY_SF_apply_offsets("9", "9", 1, meshes));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_SF_ask_section_offsets(a, &y, &z));
    EXPECT_EQ(4, y);
}

TEST_F(SfSectionTest, SectionsAndOffsetsSurviveSaveAndOpen) {
    const zy_tag_t mesh = beam_mesh();
    const double d[4] = {10, 6, 1, 2};
    zy_tag_t s = NULL_TAG;
    ZY_SF_section_offsets_s off = {"3", "4"};
    zy_tag_t meshes[1] = {mesh};
    ASSERT_EQ(0, ZY_SF_create_section(4, "Channel", d, &off, nullptr, 1, meshes, &s));
    const ZY_SF_section_prop_list_s before = record(s);
    const zy_tag_t fem = reopen_fem();
    ASSERT_NE(NULL_TAG, fem);
    const zy_tag_t again = SFOM_locate_named_section(TRX::UString::FromUtf8("Channel"));
    ASSERT_NE(NULL_TAG, again);
    const ZY_SF_section_prop_list_s after = record(again);
    EXPECT_EQ(4, after.properties.type);
    for (int i = 0; i < ZY_SF_SECTION_REALS; ++i) EXPECT_EQ(before.properties.reals[i], after.properties.reals[i]) << i;
    bool found = false;
    for (tag_t t : OM_ask_part_objects(fem)) {
        SF_prop_entry e;
        if (!SF_PROPS_owner_of(t) || !SF_PROPS_find(t, "section", &e)) continue;
        double y = 0, z = 0;
        ASSERT_EQ(0, ZY_SF_ask_section_offsets(t, &y, &z));
        EXPECT_EQ(3, y);
        EXPECT_EQ(4, z);
        found = true;
    }
    EXPECT_TRUE(found);
}

TEST_F(SfSectionTest, AnOrdinaryPartDoesNothing) {
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    const double d[3] = {1, 2, 3};
    zy_tag_t s = NULL_TAG;
    double y = -1, z = -1;
    EXPECT_EQ(0, ZY_SF_create_section(0, "A", d, nullptr, nullptr, 0, nullptr, &s));
    EXPECT_EQ(NULL_TAG, s);
    EXPECT_EQ(0, ZY_SF_ask_section_offsets(NULL_TAG, &y, &z));
    EXPECT_EQ(-1, y);
    EXPECT_EQ(0, ZY_SF_apply_offsets(nullptr, nullptr, -1, nullptr));
}

// A tube of outer diameter 20 and inner 18, 20 long, as a FEM part: its end
// faces are thin rings.
class SfTubeTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        zy_tag_t master = NULL_TAG, feat = NULL_TAG, body = NULL_TAG, fem = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path("tube.prt").c_str(), ZY_PART_METRIC, &master));
        double origin[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
        ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("20"), const_cast<char*>("20"), dir, &feat));
        ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_SUBTRACT, origin, const_cast<char*>("20"), const_cast<char*>("18"), dir, &feat));
        ASSERT_EQ(0, ZY_SF_create_fem(path("tube").c_str(), master, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem));
        ASSERT_EQ(0, ZY_PART_set_display_part(fem));
        std::vector<zy_tag_t> faces;
        ASSERT_NO_FATAL_FAILURE(sf_mesh_fixture::only_body_faces(&body, &faces));
        for (zy_tag_t f : faces) {
            const CAEGEOM_ref r = CAEGEOM_ask_ref(f);
            if (KN::face_surface(r.topology, r.index).kind == KN::surface_plane) ring_ = f;
        }
        ASSERT_NE(NULL_TAG, ring_);
    }
    zy_tag_t ring_ = NULL_TAG;
};

TEST_F(SfTubeTest, ThinRingAgainstTheTubeTorsionConstant) {
    zy_tag_t s = NULL_TAG;
    double area = 0, angle = 0, j = 0, sy = 0, c[3], sc[3], m[3], p[3];
    double *pc = c, *ps = sc, *pm = m, *pp = p;
    ASSERT_EQ(0, ZY_SF_analyse_thin_section("Ring", static_cast<int>(ring_), &s, &area, &pc, &ps, &angle, &pm, &pp,
                                            &j, &sy));
    const double ro = 10, ri = 9;
    EXPECT_NEAR(kPi * (ro * ro - ri * ri), area, 1e-6);
    EXPECT_NEAR(kPi * (std::pow(ro, 4) - std::pow(ri, 4)) / 4, m[0], 1e-6);
    EXPECT_NEAR(m[0], m[1], 1e-6);
    // Closed thin wall (Bredt) within 1 per cent of pi (Ro^4 - Ri^4) / 2.
    EXPECT_NEAR(1, j / (kPi * (std::pow(ro, 4) - std::pow(ri, 4)) / 2), 0.01);
    // The solid approximation of the same ring is far off: the thin one is used.
    ASSERT_EQ(0, ZY_SF_analyse_solid_section("Solid", static_cast<int>(ring_), 0, &s, &area, &pc, &ps, &angle, &pm,
                                             &pp, &j, &sy));
    EXPECT_LT(j / (kPi * (std::pow(ro, 4) - std::pow(ri, 4)) / 2), 0.5);
}

}  // namespace zyt_sf_section_levels_test
