// The previous level's simulation families on the one simulation model:
// load and boundary-condition cases as solutions and steps, loads and
// boundary conditions by the old type codes, descriptors and properties
// by neutral name, and fatigue load-variation cases as durability
// solutions.
#include <gtest/gtest.h>

#include <cmath>

#include <climits>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../current/sf_mesh_fixture.h"
#include "host/caegeom/caegeom.h"
#include "host/part/part.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/lbc.h"
#include "host/sfsol/sfsol.h"
#include "host/testing.h"
#include "level_exports.h"
#include "zy_modl.h"
#include "zy_retiring.h"
#include "zy_sf_lang.h"
#include "zy_sf_retired.h"
#include "zy_sf_solution.h"
#include "zy_so.h"
#include "zy_undo.h"

namespace zyt_sf_lbc_levels_test {

namespace {

using sf_mesh_fixture::take;

constexpr const char* kStatics = "SESTATIC 101 - Single Constraint";

std::string case_name(zy_tag_t c) {
    char name[134];
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(0, ZY_SF_ask_lbc_name(c, name));
    return name;
}

// What an ABAQUS deck loads: its nodes, its nodal forces and moments (by node),
// its distributed load lines and how many nodes it gives temperatures.
struct Deck {
    std::map<int, std::vector<double>> nodes;
    std::map<int, std::vector<double>> forces, moments;  // by node
    std::vector<std::string> dloads;
    int temperatures = 0, initial = 0;
};
// Reads an ABAQUS deck (false when there is none).
bool read_deck(const std::string& path, Deck* d) {
    std::ifstream in(path);
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (line[0] == '*') {
            section = line.substr(0, line.find(','));
            continue;
        }
        std::vector<double> v;
        std::stringstream fields(line);
        for (std::string f; std::getline(fields, f, ',');) v.push_back(std::atof(f.c_str()));
        const int id = static_cast<int>(v[0]);
        if (section == "*NODE") d->nodes[id] = {v[1], v[2], v[3]};
        if (section == "*CLOAD") {
            std::vector<double>& f = (v[1] <= 3 ? d->forces : d->moments)[id];
            f.resize(3, 0.0);
            f[static_cast<size_t>(v[1] - 1) % 3] += v[2];
        }
        if (section == "*DLOAD") d->dloads.push_back(line);
        if (section == "*TEMPERATURE") ++d->temperatures;
        if (section == "*INITIAL CONDITIONS") ++d->initial;
    }
    return !d->nodes.empty();
}
// The deck's resultant force and its moment about the origin.
void deck_sums(const Deck& d, double force[3], double moment[3]) {
    std::fill(force, force + 3, 0.0);
    std::fill(moment, moment + 3, 0.0);
    for (const auto& [n, f] : d.forces) {
        const std::vector<double>& p = d.nodes.at(n);
        for (int k = 0; k < 3; ++k) force[k] += f[k];
        moment[0] += p[1] * f[2] - p[2] * f[1];
        moment[1] += p[2] * f[0] - p[0] * f[2];
        moment[2] += p[0] * f[1] - p[1] * f[0];
    }
}

class SfLbcTest : public sf_mesh_fixture::SfBlockTest {
protected:
    void SetUp() override {
        SfBlockTest::SetUp();
        ASSERT_EQ(0, ZY_SF_create_simulation(path("block").c_str(), fem_, 0, nullptr, &sim_));
        ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
        ASSERT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang_));
        ASSERT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(lang_, kStatics, &statics_));
    }
    zy_tag_t solution(const char* name) {
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_create_solution_kz(statics_, lang_, name, &s)) << name;
        return s;
    }
    zy_tag_t step(zy_tag_t sol, const char* name) {
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_create_step_kz(SFOM_LANG_find_step_descriptor(statics_, "Subcase - Statics"), name, sol, &s));
        return s;
    }
    std::vector<zy_tag_t> all_cases() {
        int n = -1;
        zy_tag_t* a = reinterpret_cast<zy_tag_t*>(1);
        EXPECT_EQ(0, ZY_SF_locate_all_lbc_cases(0, &n, &a));
        return n > 0 ? take(n, a) : std::vector<zy_tag_t>{};
    }
    std::vector<zy_tag_t> members(zy_tag_t c) {
        int n = -1;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ZY_SF_locate_lbc_members(c, &n, &a));
        return n > 0 ? take(n, a) : std::vector<zy_tag_t>{};
    }
    // The face of the block in the plane where coordinate `axis` is `at`.
    zy_tag_t face_at(int axis, double at) {
        for (zy_tag_t f : faces_) {
            double box[6];
            SFUTIL_ask_bounding_box(f, box);
            if (box[axis] == at && box[3 + axis] == at) return f;
        }
        return NULL_TAG;
    }
    zy_tag_t face_at_z(double z) { return face_at(2, z); }
    zy_tag_t sim_ = NULL_TAG, lang_ = NULL_TAG, statics_ = NULL_TAG;
};

}  // namespace

// --- Cases ------------------------------------------------------------------------

TEST_F(SfLbcTest, CasesAreSolutionsEachFollowedByItsSteps) {
    int n = 7;
    zy_tag_t* a = reinterpret_cast<zy_tag_t*>(1);
    ASSERT_EQ(0, ZY_SF_locate_all_lbc_cases(0, &n, &a));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, a) << "no solutions: a null array";
    const zy_tag_t one = solution("One");
    const zy_tag_t s1 = step(one, "S1"), s2 = step(one, "S2"), s3 = step(one, "S3");
    const zy_tag_t two = solution("Two");
    EXPECT_EQ((std::vector<zy_tag_t>{one, s1, s2, s3, two}), all_cases());
    // Past the array's first room of 8: every tag kept in order.
    std::vector<zy_tag_t> expected{one, s1, s2, s3, two};
    for (const char* name : {"T1", "T2", "T3", "T4", "T5", "T6"}) expected.push_back(step(two, name));
    EXPECT_EQ(expected, all_cases());
    EXPECT_EQ("S2", case_name(s2));
    EXPECT_EQ("Two", case_name(two));
    // A tag that is no case: nothing, 0.
    char name[134] = "kept";
    EXPECT_EQ(0, ZY_SF_ask_lbc_name(fem_, name));
    EXPECT_STREQ("kept", name);
    n = 3;
    EXPECT_EQ(0, ZY_SF_locate_lbc_members(fem_, &n, &a));
    EXPECT_EQ(0, n);
}

