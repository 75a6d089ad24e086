// Materials: creation, lookup, assignment, property records and their
// release; the property table of element collectors.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/matl/matl.h"
#include "host/matl/matl_lib.h"
#include "host/sm/sm.h"
#include "host/sf/cae_props.h"
#include "host/testing.h"
#include "host/sf/recipe.h"
#include "sf_mesh_fixture.h"
#include "zy_sf.h"
#include "zy_undo.h"

namespace zyt_sf_mat_test {

using sf_mesh_fixture::SfBlockTest;

class SfMatTest : public SfBlockTest {
protected:
    ZY_SF_material_prop_u steel() {
        ZY_SF_material_prop_u p;
        EXPECT_EQ(0, ZY_SF_init_matl_prop(&p));
        p.isotropic.density = 7.85e-6;
        p.isotropic.youngs_modulus = 210000;
        p.isotropic.poissons_ratio = 0.3;
        return p;
    }
    zy_tag_t make(const char* name) {
        ZY_SF_material_prop_u p = steel();
        zy_tag_t m = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_create_material(name, "rolled", ZY_SF_MATERIAL_ISOTROPIC, &p, ZY_SF_LIBRARY_NONE, &m));
        return m;
    }
};

TEST_F(SfMatTest, CreateLocateLinkAskUpdateRoundTrip) {
    const zy_tag_t m = make("Steel");
    ASSERT_NE(NULL_TAG, m);
    zy_tag_t found = NULL_TAG;
    EXPECT_EQ(0, ZY_SF_locate_named_material(const_cast<char*>("Steel"), &found));
    EXPECT_EQ(m, found);
    EXPECT_EQ(1765049, ZY_SF_locate_named_material(const_cast<char*>("steel"), &found));
    EXPECT_EQ(NULL_TAG, found);

    EXPECT_EQ(1765049, ZY_SF_locate_material(body_, &found));
    EXPECT_EQ(0, ZY_SF_link_material(m, body_));
    EXPECT_EQ(0, ZY_SF_locate_material(body_, &found));
    EXPECT_EQ(m, found);

    int type = 0;
    EXPECT_EQ(0, ZY_SF_ask_material_type(m, &type));
    EXPECT_EQ(ZY_SF_MATERIAL_ISOTROPIC, type);
    char* name = nullptr;
    ZY_SF_material_prop_u p;
    EXPECT_EQ(0, ZY_SF_ask_material(m, &name, &p));
    EXPECT_STREQ("Steel", name);
    ZY_free(name);
    EXPECT_DOUBLE_EQ(210000, p.isotropic.youngs_modulus);
    EXPECT_DOUBLE_EQ(ZY_SF_UNSET_VALUE, p.isotropic.shear_modulus);

    p.isotropic.youngs_modulus = 200000;
    EXPECT_EQ(0, ZY_SF_update_material(m, const_cast<char*>("S235"), nullptr, nullptr, &p));
    EXPECT_EQ(0, ZY_SF_ask_material(m, &name, &p));
    EXPECT_STREQ("S235", name);
    ZY_free(name);
    EXPECT_DOUBLE_EQ(200000, p.isotropic.youngs_modulus);

    EXPECT_EQ(0, ZY_SF_unlink_material(body_));
    EXPECT_EQ(1765049, ZY_SF_locate_material(body_, &found));
    EXPECT_EQ(NULL_TAG, found);
}

TEST_F(SfMatTest, CreationStatusesAsATable) {
    make("Taken");
    const std::string long_name(ZY_SF_MATERIAL_NAME_MAX + 1, 'x');
    ZY_SF_material_prop_u p = steel();
    struct Case {
        const char* name;
        int type, library;
        ZY_SF_material_prop_u* props;
        int code;
    } cases[] = {
        {"", 1, 0, &p, 1765030},
        {nullptr, 1, 0, &p, 1765030},
        {long_name.c_str(), 1, 0, &p, 1765030},
        {" lead", 1, 0, &p, 1765030},
        {"Taken", 1, 0, &p, 1765027},
        {"New", 9, 0, &p, 1765037},
        {"New", 0, 0, &p, 1765037},
        {"New", 1, 5, &p, 1765037},
        {"New", 1, 0, nullptr, 1765011},  // the host's 3940004
    };
    for (const Case& c : cases) {
        zy_tag_t m = 77;
        EXPECT_EQ(c.code, ZY_SF_create_material(c.name, "", ZY_SF_neutral_material_types_e(c.type), c.props,
                                                ZY_SF_library_material_e(c.library), &m))
            << (c.name ? c.name : "(null)");
        EXPECT_EQ(NULL_TAG, m);
    }
    zy_tag_t found = NULL_TAG;
    EXPECT_EQ(1765049, ZY_SF_locate_named_material(const_cast<char*>("New"), &found));
    EXPECT_EQ(1765030, fail_text(1765030) == "Invalid material name" ? 1765030 : 0);
}

