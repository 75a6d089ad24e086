// The host's routing layer: positioned routing objects (ports, control
// points), segments, their characteristics and the characteristic
// environment.  Every routing object is a methodic object of its part,
// stored by its own serialiser (references as persistent ids; an edge or a
// face as source by its persistent name), changed through OM_note_modify, so
// undo and part files cover it.  Segments are curves: the curve service
// answers their kernel curve (CURVE_register_source), so evaluators and
// measures take segment tags.  Associative control points, ports and
// segments are recomputed from their sources by the update stage "routing"
// (ROUTE_update_stage, after the feature replay).  See docs/host/route.md,
// "Routing".
#pragma once
#include <map>
#include <string>
#include <vector>

#include "host/kernel/curves.h"
#include "host/om/methodic.h"
#include "host/text/ustring.h"
#include "host/topo/topo.h"

struct ZY_EPLIB_charx_s;
struct ZY_EPLIB_part_lib_part_s;
struct ROUTE_application_view_s;

// Codes of the routing layer (texts in the host's code table).
constexpr int ROUTE_ERR_null_port = 1525004;      // NULL_TAG where a port or part occurrence is needed
constexpr int ROUTE_ERR_obsolete = 1525007;
constexpr int ROUTE_ERR_no_bend_tables = 1525008;
constexpr int ROUTE_ERR_bad_value = 1525009;      // a name or object missing, a value out of range
constexpr int ROUTE_ERR_no_object = 1525026;      // a required object or pointer missing, a bad interface cast
constexpr int ROUTE_ERR_no_stock = 1525044;
constexpr int ROUTE_ERR_null_part_name = 1525045;
constexpr int ROUTE_ERR_bad_preference = 1525060;
constexpr int ROUTE_ERR_no_path = 1525112;
constexpr int ROUTE_ERR_charx_not_deleted = 1525144;
constexpr int RULE_ERR_wrong_class = 580014;

// Entity type of ports (what ES_ask_entity_type answers for one) and of the
// other routing objects.
constexpr int ROUTE_port_type = 221;
constexpr int ROUTE_control_point_type = 222;
constexpr int ROUTE_segment_type = 223;

// The routing length tolerance (part units): control points closer than
// this are one point to the simplification, and a control point lies on a
// curve within it.
constexpr double ROUTE_length_tolerance = 1e-4;
// Angles (radians) within which two directions count as parallel.
constexpr double ROUTE_angle_tolerance = 1e-6;

// Segment ends.
constexpr int ROUTE_end_first = 1;
constexpr int ROUTE_end_second = 2;