TEST_F(SfLbcTest, MembersGroupsRemovalAndLookUp) {
    const zy_tag_t one = solution("One");
    const zy_tag_t s1 = step(one, "S1"), s2 = step(one, "S2");
    const zy_tag_t two = solution("Two");
    const zy_tag_t t1 = step(two, "T1");
    zy_tag_t force = SFSIM_TEST_create_bc(sim_, true, "Force", {}, {1, 0, 0});
    zy_tag_t fixed = SFSIM_TEST_create_bc(sim_, false, "Fixed Constraint", {}, {});
    zy_tag_t other = SFSIM_TEST_create_bc(sim_, true, "Force", {}, {0, 1, 0});
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(one, s1));
    zy_tag_t both[] = {fixed, force};
    ASSERT_EQ(0, ZY_SF_add_to_step_kz(2, both));
    ASSERT_EQ(0, ZY_SF_add_to_solution_kz(1, &fixed));
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(two, t1));
    ASSERT_EQ(0, ZY_SF_add_to_step_kz(1, &other));
    EXPECT_EQ((std::vector<zy_tag_t>{force, fixed}), members(s1)) << "loads, then constraints";
    EXPECT_EQ((std::vector<zy_tag_t>{fixed}), members(one));
    int n = 0;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_all_load_groups(&n, &a));
    EXPECT_EQ((std::vector<zy_tag_t>{s1, t1}), take(n, a));
    ASSERT_EQ(0, ZY_SF_locate_all_bc_groups(&n, &a));
    EXPECT_EQ((std::vector<zy_tag_t>{one, s1}), take(n, a));
    // The case of an object: a step of a solution that is not active.
    zy_tag_t c = 99;
    ASSERT_EQ(0, ZY_SF_ask_lbc_case(force, &c));
    EXPECT_EQ(s1, c);
    // By name: the active solution's step, the active solution, a step of
    // another solution, another solution; none gives 0.
    for (const auto& [name, want] : std::vector<std::pair<const char*, zy_tag_t>>{
             {"T1", t1}, {"Two", two}, {"S2", s2}, {"One", one}, {"none", NULL_TAG}}) {
        c = 99;
        EXPECT_EQ(0, ZY_SF_locate_named_lbc_case(name, &c)) << name;
        EXPECT_EQ(want, c) << name;
    }
    // Removal from a step that is not active removes from the active step.
    ASSERT_EQ(0, ZY_SF_remove_from_lbc_case(1, &force, s2));
    EXPECT_EQ((std::vector<zy_tag_t>{force, fixed}), members(s1)) << "s1 is not active";
    ASSERT_EQ(0, ZY_SF_remove_from_lbc_case(1, &other, s2));
    EXPECT_TRUE(members(t1).empty()) << "t1 is the active step";
}

TEST_F(SfLbcTest, LoadCaseInTheActiveSolutionAndTheAbaqusCheck) {
    zy_tag_t c = 99;
    EXPECT_EQ(0, ZY_SF_create_load_case("LC1", &c));
    EXPECT_EQ(NULL_TAG, c) << "no active solution";
    const zy_tag_t one = solution("One");
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(one, NULL_TAG));
    ASSERT_EQ(0, ZY_SF_create_load_case("LC1", &c));
    ASSERT_NE(NULL_TAG, c);
    EXPECT_EQ(std::vector<zy_tag_t>({one, c}), all_cases());
    EXPECT_EQ("LC1", case_name(c));
    // Language 0 is the FEM part's current language.
    zy_tag_t s = 99;
    EXPECT_EQ(1765120, ZY_SF_abaqus_create_step(0, 0, 0, &s));
    EXPECT_EQ(NULL_TAG, s);
    ASSERT_EQ(0, SFOM_LANG_set_current(fem_, "ABAQUS"));
    s = 99;
    EXPECT_EQ(0, ZY_SF_abaqus_create_step(0, 0, 0, &s));
    EXPECT_EQ(NULL_TAG, s);
    EXPECT_EQ(0, ZY_SF_suppress_lbc_group(one, 1));
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    EXPECT_EQ(1, ZY_SF_abaqus_create_step(0, 0, 0, &s));
    EXPECT_EQ(1, ZY_SF_suppress_lbc_group(one, 1));
}

TEST(SfLbcLevels, LanguageStubsBeforeInitialisation) {
    int count = 5;
    zy_tag_t language = 5;
    EXPECT_EQ(0, ZY_SF_set_cur_anl_lang(NULL_TAG));
    EXPECT_EQ(0, ZY_SF_ask_anl_langs(&count, 0));
    EXPECT_EQ(0, ZY_SF_locate_anl_lang("x", &language));
    EXPECT_EQ(0, count);
    EXPECT_EQ(NULL_TAG, language);
}

// The retiring report at the closing terminate, in a mode: the retiring
// exports are counted, the language stubs are not.
std::string retiring_report(int mode) {
    ZY_set_retiring_flag(mode);
    EXPECT_EQ(0, ZY_initialize());
    int count = 0;
    zy_tag_t* a = nullptr;
    EXPECT_EQ(1, ZY_SF_locate_all_lbc_cases(0, &count, &a)) << "no part: no simulation";
    EXPECT_EQ(0, ZY_SF_ask_anl_langs(&count, 0));
    EXPECT_NE(0, ZY_SF_edit_lv(NULL_TAG, nullptr, nullptr, nullptr, nullptr, 0));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(0, ZY_terminate());
    return ::testing::internal::GetCapturedStderr();
}
TEST(SfLbcLevels, RetiringTotal) {
    const std::string err = retiring_report(1);
    EXPECT_NE(std::string::npos, err.find("There were 2 functions called")) << err;
}
TEST(SfLbcLevels, RetiringByName) {
    const std::string err = retiring_report(2);
    EXPECT_NE(std::string::npos, err.find("ZY_SF_locate_all_lbc_cases was called 1 times")) << err;
    EXPECT_NE(std::string::npos, err.find("ZY_SF_edit_lv was called 1 times")) << err;
    EXPECT_EQ(std::string::npos, err.find("ZY_SF_ask_anl_langs")) << err;
}

TEST(SfLbcLevels, PreviousOnlyNamesAreOnlyThere) {
    for (const char* name : {"ZY_SF_locate_all_lbc_cases", "ZY_SF_create_load_kz", "ZY_SF_ask_bearing_load_kz",
                             "ZY_SFL_ask_load_descriptor_by_neutral_name_kz", "ZY_SF_step_ask_property_by_neutral_name_kz",
                             "ZY_SF_create_lv_case", "ZY_SF_edit_lv", "ZY_SF_dursol_add_load_kz", "ZY_SF_ask_anl_langs"})
        EXPECT_TRUE(level_exports(name)) << name;
}

// --- Loads and boundary conditions by old type code ---------------------------------

