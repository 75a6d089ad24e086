// The previous level's post-processing on a simulation: the VRML and text
// export of the shown result over the FEM mesh, post views and overlays,
// markers, the target, the imported results file and combined load cases.
#define ZY_SF_PREVIOUS_LEVEL
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../current/sf_mesh_fixture.h"
#include "host/post/display.h"
#include "host/post/legend.h"
#include "host/post/post_view.h"
#include "host/post/result_file.h"
#include "host/sf/mesh.h"
#include "host/sflang/sflang.h"
#include "host/sm/sm.h"
#include "zy_retiring.h"
#include "zy_sf_lang.h"
#include "zy_sf_post.h"
#include "zy_sf_retired.h"
#include "zy_sf_solution.h"

namespace zyt_sf_post_views_test {

constexpr const char* kStatics = "SESTATIC 101 - Single Constraint";
constexpr const char* kModes = "SEMODES 103 - Real Eigenvalues";

std::string read_text(const std::string& name) {
    std::ifstream in(name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The numbers of a VRML node's list ("point [ ... ]"), by triples.
std::vector<std::vector<double>> vrml_triples(const std::string& text, const std::string& field, size_t from = 0) {
    std::vector<std::vector<double>> out;
    const size_t at = text.find(field + " [", from);
    if (at == std::string::npos) return out;
    const size_t end = text.find(']', at);
    std::string body = text.substr(at + field.size() + 2, end - at - field.size() - 2);
    for (char& c : body)
        if (c == ',') c = ' ';
    std::istringstream in(body);
    double a, b, c;
    while (in >> a >> b >> c) out.push_back({a, b, c});
    return out;
}
// The faces of the first coordIndex.
int vrml_faces(const std::string& text) {
    const size_t at = text.find("coordIndex [");
    if (at == std::string::npos) return 0;
    const std::string body = text.substr(at, text.find(']', at) - at);
    int n = 0;
    for (size_t p = body.find("-1"); p != std::string::npos; p = body.find("-1", p + 2)) ++n;
    return n;
}

// A tet mesh of the 10 x 20 x 30 block, a simulation of it with an active
// statics solution (each new solution is made active), and results of the mesh's nodes: temperature = x in
// case 1, 2x in case 2; displacement (1, 0, 0) in case 1.
class SfPostSimTest : public sf_mesh_fixture::SfBlockTest {
protected:
    void SetUp() override {
        SfBlockTest::SetUp();
        ZY_SF_trx_tet_mesh_parms_t p{};
        p.element_size = 10;
        p.midnode_option = 2;
        ASSERT_EQ(0, ZY_SF_create_trx_tet_mesh(&p, 1, &body_, &mesh_));
        const TRX::CaeFem::ElemCollector* c = SFOM_collector_of(mesh_);
        ASSERT_TRUE(c && c->mesh);
        data_ = c->mesh;
        ASSERT_EQ(0, ZY_SF_create_simulation(path("block").c_str(), fem_, 0, nullptr, &sim_));
        ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
        solution_ = make_solution(kStatics, "Sol");
        ASSERT_NE(NULL_TAG, solution_);
        zy_tag_t active = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_ask_active_solution_kz(&active));
        ASSERT_EQ(solution_, active);
        char* file = nullptr;
        ASSERT_EQ(0, SFMOD__ask_result_filename(solution_, &file));
        file_ = file;
        SM_free(file);
        ASSERT_EQ(0, write_results(file_));
        ASSERT_EQ(0, ZY_SF_POST_initialize());
    }
    void TearDown() override {
        ZY_SF_POST_terminate();
        SfBlockTest::TearDown();
    }
    zy_tag_t make_solution(const char* descriptor_name, const char* name) {
        zy_tag_t lang = NULL_TAG, d = NULL_TAG, s = NULL_TAG;
        EXPECT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
        EXPECT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(lang, descriptor_name, &d));
        EXPECT_EQ(0, ZY_SF_create_solution_kz(d, lang, name, &s));
        EXPECT_EQ(0, ZY_SF_set_active_solution_and_step_kz(s, NULL_TAG));
        return s;
    }
    int write_results(const std::string& path) {
        SFPPR_FILE::Writer w;
        int rc = w.Begin(path);
        rc = rc ? rc : w.AddCase(1, "Load", 0);
        rc = rc ? rc : w.AddCase(2, "Heat", 0);
        rc = rc ? rc : w.AddIteration(1, 1, "Only");
        rc = rc ? rc : w.AddIteration(2, 1, "First");
        rc = rc ? rc : w.AddIteration(2, 2, "Last");
        std::vector<int> ids(data_->node_ids.begin(), data_->node_ids.end());
        std::vector<double> x, twice, ones(ids.size(), 1.0), zeros(ids.size(), 0.0);
        for (size_t n = 0; n < ids.size(); ++n) {
            x.push_back(data_->xyz[3 * n]);
            twice.push_back(2 * data_->xyz[3 * n]);
        }
        const SFPPR_result_type_t temp{SFPPR_QUANTITY_TEMPERATURE, SFPPR_LOCATION_NODAL, SFPPR_DATA_SCALAR};
        const SFPPR_result_type_t disp{SFPPR_QUANTITY_DISPLACEMENT, SFPPR_LOCATION_NODAL, SFPPR_DATA_VECTOR};
        rc = rc ? rc : w.AddValues({1, 1, temp, SFPPR_COMP_SCALAR}, SFPPR_OBJECT_NODE, ids.data(), x.data(), ids.size());
        rc = rc ? rc : w.AddValues({2, 1, temp, SFPPR_COMP_SCALAR}, SFPPR_OBJECT_NODE, ids.data(), x.data(), ids.size());
        rc = rc ? rc
                : w.AddValues({2, 2, temp, SFPPR_COMP_SCALAR}, SFPPR_OBJECT_NODE, ids.data(), twice.data(), ids.size());
        rc = rc ? rc : w.AddValues({1, 1, disp, SFPPR_COMP_X}, SFPPR_OBJECT_NODE, ids.data(), ones.data(), ids.size());
        rc = rc ? rc : w.AddValues({1, 1, disp, SFPPR_COMP_Y}, SFPPR_OBJECT_NODE, ids.data(), zeros.data(), ids.size());
        rc = rc ? rc : w.AddValues({1, 1, disp, SFPPR_COMP_Z}, SFPPR_OBJECT_NODE, ids.data(), zeros.data(), ids.size());
        return rc ? rc : w.Commit();
    }
    // The results as the current model, temperature of case 1 shown.
    int open_current() {
        int model = 0;
        EXPECT_EQ(0, ZY_SF_POST_open_model(file_.c_str(), nullptr, SFPPR_RESULT_FILE_ZYRS, &model));
        EXPECT_EQ(0, ZY_SF_POST_initialize_model(model));
        EXPECT_EQ(0, ZY_SF_POST_set_result_state(model, 1, nullptr, 1, nullptr, SFPPR_QUANTITY_TEMPERATURE,
                                                 SFPPR_LOCATION_NODAL, SFPPR_DATA_SCALAR, nullptr, SFPPR_COMP_SCALAR,
                                                 nullptr));
        return model;
    }
    // The corner nodes of the mesh on the block's boundary.
    std::set<int> outer_corner_nodes() const {
        std::set<int> corners;
        for (size_t e = 0; e < data_->element_count(); ++e)
            for (int k = 0; k < 4; ++k) corners.insert(data_->element_nodes[e * data_->nodes_per_element + k]);
        std::set<int> out;
        auto on = [](double v, double a, double b) { return std::fabs(v - a) < 1e-9 || std::fabs(v - b) < 1e-9; };
        for (int n : corners) {
            const double* p = &data_->xyz[3 * static_cast<size_t>(n)];
            if (on(p[0], 0, 10) || on(p[1], 0, 20) || on(p[2], 0, 30)) out.insert(n);
        }
        return out;
    }
    std::string post_view_name(int index) { return SFPP_get_post_view_name(SFPP_om_get_post_view_id(index)); }

    zy_tag_t mesh_ = NULL_TAG, sim_ = NULL_TAG, solution_ = NULL_TAG;
    std::shared_ptr<const TRX::CaeFem::MeshData> data_;
    std::string file_;
};

// --- Export ---------------------------------------------------------------------------

TEST_F(SfPostSimTest, VrmlShowsTheOuterNodesInTheirBands) {
    EXPECT_EQ(0, ZY_SF_POST_export_vrml(path("none.wrl").c_str()));  // no current model
    EXPECT_FALSE(std::ifstream(path("none.wrl")).good());
    open_current();
    ZY_SF_POST_fringe_params_s* fr = nullptr;
    ASSERT_EQ(0, ZY_SF_POST_initialise_fringe_params(&fr, 0, 5, 0, 1, 0, 0, 0, 1, 0, 0));
    EXPECT_EQ(10.0, fr->first_threshold);
    EXPECT_EQ(0.0, fr->second_threshold);
    ASSERT_EQ(0, ZY_SF_POST_set_fringe_params(fr));
    ZY_free(fr);
    const std::string file = path("shown.wrl");
    ASSERT_EQ(0, ZY_SF_POST_export_vrml(file.c_str()));
    const std::string text = read_text(file);
    ASSERT_EQ(0u, text.rfind("#VRML V2.0 utf8", 0));
    const auto points = vrml_triples(text, "point");
    const auto colors = vrml_triples(text, "color");
    const std::set<int> outer = outer_corner_nodes();
    EXPECT_EQ(outer.size(), points.size());
    ASSERT_EQ(points.size(), colors.size());
    for (size_t i = 0; i < points.size(); ++i) {
        float want[3];
        SFPPD_band_color(5, SFPPD_band_of(points[i][0], 0.0, 10.0, 5), want);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(want[k], colors[i][k], 1e-6) << i;
    }
    const int all_faces = vrml_faces(text);

    // Deformed at twice the displacement (1, 0, 0).
    ZY_SF_POST_deformed_result_params_s def{};
    ASSERT_EQ(0, ZY_SF_POST_initialise_deformed_result_params(&def, 1, 1, SFPPR_QUANTITY_DISPLACEMENT,
                                                              SFPPR_DATA_VECTOR, 0.0, 0, 0));
    ASSERT_EQ(0, ZY_SF_POST_select_deformed_results(&def));
    ZY_SF_POST_def_disp_params_s* dd = nullptr;
    ASSERT_EQ(0, ZY_SF_POST_initialise_def_disp_params(&dd, 0, 0, 200, 0, 0, 0, 0));
    ASSERT_EQ(0, ZY_SF_POST_set_def_disp_params(dd));
    ZY_free(dd);
    ASSERT_EQ(0, ZY_SF_POST_export_vrml(file.c_str()));
    const auto moved = vrml_triples(read_text(file), "point");
    ASSERT_EQ(points.size(), moved.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i][0] + 2.0, moved[i][0], 1e-9);
        EXPECT_NEAR(points[i][1], moved[i][1], 1e-9);
    }

    // Clipped at x = 5 (+2 for the deformed shape's side does not matter:
    // clipping reads the undeformed mesh): the two sides share the faces.
    int sides[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        ZY_SF_POST_clip_params_s* clip = nullptr;
        ASSERT_EQ(0, ZY_SF_POST_initialise_clip_params(&clip, 1, side, 0, 0, 0, 0, 0.0, 0, 1, 0, 0, 5.0));
        ASSERT_EQ(0, ZY_SF_POST_set_clipping(clip));
        ZY_free(clip);
        ASSERT_EQ(0, ZY_SF_POST_export_vrml(file.c_str()));
        sides[side] = vrml_faces(read_text(file));
        EXPECT_GT(sides[side], 0);
        EXPECT_LT(sides[side], all_faces);
        // The host's thresholds now follow what the plane keeps: the
        // extremes of x over the nodes on the kept side.
        double kept_max = -1e300, kept_min = 1e300;
        for (size_t n = 0; n < data_->node_count(); ++n) {
            const double x = data_->xyz[3 * n];
            if (side == 0 ? x < 5 : x > 5) continue;
            kept_max = std::max(kept_max, x);
            kept_min = std::min(kept_min, x);
        }
        ZY_SF_POST_fringe_params_s* f = nullptr;
        ASSERT_EQ(0, ZY_SF_POST_initialise_fringe_params(&f, 0, 5, 0, 0, 0, 0, 0, 1, 0, 1));
        EXPECT_EQ(side == 0 ? 10.0 : kept_max, f->first_threshold) << side;
        EXPECT_EQ(side == 0 ? kept_min : 0.0, f->second_threshold) << side;
        ZY_free(f);
    }
    EXPECT_EQ(all_faces, sides[0] + sides[1]);
}

