// 0D, 1D, connection and weld meshes of the block's FEM part: masses on
// vertices, beams along edges at a size, a count or an edge density,
// rigid links, welds to faces, the checks of their inputs, and their
// cards in both decks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/curve/line_arc.h"
#include "host/matl/matl.h"
#include "host/matl/section.h"
#include "host/part/part.h"
#include "host/sf/mesh.h"
#include "host/sf/contact.h"
#include "host/sf/mesh_1d.h"
#include "host/sf/mesh_control.h"
#include "host/sf/recipe.h"
#include "host/sflang/sflang.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "sf_mesh_fixture.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_sf_curve.h"
#include "zy_sf_lang.h"
#include "zy_sf_mat.h"
#include "zy_sf_mesh_1d.h"
#include "zy_sf_solution.h"
#include "zy_undo.h"

namespace zyt_sf_mesh_1d_test {

namespace {

using sf_mesh_fixture::only_body_faces;
using sf_mesh_fixture::take;

constexpr int kInvalidInput = 1765011;
constexpr int kNotFem = 1765139;

int count_starting(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// The blocks of an ABAQUS deck (a keyword line with its data lines; the
// nodes' lines sorted), each element set's blocks joined under the set's
// content instead of its name: its type, its elements and what its
// sections give it.  Two decks of one model give the same blocks whatever
// their sets are called and in whichever order they come.
std::multiset<std::string> abaqus_blocks(const std::vector<std::string>& lines) {
    std::vector<std::vector<std::string>> blocks;
    for (const std::string& l : lines) {
        if (l.empty() || l.rfind("**", 0) == 0) continue;
        if (l[0] == '*')
            blocks.push_back({l});
        else if (!blocks.empty())
            blocks.back().push_back(l);
    }
    std::map<std::string, std::string> sets;
    std::multiset<std::string> out;
    for (std::vector<std::string>& b : blocks) {
        if (b[0] == "*HEADING") continue;  // the title: the solution's name
        if (b[0] == "*NODE") std::sort(b.begin() + 1, b.end());
        std::string head = b[0], set;
        const size_t at = head.find(", ELSET=");
        if (at != std::string::npos) {
            const size_t end = head.find(',', at + 2);
            set = head.substr(at + 8, end == std::string::npos ? std::string::npos : end - at - 8);
            head.erase(at, end == std::string::npos ? std::string::npos : end - at);
        }
        std::string text = head;
        for (size_t k = 1; k < b.size(); ++k) text += "\n" + b[k];
        if (set.empty())
            out.insert(text);
        else
            sets[set] += text + "\n";
    }
    for (const auto& named : sets) out.insert(named.second);
    return out;
}

// The lines of a NASTRAN deck's bulk data, sorted.
std::vector<std::string> sorted_bulk(const std::vector<std::string>& lines) {
    const auto begin = std::find(lines.begin(), lines.end(), "BEGIN BULK");
    std::vector<std::string> out(begin, lines.end());
    std::sort(out.begin(), out.end());
    return out;
}

class SfMesh1dTest : public sf_mesh_fixture::SfBlockTest {
protected:
    void SetUp() override {
        SfBlockTest::SetUp();
        int n = 0;
        zy_tag_t* a = nullptr;
        ASSERT_EQ(0, ZY_SF_body_ask_edges(body_, &n, &a));
        edges_ = take(n, a);
        ASSERT_EQ(12u, edges_.size());
        vertices_ = OM_ask_part_objects_of_class(fem_, TRX::CAEGEOM_vertex::ThisClassId());
        ASSERT_EQ(8u, vertices_.size());
        ASSERT_EQ(0, ZY_SF_body_ask_modl_body(body_, &design_body_));
    }
    // An edge of the block of that length.
    zy_tag_t edge_of_length(double length) {
        for (zy_tag_t e : edges_)
            if (std::fabs(SFUTIL_edge_ask_length(e) - length) < 1e-9) return e;
        return NULL_TAG;
    }
    // The faces of the block holding the edge.
    std::vector<zy_tag_t> faces_of(zy_tag_t edge) {
        int n = 0;
        tag_t* a = nullptr;
        CAEAPP_edge_ask_cae_faces(edge, &n, &a);
        return take(n, a);
    }
    // The face of the block in the plane x = `x`.
    zy_tag_t face_at_x(double x) {
        for (zy_tag_t f : faces_) {
            double box[6];
            SFUTIL_ask_bounding_box(f, box);
            if (box[0] == x && box[3] == x) return f;
        }
        return NULL_TAG;
    }
    const TRX::CaeFem::MeshData& data(zy_tag_t mesh) { return *SFOM_collector_of(mesh)->mesh; }
    std::string descriptor(zy_tag_t mesh) {
        return OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(SFOM_recipe_of(mesh)))->descriptor;
    }
    // Writes the deck of a statics solution of a new simulation: its lines.
    std::vector<std::string> deck(bool abaqus) {
        return sf_mesh_fixture::statics_deck(fem_, path(abaqus ? "abaqus" : "nastran"), abaqus);
    }
    ZY_SF_1d_mesh_parms_t by_size(int type, double size) {
        ZY_SF_1d_mesh_parms_t p{};
        p.element_type = type;
        p.element_size = size;
        return p;
    }
    std::vector<zy_tag_t> edges_;
    std::vector<tag_t> vertices_;
    zy_tag_t design_body_ = NULL_TAG;
};

}  // namespace

TEST_F(SfMesh1dTest, MassesOnVerticesAndTheirCards) {
    zy_tag_t three[] = {vertices_[0], vertices_[1], vertices_[2]};
    zy_tag_t mesh = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_0d_mesh(3, three, SFOM_ELM_mass, 0.0, 0, 2.5, &mesh));
    const TRX::CaeFem::MeshData& m = data(mesh);
    ASSERT_EQ(3u, m.element_count());
    ASSERT_EQ(3u, m.node_count());
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(three[i], m.node_geometry[i]) << "each node names its vertex";
    EXPECT_EQ("CONM2", descriptor(mesh)) << "the second of the language's two";
    // A distributed mass shares the mass out.
    zy_tag_t shared = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_0d_mesh_dist_mass(3, three, SFOM_ELM_mass, 0.0, 0, 3.0, 1, &shared));
    double each = 0;
    ASSERT_TRUE(SF0D_ask_element_mass(shared, &each));
    EXPECT_DOUBLE_EQ(1.0, each);
    const std::vector<std::string> dat = deck(false);
    EXPECT_EQ(6, count_starting(dat, "CONM2,"));
    int with_mass = 0;
    for (const std::string& l : dat)
        if (l.rfind("CONM2,", 0) == 0 && l.size() > 4 && l.substr(l.size() - 4) == ",2.5") ++with_mass;
    EXPECT_EQ(3, with_mass);
}

