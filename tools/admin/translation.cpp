#include "tools/admin/translation.h"

#include <QLocale>
#include <QtGlobal>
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
    const std::string text = bankTranslator()(english);
    return text.empty() ? std::string(english) : text;
}

std::string say(const char *englishTemplate, std::vector<bankc::Message> args)
{
    return text(bankc::say(englishTemplate, std::move(args)));
}

std::string text(const bankc::Message &message)
{
    return bankc::render(message, bankTranslator());
}

std::string fileFault(const std::string &what)
{
    // The storage code names the file after one of these; the tool's
    // messages are whole in one language.
    static const char *const faults[] = {
        QT_TRANSLATE_NOOP("dozura-admin", "Cannot open file %1"),
        QT_TRANSLATE_NOOP("dozura-admin", "Cannot read file %1"),
        QT_TRANSLATE_NOOP("dozura-admin", "Cannot create file %1"),
        QT_TRANSLATE_NOOP("dozura-admin", "Cannot write file %1"),
    };
    for (const char *fault : faults) {
        const std::string prefix = std::string(fault).substr(0, std::string(fault).size() - 2);
        if (what.starts_with(prefix))
            return say(fault, {bankc::words(what.substr(prefix.size()))});
    }
    return what;
}

const bankc::Translator &bankTranslator()
{
    // The tool's templates are kept apart from the compiler's (context
    // "bankc"), whose tests check them on their own; a text of the tool
    // may also be one of the compiler's.
    static const bankc::Translator translate = [](const std::string &english) {
        const std::string own = translated("dozura-admin", english.c_str());
        return own.empty() ? translated("bankc", english.c_str()) : own;
    };
    return translate;
}

} // namespace dozura::admin
