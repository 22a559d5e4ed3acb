/*
 * Turns command arguments into parsed options and operands into records. Failures come back as
 * values, an exit code beside nullopt for options and a reason inside the result for a record. An
 * operand's path is settled first, then checked for its kind, and only then opened.
 */
#include "tools/admin/recordfiles.h"

#include "storage/filesystem.h"
#include "storage/scramble.h"
#include "tools/admin/translation.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace dozura::admin {

int usageError(const std::string &command, const bankc::Message &message)
{
    complain(say("%1: %2 (see dozura-admin %1 --help)", {bankc::words(command), message}));
    return ExitUsage;
}

int usageError(const std::string &command, const char *englishText)
{
    return usageError(command, bankc::say(englishText));
}

// On success exitCode is left untouched, so it means something only beside nullopt.
std::optional<ParsedOptions> commandOptions(const Args &args, const std::vector<OptionSpec> &specs,
                                            const std::string &command, const std::string &help, int &exitCode)
{
    bankc::Message error;
    std::optional<ParsedOptions> parsed = parseOptions(args, specs, error);
    if (!parsed) {
        exitCode = usageError(command, error);
        return std::nullopt;
    }
    if (parsed->has("help")) {
        std::cout << tr(help.c_str());
        exitCode = ExitOk;
        return std::nullopt;
    }
    return parsed;
}

std::string recordPathOf(const std::string &operand)
{
    // This overload does not throw on a file system error: an operand that cannot be examined
    // counts as no folder and goes back unchanged, leaving readRecord to report it.
    std::error_code ec;
    if (std::filesystem::is_directory(fsPath(operand), ec))
        return joinPath(operand, "id.txt");
    return operand;
}

RecordRead readRecord(const std::string &operand)
{
    RecordRead read;
    read.operand = operand;
    read.path = recordPathOf(operand);
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(fsPath(read.path), ec).type();
    if (type == std::filesystem::file_type::not_found) {
        read.reason = tr(read.path == operand ? "no such file or folder" : "the folder holds no id.txt");
        return read;
    }
    if (type == std::filesystem::file_type::directory) {
        read.reason = tr("id.txt is a folder, not a record");
        return read;
    }
    // When the status query itself failed, the type proves nothing, so the read is still tried and
    // its fault is reported with the system's reason added.
    if (type != std::filesystem::file_type::regular && !ec) {
        read.reason = tr("not a regular file");
        return read;
    }
    try {
        FileSystem &files = defaultFileSystem();
        read.content = files.readAll(read.path);
        LineList record;
        ReadScrambledFile(files, read.path, record);
        read.record = std::move(record);
    } catch (const FileError &e) {
        read.reason = fileFault(e.what());
        if (ec)
            read.reason += " (" + ec.message() + ")";
        // The raw read may have succeeded before ReadScrambledFile threw; clearing keeps content
        // empty whenever record is.
        read.content.clear();
    }
    return read;
}

} // namespace dozura::admin
