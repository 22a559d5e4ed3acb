#pragma once
// Helpers shared by the tests: temporary student disks, scrambled fixtures,
// and conversions for readable assertions.

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include "storage/linelist.h"
#include "storage/userport.h"

namespace dozura::test {

// Windows-1252 bytes of a UTF-8 literal (aborts on a character outside it).
std::string cp(const char *utf8);

// A folder that stands for the data drive, removed at the end of the test.
class TempDrive {
public:
    TempDrive();
    std::string folder() const;
    std::string path(const std::string &name) const;
    // Writes plain lines as a scrambled file.
    void writeScrambled(const std::string &name, const LineList &lines) const;
    LineList readScrambled(const std::string &name) const;
    void writeRaw(const std::string &name, const std::string &bytes) const;
    std::string readRaw(const std::string &name) const;
    bool exists(const std::string &name) const;
    void remove(const std::string &name) const;
    // The temporary files of replacements of `name` in the folder (a write
    // killed or failed halfway leaves one).
    std::vector<std::string> temporariesOf(const std::string &name) const;

private:
    QTemporaryDir dir_;
};

// The messages a run shows, recorded in order, with its termination requests.
class MessageRecorder : public UserPort {
public:
    std::vector<std::string> messages; // Windows-1252, in order
    int terminations = 0;
    // Runs while the message is "open", as a student acting before OK.
    std::function<void(const std::string &)> onMessage;

    void showMessage(const std::string &text) override;
    void requestTermination() override { ++terminations; }
    // The messages as UTF-8, for readable comparisons.
    QStringList texts() const;
    void clear() { messages.clear(); }
};

// A registered record of 97 lines with the given names, all slots "0".
LineList registeredRecord(const std::string &firstName, const std::string &surname);

} // namespace dozura::test
