// Internal entry points between the interface's own modules.
#pragma once

// The module-initialisation list; runs once per process.
void ZY__init_modules();
// Writes the retiring-function report and empties its table.
void ZY_UTIL__report_retiring_calls();
// ZY_terminate from an export that has `exports_below` frames of its own
// on the stack (ZY_terminate itself: 0).
int ZY__terminate_below(int exports_below);
