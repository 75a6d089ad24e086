// Materials and textures: the palette bringing library materials into the
// work part, user areas, links on bodies and faces (saved, reopened,
// undone), copying and deleting, texture spaces, and the material folders.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/mattex/mattex.h"
#include "object_fixture.h"
#include "topology.h"
#include "zy_core.h"
#include "zy_disp.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_disp_mattex_test {

namespace {

constexpr int kFromPart = ZY_DISP_MATERIAL_FROM_PART, kFromLibrary = ZY_DISP_MATERIAL_FROM_LIBRARY;

class DispMattex : public ObjectTest {
protected:
    // A block's body and its faces.
    zy_tag_t block() {
        double corner[3] = {0, 0, 0};
        char e1[] = "10", e2[] = "20", e3[] = "30";
        char* edges[3] = {e1, e2, e3};
        zy_tag_t feature = NULL_TAG, body = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(feature, &body));
        return body;
    }
    zy_tag_t library(const char* name) {
        zy_tag_t m = HOST_TEST_select_palette_material(kFromLibrary, name);
        EXPECT_NE(0u, m) << name;
        return m;
    }
    // The material of an object and its name ("" when none).
    std::pair<zy_tag_t, std::string> material_of(zy_tag_t object) {
        zy_tag_t m = 99;
        char name[ZY_DISP_MATERIAL_NAME_MAX + 1] = "";
        EXPECT_EQ(0, ZY_DISP_ask_material(object, &m, name));
        return {m, name};
    }
    std::vector<zy_tag_t> geometry(zy_tag_t material) {
        int n = -1;
        zy_tag_t* objects = nullptr;
        EXPECT_EQ(0, ZY_DISP_ask_geometry_of_material(material, &n, &objects));
        std::vector<zy_tag_t> out(objects, objects + (n > 0 ? n : 0));
        ZY_free(objects);
        return out;
    }
    void reopen() {
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_close_all());
        ZY_PART_load_status_s ls;
        ASSERT_EQ(0, ZY_PART_open(path("objects.prt").c_str(), &part_, &ls));
        ZY_PART_free_load_status(&ls);
    }
    zy_tag_t first_body() {
        zy_tag_t body = NULL_TAG;
        int type = 0;
        EXPECT_EQ(0, ZY_OBJ_cycle_objs_in_part(part_, 70, &body));
        (void)type;
        return body;
    }
};

TEST_F(DispMattex, ThePaletteBringsLibraryMaterialsIntoTheWorkPart) {
    ZY_DISP_material_source_t source = ZY_DISP_MATERIAL_FROM_PART;
    zy_tag_t selected = 7;
    char name[ZY_DISP_MATERIAL_NAME_MAX + 1] = "old";
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_currently_selected_material(&source, &selected, name)) << "nothing selected";
    EXPECT_EQ(0u, selected);
    EXPECT_STREQ("", name);

    zy_tag_t steel = library("Steel");
    ASSERT_EQ(0, ZY_DISP_ask_currently_selected_material(&source, &selected, name));
    EXPECT_EQ(kFromLibrary, source);
    EXPECT_EQ(steel, selected);
    EXPECT_STREQ("Steel", name);
    EXPECT_EQ(steel, HOST_TEST_select_palette_material(kFromPart, "Steel")) << "now one of the part";
    ASSERT_EQ(0, ZY_DISP_ask_currently_selected_material(&source, &selected, name));
    EXPECT_EQ(kFromPart, source);
    EXPECT_EQ(0u, HOST_TEST_select_palette_material(kFromPart, "Oak")) << "not in the part";
    EXPECT_EQ(0u, HOST_TEST_select_palette_material(kFromLibrary, "Unobtainium"));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_currently_selected_material(&source, &selected, name));

    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(steel, &type, &subtype));
    EXPECT_EQ(MATTEX_material_type, type);
    zy_tag_t alu = library("Brushed Aluminium");
    zy_tag_t texture = MATTEX_find_texture(part_, TRX::UString::FromUtf8("Brushed Aluminium"));
    EXPECT_NE(0u, texture) << "a library material with a texture brings it";
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(texture, &type, &subtype));
    EXPECT_EQ(181, type);
    ZY_DISP_delete_material(alu);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_currently_selected_material(&source, &selected, name)) << "selection gone";
}

