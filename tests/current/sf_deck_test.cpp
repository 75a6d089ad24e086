// Solver decks of a meshed block's simulation: the cards of both formats,
// the constrained face's nodes, the shares of a force, and the solve.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "host/matl/matl.h"
#include "host/sf/cae_props.h"
#include "host/sf/contact.h"
#include "host/sf/mesh.h"
#include "host/sf/mesh_1d.h"
#include "host/sf/recipe.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/deck.h"
#include "host/sfsol/lbc.h"
#include "host/sfsol/sfsol.h"
#include "host/testing.h"
#include "sf_mesh_fixture.h"
#include "temp_dir.h"
#include "zy_sf_lang.h"
#include "zy_sf_mat.h"
#include "zy_sf_solution.h"

namespace zyt_sf_deck_test {

namespace {

using sf_mesh_fixture::take;

std::vector<std::string> lines_of(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}
std::vector<std::string> fields_of(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::stringstream s(line);
    for (std::string f; std::getline(s, f, sep);) {
        while (!f.empty() && f.front() == ' ') f.erase(f.begin());
        out.push_back(f);
    }
    return out;
}
bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

class SfDeckTest : public sf_mesh_fixture::SfBlockTest {
protected:
    // A quadrilateral mesh of every face, 2.5 thick (or a mesh of ten-node
    // tetrahedra of the block), of a steel; a simulation with one solution
    // of the language, one step, the face at z = 0 fixed and a force on
    // the face at z = 30.
    void build(const char* language, const char* solution_descriptor, const char* step_descriptor, bool solid = false) {
        ASSERT_EQ(0, SFOM_LANG_set_current(fem_, language));
        if (solid) {
            ZY_SF_trx_tet_mesh_parms_t p{};
            p.element_type = 1;
            p.element_size = 10;
            p.midnode_option = 2;
            ASSERT_EQ(0, ZY_SF_create_trx_tet_mesh(&p, 1, &body_, &mesh_));
        } else {
            ZY_SF_trx_2d_mesh_parms_t p = parms(2, 5);
            ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, static_cast<int>(faces_.size()), faces_.data(), &mesh_));
            SF_PROPS_set(mesh_, SF_prop_entry{"Thickness", "thickness", SF_prop_value::of_scalar(2.5)});
        }
        ZY_SF_material_prop_u props{};
        props.isotropic.youngs_modulus = 210000;
        props.isotropic.poissons_ratio = 0.3;
        props.isotropic.shear_modulus = -777777.0;
        props.isotropic.density = 7.85e-9;
        tag_t steel = 0;
        ASSERT_EQ(0, PHYS_MAT_create_material("Steel", nullptr, nullptr, ZY_SF_MATERIAL_ISOTROPIC, &props, 0, &steel));
        ASSERT_EQ(0, MATL_set_material(SF_PROPS_owner_of(mesh_), steel));
        for (zy_tag_t f : faces_) {
            double box[6];
            face_box(f, box);
            if (box[2] == 0 && box[5] == 0) bottom_ = f;
            if (box[2] == 30 && box[5] == 30) top_ = f;
            if (box[0] == 0 && box[3] == 0) side_ = f;
        }
        ASSERT_NE(NULL_TAG, bottom_);
        ASSERT_NE(NULL_TAG, top_);
        ASSERT_EQ(0, ZY_SF_create_simulation(path("block").c_str(), fem_, 0, nullptr, &sim_));
        ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
        zy_tag_t lang = NULL_TAG, desc = NULL_TAG;
        ASSERT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
        ASSERT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(lang, solution_descriptor, &desc));
        ASSERT_EQ(0, ZY_SF_create_solution_kz(desc, NULL_TAG, "Static", &solution_));
        ASSERT_EQ(0, ZY_SF_create_step_kz(SFOM_LANG_find_step_descriptor(desc, step_descriptor), "Load Case", solution_,
                                          &step_));
        // The names of the language (ABAQUS's own, the others' NASTRAN's).
        const bool abaqus = std::string(language).rfind("ABAQUS", 0) == 0;
        fixed_ = SFSIM_TEST_create_bc(sim_, false, abaqus ? "Encastre" : "Fixed Constraint", {bottom_}, {});
        force_ = SFSIM_TEST_create_bc(sim_, true, abaqus ? "Concentrated Force" : "Force", {top_}, {10, -20, -600});
        zy_tag_t both[] = {fixed_, force_};
        ASSERT_EQ(0, ZY_SF_add_to_step_kz(2, both));
    }
    void face_box(zy_tag_t face, double box[6]) {
        box[0] = box[1] = box[2] = 1e9;
        box[3] = box[4] = box[5] = -1e9;
        for (tag_t n : SFOM_locate_nodes_on_geometry(face, 1)) {
            const TRX::CaeFem::FeNode& node = SFOM_ask_node(n);
            for (int k = 0; k < 3; ++k) {
                const double v = node.mesh->xyz[3 * static_cast<size_t>(node.index) + k];
                box[k] = std::min(box[k], v);
                box[3 + k] = std::max(box[3 + k], v);
            }
        }
    }
    std::set<int> node_ids_on(zy_tag_t face) {
        std::set<int> out;
        for (tag_t n : SFOM_locate_nodes_on_geometry(face, 1)) {
            const TRX::CaeFem::FeNode& node = SFOM_ask_node(n);
            out.insert(node.mesh->node_ids[static_cast<size_t>(node.index)]);
        }
        return out;
    }
    const TRX::CaeFem::MeshData& mesh_data() { return *SFOM_collector_of(mesh_)->mesh; }
    void overlapping_constraints(const char* language);
    zy_tag_t mesh_ = NULL_TAG, sim_ = NULL_TAG, solution_ = NULL_TAG, step_ = NULL_TAG, bottom_ = NULL_TAG,
             top_ = NULL_TAG, side_ = NULL_TAG, fixed_ = NULL_TAG, force_ = NULL_TAG;
};

}  // namespace

TEST_F(SfDeckTest, NastranCardsOfAMeshedBlock) {
    build("NASTRAN - Structural", "SESTATIC 101 - Single Constraint", "Subcase - Statics");
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution_, step_));
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
    const std::vector<std::string> deck = lines_of(path("block_sim1-Static.dat"));
    ASSERT_FALSE(deck.empty());
    std::map<std::string, int> counts;
    std::set<int> spc;
    double force[3] = {0, 0, 0};
    std::vector<std::string> pshell, mat1;
    std::set<int> loaded;
    std::string card;  // the card a '+' line continues
    for (const std::string& l : deck) {
        const std::vector<std::string> f = fields_of(l, ',');
        counts[f[0]]++;
        if (f[0] != "+") card = f[0];
        if (f[0] == "SPC1") {
            EXPECT_EQ("123456", f[2]);
            for (size_t k = 3; k < f.size(); ++k) spc.insert(std::stoi(f[k]));
        }
        if (f[0] == "+" && card == "SPC1")
            for (size_t k = 1; k < f.size(); ++k) spc.insert(std::stoi(f[k]));
        if (f[0] == "FORCE") {
            for (int k = 0; k < 3; ++k) force[k] += std::stod(f[5 + k]);
            loaded.insert(std::stoi(f[2]));
        }
        if (f[0] == "PSHELL") pshell = f;
        if (f[0] == "MAT1") mat1 = f;
    }
    EXPECT_EQ(static_cast<int>(mesh_data().node_count()), counts["GRID"]);
    EXPECT_EQ(static_cast<int>(mesh_data().element_count()), counts["CQUAD4"]);
    EXPECT_EQ(node_ids_on(bottom_), spc);
    // Each node's share is written in a field of eight characters (about
    // seven digits): the sum is the load to that.
    EXPECT_NEAR(10, force[0], 1e-5);
    EXPECT_NEAR(-20, force[1], 1e-5);
    EXPECT_NEAR(-600, force[2], 1e-4);
    // The nodes of the top's elements (a node of the side faces' meshes on
    // its edges takes none).
    const std::set<int> top = node_ids_on(top_);
    EXPECT_TRUE(std::includes(top.begin(), top.end(), loaded.begin(), loaded.end()));
    EXPECT_EQ(static_cast<int>(loaded.size()), counts["FORCE"]);
    EXPECT_GT(loaded.size(), top.size() / 2);
    EXPECT_EQ((std::vector<std::string>{"PSHELL", "1", "1", "2.5"}), pshell);
    EXPECT_EQ((std::vector<std::string>{"MAT1", "1", "210000.", "", "0.3", "7.85e-9"}), mat1) << "G unset: blank";
    EXPECT_EQ(1, counts["SUBCASE 1"]);
    EXPECT_EQ("SOL 101", deck[1]);
    EXPECT_EQ("ENDDATA", deck.back());
}

// A material linked to a mesh through the interface (to the mesh the
// exports hand out, its recipe) is the one the deck writes; linked to the
// collector by the host as well, the user's link wins.
TEST_F(SfDeckTest, ALinkedMaterialIsWhatTheDeckWrites) {
    ASSERT_EQ(0, SFOM_LANG_set_current(fem_, "NASTRAN - Structural"));
    ZY_SF_trx_tet_mesh_parms_t p{};
    p.element_size = 10;
    p.midnode_option = 2;
    ASSERT_EQ(0, ZY_SF_create_trx_tet_mesh(&p, 1, &body_, &mesh_));
    ZY_SF_material_prop_u props{};
    props.isotropic.youngs_modulus = 210000;
    props.isotropic.poissons_ratio = 0.3;
    props.isotropic.shear_modulus = -777777.0;
    props.isotropic.density = 7.85e-6;
    zy_tag_t steel = NULL_TAG, other = NULL_TAG, found = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_material("Steel", nullptr, ZY_SF_MATERIAL_ISOTROPIC, &props, ZY_SF_LIBRARY_NONE,
                                       &steel));
    props.isotropic.youngs_modulus = 70000;
    ASSERT_EQ(0, ZY_SF_create_material("Other", nullptr, ZY_SF_MATERIAL_ISOTROPIC, &props, ZY_SF_LIBRARY_NONE,
                                       &other));
    ASSERT_EQ(0, ZY_SF_link_material(steel, mesh_));
    ASSERT_EQ(0, ZY_SF_locate_material(mesh_, &found));
    EXPECT_EQ(steel, found);
    ASSERT_EQ(0, ZY_SF_create_simulation(path("block").c_str(), fem_, 0, nullptr, &sim_));
    ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
    zy_tag_t lang = NULL_TAG, desc = NULL_TAG;
    ASSERT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
    ASSERT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(lang, "SESTATIC 101 - Single Constraint", &desc));
    ASSERT_EQ(0, ZY_SF_create_solution_kz(desc, NULL_TAG, "Static", &solution_));
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution_, NULL_TAG));
    for (bool collector_too : {false, true}) {
        if (collector_too) { ASSERT_EQ(0, MATL_set_material(SF_PROPS_owner_of(mesh_), other)); }
        ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
        std::vector<std::string> psolid, mat1;
        int materials = 0;
        for (const std::string& l : lines_of(path("block_sim1-Static.dat"))) {
            const std::vector<std::string> f = fields_of(l, ',');
            if (f[0] == "PSOLID") psolid = f;
            if (f[0] == "MAT1") mat1 = f, ++materials;
        }
        EXPECT_EQ((std::vector<std::string>{"PSOLID", "1", "1"}), psolid) << collector_too;
        EXPECT_EQ((std::vector<std::string>{"MAT1", "1", "210000.", "", "0.3", "7.85e-6"}), mat1) << collector_too;
        EXPECT_EQ(1, materials) << collector_too;
    }
}

