// Draws the picture of the exercise chooser: a figure seated on a rock, chin
// on hand, thinking (104 x 138, transparent background). Run once by hand
// when the picture changes:
//   dozura-thinker data/settings
// The PNG file it writes is kept in the source tree.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

void limb(QPainter &p, const QColor &colour, qreal width, QPointF from, QPointF to)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
}

QImage thinker()
{
    QImage image(104, 138, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The rock.
    QPainterPath rock;
    rock.moveTo(12, 136);
    rock.cubicTo(8, 120, 16, 104, 34, 102);
    rock.lineTo(66, 100);
    rock.cubicTo(84, 100, 94, 116, 92, 136);
    rock.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(QColor(160, 160, 155));
    p.drawPath(rock);
    p.setPen(QPen(QColor(120, 120, 115), 1.2));
    p.drawLine(QPointF(30, 112), QPointF(44, 118));
    p.drawLine(QPointF(62, 110), QPointF(76, 122));

    const QColor far(74, 52, 34), near(112, 80, 50), shine(150, 112, 74);

    // The far leg and arm, behind the body.
    limb(p, far, 12, {46, 96}, {70, 92});
    limb(p, far, 11, {70, 92}, {64, 122});
    limb(p, far, 8, {64, 122}, {72, 124});
    limb(p, far, 9, {40, 52}, {56, 86});
    limb(p, far, 8, {56, 86}, {70, 90});

    // The body, bent forward.
    QPainterPath body;
    body.moveTo(30, 50);
    body.cubicTo(34, 40, 52, 38, 58, 46);
    body.cubicTo(60, 64, 56, 86, 52, 100);
    body.lineTo(30, 102);
    body.cubicTo(24, 86, 24, 64, 30, 50);
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(near);
    p.drawPath(body);

    // The near leg: thigh forward, shin down, foot on the rock.
    limb(p, near, 14, {40, 98}, {78, 88});
    limb(p, near, 12, {78, 88}, {80, 120});
    limb(p, near, 9, {80, 120}, {90, 122});

    // The near arm: elbow on the knee, hand under the chin.
    limb(p, near, 10, {50, 50}, {74, 84});
    limb(p, near, 9, {74, 84}, {62, 42});
    p.setPen(Qt::NoPen);
    p.setBrush(near);
    p.drawEllipse(QPointF(61, 39), 6, 5);

    // The head, bowed, resting on the hand.
    p.setBrush(near);
    p.drawEllipse(QPointF(52, 26), 11, 12);
    p.setBrush(far);
    p.drawChord(QRectF(41, 13, 22, 16), 20 * 16, 160 * 16); // hair

    // Light on the back and the thigh.
    p.setPen(QPen(shine, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath back;
    back.moveTo(31, 56);
    back.cubicTo(28, 70, 28, 84, 32, 96);
    p.drawPath(back);
    p.drawLine(QPointF(46, 93), QPointF(72, 86));
    p.end();
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dozura-thinker FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    return thinker().save(out.filePath(QStringLiteral("thinker.png"))) ? 0 : 1;
}
