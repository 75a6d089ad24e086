// Enhanced metafiles (EMF) of the display: a small writer of the records
// this host needs, and the picture of what the display shows.
//
// The subset written (every record little-endian, 32-bit fields, sizes a
// multiple of 4):
//   EMR_HEADER (1)        108 bytes: bounds (device units, inclusive; (0, 0,
//                         -1, -1) for an empty picture), frame (0.01 mm), " EMF",
//                         version 0x10000, file size, record count, handle
//                         count, no description, no palette, the reference
//                         device in pixels and millimetres, no pixel format,
//                         not OpenGL, the device in micrometres
//   EMR_SETBKMODE (18)    transparent (1), once after the header
//   EMR_CREATEPEN (38)    a solid pen per colour and width (PS_SOLID, width in
//                         device units), made at its first use
//   EMR_CREATEBRUSHINDIRECT (39)  a solid brush per colour (filled shapes)
//   EMR_EXTCREATEFONTINDIRECTW (82)  a font per character height (LOGFONTW,
//                         92 bytes; face "Arial")
//   EMR_SELECTOBJECT (37) the pen, brush or font a shape uses
//   EMR_SETTEXTCOLOR (24) before a text of another colour
//   EMR_SAVEDC (33), EMR_INTERSECTCLIPRECT (30), EMR_RESTOREDC (34)
//                         around the shapes of one view (its rectangle)
//   EMR_POLYLINE (4)      32-bit points
//   EMR_POLYGON (3)       32-bit points (facets, filled outlines)
//   EMR_EXTTEXTOUTW (84)  one line of UTF-16 text at its reference point
//                         (GM_COMPATIBLE, no rectangle, a spacing array of
//                         the character height per character)
//   EMR_EOF (14)          no palette; last
// Objects are deleted by the end of the file (no EMR_DELETEOBJECT).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "host/om/om.h"

class EMF_writer {
public:
    // A picture of `width` x `height` device units, `units_per_mm` of them a
    // millimetre.
    EMF_writer(int width, int height, double units_per_mm);
    // Shapes; points are x, y pairs in device units.
    void polyline(const std::vector<int32_t>& points, const uint8_t rgb[3], int pen_width);
    void polygon(const std::vector<int32_t>& points, const uint8_t rgb[3]);
    // A line of UTF-8 text whose baseline starts at (x, y).
    void text(int32_t x, int32_t y, const std::string& utf8, int32_t height, const uint8_t rgb[3]);
    // Clips the shapes up to the matching end_clip to a rectangle.
    void begin_clip(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void end_clip();
    // The whole file.
    std::string finish();

private:
    void begin(uint32_t type);
    void u32(uint32_t v);
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void end_record();
    void grow(int32_t x, int32_t y);
    void select(uint32_t handle, uint32_t* current);
    uint32_t pen(const uint8_t rgb[3], int width);
    uint32_t brush(const uint8_t rgb[3]);
    uint32_t font(int32_t height);
    void points_record(uint32_t type, const std::vector<int32_t>& points);

    std::string bytes_;
    size_t record_start_ = 0;
    uint32_t records_ = 0;
    uint32_t next_handle_ = 1;
    int width_, height_;
    double units_per_mm_;
    bool any_ = false;
    int32_t bounds_[4] = {0, 0, -1, -1};
    std::map<std::tuple<int, int, int, int>, uint32_t> pens_;
    std::map<std::tuple<int, int, int>, uint32_t> brushes_;
    std::map<int32_t, uint32_t> fonts_;
    uint32_t pen_ = 0, brush_ = 0, font_ = 0;
    std::tuple<int, int, int, int> pen_key_{-1, -1, -1, -1};  // of the pen asked for last
    uint32_t text_color_ = 0xFFFFFFFFu;
};

// Device units of the display's metafiles: 10 a millimetre.  A layout is
// a square page of 6400 x 6400 units (layout units / 10, y down); a
// drawing sheet its size in millimetres times 10.
constexpr double EMF_units_per_mm = 10.0;

// The metafile of what the display shows: the current drawing's sheet when
// one is shown, else the current layout's views, each from its display list
// (DSS_LIST_ask, rebuilt first where out of date) through its camera (rows,
// translation, current XY clip) into its rectangle of the layout.
std::string PLOT_emf_of_display();

// Writes the display's metafile: output type 1 to `file_name` (through the
// file layer's replace; its code is raised on failure), output type 0 into
// `window` (the current display device's window, DSS_DVC_ask_device_handle).
// The device context, scale and print options are the host's and unused
// here.  Raises ERROR_bad_argument_code for another type or a type 0
// without a window.
void PLOT_create_emf(int output_type, const char* file_name, void* device_context, void* window, double scale, int a,
                     int b, int c, const void* print_options);
