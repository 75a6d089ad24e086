// What the routing layer's own files share.
#pragma once
#include <string>
#include <vector>

#include "host/route/route.h"
#include "host/sm/sm.h"

// The work part; the part layer's code when there is none.
tag_t ROUTE__work_part();
// A source held by a routing object of `part`: a face or edge by its
// persistent name, any other object of the part by tag.  1525009 for an
// object of another part.
TRX::ROUTE_source ROUTE__make_source(tag_t part, tag_t object);
// The object a source names now in `part`, 0 when it is gone.
tag_t ROUTE__source_tag(tag_t part, const TRX::ROUTE_source& source);
// The position a control point of `kind` takes from its source object.
void ROUTE__source_position(int kind, tag_t source, double parameter, double out[3]);
// The live objects of a part of a class, in creation order.
std::vector<tag_t> ROUTE__part_objects_of(tag_t part, TRX::OM::ClassId cls);
// A host-allocated copy (NULL when empty) and its count.
tag_t* ROUTE__copy_out(const std::vector<tag_t>& tags, int* count);
// Host copies of texts in a host array (NULL when empty; released with
// ZY_free_string_array) and their count.
char** ROUTE__copy_strings(const std::vector<std::string>& texts, int* count);
// The kernel curve of a segment between two control points, straight or
// along the followed curve.
KN::Curve ROUTE__segment_geometry(tag_t part, tag_t end1, tag_t end2, const TRX::ROUTE_source& follow);
// Puts a port at a segment end, aligned outward along the tangent.
void ROUTE__place_port_at_end(TRX::ROUTE_port& port, const TRX::ROUTE_segment& segment, int end);
// Lists of references in stored objects: written as persistent ids, read
// back as ids (malformed counts refused) and resolved to the live tags.
namespace PART_STORE {
class Writer;
class Reader;
class PidMap;
}
void ROUTE__put_tags(PART_STORE::Writer& out, const std::vector<tag_t>& tags);
void ROUTE__get_pids(PART_STORE::Reader& in, std::vector<uint64_t>& pids);
std::vector<tag_t> ROUTE__tags_of(std::vector<uint64_t>& pids, const PART_STORE::PidMap& map);
// Merges a control point into another of its part: its segments and the
// control points that follow it are re-pointed (a segment left with one
// control point at both ends, or that cannot be rebuilt, is deleted), and
// it is deleted.
void ROUTE__merge_rcp_into(tag_t gone, tag_t into);
