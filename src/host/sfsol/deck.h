// Solver decks: the input a solver reads, written from a solution of a
// simulation part (its FEM part's meshes, their materials and properties,
// and the loads and constraints of the solution and its steps), and the
// solve that runs the solver's program on it.
//
// The deck of a solution named S of the simulation part <folder>/P.prt is
// <folder>/P-S.<ext> (the name rules of solutions keep it in that folder),
// written whole through FS_replace_file: .inp for an ABAQUS language, .ans
// for ANSYS commands, .zyd for the host's own deck (the thermal and flow
// solver "KZ THERMAL" and the host's structural solver "Structures PE"),
// .dat for the NASTRAN bulk data of any other.  The cards are described in
// docs/host/sfsol.md, "Solver decks".
#pragma once
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int SF_ERR_job_not_submitted = 1765038;
constexpr int SF_ERR_no_thickness = 1765044;     // "No section property found ": a shell set without a thickness
constexpr int SF_ERR_material_values = 1765032;  // "Invalid material values": no density for a modal solution
constexpr int SF_ERR_load_not_written = 1765057;  // a load the deck's solver has no terms for
constexpr int SF_ERR_load_no_nodes = 1765058;     // a load or constraint that reaches no node of the mesh
constexpr int SF_ERR_mating_no_faces = 1765086;   // "Invalid mesh mating condition object found": a side without element faces

// What a deck needs of one element collector: its elements' card (the
// element descriptor without a parenthesised variant), the property's kind
// (2 shell, 3 solid), the thickness and the material's constants (NaN:
// unset; material 0: none).
struct SFDECK_section {
    int dimension = 0;
    double thickness;
    tag_t material = 0;
    std::string material_name;
    double youngs, shear, poisson, density;
    double expansion;  // the thermal expansion coefficient
    double reference;  // the temperature of no thermal strain
    double damping;    // the structural damping coefficient
};
// The card of an element descriptor: "CTETRA(10)" gives "CTETRA".
std::string SFDECK_card(const std::string& descriptor);
// The faces of an element type by their corners' positions in its node
// list: a 2D element's one (the element itself), a 3D element's from 1 in
// the order the decks number them (tetrahedron 1-2-3, 1-2-4, 2-3-4, 1-3-4;
// hexahedron 1-2-3-4, 5-6-7-8, 1-2-6-5, 2-3-7-6, 3-4-8-7, 4-1-5-8); none
// for another type.
std::vector<std::vector<int>> SFDECK_faces_of_type(int type);
// The one place the deck reads materials and properties of a collector:
// the material linked to its recipe (the mesh ZY_SF_link_material names),
// else the collector's own (a deck read in).
SFDECK_section SFDECK_section_of(tag_t collector);

