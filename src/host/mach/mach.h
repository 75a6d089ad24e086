// Machine and debug services: checking level, debug flags, program name.
#pragma once

// 1 or more enables traces and internal assertions.
extern int MACH__checking_level;
// 1 when the named debug flag is on.
int RDEBUG_ask_flag(const char* name, int dflt);
void RDEBUG_register_token(const char* name);
const char* MACH_ask_program_name();
void MACH_set_program_name(const char* name);
