// The planar mapping of faceted sheet bodies (GPE) and its test: each node
// of the facets gets plane coordinates from the surface parameters of its
// face scaled to lengths.  See docs/host/sf.md, "Planar mapping test".
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "host/om/om.h"

// A faceted copy of a body: nodes, triangles (three node indices each,
// counter-clockwise seen along the face's normal) and per triangle corner
// its face and surface parameters.
struct GPE_facets_t;
// Facets a body at the host's faceting parameters: 0, or a nonzero status
// (the body was not faceted; *out null).
int GPE_facet_body(tag_t body, const char* name, GPE_facets_t** out);
void GPE_delete_facets(GPE_facets_t* body);

// The mapping: two groups of nodes, numbered from 1 across both (first the
// nodes on the body's edges, then the others), each node with its number
// and plane coordinates; the facets as node numbers.
struct GPE_s {
    const GPE_facets_t* body = nullptr;
    // Set: the plane coordinates of a face whose normal runs against its
    // parameters' turn are mirrored, so every facet keeps its turn.
    unsigned char keep_facet_turn = 0;
    int count[2] = {0, 0};
    std::vector<int> numbers[2];
    std::vector<double> xy[2];  // two doubles a node
    std::vector<int> facets;    // three node numbers a facet
};
GPE_s* GPE_create(void* callback, void* data, void* pool, bool flag_1, bool flag_2, const GPE_facets_t* body);
// Builds the mapping: 0, or 1765010 when the facets give no nodes.  For
// each node the first corner that uses it gives (u, v); x and y are u and
// v less the face's parameter midpoint, times the lengths of the surface's
// derivatives there.  The boundary method and the value are the host's
// (this host has one method).
int GPE_build(GPE_s* gpe, int boundary_method, double value);
void GPE_free(GPE_s* gpe);

// The test over the work part's sheet bodies (see the export): true when
// every one passed.
bool SF_GPE_test(FILE* log);