TEST_F(SfMesh1dTest, ZeroDInputChecks) {
    zy_tag_t v[] = {vertices_[0]};
    zy_tag_t mesh = 99;
    struct Case {
        int count;
        zy_tag_t* objects;
        int type;
        int rc;
        const char* why;
    } cases[] = {
        {0, v, SFOM_ELM_mass, kInvalidInput, "no objects"},
        {-1, v, SFOM_ELM_mass, kInvalidInput, "a negative count"},
        {1, nullptr, SFOM_ELM_mass, kInvalidInput, "no array"},
        {1, &design_body_, SFOM_ELM_mass, kNotFem, "an object of the design part"},
        {1, v, SFOM_ELM_bar, 1765007, "a type with no 0D descriptor: no recipe"},
    };
    const size_t before = SFOM_ask_mesh_recipes(fem_).size();
    for (const Case& c : cases) {
        mesh = 99;
        EXPECT_EQ(c.rc, ZY_SF_create_0d_mesh_dist_mass(c.count, c.objects, c.type, 0, 0, 1, 0, &mesh)) << c.why;
        EXPECT_EQ(NULL_TAG, mesh) << c.why;
    }
    EXPECT_EQ(before, SFOM_ask_mesh_recipes(fem_).size());
    EXPECT_EQ(ZY_ERR_ARG_8, ZY_SF_create_0d_mesh_dist_mass(1, v, SFOM_ELM_mass, 0, 0, 1, 0, nullptr));
    // The plain export checks the work part before calling the other
    // through its frame: the trace shows both, nested.
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("ZY_calls", 1);
    HOST_TEST_capture_log(1);
    ASSERT_EQ(0, ZY_SF_create_0d_mesh(1, v, SFOM_ELM_mass, 0, 0, 1, &mesh));
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    EXPECT_EQ(1765054, ZY_SF_create_0d_mesh(1, v, SFOM_ELM_mass, 0, 0, 1, &mesh));
    const std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    HOST_TEST_set_debug_flag("ZY_calls", 0);
    HOST_TEST_set_checking_level(0);
    EXPECT_NE(std::string::npos, log.find("JAM_start_zy_call, ZY_SF_create_0d_mesh\n"
                                          "JAM_start_zy_call, ZY_SF_create_0d_mesh_dist_mass\n"
                                          "JAM_end_zy_call\nJAM_end_zy_call\n"))
        << log;
    EXPECT_EQ(log.rfind("dist_mass"), log.find("dist_mass")) << "the refused call enters no second frame";
}

TEST_F(SfMesh1dTest, BeamsAlongAnEdgeBySizeCountAndDensity) {
    const zy_tag_t edge = edge_of_length(20);
    ASSERT_NE(NULL_TAG, edge);
    ZY_SF_1d_mesh_parms_t p = by_size(SFOM_ELM_bar, 2);
    zy_tag_t mesh = NULL_TAG;
    zy_tag_t set[] = {edge};
    ASSERT_EQ(0, ZY_SF_create_1d_mesh(&p, nullptr, 1, set, 0, nullptr, &mesh));
    const TRX::CaeFem::MeshData& m = data(mesh);
    EXPECT_EQ(10u, m.element_count());
    EXPECT_EQ(11u, m.node_count());
    EXPECT_EQ("CBAR", descriptor(mesh));
    const auto on_vertex = [&](size_t i) { return OM_cast<TRX::CAEGEOM_vertex>(TAG_ask_pointer_of_tag(m.node_geometry[i])); };
    EXPECT_TRUE(on_vertex(0) && on_vertex(10)) << "the ends lie on the vertices";
    for (size_t i = 1; i < 10; ++i) EXPECT_EQ(edge, m.node_geometry[i]);
    // Meshed already by beams.
    zy_tag_t again = 99;
    EXPECT_EQ(1765009, ZY_SF_create_1d_mesh(&p, nullptr, 1, set, 0, nullptr, &again));
    EXPECT_EQ(NULL_TAG, again);
    // By count; an edge density counts first.  Two edges at a corner share
    // its node.
    const zy_tag_t e30 = edge_of_length(30);
    SFEM_create_edge_density(e30, SFOM_edge_density_t{1, 4, 0, 0});
    std::vector<zy_tag_t> corner;
    for (zy_tag_t e : edges_)
        if (e != edge && std::fabs(SFUTIL_edge_ask_length(e) - 10) < 1e-9) corner.push_back(e);
    ZY_SF_1d_mesh_parms_t c{};
    c.element_type = SFOM_ELM_bar;
    c.density_type = 1;
    c.num_elements = 3;
    zy_tag_t two[] = {corner[0], e30};
    ASSERT_EQ(0, ZY_SF_create_1d_mesh(&c, nullptr, 1, two, 1, two + 1, &mesh));
    EXPECT_EQ(7u, data(mesh).element_count()) << "3 by count, 4 by the density";
    // What is not meshed.
    zy_tag_t face[] = {faces_[0]};
    EXPECT_EQ(1765008, ZY_SF_create_1d_mesh(&p, nullptr, 1, face, 0, nullptr, &mesh)) << "no edge";
    ZY_SF_1d_mesh_parms_t quad = by_size(SFOM_ELM_quad4, 2);
    EXPECT_EQ(kInvalidInput, ZY_SF_create_1d_mesh(&quad, nullptr, 1, set, 0, nullptr, &mesh)) << "no 1D type";
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_create_1d_mesh(nullptr, nullptr, 1, set, 0, nullptr, &mesh));
    EXPECT_EQ(ZY_ERR_ARG_7, ZY_SF_create_1d_mesh(&p, nullptr, 1, set, 0, nullptr, nullptr));
    EXPECT_EQ(kInvalidInput, ZY_SF_create_1d_mesh(&p, nullptr, 1, nullptr, 0, nullptr, &mesh));
}

