// Solver decks run by a real solver: the ABAQUS input of three classic
// cases, written through the interface, run unchanged by CalculiX (`ccx`,
// Debian's calculix-ccx) and its answers compared with the closed forms
// within what the element type is expected to miss by.  Without ccx on the
// PATH the cases are skipped.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/sflang/sflang.h"
#include "host/sfsol/lbc.h"
#include "host/sfsol/sfsol.h"
#include "host/testing.h"
#include "sf_mesh_fixture.h"
#include "zy_sf_am.h"
#include "zy_sf_lang.h"
#include "zy_sf_mat.h"
#include "zy_sf_mesh_1d.h"
#include "zy_sf_solution.h"

namespace zyt_sf_deck_solver_test {

namespace {

// The ccx program on the PATH ("" when there is none).
std::string ccx_program() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string d; std::getline(dirs, d, ':');) {
        const std::string p = (d.empty() ? "." : d) + "/ccx";
        if (::access(p.c_str(), X_OK) == 0) return p;
    }
    return std::string();
}

// Runs ccx on the job <dir>/<job>.inp in that folder (output to
// <dir>/<job>.log): its exit status.
int run_ccx(const std::string& program, const std::string& dir, const std::string& job) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(127);
        const std::string log = job + ".log";
        if (!std::freopen(log.c_str(), "w", stdout) || !std::freopen(log.c_str(), "a", stderr)) ::_exit(127);
        ::setenv("OMP_NUM_THREADS", "1", 1);
        ::execl(program.c_str(), "ccx", "-i", job.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every result block of a kind of a CalculiX result file, one per step in
// order: values by node.
std::vector<std::map<int, std::vector<double>>> frd_blocks(const std::string& file, const std::string& kind) {
    std::ifstream in(file);
    std::vector<std::map<int, std::vector<double>>> out;
    bool on = false;
    for (std::string l; std::getline(in, l);) {
        if (l.rfind(" -4", 0) == 0) {
            std::istringstream w(l.substr(3));
            std::string name;
            w >> name;
            on = name == kind;
            if (on) out.emplace_back();
            continue;
        }
        if (!on) continue;
        if (l.rfind(" -3", 0) == 0) {
            on = false;
            continue;
        }
        if (l.rfind(" -1", 0) != 0 || l.size() < 13) continue;
        std::vector<double> v;
        for (size_t at = 13; at + 12 <= l.size(); at += 12) v.push_back(std::stod(l.substr(at, 12)));
        out.back()[std::stoi(l.substr(3, 10))] = v;
    }
    return out;
}

// The last result block of a kind ("DISP", "STRESS") of a CalculiX result
// file: values by node.
std::map<int, std::vector<double>> frd_block(const std::string& file, const std::string& kind) {
    std::vector<std::map<int, std::vector<double>>> all = frd_blocks(file, kind);
    return all.empty() ? std::map<int, std::vector<double>>() : all.back();
}

// The frequencies (cycles per second) CalculiX prints to <job>.dat.
std::vector<double> dat_frequencies(const std::string& file) {
    std::ifstream in(file);
    std::vector<double> out;
    bool on = false;
    for (std::string l; std::getline(in, l);) {
        if (l.find("E I G E N V A L U E   O U T P U T") != std::string::npos) {
            on = true;
            continue;
        }
        if (!on) continue;
        if (l.find("P A R T I C I P A T I O N") != std::string::npos) break;
        std::istringstream w(l);
        int mode = 0;
        double eigenvalue = 0, omega = 0, cycles = 0;
        if (w >> mode >> eigenvalue >> omega >> cycles) out.push_back(cycles);
    }
    return out;
}

// A CalculiX job's node coordinates, read back from its result file.
std::map<int, std::vector<double>> frd_nodes(const std::string& file) {
    std::ifstream in(file);
    std::map<int, std::vector<double>> out;
    bool on = false;
    for (std::string l; std::getline(in, l);) {
        if (l.rfind("    2C", 0) == 0) on = true;
        else if (l.rfind(" -3", 0) == 0) on = false;
        else if (on && l.rfind(" -1", 0) == 0)
            out[std::stoi(l.substr(3, 10))] = {std::stod(l.substr(13, 12)), std::stod(l.substr(25, 12)),
                                              std::stod(l.substr(37, 12))};
    }
    return out;
}

class SfDeckSolverTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ccx_ = ccx_program();
        if (ccx_.empty()) GTEST_SKIP() << "CalculiX (ccx) is not installed";
    }
    void TearDown() override {
        HOST_TEST_setenv("ZYHOST_MATERIAL_DIRS", nullptr);
        PartDirTest::TearDown();
    }
    // A block of `length` x `width` x `thickness` (with a hole of
    // `hole` through its middle along Z when above 0) meshed with ten-node
    // tetrahedra of `size`, of steel (the shipped library's, or one of E
    // 210000 MPa, nu 0.3, 7.85e-9 t/mm^3), in the language "ABAQUS"; the
    // faces x = 0 and x = length.
    void build(double length, double width, double thickness, double hole, double size, bool library_steel) {
        ASSERT_EQ(0, ZY_PART_new(path(name_ + "master.prt").c_str(), ZY_PART_METRIC, &master_));
        double corner[3] = {0, 0, 0};
        const std::string l = std::to_string(length), w = std::to_string(width), t = std::to_string(thickness);
        char* sizes[3] = {const_cast<char*>(l.c_str()), const_cast<char*>(w.c_str()), const_cast<char*>(t.c_str())};
        zy_tag_t feature = NULL_TAG, body = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feature));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &body));
        if (hole > 0) {
            double centre[3] = {length / 2, width / 2, -1}, up[3] = {0, 0, 1};
            const std::string h = std::to_string(thickness + 2), d = std::to_string(hole);
            ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, centre, const_cast<char*>(h.c_str()),
                                                 const_cast<char*>(d.c_str()), up, &feature));
        }
        ASSERT_NO_FATAL_FAILURE(open_fem());
        std::vector<zy_tag_t> faces;
        ASSERT_NO_FATAL_FAILURE(sf_mesh_fixture::only_body_faces(&body_, &faces));
        end0_ = face_in_plane(faces, 0, 0);
        end1_ = face_in_plane(faces, 0, length);
        ASSERT_NE(NULL_TAG, end0_);
        ASSERT_NE(NULL_TAG, end1_);
        ZY_SF_trx_tet_mesh_parms_t p{};
        p.element_type = 1;
        p.element_size = size;
        p.midnode_option = 2;
        ASSERT_EQ(0, ZY_SF_create_trx_tet_mesh(&p, 1, &body_, &mesh_));
        ASSERT_NO_FATAL_FAILURE(simulate(library_steel));
    }
    // The FEM part of the master part, in the language "ABAQUS", displayed.
    void open_fem() {
        ASSERT_EQ(0, ZY_SF_create_fem(path(name_).c_str(), master_, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem_));
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
        ASSERT_EQ(0, SFOM_LANG_set_current(fem_, "ABAQUS"));
    }
    // The face among `faces` that lies in the plane where coordinate `axis`
    // is `at` (NULL_TAG when none; the last of several).
    static zy_tag_t face_in_plane(const std::vector<zy_tag_t>& faces, int axis, double at) {
        zy_tag_t out = NULL_TAG;
        for (zy_tag_t f : faces) {
            double box[6];
            EXPECT_EQ(0, ZY_SF_face_ask_bounding_box(f, box));
            if (std::fabs(box[axis] - at) < 1e-9 && std::fabs(box[3 + axis] - at) < 1e-9) out = f;
        }
        return out;
    }
    // Steel linked to the mesh, and the simulation part of the FEM part,
    // displayed.
    void simulate(bool library_steel) {
        zy_tag_t steel = NULL_TAG;
        if (library_steel) {
            HOST_TEST_setenv("ZYHOST_MATERIAL_DIRS", ZY_TEST_MATERIALS_DIR);
            ASSERT_EQ(0, ZY_SF_retrieve_library_material("Steel", &steel));
        } else {
            ZY_SF_material_prop_u props;
            ZY_SF_init_matl_prop(&props);
            props.isotropic.youngs_modulus = 210000;
            props.isotropic.poissons_ratio = 0.3;
            props.isotropic.density = 7.85e-9;
            ASSERT_EQ(0, ZY_SF_create_material("Steel210", nullptr, ZY_SF_MATERIAL_ISOTROPIC, &props,
                                               ZY_SF_LIBRARY_NONE, &steel));
        }
        ASSERT_EQ(0, ZY_SF_link_material(steel, mesh_));
        char* name = nullptr;
        ASSERT_EQ(0, ZY_SF_ask_material(steel, &name, &material_));
        ZY_free(name);
        ASSERT_EQ(0, ZY_SF_create_simulation(path(name_).c_str(), fem_, 0, nullptr, &sim_));
        ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
    }
    // A solution of the descriptor with its step, the end x = 0 held and
    // the loads given; its deck run by ccx: the job's path without its
    // extension.
    std::string solve(const char* solution_descriptor, const char* step_descriptor, std::vector<zy_tag_t> loads,
                      int modes = 0, bool clamp = true) {
        zy_tag_t lang = NULL_TAG, desc = NULL_TAG, solution = NULL_TAG, step = NULL_TAG;
        EXPECT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
        EXPECT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(lang, solution_descriptor, &desc));
        EXPECT_EQ(0, ZY_SF_create_solution_kz(desc, NULL_TAG, "Case", &solution));
        EXPECT_EQ(0, ZY_SF_create_step_kz(SFOM_LANG_find_step_descriptor(desc, step_descriptor), "Load", solution,
                                          &step));
        if (modes > 0) {
            zy_tag_t property = NULL_TAG;
            EXPECT_EQ(0, ZY_SF_solution_ask_solver_property_kz(solution, "NumModes", &property));
            EXPECT_EQ(0, ZY_SF_property_set_value_kz(property, 0, modes, 0.0, nullptr, 0, nullptr));
        }
        if (clamp) loads.push_back(SFSIM_TEST_create_bc(sim_, false, "Encastre", {end0_}, {}));
        EXPECT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, step));
        EXPECT_EQ(0, ZY_SF_add_to_step_kz(static_cast<int>(loads.size()), loads.data()));
        EXPECT_EQ(0, ZY_SF_solve_active_solution_kz(1));
        const std::string job = name_ + "_sim1-Case";
        EXPECT_EQ(0, run_ccx(ccx_, dir_, job)) << "ccx failed: " << path(job + ".log");
        return path(job);
    }
    std::string ccx_, name_ = "case";
    zy_tag_t master_ = NULL_TAG, fem_ = NULL_TAG, body_ = NULL_TAG, mesh_ = NULL_TAG, sim_ = NULL_TAG;
    zy_tag_t end0_ = NULL_TAG, end1_ = NULL_TAG;
    ZY_SF_material_prop_u material_{};
};

}  // namespace