TEST_F(DispMattex, UserAreasOfWorkPartAndLibraryMaterials) {
    zy_tag_t steel = library("Steel");
    const char* data = nullptr;
    ASSERT_EQ(0, ZY_DISP_ask_work_part_material_lwa_user_area_data(steel, "grade", &data));
    EXPECT_STREQ("S355", data);
    ASSERT_EQ(0, ZY_DISP_ask_library_material_lwa_user_area_data("Oak", "supplier", &data));
    EXPECT_STREQ("Forest Timber", data);
    const std::string a31(31, 'a'), a32(32, 'a');
    struct Case {
        zy_tag_t material;
        const char* library;
        const char* area;
        int code;
    } cases[] = {
        {steel, nullptr, a31.c_str(), ZY_ERR_ARG_4},  // a valid name, no such area
        {steel, nullptr, a32.c_str(), ZY_ERR_ARG_3},
        {steel, nullptr, nullptr, ZY_ERR_ARG_2},
        {NULL_TAG, nullptr, "grade", ZY_ERR_ARG_1},
        {NULL_TAG, "", "grade", ZY_ERR_ARG_1},
        {NULL_TAG, "Glass", "supplier", ZY_ERR_ARG_4},
        {NULL_TAG, "Unobtainium", "supplier", ZY_ERR_ARG_4},
        {NULL_TAG, "Oak", a32.c_str(), ZY_ERR_ARG_3},
    };
    for (const Case& c : cases) {
        int rc = c.material || !c.library ? ZY_DISP_ask_work_part_material_lwa_user_area_data(c.material, c.area, &data)
                                          : ZY_DISP_ask_library_material_lwa_user_area_data(c.library, c.area, &data);
        EXPECT_EQ(c.code, rc) << (c.library ? c.library : "") << " " << (c.area ? c.area : "(null)");
    }
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_library_material_lwa_user_area_data(nullptr, "grade", &data));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_DISP_ask_work_part_material_lwa_user_area_data(steel, "grade", nullptr));
    EXPECT_NE(0, ZY_DISP_ask_work_part_material_lwa_user_area_data(part_, "grade", &data)) << "not a material";
}

TEST_F(DispMattex, BodiesAndFacesCarryMaterialsAndTextures) {
    zy_tag_t body = block();
    std::vector<zy_tag_t> f = faces(body);
    ASSERT_EQ(6u, f.size());
    zy_tag_t alu = library("Brushed Aluminium"), steel = library("Steel");
    zy_tag_t alu_texture = MATTEX_find_texture(part_, TRX::UString::FromUtf8("Brushed Aluminium"));

    zy_tag_t m = 5;
    char name[ZY_DISP_MATERIAL_NAME_MAX + 1] = "untouched";
    ASSERT_EQ(0, ZY_DISP_ask_material(body, &m, name));
    EXPECT_EQ(0u, m);
    EXPECT_STREQ("untouched", name) << "no material: the name is left alone";

    ASSERT_EQ(0, ZY_DISP_assign_material(alu, body));
    ASSERT_EQ(0, ZY_DISP_assign_material(alu, f[2]));
    EXPECT_EQ(std::make_pair(alu, std::string("Brushed Aluminium")), material_of(body));
    EXPECT_EQ(alu, material_of(f[2]).first);
    EXPECT_EQ(0u, material_of(f[1]).first);
    EXPECT_EQ(alu_texture, SH_ask_base_texture_of_geometry(f[2]));
    EXPECT_EQ((std::vector<zy_tag_t>{body, f[2]}), geometry(alu));

    // A material without a texture leaves the old texture link.
    ASSERT_EQ(0, ZY_DISP_assign_material(steel, f[2]));
    EXPECT_EQ(steel, material_of(f[2]).first);
    EXPECT_EQ(alu_texture, SH_ask_base_texture_of_geometry(f[2]));
    EXPECT_EQ((std::vector<zy_tag_t>{body}), geometry(alu));
    EXPECT_EQ((std::vector<zy_tag_t>{f[2]}), geometry(steel));

    zy_tag_t point = make(2);
    m = 5;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_material(point, &m, name));
    EXPECT_EQ(0u, m) << "cleared before the checks";
    EXPECT_EQ(660011, ZY_DISP_assign_material(steel, point)) << "a point carries no material";
    EXPECT_NE(0, ZY_DISP_assign_material(body, body)) << "not a material";

    long before = HOST_TEST_material_display_updates();
    zy_tag_t objects[3] = {body, f[2], 4000000u};
    EXPECT_EQ(0, ZY_DISP_update_material_display_of_geometry(3, objects));
    EXPECT_EQ(before + 2, HOST_TEST_material_display_updates()) << "the dead tag is passed over";
    EXPECT_EQ(0, ZY_DISP_update_material_display_of_geometry(-4, objects));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_DISP_update_material_display_of_geometry(1, nullptr));
}

