// Any student record, read by everything that reads one: the start-up (and
// the registration of a fresh record), the exercise chooser, the disk check
// before an answer (against a second arbitrary file, or no file), the
// recording of a solve and its save (onto the same disk or one swapped just
// before), and both report commands with their page layout. Whatever the
// file, a saved record reads back as the record in memory, a result once in
// the record is never lost, and a swapped disk is never written.

#include <cstdint>

#include "storage/run.h"
#include "fuzz/fuzzsupport.h"
#include "rules/chooser.h"
#include "rules/reports/reportcommand.h"
#include "rules/reports/reportpage.h"
#include "storage/scramble.h"

using namespace dozura;
using namespace dozura::fuzz;

namespace {

LineList onDisk(const MemoryFiles &files, const DataDrive &drive)
{
    LineList record;
    ReadScrambledFile(files, drive.recordPath(), record);
    return record;
}

void requireSolvedKept(const LineList &before, const LineList &after)
{
    for (std::size_t line = FirstSlotLine; line <= LastSlotLine; ++line)
        if (isSolvedSlot(before.line(line)))
            require(after.line(line) == before.line(line), "a solved slot keeps its entry");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Bytes bytes(data, size);
    const std::uint8_t choices = bytes.byte();
    const std::uint8_t exercise = bytes.byte();
    const std::string first = bytes.piece();
    const std::string second = bytes.rest();

    MemoryFiles files;
    SilentUser user;
    const DataDrive drive{'A', "/media/DOZURA"};
    files.writeAll(drive.recordPath(), first);
    Run run(files, drive, user);
    switch (run.start()) {
    case Run::StartOutcome::NoRecord:
    case Run::StartOutcome::Unreadable:
        require(false, "a record file that is there and readable starts the run");
        return 0;
    case Run::StartOutcome::Fresh:
        if (run.registerStudent("Ana", "Lima") != Run::RegistrationOutcome::Registered)
            return 0;
        break;
    case Run::StartOutcome::Registered:
        require(onDisk(files, {'A', drive.folder}).count() == run.record().count(), "the record reads whole");
        break;
    }
    for (const ExerciseType &type : exerciseTypes())
        ChooserLabels(run.record(), type);

    // The disk in the drive at the check: the same, another file, or none.
    switch (choices & 3) {
    case 1:
        files.writeAll(drive.recordPath(), second);
        break;
    case 2:
        files.remove(drive.recordPath());
        break;
    default:
        break;
    }
    const LineList beforeCheck = run.record();
    const Run::DiskGate gate = run.checkDisk();
    if (gate == Run::DiskGate::GoOn)
        require(run.record() == beforeCheck, "a passed disk check changes nothing");
    if (gate != Run::DiskGate::NoDisk) {
        // A solve of one exercise of one type, recorded and saved.
        const ExerciseType &type = exerciseTypes()[(choices >> 2) % exerciseTypes().size()];
        const LineList beforeSolve = run.record();
        run.recordSolve(type.slotOf(exercise % 14), ResultEntry(exercise, "0 min 7 s"));
        // A disk swapped while the success message is open.
        if (choices & 64)
            files.writeAll(drive.recordPath(), second);
        const std::string diskBefore = files.readAll(drive.recordPath());
        const Run::SaveOutcome saved = run.save();
        if (saved == Run::SaveOutcome::Ending)
            return 0;
        const LineList afterSave = onDisk(files, drive);
        require(afterSave == run.record(), "the saved or adopted record reads back as the record in memory");
        if (saved == Run::SaveOutcome::Saved)
            requireSolvedKept(beforeSolve, afterSave);
        else
            require(files.readAll(drive.recordPath()) == diskBefore, "another student's disk is not written");
    }

    files.writeAll(drive.recordPath(), (choices & 16) ? second : first);
    for (const Module module : {Module::Sentential, Module::Predicate}) {
        const LineList beforeReport = run.record();
        const ReportCommandResult result = RunReportCommand(run, module, (choices & 32) ? "." : ",");
        if (result.outcome == ReportCommandResult::Outcome::Ending)
            return 0;
        if (result.report) {
            requireSolvedKept(beforeReport, onDisk(files, drive));
            const ReportPageLayout page = LayOutReportPage(*result.report, {"Instituto", "Professora"});
            require(!page.labels.empty(), "a report page has its labels");
        }
    }
    return 0;
}