// The cantilever 200 x 20 x 10, 1000 N down on its free end: the tip's
// deflection that of the beam with shear (P L^3 / 3 E I + P L / kappa G
// A) within 2 % (ten-node tetrahedra of 10, two through the depth, are
// within half of that), and the bending stress M c / I at mid-span.
TEST_F(SfDeckSolverTest, CantileverTipDeflectionAndBendingStress) {
    ASSERT_NO_FATAL_FAILURE(build(200, 20, 10, 0, 10, false));
    const zy_tag_t force = SFSIM_TEST_create_bc(sim_, true, "Concentrated Force", {end1_}, {0, 0, -1000});
    const std::string job = solve("General Analysis", "Static Step", {force});
    const std::map<int, std::vector<double>> nodes = frd_nodes(job + ".frd");
    const std::map<int, std::vector<double>> u = frd_block(job + ".frd", "DISP");
    const std::map<int, std::vector<double>> s = frd_block(job + ".frd", "STRESS");
    ASSERT_FALSE(u.empty()) << "the deck requests displacements";
    ASSERT_FALSE(s.empty()) << "the deck requests stresses";
    double tip = 0, top = 0, bottom = 0;
    int count = 0;
    for (const auto& [id, p] : nodes) {
        if (std::fabs(p[0] - 200) < 1e-6) tip += u.at(id)[2], ++count;
        if (std::fabs(p[0] - 100) < 1e-6 && std::fabs(p[2] - 10) < 1e-6) top = std::max(top, s.at(id)[0]);
        if (std::fabs(p[0] - 100) < 1e-6 && std::fabs(p[2]) < 1e-6) bottom = std::min(bottom, s.at(id)[0]);
    }
    ASSERT_GT(count, 0);
    tip /= count;
    const double E = 210000, nu = 0.3, I = 20 * 10 * 10 * 10 / 12.0, A = 200, L = 200, P = 1000;
    const double closed = P * L * L * L / (3 * E * I) + P * L / (5.0 / 6 * E / (2 * (1 + nu)) * A);
    EXPECT_NEAR(-closed, tip, 0.02 * closed);
    const double sigma = P * (L / 2) * 5 / I;  // 150 MPa
    EXPECT_NEAR(sigma, top, 0.1 * sigma);
    EXPECT_NEAR(-sigma, bottom, 0.1 * sigma);
}

