#include "tools/admin/bankpreview.h"

#include "rules/exercises/exercisetext.h"
#include "shell/services.h"
#include "shell/textedge.h"
#include "shell/ticker.h"
#include "window/mainwindow.h"
#include "storage/cp1252.h"
#include "storage/filesystem.h"
#include "storage/record.h"
#include "storage/scramble.h"
#include "storage/userport.h"
#include "tools/admin/commands.h"
#include "tools/admin/outputfile.h"
#include "tools/admin/painting.h"
#include "tools/admin/translation.h"

#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextLayout>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace dozura::admin {

namespace {

// Messages the window would show go nowhere: the preview only looks.
class SilentUser : public UserPort {
public:
    void showMessage(const std::string &) override {}
    void requestTermination() override {}
};

// Timers that never tick: the title screen is left by Enter.
class StillTicker : public Ticker {
public:
    // Just the flag changes, so a caller that asks isActive() sees a running timer although no
    // tick will come.
    void start() override { active_ = true; }
    bool isActive() const override { return active_; }

private:
    bool active_ = false;
};
class StillTickers : public TickerFactory {
public:
    std::unique_ptr<Ticker> create(int) override { return std::make_unique<StillTicker>(); }
};

// Handling an event may post further ones, such as a layout request or a repaint, so several
// rounds run before widgets are looked up, measured or grabbed.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The main window on a bank of one type, at that type's exercise panel.
class ExerciseViewer {
public:
    ExerciseViewer(const ExerciseType &type, const LineList &lines) : previous_(QDir::currentPath())
    {
        FileSystem &files = defaultFileSystem();
        WriteScrambledFile(files, joinPath(banks_.path().toStdString(), type.bankFile), lines);
        LineList record = freshRecord();
        record.setLine(FirstNameLine, "Aluno");
        record.setLine(SurnameLine, "Exemplo");
        record.setLine(RegistrationLine, "0");
        const DataDrive drive{'A', drive_.path().toStdString()};
        WriteScrambledFile(files, drive.recordPath(), record);
        QDir::setCurrent(banks_.path());
        window_ = std::make_unique<MainWindow>(WindowServices{files, drive, user_, tickers_, nullptr, nullptr});
        window_->show();
        const QDeadlineTimer deadline(10000);
        while (!window_->startFinished() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        window_->enterModuleMenu();
        // The type opened as from the module menu, at its first exercise.
        panel_ = window_->openType(type.id, 1);
        settle();
        if (panel_)
            selector_ = panel_->findChild<QSpinBox *>();
        kindHasLog_ = type.kind == Kind::Translation || type.kind == Kind::Symbolization;
    }
    ~ExerciseViewer()
    {
        window_.reset();
        QDir::setCurrent(previous_);
    }
    ExerciseViewer(const ExerciseViewer &) = delete;
    ExerciseViewer &operator=(const ExerciseViewer &) = delete;

    bool ready() const { return selector_ && panel_ && panel_->isVisible(); }
    void present(int exercise)
    {
        selector_->setValue(exercise);
        settle();
    }
    // The answer log as it shows after the student's first wrong answer,
    // beside the exercise's text: false for a screen that has none.
    bool showAnswerLog()
    {
        if (!kindHasLog_)
            return false;
        // The log's frame, shown over the panel as the window shows it.
        QWidget *log = window_->findChild<QWidget *>(QStringLiteral("PanelRend"));
        if (!log)
            return false;
        log->show();
        settle();
        return true;
    }
    QWidget *window() const { return window_.get(); }
    QWidget *panel() const { return panel_; }

private:
    QString previous_;
    QTemporaryDir banks_;
    QTemporaryDir drive_;
    SilentUser user_;
    StillTickers tickers_;
    std::unique_ptr<MainWindow> window_;
    QSpinBox *selector_ = nullptr;
    QWidget *panel_ = nullptr;
    bool kindHasLog_ = false;
};

// Gives label and bank line a common form for comparison: a label may hold a line feed where the
// stored line has a blank. "P & Q" and "P &\nQ" both become "P&Q".
QString withoutBlanks(QString text)
{
    text.remove(u' ');
    text.remove(u'\n');
    return text;
}

// Where the label starts each of its lines after the first, as indexes of
// the text with its breaks read as blanks.
std::vector<qsizetype> lineStarts(const QLabel &label, const QString &text)
{
    std::vector<qsizetype> starts;
    qsizetype offset = 0;
    // Breaks written into the text count whether or not the label wraps. The offset includes one
    // position for the break itself: in "AB CD\nEF" the second part starts at 6.
    for (const QString &part : text.split(u'\n')) {
        if (offset > 0)
            starts.push_back(offset);
        if (label.wordWrap()) {
            // Repeats the label's own wrapping with its font and inner width, since QLabel does
            // not tell where it broke its lines.
            QTextLayout layout(part, label.font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // Each line needs its width before the next is created, because the next one
                // starts where this one ended.
                line.setLineWidth(label.contentsRect().width());
                if (line.textStart() > 0)
                    starts.push_back(offset + line.textStart());
            }
            layout.endLayout();
        }
        offset += part.size() + 1;
    }
    return starts;
}

// Whether each line of a truth table's column header after the first
// starts where the header breaks a long formula (beside its main
// connective): the header's own layout, which leaves every subformula whole.
bool headerBrokenBetweenHalves(const QLabel &label, const std::string &formula, const std::vector<qsizetype> &starts)
{
    static const QRegularExpression header(QStringLiteral("^LbTb[1-5]$"));
    if (!header.match(label.objectName()).hasMatch())
        return false;
    const std::optional<HeaderBreak> at = HeaderBreakOf(formula);
    if (!at)
        return false;
    for (const qsizetype s : starts) {
        const auto blank = static_cast<std::size_t>(s - 1);
        if (s < 1 || (blank != at->beforeConnective && blank != at->afterConnective))
            return false;
    }
    return true;
}

// The warnings about the exercise now on the panel.
// With `besideLog` the answer log is on show, and only the lines that do
// not fit beside it are told (those that fit at the panel's whole width).
void lookAt(const ExerciseViewer &viewer, int exercise, const LineList &lines, std::size_t first,
            std::size_t recordSize, const std::vector<int> &origins, bool besideLog,
            std::vector<bankc::Diagnostic> &out)
{
    const QWidget *panel = viewer.panel();
    for (const QLabel *label : panel->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(panel) || label->text().isEmpty())
            continue;
        const QString shown = withoutBlanks(label->text());
        for (std::size_t r = 0; r < recordSize; ++r) {
            const std::string &stored = lines.line(first + r);
            const QString text = QString::fromStdString(cp1252ToUtf8(stored));
            if (stored.empty() || withoutBlanks(text) != shown)
                continue;
            const int at = first + r < origins.size() ? origins[first + r] : static_cast<int>(first + r) + 1;
            QString laidOut = label->text();
            laidOut.replace(u'\n', u' ');
            // The text as the rules read it, one byte for each character (a
            // bank's text is always of the code page).
            const std::string laidOutBytes = fromQt(laidOut).value_or(std::string());
            const std::vector<qsizetype> starts = lineStarts(*label, label->text());
            const QRect place = label->geometry();
            if (!starts.empty() && headerBrokenBetweenHalves(*label, laidOutBytes, starts))
                break;
            if (besideLog) {
                if (!starts.empty())
                    out.push_back({at, bankc::say("warning: exercise %1: the text does not fit on one line of the "
                                                  "screen once the answer log shows, after the first wrong answer "
                                                  "(%2 lines at its font, about %3 characters fit beside the log)",
                                                  {bankc::numeral(exercise),
                                                   bankc::numeral(static_cast<long long>(starts.size() + 1)),
                                                   bankc::numeral(static_cast<long long>(starts.front()))})});
                break;
            }
            if (!starts.empty())
                out.push_back({at, bankc::say("warning: exercise %1: the text does not fit on one line of the "
                                              "screen (%2 lines at its font, about %3 characters fit)",
                                              {bankc::numeral(exercise),
                                               bankc::numeral(static_cast<long long>(starts.size() + 1)),
                                               bankc::numeral(static_cast<long long>(starts.front()))})});
            else if (place.right() >= panel->width())
                out.push_back({at, bankc::say("warning: exercise %1: the text runs past the screen's right edge",
                                              {bankc::numeral(exercise)})});
            const std::vector<bool> fixed = UnbreakableBlanks(laidOutBytes);
            for (const qsizetype s : starts) {
                const qsizetype blank = s - 1;
                if (blank >= 0 && static_cast<std::size_t>(blank) < fixed.size() && fixed[static_cast<std::size_t>(blank)]) {
                    out.push_back({at, bankc::say("warning: exercise %1: the screen breaks a formula or a quoted "
                                                  "phrase, before '%2'",
                                                  {bankc::numeral(exercise),
                                                   bankc::words(laidOut.mid(s).section(u' ', 0, 0).toStdString())})});
                    break;
                }
            }
            break;
        }
    }
}

// What walk() needs, however the bank was obtained: its kind, its unscrambled lines and the way
// back to source lines.
struct Loaded {
    const ExerciseType *type = nullptr;
    LineList lines;
    std::vector<int> origins; // empty for a bank: its own lines
};

// A source compiled, or a bank read and checked; nullopt after saying why.
std::optional<Loaded> load(const std::string &path)
{
    FileSystem &files = defaultFileSystem();
    const std::string name = fileNameOf(path);
    Loaded loaded;
    if (name.ends_with(".src")) {
        std::string text;
        try {
            text = files.readAll(path);
        } catch (const FileError &e) {
            complain(path + ": " + fileFault(e.what()));
            return std::nullopt;
        }
        const bankc::Compiled compiled = bankc::compileBank(text);
        for (const bankc::Diagnostic &d : compiled.errors)
            std::cerr << bankc::formatDiagnostic(path, d, bankTranslator()) << '\n';
        if (!compiled.ok())
            return std::nullopt;
        loaded.type = bankc::bankType(compiled.bank);
        loaded.lines = compiled.lines;
        loaded.origins = compiled.origins;
        return loaded;
    }
    loaded.type = bankc::bankType(name.substr(0, name.rfind('.')));
    if (!loaded.type) {
        complain(path + ": "
                 + tr("the kind of bank is told by its name, one of CSTEEX.txt, CSSEEX.txt, CSTBEX.txt, "
                      "CSDEEX.txt, CPTEEX.txt, CPSEEX.txt, CPDEEX.txt"));
        return std::nullopt;
    }
    try {
        ReadScrambledFile(files, path, loaded.lines);
    } catch (const FileError &e) {
        complain(path + ": " + fileFault(e.what()));
        return std::nullopt;
    }
    const bankc::Dumped dumped = bankc::dumpBank(*loaded.type, loaded.lines);
    for (const bankc::Diagnostic &d : dumped.errors)
        std::cerr << bankc::formatDiagnostic(path, d, bankTranslator()) << '\n';
    if (!dumped.ok())
        return std::nullopt;
    return loaded;
}

// One picture of each exercise: its file name in OUTDIR and its PNG bytes.
struct Picture {
    std::string name;
    QByteArray png;
};

// Every exercise presented in turn: its warnings, and its picture when
// `pictures` is given.
bool walk(const Loaded &bank, std::vector<Picture> *pictures, std::vector<bankc::Diagnostic> &warnings)
{
    const PaintingSession widgets(PaintingSession::Needs::Widgets);
    ExerciseViewer viewer(*bank.type, bank.lines);
    if (!viewer.ready()) {
        complain(tr("the program's window did not open the exercises"));
        return false;
    }
    const std::size_t size = bank.type->recordSize;
    for (int n = 1; n <= ExercisesPerType; ++n) {
        viewer.present(n);
        const std::size_t first = static_cast<std::size_t>(n - 1) * size;
        std::vector<bankc::Diagnostic> found;
        lookAt(viewer, n, bank.lines, first, size, bank.origins, false, found);
        // After the first wrong answer the log takes the panel's right part:
        // the student reads the text beside it from then on.
        if (viewer.showAnswerLog()) {
            std::vector<bankc::Diagnostic> beside;
            lookAt(viewer, n, bank.lines, first, size, bank.origins, true, beside);
            for (bankc::Diagnostic &d : beside)
                if (std::none_of(found.begin(), found.end(), [&](const bankc::Diagnostic &f) { return f.line == d.line; }))
                    found.push_back(std::move(d));
        }
        warnings.insert(warnings.end(), found.begin(), found.end());
        if (!pictures)
            continue;
        Picture picture{QStringLiteral("exercise-%1.png").arg(n, 2, 10, QLatin1Char('0')).toStdString(), {}};
        QBuffer buffer(&picture.png);
        if (!buffer.open(QIODevice::WriteOnly) || !viewer.window()->grab().save(&buffer, "PNG")) {
            complain(picture.name + ": " + tr("the picture could not be drawn"));
            return false;
        }
        pictures->push_back(std::move(picture));
    }
    return true;
}

// Whether a picture may be written at the path: nothing there, or a
// regular file of an earlier preview (a link or anything else is refused,
// so that no file elsewhere is written through it).
bool mayWritePicture(const std::string &path)
{
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::symlink_status(fsPath(path), ec);
    if (st.type() == std::filesystem::file_type::not_found)
        return true;
    return !ec && st.type() == std::filesystem::file_type::regular;
}

// The pictures written into the folder through the atomic replace; on a
// failure the pictures this run made are taken away again (an earlier
// preview's are replaced whole or left as they were).
bool writePictures(const std::string &folder, const std::string &named, const std::vector<Picture> &pictures)
{
    for (const Picture &p : pictures) {
        const std::string path = joinPath(folder, p.name);
        if (!mayWritePicture(path)) {
            complain(say("%1: not a picture of an earlier preview (a link, a folder or another special file); "
                         "nothing written",
                         {bankc::words(joinPath(named, p.name))}));
            return false;
        }
    }
    std::vector<std::string> made;
    for (const Picture &p : pictures) {
        const std::string path = joinPath(folder, p.name);
        const bool existed = ::access(path.c_str(), F_OK) == 0;
        std::string error;
        if (!writeOutput(path, p.png.toStdString(), error)) {
            complain(joinPath(named, p.name) + ": " + say("the picture could not be written: %1", {bankc::words(error)}));
            for (const std::string &m : made)
                ::unlink(m.c_str());
            return false;
        }
        if (!existed)
            made.push_back(path);
    }
    return true;
}

} // namespace