TEST_F(SfLbcTest, LoadsByTypeCodeAndDirectionKind) {
    const zy_tag_t top = face_at_z(30), side = faces_[0];
    ASSERT_NE(NULL_TAG, top);
    const double v[3] = {10, 20, 30};
    struct Case {
        int type, direction;
        const char* neutral;
        int asked_type, asked_direction, values;
        double first;
    } cases[] = {
        {1, 3, "NormalForce", 1, 3, 1, 10},       {1, 0, "ComponentForce", 1, 2, 3, 10},
        {1, 1, "ComponentForce", 1, 2, 1, 30},    // made cylindrical: Fz alone reads back
        {2, 0, "2D3DFaceNormalPressure", 5, 1, 1, 10}, {4, 0, "componentAcceleration", 4, 2, 3, 10},
        {6, 0, "ComponentMoment", 6, 2, 3, 10},   {8, 0, "UniformElmFlux", 8, 1, 1, 10},
        {9, 0, "tempLoad", 9, 1, 1, 10},          {10, 0, "angularAcceleration", 10, 1, 2, 10},
        {11, 0, "torqueForce", 11, 1, 1, 10},
    };
    for (const Case& c : cases) {
        zy_tag_t load = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_load_kz(c.type, top, NULL_TAG, 0, c.direction, v, &load)) << c.neutral;
        EXPECT_EQ(c.neutral, OM_cast<TRX::CaeSim::KzBc>(TAG_ask_pointer_of_tag(load))->neutral);
        int type = 0, target = 0, coords = 0, direction = 0, count = 0;
        unsigned char flag = 9;
        double* values = nullptr;
        ASSERT_EQ(0, ZY_SF_ask_load(load, &type, &target, &coords, &direction, &flag, &count, &values));
        EXPECT_EQ(c.asked_type, type) << c.neutral;
        EXPECT_EQ(c.asked_direction, direction) << c.neutral;
        EXPECT_EQ(3, target) << "a face set";
        EXPECT_EQ(3, coords);
        EXPECT_EQ(0, flag) << "in no solution";
        ASSERT_EQ(c.values, count) << c.neutral;
        EXPECT_EQ(c.first, values[0]) << c.neutral;
        ZY_free(values);
    }
    // No neutral name: nothing made.
    for (int type : {3, 13, -1}) {
        zy_tag_t load = 99;
        EXPECT_EQ(1765137, ZY_SF_create_load_kz(type, top, NULL_TAG, 0, 0, v, &load)) << type;
        EXPECT_EQ(NULL_TAG, load);
    }
    // An edge force refers to its face when it has one.
    zy_tag_t with = NULL_TAG, without = NULL_TAG, face = 99;
    ASSERT_EQ(0, ZY_SF_create_load_kz(7, top, side, 0, 0, v, &with));
    ASSERT_EQ(0, ZY_SF_create_load_kz(7, top, NULL_TAG, 0, 0, v, &without));
    ASSERT_TRUE(SFOM_BC_ask_reference(with, "FaceSelection", &face));
    EXPECT_EQ(side, face);
    ASSERT_TRUE(SFOM_BC_ask_reference(without, "FaceSelection", &face));
    EXPECT_EQ(NULL_TAG, face);
    // Located by geometry and type: type 1 means the component forces.
    int n = 0;
    zy_tag_t* found = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_loads(top, 1, &n, &found));
    EXPECT_EQ(2, n) << "the two component forces, not the normal one";
    ZY_free(found);
    ASSERT_EQ(0, ZY_SF_locate_loads(side, 1, &n, &found));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, found);
    ASSERT_EQ(0, ZY_SF_locate_load_geom(with, &n, &found));
    EXPECT_EQ(std::vector<zy_tag_t>{top}, take(n, found));
}

TEST_F(SfLbcTest, ConstraintsBearingsEditsAndWrongFamilies) {
    const zy_tag_t top = face_at_z(30);
    const double six[6] = {1, 2, 3, 4, 5, 6};
    struct Case {
        int type;
        const char* neutral;
        int asked, values;
    } cases[] = {{2, "UserDefinedDisplacementConstraint", 1, 6}, {4, "FixedTemperature", 4, 1}, {5, "FreeConvection", 5, 2}};
    zy_tag_t first = NULL_TAG;
    for (const Case& c : cases) {
        zy_tag_t bc = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_bc_kz(c.type, top, 0, 0, 0, six, &bc)) << c.neutral;
        if (!first) first = bc;
        int type = 0, target = 0, reserved = 9, count = 0;
        unsigned char flag = 9;
        double* values = nullptr;
        ASSERT_EQ(0, ZY_SF_ask_bc(bc, &type, &target, &reserved, &flag, &count, &values));
        EXPECT_EQ(c.asked, type);
        EXPECT_EQ(3, target);
        EXPECT_EQ(0, reserved);
        ASSERT_EQ(c.values, count);
        for (int k = 0; k < count; ++k) EXPECT_EQ(six[k], values[k]) << c.neutral;
        ZY_free(values);
    }
    zy_tag_t bc = 99;
    EXPECT_EQ(1765138, ZY_SF_create_bc_kz(6, top, 0, 0, 0, six, &bc));
    EXPECT_EQ(NULL_TAG, bc);
    // Bearings: flag 0 keeps 0, any other reads back as 1.
    zy_tag_t part = NULL_TAG, axis = NULL_TAG;
    double dir[3] = {0, 0, 1};
    ASSERT_EQ(0, ZY_SO_create_dirr_doubles(sim_, 0, dir, &axis));
    for (int flag : {0, 7}) {
        zy_tag_t load = NULL_TAG, target = NULL_TAG, direction = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_bearing_load_kz(top, 500, flag, 90, axis, &load));
        double total = 0, angle = 0;
        int asked = -1;
        ASSERT_EQ(0, ZY_SF_ask_bearing_load_kz(load, &target, &direction, &total, &angle, &asked));
        EXPECT_EQ(flag == 0 ? 0 : 1, asked);
        EXPECT_EQ(500, total);
        EXPECT_EQ(90, angle);
        EXPECT_EQ(axis, direction);
        EXPECT_EQ(top, target);
    }
    EXPECT_EQ(1765137, ZY_SF_create_bearing_load_kz(top, 1, 0, 1, top, &part)) << "no direction";
    // The other family: 580014.
    int i = 0;
    unsigned char f = 0;
    double* values = nullptr;
    EXPECT_EQ(580014, ZY_SF_ask_load(first, &i, &i, &i, &i, &f, &i, &values));
    const double three[3] = {7, 8, 9};
    EXPECT_EQ(580014, ZY_SF_edit_load(first, three));
    // Edits write the Cartesian names of a component force.
    zy_tag_t cartesian = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_load_kz(1, top, NULL_TAG, 0, 0, three, &cartesian));
    const double edited[3] = {1, 1, 1};
    ASSERT_EQ(0, ZY_SF_edit_load(cartesian, edited));
    int count = 0;
    ASSERT_EQ(0, ZY_SF_ask_load(cartesian, &i, &i, &i, &i, &f, &count, &values));
    ASSERT_EQ(3, count);
    EXPECT_EQ(1, values[2]);
    ZY_free(values);
    const double sixes[6] = {6, 6, 6, 6, 6, 9};
    ASSERT_EQ(0, ZY_SF_edit_bc(first, sixes));
    ASSERT_EQ(0, ZY_SF_ask_bc(first, &i, &i, &i, &f, &count, &values));
    ASSERT_EQ(6, count);
    EXPECT_EQ(9, values[5]);
    ZY_free(values);
}

