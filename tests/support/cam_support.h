// Test support for the manufacturing families: a part set up for
// manufacturing in a manufacturing session, and a post-processor manager.
#pragma once
#include <string>

#include "host/cam/cam_session.h"
#include "host/mom/mom.h"
#include "part_fixture.h"
#include "zy_mom.h"

// A new part with a set-up of `kind` in a manufacturing session, and a
// Tcl-driven manager; all ended on tear-down.
class CamTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        CAM_session_enter();
        setup_ = SETUP_create(part_, TRX::SETUP::machining);
        mom_ = MOM_TCL_create();
    }
    void TearDown() override {
        MOM_destroy(mom_);
        CAM_session_exit();
        NewPartTest::TearDown();
    }
    // Runs a script in the manager and gives the value of the variable
    // `result` it sets (empty when it sets none).
    std::string tcl(const std::string& script) {
        ZY_MOM_execute_command(mom_, "unset -nocomplain result");
        EXPECT_EQ(0, ZY_MOM_execute_command(mom_, script.c_str())) << script;
        const char* text = nullptr;
        EXPECT_EQ(0, ZY_MOM_ask_string(mom_, "result", &text));
        return text ? text : "";
    }

    tag_t setup_ = 0;
    TRX::MOM_TCL* mom_ = nullptr;
};
