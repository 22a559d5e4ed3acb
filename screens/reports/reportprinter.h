#pragma once
// The printer the preview prints on. The program uses the system's default
// printer; a test puts a PDF file in its place.

#include <memory>

class QPagedPaintDevice;

namespace dozura {

class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    // A device for one print job of one copy, or nothing when no printer is
    // installed. The caller gives it the report's page and paints on it.
    virtual std::unique_ptr<QPagedPaintDevice> openJob() = 0;
};

// The system's default printer (the first one installed when none is the
// default), printing without a dialog.
class DefaultPrinter : public ReportPrinter {
public:
    std::unique_ptr<QPagedPaintDevice> openJob() override;
};

} // namespace dozura
