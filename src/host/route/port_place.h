// Placement values of ports beyond what the port object holds itself: the
// back extension, the engagement object, and the expressions that drive
// the extension and the back extension.  They are kept with the port as
// its extra "route.placement" (references as persistent ids of the port's
// part), so undo and part files cover them.  An expression drives its
// value at once and again at every update (the stage "routing ports",
// after "routing"); an expression that is gone leaves the value as it was
// and reads as none.  See docs/host/route.md, "Port placement,
// multiports and connections".
#pragma once
#include <string>
#include <vector>

#include "host/route/route.h"

struct ROUTE_port_placement {
    double back_extension = 0;
    tag_t engage_object = 0;
    tag_t extension_exp = 0;
    tag_t back_extension_exp = 0;
};
// The port's placement extras as they stand (references gone since read
// as 0).
ROUTE_port_placement ROUTE__port_placement(const TRX::ROUTE_port& port);
// Stores them (noting the change only when something differs).
void ROUTE__set_port_placement(TRX::ROUTE_port& port, const ROUTE_port_placement& placement);

// A reference kept by persistent id in an object's extra, read back: the
// live object of `part` with that id, 0 when none.
tag_t ROUTE__tag_of_pid(tag_t part, uint64_t pid);
// A port of a tag for change: NULL_TAG 1525004, the object errors, and an
// occurrence 1525026 (its placement is its prototype's).
TRX::ROUTE_port& ROUTE__port_for_change(tag_t tag);

// Alignment and rotation of a port seen in the context of the tag (an
// occurrence's turned by its transform).
namespace TRX {
namespace Routing {
bool GetAlignVectorFlag(const IObject<ROUTE_port>& port);
void GetAlignVectorInContext(const IObject<ROUTE_port>& port, double vector[3]);
bool GetRotateVectorFlag(const IObject<ROUTE_port>& port);
void GetRotateVectorInContext(const IObject<ROUTE_port>& port, double vector[3]);
double GetEngagement(const IObject<ROUTE_port>& port);
double GetClockAngle(const IObject<ROUTE_port>& port);
}  // namespace Routing
}  // namespace TRX

// --- By tag -------------------------------------------------------------------------------
// Each raises 1525004 for NULL_TAG and the object errors for a tag that
// is no port.
int ES_ROUTE_ask_port_position(tag_t port, double position[3]);
int ES_ROUTE_ask_port_align_flag(tag_t port, bool* flag);
int ES_ROUTE_ask_port_align_vector(tag_t port, double vector[3]);
int ES_ROUTE_ask_port_rotate_flag(tag_t port, bool* flag);
int ES_ROUTE_ask_port_rotate_vector(tag_t port, double vector[3]);
int ES_ROUTE_ask_port_engagement(tag_t port, double* engagement);
int ES_ROUTE_set_port_engagement(tag_t port, double engagement);
int ES_ROUTE_ask_port_clock_increment(tag_t port, double* increment);
int ES_ROUTE_set_port_clock_increment(tag_t port, double increment);
int ROUTE_GetPortClockIncrement(tag_t port, double* increment);
int ROUTE_SetPortClockIncrement(tag_t port, double increment);
// The engagement object: any live object of the port's part (NULL_TAG
// clears it); another part's 1525009.
int ES_ROUTE_ask_port_engage_obj(tag_t port, tag_t* object);
int ES_ROUTE_set_port_engage_obj(tag_t port, tag_t object);
// The position less the engagement times the alignment (as seen in the
// context of the tag).
int ROUTE_ask_port_engaged_position(tag_t port, double position[3]);
// The rotation vector becomes the unit direction from the port's position
// to the point projected onto the plane normal to the alignment; a point
// on the alignment axis (or at the position) is 1525009.
int ROUTE_set_rotation_by_point(const double point[3], tag_t port);
int ES_ROUTE_ask_port_extension(tag_t port, double* extension);
int ES_ROUTE_set_port_extension(tag_t port, double extension);
int ES_ROUTE_ask_port_back_extension(tag_t port, double* extension);
int ES_ROUTE_set_port_back_extension(tag_t port, double extension);
// Expressions that drive the values: an expression of the port's part
// (another part's 1525009), NULL_TAG to stop driving.  The value takes the
// expression's at once.
int ES_ROUTE_ask_port_extension_obj(tag_t port, tag_t* expression);
int ES_ROUTE_set_port_extension_obj(tag_t port, tag_t expression);
int ES_ROUTE_ask_port_back_extension_obj(tag_t port, tag_t* expression);
int ES_ROUTE_set_port_back_extension_obj(tag_t port, tag_t expression);
// How much shorter stock that ends at the port is cut than the path to
// its position: the engagement less the extension, 0 when the extension
// reaches as far.
void ROUTE_ask_port_cut_back_length(tag_t port, double* length);

// Sets each expression-driven extension and back extension of the loaded
// parts to its expression's value.
void ROUTE_update_port_expressions();
constexpr int UPDATE_stage_routing_ports = 51;
