// Internal entry points between the interface's own modules.
#pragma once

// The module-initialisation list; runs once per process.
void ZY__init_modules();
// Writes the retiring-function report and empties its table.
void ZY_UTIL__report_retiring_calls();
