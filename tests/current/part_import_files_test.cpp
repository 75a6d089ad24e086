// Import of transmit files (hidden bodies) and VERDEX files into the work
// part: what lands in the part, and the files that are refused with the
// work part left as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/kernel/child.h"
#include "host/kernel/kernel.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_util.h"
#include "test_paths.h"

namespace zyt_part_import_files_test {

namespace {

const std::string kUnitBox = std::string(ZY_TEST_DATA_DIR) + "/unit_box.brep";
// A transmit file of one vertex and no solid.
const char kVertexOnly[] =
    "DBRep_DrawableShape\n\nCASCADE Topology V1, (c) Matra-Datavision\nLocations 0\nCurve2ds 0\nCurves 0\n"
    "Polygon3D 0\nPolygonOnTriangulations 0\nSurfaces 0\nTriangulations 0\n\nTShapes 1\nVe\n1e-07\n0 0 0\n0 0\n\n"
    "0101101\n*\n+1 0 \n";

class ImportFilesTest : public NewPartTest {
protected:
    double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }
    size_t content() const { return OM_ask_part_objects(part_).size(); }
    int layer(zy_tag_t object) {
        ZY_OBJ_disp_props_t props;
        EXPECT_EQ(0, ZY_OBJ_ask_display_properties(object, &props));
        return props.layer;
    }
    zy_tag_t block(const char* size) {
        double corner[3] = {5, 5, 5};
        char* edges[3] = {const_cast<char*>(size), const_cast<char*>(size), const_cast<char*>(size)};
        zy_tag_t f = NULL_TAG, body = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
        return body;
    }
    // The unit box imported as a hidden body; NULL_TAG on failure.
    zy_tag_t unit_box() {
        int count = 0;
        zy_tag_t* bodies = nullptr;
        if (ZY_PART_import_xt_hidden(kUnitBox.c_str(), &count, &bodies) != 0) return NULL_TAG;
        zy_tag_t body = count == 1 ? bodies[0] : NULL_TAG;
        ZY_free(bodies);
        return body;
    }
    // A file of the test folder holding `text`.
    std::string write(const std::string& name, const std::string& text) { return dir_.write(name, text); }
};

// --- Transmit files -------------------------------------------------------------

TEST_F(ImportFilesTest, UnitBoxComesInAsHiddenGeometry) {
    zy_tag_t line = NULL_TAG;
    ZY_CURVE_line_t d{{0, 0, 0}, {1, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_create_line(&d, &line));
    const double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    zy_tag_t ref_set = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_ref_set("MODEL", origin, matrix, &line, 1, &ref_set));

    int count = -1;
    zy_tag_t* bodies = nullptr;
    ASSERT_EQ(0, ZY_PART_import_xt_hidden(kUnitBox.c_str(), &count, &bodies));
    ASSERT_EQ(1, count);
    zy_tag_t body = bodies[0];
    ZY_free(bodies);
    int type = 0, subtype = -1;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(body, &type, &subtype));
    EXPECT_EQ(70, type);
    EXPECT_EQ(0, subtype);
    EXPECT_NEAR(1.0, volume(body), 1e-9);
    EXPECT_EQ(258, layer(body));
    int n_sets = -1;
    zy_tag_t* sets = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_ref_sets(body, &n_sets, &sets));
    EXPECT_EQ(0, n_sets);
    ZY_free(sets);

    // A later feature's update leaves the imported solid alone, and all of
    // it survives a save and reopen.
    block("2");
    EXPECT_NEAR(1.0, volume(body), 1e-9);
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> solids = objects_of_type(70, 0);
    ASSERT_EQ(2u, solids.size());
    EXPECT_NEAR(1.0, volume(solids[0]), 1e-9);
    EXPECT_EQ(258, layer(solids[0]));
    EXPECT_NEAR(8.0, volume(solids[1]), 1e-9);
}

TEST_F(ImportFilesTest, ImportedBodiesHaveNoOccurrencesInAnAssembly) {
    zy_tag_t hidden = unit_box();
    ASSERT_NE(NULL_TAG, hidden);
    zy_tag_t ordinary = block("1");
    ASSERT_EQ(0, ZY_PART_save());

    zy_tag_t top = NULL_TAG, inst = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top));
    const double origin[3] = {0, 0, 0}, matrix[6] = {1, 0, 0, 0, 1, 0};
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top, path("part.prt").c_str(), "", "", origin, matrix, 1, &inst, &ls));
    ZY_PART_free_load_status(&ls);
    zy_tag_t* occs = nullptr;
    EXPECT_EQ(1, ZY_ASSEM_ask_occs_of_entity(ordinary, &occs));
    ZY_free(occs);
    occs = nullptr;
    EXPECT_EQ(0, ZY_ASSEM_ask_occs_of_entity(hidden, &occs));
    ZY_free(occs);
}

