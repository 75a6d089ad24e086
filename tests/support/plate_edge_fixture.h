// A 100 x 80 x 2 plate (a block feature) for the flange families' tests:
// its top face (z = 2), its top edge at x = 100, its volume, and the
// deletion of a feature.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/undo/undo.h"
#include "topology.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"

class PlateEdgeTest : public FeaturePartTest {
protected:
    static constexpr double kPlateT = 2;
    void SetUp() override {
        FeaturePartTest::SetUp();
        plate_ = block("100", "80", "2");
        body_ = body_of(plate_);
        UNDO_QV_delete_all_marks();
    }
    // The top face of `body` (the plate's when 0) that spans x = 0 to 100.
    zy_tag_t top(zy_tag_t body = NULL_TAG) {
        for (zy_tag_t face : faces(body ? body : body_)) {
            double box[6];
            if (ZY_MODL_ask_bounding_box(face, box) == 0 && std::fabs(box[2] - kPlateT) < 1e-6 &&
                std::fabs(box[5] - kPlateT) < 1e-6 && box[3] > 99 && box[0] < 1)
                return face;
        }
        return NULL_TAG;
    }
    // The plate's top edge at x = 100 (its start in `start` when given).
    zy_tag_t edge(double start[3] = nullptr) {
        for (zy_tag_t e : edges(body_)) {
            double a[3], b[3];
            int n = 0;
            if (ZY_MODL_ask_edge_verts(e, a, b, &n) == 0 && n == 2 && std::fabs(a[0] - 100) < 1e-6 &&
                std::fabs(b[0] - 100) < 1e-6 && std::fabs(a[2] - kPlateT) < 1e-6 &&
                std::fabs(b[2] - kPlateT) < 1e-6) {
                if (start) std::memcpy(start, a, sizeof a);
                return e;
            }
        }
        return NULL_TAG;
    }
    double volume() { return KN::volume(FEAT_ask_body_shape(body_)); }
    // Deletes a feature and updates.
    void drop(zy_tag_t f) {
        zy_list_p_t list = nullptr;
        ASSERT_EQ(0, ZY_MODL_create_list(&list));
        ASSERT_EQ(0, ZY_MODL_put_list_item(list, f));
        ASSERT_EQ(0, ZY_MODL_delete_feature(list));
        ZY_MODL_delete_list(&list);
    }

    zy_tag_t plate_ = NULL_TAG, body_ = NULL_TAG;
};
