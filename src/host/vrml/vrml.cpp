// VRML97 writer.
#include "host/vrml/vrml.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "host/fs/replace_file.h"

namespace {

// Buffered writes to the temporary's descriptor.
class VrmlOut {
public:
    explicit VrmlOut(int fd) : fd_(fd) {}
    void Put(const char* s) { Put(s, std::strlen(s)); }
    void Put(const char* s, size_t n) {
        if (buf_.size() + n > kChunk) Flush();
        buf_.append(s, n);
    }
    void Number(double v) {
        char b[40];
        const int n = std::snprintf(b, sizeof b, "%.9g", v);
        Put(b, static_cast<size_t>(n));
    }
    void Int(int v) {
        char b[16];
        const int n = std::snprintf(b, sizeof b, "%d", v);
        Put(b, static_cast<size_t>(n));
    }
    bool Flush() {
        size_t at = 0;
        while (ok_ && at < buf_.size()) {
            const ssize_t w = ::write(fd_, buf_.data() + at, buf_.size() - at);
            if (w <= 0) ok_ = false;
            else at += static_cast<size_t>(w);
        }
        buf_.clear();
        return ok_;
    }

private:
    static constexpr size_t kChunk = 1 << 16;
    int fd_;
    bool ok_ = true;
    std::string buf_;
};

template <class T>
void vrml_triples(VrmlOut& out, const char* node, const char* field, const T* v, size_t count) {
    out.Put(node);
    out.Put(" { ");
    out.Put(field);
    out.Put(" [\n");
    for (size_t i = 0; i < count; ++i) {
        out.Put("          ");
        out.Number(v[3 * i]);
        out.Put(" ");
        out.Number(v[3 * i + 1]);
        out.Put(" ");
        out.Number(v[3 * i + 2]);
        out.Put(",\n");
    }
    out.Put("        ] }\n");
}

void vrml_shape(VrmlOut& out, const VRML_shape_s& s) {
    out.Put("    Shape {\n      appearance Appearance { material Material { diffuseColor ");
    out.Number(s.diffuse[0]);
    out.Put(" ");
    out.Number(s.diffuse[1]);
    out.Put(" ");
    out.Number(s.diffuse[2]);
    out.Put(" } }\n      geometry IndexedFaceSet {\n        solid FALSE\n        coord ");
    vrml_triples(out, "Coordinate", "point", s.points.data(), s.points.size() / 3);
    if (!s.colors.empty()) {
        out.Put(s.color_per_vertex ? "        colorPerVertex TRUE\n        color "
                                   : "        colorPerVertex FALSE\n        color ");
        vrml_triples(out, "Color", "color", s.colors.data(), s.colors.size() / 3);
    }
    out.Put("        coordIndex [\n          ");
    for (int i : s.faces) {
        out.Int(i);
        out.Put(i < 0 ? ",\n          " : ", ");
    }
    out.Put("]\n      }\n    }\n");
}

}  // namespace

int VRML_check_shape(const VRML_shape_s& s) {
    if (s.points.size() % 3 != 0 || s.colors.size() % 3 != 0) return VRML_ERR_bad_shape;
    const size_t points = s.points.size() / 3;
    size_t faces = 0, in_face = 0;
    for (int i : s.faces) {
        if (i < 0) {
            if (i != -1 || in_face < 3) return VRML_ERR_bad_shape;
            ++faces;
            in_face = 0;
        } else if (static_cast<size_t>(i) >= points) {
            return VRML_ERR_bad_shape;
        } else {
            ++in_face;
        }
    }
    if (in_face != 0) return VRML_ERR_bad_shape;
    if (!s.colors.empty() && s.colors.size() / 3 != (s.color_per_vertex ? points : faces)) return VRML_ERR_bad_shape;
    return 0;
}

int VRML_write_file(const std::string& path, const std::string& title, const std::vector<VRML_shape_s>& shapes) {
    for (const VRML_shape_s& s : shapes)
        if (int code = VRML_check_shape(s)) return code;
    return FS_replace_file_with(path, [&](int fd) {
        VrmlOut out(fd);
        out.Put("#VRML V2.0 utf8\n# ");
        for (char c : title) {
            const char ch = c == '\n' || c == '\r' ? ' ' : c;
            out.Put(&ch, 1);
        }
        out.Put("\nGroup {\n  children [\n");
        for (const VRML_shape_s& s : shapes) vrml_shape(out, s);
        out.Put("  ]\n}\n");
        return out.Flush();
    });
}
