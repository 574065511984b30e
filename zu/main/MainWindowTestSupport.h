#pragma once
// The main window as the command tests meet it: made, at the size their
// expected places are worked out for, shown and its first events run.
#include <QCoreApplication>

#include <memory>

#include "zu/main/Form1.h"

namespace zu::test {

inline std::unique_ptr<Form1> ShownMainWindow() {
    auto form = std::make_unique<Form1>();
    form->resize(900, 650);
    form->show();
    QCoreApplication::processEvents();
    return form;
}

}  // namespace zu::test
