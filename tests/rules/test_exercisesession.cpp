// The one check protocol of the seven exercise types, run through the
// exercise session alone: no window, no widget, the files in memory. Each
// check's outcome is compared whole.

#include <QtTest>

#include <functional>

#include "storage/run.h"
#include "rules/exercises/feedback.h"
#include "rules/exercises/exercisesession.h"
#include "fuzz/fuzzsupport.h"
#include "storage/cp1252.h"
#include "storage/scramble.h"
#include "tests/support/banks.h"
#include "tests/support/testsupport.h"

using namespace dozura;
using dozura::test::cp;
using Verdict = CheckOutcome::Verdict;
using Next = CheckOutcome::Next;

namespace {

// The files in memory; a write can be made to fail.
class MemoryFiles : public fuzz::MemoryFiles {
public:
    // The throw comes before the base class is called, so a failed write leaves the stored bytes
    // as they were. The override fails replacements only; reads still work while writes fail.
    bool replaceFile(const std::string &path, const std::string &bytes, const Replacement &how) override
    {
        if (failWrites)
            throw FileError("Cannot write file " + fileNameOf(path));
        return fuzz::MemoryFiles::replaceFile(path, bytes, how);
    }
    // Off at first, because SessionOnDisk writes the record and the bank through this object while
    // it is built. A test turns it on afterwards.
    bool failWrites = false;
};

// A field typed as it is compared.
AnswerField typedField(const std::string &text)
{
    return {text, LogText(text)};
}

Answer sentence(const std::string &text)
{
    return SentenceAnswer{typedField(text)};
}

Answer proof(const std::string &formula, const std::string &justification)
{
    return ProofAnswer{typedField(formula), typedField(justification)};
}

Answer table(const std::vector<std::string> &cells)
{
    // Both bounds matter: a short list leaves the remaining cells as the answer type makes them,
    // and a list longer than the screen's table is cut off instead of running past it.
    TableAnswer a;
    for (std::size_t k = 0; k < cells.size() && k < a.cells.size(); ++k)
        a.cells[k] = typedField(cells[k]);
    return a;
}

// The answer of the type's screen from its fields in order (the answer; the
// cells; the formula and the justification); a field not given is empty.
Answer answerOf(TypeId id, const std::vector<std::string> &fields)
{
    // Yields an empty string past the end, so an empty list for a sentence type becomes
    // sentence("") and not an out-of-range read.
    const auto at = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    switch (exerciseType(id).kind) {
    case Kind::Translation:
    case Kind::Symbolization:
        return sentence(at(0));
    case Kind::TruthTable:
        return table(fields);
    case Kind::Proof:
        break;
    }
    return proof(at(0), at(1));
}

// The cells of a filled table: the right values, or one cell wrong.
Answer tableAnswer(int exercise, bool right = true)
{
    // Starts with TableCells empty strings and fills one per character of the expected values;
    // cells beyond those values stay empty. The values must not outnumber TableCells, as the loop
    // is bounded by them alone.
    std::vector<std::string> cells(TableCells);
    const std::string values = test::tableAnswer(exercise);
    for (std::size_t k = 0; k < values.size(); ++k)
        cells[k] = std::string(1, values[k]);
    // Flips the first cell against its own right value, so the table is still completely filled
    // but wrong whichever letter the exercise begins with. An emptied cell would test the
    // incomplete answer instead.
    if (!right)
        cells[0] = cells[0] == "V" ? "F" : "V";
    return table(cells);
}

// Steps count from 0. The justification depends on the step alone, the formula on the exercise as
// well.
Answer proofStep(int exercise, int step)
{
    return proof(test::proofFormula(exercise, step), test::proofJustification(step));
}

// The right answer of a single-answer type.
Answer rightAnswer(TypeId id, int exercise)
{
    // The texts have to match what test::bankOf writes: for exercise 3 a translation is solved by
    // "outra 3" and a symbolization by "Q < P 3". A proof has no single answer and gets a
    // default-made Answer; diskGate still passes that one on, since it expects the check to be
    // dropped whatever the answer holds.
    const std::string k = std::to_string(exercise);
    switch (exerciseType(id).kind) {
    case Kind::Translation:
        return sentence("outra " + k);
    case Kind::Symbolization:
        return sentence("Q < P " + k);
    case Kind::TruthTable:
        return tableAnswer(exercise);
    case Kind::Proof:
        break;
    }
    return {};
}

// A registered student's run with one type open and its bank read.
struct SessionOnDisk {
    // The order of these members is binding. They are initialised as declared: run is built from
    // files, drive and user, and session from run, so moving one up would hand over an object that
    // does not exist yet.
    MemoryFiles files;
    test::MessageRecorder user;
    DataDrive drive{'A', "/drive"};
    Run run{files, drive, user};
    ExerciseSession session{run};

