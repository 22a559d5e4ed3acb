#include "rules/reports/reportpage.h"

#include "storage/cp1252.h"

namespace dozura {

using namespace literals;

namespace {

constexpr double LeftColumnX = 2.1;
constexpr double RightColumnX = 88.9;
// The columns the texts that vary stay within: the student line up to the
// summary frame (at 85.5), the exercise lines of the left column up to the
// column rule's strip (at 84.7), those of the right column up to the right
// edge of the summary frame (at 193.7), each a little short of it.
constexpr double ColumnGap = 0.8;
constexpr double StudentColumn = 85.5 - ColumnGap - LeftColumnX;
constexpr double LeftExerciseColumn = 84.7 - ColumnGap - LeftColumnX;
constexpr double RightExerciseColumn = 193.7 - ColumnGap - RightColumnX;
// Two lines of 10 pt fit between the student line and the module title.
constexpr int StudentLines = 2;
constexpr double RowPitch = 6.35;
constexpr int RowsPerColumn = 6;

// The names of a section's parts on the page.
struct SectionNames {
    const char *heading;
    const char *columnRule;
    const char *labelPrefix; // + exercise number
    const char *ruleBelow;   // the rule under the section, where there is one
};

SectionNames sectionNames(Kind kind)
{
    switch (kind) {
    case Kind::Translation:
        return {"QRLabel5", "QRShape4", "QrLTra", "linha1"};
    case Kind::Symbolization:
        return {"QRLabel17", "QRShape5", "QRLSim", "QRShape1"};
    case Kind::TruthTable:
        return {"QRLabel30", "QRShape6", "QRLTab", "QRShape2"};
    case Kind::Proof:
        break;
    }
    return {"QRLabel43", "QRShape7", "QRLDem", nullptr};
}

// Where a section stands in a report: its heading, its first row of
// exercises and the rule under it (0: none).
struct SectionPlace {
    double headingY, firstRowY, ruleBelowY;
};

SectionPlace sectionPlace(Module module, Kind kind)
{
    switch (kind) {
    case Kind::Translation:
        return {46.6, 55.0, 93.1};
    case Kind::Symbolization:
        return {97.4, 105.8, 143.9};
    case Kind::TruthTable:
        return {148.2, 156.6, 194.7};
    case Kind::Proof:
        break;
    }
    // The predicate report has no truth-table section, so its proofs stand
    // higher.
    return module == Module::Sentential ? SectionPlace{199.0, 207.4, 0} : SectionPlace{150.3, 158.8, 0};
}

PageColour moduleColour(Module module)
{
    return module == Module::Sentential ? PageRed : PageBlue;
}

} // namespace

const PageLabel *ReportPageLayout::label(const std::string &name) const
{
    for (const PageLabel &l : labels)
        if (l.name == name)
            return &l;
    return nullptr;
}

const PageShape *ReportPageLayout::shape(const std::string &name) const
{
    for (const PageShape &s : shapes)
        if (s.name == name)
            return &s;
    return nullptr;
}

ReportPageLayout LayOutReportPage(const ReportContents &report, const ReportHeaderTexts &header)
{
    using Form = PageShape::Form;
    const bool sentential = report.module == Module::Sentential;
    const PageFont body{10};
    const PageFont sectionFont{12, true, true};

    ReportPageLayout page;
    page.shapes = {
        {"QRShape3", Form::Rectangle, -0.3, -0.3, 195.3, 18.5},
        {"QRShape8", Form::Rectangle, 85.5, 22.2, 108.2, 28.8},
        {"QRShape11", Form::HorizontalRule, 85.5, 35.7, 67.2, 2.9},
    };
    page.logo = {"QRImage1", 152.4, 2.1, 40.5, 8.7};
    PageLabel student{"QRLabel1", LeftColumnX, 29.6, report.studentLine, body};
    student.columnWidth = StudentColumn;
    student.maxLines = StudentLines;
    page.labels = {
        {"QRLabel56", 2.1, 2.1, header.institution, {20}},
        {"QRLabel57", 2.1, 12.7, header.teacher, body},
        {"QRLabel3", 2.1, 21.2, "Relatório de Desempenho"_cp, {16, true, true}},
        student,
        {"QRLabel2", 2.1, 38.1, report.moduleTitle, sectionFont, moduleColour(report.module)},
        {"QRLabel6", 88.9, 24.3, "Cálculo Sentencial:"_cp, body, PageRed},
        {"QrLResCS", 88.9, 30.7, report.sententialLine, body},
        {"QRLabel9", 88.9, 39.2, "Cáculo de Predicados:"_cp, body, PageBlue},
        {"QRLResCP", 88.9, 45.5, report.predicateLine, body},
        sentential ? PageLabel{"QrLNota", 154.8, 25.4, "Nota total:", {14, true, true}, PageBlack, 36.5, 6.3}
                   : PageLabel{"QrLNota", 154.5, 25.4, "Nota total:", {14, true, true}, PageBlack, 38.4, 6.3},
        sentential ? PageLabel{"QRLValor", 154.5, 34.9, report.totalScore, {28, true}, PageBlack, 37.0, 11.9}
                   : PageLabel{"QRLValor", 154.5, 37.0, report.totalScore, {28, true}, PageBlack, 38.4, 11.9},
    };

    for (const ReportSection &section : report.sections) {
        const SectionNames names = sectionNames(section.kind);
        const SectionPlace place = sectionPlace(report.module, section.kind);
        page.labels.push_back({names.heading, LeftColumnX, place.headingY, section.heading, sectionFont,
                               moduleColour(report.module)});
        page.shapes.push_back({names.columnRule, Form::VerticalRule, 84.7, place.firstRowY, 2.4, 36.0});
        if (names.ruleBelow && place.ruleBelowY > 0)
            page.shapes.push_back({names.ruleBelow, Form::HorizontalRule, LeftColumnX, place.ruleBelowY, 190.8, 2.4});
        for (int k = 1; k <= ExercisesPerType; ++k) {
            const int row = (k - 1) % RowsPerColumn; // 0 to 5
            const double x = k <= RowsPerColumn ? LeftColumnX : RightColumnX;
            PageLabel line{names.labelPrefix + std::to_string(k), x, place.firstRowY + row * RowPitch,
                           section.lines[static_cast<std::size_t>(k - 1)], body};
            line.columnWidth = k <= RowsPerColumn ? LeftExerciseColumn : RightExerciseColumn;
            page.labels.push_back(line);
        }
    }
    return page;
}

} // namespace dozura