TEST_F(ImportFilesTest, TransmitFilesThatCannotBeReadImportNothing) {
    const std::string box = zytest::TempDir::read(kUnitBox);
    ASSERT_FALSE(box.empty());
    std::string damaged = box;
    damaged.replace(damaged.size() / 2, 40, std::string(40, '#'));
    std::string huge_count = box;
    huge_count.replace(huge_count.find("TShapes "), 8, "TShapes 99999999999");
    ASSERT_EQ(0, ZY_PART_save());
    struct Case {
        const char* what;
        std::string file;
        int code;
    } cases[] = {
        {"missing", path("missing.brep"), 1020001},
        {"a directory", dir_.path(), 641034},
        {"folder missing", path("no/box.brep"), 1020010},
        {"empty", write("empty.brep", ""), 641024},
        {"half", write("half.brep", box.substr(0, box.size() / 2)), 641024},
        {"all but the last line", write("cut.brep", box.substr(0, box.rfind('\n', box.size() - 2))), 641024},
        {"damaged", write("damaged.brep", damaged), 641024},
        {"a count the file cannot hold", write("count.brep", huge_count), 641024},
        {"text", write("text.brep", "not a transmit file\n"), 641024},
        {"a part file", path("part.prt"), 641024},
        {"a VERDEX file", write("v.xml", "<verdex version=\"1\"/>"), 641024},
        {"no solid", write("vertex.brep", kVertexOnly), 641025},
    };
    const size_t before = content();
    for (const Case& c : cases) {
        int count = 7;
        zy_tag_t* bodies = reinterpret_cast<zy_tag_t*>(&count);
        EXPECT_EQ(c.code, ZY_PART_import_xt_hidden(c.file.c_str(), &count, &bodies)) << c.what;
        EXPECT_EQ(0, count) << c.what;
        EXPECT_EQ(nullptr, bodies) << c.what;
    }
    EXPECT_EQ(before, content());
    if (::geteuid() != 0) {
        std::string locked = write("locked.brep", box);
        ASSERT_EQ(0, ::chmod(locked.c_str(), 0));
        int count = 0;
        zy_tag_t* bodies = nullptr;
        EXPECT_EQ(1020002, ZY_PART_import_xt_hidden(locked.c_str(), &count, &bodies));
    }
    ASSERT_EQ(0, ZY_PART_close_all());
    int count = 0;
    zy_tag_t* bodies = nullptr;
    EXPECT_EQ(1105025, ZY_PART_import_xt_hidden(kUnitBox.c_str(), &count, &bodies));
}

namespace {
// A program's own reaper of its children, as programs that start helper
// processes install.
void reap_children(int) {
    int saved = errno;
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    errno = saved;
}
}  // namespace

// A program that ignores SIGCHLD, or reaps its children itself, takes the
// reading child's exit status away: the codes stay the same.
TEST_F(ImportFilesTest, TransmitCodesDoNotDependOnHowTheProgramTreatsItsChildren) {
    const std::string box = zytest::TempDir::read(kUnitBox);
    ASSERT_FALSE(box.empty());
    struct File {
        const char* what;
        std::string file;
        int code;
    } files[] = {
        {"a box", kUnitBox, 0},
        {"no solid", write("vertex.brep", kVertexOnly), 641025},
        {"garbage", write("garbage.brep", "not a transmit file\n"), 641024},
        {"truncated", write("half.brep", box.substr(0, box.size() / 2)), 641024},
    };
    struct sigaction ignore = {}, reap = {}, was = {};
    ignore.sa_handler = SIG_IGN;
    reap.sa_handler = reap_children;
    reap.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    for (const auto& how : {std::make_pair("SIGCHLD ignored", &ignore), std::make_pair("children reaped", &reap)}) {
        ASSERT_EQ(0, ::sigaction(SIGCHLD, how.second, &was));
        for (const File& f : files) {
            SCOPED_TRACE(std::string(how.first) + ", " + f.what);
            const size_t before = content();
            int count = 0;
            zy_tag_t* bodies = nullptr;
            EXPECT_EQ(f.code, ZY_PART_import_xt_hidden(f.file.c_str(), &count, &bodies));
            EXPECT_EQ(f.code == 0 ? 1 : 0, count);
            EXPECT_EQ(before + static_cast<size_t>(count), content());
            ZY_free(bodies);
        }
        ASSERT_EQ(0, ::sigaction(SIGCHLD, &was, nullptr));
    }
}