TEST_F(SfLbcTest, CreationJoinsTheActiveStepAndFailsWhole) {
    const zy_tag_t one = solution("One");
    const zy_tag_t s1 = step(one, "S1");
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(one, s1));
    const zy_tag_t top = face_at_z(30);
    const double v[3] = {1, 2, 3}, six[6] = {0, 0, 0, 0, 0, 0};
    zy_tag_t load = NULL_TAG, bc = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_load_kz(1, top, NULL_TAG, 0, 0, v, &load));
    ASSERT_EQ(0, ZY_SF_create_bc_kz(1, top, 0, 0, 0, six, &bc));
    EXPECT_EQ((std::vector<zy_tag_t>{load}), members(s1));
    EXPECT_EQ((std::vector<zy_tag_t>{bc}), members(one)) << "a constraint joins the active solution";
    int i = 0;
    unsigned char flag = 0;
    double* values = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_load(load, &i, &i, &i, &i, &flag, &i, &values));
    ZY_free(values);
    EXPECT_EQ(1, flag) << "held by a step";
    EXPECT_EQ("ComponentForce(1)", TAG_ask_pointer_of_tag(load)->Name());
    // A target that is no CAE geometry: the object made is taken back.
    const size_t objects = OM_ask_part_objects(sim_).size();
    zy_tag_t bad = 99;
    EXPECT_EQ(1765137, ZY_SF_create_load_kz(1, master_, NULL_TAG, 0, 0, v, &bad));
    EXPECT_EQ(NULL_TAG, bad);
    EXPECT_EQ(objects, OM_ask_part_objects(sim_).size()) << "nothing half-made";
    EXPECT_EQ((std::vector<zy_tag_t>{load}), members(s1));
    // Outside a simulation part nothing is made.
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    EXPECT_EQ(1765137, ZY_SF_create_load_kz(1, top, NULL_TAG, 0, 0, v, &bad));
    EXPECT_EQ(1765138, ZY_SF_create_bc_kz(1, top, 0, 0, 0, six, &bad));
}

// A load made by the factory keeps its values, its face reference and its
// target across save and reopen, and undo takes a creation back.
TEST_F(SfLbcTest, FactoryLoadsSaveReopenAndUndo) {
    const zy_tag_t top = face_at_z(30), side = faces_[0];
    const double v[3] = {12, 0, 0};
    zy_tag_t edge = NULL_TAG, undone = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_load_kz(7, top, side, 0, 0, v, &edge));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "load", &mark));
    ASSERT_EQ(0, ZY_SF_create_load_kz(9, top, NULL_TAG, 0, 0, v, &undone));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(undone));
    EXPECT_TRUE(ZY_PART_is_modified(sim_));
    double box[6];
    SFUTIL_ask_bounding_box(side, box);
    ASSERT_NE(NULL_TAG, reopen_sim());
    int n = 0;
    zy_tag_t* a = nullptr;
    // The reopened simulation's only load of type 7 on the face at z = 30.
    int count = 0, bodies = 0;
    zy_tag_t *faces = nullptr, *all = nullptr;
    const zy_tag_t sim = CONTEXT_ask_work_part();
    ASSERT_EQ(0, ZY_PART_set_display_part(ZY_PART_ask_part_tag(path("block_fem1.prt").c_str())));
    ASSERT_EQ(0, ZY_SF_ask_all_polygon_bodies(&bodies, &all));
    ASSERT_EQ(1, bodies);
    ASSERT_EQ(0, ZY_SF_body_ask_faces(all[0], &count, &faces));
    ZY_free(all);
    std::vector<zy_tag_t> reopened = take(count, faces);
    zy_tag_t new_top = NULL_TAG, new_side = NULL_TAG;
    for (zy_tag_t f : reopened) {
        double b[6];
        SFUTIL_ask_bounding_box(f, b);
        if (b[2] == 30 && b[5] == 30) new_top = f;
        if (std::equal(b, b + 6, box)) new_side = f;
    }
    ASSERT_EQ(0, ZY_PART_set_display_part(sim));
    ASSERT_EQ(0, ZY_SF_locate_loads(new_top, 7, &n, &a));
    ASSERT_EQ(1, n);
    const zy_tag_t load = a[0];
    ZY_free(a);
    int i = 0, values_count = 0;
    unsigned char flag = 0;
    double* values = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_load(load, &i, &i, &i, &i, &flag, &values_count, &values));
    ASSERT_EQ(1, values_count);
    EXPECT_EQ(12, values[0]);
    ZY_free(values);
    zy_tag_t face = NULL_TAG;
    ASSERT_TRUE(SFOM_BC_ask_reference(load, "FaceSelection", &face));
    EXPECT_EQ(new_side, face);
    EXPECT_NE(NULL_TAG, face);
}

// A language whose current language lacks a descriptor: another loaded
// language gives it, and the object joins no solution.
TEST_F(SfLbcTest, DescriptorsOfOtherLanguagesJoinNothing) {
    zytest::TempDir dir("zy_solvers");
    std::ofstream(dir.path() + "/a.xml")
        << "<solver_language name=\"Bare\" solver=\"B\" analysis=\"Structural\">"
           "<element name=\"Q\" neutral=\"9\" dimension=\"2\" nodes=\"4\"/>"
           "<solution name=\"S\" neutral=\"linear_statics\"><step name=\"T\" takes=\"constraints\"/></solution>"
           "</solver_language>";
    std::ofstream(dir.path() + "/b.xml")
        << "<solver_language name=\"Full\" solver=\"F\" analysis=\"Structural\">"
           "<load name=\"F\" neutral=\"ComponentForce\"><property name=\"Fx\" type=\"2\"/></load>"
           "</solver_language>";
    HOST_TEST_setenv("ZYHOST_SOLVER_DIRS", dir.path().c_str());
    SFLANG_TEST_forget();
    ASSERT_EQ(0, SFOM_LANG_set_current(fem_, "Bare"));
    zy_tag_t bare = NULL_TAG, desc = NULL_TAG, sol = NULL_TAG, c = 99;
    ASSERT_EQ(0, ZY_SFL_ask_cur_language_kz(&bare));
    ASSERT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(bare, "S", &desc));
    ASSERT_EQ(0, ZY_SF_create_solution_kz(desc, bare, "One", &sol));
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(sol, NULL_TAG));
    EXPECT_EQ(0, ZY_SF_create_load_case("LC", &c));
    EXPECT_EQ(NULL_TAG, c) << "no step type takes loads";
    const double v[3] = {4, 5, 6};
    zy_tag_t load = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_load_kz(1, face_at_z(30), NULL_TAG, 0, 0, v, &load));
    EXPECT_TRUE(members(sol).empty());
    int i = 0, count = 0;
    unsigned char flag = 0;
    double* values = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_load(load, &i, &i, &i, &i, &flag, &count, &values));
    ASSERT_EQ(1, count) << "the descriptor has Fx only";
    EXPECT_EQ(4, values[0]);
    ZY_free(values);
    EXPECT_EQ(1765138, ZY_SF_create_bc_kz(4, face_at_z(30), 0, 0, 0, v, &load)) << "no language has it";
}

