#include "storage/record.h"

#include "storage/cp1252.h"
#include "storage/scramble.h"

namespace dozura {

using namespace literals;

bool isFreshRecord(const LineList &record)
{
    return record.line(FirstNameLine) == FreshRecordMark;
}

bool isSolvedSlot(const std::string &slot)
{
    return !slot.empty() && slot[0] == '1';
}

std::string ResultEntry(int attempts, const std::string &timeText)
{
    return "1//" + std::to_string(attempts) + "///" + timeText;
}

bool putResultEntry(LineList &record, std::size_t slotLine, const std::string &entry)
{
    // A line past the end reads as empty text and is refused too. A result already entered is not
    // overwritten.
    if (record.line(slotLine) != "0" || slotLine >= record.count())
        return false;
    record.setLine(slotLine, entry);
    return true;
}

SolvedSlotText splitSolvedSlot(const std::string &slot)
{
    // Positions counted from 1, as the record's format is described.
    const auto found = slot.find("///");
    // In "1//3///T" the separator is at index 4, so p is 5: the attempts are substr(3, 1), "3",
    // and the time starts at position 8, "T". Without a separator p is 0 and the attempts stay
    // empty.
    const std::size_t p = found == std::string::npos ? 0 : found + 1;
    SolvedSlotText parts;
    // The test also keeps p - 4 from wrapping round in unsigned arithmetic.
    if (p > 4)
        parts.attempts = slot.substr(3, p - 4);
    const std::size_t timeStart = p + 3; // 1-based
    if (timeStart <= slot.size())
        parts.time = slot.substr(timeStart - 1);
    return parts;
}

LineList freshRecord()
{
    LineList record(std::vector<std::string>(FreshRecordLineCount), true);
    record.setLine(FirstNameLine, FreshRecordMark);
    for (std::size_t i = FirstSlotLine; i <= LastSlotLine; ++i)
        record.setLine(i, "0");
    return record;
}

StudentDisk::StudentDisk(FileSystem &files, DataDrive drive, UserPort &user)
    : files_(files), drive_(std::move(drive)), user_(user)
{
}

std::string StudentDisk::driveName() const
{
    return std::string(1, drive_.letter);
}

bool StudentDisk::recordExists() const
{
    return files_.exists(drive_.recordPath());
}

LineList StudentDisk::readRecord()
{
    LineList record;
    // Read into a local first: when this throws, the known image stays as it was.
    ReadScrambledFile(files_, drive_.recordPath(), record);
    knownImage_ = record;
    recordPermissions_ = files_.permissions(drive_.recordPath());
    return record;
}

bool StudentDisk::writeBackup(const LineList &record)
{
    return writeBesideRecord(fileNameOf(drive_.backupPath()), record);
}

bool StudentDisk::writeBesideRecord(const std::string &name, const LineList &lines)
{
    Replacement how;
    how.permissions = recordPermissions_.value_or(0600) & 0666;
    // Looked at right before the file takes its place, in the same folder:
    // a disk swapped while it was being written gets nothing.
    how.besideName = fileNameOf(drive_.recordPath());
    how.besideUnchanged = [this](const std::string &content) {
        return decodeLines(content).lines() == knownImage_.lines();
    };
    return files_.replaceFile(drive_.pathOf(name), encodeLines(lines), how);
}

AppendOutcome StudentDisk::appendBesideRecord(const std::string &name, const std::string &storedLines,
                                              std::size_t sizeLimit)
{
    Addition how;
    how.permissions = recordPermissions_.value_or(0600) & 0666;
    how.sizeLimit = sizeLimit;
    // The same guard as a replacement's, through the same folder.
    how.besideName = fileNameOf(drive_.recordPath());
    how.besideUnchanged = [this](const std::string &content) {
        return decodeLines(content).lines() == knownImage_.lines();
    };
    return files_.appendLines(drive_.pathOf(name), storedLines, how);
}

StudentDisk::SaveOutcome StudentDisk::SaveStudentRecord(LineList &record)
{
    const std::string stored = encodeLines(record);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            LineList found;
            Replacement how;
            // The content is kept in found because the adoption below needs it. stillAllowed is
            // not set, so a false result comes from this test.
            how.unchanged = [&](const std::string &current) {
                found = decodeLines(current);
                return found.lines() == knownImage_.lines();
            };
            if (!files_.replaceFile(drive_.recordPath(), stored, how)) {
                adoptAnotherStudent(found, record);
                return SaveOutcome::AnotherStudent;
            }
            // Moved on only after the replacement succeeded, so that the image matches what the
            // disk holds.
            knownImage_ = record;
            return SaveOutcome::Saved;
        } catch (const FileError &) {
            // Only the first failure prompts; the second leaves the loop for the closing message.
            if (attempt == 0)
                user_.showMessage(record.line(FirstNameLine) + ", coloque o disco no Drive " + driveName() + ".");
        }
    }
    user_.showMessage("Não havia disco no Drive "_cp + driveName()
                      + ". Não foi possível registrar os seus dados de acesso ao programa."_cp);
    user_.requestTermination();
    return SaveOutcome::Ending;
}

std::optional<LineList> StudentDisk::tryRead() const
{
    if (!files_.exists(drive_.recordPath()))
        return std::nullopt;
    try {
        LineList record;
        ReadScrambledFile(files_, drive_.recordPath(), record);
        return record;
    } catch (const FileError &) {
        return std::nullopt;
    }
}

void StudentDisk::adoptAnotherStudent(const LineList &found, LineList &record)
{
    user_.showMessage(found.line(FirstNameLine) + ", você inseriu seu disquete durante a sessão de "_cp
                      + record.line(FirstNameLine)
                      + ". Aperte enter para o programa carregar os seus dados. Obrigado.");
    // The record is read again for the adoption, as the disk may have been
    // changed while the message was open.
    if (std::optional<LineList> adopted = tryRead())
        record = std::move(*adopted);
    else
        record = found;
    // Without this the next check or save would take the adopted record for yet another student's.
    knownImage_ = record;
}

StudentDisk::CheckOutcome StudentDisk::CheckStudentDisk(const std::string &key, LineList &record)
{
    std::optional<LineList> onDisk = tryRead();
    if (!onDisk) {
        user_.showMessage("Por favor, coloque o disco no Drive " + driveName()
                          + " para permitir a continuação desta sessão."_cp);
        onDisk = tryRead();
        if (!onDisk) {
            user_.showMessage("Não havia disco no Drive "_cp + driveName()
                              + ". Não foi possível registrar seu resultado para efeito de relatório."_cp);
            return CheckOutcome::NoDisk;
        }
    }
    const LineList &memoIdConfere = *onDisk;
    // Two students may share a surname, so the lines must match as well. On a match the caller's
    // record is left as it is.
    if (memoIdConfere.line(SurnameLine) == key && memoIdConfere.lines() == knownImage_.lines())
        return CheckOutcome::SameStudent;
    adoptAnotherStudent(memoIdConfere, record);
    return CheckOutcome::AnotherStudent;
}

} // namespace dozura
