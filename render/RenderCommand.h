#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace trelvix::render {

// Exit statuses of trelvix-render.
constexpr int ExitDone = 0;
constexpr int ExitEffectError = 1;
constexpr int ExitBadInput = 2;

// The whole program after Qt is set up: reads `arguments` (without the program's name),
// paints, writes the output, prints one line per paint to `out` and problems to `err`, and
// returns the exit status.
int RunRender(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// The picture used when --picture is not given.
inline constexpr const char* DemonstrationPicture = ":/trelvix/Picture.png";

} // namespace trelvix::render