// The factory's load equals the test surface's, and the deck adds up the
// force.
TEST_F(SfLbcTest, AForceOnAMeshedFaceInTheDeck) {
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    ZY_SF_trx_2d_mesh_parms_t p = parms(2, 5);
    zy_tag_t mesh = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, static_cast<int>(faces_.size()), faces_.data(), &mesh));
    sf_mesh_fixture::give_thickness(mesh);
    ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
    const zy_tag_t one = solution("Static");
    const zy_tag_t s1 = step(one, "Pull");
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(one, s1));
    const double v[3] = {10, 0, 0}, six[6] = {0, 0, 0, 0, 0, 0};
    zy_tag_t load = NULL_TAG, bc = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_load_kz(1, face_at_z(30), NULL_TAG, 0, 0, v, &load));
    ASSERT_EQ(0, ZY_SF_create_bc_kz(1, face_at_z(0), 0, 0, 0, six, &bc));
    // A moment, a fixed temperature and a cylindrical force along the axis
    // (the face's corner lies on it).
    const double m[3] = {0, 0, 5}, axial[3] = {0, 0, 7}, temperature[6] = {20, 0, 0, 0, 0, 0},
                 held[6] = {0, 0, 0, -777777.0, -777777.0, -777777.0};  // rotations left unset: free
    zy_tag_t moment = NULL_TAG, fixed = NULL_TAG, radial = NULL_TAG, partial = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_load_kz(6, face_at_z(30), NULL_TAG, 0, 0, m, &moment));
    ASSERT_EQ(0, ZY_SF_create_bc_kz(4, face_at_z(30), 0, 0, 0, temperature, &fixed));
    ASSERT_EQ(0, ZY_SF_create_load_kz(1, face_at_z(30), NULL_TAG, 0, 1, axial, &radial));
    ASSERT_EQ(0, ZY_SF_create_bc_kz(1, face_at(0, 10), 0, 0, 0, held, &partial));
    const zy_tag_t made = SFSIM_TEST_create_bc(sim_, true, "Component Force", {face_at_z(30)}, {});
    const auto* a = OM_cast<TRX::CaeSim::KzBc>(TAG_ask_pointer_of_tag(load));
    const auto* b = OM_cast<TRX::CaeSim::KzBc>(TAG_ask_pointer_of_tag(made));
    EXPECT_EQ(a->descriptor, b->descriptor);
    EXPECT_EQ(a->neutral, b->neutral);
    EXPECT_EQ(a->geometry, b->geometry);
    EXPECT_EQ(3u, a->properties.size()) << "Cartesian components only";
    EXPECT_EQ(6u, b->properties.size()) << "the test surface keeps every definition";
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
    std::ifstream in(path("block_sim1-Static.dat"));
    ASSERT_TRUE(in.good());
    double total[3] = {0, 0, 0}, moments[3] = {0, 0, 0};
    int spc = 0, temperatures = 0;
    std::set<std::string> freedoms;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f;
        std::stringstream s(line);
        for (std::string x; std::getline(s, x, ',');) f.push_back(x);
        if (f[0] == "FORCE")
            for (int k = 0; k < 3; ++k) total[k] += std::stod(f[5 + k]);
        if (f[0] == "MOMENT")
            for (int k = 0; k < 3; ++k) moments[k] += std::stod(f[5 + k]);
        if (f[0] == "SPC") {
            EXPECT_EQ("1", f[3]);
            EXPECT_EQ(20, std::stod(f[4]));
            ++temperatures;
        }
        if (f[0] == "SPC1") {
            freedoms.insert(f[2]);
            ++spc;
        }
    }
    EXPECT_EQ((std::set<std::string>{"123456", "123"}), freedoms) << "the freedoms whose values are set";
    // Each node's share is written in a field of eight characters (about
    // seven digits): the sums are the loads to that.
    EXPECT_NEAR(5, moments[2], 1e-5);
    EXPECT_GT(temperatures, 0);
    EXPECT_NEAR(10, total[0], 1e-5);
    EXPECT_NEAR(0, total[1], 1e-12);
    EXPECT_NEAR(7, total[2], 1e-5) << "the cylindrical force's axial component";
    EXPECT_GT(spc, 0);
}

// ABAQUS input: held freedoms one by one, moments on degrees 4 to 6.
TEST_F(SfLbcTest, AbaqusBoundariesAndMoments) {
    ASSERT_EQ(0, SFOM_LANG_set_current(fem_, "ABAQUS - Structural"));
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    ZY_SF_trx_2d_mesh_parms_t p = parms(2, 10);
    zy_tag_t mesh = NULL_TAG, lang = NULL_TAG, desc = NULL_TAG, solution = NULL_TAG, step = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, static_cast<int>(faces_.size()), faces_.data(), &mesh));
    sf_mesh_fixture::give_thickness(mesh);
    ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
    ASSERT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
    ASSERT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(lang, "General Analysis", &desc));
    ASSERT_EQ(0, ZY_SF_create_solution_kz(desc, lang, "Static", &solution));
    ASSERT_EQ(0, ZY_SF_create_step_kz(SFOM_LANG_find_step_descriptor(desc, "Static Step"), "Turn", solution, &step));
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, step));
    const double m[3] = {0, 0, 5}, held[6] = {0, -777777.0, -777777.0, -777777.0, -777777.0, -777777.0};
    zy_tag_t moment = NULL_TAG, bc = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_load_kz(6, face_at_z(30), NULL_TAG, 0, 0, m, &moment));
    ASSERT_EQ(0, ZY_SF_create_bc_kz(1, face_at_z(0), 0, 0, 0, held, &bc));
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
    std::ifstream in(path("block_sim1-Static.inp"));
    ASSERT_TRUE(in.good());
    double turn = 0;
    int held_lines = 0;
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (line[0] == '*') {
            section = line;
            continue;
        }
        int node = 0, first = 0, last = 0;
        double value = 0;
        if (section == "*CLOAD" && std::sscanf(line.c_str(), "%d, %d, %lf", &node, &first, &value) == 3) {
            EXPECT_EQ(6, first);
            turn += value;
        }
        if (section == "*BOUNDARY" && std::sscanf(line.c_str(), "%d, %d, %d", &node, &first, &last) == 3) {
            EXPECT_EQ(1, first);
            EXPECT_EQ(1, last);
            ++held_lines;
        }
    }
    EXPECT_NEAR(5, turn, 1e-9);
    EXPECT_GT(held_lines, 0);
}