TEST_F(SfPostSimTest, TextExportWritesTheShownResult) {
    open_current();
    const std::string file = path("shown.txt");
    ASSERT_EQ(0, ZY_SF_POST_export_display_to_text(file.c_str(), 1));
    std::istringstream in(read_text(file));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ("# Temperature - Nodal, Scalar, Load, Only", line);
    std::map<int, double> got;
    int id = 0;
    double v = 0;
    while (in >> id >> v) got[id] = v;
    ASSERT_EQ(data_->node_count(), got.size());
    for (size_t n = 0; n < data_->node_count(); ++n) EXPECT_DOUBLE_EQ(data_->xyz[3 * n], got[data_->node_ids[n]]);
    // A nodal result has no element lines.
    ASSERT_EQ(0, ZY_SF_POST_export_display_to_text(file.c_str(), 2));
    EXPECT_EQ("# Temperature - Nodal, Scalar, Load, Only\n", read_text(file));
    // An unknown format, a folder that is not there: nothing written.
    EXPECT_EQ(SFPPR_ERR_bad_argument, ZY_SF_POST_export_display_to_text(path("x.txt").c_str(), 7));
    EXPECT_EQ(1020010, ZY_SF_POST_export_display_to_text(path("no/x.txt").c_str(), 1));
    EXPECT_FALSE(std::ifstream(path("x.txt")).good());
}

