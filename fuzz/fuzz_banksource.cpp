// Any text given to the bank compiler as a bank source: it is split into its
// parts and compiled, with every fault reported as a diagnostic; a source
// that compiles is dumped back to a source that compiles to the same bank.

#include <cstdint>

#include "fuzz/fuzzsupport.h"
#include "tools/bankc/bank.h"
#include "tools/bankc/source.h"

using namespace dozura;
using namespace dozura::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::vector<bankc::Diagnostic> errors;
    const bankc::BankSource source = bankc::readSource(text, errors);
    for (const bankc::Diagnostic &d : errors)
        require(d.line >= 0 && d.line <= source.lastLine + 1, "a diagnostic names a line of the source");

    const bankc::Compiled compiled = bankc::compileBank(text);
    if (!compiled.ok())
        return 0;
    const ExerciseType *type = bankc::bankType(compiled.bank);
    require(type != nullptr, "a compiled bank names a bank of the type table");
    const bankc::Dumped dumped = bankc::dumpBank(*type, compiled.lines);
    require(dumped.ok(), "a compiled bank can be dumped");
    const bankc::Compiled again = bankc::compileBank(dumped.source);
    require(again.ok() && again.lines == compiled.lines, "a dumped bank compiles to the same lines");
    return 0;
}