// The first bending frequency of the same cantilever, with a steel made by
// the program and with the shipped library's "Steel": 1.875^2 / 2 pi
// sqrt(E I / rho A L^4) of the material's own E and density, within 3 %.
TEST_F(SfDeckSolverTest, CantileverFirstFrequencyOfEitherSteel) {
    for (bool library : {false, true}) {
        SCOPED_TRACE(library ? "library steel" : "own steel");
        if (library) {
            ASSERT_EQ(0, ZY_PART_close_all());
            name_ = "library";
            end0_ = end1_ = NULL_TAG;
        }
        ASSERT_NO_FATAL_FAILURE(build(200, 20, 10, 0, 10, library));
        const std::string job = solve("Frequency Analysis", "Frequency Step", {}, 3);
        const std::vector<double> f = dat_frequencies(job + ".dat");
        ASSERT_FALSE(f.empty()) << job;
        const double E = material_.isotropic.youngs_modulus, rho = material_.isotropic.density;
        const double I = 20 * 10 * 10 * 10 / 12.0, A = 200, L = 200;
        const double closed = 1.875 * 1.875 / (2 * M_PI) * std::sqrt(E * I / (rho * A * L * L * L * L));
        EXPECT_NEAR(closed, f[0], 0.03 * closed) << "E " << E << ", density " << rho;
        EXPECT_GT(closed, 200) << "a steel beam's first frequency, whatever the library";
    }
}

