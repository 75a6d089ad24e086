// Hollow features (HOLLOW): a solid of the part turned into a wall of a
// default thickness, in one of three types:
//   1  faces removed (the first face set) and the wall open there;
//   2  the same, with a second set of faces opened as well (kept apart so
//      that each set reads back as given);
//   3  no face removed: the wall closes round a void inside the solid.
// Faces of a third set have walls of their own thickness.  The faces are
// typed inputs by persistent name (set after set), the thicknesses size
// expressions the feature owns (the default first, then one per face of
// the third set); the data is the record layout of feat_records.h (ints[0]
// the type, doubles[1] the tolerance), so the hollow inquiry reads it.  A
// modify kind: the update builds it again on its body as the history
// stands there (KN::hollow_variable).  See docs/host/feat.md, "Hollows".
#pragma once
#include <vector>

#include "host/feat/feat.h"
#include "host/text/ustring.h"

constexpr const char* HOLLOW_kind_type = "HOLLOW";
constexpr int HOLLOW_ERR_bad_thickness = 875013;  // a thickness that is no number above the tolerance
constexpr int HOLLOW_ERR_no_kernel_face = 875028; // a face to remove that is no face with a kernel face
constexpr int HOLLOW_ERR_no_body = 875032;        // no body to hollow (no target, a face without body)

// The part's boolean target (BREF_set_current_target) while it is a built
// body of the part, else its latest built body; 0 when it has none.
tag_t BREF_ask_current_target(tag_t part);

// One face set of a hollow: its faces and, for the third set, one
// thickness text per face.
struct HOLLOW_list_s {
    std::vector<tag_t> faces;
    std::vector<TRX::UString> thicknesses;
};
// 0 when the thickness text (an expression text) evaluates in the work
// part to a number above the tolerance, else HOLLOW_ERR_bad_thickness.
int HOLLOW_is_valid_thickness(double tolerance, const TRX::UString& thickness);
// A face set of `body`: each face a live face of that body (else
// HOLLOW_ERR_no_kernel_face for what is no face, FEAT_ERR_bad_input for a
// face of another body), each thickness valid.  0 and the list, or the code.
int HOLLOW_get_list(double tolerance, tag_t body, const std::vector<tag_t>& faces,
                    const std::vector<TRX::UString>& thicknesses, HOLLOW_list_s** list);
void HOLLOW_free_list(HOLLOW_list_s* list);
// True when `n` texts are given (none for n of 0 or less), each not null.
inline bool HOLLOW_texts_given(int n, char* const* texts) {
    if (n <= 0) return true;
    if (!texts) return false;
    for (int i = 0; i < n; ++i)
        if (!texts[i]) return false;
    return true;
}
// The three lists of a hollow being made or edited, freed on every way out
// (a list that fails frees those made before it).
struct HOLLOW_lists {
    HOLLOW_list_s* list[3] = {nullptr, nullptr, nullptr};
    HOLLOW_lists() = default;
    HOLLOW_lists(const HOLLOW_lists&) = delete;
    HOLLOW_lists& operator=(const HOLLOW_lists&) = delete;
    ~HOLLOW_lists() {
        for (HOLLOW_list_s* l : list) HOLLOW_free_list(l);
    }
};
// The hollow feature of `type` (1 to 3) on `body` with its default
// thickness and its sets (null for none), applied at once under a mark of
// its own: 0 and the feature's tag, or the code of a failure with nothing
// made.
int HOLLOW_create_frec(int type, double tolerance, const TRX::UString& thickness, tag_t body,
                       const HOLLOW_list_s* list1, const HOLLOW_list_s* list2, const HOLLOW_list_s* list3,
                       tag_t* feature);
// True for a hollow this host builds (its faces typed inputs).
bool HOLLOW_is_built_kind(const FEAT_record& f);
// Gives the hollow `f` a new type, tolerance, default thickness and sets
// (null for none), as HOLLOW_create_frec makes them; the sizes it had keep
// their expressions where a slot stays.  0 and the hollow logged for the
// next update, or the code of a refusal; what changed before a refusal
// stays for the caller's mark to take back.
int HOLLOW_edit_frec(int type, double tolerance, const TRX::UString& thickness, const HOLLOW_list_s* list1,
                     const HOLLOW_list_s* list2, const HOLLOW_list_s* list3, FEAT_record* f);
// The body of a face (0 for what is no face of a body).
tag_t BRN_FACE_ask_body(tag_t face);
