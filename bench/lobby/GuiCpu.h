#pragma once
// CPU time of GUI work, with the events it posts run inside the measure on both sides.
#include <QApplication>
#include <cstdlib>
#include <functional>

#include "DataPool/LogicState.h"

#include "../CpuMedians.h"

namespace benchutil {

// The application a widget benchmark runs in: offscreen unless the caller names a platform, with
// the shared records the widgets read allocated.
class GuiBenchApp
{
public:
    GuiBenchApp(int& argc, char** argv) : app_(offscreenUnlessSet(argc), argv)
    {
        DataPool::LogicState::allocateRecords();
    }

private:
    static int& offscreenUnlessSet(int& argc)
    {
        if (!std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return argc;
    }

    QApplication app_;
};

inline double guiCpuNs(const std::function<void()>& work)
{
    QApplication::processEvents();
    const double before = threadCpuNs();
    work();
    QApplication::processEvents();
    return threadCpuNs() - before;
}

} // namespace benchutil