    // qFatal ends the whole test program. A QVERIFY here would only return from the constructor,
    // and the test would go on with a session that is not ready.
    explicit SessionOnDisk(TypeId id, int records = 12, LineList record = test::registeredRecord("Ana", "Lima"))
    {
        // The record must be on the drive before run.start(), which is expected to find a
        // registered student there.
        WriteScrambledFile(files, drive.recordPath(), record);
        if (run.start() != Run::StartOutcome::Registered)
            qFatal("registered start expected");
        // Written before open(), which reads the bank. The number of records settles which
        // exercise is the last one.
        WriteScrambledFile(files, exerciseType(id).bankFile, test::bankOf(id, records));
        if (session.open(id).error)
            qFatal("the bank reads");
    }
    // Exercise n on show for `seconds` of its clock.
    Presentation present(int exercise, int seconds = 7)
    {
        // The ticks come after present(), because presenting sets the clock back to 0. With the
        // default of 7 ticks every check made afterwards reports "0 min 7 s".
        Presentation p = session.present(exercise);
        for (int i = 0; i < seconds; ++i)
            session.tick();
        // Drops whatever was said up to here, so that a test sees only the messages of its own
        // checks.
        user.messages.clear();
        return p;
    }
    // Reads the stored file again instead of asking the run, so comparing it with run.record()
    // shows whether a save really took place.
    LineList onDisk() const
    {
        LineList record;
        ReadScrambledFile(files, drive.recordPath(), record);
        return record;
    }
};

// Builds the whole outcome expected of a solve that was saved. The fields not set here, logEntry
// and disk among them, keep their defaults, so comparing with it also asserts that a solve logs
// nothing.
CheckOutcome solvedOutcome(std::vector<std::string> messages, std::size_t slot, std::string entry, Next next,
                           int nextExercise)
{
    CheckOutcome o;
    o.verdict = Verdict::Solved;
    o.messages = std::move(messages);
    o.slot = slot;
    o.resultEntry = std::move(entry);
    o.next = next;
    o.nextExercise = nextExercise;
    return o;
}

// For outcomes that store nothing: slot, resultEntry and next stay at their defaults. A wrong or
// incomplete answer that filled one of them would fail the comparison.
CheckOutcome simpleOutcome(Verdict verdict, std::vector<std::string> messages = {},
                           std::optional<LogText> logEntry = std::nullopt)
{
    CheckOutcome o;
    o.verdict = verdict;
    o.messages = std::move(messages);
    o.logEntry = std::move(logEntry);
    return o;
}

// The wrong-answer phrases, first to fifth.
const std::string Phrases[5] = {
    cp("Sua resposta não está correta. Tente outra vez."), cp("Ainda não foi desta vez. Tente de novo."),
    cp("Confira a digitação e tente mais uma vez!"),      cp("Você errou, mas não desanime!"),
    cp("Tente mais uma vez, você poderá acertar!")};
// References into the array above, which must stay defined before them in this file:
// namespace-scope objects are initialised in order of definition.
const std::string &Phrase1 = Phrases[0];
const std::string &Phrase2 = Phrases[1];
// Said after a right proof line when more than one line is left; LastStep replaces it when exactly
// one is left.
const std::string NextStep = cp("Correto! Passemos agora à etapa seguinte.");
const std::string LastStep = cp("Correto! Passemos agora à última etapa.");
const std::string Empty = cp("Você ainda não digitou coisa alguma.");

// One solve at the first check (for proofs, one check per line).
struct SolveCase {
    const char *name;
    TypeId type;
    int exercise;
    // Size of the bank, not of the module. Exercise 10 is the last one in a bank of 10, but would
    // lead on to 11 in a bank of 12.
    int records;
    std::vector<std::string> messages; // of the last check
    // Record line of the exercise. The rows show twelve lines per type: CS translation 1 is on 13
    // and 12 on 24, CS tables start at 37, so table 10 is on 36 + 10 = 46 even when the bank holds
    // only 10.
    std::size_t slot;
    // The second number is the count of checks needed: 1 for a single answer, 3 for a sentential
    // proof and 4 for a predicate one, where each line takes a check of its own.
    std::string entry;
    Next next;
};

const std::vector<SolveCase> &solveCases()
{
    // The wordings differ in small ways: a comma after "Parabéns", "foi" before the colon, a full
    // stop at the end. Outcomes are compared whole, so evening these strings out would break rows.
    const std::string typedLast = cp("Este é o último exercício do módulo. Aperte \"enter\" para retornar ao Menu Principal.");
    const std::string backLast = cp("Este é o último exercício do módulo. Vamos retornar agora ao Menu Principal.");
    const std::string cs = cp("Parabéns, você acertou! Rendimento: Excelente. Tempo gasto para resolver o exercício: 0 min 7 s.");
    const std::string sim = cp("Parabéns você acertou! Rendimento: Excelente. Tempo gasto para resolver o exercício: 0 min 7 s.");
    const std::string table = cp("Parabéns! Você preencheu corretamente a tabela! Rendimento: Excelente. Tempo gasto para fazer o exercício: 0 min 7 s");
    const std::string table5 = cp("Parabéns! Você preencheu corretamente a tabela! Rendimento foi: Excelente. Tempo gasto para fazer o exercício: 0 min 7 s");
    const std::string proofCs = cp("Parabéns! Você terminou este exercício! Rendimento: Excelente. Tempo gasto para fazer o exercício: 0 min 7 s");
    static const std::vector<SolveCase> cases = {
        {"translation CS 1", TypeId::CsTranslation, 1, 12, {cs}, 13, "1//1///0 min 7 s", Next::Present},
        {"translation CS 12", TypeId::CsTranslation, 12, 12, {cs, typedLast}, 24, "1//1///0 min 7 s", Next::ModuleMenu},
        {"symbolization CS 11", TypeId::CsSymbolization, 11, 12, {sim}, 35, "1//1///0 min 7 s", Next::Present},
        {"table 1 column", TypeId::CsTruthTable, 1, 12, {table + "."}, 37, "1//1///0 min 7 s", Next::Present},
        {"table 2 columns", TypeId::CsTruthTable, 2, 12, {table}, 38, "1//1///0 min 7 s", Next::Present},
        {"table 2 columns, last", TypeId::CsTruthTable, 12, 12, {table, backLast}, 48, "1//1///0 min 7 s", Next::ModuleMenu},
        {"table 10 of a bank of 10", TypeId::CsTruthTable, 10, 10, {table5, backLast}, 46, "1//1///0 min 7 s", Next::ModuleMenu},
        {"proof CS 1", TypeId::CsProof, 1, 12, {proofCs}, 49, "1//3///0 min 7 s", Next::Present},
        {"translation CP 5", TypeId::CpTranslation, 5, 12, {cs}, 65, "1//1///0 min 7 s", Next::Present},
        {"symbolization CP 12", TypeId::CpSymbolization, 12, 12, {sim, typedLast}, 84, "1//1///0 min 7 s", Next::ModuleMenu},
        {"proof CP 12", TypeId::CpProof, 12, 12, {proofCs, backLast}, 96, "1//4///0 min 7 s", Next::ModuleMenu},
    };
    return cases;
}

} // namespace

