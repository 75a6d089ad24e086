// Pieces every finite-element export stands on: the work-part check and the
// registration of the simulation code table.  The codes are the host's
// (SF_ERR_* in host/sf/sf.h and host/sf/scenario.h).
#pragma once
#include "host/part/part.h"
#include "host/sf/scenario.h"
#include "host/sf/sf.h"
#include "zy_frame.h"

// 0 when the work part is a CAE part, else 1765054 (the earliest level:
// 1765054 when no master finite-element model exists).  No trace hooks, no
// initialisation check.
int ZY_SF__is_work_part_scenario();
// The typed checked conversions of finite-element tags: NULL_TAG gives
// null and raises nothing; a deleted tag or an object of another class
// raises the host's error (zy::object_of_tag).
namespace TRX {
class CAEGEOM_face;
namespace CaeSim {
class Solution;
class SolutionStep;
}  // namespace CaeSim
namespace CaeFem {
namespace Lang {
class SolutionDesc;
class StepDesc;
}  // namespace Lang
}  // namespace CaeFem
}  // namespace TRX
TRX::CAEGEOM_face* ZY_SF__ask_cae_face_of_tag(tag_t tag);
TRX::CaeSim::Solution* ZY_SF__ask_solution_of_tag(tag_t tag);
TRX::CaeSim::SolutionStep* ZY_SF__ask_step_of_tag(tag_t tag);
TRX::CaeFem::Lang::SolutionDesc* ZY_SF__ask_solution_desc_of_tag(tag_t tag);
TRX::CaeFem::Lang::StepDesc* ZY_SF__ask_step_desc_of_tag(tag_t tag);

// Registers the 1765000 table (none at the previous level: the host
// decodes that range there).
void ZY_SF__register_error_table();

namespace zy {
namespace sf {

// Where an object is required: the conversion's object, or the host's
// "Null tag is not allowed." (1765043) raised for NULL_TAG.
[[noreturn]] void raise_null_tag(const char* what);
template <class T>
T& required(T* (*convert)(tag_t), tag_t tag, const char* what) {
    T* o = convert(tag);
    if (!o) raise_null_tag(what);
    return *o;
}
template <class T>
T& required(tag_t tag) {
    T* o = ::zy::object_of_tag<T>(tag);
    if (!o) raise_null_tag(typeid(T).name());
    return *o;
}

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
