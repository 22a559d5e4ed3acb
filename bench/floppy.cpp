// A save with refused answers waiting, on a disk as slow as a 1.44 MB
// floppy: a FAT image of that size on a loop device, whose reads and writes
// a block-I/O cgroup holds to one track a revolution (18 sectors of 512
// bytes, five revolutions a second: 46,080 bytes a second). The record is a
// registered student's, respostas.txt is near its cap, and each save has
// five new refused answers to add. Against it: the same file written again
// whole, as every save did before the file took only the new lines.
//
// It needs the administrator (a loop device, a mount, a cgroup) and says so
// and goes on without it otherwise.

#include "bench/floppy.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "storage/refusedanswers.h"
#include "storage/run.h"
#include "storage/scramble.h"

extern char **environ;

namespace dozura::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr long FloppyBytes = 1474560;
constexpr long TrackBytesPerSecond = 18 * 512 * 5;

// Runs a system tool with fixed arguments (no shell); its first output line.
std::optional<std::string> tool(std::vector<std::string> args)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string out;
    char c;
    while (spawned == 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        out += c;
    ::close(fds[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

bool writeText(const std::string &path, const std::string &text)
{
    std::ofstream out(path);
    out << text;
    out.flush();
    return bool(out);
}

// This process's cgroup of the block-I/O controller: the path under the
// controller's mount, from /proc/self/cgroup.
std::string ownBlkioGroup()
{
    std::ifstream in("/proc/self/cgroup");
    for (std::string line; std::getline(in, line);) {
        const auto colon = line.find(':');
        const auto second = line.find(':', colon + 1);
        if (colon == std::string::npos || second == std::string::npos)
            continue;
        const std::string controllers = line.substr(colon + 1, second - colon - 1);
        if (controllers.find("blkio") != std::string::npos)
            return line.substr(second + 1);
    }
    return "/";
}

// The floppy: made, mounted and throttled; taken down in the destructor.
struct Floppy {
    std::string folder, image, mount, device, group, formerGroup;
    bool mounted = false;
    std::string filesystem;
    std::string failure;

    explicit Floppy(const std::string &work) : folder(work), image(work + "/floppy.img"), mount(work + "/floppy")
    {
        if (::geteuid() != 0) {
            failure = "needs the administrator (a loop device, a mount, a cgroup)";
            return;
        }
        const std::string blkio = "/sys/fs/cgroup/blkio";
        if (!std::filesystem::exists(blkio + "/blkio.throttle.write_bps_device")) {
            failure = "no block-I/O cgroup controller with throttling at " + blkio;
            return;
        }
        {
            std::ofstream made(image, std::ios::binary);
        }
        std::filesystem::resize_file(image, FloppyBytes);
        const std::optional<std::string> loop = tool({"losetup", "--find", "--show", image});
        if (!loop || loop->empty()) {
            failure = "no loop device (losetup --find failed)";
            return;
        }
        device = *loop;
        std::filesystem::create_directory(mount);
        // FAT, as a floppy has it, where the system can mount it; ext4
        // without a journal otherwise (a kernel without vfat, say).
        if (tool({"mkfs.fat", "-F", "12", "-n", "DOZURA", device}) && tool({"mount", "-t", "vfat", device, mount}))
            filesystem = "FAT12";
        else if (tool({"mkfs.ext4", "-q", "-F", "-O", "^has_journal", device})
                 && tool({"mount", "-t", "ext4", device, mount}))
            filesystem = "ext4 without a journal (FAT could not be made or mounted here)";
        else {
            failure = "the loop device could not be formatted and mounted";
            return;
        }
        mounted = true;
        struct stat st {};
        if (::stat(device.c_str(), &st) != 0) {
            failure = "the loop device cannot be looked at";
            return;
        }
        const std::string limit = std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev)) + " "
                                + std::to_string(TrackBytesPerSecond);
        formerGroup = blkio + ownBlkioGroup();
        group = blkio + "/dozura-bench-" + std::to_string(::getpid());
        std::error_code ec;
        std::filesystem::create_directory(group, ec);
        if (ec || !writeText(group + "/blkio.throttle.read_bps_device", limit)
            || !writeText(group + "/blkio.throttle.write_bps_device", limit)
            || !writeText(group + "/cgroup.procs", std::to_string(::getpid()))) {
            failure = "the cgroup could not be made or joined";
            return;
        }
    }

    ~Floppy()
    {
        if (!group.empty()) {
            writeText(formerGroup + "/cgroup.procs", std::to_string(::getpid()));
            ::rmdir(group.c_str());
        }
        if (mounted)
            tool({"umount", mount});
        if (!device.empty())
            tool({"losetup", "-d", device});
    }
};

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

void floppySave(const std::string &work, const LineList &record, int saves)
{
    Floppy floppy(work);
    if (!floppy.failure.empty()) {
        std::printf("floppy save: skipped, %s\n", floppy.failure.c_str());
        return;
    }
    struct : UserPort {
        void showMessage(const std::string &) override {}
        void requestTermination() override {}
    } user;
    FileSystem &files = defaultFileSystem();
    const DataDrive disk{'A', floppy.mount};
    WriteScrambledFile(files, disk.recordPath(), record);
    // respostas.txt some 4 KiB under its cap, in lines of 120 characters.
    LineList answers;
    std::size_t size = 0;
    for (int i = 0; size + 122 <= RefusedAnswersCap - 4096; ++i, size += 122) {
        std::string line = "2026-03-02|CSTEEX|" + std::to_string(i % 12 + 1) + "||resposta recusada " + std::to_string(i);
        line.resize(120, '.');
        answers.append(line);
    }
    answers.setEndsWithLineEnd(true);
    WriteScrambledFile(files, disk.pathOf(RefusedAnswersFile), answers);
    ::sync();

    Run run(files, disk, user);
    if (run.start() != Run::StartOutcome::Registered)
        std::abort();
    run.writeBackup();
    std::vector<double> times;
    for (int i = 0; i < saves; ++i) {
        for (int k = 0; k < 5; ++k)
            run.gatherRefused("CSTEEX", 4, 0, "resposta errada " + std::to_string(i) + "." + std::to_string(k));
        const auto start = Clock::now();
        if (run.save() != Run::SaveOutcome::Saved || !run.refused().empty())
            std::abort();
        times.push_back(millisecondsSince(start));
    }
    // The former way: the whole file written again (temporary file, fsync,
    // rename) with the same five new lines.
    const std::string whole = files.readAll(disk.pathOf(RefusedAnswersFile));
    const auto start = Clock::now();
    files.writeAll(disk.pathOf(RefusedAnswersFile), whole);
    const double rewrite = millisecondsSince(start);

    std::printf("floppy save: %s on a loop device held to %ld bytes/s; record %zu bytes, respostas.txt %zu bytes\n",
                floppy.filesystem.c_str(), TrackBytesPerSecond, encodeLines(record).size(), whole.size());
    std::printf("floppy     %9.1f ms a save with five answers waiting (median of %d; target under 1000 ms)%s\n",
                median(times), saves, median(times) < 1000 ? "" : "  OVER THE TARGET");
    std::printf("           %9.1f ms to write the whole file again, as each save did before\n", rewrite);
}

} // namespace dozura::bench
