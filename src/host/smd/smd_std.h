// The older sheet-metal application's standards (SMDUTL_*): one Tcl
// interpreter per session (host/tcl) into which standards scripts are
// loaded, queries answered by the script's procedures, and formable
// features checked by its check_feature.  The result records are those of
// the public header zy_smd.h (host blocks, released by the free calls).
// See docs/host/smd.md, "Standards".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "zy_smd.h"

// Evaluates the standards file in the session's interpreter: 0, or
// ZY_SMD_ERR_STD_SCRIPT with nothing kept of a script that failed midway
// beyond what it defined before.
int SMDUTL_source_standards(const std::string& path);
// The query split into words at blanks and answered by its procedure.
int SMDUTL_ask_standards(const std::string& query, SMDUTL_results_p_t* results);
int SMDUTL_chk_feature_stds(const std::vector<FEAT_record*>& features, SMDUTL_chk_std_results_p_t* results);
int SMDUTL_chk_entire_part_stds(tag_t part, SMDUTL_chk_std_results_p_t* results);
void SMDUTL_free_std_results(SMDUTL_results_p_t results);
void SMDUTL_free_std_chk_results(SMDUTL_chk_std_results_p_t results);
