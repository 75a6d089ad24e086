// What other services that read the model during the update ask of the
// feature replay, beside FEAT_ask_building_state (feat_kinds.h): when a
// value read from the history's states may be kept.
#pragma once
#include <cstdint>

// A number that changes as the update starts or ends a read of the states
// at a point of the history (a feature's build or its solve at its place):
// while it and OM_ask_change_count stay the same, what is read from those
// states and from the stored objects stays the same.
uint64_t FEAT_ask_reading_serial();