TEST_F(SfMatTest, NullTagsAndLinkFailures) {
    const zy_tag_t m = make("Steel");
    int type = 0;
    char* name = nullptr;
    ZY_SF_material_strength_t s;
    ZY_SF_init_matl_strength_prop(&s);
    EXPECT_EQ(1765043, ZY_SF_unlink_material(NULL_TAG));
    EXPECT_EQ(1765043, ZY_SF_ask_material_type(NULL_TAG, &type));
    EXPECT_EQ(1765043, ZY_SF_ask_material(NULL_TAG, &name, nullptr));
    EXPECT_EQ(1765043, ZY_SF_ask_material_strength(NULL_TAG, &s));
    EXPECT_EQ(1765043, ZY_SF_add_material_strength(&s, NULL_TAG));
    EXPECT_EQ(1765043, ZY_SF_update_material(NULL_TAG, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(1765047, ZY_SF_link_material(m, NULL_TAG));
    EXPECT_EQ(1765047, ZY_SF_link_material(NULL_TAG, body_));
    EXPECT_EQ(1765047, ZY_SF_link_material(body_, m));  // a body is no material
    EXPECT_EQ(1765047, ZY_SF_link_material(m, master_));  // another part
    // A tag that names no material: the host's code.
    EXPECT_EQ(1765049, ZY_SF_ask_material_type(body_, &type));
    // A duplicate by update is refused and changes nothing.
    make("Other");
    EXPECT_EQ(1765027, ZY_SF_update_material(m, const_cast<char*>("Other"), nullptr, nullptr, nullptr));
    EXPECT_EQ(0, ZY_SF_ask_material(m, &name, nullptr));
    EXPECT_STREQ("Steel", name);
    ZY_free(name);
}

TEST_F(SfMatTest, StrengthFatigueFormabilityWithTheirFrees) {
    const zy_tag_t m = make("Steel");
    ZY_SF_material_strength_t s;
    ZY_SF_init_matl_strength_prop(&s);
    EXPECT_EQ(0, ZY_SF_ask_material_strength(m, &s));  // none given: unset
    EXPECT_DOUBLE_EQ(ZY_SF_UNSET_VALUE, s.tensile_yield);
    EXPECT_EQ(0, s.num_points);
    EXPECT_EQ(nullptr, s.temperatures);

    double temps[3] = {20, 200, 400}, yields[3] = {235, 200, 150};
    s.tensile_yield = 235;
    s.num_points = 3;
    s.temperatures = temps;
    s.yield_strengths = yields;
    EXPECT_EQ(0, ZY_SF_add_material_strength(&s, m));
    ZY_SF_material_strength_t back;
    EXPECT_EQ(0, ZY_SF_ask_material_strength(m, &back));
    EXPECT_DOUBLE_EQ(235, back.tensile_yield);
    ASSERT_EQ(3, back.num_points);
    EXPECT_DOUBLE_EQ(150, back.yield_strengths[2]);
    EXPECT_NE(temps, back.temperatures);
    ZY_SF_free_matl_strength_prop(&back);
    EXPECT_EQ(nullptr, back.temperatures);
    EXPECT_EQ(0, back.num_points);

    // A count without arrays is refused and changes nothing.
    s.temperatures = nullptr;
    EXPECT_EQ(1765011, ZY_SF_update_strength(m, &s));
    EXPECT_EQ(0, ZY_SF_ask_material_strength(m, &back));
    EXPECT_EQ(3, back.num_points);
    ZY_SF_free_matl_strength_prop(&back);

    ZY_SF_material_fatigue_t f;
    ZY_SF_init_fatigue_prop(&f);
    double cycles[2] = {1e3, 1e6}, stresses[2] = {400, 180};
    f.endurance_limit = 180;
    f.num_points = 2;
    f.cycles = cycles;
    f.stresses = stresses;
    EXPECT_EQ(0, ZY_SF_add_material_fatigue(&f, m));
    f.endurance_limit = 170;
    EXPECT_EQ(0, ZY_SF_update_fatigue(m, &f));
    ZY_SF_material_fatigue_t fb;
    EXPECT_EQ(0, ZY_SF_ask_material_fatigue(m, &fb));
    EXPECT_DOUBLE_EQ(170, fb.endurance_limit);
    ASSERT_EQ(2, fb.num_points);
    EXPECT_DOUBLE_EQ(1e6, fb.cycles[1]);
    ZY_SF_free_fatigue_prop(&fb);

    ZY_SF_material_formability_t fm;
    EXPECT_EQ(0, ZY_SF_ask_material_formability(m, &fm));
    EXPECT_EQ(0, fm.num_points);
    EXPECT_DOUBLE_EQ(ZY_SF_UNSET_VALUE, fm.strength_coefficient);
    ZY_SF_free_formability_prop(&fm);
}

// Without the interface open: the frees still release, the rest answer
// 1105000.
TEST(SfMatNotInitialised, FreesReleaseOthersAnswer1105000) {
    double* t = static_cast<double*>(ZY_allocate_memory(16, nullptr));
    ZY_SF_material_strength_t s;
    PHYS_MAT_init_strength_prop(&s);
    s.num_points = 1;
    s.temperatures = t;
    ZY_SF_free_matl_strength_prop(&s);
    EXPECT_EQ(nullptr, s.temperatures);
    EXPECT_EQ(0, s.num_points);
    ZY_SF_free_fatigue_prop(nullptr);
    ZY_SF_free_matl_prop(nullptr);
    ZY_SF_free_formability_prop(nullptr);
    EXPECT_EQ(1105000, ZY_SF_init_matl_strength_prop(&s));
    zy_tag_t m = NULL_TAG;
    EXPECT_EQ(1105000, ZY_SF_locate_material(1, &m));
    EXPECT_EQ(1105000, ZY_SF_create_material("x", "", ZY_SF_MATERIAL_ISOTROPIC, nullptr, ZY_SF_LIBRARY_NONE, &m));
}

TEST_F(SfMatTest, AssignmentIsSavedAndUndone) {
    const zy_tag_t m = make("Steel");
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "link", &mark));
    ASSERT_EQ(0, ZY_SF_link_material(m, body_));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    zy_tag_t found = 1;
    EXPECT_EQ(1765049, ZY_SF_locate_material(body_, &found));
    ASSERT_EQ(0, ZY_SF_link_material(m, body_));

    ASSERT_NE(NULL_TAG, reopen_fem());
    int n = 0;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_all_polygon_bodies(&n, &a));
    ASSERT_EQ(1, n);
    const zy_tag_t body = a[0];
    ZY_free(a);
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_named_material(const_cast<char*>("Steel"), &again));
    EXPECT_EQ(0, ZY_SF_locate_material(body, &found));
    EXPECT_EQ(again, found);
    char* name = nullptr;
    ZY_SF_material_prop_u p;
    EXPECT_EQ(0, ZY_SF_ask_material(again, &name, &p));
    ZY_free(name);
    EXPECT_DOUBLE_EQ(210000, p.isotropic.youngs_modulus);
}

