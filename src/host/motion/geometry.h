// What the mechanism's equation builders share (Eigen; included only by
// the motion folder's .cpp files): a point object's place and the axes of
// an orientation.
#pragma once
#include <Eigen/Dense>

#include "host/csys/csys.h"
#include "host/motion/motion.h"

// A point object's coordinates times `scale` (part units to metres).
inline Eigen::Vector3d KMC_point_scaled(tag_t point, double scale) {
    double xyz[3] = {0, 0, 0};
    KMC_point_coords(point, xyz);
    return Eigen::Vector3d(xyz[0], xyz[1], xyz[2]) * scale;
}

// Rows X, Y, Z of an orientation, unit length (the identity when there is
// none).
inline void KMC_orientation_axes(tag_t matrix, Eigen::Vector3d axes[3]) {
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (matrix && TAG_ask_pointer_of_tag(matrix)) ES_ask_elements_of_matrix(matrix, m);
    for (int i = 0; i < 3; ++i) axes[i] = Eigen::Vector3d(m[3 * i], m[3 * i + 1], m[3 * i + 2]).normalized();
}
