// The legacy sketcher's settings (legacy_sketch.h).
#include "host/legacy/legacy_sketch.h"

#include "host/reset.h"

namespace {
LEGACY_SKETCH_prefs_s legacy_sketch_prefs;

void legacy_sketch_reset() { legacy_sketch_prefs = LEGACY_SKETCH_prefs_s(); }
const HOST_reset_registration legacy_sketch_registration{
    {"legacy sketch settings", HOST_RESET_service, nullptr, legacy_sketch_reset}};
}  // namespace

const LEGACY_SKETCH_prefs_s& LEGACY_SKETCH_ask_prefs() { return legacy_sketch_prefs; }
void LEGACY_SKETCH_set_prefs(const LEGACY_SKETCH_prefs_s& prefs) { legacy_sketch_prefs = prefs; }