// Every real field of GRID and MAT1 is a real in NASTRAN's small field,
// fixed or free: a decimal point (an integer there is a data error), at
// most eight characters, the whole field a number.
TEST_F(SfDeckTest, RealFieldsAreRealsOfTheFieldWidth) {
    build("NASTRAN - Structural", "SESTATIC 101 - Single Constraint", "Subcase - Statics");
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution_, step_));
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
    int grids = 0, long_values = 0;
    for (const std::string& l : lines_of(path("block_sim1-Static.dat"))) {
        const std::vector<std::string> f = fields_of(l, ',');
        std::vector<size_t> reals;
        if (f[0] == "GRID") reals = {3, 4, 5}, ++grids;
        if (f[0] == "MAT1") reals = {2, 3, 4, 5};
        for (size_t k : reals) {
            ASSERT_LT(k, f.size()) << l;
            if (f[k].empty()) continue;  // blank: unset
            EXPECT_NE(std::string::npos, f[k].find('.')) << l << ": field " << k;
            EXPECT_LE(f[k].size(), 8u) << l << ": field " << k;
            char* end = nullptr;
            std::strtod(f[k].c_str(), &end);
            EXPECT_EQ('\0', *end) << l << ": field " << k;
            long_values += f[k].size() == 8;
        }
    }
    EXPECT_EQ(static_cast<int>(mesh_data().node_count()), grids);
    EXPECT_GT(long_values, 0) << "coordinates cut to the field's width";
}

TEST_F(SfDeckTest, AbaqusInputOfAMeshedBlock) {
    build("ABAQUS - Structural", "General Analysis", "Static Step");
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution_, step_));
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(-1));
    const std::vector<std::string> deck = lines_of(path("block_sim1-Static.inp"));
    ASSERT_FALSE(deck.empty());
    std::string block;
    int nodes = 0, elements = 0;
    std::set<int> encastre;
    double force[3] = {0, 0, 0};
    for (const std::string& l : deck) {
        if (starts(l, "*")) {
            block = fields_of(l, ',')[0];
            if (starts(l, "*ELEMENT")) { EXPECT_EQ("*ELEMENT, TYPE=S4, ELSET=E1", l); }
            continue;
        }
        const std::vector<std::string> f = fields_of(l, ',');
        if (block == "*NODE") ++nodes;
        if (block == "*ELEMENT") ++elements;
        if (block == "*BOUNDARY") {
            // Held in all six freedoms (shells have rotations).
            EXPECT_EQ((std::vector<std::string>{f[0], "1", "6"}), f);
            encastre.insert(std::stoi(f[0]));
        }
        if (block == "*CLOAD") force[std::stoi(f[1]) - 1] += std::stod(f[2]);
        if (block == "*SHELL SECTION") { EXPECT_EQ("2.5", l); }
    }
    EXPECT_EQ(static_cast<int>(mesh_data().node_count()), nodes);
    EXPECT_EQ(static_cast<int>(mesh_data().element_count()), elements);
    EXPECT_EQ(node_ids_on(bottom_), encastre);
    EXPECT_NEAR(-600, force[2], 1e-9);
    EXPECT_NEAR(10, force[0], 1e-9);
    // Read back, written again: the same input.
    const std::string fem = path("abaqus_fem.prt"), sim = path("abaqus_sim.prt");
    ASSERT_EQ(0, ZY_SF_solver_import(path("block_sim1-Static.inp").c_str(), fem.c_str(), 1, sim.c_str(), nullptr,
                                     nullptr));
    ASSERT_EQ(0, ZY_PART_set_display_part(ZY_PART_ask_part_tag(sim.c_str())));
    zy_tag_t solution = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_named_solution_kz("Load Case", &solution));
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG));
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
    std::vector<std::string> again = lines_of(path("abaqus_sim-Load Case.inp")), first = deck;
    ASSERT_FALSE(again.empty());
    // The heading names the solution; the material's name is its number.
    first.erase(first.begin(), first.begin() + 2);
    again.erase(again.begin(), again.begin() + 2);
    EXPECT_EQ(first, again);
}

TEST_F(SfDeckTest, FaultyAbaqusInputMakesNothing) {
    const std::string head = "*HEADING\nx\n*NODE\n1, 0, 0, 0\n2, 1, 0, 0\n3, 0, 1, 0\n";
    const std::string ok = "*ELEMENT, TYPE=S3, ELSET=E1\n1, 1, 2, 3\n*SHELL SECTION, ELSET=E1\n2\n";
    const std::string mass = "*ELEMENT, TYPE=MASS, ELSET=E2\n7, 1\n";
    const std::string beam = "*ELEMENT, TYPE=B31, ELSET=E2\n7, 1, 2\n";
    const std::string gap = "*ELEMENT, TYPE=GAPUNI, ELSET=E2\n7, 1, 2\n";
    // The corners of a unit cube above the shell (more node lines), and a
    // hexahedron of them by its nodes.
    const std::string cube = "11, 0, 0, 1\n12, 1, 0, 1\n13, 1, 1, 1\n14, 0, 1, 1\n"
                             "15, 0, 0, 2\n16, 1, 0, 2\n17, 1, 1, 2\n18, 0, 1, 2\n";
    auto solid = [](const std::string& nodes) {
        return "*ELEMENT, TYPE=C3D8, ELSET=E3\n9, " + nodes + "\n*SOLID SECTION, ELSET=E3\n";
    };
    const std::string cases[] = {
        head + "*ELEMENT, TYPE=S3, ELSET=E1\n1, 1, 2, 9\n*SHELL SECTION, ELSET=E1\n2\n",
        head + ok + "*SHELL SECTION, ELSET=E2\n1\n",
        head + ok + "*STEP, NAME=a\n*BOUNDARY\n1, 7, 9\n*END STEP\n",
        head + ok + "*STEP, NAME=a\n*CLOAD\n1, 7, 1.\n*END STEP\n",
        head + ok + "*STEP, NAME=a\n*STATIC\n*DLOAD\n1, P7, 5.\n*END STEP\n",
        head + ok + "*STEP, NAME=a\n*STATIC\n*DLOAD\n1, P1, 5.\n*END STEP\n",
        head + ok + "*STEP, NAME=a\n*STATIC\n*DLOAD\n8, P, 5.\n*END STEP\n",
        head + ok + "*STEP, NAME=a\n*FREQUENCY\n*END STEP\n",
        head + ok + "*STEP, NAME=a\n*STATIC\n*FREQUENCY\n3, , \n*END STEP\n",
        head + ok + "*NODE FILE\nU\n",
        head + ok + "*STEP, NAME=a\n*STATIC\n",
        head + ok + "*AMPLITUDE, NAME=x\n",
        head + "*ELEMENT, TYPE=S3, ELSET=E1\n1, 1, 2, 3\n*SHELL SECTION, ELSET=E1, MATERIAL=M9\n2\n",
        head + "*ELEMENT, TYPE=B31, ELSET=E1\n1, 1, 2\n*SOLID SECTION, ELSET=E1\n",
        "*NODE\n1, 0, 0, 0\n",
        // Masses: none given, no line, not a number, on shells.
        head + ok + mass,
        head + ok + mass + "*MASS, ELSET=E2\n",
        head + ok + mass + "*MASS, ELSET=E2\nx\n",
        head + ok + mass + "*MASS, ELSET=E2\n2., 3.\n",
        head + "*ELEMENT, TYPE=S3, ELSET=E1\n1, 1, 2, 3\n*MASS, ELSET=E1\n2.\n",
        // Beams: a section the model cannot hold, no orientation line, an
        // orientation of no length, a gap's keyword.
        head + ok + beam + "*BEAM SECTION, ELSET=E2, SECTION=CIRC\n1.\n0, 1, 0\n",
        head + ok + beam + "*BEAM SECTION, ELSET=E2, SECTION=RECT\n2., 1.\n0, 1, 0\n",
        head + ok + beam + "*BEAM SECTION, ELSET=E2, SECTION=RECT\n1., 1.\n",
        head + ok + beam + "*BEAM SECTION, ELSET=E2, SECTION=RECT\n1., 1.\n0, 0, 0\n",
        head + ok + beam + "*GAP, ELSET=E2\n0., 1, 0, 0\n",
        // Gaps: a clearance, a direction cut short, a material, a beam's
        // section.
        head + ok + gap + "*GAP, ELSET=E2\n0.5, 1, 0, 0\n",
        head + ok + gap + "*GAP, ELSET=E2\n0., 1, 0\n",
        head + ok + gap + "*GAP, ELSET=E2, MATERIAL=M1\n0., 1, 0, 0\n",
        head + ok + gap + "*BEAM SECTION, ELSET=E2, SECTION=RECT\n1., 1.\n0, 1, 0\n",
        // Couplings: no reference node, a missing node, some freedoms
        // only, no coupled node.
        head + ok + "*KINEMATIC COUPLING\n2, 1, 6\n",
        head + ok + "*KINEMATIC COUPLING, REF NODE=9\n2, 1, 6\n",
        head + ok + "*KINEMATIC COUPLING, REF NODE=1\n2, 1, 3\n",
        head + ok + "*KINEMATIC COUPLING, REF NODE=1\n",
        head + ok + "*KINEMATIC COUPLING, REF NODE=1\n*STEP, NAME=a\n*STATIC\n*END STEP\n",
        // Contact and glue (a model read has no faces), model data in a
        // step.
        head + ok + "*SURFACE, TYPE=ELEMENT, NAME=CS1\n1, SPOS\n",
        head + ok + "*TIE, NAME=TIE1\nCS2, CS1\n",
        head + ok + "*SURFACE INTERACTION, NAME=CI1\n*FRICTION\n0.\n",
        head + ok + "*CONTACT PAIR, INTERACTION=CI1\nCS1, CS2\n",
        head + ok + "*STEP, NAME=a\n*STATIC\n" + mass + "*MASS, ELSET=E2\n2.\n*END STEP\n",
        // A later step that keeps an earlier one's loads or constraints on:
        // its card without OP=NEW, or no card of that kind.
        head + ok + "*STEP, NAME=a\n*STATIC\n*CLOAD\n1, 1, 1.\n*END STEP\n" +
            "*STEP, NAME=b\n*STATIC\n*CLOAD\n1, 2, 1.\n*END STEP\n",
        head + ok + "*STEP, NAME=a\n*STATIC\n*BOUNDARY\n1, 1, 6\n*END STEP\n" +
            "*STEP, NAME=b\n*STATIC\n*CLOAD\n1, 2, 1.\n*END STEP\n",
        // An element id twice, one node twice, impossible values, a NUL.
        head + "*ELEMENT, TYPE=S3, ELSET=E1\n1, 1, 2, 3\n1, 3, 2, 1\n*SHELL SECTION, ELSET=E1\n2\n",
        head + "*ELEMENT, TYPE=S3, ELSET=E1\n1, 1, 2, 2\n*SHELL SECTION, ELSET=E1\n2\n",
        // Hexahedra: a node twice, the top on the bottom, inside out.
        head + cube + ok + solid("11, 12, 13, 14, 15, 16, 17, 11"),
        head + cube + "21, 0, 0, 1\n22, 1, 0, 1\n23, 1, 1, 1\n24, 0, 1, 1\n" + ok +
            solid("11, 12, 13, 14, 21, 22, 23, 24"),
        head + cube + ok + solid("15, 16, 17, 18, 11, 12, 13, 14"),
        head + cube + ok + solid("11, 14, 13, 12, 15, 18, 17, 16"),
        head + "*ELEMENT, TYPE=S3, ELSET=E1\n1, 1, 2, 3\n*SHELL SECTION, ELSET=E1\n-1\n",
        head + ok + mass + "*MASS, ELSET=E2\n-2.\n",
        head + ok + "*MATERIAL, NAME=M1\n*ELASTIC\n-5., 0.3\n",
        head + ok + "*MATERIAL, NAME=M1\n*ELASTIC\n210000., 0.5\n",
        head + ok + "*MATERIAL, NAME=M1\n*DENSITY\n-1.\n",
        head + std::string("7, 0, 0\0, 1\n", 13) + ok,
    };
    const std::string fem = path("f.prt"), sim = path("s.prt");
    for (const std::string& c : cases) {
        std::ofstream(path("faulty.inp")) << c;
        EXPECT_EQ(1765011, ZY_SF_solver_import(path("faulty.inp").c_str(), fem.c_str(), 1, sim.c_str(), nullptr,
                                               nullptr))
            << c;
        EXPECT_EQ(NULL_TAG, ZY_PART_ask_part_tag(fem.c_str()));
    }
    std::ofstream(path("good.inp")) << head << ok
                                    << "*STEP, NAME=a\n*STATIC\n*BOUNDARY\n1, 1, 6\n*CLOAD\n2, 1, 1.\n*END STEP\n"
                                    << "*STEP, NAME=b\n*STATIC\n*BOUNDARY, OP=NEW\n1, 1, 6\n*CLOAD, OP=NEW\n"
                                    << "*END STEP\n";
    EXPECT_EQ(0, ZY_SF_solver_import(path("good.inp").c_str(), fem.c_str(), 1, sim.c_str(), nullptr, nullptr))
        << "each step its own";
    std::ofstream(path("hex.inp")) << head << cube << ok << solid("11, 12, 13, 14, 15, 16, 17, 18");
    EXPECT_EQ(0, ZY_SF_solver_import(path("hex.inp").c_str(), path("hex_f.prt").c_str(), 1,
                                     path("hex_s.prt").c_str(), nullptr, nullptr));
    // Each 0D and 1D keyword at once; the couplings' links take the ids
    // after the elements'.
    std::ofstream(path("lines.inp"))
        << head << ok << mass << "*MASS, ELSET=E2\n2.\n"
        << "*ELEMENT, TYPE=B31, ELSET=E3\n8, 1, 2\n*ELEMENT, TYPE=GAPUNI, ELSET=E4\n9, 2, 3\n"
        << "*MATERIAL, NAME=M1\n*ELASTIC\n210000., 0.3\n*DENSITY\n7.85e-6\n"
        << "*BEAM SECTION, ELSET=E3, MATERIAL=M1, SECTION=RECT\n1., 1.\n0, 1, 0\n*GAP, ELSET=E4\n0., 1, 0, 0\n"
        << "*KINEMATIC COUPLING, REF NODE=1\n2, 1, 6\n3, 1, 6\n";
    const std::string lines_fem = path("lines_fem.prt");
    ASSERT_EQ(0, ZY_SF_solver_import(path("lines.inp").c_str(), lines_fem.c_str(), 1, path("lines_sim.prt").c_str(),
                                     nullptr, nullptr));
    std::map<int, std::vector<int>> ids;  // by element type
    for (tag_t t : SFOM_ask_mesh_recipes(ZY_PART_ask_part_tag(lines_fem.c_str()))) {
        const TRX::CaeFem::MeshData& m = *SFOM_collector_of(t)->mesh;
        ids[m.element_type] = m.element_ids;
    }
    EXPECT_EQ((std::map<int, std::vector<int>>{{SFOM_ELM_tri3, {1}},
                                               {SFOM_ELM_mass, {7}},
                                               {SFOM_ELM_bar, {8}},
                                               {SFOM_ELM_gap, {9}},
                                               {SFOM_ELM_rigid, {10, 11}}}),
              ids);
}

