/*
 * Gives tests a temporary folder to fill and inspect, and a recorder for the messages shown to the
 * user. Scrambled files go through the storage code in both directions, while the raw methods
 * handle the bytes as they are. Text is held as Windows-1252: cp converts a literal into it, and
 * MessageRecorder::texts converts back to UTF-8.
 */
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>

#include "storage/cp1252.h"
#include "storage/record.h"
#include "storage/scramble.h"

#include <cstdlib>

namespace dozura::test {

std::string cp(const char *utf8)
{
    auto converted = utf8ToCp1252(utf8);
    if (!converted)
        std::abort();
    return *converted;
}

TempDrive::TempDrive() = default;

std::string TempDrive::folder() const
{
    return dir_.path().toStdString();
}

std::string TempDrive::path(const std::string &name) const
{
    return joinPath(folder(), name);
}

void TempDrive::writeScrambled(const std::string &name, const LineList &lines) const
{
    WriteScrambledFile(defaultFileSystem(), path(name), lines);
}

LineList TempDrive::readScrambled(const std::string &name) const
{
    LineList list;
    ReadScrambledFile(defaultFileSystem(), path(name), list);
    return list;
}

void TempDrive::writeRaw(const std::string &name, const std::string &bytes) const
{
    // QFile writes straight to the final name and replaces what was there, so a test can plant any
    // contents, even ones that are no valid scrambled file.
    QFile f(QString::fromStdString(path(name)));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string TempDrive::readRaw(const std::string &name) const
{
    return defaultFileSystem().readAll(path(name));
}

bool TempDrive::exists(const std::string &name) const
{
    return QFile::exists(QString::fromStdString(path(name)));
}

std::vector<std::string> TempDrive::temporariesOf(const std::string &name) const
{
    std::vector<std::string> found;
    // QDir leaves out hidden entries unless asked, so without these filters a temporary file whose
    // name starts with a dot would be missed.
    for (const QString &entry : QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (PosixFileSystem::isTemporaryNameOf(entry.toStdString(), name))
            found.push_back(entry.toStdString());
    return found;
}

void TempDrive::remove(const std::string &name) const
{
    QFile::remove(QString::fromStdString(path(name)));
}

LineList registeredRecord(const std::string &firstName, const std::string &surname)
{
    LineList record = freshRecord();
    record.setLine(FirstNameLine, firstName);
    record.setLine(SurnameLine, surname);
    record.setLine(RegistrationLine, "0");
    return record;
}

void MessageRecorder::showMessage(const std::string &text)
{
    // Stored before the callback runs, so onMessage already finds the text in messages, and a
    // further message raised from inside it lands after this one.
    messages.push_back(text);
    if (onMessage)
        onMessage(text);
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const auto &m : messages)
        out << QString::fromStdString(cp1252ToUtf8(m));
    return out;
}

} // namespace dozura::test
