// Bodies with faults a writer leaves in the shell of a solid, for the tests
// of the checks that find them (kept out of bodies.h, which most of the
// host includes).
#pragma once

#include "host/kernel/bodies.h"

namespace KN {

// The shell rebuilt from the body's faces with one face (by its index in
// `topology(body)`) left out or put in twice; or the faces of the body and
// `other` in one shell of one solid (a shell in two pieces), or their two
// shells in one solid.
enum class ShellFault { face_left_out, face_twice, two_pieces, two_shells };
Body with_shell_fault(const Body& body, ShellFault fault, int face = 0, const Body* other = nullptr);

}  // namespace KN
