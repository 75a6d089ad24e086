// Pieces every finite-element export stands on: the work-part check, the
// registration of the simulation code table, and the finite-element bracket.
#pragma once
#include "host/part/part.h"
#include "host/sf/sf.h"

// 0 when the work part is a CAE part, else 1765054 (the earliest level:
// 1765054 when no master finite-element model exists).  No trace hooks, no
// initialisation check.
int ZY_SF__is_work_part_scenario();
// Registers the 1765000 table once; 0, or a caught exception's code.
int ZY_SF__register_error_table();

namespace zy {
namespace sf {

constexpr int kNotScenarioPart = 1765054;
constexpr int kInvalidInput = 1765011;
constexpr int kInvalidPartTag = 1765056;

// The finite-element bracket: records the work part, switches the
// environment to the FEM part (or the idealized part) of the current
// simulation, and puts the recorded work part back exactly once on every way
// out, a thrown exception included.  Made after the initialisation check.
class FemBracket {
public:
    enum Target { Fem, Idealized };
    explicit FemBracket(Target target = Fem) : work_(CONTEXT_ask_work_part()) {
        if (target == Fem)
            SFOM_set_to_fem();
        else
            SFOM_set_to_ideal();
    }
    ~FemBracket() { SFOM_env_cleanup(work_); }
    FemBracket(const FemBracket&) = delete;
    FemBracket& operator=(const FemBracket&) = delete;

private:
    tag_t work_;
};

}  // namespace sf
}  // namespace zy