// Reads go to a worker server forked once: it holds none of the
// program's descriptors (a pipe the program opened stays the program's
// own), one that was killed between reads is replaced, and a relative path
// is read from the program's working directory, not the server's.
// The end of the program's session ends the worker server with it: no
// child of the host is left once ZY_terminate returns.
TEST_F(ImportFilesTest, TerminateEndsTheWorkerServer) {
    ASSERT_NE(NULL_TAG, unit_box());
    const int server = KN::worker_server_pid();
    ASSERT_GT(server, 0);
    ASSERT_EQ(0, ZY_PART_close_all());
    ASSERT_EQ(0, ZY_terminate());
    EXPECT_EQ(0, KN::worker_server_pid());
    errno = 0;
    EXPECT_NE(0, ::kill(server, 0));
    EXPECT_EQ(ESRCH, errno) << "ended and waited for";
}

TEST_F(ImportFilesTest, TheTransmitWorkerServerIsReplacedAndHoldsNothingOfTheProgram) {
    int count = 0;
    zy_tag_t* bodies = nullptr;
    ASSERT_EQ(0, ZY_PART_import_xt_hidden(kUnitBox.c_str(), &count, &bodies));
    ZY_free(bodies);
    const int server = KN::worker_server_pid();
    ASSERT_GT(server, 0);
    int fds[2];
    ASSERT_EQ(0, ::pipe(fds));
    KN::stop_worker_server();
    ASSERT_EQ(0, ZY_PART_import_xt_hidden(kUnitBox.c_str(), &count, &bodies)) << "a new server";
    ZY_free(bodies);
    const int second = KN::worker_server_pid();
    ASSERT_GT(second, 0);
    EXPECT_NE(server, second);
    std::set<std::string> held;
    for (const auto& e : std::filesystem::directory_iterator("/proc/" + std::to_string(second) + "/fd"))
        held.insert(e.path().filename().string());
    EXPECT_EQ((std::set<std::string>{"0", "1", "2", "3"}), held) << "its socket and /dev/null only";
    ::close(fds[0]);
    ::close(fds[1]);

    // Killed from outside: the next read finds it gone and starts another.
    ASSERT_EQ(0, ::kill(second, SIGKILL));
    ::waitpid(second, nullptr, 0);
    ASSERT_EQ(0, ZY_PART_import_xt_hidden(kUnitBox.c_str(), &count, &bodies));
    EXPECT_EQ(1, count);
    ZY_free(bodies);
    EXPECT_NE(second, KN::worker_server_pid());

    const std::string copy = write("relative_box.brep", zytest::TempDir::read(kUnitBox));
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(copy).parent_path());
    const int rc = ZY_PART_import_xt_hidden("relative_box.brep", &count, &bodies);
    std::filesystem::current_path(was);
    EXPECT_EQ(0, rc);
    EXPECT_EQ(1, count);
    ZY_free(bodies);
}

// A file that places one solid many times through nested located
// compounds (here 6 x 6 x 6) brings in a body per placement, each where its
// placement puts it; the solid is checked once, yet an invalid solid so
// placed is still refused whole.
TEST_F(ImportFilesTest, ASolidPlacedManyTimesComesInOncePerPlacement) {
    const KN::Frame frame = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double lengths[3] = {1, 2, 3};
    const KN::Body block = KN::make_block(frame, lengths).body;
    const std::string placed = path("placed.brep");
    KN::write_transmit_placements(placed, block, {6, 6, 6});
    int count = 0;
    zy_tag_t* bodies = nullptr;
    ASSERT_EQ(0, ZY_PART_import_xt_hidden(placed.c_str(), &count, &bodies));
    ASSERT_EQ(216, count);
    std::set<std::vector<long>> centres;
    for (int i = 0; i < count; ++i) {
        const KN::Body b = FEAT_ask_body_shape(bodies[i]);
        EXPECT_NEAR(6.0, KN::volume(b), 1e-9) << i;
        double c[3];
        KN::centre_of_mass(b, c);
        centres.insert({std::lround(c[0] * 1e6), std::lround(c[1] * 1e6), std::lround(c[2] * 1e6)});
    }
    EXPECT_EQ(216u, centres.size()) << "every placement in a place of its own";
    EXPECT_EQ(258, layer(bodies[count - 1]));
    ZY_free(bodies);

    const size_t before = content();
    const std::string spoiled = path("spoiled.brep");
    KN::write_transmit_placements(spoiled, KN::with_face_reversed(block, 2), {6, 6});
    bodies = nullptr;
    EXPECT_EQ(641024, ZY_PART_import_xt_hidden(spoiled.c_str(), &count, &bodies));
    EXPECT_EQ(0, count);
    EXPECT_EQ(before, content());
}

