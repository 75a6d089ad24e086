// The sheet halfway between two faces of a thin body: a plate's top and
// bottom give a sheet of the plate's area in its middle plane, whichever
// face comes first; faces that touch and faces that are not there are
// refused with their codes.
#include <gtest/gtest.h>

#include <cmath>

#include "host/error/error.h"
#include "host/kernel/kernel.h"
#include "host/kernel/midsheet.h"
#include "kernel_labels.h"

namespace zyt_kernel_mid_sheet_test {

namespace {

using zyt_kernel_labels::labelled;

int code_of(const KN::Topology& t, int a, int b) {
    try {
        KN::mid_sheet(t, a, t, b);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    return 0;
}

}  // namespace

TEST(KernelMidSheet, PlateGivesItsMiddlePlaneOfItsArea) {
    const KN::Frame frame{{10, 20, 30}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double lengths[3] = {100, 50, 4};
    const KN::Result plate = KN::make_block(frame, lengths);
    const KN::Topology t = KN::topology(plate.body);
    const int bottom = labelled(plate, "bottom"), top = labelled(plate, "top");
    for (bool top_first : {false, true}) {
        SCOPED_TRACE(top_first ? "top first" : "bottom first");
        const KN::Result mid =
            top_first ? KN::mid_sheet(t, top, t, bottom) : KN::mid_sheet(t, bottom, t, top);
        EXPECT_EQ(KN::body_sheet, mid.body.Kind());
        const KN::Topology m = KN::topology(mid.body);
        ASSERT_EQ(1, KN::face_count(m));
        EXPECT_NEAR(5000.0, KN::face_area(m, 0), 1e-6);
        ASSERT_EQ(1u, mid.labels.size());
        EXPECT_EQ("mid", mid.labels[0]);
        double box[6];
        KN::box(KN::body_entity(mid.body), nullptr, true, box);
        EXPECT_NEAR(32.0, box[2], 1e-6);
        EXPECT_NEAR(32.0, box[5], 1e-6);
    }
    const KN::Result copy = KN::face_sheet(t, top);
    EXPECT_EQ(KN::body_sheet, copy.body.Kind());
    EXPECT_NEAR(5000.0, KN::face_area(KN::topology(copy.body), 0), 1e-6);
}

TEST(KernelMidSheet, RefusesTouchingAndMissingFaces) {
    const KN::Frame frame{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double lengths[3] = {10, 10, 2};
    const KN::Result plate = KN::make_block(frame, lengths);
    const KN::Topology t = KN::topology(plate.body);
    const int bottom = labelled(plate, "bottom"), side = labelled(plate, "side +X");
    EXPECT_EQ(KN_ERR_degenerate, code_of(t, bottom, side));
    EXPECT_EQ(KN_ERR_degenerate, code_of(t, bottom, bottom));
    EXPECT_EQ(KN_ERR_bad_parameter, code_of(t, bottom, 99));
    EXPECT_EQ(KN_ERR_bad_parameter, code_of(t, -1, bottom));
    EXPECT_EQ(KN_ERR_bad_parameter, code_of(KN::Topology(), 0, 0));
}

}  // namespace zyt_kernel_mid_sheet_test
