// The teachers' tool at the size of a faculty: `class`, `class --exercises`
// and `refused` of dozura-admin over the disks of 1,000 and 10,000
// students, each with a full respostas.txt, made by this program. For each
// command it prints the time, the time per line read, the ratio to
// `class`'s time per line, the peak resident memory, and how each grows
// from 1,000 to 10,000 disks (linear growth is 10x).
//
//   dozura-faculty [--disks N,M...] [--answers K] [--keep FOLDER] [--admin PATH] [--banks FOLDER]
//
// --answers is the answers on each disk (5,000, a full file, unless
// given); --keep writes the disks into FOLDER and leaves them there (for a
// profiler: dozura-admin refused FOLDER/1000/*), otherwise they go into a
// temporary folder that is removed at the end.
//
// The answers are what a class types: for each exercise a few dozen wrong
// answers, typed by many, most of them far more often than the rest, and
// variants of them that differ in case, blanks, accents or the final full
// stop; symbolizations and proof lines in the notation, some not.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <tuple>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "storage/cp1252.h"
#include "storage/filesystem.h"
#include "storage/record.h"
#include "storage/refusedanswers.h"
#include "storage/scramble.h"

extern char **environ;

using namespace dozura;

namespace {

const char *const Banks[] = {"CSTEEX", "CSSEEX", "CSDEEX", "CPTEEX", "CPSEEX", "CPDEEX"};

std::string cp(const char *utf8)
{
    return utf8ToCp1252(utf8).value_or(std::string());
}

// The wrong answers a class types to one exercise (and proof line).
std::vector<std::string> commonAnswers(const std::string &bank, int exercise, int step)
{
    static const char *const sentences[] = {
        "Ana estuda e Bruno trabalha.", "Se Ana estuda, então Bruno trabalha.", "Ana estuda ou Bruno trabalha.",
        "Ana não estuda.", "Não é verdade que Ana estuda e Bruno trabalha.", "Ana estuda se e somente se Bruno trabalha.",
        "Bruno trabalha se Ana estuda.", "Ana estuda, mas Bruno trabalha.", "Todos estudam.", "Alguém trabalha.",
        "Nem Ana estuda nem Bruno trabalha.", "Ana estuda somente se Bruno trabalha."};
    static const char *const formulas[] = {"P & Q", "P v Q", "P -> Q", "~P", "~(P & Q)", "~P v ~Q", "P <-> Q",
                                           "Q -> P", "~P -> Q", "(P & Q) -> R", "P & (Q v R)", "P -> (Q & ~R)",
                                           "~(P v Q)", "P v ~P", "(P -> Q) & (Q -> P)", "P & Q &", "P -> -> Q"};
    static const char *const predicates[] = {"Ax(Fx -> Gx)", "Ex(Fx & Gx)", "Ax Fx", "~Ex Fx", "Ex ~Fx",
                                             "Ax(Fx & Gx)", "Ex(Fx -> Gx)", "~Ax(Fx -> Gx)", "AxEy Rxy", "EyAx Rxy",
                                             "Ax(Fx -> ~Gx)", "Fa & Ga", "Ax Fx -> Ga", "Ex(Fx &)"};
    static const char *const rules[] = {"MP", "MT", "SH", "SD", "Simp", "Conj", "Ad", "DN", "Dup", "Comut"};
    std::vector<std::string> out;
    const bool predicate = bank[1] == 'P';
    const std::size_t seed = static_cast<std::size_t>(exercise * 7 + step * 3);
    for (std::size_t i = 0; i < 24; ++i) {
        const std::size_t k = seed + i;
        if (bank[2] == 'T') {
            out.push_back(cp(sentences[k % std::size(sentences)]));
        } else if (bank[2] == 'S') {
            out.push_back(predicate ? predicates[k % std::size(predicates)] : formulas[k % std::size(formulas)]);
        } else {
            const std::string formula = predicate ? predicates[k % std::size(predicates)] : formulas[k % std::size(formulas)];
            out.push_back(formula + "//" + std::to_string(1 + k % 3) + (k % 4 ? "," + std::to_string(2 + k % 2) : "")
                          + " " + rules[k % std::size(rules)]);
        }
    }
    return out;
}

// A variant of an answer as a student mistypes it.
std::string variant(std::string answer, unsigned kind)
{
    switch (kind % 5) {
    case 0: if (!answer.empty()) answer[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(answer[0]))); break;
    case 1: if (!answer.empty() && answer.back() == '.') answer.pop_back(); break;
    case 2: answer += ' '; break;
    case 3: answer = "  " + answer; break;
    default: {
        const std::size_t blank = answer.find(' ');
        if (blank != std::string::npos)
            answer.erase(blank, 1);
    }
    }
    return answer;
}

