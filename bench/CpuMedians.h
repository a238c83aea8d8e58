#pragma once
// CPU-time helpers shared by the benchmarks that set our code against a peer in one run.
#include <algorithm>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

namespace benchutil {

inline double threadCpuNs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// CPU time of the whole process (every thread), for work that runs on more than the caller's.
inline double processCpuNs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// The middle value (the upper of the two middle ones for an even count).
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Median of each side's own measurements over runs, the runs alternating after one of each to
// warm up: for runs whose setup must stay outside the timed part (each call returns what it timed).
inline std::pair<double, double> measuredMedians(const std::function<double()>& ours,
                                                 const std::function<double()>& peer, int runs = 9)
{
    std::vector<double> a, b;
    ours();
    peer();
    for (int r = 0; r < runs; ++r) {
        a.push_back(ours());
        b.push_back(peer());
    }
    return {median(a), median(b)};
}

// Median over runs of the CPU time per call, ours and the peer's runs alternating.
inline std::pair<double, double> medians(const std::function<void()>& ours, const std::function<void()>& peer,
                                         int calls, int runs = 9)
{
    std::vector<double> a, b;
    ours();
    peer();
    for (int r = 0; r < runs; ++r) {
        double t0 = threadCpuNs();
        for (int i = 0; i < calls; ++i)
            ours();
        a.push_back((threadCpuNs() - t0) / calls);
        t0 = threadCpuNs();
        for (int i = 0; i < calls; ++i)
            peer();
        b.push_back((threadCpuNs() - t0) / calls);
    }
    return {median(a), median(b)};
}

} // namespace benchutil
