#include "rules/reports/reportcommand.h"

#include "storage/cp1252.h"
#include "storage/scramble.h"

namespace dozura {

using namespace literals;

std::string NoDiskForReportMessage(const Run &run)
{
    return run.firstName() + ", coloque o disco no Drive " + std::string(1, run.drive().letter)
           + " para que o relatório possa ser impresso."_cp;
}

ReportCommandResult RunReportCommand(Run &run, Module module, const std::string &decimalSeparator)
{
    using Outcome = ReportCommandResult::Outcome;
    if (!run.disk().recordExists()) {
        run.user().showMessage(NoDiskForReportMessage(run));
        return {Outcome::NoRecordFile, std::nullopt};
    }
    // The save writes the run's record over the file in the drive: it must
    // be this student's disk, checked as before an answer.
    switch (run.checkDisk()) {
    case Run::DiskGate::GoOn:
        break;
    case Run::DiskGate::NoDisk:
        return {Outcome::NoDisk, std::nullopt};
    case Run::DiskGate::Adopted:
        return {Outcome::Adopted, std::nullopt};
    }
    switch (run.save()) {
    case Run::SaveOutcome::Saved:
        break;
    case Run::SaveOutcome::Adopted:
        return {Outcome::Adopted, std::nullopt};
    case Run::SaveOutcome::Ending:
        return {Outcome::Ending, std::nullopt};
    }

    // The report is built from the file as it now stands on the disk.
    LineList MemoId;
    try {
        ReadScrambledFile(run.files(), run.drive().recordPath(), MemoId);
    } catch (const FileError &error) {
        run.user().showMessage(error.what());
        return {Outcome::Unreadable, std::nullopt};
    }
    return {Outcome::Built, BuildReport(module, MemoId, decimalSeparator)};
}

} // namespace dozura
