/*
 * Builds a modal dialog of fixed size whose children all sit at absolute pixel positions, so no
 * layout moves them. The constructor creates everything once, from the texts and the picture
 * handed to it, and Qt's parent links delete the children with the dialog. Showing the dialog
 * recentres it on its screen, which is why its position is set in the show handler and not while
 * it is built.
 */
#include "window/aboutbox.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "shell/look.h"

namespace dozura {

namespace {

// "MS Sans Serif" 11 px resolves to DejaVu Sans.
QFont dialogFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    return f;
}

} // namespace

AboutBox::AboutBox(QWidget *parent, const DeploymentSettings &settings, const QPixmap &thinker)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Sobre"));
    setModal(true);
    setFont(dialogFont());
    setFixedSize(471, 333);
    QPalette face = palette();
    face.setColor(QPalette::Window, look::ButtonFace);
    face.setColor(QPalette::Button, look::ButtonFace);
    setPalette(face);
    setAutoFillBackground(true);

    // Lowered outer and raised inner bevel: an etched frame.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 457, 281);
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setFrameShadow(QFrame::Sunken);
    // A Box frame draws a line, a middle band and a second line, so widths 1 and 0 give 1 + 0 + 1
    // = 2 pixels: grey outside and white inside, from the Dark and Light colours set below.
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);
    QPalette bevel = Panel1->palette();
    bevel.setColor(QPalette::Light, Qt::white);
    bevel.setColor(QPalette::Dark, QColor(128, 128, 128));
    Panel1->setPalette(bevel);

    ProductName = look::label(Panel1, "ProductName", {16, 24}, look::arial(27, true, true), look::Teal,
                              QStringLiteral("Vandril"));
    Version = look::label(Panel1, "Version", {216, 64}, look::arial(13), Qt::black, QString::fromUtf8("Versão 1.0"));
    Label3 = look::label(Panel1, "Label3", {18, 87}, look::arial(13), Qt::black,
                         QStringLiteral("84 Vandril Elementar"));

    Comments = look::label(Panel1, "Comments", {19, 150}, look::arial(21, true, true), Qt::white);
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Comments->setText(settings.institution);
    Comments->setFixedWidth(305);
    // The height depends on the font, the wrapping and the text, so it is asked for after all
    // three are set. A longer institution name then gets more lines at the same width of 305.
    Comments->setFixedHeight(Comments->heightForWidth(305));
    // White on the button face needs an edge to be read: a hard grey shadow
    // one pixel down and to the right, as embossed text.
    auto *edge = new QGraphicsDropShadowEffect(Comments);
    edge->setOffset(1, 1);
    edge->setBlurRadius(0);
    edge->setColor(QColor(96, 96, 96));
    Comments->setGraphicsEffect(edge);

    LabelAutor = look::label(Panel1, "LabelAutor", {116, 211}, look::arial(19, true), look::Maroon, settings.author);
    Label2 = look::label(Panel1, "Label2", {29, 245}, look::arial(13), Qt::black, settings.programmer);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(336, 24, 104, 138);
    Image1->setPixmap(thinker);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // The button is a child of the dialog, so its position counts from the dialog's corner: the
    // panel ends at 8 + 281 = 289 and the button takes 300 to 325 of the 333 pixels.
    OKButton->setGeometry(207, 300, 75, 25);
    OKButton->setDefault(true);
    OKButton->setFocus();
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Without a screen the dialog stays where it was put. The available area leaves out taskbars
    // and docks, so the centre is that of the usable desktop.
    if (const QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace dozura