// The plate 60 x 20 x 1 with a hole of 4 in its middle, pulled by 1000 N on
// its end: the largest sigma-xx is at the hole's edge (a force on the
// ten-node faces shared as their shape functions give loads the end
// evenly), and it is Peterson's Kt 3.13 on the gross section's 50 MPa
// within 8 % (elements of 1 around a hole of 4).
TEST_F(SfDeckSolverTest, PlateWithAHolePeaksAtTheHole) {
    ASSERT_NO_FATAL_FAILURE(build(60, 20, 1, 4, 1, false));
    const zy_tag_t force = SFSIM_TEST_create_bc(sim_, true, "Concentrated Force", {end1_}, {1000, 0, 0});
    const std::string job = solve("General Analysis", "Static Step", {force});
    const std::map<int, std::vector<double>> nodes = frd_nodes(job + ".frd");
    const std::map<int, std::vector<double>> s = frd_block(job + ".frd", "STRESS");
    ASSERT_FALSE(s.empty());
    double peak = -1e30, at_end = -1e30;
    std::vector<double> where;
    for (const auto& [id, v] : s) {
        const std::vector<double>& p = nodes.at(id);
        if (p[0] > 55) at_end = std::max(at_end, v[0]);
        if (v[0] > peak) peak = v[0], where = p;
    }
    const double r = std::hypot(where[0] - 30, where[1] - 10);
    EXPECT_NEAR(2, r, 0.05) << "the peak at the hole, not at (" << where[0] << ", " << where[1] << ")";
    EXPECT_NEAR(3.13 * 50, peak, 0.08 * 3.13 * 50);
    EXPECT_LT(at_end, 1.3 * 50) << "the loaded end near the nominal stress";
}