// The property table of a collector: found by display or neutral name,
// exactly; saved and undone.
TEST_F(SfMatTest, PropertyTableByEitherName) {
    const tag_t recipe = SF_TEST_create_mesh_recipe(fem_);
    const tag_t collector = SF_TEST_create_elem_collector(fem_, recipe);
    static_cast<TRX::CaeMesh::Recipe*>(TAG_ask_pointer_of_tag(recipe))->collector = collector;
    SF_prop_entry e;
    e.display = "Thickness";
    e.neutral = "thickness";
    e.value.kind = SF_PROP_scalar;
    e.value.empty = false;
    e.value.scalar = 2.5;
    SF_PROPS_set(recipe, e);
    double v = 0;
    EXPECT_TRUE(SF_PROPS_ask_scalar(collector, "thickness", &v));
    EXPECT_DOUBLE_EQ(2.5, v);
    EXPECT_TRUE(SF_PROPS_ask_scalar(recipe, "Thickness", &v));
    EXPECT_FALSE(SF_PROPS_ask_scalar(recipe, "THICKNESS", &v));
    EXPECT_FALSE(SF_PROPS_find(body_, "thickness", nullptr));

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "props", &mark));
    e.value.scalar = 4;
    SF_PROPS_set(collector, e);
    EXPECT_TRUE(SF_PROPS_ask_scalar(recipe, "thickness", &v));
    EXPECT_DOUBLE_EQ(4, v);
    EXPECT_EQ(1u, SF_PROPS_ask_table(recipe).size());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_TRUE(SF_PROPS_ask_scalar(recipe, "thickness", &v));
    EXPECT_DOUBLE_EQ(2.5, v);
    EXPECT_TRUE(SF_PROPS_remove(recipe, "Thickness"));
    EXPECT_FALSE(SF_PROPS_find(recipe, "thickness", nullptr));
}