// Solving: without a program the deck is written and 1765038 comes back;
// a program gets its arguments and the deck's path, in the deck's folder.
TEST_F(SfDeckTest, SolveRunsTheSettingsProgram) {
    build("NASTRAN - Structural", "SESTATIC 101 - Single Constraint", "Subcase - Statics");
    const std::string deck = path("block_sim1-Static.dat");
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(NULL_TAG, NULL_TAG));
    EXPECT_EQ(0, ZY_SF_solve_active_solution_kz(0)) << "none active: nothing";
    EXPECT_TRUE(lines_of(deck).empty());
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution_, step_));
    EXPECT_EQ(1765038, ZY_SF_solve_active_solution_kz(0));
    EXPECT_FALSE(lines_of(deck).empty()) << "the deck is written";
    zytest::TempDir bin("zy_solver");
    const std::string program = bin.path() + "/record";
    std::ofstream(program) << "#!/bin/sh\npwd > " << bin.path() << "/args\nfor a in \"$@\"; do echo \"$a\" >> "
                           << bin.path() << "/args; done\n";
    ASSERT_EQ(0, chmod(program.c_str(), 0755));
    HOST_TEST_setenv("ZYHOST_SOLVER_PROGRAM_NASTRAN", (program + " mem=1 'quoted; rm -rf'").c_str());
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(0));
    const std::vector<std::string> args = lines_of(bin.path() + "/args");
    ASSERT_EQ(6u, args.size());
    char real_dir[PATH_MAX];
    ASSERT_NE(nullptr, realpath(dir_.c_str(), real_dir));
    EXPECT_EQ(real_dir, args[0]) << "run in the deck's folder";
    EXPECT_EQ("mem=1", args[1]);
    EXPECT_EQ("'quoted;", args[2]) << "words, not a shell";
    EXPECT_EQ("rm", args[3]);
    EXPECT_EQ("-rf'", args[4]);
    EXPECT_EQ(deck, args[5]) << "the deck comes last";
    HOST_TEST_setenv("ZYHOST_SOLVER_PROGRAM_NASTRAN", "/bin/false");
    EXPECT_EQ(1765038, ZY_SF_solve_active_solution_kz(0)) << "a failing solver";
    HOST_TEST_setenv("ZYHOST_SOLVER_PROGRAM_NASTRAN", nullptr);
    // A folder that cannot be written: the file layer's code.
    ASSERT_EQ(0, chmod(dir_.c_str(), 0500));
    const int rc = ZY_SF_solve_active_solution_kz(1);
    ASSERT_EQ(0, chmod(dir_.c_str(), 0700));
    if (geteuid() != 0) { EXPECT_EQ(1020002, rc); }
}

// Written and read back: the same nodes, elements, thickness, material,
// constrained nodes and forces, in new parts; the deck they write again is
// the same bulk data.
// The simulation keeps each load's geometry by persistent id of the FEM
// part: reopened, each answers its own face (the force the top, the
// constraint the bottom), and the deck written again is the same.
TEST_F(SfDeckTest, LoadsFindTheirOwnFacesAfterReopen) {
    build("NASTRAN - Structural", "SESTATIC 101 - Single Constraint", "Subcase - Statics");
    const std::set<int> bottom = node_ids_on(bottom_), top = node_ids_on(top_);
    ASSERT_NE(bottom, top);
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution_, step_));
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
    const std::vector<std::string> first = lines_of(path("block_sim1-Static.dat"));
    ASSERT_NE(NULL_TAG, reopen_sim());
    zy_tag_t solution = NULL_TAG, step = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_named_solution_kz("Static", &solution));
    ASSERT_EQ(0, ZY_SF_locate_named_step_kz(solution, "Load Case", &step));
    int n = 0;
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_step_loads_kz(step, &n, &list));
    const std::vector<zy_tag_t> loads = take(n, list);
    ASSERT_EQ(0, ZY_SF_locate_step_boundary_conditions_kz(step, &n, &list));
    const std::vector<zy_tag_t> constraints = take(n, list);
    ASSERT_EQ(1u, loads.size());
    ASSERT_EQ(1u, constraints.size());
    const std::vector<tag_t> force_geometry = SFOM_BC_ask_geometry(loads[0]);
    const std::vector<tag_t> fixed_geometry = SFOM_BC_ask_geometry(constraints[0]);
    ASSERT_EQ(1u, force_geometry.size());
    ASSERT_EQ(1u, fixed_geometry.size());
    EXPECT_EQ(top, node_ids_on(force_geometry[0]));
    EXPECT_EQ(bottom, node_ids_on(fixed_geometry[0]));
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, step));
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
    EXPECT_EQ(first, lines_of(path("block_sim1-Static.dat")));
}

TEST_F(SfDeckTest, WriteThenImportGivesTheSameMesh) {
    build("NASTRAN - Structural", "SESTATIC 101 - Single Constraint", "Subcase - Statics");
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution_, step_));
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
    const std::string deck = path("block_sim1-Static.dat");
    const std::string fem = path("imported_fem.prt"), sim = path("imported_sim.prt");
    EXPECT_EQ(1765011, ZY_SF_solver_import(deck.c_str(), fem.c_str(), 3, sim.c_str(), nullptr, nullptr));
    ASSERT_EQ(0, ZY_SF_solver_import(deck.c_str(), fem.c_str(), 1, sim.c_str(), nullptr, nullptr));
    EXPECT_EQ(1765027, ZY_SF_solver_import(deck.c_str(), fem.c_str(), 1, path("other.prt").c_str(), nullptr, nullptr))
        << "new files only";
    const zy_tag_t imported = ZY_PART_ask_part_tag(sim.c_str());
    ASSERT_NE(NULL_TAG, imported) << "the new parts stay loaded";
    ASSERT_EQ(0, ZY_PART_set_display_part(imported));
    zy_tag_t solution = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_named_solution_kz("Load Case", &solution)) << "a solution per subcase, by its label";
    ASSERT_NE(NULL_TAG, solution);
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG));
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
    auto bulk = [](const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        bool on = false;
        for (const std::string& l : lines) {
            if (l == "BEGIN BULK") on = true;
            if (on) out.push_back(l);
        }
        return out;
    };
    std::vector<std::string> first = bulk(lines_of(deck)), again = bulk(lines_of(path("imported_sim-Load Case.dat")));
    ASSERT_FALSE(again.empty());
    std::sort(first.begin(), first.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(first, again);
}