// A quarter of a thick tube (bore 20, outside 40, length 20), its cut
// faces held normal to themselves and its ends in Z (plane strain), the
// bore under 100 MPa, as a pressure and as a normal force of the same
// total: Lame's u_r = 0.0090794 and sigma-theta = 166.67 MPa at the bore,
// node by node (every node on a held face held, the nodes on the bore's
// edges too).  Nodes on the bore at 90 degrees get rounding noise such as
// 1.2246467991473533e-15: no field of the deck is over 20 characters.
TEST_F(SfDeckSolverTest, ThickTubeUnderPressureIsLames) {
    // Ten-node tetrahedra, and eight-node hexahedra swept from the end
    // z = 0, whose nodes along the cut y = 0 lie where the bore's and the
    // outside's seams were (the kernel keeps no edge there): every node on
    // a held face is held and every element face on the bore pressed.
    struct Case {
        const char* what;
        bool normal_force, swept;
        double displacement, stress;  // the tolerances
    };
    for (const Case& c : {Case{"pressure", false, false, 0.01, 0.03}, Case{"normal force", true, false, 0.01, 0.03},
                          Case{"swept hexahedra", false, true, 0.02, 0.09}}) {
        SCOPED_TRACE(c.what);
        if (c.normal_force || c.swept) {
            ASSERT_EQ(0, ZY_PART_close_all());
            name_ = c.swept ? "swept" : "normal";
        }
        ASSERT_EQ(0, ZY_PART_new(path(name_ + "master.prt").c_str(), ZY_PART_METRIC, &master_));
        double o[3] = {0, 0, 0}, below[3] = {0, 0, -1}, z[3] = {0, 0, 1}, corner[3] = {-30, -30, -1};
        char h[] = "20", d[] = "40", h2[] = "22", d2[] = "20", s30[] = "30", s60[] = "60", s22[] = "22";
        char* x_cut[3] = {s30, s60, s22};
        char* y_cut[3] = {s60, s30, s22};
        zy_tag_t feature = NULL_TAG, body = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, o, h, d, z, &feature));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &body));
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, below, h2, d2, z, &feature));
        ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_SUBTRACT, body, corner, x_cut, &feature));
        ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_SUBTRACT, body, corner, y_cut, &feature));
        ASSERT_NO_FATAL_FAILURE(open_fem());
        std::vector<zy_tag_t> faces;
        ASSERT_NO_FATAL_FAILURE(sf_mesh_fixture::only_body_faces(&body_, &faces));
        zy_tag_t bore = NULL_TAG;
        for (zy_tag_t f : faces) {
            double box[6];
            ASSERT_EQ(0, ZY_SF_face_ask_bounding_box(f, box));
            if (box[3] < 10 + 1e-6 && box[4] < 10 + 1e-6 && box[5] - box[2] > 1) bore = f;
        }
        const zy_tag_t x0 = face_in_plane(faces, 0, 0), y0 = face_in_plane(faces, 1, 0);
        const zy_tag_t z0 = face_in_plane(faces, 2, 0), z20 = face_in_plane(faces, 2, 20);
        ASSERT_TRUE(bore && x0 && y0 && z0 && z20);
        if (c.swept) {
            ASSERT_EQ(0, ZY_SF_create_swept_hex_mesh(z0, body_, 0, 1.5, &mesh_));
        } else {
            ZY_SF_trx_tet_mesh_parms_t p{};
            p.element_type = 1;
            p.element_size = 2;
            p.midnode_option = 2;
            ASSERT_EQ(0, ZY_SF_create_trx_tet_mesh(&p, 1, &body_, &mesh_));
        }
        ASSERT_NO_FATAL_FAILURE(simulate(false));
        const double free = std::nan("");
        std::vector<zy_tag_t> members{SFSIM_TEST_create_bc(sim_, false, "Displacement", {x0}, {0, free, free}),
                                      SFSIM_TEST_create_bc(sim_, false, "Displacement", {y0}, {free, 0, free}),
                                      SFSIM_TEST_create_bc(sim_, false, "Displacement", {z0, z20}, {free, free, 0})};
        const double pressure = 100;
        if (c.normal_force) {
            const zy_tag_t load = SFSIM_TEST_create_bc(sim_, true, "Normal Concentrated Force", {bore}, {});
            ASSERT_TRUE(SFOM_BC_set_value(load, "TotalForce", pressure * M_PI * 10 / 2 * 20));
            members.push_back(load);
        } else {
            members.push_back(SFSIM_TEST_create_bc(sim_, true, "Pressure", {bore}, {pressure}));
        }
        const std::string job = solve("General Analysis", "Static Step", members, 0, false);
        std::ifstream deck(job + ".inp");
        for (std::string line; std::getline(deck, line);) {
            std::stringstream fields(line);
            for (std::string f; std::getline(fields, f, ',');) {
                const size_t a = f.find_first_not_of(' '), b = f.find_last_not_of(' ');
                EXPECT_LE(a == std::string::npos ? 0 : b - a + 1, 20u) << line;
            }
        }
        const std::map<int, std::vector<double>> nodes = frd_nodes(job + ".frd");
        const std::map<int, std::vector<double>> u = frd_block(job + ".frd", "DISP");
        const std::map<int, std::vector<double>> s = frd_block(job + ".frd", "STRESS");
        ASSERT_FALSE(u.empty());
        ASSERT_FALSE(s.empty());
        const double E = 210000, nu = 0.3, a = 10, b = 20, A = pressure * a * a / (b * b - a * a);
        const double ur = (1 + nu) * A * a / E * ((1 - 2 * nu) + b * b / (a * a)), hoop = A * (1 + b * b / (a * a));
        int on_bore = 0;
        for (const auto& [id, q] : nodes) {
            const double r = std::hypot(q[0], q[1]);
            if (std::fabs(r - a) > 1e-4) continue;  // the result file keeps six digits
            ++on_bore;
            const std::vector<double>& v = u.at(id);
            const std::vector<double>& t = s.at(id);
            EXPECT_NEAR(ur, (v[0] * q[0] + v[1] * q[1]) / r, c.displacement * ur) << "node " << id;
            const double theta = (t[0] * q[1] * q[1] + t[1] * q[0] * q[0] - 2 * t[3] * q[0] * q[1]) / (r * r);
            EXPECT_NEAR(hoop, theta, c.stress * hoop)
                << "node " << id << " at (" << q[0] << ", " << q[1] << ", " << q[2] << ")";
        }
        EXPECT_GT(on_bore, 50);
    }
}

