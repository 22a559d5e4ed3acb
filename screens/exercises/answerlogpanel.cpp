/*
 * Shows the answer log in a read-only text box, inside a frame it shows and hides as the log asks.
 * It registers with the log at construction and withdraws at destruction, so the log must outlive
 * the panel.
 */
#include "screens/exercises/answerlogpanel.h"

#include "shell/look.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

namespace dozura {

AnswerLogPanel::AnswerLogPanel(QFrame *frame, AnswerLog &log) : frame_(frame), log_(log)
{
    LabelRend = look::label(frame, "LabelRend", {8, 6}, look::arial(13, true), Qt::black,
                            QString::fromUtf8("Respostas dadas até agora:"));
    MemoRend = new QPlainTextEdit(frame);
    MemoRend->setObjectName(QStringLiteral("MemoRend"));
    MemoRend->setGeometry(8, 26, frame->width() - 16, frame->height() - 34);
    MemoRend->setReadOnly(true);
    MemoRend->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoRend->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoRend->setFont(look::arial(11, true));
    MemoRend->setFocusPolicy(Qt::NoFocus);
    // Registered last, since the view's methods use MemoRend.
    log_.setView(this);
}

AnswerLogPanel::~AnswerLogPanel()
{
    log_.setView(nullptr);
}

void AnswerLogPanel::showAnswerLog(const std::vector<LogText> &lines)
{
    QStringList text;
    for (const LogText &line : lines)
        text << QString::fromStdString(line.utf8());
    MemoRend->setPlainText(text.join(u'\n'));
    // Replacing the text leaves the cursor at the start; moving it to the end brings the last
    // lines into view.
    MemoRend->moveCursor(QTextCursor::End);
    MemoRend->ensureCursorVisible();
    frame_->show();
}

void AnswerLogPanel::hideAnswerLog()
{
    MemoRend->clear();
    frame_->hide();
}

} // namespace dozura