// --- Libraries ---------------------------------------------------------------------

const char* const kMatML = R"(<?xml version="1.0"?>
<MatML_Doc>
  <Material><BulkDetails><Name>Steel</Name><Class><Name>ISOTROPIC</Name></Class>
    <Specification>structural steel</Specification>
    <PropertyData property="p1"><Data format="float">7.85e-6</Data></PropertyData>
    <PropertyData property="p2"><Data format="float">210000</Data></PropertyData>
    <PropertyData property="p3"><Data format="float">1e3,400, 1e6,180</Data></PropertyData>
  </BulkDetails></Material>
  <Material><BulkDetails><Name>Aluminium</Name><Class><Name>Isotropic</Name></Class>
    <PropertyData property="p2"><Data>70000</Data></PropertyData>
  </BulkDetails></Material>
  <Material><BulkDetails><Name>Carbon ply</Name><Class><Name>ORTHOTROPIC</Name></Class>
    <PropertyData property="p2"><Data>140000,10000,10000</Data></PropertyData>
  </BulkDetails></Material>
  <Metadata>
    <PropertyDetails id="p1"><Name>Density</Name></PropertyDetails>
    <PropertyDetails id="p2"><Name>YoungsModulus</Name></PropertyDetails>
    <PropertyDetails id="p3"><Name>SNCurve</Name></PropertyDetails>
  </Metadata>
</MatML_Doc>
)";

const char* const kLegacy =
    "ZYMATLIB 1\n"
    "# the legacy library\n"
    "material L-0001\n"
    "name Water\n"
    "type FLUID\n"
    "Density 1e-6\n"
    "end\n"
    "material L-0002\n"
    "name Brass\n"
    "type ISOTROPIC\n"
    "YoungsModulus 100000\n"
    "TensileYield 200\n"
    "YieldCurve 20 200 300 150\n"
    "end\n";

class SfMatLibTest : public SfMatTest {
protected:
    void SetUp() override {
        SfMatTest::SetUp();
        HOST_TEST_setenv("ZYHOST_MATERIAL_DIRS", ("relative:" + dir_).c_str());
    }
    void write(const std::string& leaf, const std::string& text) {
        std::ofstream(path(leaf), std::ios::binary) << text;
    }
    void libraries() {
        write("physical_materials.xml", kMatML);
        write("physical_materials.zml", kLegacy);
    }
    struct Listing {
        int rc = -1, count = -1;
        std::vector<std::string> librefs, names, types;
    };
    Listing list(const char* name, const char* type, const char* libref) {
        Listing l;
        char **r = nullptr, **n = nullptr, **t = nullptr;
        l.rc = ZY_SF_ask_library_materials(name, type, libref, &l.count, &r, &n, &t);
        if (l.count == 0) {
            EXPECT_EQ(nullptr, r);
            EXPECT_EQ(nullptr, n);
            EXPECT_EQ(nullptr, t);
        }
        for (int i = 0; i < l.count; ++i) {
            l.librefs.push_back(r[i]);
            l.names.push_back(n[i]);
            l.types.push_back(t[i]);
        }
        if (r) ZY_free_string_array(l.count, r);
        if (n) ZY_free_string_array(l.count, n);
        if (t) ZY_free_string_array(l.count, t);
        return l;
    }
};

