// The check protocol shared by the three checkers, on a run over a temporary
// student disk: rating bands, phrases, the answer log, recording and the step
// to the next exercise.

#include <QtTest>

#include "app/run.h"
#include "engines/checkprotocol.h"
#include "storage/cp1252.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using dozura::test::cp;

namespace {

// A selector and the two ways back to the menu, recording what was asked.
struct FakeScreen : CheckScreen {
    int value = 1;
    int maximum = 12;
    // Calls are kept in order with their arguments, so a test can compare the whole sequence and
    // also notice a call too many.
    std::vector<std::string> calls;

    int selectorValue() const override { return value; }
    int selectorMaximum() const override { return maximum; }
    void setSelectorValue(int exercise) override
    {
        // The value is stored as well as logged, so a later selectorValue() answers as a real
        // selector would.
        calls.push_back("set " + std::to_string(exercise));
        value = exercise;
    }
    void BtnSairChangeClick() override { calls.push_back("BtnSairChangeClick"); }
    void Menu1Click() override { calls.push_back("Menu1Click"); }
    void setGreeting(const std::string &text) override { calls.push_back("greeting " + text); }
};

struct FakeLogView : AnswerLogView {
    bool shown = false;
    std::vector<std::string> lines;
    // The whole log arrives on each call, so the old lines are replaced; appending would show
    // earlier answers twice.
    void showAnswerLog(const std::vector<LogText> &all) override
    {
        shown = true;
        lines.clear();
        for (const auto &l : all)
            lines.push_back(l.utf8());
    }
    void hideAnswerLog() override
    {
        shown = false;
        lines.clear();
    }
};

// A run of a registered student on a temporary drive.
struct RunOnDisk {
    // The order of these members matters: run is initialized from drive.folder() and is handed
    // user, so both must be built before it and outlive it.
    test::TempDrive drive;
    test::MessageRecorder user;
    Run run{defaultFileSystem(), DataDrive{'A', drive.folder()}, user};

    RunOnDisk()
    {
        // The record must be on the disk before start(), which looks for a registered student
        // there. A failure ends the program, since a failed QVERIFY would just leave the
        // constructor and let the test go on with an unusable run.
        drive.writeScrambled("id.txt", test::registeredRecord("Ana", "Lima"));
        if (run.start() != Run::StartOutcome::Registered)
            qFatal("registered start expected");
    }
    // Decodes the file again on each call, so a comparison with run.IdMemo shows whether a change
    // was really saved.
    LineList onDisk() const { return drive.readScrambled("id.txt"); }
};

} // namespace

class TestCheckProtocol : public QObject {
    Q_OBJECT
private slots:
    void ratingWord_data();
    void ratingWord();
    void rateAttemptCountsStepsForProofsOnly();
    void wrongAnswerPhrases();
    void answerLogShowsTypedText();
    void recordIntoFreshSlot();
    void recordLeavesOtherSlotsButSaves_data();
    void recordLeavesOtherSlotsButSaves();
    void finishMovesOnOrReturns_data();
    void finishMovesOnOrReturns();
    void diskGate();
    void slotsAndMessagesOfTypes();
};

