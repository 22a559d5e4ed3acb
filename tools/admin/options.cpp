#include "tools/admin/options.h"

#include <QCommandLineParser>

#include <algorithm>

namespace dozura::admin {

namespace {

// The arguments go to the parser byte for byte as Latin-1 characters and
// come back the same way, so that an operand that is not valid in the
// locale's encoding (a folder named in another code page) stays the same
// bytes. The option names are ASCII either way.
QString toParser(const std::string &bytes)
{
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

std::string fromParser(const QString &text)
{
    return text.toLatin1().toStdString();
}

const OptionSpec *findSpec(const std::vector<OptionSpec> &specs, const std::string &name)
{
    const auto spec = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec &s) { return s.name == name; });
    return spec == specs.end() ? nullptr : &*spec;
}

bool takesValue(const std::vector<OptionSpec> &specs, const std::string &name)
{
    const OptionSpec *spec = findSpec(specs, name);
    return spec && spec->takesValue;
}

// What the parser refused, told in the words of the argument that was
// given. The arguments are walked as the parser walks them (a value option
// without "=" takes the next argument, "--" ends the options); the first
// argument at fault is named.
bankc::Message refusal(const std::vector<std::string> &args, const std::vector<OptionSpec> &specs,
                    const QStringList &unknown)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--")
            break;
        if (arg.size() < 2 || arg[0] != '-')
            continue;
        if (arg[1] != '-') {
            // Letters after one dash: only -h is known, and it takes no value.
            if (arg != "-h")
                return bankc::say("unknown option '%1'", {bankc::words(arg)});
            continue;
        }
        const auto equals = arg.find('=');
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        if (name != "help" && !findSpec(specs, name))
            return bankc::say("unknown option '--%1'", {bankc::words(name)});
        if (!takesValue(specs, name)) {
            if (equals != std::string::npos)
                return bankc::say("option '--%1' takes no value", {bankc::words(name)});
            continue;
        }
        if (equals == std::string::npos && ++i == args.size())
            return bankc::say("option '--%1' needs a value", {bankc::words(name)});
    }
    // Not found by the walk: the parser's own account.
    return unknown.isEmpty() ? bankc::say("wrong arguments")
                             : bankc::say("unknown option '--%1'", {bankc::words(fromParser(unknown.first()))});
}

} // namespace

std::optional<ParsedOptions> parseOptions(const std::vector<std::string> &args, const std::vector<OptionSpec> &specs,
                                          bankc::Message &error)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    for (const OptionSpec &spec : specs) {
        const QString name = toParser(spec.name);
        parser.addOption(spec.takesValue ? QCommandLineOption(name, QString(), QStringLiteral("VALUE"))
                                         : QCommandLineOption(name));
    }
    QStringList arguments{QStringLiteral("dozura-admin")};
    for (const std::string &arg : args)
        arguments << toParser(arg);
    if (!parser.parse(arguments) || !parser.unknownOptionNames().isEmpty()) {
        error = refusal(args, specs, parser.unknownOptionNames());
        return std::nullopt;
    }

    ParsedOptions parsed;
    for (const QString &given : parser.optionNames()) {
        const std::string name = given == u"h" ? std::string("help") : fromParser(given);
        if (name != "help" && parsed.has(name)) {
            error = bankc::say("option '--%1' given twice", {bankc::words(name)});
            return std::nullopt;
        }
        if (!takesValue(specs, name)) {
            parsed.flags.insert(name);
            continue;
        }
        const std::string value = fromParser(parser.value(toParser(name)));
        if (value.empty()) {
            error = bankc::say("option '--%1' needs a value", {bankc::words(name)});
            return std::nullopt;
        }
        parsed.values[name] = value;
    }
    for (const QString &operand : parser.positionalArguments())
        parsed.operands.push_back(fromParser(operand));
    return parsed;
}

} // namespace dozura::admin
