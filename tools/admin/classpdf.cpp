// The class list as printable PDF pages, drawn with QPdfWriter.

#include "tools/admin/classlist.h"
#include "tools/admin/painting.h"

#include "shell/look.h"
#include "storage/cp1252.h"
#include "tools/admin/outputfile.h"
#include "tools/admin/translation.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include <algorithm>
#include <functional>
#include <memory>

namespace dozura::admin {

namespace {

// A text of the tool's language for the page.
QString q(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// US Letter with margins of 10 mm, as the performance reports.
constexpr double PageWidth = 215.9 - 20.0;
// The printable area, 195.9 by 259.4 mm, must match the page size and the 10 mm margins that
// writeClassPdf() sets: the columns below are laid out to fill this width.
constexpr double PageHeight = 279.4 - 20.0;
// Strip at the bottom of each page kept clear of rows: fits() lets content reach 253.4 mm, and the
// page number is drawn from 255.4 mm.
constexpr double FooterHeight = 6.0;
// Space in mm on each side of a cell's text. A cell's text is measured at the column width less
// twice this, the same width it is drawn at, so both wrap alike.
constexpr double CellPadding = 1.0;

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

// For Windows-1252 text, such as the names in a record and the captions of modules and exercise
// types. Text that is UTF-8 already, such as paths and remarks, must not pass through here or its
// accented letters would be converted twice.
QString qt(const std::string &cp1252)
{
    return QString::fromStdString(cp1252ToUtf8(cp1252));
}

// Takes a list of families, so that Qt can fall back to the next one where the first is not
// installed.
QFont font(double points, bool bold = false)
{
    QFont f;
    f.setFamilies(look::arialFamilies());
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QColor colourOf(Module module)
{
    return module == Module::Sentential ? Red : Blue;
}

// The widths of a table's columns should add up to PageWidth at most, as drawTable() places them
// side by side without checking the sum.
struct Column {
    QString title;
    double width; // mm
    Qt::Alignment alignment;
};

// A row that is not a heading needs at least one cell for each column, empty ones included,
// because drawTable() reads the cells by column index.
struct Row {
    std::vector<QString> cells; // one per column, or one spanning all for a heading
    bool heading = false;
    QColor colour = Qt::black;
};

// Pages of one document, drawn in millimetres from the top-left corner of
// the printable area, a new page whenever the next row does not fit.
class Pages {
public:
    // Keeps references, so the writer and the painter must outlive this object, and the painter
    // must already be active on the writer.
    Pages(QPdfWriter &writer, QPainter &painter) : writer_(writer), painter_(painter) {}

    // The top of the free space on the current page. Drawing does not move it: callers draw at y()
    // and then advance() by the height they used.
    double y() const { return y_; }
    void advance(double mm) { y_ += mm; }

    // Draws wrapped text in a box exactly as high as the text needs. height() selects the same
    // font for its measurement, so the painter still has the right font when the text is drawn.
    void text(double x, double top, double width, const QString &s, const QFont &f, Qt::Alignment alignment,
              const QColor &colour = Qt::black)
    {
        painter_.setFont(f);
        painter_.setPen(colour);
        painter_.drawText(rect(x, top, width, height(s, f, width)), s, option(alignment));
    }

    // Height in mm of wrapped text in a box of the width.
    double height(const QString &s, const QFont &f, double width)
    {
        // The font is set first because boundingRect() measures with the painter's current font.
        // The box of 1000 mm is higher than a page, so that it does not limit the text, and the
        // alignment does not matter to the height.
        painter_.setFont(f);
        const QRectF box = painter_.boundingRect(rect(0, 0, width, 1000), s, option(Qt::AlignLeft));
        return box.height() / unit();
    }

    void rule(double top, double thickness = 0.2)
    {
        // A filled rectangle rather than a line, so the thickness is in millimetres and does not
        // depend on the pen.
        painter_.fillRect(rect(0, top, PageWidth, thickness), Qt::black);
    }

    // Asks about the current page alone and changes nothing; the caller starts the new page.
    bool fits(double mm) const { return y_ + mm <= PageHeight - FooterHeight; }

    // Drawn at a fixed place and without moving y(), so it can be called at any fill of the page,
    // but once for each page.
    void footer()
    {
        text(0, PageHeight - FooterHeight + 2, PageWidth, q(say("dozura-admin class, page %1", {bankc::numeral(page_)})),
             font(7), Qt::AlignRight);
    }

    void newPage()
    {
        // The footer must come before writer_.newPage(), since the painter cannot return to a page
        // it has left. It also needs the old page number, so page_ goes up last. The final page
        // gets its footer from drawClassList().
        footer();
        writer_.newPage();
        y_ = 0;
        ++page_;
    }

private:
    // Device units per millimetre: the resolution is in dots per inch and an inch has 25.4 mm. At
    // 1200 dots per inch, a millimetre is about 47.2 units.
    double unit() const { return writer_.resolution() / 25.4; }
    QRectF rect(double x, double top, double width, double h) const
    {
        return QRectF(x * unit(), top * unit(), width * unit(), h * unit());
    }
    static QTextOption option(Qt::Alignment alignment)
    {
        QTextOption o(alignment);
        // Breaks inside a word when there is no other way, so that a long path without spaces
        // stays within its column.
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return o;
    }

    QPdfWriter &writer_;
    QPainter &painter_;
    double y_ = 0;
    int page_ = 1;
};

// A table with its column captions, repeated on every page it runs onto.
// `groups` draws an extra caption line above the columns when given.
void drawTable(Pages &pages, const std::vector<Column> &columns, const std::vector<Row> &rows,
               const std::function<double(Pages &, double)> &groups = {}, double cellPoints = 9)
{
    const QFont captionFont = font(cellPoints - 1, true);
    const QFont cellFont = font(cellPoints);
    // Draws the captions at the current position and leaves y() just below their rule. It is
    // called again after each page break, so it must not rely on where the table began.
    const auto captions = [&] {
        double top = pages.y();
        // The group line reports its own height, and the column captions start below it.
        if (groups)
            top += groups(pages, top);
        double h = 0;
        double x = 0;
        for (const Column &c : columns) {
            // The tallest wrapped caption sets the height of the whole line, so this pass must
            // finish before the rule can be placed.
            h = std::max(h, pages.height(c.title, captionFont, c.width - 2 * CellPadding));
        }
        for (const Column &c : columns) {
            pages.text(x + CellPadding, top + CellPadding, c.width - 2 * CellPadding, c.title, captionFont,
                       c.alignment);
            x += c.width;
        }
        top += h + 2 * CellPadding;
        pages.rule(top, 0.3);
        // Advances from the old y() to the lower edge of the 0.3 mm rule, so the group line, the
        // captions and the padding are all counted.
        pages.advance(top - pages.y() + 0.3);
    };
    captions();
    for (const Row &row : rows) {
        double h = 0;
        if (row.heading) {
            h = pages.height(row.cells.at(0), font(9, true), PageWidth);
        } else {
            // The cell that wraps onto the most lines sets the height of the row.
            for (std::size_t i = 0; i < columns.size(); ++i)
                h = std::max(h, pages.height(row.cells.at(i), cellFont, columns[i].width - 2 * CellPadding));
        }
        h += 2 * CellPadding;
        // A row is moved whole to the next page, never split. Its height stays valid there,
        // because the column widths are the same on every page.
        if (!pages.fits(h)) {
            pages.newPage();
            captions();
        }
        // Read after the possible page break, which changes y().
        const double top = pages.y();
        if (row.heading) {
            pages.text(CellPadding, top + CellPadding + (row.heading ? 0.8 : 0), PageWidth, row.cells.at(0),
                       font(9, true), Qt::AlignLeft, row.colour);
            h += 0.8;
        } else {
            double x = 0;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                pages.text(x + CellPadding, top + CellPadding, columns[i].width - 2 * CellPadding, row.cells[i],
                           cellFont, columns[i].alignment, row.colour);
                x += columns[i].width;
            }
        }
        pages.advance(h);
        pages.rule(pages.y(), 0.1);
    }
}

void drawStudents(Pages &pages, const ClassList &list)
{
    // The widths before the remark add up to 58 + 16 + 17 + 16 + 17 + 20 = 144 mm, and the remark
    // takes the other 51.9 mm. The two pairs of Solved and Points are told apart by the module
    // captions above them, whose positions depend on these widths.
    const std::vector<Column> columns = {
        {q(tr("Student")), 58, Qt::AlignLeft},
        {q(tr("Solved")), 16, Qt::AlignRight},
        {q(tr("Points")), 17, Qt::AlignRight},
        {q(tr("Solved")), 16, Qt::AlignRight},
        {q(tr("Points")), 17, Qt::AlignRight},
        {q(tr("Total score")), 20, Qt::AlignRight},
        {q(tr("Remark")), PageWidth - 144, Qt::AlignLeft},
    };
    std::vector<Row> rows;
    for (const ClassRow &r : list.rows) {
        // A row without a record has no name or scores to show: its path stands in the student
        // column, five cells stay empty and the remark tells the reason.
        if (!r.isStudent()) {
            rows.push_back({{QString::fromStdString(r.read.path), {}, {}, {}, {}, {}, QString::fromStdString(r.remark)},
                            false, Qt::black});
            continue;
        }
        // Gives "surname, first name", or just the one that is there, without a comma.
        QString name = qt(r.summary.surname);
        if (!r.summary.firstName.empty())
            name += (name.isEmpty() ? QString() : QStringLiteral(", ")) + qt(r.summary.firstName);
        const ScoreLine &s = r.scores;
        rows.push_back({{name, QString::number(s.sentential), QString::fromStdString(s.sententialPoints),
                         QString::number(s.predicate), QString::fromStdString(s.predicatePoints),
                         QString::fromStdString(s.totalScore), QString::fromStdString(r.remark)},
                        false, Qt::black});
    }
    const auto moduleCaptions = [](Pages &p, double top) {
        const QFont f = font(8, true);
        // Each caption is centred over a pair of columns, 16 + 17 = 33 mm wide: the first pair
        // starts at 58 mm, after the student column, and the second at 58 + 33 = 91 mm. A change
        // to those column widths must be made here too.
        p.text(58 + CellPadding, top, 33 - 2 * CellPadding, qt(moduleCaption(Module::Sentential)), f, Qt::AlignCenter,
               Red);
        p.text(91 + CellPadding, top, 33 - 2 * CellPadding, qt(moduleCaption(Module::Predicate)), f, Qt::AlignCenter,
               Blue);
        return p.height(qt(moduleCaption(Module::Predicate)), f, 33 - 2 * CellPadding);
    };
    drawTable(pages, columns, rows, moduleCaptions);
}

// One grid per module: a row for each exercise number, and for each type of
// the module how many solved it and the medians of their attempts and times.
void drawExercises(Pages &pages, const ClassList &list)
{
    // The medians take a single character, so only the first of the separator is used, and a point
    // when it is empty.
    const char decimal = list.decimalSeparator.empty() ? '.' : list.decimalSeparator[0];
    pages.text(0, pages.y(), PageWidth, q(tr("Exercises")), font(14, true), Qt::AlignLeft);
    pages.advance(8);
    const QString note = q(say("Solved: how many of the %1 students solved the exercise. Attempts and time: the "
                               "medians of those solves.",
                               {bankc::numeral(list.students)}));
    pages.text(0, pages.y(), PageWidth, note, font(9), Qt::AlignLeft);
    pages.advance(pages.height(note, font(9), PageWidth) + 4);

    constexpr double NumberWidth = 14;
    // Four types fill 14 + 4 * 45.4 = 195.6 mm of the 195.9 mm available. A module with fewer
    // types uses the same widths and leaves the right side empty.
    constexpr double TypeWidth = 45.4;
    for (const Module module : {Module::Sentential, Module::Predicate}) {
        std::vector<const ExerciseType *> types;
        for (const ExerciseType &t : exerciseTypes()) {
            if (t.module == module)
                types.push_back(&t);
        }
        std::vector<Column> columns = {{q(tr("Exercise")), NumberWidth, Qt::AlignLeft}};
        for (std::size_t i = 0; i < types.size(); ++i) {
            columns.push_back({q(tr("Solved")), 12, Qt::AlignRight});
            columns.push_back({q(tr("Attempts")), 15, Qt::AlignRight});
            // What the other two columns leave of the type's width: 45.4 - 27 = 18.4 mm.
            columns.push_back({q(tr("Time")), TypeWidth - 27, Qt::AlignRight});
        }
        std::vector<Row> rows;
        for (int k = 1; k <= ExercisesPerType; ++k) {
            Row row;
            row.cells.push_back(QString::number(k));
            for (const ExerciseType *t : types) {
                // Types are compared by address, so the views must point to the same objects that
                // exerciseTypes() returns. The list must hold a view for each type and exercise
                // number.
                const auto v = std::find_if(list.exercises.begin(), list.exercises.end(),
                                            [&](const ExerciseClassView &e) { return e.type == t && e.exercise == k; });
                row.cells.push_back(QString::number(v->solvedBy));
                // A dash stands for a missing median, so that it cannot be taken for a value of
                // zero.
                row.cells.push_back(v->attempts ? QString::fromStdString(v->attempts->text(decimal)) : QStringLiteral("-"));
                row.cells.push_back(v->seconds ? QString::fromStdString(formatSeconds(v->seconds->rounded()))
                                               : QStringLiteral("-"));
            }
            rows.push_back(std::move(row));
        }
        const auto typeCaptions = [&](Pages &p, double top) {
            const QFont f = font(8, true);
            double h = 0;
            for (std::size_t i = 0; i < types.size(); ++i) {
                const QString caption = qt(types[i]->chooserCaption);
                // Type i starts after the number column and i blocks of three columns: the third
                // type, i = 2, at 14 + 2 * 45.4 = 104.8 mm.
                p.text(NumberWidth + static_cast<double>(i) * TypeWidth + CellPadding, top, TypeWidth - 2 * CellPadding, caption, f,
                       Qt::AlignHCenter, colourOf(module));
                h = std::max(h, p.height(caption, f, TypeWidth - 2 * CellPadding));
            }
            return h + 0.5;
        };
        const QString title = qt(moduleCaption(module));
        // Keeps the title together with its captions and the first rows: with less than 80 mm
        // left, that is with y() beyond 173.4 mm, the grid starts on a new page.
        if (!pages.fits(80))
            pages.newPage();
        pages.text(0, pages.y(), PageWidth, title, font(12, true), Qt::AlignLeft, colourOf(module));
        pages.advance(pages.height(title, font(12, true), PageWidth) + 1);
        drawTable(pages, columns, rows, typeCaptions, 8);
        pages.advance(8);
    }
}

// How many answers each exercise refused: a row for each exercise number,
// a column for each type that keeps refused answers.
void drawRefused(Pages &pages, const ClassList &list)
{
    std::vector<const ExerciseType *> types;
    for (const ExerciseType &t : exerciseTypes())
        if (t.kind != Kind::TruthTable)
            types.push_back(&t);
    constexpr double NumberWidth = 14;
    // The types share the width left by the number column, 181.9 mm, so the table fills the page
    // whatever their number.
    const double typeWidth = (PageWidth - NumberWidth) / static_cast<double>(types.size());
    const QString title = QStringLiteral("Refused answers");
    if (!pages.fits(80))
        pages.newPage();
    pages.text(0, pages.y(), PageWidth, title, font(12, true), Qt::AlignLeft);
    pages.advance(pages.height(title, font(12, true), PageWidth) + 1);
    const QString note = QStringLiteral("How many answers each exercise refused, as respostas.txt beside each record "
                                        "keeps them (truth tables keep none); dozura-admin refused lists them.");
    pages.text(0, pages.y(), PageWidth, note, font(9), Qt::AlignLeft);
    pages.advance(pages.height(note, font(9), PageWidth) + 2);
    std::vector<Column> columns = {{QStringLiteral("Exercise"), NumberWidth, Qt::AlignLeft}};
    for (const ExerciseType *t : types)
        columns.push_back({qt(t->chooserCaption), typeWidth, Qt::AlignRight});
    std::vector<Row> rows;
    for (int k = 1; k <= ExercisesPerType; ++k) {
        Row row;
        row.cells.push_back(QString::number(k));
        for (const ExerciseType *t : types) {
            // Exercises that refused nothing need no entry in the map: a missing one is shown as
            // 0.
            const auto found = list.refusedAnswers.find({t->id, k});
            row.cells.push_back(QString::number(found == list.refusedAnswers.end() ? 0 : found->second));
        }
        rows.push_back(std::move(row));
    }
    const auto moduleCaptions = [&](Pages &p, double top) {
        const QFont f = font(8, true);
        double x = NumberWidth;
        double h = 0;
        for (const Module module : {Module::Sentential, Module::Predicate}) {
            // A module's caption spans as many columns as it has types here. This needs
            // exerciseTypes() to list the types of Sentential before those of Predicate, since the
            // columns keep that order.
            const double width = typeWidth * static_cast<double>(std::count_if(
                                     types.begin(), types.end(), [&](const ExerciseType *t) { return t->module == module; }));
            const QString caption = qt(moduleCaption(module));
            p.text(x + CellPadding, top, width - 2 * CellPadding, caption, f, Qt::AlignHCenter, colourOf(module));
            h = std::max(h, p.height(caption, f, width - 2 * CellPadding));
            x += width;
        }
        return h + 0.5;
    };
    drawTable(pages, columns, rows, moduleCaptions, 8);
}

void drawClassList(Pages &pages, const ClassList &list)
{
    pages.text(0, 0, PageWidth, q(tr("Class results")), font(16, true), Qt::AlignLeft);
    pages.advance(9);
    // The line is put together from parts, and counts of zero are left out, as in "12 students; 1
    // blank disk. Points: 1.19 per solved exercise; ...".
    QString line = q(text(bankc::counted(list.students, "%1 student", "%1 students")));
    if (list.blankDisks > 0)
        line += q(say("; %1", {bankc::counted(list.blankDisks, "%1 blank disk", "%1 blank disks")}));
    if (list.unreadable > 0)
        line += q(text(bankc::counted(list.unreadable, "; %1 record could not be read", "; %1 records could not be read")));
    line += q(say(". Points: %1 per solved exercise; the total score is out of 100.",
                  {bankc::words("1" + list.decimalSeparator + "19")}));
    pages.text(0, pages.y(), PageWidth, line, font(10), Qt::AlignLeft);
    pages.advance(pages.height(line, font(10), PageWidth) + 4);
    drawStudents(pages, list);
    if (list.withExercises) {
        // The exercises start on a fresh page, while the refused answers follow them on the same
        // page if there is room.
        pages.newPage();
        drawExercises(pages, list);
        drawRefused(pages, list);
    }
    // newPage() writes the footer of the page it leaves, so the last page needs this call.
    pages.footer();
}

} // namespace

bool writeClassPdf(const ClassList &list, const std::string &path, std::string &error)
{
    // Declared first, so that it is destroyed after the writer and the painter, and covers all
    // measuring and drawing.
    const PaintingSession painting;

    // The document is built in memory first, so a failure while drawing leaves `path` untouched.
    QByteArray bytes;
    bool painted = false;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(q(tr("Class results")));
        writer.setCreator(QStringLiteral("dozura-admin"));
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageOrientation(QPageLayout::Portrait);
        // The page setup comes before the painter begins, so that it holds for the first page too.
        // The margins are those subtracted in PageWidth and PageHeight.
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        QPainter painter;
        if (painter.begin(&writer)) {
            Pages pages(writer, painter);
            drawClassList(pages, list);
            // Ending the painter completes the document, so `painted` is true only if both begin()
            // and end() succeeded. The bytes are read after this block, when the writer and the
            // buffer are gone.
            painted = painter.end();
        }
    }
    if (!painted) {
        error = tr("the PDF could not be drawn");
        return false;
    }
    return writeOutput(path, bytes.toStdString(), error);
}

} // namespace dozura::admin