// The slots share no changing state: each test that needs a session makes its own SessionOnDisk,
// so tests can be run singly or moved. A slot ending in _data supplies the rows for the slot of
// the same name.
class TestExerciseSession : public QObject {
    Q_OBJECT
private slots:
    void ratingWord_data();
    void ratingWord();
    void solveAtFirstCheck_data();
    void solveAtFirstCheck();
    void wrongAnswersThenRight_data();
    void wrongAnswersThenRight();
    void proofPhrasesRestartOnEachStep();
    void incompleteAnswersCountNothing_data();
    void incompleteAnswersCountNothing();
    void answerOfAnotherKind();
    void proofFormulaEntered();
    void diskGate();
    void secondSolveKeepsTheFirstEntry();
    void failedSaveEndsTheProgram();
    void anotherDiskAtTheSave();
    void presentation();
    void bankThatCannotBeRead();
};

void TestExerciseSession::ratingWord_data()
{
    // The number picks an entry of the rows array in ratingWord(), so the two must keep the same
    // order.
    QTest::addColumn<int>("row"); // 0 single answer, 1 sentential proof, 2 predicate proof
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QString>("word");
    const char *single[] = {"Excelente", "Ótimo", "Bom", "Regular", "Fraco", "Fraco"};
    // Goes one past the first "Fraco" at 5, to show that the word stays the same beyond the last
    // band.
    for (int a = 1; a <= 6; ++a)
        QTest::addRow("single %d", a) << 0 << a << QString::fromUtf8(single[a - 1]);
    // The proof rows sit on both sides of the first and the last limit: 6 and 7, 24 and 25 for the
    // sentential module, 8 and 9, 32 and 33 for the predicate one. Moving a limit by one attempt
    // makes a row fail.
    QTest::newRow("sentential 6") << 1 << 6 << "Excelente";
    QTest::newRow("sentential 7") << 1 << 7 << QString::fromUtf8("Ótimo");
    QTest::newRow("sentential 24") << 1 << 24 << "Regular";
    QTest::newRow("sentential 25") << 1 << 25 << "Fraco";
    QTest::newRow("predicate 8") << 2 << 8 << "Excelente";
    QTest::newRow("predicate 9") << 2 << 9 << QString::fromUtf8("Ótimo");
    QTest::newRow("predicate 32") << 2 << 32 << "Regular";
    QTest::newRow("predicate 33") << 2 << 33 << "Fraco";
}