std::vector<bankc::Diagnostic> screenWarnings(const bankc::Compiled &compiled)
{
    std::vector<bankc::Diagnostic> warnings;
    Loaded bank;
    bank.type = bankc::bankType(compiled.bank);
    if (!bank.type || !compiled.ok())
        return warnings;
    bank.lines = compiled.lines;
    bank.origins = compiled.origins;
    walk(bank, nullptr, warnings);
    return warnings;
}

int preview(const std::string &input, const std::string &outDir)
{
    const std::optional<Loaded> bank = load(input);
    if (!bank)
        return ExitFailure;
    // The folder is named as the teacher gave it, relative to the folder the
    // command was run in, before the window's banks' folder becomes the
    // current one. Its name is UTF-8 on every system.
    const std::string folder = utf8Path(std::filesystem::absolute(fsPath(outDir)).lexically_normal());
    std::vector<bankc::Diagnostic> warnings;
    std::vector<Picture> pictures;
    if (!walk(*bank, &pictures, warnings))
        return ExitFailure;
    std::error_code ec;
    const bool existed = std::filesystem::exists(fsPath(folder), ec);
    if (!std::filesystem::is_directory(fsPath(folder), ec)) {
        std::filesystem::create_directories(fsPath(folder), ec);
        if (ec) {
            complain(outDir + ": " + say("the folder could not be made (%1)", {bankc::words(ec.message())}));
            return ExitFailure;
        }
    }
    const bool written = writePictures(folder, outDir, pictures);
    if (!written && !existed)
        ::rmdir(folder.c_str());
    for (const bankc::Diagnostic &d : warnings)
        std::cout << bankc::formatDiagnostic(input, d, bankTranslator()) << '\n';
    return written ? ExitOk : ExitFailure;
}

} // namespace dozura::admin
