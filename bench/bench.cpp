// How fast the program is, against the platform's own cost of the same work,
// measured in one run on this machine:
//
//   start-up    from starting the process to the first painted title screen,
//               against a bare Qt window of the same size that paints the
//               title screen's texts in the same fonts, and against the same
//               window empty (all in fresh processes of this program, under
//               the system's font configuration, the program's window built
//               as the program builds it);
//   check       one check of a right answer as the checkers make it (the disk
//               check's read, the comparison, the recording and the save),
//               against reading the same record file once and replacing it
//               once in the same way (temporary file, fsync, rename);
//   report      reading the record, building the report and laying out and
//               painting its page at 100 %, against painting the same texts
//               at the same places with a bare QPainter;
//   preview     the memory of the preview window at 100 and 2000 per cent;
//   floppy      a save with refused answers waiting on a disk throttled to
//               a floppy's speed (floppy.cpp), against writing respostas.txt
//               again whole; not in --quick, and only as the administrator.
//
//   dozura-bench [--quick]
//   dozura-bench --floppy                 (the floppy's save alone)
//
// It measures on the platform Qt is given (QT_QPA_PLATFORM, DISPLAY). The
// children it starts are this program again with "--child"; to look into
// one start by hand (a profiler, say):
//
//   dozura-bench --make-drive FOLDER      (writes the registered record there)
//   dozura-bench --child dozura FOLDER    (starts, paints, prints, ends)

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "window/application.h"
#include "shell/look.h"
#include "shell/messagebox.h"
#include "storage/run.h"
#include "shell/settings.h"
#include "shell/ticker.h"
#include "window/mainwindow.h"
#include "rules/exercises/exercisesession.h"
#include "rules/exercises/feedback.h"
#include "rules/exercises/sentences.h"
#include "rules/chooser.h"
#include "rules/reports/reportcontents.h"
#include "rules/reports/reportpage.h"
#include "screens/reports/reportpainter.h"
#include "screens/reports/reportprinter.h"
#include "screens/reports/previewwindow.h"
#include "storage/scramble.h"
#include "bench/floppy.h"

extern char **environ;

using namespace dozura;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int WindowWidthDefault = 792;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Resident memory of this process, in MiB.
double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A registered record with some results, as a student's disk holds it.
LineList studentRecord()
{
    LineList record = freshRecord();
    record.setLine(FirstNameLine, "Ana");
    record.setLine(SurnameLine, "Lima");
    record.setLine(RegistrationLine, "0");
    for (std::size_t line = FirstSlotLine; line <= LastSlotLine; line += 3)
        record.setLine(line, "1//2///1 min 12 s");
    return record;
}

// A translation bank of twelve exercises, "resposta N" accepted for N.
LineList translationBank()
{
    LineList bank;
    for (int n = 1; n <= ExercisesPerType; ++n)
        for (int i = 0; i < 35; ++i)
            bank.append(i == 1 ? "Frase " + std::to_string(n) : i == 3 ? "resposta " + std::to_string(n) : "");
    return bank;
}

// Calls `done` once the widget has been painted and what was painted has
// gone to the screen.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget *widget, std::function<void()> done) : done_(std::move(done)) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // After this paint the backing store is flushed; the next turn
            // of the event loop comes after it.
            QTimer::singleShot(0, done_);
        }
        return false;
    }

private:
    std::function<void()> done_;
    bool seen_ = false;
};

void tellParent(const std::string &line)
{
    const std::string text = line + "\n";
    if (::write(STDOUT_FILENO, text.data(), text.size()) < 0)
        std::_Exit(5);
}

// The texts of the title screen, in its fonts and colours at its places
// (the menu's titles at the top, the labels below the menu bar).
struct TitleText {
    QString text;
    QFont font;
    QColor colour;
    QPoint at;
};

std::vector<TitleText> titleTexts(const DeploymentSettings &s, int menuHeight)
{
    const auto below = [menuHeight](int x, int y) { return QPoint(x, y + menuHeight); };
    return {
        {QString::fromUtf8("Opções"), look::system(), Qt::black, {8, 3}},
        {QStringLiteral("Ajuda"), look::system(), Qt::black, {70, 3}},
        {QStringLiteral("Vandril"), look::arial(37, true), look::Maroon, below(8, 24)},
        {s.department, look::arial(32, true, true), Qt::black, below(195, 145)},
        {QStringLiteral("Tecle ENTER para iniciar"), look::arial(16, true, true), look::Red, below(304, 288)},
        {s.laboratory, look::arial(24, true), look::Navy, below(264, 336)},
        {s.author, look::arial(19, false, true), Qt::black, below(485, 471)},
        {s.programmer, look::system(), Qt::black, below(584, 512)},
    };
}