// A read that runs past the time limit is refused with a code of its own,
// not as a file that cannot be read.
TEST_F(ImportFilesTest, AReadPastTheTimeLimitSaysSo) {
    struct Limit {
        Limit() { KN::set_transmit_time_limit(0); }
        ~Limit() { KN::set_transmit_time_limit(KN::kTransmitReadSeconds); }
    } limit;
    const size_t before = content();
    int count = 7;
    zy_tag_t* bodies = nullptr;
    EXPECT_EQ(641028, ZY_PART_import_xt_hidden(kUnitBox.c_str(), &count, &bodies));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, bodies);
    EXPECT_EQ(before, content());
    char message[133] = "";
    ASSERT_EQ(0, ZY_get_fail_message(641028, message));
    EXPECT_STREQ("Reading the transmit file took longer than its time limit", message);
}

// A half-space: one face on an unbounded plane, nothing bounding it.  The
// engine's analyser passes it; it has no volume a body could have.
const char kHalfSpace[] =
    "DBRep_DrawableShape\n\nCASCADE Topology V1, (c) Matra-Datavision\nLocations 0\nCurve2ds 0\nCurves 0\n"
    "Polygon3D 0\nPolygonOnTriangulations 0\nSurfaces 1\n1 0 0 5 0 0 1 1 0 -0 -0 1 0 \nTriangulations 0\n\n"
    "TShapes 3\nFa\n0  1e-07 1 0\n\n0101000\n*\nSh\n\n0101100\n+3 0 *\nSo\n\n0100000\n+2 0 *\n\n+1 0 \n";

// Unbounded solids are refused like invalid ones; a closed solid that is
// inside out comes in the right way out, with a positive volume and its
// material inside.
TEST_F(ImportFilesTest, UnboundedSolidsAreRefusedAndInsideOutOnesTurned) {
    const size_t before = content();
    int count = 7;
    zy_tag_t* bodies = nullptr;
    EXPECT_EQ(641024, ZY_PART_import_xt_hidden(write("halfspace.brep", kHalfSpace).c_str(), &count, &bodies));
    EXPECT_EQ(0, count);
    EXPECT_EQ(before, content());

    std::string box = zytest::TempDir::read(kUnitBox);
    const size_t solid = box.find("So\n\n1100000\n+2 0 *");
    ASSERT_NE(std::string::npos, solid);
    box[box.find("+2 0 *", solid)] = '-';  // the solid holds its shell reversed
    const std::string inverted = write("inside_out.brep", box);
    const std::string placed = path("placed_inside_out.brep");
    for (const std::string& file : {inverted, placed}) {
        SCOPED_TRACE(file);
        ASSERT_EQ(0, ZY_PART_import_xt_hidden(file.c_str(), &count, &bodies));
        for (int i = 0; i < count; ++i) {
            double props[47] = {}, stats[13] = {}, accuracy[11] = {0.99};
            ASSERT_EQ(0, ZY_MODL_ask_mass_props_3d(&bodies[i], 1, 1, 1, 1.0, 1, accuracy, props, stats));
            EXPECT_NEAR(1.0, props[1], 1e-9) << "volume of " << i;
            double c[3];
            KN::centre_of_mass(FEAT_ask_body_shape(bodies[i]), c);
            int where = 0;
            ASSERT_EQ(0, ZY_MODL_ask_point_containment(c, bodies[i], &where));
            EXPECT_EQ(1, where) << "the centre is in the material";
            int valid = 0;
            ASSERT_EQ(0, ZY_MODL_validate_body(1, &bodies[i], &valid));
            EXPECT_EQ(1, valid);
        }
        ZY_free(bodies);
        if (file == inverted) {
            ASSERT_EQ(1, count);
            // The same inside-out solid placed several times.
            std::vector<KN::Body> read;
            ASSERT_EQ(KN::transmit_ok, KN::read_transmit_file(kUnitBox, &read));
            KN::write_transmit_placements(placed, read[0], {3});
            std::string text = zytest::TempDir::read(placed);
            const size_t so = text.rfind("So\n");
            ASSERT_NE(std::string::npos, so);
            const size_t ref = text.find_first_of("+-", text.find('\n', text.find('\n', so + 3) + 1));
            text[ref] = text[ref] == '+' ? '-' : '+';
            write("placed_inside_out.brep", text);
        } else {
            EXPECT_EQ(3, count);
        }
    }
}

