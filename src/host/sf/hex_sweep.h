// Swept hexahedral meshes: a prismatic CAE body (a planar source face and
// an opposite face that is its translate, joined by side faces) filled
// with eight-node hexahedra, the source face's quadrilateral mesh swept to
// the opposite face in layers of about the element size.
#pragma once
#include "host/kernel/topology.h"
#include "host/om/om.h"

// The sweep's set-up record, in the host's field order.  `first` is the
// source face; `second` bounds the sweep: the body to fill or one of its
// faces (NULL_TAG: the source face's body); `opposite` is the face the
// sweep ends on.  `flag` is kept with the mesh as given.
struct SF_HSWP_t {
    double element_size;
    int fixed_0a;  // 0
    int fixed_1a;  // 1
    int fixed_0b;  // 0
    bool flag;
    tag_t first;
    tag_t second;
    tag_t opposite;
    int fixed_0c;  // 0
    int fixed_1b;  // 1
    char fixed_bytes[2];
};

// The set-up's verdicts on its input.
enum SF_HSWP_input_errors_t {
    SF_HSWP_no_error = 0,
    SF_HSWP_different_bodies = 1,
    SF_HSWP_size_too_small = 2,
    SF_HSWP_unknown_error = 3,
};
// "Source and target faces are on different bodies", "Element size must be
// >= tiny edge tolerance.", and "Unknown Error during hex sweeping." for
// any other verdict.
const char* SF_HSWP_error_message(int verdict);

// The face opposite the source face `first`: 0 with that face when the
// source face's body is a prism over it (see above), 1 otherwise (an
// object that is no CAE face too).  `second` is not looked at.
int SF_HSWP_find_opposite_face(tag_t first, tag_t second, tag_t* face);

// Makes the recipe of the sweep (no mesh yet: SFEM_update_mesh), with the
// number of recipes made in `count`.  A verdict other than 0 makes nothing
// and returns 0; `reserved` is not used.
int SF_HSWP_setup_mesh(const SF_HSWP_t* record, tag_t* recipe, int* count, void* reserved, int* verdict);

// For the mesher: the index of the face opposite face `source` of a body's
// topology (-1 when the body is no prism over it) and the translation from
// the source to it.
int SF_HSWP__opposite(const KN::Body& body, const KN::Topology& t, int source, double translation[3]);
