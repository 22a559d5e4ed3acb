#pragma once
// The options of a subcommand, read by QCommandLineParser in the usual form:
// "--name", "--name VALUE" or "--name=VALUE", "-h" for "--help", options and
// operands in any order, and "--" before operands that begin with a dash.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/bankc/message.h"

namespace dozura::admin {

struct OptionSpec {
    std::string name; // without the dashes
    bool takesValue = false;
};

struct ParsedOptions {
    std::set<std::string> flags;
    std::map<std::string, std::string> values;
    std::vector<std::string> operands;

    bool has(const std::string &name) const { return flags.count(name) > 0 || values.count(name) > 0; }
};

// nullopt with `error` set when an option is unknown, lacks its value, is
// given twice or has a value it does not take.
std::optional<ParsedOptions> parseOptions(const std::vector<std::string> &args, const std::vector<OptionSpec> &specs,
                                          bankc::Message &error);

} // namespace dozura::admin
