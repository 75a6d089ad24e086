// Pieces every finite-element export stands on: the work-part check and the
// registration of the simulation code table.  The codes are the host's
// (SF_ERR_* in host/sf/sf.h and host/sf/scenario.h).
#pragma once
#include "host/part/part.h"
#include "host/sf/scenario.h"
#include "host/sf/sf.h"

// 0 when the work part is a CAE part, else 1765054 (the earliest level:
// 1765054 when no master finite-element model exists).  No trace hooks, no
// initialisation check.
int ZY_SF__is_work_part_scenario();
// Registers the 1765000 table (none at the previous level: the host
// decodes that range there).
void ZY_SF__register_error_table();

namespace zy {
namespace sf {

// The finite-element bracket: records the work part, switches the host's
// finite-element environment to the FEM part (or the idealized part), and
// restores the recorded work part exactly once on every way out: at
// Restore(), or when the scope ends (an early return, a caught exception).
class FemEnvironment {
public:
    enum Target { fem, ideal };
    explicit FemEnvironment(Target target = fem) : work_part_(CONTEXT_ask_work_part()) {
        try {
            if (target == ideal)
                SFOM_set_to_ideal();
            else
                SFOM_set_to_fem();
        } catch (...) {
            Restore();
            throw;
        }
    }
    ~FemEnvironment() {
        try {
            Restore();
        } catch (...) {
            // Putting the work part back cannot fail for a loaded part; a
            // failure here has nothing left to report to.
        }
    }
    FemEnvironment(const FemEnvironment&) = delete;
    FemEnvironment& operator=(const FemEnvironment&) = delete;
    void Restore() {
        if (restored_) return;
        restored_ = true;
        SFOM_env_cleanup(work_part_);
    }
    tag_t work_part() const { return work_part_; }

private:
    tag_t work_part_;
    bool restored_ = false;
};

}  // namespace sf
}  // namespace zy
