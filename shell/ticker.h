#pragma once
// The seam for the window's timers: the program uses Qt timers, tests tick
// by hand.

#include <functional>
#include <memory>

namespace dozura {

class Ticker {
public:
    virtual ~Ticker() = default;
    virtual void start() = 0;
    virtual bool isActive() const = 0;
    std::function<void()> onTick;
};

class TickerFactory {
public:
    virtual ~TickerFactory() = default;
    virtual std::unique_ptr<Ticker> create(int intervalMs) = 0;
};

// Timers of the event loop; they tick while a modal box is open.
class QtTickerFactory : public TickerFactory {
public:
    std::unique_ptr<Ticker> create(int intervalMs) override;
};

} // namespace dozura
