#pragma once
// What the rules need from the person at the screen: a modal message that
// returns when it is closed, and the request to end the program.

#include <string>

namespace dozura {

class UserPort {
public:
    virtual ~UserPort() = default;
    // Shows the Windows-1252 text in the "Rurade" box and waits for OK.
    virtual void showMessage(const std::string &text) = 0;
    // Asks the event loop to end once the running handler returns.
    virtual void requestTermination() = 0;
};

} // namespace dozura
