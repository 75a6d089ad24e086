/* The host's volume mesher, a library of its own (libzytet.so).  It is
 * opened only in a child process the kernel forks per mesh (see
 * host/kernel/child.h): the mesher it wraps brings heavy dependencies and
 * may crash on a poor surface, which must never reach the host.
 *
 * zytet_fill fills a closed triangulated surface with tetrahedra no edge
 * of which is much longer than `size`.  points: np points (3 doubles
 * each); triangles: nt triangles (3 point indices from 0 each), oriented
 * counter-clockwise seen from outside.  On success *out_points holds the
 * mesh's points, the surface's first and in their order, then the interior
 * ones (*out_np in all), and *out_tets 4 point indices from 0 per
 * tetrahedron (*out_ne), each positively oriented; both blocks come from
 * malloc.  Results: ZYTET_OK, ZYTET_BAD_SURFACE (the surface is refused or
 * its points moved), ZYTET_FAILED (no volume mesh), ZYTET_BAD_ARGUMENT. */
#ifndef ZYTET_H
#define ZYTET_H
#ifdef __cplusplus
extern "C" {
#endif

#define ZYTET_OK 0
#define ZYTET_BAD_SURFACE 1
#define ZYTET_FAILED 2
#define ZYTET_BAD_ARGUMENT 3

typedef int (*zytet_fill_fn_t)(const double *points, int np, const int *triangles, int nt, double size,
                               int *out_np, double **out_points, int *out_ne, int **out_tets);
int zytet_fill(const double *points, int np, const int *triangles, int nt, double size, int *out_np,
               double **out_points, int *out_ne, int **out_tets);

#ifdef __cplusplus
}
#endif
#endif
