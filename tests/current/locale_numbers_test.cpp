// Numbers read and written as text mean the same in every locale: a program
// whose locale has a decimal comma (set with setlocale, as GUI toolkits do)
// gets the geometry it described and files any reader can take, while its
// own routines the interface calls keep its locale.
#include <locale.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <locale>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "assembly_measures.h"
#include "part_fixture.h"
#include "zy_modl.h"
#include "zy_facet.h"
#include "zy_modl_exp.h"
#include "zy_plot.h"
#include "zy_sf.h"
#include "zy_sf_solution.h"
#include "zy_std.h"
#include "zy_tag.h"

extern char** environ;

namespace zyt_locale_numbers_test {

namespace {

// A literal is handed on as it is (a string made of it would end with the
// statement, and some callers keep the pointers in arrays).
char* c(const char* s) { return const_cast<char*>(s); }
char* c(const std::string& s) { return const_cast<char*>(s.c_str()); }

// Whether the calling thread writes one and a half with a comma.
bool writes_comma() {
    char buf[16];
    snprintf(buf, sizeof buf, "%g", 1.5);
    return std::string(buf) == "1,5";
}

// A locale whose decimal mark is a comma: an installed one, else one made
// once with localedef in a folder of its own (found through LOCPATH while
// it is set).  Empty name when there is none.
struct CommaLocale {
    std::string name;
    std::string locpath;  // empty: installed
};

bool try_locale(const CommaLocale& l) {
    const char* old = getenv("LOCPATH");
    const std::string saved = old ? old : "";
    if (!l.locpath.empty()) setenv("LOCPATH", l.locpath.c_str(), 1);
    const bool ok = setlocale(LC_ALL, l.name.c_str()) != nullptr && writes_comma();
    if (!l.locpath.empty()) {
        if (old)
            setenv("LOCPATH", saved.c_str(), 1);
        else
            unsetenv("LOCPATH");
    }
    if (!ok) setlocale(LC_ALL, "C");
    return ok;
}

const CommaLocale& comma_locale() {
    static zytest::TempDir dir("zy_locale");
    static const CommaLocale found = [] {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (try_locale({name, ""})) {
                setlocale(LC_ALL, "C");
                return CommaLocale{name, ""};
            }
        }
        if (!dir.ok()) return CommaLocale{};
        const std::string out = dir.file("de_DE.UTF-8");
        const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", out.c_str(), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        int status = -1;
        if (posix_spawnp(&pid, "localedef", &quiet, nullptr, const_cast<char**>(argv), environ) == 0)
            waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&quiet);
        // localedef may warn and still write the locale: the locale decides.
        const CommaLocale made{"de_DE.UTF-8", dir.path()};
        if (!try_locale(made)) return CommaLocale{};
        setlocale(LC_ALL, "C");
        return made;
    }();
    return found;
}

}  // namespace

class CommaLocaleTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        const CommaLocale& l = comma_locale();
        if (l.name.empty()) GTEST_SKIP() << "no locale with a decimal comma: none installed and localedef cannot make one";
        ASSERT_TRUE(try_locale(l));
    }
    void TearDown() override {
        setlocale(LC_ALL, "C");
        NewPartTest::TearDown();
    }
    double eval(const char* name) {
        double v = -1;
        EXPECT_EQ(0, ZY_MODL_eval_exp(name, &v)) << name;
        return v;
    }
    // A block len x 2.5 x 1 with len=10.5; its body.
    zy_tag_t block() {
        double corner[3] = {0, 0, 0};
        char* sizes[3] = {c("len=10.5"), c("2.5"), c("1")};
        zy_tag_t feat = NULL_TAG, body = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feat));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(feat, &body));
        return body;
    }
    // The box of a facet model's vertices: lo x, y, z then hi x, y, z.
    static std::vector<double> box(zy_tag_t model) {
        std::vector<double> b = {1e300, 1e300, 1e300, -1e300, -1e300, -1e300};
        int n = 0;
        EXPECT_EQ(0, ZY_FACET_ask_n_facets_in_model(model, &n));
        for (int f = 0; f < n; ++f) {
            double v[8][3];
            int k = 0;
            if (ZY_FACET_ask_vertices_of_facet(model, f, &k, v) != 0) continue;
            for (int i = 0; i < k && i < 8; ++i)
                for (int j = 0; j < 3; ++j) {
                    b[j] = std::min(b[j], v[i][j]);
                    b[3 + j] = std::max(b[3 + j], v[i][j]);
                }
        }
        return b;
    }
};