// --- Post views and overlays ----------------------------------------------------------

TEST_F(SfPostSimTest, PostViewsNeedResults) {
    ASSERT_EQ(0, ZY_SF_POST_add_post_view(0));
    ASSERT_EQ(1, SFPP_om_get_num_post_views());
    EXPECT_EQ("Post View 1", post_view_name(0));
    // A solution without a result file: nothing added.
    make_solution(kStatics, "Dry");
    EXPECT_EQ(SFPPR_ERR_no_results, ZY_SF_POST_add_post_view(0));
    EXPECT_EQ(1, SFPP_om_get_num_post_views());
    // Its imported results file names the one there is.
    ASSERT_EQ(0, ZY_SF_set_import_result_filename(file_.c_str()));
    ASSERT_EQ(0, ZY_SF_POST_add_post_view(0));
    EXPECT_EQ(2, SFPP_om_get_num_post_views());
    // A solution without the property: 0, nothing set.
    make_solution(kModes, "Modes");
    EXPECT_EQ(0, ZY_SF_set_import_result_filename(file_.c_str()));
    EXPECT_EQ(SFPPR_ERR_no_results, ZY_SF_POST_add_post_view(0));
    // Rename, clone, select, layout, delete.
    char* name = const_cast<char*>("Stress");
    const int first = SFPP_om_get_post_view_id(0);
    ASSERT_EQ(0, ZY_SF_POST_set_post_view_name(first, &name));
    EXPECT_EQ("Stress", post_view_name(0));
    ASSERT_EQ(0, ZY_SF_POST_clone_post_view(first));
    EXPECT_EQ("Stress", post_view_name(2));
    ASSERT_EQ(0, ZY_SF_POST_add_to_selected_views(first));
    EXPECT_EQ(std::vector<int>{first}, SFPP_ask_selected_views());
    ASSERT_EQ(0, ZY_SF_POST_delete_from_selected_views(first));
    EXPECT_TRUE(SFPP_ask_selected_views().empty());
    ASSERT_EQ(0, ZY_SF_POST_view_layout(4));
    EXPECT_EQ(4, SFPPD_ask_post_layout());
    ASSERT_EQ(0, ZY_SF_POST_delete_post_view(first));
    EXPECT_EQ(2, SFPP_om_get_num_post_views());
    EXPECT_EQ(SFPP_ERR_no_post_view, ZY_SF_POST_load_post_view(first));
}