// Two blocks 100 x 20 x 10 end to end, bodies apart, glued at x = 100 by a
// mesh mating condition (glue or coincident): the deck ties the element
// faces on both sides, and the glued cantilever bends as the one-piece one
// (the beam with shear, within 2 %).
TEST_F(SfDeckSolverTest, GluedCantileverBendsAsOnePiece) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        if (mode) {
            ASSERT_EQ(0, ZY_PART_close_all());
            name_ = "coincident";
        }
        ASSERT_EQ(0, ZY_PART_new(path(name_ + "master.prt").c_str(), ZY_PART_METRIC, &master_));
        double c1[3] = {0, 0, 0}, c2[3] = {100, 0, 0};
        char l[] = "100", w[] = "20", t[] = "10";
        char* sizes[3] = {l, w, t};
        zy_tag_t block = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, c1, sizes, &block));
        ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, c2, sizes, &block));
        ASSERT_NO_FATAL_FAILURE(open_fem());
        int count = 0;
        zy_tag_t* list = nullptr;
        ASSERT_EQ(0, ZY_SF_ask_all_polygon_bodies(&count, &list));
        const std::vector<zy_tag_t> bodies = sf_mesh_fixture::take(count, list);
        ASSERT_EQ(2u, bodies.size());
        std::vector<zy_tag_t> mating;
        for (zy_tag_t b : bodies) {
            ASSERT_EQ(0, ZY_SF_body_ask_faces(b, &count, &list));
            const std::vector<zy_tag_t> faces = sf_mesh_fixture::take(count, list);
            if (zy_tag_t f = face_in_plane(faces, 0, 0)) end0_ = f;
            if (zy_tag_t f = face_in_plane(faces, 0, 200)) end1_ = f;
            mating.push_back(face_in_plane(faces, 0, 100));
        }
        ASSERT_TRUE(end0_ && end1_ && mating[0] && mating[1]);
        zy_tag_t condition = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_mesh_mating_condition(mating[0], mating[1], "JOIN", mode, 1, 0.01, 0, &condition));
        ZY_SF_trx_tet_mesh_parms_t p{};
        p.element_type = 1;
        p.element_size = 10;
        p.midnode_option = 2;
        ASSERT_EQ(0, ZY_SF_create_trx_tet_mesh(&p, 2, const_cast<zy_tag_t*>(bodies.data()), &mesh_));
        ASSERT_NO_FATAL_FAILURE(simulate(false));
        const zy_tag_t force = SFSIM_TEST_create_bc(sim_, true, "Concentrated Force", {end1_}, {0, 0, -1000});
        const std::string job = solve("General Analysis", "Static Step", {force});
        std::ifstream deck(job + ".inp");
        std::vector<int> faces;  // of each surface
        for (std::string line; std::getline(deck, line);) {
            if (line.rfind("*SURFACE,", 0) == 0) faces.push_back(0);
            else if (line[0] == '*') faces.push_back(-1);
            else if (!faces.empty() && faces.back() >= 0 && line.find(", S") != std::string::npos) ++faces.back();
        }
        faces.erase(std::remove(faces.begin(), faces.end(), -1), faces.end());
        ASSERT_EQ(2u, faces.size());
        for (int n : faces) EXPECT_GE(n, 4) << "faces of the tetrahedra on each side of the glue (20 x 10 at size 10)";
        const std::map<int, std::vector<double>> nodes = frd_nodes(job + ".frd");
        const std::map<int, std::vector<double>> u = frd_block(job + ".frd", "DISP");
        ASSERT_FALSE(u.empty());
        double tip = 0;
        int at_tip = 0;
        for (const auto& [id, q] : nodes)
            if (std::fabs(q[0] - 200) < 1e-6) tip += u.at(id)[2], ++at_tip;
        ASSERT_GT(at_tip, 0);
        tip /= at_tip;
        const double E = 210000, nu = 0.3, I = 20 * 10 * 10 * 10 / 12.0, A = 200, L = 200, P = 1000;
        const double closed = P * L * L * L / (3 * E * I) + P * L / (5.0 / 6 * E / (2 * (1 + nu)) * A);
        EXPECT_NEAR(-closed, tip, 0.02 * closed);
        end0_ = end1_ = NULL_TAG;
    }
}

