// Stock of the routing layer: the part library it is defined in, stock
// data made from an entry of it with a round cross section and an anchor,
// stock laid along segments and realised by a feature of kind ROUTE_STOCK
// (the kernel's sweep of the cross section along each run of segments),
// bend reports of its centre line, and the wires, harnesses and routes of
// electrical routing.  See docs/host/route.md, "Routing stock".
#pragma once
#include <string>
#include <vector>

#include "host/route/route.h"

struct ZY_ROUTE_bend_segment_info_s;
struct ZY_ROUTE_bend_report_xyz_s;
struct ZY_ROUTE_bend_report_ybc_s;
struct ZY_ROUTE_bend_report_mil98_s;

// Codes of the part library and stock (texts in the host's code table).
constexpr int ROUTE_ERR_no_library = 1525170;       // no part library file is configured or found
constexpr int ROUTE_ERR_bad_library = 1525171;      // the file is not a part library this host reads
constexpr int ROUTE_ERR_library_size = 1525172;     // the file or its entries exceed the limits
constexpr int ROUTE_ERR_no_stock_entry = 1525173;   // no stock entry holds the characteristics asked for
constexpr int ROUTE_ERR_bad_centre_line = 1525174;  // a centre line a bend report cannot describe
constexpr int ROUTE_ERR_unsound_stock = 1525181;   // the stock's sweep along its segments is no sound solid

// Titles of the characteristics of a stock entry that the layer reads.
constexpr const char* ROUTE_charx_part_name = "PART_NAME";
constexpr const char* ROUTE_charx_member_name = "MEMBER_NAME";
constexpr const char* ROUTE_charx_outer_diameter = "OUTER_DIAMETER";
constexpr const char* ROUTE_charx_wall = "WALL_THICKNESS";
constexpr const char* ROUTE_charx_material = "MATERIAL";
constexpr const char* ROUTE_charx_bend_radius = "BEND_RADIUS";

// Stock styles.
constexpr int ROUTE_style_centre_line = 0;
constexpr int ROUTE_style_solid = 1;
constexpr int ROUTE_style_tube = 2;

// Number of ports of a stock and of values ROUTE_align_stock reads.
constexpr int ROUTE_stock_ports = 2;
constexpr int ROUTE_stock_align_values = 1;

// The feature kind that realises stock.
constexpr const char* ROUTE_stock_feature_kind = "ROUTE_STOCK";

// --- The part library -----------------------------------------------------------------

// Limits of a library file.
constexpr long ROUTE_plib_max_bytes = 64L << 20;
constexpr int ROUTE_plib_max_entries = 100000;

struct ROUTE_plib_entry {
    std::string kind;  // "stock" or "part"
    TRX::Routing::CharxMap charx;
    std::string file;  // a part's file (a leaf name of the part search path); "" for none
};
// Version 2 of the library file adds part tables (their rows are part
// entries, which stay among the library's entries), views (trees of nodes)
// and the names of external libraries (leaves of the routing folders).
struct ROUTE_plib_column {
    std::string title;
    int type = 0;  // ZY_EPLIB_CHARX_TYPE_*
};
struct ROUTE_plib_table {
    std::string name, description;
    std::vector<ROUTE_plib_column> columns;
    std::vector<size_t> rows;  // indexes of entries
};
struct ROUTE_plib_node {
    std::string ident, name, bitmap;  // the bitmap's name is a text, never opened
    TRX::Routing::CharxMap filter;
    std::string table;          // a table's name ("" for none)
    std::vector<size_t> subnodes;  // indexes of the view's nodes
};
struct ROUTE_plib_view {
    std::string name;
    std::vector<ROUTE_plib_node> nodes;  // the top node first, then depth first
};
struct ROUTE_plib {
    std::string path;
    std::vector<ROUTE_plib_entry> entries;
    int version = 1;
    std::vector<std::string> externals;
    std::vector<ROUTE_plib_table> tables;
    std::vector<ROUTE_plib_view> views;
    // The titles that name a member, a part and a part number.
    std::string member_title = "MEMBER_NAME", part_title = "PART_NAME", number_title = "PART_NUMBER";
};
// Limits of version 2: nodes nested at most this deep.
constexpr int ROUTE_plib_max_depth = 64;

// The library in force: the current application view's file when it names
// one, else the leaf that ZYHOST_ROUTING_PART_LIBRARY names, found inside
// the absolute folders of ZYHOST_ROUTING_DIRS.  Read once per file and
// modification time.  Raises ROUTE_ERR_no_library, ROUTE_ERR_bad_library,
// ROUTE_ERR_library_size.
const ROUTE_plib& ROUTE_plib_current();
// The library of that leaf name in the routing folders (NULL or "": the
// library in force); 1525009 for a name that is no leaf name.
const ROUTE_plib& ROUTE_plib_named(const char* leaf);
// Whether the entry holds every characteristic of the map (titles without
// case, the same type and value).
bool ROUTE_plib_entry_holds(const ROUTE_plib_entry& entry, const TRX::Routing::CharxMap& want);
// Reads library text (the schema in docs/host/route.md); raises as above.
ROUTE_plib ROUTE_plib_parse(const std::string& text);