namespace TRX {
namespace Routing {

// A characteristic's value: one of the four kinds of ZY_EPLIB_charx_s.
struct RouteCharacteristicValue {
    int type = 0;  // 0 none, 1 integer, 2 real, 3 logical, 4 string
    int i = 0;
    double r = 0;
    bool l = false;
    std::string s;
    bool operator==(const RouteCharacteristicValue& o) const {
        return type == o.type && i == o.i && r == o.r && l == o.l && s == o.s;
    }
};

// Titles compare byte by byte without regard to ASCII letter case.
struct BytewiseComparatorNoCase {
    bool operator()(const UString& a, const UString& b) const;
};
using CharxMap = std::map<UString, RouteCharacteristicValue, BytewiseComparatorNoCase>;

// Objects that stock binds to (segments).  Interface objects of this
// interface are checked at their construction (the interface's check).
class ICommonStockBinding {
public:
    virtual ~ICommonStockBinding() = default;
    // The stock bound to the object (none until stock exists).
    virtual std::vector<tag_t> BoundStock() const { return {}; }
};

}  // namespace Routing

// Something of the routing layer that has a position: ports and control
// points.
class ROUTE_position : public OM::MethodicObject {
    TRX_OM_CLASS(ROUTE_position, OM::MethodicObject)
public:
    double position[3] = {0, 0, 0};
};

// Where a control point's position comes from.  An object source is held
// by tag (stored as its persistent id); a face or edge by its persistent
// name in its body, so that it survives the updates that keep the edge.
struct ROUTE_source {
    tag_t tag = 0;
    bool by_name = false;
    TOPO_reference name;
    uint64_t pid = 0;  // while loading
};

// Kinds of control point, by what made it.
enum ROUTE_rcp_kind {
    ROUTE_rcp_absolute = 0,    // a position, no source
    ROUTE_rcp_arc_center = 1,  // the centre of a circular curve
    ROUTE_rcp_curve_parm = 2,  // a point of a curve at a normalised parameter
    ROUTE_rcp_point = 3,       // a point object
    ROUTE_rcp_port = 4,        // a port's position
    ROUTE_rcp_offset = 5,      // a reference object's position plus an offset in work coordinates
    ROUTE_rcp_on_rcp = 6,      // another control point's position
};

class ROUTE_control_point : public ROUTE_position {
    TRX_OM_CLASS(ROUTE_control_point, ROUTE_position)
public:
    int EntityType() const override { return ROUTE_control_point_type; }
    int kind = ROUTE_rcp_absolute;
    bool associative = false;  // follows its source
    ROUTE_source source;
    double parameter = 0;                  // curve parameter kind: 0 to 1 over the curve's range
    double offset[3] = {0, 0, 0};          // offset kind: absolute (given in the work coordinates of its creation)
};

// The derivation of a port made at a segment end.
struct ES_ROUTE_derive_data_s {
    tag_t segment = 0;
    short end = 0;
};

class ROUTE_port : public ROUTE_position {
    TRX_OM_CLASS(ROUTE_port, ROUTE_position)
public:
    int EntityType() const override { return ROUTE_port_type; }
    double alignment[3] = {0, 0, 0};
    double rotation[3] = {0, 0, 0};
    bool has_alignment = false;
    bool has_rotation = false;
    double clock_angle = 0;
    double engagement = 0;
    double extension = 0;
    ES_ROUTE_derive_data_s derivation;
    bool follows = false;  // at a segment end: recomputed with the segment
    bool fixture = false;
    uint64_t segment_pid = 0;  // while loading
    // Placement values (host/route/port_place.cpp): each notes the change;
    // a value that is not finite raises 1525009, a rotation held by the
    // port's lock 1525191 for the clock angle.  Setting the extension or
    // the back extension drops the expression that drove it.
    void SetExtension(double value);
    void SetBackExtension(double value);
    void SetBackExtensionExpression(tag_t expression);
    void SetEngagement(double value);
    void SetClockAngle(double value);
};

// A routing object that is a wireframe curve: its kernel geometry.  (The
// class is registered under this name; the routing layer calls it
// WireFrame::Curve.)
class WireFrame_Curve : public OM::MethodicObject {
    TRX_OM_CLASS(WireFrame_Curve, OM::MethodicObject)
public:
    KN::Curve geometry;
};
namespace WireFrame {
using Curve = WireFrame_Curve;
}  // namespace WireFrame

// A segment: straight between its control points, or following a curve
// between the points of the curve at its control points.
class ROUTE_segment : public WireFrame::Curve, public Routing::ICommonStockBinding {
    TRX_OM_CLASS(ROUTE_segment, WireFrame_Curve)
public:
    int EntityType() const override { return ROUTE_segment_type; }
    tag_t ends[2] = {0, 0};  // control points, first end first
    ROUTE_source follow;     // tag 0 and no name: straight
    uint64_t end_pids[2] = {0, 0};  // while loading
    bool Follows() const { return follow.tag != 0 || follow.by_name; }
};

// Stock laid along segments (host/route/stock.h): its stock data, cross
// section and anchor, its style and the feature whose bodies realise it.
class ROUTE_stock : public OM::MethodicObject, public Routing::ICommonStockBinding {
    TRX_OM_CLASS(ROUTE_stock, OM::MethodicObject)
public:
    tag_t stock_data = 0;
    tag_t cross_section = 0;
    tag_t anchor = 0;
    int style = 2;             // 0 centre line only, 1 solid, 2 tube
    double rotation = 0;       // of the profile about the centre line, degrees
    int profile_flag = 0;
    int units = 0;             // the part's PART_units when it was laid
    std::vector<tag_t> segments;  // in the order given
    tag_t ports[2] = {0, 0};   // at the two ends of its first run
    tag_t feature = 0;         // the feature that realises it (kind ROUTE_STOCK)
    std::vector<uint64_t> pids;  // while loading
    std::vector<tag_t> BoundStock() const override { return {Tag()}; }
};

namespace Routing {
// Corners at control points (host/route/corner.h): a miter corner records
// the corner; a bend corner replaces it by an arc tangent to both legs.
class Corner : public OM::MethodicObject {
    TRX_OM_CLASS(Corner, OM::MethodicObject)
public:
    tag_t GetRCP() const { return rcp; }
    tag_t rcp = 0;   // the control point of the corner
    int kind = 0;    // ROUTE_corner_miter or ROUTE_corner_bend
    uint64_t rcp_pid = 0;  // while loading
};
class OldBendCorner : public Corner {
    TRX_OM_CLASS(OldBendCorner, Corner)
public:
    // The arc (an ARC curve object) tangent to both legs.
    tag_t GetBendSegment() const { return arc; }
    double radius = 0;
    tag_t arc = 0;
    tag_t segment = 0;               // the routing segment along the arc
    tag_t tangent_rcps[2] = {0, 0};  // where the legs now end
    tag_t legs[2] = {0, 0};          // the two straight legs that met at the control point
    std::vector<uint64_t> pids;      // while loading
};
// A built-in path of a part: a name and an ordered list of objects of its
// part (host/route/part_place.cpp).
class BuiltInPath : public OM::MethodicObject {
    TRX_OM_CLASS(BuiltInPath, OM::MethodicObject)
public:
    // The objects, in order (those deleted since left out).
    virtual std::vector<tag_t> Objects() const;
    // Each must be a live object of the path's part (1525009); nothing is
    // changed unless all are.
    virtual void SetObjects(const std::vector<tag_t>& objects);
    std::string name;
    std::vector<tag_t> objects;
    std::vector<uint64_t> pids;  // while loading
};
struct BuiltInPathFactory {
    // A path in the part of `owner` (a part, or an object of it; NULL_TAG:
    // the work part).
    static BuiltInPath* Object(tag_t owner, const std::vector<tag_t>& objects, const char* name);
};

// The routing object of a tag seen through `T`.  Const access answers an
// occurrence by its prototype; non-const access to an occurrence is an
// assertion under checking, and Required raises 1525026 when there is no
// object.
tag_t IObject_prototype(tag_t tag);
void IObject_assert_not_occurrence(tag_t tag);
[[noreturn]] void IObject_raise_no_object();
// An object as T: by its class id for a host class, by the language's
// cast for an interface (a class without an id of its own).
template <class T, class = void>
struct IObject_cast {
    static T* Of(OM::Object* o) { return dynamic_cast<T*>(o); }
};
template <class T>
struct IObject_cast<T, decltype(void(T::ThisClassId()))> {
    static T* Of(OM::Object* o) { return OM_cast<T>(o); }
};
template <class T>
class IObject {
public:
    IObject() = default;
    explicit IObject(tag_t tag) : tag_(tag) {}
    tag_t Tag() const { return tag_; }
    void SetTag(tag_t tag) { tag_ = tag; }
    const T* Object() const { return IObject_cast<T>::Of(TAG_ask_pointer_of_tag(IObject_prototype(tag_))); }
    T* NonConstObject() const {
        IObject_assert_not_occurrence(tag_);
        return IObject_cast<T>::Of(TAG_ask_pointer_of_tag(tag_));
    }
    T& Required() const {
        T* o = NonConstObject();
        if (!o) IObject_raise_no_object();
        return *o;
    }

private:
    tag_t tag_ = 0;
};

// A point of the routing layer.
struct Math_Point3 {
    double x = 0, y = 0, z = 0;
};

// The position of a port or control point in the context of the tag: an
// occurrence's is its prototype's, moved by the occurrence's transform.
void GetPositionInContext(const IObject<ROUTE_position>& position, Math_Point3& point);
// A segment's length (its kernel curve's).
double GetSegmentLength(const IObject<WireFrame::Curve>& curve);
// The object a segment follows; null for a straight segment or one whose
// curve is gone.
OM::Object* GetFollowCurve(const IObject<WireFrame::Curve>& curve);

// --- Characteristic conversions -------------------------------------------------

// Size of the title field of ZY_EPLIB_charx_s (bytes, with the terminator).
constexpr int kCharxTitleSize = 64;
// Records into a map: titles read up to the field's size; of titles that
// differ only in case the first wins.  Raises 1525009 for a negative count,
// an unknown type or a string value without a string, 1525026 for a
// missing array.
void Routing_CopyLegacyCharxToCharxMap(int count, const ZY_EPLIB_charx_s* records, CharxMap& map);
// A map into a new array of records (host allocation; string values too);
// NULL for an empty map.  Raises 1525009 for a title too long for the field.
void Routing_CopyUStringCharxMapToLegacy(const CharxMap& map, int* count, ZY_EPLIB_charx_s** records, bool sort);
void Routing_CopyUStringCharxMapToLegacy(const CharxMap& map, ZY_EPLIB_part_lib_part_s* part, bool sort);

}  // namespace Routing
}  // namespace TRX