// Each load kind of the old type table alone on the block of ten-node
// tetrahedra (the face z = 0 held), in an ABAQUS deck: written in the
// solver's terms, its sums the load's, or refused with a code that has a
// text; never written with 0 and left out.
TEST_F(SfLbcTest, EveryLoadKindIsWrittenOrRefused) {
    ASSERT_EQ(0, SFOM_LANG_set_current(fem_, "ABAQUS - Structural"));
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    ZY_SF_trx_tet_mesh_parms_t tp{};
    tp.element_type = 1;
    tp.element_size = 5;
    tp.midnode_option = 2;
    zy_tag_t mesh = NULL_TAG, lang = NULL_TAG, desc = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_tet_mesh(&tp, 1, &body_, &mesh));
    int elements = 0, node_count = 0;
    ASSERT_EQ(0, ZY_SF_count_elements(mesh, &elements));
    ASSERT_EQ(0, ZY_SF_count_nodes(mesh, &node_count));
    int count = 0;
    zy_tag_t* list = nullptr;
    zy_tag_t side = NULL_TAG;  // the edge x = 10 of the face z = 30
    ASSERT_EQ(0, ZY_SF_face_ask_edges(face_at_z(30), &count, &list));
    for (zy_tag_t e : take(count, list)) {
        double box[6];
        SFUTIL_ask_bounding_box(e, box);
        if (box[0] == 10 && box[3] == 10) side = e;
    }
    ASSERT_NE(NULL_TAG, side);
    ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
    ASSERT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
    ASSERT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(lang, "General Analysis", &desc));
    struct Kind {
        const char* what;
        int type, direction_kind;
        char on;  // 'f' the face z = 30, 'e' its edge x = 10, 'b' the body
        double values[3];
        int code;
        void (*check)(const Deck&, int elements, int nodes);
    };
    const Kind kinds[] = {
        {"normal force", 1, 3, 'f', {600, 0, 0}, 0,
         [](const Deck& d, int, int) {
             ASSERT_FALSE(d.dloads.empty());
             for (const std::string& l : d.dloads) EXPECT_NE(std::string::npos, l.find(", P")) << l;
             for (const std::string& l : d.dloads) EXPECT_NEAR(3, std::stod(l.substr(l.rfind(',') + 1)), 1e-12) << "600 N over 200 mm^2";
         }},
        {"cylindrical components", 1, 1, 'f', {0, 0, 7}, 0,
         [](const Deck& d, int, int) {
             double f[3], m[3];
             deck_sums(d, f, m);
             EXPECT_NEAR(0, std::hypot(f[0], f[1]), 1e-9);
             EXPECT_NEAR(7, f[2], 1e-9);
         }},
        {"spherical components", 1, 2, 'f', {5, 0, 0}, 0,
         [](const Deck& d, int, int) {
             double radial = 0;
             for (const auto& [n, f] : d.forces) {
                 const std::vector<double>& p = d.nodes.at(n);
                 const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                 const double along = (f[0] * p[0] + f[1] * p[1] + f[2] * p[2]) / r;
                 EXPECT_NEAR(std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]), along, 1e-9) << "radial at " << n;
                 radial += along;
             }
             EXPECT_NEAR(5, radial, 1e-9);
         }},
        {"moment on a solid's face", 6, 0, 'f', {0, 3, 5}, 0,
         [](const Deck& d, int, int) {
             double f[3], m[3];
             deck_sums(d, f, m);
             for (int k = 0; k < 3; ++k) EXPECT_NEAR(0, f[k], 1e-9) << "a couple";
             EXPECT_NEAR(0, m[0], 1e-9);
             EXPECT_NEAR(3, m[1], 1e-9);
             EXPECT_NEAR(5, m[2], 1e-9);
         }},
        {"edge force", 7, 0, 'e', {4, 0, 0}, 0,
         [](const Deck& d, int, int) {
             double f[3], m[3];
             deck_sums(d, f, m);
             EXPECT_NEAR(4, f[0], 1e-9) << "across the edge, away from its face";
             EXPECT_NEAR(0, f[1], 1e-9);
             EXPECT_NEAR(0, f[2], 1e-9);
             for (const auto& [n, force] : d.forces) EXPECT_EQ(10, d.nodes.at(n)[0]);
         }},
        {"torque", 11, 0, 'f', {8, 0, 0}, 0,
         [](const Deck& d, int, int) {
             double f[3], m[3];
             deck_sums(d, f, m);
             for (int k = 0; k < 3; ++k) EXPECT_NEAR(0, f[k], 1e-9);
             EXPECT_NEAR(8, std::fabs(m[2]), 1e-9) << "about the face's normal";
         }},
        {"bearing without a direction", 12, 0, 'f', {1000, 0, 0}, 1765057, nullptr},
        {"acceleration", 4, 0, 'b', {0, 0, -9810}, 0,
         [](const Deck& d, int elements, int) {
             EXPECT_EQ(static_cast<size_t>(elements), d.dloads.size());
             for (const std::string& l : d.dloads) EXPECT_NE(std::string::npos, l.find(", GRAV, 9810, 0, 0, -1")) << l;
         }},
        {"temperature", 9, 0, 'b', {100, 0, 0}, 0,
         [](const Deck& d, int, int nodes) {
             EXPECT_EQ(nodes, d.temperatures) << "every node, those inside the body too";
             EXPECT_EQ(nodes, d.initial);
         }},
        {"rotation", 10, 0, 'b', {100, 10, 0}, 1765057, nullptr},
    };
    const zy_tag_t held = SFSIM_TEST_create_bc(sim_, false, "Encastre", {face_at_z(0)}, {});
    int n = 0;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        const std::string name = "Kind" + std::to_string(n++);
        zy_tag_t solution = NULL_TAG, st = NULL_TAG, load = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_solution_kz(desc, lang, name.c_str(), &solution));
        ASSERT_EQ(0, ZY_SF_create_step_kz(SFOM_LANG_find_step_descriptor(desc, "Static Step"), "Load", solution, &st));
        ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, st));
        const zy_tag_t target = k.on == 'f' ? face_at_z(30) : k.on == 'e' ? side : body_;
        ASSERT_EQ(0, ZY_SF_create_load_kz(k.type, target, k.type == 7 ? face_at_z(30) : NULL_TAG, 0, k.direction_kind,
                                          k.values, &load));
        ASSERT_EQ(0, ZY_SF_add_to_step_kz(1, const_cast<zy_tag_t*>(&held)));
        const std::string deck = path("block_sim1-" + name + ".inp");
        ASSERT_EQ(k.code, ZY_SF_solve_active_solution_kz(1));
        if (k.code != 0) {
            char text[ZY_FAIL_MESSAGE_SIZE] = "";
            ZY_get_fail_message(k.code, text);
            EXPECT_STRNE("", text);
            EXPECT_FALSE(std::ifstream(deck).good()) << "nothing written";
            continue;
        }
        Deck d;
        ASSERT_TRUE(read_deck(deck, &d));
        for (const auto& [n, f] : d.moments) ADD_FAILURE() << "a moment on node " << n << " of solid elements";
        k.check(d, elements, node_count);
    }
}

