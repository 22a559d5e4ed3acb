#pragma once
// The report commands of the main menu, apart from any window: make sure the
// disk is the student's, save the record, and build the report of a module
// from the file just written.

#include <optional>
#include <string>

#include "storage/run.h"
#include "rules/reports/reportcontents.h"

namespace dozura {

struct ReportCommandResult {
    enum class Outcome {
        NoRecordFile, // the disk is out: the student was asked for it
        NoDisk,       // the disk check found no disk: back to the module menu
        Adopted,      // another student's disk was found and adopted: back to the module menu
        Ending,       // the save failed twice; the program is ending
        Unreadable,   // the file just written could not be read back; its error was shown
        Built,
    };
    Outcome outcome;
    std::optional<ReportContents> report; // with Built only
};

// The message shown when the record file is not on the data drive.
std::string NoDiskForReportMessage(const Run &run);

// OpenPerformanceReport without its window: the file test, the disk check,
// the save, and the report built from the record read back from the disk.
ReportCommandResult RunReportCommand(Run &run, Module module, const std::string &decimalSeparator);

} // namespace dozura
