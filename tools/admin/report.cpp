// report: a student's performance report as a PDF page or a picture of it.

#include "tools/admin/commands.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPdfWriter>

#include <iostream>
#include <memory>

#include "app/textedge.h"
#include "reports/reportpainter.h"
#include "storage/record.h"
#include "storage/scramble.h"

namespace dozura::admin {

namespace {

constexpr const char *ReportUsage =
    "Usage: dozura-admin report --module cs|cp [--png [--dpi N]] RECORD OUT\n"
    "Writes the performance report of the module (cs: Calculo Sentencial, cp: Calculo de\n"
    "Predicados) for the record file RECORD (an id.txt) as the one-page PDF OUT, or with --png\n"
    "as a picture of the page (150 dots per inch unless --dpi says otherwise). Scores use the\n"
    "decimal separator of the regional settings.\n";

// Painting needs a GUI application; on a machine without a display the tool
// paints off screen.
std::unique_ptr<QGuiApplication> guiApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "dozura-admin";
    static char *argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

struct ReportOptions {
    Module module = Module::Sentential;
    bool png = false;
    int dpi = 150;
    std::string record;
    std::string out;
};

// Nothing when the arguments are wrong (the complaint is made).
std::optional<ReportOptions> parse(const Args &args)
{
    ReportOptions o;
    bool moduleGiven = false;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--module" && i + 1 < args.size()) {
            const std::string &m = args[++i];
            if (m != "cs" && m != "cp") {
                complain("--module takes cs or cp, not '" + m + "'");
                return std::nullopt;
            }
            o.module = m == "cs" ? Module::Sentential : Module::Predicate;
            moduleGiven = true;
        } else if (a == "--png") {
            o.png = true;
        } else if (a == "--dpi" && i + 1 < args.size()) {
            try {
                o.dpi = std::stoi(args[++i]);
            } catch (const std::exception &) {
                o.dpi = 0;
            }
            if (o.dpi < 10 || o.dpi > 1200) {
                complain("--dpi takes a whole number from 10 to 1200");
                return std::nullopt;
            }
        } else if (!a.empty() && a[0] == '-') {
            complain("unknown option '" + a + "'");
            return std::nullopt;
        } else {
            files.push_back(a);
        }
    }
    if (!moduleGiven || files.size() != 2) {
        std::cerr << ReportUsage;
        return std::nullopt;
    }
    o.record = files[0];
    o.out = files[1];
    return o;
}

} // namespace

int report(const Args &args)
{
    if (args.size() == 1 && args[0] == "--help") {
        std::cout << ReportUsage;
        return ExitOk;
    }
    const std::optional<ReportOptions> options = parse(args);
    if (!options)
        return ExitUsage;

    LineList record;
    try {
        ReadScrambledFile(defaultFileSystem(), options->record, record);
    } catch (const FileError &e) {
        complain(options->record + ": " + e.what());
        return ExitFailure;
    }

    const std::unique_ptr<QGuiApplication> app = guiApplication();
    const std::string separator = fromQt(QLocale().decimalPoint()).value_or(",");
    const ReportContents contents = BuildReport(options->module, record, separator);
    const ReportArt art = ReportArt::fromSettings();
    const QString out = QString::fromLocal8Bit(options->out.c_str());

    if (options->png) {
        if (!renderReportImage(contents, art, options->dpi).save(out, "PNG")) {
            complain(options->out + ": cannot write the picture");
            return ExitFailure;
        }
        return ExitOk;
    }
    QPdfWriter pdf(out);
    pdf.setTitle(QString::fromUtf8("Relatório de Desempenho"));
    pdf.setCreator(QStringLiteral("dozura-admin"));
    pdf.setResolution(1200);
    if (!writeReportDocument(pdf, contents, art)) {
        complain(options->out + ": cannot write the PDF file");
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace dozura::admin