TEST_F(SfMatLibTest, ListingWithPatterns) {
    libraries();
    Listing all = list(nullptr, nullptr, nullptr);
    ASSERT_EQ(0, all.rc);
    EXPECT_EQ((std::vector<std::string>{"Steel", "Aluminium", "Carbon ply", "Water", "Brass"}), all.names);
    EXPECT_EQ((std::vector<std::string>{"Steel", "Aluminium", "Carbon ply", "L-0001", "L-0002"}), all.librefs);
    EXPECT_EQ((std::vector<std::string>{"ISOTROPIC", "ISOTROPIC", "ORTHOTROPIC", "FLUID", "ISOTROPIC"}), all.types);
    struct Case {
        const char *name, *type, *libref;
        std::vector<std::string> names;
    } cases[] = {
        {"   ", " ", "\t", {"Steel", "Aluminium", "Carbon ply", "Water", "Brass"}},
        {"*l*", nullptr, nullptr, {"Steel", "Aluminium", "Carbon ply"}},
        {nullptr, "ISOTROPIC", nullptr, {"Steel", "Aluminium", "Brass"}},
        {nullptr, nullptr, "L-*", {"Water", "Brass"}},
        {"B*", "ISO*", "L-000[2]", {"Brass"}},
        {"steel", nullptr, nullptr, {}},  // case counts
        {"Steel ", nullptr, nullptr, {}},  // the caller's pattern unchanged
    };
    for (const Case& c : cases) {
        Listing l = list(c.name, c.type, c.libref);
        EXPECT_EQ(0, l.rc);
        EXPECT_EQ(c.names, l.names) << (c.name ? c.name : "(null)");
        EXPECT_EQ(int(c.names.size()), l.count);
    }
    // Only the count asked; no count pointer either.
    int count = 0;
    EXPECT_EQ(0, ZY_SF_ask_library_materials(nullptr, "FLUID", nullptr, &count, nullptr, nullptr, nullptr));
    EXPECT_EQ(1, count);
    char** names = nullptr;
    EXPECT_EQ(0, ZY_SF_ask_library_materials("Water", nullptr, nullptr, nullptr, nullptr, &names, nullptr));
    ASSERT_NE(nullptr, names);
    EXPECT_STREQ("Water", names[0]);
    ZY_free_string_array(1, names);
}

TEST_F(SfMatLibTest, NoLibrariesNoMatches) {
    Listing l = list(nullptr, nullptr, nullptr);
    EXPECT_EQ(0, l.rc);
    EXPECT_EQ(0, l.count);
    // A folder that is not absolute is never searched.
    HOST_TEST_setenv("ZYHOST_MATERIAL_DIRS", "data");
    libraries();
    EXPECT_EQ(0, list(nullptr, nullptr, nullptr).count);
}

TEST_F(SfMatLibTest, ThousandAndOneMatchesGrowTwice) {
    std::string text = "ZYMATLIB 1\n";
    for (int i = 0; i < 1001; ++i)
        text += "material R" + std::to_string(i) + "\nname M" + std::to_string(i) + "\ntype ISOTROPIC\nend\n";
    write("physical_materials.zml", text);
    long blocks_before = 0;
    long long bytes = 0;
    SM_ask_usage(&blocks_before, &bytes);
    int count = 0;
    char** names = nullptr;
    char** types = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_library_materials(nullptr, nullptr, nullptr, &count, nullptr, &names, &types));
    ASSERT_EQ(1001, count);
    size_t size = 0;
    ASSERT_TRUE(SM_ask_block_size(names, &size));
    EXPECT_EQ(1001 * sizeof(char*), size);  // trimmed to the count
    EXPECT_STREQ("M1000", names[1000]);
    long blocks = 0;
    SM_ask_usage(&blocks, &bytes);
    EXPECT_EQ(blocks_before + 2 + 2 * 1001, blocks);  // every string a copy of its own
    ZY_free_string_array(count, names);
    ZY_free_string_array(count, types);
}