// --- Stock data, cross sections, anchors -----------------------------------------------

namespace TRX {
// Stock data made from a library entry: its characteristics are its
// route.charx (the entry's), `entry` the entry's identity for reuse.
class ROUTE_stock_data : public OM::MethodicObject {
    TRX_OM_CLASS(ROUTE_stock_data, OM::MethodicObject)
public:
    std::string entry;
    double outer_diameter = 0;
    double wall = 0;
    double bend_radius = 0;
};
// A round cross section of stock data.
class ROUTE_cross_section : public OM::MethodicObject {
    TRX_OM_CLASS(ROUTE_cross_section, OM::MethodicObject)
public:
    tag_t stock_data = 0;
    double outer_diameter = 0;
    double inner_diameter = 0;  // 0: no bore
    uint64_t pid = 0;           // while loading
    // Its style (host/route/anchor.h: round or profile), its curves (a
    // profile's outer loop first, `num_outer` of them, then its inner
    // loop; a round section's circles) and its cached offsets.
    int style = 1;
    std::vector<tag_t> curves;
    int num_outer = 0;
    double offsets[2] = {0, 0};
    std::vector<uint64_t> curve_pids;  // while loading
};
// An anchor of stock data: where the profile's centre lies in the profile
// plane (its position, the origin for the round profile).
class ROUTE_part_anchor : public ROUTE_position {
    TRX_OM_CLASS(ROUTE_part_anchor, ROUTE_position)
public:
    tag_t stock_data = 0;
    uint64_t pid = 0;  // while loading
    tag_t point = 0;   // the smart point it follows (none: a fixed position)
    uint64_t point_pid = 0;  // while loading
};

// Electrical routing: a wire runs in harnesses, along segments and in
// stock; a harness groups components and wires; a route runs from a
// source to a target control point through segments in order.
class ROUTE_wire : public OM::MethodicObject {
    TRX_OM_CLASS(ROUTE_wire, OM::MethodicObject)
public:
    std::vector<tag_t> harnesses, segments, stocks;
    std::vector<uint64_t> pids[3];  // while loading
};
class ROUTE_harness : public OM::MethodicObject {
    TRX_OM_CLASS(ROUTE_harness, OM::MethodicObject)
public:
    std::vector<tag_t> components, wires;
    std::vector<uint64_t> pids[2];
};
class ROUTE_route : public OM::MethodicObject {
    TRX_OM_CLASS(ROUTE_route, OM::MethodicObject)
public:
    tag_t source = 0, target = 0;
    std::vector<tag_t> segments;
    uint64_t end_pids[2] = {0, 0};
    std::vector<uint64_t> pids;
};
}  // namespace TRX

// Finds the first stock entry of the library holding every characteristic
// of the record (titles without case, values equal) and makes stock data
// in the work part with its characteristics, a round cross section and an
// anchor.  `option` 1: stock data already made in the work part from the
// same entry is given again (with its first cross section and anchor),
// nothing made; any other option makes new ones.  `name` is not read.
int ROUTE_retrieve_stock_data(const ZY_EPLIB_part_lib_part_s* record, const char* name, int option, tag_t* stock_data,
                              tag_t* cross_section, tag_t* anchor);
int ES_ROUTE_ask_stock_data_cross(tag_t stock_data, int* count, tag_t** cross_sections);
int ES_ROUTE_ask_stock_data_anchors(tag_t stock_data, int* count, tag_t** anchors);
int ES_ROUTE_ask_stock_data_stocks(tag_t stock_data, int* count, tag_t** stocks);

// --- Stock ------------------------------------------------------------------------------

TRX::ROUTE_stock& ROUTE__stock(tag_t tag);

// Lays stock of the stock data on the segments (one feature, one body per
// connected run).  The cross section and anchor must be the stock data's
// (NULL_TAG: its first).  `level` is not read.
int ROUTE_assign_stock(tag_t stock_data, tag_t cross_section, tag_t anchor, int count, const tag_t* segments,
                       bool update);
int ROUTE_assign_stock_on_tile(tag_t stock_data, tag_t cross_section, tag_t anchor, int count, const tag_t* segments,
                               const char* level, bool update);
