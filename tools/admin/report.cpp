// report: a student's performance report as a PDF page or a picture of it.

#include "tools/admin/commands.h"

#include <QBuffer>
#include <QLocale>
#include <QPdfWriter>

#include <iostream>

#include "shell/textedge.h"
#include "screens/reports/reportpainter.h"
#include "tools/admin/outputfile.h"
#include "tools/admin/painting.h"
#include "tools/admin/recordfiles.h"
#include "tools/admin/translation.h"

namespace dozura::admin {

namespace {

// The limits 10 to 1200 and the default of 150 are repeated as numbers in report(), so a change
// belongs in both places. The English text is also the key its translation is found by: new
// wording shows up in English until the translation is renewed.
const char *const ReportHelp = QT_TRANSLATE_NOOP("dozura-admin", R"(Usage: dozura-admin report --module cs|cp [--png [--dpi N]] [--decimal-comma] RECORD OUT
Writes a student's performance report, the one-page report the program
prints, as the PDF file OUT: the module cs (Calculo Sentencial) or cp (Calculo
de Predicados), for RECORD, a record file or a folder holding id.txt (the root
of a student disk). OUT is written whole or not at all, and never over
RECORD.

Options:
  --module M       cs or cp (required)
  --png            write OUT as a PNG picture of the page instead
  --dpi N          resolution of the picture, 10 to 1200 (150 unless given)
  --decimal-comma  points with a decimal comma; otherwise the decimal
                   separator of the regional settings, as the program uses
  -h, --help       show this help

Exit status: 0 when the report was written; 1 when the record could not be
read or OUT could not be written; 2 when the arguments are wrong.
)");

// Takes digits alone, so a sign, a blank or "1.5" gives nothing, and so does an empty text. The
// limit of six digits (999999 at most) keeps std::stoi from overflowing and throwing; leading
// zeros pass, "0150" being 150.
std::optional<int> wholeNumber(const std::string &text)
{
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

} // namespace

// The arguments are checked in full before the record is read, and the page is painted in memory
// before OUT is written. A failure on the way therefore returns without having begun to write OUT.
int report(const Args &args)
{
    int status = ExitOk;
    const std::optional<ParsedOptions> options = commandOptions(
        args, {{"module", true}, {"png"}, {"dpi", true}, {"decimal-comma"}}, "report", ReportHelp, status);
    if (!options)
        return status;
    if (!options->has("module"))
        return usageError("report", "--module cs or --module cp is required");
    const std::string &module = options->values.at("module");
    if (module != "cs" && module != "cp")
        return usageError("report", bankc::say("--module takes cs or cp, not '%1'", {bankc::words(module)}));
    // Used for the picture alone; --dpi without --png is refused below rather than ignored.
    int dpi = 150;
    if (options->has("dpi")) {
        if (!options->has("png"))
            return usageError("report", "--dpi goes with --png");
        const std::optional<int> n = wholeNumber(options->values.at("dpi"));
        if (!n || *n < 10 || *n > 1200)
            return usageError("report", "--dpi takes a whole number from 10 to 1200");
        dpi = *n;
    }
    if (options->operands.size() != 2)
        return usageError("report", "give one RECORD and one OUT file");
    const std::string &out = options->operands[1];
    // RECORD may be a folder, so OUT is compared with the operand as typed and also with the
    // record path derived from it.
    if (const std::optional<int> refused
        = refuseOutputOverInput("report", out, {options->operands[0], recordPathOf(options->operands[0])}))
        return *refused;

    const RecordRead read = readRecord(options->operands[0]);
    if (!read.record) {
        complain(read.path + ": " + read.reason);
        return ExitFailure;
    }

    // Lives until the function returns, and so spans the locale lookup, the loading of the art and
    // all the painting below.
    const PaintingSession painting;
    // --decimal-comma wins over the locale; a decimal point of the locale that fromQt cannot
    // convert falls back to a comma.
    const std::string separator
        = options->has("decimal-comma") ? std::string(",") : fromQt(QLocale().decimalPoint()).value_or(",");
    const ReportContents contents
        = BuildReport(module == "cs" ? Module::Sentential : Module::Predicate, *read.record, separator);
    const ReportArt art = ReportArt::fromSettings();

    QByteArray bytes;
    {
        // The inner block ends the lives of the PDF writer and then of the buffer it writes to
        // before `bytes` is read, so nothing still holds output back.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (options->has("png")) {
            if (!renderReportImage(contents, art, dpi).save(&buffer, "PNG")) {
                complain(say("%1: the picture could not be drawn", {bankc::words(out)}));
                return ExitFailure;
            }
        } else {
            QPdfWriter pdf(&buffer);
            pdf.setTitle(QString::fromUtf8("Relatório de Desempenho"));
            pdf.setCreator(QStringLiteral("dozura-admin"));
            pdf.setResolution(1200);
            if (!writeReportDocument(pdf, contents, art)) {
                complain(say("%1: the PDF could not be drawn", {bankc::words(out)}));
                return ExitFailure;
            }
        }
    }
    std::string error;
    // toStdString copies by length, so the zero bytes of a PNG or PDF survive.
    if (!writeOutput(out, bytes.toStdString(), error)) {
        complain(out + ": " + error);
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace dozura::admin
