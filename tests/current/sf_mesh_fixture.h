// A block of 10 x 20 x 30 at the origin in a design part, a FEM part of it
// as the work part, and its CAE body and faces; with readers of meshes
// through the interface.  Shared by the mesh tests.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <map>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/part/part.h"
#include "host/sf/cae_props.h"
#include "host/sf/mesh_1d.h"
#include "host/sf/jax.h"
#include "part_fixture.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_sf_lang.h"
#include "zy_sf_mesh_1d.h"
#include "zy_sf_solution.h"

namespace sf_mesh_fixture {

inline std::vector<zy_tag_t> take(int n, zy_tag_t* a) {
    std::vector<zy_tag_t> v(a, a + n);
    ZY_free(a);
    return v;
}

inline double distance(const double a[3], const double b[3]) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Gives a shell mesh (the tag the exports hand out) a thickness: a deck
// of shells without one is refused.
inline void give_thickness(zy_tag_t mesh, double thickness = 1) {
    SF_PROPS_set(mesh, SF_prop_entry{"Thickness", "thickness", SF_prop_value::of_scalar(thickness)});
}

// The work part's one CAE body and its faces.
inline void only_body_faces(zy_tag_t* body, std::vector<zy_tag_t>* faces) {
    int n = 0;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_all_polygon_bodies(&n, &a));
    ASSERT_EQ(1, n);
    *body = a[0];
    ZY_free(a);
    ASSERT_EQ(0, ZY_SF_body_ask_faces(*body, &n, &a));
    *faces = take(n, a);
}

// A FEM part of the design part `master` (every body), made through the
// host as the later levels' exports make one (the earliest level has no
// export for it) and made the display part: its tag (NULL_TAG when that
// fails).
inline zy_tag_t fem_through_host(zy_tag_t master, const std::string& file) {
    zy_tag_t fem = NULL_TAG;
    if (BASE_new_display_part(file.c_str(), PART_ask_units(master), &fem) != 0) return NULL_TAG;
    SFOM_sync_data_s* options = nullptr;
    if (JAX_FEM_PART_new_fem_synchronize_options(fem, &options) != 0) return NULL_TAG;
    JAX_FEM_SYNCRONIZE_OPTIONS_set_all_synchronize_flags(options, true);
    const int rc = JAX_FEM_PART_finalize_creation(fem, master, nullptr, 1, 0, nullptr, options, "", "", 0, nullptr);
    JAX_FEM_SYNCRONIZE_OPTIONS_dispose(options);
    return rc == 0 ? fem : NULL_TAG;
}

// A beam mesh of the 1D mesher along the CAE edges of the work part's FEM
// part, `count` elements on each, nodes from each edge's start (the beam
// property table whole): the mesh, NULL_TAG when none is made.
inline zy_tag_t beam_mesh_on(std::vector<zy_tag_t> edges, int count = 4) {
    ZY_SF_1d_mesh_parms_t p{};
    p.element_type = SFOM_ELM_bar;
    p.density_type = 1;
    p.num_elements = count;
    zy_tag_t mesh = NULL_TAG;
    EXPECT_EQ(0, ZY_SF_create_1d_mesh(&p, nullptr, static_cast<int>(edges.size()), edges.data(), 0, nullptr, &mesh));
    return mesh;
}

// Makes a simulation `<sim_base>_sim1` of the FEM part with a statics
// solution in the FEM part's current language (NASTRAN's or ABAQUS's),
// solves it and gives the lines of its deck.
inline std::vector<std::string> statics_deck(zy_tag_t fem, const std::string& sim_base, bool abaqus) {
    zy_tag_t sim = NULL_TAG, lang = NULL_TAG, desc = NULL_TAG, solution = NULL_TAG;
    EXPECT_EQ(0, ZY_PART_set_display_part(fem));
    EXPECT_EQ(0, ZY_SF_create_simulation(sim_base.c_str(), fem, 0, nullptr, &sim));
    EXPECT_EQ(0, ZY_PART_set_display_part(sim));
    EXPECT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
    EXPECT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(
                     lang, abaqus ? "General Analysis" : "SESTATIC 101 - Single Constraint", &desc));
    EXPECT_EQ(0, ZY_SF_create_solution_kz(desc, NULL_TAG, "Static", &solution));
    EXPECT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG));
    EXPECT_EQ(0, ZY_SF_solve_active_solution_kz(1));
    std::ifstream in(sim_base + (abaqus ? "_sim1-Static.inp" : "_sim1-Static.dat"));
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

class SfBlockTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("master.prt").c_str(), ZY_PART_METRIC, &master_));
        double corner[3] = {0, 0, 0};
        char* sizes[3] = {const_cast<char*>("10"), const_cast<char*>("20"), const_cast<char*>("30")};
        zy_tag_t feat = NULL_TAG, body = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feat));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(feat, &body));
        ASSERT_EQ(0, ZY_SF_create_fem(path("block").c_str(), master_, nullptr, 1, 0, nullptr, "", "", 0, nullptr,
                                      &fem_));
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
        ASSERT_NO_FATAL_FAILURE(only_body_faces(&body_, &faces_));
    }
    ZY_SF_trx_2d_mesh_parms_t parms(int type, double size) {
        ZY_SF_trx_2d_mesh_parms_t p{};
        p.element_type = type;
        p.element_size = size;
        p.midnode_option = 2;
        return p;
    }
    // Saves and closes every part and opens the part of that leaf again as
    // the display part: its new tag (NULL_TAG when that fails).  The FEM
    // part, or the simulation part (its FEM part comes with it as a
    // component).
    zy_tag_t reopen(const char* leaf) {
        if (save_all_and_close() != 0) return NULL_TAG;
        ZY_PART_load_status_s status;
        zy_tag_t part = NULL_TAG;
        const int rc = ZY_PART_open(path(leaf).c_str(), &part, &status);
        ZY_PART_free_load_status(&status);
        return rc == 0 && ZY_PART_set_display_part(part) == 0 ? part : NULL_TAG;
    }
    zy_tag_t reopen_fem() { return reopen("block_fem1.prt"); }
    // A beam mesh of the 1D mesher along the next edge of the block no beam
    // mesh holds yet (twelve in all), `count` elements: the mesh.
    zy_tag_t next_beam(int count = 4) {
        int n = 0;
        tag_t* edges = nullptr;
        CAEAPP_body_ask_cae_edges(body_, &n, &edges);
        const std::vector<zy_tag_t> all = take(n, edges);
        EXPECT_LT(beams_, all.size()) << "the block's edges are used up";
        return beams_ < all.size() ? beam_mesh_on({all[beams_++]}, count) : NULL_TAG;
    }
    zy_tag_t reopen_sim() { return reopen("block_sim1.prt"); }
    // The nodes (coordinates by tag) and the elements (node tags) of a mesh.
    struct Read {
        std::map<zy_tag_t, std::vector<double>> nodes;
        std::vector<std::vector<zy_tag_t>> elements;
    };
    Read read(zy_tag_t mesh) {
        Read r;
        int n = 0;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ZY_SF_locate_element(mesh, &n, &a));
        for (zy_tag_t e : take(n, a)) {
            int count = 0;
            zy_tag_t* nodes = nullptr;
            EXPECT_EQ(0, ZY_SF_locate_nodes_on_element(e, &count, &nodes));
            r.elements.push_back(take(count, nodes));
            for (zy_tag_t node : r.elements.back()) {
                if (r.nodes.count(node)) continue;
                int number = 0;
                double xyz[3];
                EXPECT_EQ(0, ZY_SF_ask_node(node, &number, nullptr, nullptr, xyz));
                r.nodes[node] = {xyz[0], xyz[1], xyz[2]};
            }
        }
        return r;
    }
    // Sum of the areas of planar triangles or quadrilaterals (corners first).
    double area(const Read& r, int corners) {
        double total = 0;
        for (const auto& e : r.elements) {
            const double* p0 = r.nodes.at(e[0]).data();
            for (int k = 1; k + 1 < corners; ++k) {
                const double* p1 = r.nodes.at(e[k]).data();
                const double* p2 = r.nodes.at(e[k + 1]).data();
                const double u[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
                const double v[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
                const double c[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
                total += 0.5 * std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
            }
        }
        return total;
    }
    zy_tag_t master_ = NULL_TAG, fem_ = NULL_TAG, body_ = NULL_TAG;
    std::vector<zy_tag_t> faces_;
    size_t beams_ = 0;  // the edges next_beam has meshed
};

// The block's simulation as the display part with a statics solution
// "statics" of the current language (`desc_` its descriptor).
class SfStaticsSimTest : public SfBlockTest {
protected:
    void SetUp() override {
        SfBlockTest::SetUp();
        ASSERT_EQ(0, ZY_SF_create_simulation(path("block").c_str(), fem_, 0, nullptr, &sim_));
        ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
        zy_tag_t lang = NULL_TAG;
        ASSERT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
        ASSERT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(lang, "SESTATIC 101 - Single Constraint", &desc_));
        // The language: the previous level reads it, the current does not.
        ASSERT_EQ(0, ZY_SF_create_solution_kz(desc_, lang, "statics", &solution_));
    }
    zy_tag_t sim_ = NULL_TAG, desc_ = NULL_TAG, solution_ = NULL_TAG;
};

}  // namespace sf_mesh_fixture
