#pragma once
// The subcommands of dozura-admin. Each takes the arguments after its own
// name, writes its messages to standard error and returns the exit code.

#include <string>
#include <vector>

namespace dozura::admin {

using Args = std::vector<std::string>;

struct Command {
    const char *name;
    const char *usage;   // e.g. "new-disk FOLDER...", an English template
    const char *summary; // one line for --help
    int (*run)(const Args &args);
};

const std::vector<Command> &commands();

// Exit codes shared by the subcommands.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailure = 1; // the command could not do its work
inline constexpr int ExitUsage = 2;   // the arguments were wrong

int newDisk(const Args &args);
int show(const Args &args);
int report(const Args &args);
int verify(const Args &args);
int classList(const Args &args);
int bank(const Args &args);
int refused(const Args &args);

// Prints "dozura-admin: " + message to standard error.
void complain(const std::string &message);

} // namespace dozura::admin