void TestCheckProtocol::ratingWord_data()
{
    QTest::addColumn<int>("row"); // 0 single answer, 1 sentential proof, 2 predicate proof
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QString>("word");
    // The sixth entry repeats the fifth to show that the lowest word holds beyond five attempts.
    const char *single[] = {"Excelente", "Ótimo", "Bom", "Regular", "Fraco", "Fraco"};
    for (int a = 1; a <= 6; ++a)
        QTest::addRow("single %d", a) << 0 << a << QString::fromUtf8(single[a - 1]);
    // 6 and 7 sit on either side of the edge between the two best words, 24 and 25 on either side
    // of the lowest edge.
    QTest::newRow("sentential 3") << 1 << 3 << "Excelente";
    QTest::newRow("sentential 6") << 1 << 6 << "Excelente";
    QTest::newRow("sentential 7") << 1 << 7 << QString::fromUtf8("Ótimo");
    QTest::newRow("sentential 13") << 1 << 13 << "Bom";
    QTest::newRow("sentential 24") << 1 << 24 << "Regular";
    QTest::newRow("sentential 25") << 1 << 25 << "Fraco";
    QTest::newRow("predicate 8") << 2 << 8 << "Excelente";
    QTest::newRow("predicate 9") << 2 << 9 << QString::fromUtf8("Ótimo");
    // The same 24 attempts rate "Regular" in a sentential proof, so this row fails if the two
    // proof tables are mixed up.
    QTest::newRow("predicate 24") << 2 << 24 << "Bom";
    QTest::newRow("predicate 32") << 2 << 32 << "Regular";
    QTest::newRow("predicate 33") << 2 << 33 << "Fraco";
}

void TestCheckProtocol::ratingWord()
{
    QFETCH(int, row);
    QFETCH(int, attempts);
    QFETCH(QString, word);
    // The row number of the data is the index into this array, so the order here must match the
    // one given there.
    const RatingBands *rows[] = {&ratingBands(Kind::Translation, Module::Sentential),
                                 &ratingBands(Kind::Proof, Module::Sentential),
                                 &ratingBands(Kind::Proof, Module::Predicate)};
    QCOMPARE(QString::fromStdString(cp1252ToUtf8(RatingWord(*rows[row], attempts))), word);
}

void TestCheckProtocol::rateAttemptCountsStepsForProofsOnly()
{
    RunOnDisk r;
    // Two kinds in turn raise the same AttemptCount, and the second attempt brings the second
    // word. Neither is a proof, so StepAttemptCount stays 0.
    RateAttempt(r.run, ratingBands(Kind::TruthTable, Module::Sentential));
    RateAttempt(r.run, ratingBands(Kind::Symbolization, Module::Predicate));
    QCOMPARE(r.run.AttemptCount, 2);
    QCOMPARE(r.run.StepAttemptCount, 0);
    QCOMPARE(r.run.RatingText, cp("Ótimo"));

    // Without the reset the seven proof attempts would count on from 2 to 9. Seven is the first
    // count past "Excelente" in a sentential proof, while a single answer would already be at
    // "Fraco".
    ResetExerciseCounters(r.run);
    for (int i = 0; i < 7; ++i)
        RateAttempt(r.run, ratingBands(Kind::Proof, Module::Sentential));
    QCOMPARE(r.run.AttemptCount, 7);
    QCOMPARE(r.run.StepAttemptCount, 7);
    QCOMPARE(r.run.RatingText, cp("Ótimo"));
}

void TestCheckProtocol::wrongAnswerPhrases()
{
    RunOnDisk r;
    // Starting the run may leave messages, and the comparison below is with the full list.
    r.user.clear();
    // The counter chooses the phrase: 1 to 4 have their own, and 5, 6 and 7 repeat the fifth.
    for (int counter = 1; counter <= 7; ++counter)
        ShowWrongAnswerPhrase(r.run, counter);
    QCOMPARE(r.user.texts(), QStringList({
                                 QString::fromUtf8("Sua resposta não está correta. Tente outra vez."),
                                 QString::fromUtf8("Ainda não foi desta vez. Tente de novo."),
                                 QString::fromUtf8("Confira a digitação e tente mais uma vez!"),
                                 QString::fromUtf8("Você errou, mas não desanime!"),
                                 QString::fromUtf8("Tente mais uma vez, você poderá acertar!"),
                                 QString::fromUtf8("Tente mais uma vez, você poderá acertar!"),
                                 QString::fromUtf8("Tente mais uma vez, você poderá acertar!"),
                             }));
    QCOMPARE(FrasMemo().count(), std::size_t(6));
}

