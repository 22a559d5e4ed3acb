#include "app/application.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

namespace dozura {

namespace {

// A standard icon of a style, fetched from it when it is first drawn or
// measured.
class DeferredStandardIcon : public QIconEngine {
public:
    DeferredStandardIcon(QStyle *style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QIconEngine *clone() const override { return new DeferredStandardIcon(style_, which_); }

private:
    const QIcon &icon()
    {
        if (!fetched_) {
            fetched_ = true;
            if (style_)
                icon_ = style_->standardIcon(which_);
        }
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    bool fetched_ = false;
    QIcon icon_;
};

// The platform's own style, but for one icon: every menu bar asks for the
// icon of its extension button (shown only when the menus do not fit, which
// in this window they always do), and fetching that icon makes Qt load every
// image format plugin of the system before the first screen can show.
class ApplicationStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        if (icon == SP_ToolBarHorizontalExtensionButton)
            return QIcon(new DeferredStandardIcon(baseStyle(), icon));
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

} // namespace

Application::Application(int &argc, char **argv) : ApplicationWithFonts(argc, argv)
{
    setApplicationName(QString::fromLatin1(ApplicationTitle));
    // The menu bar is part of the window, where its layout puts it, also on
    // desktops that gather the menus of programs elsewhere.
    setAttribute(Qt::AA_DontUseNativeMenuBar);
    setStyle(new ApplicationStyle); // the application owns it
}

} // namespace dozura
