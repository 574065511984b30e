#pragma once
// What the sky chart's benchmarks of the main window share: the window on
// the program state loaded from the program folder, shown at 1024 x 720.
#include <QCoreApplication>

#include <memory>

#include "bench/QtBenchSupport.h"
#include "zu/main/Form1.h"
#include "zu/main/Startup.h"

namespace bench {

struct ShownChart {
    ShownChart() {
        zu::LoadProgramState(run.env.folders.program);
        form = std::make_unique<zu::Form1>();
        form->resize(1024, 720);
        form->show();
        QCoreApplication::processEvents();
    }
    ProgramEnv run;
    std::unique_ptr<zu::Form1> form;
};

}  // namespace bench
