// Application views of the routing layer: XML files of the host's own
// schema (docs/host/route.md, "Application views") found by leaf name in
// the routing folders, loaded into a public record that the host owns until
// the view is unloaded, one of them current.  A view's script runs in the
// routing layer's safe Tcl interpreter (host/route_tcl/) when it loads.
#pragma once
#include <string>

#include "host/route/route.h"

struct ROUTE_application_view_s;
struct ZY_ROUTE_app_view_desc_s;
struct ZY_ROUTE_char_desc_s;

// Codes of application views, part files and the Tcl translator.
constexpr int ROUTE_ERR_no_data_file = 1525175;   // no view or part file of the name in the routing folders
constexpr int ROUTE_ERR_bad_view = 1525176;       // the file is not an application view this host reads
constexpr int ROUTE_ERR_view_size = 1525177;      // the view exceeds its limits
constexpr int ROUTE_ERR_script = 1525178;         // a script failed
constexpr int ROUTE_ERR_script_limit = 1525179;   // a script ran past its limits (commands, time, memory)
constexpr int ROUTE_ERR_command_taken = 1525180;  // a Tcl command of that name exists

// Limits of a view file.
constexpr long ROUTE_app_view_max_bytes = 1L << 20;
constexpr int ROUTE_app_view_max_list = 1000;      // characteristics in one list, entries of one bend table
constexpr int ROUTE_app_view_max_tables = 100;
constexpr size_t ROUTE_app_view_max_text = 1024;   // a description or other text value
constexpr size_t ROUTE_app_view_max_script = 64 * 1024;
// The longest name of a routing data file (a view, a part file, a library).
constexpr size_t ROUTE_data_name_max = 255;

// A name of a routing data file: 1525009 for NULL, empty, '/', "..", a
// control character, or more than ROUTE_data_name_max bytes.
void ROUTE__check_data_name(const char* name, const char* what);
// The whole text of a data file already found: `no_file` when it cannot be
// read, `too_big` when it is longer than `max_bytes`.
std::string ROUTE__read_data_file(const std::string& path, long max_bytes, int no_file, int too_big);

// The views in the routing folders: one host block (records, then their
// strings); NULL and 0 when none.
int ROUTE_load_app_view_list(int* count, ZY_ROUTE_app_view_desc_s** views);
int ROUTE_load_application_view(const char* name, ROUTE_application_view_s** view);
// 1525026 for a record that is no loaded view (the caller must not free
// it then); NULL does nothing.  The host's own data of the view goes; the
// record block stays for the caller to release.
int ROUTE_unload_application_view(ROUTE_application_view_s* view);
// The record of the current view; NULL for the built-in default.
ROUTE_application_view_s* ROUTE_ask_current_app_view_record();
int ROUTE_set_current_app_view(ROUTE_application_view_s* view);
// A loaded view's host data: 1525026 for a record that is none.
TRX::Routing::AppView& ROUTE__loaded_app_view(const ROUTE_application_view_s* view);
const char* ROUTE_ask_app_view_name(const ROUTE_application_view_s* view);
const char* ROUTE_ask_app_view_description(const ROUTE_application_view_s* view);
const char* ROUTE_ask_app_view_filename(const ROUTE_application_view_s* view);
int ROUTE_ask_app_view_curves(const ROUTE_application_view_s* view, int* curves);
int ROUTE_ask_app_view_corners(const ROUTE_application_view_s* view, int* corners);
int ROUTE_ask_app_view_ext_plib(const ROUTE_application_view_s* view, char** first, char** second);
int ROUTE_ask_app_view_def_stock(const ROUTE_application_view_s* view, char** first, char** second);
int ROUTE_ask_app_view_def_style(const ROUTE_application_view_s* view);
// New host arrays (NULL and 0 when empty).
int ROUTE_ask_app_view_req_charx(const ROUTE_application_view_s* view, int* count, ZY_ROUTE_char_desc_s** charx);
int ROUTE_ask_app_view_opt_charx(const ROUTE_application_view_s* view, int* count, ZY_ROUTE_char_desc_s** charx);
int ROUTE_ask_app_view_fab_required_charx(const ROUTE_application_view_s* view, int* count,
                                          ZY_ROUTE_char_desc_s** charx);
