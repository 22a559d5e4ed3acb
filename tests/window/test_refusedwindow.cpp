// The refused answers on the real window: what respostas.txt holds after a
// student's wrong answers, and that nothing about it ever reaches the
// student: the record and the messages are those of a run without it, on a
// working disk, on one with no room or gone read-only, and on a disk swapped
// during the run, which gets nothing.

#include <QtTest>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "storage/cp1252.h"
#include "storage/scramble.h"
#include "tests/support/banks.h"
#include "tests/quality/faultyfiles.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using dozura::test::cp;
using dozura::test::FaultyFiles;
using dozura::test::WindowFixture;

namespace {

const QString Phrase1 = QStringLiteral("Sua resposta não está correta. Tente outra vez.");
const QString Phrase2 = QStringLiteral("Ainda não foi desta vez. Tente de novo.");
const QString SolvedAtThird =
    QStringLiteral("Parabéns, você acertou! Rendimento: Bom. Tempo gasto para resolver o exercício: 0 min 0 s.");
const QString InsertDisk = QStringLiteral("Ana, coloque o disco no Drive A.");
const QString SaveFailed =
    QStringLiteral("Não havia disco no Drive A. Não foi possível registrar os seus dados de acesso ao programa.");

// A registered student at the translation exercises, on files the test picks.
struct Student {
    WindowFixture f;

