// Any bank file, opened on the real window by each exercise screen: the type
// opened from the module menu, exercises chosen on the chooser and with the
// selector, each presented and answered with arbitrary text (arbitrary keys
// in the truth-table cells), and checked with "Conferir".

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "window/application.h"
#include "window/mainwindow.h"
#include "fuzz/fuzzsupport.h"
#include "storage/record.h"
#include "storage/scramble.h"

using namespace dozura;
using namespace dozura::fuzz;

namespace {

// Timers that never tick: the fuzzer drives everything itself.
class StillTickers : public TickerFactory {
    class Still : public Ticker {
    public:
        void start() override { active = true; }
        bool isActive() const override { return active; }
        bool active = false;
    };

public:
    std::unique_ptr<Ticker> create(int) override { return std::make_unique<Still>(); }
};

class NoHelp : public HelpViewer {
public:
    void showContents() override {}
};

template <class T> T *child(QWidget *window, const QString &name)
{
    return window->findChild<T *>(name);
}

void click(QWidget *window, const QString &name)
{
    if (auto *b = child<QPushButton>(window, name); b && b->isVisible() && b->isEnabled())
        b->click();
}

bool shown(QWidget *window, const char *frame)
{
    auto *f = child<QFrame>(window, QString::fromLatin1(frame));
    return f && f->isVisible();
}

// Text of the code page as the keyboard would give it; bytes the code page
// lacks come through as their Latin-1 look-alikes.
QString typed(const std::string &bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void answer(QWidget *window, const ExerciseType &type, Bytes &bytes)
{
    switch (type.kind) {
    case Kind::Translation:
    case Kind::Symbolization:
        if (auto *edit = child<QLineEdit>(window, QStringLiteral("EditResCS")))
            edit->setText(typed(bytes.piece()));
        click(window, QStringLiteral("BtOKTE"));
        break;
    case Kind::TruthTable:
        for (int i = 0; i < 24; ++i) {
            const std::uint8_t b = bytes.byte();
            auto *cell = child<QLineEdit>(window, QStringLiteral("EdtTb%1").arg(1 + (b & 31) % 20));
            if (!cell || !cell->isVisible() || !cell->isEnabled())
                continue;
            switch (b >> 5) {
            case 0:
                QTest::keyClick(cell, 'V');
                break;
            case 1:
                QTest::keyClick(cell, 'F');
                break;
            case 2:
                QTest::keyClick(cell, 'v');
                break;
            default: {
                const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Backspace};
                QTest::keyClick(cell, keys[(b >> 5) - 3]);
            }
            }
        }
        click(window, QStringLiteral("BtnOKTB"));
        break;
    case Kind::Proof:
        for (int step = 0; step < 4; ++step) {
            for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
                const QString name = edit->objectName();
                if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()
                    && (name.startsWith(QStringLiteral("EditEta")) || name.startsWith(QStringLiteral("EditJus"))))
                    edit->setText(typed(bytes.piece()));
            }
            click(window, QStringLiteral("BtOkDem"));
        }
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Kept to the end of the process and never destroyed: Qt's input
    // devices, made by the first key event, outlive a static application.
    static Application *app = new Application(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Bytes bytes(data, size);
    const ExerciseType &type = exerciseTypes()[bytes.byte() % exerciseTypes().size()];
    const std::uint8_t choices = bytes.byte();
    const std::string actions = bytes.piece();
    MemoryFiles files;
    SilentUser user;
    StillTickers tickers;
    NoHelp help;
    const DataDrive drive{'A', "/media/DOZURA"};
    LineList record = freshRecord();
    record.setLine(FirstNameLine, "Ana");
    record.setLine(SurnameLine, "Lima");
    WriteScrambledFile(files, drive.recordPath(), record);
    files.writeAll(type.bankFile, bytes.rest());
    {
        MainWindow window(WindowServices{files, drive, user, tickers, &help});
        window.show();
        window.enterModuleMenu();
        QWidget *panel = window.openType(type.id);
        Bytes steps(reinterpret_cast<const std::uint8_t *>(actions.data()), actions.size());
        if (shown(&window, "PnlChange"))
            click(&window, QStringLiteral("BtnEx%1").arg(1 + choices % 12));
        // Answers, each followed by a move of the selector or a new choice.
        for (int round = 0; round < 4 && !user.ended; ++round) {
            answer(&window, type, steps);
            const std::uint8_t move = steps.byte();
            if (auto *spin = panel ? panel->findChild<QSpinBox *>() : nullptr) {
                if (spin->isVisible())
                    spin->setValue(spin->value() + (move % 3) - 1);
            }
            if (move & 0x80) {
                panel = window.openType(type.id);
                if (shown(&window, "PnlChange"))
                    click(&window, QStringLiteral("BtnEx%1").arg(1 + (move >> 2) % 12));
            }
        }
    }
    return 0;
}