TEST_F(DispMattex, LinksAreSavedWithThePartAndUndone) {
    zy_tag_t body = block();
    zy_tag_t alu = library("Brushed Aluminium"), steel = library("Steel");
    ASSERT_EQ(0, ZY_DISP_assign_material(alu, body));
    ASSERT_EQ(0, ZY_DISP_assign_material(steel, faces(body)[3]));
    ZY_DISP_texture_space_info_t info{};
    info.texture_space_type = 3;
    info.texture_space_flag = 1;
    for (int i = 0; i < 15; ++i) info.texture_space_parameters[i] = i * 0.5;
    ASSERT_EQ(0, ZY_DISP_set_texture_space_info(alu, &info));

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "materials", &mark));
    ASSERT_EQ(0, ZY_DISP_assign_material(alu, faces(body)[0]));
    ASSERT_EQ(0, ZY_DISP_assign_material(alu, faces(body)[3]));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(0u, material_of(faces(body)[0]).first) << "undone on a face";
    EXPECT_EQ(steel, material_of(faces(body)[3]).first) << "the face's earlier material is back";

    reopen();
    body = first_body();
    ASSERT_NE(0u, body);
    std::vector<zy_tag_t> f = faces(body);
    EXPECT_EQ("Brushed Aluminium", material_of(body).second);
    EXPECT_EQ("Steel", material_of(f[3]).second);
    EXPECT_EQ(0u, material_of(f[0]).first);
    alu = material_of(body).first;
    ZY_DISP_texture_space_info_t back{};
    int has = 0;
    ASSERT_EQ(0, ZY_DISP_ask_texture_space_info(alu, &back, &has));
    EXPECT_EQ(1, has);
    EXPECT_EQ(3, back.texture_space_type);
    EXPECT_EQ(1, back.texture_space_flag);
    EXPECT_EQ(7.0, back.texture_space_parameters[14]);

    // Deleting takes the links with it; undo brings both back.
    mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "delete", &mark));
    steel = material_of(f[3]).first;
    ASSERT_EQ(0, ZY_DISP_delete_material(steel));
    EXPECT_EQ(0u, material_of(f[3]).first);
    EXPECT_NE(0, ZY_DISP_assign_material(steel, body)) << "a deleted material";
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(steel, material_of(f[3]).first);
}

TEST_F(DispMattex, CopiesTakeAFreeNameAndATextureOfTheirOwn) {
    zy_tag_t steel = library("Steel"), alu = library("Brushed Aluminium");
    long palette = HOST_TEST_material_palette_updates();
    zy_tag_t copy = NULL_TAG;
    char name[ZY_DISP_MATERIAL_NAME_MAX + 1] = "";
    ASSERT_EQ(0, ZY_DISP_copy_material(steel, &copy, name));
    EXPECT_STREQ("Steel_1", name);
    EXPECT_NE(0u, MATTEX_find_texture(part_, TRX::UString::FromUtf8("Steel_1"))) << "a fresh texture";
    const char* data = nullptr;
    ASSERT_EQ(0, ZY_DISP_ask_work_part_material_lwa_user_area_data(copy, "grade", &data));
    EXPECT_STREQ("S355", data);
    ASSERT_EQ(0, ZY_DISP_copy_material(steel, &copy, name));
    EXPECT_STREQ("Steel_2", name);
    ASSERT_EQ(0, ZY_DISP_copy_material(alu, &copy, name));
    EXPECT_STREQ("Brushed Aluminium_1", name);
    ZY_DISP_texture_space_info_t info{};
    int has = 0;
    ASSERT_EQ(0, ZY_DISP_ask_texture_space_info(copy, &info, &has));
    EXPECT_EQ(1, has) << "the source's texture copied";
    EXPECT_EQ(1, info.texture_space_type);
    EXPECT_EQ(palette + 3, HOST_TEST_material_palette_updates());
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_copy_material(NULL_TAG, &copy, name));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_DISP_copy_material(steel, nullptr, name));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_DISP_copy_material(steel, &copy, nullptr));
}

