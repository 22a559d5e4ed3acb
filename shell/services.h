#pragma once
// What the main window is given from outside: the seams through which tests
// put the data drive in a folder, read the messages, tick the timers.

#include "shell/helpviewer.h"
#include "shell/ticker.h"
#include "storage/filesystem.h"
#include "storage/record.h"
#include "storage/userport.h"

namespace dozura {

class ReportPrinter;
class PreviewWindow;

struct WindowServices {
    FileSystem &files;
    DataDrive drive;
    UserPort &user;        // message boxes and the termination request
    TickerFactory &tickers; // wolTimer and Timer1
    HelpViewer *help = nullptr; // "&Conteúdo"; none: the program's own help window
    ReportPrinter *printer = nullptr; // where the reports print; none: the window has no preview of its own
    PreviewWindow *preview = nullptr;   // the report preview window; none: the window's own, with the printer
};

} // namespace dozura