// Analysis curves are lines of 1D meshes: L / h elements with every node
// on the line; an arc's nodes on the arc at equal steps; a full circle a
// closed ring; curves drawn end to end joined at their common node; a
// plain curve of the part is no analysis geometry.
TEST_F(SfMesh1dTest, AnalysisCurvesAreMeshedAlong) {
    auto point = [](double x, double y, double z) {
        const double xyz[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(xyz, &t));
        return t;
    };
    zy_tag_t line = NULL_TAG, along = NULL_TAG, up = NULL_TAG, arc = NULL_TAG, circle = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_CURVE_create_line_point_point(point(0, -5, 0), point(12, -5, 0), nullptr, 0, 1, &line));
    ASSERT_EQ(0, ZY_SF_CURVE_create_line_point_point(point(0, -5, 20), point(12, -5, 20), nullptr, 0, 1, &along));
    ASSERT_EQ(0, ZY_SF_CURVE_create_line_point_point(point(12, -5, 20), point(12, -5, 26), nullptr, 0, 1, &up));
    ASSERT_EQ(0, ZY_SF_CURVE_create_arc_3point(point(5, 0, 50), point(-5, 0, 50), point(0, 5, 50), nullptr, 0, 1, &arc));
    ASSERT_EQ(0, ZY_SF_CURVE_create_arc_center_radius(point(0, 0, 60), 4, point(4, 0, 60), nullptr, 0, 1, &circle));
    struct Case {
        const char* what;
        std::vector<zy_tag_t> curves;
        double size;
        size_t elements, nodes;
        double centre[3], radius;  // radius 0: lines in y = -5 from (0, z) to (12, z), then up by 6 (z: centre[2])
    };
    const Case cases[] = {
        {"a line of 12 at 1.5", {line}, 1.5, 8, 9, {0, 0, 0}, 0},
        {"two lines end to end", {along, up}, 1.5, 12, 13, {0, 0, 20}, 0},
        {"a half circle of radius 5 at 1", {arc}, 1, 16, 17, {0, 0, 50}, 5},
        {"a circle of radius 4 at 2", {circle}, 2, 13, 13, {0, 0, 60}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZY_SF_1d_mesh_parms_t p = by_size(SFOM_ELM_bar, c.size);
        std::vector<zy_tag_t> set = c.curves;
        zy_tag_t mesh = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_1d_mesh(&p, nullptr, static_cast<int>(set.size()), set.data(), 0, nullptr, &mesh));
        const TRX::CaeFem::MeshData& m = data(mesh);
        EXPECT_EQ(c.elements, m.element_count());
        EXPECT_EQ(c.nodes, m.node_count());
        std::vector<double> steps;
        for (size_t e = 0; e < m.element_count(); ++e) {
            const double* a = &m.xyz[3 * size_t(m.element_nodes[2 * e])];
            const double* b = &m.xyz[3 * size_t(m.element_nodes[2 * e + 1])];
            steps.push_back(std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]));
        }
        for (double step : steps) EXPECT_NEAR(steps.front(), step, 1e-9) << "equal steps";
        for (size_t i = 0; i < m.node_count(); ++i) {
            const double* q = &m.xyz[3 * i];
            EXPECT_NE(c.curves.end(), std::find(c.curves.begin(), c.curves.end(), m.node_geometry[i])) << i;
            if (c.radius == 0) {
                const double z = q[2] - c.centre[2];
                EXPECT_NEAR(-5, q[1], 1e-9) << i;
                EXPECT_TRUE((std::fabs(z) < 1e-9 && q[0] > -1e-9 && q[0] < 12 + 1e-9) ||
                            (std::fabs(q[0] - 12) < 1e-9 && z > -1e-9 && z < 6 + 1e-9))
                    << i << " off the lines";
            } else {
                EXPECT_NEAR(c.centre[2], q[2], 1e-9) << i;
                if (c.nodes > c.elements) { EXPECT_GT(q[1], -1e-9) << i << " the half through (0, 5)"; }
                EXPECT_NEAR(c.radius, std::hypot(q[0] - c.centre[0], q[1] - c.centre[1]), 1e-9) << i << " off the arc";
            }
        }
        // The mesh stands on its curves, and each curve carries it.
        int n = 0;
        zy_tag_t* g = nullptr;
        ASSERT_EQ(0, ZY_SF_ask_geom_data(mesh, 1, &n, &g));
        EXPECT_EQ(std::set<zy_tag_t>(c.curves.begin(), c.curves.end()), std::set<zy_tag_t>(g, g + n));
        ZY_free(g);
    }
    // A curve meshed already by beams; a plain line of the part is no
    // analysis geometry.
    zy_tag_t set[] = {line}, mesh = 99;
    ZY_SF_1d_mesh_parms_t p = by_size(SFOM_ELM_bar, 1);
    EXPECT_EQ(1765009, ZY_SF_create_1d_mesh(&p, nullptr, 1, set, 0, nullptr, &mesh));
    const ZY_CURVE_line_t ends = {{0, 0, 80}, {10, 0, 80}};
    zy_tag_t plain = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&ends, &plain));
    ASSERT_FALSE(ABC_is_cae_curve(plain));
    EXPECT_EQ(1765008, ZY_SF_create_1d_mesh(&p, nullptr, 1, &plain, 0, nullptr, &mesh));
    EXPECT_EQ(NULL_TAG, mesh);
}

// A deleted analysis curve is refused, alone or beside a live one, and
// nothing is made; a mesh whose curve is deleted later fails its update
// (marked for the next) instead of meshing what is left; a saved mesh
// reopens on its curve and is made again on it.
TEST_F(SfMesh1dTest, AnalysisCurvesDeletedAreRefusedAndKeptThroughReopen) {
    auto line_at = [](double z, double length) {
        const double a[3] = {0, -5, z}, b[3] = {length, -5, z};
        zy_tag_t pa = NULL_TAG, pb = NULL_TAG, l = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(a, &pa));
        EXPECT_EQ(0, ZY_CURVE_create_point(b, &pb));
        EXPECT_EQ(0, ZY_SF_CURVE_create_line_point_point(pa, pb, nullptr, 0, 1, &l));
        return l;
    };
    const zy_tag_t gone = line_at(0, 10), kept = line_at(5, 10), later = line_at(10, 8);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    ZY_SF_1d_mesh_parms_t p = by_size(SFOM_ELM_bar, 2);
    for (const std::vector<zy_tag_t>& set : {std::vector<zy_tag_t>{gone}, std::vector<zy_tag_t>{kept, gone}}) {
        zy_tag_t mesh = 99;
        std::vector<zy_tag_t> objects = set;
        EXPECT_EQ(kNotFem, ZY_SF_create_1d_mesh(&p, nullptr, static_cast<int>(objects.size()), objects.data(), 0,
                                                nullptr, &mesh))
            << set.size();
        EXPECT_EQ(NULL_TAG, mesh);
        EXPECT_TRUE(SFOM_ask_mesh_recipes(fem_).empty()) << "nothing made";
    }
    zy_tag_t on_kept = NULL_TAG, on_later = NULL_TAG, first[] = {kept}, second[] = {later};
    ASSERT_EQ(0, ZY_SF_create_1d_mesh(&p, nullptr, 1, first, 0, nullptr, &on_kept));
    ASSERT_EQ(0, ZY_SF_create_1d_mesh(&p, nullptr, 1, second, 0, nullptr, &on_later));
    EXPECT_EQ(5u, data(on_kept).element_count());
    EXPECT_EQ(4u, data(on_later).element_count());
    ASSERT_EQ(0, ZY_OBJ_delete_object(later));
    const tag_t recipe = SFOM_recipe_of(on_later);
    EXPECT_EQ(1765010, SF1D_update_mesh(recipe));
    EXPECT_TRUE(SF_TEST_is_update_pending(recipe));
    EXPECT_EQ(4u, data(on_later).element_count()) << "the mesh it had, not one of what is left";

    ASSERT_NE(NULL_TAG, fem_ = reopen_fem());
    const std::vector<tag_t> recipes = SFOM_ask_mesh_recipes(fem_);
    ASSERT_EQ(2u, recipes.size());
    const auto* r = OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(recipes[0]));
    ASSERT_NE(nullptr, r);
    ASSERT_EQ(1u, r->geometry.size());
    const tag_t curve = r->geometry[0];
    EXPECT_TRUE(ABC_is_cae_curve(curve)) << "the same analysis curve";
    const TRX::CaeFem::MeshData& m = data(recipes[0]);
    EXPECT_EQ(5u, m.element_count());
    for (size_t i = 0; i < m.node_count(); ++i) EXPECT_EQ(curve, m.node_geometry[i]) << i;
    int n = 0;
    zy_tag_t* g = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_geom_data(recipes[0], 1, &n, &g));
    EXPECT_EQ(std::vector<zy_tag_t>{curve}, std::vector<zy_tag_t>(g, g + n));
    ZY_free(g);
    ASSERT_EQ(0, SF1D_update_mesh(recipes[0]));
    EXPECT_EQ(5u, data(recipes[0]).element_count()) << "made again on it";
    EXPECT_EQ(curve, data(recipes[0]).node_geometry[2]);
    EXPECT_EQ(1765010, SF1D_update_mesh(recipes[1])) << "its curve stays gone";
}

