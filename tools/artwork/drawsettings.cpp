// Draws the pictures of the deployment settings: the three owl frames, the
// logo and the window icon (also as icon.ico, the Windows program's icon).
// Run once by hand when the artwork changes:
//   dozura-artwork data/settings
// The files it writes are kept in the source tree.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

enum class Eyes { Open, HalfClosed, Closed };

// Later shapes cover earlier ones, so the order of painting matters: body, belly, feathers, eyes,
// then beak and feet. The coordinates suit a canvas of 40 by 58 and count from the painter's
// origin, which lets icon() shift the whole bird.
void drawOwl(QPainter &p, Eyes eyes)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body(133, 94, 66), belly(222, 196, 160), dark(70, 48, 32);
    // Ear tufts and body.
    QPainterPath shape;
    shape.moveTo(6, 10);
    shape.lineTo(12, 16);
    shape.lineTo(28, 16);
    shape.lineTo(34, 10);
    shape.lineTo(35, 24);
    shape.cubicTo(39, 36, 36, 50, 20, 53);
    shape.cubicTo(4, 50, 1, 36, 5, 24);
    shape.closeSubpath();
    p.setPen(QPen(dark, 1));
    p.setBrush(body);
    p.drawPath(shape);
    p.setBrush(belly);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(10, 30, 20, 21));
    // Breast feathers.
    p.setPen(QPen(body.darker(120), 1));
    // Nine small arcs, 5.5 apart across and 5 down; the last one starts at x 23, y 44, still
    // within the belly. Qt counts angles in sixteenths of a degree, so each runs from 200 to 340
    // degrees, the lower curve of its box.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawArc(QRectF(12 + col * 5.5, 34 + row * 5, 5, 4), 200 * 16, 140 * 16);
    // Eyes.
    for (const qreal cx : {13.5, 26.5}) {
        p.setPen(QPen(dark, 1));
        p.setBrush(QColor(250, 238, 200));
        p.drawEllipse(QPointF(cx, 23), 6, 6);
        // The lid has the size of the eye and hides it wholly; `continue` then leaves out the iris
        // and pupil, which would otherwise be painted over the lid.
        if (eyes == Eyes::Closed) {
            p.setBrush(body);
            p.drawEllipse(QPointF(cx, 23), 6, 6);
            p.drawLine(QPointF(cx - 5, 23), QPointF(cx + 5, 23));
            continue;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 160, 20));
        p.drawEllipse(QPointF(cx, 23), 4, 4);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(cx, 23), 2.2, 2.2);
        // A chord over 180 degrees from 0 fills the upper half of the eye's 12 by 12 box. It comes
        // after the iris and pupil so that it covers their tops.
        if (eyes == Eyes::HalfClosed) {
            p.setBrush(body);
            p.setPen(QPen(dark, 1));
            p.drawChord(QRectF(cx - 6, 17, 12, 12), 0, 180 * 16);
        }
    }
    // Beak and feet.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 180, 40));
    p.drawPolygon(QPolygonF({QPointF(18, 27), QPointF(22, 27), QPointF(20, 32)}));
    p.setPen(QPen(QColor(240, 180, 40), 1.5));
    for (const qreal fx : {15.0, 25.0}) {
        p.drawLine(QPointF(fx, 53), QPointF(fx - 2, 57));
        p.drawLine(QPointF(fx, 53), QPointF(fx, 57));
        p.drawLine(QPointF(fx, 53), QPointF(fx + 2, 57));
    }
}

// A new QImage holds undefined pixels, so it is filled before anything is painted.
QImage owl(Eyes eyes)
{
    QImage image(40, 58, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    drawOwl(p, eyes);
    return image;
}

QImage logo()
{
    QImage image(380, 68, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor navy(0, 0, 128), gold(200, 150, 30);
    // An emblem: a laurel-like circle around the sign of entailment.
    p.setPen(QPen(navy, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(8, 6, 56, 56));
    p.setPen(QPen(gold, 2));
    p.drawEllipse(QRectF(14, 12, 44, 44));
    // Sizes in pixels keep the text in place whatever the screen's resolution. Qt puts another
    // font in place of one that is not installed, which changes the look of the logo.
    QFont sign("DejaVu Sans");
    sign.setPixelSize(30);
    sign.setBold(true);
    p.setFont(sign);
    p.setPen(navy);
    p.drawText(QRectF(8, 6, 56, 56), Qt::AlignCenter, QString(QChar(0x22A8)));
    QFont name("Liberation Serif");
    name.setPixelSize(26);
    name.setBold(true);
    p.setFont(name);
    p.drawText(QPointF(78, 32), QStringLiteral("Universidade do Vale"));
    QFont sub("Liberation Sans");
    sub.setPixelSize(14);
    p.setFont(sub);
    p.setPen(QColor(60, 60, 60));
    p.drawText(QPointF(80, 54), QString::fromUtf8("Instituto de Filosofia e Ciências Humanas"));
    // Lies at y 40, between the baselines of the two lines of text at 32 and 54.
    p.setPen(QPen(gold, 2));
    p.drawLine(QPointF(78, 40), QPointF(372, 40));
    return image;
}

// The owl is 40 wide on a square of 58, so a shift of 9 leaves 9 on either side. The painter is
// ended before the image is scaled, so that the copy is taken from finished pixels.
QImage icon()
{
    QImage image(58, 58, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.translate(9, 0);
    drawOwl(p, Eyes::Open);
    p.end();
    return image.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dozura-artwork FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const bool ok = owl(Eyes::Open).save(out.filePath("owl1.png")) && owl(Eyes::HalfClosed).save(out.filePath("owl2.png"))
                    && owl(Eyes::Closed).save(out.filePath("owl3.png")) && logo().save(out.filePath("logo.png"))
                    && icon().save(out.filePath("icon.png")) && icon().save(out.filePath("icon.ico"));
    return ok ? 0 : 1;
}
