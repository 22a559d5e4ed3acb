// The program: one main window on the data drive of this build.

#include "app/application.h"
#include "app/messagebox.h"
#include "app/udozura.h"
#include "reports/upreview.h"

#ifndef DOZURA_DRIVE_LETTER
#error "each build names its data drive"
#endif

int main(int argc, char **argv)
{
    dozura::Application app(argc, argv); // with the application-wide error handler
    QApplication::setApplicationName(QString::fromLatin1(dozura::ApplicationTitle));

    dozura::MessageBoxUser user;
    dozura::QtTickerFactory tickers;
    dozura::WindowServices services{dozura::defaultFileSystem(),
                                    dozura::DataDrive{DOZURA_DRIVE_LETTER, DOZURA_DRIVE_FOLDER}, user, tickers};
    dozura::TFormInicial window(services);
    dozura::DefaultPrinter printer;
    dozura::TFrmPreview preview(user, printer); // hidden until a report is shown
    window.FrmPreview = &preview;
    if (!window.terminationRequested())
        window.show();
    return QApplication::exec();
}
