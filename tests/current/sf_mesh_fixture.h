// A block of 10 x 20 x 30 at the origin in a design part, a FEM part of it
// as the work part, and its CAE body and faces; with readers of meshes
// through the interface.  Shared by the mesh tests.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "part_fixture.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"

namespace sf_mesh_fixture {

inline std::vector<zy_tag_t> take(int n, zy_tag_t* a) {
    std::vector<zy_tag_t> v(a, a + n);
    ZY_free(a);
    return v;
}

inline double distance(const double a[3], const double b[3]) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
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
};

}  // namespace sf_mesh_fixture