void TestExerciseSession::ratingWord()
{
    QFETCH(int, row);
    QFETCH(int, attempts);
    QFETCH(QString, word);
    const RatingBands *rows[] = {&ratingBands(Kind::Translation, Module::Sentential),
                                 &ratingBands(Kind::Proof, Module::Sentential),
                                 &ratingBands(Kind::Proof, Module::Predicate)};
    // RatingWord gives cp1252 bytes, while the expected word is a QString made from UTF-8; without
    // the conversion the accented "Ótimo" would not match.
    QCOMPARE(QString::fromStdString(cp1252ToUtf8(RatingWord(*rows[row], attempts))), word);
}

void TestExerciseSession::solveAtFirstCheck_data()
{
    QTest::addColumn<int>("index");
    // The row carries only an index. The test looks the case up in the same static list, which is
    // built once and so keeps its order.
    for (std::size_t i = 0; i < solveCases().size(); ++i)
        QTest::newRow(solveCases()[i].name) << int(i);
}

void TestExerciseSession::solveAtFirstCheck()
{
    QFETCH(int, index);
    const SolveCase &c = solveCases()[std::size_t(index)];
    SessionOnDisk s(c.type, c.records);
    s.present(c.exercise);
    const ExerciseType &type = exerciseType(c.type);
    CheckOutcome last;
    if (type.kind == Kind::Proof) {
        const int steps = StudentStepCount(type.module);
        // Checks all lines but the last, which solves the exercise and is compared below. With 3
        // steps, step 0 expects NextStep and step 1 expects LastStep, since 1 + 2 == 3.
        for (int step = 0; step + 1 < steps; ++step) {
            CheckOutcome right = simpleOutcome(Verdict::RightStep, {step + 2 == steps ? LastStep : NextStep});
            QCOMPARE(s.session.check(proofStep(c.exercise, step)), right);
            QCOMPARE(s.session.proofSteps().step(), step + 1);
            // A right line sets the count of the current step back, while the count for the rating
            // goes on.
            QCOMPARE(s.session.StepAttemptCount(), 0);
        }
        last = s.session.check(proofStep(c.exercise, steps - 1));
    } else {
        last = s.session.check(rightAnswer(c.type, c.exercise));
    }
    // Only a solve that leads on names the next exercise; when the module ends, the number is
    // expected to be 0.
    const int next = c.next == Next::Present ? c.exercise + 1 : 0;
    QCOMPARE(last, solvedOutcome(c.messages, c.slot, c.entry, c.next, next));
    QCOMPARE(s.run.solvedCount(), 1);
    QCOMPARE(s.run.record().line(c.slot), c.entry);
    // The save belongs to the check itself: nothing else in this test writes the record after the
    // start.
    QCOMPARE(s.onDisk(), s.run.record());
    QCOMPARE(s.session.RatingText(), std::string("Excelente"));
    QVERIFY(s.session.MemoRend().lines().empty());
}

void TestExerciseSession::wrongAnswersThenRight_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("wrongs");
    QTest::addColumn<QString>("rating");
    // Ratings go by checks, not by errors: 4 wrong answers and the right one make 5 checks, hence
    // "Fraco", and 2 wrong ones make 3, hence "Bom".
    QTest::newRow("translation, 4 wrong") << int(TypeId::CsTranslation) << 4 << "Fraco";
    QTest::newRow("symbolization, 1 wrong") << int(TypeId::CpSymbolization) << 1 << QString::fromUtf8("Ótimo");
    QTest::newRow("table, 2 wrong") << int(TypeId::CsTruthTable) << 2 << "Bom";
    QTest::newRow("table, 6 wrong") << int(TypeId::CsTruthTable) << 6 << "Fraco";
}

