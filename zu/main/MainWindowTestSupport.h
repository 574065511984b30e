#pragma once
// The main window as the command tests meet it: made, at the size their
// expected places are worked out for, shown and active (on a display once
// the window manager has made it so).
#include <memory>

#include "platform/QtTestApp.h"
#include "zu/main/Form1.h"

namespace zu::test {

inline std::unique_ptr<Form1> ShownMainWindow() {
    auto form = std::make_unique<Form1>();
    form->resize(900, 650);
    platform::ShowActive(*form);
    return form;
}

}  // namespace zu::test
