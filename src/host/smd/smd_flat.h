// The older sheet-metal application's flat patterns (SMDFLAT_*): a formed
// body unfolded by the kernel (KN::unfold) from a planar face of one of its
// sides, each bend developed to its formable feature's bend allowance
// formula (else the layout's default), and drawn as curves of the work part
// in a group, the flat pattern's handle:
//   - contour lines: the outline (and the holes) of the flat side, one
//     curve per edge, titled "QV_SMD_FP_CONTOUR";
//   - bend lines: each developed bend's centre line, with bend-line data;
//   - bend tangent lines: the two lines where each bend meets its legs,
//     titled "QV_SMD_FP_BENDTAN";
//   - forming-block lines ("QV_SMD_FP_FORMBLK"): none, no feature of this
//     host has form blocks.
// Titles are attributes of type 3 (integer pairs).  Which kinds are drawn,
// the group's layer and where the flat lies come from the part's
// flat-pattern preferences.  The flat pattern's table (smd_table.h, type 5)
// records the source, the group, the layout and one record per curve with
// the persistent name of the formed face it came from: its parent.  The
// update's stage "flat patterns" rebuilds the work part's flat patterns
// whose body changed, in place: a curve keeps its tag while its parent and
// role stay.  See docs/host/smd.md, "Flat patterns".
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "host/om/om.h"

constexpr int SMD_ERR_no_group = 1125013;
constexpr int SMD_ERR_no_fp_table = 1125017;
constexpr int SMD_ERR_parents = 1125018;

constexpr const char* SMD_FP_FORMBLK = "QV_SMD_FP_FORMBLK";
constexpr const char* SMD_FP_CONTOUR = "QV_SMD_FP_CONTOUR";
constexpr const char* SMD_FP_BENDTAN = "QV_SMD_FP_BENDTAN";

// The layout of a flat pattern.  Face kinds: 0 the stationary face, 1 a
// planar face of its side, 2 a bend's inner face, 3 a bend's outer face.
struct MSFLAT_create_s {
    std::vector<std::pair<int, tag_t>> faces;
    std::vector<tag_t> add_curves;
    int location = 1;  // 1 where the stationary face lies, 0 beside the body
    std::string baf;
    int word_1 = 0, word_2 = 0;
    // From the preferences.
    bool bend_lines = true, tangent_lines = true, contour_lines = true, formblk_lines = true;
    int layer = 0;
};

// The part's default flat-pattern location (its preferences) and default
// bend allowance formula (1 when there is one).
int SMDUTL_ask_def_fp_location(tag_t part);
int SMDUTL_ask_def_baf(tag_t part, std::string* formula);

void SMDFLAT__initialize_layout(MSFLAT_create_s* layout);
void SMDFLAT__free_layout(MSFLAT_create_s* layout);
void SMDFLAT_load_layout_from_prefs(tag_t part, MSFLAT_create_s* layout);
// Fills the faces of the layout from a face of a formed body (the point of
// its parameter box at `uv` must lie on it).  0, or a code.
int SMDFLAT_fill_structure(tag_t face, const double uv[2], MSFLAT_create_s* layout);
// Makes the flat pattern of a body; 0 and the group, or a code.
int SMDFLAT_create_flat_pattern(tag_t body, const char* name, int option, MSFLAT_create_s* layout, tag_t* fp);
// The stored layout of a flat pattern (raises SMD_ERR_no_fp_table for a
// tag that is none).
int SMDFLAT_ask_structure(tag_t fp, MSFLAT_create_s* layout);
// Rebuilds the flat pattern of a table from the layout, in place.
int SMDFLAT_update_flat_pattern(tag_t table, tag_t* fp, int option, const MSFLAT_create_s& layout);
int SMDFLAT_delete_flat_pattern(tag_t fp);
// The table of a flat pattern (type 5), 0 for a tag that is none.
tag_t SMDFLAT_ask_fp_table(tag_t fp);
// forward: the curves made from a formed face or edge; else the formed
// faces a curve was made from.
int SMDFLAT_lookup_fp_table_entry(bool forward, tag_t table, tag_t object, std::vector<tag_t>* out);
void SMDFLAT_init_module();
void SMDFLAT_exit_module();
// Brings every flat pattern of the work part up to date (mode 1: those
// whose body changed).  Counts the rebuilds (SMDFLAT_ask_update_count).
int SMDFLAT_update_all(int mode);
int SMDFLAT_ask_update_count();

// Bend-line data, an extra of the line.
struct SMD_bend_line_data_s {
    std::string formula;
    double angle = 0, radius = 0, thickness = 0, neutral = 0, allowance = 0;
    int direction = 0;  // 1: the bend turns towards the stationary side's normal, -1 away
};
bool ES_has_bend_line_data(tag_t line);
// Raises SMD_ERR_no_entity for a line without data.
SMD_bend_line_data_s ES_read_bend_line_data(tag_t line);
// Whether the object carries a type-3 attribute of the title.
bool ES_read_att_by_title(tag_t object, const char* title);