void Routing_CopySingleCharacteristicToLegacy(const TRX::UString& title, const TRX::Routing::RouteCharacteristicValue& value,
                                              ZY_EPLIB_charx_s* record);

// --- Characteristics of objects -----------------------------------------------------

// The characteristics of an object (its extra "route.charx").  `type` 0
// selects all, 1 to 4 those of that kind; others raise 1525009.
int ROUTE_AskAllCharx(tag_t object, int type, TRX::Routing::CharxMap& map);
// Sets each characteristic of the map on the object (others are kept).
int ROUTE_SetAllCharx(tag_t object, const TRX::Routing::CharxMap& map);
// Deletes the object's characteristics of the map's titles; the number deleted.
int ROUTE_DeleteCharx(tag_t object, const TRX::Routing::CharxMap& map);
int ROUTE_set_charx_str_value(tag_t object, const TRX::UString& title, const TRX::UString& value);
// Releases the string values and the array.
int ROUTE_free_charx_array(int count, ZY_EPLIB_charx_s* records);
// The index of the title in the array (-1 when absent).
int ROUTE_find_title_in_charx(int count, const ZY_EPLIB_charx_s* records, const char* title, int* index);
// The characteristic of the title on the object, else in the environment;
// an empty value (type 0) when neither has it.
int ROUTE_FindTerminalCharx(const TRX::UString& title, int type, tag_t object, TRX::Routing::RouteCharacteristicValue& value);
// A port's characteristic of the title into the record (type 0 when none):
// ask looks at the port's own, find at the port's and then the environment.
int ROUTE_ask_port_charx(const char* title, int type, tag_t port, ZY_EPLIB_charx_s* record);
int ROUTE_find_port_charx(const char* title, int type, tag_t port, ZY_EPLIB_charx_s* record);