struct Generator {
    std::mt19937 random{20270102u};
    std::map<std::tuple<std::string, int, int>, std::vector<std::string>> pools;

    RefusedAnswer answer()
    {
        RefusedAnswer a;
        const std::string bank = Banks[random() % std::size(Banks)];
        a.bank = bank;
        a.exercise = 1 + static_cast<int>(random() % 12);
        if (bank[2] == 'D')
            a.step = (bank[1] == 'S' ? 4 : 3) + static_cast<int>(random() % (bank[1] == 'S' ? 3 : 4));
        const std::vector<std::string> &pool = pools[{bank, a.exercise, a.step}];
        if (pool.empty())
            pools[{bank, a.exercise, a.step}] = commonAnswers(bank, a.exercise, a.step);
        // Most students type the first few answers.
        std::geometric_distribution<std::size_t> rank(0.25);
        std::string text = pool[std::min(rank(random), pool.size() - 1)];
        if (random() % 10 == 0)
            text = variant(text, static_cast<unsigned>(random()));
        if (a.step > 0) {
            const std::size_t cut = text.find("//");
            a.answer = text.substr(0, cut);
            a.justification = text.substr(cut + 2);
        } else {
            a.answer = text;
        }
        char date[16];
        std::snprintf(date, sizeof date, "2026-%02u-%02u", 3 + static_cast<unsigned>(random() % 9),
                      1 + static_cast<unsigned>(random() % 28));
        a.date = date;
        return a;
    }

    LineList record(int student)
    {
        LineList r = freshRecord();
        r.setLine(FirstNameLine, "Aluno");
        r.setLine(SurnameLine, "Turma " + std::to_string(student));
        r.setLine(RegistrationLine, "0");
        for (std::size_t slot = 13; slot <= 96; ++slot)
            if (random() % 3 != 0)
                r.setLine(slot, "1//" + std::to_string(1 + random() % 6) + "///" + std::to_string(random() % 9)
                                    + " min " + std::to_string(random() % 60) + " s");
        return r;
    }
};

// Writes `disks` disks into `folder`; the answers' lines in all.
std::size_t makeDisks(const std::string &folder, int disks, int answers)
{
    Generator g;
    std::filesystem::create_directories(folder);
    FileSystem &files = defaultFileSystem();
    for (int d = 0; d < disks; ++d) {
        const std::string disk = folder + "/" + std::to_string(100000 + d);
        std::filesystem::create_directory(disk);
        WriteScrambledFile(files, disk + "/id.txt", g.record(d));
        std::vector<RefusedAnswer> list;
        list.reserve(static_cast<std::size_t>(answers));
        for (int i = 0; i < answers; ++i)
            list.push_back(g.answer());
        WriteScrambledFile(files, disk + "/" + RefusedAnswersFile, withRefusedAnswers(LineList(), list));
    }
    return static_cast<std::size_t>(disks) * static_cast<std::size_t>(answers);
}

struct Run {
    double seconds = 0;
    double mib = 0; // peak resident memory
    bool ok = false;
};