void TestCheckProtocol::answerLogShowsTypedText()
{
    RunOnDisk r;
    FakeLogView view;
    r.run.MemoRend.setView(&view);

    LogWrongAnswer(r.run, cp("« "));
    QVERIFY(view.shown);
    // The quotation marks are CP1252 text, but the arrow has no code there. LogText::typed carries
    // what the student typed, so both can stand in one line.
    LogWrongAnswer(r.run, LogText(cp("« ")) + LogText::typed("p → q") + LogText(cp(" »")));
    QCOMPARE(view.lines, (std::vector<std::string>{"« ", "« p → q »"}));
    QCOMPARE(r.run.MemoRend.lines().size(), std::size_t(2));

    ClearAnswerLog(r.run);
    QVERIFY(!view.shown);
    QVERIFY(r.run.MemoRend.lines().empty());
    // The view was declared after the run and is destroyed first, so it is detached before the log
    // is left with a dangling pointer.
    r.run.MemoRend.setView(nullptr);
}

void TestCheckProtocol::recordIntoFreshSlot()
{
    RunOnDisk r;
    r.run.openType = TypeId::CsTranslation;
    r.run.exercise.reset();
    // One tick stands for one second, so seven give "0 min 7 s".
    for (int i = 0; i < 7; ++i)
        r.run.tickClocks();
    RateAttempt(r.run, SingleAnswerBands);
    // The stamp comes before the recording, which writes CheckTimeText into the slot.
    StampCheckTime(r.run);
    QCOMPARE(r.run.CheckTimeText, std::string("0 min 7 s"));
    QCOMPARE(r.run.RatingText, std::string("Excelente"));

    FakeScreen screen;
    QVERIFY(RecordSolvedExercise(r.run, screen, SolvedSlot(r.run, 3)));
    // The slot reads solved mark, attempts, time: "1", then "1" after "//", then the time after
    // "///".
    QCOMPARE(r.run.IdMemo.line(15), std::string("1//1///0 min 7 s"));
    QCOMPARE(r.onDisk(), r.run.IdMemo);
}

void TestCheckProtocol::recordLeavesOtherSlotsButSaves_data()
{
    QTest::addColumn<QString>("slot");
    // A slot is filled just when it holds exactly "0"; an earlier result, an empty line and "0 "
    // with a blank all stay as they are.
    QTest::newRow("solved before") << "1//3///2 min 5 s";
    QTest::newRow("empty") << "";
    QTest::newRow("not exactly 0") << "0 ";
}

void TestCheckProtocol::recordLeavesOtherSlotsButSaves()
{
    QFETCH(QString, slot);
    RunOnDisk r;
    // Changed in memory and not on the disk, so the last comparison can hold only if the record
    // was saved.
    r.run.IdMemo.setLine(20, slot.toStdString());
    // With these values an overwritten slot would read "1//2///0 min 9 s", which none of the rows
    // contains.
    r.run.AttemptCount = 2;
    r.run.CheckTimeText = "0 min 9 s";
    const LineList before = r.run.IdMemo;

    FakeScreen screen;
    QVERIFY(RecordSolvedExercise(r.run, screen, 20));
    QCOMPARE(r.run.IdMemo, before);
    QCOMPARE(r.onDisk(), before); // saved all the same
}

void TestCheckProtocol::finishMovesOnOrReturns_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("last");
    QTest::newRow("1 of 12") << 1 << 12 << false;
    QTest::newRow("11 of 12") << 11 << 12 << false;
    QTest::newRow("12 of 12") << 12 << 12 << true;
    // The end is set by the selector's maximum and not by the number 12, so a bank of 10 ends at
    // 10 while 9 still moves on.
    QTest::newRow("10 of a bank of 10") << 10 << 10 << true;
    QTest::newRow("9 of a bank of 10") << 9 << 10 << false;
}