// --- The characteristic environment (process-wide) ----------------------------------

namespace TRX {
namespace Routing {
struct AppView {
    std::string name;
    CharxMap user_charx;
    std::string part_library;  // the view's part library file; empty: the host setting's
    ROUTE_application_view_s* record = nullptr;  // a loaded view's public record (none for the default)
};
}  // namespace Routing
}  // namespace TRX
// The current application view: the built-in default view until a loaded
// view is made current.
TRX::Routing::AppView* ROUTE_ask_current_app_view();
// Makes the view current (null: the built-in default); the environment
// starts again from its user characteristics.
void ROUTE__make_app_view_current(TRX::Routing::AppView* view);
// The view's user characteristics become the map's; when the view is
// current the environment starts again from them.
int ROUTE_SetAppViewUserCharx(TRX::Routing::AppView* view, const TRX::Routing::CharxMap& map);
// Sets each characteristic of the map in the environment of `kind` (0).
int ROUTE_UpdateCharxEnvironment(int kind, const TRX::Routing::CharxMap& map);
// The environment of `kind` (0) as a new array (host allocation).
int ROUTE_ask_charx_env(int kind, int* count, ZY_EPLIB_charx_s** records);
const TRX::Routing::CharxMap& ROUTE_charx_environment();

// --- Ports ----------------------------------------------------------------------------