// A body stored inside out (by a writer from before the import turned
// such solids, or one that left a solid so) comes back the right way round
// when its part is opened and when the part file is imported; a body the
// right way out stays as it was.
TEST_F(ImportFilesTest, StoredInsideOutBodiesComeBackTheRightWayRound) {
    zy_tag_t outside = unit_box();
    ASSERT_NE(NULL_TAG, outside);
    auto* stored = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(outside));
    ASSERT_NE(nullptr, stored);
    stored->shape = KN::turned_inside_out(stored->shape);
    ASSERT_NEAR(-1.0, volume(outside), 1e-9) << "the fixture is inside out";
    block("2");
    const std::string file = path("part.prt");

    auto right_way = [&](zy_tag_t body, double expected) {
        EXPECT_NEAR(expected, volume(body), 1e-9);
        double c[3];
        KN::centre_of_mass(FEAT_ask_body_shape(body), c);
        int where = 0;
        ASSERT_EQ(0, ZY_MODL_ask_point_containment(c, body, &where));
        EXPECT_EQ(1, where) << "the centre is in the material";
        int valid = 0;
        ASSERT_EQ(0, ZY_MODL_validate_body(1, &body, &valid));
        EXPECT_EQ(1, valid);
    };
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> solids = objects_of_type(70, 0);
    ASSERT_EQ(2u, solids.size());
    for (tag_t t : solids) {
        SCOPED_TRACE(t);
        right_way(t, std::abs(volume(t)) > 4 ? 8.0 : 1.0);
    }

    // The file still holds the inside-out body (the open did not save):
    // imported into another part, it comes in the right way round too.
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    const double csys[6] = {1, 0, 0, 0, 1, 0}, point[3] = {0, 0, 0};
    ZY_PART_import_modes_s modes{0, 0, 0, 0, 0, 0, 0};
    zy_tag_t group = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_import(file.c_str(), &modes, csys, point, 1.0, &group));
    part_ = other;
    std::vector<tag_t> imported = objects_of_type(70, 0);
    ASSERT_EQ(2u, imported.size());
    for (tag_t t : imported) {
        SCOPED_TRACE(t);
        right_way(t, std::abs(volume(t)) > 4 ? 8.0 : 1.0);
    }
}

// Damaged copies of the box (a few characters replaced here and there, as
// a disk or a transfer might): each imports whole or gives a code with
// nothing made, and none hangs or takes the process down.
TEST_F(ImportFilesTest, DamagedTransmitFilesNeverTakeTheProcessDown) {
    const std::string box = zytest::TempDir::read(kUnitBox);
    ASSERT_FALSE(box.empty());
    const char replacements[] = "0123456789 -.e\n#x*";
    unsigned seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
    for (int round = 0; round < 30; ++round) {
        std::string copy = box;
        for (int k = 1 + next() % 4; k > 0; --k)
            copy[90 + next() % (copy.size() - 90)] = replacements[next() % (sizeof replacements - 1)];
        std::string file = write("damaged.brep", copy);
        const size_t before = content();
        int count = 0;
        zy_tag_t* bodies = nullptr;
        int rc = ZY_PART_import_xt_hidden(file.c_str(), &count, &bodies);
        if (rc == 0) {
            EXPECT_EQ(before + static_cast<size_t>(count), content()) << round;
            ZY_free(bodies);
        } else {
            EXPECT_TRUE(rc == 641024 || rc == 641025) << round << ": " << rc;
            EXPECT_EQ(before, content()) << round;
        }
    }
}

// --- VERDEX files -----------------------------------------------------------------

