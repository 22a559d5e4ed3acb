/*
 * Reads the zoom box's text in two steps: readZoomText takes any signed whole number, and
 * zoomFromText narrows it to the accepted range.
 */
#include "rules/reports/zoom.h"

namespace dozura {

std::optional<long long> readZoomText(const std::string &text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    long long value = 0;
    constexpr long long Ceiling = 1'000'000'000'000LL; // far above any zoom
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        // Once the value reaches the ceiling, further digits are checked but not added, so it
        // cannot overflow and still fails the range test.
        if (value < Ceiling)
            value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

std::optional<int> zoomFromText(const std::string &text)
{
    const std::optional<long long> value = readZoomText(text);
    if (!value || *value < LeastZoom || *value > GreatestZoom)
        return std::nullopt;
    return static_cast<int>(*value);
}

} // namespace dozura
