// Pieces every finite-element export stands on: the work-part check and the
// registration of the simulation code table.  The codes are the host's
// (SF_ERR_* in host/sf/sf.h and host/sf/scenario.h).
#pragma once
#include "host/part/part.h"
#include "host/sf/scenario.h"
#include "host/sf/sf.h"
#include "zy_frame.h"

#include <initializer_list>

// 0 when the work part is a CAE part, else 1765054 (the earliest level:
// 1765054 when no master finite-element model exists).  No trace hooks, no
// initialisation check.
int ZY_SF__is_work_part_scenario();
// The checked conversion of a finite-element tag to its host object, one
// template for every class the simulation families convert (instantiated
// in zy_sf_conversions.cpp for exactly those): NULL_TAG gives null without
// asking the host; a tag that names no live object raises the host's
// deleted-tag failure, an object of another class (not derived from
// `Class`) its bad-object failure.  Objects of derived classes convert.
// All levels take the same road (the class test is never skipped: a
// wrong object is never handed on).
namespace TRX {
class CAEGEOM_face;
class SFEM_dursol;
namespace CaeSim {
class Solution;
class SolutionStep;
class MetaSolution;
namespace Durability {
class LoadPattern;
}  // namespace Durability
}  // namespace CaeSim
namespace CaeFem {
namespace Lang {
class SolutionDesc;
class StepDesc;
class LbcDesc;
class SolverDesc;
}  // namespace Lang
}  // namespace CaeFem
}  // namespace TRX
template <class Class>
Class* ZY_SF__checked_object_of_tag(tag_t tag);
template <class Class>
Class* ZY_SF__ask_object_of_tag(tag_t tag) {
    return tag == NULL_TAG ? nullptr : ZY_SF__checked_object_of_tag<Class>(tag);
}
extern template TRX::CaeFem::Lang::SolutionDesc* ZY_SF__checked_object_of_tag(tag_t);
extern template TRX::CaeFem::Lang::LbcDesc* ZY_SF__checked_object_of_tag(tag_t);
extern template TRX::CaeFem::Lang::SolverDesc* ZY_SF__checked_object_of_tag(tag_t);
extern template TRX::CaeFem::Lang::StepDesc* ZY_SF__checked_object_of_tag(tag_t);
extern template TRX::CaeSim::Solution* ZY_SF__checked_object_of_tag(tag_t);
extern template TRX::CAEGEOM_face* ZY_SF__checked_object_of_tag(tag_t);
extern template TRX::CaeSim::MetaSolution* ZY_SF__checked_object_of_tag(tag_t);
extern template TRX::CaeSim::Durability::LoadPattern* ZY_SF__checked_object_of_tag(tag_t);
extern template TRX::CaeSim::SolutionStep* ZY_SF__checked_object_of_tag(tag_t);
extern template TRX::SFEM_dursol* ZY_SF__checked_object_of_tag(tag_t);

// Puts `new_face` in place of `old_face` in the other mesh mating
// conditions of the work part's FEM part that are not coincident (after a
// subdivision split the old face): see zy_sf_am.cpp.
void ZY_SF__replace_mating_face(tag_t old_face, tag_t new_face, bool check_overlap);

// Registers the 1765000 table (none at the previous level: the host
// decodes that range there).
void ZY_SF__register_error_table();

namespace zy {
namespace sf {

// The measured-data import (host/sfsol/adapt.h, SFOM_import_cmm) with the
// option and six strings; both later levels' exports call it.
int cmm_import(int option, const char* const strings[6]);

// The simulation-part check of the common road: 0 when the work part is a
// simulation part, else 1 (a plain failure value, no code of the table).
int simulation_part_check();
// The input-part check of mesh creation: every object of the sets, set by
// set in the order given, must lie in a FEM part; the first that does not
// gives 1765139 ("Input object is not from fem part"), else 0.  A set is
// a count and an array (a count below 1 is an empty set).
struct ObjectSet {
    int count;
    const tag_t* objects;
};
int check_input_parts(std::initializer_list<ObjectSet> sets);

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
