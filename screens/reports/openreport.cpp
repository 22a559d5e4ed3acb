/*
 * Runs a report command and acts on its outcome: a built report goes to the preview, the two disk
 * outcomes go to the shell, and the other three need no further step here.
 */
#include "screens/reports/openreport.h"

#include <QLocale>

#include "storage/run.h"
#include "shell/shell.h"
#include "shell/textedge.h"
#include "rules/reports/reportcommand.h"
#include "screens/reports/previewwindow.h"

namespace dozura {

namespace {

// The decimal separator of the regional settings.
std::string decimalSeparator()
{
    // An empty or unconvertible separator becomes a comma, so RunReportCommand gets a text that is
    // not empty.
    const std::optional<std::string> separator = fromQt(QLocale().decimalPoint());
    return separator && !separator->empty() ? *separator : std::string(",");
}

} // namespace

void OpenPerformanceReport(Shell &shell, PreviewWindow &preview, Module module)
{
    Run &run = shell.run();
    ReportCommandResult result = RunReportCommand(run, module, decimalSeparator());
    using Outcome = ReportCommandResult::Outcome;
    switch (result.outcome) {
    case Outcome::Built:
        // The report is read only under Built and is moved out, so result.report must not be used
        // after this.
        preview.ShowReport(std::move(*result.report));
        break;
    case Outcome::Adopted:
        shell.closeForDisk(Run::DiskGate::Adopted);
        break;
    case Outcome::NoDisk:
        shell.closeForDisk(Run::DiskGate::NoDisk);
        break;
    case Outcome::NoRecordFile:
    case Outcome::Ending:
    case Outcome::Unreadable:
        break;
    }
}

} // namespace dozura
