// A temporary directory for a test, removed with everything in it when the
// object goes.  No shell is involved.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zytest {

// A new folder "<prefix>_XXXXXX" in the temporary folder ($TMPDIR, else
// /tmp); "" when it cannot be made.  Kept after the test unless its caller
// removes it (TempDir does).
inline std::string make_temp_dir(const char* prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
    return ::mkdtemp(&tmpl[0]) ? tmpl : std::string();
}

class TempDir {
public:
    explicit TempDir(const char* prefix = "zy_test") : path_(make_temp_dir(prefix)) {}
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes `text` to a file of the directory and returns its path.
    std::string write(const std::string& name, const std::string& text = "") const {
        std::ofstream(file(name), std::ios::binary) << text;
        return file(name);
    }

    // The whole of a file ("" when it cannot be read).
    // Read as one block: a character at a time, unoptimised test code
    // spent seconds on a library's image.
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        return text.str();
    }

private:
    std::string path_;
};

}  // namespace zytest
