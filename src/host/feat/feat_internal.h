// What the feature service's own files share (records, the update, the
// store); nothing outside src/host/feat/ includes it.
#pragma once
#include <vector>

#include "host/feat/feat.h"

TRX::FeatureHistory* FEAT__history_of(tag_t part);
TRX::FeatureHistory& FEAT__ensure_history(tag_t part);
// Marks the part's history changed, for the next update.
void FEAT__note_changed(tag_t part);
TRX::SolidBody* FEAT__body_of(tag_t tag);
// The current values of a feature's sizes.
std::vector<double> FEAT__size_values(const FEAT_record& f);
// A size of a feature: an assignment makes (or names) the expression of
// that name, which the feature then uses; any other text becomes a system
// expression owned by the feature.
tag_t FEAT__size_expression(tag_t part, tag_t feature, const TRX::UString& text);
// The options a feature's operations run with: its own tolerance.
KN::Options FEAT__options_of(const FEAT_record& f);

// The update (feat_update.cpp).
// Replays the part's history (from what changed) and gives every body its
// new solid.
void FEAT__replay(tag_t part);
// True when the part's history changed or an active feature's sizes differ
// from those it was built with.
bool FEAT__out_of_date(tag_t part);
// Solves a feature of a curve kind when what it is solved from changed:
// built, or failed with the code (raised instead when `raise`).
void FEAT__solve_curve(TRX::FEATURE_RECORD& f, bool raise);
// While the update solves a curve or assembly kind at its place: the
// body's kernel body as built there; null otherwise, or for a body not
// built there.
const KN::Body* FEAT__solving_body(tag_t body);
// Applies a feature just made to its target as it stands now.
void FEAT__apply_new(FEAT_record& f);
// Forgets the process-wide indexes (the feature index, kernel bodies).
void FEAT__forget_indexes();
// Forgets what the feature service keeps in memory for a part that closes
// (its index, the update's kept run bases, solves and stored state).
void FEAT__forget_part(tag_t part);
void FEAT__forget_part_index(tag_t part);

// The update's state stored with the part (feat_update.cpp; see
// docs/host/feat.md, "Results across a reopen"): the bytes the history
// payload holds (empty: none), and the reading of them as the part is
// resolved (kept only while they can be used; never fails the open).
std::string FEAT__stored_walk_state(tag_t part);
namespace PART_STORE {
class PidMap;
}
void FEAT__read_walk_state(tag_t part, const std::string& bytes, const PART_STORE::PidMap& pids);
// What a feature stores, as its payload's bytes (references by persistent id).
std::string FEAT__stored_bytes(const FEAT_record& f);

// True when a boolean of bodies combines its target with this input: a
// tool body it consumes, or one it keeps (a retained copy of the tool).
inline bool FEAT__is_boolean_tool(const TRX::FeatureInput& in) {
    return in.kind == TRX::feature_input_tool_body || in.kind == TRX::feature_input_kept_body;
}
