// The host's debug printer: indented trace lines through the host log,
// for routines that trace themselves under a debug token.
#pragma once

// The current indentation of trace lines; routines raise it on entry and
// set it back on return.
extern int DEBUG_indentation;
// 1 when tracing of the routine is wanted (the host's routine filter; this
// host has none and answers 1).
int DEBUG_routine(const char* file, const char* routine);
// "<indent>Entering <routine>", "<indent>Returning from <routine>", a message
// line, and "<indent>Note:" (the message follows on its own line).  Each
// returns the text written, without its newline.
const char* RDEBUG_print_enter(int indentation, const char* routine);
const char* RDEBUG_print_returning(int indentation, const char* routine);
const char* RDEBUG_print_message(const char* format, ...) __attribute__((format(printf, 1, 2)));
const char* RDEBUG_print_note(int indentation);