TEST_F(DispMattex, TextureSpaceTypesThroughBothTables) {
    zy_tag_t steel = library("Steel"), alu = library("Brushed Aluminium");
    ZY_DISP_texture_space_info_t info{};
    int has = 7;
    ASSERT_EQ(0, ZY_DISP_ask_texture_space_info(steel, &info, &has));
    EXPECT_EQ(0, has) << "no texture";
    info.texture_space_type = 2;
    EXPECT_EQ(0, ZY_DISP_set_texture_space_info(steel, &info)) << "changes nothing";

    zy_tag_t texture = MATTEX_find_texture(part_, TRX::UString::FromUtf8("Brushed Aluminium"));
    // Set type -> host code -> read type.
    const int host_code[12] = {0, 1, 2, 9, 11, 0, 0, 0, 0, 9, 0, 11};
    const int read_back[12] = {0, 1, 2, 3, 4, 5, 0, 0, 0, 3, 0, 4};
    for (int type = 0; type < 12; ++type) {
        info.texture_space_type = type;
        info.texture_space_flag = type % 2;
        ASSERT_EQ(0, ZY_DISP_set_texture_space_info(alu, &info)) << type;
        int code = -1, pattern[3];
        double flags = -1;
        ASSERT_EQ(0, HOST_TEST_texture_record(texture, &code, &flags, pattern));
        EXPECT_EQ(host_code[type], code) << type;
        EXPECT_EQ(double((type == 5 ? 2 : 0) | (type % 2) << 2), flags) << type;
        ZY_DISP_texture_space_info_t back{};
        ASSERT_EQ(0, ZY_DISP_ask_texture_space_info(alu, &back, &has));
        EXPECT_EQ(read_back[type], back.texture_space_type) << type;
        EXPECT_EQ(type % 2, back.texture_space_flag) << type;
    }
    for (int bad : {12, -1}) {
        info.texture_space_type = bad;
        EXPECT_EQ(ZY_ERR_ARG_2, ZY_DISP_set_texture_space_info(alu, &info)) << bad;
    }
    info.texture_space_type = 0;
    info.texture_space_parameters[4] = std::nan("");
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_DISP_set_texture_space_info(alu, &info)) << "not a number";
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_DISP_set_texture_space_info(alu, nullptr));

    // Without the texture-space kind the pattern codes decide.
    zy_tag_t oak = library("Oak");
    zy_tag_t oak_texture = MATTEX_find_texture(part_, TRX::UString::FromUtf8("Oak"));
    struct Case {
        int a, b, c, has;
    } cases[] = {{0, 4, 0, 1}, {0, 0, 0, 0}, {1, 1, 1, 0}, {3, 0, 0, 1}, {0, 0, 16, 1}, {0, 0, 15, 0}, {0, 2, 35, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(0, HOST_TEST_set_texture_patterns(oak_texture, c.a, c.b, c.c));
        ASSERT_EQ(0, ZY_DISP_ask_texture_space_info(oak, &info, &has));
        EXPECT_EQ(c.has, has) << c.a << " " << c.b << " " << c.c;
    }
}