// A face held fixed and its neighbour moved by 0.1 along Y share an edge:
// the deck gives each freedom of its nodes one value (held wins), so the
// deck reads back and writes again the same, in both formats.
void SfDeckTest::overlapping_constraints(const char* language) {
    {
        const bool nastran = language[0] == 'N';
        ASSERT_NO_FATAL_FAILURE(build(language, nastran ? "SESTATIC 101 - Single Constraint" : "General Analysis",
                                      nastran ? "Subcase - Statics" : "Static Step"));
        const double free = std::nan("");
        zy_tag_t moved = SFSIM_TEST_create_bc(sim_, false, nastran ? "Enforced Displacement Constraint" : "Displacement",
                                              {side_}, {free, 0.1, free});
        ASSERT_EQ(0, ZY_SF_add_to_step_kz(1, &moved));
        ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution_, step_));
        ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
        const std::string deck = path(nastran ? "block_sim1-Static.dat" : "block_sim1-Static.inp");
        const std::set<int> on_bottom = node_ids_on(bottom_), on_side = node_ids_on(side_);
        std::map<std::pair<int, int>, int> values;  // node and freedom: how often given
        // The cards, continuation lines ('+') joined to their card.
        std::vector<std::string> cards;
        for (const std::string& l : lines_of(deck))
            if (l[0] == '+' && !cards.empty()) cards.back() += l.substr(1);
            else cards.push_back(l);
        std::string section;
        for (const std::string& l : cards) {
            const std::vector<std::string> f = fields_of(l, ',');
            if (l[0] == '*') section = f[0];
            if (nastran && f[0] == "SPC1")
                for (size_t k = 3; k < f.size(); ++k)
                    for (char d : f[2]) ++values[{std::stoi(f[k]), d - '0'}];
            if (nastran && f[0] == "SPC") ++values[{std::stoi(f[2]), std::stoi(f[3])}];
            if (!nastran && section == "*BOUNDARY" && l[0] != '*')
                for (int d = std::stoi(f[1]); d <= std::stoi(f[2]); ++d) ++values[{std::stoi(f[0]), d}];
        }
        int shared = 0;
        for (int n : on_side) {
            if (!on_bottom.count(n)) {
                EXPECT_EQ(1, values[std::make_pair(n, 2)]) << "node " << n << " moved";
                continue;
            }
            ++shared;
            for (int d = 1; d <= 6; ++d) EXPECT_EQ(1, values[std::make_pair(n, d)]) << "node " << n << " freedom " << d;
        }
        EXPECT_GT(shared, 2);
        const std::string fem = path(std::string("again_fem_") + language[0] + ".prt"),
                          sim = path(std::string("again_sim_") + language[0] + ".prt");
        EXPECT_EQ(0, ZY_SF_solver_import(deck.c_str(), fem.c_str(), 1, sim.c_str(), nullptr, nullptr))
            << "the reader reads what its writer wrote";
    }
}
TEST_F(SfDeckTest, OverlappingConstraintsGiveOneValuePerFreedomNastran) {
    overlapping_constraints("NASTRAN - Structural");
}
TEST_F(SfDeckTest, OverlappingConstraintsGiveOneValuePerFreedomAbaqus) {
    overlapping_constraints("ABAQUS - Structural");
}

// A subcase imports the sets it selects, whatever their ids; a selection
// above the first subcase holds for each subcase that makes none itself.
TEST_F(SfDeckTest, SubcasesImportTheSetsTheySelect) {
    std::ofstream(path("selects.dat")) << "SOL 101\nCEND\nSPC = 10\nSUBCASE 1\n  LABEL = Pull\n  LOAD = 20\n"
                                          "SUBCASE 2\n  LABEL = Push\n  SPC = 11\n  LOAD = 21\nBEGIN BULK\n"
                                          "GRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\nGRID,3,,1.,1.,0.\nGRID,4,,0.,1.,0.\n"
                                          "CQUAD4,1,1,1,2,3,4\nPSHELL,1,1,2.\nMAT1,1,210000.,,0.3,\n"
                                          "SPC1,10,123456,1,2\nSPC1,11,123,4\nFORCE,20,3,0,1.,0.,0.,5.\n"
                                          "FORCE,21,3,0,2.,0.,0.,-5.\nENDDATA\n";
    const std::string fem = path("selects_fem.prt"), sim = path("selects_sim.prt");
    ASSERT_EQ(0, ZY_SF_solver_import(path("selects.dat").c_str(), fem.c_str(), 1, sim.c_str(), nullptr, nullptr));
    ASSERT_EQ(0, ZY_PART_set_display_part(ZY_PART_ask_part_tag(sim.c_str())));
    struct Case {
        const char* solution;
        std::string constraint;
        std::vector<int> constrained, loaded;
        double z;
    } cases[] = {{"Pull", "fixed", {1, 2}, {3}, 5}, {"Push", "displacement", {4}, {3}, -10}};
    for (const Case& c : cases) {
        zy_tag_t solution = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_locate_named_solution_kz(c.solution, &solution));
        ASSERT_NE(NULL_TAG, solution) << c.solution;
        int n = 0;
        zy_tag_t* list = nullptr;
        ASSERT_EQ(0, ZY_SF_locate_solution_boundary_conditions_kz(solution, &n, &list));
        const std::vector<zy_tag_t> constraints = take(n, list);
        ASSERT_EQ(0, ZY_SF_locate_solution_loads_kz(solution, &n, &list));
        const std::vector<zy_tag_t> loads = take(n, list);
        ASSERT_EQ(1u, constraints.size()) << c.solution;
        ASSERT_EQ(1u, loads.size()) << c.solution;
        const auto* bc = OM_cast<TRX::CaeSim::KzBc>(TAG_ask_pointer_of_tag(constraints[0]));
        const auto* load = OM_cast<TRX::CaeSim::KzBc>(TAG_ask_pointer_of_tag(loads[0]));
        ASSERT_TRUE(bc && load) << c.solution;
        EXPECT_EQ(c.constraint, bc->neutral) << c.solution;
        EXPECT_EQ(c.constrained, bc->node_ids) << c.solution;
        EXPECT_EQ(c.loaded, load->node_ids) << c.solution;
        EXPECT_EQ((std::vector<double>{0, 0, c.z}), load->values) << c.solution;
    }
}

// A modal deck reads back: the eigenvalue method each subcase selects
// gives its solution's number of modes, written again as it was read.
TEST_F(SfDeckTest, AModalDeckReadsBackItsNumberOfModes) {
    std::ofstream(path("modes.dat")) << "SOL 103\nCEND\nSUBCASE 1\n  LABEL = Modes\n  SPC = 1\n  METHOD = 7\n"
                                        "BEGIN BULK\nGRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\nGRID,3,,1.,1.,0.\n"
                                        "CTRIA3,1,1,1,2,3\nPSHELL,1,1,2.\nMAT1,1,210000.,,0.3,7.85e-6\n"
                                        "SPC1,1,123456,1,2\nEIGRL,7,,,6\nENDDATA\n";
    const std::string fem = path("modes_fem.prt"), sim = path("modes_sim.prt");
    ASSERT_EQ(0, ZY_SF_solver_import(path("modes.dat").c_str(), fem.c_str(), 1, sim.c_str(), nullptr, nullptr));
    ASSERT_EQ(0, ZY_PART_set_display_part(ZY_PART_ask_part_tag(sim.c_str())));
    zy_tag_t solution = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_named_solution_kz("Modes", &solution));
    ASSERT_NE(NULL_TAG, solution);
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG));
    ZY_SF_solve_active_solution_kz(1);
    const std::vector<std::string> again = lines_of(path("modes_sim-Modes.dat"));
    ASSERT_FALSE(again.empty());
    EXPECT_NE(again.end(), std::find(again.begin(), again.end(), "  METHOD = 1"));
    EXPECT_NE(again.end(), std::find(again.begin(), again.end(), "EIGRL,1,,,6"));
}

namespace {

// A displacement of values (1, 0, -2.5) on the top face, in each deck
// format, as the values a displacement keeps and as a user-defined
// constraint's DOF1 to DOF3 (DOF4 to DOF6 unset): every top node moved by 1
// along X and by -2.5 along Z and held along Y, nothing else of it; the
// formats the reader takes read back with the same values.
struct DisplacementCase {
    const char* language;
    const char* solution;
    const char* step;
    const char* constraint;
    const char* user_defined;
    const char* extension;
    bool reads_back;
};
void PrintTo(const DisplacementCase& c, std::ostream* os) { *os << c.language; }
class SfDeckDisplacementTest : public SfDeckTest,
                               public ::testing::WithParamInterface<std::tuple<DisplacementCase, bool>> {
protected:
    // Node → freedom → value (0: held) of the displacement rows of a deck
    // (the held-in-all-six rows of the fixed face left out).
    static std::map<int, std::map<int, double>> displacements(const std::vector<std::string>& deck) {
        std::map<int, std::map<int, double>> out;
        std::string block, digits;  // the freedoms of the SPC1 a '+' line continues
        for (const std::string& l : deck) {
            if (starts(l, "*")) {
                block = fields_of(l, ',')[0];
                continue;
            }
            const bool own = starts(l, "FIX ") || (starts(l, "DISPLACEMENT ") && l.find(" = ") == std::string::npos);
            std::vector<std::string> f = fields_of(l, own ? ' ' : ',');
            if (f.empty()) continue;
            if (f[0] == "SPC1") digits = f[2];
            else if (f[0] != "+") digits.clear();
            if (f[0] == "+" && !digits.empty()) {
                f.erase(f.begin());
                f.insert(f.begin(), {"SPC1", "", digits});
            }
            if (f[0] == "SPC1" && f[2] != "123456")
                for (size_t k = 3; k < f.size(); ++k)
                    for (char d : f[2]) out[std::stoi(f[k])][d - '0'] = 0;
            if (f[0] == "SPC" && f.size() == 5) out[std::stoi(f[2])][std::stoi(f[3])] = std::stod(f[4]);
            if (block == "*BOUNDARY" && f.size() >= 3 && !(f.size() == 3 && f[1] == "1" && f[2] == "6"))
                for (int d = std::stoi(f[1]); d <= std::stoi(f[2]); ++d)
                    out[std::stoi(f[0])][d] = f.size() == 4 ? std::stod(f[3]) : 0;
            if (f[0] == "D" && f.size() == 4 && f[2] != "ALL" && f[2] != "TEMP")
                out[std::stoi(f[1])][f[2] == "UX" ? 1 : f[2] == "UY" ? 2 : f[2] == "UZ" ? 3 : 4] = std::stod(f[3]);
            if (f[0] == "FIX" && f[2] != "123456")
                for (char d : f[2]) out[std::stoi(f[1])][d - '0'] = 0;
            if (f[0] == "DISPLACEMENT") out[std::stoi(f[1])][std::stoi(f[2])] = std::stod(f[3]);
        }
        return out;
    }
};

}  // namespace

TEST_P(SfDeckDisplacementTest, ValuesAreWrittenOnTheirFreedoms) {
    const DisplacementCase& c = std::get<0>(GetParam());
    const bool user_defined = std::get<1>(GetParam());
    build(c.language, c.solution, c.step);
    zy_tag_t moved = user_defined ? SFSIM_TEST_create_bc(sim_, false, c.user_defined, {top_}, {})
                                  : SFSIM_TEST_create_bc(sim_, false, c.constraint, {top_}, {1, 0, -2.5});
    if (user_defined) {
        for (const auto& [name, value] : {std::pair<const char*, double>{"DOF1", 1}, {"DOF2", 0}, {"DOF3", -2.5}})
            ASSERT_TRUE(SFOM_BC_set_value(moved, name, value)) << c.language << " " << name;
    }
    ASSERT_EQ(0, ZY_SF_add_to_step_kz(1, &moved));
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution_, step_));
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
    const std::string deck = path(std::string("block_sim1-Static.") + c.extension);
    const std::map<int, std::map<int, double>> written = displacements(lines_of(deck));
    std::map<int, std::map<int, double>> expected;
    for (int n : node_ids_on(top_)) expected[n] = {{1, 1.0}, {2, 0.0}, {3, -2.5}};
    EXPECT_EQ(expected, written) << c.language << (user_defined ? ", user-defined" : "");
    if (!c.reads_back) return;
    const std::string fem = path("again_fem.prt"), sim = path("again_sim.prt");
    ASSERT_EQ(0, ZY_SF_solver_import(deck.c_str(), fem.c_str(), 1, sim.c_str(), nullptr, nullptr));
    ASSERT_EQ(0, ZY_PART_set_display_part(ZY_PART_ask_part_tag(sim.c_str())));
    zy_tag_t solution = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_named_solution_kz("Load Case", &solution));
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG));
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
    EXPECT_EQ(written, displacements(lines_of(path(std::string("again_sim-Load Case.") + c.extension))))
        << c.language;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SfDeckDisplacementTest,
    ::testing::Combine(
        ::testing::Values(DisplacementCase{"NASTRAN - Structural", "SESTATIC 101 - Single Constraint",
                                           "Subcase - Statics", "Enforced Displacement Constraint",
                                           "User Defined Constraint", "dat", true},
                          DisplacementCase{"ABAQUS - Structural", "General Analysis", "Static Step", "Displacement",
                                           "Boundary Condition", "inp", true},
                          DisplacementCase{"ANSYS", "SESTATIC 101 - Single Constraint", "Subcase - Statics",
                                           "Enforced Displacement Constraint", "User Defined Constraint", "ans",
                                           false},
                          DisplacementCase{"Structures P.E.", "SESTATIC 101 - Single Constraint", "Subcase - Statics",
                                           "Enforced Displacement Constraint", "User Defined Constraint", "zyd",
                                           false}),
        ::testing::Bool()));

