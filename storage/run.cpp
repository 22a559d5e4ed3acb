#include "storage/run.h"

#include "storage/cp1252.h"
#include "storage/scramble.h"

namespace dozura {

using namespace literals;

std::string TimeText(const RunClock &clock)
{
    return std::to_string(clock.minutes) + " min " + std::to_string(clock.seconds) + " s";
}

Run::Run(FileSystem &files, DataDrive drive, UserPort &user)
    : files_(files), user_(user), disk_(files, std::move(drive), user)
{
}

std::string Run::greeting() const
{
    return "Olá, "_cp + firstName() + ",";
}

void Run::recordSolve(std::size_t slot, const std::string &entry)
{
    ++solvedCount_;
    putResultEntry(record_, slot, entry);
}

Run::StartOutcome Run::start()
{
    const std::string drive(1, disk_.drive().letter);
    if (!disk_.recordExists()) {
        user_.showMessage("Sinto muito, você deve inserir o disquete no Drive "_cp + drive
                          + ": para ter acesso ao programa."_cp);
        user_.requestTermination();
        return StartOutcome::NoRecord;
    }
    try {
        record_ = disk_.readRecord();
    } catch (const FileError &) {
        user_.showMessage("Sinto muito, não foi possível ler os seus dados no disquete do Drive "_cp + drive
                          + ". Verifique o disquete e tente novamente."_cp);
        user_.requestTermination();
        return StartOutcome::Unreadable;
    }
    if (isFreshRecord(record_))
        return StartOutcome::Fresh;
    dueBackup_ = record_;
    studentKey_ = record_.line(SurnameLine);
    return StartOutcome::Registered;
}

void Run::writeBackup()
{
    if (!dueBackup_)
        return;
    const LineList record = std::move(*dueBackup_);
    dueBackup_.reset();
    try {
        disk_.writeBackup(record);
    } catch (const FileError &) {
        // The backup is a courtesy copy that nothing reads: the run goes on.
    }
}

std::optional<std::string> Run::registrationProblem(const std::string &name)
{
    if (name.size() > 255)
        return "Sinto muito, o nome pode ter no máximo 255 letras."_cp;
    if (!isStorableText(name))
        return "Sinto muito, o nome contém caracteres que não podem ser registrados."_cp;
    return std::nullopt;
}

Run::RegistrationOutcome Run::registerStudent(const std::string &firstName, const std::string &surname)
{
    record_.setLine(FirstNameLine, firstName);
    record_.setLine(SurnameLine, surname);
    record_.setLine(RegistrationLine, "0");
    switch (save()) {
    case SaveOutcome::Saved:
        break;
    case SaveOutcome::Adopted:
        return RegistrationOutcome::Adopted;
    case SaveOutcome::Ending:
        return RegistrationOutcome::SaveFailed;
    }
    studentKey_ = record_.line(SurnameLine);
    return RegistrationOutcome::Registered;
}

void Run::startAgainForAdoptedDisk()
{
    // The answers of the student whose disk is gone can no longer reach it,
    // and never go onto another student's disk.
    refused_.clear();
    studentKey_ = record_.line(SurnameLine);
    solvedCount_ = 0;
    clock_.reset();
}

Run::DiskGate Run::checkDisk()
{
    writeBackup();
    switch (disk_.CheckStudentDisk(studentKey_, record_)) {
    case StudentDisk::CheckOutcome::SameStudent:
        return DiskGate::GoOn;
    case StudentDisk::CheckOutcome::NoDisk:
        return DiskGate::NoDisk;
    case StudentDisk::CheckOutcome::AnotherStudent:
        break;
    }
    startAgainForAdoptedDisk();
    return DiskGate::Adopted;
}

Run::SaveOutcome Run::save()
{
    writeBackup();
    switch (disk_.SaveStudentRecord(record_)) {
    case StudentDisk::SaveOutcome::Saved:
        writeRefusedAnswers();
        return SaveOutcome::Saved;
    case StudentDisk::SaveOutcome::Ending:
        return SaveOutcome::Ending;
    case StudentDisk::SaveOutcome::AnotherStudent:
        break;
    }
    startAgainForAdoptedDisk();
    return SaveOutcome::Adopted;
}

void Run::gatherRefused(const std::string &bank, int exerciseNumber, int step, const std::string &typedAnswer,
                        const std::string &typedJustification)
{
    RefusedAnswer a;
    a.date = localDate();
    a.bank = bank;
    a.exercise = exerciseNumber;
    a.step = step;
    a.answer = storableTypedText(typedAnswer);
    a.justification = storableTypedText(typedJustification);
    refused_.add(std::move(a));
}

void Run::writeRefusedAnswers()
{
    // Nothing new, nothing written: the disk is not touched at all.
    if (refused_.empty())
        return;
    const std::string path = disk_.drive().pathOf(RefusedAnswersFile);
    try {
        // Only the new lines go to the disk, at the file's end, which is
        // quick on a slow disk whatever the file holds already.
        switch (disk_.appendBesideRecord(RefusedAnswersFile, storedRefusedAnswerLines(refused_.pending()),
                                         RefusedAnswersCap)) {
        case AppendOutcome::Appended:
            refused_.clear();
            return;
        case AppendOutcome::NotAllowed:
            return;
        case AppendOutcome::OverLimit:
            break;
        }
        // Past the cap: the file is replaced by its newest lines, with room
        // for many additions before the next time.
        LineList file = ReadRefusedAnswersFile(files_, path);
        if (disk_.writeBesideRecord(RefusedAnswersFile, withRefusedAnswers(std::move(file), refused_.pending())))
            refused_.clear();
    } catch (const FileError &) {
        // A full or read-only disk, a file that is not ours to read: the
        // student is not told, and the answers wait for the next save.
    }
}

} // namespace dozura
