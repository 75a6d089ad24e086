// The knowledge-language pipeline server.  This host has no such server: a
// call is recorded, no listener is opened, no process started, nothing
// written to the slot or the result, and KBL_ERR_no_server returned.
#pragma once
#include <vector>

constexpr int KBL_ERR_no_server = 3270090;  // "This host has no knowledge-language server"

// The two numbers the interface keeps (first, second), the form (0 the
// program's own pipeline, 1 a server) and the slot the host may use.
int KBL_run_corba_server(int p1, int p2, int p3, int second, int form, int* slot, int first, int* result);

// Test surface: the calls since the host's last reset, each its eight
// arguments in order (the slot and result as the addresses' values, 0 for a
// null address).
std::vector<std::vector<long>> HOST_TEST_kbl_server_calls();