// Each set of a weld is checked (second, third, then first); a bad object
// anywhere makes nothing.  A weld joins each point of the edge to both
// faces; a connection each vertex of the first set to the nearest of the
// second.
TEST_F(SfMesh1dTest, WeldsConnectionsAndTheirChecks) {
    const zy_tag_t edge = edge_of_length(10);
    const std::vector<zy_tag_t> faces = faces_of(edge);
    ASSERT_EQ(2u, faces.size());
    zy_tag_t first[] = {edge}, second[] = {faces[0]}, third[] = {faces[1]}, bad[] = {design_body_};
    ZY_SF_1d_mesh_parms_t p = by_size(SFOM_ELM_rigid, 5);
    const size_t before = SFOM_ask_mesh_recipes(fem_).size();
    struct Case {
        zy_tag_t *a, *b, *c;
    } cases[] = {{bad, second, third}, {first, bad, third}, {first, second, bad}, {bad, second, bad}};
    for (const Case& c : cases) {
        zy_tag_t mesh = 99;
        EXPECT_EQ(kNotFem, ZY_SF_create_weld_mesh(&p, nullptr, 1, c.a, 1, c.b, 1, c.c, &mesh));
        EXPECT_EQ(NULL_TAG, mesh);
    }
    EXPECT_EQ(before, SFOM_ask_mesh_recipes(fem_).size());
    zy_tag_t weld = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_weld_mesh(&p, nullptr, 1, first, 1, second, 1, third, &weld));
    EXPECT_EQ(6u, data(weld).element_count()) << "three points, two faces each";
    EXPECT_EQ("RBE2", descriptor(weld));
    // A connection: each vertex of the first set to the nearest of the second.
    zy_tag_t from[] = {vertices_[0], vertices_[1]};
    zy_tag_t to[] = {vertices_[2], vertices_[3], vertices_[4]};
    zy_tag_t conn = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_1d_connection_mesh(&p, nullptr, 2, from, 0, 3, to, 0, &conn));
    const TRX::CaeFem::MeshData& m = data(conn);
    ASSERT_EQ(2u, m.element_count());
    for (size_t e = 0; e < 2; ++e) {
        const tag_t a = m.node_geometry[static_cast<size_t>(m.element_nodes[2 * e])];
        const tag_t b = m.node_geometry[static_cast<size_t>(m.element_nodes[2 * e + 1])];
        EXPECT_EQ(from[e], a);
        double pa[3], pb[3], d = 0;
        const double origin[3] = {0, 0, 0};
        SFUTIL_ask_closest_point(origin, a, pa, &d);
        double nearest = 1e9;
        for (zy_tag_t t : to) {
            SFUTIL_ask_closest_point(origin, t, pb, &d);
            nearest = std::min(nearest, sf_mesh_fixture::distance(pa, pb));
        }
        SFUTIL_ask_closest_point(origin, b, pb, &d);
        EXPECT_DOUBLE_EQ(nearest, sf_mesh_fixture::distance(pa, pb));
    }
    // The environment is left on every way out: the simulation stays the
    // work part.
    zy_tag_t sim = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_simulation(path("block").c_str(), fem_, 0, nullptr, &sim));
    ASSERT_EQ(0, ZY_PART_set_display_part(sim));
    zy_tag_t mesh = NULL_TAG;
    EXPECT_EQ(kNotFem, ZY_SF_create_1d_connection_mesh(&p, nullptr, 1, bad, 0, 1, to, 0, &mesh));
    EXPECT_EQ(sim, CONTEXT_ask_work_part());
    ASSERT_EQ(0, ZY_SF_create_1d_connection_mesh(&p, nullptr, 1, from, 0, 1, to, 0, &mesh));
    EXPECT_EQ(sim, CONTEXT_ask_work_part());
}

TEST_F(SfMesh1dTest, BothDecksCarryTheCards) {
    struct Format {
        const char* language;
        bool abaqus;
        std::vector<std::pair<const char*, int>> cards;  // line prefix, count
    } formats[] = {
        {"NASTRAN - Structural", false, {{"CBAR,", 3}, {"PBAR,", 1}, {"RBE2,", 2}, {"CONM2,", 1}}},
        {"ABAQUS - Structural",
         true,
         {{"*ELEMENT, TYPE=B31", 1}, {"*BEAM SECTION", 1}, {"*KINEMATIC COUPLING", 2}, {"*MASS, ELSET", 1},
          {"*ELEMENT, TYPE=MASS", 1}, {"*ELEMENT, TYPE=KCOUPLING", 0}}},
    };
    for (const Format& f : formats) {
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
        ASSERT_EQ(0, SFOM_LANG_set_current(fem_, f.language));
        zy_tag_t beam = NULL_TAG, conn = NULL_TAG, mass = NULL_TAG;
        zy_tag_t edge[] = {edge_of_length(30)};
        ZY_SF_1d_mesh_parms_t p = by_size(SFOM_ELM_bar, 10);
        ASSERT_EQ(0, ZY_SF_create_1d_mesh(&p, nullptr, 1, edge, 0, nullptr, &beam));
        zy_tag_t from[] = {vertices_[0], vertices_[1]}, to[] = {vertices_[2]};
        ZY_SF_1d_mesh_parms_t r = by_size(SFOM_ELM_rigid, 0);
        ASSERT_EQ(0, ZY_SF_create_1d_connection_mesh(&r, nullptr, 2, from, 0, 1, to, 0, &conn));
        ASSERT_EQ(0, ZY_SF_create_0d_mesh(1, to, SFOM_ELM_mass, 0, 0, 4, &mass));
        const std::vector<std::string> lines = deck(f.abaqus);
        ASSERT_FALSE(lines.empty()) << f.language;
        for (const auto& c : f.cards) EXPECT_EQ(c.second, count_starting(lines, c.first)) << f.language << " " << c.first;
        // The next format starts without meshes.
        for (zy_tag_t t : SFOM_ask_mesh_recipes(fem_)) SFOM_remove_mesh_recipe(t);
    }
}