namespace {

struct RoundTripCase {
    const char* language;
    const char* solution;
    const char* step;
    const char* pressure;
    const char* moment;
    const char* user_defined;
    const char* extension;
    bool solid;
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.language << (c.solid ? ", solid" : ", shell"); }
class SfDeckRoundTripTest : public SfDeckTest, public ::testing::WithParamInterface<RoundTripCase> {};

// The lines of a deck that a model read back must give again: NASTRAN's
// bulk data (in any order, continuation lines among them), ABAQUS's input
// after its heading.
std::vector<std::string> model_lines(const std::vector<std::string>& deck, bool nastran) {
    std::vector<std::string> out;
    bool on = !nastran;
    for (size_t k = nastran ? 0 : 2; k < deck.size(); ++k) {
        if (deck[k] == "BEGIN BULK") on = true;
        if (on) out.push_back(deck[k]);
    }
    if (nastran) std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// Every card kind the writers write reads back to the same model: fixed
// and six-freedom constraints (rotations of shells), held and moved
// freedoms, forces on the midside nodes of quadratic faces, moments,
// pressures on element faces, the output requests, continuation lines;
// the model read written again gives the same deck.
TEST_P(SfDeckRoundTripTest, EveryCardReadsBackToTheSameModel) {
    const RoundTripCase& c = GetParam();
    build(c.language, c.solution, c.step, c.solid);
    const zy_tag_t pressure = SFSIM_TEST_create_bc(sim_, true, c.pressure, {side_}, {-5});
    const zy_tag_t moment = SFSIM_TEST_create_bc(sim_, true, c.moment, {top_}, {});
    for (const auto& [name, value] : {std::pair<const char*, double>{"Mx", 3}, {"My", 0}, {"Mz", -4}})
        ASSERT_TRUE(SFOM_BC_set_value(moment, name, value)) << name;
    const zy_tag_t held = SFSIM_TEST_create_bc(sim_, false, c.user_defined, {top_}, {});
    for (const auto& [name, value] : {std::pair<const char*, double>{"DOF1", 0}, {"DOF3", 0.5}, {"DOF5", 0}})
        ASSERT_TRUE(SFOM_BC_set_value(held, name, value)) << name;
    zy_tag_t more[] = {pressure, moment, held};
    ASSERT_EQ(0, ZY_SF_add_to_step_kz(3, more));
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution_, step_));
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
    const bool nastran = std::string(c.extension) == "dat";
    const std::vector<std::string> deck = lines_of(path(std::string("block_sim1-Static.") + c.extension));
    ASSERT_FALSE(deck.empty());
    // What a solver needs: output requests, pressures as pressures, no
    // rotation of a solid's node, no line of more than ten fields.
    const auto has = [&](const char* line) { return std::find(deck.begin(), deck.end(), line) != deck.end(); };
    EXPECT_TRUE(nastran ? has("DISPLACEMENT = ALL") && has("STRESS = ALL") : has("*NODE FILE") && has("*EL FILE"));
    int pressures = 0, moments = 0, rotations = 0;
    std::string block;
    for (const std::string& l : deck) {
        const std::vector<std::string> f = fields_of(l, ',');
        if (f.empty()) continue;
        if (starts(l, "*")) block = f[0];
        if (nastran) {
            EXPECT_LE(f.size(), 10u) << l;
        }
        pressures += f[0] == "PLOAD4" || (block == "*DLOAD" && !starts(l, "*"));
        moments += f[0] == "MOMENT" || (block == "*CLOAD" && !starts(l, "*") && std::stoi(f[1]) > 3);
        rotations += (f[0] == "SPC1" && f[2].find_first_of("456") != std::string::npos) ||
                     (block == "*BOUNDARY" && !starts(l, "*") && f.size() >= 3 && std::stoi(f[2]) > 3);
    }
    EXPECT_GT(pressures, 0);
    EXPECT_EQ(c.solid, moments == 0) << "moments on shells only";
    EXPECT_EQ(c.solid, rotations == 0) << "rotations held on shells only";
    // Read back and written again.
    const std::string fem = path("again_fem.prt"), sim = path("again_sim.prt");
    ASSERT_EQ(0, ZY_SF_solver_import(path(std::string("block_sim1-Static.") + c.extension).c_str(), fem.c_str(), 1,
                                     sim.c_str(), nullptr, nullptr));
    ASSERT_EQ(0, ZY_PART_set_display_part(ZY_PART_ask_part_tag(sim.c_str())));
    zy_tag_t solution = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_named_solution_kz("Load Case", &solution));
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG));
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
    EXPECT_EQ(model_lines(deck, nastran),
              model_lines(lines_of(path(std::string("again_sim-Load Case.") + c.extension)), nastran));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SfDeckRoundTripTest,
    ::testing::Values(RoundTripCase{"NASTRAN - Structural", "SESTATIC 101 - Single Constraint", "Subcase - Statics",
                                    "Pressure", "Moment", "User Defined Constraint", "dat", false},
                      RoundTripCase{"NASTRAN - Structural", "SESTATIC 101 - Single Constraint", "Subcase - Statics",
                                    "Pressure", "Moment", "User Defined Constraint", "dat", true},
                      RoundTripCase{"ABAQUS - Structural", "General Analysis", "Static Step", "Pressure",
                                    "Concentrated Moment", "Boundary Condition", "inp", false},
                      RoundTripCase{"ABAQUS - Structural", "General Analysis", "Static Step", "Pressure",
                                    "Concentrated Moment", "Boundary Condition", "inp", true}));

// A force on the top face (10 x 20) of quadratic meshes goes to the nodes
// as a uniform traction's consistent loads: a six-node triangle's midside
// nodes take a third of its area each and its corners none; an eight-node
// quadrilateral's corners a negative share, its midsides a positive one;
// the shares sum to the force.
namespace {
struct SharesCase {
    const char* what;
    int shell_type;  // -1: ten-node tetrahedra
};
void PrintTo(const SharesCase& c, std::ostream* os) { *os << c.what; }
class SfDeckSharesTest : public SfDeckTest, public ::testing::WithParamInterface<SharesCase> {};
}  // namespace

TEST_P(SfDeckSharesTest, ForcesOnQuadraticFacesAreConsistentLoads) {
    const SharesCase& c = GetParam();
    {
        // ABAQUS input, whose numbers read back exactly.
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
        ASSERT_EQ(0, SFOM_LANG_set_current(fem_, "ABAQUS - Structural"));
        zy_tag_t mesh = NULL_TAG;
        if (c.shell_type < 0) {
            ZY_SF_trx_tet_mesh_parms_t p{};
            p.element_type = 1;
            p.element_size = 5;
            p.midnode_option = 2;
            ASSERT_EQ(0, ZY_SF_create_trx_tet_mesh(&p, 1, &body_, &mesh));
        } else {
            ZY_SF_trx_2d_mesh_parms_t p = parms(c.shell_type, 5);
            ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, static_cast<int>(faces_.size()), faces_.data(), &mesh));
            sf_mesh_fixture::give_thickness(mesh);
        }
        const TRX::CaeFem::MeshData& m = *SFOM_collector_of(mesh)->mesh;
        zy_tag_t top = NULL_TAG;
        for (zy_tag_t f : faces_) {
            double box[6];
            face_box(f, box);
            if (box[2] == 30 && box[5] == 30) top = f;
        }
        // The expected share of each node of the top's six-node triangles.
        std::map<int, double> expected;
        std::set<int> corners, midsides;
        const size_t per = static_cast<size_t>(m.nodes_per_element);
        const auto on_top = [&](int index) { return m.xyz[3 * static_cast<size_t>(index) + 2] == 30; };
        for (size_t e = 0; e < m.element_count(); ++e) {
            const int* n = &m.element_nodes[e * per];
            const size_t count = c.shell_type < 0 ? 4 : c.shell_type == 1 ? 3 : 4;
            // The element's face on the top: the shell itself, or a
            // tetrahedron's face of three corners there; its corners and
            // the midside nodes of its sides.
            std::vector<int> face;
            for (size_t k = 0; k < count; ++k)
                if (on_top(n[k])) face.push_back(static_cast<int>(k));
            if (face.size() != (c.shell_type < 0 ? 3 : count)) continue;
            for (int k : face) corners.insert(m.node_ids[static_cast<size_t>(n[k])]);
            for (const SFOM_element_side& side : SFOM_sides_of_type(m.element_type))
                if (side.mid >= 0 && on_top(n[side.first]) && on_top(n[side.second]))
                    midsides.insert(m.node_ids[static_cast<size_t>(n[side.mid])]);
            if (c.shell_type == 3) continue;
            const double* a = &m.xyz[3 * static_cast<size_t>(n[face[0]])];
            const double* b = &m.xyz[3 * static_cast<size_t>(n[face[1]])];
            const double* d = &m.xyz[3 * static_cast<size_t>(n[face[2]])];
            const double area = std::fabs((b[0] - a[0]) * (d[1] - a[1]) - (b[1] - a[1]) * (d[0] - a[0])) / 2;
            for (const SFOM_element_side& side : SFOM_sides_of_type(m.element_type))
                if (side.mid >= 0 && on_top(n[side.first]) && on_top(n[side.second]))
                    expected[m.node_ids[static_cast<size_t>(n[side.mid])]] += area / 3 / 200 * -600;
        }
        ASSERT_EQ(0, ZY_SF_create_simulation(path(std::string("shares") + std::to_string(c.shell_type + 1)).c_str(),
                                             fem_, 0, nullptr, &sim_));
        ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
        zy_tag_t lang = NULL_TAG, desc = NULL_TAG, solution = NULL_TAG;
        ASSERT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
        ASSERT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(lang, "General Analysis", &desc));
        ASSERT_EQ(0, ZY_SF_create_solution_kz(desc, NULL_TAG, "Static", &solution));
        zy_tag_t force = SFSIM_TEST_create_bc(sim_, true, "Concentrated Force", {top}, {0, 0, -600});
        ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG));
        ASSERT_EQ(0, ZY_SF_add_to_solution_kz(1, &force));
        ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
        std::map<int, double> written;
        double total = 0;
        std::string block;
        for (const std::string& l :
             lines_of(path(std::string("shares") + std::to_string(c.shell_type + 1) + "_sim1-Static.inp"))) {
            const std::vector<std::string> f = fields_of(l, ',');
            if (starts(l, "*")) block = f[0];
            if (block != "*CLOAD" || starts(l, "*")) continue;
            EXPECT_EQ("3", f[1]) << l;
            written[std::stoi(f[0])] = std::stod(f[2]);
            total += std::stod(f[2]);
        }
        EXPECT_NEAR(-600, total, 1e-6);
        ASSERT_FALSE(midsides.empty());
        if (c.shell_type == 3) {
            // Every element whose corners the face's nodes include: its
            // midsides pulled, its corners pushed back (-1/12 of each
            // side's load).
            int pulled = 0, pushed = 0;
            for (int n : midsides) pulled += written.count(n) && written[n] < 0;
            for (int n : corners) pushed += written.count(n) && written[n] > 0;
            EXPECT_GT(pulled, static_cast<int>(midsides.size()) / 2);
            EXPECT_GT(pushed, static_cast<int>(corners.size()) / 2);
            for (const auto& [n, v] : written)
                EXPECT_TRUE(midsides.count(n) ? v < 0 : corners.count(n) && v > 0) << "node " << n << ": " << v;
        } else {
            for (int n : midsides) EXPECT_LT(written[n], 0) << "midside node " << n << " pulled along";
            for (int n : corners) EXPECT_EQ(0u, written.count(n)) << "corner node " << n << " loaded";
            ASSERT_EQ(expected.size(), written.size());
            for (const auto& [n, v] : expected) EXPECT_NEAR(v, written[n], 1e-9) << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Meshes, SfDeckSharesTest,
                         ::testing::Values(SharesCase{"ten-node tetrahedra", -1}, SharesCase{"six-node triangles", 1},
                                           SharesCase{"eight-node quadrilaterals", 3}));