void TestCheckProtocol::finishMovesOnOrReturns()
{
    QFETCH(int, value);
    QFETCH(int, maximum);
    QFETCH(bool, last);
    RunOnDisk r;
    r.user.clear();
    FakeScreen screen;
    screen.value = value;
    screen.maximum = maximum;
    FinishSolvedExercise(r.run, screen, LastExerciseMessage(Kind::Translation));
    if (last) {
        QCOMPARE(r.user.texts(),
                 QStringList{QString::fromUtf8(
                     "Este é o último exercício do módulo. Aperte \"enter\" para retornar ao Menu Principal.")});
        // The way back after the last exercise is BtnSairChangeClick; a failed disk gate uses
        // Menu1Click instead.
        QCOMPARE(screen.calls, std::vector<std::string>{"BtnSairChangeClick"});
    } else {
        QVERIFY(r.user.messages.empty());
        // Moving on is a single change of the selector to value + 1, with no message.
        QCOMPARE(screen.calls, std::vector<std::string>{"set " + std::to_string(value + 1)});
    }
}

void TestCheckProtocol::diskGate()
{
    {
        RunOnDisk r;
        FakeScreen screen;
        r.user.clear();
        QVERIFY(PassDiskGate(r.run, screen));
        QVERIFY(screen.calls.empty());
        QVERIFY(r.user.messages.empty());
    }
    {
        RunOnDisk r;
        FakeScreen screen;
        // The disk is taken away after a good start, so the gate has to look at it again and
        // cannot rely on what was loaded.
        r.drive.remove("id.txt");
        r.user.clear();
        QVERIFY(!PassDiskGate(r.run, screen));
        QCOMPARE(screen.calls, std::vector<std::string>{"Menu1Click"});
        QCOMPARE(r.user.messages.size(), std::size_t(2));
    }
    {
        RunOnDisk r;
        FakeScreen screen;
        // A count other than 0 is planted so that the reset on adopting another student can be
        // seen.
        r.run.SolvedCount = 3;
        r.drive.writeScrambled("id.txt", test::registeredRecord("Rui", "Souza"));
        r.user.clear();
        QVERIFY(!PassDiskGate(r.run, screen));
        // The greeting is renewed before the menu appears, so the menu already names the new
        // student.
        QCOMPARE(screen.calls, (std::vector<std::string>{"greeting Rui", "Menu1Click"}));
        QCOMPARE(r.run.StudentKey, std::string("Souza"));
        QCOMPARE(r.run.SolvedCount, 0);
    }
}

void TestCheckProtocol::slotsAndMessagesOfTypes()
{
    RunOnDisk r;
    // With no type open there is no slot, and the largest size_t marks that; callers must not use
    // it as a line number.
    QCOMPARE(SolvedSlot(r.run, 1), static_cast<std::size_t>(-1)); // nothing open yet
    // The blocks of twelve follow each other without gaps: translation takes 13 to 24,
    // symbolization starts at 25, and the last block is 85 to 96.
    const std::pair<TypeId, std::size_t> firsts[] = {
        {TypeId::CsTranslation, 13}, {TypeId::CsSymbolization, 25}, {TypeId::CsTruthTable, 37},
        {TypeId::CsProof, 49},       {TypeId::CpTranslation, 61},   {TypeId::CpSymbolization, 73},
        {TypeId::CpProof, 85}};
    for (const auto &[id, first] : firsts) {
        r.run.openType = id;
        QCOMPARE(SolvedSlot(r.run, 1), first);
        QCOMPARE(SolvedSlot(r.run, 12), first + 11);
    }
    QCOMPARE(LastExerciseMessage(Kind::Proof),
             cp("Este é o último exercício do módulo. Vamos retornar agora ao Menu Principal."));
    // Two texts serve the four kinds: proofs and truth tables share one, translations and
    // symbolizations the other.
    QCOMPARE(LastExerciseMessage(Kind::TruthTable), LastExerciseMessage(Kind::Proof));
    QCOMPARE(LastExerciseMessage(Kind::Symbolization), LastExerciseMessage(Kind::Translation));
}

QTEST_GUILESS_MAIN(TestCheckProtocol)
#include "test_checkprotocol.moc"
