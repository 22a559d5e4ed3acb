#pragma once
// The pictures of the deployment settings, compiled into the program as
// their pixels (written by dozura-embedpictures from data/settings/*.png).

#include <cstdint>
#include <vector>

namespace dozura {

struct EmbeddedPicture {
    const char *fileName; // e.g. "owl1.png"
    int width;
    int height;
    const std::uint32_t *pixels; // premultiplied ARGB, row after row
};

const std::vector<EmbeddedPicture> &embeddedPictures();

} // namespace dozura
