#pragma once
// How the subcommands take their arguments: the options of a command with
// its help, and RECORD operands, each a record file or a folder holding
// "id.txt", read through the program's own storage code.

#include <optional>
#include <string>
#include <vector>

#include "storage/linelist.h"
#include "tools/admin/commands.h"
#include "tools/admin/options.h"

namespace dozura::admin {

// Parses a command's arguments. With --help the help goes to standard output
// and nullopt comes back with `exitCode` ExitOk; on a wrong argument the
// complaint goes to standard error and `exitCode` is ExitUsage.
std::optional<ParsedOptions> commandOptions(const Args &args, const std::vector<OptionSpec> &specs,
                                            const std::string &command, const std::string &help, int &exitCode);
// Reports a wrong argument, in the tool's language, and returns ExitUsage.
int usageError(const std::string &command, const bankc::Message &message);
int usageError(const std::string &command, const char *englishText);

// The record file an operand names: the operand itself, or its id.txt when
// it is a folder.
std::string recordPathOf(const std::string &operand);

struct RecordRead {
    std::string operand;
    std::string path;
    std::optional<LineList> record; // plain lines, when it could be read
    std::string content;            // the file as stored, when it could be read
    std::string reason;             // why it could not be read, in the tool's language
};
RecordRead readRecord(const std::string &operand);

} // namespace dozura::admin
