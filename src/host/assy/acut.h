// The host's assembly-cut service: features of an assembly part that
// subtract tool bodies from target bodies of its components.
//
// A cut is a feature of the registered kind ASSEMBLY_CUT in the history of
// the assembly part (its owner).  It keeps its targets and tools as
// references of the assembly (ASSY_occ_ref: the instance path of the
// component and the persistent id of the prototype body), so it names the
// same occurrences after save and open.  It changes no part: the target
// occurrences get a solid of their own in assembly coordinates (each
// placed target less every placed tool, KN::subtract_all), which
// ASSY_ask_occurrence_solid answers for them; the prototype body in the
// component's own part stays as it was.  Cuts of one target apply in
// history order, each on the result of the one before.
#pragma once
#include <vector>

#include "host/assy/assy.h"
#include "host/kernel/bodies.h"

constexpr int ACUT_ERR_no_targets = 690001;       // the target list is empty
constexpr int ACUT_ERR_target_is_tool = 690002;   // a body is both a target and a tool
constexpr int ACUT_ERR_not_in_assembly = 690003;  // a body is not a body occurrence of the owner's assembly
constexpr int ACUT_ERR_not_a_cut = 690004;        // the feature is not an assembly cut
constexpr int ACUT_ERR_bad_owner = 690005;        // the owner is not a loaded part
constexpr int ACUT_ERR_cut_failed = 690006;       // the kernel could not cut a target
constexpr int ACUT_ERR_first = 690000;
constexpr int ACUT_ERR_last = 690035;

namespace TRX {
class FEATURE_RECORD;
}

// Creates a cut in the history of `owner` (0: the work part) and builds it;
// 0 and the record, or a code with nothing made.  The bodies are body
// occurrences of the owner's tree.
int ACUT_create(tag_t owner, bool option, int n_targets, const tag_t* targets, int n_tools, const tag_t* tools,
                TRX::FEATURE_RECORD** record);
// Gives a cut new targets, tools and option and builds it; 0, or a code
// with the cut as it was.
int ACUT_recreate(TRX::FEATURE_RECORD* record, int n_targets, const tag_t* targets, int n_tools,
                  const tag_t* tools, bool option);
// The targets and tools as they are now (the occurrences they name; 0 for
// one that is gone), in host allocations.  Raises ACUT_ERR_not_a_cut.
void ACUT_ask_bodies_of_acut_frec(tag_t feature, int* n_targets, tag_t** targets, int* n_tools, tag_t** tools);
bool ACUT_is_acut_frec(const TRX::FEATURE_RECORD* record);
bool ACUT_is_acut_error(int code);

// True when an active, built cut of the occurrence's tree targets it: its
// faces and edges are then objects of its own (TOPO_ask_body of the
// occurrence), those of its cut shape in the component's coordinates.
bool ACUT_is_cut(tag_t body_occ);
// The solid a body occurrence has of its own from the cuts of its tree's
// root part; false when no cut applies (or one cannot be computed now).
bool ACUT__own_solid(tag_t body_occ, KN::Body* out);
// The placed tools of each active, built cut of the occurrence's tree that
// targets it, in history order (none: empty); raises when a tool cannot be
// placed now.  The own solid is the placed prototype less each list in turn.
std::vector<std::vector<KN::Body>> ACUT__cuts_of(tag_t body_occ);
// The prototype's kernel body of a body occurrence moved to where its
// component sits (a copy in assembly coordinates, cached); raises for an
// occurrence without a built body.
KN::Body ACUT__placed_prototype(tag_t body_occ);
// Process-wide state back to load (the cache of cut results).
void ACUT__reset();
