#include "tools/admin/translation.h"

#include <QLocale>
#include <QTranslator>

namespace dozura::admin {

namespace {

// Loaded once, from the translations compiled into the tool.
const QTranslator &translator()
{
    static QTranslator t;
    // No file for the language: the texts stay English.
    [[maybe_unused]] static const bool loaded =
        t.load(QLocale(), QStringLiteral("dozura-admin"), QStringLiteral("_"), QStringLiteral(":/i18n"));
    return t;
}

std::string translated(const char *context, const char *english)
{
    const QString text = translator().translate(context, english);
    return text.isEmpty() ? std::string() : text.toStdString();
}

} // namespace

std::string tr(const char *english)
{
    const std::string text = translated("dozura-admin", english);
    return text.empty() ? std::string(english) : text;
}

const bankc::Translator &bankTranslator()
{
    static const bankc::Translator translate = [](const std::string &english) {
        return translated("bankc", english.c_str());
    };
    return translate;
}

} // namespace dozura::admin