void TestExerciseSession::wrongAnswersThenRight()
{
    QFETCH(int, type);
    QFETCH(int, wrongs);
    QFETCH(QString, rating);
    const auto id = TypeId(type);
    const bool table = exerciseType(id).kind == Kind::TruthTable;
    SessionOnDisk s(id);
    s.present(3);
    for (int i = 1; i <= wrongs; ++i) {
        // The first to the fifth phrase, then the fifth again.
        const std::string &phrase = Phrases[std::min(i, 5) - 1];
        // The sentence changes with each round, so each log entry can be told from the one before.
        // The table is the same wrong one every time.
        const Answer answer = table ? tableAnswer(3, false) : sentence(cp("não sei ") + std::to_string(i));
        std::optional<LogText> entry;
        // A wrong table is expected to leave no log entry, so the entry stays unset and the memo
        // stays empty however many checks are made.
        if (!table)
            entry = LogText(cp("« não sei ") + std::to_string(i) + cp(" »"));
        QCOMPARE(s.session.check(answer), simpleOutcome(Verdict::Wrong, {phrase}, entry));
        QCOMPARE(s.session.AttemptCount(), i);
        QCOMPARE(s.session.MemoRend().lines().size(), std::size_t(table ? 0 : i));
    }
    const CheckOutcome solved = s.session.check(rightAnswer(id, 3));
    QCOMPARE(solved.verdict, Verdict::Solved);
    QCOMPARE(QString::fromStdString(cp1252ToUtf8(s.session.RatingText())), rating);
    // With 4 wrong answers this is "1//5///0 min 7 s". The time stays at 7 s because no tick falls
    // between the checks.
    QCOMPARE(solved.resultEntry, "1//" + std::to_string(wrongs + 1) + "///0 min 7 s");
    QCOMPARE(solved.next, Next::Present);
    QCOMPARE(solved.nextExercise, 4);
}

void TestExerciseSession::proofPhrasesRestartOnEachStep()
{
    SessionOnDisk s(TypeId::CsProof);
    s.present(2);
    const Answer wrong = proof("P", "Q");
    // Mind the spaces before the dashes. The expected entry has one on the first line of this
    // sentential proof and two on its second line; the predicate proof further down has two on its
    // first line already.
    const LogText single(cp("« Etapa - P Justificativa - Q »"));
    const LogText twice(cp("« Etapa  - P Justificativa  - Q »"));
    QCOMPARE(s.session.check(wrong), simpleOutcome(Verdict::Wrong, {Phrase1}, single));
    QCOMPARE(s.session.check(wrong), simpleOutcome(Verdict::Wrong, {Phrase2}, single));
    QCOMPARE(s.session.MemoRend().lines().size(), std::size_t(2));
    QCOMPARE(s.session.check(proofStep(2, 0)), simpleOutcome(Verdict::RightStep, {NextStep}));
    // A right line empties the memo, so it shows only the wrong tries at the current line.
    QVERIFY(s.session.MemoRend().lines().empty());
    // The phrase starts again at line 1; the rating goes on counting.
    QCOMPARE(s.session.check(wrong), simpleOutcome(Verdict::Wrong, {Phrase1}, twice));
    // Two wrong, one right and one wrong check make 4 for the rating, while the step count is 1
    // because the right line restarted it.
    QCOMPARE(s.session.AttemptCount(), 4);
    QCOMPARE(s.session.StepAttemptCount(), 1);
    QCOMPARE(s.session.check(proofStep(2, 1)).verdict, Verdict::RightStep);
    // Six checks in all: three wrong ones and the three right lines.
    QCOMPARE(s.session.check(proofStep(2, 2)).resultEntry, std::string("1//6///0 min 7 s"));
    QCOMPARE(s.session.StepAttemptCount(), 0);

    // A line that differs only by a trailing space or by case is wrong.
    SessionOnDisk p(TypeId::CpProof);
    p.present(1);
    QCOMPARE(p.session.check(proof(test::proofFormula(1, 0) + " ", test::proofJustification(0))).verdict,
             Verdict::Wrong);
    // The formula is right and only the case of the justification differs. It is the second wrong
    // try at the same line, hence the second phrase.
    const Answer upper = proof(test::proofFormula(1, 0), cp("CONCLUSÃO 1"));
    QCOMPARE(p.session.check(upper), simpleOutcome(Verdict::Wrong, {Phrase2},
                                                   LogText(cp("« Etapa  - P1 -> Q0 Justificativa  - CONCLUSÃO 1 »"))));
}

void TestExerciseSession::incompleteAnswersCountNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("message");
    const QString empty = QString::fromUtf8("Você ainda não digitou coisa alguma.");
    QTest::newRow("translation") << int(TypeId::CpTranslation) << QStringList{QString()} << empty;
    // An empty list, unlike the row above with its one empty field: answerOf has to supply the
    // missing text.
    QTest::newRow("symbolization, nothing handed") << int(TypeId::CsSymbolization) << QStringList{} << empty;
    QTest::newRow("proof, no justification") << int(TypeId::CsProof) << QStringList{"P", ""} << empty;
    QTest::newRow("proof, no formula") << int(TypeId::CpProof) << QStringList{"", "J"} << empty;
    // All cells start empty and three are filled, so the table is begun but not complete.
    QStringList cells(TableCells);
    for (int k = 0; k < 3; ++k)
        cells[k] = "V";
    QTest::newRow("table, a cell empty") << int(TypeId::CsTruthTable) << cells
                                         << QString::fromUtf8("A tabela ainda não foi completamente preenchida.");
}