// A beam made by the 1D mesher takes what the materials service gives beam
// meshes: a section (its "section" value), end masses and an orientation
// vector, which the decks write (CBAR's vector, ABAQUS's orientation
// line); the vector survives save and reopen.
TEST_F(SfMesh1dTest, BeamsTakeSectionsEndMassesAndOrientations) {
    zy_tag_t edge[] = {edge_of_length(30)}, beam = NULL_TAG;
    ZY_SF_1d_mesh_parms_t p = by_size(SFOM_ELM_bar, 10);
    ASSERT_EQ(0, ZY_SF_create_1d_mesh(&p, nullptr, 1, edge, 0, nullptr, &beam));
    const tag_t rod = SFSEC_create_section(fem_, "rod", SFSEC_rod, {10});
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_link_section(rod, beam));
    ASSERT_EQ(0, ZY_SF_locate_section(beam, &found));
    EXPECT_EQ(rod, found);
    ASSERT_EQ(0, ZY_SF_apply_beam_end_mass("1.5", "2.5", 1, &beam));
    double a = 0, b = 0;
    ASSERT_EQ(0, ZY_SF_ask_beam_end_mass(beam, &a, &b));
    EXPECT_DOUBLE_EQ(1.5, a);
    EXPECT_DOUBLE_EQ(2.5, b);
    // The edge of length 30 runs along z (without a vector the decks take
    // X): the vector is Y.
    ZY_SF_beam_orientation_t o{NULL_TAG, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    ASSERT_EQ(0, ZY_SF_edit_beam_orientation(beam, &o));
    ASSERT_NE(NULL_TAG, SFSEC_ask_orientation(SFOM_collector_of(beam)->Tag()));
    ASSERT_NE(NULL_TAG, fem_ = reopen_fem());
    const std::vector<tag_t> recipes = SFOM_ask_mesh_recipes(fem_);
    ASSERT_EQ(1u, recipes.size());
    EXPECT_NE(NULL_TAG, SFSEC_ask_orientation(SFOM_collector_of(recipes[0])->Tag())) << "kept with the part";
    for (bool abaqus : {false, true}) {
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
        ASSERT_EQ(0, SFOM_LANG_set_current(fem_, abaqus ? "ABAQUS - Structural" : "NASTRAN - Structural"));
        const std::vector<std::string> lines = deck(abaqus);
        if (!abaqus) {
            ASSERT_EQ(3, count_starting(lines, "CBAR,"));
            for (const std::string& l : lines)
                if (l.rfind("CBAR,", 0) == 0) { EXPECT_EQ(",0.,1.,0.", l.substr(l.size() - 9)) << l; }
            continue;
        }
        const auto it = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.rfind("*BEAM SECTION", 0) == 0; });
        ASSERT_NE(lines.end(), it);
        ASSERT_LT(it + 2, lines.end());
        EXPECT_EQ("0, 1, 0", *(it + 2)) << "the orientation line after the section's";
    }
}

// A NASTRAN deck of beams (with their vector), rigid links and masses is
// read back into a new FEM part and written again card for card.
TEST_F(SfMesh1dTest, NastranLineCardsReadBackAndWrittenAgain) {
    zy_tag_t edge[] = {edge_of_length(30)}, beam = NULL_TAG, conn = NULL_TAG, mass = NULL_TAG, plain = NULL_TAG;
    ZY_SF_1d_mesh_parms_t p = by_size(SFOM_ELM_bar, 10);
    ASSERT_EQ(0, ZY_SF_create_1d_mesh(&p, nullptr, 1, edge, 0, nullptr, &beam));
    zy_tag_t other[] = {edge_of_length(20)};
    ASSERT_EQ(0, ZY_SF_create_1d_mesh(&p, nullptr, 1, other, 0, nullptr, &plain));
    ZY_SF_beam_orientation_t o{NULL_TAG, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    ASSERT_EQ(0, ZY_SF_edit_beam_orientation(beam, &o));
    zy_tag_t from[] = {vertices_[0], vertices_[1]}, to[] = {vertices_[2]};
    ZY_SF_1d_mesh_parms_t r = by_size(SFOM_ELM_rigid, 0);
    ASSERT_EQ(0, ZY_SF_create_1d_connection_mesh(&r, nullptr, 2, from, 0, 1, to, 0, &conn));
    ASSERT_EQ(0, ZY_SF_create_0d_mesh(2, from, SFOM_ELM_mass, 0, 0, 2.5, &mass));
    const std::vector<std::string> first = deck(false);
    const std::string fem = path("read_fem.prt"), sim = path("read_sim.prt");
    ASSERT_EQ(0, ZY_SF_solver_import(path("nastran_sim1-Static.dat").c_str(), fem.c_str(), 1, sim.c_str(), nullptr,
                                     nullptr));
    ASSERT_EQ(0, ZY_PART_set_display_part(ZY_PART_ask_part_tag(sim.c_str())));
    zy_tag_t solution = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_named_solution_kz("Static", &solution));
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG));
    ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
    std::ifstream in(path("read_sim-Static.dat"));
    std::vector<std::string> again;
    for (std::string l; std::getline(in, l);) again.push_back(l);
    auto cards = [](const std::vector<std::string>& lines) {
        std::multiset<std::string> out;
        for (const std::string& l : lines)
            for (const char* c : {"GRID,", "CBAR,", "PBAR,", "RBE2,", "CONM2,"})
                if (l.rfind(c, 0) == 0) out.insert(l);
        return out;
    };
    const std::multiset<std::string> written = cards(first);
    EXPECT_EQ(6u, written.size() - static_cast<size_t>(std::count_if(written.begin(), written.end(), [](const std::string& l) {
                                        return l.rfind("GRID,", 0) == 0 || l.rfind("CBAR,", 0) == 0;
                                    })))
        << "two PBAR, two RBE2, two CONM2";
    EXPECT_EQ(written, cards(again));
}

