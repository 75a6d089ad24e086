// The testing surface of what services keep per object outside the store
// (host/om/om_gone.h): whether it went with its objects.
#pragma once

// 1 when the topology service keeps what it derived of a body (its kernel
// topology, names, face and edge objects), else 0; for body 0, the number
// of bodies it keeps that of.
int HOST_TEST_topology_cached(unsigned body);
// The views whose drafting curves the drafting service keeps.
int HOST_TEST_drafting_views_kept();
// The solids the assembly service keeps for body occurrences: those of
// assembly cuts (placed, cut and own) and those of deformed components.
int HOST_TEST_assembly_cut_solids_kept();
int HOST_TEST_deformed_solids_kept();
