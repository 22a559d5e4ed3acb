#pragma once
// PanelRend: the answers given so far to the exercise on show, over the
// upper right of the exercise panel.

#include <QObject>

#include "rules/exercises/answerlog.h"

class QFrame;
class QLabel;
class QPlainTextEdit;

namespace dozura {

// Owned by the window next to its exercise session (it registers itself as
// the view of the session's log for its lifetime); its widgets belong to the
// frame.
class AnswerLogPanel : public QObject, public AnswerLogView {
    Q_OBJECT

public:
    AnswerLogPanel(QFrame *frame, AnswerLog &log);
    ~AnswerLogPanel() override;

    void showAnswerLog(const std::vector<LogText> &lines) override;
    void hideAnswerLog() override;

private:
    QLabel *LabelRend = nullptr;
    QPlainTextEdit *MemoRend = nullptr;
    QFrame *frame_;
    AnswerLog &log_;
};

} // namespace dozura