// Every 0D and 1D card in both decks, written, read back into a new FEM
// part and written again: shells (of a thickness), gaps from the face at x = 0 to the face
// at x = 10 (one with an orientation), a beam of a material with a vector
// and one without (along Z: ABAQUS's one orientation line of the set must
// not run along it), rigid links and two masses.  The model read holds the
// same gaps, vectors, material and masses, and writes the same cards.
TEST_F(SfMesh1dTest, LineCardsOfBothDecksReadBackAndWrittenAgain) {
    struct Format {
        const char* language;
        bool abaqus;
        const char* gap;
        size_t meshes_read;  // the rigid links of both meshes in one
        bool gap_vectors;    // NASTRAN's CGAP carries none
    } formats[] = {
        {"NASTRAN - Structural", false, "CGAP", 8, false},
        {"ABAQUS - Structural", true, "GAPUNI", 8, true},
    };
    ZY_SF_material_prop_u props;
    ZY_SF_init_matl_prop(&props);
    props.isotropic.youngs_modulus = 210000;
    zy_tag_t steel = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_material("steel", "", ZY_SF_MATERIAL_ISOTROPIC, &props, ZY_SF_LIBRARY_NONE, &steel));
    const zy_tag_t low = face_at_x(0), high = face_at_x(10);
    ASSERT_NE(NULL_TAG, low);
    ASSERT_NE(NULL_TAG, high);
    for (const Format& f : formats) {
        SCOPED_TRACE(f.language);
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
        ASSERT_EQ(0, SFOM_LANG_set_current(fem_, f.language));
        ZY_SF_trx_2d_mesh_parms_t q = parms(2, 5);
        zy_tag_t shells = NULL_TAG, gap = NULL_TAG, oriented_gap = NULL_TAG, beam = NULL_TAG, plain = NULL_TAG;
        zy_tag_t conn = NULL_TAG, conn2 = NULL_TAG, mass = NULL_TAG, heavy = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&q, static_cast<int>(faces_.size()), faces_.data(), &shells));
        sf_mesh_fixture::give_thickness(shells, 1.5);
        ZY_SF_contact_mesh_data_t d{f.gap, NULL_TAG, 0, low, high, 10.5, 0};
        ASSERT_EQ(0, ZY_SF_create_contact_mesh(&gap, &d, nullptr));
        const int gaps = d.num_elements;
        ASSERT_GT(gaps, 4);
        ZY_SF_contact_orientation_t normal{low, {0, 5, 5}, {0, 0, 0}, {0, 0, 0}};
        ZY_SF_contact_mesh_data_t o{f.gap, NULL_TAG, 0, low, high, 10.5, 0};
        ASSERT_EQ(0, ZY_SF_create_contact_mesh(&oriented_gap, &o, &normal));
        const auto* gap_vector =
            OM_cast<TRX::CaeFem::AbsVector>(TAG_ask_pointer_of_tag(SFSEC_ask_orientation(SFOM_collector_of(oriented_gap)->Tag())));
        ASSERT_NE(nullptr, gap_vector);
        const std::vector<double> gap_v(gap_vector->v, gap_vector->v + 3);
        zy_tag_t along_x[] = {edge_of_length(10)}, along_z[] = {edge_of_length(30)};
        ZY_SF_1d_mesh_parms_t p = by_size(SFOM_ELM_bar, 5);
        ASSERT_EQ(0, ZY_SF_create_1d_mesh(&p, nullptr, 1, along_x, 0, nullptr, &beam));
        ASSERT_EQ(0, ZY_SF_create_1d_mesh(&p, nullptr, 1, along_z, 0, nullptr, &plain));
        ZY_SF_beam_orientation_t y{NULL_TAG, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}};
        ASSERT_EQ(0, ZY_SF_edit_beam_orientation(beam, &y));
        ASSERT_EQ(0, ZY_SF_link_material(steel, beam));
        zy_tag_t from[] = {vertices_[0], vertices_[1]}, to[] = {vertices_[2]};
        ZY_SF_1d_mesh_parms_t r = by_size(SFOM_ELM_rigid, 0);
        ASSERT_EQ(0, ZY_SF_create_1d_connection_mesh(&r, nullptr, 2, from, 0, 1, to, 0, &conn));
        ASSERT_EQ(0, ZY_SF_create_1d_connection_mesh(&r, nullptr, 1, to, 0, 1, from, 0, &conn2));
        ASSERT_EQ(0, ZY_SF_create_0d_mesh(2, from, SFOM_ELM_mass, 0, 0, 2.5, &mass));
        ASSERT_EQ(0, ZY_SF_create_0d_mesh(1, to, SFOM_ELM_mass, 0, 0, 4, &heavy));
        const std::string base = f.abaqus ? "abaqus" : "nastran";
        const std::vector<std::string> first = sf_mesh_fixture::statics_deck(fem_, path(base), f.abaqus);
        ASSERT_FALSE(first.empty());
        if (f.abaqus) {
            const auto it = std::find_if(first.begin(), first.end(), [](const std::string& l) {
                return l.rfind("*BEAM SECTION", 0) == 0 && l.find("MATERIAL") == std::string::npos;
            });
            ASSERT_LT(it + 2, first.end());
            EXPECT_EQ("1, 0, 0", *(it + 2)) << "the beam along Z without a vector";
        }
        const std::string fem = path(base + "_read_fem.prt"), sim = path(base + "_read_sim.prt");
        const std::string deck = path(base + (f.abaqus ? "_sim1-Static.inp" : "_sim1-Static.dat"));
        ASSERT_EQ(0, ZY_SF_solver_import(deck.c_str(), fem.c_str(), 1, sim.c_str(), nullptr, nullptr));
        // The model read.
        const std::vector<tag_t> read = SFOM_ask_mesh_recipes(ZY_PART_ask_part_tag(fem.c_str()));
        EXPECT_EQ(f.meshes_read, read.size());
        std::multiset<double> masses;
        std::vector<std::vector<double>> vectors;
        std::vector<int> gap_counts;
        size_t rigid = 0, with_material = 0;
        for (tag_t t : read) {
            const TRX::CaeFem::ElemCollector* c = SFOM_collector_of(t);
            const int type = c->mesh->element_type;
            double each = 0;
            if (type == SFOM_ELM_mass && SF0D_ask_element_mass(t, &each))
                for (size_t k = 0; k < c->mesh->element_count(); ++k) masses.insert(each);
            if (type == SFOM_ELM_rigid) rigid += c->mesh->element_count();
            if (type == SFOM_ELM_gap) gap_counts.push_back(static_cast<int>(c->mesh->element_count()));
            if (type == SFOM_ELM_bar && MATL_ask_material(c->Tag())) ++with_material;
            if (const auto* v = OM_cast<TRX::CaeFem::AbsVector>(TAG_ask_pointer_of_tag(SFSEC_ask_orientation(c->Tag()))))
                vectors.push_back({v->v, v->v + 3});
        }
        EXPECT_EQ((std::multiset<double>{2.5, 2.5, 4}), masses);
        EXPECT_EQ(3u, rigid) << "two links and one";
        EXPECT_EQ((std::vector<int>{gaps, gaps}), gap_counts) << "the same gaps";
        EXPECT_EQ(1u, with_material);
        std::vector<std::vector<double>> want = {{0, 1, 0}, {1, 0, 0}};
        if (f.gap_vectors) want.insert(want.begin(), {{0, 0, 1}, gap_v});
        EXPECT_EQ(want, vectors) << "the vectors read, in mesh order";
        // Written again.
        ASSERT_EQ(0, ZY_PART_set_display_part(ZY_PART_ask_part_tag(sim.c_str())));
        zy_tag_t solution = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_locate_named_solution_kz("Static", &solution));
        ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG));
        ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1));
        std::ifstream in(path(base + "_read_sim-Static" + (f.abaqus ? ".inp" : ".dat")));
        std::vector<std::string> again;
        for (std::string l; std::getline(in, l);) again.push_back(l);
        if (f.abaqus) {
            EXPECT_EQ(abaqus_blocks(first), abaqus_blocks(again));
        } else {
            EXPECT_EQ(sorted_bulk(first), sorted_bulk(again));
        }
        // The next format starts without meshes.
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
        for (zy_tag_t t : SFOM_ask_mesh_recipes(fem_)) SFOM_remove_mesh_recipe(t);
    }
}