// The arrays of a deck, gathered from a solution (or built directly).
struct SFDECK_mesh {
    std::string card;  // the element descriptor, e.g. "CQUAD4", "C3D4"
    int nodes_per_element = 0;
    const std::vector<int>* element_ids = nullptr;
    const std::vector<int>* element_nodes = nullptr;  // indices into the node arrays below
    const std::vector<int>* node_ids = nullptr;
    SFDECK_section section;
    // The neutral element type (host/sf/mesh.h, host/sf/mesh_1d.h), the
    // mass of each element of a 0D mesh and the orientation of a 1D one
    // (its orientation vector; else the global Z, or X for elements
    // along Z).
    int element_type = 0;
    double mass = 0;
    bool oriented = false;
    double orientation[3] = {0, 0, 1};
};
struct SFDECK_nodal {
    int node_id;
    double value[3];
};
// A pressure on an element face: the element, its face (0 for a 2D
// element itself; else the face's number from 1 in the order of the
// element type's faces, docs/host/sfsol.md), the face's corner nodes, the
// node that NASTRAN's PLOAD4 names beside the first corner (the diagonal
// corner of a quadrilateral face, the node off a triangular face; 0 for a
// 2D element) and the value.
struct SFDECK_pressure {
    int element = 0;
    int face = 0;
    std::vector<int> corners;
    int g34 = 0;
    double value = 0;
};
// A freedom of a node moved by a set value (an enforced displacement or
// rotation): the node, the freedom (1 to 6: the translations, then the
// rotations) and its value (never 0: a freedom set to 0 is held).
struct SFDECK_enforced {
    int node_id;
    int freedom;
    double value;
};
struct SFDECK_gravity {
    std::vector<int> elements;
    double value[3];
};
struct SFDECK_step {
    std::string name;
    // Constrained nodes by kind: fixed (all six freedoms), displacement
    // (the three translations).
    std::vector<int> fixed, displaced;
    // Nodes constrained in some freedoms (the freedoms' digits, "1" to
    // "123456") and nodes held at a temperature.
    std::map<long, std::vector<int>> freedoms;
    std::vector<std::pair<int, double>> temperatures;
    // The freedoms moved by a value other than 0, by node and freedom.
    std::vector<SFDECK_enforced> enforced;
    std::vector<SFDECK_nodal> forces, moments;
    std::vector<SFDECK_pressure> pressures;
    // Accelerations of the elements of a body (gravity: the acceleration's
    // magnitude and direction) and the temperatures of nodes.
    std::vector<SFDECK_gravity> gravities;
    std::vector<std::pair<int, double>> node_temperatures;
    // The run parameters of the step (its own properties, else the
    // solution's, else the solver's; NaN and -1: unset): the number of
    // modes and the frequency range of a modal step, and the default
    // (initial) temperature.
    int modes = -1;
    double lower = std::numeric_limits<double>::quiet_NaN(), upper = std::numeric_limits<double>::quiet_NaN();
    double temperature = std::numeric_limits<double>::quiet_NaN();
};
// An element face of a surface: the element, its face (0: a 2D element
// itself; else the face's number from 1, as a pressure's) and the face's
// corner nodes.
struct SFDECK_face {
    int element = 0;
    int face = 0;
    std::vector<int> corners;
};
// A surface contact pair: the element faces on each face (their corners
// all on it: shell elements, faces of solid ones), the friction and the
// kind (0 sliding; 1 bonded and 2 glue, a mesh mating condition, both
// tied: NASTRAN BGSET, ABAQUS *TIE), and the mean length of its element
// faces' sides (0: unknown), which sets a sliding pair's contact stiffness.
struct SFDECK_contact {
    std::vector<SFDECK_face> source, target;
    double friction = 0;
    int kind = 0;
    double size = 0;
};
struct SFDECK_model {
    std::string title;
    int sol = 101;  // 103 for a modal solution
    const std::vector<int>* node_ids = nullptr;
    const std::vector<double>* xyz = nullptr;
    std::vector<const std::vector<int>*> more_node_ids;  // of the further meshes
    std::vector<const std::vector<double>*> more_xyz;
    std::vector<SFDECK_mesh> meshes;
    std::vector<SFDECK_step> steps;
    std::vector<SFDECK_contact> contacts;
};
// The deck text of a model: NASTRAN bulk data, ABAQUS input, ANSYS
// commands or the host's own deck.
std::string SFDECK_nastran(const SFDECK_model& model);
std::string SFDECK_abaqus(const SFDECK_model& model);
std::string SFDECK_ansys(const SFDECK_model& model);
std::string SFDECK_own(const SFDECK_model& model);

// The deck formats by solver name (a language's `solver`).
enum SFDECK_format_t { SFDECK_NASTRAN, SFDECK_ABAQUS, SFDECK_ANSYS, SFDECK_OWN };
SFDECK_format_t SFDECK_format_of(const std::string& solver);
// The host setting that names a solver's program: ZYHOST_SOLVER_PROGRAM_
// and the solver's name with every character but letters and digits
// turned into '_' ("KZ THERMAL": ZYHOST_SOLVER_PROGRAM_KZ_THERMAL).
std::string SFDECK_program_setting(const std::string& solver);

