#pragma once
// The zoom of the report preview, in per cent of the page's natural size.

#include <optional>
#include <string>

namespace dozura {

inline constexpr int InitialZoom = 100;
inline constexpr int LeastZoom = 2;
inline constexpr int GreatestZoom = 2000;

// The preview takes zooms from 2 to 2000 per cent; it keeps its zoom for any
// other value.
inline bool isAcceptedZoom(int percent)
{
    return percent >= LeastZoom && percent <= GreatestZoom;
}

// The whole text of the zoom box read as a decimal integer (an optional sign,
// then digits, nothing else); nothing when it is not one.
std::optional<long long> readZoomText(const std::string &text);

// The zoom that the text of the zoom box asks for, when it is an integer the
// preview accepts; nothing when the text is to be ignored.
std::optional<int> zoomFromText(const std::string &text);

} // namespace dozura