// The meshes and what their recipes keep survive save and reopen (a
// second update makes the same mesh), and undo takes a new one back.
TEST_F(SfMesh1dTest, SaveReopenAndUndo) {
    const zy_tag_t edge = edge_of_length(10);
    const std::vector<zy_tag_t> faces = faces_of(edge);
    zy_tag_t first[] = {edge}, second[] = {faces[0]}, third[] = {faces[1]}, v[] = {vertices_[0], vertices_[5]};
    ZY_SF_1d_mesh_parms_t beam = by_size(SFOM_ELM_bar, 2.5), rigid = by_size(SFOM_ELM_rigid, 5);
    zy_tag_t meshes[4] = {};
    ASSERT_EQ(0, ZY_SF_create_1d_mesh(&beam, nullptr, 1, first, 0, nullptr, &meshes[0]));
    ASSERT_EQ(0, ZY_SF_create_weld_mesh(&rigid, nullptr, 1, first, 1, second, 1, third, &meshes[1]));
    ASSERT_EQ(0, ZY_SF_create_1d_connection_mesh(&rigid, nullptr, 1, v, 0, 1, v + 1, 0, &meshes[2]));
    ASSERT_EQ(0, ZY_SF_create_0d_mesh_dist_mass(2, v, SFOM_ELM_mass, 0, 0, 8, 1, &meshes[3]));
    std::vector<size_t> counts;
    for (zy_tag_t m : meshes) counts.push_back(data(m).element_count());
    EXPECT_EQ((std::vector<size_t>{4, 6, 1, 2}), counts);
    ASSERT_NE(NULL_TAG, fem_ = reopen_fem());
    const std::vector<tag_t> recipes = SFOM_ask_mesh_recipes(fem_);
    ASSERT_EQ(4u, recipes.size());
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(counts[k], data(recipes[k]).element_count()) << k;
        const int rc = k == 3 ? SF0D_update_mesh(recipes[k]) : SF1D_update_mesh(recipes[k]);
        EXPECT_EQ(0, rc) << k;
        EXPECT_EQ(counts[k], data(recipes[k]).element_count()) << "made again " << k;
    }
    double each = 0;
    ASSERT_TRUE(SF0D_ask_element_mass(recipes[3], &each));
    EXPECT_DOUBLE_EQ(4, each);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "mass", &mark));
    zy_tag_t mass = NULL_TAG;
    ASSERT_NO_FATAL_FAILURE(only_body_faces(&body_, &faces_));
    const std::vector<tag_t> vertices = OM_ask_part_objects_of_class(fem_, TRX::CAEGEOM_vertex::ThisClassId());
    zy_tag_t one[] = {vertices[0]};
    ASSERT_EQ(0, ZY_SF_create_0d_mesh(1, one, SFOM_ELM_mass, 0, 0, 1, &mass));
    EXPECT_EQ(5u, SFOM_ask_mesh_recipes(fem_).size());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(4u, SFOM_ask_mesh_recipes(fem_).size());
}

