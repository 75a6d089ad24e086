// The host log: where ERROR_note, ERROR_lprintf and the host's own notes go.
// By default the log is standard error, or the file named by ZYHOST_LOG;
// tests capture it through the testing surface.
#pragma once
#include <string>

void HOST_log_write(const std::string& text);
void HOST_log_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The log's file name ("/dev/stderr" when the log goes to standard error).
std::string HOST_log_file_name();