// A plate 200 x 20 x 2 as four-node shells of 5, clamped on its edge
// x = 0 and pulled down by 100 N on its edge x = 200: every node of the
// clamped edge stays put (its corners too), and the tip moves as a
// cantilever between the plate's (E / (1 - nu^2)) and the beam's stiffness.
TEST_F(SfDeckSolverTest, ShellCantileverClampedOnAnEdge) {
    ASSERT_EQ(0, ZY_PART_new(path(name_ + "master.prt").c_str(), ZY_PART_METRIC, &master_));
    double corner[3] = {0, 0, 0};
    char l[] = "200", w[] = "20", t[] = "2";
    char* sizes[3] = {l, w, t};
    zy_tag_t block = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, sizes, &block));
    ASSERT_NO_FATAL_FAILURE(open_fem());
    std::vector<zy_tag_t> faces;
    ASSERT_NO_FATAL_FAILURE(sf_mesh_fixture::only_body_faces(&body_, &faces));
    zy_tag_t top = face_in_plane(faces, 2, 2), e0 = NULL_TAG, e1 = NULL_TAG;
    ASSERT_NE(NULL_TAG, top);
    int count = 0;
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_SF_face_ask_edges(top, &count, &list));
    for (zy_tag_t e : sf_mesh_fixture::take(count, list)) {
        double a[3], b[3], ta[3], tb[3];
        ASSERT_EQ(0, ZY_SF_edge_ask_end_points(e, a, b, ta, tb));
        if (std::fabs(a[0]) < 1e-9 && std::fabs(b[0]) < 1e-9) e0 = e;
        if (std::fabs(a[0] - 200) < 1e-9 && std::fabs(b[0] - 200) < 1e-9) e1 = e;
    }
    ASSERT_TRUE(e0 && e1);
    ZY_SF_trx_2d_mesh_parms_t p{};
    p.element_type = 2;
    p.element_size = 5;
    p.midnode_option = 2;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 1, &top, &mesh_));
    sf_mesh_fixture::give_thickness(mesh_, 2);
    ASSERT_NO_FATAL_FAILURE(simulate(false));
    const std::string job =
        solve("General Analysis", "Static Step",
              {SFSIM_TEST_create_bc(sim_, false, "Encastre", {e0}, {}),
               SFSIM_TEST_create_bc(sim_, true, "Concentrated Force", {e1}, {0, 0, -100})},
              0, false);
    const std::map<int, std::vector<double>> nodes = frd_nodes(job + ".frd");
    const std::map<int, std::vector<double>> u = frd_block(job + ".frd", "DISP");
    ASSERT_FALSE(u.empty());
    double tip = 0;
    int at_tip = 0, clamped = 0;
    for (const auto& [id, q] : nodes) {
        if (std::fabs(q[0]) < 1e-6) {
            ++clamped;
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(0, u.at(id)[k], 1e-9) << "clamped node " << id << " at y " << q[1];
        }
        if (std::fabs(q[0] - 200) < 1e-6) tip += u.at(id)[2], ++at_tip;
    }
    EXPECT_GE(clamped, 5);
    ASSERT_GT(at_tip, 0);
    tip /= at_tip;
    const double E = 210000, nu = 0.3, I = 20 * 2 * 2 * 2 / 12.0, L = 200, P = 100;
    const double beam = P * L * L * L / (3 * E * I), plate = beam * (1 - nu * nu);
    EXPECT_LT(-tip, 1.03 * beam);
    EXPECT_GT(-tip, 0.95 * plate);
}

// Two blocks 100 x 20 x 10 end to end, bodies apart, with a surface
// contact pair on their faces at x = 100, held at x = 0: bonded, the pair
// is tied and the two bend as one piece under 1,000 N down at x = 200 (the
// beam with shear, within 2 %); sliding with friction, the pair carries a
// push of 1,000 N along -X as the one piece does (P L / E A within 2 %).
TEST_F(SfDeckSolverTest, ContactPairsRunAsTheirKind) {
    struct Case {
        const char* what;
        ZY_SF_surface_contact_property_t property;
        double force[3];
    };
    for (const Case& c : {Case{"bonded", {0, 1}, {0, 0, -1000}}, Case{"sliding", {0.2, 0}, {-1000, 0, 0}},
                          Case{"frictionless", {0, 0}, {-1000, 0, 0}}}) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0, ZY_PART_close_all());
        name_ = c.what;
        end0_ = end1_ = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path(name_ + "master.prt").c_str(), ZY_PART_METRIC, &master_));
        double c1[3] = {0, 0, 0}, c2[3] = {100, 0, 0};
        char l[] = "100", w[] = "20", t[] = "10";
        char* sizes[3] = {l, w, t};
        zy_tag_t block = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, c1, sizes, &block));
        ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, c2, sizes, &block));
        ASSERT_NO_FATAL_FAILURE(open_fem());
        int count = 0;
        zy_tag_t* list = nullptr;
        ASSERT_EQ(0, ZY_SF_ask_all_polygon_bodies(&count, &list));
        const std::vector<zy_tag_t> bodies = sf_mesh_fixture::take(count, list);
        ASSERT_EQ(2u, bodies.size());
        std::vector<zy_tag_t> touching;
        for (zy_tag_t b : bodies) {
            ASSERT_EQ(0, ZY_SF_body_ask_faces(b, &count, &list));
            const std::vector<zy_tag_t> faces = sf_mesh_fixture::take(count, list);
            if (zy_tag_t f = face_in_plane(faces, 0, 0)) end0_ = f;
            if (zy_tag_t f = face_in_plane(faces, 0, 200)) end1_ = f;
            touching.push_back(face_in_plane(faces, 0, 100));
        }
        ASSERT_TRUE(end0_ && end1_ && touching[0] && touching[1]);
        ZY_SF_surface_contact_property_t property = c.property;
        zy_tag_t pair = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_surface_contact_mesh(touching[0], touching[1], &property, &pair));
        ZY_SF_trx_tet_mesh_parms_t p{};
        p.element_type = 1;
        p.element_size = 10;
        p.midnode_option = 2;
        ASSERT_EQ(0, ZY_SF_create_trx_tet_mesh(&p, 2, const_cast<zy_tag_t*>(bodies.data()), &mesh_));
        ASSERT_NO_FATAL_FAILURE(simulate(false));
        const std::vector<double> components(c.force, c.force + 3);
        const zy_tag_t force = SFSIM_TEST_create_bc(sim_, true, "Concentrated Force", {end1_}, components);
        const std::string job = solve("General Analysis", "Static Step", {force});
        const std::map<int, std::vector<double>> nodes = frd_nodes(job + ".frd");
        const std::map<int, std::vector<double>> u = frd_block(job + ".frd", "DISP");
        ASSERT_FALSE(u.empty()) << "the deck ran";
        const int axis = c.force[0] != 0 ? 0 : 2;
        double tip = 0;
        int at_tip = 0;
        for (const auto& [id, q] : nodes)
            if (std::fabs(q[0] - 200) < 1e-6) tip += u.at(id)[static_cast<size_t>(axis)], ++at_tip;
        ASSERT_GT(at_tip, 0);
        tip /= at_tip;
        const double E = 210000, nu = 0.3, I = 20 * 10 * 10 * 10 / 12.0, A = 200, L = 200, P = 1000;
        const double closed = axis == 0 ? P * L / (E * A)
                                        : P * L * L * L / (3 * E * I) + P * L / (5.0 / 6 * E / (2 * (1 + nu)) * A);
        EXPECT_NEAR(-closed, tip, 0.02 * closed);
    }
}