// A deck no solver can run is refused when it is written, and nothing is
// written: shells without a thickness, a modal solution whose material has
// no density.
namespace {
struct UnrunnableCase {
    const char* what;
    bool modal;
    int code;
};
void PrintTo(const UnrunnableCase& c, std::ostream* os) { *os << c.what; }
class SfDeckUnrunnableTest : public SfDeckTest, public ::testing::WithParamInterface<UnrunnableCase> {};
}  // namespace

TEST_P(SfDeckUnrunnableTest, RefusedAndNothingWritten) {
    const UnrunnableCase& c = GetParam();
    {
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
        ASSERT_EQ(0, SFOM_LANG_set_current(fem_, "NASTRAN - Structural"));
        zy_tag_t mesh = NULL_TAG;
        ZY_SF_material_prop_u props;
        ZY_SF_init_matl_prop(&props);
        props.isotropic.youngs_modulus = 210000;
        props.isotropic.poissons_ratio = 0.3;
        zy_tag_t light = NULL_TAG;
        if (c.modal) {
            ZY_SF_trx_tet_mesh_parms_t p{};
            p.element_type = 0;
            p.element_size = 10;
            ASSERT_EQ(0, ZY_SF_create_trx_tet_mesh(&p, 1, &body_, &mesh));
            ASSERT_EQ(0, ZY_SF_create_material("Light", nullptr, ZY_SF_MATERIAL_ISOTROPIC, &props, ZY_SF_LIBRARY_NONE,
                                               &light));
            ASSERT_EQ(0, ZY_SF_link_material(light, mesh));
        } else {
            ZY_SF_trx_2d_mesh_parms_t p = parms(2, 10);
            ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, static_cast<int>(faces_.size()), faces_.data(), &mesh));
        }
        const std::string base = c.modal ? "modal" : "shells";
        ASSERT_EQ(0, ZY_SF_create_simulation(path(base).c_str(), fem_, 0, nullptr, &sim_));
        ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
        zy_tag_t lang = NULL_TAG, desc = NULL_TAG, solution = NULL_TAG;
        ASSERT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
        ASSERT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(
                         lang, c.modal ? "SEMODES 103 - Real Eigenvalues" : "SESTATIC 101 - Single Constraint", &desc));
        ASSERT_EQ(0, ZY_SF_create_solution_kz(desc, NULL_TAG, "Case", &solution));
        ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG));
        const std::string deck = path(base + "_sim1-Case.dat");
        std::ofstream(deck) << "an earlier deck\n";
        EXPECT_EQ(c.code, ZY_SF_solve_active_solution_kz(1));
        EXPECT_EQ(std::vector<std::string>{"an earlier deck"}, lines_of(deck)) << "nothing written";
        HOST_TEST_setenv("ZYHOST_SOLVER_PROGRAM_NASTRAN", "/bin/true");
        EXPECT_EQ(c.code, ZY_SF_solve_active_solution_kz(0)) << "nor solved";
        HOST_TEST_setenv("ZYHOST_SOLVER_PROGRAM_NASTRAN", nullptr);
        // Given what it lacks, it is written.
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
        if (c.modal) {
            props.isotropic.density = 7.85e-9;
            ASSERT_EQ(0, ZY_SF_update_material(light, nullptr, nullptr, nullptr, &props));
        } else {
            sf_mesh_fixture::give_thickness(mesh);
        }
        ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
        ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG));
        EXPECT_EQ(0, ZY_SF_solve_active_solution_kz(1));
        EXPECT_NE(std::vector<std::string>{"an earlier deck"}, lines_of(deck));
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, SfDeckUnrunnableTest,
                         ::testing::Values(UnrunnableCase{"shells without a thickness", false, 1765044},
                                           UnrunnableCase{"a material without a density", true, 1765032}));

TEST_F(SfDeckTest, FaultyDecksMakeNothing) {
    const std::string bulk = "BEGIN BULK\nGRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\n"
                             "GRID,3,,1.,1.,0.\nPSHELL,1,1,2.\nMAT1,1,210000.,,0.3,\n";
    const std::string head = "SOL 101\nCEND\nSUBCASE 1\n  SPC = 1\n" + bulk;
    const std::string ok = "CTRIA3,1,1,1,2,3\nSPC1,1,123456,1,2\nFORCE,1,3,0,1.,0.,0.,5.\nENDDATA\n";
    // The corners of a unit cube above the shell, and a solid property.
    const std::string cube = "GRID,11,,0.,0.,1.\nGRID,12,,1.,0.,1.\nGRID,13,,1.,1.,1.\nGRID,14,,0.,1.,1.\n"
                             "GRID,15,,0.,0.,2.\nGRID,16,,1.,0.,2.\nGRID,17,,1.,1.,2.\nGRID,18,,0.,1.,2.\n"
                             "PSOLID,2,1\n";
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"long line", head + "$" + std::string(5000, 'x') + "\n" + ok},
        {"unknown card", head + "CROD,7,1,1,2\n" + ok},
        {"a beam of a shell property", head + "CBAR,7,1,1,2\n" + ok},
        {"a shell of a beam property", head + "PBAR,2,1\nCTRIA3,7,2,1,2,3\n" + ok},
        {"a gap of a beam property", head + "PBAR,2,1\nCGAP,7,2,1,2\n" + ok},
        {"a mass of no number", head + "CONM2,7,1,0,x\n" + ok},
        {"a rigid link of other freedoms", head + "RBE2,7,1,123,2\n" + ok},
        {"a beam's vector cut short", head + "PBAR,2,1\nCBAR,7,2,1,2,0.,1.\n" + ok},
        {"a beam's vector of no length", head + "PBAR,2,1\nCBAR,7,2,1,2,0.,0.,0.\n" + ok},
        {"contact surfaces (a model read has no faces)", head + "BSURF,1,1\n" + ok},
        {"glue", head + "BGSET,1,1,2\n" + ok},
        {"element of a missing GRID", head + "CTRIA3,1,1,1,2,9\nENDDATA\n"},
        {"missing property", head + "CTRIA3,1,5,1,2,3\nENDDATA\n"},
        {"missing material", head + "PSHELL,2,7,1.\n" + ok},
        {"id out of range", head + "CTRIA3,100000000,1,1,2,3\nENDDATA\n"},
        {"id zero", head + "GRID,0,,0.,0.,0.\n" + ok},
        {"not a number", head + "GRID,4,,x,0.,0.\n" + ok},
        {"infinite", head + "GRID,4,,1e999,0.,0.\n" + ok},
        {"GRID twice", head + "GRID,1,,0.,0.,0.\n" + ok},
        {"a GRID of no element (it would be lost)", head + "GRID,9,,5.,5.,5.\n" + ok},
        {"SPC1 of a missing GRID", head + "CTRIA3,1,1,1,2,3\nSPC1,1,123456,8\nENDDATA\n"},
        {"SPC of no freedom", head + "CTRIA3,1,1,1,2,3\nSPC,1,3,0,2.\nENDDATA\n"},
        {"a translation given twice", head + "CTRIA3,1,1,1,2,3\nSPC,1,3,123,2.\nSPC1,1,2,3\nENDDATA\n"},
        {"a translation held and given again",
         head + "CTRIA3,1,1,1,2,3\nSPC1,1,123,3\nSPC,1,3,1,2.\nSPC1,1,23,3\nENDDATA\n"},
        {"SPC of a freedom beyond the six", head + "CTRIA3,1,1,1,2,3\nSPC,1,3,1237,0.\nENDDATA\n"},
        {"a continuation of no card", "SOL 101\nCEND\nSUBCASE 1\n  SPC = 1\nBEGIN BULK\n+,1,2\n" + bulk.substr(11) + ok},
        {"PLOAD4 of a missing element", head + "PLOAD4,1,9,5.\n" + ok},
        {"PLOAD4 of a pressure varying over the face", head + "PLOAD4,1,1,5.,6.,6.,6.,,\n" + ok},
        {"PLOAD4 of a hexahedron without its face", head + cube + "CHEXA,9,2,11,12,13,14,15,16,\n+,17,18\n"
                                                                     "PLOAD4,1,9,5.\n" + ok},
        {"PLOAD4 of corners that name no face",
         head + cube + "CHEXA,9,2,11,12,13,14,15,16,\n+,17,18\nPLOAD4,1,9,5.,,,,11,12\n" + ok},
        {"SPC of a missing GRID", head + "CTRIA3,1,1,1,2,3\nSPC,1,8,123,1.\nENDDATA\n"},
        {"no ENDDATA", head + "CTRIA3,1,1,1,2,3\n"},
        {"cards after ENDDATA", head + ok + "GRID,9,,0.,0.,0.\n"},
        {"unknown case control", "SOL 101\nECHO = NONE\n" + head + ok},
        {"no descriptor of the card", head + "CTRIA3,1,1,1,2\nENDDATA\n"},
        {"a subcase selects a missing constraint set", "SOL 101\nCEND\nSUBCASE 1\n  SPC = 2\n" + bulk + ok},
        {"a subcase selects a missing load set", "SOL 101\nCEND\nSUBCASE 1\n  LOAD = 7\n" + bulk + ok},
        {"a missing set selected above the subcases", "SOL 101\nCEND\nLOAD = 7\nSUBCASE 1\n" + bulk + ok},
        {"a multipoint constraint set (none is read)", "SOL 101\nCEND\nSUBCASE 1\n  MPC = 1\n" + bulk + ok},
        {"a missing eigenvalue method", "SOL 103\nCEND\nSUBCASE 1\n  METHOD = 4\n" + bulk + ok},
        {"EIGRL twice", "SOL 103\nCEND\nSUBCASE 1\n  METHOD = 4\n" + bulk + "EIGRL,4,,,5\nEIGRL,4,,,6\n" + ok},
        {"negative modes", "SOL 103\nCEND\nSUBCASE 1\n  METHOD = 4\n" + bulk + "EIGRL,4,,,-5\n" + ok},
        // The newer modal solution keeps a number of modes, no range, and
        // no solution here keeps an initial temperature: refused, not lost.
        {"a frequency range the solution cannot keep",
         "SOL 103\nCEND\nSUBCASE 1\n  METHOD = 4\n" + bulk + "EIGRL,4,1.,500.,5\n" + ok},
        {"an initial temperature the solution cannot keep",
         "SOL 101\nCEND\nSUBCASE 1\n  TEMP(INIT) = 2\n" + bulk + "TEMPD,2,20.\n" + ok},
        {"a missing initial temperature", "SOL 101\nCEND\nSUBCASE 1\n  TEMP(INIT) = 2\n" + bulk + ok},
        // What no solver can take: an element id twice, elements of no
        // shape, impossible materials, thicknesses and masses, a NUL byte.
        {"an element id twice", head + "CTRIA3,1,1,3,2,1\n" + ok},
        {"an element id twice in two cards", head + "PBAR,2,1\nCBAR,1,2,1,2\n" + ok},
        {"a triangle of one node thrice", head + "CTRIA3,7,1,1,1,1\n" + ok},
        {"a triangle of one node twice", head + "CTRIA3,7,1,1,2,2\n" + ok},
        {"a triangle of corners on a line", head + "GRID,4,,2.,0.,0.\nCTRIA3,7,1,1,2,4\n" + ok},
        {"a quadrilateral of corners on a line",
         head + "GRID,4,,2.,0.,0.\nGRID,5,,3.,0.,0.\nCQUAD4,7,1,1,2,4,5\n" + ok},
        {"a hexahedron of one node twice", head + cube + "CHEXA,7,2,11,12,13,14,15,16,17,11\n" + ok},
        {"a hexahedron of its top on its bottom",
         head + cube + "GRID,21,,0.,0.,1.\nGRID,22,,1.,0.,1.\nGRID,23,,1.,1.,1.\nGRID,24,,0.,1.,1.\n"
                       "CHEXA,7,2,11,12,13,14,21,22,23,24\n" + ok},
        {"a hexahedron of its corners in one plane",
         head + cube + "GRID,21,,2.,0.,1.\nGRID,22,,3.,0.,1.\nGRID,23,,4.,0.,1.\nGRID,24,,5.,0.,1.\n"
                       "CHEXA,7,2,11,12,21,22,23,24,15,16\n" + ok},
        {"a hexahedron inside out (top first)", head + cube + "CHEXA,7,2,15,16,17,18,11,12,13,14\n" + ok},
        {"a hexahedron inside out (mirrored)", head + cube + "CHEXA,7,2,11,14,13,12,15,18,17,16\n" + ok},
        {"a negative Young's modulus", head + "PSHELL,2,2,1.\nMAT1,2,-210000.,,0.3,\n" + ok},
        {"MAT1's stress limits (a continuation the material cannot keep)",
         head + "PSHELL,2,2,1.\nMAT1,2,210000.,,0.3,,1.2e-5,,\n+,250.\n" + ok},
        {"MAT1's expansion not a number", head + "PSHELL,2,2,1.\nMAT1,2,210000.,,0.3,,x\n" + ok},
        {"a shear modulus of 0", head + "PSHELL,2,2,1.\nMAT1,2,210000.,0.,0.3,\n" + ok},
        {"a Poisson's ratio above 0.5", head + "PSHELL,2,2,1.\nMAT1,2,210000.,,0.7,\n" + ok},
        {"a Poisson's ratio of -1", head + "PSHELL,2,2,1.\nMAT1,2,210000.,,-1.,\n" + ok},
        {"a negative density", head + "PSHELL,2,2,1.\nMAT1,2,210000.,,0.3,-7.85e-6\n" + ok},
        {"a thickness of -1", head + "PSHELL,2,1,-1.\n" + ok},
        {"a thickness of 0", head + "PSHELL,2,1,0.\n" + ok},
        {"a negative mass", head + "CONM2,7,3,0,-5.\n" + ok},
        {"a NUL byte in a GRID line", head + std::string("GRID,4,,0.,0.,0.\0\n", 18) + ok},
    };
    const int parts = ZY_PART_ask_num_parts();
    const std::string fem = path("f.prt"), sim = path("s.prt");
    for (const Case& c : cases) {
        const std::string deck = path("faulty.dat");
        std::ofstream(deck) << c.text;
        EXPECT_EQ(1765011, ZY_SF_solver_import(deck.c_str(), fem.c_str(), 1, sim.c_str(), nullptr, nullptr)) << c.what;
        EXPECT_EQ(parts, ZY_PART_ask_num_parts()) << c.what;
        EXPECT_EQ(NULL_TAG, ZY_PART_ask_part_tag(fem.c_str())) << c.what;
        EXPECT_TRUE(lines_of(fem).empty() && lines_of(sim).empty()) << c.what << ": no file";
    }
    std::ofstream(path("good.dat")) << head << ok;
    ASSERT_EQ(0, ZY_SF_solver_import(path("good.dat").c_str(), fem.c_str(), 2, sim.c_str(), "", ""));
    EXPECT_EQ(parts + 2, ZY_PART_ask_num_parts());
    // A well-made hexahedron, and one leaning over (on the cube's lower
    // corners: every GRID a node of an element), are read.
    const std::string lower = cube.substr(0, cube.find("GRID,15,")) + "PSOLID,2,1\n";
    const char* hexahedra[] = {"CHEXA,7,2,11,12,13,14,15,16,17,18\n",
                               "GRID,21,,3.,0.,2.\nGRID,22,,4.,0.,2.\nGRID,23,,4.,1.,2.\nGRID,24,,3.,1.,2.\n"
                               "CHEXA,7,2,11,12,13,14,21,22,23,24\n"};
    for (const char* hexahedron : hexahedra) {
        const std::string name = path(std::to_string(hexahedron[0] == 'G') + "hex");
        std::ofstream(name + ".dat") << head << (hexahedron[0] == 'G' ? lower : cube) << hexahedron << ok;
        EXPECT_EQ(0, ZY_SF_solver_import((name + ".dat").c_str(), (name + "_f.prt").c_str(), 1,
                                         (name + "_s.prt").c_str(), "", ""))
            << hexahedron;
    }
    EXPECT_EQ(1765011, ZY_SF_solver_import(path("none.dat").c_str(), path("g.prt").c_str(), 1, path("h.prt").c_str(),
                                           nullptr, nullptr));
    EXPECT_EQ(1765011, ZY_SF_solver_import(nullptr, nullptr, 1, nullptr, nullptr, nullptr));
}

