#include "screens/reports/reportprinter.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#ifdef DOZURA_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace dozura {

namespace {

const char *const JobTitle = "Relatório de Desempenho";

#ifdef DOZURA_HAVE_CUPS
// Hands the PDF file to the queue; the job's number, or 0 when the print
// system took no job (a queue that rejects jobs, a printer gone).
int sendToQueue(const QString &destination, const QString &file)
{
    const QByteArray queue = destination.section(u'/', 0, 0).toLocal8Bit();
    const QByteArray instance = destination.section(u'/', 1).toLocal8Bit();
    // The options the queue (or its instance) keeps for this user, then one
    // copy on Letter paper, portrait.
    cups_option_t *options = nullptr;
    int count = 0;
    if (cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                             instance.isEmpty() ? nullptr : instance.constData())) {
        for (int i = 0; i < dest->num_options; ++i)
            count = cupsAddOption(dest->options[i].name, dest->options[i].value, count, &options);
        cupsFreeDests(1, dest);
    }
    count = cupsAddOption("copies", "1", count, &options);
    count = cupsAddOption("media", "na_letter_8.5x11in", count, &options);
    count = cupsAddOption("orientation-requested", "3", count, &options);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.constData(), file.toLocal8Bit().constData(), JobTitle,
                                   count, options);
    cupsFreeOptions(count, options);
    return job;
}

// Whether the job is still on its way or printed: not cancelled or aborted
// (a printer that stopped it, a filter that failed). A job the print system
// no longer lists is taken as printed.
bool jobGoesOn(const QString &destination, int id)
{
    const QByteArray queue = destination.section(u'/', 0, 0).toLocal8Bit();
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 1, CUPS_WHICHJOBS_ALL);
    bool goesOn = true;
    for (int i = 0; i < count; ++i)
        if (jobs[i].id == id)
            goesOn = jobs[i].state != IPP_JSTATE_CANCELED && jobs[i].state != IPP_JSTATE_ABORTED;
    if (count > 0)
        cupsFreeJobs(count, jobs);
    return goesOn;
}
#endif

} // namespace

DefaultPrinter::DefaultPrinter() = default;
DefaultPrinter::~DefaultPrinter() = default;

std::unique_ptr<QPagedPaintDevice> DefaultPrinter::openJob()
{
    const QList<QPrinterInfo> installed = QPrinterInfo::availablePrinters();
    if (installed.isEmpty())
        return nullptr;
    QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
    if (chosen.isNull())
        chosen = installed.first();
    auto printer = std::make_unique<QPrinter>(chosen, QPrinter::HighResolution);
    printer->setCopyCount(1);
    printer->setColorMode(QPrinter::Color);
    printer->setDocName(QString::fromUtf8(JobTitle));
#ifdef DOZURA_HAVE_CUPS
    destination_ = chosen.printerName();
    spool_ = std::make_unique<QTemporaryDir>();
    if (!spool_->isValid())
        return nullptr;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(spool_->filePath(QStringLiteral("relatorio.pdf")));
#endif
    return printer;
}

bool DefaultPrinter::jobTaken(QPagedPaintDevice &job)
{
    static_cast<void>(job);
#ifdef DOZURA_HAVE_CUPS
    if (!spool_)
        return false;
    const int id = sendToQueue(destination_, spool_->filePath(QStringLiteral("relatorio.pdf")));
    spool_.reset(); // the print system has its own copy of the page
    return id > 0 && jobGoesOn(destination_, id);
#else
    return true;
#endif
}

} // namespace dozura
