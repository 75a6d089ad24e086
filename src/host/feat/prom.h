// The host's promotion service: a body of a component promoted into an
// assembly part, where features of the assembly model on it without
// changing the component.
//
// A promotion is a feature of the registered kind PROMOTION in the history
// of the assembly part.  Its input is the base, a body occurrence of the
// part's tree, kept as an ASSY_occ_ref (the instance path of persistent ids
// and the prototype body's persistent id), so it names the same occurrence
// after save and open.  Its output, the promoted body, is a body of its own
// (sign 0): the occurrence's solid where the component sits, as
// ASSY_ask_occurrence_solid gives it (a cut component promotes cut).  Each
// face, edge and vertex of the promoted body is named "<prefix>:<its base's
// name>" through the history of the placement (and of the cuts), so the
// promoted object of a base object and the base object of a promoted one
// are name look-ups.  The feature's fingerprint is the base's kernel id and
// placement (and its cuts): a changed base rebuilds the promotion, and the
// features on it, in the same update.  A promoted body may itself be the
// base of a promotion in a higher assembly (a nested promotion).
#pragma once
#include <vector>

#include "host/om/om.h"

namespace TRX {
class FEATURE_RECORD;
}

// Host codes of the promotion service; the host holds their texts.
constexpr int PROM_ERR_not_body_occ = 1750001;   // the object is no body occurrence of the part's tree
constexpr int PROM_ERR_not_promotion = 1750002;  // the object is no promotion feature
constexpr int PROM_ERR_base_gone = 1750003;      // the base of the promotion is gone or has no solid
constexpr int PROM_ERR_bad_part = 1750004;       // the part for the promotion is no loaded part
constexpr int PROM_ERR_first = 1750000;
constexpr int PROM_ERR_last = 1750099;

// Makes a promotion of `object` (a body occurrence of `part`'s tree) in
// `part` and builds it; `promoted` the promoted body and `error` 0, or the
// code with nothing made (the caller's mark takes back a partial build).
void PROM_create_promotion(tag_t object, tag_t part, tag_t* promoted, int* error);
// The promotion feature of a promoted body, face or edge; null otherwise.
TRX::FEATURE_RECORD* PROM_ask_frec_of_object(tag_t object);
// True for a feature of the promotion kind.
bool PROM_is_prom_feature_frec(const TRX::FEATURE_RECORD* record);
// This host makes no flexible promotions: false.
bool PROM_is_flex_frec(const TRX::FEATURE_RECORD* record);
// The promoted body a promotion feature builds (0 when none).
tag_t PROM_ask_body_of_frec(const TRX::FEATURE_RECORD* record);
// The object of the promoted body `promoted` that stands for `base` (the
// base body, or a face or edge of it, as an occurrence or as the prototype's
// own object); 0 when it has none now.
tag_t PROM_find_prom_of_base(tag_t base, tag_t promoted);
// The base object (an occurrence in the assembly) of a promoted body, face
// or edge; 0 when it has none (a face a later feature made).
tag_t PROM_find_base_of_prom(tag_t promoted);
// The instances from the promotion's part down to the base's part; the full
// path goes on through the promotions the base came from.  Empty for an
// object that is not promoted.
std::vector<tag_t> PROM_ask_prom_path_of_object(tag_t object);
std::vector<tag_t> PROM_ask_full_prom_path_of_obj(tag_t object);
