// Lookups of a body's face objects by name (topo.h gives the objects).
#pragma once
#include <string>

#include "host/om/om.h"

// The first of the faces TOPO_ask_feature_faces gives for `feature` named
// `name` (0 for none), found by name in each body rather than by a walk of
// its faces.
tag_t TOPO_ask_feature_face_of_name(tag_t feature, const std::string& name);
