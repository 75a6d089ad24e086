// Face regions of a body: the faces an operation on a region of faces
// acts on, grown from seed faces.
#pragma once
#include <functional>
#include <vector>

#include "host/kernel/topology.h"

// The region of `seeds` (indices of `t`): with no `boundary` faces, the
// seeds themselves; otherwise the seeds grown across their edges, face by
// face, up to the boundary faces, which stay out (a seed that is also a
// boundary face stays in).  The `extra` faces are added either way.  The
// indices come back ascending, each once.  Indices out of range are left
// out (the caller resolves its faces first).
std::vector<int> TOPO_grow_region(const KN::Topology& t, const std::vector<int>& seeds,
                                  const std::vector<int>& boundary, const std::vector<int>& extra);

// The faces reached from `seeds` across edges, face by face, never
// entering a `boundary` face (a seed that is one stays in) and crossing
// only the edges `crosses` allows (every edge when it is empty): the one
// region grower of the host (direct face operations, smart containers'
// region rules, linked regions).  Ascending, each once; indices out of
// range left out.
std::vector<int> TOPO_grow_faces(const KN::Topology& t, const std::vector<int>& seeds, const std::vector<int>& boundary,
                                 const std::function<bool(int)>& crosses);

// The edges a region grown by angle may cross: those whose two faces meet
// at under `degrees` (the angle between their normals at the edge's
// middle; an edge without two faces is never crossed).  The region rules
// of smart containers and the seed regions of manufacturing share it.
std::function<bool(int)> TOPO_crosses_under_angle(const KN::Topology& t, double degrees);
