// Inside the checker: its items, a run's configuration and result.
#pragma once
#include <string>
#include <vector>

#include "host/vdac/vdac.h"

namespace VDAC {

struct ItemDef {
    int cls;
    int number;  // within its class, from 1
    const char* key;
    const char* text;
    int severity;  // 1 warning, 2 error
    bool geometry;
};
extern const ItemDef kItems[];
extern const size_t kItemCount;
const ItemDef* find_item(const std::string& key);

constexpr long kMaxConfigBytes = 1 << 20;
constexpr long kMaxResultBytes = 64L << 20;
constexpr int kMaxErrorsPerItem = 1000000;

struct Config {
    bool disabled[16] = {};
    double min_length = 0.01;
    double min_edge = 0.01;
    std::string result;
};
// Reads a configuration (null: the defaults); 0 or a code.
int read_config(const char* name, Config* out);
std::string default_result_name(tag_t part);

struct RunError {
    tag_t a, b;
    double value;
    bool has_value;
};
struct RunItem {
    const ItemDef* def = nullptr;
    bool ran = true;
    std::vector<RunError> errors;
};
struct RunResult {
    std::vector<RunItem> items;
    std::vector<tag_t> objects;
    std::vector<std::string> log;
};

// Runs the configured items on the part, and the result file's text (its
// root's attribute "title" the title, cut to VDAC_max_text; none for null).
void run_items(tag_t part, const Config& config, RunResult* out);
std::string result_xml(tag_t part, const RunResult& r, const char* title);
// Runs the items and writes the result (with `title`) to the result file
// `name` resolved in the checker directories, which it may only replace
// when it holds an earlier result.  0, VDAC_ERR_outside_dirs or
// VDAC_ERR_write; `written` (may be null) gets the file's full name.
int run_to_file(tag_t part, const Config& config, const std::string& name, const char* title, RunResult* r,
                std::string* written);

}  // namespace VDAC