// Each object a stock (deleted) or a segment (taken out of every stock on
// it; stock left without segments is deleted).
int ROUTE_remove_all_stock(int count, const tag_t* objects, tag_t unused);
// Sets the style of each stock, or of the stock on each segment.
int ROUTE_assign_stock_style(int style, int count, const tag_t* objects);
int ROUTE_align_stock(tag_t stock, const double* values);
int ROUTE_ask_stock_units(tag_t stock);
int ROUTE_ask_stock_dia(tag_t stock, double* diameter);
int ROUTE_stock_ask_stock_style(tag_t stock, int* style);
int ROUTE_stock_ask_stock_rotation(tag_t stock, double* rotation);
int ROUTE_stock_ask_stock_profile_flag(tag_t stock, int* flag);
int ROUTE_stock_ask_cross_section(tag_t stock, tag_t* cross_section);
int ROUTE_stock_ask_stock_anchor(tag_t stock, tag_t* anchor);
int ROUTE_stock_ask_stock_ports(tag_t stock, tag_t* ports);
int ROUTE_stock_ask_segments(tag_t stock, int* count, tag_t** segments);
int ES_ROUTE_ask_stock_feature(tag_t stock, tag_t* feature);
int ROUTE_stock_ask_bodies(tag_t stock, int* count, tag_t** bodies);
int ROUTE_compute_stock_length(tag_t stock, double* length);
int ES_ROUTE_ask_stock_wires(tag_t stock, int* count, tag_t** wires);
int ROUTE_ask_stock_harness(tag_t stock, int* count, tag_t** harnesses);
bool ROUTE_ask_object_stock(tag_t object, tag_t* stock);
tag_t ROUTE_ask_segment_bundle_stock(tag_t segment, tag_t object);
bool ROUTE_is_stock_equal(tag_t stock1, tag_t stock2);
bool ROUTE_is_stock_interior(tag_t stock, tag_t segment);
// Rebuilds the stock of every loaded part whose segments changed since its
// body was built; 0.
int ROUTE_fix_stale_stock();
// The first run of a stock: its segments in order, each with whether it is
// walked from its second end to its first.
std::vector<std::pair<tag_t, bool>> ROUTE__stock_first_run(tag_t stock);
// The stocks on a segment, in creation order.
std::vector<tag_t> ROUTE__stock_of_segment(tag_t segment);
// Gives the stock of the part the centre line of its segments now; the
// part's features are replayed when any changed.  Run by the update stage.
void ROUTE__update_stock(tag_t part);

namespace TRX {
namespace Routing {
bool GetSlaveComponent(const IObject<ICommonStockBinding>& stock, IObject<OM::Object>& part_occ);
bool GetStockData(const IObject<ICommonStockBinding>& stock, IObject<ROUTE_stock_data>& stock_data);
namespace CommonStockUtils {
// "<PART_NAME> <MEMBER_NAME>" of the stock's data (or the part name alone),
// a host string the caller frees.
int AskStockName(tag_t stock, char** name);
}  // namespace CommonStockUtils
}  // namespace Routing
}  // namespace TRX

// --- Bend reports ----------------------------------------------------------------------

int ROUTE_bend_report_get_segment_info(tag_t object, ZY_ROUTE_bend_segment_info_s** info);
int ROUTE_bend_report_reverse_direction(const ZY_ROUTE_bend_segment_info_s* info,
                                        ZY_ROUTE_bend_segment_info_s** reversed);
int ROUTE_bend_report_ask_number_of_bends(const ZY_ROUTE_bend_segment_info_s* info, int* count);
int ROUTE_bend_report_generate_xyz_report(const ZY_ROUTE_bend_segment_info_s* info,
                                          ZY_ROUTE_bend_report_xyz_s** report);
int ROUTE_bend_report_generate_ybc_report(const ZY_ROUTE_bend_segment_info_s* info,
                                          ZY_ROUTE_bend_report_ybc_s** report);
int ROUTE_bend_report_generate_mil98_report(const ZY_ROUTE_bend_segment_info_s* info,
                                            ZY_ROUTE_bend_report_mil98_s** report);
int ROUTE_bend_report_free_segment_info(ZY_ROUTE_bend_segment_info_s* info);
int ROUTE_bend_report_free_xyz_report(ZY_ROUTE_bend_report_xyz_s* report);
int ROUTE_bend_report_free_ybc_report(ZY_ROUTE_bend_report_ybc_s* report);
int ROUTE_bend_report_free_mil98_report(ZY_ROUTE_bend_report_mil98_s* report);

// --- Wires, harnesses, routes ----------------------------------------------------------

int ES_ROUTE_ask_harness_comps(tag_t harness, int* count, tag_t** components);
int ES_ROUTE_ask_harness_wires(tag_t harness, int* count, tag_t** wires);
namespace TRX {
namespace Routing {
namespace Electrical {
bool IsWireOnSegment(const IObject<ROUTE_wire>& wire, const IObject<WireFrame::Curve>& segment);
}
bool GetSourceControlPoint(const IObject<ROUTE_route>& route, IObject<ROUTE_control_point>& point);
bool GetTargetControlPoint(const IObject<ROUTE_route>& route, IObject<ROUTE_control_point>& point);
int GetSegmentVector(const IObject<ROUTE_route>& route, std::vector<IObject<WireFrame::Curve>>& segments);
}  // namespace Routing
}  // namespace TRX
// The wire's own lists, as interface objects.
void ROUTE_wire_ask_harnesses(const TRX::ROUTE_wire& wire, std::vector<TRX::Routing::IObject<TRX::OM::Object>>& out);
void ROUTE_wire_ask_stock(const TRX::ROUTE_wire& wire, std::vector<TRX::Routing::IObject<TRX::OM::Object>>& out);
void ROUTE_wire_ask_segments(const TRX::ROUTE_wire& wire, std::vector<TRX::Routing::IObject<TRX::OM::Object>>& out);