TEST_F(CommaLocaleTest, ExpressionsKeepTheirDecimals) {
    const zy_tag_t body = block();
    EXPECT_EQ(10.5, eval("len"));
    EXPECT_NEAR(26.25, assembly_measures::volume_of(body), 1e-6);
    ASSERT_EQ(0, ZY_MODL_create_exp(c("k=0.125*8")));
    EXPECT_EQ(1.0, eval("k"));
    // A comma is no decimal mark here either, as in the C locale.
    EXPECT_NE(0, ZY_MODL_create_exp(c("m=1,5")));
    EXPECT_TRUE(writes_comma()) << "the program's locale is its own after the calls";
}

TEST_F(CommaLocaleTest, ExpressionFileAndPartRoundTrips) {
    block();
    const std::string file = path("sizes.exp");
    ASSERT_EQ(0, ZY_MODL_export_exp(file.c_str()));
    const std::string text = dir_.read(file);
    EXPECT_NE(std::string::npos, text.find("10.5")) << text;
    EXPECT_FALSE(std::regex_search(text, std::regex("[0-9],[0-9]"))) << text;
    ASSERT_EQ(0, ZY_MODL_edit_exp(c("len=3")));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_MODL_import_exp(file.c_str(), ZY_MODL_EXP_IMPORT_REPLACE));
    EXPECT_EQ(10.5, eval("len"));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(10.5, eval("len"));
}

TEST_F(CommaLocaleTest, StlAndVrmlFilesReadAndWriteDecimalPoints) {
    ZY_STD_stl_params_t p;
    ASSERT_EQ(0, ZY_STD_set_default_stl_params(&p));
    long solids = 0;
    int facets = 0;
    zy_tag_t* models = nullptr;
    int* counts = nullptr;
    const std::string in = dir_.write("in.stl",
                                      "solid s\nfacet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1.5 0 0\n"
                                      "  vertex 0 2.25 0\n endloop\nendfacet\nendsolid s\n");
    ASSERT_EQ(0, ZY_STD_import_stl_ascii_file(c(in), &p, &solids, &facets, &models, &counts));
    ASSERT_EQ(1, solids);
    EXPECT_EQ((std::vector<double>{0, 0, 0, 1.5, 2.25, 0}), box(models[0]));
    ZY_free(models);
    ZY_free(counts);

    const zy_tag_t body = block();
    const std::string out = path("out.stl");
    void* h = nullptr;
    ASSERT_EQ(0, ZY_STD_open_text_stl_file(c(out), 0, &h));
    int n_errors = 0;
    ZY_STD_stl_error_p_t errors = nullptr;
    ASSERT_EQ(0, ZY_STD_put_solid_in_stl_file(h, NULL_TAG, body, 0.05, 10, 0, &n_errors, &errors));
    ASSERT_EQ(0, ZY_STD_close_stl_file(h));
    EXPECT_NE(std::string::npos, dir_.read(out).find("10.5")) << "the block's far corner";
    ASSERT_EQ(0, ZY_STD_import_stl_ascii_file(c(out), &p, &solids, &facets, &models, &counts));
    EXPECT_EQ((std::vector<double>{0, 0, 0, 10.5, 2.5, 1}), box(models[0]));
    ZY_free(models);
    ZY_free(counts);

    const std::string wrl = path("out.wrl");
    ASSERT_EQ(0, ZY_STD_create_vrml_file(wrl.c_str(), 0.1, 0));
    const std::string vrml = dir_.read(wrl);
    EXPECT_FALSE(std::regex_search(vrml, std::regex("[0-9],[0-9]"))) << "a comma separates values in VRML";
    ZY_STD_vrml_params_t vp;
    ASSERT_EQ(0, ZY_STD_set_default_vrml_params(&vp));
    int objects = 0, vfacets = 0, lines = 0;
    zy_tag_t* tags = nullptr;
    ASSERT_EQ(0, ZY_STD_import_vrml_file(c(wrl), &vp, &objects, &vfacets, &lines, &tags));
    ASSERT_GE(objects, 1);
    const std::vector<double> b = box(tags[0]);
    EXPECT_NEAR(10.5, b[3], 1e-6);
    EXPECT_NEAR(2.5, b[4], 1e-6);
    ZY_free(tags);
}

TEST_F(CommaLocaleTest, ColourFilesReadAndWriteDecimalPoints) {
    ZY_CGM_custom_colors_t got;
    ASSERT_EQ(0, ZY_PLOT_read_custom_colors_from_cdf(dir_.write("few.cdf", "CDF 1\ncolor 5 1 0 0.5\n").c_str(), &got));
    EXPECT_EQ(0.5, got.rgb[5][2]);
    got.rgb[7][1] = 0.25;
    const std::string file = path("all.cdf");
    ASSERT_EQ(0, ZY_PLOT_write_custom_colors_to_cdf(file.c_str(), &got));
    EXPECT_FALSE(std::regex_search(dir_.read(file), std::regex("[0-9],[0-9]")));
    ZY_CGM_custom_colors_t back;
    ASSERT_EQ(0, ZY_PLOT_read_custom_colors_from_cdf(file.c_str(), &back));
    EXPECT_EQ(0.25, back.rgb[7][1]);
    EXPECT_EQ(0.5, back.rgb[5][2]);
}

