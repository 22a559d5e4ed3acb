#pragma once
// Starting Qt inside dozura-admin, in this one place. Only the commands that
// paint need Qt's application: a report and the class list as PDF need the
// GUI application, a bank's preview the program's own widgets. They start it
// when they come to paint, so that reading records never waits for it nor
// fails for want of a display. The tool always paints off screen, which is
// all a PDF, a picture or a text's measure needs.

#include <memory>

class QGuiApplication;

namespace dozura::admin {

class PaintingSession {
public:
    enum class Needs { Painting, Widgets };
    // Starts the application the command needs, unless one is running.
    explicit PaintingSession(Needs needs = Needs::Painting);
    ~PaintingSession();
    PaintingSession(const PaintingSession &) = delete;
    PaintingSession &operator=(const PaintingSession &) = delete;

private:
    std::unique_ptr<QGuiApplication> app_;
};

} // namespace dozura::admin
