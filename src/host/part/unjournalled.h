// The registry of the host's journal-free interfaces, which
// TRX::JAM::ClassInitializer::GetUnjournalledInterface hands out by name.
// Services other than the part layer add theirs here.
#pragma once

// Registers `iface` under `name` (a static string); a later registration
// under the same name replaces it.
void JAM_register_unjournalled_interface(const char* name, const void* iface);
// For tests: how often an interface was asked for by name since load (or
// the last reset).
int JAM_TEST_unjournalled_requests(const char* name);