// A bare window that paints the title screen's texts and nothing else.
class TextWindow : public QWidget {
public:
    explicit TextWindow(std::vector<TitleText> texts) : texts_(std::move(texts)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (const TitleText &t : texts_) {
            painter.setFont(t.font);
            painter.setPen(t.colour);
            painter.drawText(QRect(t.at, size()), Qt::AlignLeft | Qt::AlignTop, t.text);
        }
    }

private:
    std::vector<TitleText> texts_;
};

// --child bare WIDTH HEIGHT: a bare window of that size, white, with nothing
// in it; --child text WIDTH HEIGHT DEPARTMENT LABORATORY AUTHOR PROGRAMMER:
// the same window painting the title screen's texts. Either is a plain
// QApplication under the system's font configuration.
int childBare(int argc, char **argv, int width, int height, const DeploymentSettings *texts)
{
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> window;
    if (texts)
        window = std::make_unique<TextWindow>(titleTexts(*texts, 21));
    else
        window = std::make_unique<QWidget>();
    window->setFixedSize(width, height);
    window->setAutoFillBackground(true);
    QPalette white = window->palette();
    white.setColor(QPalette::Window, Qt::white);
    window->setPalette(white);
    FirstPaint painted(window.get(), [] {
        tellParent("painted");
        std::_Exit(0);
    });
    window->show();
    return QApplication::exec();
}

// --child dozura DRIVE: the program's start, as main.cpp makes it, on a
// registered student's disk; reports the size of the window.
int childDozura(int argc, char **argv, const std::string &drive)
{
    Application app(argc, argv);
    MessageBoxUser user;
    QtTickerFactory tickers;
    DefaultPrinter printer;
    WindowServices services{defaultFileSystem(), DataDrive{'C', drive}, user, tickers, nullptr, &printer};
    MainWindow window(services);
    QWidget *client = window.centralWidget();
    FirstPaint painted(client, [&window] {
        tellParent("painted " + std::to_string(window.width()) + " " + std::to_string(window.height()));
        std::_Exit(0);
    });
    if (window.terminationRequested())
        return 1;
    window.show();
    return QApplication::exec();
}

// --child preview: the preview window showing a report at 100 %, then at
// 2000 %; reports the resident memory after each.
int childPreview(int argc, char **argv)
{
    Application app(argc, argv);
    struct : UserPort {
        void showMessage(const std::string &) override {}
        void requestTermination() override {}
    } user;
    DefaultPrinter printer;
    PreviewWindow preview(user, printer);
    preview.ShowReport(BuildReport(Module::Sentential, studentRecord(), ","));
    auto *page = preview.findChild<ReportPageView *>(QStringLiteral("QRPreview"));
    auto *zoomBox = preview.findChild<QComboBox *>(QStringLiteral("CBxZoom"));
    const auto settle = [&] {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            page->viewport()->repaint();
        }
    };
    settle();
    const double at100 = residentMiB();
    zoomBox->setEditText(QStringLiteral("2000"));
    settle();
    // Every part of the enlarged page comes into view once.
    for (QScrollBar *bar : {page->verticalScrollBar(), page->horizontalScrollBar()})
        for (int v = bar->minimum(); v <= bar->maximum(); v += std::max(1, (bar->maximum() - bar->minimum()) / 8)) {
            bar->setValue(v);
            settle();
        }
    const double at2000 = residentMiB();
    tellParent("memory " + std::to_string(at100) + " " + std::to_string(at2000) + " "
               + std::to_string(page->zoom()));
    return 0;
}

// Starts this program with the arguments and waits for its first line.
struct ChildResult {
    double milliseconds = 0;    // from the start to its first line
    double cpuMilliseconds = 0; // the processor time it used in all
    std::string line;
};

ChildResult runChild(const std::vector<std::string> &args)
{
    int fds[2];
    if (::pipe(fds) != 0)
        std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> all{"/proc/self/exe", "--child"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    pid_t pid = 0;
    const auto start = Clock::now();
    if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        std::abort();
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string line;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n')
        line += c;
    ChildResult result{millisecondsSince(start), 0, line};
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    result.cpuMilliseconds = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
                              + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0);
    if (line.empty()) {
        std::fprintf(stderr, "the child %s gave no answer (status %d)\n", args.front().c_str(), status);
        std::exit(1);
    }
    return result;
}

// A target of 0: none is set.
void printRatio(const char *what, double measured, double baseline, const char *unit, double target)
{
    std::printf("%-10s %9.3f %s against %9.3f %s: %5.2fx", what, measured, unit, baseline, unit, measured / baseline);
    if (target > 0)
        std::printf(" (target %.2fx) %s", target, measured / baseline <= target ? "met" : "NOT MET");
    std::printf("\n");
}

