#include "shell/textedge.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace dozura {

QString toQt(const std::string &cp1252)
{
    QStringDecoder decoder("windows-1252");
    return decoder.decode(QByteArrayView(cp1252.data(), static_cast<qsizetype>(cp1252.size())));
}

std::optional<std::string> fromQt(const QString &text)
{
    QStringEncoder encoder("windows-1252");
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes.toStdString();
}

std::string fromQtForComparison(const QString &text)
{
    if (auto bytes = fromQt(text))
        return *bytes;
    // 0x1A is what the codec puts for a character it cannot encode; no stored
    // line holds it (it is a control character), so nothing will match.
    return std::string(1, '\x1A');
}

} // namespace dozura