void TestExerciseSession::incompleteAnswersCountNothing()
{
    QFETCH(int, type);
    QFETCH(QStringList, fields);
    QFETCH(QString, message);
    SessionOnDisk s{TypeId(type)};
    s.present(1);
    std::vector<std::string> bytes;
    // The conversion result is dereferenced unchecked, so a new row may only use characters that
    // cp1252 has.
    for (const QString &f : fields)
        bytes.push_back(*utf8ToCp1252(f.toStdString()));
    const CheckOutcome o = s.session.check(answerOf(TypeId(type), bytes));
    // The message is part of the outcome and must be the only one; verdict Incomplete comes with
    // no log entry and no slot.
    QCOMPARE(o, simpleOutcome(Verdict::Incomplete, {*utf8ToCp1252(message.toStdString())}));
    QCOMPARE(s.session.AttemptCount(), 0);
    QCOMPARE(s.session.StepAttemptCount(), 0);
    QVERIFY(s.session.RatingText().empty());
    QVERIFY(s.session.MemoRend().lines().empty());
    // The time is taken even though nothing is counted. A check dropped at the disk gate leaves
    // this text empty, as diskGate shows.
    QCOMPARE(s.session.CheckTimeText(), std::string("0 min 7 s"));
}

// An answer from another kind's screen is not the exercise's: nothing is
// checked, counted or said; the presentation gives each screen its own part
// only.
void TestExerciseSession::answerOfAnotherKind()
{
    SessionOnDisk s(TypeId::CsTranslation);
    const Presentation p = s.present(1);
    QVERIFY(std::holds_alternative<SentencePresentation>(p.kind));
    QVERIFY(!p.part<SentencePresentation>().texts.fra1.empty());
    // Asking for the part of another kind gives an empty one instead of failing, so a screen can
    // read its own part without testing the kind first.
    QVERIFY(p.part<ProofPresentation>().proof.statement.empty());
    QVERIFY(p.part<TablePresentation>().table.formula.empty());
    // Both answers carry the text that would solve the exercise, so they can only be turned down
    // for their kind.
    for (const Answer &other : {proof("outra 1", "J"), table({"outra 1"})}) {
        QCOMPARE(s.session.check(other), simpleOutcome(Verdict::NotCheckable));
        QCOMPARE(s.session.AttemptCount(), 0);
        QVERIFY(s.user.messages.empty());
    }
    // The same text in the right kind still solves it: the refused answers have not closed or
    // spoilt the exercise.
    QCOMPARE(s.session.check(sentence("outra 1")).verdict, Verdict::Solved);
}

// Enter in a proof's formula field: on to the justification, or the
// empty-answer message; nothing is counted either way.
void TestExerciseSession::proofFormulaEntered()
{
    SessionOnDisk s(TypeId::CsProof);
    s.present(1);
    QCOMPARE(s.session.enterFormula("P v Q"), FormulaEntry::OnToJustification);
    QVERIFY(s.user.messages.empty());
    QCOMPARE(s.session.enterFormula(""), FormulaEntry::Empty);
    // The message goes straight to the user port; the return value only tells the screen whether
    // to move on.
    QCOMPARE(s.user.texts(), QStringList{QString::fromUtf8("Você ainda não digitou coisa alguma.")});
    QCOMPARE(s.session.AttemptCount(), 0);
    QCOMPARE(s.session.StepAttemptCount(), 0);
    QVERIFY(s.session.MemoRend().lines().empty());
}