TEST_F(ImportFilesTest, VerdexEntriesBecomeObjects) {
    std::string file = write("good.xml",
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<!-- four entries -->\n"
                             "<verdex version=\"1\">\n"
                             "  <point name=\"corner\" at=\"1 2 3\"/>\n"
                             "  <line from=\"0 0 0\" to=\"4 0 0\"/>\n"
                             "  <!-- a quarter circle -->\n"
                             "  <arc name=\"bend\" centre=\"0 0 1\" radius=\"2\" start=\"0\" end=\"90\"/>\n"
                             "  <block corner=\"0 0 0\" size=\"1 2 3\"/>\n"
                             "</verdex>\n");
    int count = -1;
    int* values = nullptr;
    ASSERT_EQ(0, ZY_PART_import_verdex(file.c_str(), &count, &values));
    ASSERT_EQ(4, count);
    for (int i = 0; i < count; ++i) EXPECT_EQ(0, values[i]) << i;
    ZY_free(values);

    std::vector<tag_t> points = objects_of_type(2), lines = objects_of_type(3), arcs = objects_of_type(5),
                       solids = objects_of_type(70, 0);
    ASSERT_EQ(1u, points.size());
    ASSERT_EQ(1u, lines.size());
    ASSERT_EQ(1u, arcs.size());
    ASSERT_EQ(1u, solids.size());
    double at[3];
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(points[0], at));
    EXPECT_DOUBLE_EQ(3, at[2]);
    char name[ZY_OBJ_NAME_BUFSIZE];
    ASSERT_EQ(0, ZY_OBJ_ask_name(points[0], name));
    EXPECT_STREQ("CORNER", name);
    double length = 0;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_length(lines[0], 0, 1, ZY_CURVE_UNIT_PART, &length));
    EXPECT_NEAR(4, length, 1e-12);
    ASSERT_EQ(0, ZY_CURVE_ask_arc_length(arcs[0], 0, 1, ZY_CURVE_UNIT_PART, &length));
    EXPECT_NEAR(M_PI, length, 1e-9);
    EXPECT_NEAR(6, volume(solids[0]), 1e-9);
}

TEST_F(ImportFilesTest, EachVerdexEntryHasItsStatus) {
    struct Case {
        const char* entry;
        int code;
    } cases[] = {
        {"<point at=\"0 0 0\"/>", 0},
        {"<circle at=\"0 0 0\"/>", 641027},
        {"<point at=\"0 0 0\" colour=\"red\"/>", 641027},
        {"<point name=\"p\"/>", 641027},
        {"<point at=\"0 0\"/>", 641027},
        {"<point at=\"0 0 0 0\"/>", 641027},
        {"<point at=\"nan 0 0\"/>", 641027},
        {"<point at=\"1e999 0 0\"/>", 641027},
        {"<point at=\"one two three\"/>", 641027},
        {"<point name=\"a_name_of_thirty_one_characters\" at=\"0 0 0\"/>", 641027},
        {"<point name=\"a&#10;b\" at=\"0 0 0\"/>", 641027},
        {"<line from=\"1 1 1\" to=\"1 1 1\"/>", 875136},
        {"<block corner=\"0 0 0\" size=\"1 0 1\"/>", 875136},
        {"<arc centre=\"0 0 0\" radius=\"-1\" start=\"0\" end=\"90\"/>", 875136},
        {"<point><point at=\"0 0 0\"/></point>", 641027},
        {"<line from=\"0 0 0\" to=\"0 0 9\"/>", 0},
        // Entries have no content but comments; numbers are decimals,
        // separated by white space.
        {"<point at=\"1 2 3\">text</point>", 641027},
        {"<point at=\"1 2 3\"><junk/></point>", 641027},
        {"<point at=\"1 2 3\"><![CDATA[x]]></point>", 641027},
        {"<line from=\"0 0 0\" to=\"0 9 0\"><!-- a note --></line>", 0},
        {"<point at=\"0x10 0 0\"/>", 641027},
        {"<point at=\"1 2 0x1p3\"/>", 641027},
        {"<point at=\"infinity 0 0\"/>", 641027},
        {"<point at=\"1-2 3\"/>", 641027},
        {"<line from=\" +1\t-2.5e1 .5 \" to=\"1. 0 0\"/>", 0},
    };
    std::string text = "<verdex version=\"1\">";
    for (const Case& c : cases) text += c.entry;
    text += "</verdex>";
    std::string file = write("mixed.xml", text);
    const size_t matrices = objects_of_type(55).size();
    int count = 0;
    int* values = nullptr;
    ASSERT_EQ(0, ZY_PART_import_verdex(file.c_str(), &count, &values));
    ASSERT_EQ(static_cast<int>(std::size(cases)), count);
    for (int i = 0; i < count; ++i) EXPECT_EQ(cases[i].code, values[i]) << cases[i].entry;
    ZY_free(values);
    // Only the good entries made objects, and nothing of the others stayed.
    EXPECT_EQ(1u, objects_of_type(2).size());
    EXPECT_EQ(3u, objects_of_type(3).size());
    EXPECT_EQ(0u, objects_of_type(5).size());
    EXPECT_EQ(matrices, objects_of_type(55).size()) << "the refused arc's plane went with it";
    EXPECT_EQ(0u, objects_of_type(70, 0).size());
}