// A port at a segment end (1 first, 2 second), there and aligned outward
// along the segment's tangent; `follow`: recomputed with the segment.
int ROUTE_create_port_at_segend(tag_t segment, int end, bool follow, tag_t* port);
// A port at the start of a line, aligned along it.
int ROUTE_create_port_from_axis(tag_t axis, tag_t* port);
// A port at a coordinate system's origin, aligned along its Z axis (`z_align`)
// or X axis; `rotation`: the rotation vector is the next axis (X for Z, Y for X).
int ROUTE_create_port_from_csys(bool z_align, bool rotation, tag_t csys, tag_t* port);
int ES_ROUTE_ask_port_segment(tag_t port, tag_t* segment);
// The routing objects that refer to a segment, in creation order: the
// ports derived from it (record type ROUTE_port_type), or those and the
// control points at its ends (0); host allocation.
bool ES_ROUTE__ask_refs_of_proto(tag_t segment, int record_type, int* count, tag_t** refs);
int ES_ask_entity_type(tag_t object);
void ES_ROUTE_ask_port_derive(tag_t port, TRX::ES_ROUTE_derive_data_s* data);
int ES_ROUTE_ask_port_on_segment(tag_t segment, int end, tag_t* port);
int ES_ROUTE_ask_port_stock(tag_t port, tag_t* stock);
bool ROUTE_find_ports_of_part_occ(tag_t part_occ, int* count, tag_t** ports);
int ROUTE_get_port_occ_from_port(tag_t port, tag_t* port_occ);
void ROUTE_ask_object_ports(tag_t object, int* count, tag_t** ports);
bool ES_ROUTE_is_port_fixture_port(tag_t port);

// --- Control points ---------------------------------------------------------------------

// Each makes a control point in the work part; `associative`: it follows
// its source (`*is_associative` says whether it does: a position has none).
int ROUTE_create_rcp_at_arc_center(tag_t arc, tag_t* rcp, bool associative, bool* is_associative);
int ROUTE_create_rcp_at_curve_parm(tag_t curve, double parameter, tag_t* rcp, bool associative, bool* is_associative);
int ROUTE_create_smart_rcp(tag_t point, tag_t* rcp, bool associative, bool* is_associative);
int ROUTE_create_rcp_by_abs_pos(const double position[3], tag_t* rcp, bool associative, bool* is_associative);
int ROUTE_create_rcp_at_port(tag_t port, tag_t* rcp, bool associative, bool* is_associative);
int ROUTE_create_rcp_by_wcs_offset(tag_t object, const double offset[3], tag_t* rcp, bool associative, bool* is_associative);
int ROUTE_create_rcp_by_work_pos(const double position[3], tag_t* rcp, bool associative, bool* is_associative);
int ROUTE_create_rcp_on_rcp(tag_t rcp, tag_t* new_rcp, bool associative, bool* is_associative);
// Merges the control points within the routing length tolerance of an
// earlier one of the array into it; their segments are re-pointed, a
// segment left with one control point at both ends is deleted.
int ROUTE_simplify_rcps(int count, const tag_t* rcps);
int ES_ROUTE_ask_rcp_position(tag_t rcp, double position[3]);
int ES_ROUTE_ask_rcp_segments(tag_t rcp, int* count, tag_t** segments);
int ES_ROUTE_ask_rcp_on_port(tag_t port, tag_t* rcp);
int ES_ROUTE_ask_rcp_corner(tag_t rcp, tag_t* corner);
bool ROUTE_is_rcp_bend_seg_rcp(tag_t rcp, tag_t* segment);
bool ROUTE_is_rcp_miter_corner(tag_t rcp);