// A deck is read from a regular file only: a FIFO (with a writer waiting
// to hand it a good deck) or a folder is refused, nothing made.
TEST_F(SfDeckTest, ADeckThatIsNoRegularFileIsRefused) {
    const std::string good =
        "SOL 101\nCEND\nSUBCASE 1\n  SPC = 1\nBEGIN BULK\nGRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\nGRID,3,,1.,1.,0.\n"
        "PSHELL,1,1,2.\nMAT1,1,210000.,,0.3,\nCTRIA3,1,1,1,2,3\nSPC1,1,123456,1,2\nENDDATA\n";
    const std::string fifo = path("deck.dat"), fem = path("f.prt"), sim = path("s.prt");
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    std::thread writer([&] { std::ofstream(fifo) << good; });
    const int parts = ZY_PART_ask_num_parts();
    EXPECT_EQ(1765011, ZY_SF_solver_import(fifo.c_str(), fem.c_str(), 1, sim.c_str(), nullptr, nullptr));
    // The writer waits for a reader: one that reads nothing lets it end.
    const int unblock = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    writer.join();
    if (unblock >= 0) ::close(unblock);
    EXPECT_EQ(1765011, ZY_SF_solver_import(dir_.c_str(), fem.c_str(), 1, sim.c_str(), nullptr, nullptr));
    EXPECT_EQ(parts, ZY_PART_ask_num_parts());
    EXPECT_TRUE(lines_of(fem).empty() && lines_of(sim).empty());
}

// A NASTRAN deck of eighteen held nodes, its SPC1 cards in every form a
// free-field deck gives them (eight ids on one line, the tenth field a
// continuation marker and the rest on a '+' line, the writer's own
// continuation), read and written again: every held node, the force and
// every element come back.
TEST_F(SfDeckTest, ImportedSpc1KeepsEveryHeldNode) {
    std::string deck = "SOL 101\nCEND\nTITLE = T\nSUBCASE 1\n  LABEL = One\n  SPC = 1\n  LOAD = 1\nBEGIN BULK\n";
    // A 2 x 2 x 2 block of unit hexahedra: nodes 1 to 27, x fastest.
    auto id = [](int x, int y, int z) { return 1 + x + 3 * y + 9 * z; };
    for (int z = 0; z < 3; ++z)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                deck += "GRID," + std::to_string(id(x, y, z)) + ",," + std::to_string(x) + ".," + std::to_string(y) +
                        ".," + std::to_string(z) + ".\n";
    int element = 0;
    for (int z = 0; z < 2; ++z)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                const int c[8] = {id(x, y, z),         id(x + 1, y, z),         id(x + 1, y + 1, z),
                                  id(x, y + 1, z),     id(x, y, z + 1),         id(x + 1, y, z + 1),
                                  id(x + 1, y + 1, z + 1), id(x, y + 1, z + 1)};
                deck += "CHEXA," + std::to_string(++element) + ",1";
                for (int k = 0; k < 6; ++k) deck += "," + std::to_string(c[k]);
                deck += "\n+," + std::to_string(c[6]) + "," + std::to_string(c[7]) + "\n";
            }
    deck += "PSOLID,1,1\nMAT1,1,210000.,,0.3,7.85e-9\n"
            "SPC1,1,123,1,2,3,4,5,6,7,8\n"
            "SPC1,1,123,9,10,11,12,13,14,+\n+,15,16\n"
            "SPC1,1,123,17,18\n"
            "FORCE,1,27,0,1.,0.,0.,-1.\nENDDATA\n";
    std::ofstream(path("held.dat")) << deck;
    const std::string fem = path("held_fem.prt"), sim = path("held_sim.prt");
    ASSERT_EQ(0, ZY_SF_solver_import(path("held.dat").c_str(), fem.c_str(), 1, sim.c_str(), nullptr, nullptr));
    ASSERT_EQ(0, ZY_PART_set_display_part(ZY_PART_ask_part_tag(sim.c_str())));
    zy_tag_t solution = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_named_solution_kz("One", &solution));
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG));
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
    std::set<int> held;
    int forces = 0, hexahedra = 0;
    std::string card;  // the card a '+' line continues
    for (const std::string& l : lines_of(path("held_sim-One.dat"))) {
        const std::vector<std::string> f = fields_of(l, ',');
        if (f.empty()) continue;
        if (f[0] != "+") card = f[0];
        forces += f[0] == "FORCE";
        hexahedra += f[0] == "CHEXA";
        if (card != "SPC1") continue;
        for (size_t k = f[0] == "+" ? 1 : 3; k < f.size(); ++k) held.insert(std::stoi(f[k]));
        if (f[0] == "SPC1") {
            EXPECT_EQ("123", f[2]) << l;
        }
    }
    std::set<int> all;
    for (int k = 1; k <= 18; ++k) all.insert(k);
    EXPECT_EQ(all, held);
    EXPECT_EQ(1, forces);
    EXPECT_EQ(8, hexahedra);
}