// A bearing load of 1000 N along X on the bore of a tube (bore 10,
// outside 30, 10 long), over half the bore: radial forces out of the bore
// on the loaded half only, summing to the load along X and to nothing
// across it.
using SfBearingTest = PartDirTest;
TEST_F(SfBearingTest, ABearingLoadPushesTheBoreAlongItsDirection) {
    zy_tag_t master = NULL_TAG, feature = NULL_TAG, body = NULL_TAG, fem = NULL_TAG, sim = NULL_TAG, mesh = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("tube.prt").c_str(), ZY_PART_METRIC, &master));
    double o[3] = {0, 0, 0}, below[3] = {0, 0, -1}, z[3] = {0, 0, 1};
    char h[] = "10", d[] = "30", h2[] = "12", d2[] = "10";
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, o, h, d, z, &feature));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &body));
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, below, h2, d2, z, &feature));
    ASSERT_EQ(0, ZY_SF_create_fem(path("tube_fem").c_str(), master, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem));
    ASSERT_EQ(0, ZY_PART_set_display_part(fem));
    ASSERT_EQ(0, SFOM_LANG_set_current(fem, "ABAQUS - Structural"));
    zy_tag_t cae = NULL_TAG, bore = NULL_TAG, end = NULL_TAG;
    std::vector<zy_tag_t> faces;
    ASSERT_NO_FATAL_FAILURE(sf_mesh_fixture::only_body_faces(&cae, &faces));
    for (zy_tag_t f : faces) {
        double box[6];
        ASSERT_EQ(0, ZY_SF_face_ask_bounding_box(f, box));
        if (box[3] < 5 + 1e-6 && box[5] - box[2] > 1) bore = f;
        if (std::fabs(box[5]) < 1e-9) end = f;
    }
    ASSERT_TRUE(bore && end);
    ZY_SF_trx_tet_mesh_parms_t tp{};
    tp.element_type = 1;
    tp.element_size = 3;
    tp.midnode_option = 2;
    ASSERT_EQ(0, ZY_SF_create_trx_tet_mesh(&tp, 1, &cae, &mesh));
    ASSERT_EQ(0, ZY_SF_create_simulation(path("tube").c_str(), fem, 0, nullptr, &sim));
    ASSERT_EQ(0, ZY_PART_set_display_part(sim));
    zy_tag_t lang = NULL_TAG, desc = NULL_TAG, solution = NULL_TAG, step = NULL_TAG, axis = NULL_TAG, load = NULL_TAG;
    ASSERT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
    ASSERT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(lang, "General Analysis", &desc));
    ASSERT_EQ(0, ZY_SF_create_solution_kz(desc, lang, "Bear", &solution));
    ASSERT_EQ(0, ZY_SF_create_step_kz(SFOM_LANG_find_step_descriptor(desc, "Static Step"), "Load", solution, &step));
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, step));
    double along[3] = {1, 0, 0};
    ASSERT_EQ(0, ZY_SO_create_dirr_doubles(sim, 0, along, &axis));
    ASSERT_EQ(0, ZY_SF_create_bearing_load_kz(bore, 1000, 0, 180, axis, &load));
    zy_tag_t held = SFSIM_TEST_create_bc(sim, false, "Encastre", {end}, {});
    ASSERT_EQ(0, ZY_SF_add_to_step_kz(1, &held));
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
    Deck deck;
    ASSERT_TRUE(read_deck(path("tube_sim1-Bear.inp"), &deck));
    double total[3], moment[3];
    deck_sums(deck, total, moment);
    EXPECT_NEAR(1000, total[0], 1e-6);
    EXPECT_NEAR(0, total[1], 1e-6);
    EXPECT_NEAR(0, total[2], 1e-6);
    ASSERT_GT(deck.forces.size(), 10u);
    for (const auto& [n, f] : deck.forces) {
        const std::vector<double>& p = deck.nodes.at(n);
        const double r = std::hypot(p[0], p[1]);
        EXPECT_NEAR(5, r, 0.05) << "on the bore";
        EXPECT_GE(p[0], -1e-9) << "on the loaded half";
        EXPECT_NEAR(0, f[2], 1e-12);
        EXPECT_NEAR(0, f[0] * p[1] - f[1] * p[0], 1e-9) << "radial";
        EXPECT_GE(f[0] * p[0] + f[1] * p[1], 0) << "out of the bore";
    }
}

// --- Neutral names ------------------------------------------------------------------

TEST_F(SfLbcTest, DescriptorsAndPropertiesByNeutralName) {
    zy_tag_t d = 99;
    ASSERT_EQ(0, ZY_SFL_ask_load_descriptor_by_neutral_name_kz(lang_, "ComponentForce", &d));
    zy_tag_t by_name = NULL_TAG;
    ASSERT_EQ(0, ZY_SFL_ask_load_descriptor_kz(lang_, "Component Force", &by_name));
    EXPECT_EQ(by_name, d);
    ASSERT_EQ(0, ZY_SFL_ask_bc_descriptor_by_neutral_name_kz(lang_, "FixedTemperature", &d));
    EXPECT_NE(NULL_TAG, d);
    ASSERT_EQ(0, ZY_SFL_ask_load_descriptor_by_neutral_name_kz(lang_, "componentforce", &d));
    EXPECT_EQ(NULL_TAG, d) << "an unknown name";
    ASSERT_EQ(0, ZY_SFL_ask_element_descriptor_by_neutral_name_kz(lang_, "10", &d));
    ASSERT_EQ(0, ZY_SFL_ask_element_descriptor_kz(lang_, "CTRIA3", &by_name));
    EXPECT_EQ(by_name, d);
    char* name = nullptr;
    ASSERT_EQ(0, ZY_SFL_solution_descriptor_ask_neutral_name_kz(statics_, &name));
    EXPECT_STREQ("linear_statics", name);
    name[0] = 'X';
    ZY_free(name);
    ASSERT_EQ(0, ZY_SFL_solution_descriptor_ask_neutral_name_kz(statics_, &name));
    EXPECT_STREQ("linear_statics", name) << "a copy";
    ZY_free(name);
    const zy_tag_t step_desc = SFOM_LANG_find_step_descriptor(statics_, "Subcase - Statics");
    ASSERT_EQ(0, ZY_SFL_step_descriptor_ask_neutral_name_kz(step_desc, &name));
    EXPECT_STREQ("static", name);
    ZY_free(name);
    const zy_tag_t one = solution("One");
    const zy_tag_t s1 = step(one, "S1");
    zy_tag_t prop = 99;
    ASSERT_EQ(0, ZY_SF_solution_ask_property_by_neutral_name_kz(one, "Max Iterations", &prop));
    ASSERT_NE(NULL_TAG, prop);
    ASSERT_EQ(0, ZY_SF_property_ask_neutral_name_kz(prop, &name));
    EXPECT_STREQ("Max Iterations", name);
    ZY_free(name);
    ASSERT_EQ(0, ZY_SF_step_ask_property_by_neutral_name_kz(s1, "Load Scale", &prop));
    EXPECT_NE(NULL_TAG, prop);
    ASSERT_EQ(0, ZY_SF_step_ask_property_by_neutral_name_kz(s1, "none", &prop));
    EXPECT_EQ(NULL_TAG, prop);
    // The FEM part: element descriptors only.
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    d = 99;
    EXPECT_EQ(1, ZY_SFL_ask_load_descriptor_by_neutral_name_kz(lang_, "ComponentForce", &d));
    EXPECT_EQ(NULL_TAG, d);
    EXPECT_EQ(0, ZY_SFL_ask_element_descriptor_by_neutral_name_kz(lang_, "10", &d));
    EXPECT_NE(NULL_TAG, d);
    name = reinterpret_cast<char*>(1);
    EXPECT_EQ(1, ZY_SFL_solution_descriptor_ask_neutral_name_kz(statics_, &name));
    EXPECT_EQ(reinterpret_cast<char*>(1), name) << "untouched";
    EXPECT_EQ(1, ZY_SF_solution_ask_property_by_neutral_name_kz(one, "Max Iterations", &prop));
    // A design part.
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    EXPECT_EQ(1765054, ZY_SFL_step_descriptor_ask_neutral_name_kz(step_desc, &name));
    EXPECT_EQ(nullptr, name);
}