TEST_F(DispMattex, TheLibraryIsReadOnlyFromTheMaterialFolders) {
    std::string lib = path("lib"), other = path("other");
    ASSERT_EQ(0, ::mkdir(lib.c_str(), 0700));
    ASSERT_EQ(0, ::mkdir(other.c_str(), 0700));
    {
        std::ofstream(other + "/materials.xml")
            << "<material_library version=\"1\"><material name=\"Secret\">"
               "<user_area name=\"key\">outside</user_area></material></material_library>";
    }
    const char* data = nullptr;
    // A link out of the folder is not followed outside it.
    ASSERT_EQ(0, ::symlink((other + "/materials.xml").c_str(), (lib + "/materials.xml").c_str()));
    HOST_TEST_setenv("ZYHOST_MATERIAL_DIRS", lib.c_str());
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_DISP_ask_library_material_lwa_user_area_data("Secret", "key", &data));
    // A relative folder is never taken.
    HOST_TEST_setenv("ZYHOST_MATERIAL_DIRS", "other");
    char cwd[4096];
    ASSERT_NE(nullptr, ::getcwd(cwd, sizeof cwd));
    ASSERT_EQ(0, ::chdir(dir_.c_str()));
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_DISP_ask_library_material_lwa_user_area_data("Secret", "key", &data))
        << "the folder is not taken against the current directory";
    HOST_TEST_setenv("ZYHOST_MATERIAL_DIRS", (lib + ":" + other).c_str());
    ASSERT_EQ(0, ZY_DISP_ask_library_material_lwa_user_area_data("Secret", "key", &data));
    EXPECT_STREQ("outside", data);
    ASSERT_EQ(0, ::chdir(cwd));

    // A malformed library is refused whole.
    const char* bad[] = {
        "<material_library version=\"2\"/>",
        "<material_library version=\"1\"><material name=\"A\"><colour/></material></material_library>",
        "<material_library version=\"1\"><material name=\"A\"/><material name=\"A\"/></material_library>",
        "<material_library version=\"1\"><material name=\"A\"><color r=\"nan\"/></material></material_library>",
        "<material_library version=\"1\"><material name=\"A\"><texture space=\"12\"/></material></material_library>",
        "<material_library version=\"1\"><material/></material_library>",
        "<material_library",
    };
    for (const char* text : bad) {
        EXPECT_THROW(MATTEX_parse_library(text), TRX::Error::Exception) << text;
    }
    EXPECT_EQ(4u, MATTEX_parse_library(std::string("<material_library version=\"1\">") +
                                       "<material name=\"A\"/><material name=\"B\"/><material name=\"C\"/>"
                                       "<material name=\"D\"/></material_library>")
                      .size());
}

TEST_F(DispMattex, ArgumentsAndPartChecks) {
    zy_tag_t steel = library("Steel");
    zy_tag_t m = 3;
    char name[ZY_DISP_MATERIAL_NAME_MAX + 1];
    int n = 0, has = 0;
    zy_tag_t* objects = nullptr;
    ZY_DISP_texture_space_info_t info{};
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_material(NULL_TAG, &m, name));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_DISP_ask_material(block(), nullptr, name));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_assign_material(NULL_TAG, steel));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_DISP_assign_material(steel, NULL_TAG));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_delete_material(NULL_TAG));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_geometry_of_material(NULL_TAG, &n, &objects));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_DISP_ask_geometry_of_material(steel, nullptr, &objects));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_DISP_ask_geometry_of_material(steel, &n, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_texture_space_info(NULL_TAG, &info, &has));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_set_texture_space_info(NULL_TAG, &info));
    EXPECT_NE(0, ZY_DISP_delete_material(part_)) << "not a material";
    ASSERT_EQ(0, ZY_DISP_delete_material(steel));
    EXPECT_NE(0, ZY_DISP_delete_material(steel)) << "deleted";
    EXPECT_NE(ZY_ERR_ARG_1, ZY_DISP_delete_material(steel));

    ASSERT_EQ(0, ZY_PART_close_all());
    m = 3;
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_DISP_ask_material(steel, &m, name));
    EXPECT_EQ(0u, m);
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_DISP_ask_geometry_of_material(steel, &n, &objects));
    EXPECT_EQ(0u, HOST_TEST_select_palette_material(kFromLibrary, "Steel")) << "no work part";
}

}  // namespace
}  // namespace zyt_disp_mattex_test
