#pragma once

#include <array>
#include <string_view>

// The extensions of the files that the tool's two stages read: chunked zlib
// files, then EARC archives. Compared without regard to ASCII case.
inline constexpr std::string_view kChunkedExtension = ".GZ";
inline constexpr std::string_view kArchiveExtension = ".ELIXIR";
inline constexpr std::array<std::string_view, 2> kStageExtensions = {kChunkedExtension,
                                                                     kArchiveExtension};
