// The earliest level's simulation model: a block of 10 x 20 x 30 in a
// design part, its FEM part and a simulation part on that FEM part (the
// work part), made through the host as the later levels' exports make
// them (this level has no exports for it), and the FEM part's CAE faces.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/part/part.h"
#include "host/sf/jax.h"
#include "host/sfsol/deck.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"
#include "../current/sf_mesh_fixture.h"
#include "part_fixture.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"

namespace sf_early_fixture {

using sf_mesh_fixture::take;

class SfEarlyTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("master.prt").c_str(), ZY_PART_METRIC, &master_));
        double corner[3] = {0, 0, 0};
        char* sizes[3] = {const_cast<char*>("10"), const_cast<char*>("20"), const_cast<char*>("30")};
        zy_tag_t feat = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feat));
    }
    // The FEM part and the simulation part (the work part afterwards).
    void make_simulation() {
        ASSERT_NE(NULL_TAG, fem_ = sf_mesh_fixture::fem_through_host(master_, path("block_fem1.prt")));
        int n = 0;
        tag_t* bodies = nullptr;
        CAEOBJ_status_ask_caegeom_bodies(fem_, &n, &bodies);
        ASSERT_EQ(1, n);
        body_ = bodies[0];
        SM_free(bodies);
        tag_t* faces = nullptr;
        CAEAPP_body_ask_cae_faces(body_, &n, &faces);
        faces_.assign(faces, faces + n);
        SM_free(faces);
        ASSERT_EQ(0, BASE_new_display_part(path("block_sim1.prt").c_str(), PART_ask_units(master_), &sim_));
        ASSERT_EQ(0, JAX_SIM_PART_finalize_creation(sim_, fem_, 0, nullptr));
        ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
    }
    // A quadrilateral surface mesh of every face (the FEM part work part
    // meanwhile).
    void mesh_faces() {
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
        ZY_SF_trx_2d_mesh_parms_t p{};
        p.element_type = 2;
        p.element_size = 5;
        p.midnode_option = 2;
        zy_tag_t mesh = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, static_cast<int>(faces_.size()), faces_.data(), &mesh));
        sf_mesh_fixture::give_thickness(mesh);
        ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
    }
    zy_tag_t solution(const char* name, const char* language = "NASTRAN - Structural",
                      const char* descriptor = "SESTATIC 101 - Single Constraint") {
        const zy_tag_t s = SFSIM_TEST_create_solution(sim_, language, descriptor, name);
        EXPECT_NE(NULL_TAG, s) << name;
        return s;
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
    // The deck of a solution, written: its lines.
    std::vector<std::string> deck(zy_tag_t solution) {
        EXPECT_EQ(0, SF_ANALYSIS_format_solve1(solution, 1, 0, 0, nullptr));
        std::ifstream in(SFDECK_path_of(solution));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The sum of the FORCE cards' components (NASTRAN).
    static std::vector<double> force_total(const std::vector<std::string>& lines) {
        std::vector<double> total(3, 0.0);
        for (const std::string& line : lines) {
            std::vector<std::string> f;
            std::stringstream s(line);
            for (std::string x; std::getline(s, x, ',');) f.push_back(x);
            if (!f.empty() && f[0] == "FORCE")
                for (int k = 0; k < 3; ++k) total[k] += std::stod(f[5 + k]);
        }
        return total;
    }
    zy_tag_t master_ = NULL_TAG, fem_ = NULL_TAG, sim_ = NULL_TAG, body_ = NULL_TAG;
    std::vector<zy_tag_t> faces_;
};

}  // namespace sf_early_fixture
