#pragma once
// Messages to the student as the program shows them: a modal box centred on
// the screen, titled "Rurade", with the text and one OK button.

#include "storage/userport.h"

namespace dozura {

inline constexpr const char *ApplicationTitle = "Rurade";

class MessageBoxUser : public UserPort {
public:
    void showMessage(const std::string &text) override;
    // Ends the event loop once the running handler has returned.
    void requestTermination() override;
};

} // namespace dozura
