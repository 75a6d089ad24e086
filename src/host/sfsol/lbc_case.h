// The earliest level's finite-element services over the simulation: load
// and boundary-condition cases and groups ("lbc cases"), analysis
// languages and the ABAQUS step record.
//
// They work on one simulation (SFOM_LBC_simulation): the work part's when
// it is a simulation part; when the work part is a FEM part, the first
// loaded simulation part whose FEM part it is.  Cases and groups are that
// simulation's solutions and steps (sfsol.h): a case or group tag is a
// solution or a step; a member is a load or constraint (KzBc).  A new
// case is a step of the active solution.  A tag that is no solution or
// step raises the host's deleted-tag or bad-object failure.  Without a
// simulation the inquiries find nothing and the makers make nothing.
#pragma once
#include <vector>

#include "host/om/om.h"

namespace TRX {
namespace CaeSim {
class Simulation;
// A combined load case: a name and ordered pairs of a case (a solution or
// step of the same simulation part) and its scale factor.  Stored with
// the simulation part (pairs whose case is gone are left out on reading),
// undone with it.
class CombLoadCase : public OM::Object {
    TRX_OM_CLASS(CombLoadCase, OM::Object)
public:
    std::vector<tag_t> groups;
    std::vector<double> factors;
};
}  // namespace CaeSim
}  // namespace TRX

TRX::CaeSim::Simulation* SFOM_LBC_simulation();
// The FEM part of the earliest level's services: the work part when it is
// a FEM part, else the simulation's FEM part, else the first loaded FEM
// part (0: none).
tag_t SFOM_LBC_master_fem();

// Every solution followed by its steps (`kind` 0), or those of them whose
// own groups hold a load (1) or a constraint (2).  *cases is a host
// allocation (null for none).
void SFOM_locate_all_lbc_groups(int* count, tag_t** cases);
void SFOM_locate_all_load_groups(int* count, tag_t** groups);
void SFOM_locate_all_bc_groups(int* count, tag_t** groups);
// The case's loads, then its constraints (host allocation, null for none).
void SFOM_lbc_locate_members(tag_t lbc_case, int* count, tag_t** members);
// The case's name into a buffer of 134 bytes (at most 133 and the
// terminator).
void SFOM_ask_lbc_name(tag_t lbc_case, char* name);
// Suppresses (non-zero) or restores a group: stored with the part, undone
// with it; the deck leaves a suppressed group's own members out.
void SFOM_set_lbc_group_suppressed(tag_t group, int suppress);
// Puts each member into the case's group of its kind.  A member that is no
// load or constraint of the case's simulation raises 1765052 before any is
// put.
void SFOM_cp_lbc_to_case(tag_t lbc_case, int count, const tag_t* members);
// Takes the member out of the case's groups.
void SFOM_remove_from_lbc_case(tag_t member, tag_t lbc_case);
// The case that holds a load or constraint: the first step (solutions in
// order) that holds it, else the first solution; false (and *lbc_case 0)
// when none does.
bool SFOM_lbc_ask_lbc_case(tag_t object, tag_t* lbc_case);
// The case of a name: the active solution's steps, the active solution,
// every solution's steps, then the solutions; 0 when none.
void SFOM_locate_named_lbc_case(const char* name, tag_t* lbc_case);
// A new case: a step of the active solution, of its first step descriptor
// that takes `kind` (1 loads, 2 constraints): 0 (*lbc_case 0 when there is
// no active solution or no such descriptor), or the step maker's code for a
// refused name (SFOM_SOL_create_step, nothing made).
int SFOM_create_lbc_case(int kind, const char* name, tag_t* lbc_case);

// --- Analysis languages ---------------------------------------------------------
// Language names are at most 128 bytes (the schema's limit).
constexpr int SFOM_LANG_name_size = 129;
// The language of a full name (0 when no solver folder defines it), made in
// the work part.
tag_t SFOM_LANG_locate_anl_lang(const char* name);
// Blanks at either end of a language name taken off, in place.
void SFOM_LANG_convert_anl_lang_name(char* name);
// The registered languages' names: *count names (host allocation of
// pointers into the host's own texts), and a second host array (one
// language number per name) the caller frees with SM_free.  0.
int SFOM_LANG_ask_register(int* count, const char*** names, int** numbers);
// Reads the solver folders when they have not been read: 0.
int SFOM_LANG_load_languages();
// The languages as objects of the work part: their number; *languages (may
// be null) a host allocation.
void SFOM_LANG_ask_anl_langs(tag_t** languages, int* count);
// Makes the language of that name the current language of the master FEM
// part: 0, 1765069 for a name no folder has, 1765054 without a FEM part.
int SFOM_LANG_set_cur_anl_lang(const char* name);

// --- The ABAQUS step record -----------------------------------------------------
// The two integers are the step properties "Increments" (the largest number
// of increments) and "Nlgeom" (1: geometric nonlinearity) of the ABAQUS
// language's static step.
struct SFOM_step_data_s {
    char name[201];  // SFSIM_max_name and the terminator
    int increments;
    int nlgeom;
};
void SFOM_solver_init_step_data(SFOM_step_data_s* record);
// 0 when the active solution may take a step of that name; 4 when it has
// one; 1 without an active solution, 3 for a name of other characters or
// length (sfsol.h's step names).
int SFOM_solver_check_step_name(const char* name);
// A step of the record in the active solution (its first step descriptor
// that takes loads), with the two properties: its tag, 0 when none made.
tag_t SFOM_solver_create_step(const SFOM_step_data_s* record);

// --- Combined load cases (of the simulation part of SFOM_LBC_simulation, or
// of a given simulation part) ----------------------------------------------------
// A new case of that name: 0 without a simulation.
tag_t SFOM_CLC_create(const char* name);
// Appends a pair; raises 1765061 for a case that is no solution or step of
// the combined case's part.
void SFOM_CLC_add_pair(tag_t comb, tag_t group, double factor);
// The combined cases of a part (0: the simulation's), in creation order.
std::vector<tag_t> SFOM_CLC_list(tag_t part);
void SFOM_CLC_remove(tag_t comb);
