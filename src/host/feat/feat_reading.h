// What other services that read the model during the update ask of the
// feature replay, beside FEAT_ask_building_state (feat_kinds.h): when a
// value read from the history's states may be kept, and which curve kinds
// need not be asked again after their solve.
#pragma once
#include <cstdint>
#include <string>

// A number that changes as the update starts or ends a read of the states
// at a point of the history (a feature's build or its solve at its place):
// while it and OM_ask_change_count stay the same, what is read from those
// states and from the stored objects stays the same.
uint64_t FEAT_ask_reading_serial();

// Marks the curve kind `type` as one whose solve changes nothing its
// fingerprint reads (it writes the feature's own outputs alone): the
// update keeps the fingerprint it solved from instead of asking again.
void FEAT_set_solve_keeps_fingerprint(const std::string& type);
