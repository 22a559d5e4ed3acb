/*
 * Joins log pieces as UTF-8 and keeps the wrong-answer lines; append and clear change the list
 * first and then pass the change to the view, if one is set.
 */
#include "rules/exercises/answerlog.h"

#include "storage/cp1252.h"

namespace dozura {

LogText::LogText(const std::string &cp1252) : utf8_(cp1252ToUtf8(cp1252)) {}

LogText LogText::typed(std::string utf8)
{
    LogText t;
    t.utf8_ = std::move(utf8);
    return t;
}

LogText LogText::operator+(const LogText &other) const
{
    return typed(utf8_ + other.utf8_);
}

void AnswerLog::append(const LogText &line)
{
    lines_.push_back(line);
    if (view_)
        view_->showAnswerLog(lines_);
}

void AnswerLog::clear()
{
    lines_.clear();
    if (view_)
        view_->hideAnswerLog();
}

} // namespace dozura