void startUp(int runs, const std::string &drive)
{
    // The first start of each warms the caches and gives the window's size.
    const ChildResult first = runChild({"dozura", drive});
    int width = WindowWidthDefault, height = 0;
    std::sscanf(first.line.c_str(), "painted %d %d", &width, &height);
    const std::vector<std::string> bareArgs{"bare", std::to_string(width), std::to_string(height)};
    const DeploymentSettings &s = deploymentSettings();
    const std::vector<std::string> textArgs{"text",
                                            std::to_string(width),
                                            std::to_string(height),
                                            s.department.toStdString(),
                                            s.laboratory.toStdString(),
                                            s.author.toStdString(),
                                            s.programmer.toStdString()};
    runChild(bareArgs);
    runChild(textArgs);
    std::vector<double> program, bare, text, programCpu, bareCpu, textCpu;
    for (int i = 0; i < runs; ++i) {
        const ChildResult b = runChild(bareArgs);
        const ChildResult p = runChild({"dozura", drive});
        const ChildResult t = runChild(textArgs);
        bare.push_back(b.milliseconds);
        program.push_back(p.milliseconds);
        text.push_back(t.milliseconds);
        bareCpu.push_back(b.cpuMilliseconds);
        programCpu.push_back(p.cpuMilliseconds);
        textCpu.push_back(t.cpuMilliseconds);
    }
    std::printf("start-up: median of %d starts each, window %d x %d\n", runs, width, height);
    printRatio("start-up", median(program), median(text), "ms", 1.15);
    std::printf("  against the bare window painting the title screen's texts in its fonts; processor time\n"
                "  %.3f ms against %.3f ms: %.2fx\n",
                median(programCpu), median(textCpu), median(programCpu) / median(textCpu));
    printRatio("  empty", median(program), median(bare), "ms", 0);
    std::printf("  against the empty bare window; processor time %.3f ms against %.3f ms: %.2fx\n"
                "  (the texts alone: %.2fx of the empty window)\n",
                median(programCpu), median(bareCpu), median(programCpu) / median(bareCpu),
                median(text) / median(bare));
}

void check(int iterations, const std::string &drive)
{
    struct : UserPort {
        void showMessage(const std::string &) override {}
        void requestTermination() override {}
    } user;
    FileSystem &files = defaultFileSystem();
    const DataDrive data{'C', drive};
    WriteScrambledFile(files, data.recordPath(), studentRecord());
    // The bank from memory, the record on the drive.
    struct BankInMemory : FileSystem {
        FileSystem &disk;
        std::string bank;
        explicit BankInMemory(FileSystem &d) : disk(d) {}
        bool exists(const std::string &path) const override { return path == "CSTEEX.txt" || disk.exists(path); }
        std::string readAll(const std::string &path) const override
        {
            return path == "CSTEEX.txt" ? bank : disk.readAll(path);
        }
        std::optional<unsigned> permissions(const std::string &path) const override
        {
            return path == "CSTEEX.txt" ? std::optional<unsigned>(0644) : disk.permissions(path);
        }
        bool replaceFile(const std::string &path, const std::string &bytes, const Replacement &how) override
        {
            if (path != "CSTEEX.txt")
                return disk.replaceFile(path, bytes, how);
            bank = bytes;
            return true;
        }
        AppendOutcome appendLines(const std::string &path, const std::string &bytes, const Addition &how) override
        {
            return disk.appendLines(path, bytes, how);
        }
    } runFiles(files);
    WriteScrambledFile(runFiles, "CSTEEX.txt", translationBank());
    Run run(runFiles, data, user);
    if (run.start() != Run::StartOutcome::Registered)
        std::abort();
    ExerciseSession session(run);
    if (session.open(TypeId::CsTranslation).error)
        std::abort();
    session.present(4);
    const Answer answer = SentenceAnswer{{"resposta 4", {}}};

    std::vector<double> checks, baseline;
    for (int i = 0; i < iterations; ++i) {
        auto start = Clock::now();
        // The check protocol as the translation screen runs it.
        if (session.check(answer).verdict != CheckOutcome::Verdict::Solved)
            std::abort();
        checks.push_back(millisecondsSince(start));

        start = Clock::now();
        const std::string bytes = files.readAll(data.recordPath());
        files.writeAll(data.recordPath(), bytes);
        baseline.push_back(millisecondsSince(start));
    }
    std::printf("check: median of %d checks, each against one read and one replacement of the same file\n",
                iterations);
    printRatio("check", median(checks), median(baseline), "ms", 1.5);
}

