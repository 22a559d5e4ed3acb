#pragma once
// The student record "id.txt" on the data drive: the name, and one slot line
// for each of the 84 exercises.

#include <cstddef>
#include <optional>
#include <string>

#include "storage/filesystem.h"
#include "storage/linelist.h"
#include "storage/userport.h"

namespace dozura {

inline constexpr std::size_t FirstNameLine = 1;
inline constexpr std::size_t SurnameLine = 2;
inline constexpr std::size_t RegistrationLine = 3;
inline constexpr std::size_t FirstSlotLine = 13;
inline constexpr std::size_t LastSlotLine = 96;
inline constexpr std::size_t FreshRecordLineCount = 97;
inline const std::string FreshRecordMark = "teste";

// The drive of a build: its letter, named in messages, and the folder that
// stands for its root.
struct DataDrive {
    char letter = 'A';
    std::string folder;

    std::string recordPath() const { return joinPath(folder, "id.txt"); }
    std::string backupPath() const { return joinPath(folder, "Backup.txt"); }
    // Another file in the root of the drive.
    std::string pathOf(const std::string &name) const { return joinPath(folder, name); }
};

bool isFreshRecord(const LineList &record);
// A slot counts as solved when its first character is "1".
bool isSolvedSlot(const std::string &slot);
// "1//" + attempts + "///" + time text.
std::string ResultEntry(int attempts, const std::string &timeText);
// Writes the entry only into a slot that holds exactly "0"; true when written.
bool putResultEntry(LineList &record, std::size_t slotLine, const std::string &entry);

// The parts of a solved slot as the reports print them: the attempts from the
// 4th character up to the first "///", the time after it.
struct SolvedSlotText {
    std::string attempts;
    std::string time;
};
SolvedSlotText splitSolvedSlot(const std::string &slot);

// The record a blank student disk carries.
LineList freshRecord();

// Reading and writing the record on the student's disk, with the messages
// that go with a missing disk or another student's.
//
// The disk is known by the record this run last read or saved there. A disk
// check finds the run's student only when the record on the disk is still
// that one, and a save replaces the record only while it is: a disk swapped
// at any moment (while a message or the registration panel is open) is
// found by the next check or save, and one student's record is never
// written over another student's disk.
class StudentDisk {
public:
    StudentDisk(FileSystem &files, DataDrive drive, UserPort &user);

    const DataDrive &drive() const { return drive_; }
    bool recordExists() const;
    // Reads the record; throws FileError. The content becomes the image this
    // run knows the disk by.
    LineList readRecord();
    // One attempt; throws FileError. The backup gets the permission bits of
    // the record as it was read, so that it is never more readable. As a
    // save does, it writes only while the disk still holds the record this
    // run last read or saved: false, with nothing written, otherwise.
    bool writeBackup(const LineList &record);

    enum class SaveOutcome {
        Saved,
        AnotherStudent, // nothing written: the disk's record is now in `record`
        Ending          // both writes failed: the program has been told to end
    };
    // Writes the record, with one retry after asking for the disk. A write
    // that finds another record on the disk than the one this run knows
    // writes nothing and adopts that record, as the disk check does.
    SaveOutcome SaveStudentRecord(LineList &record);

    enum class CheckOutcome {
        SameStudent,   // go on with the answer
        NoDisk,        // no readable record even after the prompt
        AnotherStudent // a different record was found and is now in `record`
    };
    // Reads the disk again and tells whether it is still the run's student's:
    // its surname line equals the key and its whole record equals the one
    // this run last read or saved.
    CheckOutcome CheckStudentDisk(const std::string &key, LineList &record);

    // Replaces the scrambled file `name` beside the record (never more
    // readable than the record), only while the disk still holds the record
    // this run last read or saved: false, with nothing written, when it holds
    // another or none. Throws FileError; shows nothing.
    bool writeBesideRecord(const std::string &name, const LineList &lines);
    // Adds scrambled lines (as encodeLines stores them) at the end of the
    // file `name` beside the record, under the same guard, without making
    // it longer than `sizeLimit`. Throws FileError; shows nothing.
    AppendOutcome appendBesideRecord(const std::string &name, const std::string &storedLines, std::size_t sizeLimit);

    // The letter of the build inserted into a message.
    std::string driveName() const;

private:
    std::optional<LineList> tryRead() const;
    // Tells the student whose disk was found and makes its record the run's.
    void adoptAnotherStudent(const LineList &found, LineList &record);

    FileSystem &files_;
    DataDrive drive_;
    UserPort &user_;
    LineList knownImage_;
    std::optional<unsigned> recordPermissions_;
};

} // namespace dozura
