// The kernel session: the engine's version, and the kernel journal's hook.
//
// The journal's hook: while a sink is set, every operation that runs
// through the kernel's guarded entry (guarded.h) is handed to it once it
// has finished, with its name and the id of what it made.  The kernel only
// reports; where the lines go and how they are written is the sink's
// business (the kernel-interface layer's journal, ki/bridge.h).
#pragma once
#include <cstdint>

namespace KN {
// The sink: the operation's name and the id of the body, curve or surface
// it made (0 when it made none of these or failed; `failed` then says
// which).
using JournalSink = void (*)(const char* what, uint64_t made, bool failed);
// Sets the sink (null: none, the state at load).
void set_journal_sink(JournalSink sink);
// The sink now (read on every guarded operation, so one load and a test).
inline JournalSink journal_sink = nullptr;

// The engine's version: major x 10000 + minor x 100 + maintenance (70603
// for 7.6.3).
int ask_engine_version();
}  // namespace KN