// One command of the tool to its end, its output thrown away.
Run run(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Run r;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        return r;
    int status = 0;
    rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return r;
}

std::vector<std::string> disksIn(const std::string &folder)
{
    std::vector<std::string> out;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        out.push_back(entry.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<int> sizes{1000, 10000};
    int answers = static_cast<int>(MaxRefusedAnswers);
    std::string keep, admin = DOZURA_ADMIN, banks = DOZURA_BANK_DIR;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--disks") {
            sizes.clear();
            for (std::size_t at = 0; at < value.size();) {
                const std::size_t comma = value.find(',', at);
                sizes.push_back(std::atoi(value.substr(at, comma - at).c_str()));
                at = comma == std::string::npos ? value.size() : comma + 1;
            }
        } else if (option == "--answers") {
            answers = std::atoi(value.c_str());
        } else if (option == "--keep") {
            keep = value;
        } else if (option == "--admin") {
            admin = value;
        } else if (option == "--banks") {
            banks = value;
        } else {
            std::fprintf(stderr, "usage: dozura-faculty [--disks N,M...] [--answers K] [--keep FOLDER] [--admin PATH] "
                                 "[--banks FOLDER]\n");
            return 2;
        }
    }
    std::string root = keep;
    char temporary[] = "/tmp/dozura-faculty-XXXXXX";
    if (root.empty()) {
        if (!::mkdtemp(temporary))
            return 1;
        root = temporary;
    }
    std::printf("dozura-admin over a faculty's disks, %d refused answers each (%s)\n\n", answers, admin.c_str());
    std::printf("%7s  %-18s %10s %9s %12s %10s %9s\n", "disks", "command", "lines read", "time", "per line", "x class",
                "memory");
    struct Row {
        double seconds[3];
        double mib[3];
    };
    std::vector<Row> rows;
    const char *const names[] = {"class", "class --exercises", "refused"};
    bool allOk = true;
    for (const int size : sizes) {
        const std::string folder = root + "/" + std::to_string(size);
        const std::size_t refusedLines = makeDisks(folder, size, answers);
        const std::vector<std::string> disks = disksIn(folder);
        // What each command reads: the records' lines (97 each), and the
        // refused answers' lines.
        const std::size_t recordLines = disks.size() * FreshRecordLineCount;
        const std::size_t read[3] = {recordLines, recordLines + refusedLines, recordLines + refusedLines};
        const std::vector<std::vector<std::string>> commands = {
            {admin, "class"}, {admin, "class", "--exercises"}, {admin, "refused", "--banks", banks}};
        Row row{};
        double classPerLine = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            std::vector<std::string> args = commands[c];
            args.insert(args.end(), disks.begin(), disks.end());
            const Run r = run(args);
            allOk = allOk && r.ok;
            const double perLine = r.seconds / static_cast<double>(read[c]) * 1e6;
            if (c == 0)
                classPerLine = perLine;
            row.seconds[c] = r.seconds;
            row.mib[c] = r.mib;
            std::printf("%7d  %-18s %9.2fM %8.2fs %9.3f µs %9.2fx %6.0f MiB%s\n", size, names[c],
                        static_cast<double>(read[c]) / 1e6, r.seconds, perLine, perLine / classPerLine, r.mib,
                        r.ok ? "" : "  (failed)");
        }
        rows.push_back(row);
        if (keep.empty())
            std::filesystem::remove_all(folder);
    }
    if (rows.size() >= 2) {
        const double disksGrowth = static_cast<double>(sizes.back()) / sizes.front();
        std::printf("\ngrowth from %d to %d disks (%.0fx the data):", sizes.front(), sizes.back(), disksGrowth);
        for (std::size_t c = 0; c < 3; ++c)
            std::printf("  %s %.1fx", names[c], rows.back().seconds[c] / rows.front().seconds[c]);
        std::printf("\n");
    }
    if (keep.empty())
        std::filesystem::remove_all(root);
    return allOk ? 0 : 1;
}
