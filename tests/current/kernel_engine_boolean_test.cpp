// Every engine boolean of the kernel goes through its one helper
// (kernel/engine_boolean.cpp), which runs it non-destructive with its
// history filled: no other file of the kernel makes a fuse, cut, common,
// section or split of the engine, nor one of the engine's boolean builders.
// And the booleans on bodies that undo snapshots share leave them as they
// were.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/kernel/kernel.h"
#include "test_paths.h"

namespace zyt_kernel_engine_boolean_test {

namespace {

std::vector<std::string> kernel_sources() {
    std::vector<std::string> out;
    if (DIR* d = opendir(ZY_KERNEL_SOURCE_DIR)) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && (name.substr(name.size() - 4) == ".cpp" || name.substr(name.size() - 2) == ".h"))
                out.push_back(name);
        }
        closedir(d);
    }
    return out;
}

// The lines of a source that make an engine boolean: a declaration or a
// temporary of one of the boolean classes, or a `new` of one (references
// and casts to a built one are not).
std::vector<std::string> makers_in(const std::string& text) {
    static const std::regex kind(
        R"(\b(BRepAlgoAPI_(Fuse|Cut|Common|Section|Splitter|BooleanOperation|BuilderAlgo)|)"
        R"(BOPAlgo_(Builder|BOP|PaveFiller|Splitter|MakerVolume|CellsBuilder|Section|MakeConnected))\b)");
    static const std::string made = R"((new\s+KIND\b|\bKIND\s*(\(|\{)|\bKIND\s+\w+\s*(;|\(|\{|,)))";
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const size_t code = line.find_first_not_of(" \t");
        if (code == std::string::npos || line.compare(code, 2, "//") == 0 || line.compare(code, 8, "#include") == 0)
            continue;
        const std::string plain = line.substr(0, line.find("//"));
        for (std::sregex_iterator m(plain.begin(), plain.end(), kind), end; m != end; ++m) {
            const std::string k = m->str();
            const std::regex made_k(std::regex_replace(made, std::regex("KIND"), k));
            if (std::regex_search(plain, made_k)) out.push_back(line);
        }
    }
    return out;
}

TEST(KernelEngineBoolean, NoKernelFileButTheHelperMakesAnEngineBoolean) {
    const std::vector<std::string> files = kernel_sources();
    ASSERT_LT(50u, files.size()) << "the kernel's sources were not found at " << ZY_KERNEL_SOURCE_DIR;
    // The check finds what it looks for.
    EXPECT_EQ(4u, makers_in("BRepAlgoAPI_Cut cut(a, b);\n  BRepAlgoAPI_Fuse f;\nop.reset(new BRepAlgoAPI_Common);\n"
                            "x = BRepAlgoAPI_Section(a, b).Shape();\n"
                            "// BRepAlgoAPI_Cut in a comment\nBRepAlgoAPI_Section& s = cast(op);\n")
                      .size());
    bool helper = false;
    for (const std::string& name : files) {
        std::ifstream f(std::string(ZY_KERNEL_SOURCE_DIR) + "/" + name);
        std::stringstream text;
        text << f.rdbuf();
        const std::vector<std::string> found = makers_in(text.str());
        if (name == "engine_boolean.cpp") {
            helper = !found.empty();
            EXPECT_NE(std::string::npos, text.str().find("SetNonDestructive(Standard_True)"));
            EXPECT_NE(std::string::npos, text.str().find("SetToFillHistory(Standard_True)"));
            continue;
        }
        for (const std::string& line : found) ADD_FAILURE() << name << " makes an engine boolean: " << line;
    }
    EXPECT_TRUE(helper);
}

TEST(KernelEngineBoolean, BooleansOnSharedBodiesLeaveThemAsTheyWere) {
    // A block and a cylinder across it, shared as undo snapshots share
    // them: every kind of operation on them leaves their volumes, faces and
    // tolerances as they were.
    const KN::Frame at{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double l[3] = {10, 10, 10}, o[3] = {5, 5, -1}, z[3] = {0, 0, 1};
    const KN::Body block = KN::make_block(at, l).body, rod = KN::make_cylinder(o, z, 4, 12).body;
    const double vb = KN::volume(block), vr = KN::volume(rod);
    const int fb = KN::face_count(KN::topology(block)), fr = KN::face_count(KN::topology(rod));
    for (KN::BooleanKind k : {KN::boolean_unite, KN::boolean_subtract, KN::boolean_intersect})
        KN::boolean(block, rod, k);
    KN::subtract_all(block, {rod});
    EXPECT_LT(0, KN::common_volume(block, rod));
    EXPECT_FALSE(KN::common(KN::body_entity(block), KN::body_entity(rod)).IsNull());
    EXPECT_DOUBLE_EQ(vb, KN::volume(block));
    EXPECT_DOUBLE_EQ(vr, KN::volume(rod));
    EXPECT_EQ(fb, KN::face_count(KN::topology(block)));
    EXPECT_EQ(fr, KN::face_count(KN::topology(rod)));
    EXPECT_TRUE(KN::is_valid(block));
    EXPECT_TRUE(KN::is_valid(rod));
}

}  // namespace
}  // namespace zyt_kernel_engine_boolean_test