TEST_F(SfMatLibTest, FaultyLibrariesAsATable) {
    const std::string big(MATL_LIB_max_file_bytes + 1, ' ');
    struct Case {
        const char* leaf;
        std::string text;
        int code;
    } cases[] = {
        {"physical_materials.xml", "<MatML_Doc><Material>", PHYS_MAT_ERR_library_malformed},
        {"physical_materials.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE MatML_Doc [<!ENTITY x \"y\">]>\n<MatML_Doc/>",
         PHYS_MAT_ERR_library_doctype},
        {"physical_materials.xml", "<Other/>", PHYS_MAT_ERR_library_malformed},
        {"physical_materials.xml",
         "<MatML_Doc><Material><BulkDetails><Name>X</Name><Class><Name>SOLIDISH</Name></Class></BulkDetails>"
         "</Material></MatML_Doc>",
         PHYS_MAT_ERR_library_malformed},
        {"physical_materials.xml", big, PHYS_MAT_ERR_library_too_large},
        {"physical_materials.zml", "ZYMATLIB 2\n", PHYS_MAT_ERR_library_malformed},
        {"physical_materials.zml", "ZYMATLIB 1\nmaterial A\nname A\ntype ISOTROPIC\n",
         PHYS_MAT_ERR_library_malformed},  // truncated
        {"physical_materials.zml", "ZYMATLIB 1\nmaterial A\nname A\ntype ISOTROPIC\nDensity 1x\nend\n",
         PHYS_MAT_ERR_library_malformed},
        {"physical_materials.zml", "ZYMATLIB 1\nmaterial A\nname A\ntype ISOTROPIC\nDensity nan\nend\n",
         PHYS_MAT_ERR_library_malformed},
        {"physical_materials.zml", "ZYMATLIB 1\nmaterial A\nname A\ntype ISOTROPIC\nDensity 1 2\nend\n",
         PHYS_MAT_ERR_library_malformed},
        {"physical_materials.zml", "ZYMATLIB 1\nmaterial A\nname A\ntype ISOTROPIC\nStiffness 1\nend\n",
         PHYS_MAT_ERR_library_malformed},  // not a property of the type
        {"physical_materials.zml", "ZYMATLIB 1\nmaterial A\nname \ntype ISOTROPIC\nend\n",
         PHYS_MAT_ERR_library_malformed},
        {"physical_materials.zml", "ZYMATLIB 1\nmaterial A\nname A\ntype ISOTROPIC\nYieldCurve 1 2 3\nend\n",
         PHYS_MAT_ERR_library_malformed},
    };
    for (const Case& c : cases) {
        // The other library is fine: nothing of it comes out either.
        libraries();
        write(c.leaf, c.text);
        int count = -1;
        char** names = reinterpret_cast<char**>(1);
        EXPECT_EQ(c.code, ZY_SF_ask_library_materials(nullptr, nullptr, nullptr, &count, nullptr, &names, nullptr))
            << c.text.substr(0, 80);
        EXPECT_EQ(0, count);
        EXPECT_EQ(nullptr, names);
        zy_tag_t m = 1;
        EXPECT_EQ(c.code, ZY_SF_retrieve_library_material("L-0002", &m));
        EXPECT_EQ(NULL_TAG, m);
    }
    EXPECT_EQ("The material library carries a document type declaration", fail_text(PHYS_MAT_ERR_library_doctype));
}

TEST_F(SfMatLibTest, RetrievalCopiesIntoTheWorkPart) {
    libraries();
    zy_tag_t steel = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_retrieve_library_material("Steel", &steel));
    ASSERT_NE(NULL_TAG, steel);
    char* name = nullptr;
    ZY_SF_material_prop_u p;
    EXPECT_EQ(0, ZY_SF_ask_material(steel, &name, &p));
    EXPECT_STREQ("Steel", name);
    ZY_free(name);
    EXPECT_DOUBLE_EQ(7.85e-6, p.isotropic.density);
    EXPECT_DOUBLE_EQ(210000, p.isotropic.youngs_modulus);
    EXPECT_DOUBLE_EQ(ZY_SF_UNSET_VALUE, p.isotropic.poissons_ratio);
    ZY_SF_material_fatigue_t f;
    EXPECT_EQ(0, ZY_SF_ask_material_fatigue(steel, &f));
    ASSERT_EQ(2, f.num_points);
    EXPECT_DOUBLE_EQ(180, f.stresses[1]);
    ZY_SF_free_fatigue_prop(&f);

    zy_tag_t brass = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_retrieve_library_material("L-0002", &brass));
    ZY_SF_material_strength_t s;
    EXPECT_EQ(0, ZY_SF_ask_material_strength(brass, &s));
    EXPECT_DOUBLE_EQ(200, s.tensile_yield);
    ASSERT_EQ(2, s.num_points);
    EXPECT_DOUBLE_EQ(300, s.temperatures[1]);
    ZY_SF_free_matl_strength_prop(&s);

    zy_tag_t m = 5;
    EXPECT_EQ(1765049, ZY_SF_retrieve_library_material("Brass", &m));  // the legacy library goes by reference
    EXPECT_EQ(NULL_TAG, m);
    EXPECT_EQ(1765027, ZY_SF_retrieve_library_material("Steel", &m));  // the part has it already
    EXPECT_EQ(1105004, ZY_SF_retrieve_library_material(nullptr, &m));
    EXPECT_EQ(0, ZY_SF_link_material(steel, body_));
}

}  // namespace zyt_sf_mat_test
