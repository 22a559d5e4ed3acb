// dozura-admin: the teachers' tool for student disks, records, banks and
// reports.

#include "tools/admin/commands.h"
#include "tools/admin/translation.h"

#include <QtGlobal>

#include <cstdio>
#include <cstring>
#include <iostream>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#endif

namespace dozura::admin {

// This table drives both the dispatch in main and the help, which lists the commands in this
// order. The texts are only marked for translation here; printHelp translates them when it prints.
const std::vector<Command> &commands()
{
    static const std::vector<Command> list = {
        {"new-disk", QT_TRANSLATE_NOOP("dozura-admin", "new-disk [--owner USER] FOLDER..."),
         QT_TRANSLATE_NOOP("dozura-admin", "prepare blank student disks (writes a fresh id.txt)"), newDisk},
        {"report", QT_TRANSLATE_NOOP("dozura-admin", "report --module cs|cp [--png] [--decimal-comma] RECORD OUT"),
         QT_TRANSLATE_NOOP("dozura-admin", "a student's performance report, the page the program prints, as PDF (or PNG)"), report},
        {"show", QT_TRANSLATE_NOOP("dozura-admin", "show [--json | --lines] RECORD"),
         QT_TRANSLATE_NOOP("dozura-admin", "a record's student and solved exercises with attempts and time"), show},
        {"verify", QT_TRANSLATE_NOOP("dozura-admin", "verify RECORD..."),
         QT_TRANSLATE_NOOP("dozura-admin", "tell whether records are well formed, and what is wrong otherwise"), verify},
        {"class", QT_TRANSLATE_NOOP("dozura-admin", "class [--csv | --pdf OUT] [--decimal-comma] [--exercises] RECORD..."),
         QT_TRANSLATE_NOOP("dozura-admin", "a class's counts, points and total scores as CSV or PDF"), classList},
        {"bank", QT_TRANSLATE_NOOP("dozura-admin", "bank build|check|dump|preview|install ..."),
         QT_TRANSLATE_NOOP("dozura-admin", "build an exercise bank from its checked source, check, print, preview or install banks"), bank},
        {"refused", QT_TRANSLATE_NOOP("dozura-admin", "refused [--csv [--decimal-comma] | --suggest SOURCE] [--banks FOLDER] RECORD-OR-FOLDER..."),
         QT_TRANSLATE_NOOP("dozura-admin", "the answers refused on a class's disks, judged, as a table, CSV or lines to add to a bank source"), refused},
    };
    return list;
}

void complain(const std::string &message)
{
    std::cerr << "dozura-admin: " << message << '\n';
}

namespace {

// The caller picks the stream: standard output when help was asked for, standard error when the
// command is missing.
void printHelp(std::ostream &out)
{
    out << tr("Usage: dozura-admin COMMAND [ARGUMENTS]") << "\n\n" << tr("Commands:") << "\n";
    for (const Command &c : commands())
        out << "  " << tr(c.usage) << "\n      " << tr(c.summary) << '\n';
    out << "\n" << tr("Run 'dozura-admin COMMAND --help' for a command's own options.") << "\n";
}

} // namespace

} // namespace dozura::admin

int main(int argc, char **argv)
{
    using namespace dozura::admin;
#ifdef _WIN32
    // The same bytes on every system (UTF-8 lines ending in LF), as the
    // tables, CSV and JSON it prints are read by programs.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    // The arguments as UTF-8, as every path of the tool is, whatever the
    // code page of the system: from the command line's UTF-16.
    std::vector<std::string> utf8;
    // Points into the strings of utf8. Both vectors are declared outside the block below because
    // argv refers to them until main returns.
    std::vector<char *> pointers;
    int count = 0;
    if (wchar_t **wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) {
            const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
            // The size counts the closing zero, as -1 was passed for the length: "abc" gives 4,
            // and the resize below cuts it back to 3. An argument that cannot be converted becomes
            // an empty one, so the others keep their positions.
            std::string arg(size > 0 ? static_cast<std::size_t>(size) : 1u, '\0');
            if (size > 0)
                ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), size, nullptr, nullptr);
            arg.resize(std::strlen(arg.c_str()));
            utf8.push_back(std::move(arg));
        }
        ::LocalFree(wide);
        // Taken only once utf8 is complete: a growing vector moves its strings, and a short string
        // keeps its characters inside itself, so earlier pointers would dangle.
        for (std::string &arg : utf8)
            pointers.push_back(arg.data());
        // argv[argc] is a null pointer in standard C++, and the replacement keeps to that.
        pointers.push_back(nullptr);
        argc = count;
        argv = pointers.data();
    }
#endif
    if (argc < 2) {
        printHelp(std::cerr);
        return ExitUsage;
    }
    const std::string name = argv[1];
    // Only the first argument is looked at here; in "show --help" the option goes to the
    // subcommand.
    if (name == "--help" || name == "-h" || name == "help") {
        printHelp(std::cout);
        return ExitOk;
    }
    for (const Command &c : commands()) {
        // argc is at least 2 here, so the range is valid, and empty when the name stands alone.
        // "dozura-admin show id.txt" has argc 3 and passes one argument.
        if (name == c.name)
            return c.run(Args(argv + 2, argv + argc));
    }
    complain(say("unknown command '%1' (see dozura-admin --help)", {dozura::bankc::words(name)}));
    return ExitUsage;
}
