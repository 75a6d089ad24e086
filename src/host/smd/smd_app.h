// The older sheet-metal application's module start and exit: the process
// navigator's (SMDPIP_*) and the standards interpreter's.  Each may be
// failed by tests under its own name.
#pragma once

void SMDPIP_init_module();
void SMDPIP_exit_module();
// Whether the navigator module is started (for tests).
bool SMDPIP_is_started();
// Makes the standards interpreter of the session ready (one per session;
// smd_std.cpp) and gives its handle.
int SMDUTL_ask_smd_stds_interp();

// --- Hole and slot representations -------------------------------------------------
#include "host/feat/feat.h"
// Puts a hole (or slot) feature into its sheet-metal representation (mode
// 1: it cuts along the normal of its placement face, so a flat pattern
// shows it as the sheet's hole) or back into its ordinary one (0), through
// `master` (the feature itself, or the master of an instance).  `changed`
// tells whether the representation changed; the next update builds it.
// 0, or SMD_ERR_not_a for a feature of another kind.
int HOLE_edit_hole_type(FEAT_record* frec, FEAT_record* master, void* reserved, int option, int mode, bool* changed);
int SLOT_edit_slot_type(FEAT_record* frec, FEAT_record* instance, void* reserved, int option, int mode, bool* changed);
// The representation of a hole or slot (1 sheet metal, 0 ordinary).
int SMD_ask_representation(const FEAT_record* frec);
