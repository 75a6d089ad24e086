// Post views: numbered (from 1, never reused while the module lives),
// named views of a solution's results, each with the result model it
// shows (opened from the solution's result file).  Module state with the
// post-processor's models (ended with the module and reset with the host):
// the active graphics view, the selected post views, the layout, overlay
// mode with the overlaid post views, the selected one among them, the
// overlay-only-work setting, and each post view's legend (a Legend object
// of the work part, host/post/legend.h) and marker.  See
// docs/host/post.md, "Post views".
#pragma once
#include <vector>

#include "host/om/om.h"

constexpr int SFPP_ERR_no_post_view = 1540416;

// A solution's result file: its "Imported Results File" property when
// that holds a name, else "<simulation part's file without .prt>_<solution
// name>.zyrs" beside the simulation part.  A new host string in *name (the
// caller frees it); 0, or a code.
int SFMOD__ask_result_filename(tag_t solution, char** name);
// Whether the solution's result file opens as results.
bool SFMOD__scen_results_exist(int reserved, tag_t solution);

// Opens the solution's results as a new model and shows them in a new post
// view "Post View <n>" in the active graphics view: 0, or the code of the
// result file (nothing made).  `second` is not used.
int SFPP_add_post_view(tag_t solution, tag_t second, int* number);
int SFPP_om_get_num_post_views();
// The number of the post view at an index (creation order); -1 outside.
int SFPP_om_get_post_view_id(int index);
// Null for an unknown number (the string is the module's).
const char* SFPP_get_post_view_name(int number);
// -1 for an unknown number.
int SFPP_get_model_id_for_post_view(int number);
// The first post view of a model, -1 for none; the graphics view a post
// view is shown in, -1 for none.
int SFPP_get_post_view_id_for_model(int model);
int SFPP_get_view_id_for_post_view(int number);
// Each answers 0 or SFPP_ERR_no_post_view (SFPPR_ERR_bad_argument for a
// null name or a layout outside 1 to 6).
int SFPP_load_post_view(int number);   // shows it in the active view
int SFPP_clone_post_view(int number, int* clone);  // same results, a model of its own
int SFPP_set_post_view_name(int number, const char* name);
int SFPP_delete_post_view(int number);  // closes its model, drops its legend
int SFPPD_set_active_view_id(int view);
int SFPPD_ask_active_view_id();
int SFPP_add_to_selected_views(int number);
int SFPP_delete_from_selected_views(int number);
std::vector<int> SFPP_ask_selected_views();
int SFPPD_create_post_layout(int layout);
int SFPPD_ask_post_layout();

// Overlays.
bool SFPP_get_overlay_status(int number);
void SFPP_set_overlay_mode();
void SFPP_remove_overlay_mode();
bool SFPP_ask_overlay_mode();
int SFPP_overlay_post_view(int number);
int SFPP_remove_overlaid_post_view(int number);
// A new host block of the overlaid post views' numbers in overlay order
// (null when none).
void SFPP_get_overlaid_post_views(int* count, int** numbers);
bool SFPP_ask_overlay_selected_status(int number);
void SFPP_set_overlay_selected_status(int number, bool selected);
// Remembers the post view's display as its defaults (counted).
void SFPP_save_post_defaults(int number);
int SFPP_TEST_saved_defaults(int number);
void SFPP_set_overlay_only_work(int only_work);
int SFPP_ask_overlay_only_work();
// Legends and markers of the post views of a model: a Legend of the work
// part (none without one) over the model's selected result.
void SFPPD_create_legend_and_marker(int model, int reserved);
void SFPPD_delete_legend_and_marker(int model);
tag_t SFPP_ask_post_view_legend(int number);  // 0 none
bool SFPP_ask_post_view_marker(int number);
void SFPPD_set_view_name(int reserved);

// Ends every post view (the module's end).
void SFPP__forget_post_views();
