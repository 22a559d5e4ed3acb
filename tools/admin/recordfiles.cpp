#include "tools/admin/recordfiles.h"

#include "storage/filesystem.h"
#include "storage/scramble.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace dozura::admin {

int usageError(const std::string &command, const std::string &message)
{
    complain(command + ": " + message + " (see dozura-admin " + command + " --help)");
    return ExitUsage;
}

std::optional<ParsedOptions> commandOptions(const Args &args, const std::vector<OptionSpec> &specs,
                                            const std::string &command, const std::string &help, int &exitCode)
{
    std::string error;
    std::optional<ParsedOptions> parsed = parseOptions(args, specs, error);
    if (!parsed) {
        exitCode = usageError(command, error);
        return std::nullopt;
    }
    if (parsed->has("help")) {
        std::cout << help;
        exitCode = ExitOk;
        return std::nullopt;
    }
    return parsed;
}

std::string recordPathOf(const std::string &operand)
{
    std::error_code ec;
    if (std::filesystem::is_directory(operand, ec))
        return joinPath(operand, "id.txt");
    return operand;
}

RecordRead readRecord(const std::string &operand)
{
    RecordRead read;
    read.operand = operand;
    read.path = recordPathOf(operand);
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(read.path, ec).type();
    if (type == std::filesystem::file_type::not_found) {
        read.reason = read.path == operand ? "no such file or folder" : "the folder holds no id.txt";
        return read;
    }
    if (type == std::filesystem::file_type::directory) {
        read.reason = "id.txt is a folder, not a record";
        return read;
    }
    if (type != std::filesystem::file_type::regular && !ec) {
        read.reason = "not a regular file";
        return read;
    }
    try {
        FileSystem &files = defaultFileSystem();
        read.content = files.readAll(read.path);
        LineList record;
        ReadScrambledFile(files, read.path, record);
        read.record = std::move(record);
    } catch (const FileError &e) {
        read.reason = e.what();
        if (ec)
            read.reason += " (" + ec.message() + ")";
        read.content.clear();
    }
    return read;
}

} // namespace dozura::admin
