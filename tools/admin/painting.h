#pragma once
// Starting Qt inside dozura-admin. Only the commands that paint (a report,
// the class list as PDF) need Qt's GUI application, and they start it when
// they come to paint, so that reading records never waits for it nor fails
// for want of a display. Without a display the tool paints off screen, which
// is all a PDF or a picture needs.

#include <memory>

class QGuiApplication;

namespace dozura::admin {

class PaintingSession {
public:
    // Starts the GUI application, unless one is running already.
    PaintingSession();
    ~PaintingSession();
    PaintingSession(const PaintingSession &) = delete;
    PaintingSession &operator=(const PaintingSession &) = delete;

private:
    std::unique_ptr<QGuiApplication> app_;
};

} // namespace dozura::admin