// Gaps from the meshed face at x = 0 to the face at x = 10: one per node
// of the source face within the gap, the descriptor by name or the
// language's first gap descriptor, the orientation's failures.
TEST_F(SfMesh1dTest, ContactGapsBetweenFacingFaces) {
    ZY_SF_trx_2d_mesh_parms_t q = parms(2, 5);
    zy_tag_t shells = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&q, static_cast<int>(faces_.size()), faces_.data(), &shells));
    sf_mesh_fixture::give_thickness(shells);
    const zy_tag_t low = face_at_x(0), high = face_at_x(10);
    ASSERT_NE(NULL_TAG, low);
    ASSERT_NE(NULL_TAG, high);
    zy_tag_t lang = NULL_TAG, cgap = NULL_TAG;
    ASSERT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
    ASSERT_EQ(0, ZY_SFL_locate_elm_type("CGAP", lang, &cgap));
    const int on_low = static_cast<int>(SFOM_locate_nodes_on_geometry(low, 1).size());
    ASSERT_GT(on_low, 4);
    struct Case {
        const char* name;
        double gap;
        int rc;
        int elements;
        const char* why;
    } cases[] = {
        {"CGAP", 0, 0, on_low, "every node on the face, its edges and vertices"},
        {"cgap", 10.5, 0, on_low, "an unknown name: the first gap descriptor"},
        {nullptr, 9.5, 1765010, 0, "nothing within the gap"},
    };
    for (const Case& c : cases) {
        ZY_SF_contact_mesh_data_t d{c.name, NULL_TAG, 99, low, high, c.gap, -1};
        zy_tag_t mesh = NULL_TAG;
        EXPECT_EQ(c.rc, ZY_SF_create_contact_mesh(&mesh, &d, nullptr)) << c.why;
        EXPECT_EQ(c.elements, d.num_elements) << c.why;
        EXPECT_EQ(cgap, d.element_descriptor) << c.why;
        EXPECT_EQ(NULL_TAG, d.orientation) << c.why;
        if (c.rc == 0) { EXPECT_EQ("CGAP", descriptor(mesh)); }
    }
    // Orientations.
    zy_tag_t edge = edges_[0];
    struct Orient {
        ZY_SF_contact_orientation_t o;
        int rc;
    } orients[] = {
        {{NULL_TAG, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 1765055},
        {{NULL_TAG, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}}, 1765055},
        {{edge, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, 1765021},
        {{master_, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, 1765020},
        {{low, {0, 5, 5}, {0, 0, 0}, {0, 0, 0}}, 0},
    };
    for (const Orient& o : orients) {
        ZY_SF_contact_mesh_data_t d{"CGAP", NULL_TAG, 99, low, high, 0, 0};
        zy_tag_t mesh = NULL_TAG;
        EXPECT_EQ(o.rc, ZY_SF_create_contact_mesh(&mesh, &d, &o.o));
        EXPECT_EQ(o.rc == 0, d.orientation != NULL_TAG);
    }
    // Regions that are no faces; a language without a gap descriptor.
    ZY_SF_contact_mesh_data_t bad{"CGAP", NULL_TAG, 0, edge, high, 0, 0};
    zy_tag_t mesh = NULL_TAG;
    EXPECT_EQ(kInvalidInput, ZY_SF_create_contact_mesh(&mesh, &bad, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_create_contact_mesh(&mesh, nullptr, nullptr));
    ASSERT_EQ(0, SFOM_LANG_set_current(fem_, "ANSYS"));
    ZY_SF_contact_mesh_data_t none{"CGAP", NULL_TAG, 0, low, high, 0, 0};
    EXPECT_EQ(1775006, ZY_SF_create_contact_mesh(&mesh, &none, nullptr));
    ASSERT_EQ(0, SFOM_LANG_set_current(fem_, "NASTRAN - Structural"));
    const std::vector<std::string> dat = deck(false);
    EXPECT_EQ(on_low * 3, count_starting(dat, "CGAP,")) << "three gap meshes made";
    EXPECT_EQ(3, count_starting(dat, "PGAP,"));
}

// Two blocks touching at x = 10 in one FEM part: automatic contact finds
// the one facing pair (not the faces that meet at edges or lie side by
// side); pairs by hand, their property, both decks, save and reopen.
TEST_F(PartDirTest, SurfaceContactBetweenTouchingBlocks) {
    zy_tag_t master = NULL_TAG, fem = NULL_TAG, feat = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("two.prt").c_str(), ZY_PART_METRIC, &master));
    char* sizes[3] = {const_cast<char*>("10"), const_cast<char*>("20"), const_cast<char*>("30")};
    for (double x : {0.0, 10.0}) {
        double corner[3] = {x, 0, 0};
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feat));
    }
    ASSERT_EQ(0, ZY_SF_create_fem(path("two").c_str(), master, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem));
    ASSERT_EQ(0, ZY_PART_set_display_part(fem));
    int n = 0;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_all_polygon_bodies(&n, &a));
    const std::vector<zy_tag_t> bodies = take(n, a);
    ASSERT_EQ(2u, bodies.size());
    std::vector<zy_tag_t> all;
    zy_tag_t at_ten[2] = {NULL_TAG, NULL_TAG};
    for (size_t b = 0; b < 2; ++b) {
        ASSERT_EQ(0, ZY_SF_body_ask_faces(bodies[b], &n, &a));
        for (zy_tag_t f : take(n, a)) {
            all.push_back(f);
            double box[6];
            SFUTIL_ask_bounding_box(f, box);
            if (box[0] == 10 && box[3] == 10) at_ten[b] = f;
        }
    }
    ZY_SF_surface_contact_property_t friction{0.2, 0};
    int count = -1;
    zy_tag_t* pairs = nullptr;
    ASSERT_EQ(0, ZY_SF_auto_create_surface_contact_mesh(0.01, &friction, &count, &pairs));
    ASSERT_EQ(1, count);
    const auto* pair = OM_cast<TRX::CaeFem::SurfaceContact>(TAG_ask_pointer_of_tag(pairs[0]));
    ZY_free(pairs);
    ASSERT_NE(nullptr, pair);
    EXPECT_EQ((std::vector<tag_t>{at_ten[0], at_ten[1]}), (std::vector<tag_t>{pair->source, pair->target}));
    EXPECT_DOUBLE_EQ(0.2, pair->property.friction);
    // Again: the pair exists; both outs may be null.
    ASSERT_EQ(0, ZY_SF_auto_create_surface_contact_mesh(0.01, nullptr, &count, nullptr));
    EXPECT_EQ(0, count);
    ASSERT_EQ(0, ZY_SF_auto_create_surface_contact_mesh(100, nullptr, nullptr, nullptr));
    EXPECT_EQ(1765011, ZY_SF_auto_create_surface_contact_mesh(-1, nullptr, &count, nullptr));
    // By hand, bonded; regions that are no faces of it.
    ZY_SF_surface_contact_property_t bonded{0, 1};
    zy_tag_t made = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_surface_contact_mesh(all[0], all[7], &bonded, &made));
    EXPECT_EQ(1, OM_cast<TRX::CaeFem::SurfaceContact>(TAG_ask_pointer_of_tag(made))->property.kind);
    for (zy_tag_t bad : {NULL_TAG, bodies[0], all[0], master}) {
        made = 99;
        EXPECT_EQ(1765011, ZY_SF_create_surface_contact_mesh(all[0], bad, &bonded, &made)) << bad;
        EXPECT_EQ(NULL_TAG, made);
    }
    ZY_SF_surface_contact_property_t wrong{-1, 0};
    EXPECT_EQ(0, ZY_SF_create_surface_contact_mesh(all[1], all[8], &wrong, nullptr)) << "made, the property refused";
    // Both decks, after shells on the two facing faces.
    ZY_SF_trx_2d_mesh_parms_t q{};
    q.element_type = 2;
    q.element_size = 10;
    q.midnode_option = 2;
    zy_tag_t shells = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&q, 2, at_ten, &shells));
    sf_mesh_fixture::give_thickness(shells);
    for (bool abaqus : {false, true}) {
        ASSERT_EQ(0, ZY_PART_set_display_part(fem));
        ASSERT_EQ(0, SFOM_LANG_set_current(fem, abaqus ? "ABAQUS - Structural" : "NASTRAN - Structural"));
        const std::vector<std::string> lines = sf_mesh_fixture::statics_deck(fem, path(abaqus ? "a" : "n"), abaqus);
        ASSERT_FALSE(lines.empty());
        if (!abaqus) {
            EXPECT_EQ(6, count_starting(lines, "BSURF,"));
            // Sliding pairs are contact sets of their friction; a bonded
            // one is glued.
            EXPECT_EQ(2, count_starting(lines, "BCTSET,"));
            EXPECT_EQ(1, std::count(lines.begin(), lines.end(), "BCTSET,1,1,2,0.2"));
            EXPECT_EQ(1, std::count(lines.begin(), lines.end(), "BGSET,2,3,4"));
            // The two facing surfaces split the shells between them.
            std::set<std::string> seen;
            size_t listed = 0;
            for (const char* prefix : {"BSURF,1,", "BSURF,2,"}) {
                const auto it = std::find_if(lines.begin(), lines.end(),
                                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
                ASSERT_NE(lines.end(), it) << prefix;
                // The card and its continuation lines ("+,<ids...>").
                std::string card = it->substr(std::string(prefix).size());
                for (auto more = it + 1; more != lines.end() && more->rfind("+,", 0) == 0; ++more)
                    card += "," + more->substr(2);
                std::stringstream fields(card);
                size_t here = 0;
                for (std::string id; std::getline(fields, id, ',');) seen.insert(id), ++here;
                EXPECT_GT(here, 0u) << prefix;
                listed += here;
            }
            EXPECT_EQ(SFOM_collector_of(shells)->mesh->element_count(), listed);
            EXPECT_EQ(listed, seen.size()) << "no shell on both";
        } else {
            EXPECT_EQ(6, count_starting(lines, "*SURFACE, TYPE=ELEMENT"));
            // Sliding pairs with their behaviour; a bonded one tied.
            EXPECT_EQ(2, count_starting(lines, "*SURFACE INTERACTION"));
            EXPECT_EQ(2, count_starting(lines, "*SURFACE BEHAVIOR, PRESSURE-OVERCLOSURE=LINEAR"));
            EXPECT_EQ(2, count_starting(lines, "*CONTACT PAIR"));
            EXPECT_EQ(1, count_starting(lines, "*CONTACT PAIR, INTERACTION=CI1, TYPE=SURFACE TO SURFACE"));
            EXPECT_EQ(1, count_starting(lines, "*TIE, NAME=TIE2"));
            EXPECT_EQ(1, count_starting(lines, "*FRICTION")) << "the frictionless pair has none";
        }
    }
    // Kept with the FEM part.
    ASSERT_EQ(0, save_all_and_close());
    ZY_PART_load_status_s status;
    ASSERT_EQ(0, ZY_PART_open(path("two_fem1.prt").c_str(), &fem, &status));
    ZY_PART_free_load_status(&status);
    const std::vector<tag_t> kept = SF2D_CONT_pairs(fem);
    ASSERT_EQ(3u, kept.size());
    const auto* again = OM_cast<TRX::CaeFem::SurfaceContact>(TAG_ask_pointer_of_tag(kept[0]));
    EXPECT_DOUBLE_EQ(0.2, again->property.friction);
    EXPECT_NE(nullptr, OM_cast<TRX::CAEGEOM_face>(TAG_ask_pointer_of_tag(again->source)));
}

}  // namespace zyt_sf_mesh_1d_test