void TestExerciseSession::diskGate()
{
    // One type for each form of answer: a sentence, a table and a proof.
    for (const TypeId id : {TypeId::CsTranslation, TypeId::CsTruthTable, TypeId::CpProof}) {
        // No disk: the answer is dropped and the exercise closes.
        SessionOnDisk s(id);
        s.present(1);
        // Removing the record file stands for a drive without a disk; the bank, already read, is
        // not touched.
        s.files.remove(s.drive.recordPath());
        // The messages of this outcome stay empty although the user is prompted: the prompts come
        // from the disk check and are not handed back for the screen to show.
        CheckOutcome none;
        none.verdict = Verdict::Dropped;
        none.next = Next::CloseExercise;
        none.disk = Run::DiskGate::NoDisk;
        QCOMPARE(s.session.check(rightAnswer(id, 1)), none);
        QCOMPARE(s.session.AttemptCount(), 0);
        QVERIFY(!s.user.messages.empty()); // the disk's own prompts
        QVERIFY(s.session.CheckTimeText().empty());

        // Another student's disk: adopted, greeted by first name alone.
        SessionOnDisk o(id);
        o.present(1);
        // Without this solve the count would be 0 anyway, and the check below could not show that
        // adopting another student resets it.
        o.run.recordSolve(LastSlotLine, ResultEntry(1, "0 min 1 s")); // a solve of another type earlier in the run
        WriteScrambledFile(o.files, o.drive.recordPath(), test::registeredRecord("Rui", "Souza"));
        CheckOutcome adopted = none;
        adopted.disk = Run::DiskGate::Adopted;
        QCOMPARE(o.session.check(rightAnswer(id, 1)), adopted);
        QCOMPARE(o.run.firstName(), std::string("Rui"));
        // The key expected for a student is the surname as registered.
        QCOMPARE(o.run.studentKey(), std::string("Souza"));
        QCOMPARE(o.run.solvedCount(), 0);
        QCOMPARE(o.session.AttemptCount(), 0);
    }
}

void TestExerciseSession::secondSolveKeepsTheFirstEntry()
{
    LineList record = test::registeredRecord("Ana", "Lima");
    record.setLine(25 + 1, "1//3///2 min 5 s");
    // Only a slot holding exactly "0" is free. With the trailing space it counts as taken, so the
    // solve must leave it alone.
    record.setLine(25 + 2, "0 "); // not exactly "0"
    SessionOnDisk s(TypeId::CsSymbolization, 12, record);
    for (const int n : {2, 3}) {
        s.present(n);
        const CheckOutcome o = s.session.check(rightAnswer(TypeId::CsSymbolization, n));
        QCOMPARE(o.verdict, Verdict::Solved);
        QCOMPARE(o.slot, std::optional<std::size_t>(std::size_t(24 + n)));
    }
    // Both solves count for the run even though neither replaces its record line.
    QCOMPARE(s.run.solvedCount(), 2);
    QCOMPARE(s.run.record().line(26), std::string("1//3///2 min 5 s"));
    QCOMPARE(s.run.record().line(27), std::string("0 "));
    QCOMPARE(s.onDisk(), s.run.record()); // saved all the same
}

void TestExerciseSession::failedSaveEndsTheProgram()
{
    SessionOnDisk s(TypeId::CsTranslation);
    // The last exercise on purpose: had the save worked, a second message would announce the end
    // of the module, so a single message in the outcome shows it was held back.
    s.present(12);
    // Set only now, since the constructor has to write the record and the bank first.
    s.files.failWrites = true;
    // The screen's moment after the success message comes before the save's prompts.
    std::vector<std::size_t> shownAt;
    // Notes how many messages had been given when the callback ran, which fixes its place in the
    // sequence. It must not run for the wrong answer.
    const auto solveShown = [&] { shownAt.push_back(s.user.messages.size()); };
    QCOMPARE(s.session.check(sentence("errada"), solveShown).verdict, Verdict::Wrong);
    QVERIFY(shownAt.empty());
    // Empties the list so that the count noted by the callback starts from zero.
    s.user.messages.clear();
    const CheckOutcome o = s.session.check(rightAnswer(TypeId::CsTranslation, 12), solveShown);
    // One call, made when just the success message was out. The total of 3 further down is that
    // message and two prompts from the save.
    QCOMPARE(shownAt, std::vector<std::size_t>{1});
    QCOMPARE(o.verdict, Verdict::Solved);
    QCOMPARE(o.next, Next::EndProgram);
    // The success message, then only the save's prompts: no last-exercise message.
    QCOMPARE(o.messages.size(), std::size_t(1));
    QCOMPARE(s.user.messages.front(), o.messages.front());
    QCOMPARE(s.user.messages.size(), std::size_t(3));
    QCOMPARE(s.user.terminations, 1);
}

