// Material libraries: the MatML library and the legacy library, found only
// in the folders of ZYHOST_MATERIAL_DIRS (the first folder that holds the
// file), and the retrieval interface "PhysicalMaterialCollection".
//
// Files (both formats are described in docs/host/matl.md, "Materials"):
//   physical_materials.xml   MatML: read with pugixml, no DTD; a DOCTYPE is
//                            refused, sizes and numbers are checked
//   physical_materials.zml   the legacy library: a strict line format
// A library file that is missing is no library (its iterator is null); one
// that cannot be read, is too large, malformed or carries a DOCTYPE raises
// a code below.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/matl/matl.h"

constexpr int PHYS_MAT_ERR_library_unreadable = 3940006;
constexpr int PHYS_MAT_ERR_library_malformed = 3940007;
constexpr int PHYS_MAT_ERR_library_too_large = 3940008;
constexpr int PHYS_MAT_ERR_library_doctype = 3940009;

// Limits of library files.
constexpr size_t MATL_LIB_max_file_bytes = 16u << 20;
constexpr size_t MATL_LIB_max_line_bytes = 4096;
constexpr size_t MATL_LIB_max_libref = 128;
constexpr size_t MATL_LIB_max_curve_points = 10000;

namespace TRX {
namespace MatlLib {
// A material of a library, with everything retrieval copies.
struct LibMaterial : PhysMat::Data {
    std::string libref, name, text;
};
// The materials of one library that match three fnmatch patterns: the
// library reference, the type text (PhysMat::Utils::GetTypeText(type,
// true)) and the name.
class MatlLibIterator {
public:
    MatlLibIterator(std::vector<LibMaterial> all, const std::string& libref_pattern,
                    const std::string& type_pattern, const std::string& name_pattern);
    // The first (next) match; null after the last.
    const LibMaterial* First();
    const LibMaterial* Next();

private:
    const LibMaterial* Seek(size_t from);
    std::vector<LibMaterial> all_;
    std::string p_libref_, p_type_, p_name_;
    size_t at_ = 0;
};
struct MatlLibMgr {
    // Null when the library file is missing.  The patterns come in this
    // order: library reference, type, name.
    static std::unique_ptr<MatlLibIterator> CreateXmlLibIterator(const char* libref_pattern, const char* type_pattern,
                                                                 const char* name_pattern);
    static std::unique_ptr<MatlLibIterator> CreateLegacyLibIterator(const char* libref_pattern,
                                                                    const char* type_pattern,
                                                                    const char* name_pattern);
};
// The parsers, by text (for tests and the two iterators).
std::vector<LibMaterial> ParseMatML(const std::string& text);
std::vector<LibMaterial> ParseLegacy(const std::string& text);
}  // namespace MatlLib
}  // namespace TRX

// "PhysicalMaterialCollection".
struct PHYS_MAT_collection_interface_s {
    // Copies the library material `libref` (the MatML library's by name
    // first, then the legacy library's by reference) into `part`: 0 with
    // the new material, 0 with NULL_TAG when no library holds it, or a
    // code (1765027 the part has a material of that name; 1765033 no part).
    int (*retrieve_library_material)(tag_t part, const char* libref, tag_t* material);
};
