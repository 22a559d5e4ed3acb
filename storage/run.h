#pragma once
// The state of one run of the program, apart from any widget: the record in
// memory and its key, the run clock and the solved count. The exercise on
// show is the exercise session's (rules/exercises/exercisesession.h).
// The main window owns one and shows what it holds; tests drive it directly.

#include <optional>
#include <string>

#include "storage/record.h"
#include "storage/refusedanswers.h"

namespace dozura {

// A clock counted in timer ticks whose seconds run from 1 to 60.
struct RunClock {
    int minutes = 0;
    int seconds = 0;

    void tick()
    {
        if (seconds == 60) {
            seconds = 0;
            ++minutes;
        }
        ++seconds;
    }
    void reset() { minutes = seconds = 0; }
};

// "M min S s", as the record and the messages write a time.
std::string TimeText(const RunClock &clock);

class Run {
public:
    Run(FileSystem &files, DataDrive drive, UserPort &user);

    UserPort &user() { return user_; }
    // The files of the run: the record on the data drive and the banks in
    // the working directory.
    FileSystem &files() { return files_; }
    StudentDisk &disk() { return disk_; }
    const DataDrive &drive() const { return disk_.drive(); }

    // The record of the run, authority over the file: read at the start,
    // changed by registration, a solve and the adoption of another student's
    // disk, and saved by save().
    const LineList &record() const { return record_; }
    // The surname the record on the disk is known by (empty until registered).
    const std::string &studentKey() const { return studentKey_; }
    // The run clock (SessionMinutes, SessionSeconds) and the exercises solved
    // in this run; both start again for an adopted disk.
    const RunClock &clock() const { return clock_; }
    int solvedCount() const { return solvedCount_; }

    // The answers refused in this run that "respostas.txt" does not hold yet.
    const RefusedAnswers &refused() const { return refused_; }

    const std::string &firstName() const { return record_.line(FirstNameLine); }
    // "Olá, " + first name + ","
    std::string greeting() const;

    // One tick of Timer1 on the run clock (the exercise clock is the
    // exercise session's).
    void tickClock() { clock_.tick(); }
    // A solve: counted in this run, and its entry written into the slot when
    // the slot is still open (a slot solved before keeps its entry). The
    // caller saves.
    void recordSolve(std::size_t slot, const std::string &entry);

    enum class StartOutcome { NoRecord, Unreadable, Fresh, Registered };
    // Start-up: reads the record. NoRecord and Unreadable have shown their
    // message and asked to end.
    StartOutcome start();
    // Writes the backup of a registered record as start() read it, once:
    // the window asks for it as soon as the title screen has been painted,
    // and the disk check and the save write it first if it is still due, so
    // that it is made before the record on the disk can change.
    void writeBackup();

    enum class RegistrationOutcome {
        Registered,
        Adopted, // another student's disk was found: the run is now that student's
        SaveFailed
    };
    // Puts the names into lines 1 to 3 and saves. The caller has checked the
    // names with registrationProblem().
    RegistrationOutcome registerStudent(const std::string &firstName, const std::string &surname);
    // The message for a name that cannot be stored, or nothing.
    static std::optional<std::string> registrationProblem(const std::string &name);

    enum class DiskGate { GoOn, NoDisk, Adopted };
    // CheckStudentDisk with the student key; on adoption the key, the solved count
    // and the run clock start again for the new student.
    DiskGate checkDisk();

    enum class SaveOutcome {
        Saved,
        Adopted, // nothing written: another student's disk, adopted as by checkDisk
        Ending   // the save failed twice and the program is ending
    };
    // SaveStudentRecord of the record; once saved, the refused answers go
    // to the disk too.
    SaveOutcome save();

    // Keeps a refused answer (as typed, UTF-8) to exercise `exerciseNumber`
    // of the bank named `bank` ("CSTEEX") for "respostas.txt", dated today.
    // Proofs give the proof line and the justification.
    void gatherRefused(const std::string &bank, int exerciseNumber, int step, const std::string &typedAnswer,
                       const std::string &typedJustification = {});
    // Adds the refused answers to "respostas.txt" on the disk of this run's
    // record. Never in the student's way: nothing is shown or asked, and a
    // file that cannot be read or written, or a disk that holds another
    // record, is left as it is (the answers stay for the next try).
    void writeRefusedAnswers();

private:
    // After another student's disk was adopted: the key, the solved count and
    // the run clock start again for the new student.
    void startAgainForAdoptedDisk();

    FileSystem &files_;
    UserPort &user_;
    StudentDisk disk_;
    LineList record_;
    std::string studentKey_;
    RunClock clock_;
    int solvedCount_ = 0;
    std::optional<LineList> dueBackup_;
    RefusedAnswers refused_;
};

} // namespace dozura
