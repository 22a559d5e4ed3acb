// The program: one main window on the data drive of this build.

#include "window/application.h"
#include "shell/messagebox.h"
#include "window/mainwindow.h"
#include "rules/exercisetypes.h"
#include "screens/reports/reportprinter.h"
#include "storage/localbanks.h"
#include "storage/ownfolder.h"

#include <QFileInfo>

#include <set>
#include <string>

#ifndef DOZURA_DRIVE_LETTER
#error "each build names its data drive"
#endif

int main(int argc, char **argv)
{
    dozura::Application app(argc, argv); // named, with the window's own menu bar

#ifdef DOZURA_DRIVE_OWN_FOLDER
    // The user's own drive: made for him alone, with a blank record, at his
    // first start. When it cannot be made the start says the record is
    // missing, as for any drive.
    const std::string folder = dozura::userDataFolder(DOZURA_DRIVE_OWN_FOLDER);
    try {
        dozura::prepareOwnDrive(dozura::defaultFileSystem(), folder);
    } catch (const dozura::FileError &) {
    }
#else
    const std::string folder = DOZURA_DRIVE_FOLDER;
#endif
    // The banks a teacher installed come before the shipped ones.
    std::set<std::string> banks;
    for (const dozura::ExerciseType &type : dozura::exerciseTypes())
        banks.insert(type.bankFile);
    // "dozura-a", whether the file is dozura-a or dozura-a.exe.
    const std::string program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
    dozura::LocalBanksFileSystem files(
        dozura::defaultFileSystem(),
        dozura::localBanksFolder(QCoreApplication::applicationFilePath().toStdString(), program), banks);

    dozura::MessageBoxUser user;
    dozura::QtTickerFactory tickers;
    dozura::DefaultPrinter printer;
    dozura::WindowServices services{files,
                                    dozura::DataDrive{DOZURA_DRIVE_LETTER, folder},
                                    user,
                                    tickers,
                                    nullptr,
                                    &printer};
    dozura::MainWindow window(services); // with its report preview, hidden until a report is shown
    if (!window.terminationRequested())
        window.show();
    return QApplication::exec();
}
