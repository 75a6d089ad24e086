// Threads waiting for the interface: the interface takes one thread at a
// time, and notes each time a thread starts to wait for the calls of
// another thread to end; tests read the count.
#pragma once

void MACH_note_thread_wait();
// The times a thread began to wait so far in the process (never reset).
long HOST_TEST_thread_waits();