void report(int iterations, const std::string &drive)
{
    const DataDrive data{'C', drive};
    WriteScrambledFile(defaultFileSystem(), data.recordPath(), studentRecord());
    const ReportArt art = ReportArt::fromSettings();
    const QSize size = (QSizeF(PaperWidthMm, PaperHeightMm) / 25.4 * 96).toSize();
    std::vector<double> built, bare;
    for (int i = 0; i < iterations; ++i) {
        auto start = Clock::now();
        LineList record;
        ReadScrambledFile(defaultFileSystem(), data.recordPath(), record);
        const ReportContents contents = BuildReport(Module::Sentential, record, ",");
        const QImage page = renderReportImage(contents, art, 96);
        built.push_back(millisecondsSince(start));

        // The same texts at the same places in the same type, with nothing
        // of the report's own machinery.
        const ReportPageLayout layout = LayOutReportPage(contents, art.header);
        start = Clock::now();
        QImage plain(size, QImage::Format_RGB32);
        plain.fill(Qt::white);
        QPainter painter(&plain);
        painter.setRenderHint(QPainter::Antialiasing);
        const double pxPerMm = 96 / 25.4;
        for (const PageLabel &label : layout.labels) {
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(static_cast<int>(label.font.points * 96.0 / 72.0 + 0.5));
            font.setBold(label.font.bold);
            font.setItalic(label.font.italic);
            painter.setFont(font);
            painter.drawText(QPointF((label.x + PageMarginMm) * pxPerMm, (label.y + PageMarginMm) * pxPerMm),
                             QString::fromLatin1(label.text.c_str()));
        }
        painter.end();
        bare.push_back(millisecondsSince(start));
        if (page.isNull())
            std::abort();
    }
    std::printf("report: median of %d pages (read, build, lay out, paint at 100 %%) against painting their texts\n",
                iterations);
    printRatio("report", median(built), median(bare), "ms", 0);
}

void preview()
{
    const ChildResult r = runChild({"preview"});
    double at100 = 0, at2000 = 0;
    int zoom = 0;
    std::sscanf(r.line.c_str(), "memory %lf %lf %d", &at100, &at2000, &zoom);
    std::printf("preview: resident memory %.1f MiB at 100 %%, %.1f MiB at %d %%: %+.1f MiB (target within 20 MiB) %s\n",
                at100, at2000, zoom, at2000 - at100, at2000 - at100 <= 20 && zoom == 2000 ? "met" : "NOT MET");
}

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        const std::string kind = argv[2];
        if (kind == "bare" && argc >= 5)
            return childBare(argc, argv, std::atoi(argv[3]), std::atoi(argv[4]), nullptr);
        if (kind == "text" && argc >= 9) {
            DeploymentSettings texts;
            texts.department = QString::fromStdString(argv[5]);
            texts.laboratory = QString::fromStdString(argv[6]);
            texts.author = QString::fromStdString(argv[7]);
            texts.programmer = QString::fromStdString(argv[8]);
            return childBare(argc, argv, std::atoi(argv[3]), std::atoi(argv[4]), &texts);
        }
        if (kind == "dozura" && argc >= 4)
            return childDozura(argc, argv, argv[3]);
        if (kind == "preview")
            return childPreview(argc, argv);
        return 2;
    }
    const bool quick = argc >= 2 && std::strcmp(argv[1], "--quick") == 0;
    if (argc >= 3 && std::strcmp(argv[1], "--make-drive") == 0) {
        WriteScrambledFile(defaultFileSystem(), joinPath(argv[2], "id.txt"), studentRecord());
        return 0;
    }

    char folder[] = "/tmp/dozura-bench-XXXXXX";
    if (!::mkdtemp(folder))
        return 1;
    const std::string drive = folder;
    WriteScrambledFile(defaultFileSystem(), joinPath(drive, "id.txt"), studentRecord());

    if (argc >= 2 && std::strcmp(argv[1], "--floppy") == 0) {
        bench::floppySave(drive, studentRecord(), 10);
        std::filesystem::remove_all(drive);
        return 0;
    }
    QApplication app(argc, argv);
    std::printf("platform %s; record on %s\n", qPrintable(QGuiApplication::platformName()), drive.c_str());
    startUp(quick ? 2 : 15, drive);
    check(quick ? 5 : 300, drive);
    report(quick ? 2 : 30, drive);
    preview();
    if (quick)
        std::printf("floppy save: skipped in --quick\n");
    else
        bench::floppySave(drive, studentRecord(), 10);
    std::filesystem::remove_all(drive);
    return 0;
}
