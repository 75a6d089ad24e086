// What the numbered link and deletion routines share: their retiring
// accounting (none at the earliest level) and the link check.
#pragma once
#include "host/motion/motion.h"
#include "host/motion/numbered.h"
#include "zy_level.h"
#include "zy_retiring_internal.h"

namespace zy::legacy_objects {

// The retiring accounting of zy6009, zy6035, zy6036 and zy6044: those
// routines are not retiring at the earliest level.
inline void retiring(const char* name) {
    if (!at_level(Level::Earliest)) note_retiring_call(name);
}

// An object of host type 87 (a link of the mechanism service).
inline bool is_link(const zy_tag_t* object) { return object && es0001_(object) == KMC_link_type; }

}  // namespace zy::legacy_objects