TEST_F(SfPostSimTest, OverlaysByName) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ(0, ZY_SF_POST_add_post_view(0));
    const int a = SFPP_om_get_post_view_id(0), b = SFPP_om_get_post_view_id(1), c = SFPP_om_get_post_view_id(2);
    char* twin = const_cast<char*>("Twin");
    ASSERT_EQ(0, ZY_SF_POST_set_post_view_name(a, &twin));
    ASSERT_EQ(0, ZY_SF_POST_set_post_view_name(b, &twin));
    EXPECT_EQ(3, ZY_SF_POST_overlay("Nobody", 0, 0));
    EXPECT_EQ(1, ZY_SF_POST_remove_overlay("Nobody"));
    EXPECT_EQ(2, ZY_SF_POST_remove_overlay("Twin"));
    // The lower index of two of a name.
    ASSERT_EQ(0, ZY_SF_POST_overlay("Twin", 1, 1));
    EXPECT_TRUE(SFPP_get_overlay_status(a));
    EXPECT_FALSE(SFPP_get_overlay_status(b));
    EXPECT_TRUE(SFPP_ask_overlay_mode());
    EXPECT_EQ(1, SFPP_ask_overlay_only_work());
    EXPECT_TRUE(SFPP_ask_overlay_selected_status(a));
    const tag_t legend = SFPP_ask_post_view_legend(a);
    EXPECT_NE(NULL_TAG, legend);
    EXPECT_EQ(1, ZY_SF_POST_overlay("Twin", 0, 0));  // already overlaid
    // Not made selected: the selection, legend and marker stay.
    ASSERT_EQ(0, ZY_SF_POST_overlay("Post View 3", 0, 0));
    EXPECT_TRUE(SFPP_ask_overlay_selected_status(a));
    EXPECT_EQ(legend, SFPP_ask_post_view_legend(a));
    EXPECT_FALSE(SFPP_ask_overlay_selected_status(c));
    // Made selected: the legend moves from the one selected before.
    char* other = const_cast<char*>("Other");
    ASSERT_EQ(0, ZY_SF_POST_set_post_view_name(b, &other));
    ASSERT_EQ(0, ZY_SF_POST_overlay("Other", 1, 0));
    EXPECT_FALSE(SFPP_ask_overlay_selected_status(a));
    EXPECT_EQ(NULL_TAG, SFPP_ask_post_view_legend(a));
    EXPECT_EQ(nullptr, OM_cast<TRX::CaeSim::Legend>(TAG_ask_pointer_of_tag(legend)));
    EXPECT_EQ(1, SFPP_TEST_saved_defaults(a));
    EXPECT_TRUE(SFPP_ask_overlay_selected_status(b));
    EXPECT_NE(NULL_TAG, SFPP_ask_post_view_legend(b));
    EXPECT_TRUE(SFPP_ask_post_view_marker(b));
    // One of three removed: overlay mode stays; the second-last: it ends.
    ASSERT_EQ(0, ZY_SF_POST_remove_overlay("Post View 3"));
    EXPECT_TRUE(SFPP_ask_overlay_mode());
    ASSERT_EQ(0, ZY_SF_POST_remove_overlay("Other"));
    EXPECT_FALSE(SFPP_ask_overlay_mode());
    EXPECT_TRUE(SFPP_get_overlay_status(a));
    ASSERT_EQ(0, ZY_SF_POST_exit_overlay());
}

