#include "shell/textedge.h"

#include "storage/cp1252.h"

#include <QByteArray>

#include <string_view>

namespace dozura {

// Through the program's own Windows-1252 tables (storage/cp1252.h), the
// ones the rules and the files use: one codec for the whole program.
QString toQt(const std::string &cp1252)
{
    const std::string utf8 = cp1252ToUtf8(cp1252);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::optional<std::string> fromQt(const QString &text)
{
    // A lone surrogate is no character at all (UTF-8 would make it "?").
    if (!text.isValidUtf16())
        return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    return utf8ToCp1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

std::string fromQtForComparison(const QString &text)
{
    if (auto bytes = fromQt(text))
        return *bytes;
    // 0x1A, a control character that no stored line holds: nothing will
    // match it.
    return std::string(1, '\x1A');
}

} // namespace dozura