void TestExerciseSession::anotherDiskAtTheSave()
{
    // Another student's disk goes in while the success message is open.
    SessionOnDisk s(TypeId::CpSymbolization);
    s.present(4);
    s.run.recordSolve(LastSlotLine, ResultEntry(1, "0 min 1 s")); // a solve of another type earlier in the run
    // Set after present(), so the first message it meets is the success message: the record is
    // swapped after the answer was accepted and before the save looks at the drive.
    s.user.onMessage = [&](const std::string &) {
        WriteScrambledFile(s.files, s.drive.recordPath(), test::registeredRecord("Rui", "Souza"));
        s.user.onMessage = nullptr;
    };
    const CheckOutcome o = s.session.check(rightAnswer(TypeId::CpSymbolization, 4));
    QCOMPARE(o.verdict, Verdict::Solved);
    // The verdict stays Solved, but the exercise closes instead of leading to number 5, because
    // the run now belongs to the other student.
    QCOMPARE(o.next, Next::CloseExercise);
    QCOMPARE(o.disk, Run::DiskGate::Adopted);
    QCOMPARE(s.run.firstName(), std::string("Rui"));
    QCOMPARE(s.run.studentKey(), std::string("Souza"));
    // Neither the earlier solve nor this one is carried over to the adopted student.
    QCOMPARE(s.run.solvedCount(), 0);
    QCOMPARE(s.onDisk(), test::registeredRecord("Rui", "Souza")); // nothing written over it
}

void TestExerciseSession::presentation()
{
    // A solved exercise is named so; the clock and the count start again,
    // the proof from its first step with its instruction.
    LineList record = test::registeredRecord("Ana", "Lima");
    record.setLine(84 + 11, "1//2///0 min 9 s");
    SessionOnDisk s(TypeId::CpProof, 12, record);
    s.present(1);
    // A wrong check, made so that there are counts, a memo entry and a running clock for the next
    // presentation to clear.
    s.session.check(proof("P", "Q"));
    // Calls the session directly: the helper of the same name would add 7 ticks, and the clock
    // could not be seen at 0.
    const Presentation p = s.session.present(11);
    QCOMPARE(p.nameLine, cp("Ana, este exercício já foi resolvido."));
    QCOMPARE(p.part<ProofPresentation>().instruction, cp("Usando o método de prova indireta, demonstre que:"));
    QCOMPARE(p.part<ProofPresentation>().proof.statement, std::string("Prove R11"));
    QCOMPARE(p.part<ProofPresentation>().proof.given.size(), std::size_t(2));
    // Twelve bank lines per exercise, so the eleventh starts after 10 * 12 = 120.
    QCOMPARE(s.session.baseLine(), std::size_t(10 * 12));
    QCOMPARE(s.session.AttemptCount(), 0);
    QCOMPARE(s.session.StepAttemptCount(), 1); // only a right line sets it back
    QCOMPARE(s.session.clock().seconds, 0);
    QVERIFY(s.session.MemoRend().lines().empty());
    QCOMPARE(s.session.present(10).part<ProofPresentation>().instruction, std::string("Com base nas premissas abaixo, prove que:"));

    // A table whose column count is not a number cannot be presented nor checked.
    SessionOnDisk t(TypeId::CsTruthTable);
    WriteScrambledFile(t.files, "CSTBEX.txt", test::tableBank(12, 4, "Tabela 4//quatro"));
    // Opened again because the constructor has already read the good bank; replacing the file
    // alone would change nothing in the session.
    t.session.open(TypeId::CsTruthTable);
    const Presentation bad = t.session.present(4);
    QVERIFY(std::holds_alternative<TablePresentation>(bad.kind));
    QVERIFY(!bad.part<TablePresentation>().presentable);
    QCOMPARE(bad.messages.size(), std::size_t(1));
    QCOMPARE(bad.nameLine, std::string("Ana,"));
    // Even the right values are refused, and no attempt is counted, when the table could not be
    // shown.
    QCOMPARE(t.session.check(tableAnswer(4)), simpleOutcome(Verdict::NotCheckable));
    QCOMPARE(t.session.AttemptCount(), 0);
}

void TestExerciseSession::bankThatCannotBeRead()
{
    SessionOnDisk s(TypeId::CsTranslation, 10);
    // Only the bank of the first type was written, so this file is absent and the open must fail.
    const ExerciseSession::Opening opening = s.session.open(TypeId::CpTranslation);
    QCOMPARE(opening.error, std::optional<std::string>("Cannot open file CPTEEX.txt"));
    // The exercises of the bank opened before must not linger under the new type, which is
    // recorded as open in spite of the error.
    QVERIFY(s.session.ExMemo().empty());
    QCOMPARE(s.session.openType(), std::optional<TypeId>(TypeId::CpTranslation));
    // Nothing in the bank matches.
    s.session.present(1);
    QCOMPARE(s.session.check(sentence("resposta 1")).verdict, Verdict::Wrong);
    // The session recovers from the failed open, and the maximum is again the number of records in
    // the file.
    QCOMPARE(s.session.open(TypeId::CsTranslation).maximum, 10);
}

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestExerciseSession)
#include "test_exercisesession.moc"