// --- Markers and the target -----------------------------------------------------------

TEST_F(SfPostSimTest, MarkersAndTarget) {
    EXPECT_EQ(1, ZY_SF_post_set_target(2));  // no current model
    const int model = open_current();
    EXPECT_EQ(1, ZY_SF_marker_display(3));  // a model without a post view
    ASSERT_EQ(0, ZY_SF_post_mark_setting(1, 5, 2, 3, 4, 5, 6, 1.5, 7, 8, 9, 2.5, 11));
    SFPPM_display_state_s state{};
    ASSERT_TRUE(SFPPM_TEST_ask_display_state(model, &state));
    EXPECT_EQ(1, state.comps.x);
    EXPECT_EQ(0, state.comps.y);
    EXPECT_EQ(1, state.comps.z);
    EXPECT_EQ(0, state.comps.magnitude);
    EXPECT_EQ(1.5, state.mark.scale);
    EXPECT_EQ(9, state.mark.arrows);
    EXPECT_EQ(2.5, state.mark.offset);
    EXPECT_EQ(11, state.elem_value);
    ASSERT_EQ(0, ZY_SF_post_set_target(2));
    ASSERT_TRUE(SFPPM_TEST_ask_display_state(model, &state));
    EXPECT_EQ(2, state.target);
    // A post view's model: drawn.
    ASSERT_EQ(0, ZY_SF_POST_add_post_view(0));
    const int shown = SFPP_get_model_id_for_post_view(SFPP_om_get_post_view_id(0));
    EXPECT_EQ(shown, SFPP_get_current_model());
    const int draws = SFPPD_TEST_counts().draws;
    ASSERT_EQ(0, ZY_SF_marker_display(3));
    EXPECT_EQ(draws + 1, SFPPD_TEST_counts().draws);
    ASSERT_TRUE(SFPPM_TEST_ask_display_state(shown, &state));
    EXPECT_EQ(3, state.display_marker);
    EXPECT_EQ(64, state.draw_flags);
    const int updates = SFPPD_TEST_counts().updates;
    ASSERT_EQ(0, ZY_SF_POST_display_results());
    EXPECT_EQ(updates + 1, SFPPD_TEST_counts().updates);
}