// A solution held at x = 0 with three steps: 1,000 N along -Y on the free
// end, then 1,000 N along -Z, then nothing.  Each step holds its own loads
// only, as the NASTRAN subcases do: the second moves along Z alone and the
// third not at all.
TEST_F(SfDeckSolverTest, EachStepHoldsItsOwnLoads) {
    ASSERT_NO_FATAL_FAILURE(build(200, 20, 10, 0, 10, false));
    zy_tag_t lang = NULL_TAG, desc = NULL_TAG, solution = NULL_TAG;
    ASSERT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
    ASSERT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(lang, "General Analysis", &desc));
    ASSERT_EQ(0, ZY_SF_create_solution_kz(desc, NULL_TAG, "Case", &solution));
    const zy_tag_t clamp = SFSIM_TEST_create_bc(sim_, false, "Encastre", {end0_}, {});
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG));
    ASSERT_EQ(0, ZY_SF_add_to_solution_kz(1, const_cast<zy_tag_t*>(&clamp)));
    const std::vector<std::vector<double>> loads{{0, -1000, 0}, {0, 0, -1000}, {}};
    for (size_t k = 0; k < loads.size(); ++k) {
        zy_tag_t step = NULL_TAG;
        const std::string name = "Step" + std::to_string(k + 1);
        ASSERT_EQ(0, ZY_SF_create_step_kz(SFOM_LANG_find_step_descriptor(desc, "Static Step"), name.c_str(), solution,
                                          &step));
        if (loads[k].empty()) continue;
        const zy_tag_t force = SFSIM_TEST_create_bc(sim_, true, "Concentrated Force", {end1_}, loads[k]);
        ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, step));
        ASSERT_EQ(0, ZY_SF_add_to_step_kz(1, const_cast<zy_tag_t*>(&force)));
    }
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG));
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
    const std::string job = name_ + "_sim1-Case";
    ASSERT_EQ(0, run_ccx(ccx_, dir_, job)) << "ccx failed: " << path(job + ".log");
    const std::map<int, std::vector<double>> nodes = frd_nodes(path(job + ".frd"));
    const std::vector<std::map<int, std::vector<double>>> u = frd_blocks(path(job + ".frd"), "DISP");
    ASSERT_EQ(3u, u.size()) << "a result per step";
    std::vector<std::vector<double>> tip(3, std::vector<double>(3, 0.0));
    int at_tip = 0;
    for (const auto& [id, q] : nodes) {
        if (std::fabs(q[0] - 200) > 1e-6) continue;
        ++at_tip;
        for (size_t k = 0; k < 3; ++k)
            for (size_t d = 0; d < 3; ++d) tip[k][d] += u[k].at(id)[d];
    }
    ASSERT_GT(at_tip, 0);
    const double E = 210000, nu = 0.3, A = 200, L = 200, P = 1000, G = E / (2 * (1 + nu));
    const double y = P * L * L * L / (3 * E * (10 * 20 * 20 * 20 / 12.0)) + P * L / (5.0 / 6 * G * A);
    const double z = P * L * L * L / (3 * E * (20 * 10 * 10 * 10 / 12.0)) + P * L / (5.0 / 6 * G * A);
    for (auto& t : tip)
        for (double& v : t) v /= at_tip;
    EXPECT_NEAR(-y, tip[0][1], 0.03 * y);
    EXPECT_NEAR(0, tip[0][2], 0.01 * y);
    EXPECT_NEAR(0, tip[1][1], 0.01 * z) << "the first step's load is off";
    EXPECT_NEAR(-z, tip[1][2], 0.03 * z);
    for (double v : tip[2]) EXPECT_NEAR(0, v, 1e-9) << "no load, no motion";
}

}  // namespace zyt_sf_deck_solver_test
