#pragma once
// CPU time of GUI work, with the events it posts run inside the measure on both sides.
#include <QApplication>
#include <functional>

#include "../CpuMedians.h"

namespace benchutil {

inline double guiCpuNs(const std::function<void()>& work)
{
    QApplication::processEvents();
    const double before = threadCpuNs();
    work();
    QApplication::processEvents();
    return threadCpuNs() - before;
}

} // namespace benchutil
