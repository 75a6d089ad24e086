// Feature sets: objects of the work part (class "FTR_DEF_set") that
// recognise machining features of the kinds they were made for.
//
// The factory makes a set from a name, a list of the recogniser's kind
// names separated by commas ("HOLE,STEP_HOLE"; blanks around a name are
// ignored, case is not) and an owner (any live object of the work part,
// the part itself included).  A set lives until it is deleted, or until
// its owner is deleted: the set goes with it.
//
// Recognition takes body or face tags of the work part: a body gives
// every feature of the set's kinds the recogniser finds on it, a face the
// features of its body that use that face.  Each feature found becomes a
// recognised machining feature (host/fbm/ncfeat.h) and a member of the
// set; a feature whose faces a live member already has is not made again.
// The set's recognition hands the new features' tags (a host block of the
// persistent allocator, the caller's) and a temporary block of its own
// that the caller releases with SM_free.
//
// The dump lists the set and its live members to the listing window:
//   Feature set <name> (tag <t>)
//     kinds: HOLE,STEP_HOLE
//     owner: <tag>
//     features: <n>
//     <tag> <type> [<name>] faces <k> [DIAMETER <d>] [DEPTH <d>]
//
// Deleting a set leaves its machining features in the part.  Sets, their
// kinds, owner and members are saved with the part; their changes are
// undone like any object's.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

namespace TRX {

class FTR_DEF_set : public OM::Object {
    TRX_OM_CLASS(FTR_DEF_set, OM::Object)
public:
    FTR_DEF_set();
    FTR_DEF_set(const FTR_DEF_set& other);
    FTR_DEF_set& operator=(const FTR_DEF_set&) = default;
    ~FTR_DEF_set() override;

    std::string set_name;
    std::vector<std::string> kinds;  // the recogniser's kind names, upper case
    tag_t owner = 0;
    std::vector<tag_t> members;

    // Recognises features from `count` body or face tags (see above).
    // Writes the number made, their tags (null for none) and the temporary
    // block.  Raises 1345000 for a bad count or input, 1345006 for a tag
    // that names no object of the work part, 1345007 for one that is not
    // a body or face.
    void Recognize(const tag_t* input, int count, void** temporary, int* made, tag_t** tags);
    // Lists the set to the listing window.
    void Dump() const;
    // Its live members.
    std::vector<tag_t> LiveMembers() const;
};

class FTR_DEF_setFactory {
public:
    // A new set of the work part.  Raises 641050 without a work part,
    // 1345000 for an empty name, no kind, or an unknown kind name, and for
    // an owner that is not a live object of the work part.
    static FTR_DEF_set* object(const char* name, const char* kinds, OM::Object* owner);
};

}  // namespace TRX

// The host's feature-set module start.
void FTR_DEF_init_module();

// --- Test controls -------------------------------------------------------------
// How many times the module start has run (since the host's last reset).
int FTR_DEF_TEST_module_starts();
// Live set objects, undo copies included (for leak checks).
int FTR_DEF_TEST_live_sets();
