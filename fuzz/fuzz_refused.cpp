// Any "respostas.txt" that a disk may hold, judged against any bank, as
// dozura-admin refused reads them: every line of the program's layout comes
// back as the same line, the counts add up, and every judgement is one of
// its kinds, whatever the bank holds.

#include <cstdint>

#include "storage/refusedanswers.h"
#include "fuzz/fuzzsupport.h"
#include "storage/scramble.h"
#include "tools/admin/refusedjudge.h"

using namespace dozura;
using namespace dozura::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Bytes in(data, size);
    const LineList file = decodeLines(in.piece());
    const LineList bank = splitLines(in.rest());

    std::vector<RefusedAnswer> answers;
    for (const std::string &line : file.lines()) {
        const std::optional<RefusedAnswer> a = parseRefusedAnswerLine(line);
        if (!a || !admin::refusedTypeOf(*a))
            continue;
        if (line.size() <= 255)
            require(refusedAnswerLine(*a) == line, "a line of the layout is written back the same");
        answers.push_back(*a);
    }
    const LineList written = withRefusedAnswers(file, answers);
    require(encodeLines(written).size() <= RefusedAnswersKept, "a file written again keeps its newest lines within the kept size");
    require(refusedAnswerFileLines(storedRefusedAnswerLines(answers)).count() == answers.size(),
            "every added line is read back");

    admin::RefusedCount count;
    count.add("one", answers);
    count.add("two", answers);
    int times = 0;
    for (const admin::RefusedTally &t : count.tallies()) {
        times += t.times;
        require(t.students.size() == 2, "both disks typed each answer");
        const admin::Judged j =
            admin::judgeRefused(exerciseType(t.type), bank, t.exercise, t.step, t.answer, t.justification);
        require(*admin::judgementCode(j.judgement) != '\0', "a judgement of its kinds");
    }
    require(times == 2 * static_cast<int>(answers.size()), "every answer is counted");
    return 0;
}