// --- Fatigue load-variation cases ------------------------------------------------------

TEST_F(SfLbcTest, LoadVariationCasesAreDurabilitySolutions) {
    zy_tag_t lv_case = 99, lv = 99;
    EXPECT_EQ(0, ZY_SF_create_lv_case("Fatigue", &lv_case));
    EXPECT_EQ(NULL_TAG, lv_case) << "no active solution";
    EXPECT_EQ(0, ZY_SF_create_lv("V", 1, 2.5, 3, NULL_TAG, &lv));
    EXPECT_EQ(99u, lv) << "no durability solution: nothing made";
    const zy_tag_t one = solution("One");
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(one, NULL_TAG));
    zy_tag_t first = NULL_TAG, second = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_lv_case("First", &first));
    ASSERT_EQ(0, ZY_SF_create_lv_case("Second", &second));
    ASSERT_NE(NULL_TAG, first);
    const zy_tag_t force = SFSIM_TEST_create_bc(sim_, true, "Force", {}, {1, 0, 0});
    ASSERT_EQ(0, ZY_SF_create_lv("V", 1, 2.5, 3, force, &lv));
    int n = 0;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_all_members_lv_case(first, &n, &a));
    EXPECT_EQ(std::vector<zy_tag_t>{lv}, take(n, a)) << "always the first";
    ASSERT_EQ(0, ZY_SF_locate_all_members_lv_case(second, &n, &a));
    EXPECT_EQ(0, n);
    EXPECT_EQ(0, ZY_SF_delete_all_members_lv_case(second)) << "an empty case";
    // Read, edit with null pointers (kept), read again.
    char* name = nullptr;
    int type = 0, occurrences = 0;
    double factor = 0;
    zy_tag_t load = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_ask_lv(lv, &name, &type, &factor, &occurrences, &load));
    EXPECT_STREQ("V", name);
    ZY_free(name);
    EXPECT_EQ(1, type);
    EXPECT_EQ(2.5, factor);
    EXPECT_EQ(3, occurrences);
    EXPECT_EQ(force, load);
    int new_type = 4;
    ASSERT_EQ(0, ZY_SF_edit_lv(lv, nullptr, &new_type, nullptr, nullptr, 1));
    ASSERT_EQ(0, ZY_SF_ask_lv(lv, &name, &type, &factor, &occurrences, &load));
    EXPECT_STREQ("V", name);
    ZY_free(name);
    EXPECT_EQ(4, type);
    EXPECT_EQ(2.5, factor);
    // Negative occurrences and factors that are not finite: 1765011,
    // nothing made or changed.
    for (int bad_occurrences : {-1, INT_MIN}) {
        zy_tag_t kept = 99;
        EXPECT_EQ(1765011, ZY_SF_create_lv("W", 1, 2.5, bad_occurrences, force, &kept)) << bad_occurrences;
        EXPECT_EQ(99u, kept);
        EXPECT_EQ(1765011, ZY_SF_edit_lv(lv, "W", nullptr, nullptr, &bad_occurrences, 1)) << bad_occurrences;
    }
    for (double bad_factor : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        zy_tag_t kept = 99;
        EXPECT_EQ(1765011, ZY_SF_create_lv("W", 1, bad_factor, 3, force, &kept)) << bad_factor;
        EXPECT_EQ(99u, kept);
        EXPECT_EQ(1765011, ZY_SF_edit_lv(lv, "W", nullptr, &bad_factor, nullptr, 1)) << bad_factor;
    }
    ASSERT_EQ(0, ZY_SF_ask_lv(lv, &name, &type, &factor, &occurrences, &load));
    EXPECT_STREQ("V", name);
    ZY_free(name);
    EXPECT_EQ(2.5, factor);
    EXPECT_EQ(3, occurrences);
    ASSERT_EQ(0, ZY_SF_locate_all_members_lv_case(first, &n, &a));
    EXPECT_EQ(std::vector<zy_tag_t>{lv}, take(n, a));
    // The current case and its name; renaming.
    zy_tag_t current = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_edit_lv_case(first, "Renamed"));
    ASSERT_EQ(0, ZY_SF_ask_current_lv_case(&current, &name));
    EXPECT_EQ(first, current);
    EXPECT_STREQ("Renamed", name);
    ZY_free(name);
    // Adding a load; deleting every member.
    ASSERT_EQ(0, ZY_SF_dursol_add_load_kz(first, force));
    ASSERT_EQ(0, ZY_SF_locate_all_members_lv_case(first, &n, &a));
    EXPECT_EQ(2, n);
    ZY_free(a);
    ASSERT_EQ(0, ZY_SF_delete_all_members_lv_case(first));
    ASSERT_EQ(0, ZY_SF_locate_all_members_lv_case(first, &n, &a));
    EXPECT_EQ(0, n);
    ASSERT_EQ(0, ZY_SF_delete_lv_case(second));
    // Outside a simulation part.
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    EXPECT_EQ(1, ZY_SF_dursol_add_load_kz(first, force));
}

TEST_F(SfLbcTest, DurabilitySolutionsSaveReopenAndUndo) {
    const zy_tag_t one = solution("One");
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(one, NULL_TAG));
    zy_tag_t lv_case = NULL_TAG, lv = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_lv_case("Fatigue", &lv_case));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "lv", &mark));
    ASSERT_EQ(0, ZY_SF_create_lv("V", 2, 1.5, 7, NULL_TAG, &lv));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    int n = 9;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_all_members_lv_case(lv_case, &n, &a));
    EXPECT_EQ(0, n) << "undone";
    ASSERT_EQ(0, ZY_SF_create_lv("W", 2, 1.5, 7, NULL_TAG, &lv));
    EXPECT_TRUE(ZY_PART_is_modified(sim_));
    ASSERT_NE(NULL_TAG, reopen_sim());
    zy_tag_t current = NULL_TAG;
    char* name = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_current_lv_case(&current, &name));
    EXPECT_STREQ("Fatigue", name);
    ZY_free(name);
    ASSERT_EQ(0, ZY_SF_locate_all_members_lv_case(current, &n, &a));
    ASSERT_EQ(1, n);
    int type = 0, occurrences = 0;
    double factor = 0;
    zy_tag_t load = 99;
    ASSERT_EQ(0, ZY_SF_ask_lv(a[0], &name, &type, &factor, &occurrences, &load));
    ZY_free(a);
    EXPECT_STREQ("W", name);
    ZY_free(name);
    EXPECT_EQ(7, occurrences);
    EXPECT_EQ(NULL_TAG, load);
}

}  // namespace zyt_sf_lbc_levels_test