// A material of thermal expansion, reference temperature and damping:
// NASTRAN's MAT1 carries them in its fields A, TREF and GE (a temperature
// load strains what the ABAQUS deck's *EXPANSION strains), and the deck
// read back writes the same card.
TEST_F(SfDeckTest, Mat1CarriesExpansionReferenceAndDamping) {
    build("NASTRAN - Structural", "SESTATIC 101 - Single Constraint", "Subcase - Statics", true);
    ZY_SF_material_prop_u props{};
    ZY_SF_init_matl_prop(&props);
    props.isotropic.youngs_modulus = 210000;
    props.isotropic.poissons_ratio = 0.3;
    props.isotropic.density = 7.85e-9;
    props.isotropic.thermal_expansion = 1.2e-5;
    zy_tag_t hot = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    struct Case {
        const char* name;
        double reference, damping;
        std::vector<std::string> mat1;
    };
    const Case cases[] = {
        {"Expanding", std::nan(""), std::nan(""), {"MAT1", "1", "210000.", "", "0.3", "7.85e-9", "1.2e-5"}},
        {"Damped", 20, 0.02, {"MAT1", "1", "210000.", "", "0.3", "7.85e-9", "1.2e-5", "20.", "0.02"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
        if (!std::isnan(c.reference)) props.isotropic.reference_temperature = c.reference;
        if (!std::isnan(c.damping)) props.isotropic.damping = c.damping;
        ASSERT_EQ(0, ZY_SF_create_material(c.name, nullptr, ZY_SF_MATERIAL_ISOTROPIC, &props, ZY_SF_LIBRARY_NONE, &hot));
        ASSERT_EQ(0, ZY_SF_link_material(hot, mesh_));
        ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
        ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution_, step_));
        ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
        const std::vector<std::string> deck = lines_of(path("block_sim1-Static.dat"));
        std::vector<std::string> mat1;
        for (const std::string& l : deck)
            if (starts(l, "MAT1,")) mat1 = fields_of(l, ',');
        EXPECT_EQ(c.mat1, mat1);
        const std::string name = c.name;
        const std::string fem = path(name + "_fem.prt"), sim = path(name + "_sim.prt");
        ASSERT_EQ(0, ZY_SF_solver_import(path("block_sim1-Static.dat").c_str(), fem.c_str(), 1, sim.c_str(), nullptr,
                                         nullptr));
        ASSERT_EQ(0, ZY_PART_set_display_part(ZY_PART_ask_part_tag(sim.c_str())));
        zy_tag_t solution = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_locate_named_solution_kz("Load Case", &solution));
        ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG));
        ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
        EXPECT_EQ(model_lines(deck, true), model_lines(lines_of(path(name + "_sim-Load Case.dat")), true));
    }
}

// Surface contact pairs and mesh mating conditions have no cards in ANSYS
// commands or the host's own deck: the write is refused with 1765057 and
// nothing is written.
class SfDeckContactRefusedTest : public SfDeckTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SfDeckContactRefusedTest, ContactTheDeckCannotCarryIsRefused) {
    build(GetParam(), "SESTATIC 101 - Single Constraint", "Subcase - Statics", true);
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    tag_t pair = 0;
    ASSERT_EQ(0, SF2D_CONT_create_mesh(top_, bottom_, &pair));
    ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution_, step_));
    const std::string deck = SFDECK_path_of(solution_);
    EXPECT_EQ(1765057, ZY_SF_solve_active_solution_kz(1));
    EXPECT_NE(0, ::access(deck.c_str(), F_OK)) << deck;
}

INSTANTIATE_TEST_SUITE_P(Formats, SfDeckContactRefusedTest, ::testing::Values("ANSYS", "Structures P.E."));

// A whole tube (bore 20, outside 40, length 20) of hexahedra swept from
// its end z = 0, held at that end with 100 MPa on the bore: the nodes
// along the bore's and the outside's seams lie on no edge the kernel
// keeps, yet every node of the end is held and every element face on the
// bore pressed, in both formats.
TEST_F(SfDeckTest, SweptTubeHoldsAndPressesAlongItsSeams) {
    zy_tag_t master = NULL_TAG, fem = NULL_TAG, feature = NULL_TAG, body = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("tube.prt").c_str(), ZY_PART_METRIC, &master));
    double o[3] = {0, 0, 0}, below[3] = {0, 0, -1}, z[3] = {0, 0, 1};
    char h[] = "20", d[] = "40", h2[] = "22", d2[] = "20";
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, o, h, d, z, &feature));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &body));
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, below, h2, d2, z, &feature));
    ASSERT_EQ(0, ZY_SF_create_fem(path("tube").c_str(), master, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem));
    ASSERT_EQ(0, ZY_PART_set_display_part(fem));
    zy_tag_t cae = NULL_TAG, end = NULL_TAG, bore = NULL_TAG, mesh = NULL_TAG;
    std::vector<zy_tag_t> faces;
    ASSERT_NO_FATAL_FAILURE(sf_mesh_fixture::only_body_faces(&cae, &faces));
    for (zy_tag_t f : faces) {
        double box[6];
        ASSERT_EQ(0, ZY_SF_face_ask_bounding_box(f, box));
        if (std::fabs(box[2]) < 1e-9 && std::fabs(box[5]) < 1e-9) end = f;
        if (box[3] < 10 + 1e-6 && box[5] - box[2] > 1) bore = f;
    }
    ASSERT_TRUE(end && bore);
    ASSERT_EQ(0, ZY_SF_create_swept_hex_mesh(end, cae, 0, 1.5, &mesh));
    // What the deck must reach: the nodes at z = 0, the hexahedra's faces
    // whose corners all lie on the bore.
    const TRX::CaeFem::MeshData& m = *SFOM_collector_of(mesh)->mesh;
    std::set<int> at_end;
    for (size_t i = 0; i < m.node_count(); ++i)
        if (std::fabs(m.xyz[3 * i + 2]) < 1e-9) at_end.insert(m.node_ids[i]);
    std::set<std::pair<int, int>> on_bore;  // element, face
    const std::vector<std::vector<int>> sides = SFDECK_faces_of_type(m.element_type);
    for (size_t e = 0; e < m.element_count(); ++e)
        for (size_t k = 0; k < sides.size(); ++k) {
            bool all = true;
            for (int c : sides[k]) {
                const double* p = &m.xyz[3 * static_cast<size_t>(m.element_nodes[8 * e + static_cast<size_t>(c)])];
                all = all && std::fabs(std::hypot(p[0], p[1]) - 10) < 1e-6;
            }
            if (all) on_bore.insert({m.element_ids[e], static_cast<int>(k) + 1});
        }
    ASSERT_GT(on_bore.size(), 400u);
    // The mesher files every node of the bore under it or its edges and
    // vertices, those along its seam too.
    std::set<int> bore_nodes, filed;
    for (size_t i = 0; i < m.node_count(); ++i)
        if (std::fabs(std::hypot(m.xyz[3 * i], m.xyz[3 * i + 1]) - 10) < 1e-6) bore_nodes.insert(m.node_ids[i]);
    for (tag_t n : SFOM_locate_nodes_on_geometry(bore, 1)) {
        const TRX::CaeFem::FeNode& node = SFOM_ask_node(n);
        filed.insert(node.mesh->node_ids[static_cast<size_t>(node.index)]);
    }
    EXPECT_EQ(bore_nodes, filed);
    for (bool abaqus : {false, true}) {
        SCOPED_TRACE(abaqus ? "ABAQUS" : "NASTRAN");
        ASSERT_EQ(0, ZY_PART_set_display_part(fem));
        ASSERT_EQ(0, SFOM_LANG_set_current(fem, abaqus ? "ABAQUS - Structural" : "NASTRAN - Structural"));
        const std::string base = path(abaqus ? "a" : "n");
        zy_tag_t sim = NULL_TAG, lang = NULL_TAG, desc = NULL_TAG, solution = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_simulation(base.c_str(), fem, 0, nullptr, &sim));
        ASSERT_EQ(0, ZY_PART_set_display_part(sim));
        ASSERT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
        ASSERT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(
                         lang, abaqus ? "General Analysis" : "SESTATIC 101 - Single Constraint", &desc));
        ASSERT_EQ(0, ZY_SF_create_solution_kz(desc, NULL_TAG, "Static", &solution));
        zy_tag_t both[] = {SFSIM_TEST_create_bc(sim, false, abaqus ? "Encastre" : "Fixed Constraint", {end}, {}),
                           SFSIM_TEST_create_bc(sim, true, "Pressure", {bore}, {100})};
        ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG));
        ASSERT_EQ(0, ZY_SF_add_to_solution_kz(2, both));
        ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
        std::set<int> held;
        std::set<std::pair<int, int>> pressed;
        std::string card;
        for (const std::string& l : lines_of(base + (abaqus ? "_sim1-Static.inp" : "_sim1-Static.dat"))) {
            const std::vector<std::string> f = fields_of(l, ',');
            if (f.empty()) continue;
            if (abaqus && starts(l, "*")) {
                card = f[0];
                continue;
            }
            if (!abaqus && f[0] != "+") card = f[0];
            if (abaqus && card == "*BOUNDARY") held.insert(std::stoi(f[0]));
            if (abaqus && card == "*DLOAD") pressed.insert({std::stoi(f[0]), std::stoi(f[1].substr(1))});
            if (!abaqus && card == "SPC1")
                for (size_t k = f[0] == "+" ? 1 : 3; k < f.size(); ++k) held.insert(std::stoi(f[k]));
            if (!abaqus && f[0] == "PLOAD4") {
                // The face by its two corners.
                const int element = std::stoi(f[2]), g1 = std::stoi(f[7]), g3 = std::stoi(f[8]);
                for (const auto& [e, k] : on_bore)
                    if (e == element) {
                        const size_t index = static_cast<size_t>(
                            std::find(m.element_ids.begin(), m.element_ids.end(), e) - m.element_ids.begin());
                        const std::vector<int>& side = sides[static_cast<size_t>(k - 1)];
                        auto node = [&](int c) {
                            return m.node_ids[static_cast<size_t>(m.element_nodes[8 * index + static_cast<size_t>(c)])];
                        };
                        if (node(side[0]) == g1 && node(side[2]) == g3) pressed.insert({e, k});
                    }
            }
        }
        EXPECT_EQ(at_end, held);
        EXPECT_EQ(on_bore, pressed);
    }
}

// A node set (as a deck read keeps its constraints and forces) that names
// a node no mesh of the FEM part has, or a pressure on an element none
// has, refuses the write with 1765058: a deck naming nothing is no deck.
TEST_F(SfDeckTest, ANodeSetOfNodesNoMeshHasIsRefused) {
    build("NASTRAN - Structural", "SESTATIC 101 - Single Constraint", "Subcase - Statics", true);
    const std::string deck = path("block_sim1-Static.dat");
    struct Case {
        bool load;
        const char* descriptor;
        std::vector<double> values;
    };
    for (const Case& c : {Case{false, "Fixed Constraint", {}}, Case{true, "Force", {0, 0, 1}},
                          Case{true, "Pressure", {1, 5}}}) {
        SCOPED_TRACE(c.descriptor);
        const zy_tag_t t = SFSIM_TEST_create_bc(sim_, c.load, c.descriptor, {}, {});
        auto* bc = OM_cast<TRX::CaeSim::KzBc>(TAG_ask_pointer_of_tag(t));
        ASSERT_NE(nullptr, bc);
        bc->neutral = c.load ? (c.values.size() == 2 ? "pressure" : "force") : "fixed";
        bc->node_ids = {99999};
        bc->values = c.values;
        ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution_, step_));
        ASSERT_EQ(0, ZY_SF_add_to_step_kz(1, const_cast<zy_tag_t*>(&t)));
        ::unlink(deck.c_str());
        EXPECT_EQ(1765058, ZY_SF_solve_active_solution_kz(1));
        EXPECT_NE(0, ::access(deck.c_str(), F_OK));
        ASSERT_EQ(0, ZY_SF_remove_from_step_kz(1, const_cast<zy_tag_t*>(&t)));
    }
    EXPECT_EQ(0, ZY_SF_solve_active_solution_kz(1)) << "without them";
}

}  // namespace zyt_sf_deck_test
