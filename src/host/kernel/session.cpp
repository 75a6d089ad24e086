// The kernel session: the engine's version and the journal's hook (session.h).
#include "host/kernel/session.h"

#include <Standard_Version.hxx>

namespace KN {
void set_journal_sink(JournalSink sink) { journal_sink = sink; }

int ask_engine_version() {
    return OCC_VERSION_MAJOR * 10000 + OCC_VERSION_MINOR * 100 + OCC_VERSION_MAINTENANCE;
}
}  // namespace KN