// --- Combined load cases --------------------------------------------------------------

TEST_F(SfPostSimTest, CombinedCaseIsTheFactoredSum) {
    const int model = open_current();
    const int cases[2] = {1, 2};
    const double factors[2] = {1.0, -0.5};
    int made = 0;
    ASSERT_EQ(0, ZY_SF_POST_create_combined_lcase("Mix", 2, cases, factors, &made));
    EXPECT_EQ(3, made);
    // Case 2's last iteration: 2x; every node x - 0.5 * 2x = 0.
    ASSERT_EQ(0, ZY_SF_POST_set_result_state(model, made, nullptr, 1, nullptr, SFPPR_QUANTITY_TEMPERATURE,
                                             SFPPR_LOCATION_NODAL, SFPPR_DATA_SCALAR, nullptr, SFPPR_COMP_SCALAR,
                                             nullptr));
    for (size_t n = 0; n < data_->node_count(); ++n) {
        float v = 1;
        ASSERT_EQ(0, ZY_SF_POST_get_id_result(SFPPR_OBJECT_NODE, data_->node_ids[n], &v));
        EXPECT_NEAR(data_->xyz[3 * n] - 0.5 * 2 * data_->xyz[3 * n], v, 1e-5);
    }
    // Only what both share: no displacement.
    ASSERT_EQ(0, ZY_SF_POST_set_result_state(model, 1, nullptr, 1, nullptr, SFPPR_QUANTITY_TEMPERATURE,
                                             SFPPR_LOCATION_NODAL, SFPPR_DATA_SCALAR, nullptr, SFPPR_COMP_SCALAR,
                                             nullptr));
    int count = 0;
    SFPPR_result_type_t* types = nullptr;
    ASSERT_EQ(0, ZY_SF_POST_ask_result_types(model, made, 1, &count, &types));
    EXPECT_EQ(1, count);
    ZY_free(types);
    const std::string name67(67, 'n'), name68(68, 'n');
    struct Row {
        const char* name;
        int count;
        const int* cases;
        int code;
    } const rows[] = {
        {"Zero", 0, cases, 1105005},        {"Null", 2, nullptr, 1105006},
        {name68.c_str(), 2, cases, 1765061}, {"Mix", 2, cases, SFPPR_ERR_duplicate_name},
        {"Load", 2, cases, SFPPR_ERR_duplicate_name},
    };
    for (const Row& r : rows) {
        int out = -1;
        EXPECT_EQ(r.code, ZY_SF_POST_create_combined_lcase(r.name, r.count, r.cases, factors, &out)) << r.name;
    }
    const int missing[1] = {9};
    EXPECT_EQ(SFPPR_ERR_no_result, ZY_SF_POST_create_combined_lcase("Gone", 1, missing, factors, &made));
    ASSERT_EQ(0, ZY_SF_POST_create_combined_lcase(name67.c_str(), 1, cases, factors, &made));
    EXPECT_EQ(4, made);
    ASSERT_EQ(0, ZY_SF_POST_delete_combined_lcase("Mix"));
    EXPECT_EQ(SFPPR_ERR_no_result, ZY_SF_POST_delete_combined_lcase("Mix"));
    // Outside a simulation part.
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    EXPECT_EQ(1765054, ZY_SF_POST_create_combined_lcase("Other", 2, cases, factors, &made));
    EXPECT_EQ(1765054, ZY_SF_POST_delete_combined_lcase(name67.c_str()));
}

}  // namespace zyt_sf_post_views_test
