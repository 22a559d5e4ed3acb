// The class list as printable PDF pages, drawn with QPdfWriter.

#include "tools/admin/classlist.h"
#include "tools/admin/painting.h"

#include "shell/look.h"
#include "storage/cp1252.h"
#include "tools/admin/outputfile.h"
#include "tools/admin/translation.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include <algorithm>
#include <clocale>
#include <cstdint>
#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#endif
#include <locale.h>
#include <functional>
#include <memory>

namespace dozura::admin {

namespace {

// A text of the tool's language for the page.
QString q(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// Margins of 10 mm on the paper of the locale.
constexpr double Margin = 10.0;
// Strip at the foot of each page that fits() keeps clear of rows. The footer text starts 2 mm into
// it.
constexpr double FooterHeight = 6.0;
constexpr double CellPadding = 1.0;

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

// For texts held in Windows-1252, such as names and module captions. q() takes text that is
// already UTF-8, so swapping the two would garble accented letters.
QString qt(const std::string &cp1252)
{
    return QString::fromStdString(cp1252ToUtf8(cp1252));
}

// Sizes are in points, not pixels, so text keeps its printed size whatever the writer's
// resolution.
QFont font(double points, bool bold = false)
{
    QFont f;
    f.setFamilies(look::arialFamilies());
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Any module other than Sentential comes out blue.
QColor colourOf(Module module)
{
    return module == Module::Sentential ? Red : Blue;
}

struct Column {
    QString title;
    double width; // mm
    Qt::Alignment alignment;
};

// The cells must match the columns by position. drawTable reads them with at(), which throws when
// a row has fewer cells than there are columns.
struct Row {
    std::vector<QString> cells; // one per column, or one spanning all for a heading
    bool heading = false;
    QColor colour = Qt::black;
};

// Pages of one document, drawn in millimetres from the top-left corner of
// the printable area, a new page whenever the next row does not fit.
class Pages {
public:
    // Keeps references to the writer and the painter, so both must outlive this object, and the
    // painter must already be active on the writer.
    Pages(QPdfWriter &writer, QPainter &painter, QSizeF printable)
        : writer_(writer), painter_(painter), width_(printable.width()), height_(printable.height())
    {
    }

    // The printable area, in mm.
    double width() const { return width_; }
    // The cursor: mm already used on the current page. Only advance() and newPage() move it;
    // text() and rule() draw where they are told and leave it alone.
    double y() const { return y_; }
    void advance(double mm) { y_ += mm; }

    // A text wrapped in a box of the width: a cell's text breaks anywhere
    // when a word is too long for it, a caption (`wholeWords`) between
    // words only.
    void text(double x, double top, double width, const QString &s, const QFont &f, Qt::Alignment alignment,
              const QColor &colour = Qt::black, bool wholeWords = false)
    {
        painter_.setFont(f);
        painter_.setPen(colour);
        // The box takes its height from the same font, width and wrap mode as the drawing, so it
        // grows with the wrapped lines.
        painter_.drawText(rect(x, top, width, height(s, f, width, wholeWords)), s, option(alignment, wholeWords));
    }

    // Height in mm of wrapped text in a box of the width.
    double height(const QString &s, const QFont &f, double width, bool wholeWords = false)
    {
        painter_.setFont(f);
        // The 1000 mm box only gives the text room to wrap downwards; the result is the height
        // really used. Alignment moves lines sideways but does not change their number, so
        // AlignLeft serves for every caller.
        const QRectF box = painter_.boundingRect(rect(0, 0, width, 1000), s, option(Qt::AlignLeft, wholeWords));
        return box.height() / unit();
    }

    // Width in mm of the widest word of the text.
    double widestWord(const QString &s, const QFont &f)
    {
        // The metrics are taken for the writer, so widths come in its dots and unit() turns them
        // into mm. Metrics without the device would follow the screen's resolution and give wrong
        // widths here.
        const QFontMetricsF metrics(f, &writer_);
        double widest = 0;
        for (const QString &word : s.split(u' ', Qt::SkipEmptyParts))
            widest = std::max(widest, metrics.horizontalAdvance(word));
        return widest / unit();
    }

    void rule(double top, double thickness = 0.2)
    {
        painter_.fillRect(rect(0, top, width_, thickness), Qt::black);
    }

    // Tells whether a block of this height ends above the footer strip. On A4 the printable height
    // is 277 mm, so the limit is 271: a 6 mm row fits at y = 265 but not at 266.
    bool fits(double mm) const { return y_ + mm <= height_ - FooterHeight; }

    // Draws on the current page without moving the cursor. newPage() calls it for each page it
    // leaves, so the last page needs a call of its own, made at the end of drawClassList.
    void footer()
    {
        text(0, height_ - FooterHeight + 2, width_, q(say("dozura-admin class, page %1", {bankc::numeral(page_)})),
             font(7), Qt::AlignRight);
    }

    void newPage()
    {
        // The footer must come before the page break and before the count goes up, or it would
        // land on the next page or carry the wrong number.
        footer();
        writer_.newPage();
        y_ = 0;
        ++page_;
    }

private:
    // Dots per millimetre, from dots per inch: at 1200 dpi this is 1200 / 25.4, about 47.2.
    // Lengths in this class stay in mm until rect() multiplies by it.
    double unit() const { return writer_.resolution() / 25.4; }
    QRectF rect(double x, double top, double width, double h) const
    {
        return QRectF(x * unit(), top * unit(), width * unit(), h * unit());
    }
    // Shared by text() and height(), so that what is measured wraps just as what is drawn.
    static QTextOption option(Qt::Alignment alignment, bool wholeWords)
    {
        QTextOption o(alignment);
        o.setWrapMode(wholeWords ? QTextOption::WordWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
        return o;
    }

    QPdfWriter &writer_;
    QPainter &painter_;
    double width_, height_;
    double y_ = 0;
    int page_ = 1;
};

// A table with its column captions, repeated on every page it runs onto.
// `groups` draws an extra caption line above the columns when given.
void drawTable(Pages &pages, const std::vector<Column> &columns, const std::vector<Row> &rows,
               const std::function<double(Pages &, double)> &groups = {}, double cellPoints = 9)
{
    const QFont cellFont = font(cellPoints);
    // A caption breaks between its words only: one whose longest word is
    // wider than its column is set smaller until the word fits.
    std::vector<QFont> captionFonts;
    for (const Column &c : columns) {
        // Captions start one point below the cells and go down in half points, each column on its
        // own, with 5 points as the floor. With 9-point cells the sizes tried are 8, 7.5, 7 and so
        // on. The padding on both sides is taken off the column before comparing.
        double points = cellPoints - 1;
        while (points > 5 && pages.widestWord(c.title, font(points, true)) > c.width - 2 * CellPadding)
            points -= 0.5;
        captionFonts.push_back(font(points, true));
    }
    // Draws the caption block at the cursor, so it can be run again at the top of each new page.
    // The group line, if any, comes first and returns its height, which pushes the column captions
    // down.
    const auto captions = [&] {
        double top = pages.y();
        if (groups)
            top += groups(pages, top);
        double h = 0;
        double x = 0;
        // All captions are measured before any is drawn, because the rule below them must clear
        // the tallest one.
        for (std::size_t i = 0; i < columns.size(); ++i)
            h = std::max(h, pages.height(columns[i].title, captionFonts[i], columns[i].width - 2 * CellPadding, true));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const Column &c = columns[i];
            pages.text(x + CellPadding, top + CellPadding, c.width - 2 * CellPadding, c.title, captionFonts[i],
                       c.alignment, Qt::black, true);
            x += c.width;
        }
        top += h + 2 * CellPadding;
        pages.rule(top, 0.3);
        // top is a position on the page while advance() takes a distance, hence the subtraction.
        // The 0.3 is the thickness of the rule. Starting at y = 20 with captions 4 mm high and no
        // groups, top ends at 26 and the cursor at 26.3.
        pages.advance(top - pages.y() + 0.3);
    };
    captions();
    for (const Row &row : rows) {
        double h = 0;
        if (row.heading) {
            h = pages.height(row.cells.at(0), font(9, true), pages.width());
        } else {
            // The row is as high as its tallest cell, each wrapped in its own column, so a long
            // remark makes the whole row higher.
            for (std::size_t i = 0; i < columns.size(); ++i)
                h = std::max(h, pages.height(row.cells.at(i), cellFont, columns[i].width - 2 * CellPadding));
        }
        h += 2 * CellPadding;
        // The height is known before anything is drawn, so a row that does not fit moves whole to
        // the next page. The captions are drawn first there, and top is read only afterwards
        // because they move the cursor.
        if (!pages.fits(h)) {
            pages.newPage();
            captions();
        }
        const double top = pages.y();
        if (row.heading) {
            pages.text(CellPadding, top + CellPadding + (row.heading ? 0.8 : 0), pages.width(), row.cells.at(0),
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
        // The hairline lies on the boundary and its 0.1 mm is not added to the cursor; the padding
        // of the next row keeps text off it.
        pages.rule(pages.y(), 0.1);
    }
}

void drawStudents(Pages &pages, const ClassList &list)
{
    // The first six widths add up to 144 mm (58 + 16 + 17 + 16 + 17 + 20) and the remark takes
    // what is left: 46 mm on A4, where 190 mm can be printed. A change to any width must be
    // carried into the 144 and into the module captions below.
    const std::vector<Column> columns = {
        {q(tr("Student")), 58, Qt::AlignLeft},
        {q(tr("Solved")), 16, Qt::AlignRight},
        {q(tr("Points")), 17, Qt::AlignRight},
        {q(tr("Solved")), 16, Qt::AlignRight},
        {q(tr("Points")), 17, Qt::AlignRight},
        {q(tr("Total score")), 20, Qt::AlignRight},
        {q(tr("Remark")), pages.width() - 144, Qt::AlignLeft},
    };
    std::vector<Row> rows;
    for (const ClassRow &r : list.rows) {
        // A blank disk names nobody yet: it is shown by its record, as a
        // record that cannot be read is.
        if (!r.isStudent() || r.summary.fresh) {
            // The five empty cells stand for the score columns, so that the remark still falls in
            // the seventh.
            rows.push_back({{QString::fromStdString(r.read.path), {}, {}, {}, {}, {}, QString::fromStdString(r.remark)},
                            false, Qt::black});
            continue;
        }
        QString name = qt(r.summary.surname);
        // The comma appears only between two names: surname Silva and first name Ana give "Silva,
        // Ana", while a first name alone gives "Ana".
        if (!r.summary.firstName.empty())
            name += (name.isEmpty() ? QString() : QStringLiteral(", ")) + qt(r.summary.firstName);
        const ScoreLine &s = r.scores;
        rows.push_back({{name, QString::number(s.sentential), QString::fromStdString(s.sententialPoints),
                         QString::number(s.predicate), QString::fromStdString(s.predicatePoints),
                         QString::fromStdString(s.totalScore), QString::fromStdString(r.remark)},
                        false, Qt::black});
    }
    // Each caption is centred over its module's Solved and Points columns: 33 is 16 + 17, the
    // first pair starts at 58 after the student column, and the second at 58 + 33 = 91.
    const auto moduleCaptions = [](Pages &p, double top) {
        const QFont f = font(8, true);
        p.text(58 + CellPadding, top, 33 - 2 * CellPadding, qt(moduleCaption(Module::Sentential)), f, Qt::AlignCenter,
               Red, true);
        p.text(91 + CellPadding, top, 33 - 2 * CellPadding, qt(moduleCaption(Module::Predicate)), f, Qt::AlignCenter,
               Blue, true);
        return p.height(qt(moduleCaption(Module::Predicate)), f, 33 - 2 * CellPadding, true);
    };
    drawTable(pages, columns, rows, moduleCaptions);
}

// One grid per module: a row for each exercise number, and for each type of
// the module how many solved it and the medians of their attempts and times.
void drawExercises(Pages &pages, const ClassList &list)
{
    // Only the first character of the separator is used, with a point when none is set.
    const char decimal = list.decimalSeparator.empty() ? '.' : list.decimalSeparator[0];
    pages.text(0, pages.y(), pages.width(), q(tr("Exercises")), font(14, true), Qt::AlignLeft);
    pages.advance(8);
    const QString note = q(say("Solved: how many of the %1 students solved the exercise. Attempts and time: the "
                               "medians of those solves.",
                               {bankc::numeral(list.students)}));
    pages.text(0, pages.y(), pages.width(), note, font(9), Qt::AlignLeft);
    pages.advance(pages.height(note, font(9), pages.width()) + 4);

    constexpr double NumberWidth = 14;
    // The four types of a module share the width after the numbers.
    const double TypeWidth = (pages.width() - NumberWidth) / 4;
    for (const Module module : {Module::Sentential, Module::Predicate}) {
        // Addresses are kept rather than copies because the search below compares e.type with them
        // by identity.
        std::vector<const ExerciseType *> types;
        for (const ExerciseType &t : exerciseTypes()) {
            if (t.module == module)
                types.push_back(&t);
        }
        std::vector<Column> columns = {{q(tr("Exercise")), NumberWidth, Qt::AlignLeft}};
        for (std::size_t i = 0; i < types.size(); ++i) {
            columns.push_back({q(tr("Solved")), 12, Qt::AlignRight});
            columns.push_back({q(tr("Attempts")), 15, Qt::AlignRight});
            columns.push_back({q(tr("Time")), TypeWidth - 27, Qt::AlignRight});
        }
        std::vector<Row> rows;
        // Exercise numbers run from 1. The cells are pushed in the order of the columns: the
        // number, then solved, attempts and time for each type.
        for (int k = 1; k <= ExercisesPerType; ++k) {
            Row row;
            row.cells.push_back(QString::number(k));
            for (const ExerciseType *t : types) {
                // Relies on list.exercises holding a view for each type and number asked for here.
                const auto v = std::find_if(list.exercises.begin(), list.exercises.end(),
                                            [&](const ExerciseClassView &e) { return e.type == t && e.exercise == k; });
                row.cells.push_back(QString::number(v->solvedBy));
                // A dash marks a missing median, so it is not mistaken for zero. Attempts may show
                // a fraction, written with the list's decimal separator; times are rounded to
                // whole seconds first.
                row.cells.push_back(v->attempts ? QString::fromStdString(v->attempts->text(decimal)) : QStringLiteral("-"));
                row.cells.push_back(v->seconds ? QString::fromStdString(formatSeconds(v->seconds->rounded()))
                                               : QStringLiteral("-"));
            }
            rows.push_back(std::move(row));
        }
        // The i-th caption starts where that type's three columns do: at 14, 58, 102 and 146 mm on
        // A4. The tallest caption plus a 0.5 mm gap is returned, so the column captions start
        // below all of them.
        const auto typeCaptions = [&](Pages &p, double top) {
            const QFont f = font(8, true);
            double h = 0;
            for (std::size_t i = 0; i < types.size(); ++i) {
                const QString caption = qt(types[i]->chooserCaption);
                p.text(NumberWidth + static_cast<double>(i) * TypeWidth + CellPadding, top, TypeWidth - 2 * CellPadding, caption, f,
                       Qt::AlignHCenter, colourOf(module), true);
                h = std::max(h, p.height(caption, f, TypeWidth - 2 * CellPadding, true));
            }
            return h + 0.5;
        };
        const QString title = qt(moduleCaption(module));
        // Asks for 80 mm so that the title is not left at the foot of a page without its table. On
        // A4 a module starting beyond y = 191 goes to a new page.
        if (!pages.fits(80))
            pages.newPage();
        pages.text(0, pages.y(), pages.width(), title, font(12, true), Qt::AlignLeft, colourOf(module));
        pages.advance(pages.height(title, font(12, true), pages.width()) + 1);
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
    // The width is shared by however many types are left after the filter; six of them on A4 would
    // get 176 / 6, about 29.3 mm each.
    const double typeWidth = (pages.width() - NumberWidth) / static_cast<double>(types.size());
    const QString title = q(tr("Refused answers"));
    if (!pages.fits(80))
        pages.newPage();
    pages.text(0, pages.y(), pages.width(), title, font(12, true), Qt::AlignLeft);
    pages.advance(pages.height(title, font(12, true), pages.width()) + 1);
    const QString note = q(tr("How many answers each exercise refused, as respostas.txt beside each record "
                              "keeps them (truth tables keep none); dozura-admin refused lists them."));
    pages.text(0, pages.y(), pages.width(), note, font(9), Qt::AlignLeft);
    pages.advance(pages.height(note, font(9), pages.width()) + 2);
    std::vector<Column> columns = {{q(tr("Exercise")), NumberWidth, Qt::AlignLeft}};
    for (const ExerciseType *t : types)
        columns.push_back({qt(t->chooserCaption), typeWidth, Qt::AlignRight});
    std::vector<Row> rows;
    for (int k = 1; k <= ExercisesPerType; ++k) {
        Row row;
        row.cells.push_back(QString::number(k));
        for (const ExerciseType *t : types) {
            // An exercise with no entry in the map counts as zero refusals. find() is used because
            // the list is const and operator[] would have to insert.
            const auto found = list.refusedAnswers.find({t->id, k});
            row.cells.push_back(QString::number(found == list.refusedAnswers.end() ? 0 : found->second));
        }
        rows.push_back(std::move(row));
    }
    // Each module's caption spans as many columns as it has types here, with x carried on from one
    // module to the next. This lines up only while the types come grouped by module, Sentential
    // first, as the columns follow the order of exerciseTypes().
    const auto moduleCaptions = [&](Pages &p, double top) {
        const QFont f = font(8, true);
        double x = NumberWidth;
        double h = 0;
        for (const Module module : {Module::Sentential, Module::Predicate}) {
            const double width = typeWidth * static_cast<double>(std::count_if(
                                     types.begin(), types.end(), [&](const ExerciseType *t) { return t->module == module; }));
            const QString caption = qt(moduleCaption(module));
            p.text(x + CellPadding, top, width - 2 * CellPadding, caption, f, Qt::AlignHCenter, colourOf(module), true);
            h = std::max(h, p.height(caption, f, width - 2 * CellPadding, true));
            x += width;
        }
        return h + 0.5;
    };
    drawTable(pages, columns, rows, moduleCaptions, 8);
}

// Draws the whole document in order: heading, summary line, students and then, if asked for, the
// exercise tables on a page of their own. The Pages object must be fresh, since the title is
// placed at the top of the page.
void drawClassList(Pages &pages, const ClassList &list)
{
    pages.text(0, 0, pages.width(), q(tr("Class results")), font(16, true), Qt::AlignLeft);
    pages.advance(9);
    // The line is built in parts, and those for blank disks and unreadable records appear only
    // when there are some, as in "23 students; 1 blank disk; 2 records could not be read".
    QString line = q(text(bankc::counted(list.students, "%1 student", "%1 students")));
    if (list.blankDisks > 0)
        line += q(say("; %1", {bankc::counted(list.blankDisks, "%1 blank disk", "%1 blank disks")}));
    if (list.unreadable > 0)
        line += q(text(bankc::counted(list.unreadable, "; %1 record could not be read", "; %1 records could not be read")));
    // The number is put together with the list's own separator, so a comma gives "1,19", in
    // keeping with the decimals used elsewhere in the list.
    line += q(say(". Points: %1 per solved exercise; the total score is out of 100.",
                  {bankc::words("1" + list.decimalSeparator + "19")}));
    pages.text(0, pages.y(), pages.width(), line, font(10), Qt::AlignLeft);
    pages.advance(pages.height(line, font(10), pages.width()) + 4);
    drawStudents(pages, list);
    if (list.withExercises) {
        pages.newPage();
        drawExercises(pages, list);
        drawRefused(pages, list);
    }
    pages.footer();
}

// The paper of the locale's LC_PAPER, as the printing system offers it to
// the teacher: A4 under pt_BR, US Letter under en_US. (The student's
// report keeps the page the program prints.)
QPageSize localePaper()
{
#ifdef _WIN32
    // The user's regional settings name the paper: 1 is Letter, 9 is A4.
    DWORD paper = 0;
    // LOCALE_RETURN_NUMBER makes the call store a binary number instead of text, yet the size is
    // still counted in wide characters: 4 / 2 = 2 for a DWORD. If the call fails, or names any
    // paper but Letter, A4 is used.
    if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IPAPERSIZE | LOCALE_RETURN_NUMBER,
                          reinterpret_cast<LPWSTR>(&paper), sizeof paper / sizeof(wchar_t))
        && paper == 1)
        return QPageSize(QPageSize::Letter);
    return QPageSize(QPageSize::A4);
#else
    // The locale that names the paper, as the C library picks it.
    QByteArray name;
    // The first variable that is not empty wins, and an empty one counts as unset. With LC_ALL
    // empty, LC_PAPER=en_US.UTF-8 and LANG=pt_BR.UTF-8, the name is en_US.UTF-8.
    for (const char *variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        name = qgetenv(variable);
        if (!name.isEmpty())
            break;
    }
    // Zero means that no size was found and ends as A4 below.
    int width = 0, height = 0;
    if (const locale_t paper = ::newlocale(LC_PAPER_MASK, name.constData(), locale_t(nullptr))) {
        // Words of the locale's data, handed out as pointers.
        width = static_cast<int>(reinterpret_cast<std::uintptr_t>(::nl_langinfo_l(_NL_PAPER_WIDTH, paper)));
        // Both sizes must be read before the locale is freed.
        height = static_cast<int>(reinterpret_cast<std::uintptr_t>(::nl_langinfo_l(_NL_PAPER_HEIGHT, paper)));
        ::freelocale(paper);
    } else {
        // A locale that is not generated on this machine: the paper that
        // the C library's data gives its country (US Letter in the
        // Americas' countries that use it and in the Philippines, A4
        // everywhere else).
        static const QList<QLocale::Territory> letter = {
            QLocale::UnitedStates, QLocale::Canada,     QLocale::Mexico,    QLocale::Chile,
            QLocale::Colombia,     QLocale::CostaRica,  QLocale::Guatemala, QLocale::Nicaragua,
            QLocale::Panama,       QLocale::PuertoRico, QLocale::ElSalvador, QLocale::Venezuela,
            QLocale::Bolivia,      QLocale::Philippines};
        // The encoding is cut off before Qt reads the name: en_US.UTF-8 becomes en_US, whose
        // territory is the United States.
        const QLocale locale(QString::fromLatin1(name.left(name.indexOf('.'))));
        // C and POSIX name no country, so they leave the size at zero and get A4.
        const bool named = !name.isEmpty() && name != "C" && name != "POSIX" && !name.startsWith("C.");
        if (named && letter.contains(locale.territory()))
            width = 216, height = 279;
    }
    // The C library gives whole millimetres, but Letter is 215.9 by 279.4 mm, so the named size is
    // used instead of the rounded one. Sizes that are neither Letter nor A4 are passed on as they
    // are.
    if (width == 216 && height == 279)
        return QPageSize(QPageSize::Letter);
    if ((width == 210 && height == 297) || width <= 0 || height <= 0)
        return QPageSize(QPageSize::A4);
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter);
#endif
}

} // namespace

// The PDF is painted in memory first and handed to writeOutput only when complete, so a failure
// while painting never touches the file at `path`.
bool writeClassPdf(const ClassList &list, const std::string &path, std::string &error)
{
    // Declared first so that it is destroyed last, after the writer and the painter.
    const PaintingSession painting;

    QByteArray bytes;
    bool painted = false;
    {
        // The inner block closes the painter, the writer and the buffer, in that order, before the
        // bytes are read below.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(q(tr("Class results")));
        writer.setCreator(QStringLiteral("dozura-admin"));
        const QPageSize paper = localePaper();
        writer.setPageSize(paper);
        writer.setPageOrientation(QPageLayout::Portrait);
        // Paper, orientation and margins are set before painter.begin() so that they already hold
        // for the first page.
        writer.setPageMargins(QMarginsF(Margin, Margin, Margin, Margin), QPageLayout::Millimeter);
        const QSizeF size = paper.size(QPageSize::Millimeter);
        QPainter painter;
        if (painter.begin(&writer)) {
            // The margins come off both sides, so A4 leaves 190 by 277 mm. Pages counts from the
            // corner inside the margins, where the painter has its origin.
            Pages pages(writer, painter, QSizeF(size.width() - 2 * Margin, size.height() - 2 * Margin));
            drawClassList(pages, list);
            // end() finishes the PDF, so its result counts as part of the painting. The flag stays
            // false when begin() fails too, and both cases give the same error.
            painted = painter.end();
        }
    }
    if (!painted) {
        error = tr("the PDF could not be drawn");
        return false;
    }
    // The conversion keeps the full length, including zero bytes, which a PDF may contain.
    return writeOutput(path, bytes.toStdString(), error);
}

} // namespace dozura::admin
