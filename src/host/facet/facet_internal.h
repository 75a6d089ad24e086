// Inside the facet service: what its making and its storing share.
#pragma once
#include <memory>

#include "host/facet/facet.h"

// Fills the data derived from the slots (faces' facets, counts, box and
// lookup tolerance) for `face_count` faces; the neighbours wait for
// FACET_ask_neighbours.
void FACET_derive(FACET_model_data& d, int face_count);
// The data with its neighbours, convexity and vertex-to-facet lists.
const FACET_model_data& FACET_ask_neighbours(const FACET_model_data& d);
// Sets the hidden flag of the edges between facets whose normals turn less
// than `angle` (< 0: none hidden); the data must be derived.
void FACET_apply_smooth_angle(FACET_model_data& d, double angle);
// A copy of the stored part of the data (not derived).
std::shared_ptr<FACET_model_data> FACET_copy_data(const FACET_model_data& d);