// The ANSYS algorithm the host uses when a run asks for its default
// (ZY_SFANS_algorithm_t: 0, the sparse direct solver).
int SFANSYS_ask_algorithm_type(void*, void*, void*, void*);
// The host solver's current working directory: a text the host keeps for
// the solver's runs (empty at load and after a reset; nothing is written
// there).  `path` holds at least 257 bytes; a longer text is cut.
void SFSOLVER_get_current_work_dir(char* path);
void SFSOLVER_set_current_work_dir(const char* path);

// Writes the deck of the solution (format, or solve: a solve writes it
// first) and, to solve, runs the program the host setting
// SFDECK_program_setting(solver) names (words separated by blanks: the
// program, found on PATH when it has no '/', and its first arguments; the
// deck's path comes last), in the deck's folder, without a shell; `wait`
// waits for it.  0; 1765038 when there is no such setting or the program
// cannot start or ends with a status other than 0 (the deck stays
// written); the file layer's code when the deck cannot be written.
// `child` receives the solver's process id (0 when none was started).
// Tests may arm the service "SF_ANALYSIS_format_solve1" with a code
// (HOST_TEST_fail_service): the call then returns that code, doing nothing.
// A deck no solver could run is not written and nothing is run: a shell
// set without a thickness gives SF_ERR_no_thickness, a modal solution with
// a material of no density SF_ERR_material_values (both logged).
int SF_ANALYSIS_format_solve1(tag_t solution, int format, int solve, int wait, int* child);
// The same with a title for the deck ("": the solution's name) and, when
// `only` is a step of the solution (or the solution itself), that step's
// subcase alone with its own loads and constraints (the solution's own in
// one subcase).
int SFDECK_format_solve(tag_t solution, tag_t only, const std::string& title, int format, int solve, int wait,
                        int* child);
// The path of the solution's deck ("" for an object that is none).
std::string SFDECK_path_of(tag_t solution);

// The unit systems of a deck read: millimetre, newton (metric parts) or
// inch, pound-force (English parts).
enum SFEM_ExternalUnitSystem { SFEM_UNITS_METRIC = 1, SFEM_UNITS_ENGLISH = 2 };
// Reads a deck of the writer's subset: ABAQUS input (its first line that
// is no comment a keyword; the writer's keywords, docs/host/sfsol.md) or
// a NASTRAN deck (the case control lines SOL, CEND, TITLE, SUBCASE with
// LABEL, and the selections SPC, LOAD and MPC: each subcase takes the
// constraint and load sets it selects, by their ids, and a selection above
// the first subcase holds for every subcase that makes none itself; the
// bulk cards GRID, CQUAD4, CTRIA3, CQUAD8,
// CTRIA6, CTETRA, CHEXA, PSHELL, PSOLID, MAT1, SPC1, SPC, FORCE, MOMENT,
// PLOAD4 and the writer's others; free field, continuation lines starting
// with '+') with lines of at most 4096 bytes and ids 1 to
// 99,999,999, into a new FEM part `fem_name` (a mesh without geometry per
// card and property, materials M<id>, the shells' thickness) and a new
// simulation part `sim_name` of it (a solution per subcase or step, with
// node-set constraints, a displacement's with its values, forces, moments
// and pressures on element faces),
// both saved and left loaded (the work part stays).  0; SF_ERR_duplicate_name when a file of either name
// exists; SF_ERR_invalid_input for a unit system outside, a missing or
// unreadable deck; raises SF_ERR_invalid_input for a faulty line (logged
// with its number: long lines, unknown cards, missing references, ids out
// of range, non-numbers, a selection of a set the deck does not have; no
// multipoint constraint set is read, so any MPC selection is one) before
// anything is made.  The last two texts are
// reserved.
int SFEM_read_sim(const char* input, SFEM_ExternalUnitSystem unit_system, const char* fem_name, const char* sim_name,
                  const char* reserved1, const char* reserved2);