// A tetrahedral mesh (its solver languages read in the mesher) and a
// NASTRAN deck read back are what they are in the C locale.
TEST_F(CommaLocaleTest, TetrahedralMeshAndSolverDeck) {
    double corner[3] = {0, 0, 0};
    char* edges[3] = {c("30"), c("20"), c("10")};
    zy_tag_t block_feat = NULL_TAG, fem = NULL_TAG, tets = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &block_feat));
    ASSERT_EQ(0, ZY_SF_create_fem(path("m_fem").c_str(), part_, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem));
    ASSERT_EQ(0, ZY_PART_set_display_part(fem));
    int n = 0;
    zy_tag_t* bodies = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_all_polygon_bodies(&n, &bodies));
    ASSERT_EQ(1, n);
    ZY_SF_trx_tet_mesh_parms_t tet{};
    tet.element_type = 0;
    tet.element_size = 5;
    tet.midnode_option = 2;
    EXPECT_EQ(0, ZY_SF_create_trx_tet_mesh(&tet, 1, &bodies[0], &tets));
    ZY_free(bodies);
    int elements = 0;
    EXPECT_EQ(0, ZY_SF_count_elements(tets, &elements));
    EXPECT_GT(elements, 0);

    const std::string deck = dir_.write("small.dat",
                                        "SOL 101\nCEND\nSUBCASE 1\n  LOAD = 1\n  SPC = 1\nBEGIN BULK\n"
                                        "GRID,1,,0.,0.,0.\nGRID,2,,10.5,0.,0.\nGRID,3,,0.,10.5,0.\nGRID,4,,10.5,10.5,0.\n"
                                        "CTRIA3,1,1,1,2,4\nCTRIA3,2,1,1,4,3\nPSHELL,1,1,2.\nMAT1,1,210000.,,0.3,7.85e-9\n"
                                        "SPC1,1,123456,1,3\nFORCE,1,2,0,1.,0.,-250.5,0.\nENDDATA\n");
    EXPECT_EQ(0, ZY_SF_solver_import(deck.c_str(), path("small_fem1.prt").c_str(), 1, path("small_sim1.prt").c_str(),
                                     "", ""));
    EXPECT_TRUE(writes_comma()) << "the program's locale is its own after the calls";
}

// A C++ program that takes its locale with std::locale::global (which sets
// the C locale too): the C++ streams the host writes with group no
// thousands and keep the point, so the files read back anywhere.
TEST_F(CommaLocaleTest, CxxGlobalLocaleReachesNoFile) {
    const std::locale before;
    try {
        std::locale::global(std::locale(comma_locale().name.c_str()));
    } catch (const std::exception&) {
        GTEST_SKIP() << "the C++ library cannot make the locale";
    }
    const std::string in = dir_.write("in.qv", "QVHPGL 1\nSZ 8400 5940\nSP 1\nLT 1\nPW 0\nPU 1400 1800\n"
                                               "PD 1400 2200 3400 2200\nCI 2400 4000 100\n");
    const std::string out = path("out.qv");
    const int rc = ZY_PLOT_convert_file(in.c_str(), ZY_PLOT_FORMAT_QVHPGL, out.c_str());
    std::locale::global(before);
    ASSERT_EQ(0, rc);
    std::ifstream written(out);
    std::string first, second;
    std::getline(written, first);
    std::getline(written, second);
    EXPECT_EQ("SZ 8400 5940", second);
    // And the C locale's reader takes it.
    setlocale(LC_ALL, "C");
    EXPECT_EQ(0, ZY_PLOT_convert_file(out.c_str(), ZY_PLOT_FORMAT_QVHPGL, path("again.qv").c_str()));
}

namespace {
std::string seen_in_routine;
void note_number(ZY_TAG_event_t, zy_tag_t, void*) {
    char buf[16];
    snprintf(buf, sizeof buf, "%g", 1.5);
    seen_in_routine = buf;
}
}  // namespace

// A routine of the program's that the interface calls has the program's locale.
TEST_F(CommaLocaleTest, TheProgramsRoutinesKeepItsLocale) {
    int id = 0;
    seen_in_routine.clear();
    ASSERT_EQ(0, ZY_TAG_register_event_cb(note_number, nullptr, &id));
    block();
    EXPECT_EQ(0, ZY_TAG_unregister_event_cb(id));
    EXPECT_EQ("1,5", seen_in_routine);
}

}  // namespace zyt_locale_numbers_test