TEST_F(ImportFilesTest, VerdexFilesThatCannotBeReadImportNothing) {
    std::string secret = write("secret.txt", "classified");
    struct Case {
        const char* what;
        std::string file;
        int code;
    } cases[] = {
        {"missing", path("missing.xml"), 1020001},
        {"a directory", dir_.path(), 641034},
        {"empty", write("empty.xml", ""), 641026},
        {"not XML", write("text.xml", "just some text\n"), 641026},
        {"truncated", write("cut.xml", "<verdex version=\"1\"><point at=\"0 0 0\"/><li"), 641026},
        {"another root", write("other.xml", "<drawing version=\"1\"><point at=\"0 0 0\"/></drawing>"), 641026},
        {"another version", write("v2.xml", "<verdex version=\"2\"><point at=\"0 0 0\"/></verdex>"), 641026},
        {"no version", write("v0.xml", "<verdex><point at=\"0 0 0\"/></verdex>"), 641026},
        {"an unknown root attribute", write("attr.xml", "<verdex version=\"1\" units=\"mm\"/>"), 641026},
        {"text among the entries", write("pcdata.xml", "<verdex version=\"1\">hello<point at=\"0 0 0\"/></verdex>"),
         641026},
        {"two roots", write("roots.xml", "<verdex version=\"1\"/><verdex version=\"1\"/>"), 641026},
        {"an external entity",
         write("xxe.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE verdex [<!ENTITY s SYSTEM \"file://" + secret +
                              "\">]>\n<verdex version=\"1\"><point name=\"&s;\" at=\"0 0 0\"/></verdex>"),
         641026},
        {"an external DTD",
         write("dtd.xml", "<!DOCTYPE verdex SYSTEM \"" + secret + "\"><verdex version=\"1\"><point at=\"0 0 0\"/></verdex>"),
         641026},
        {"a transmit file", kUnitBox, 641026},
        {"a part file", path("part.prt"), 641026},
    };
    ASSERT_EQ(0, ZY_PART_save());
    const size_t before = content();
    for (const Case& c : cases) {
        int count = 7;
        int* values = &count;
        EXPECT_EQ(c.code, ZY_PART_import_verdex(c.file.c_str(), &count, &values)) << c.what;
        EXPECT_EQ(0, count) << c.what;
        EXPECT_EQ(nullptr, values) << c.what;
    }
    EXPECT_EQ(before, content());

    // No entries: nothing to hand back.
    int count = 7;
    int* values = &count;
    EXPECT_EQ(0, ZY_PART_import_verdex(write("none.xml", "<verdex version=\"1\"><!-- none --></verdex>").c_str(),
                                       &count, &values));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, values);

    std::string good = write("one.xml", "<verdex version=\"1\"><point at=\"0 0 0\"/></verdex>");
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(641050, ZY_PART_import_verdex(good.c_str(), &count, &values));
}


// Before the interface is open: 1105000, and the VERDEX import clears its
// outputs first.
TEST(ImportFilesNotInitialised, RefusedWithOutputsCleared) {
    int count = 7, sentinel = 0;
    int* values = &sentinel;
    EXPECT_EQ(1105000, ZY_PART_import_verdex(kUnitBox.c_str(), &count, &values));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, values);
    zy_tag_t* bodies = nullptr;
    EXPECT_EQ(1105000, ZY_PART_import_xt_hidden(kUnitBox.c_str(), &count, &bodies));
}

}  // namespace
}  // namespace zyt_part_import_files_test