    explicit Student(FileSystem *files = nullptr)
    {
        if (files)
            f.files = files;
        f.writeBank("CSTEEX.txt", test::translationBank(12));
        f.writeBank("CSDEEX.txt", test::proofBank(false));
        f.startAtModuleMenu("Ana", "Lima");
        f.user.clear();
    }
    void open(const char *typeButton, int exercise) const
    {
        test::click(f, typeButton);
        test::click(f, ("BtnEx" + QByteArray::number(exercise)).constData());
    }
    void answer(const QString &text) const
    {
        QLineEdit *line = f.find<QLineEdit>("EditResCS");
        line->clear();
        test::typeText(line, text);
        test::click(f, "BtOKTE");
    }
    // The record a run without refused answers leaves: exercise 1 solved at
    // the third check.
    static LineList solvedRecord()
    {
        LineList record = test::registeredRecord("Ana", "Lima");
        record.setLine(13, "1//3///0 min 0 s");
        return record;
    }
    QStringList refusedOnDisk() const
    {
        QStringList out;
        if (!f.drive.exists(RefusedAnswersFile))
            return out;
        const LineList file = f.drive.readScrambled(RefusedAnswersFile);
        for (const std::string &l : file.lines())
            out << QString::fromStdString(cp1252ToUtf8(l)).mid(11); // without the date
        return out;
    }
    QStringList files() const
    {
        return QDir(QString::fromStdString(f.drive.folder()))
            .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

// Fails every write of respostas.txt as a disk with no room left does, and
// nothing else.
class NoRoomForAnswers : public PosixFileSystem {
public:
    int refusedWrites = 0;
    bool replaceFile(const std::string &path, const std::string &bytes, const Replacement &how) override
    {
        if (fileNameOf(path) == RefusedAnswersFile) {
            ++refusedWrites;
            throw FileError("Cannot write file respostas.txt");
        }
        return PosixFileSystem::replaceFile(path, bytes, how);
    }
    AppendOutcome appendLines(const std::string &path, const std::string &bytes, const Addition &how) override
    {
        if (fileNameOf(path) == RefusedAnswersFile) {
            ++refusedWrites;
            throw FileError("Cannot write file respostas.txt");
        }
        return PosixFileSystem::appendLines(path, bytes, how);
    }
};

} // namespace

class TestRefusedWindow : public QObject {
    Q_OBJECT
private slots:
    void twoWrongThenRight();
    void proofLineKeptAtTheClose();
    void noRoomOrReadOnly_data();
    void noRoomOrReadOnly();
    void swappedDiskGetsNothing();
};

void TestRefusedWindow::twoWrongThenRight()
{
    Student s;
    s.open("BTTraCS", 1);
    s.answer(QStringLiteral("resposta errada"));
    s.answer(QStringLiteral("Ação → 1"));
    // Nothing is written before the record is saved.
    QVERIFY(!s.f.drive.exists(RefusedAnswersFile));
    s.answer(QStringLiteral("resposta 1"));
    QCOMPARE(s.f.user.texts(), (QStringList{Phrase1, Phrase2, SolvedAtThird}));
    QCOMPARE(s.f.drive.readRaw("id.txt"), encodeLines(Student::solvedRecord()));
    QCOMPARE(s.refusedOnDisk(), (QStringList{"CSTEEX|1||resposta errada", "CSTEEX|1||Ação ? 1"}));
    const QString date = QString::fromStdString(cp1252ToUtf8(s.f.drive.readScrambled(RefusedAnswersFile).line(0)));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d\\|")).match(date).hasMatch(), qPrintable(date));
    QCOMPARE(s.files(), (QStringList{"Backup.txt", "id.txt", "respostas.txt"}));

    // The next solve adds nothing new; the next wrong answer comes after them.
    s.answer(QStringLiteral("resposta 2"));
    s.answer(QStringLiteral("outra errada"));
    s.answer(QStringLiteral("resposta 3"));
    QCOMPARE(s.refusedOnDisk(),
             (QStringList{"CSTEEX|1||resposta errada", "CSTEEX|1||Ação ? 1", "CSTEEX|3||outra errada"}));
}

void TestRefusedWindow::proofLineKeptAtTheClose()
{
    Student s;
    s.open("BTDemCS", 2);
    QLineEdit *formula = s.f.find<QLineEdit>("EditEta1");
    QLineEdit *justification = s.f.find<QLineEdit>("EditJus1");
    test::typeText(formula, QStringLiteral("Q -> P"));
    test::typeText(justification, QStringLiteral("MP 1,2"));
    test::click(s.f, "BtOkDem");
    QCOMPARE(s.f.user.texts(), QStringList{Phrase1});
    const std::string recordBefore = s.f.drive.readRaw("id.txt");
    // No save came after it: the close writes it, after the farewell.
    bool writtenBeforeFarewell = true;
    s.f.user.onMessage = [&](const std::string &) { writtenBeforeFarewell = s.f.drive.exists(RefusedAnswersFile); };
    QTest::keySequence(s.f.window.get(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(s.f.user.texts(), (QStringList{Phrase1, "Volte logo e pratique sempre!"}));
    QVERIFY(!writtenBeforeFarewell);
    QCOMPARE(s.refusedOnDisk(), QStringList{"CSDEEX|2|4|Q -> P//MP 1,2"});
    QCOMPARE(s.f.drive.readRaw("id.txt"), recordBefore);
}

void TestRefusedWindow::noRoomOrReadOnly_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("no room for respostas.txt") << false;
    QTest::newRow("read-only before the solve") << true;
}

void TestRefusedWindow::noRoomOrReadOnly()
{
    QFETCH(bool, readOnly);
    NoRoomForAnswers noRoom;
    FaultyFiles faulty;
    Student s(readOnly ? static_cast<FileSystem *>(&faulty) : &noRoom);
    faulty.driveFolder = s.f.drive.folder();
    s.open("BTTraCS", 1);
    s.answer(QStringLiteral("resposta errada"));
    s.answer(QStringLiteral("outra errada"));
    if (readOnly)
        faulty.disk = FaultyFiles::Disk::ReadOnly;
    s.answer(QStringLiteral("resposta 1"));
    if (readOnly) {
        // The record's own messages and end, as without respostas.txt.
        QCOMPARE(s.f.user.texts(), (QStringList{Phrase1, Phrase2, SolvedAtThird, InsertDisk, SaveFailed}));
        QCOMPARE(s.f.user.terminations, 1);
        QCOMPARE(s.f.drive.readRaw("id.txt"), encodeLines(test::registeredRecord("Ana", "Lima")));
    } else {
        QCOMPARE(s.f.user.texts(), (QStringList{Phrase1, Phrase2, SolvedAtThird}));
        QCOMPARE(s.f.drive.readRaw("id.txt"), encodeLines(Student::solvedRecord()));
        QCOMPARE(noRoom.refusedWrites, 1);
        // Still nothing at the close but the farewell; the answers stay
        // in memory for as long as the run lasts.
        QTest::keySequence(s.f.window.get(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(s.f.user.texts(), (QStringList{Phrase1, Phrase2, SolvedAtThird, "Volte logo e pratique sempre!"}));
        QCOMPARE(noRoom.refusedWrites, 2);
        QCOMPARE(s.f.window->run().refused().pending().size(), std::size_t(2));
    }
    QVERIFY(!s.f.drive.exists(RefusedAnswersFile));
    QCOMPARE(s.files(), (QStringList{"Backup.txt", "id.txt"}));
}

void TestRefusedWindow::swappedDiskGetsNothing()
{
    Student s;
    s.open("BTTraCS", 1);
    s.answer(QStringLiteral("resposta errada"));
    s.answer(QStringLiteral("outra errada"));
    // Bia's disk in the drive while the second phrase was open: the next
    // check finds it and adopts it, and Ana's answers never reach it.
    const LineList bia = test::registeredRecord("Bia", "Costa");
    s.f.drive.remove("Backup.txt");
    s.f.putRecord(bia);
    const std::string biaBytes = s.f.drive.readRaw("id.txt");
    s.answer(QStringLiteral("resposta 1"));
    QCOMPARE(s.f.user.texts().last(),
             QStringLiteral("Bia, você inseriu seu disquete durante a sessão de Ana. Aperte enter para o programa "
                            "carregar os seus dados. Obrigado."));
    QTest::keySequence(s.f.window.get(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(s.f.drive.readRaw("id.txt"), biaBytes);
    QCOMPARE(s.files(), QStringList{"id.txt"});
}

DOZURA_TEST_MAIN(TestRefusedWindow)
#include "test_refusedwindow.moc"
