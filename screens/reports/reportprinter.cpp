#include "screens/reports/reportprinter.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace dozura {

std::unique_ptr<QPagedPaintDevice> DefaultPrinter::openJob()
{
    const QList<QPrinterInfo> installed = QPrinterInfo::availablePrinters();
    if (installed.isEmpty())
        return nullptr;
    QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
    if (chosen.isNull())
        chosen = installed.first();
    auto printer = std::make_unique<QPrinter>(chosen, QPrinter::HighResolution);
    printer->setCopyCount(1);
    printer->setColorMode(QPrinter::Color);
    printer->setDocName(QString::fromUtf8("Relatório de Desempenho"));
    return printer;
}

} // namespace dozura
