/*
 * Puts a QTimer behind the Ticker interface: each timeout calls whatever onTick holds at that
 * moment, so the callback can be set or changed after creation, and an empty one is skipped.
 */
#include "shell/ticker.h"

#include <QTimer>

namespace dozura {

namespace {

class QtTicker : public Ticker {
public:
    explicit QtTicker(int intervalMs)
    {
        timer_.setInterval(intervalMs);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (onTick)
                onTick();
        });
    }
    void start() override { timer_.start(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

} // namespace

std::unique_ptr<Ticker> QtTickerFactory::create(int intervalMs)
{
    return std::make_unique<QtTicker>(intervalMs);
}

} // namespace dozura
