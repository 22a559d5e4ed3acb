#include "tools/admin/options.h"

#include <algorithm>

namespace dozura::admin {

std::optional<ParsedOptions> parseOptions(const std::vector<std::string> &args, const std::vector<OptionSpec> &specs,
                                          std::string &error)
{
    ParsedOptions parsed;
    bool onlyOperands = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (onlyOperands || arg.size() < 2 || arg[0] != '-') {
            parsed.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyOperands = true;
            continue;
        }
        if (arg == "-h") {
            parsed.flags.insert("help");
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        const auto equals = arg.find('=');
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const auto spec = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec &s) { return s.name == name; });
        if (spec == specs.end() && name != "help") {
            error = "unknown option '--" + name + "'";
            return std::nullopt;
        }
        if (parsed.has(name)) {
            error = "option '--" + name + "' given twice";
            return std::nullopt;
        }
        const bool takesValue = spec != specs.end() && spec->takesValue;
        if (!takesValue) {
            if (equals != std::string::npos) {
                error = "option '--" + name + "' takes no value";
                return std::nullopt;
            }
            parsed.flags.insert(name);
            continue;
        }
        if (equals != std::string::npos) {
            parsed.values[name] = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            parsed.values[name] = args[++i];
        } else {
            error = "option '--" + name + "' needs a value";
            return std::nullopt;
        }
        if (parsed.values[name].empty()) {
            error = "option '--" + name + "' needs a value";
            return std::nullopt;
        }
    }
    return parsed;
}

} // namespace dozura::admin
