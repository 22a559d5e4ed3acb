#pragma once
// The answer log of the exercise on show (MemoRend on PanelRend): one line
// per wrong answer, in the order given.
//
// The log shows what the student typed, also a character that Windows-1252
// has no place for (such an answer never matches, but the student sees it
// as typed). So its lines are held as UTF-8; they are only shown, never
// stored or compared.

#include <string>
#include <vector>

namespace dozura {

// One line of the log, or a piece of one.
class LogText {
public:
    LogText() = default;
    // Program text in Windows-1252: a "_cp" literal, a bank line, a typed
    // text already converted to the code page.
    LogText(const std::string &cp1252);
    LogText(const char *cp1252) : LogText(std::string(cp1252)) {}
    // Text as the student typed it, in UTF-8.
    static LogText typed(std::string utf8);

    LogText operator+(const LogText &other) const;
    const std::string &utf8() const { return utf8_; }
    friend bool operator==(const LogText &, const LogText &) = default;

private:
    std::string utf8_;
};

// What shows the log: the PanelRend screen.
class AnswerLogView {
public:
    virtual ~AnswerLogView() = default;
    // Shows PanelRend with these lines in MemoRend.
    virtual void showAnswerLog(const std::vector<LogText> &lines) = 0;
    // Hides PanelRend; its memo is empty.
    virtual void hideAnswerLog() = 0;
};

class AnswerLog {
public:
    const std::vector<LogText> &lines() const { return lines_; }

    // Appends a new last line and shows the log.
    void append(const LogText &line);
    // Empties the log and hides it.
    void clear();

    // The screen that shows the log; none in tests of the rules alone.
    void setView(AnswerLogView *view) { view_ = view; }

private:
    std::vector<LogText> lines_;
    AnswerLogView *view_ = nullptr;
};

} // namespace dozura
