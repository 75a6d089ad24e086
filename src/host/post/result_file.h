// Result files: SQLite databases of the library's own layout, written and
// read only here (every value bound).  The layout (docs/host/post.md,
// "Result files"):
//
//   PRAGMA application_id = 0x5A595253 ("ZYRS"), PRAGMA user_version = 1
//   cases(case_id INTEGER PRIMARY KEY, name TEXT, value REAL)
//   iterations(case_id, iter_id, name TEXT)             key (case_id, iter_id)
//   results(result_id INTEGER PRIMARY KEY, case_id, iter_id,
//           quantity, location, data_type, component)   unique on the six
//   vals(result_id, kind, entity, value REAL)           key (result_id, kind, entity)
//   vals_by_value index on vals(result_id, kind, value)
//   coord_systems(cs_type INTEGER PRIMARY KEY, nine REALs: origin, x axis, y axis)
//
// A missing, truncated, corrupt, foreign or newer file gives a code, never
// a crash.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "zy_sf_post.h"

constexpr int SFPPR_ERR_unknown_model = 1540401;
constexpr int SFPPR_ERR_cannot_open = 1540402;
constexpr int SFPPR_ERR_foreign = 1540403;
constexpr int SFPPR_ERR_newer = 1540404;
constexpr int SFPPR_ERR_corrupt = 1540405;
constexpr int SFPPR_ERR_file_type = 1540406;
constexpr int SFPPR_ERR_no_result = 1540407;
constexpr int SFPPR_ERR_not_initialized = 1540408;
constexpr int SFPPR_ERR_bad_argument = 1540409;
constexpr int SFPPR_ERR_write = 1540410;
constexpr int SFPPR_ERR_bad_legend = 1540411;
constexpr int SFPPR_ERR_not_legend = 1540412;
constexpr int SFPPR_ERR_bad_shape = 1540413;  // host/vrml/vrml.h
constexpr int SFPPR_ERR_duplicate_name = 1540414;
constexpr int SFPPR_ERR_no_mesh = 1540415;
constexpr int SFPPR_ERR_no_results = 1540457;
constexpr int SFPPR_ERR_init_failed = 1540466;

constexpr int SFPPR_FILE_application_id = 0x5A595253;  // "ZYRS"
constexpr int SFPPR_FILE_version = 1;
constexpr size_t SFPPR_name_max = ZY_SF_POST_TEXT_SIZE - 1;

// Registers the texts of the codes above (the host's post-processor range).
void SFPPR__register_codes();
// The post-processor's texts, which the host gives for its codes whether or
// not the table is registered (ERROR_decode).
const ERROR_code_text_s* SFPPR__error_texts();

namespace SFPPR_FILE {

struct Case {
    int id = 0;
    std::string name;
    double value = 0;
};
struct Iteration {
    int case_id = 0, id = 0;
    std::string name;
};
// One component of one result type of one iteration.
struct ResultKey {
    int case_id = 0, iter_id = 0;
    SFPPR_result_type_t type{};
    int component = 0;
};
struct CoordSys {
    int type = 0;
    double origin[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
};

// Writes a new file: everything goes into a temporary file of the same
// folder in one transaction, which Commit renames to the path.  Names must
// be at most SFPPR_name_max bytes; ids, kinds and enumerations are checked.
// Each call answers 0 or a code (SFPPR_ERR_bad_argument, SFPPR_ERR_write);
// after a failure nothing more is written and no file is left.
class Writer {
public:
    Writer();
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    int Begin(const std::string& path);
    int AddCase(int id, const std::string& name, double value);
    int AddIteration(int case_id, int iter_id, const std::string& name);
    // Values of entities of a kind (SFPPR_OBJECT_NODE or _ELEMENT), ids unique.
    int AddValues(const ResultKey& key, int kind, const int* ids, const double* values, size_t count);
    int AddCoordSys(const CoordSys& cs);
    int Commit();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// An open result file (read only).
class Reader {
public:
    // The file at `path`, or null with a code.
    static std::unique_ptr<Reader> Open(const std::string& path, int* code);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    const std::string& Path() const;
    // Each answers 0 or a code (SFPPR_ERR_corrupt when the file fails).
    int Cases(std::vector<Case>* out);
    int Iterations(int case_id, std::vector<Iteration>* out);
    int Types(int case_id, int iter_id, std::vector<SFPPR_result_type_t>* out);
    int Components(int case_id, int iter_id, const SFPPR_result_type_t& type, std::vector<int>* out);
    // The id of a result (0 with SFPPR_ERR_no_result when none).
    int ResultId(const ResultKey& key, long long* result_id);
    // One value; SFPPR_ERR_no_result when the entity has none.
    int Value(long long result_id, int kind, int entity, double* value);
    // The extremes over entities of every kind (SFPPR_ERR_no_result: none).
    int Extremes(long long result_id, double* minimum, double* maximum);
    // Every value of a kind with its id, in id order.
    int AllValues(long long result_id, int kind, std::vector<int>* ids, std::vector<double>* values);
    // The `count` smallest or largest values of a kind with their ids.
    int ExtremeIds(long long result_id, int kind, bool largest, int count, std::vector<int>* ids,
                   std::vector<double>* values);
    int CoordSystems(std::vector<CoordSys>* out);

private:
    Reader();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace SFPPR_FILE
