#pragma once
// Where "&Conteúdo" sends the student: the program's own help window, or a
// stand-in that a test puts in the window's services.

namespace dozura {

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Shows the contents page of the help.
    virtual void showContents() = 0;
};

} // namespace dozura
