#pragma once
// The printer the preview prints on. The program uses the system's default
// printer; a test puts a PDF file in its place.

#include <QString>

#include <memory>

class QPagedPaintDevice;
class QTemporaryDir;

namespace dozura {

class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    // A device for one print job of one copy, or nothing when no printer is
    // installed. The caller gives it the report's page and paints on it.
    virtual std::unique_ptr<QPagedPaintDevice> openJob() = 0;
    // Once the page is painted and the device closed: whether the print
    // system took the job. A painter that ends well says only that the page
    // was made; a queue that refuses jobs takes none all the same.
    virtual bool jobTaken(QPagedPaintDevice &job)
    {
        static_cast<void>(job);
        return true;
    }
};

// The system's default printer (the first one installed when none is the
// default), printing without a dialog. With CUPS the page is made as a PDF
// file and handed to the print system, whose answer (the job, or why it
// took none) and the job's state right after tell whether it was taken.
class DefaultPrinter : public ReportPrinter {
public:
    DefaultPrinter();
    ~DefaultPrinter() override;
    std::unique_ptr<QPagedPaintDevice> openJob() override;
    bool jobTaken(QPagedPaintDevice &job) override;

private:
    QString destination_;                 // the printer's name, "queue" or "queue/instance"
    std::unique_ptr<QTemporaryDir> spool_; // the page of the job being made
};

} // namespace dozura