// --- Segments ----------------------------------------------------------------------------

int ROUTE_create_segment_thru_rcps(tag_t rcp1, tag_t rcp2, tag_t* segment);
// A segment from `rcp1` to `rcp2` along `curve` (both must lie on it).
int ROUTE_create_segment_on_follow(tag_t rcp1, tag_t rcp2, tag_t curve, bool follow, tag_t* segment);
int ES_ROUTE_ask_segment_end_objs(tag_t segment, tag_t ends[2]);
int ES_ROUTE_ask_segment_end_pnts(tag_t segment, double first[3], double second[3]);
int ROUTE_ask_segment_end_obj_index(tag_t segment, tag_t object, int* index);
// At end 1 or 2: the end's parameter on the segment's curve, the curvature
// there, the unit tangent pointing out of the segment, the unit principal
// normal (zero where the segment is straight).
int ROUTE_ask_segment_end_props(tag_t segment, int end, double* parameter, double* curvature, double tangent[3],
                                double normal[3]);
void ES_ROUTE_ask_segment_branch_angle(tag_t segment, double* angle);
int ES_ROUTE_ask_segment_bend_crnr(tag_t segment, tag_t* corner);
int ES_ROUTE_ask_segment_int_parts(tag_t segment, int* count, tag_t** parts);
int ES_ROUTE_ask_segment_stock(tag_t segment, int* count, tag_t** stock);
int ES_ROUTE_ask_segment_wires(tag_t segment, int* count, tag_t** wires);
int ES_ROUTE_ask_segment_routes(tag_t segment, int* count, tag_t** routes);
void ES_ROUTE_ask_segment_paths(tag_t segment, int* count, tag_t** paths);
bool ES_ROUTE_ask_segments_is_path(int count, const tag_t* segments, tag_t object);
bool ES_ROUTE_ask_segments_paths(int count, const tag_t* segments, int* path_count, tag_t** paths);
bool ROUTE_is_segment(tag_t object);
bool ES_ROUTE_is_terminal_segment(tag_t segment);
bool ROUTE_are_segments_tangent(tag_t segment1, tag_t segment2, tag_t rcp);
bool ROUTE_is_segment_inside_part(tag_t segment, tag_t part);
int ROUTE_simplify_segments(int count, const tag_t* segments, int mode, int* new_count, tag_t** new_segments);
int ROUTE_add_segment_to_stock(tag_t segment, tag_t stock);
int ROUTE_remove_segment_from_stock(tag_t stock, int count, const tag_t* segments);
int ROUTE_detach_segments(int count, const tag_t* segments);

// --- Shared -------------------------------------------------------------------------------

// The routing object of a tag as T: NULL_TAG raises `null_code`, a deleted
// tag and an object of another class the object model's errors.
TRX::ROUTE_segment& ROUTE__segment(tag_t tag);
TRX::ROUTE_control_point& ROUTE__rcp(tag_t tag);
TRX::ROUTE_port& ROUTE__port(tag_t tag);
// Recomputes every associative control point, port and segment of the
// loaded parts from their sources, in creation order.
void ROUTE_update_stage();
constexpr int UPDATE_stage_routing = 50;
