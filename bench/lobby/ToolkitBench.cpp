// toGrayImage on a 512 x 512 ARGB image against Qt's own conversion of the same image to grey
// (convertToFormat to 8-bit grey, the same grey values). Goal: ratio Qt / ours at least 1.0.
// The pixel/setPixel form is timed too, for scale. CPU time of the whole process, median of
// several alternating runs: Qt converts an image this large in segments on its global thread
// pool, so the calling thread's clock sees only its share (a share that grows or shrinks with the
// cores free beside it); the process clock counts every thread's work on both sides.
#include "UI/Toolkit/UICommonFun.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <vector>

namespace {

// A photo-like picture: smooth colour gradients, some noise, and an alpha ramp.
QImage sourceImage(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < side; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const auto clamp = [](int v) { return std::min(255, std::max(0, v)); };
            row[x] = qRgba(clamp(x * 255 / side + noise(random)), clamp(y * 255 / side + noise(random)),
                clamp((x + y) * 255 / (2 * side) + noise(random)), clamp(128 + (x - y) / 4));
        }
    }
    return image;
}

// The pixel/setPixel form of the same conversion.
void toGrayByPixel(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            const int g = (11 * qRed(c) + 16 * qGreen(c) + 5 * qBlue(c)) / 32;
            image.setPixel(x, y, qRgba(g, g, g, qAlpha(c)));
        }
    }
}

double cpuNs(clockid_t clock)
{
    timespec t;
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

double processCpuNs()
{
    return cpuNs(CLOCK_PROCESS_CPUTIME_ID);
}

// Median CPU time per call over runs, ours and the peer alternating after one warm-up run of each
// (Qt's pool threads exist before the first timed run). Ours converts a fresh copy of the source
// in place, made just before its timed call so both sides read pixels as warm; Qt's conversion
// makes its own output.
std::pair<double, double> medians(const QImage& source, const std::function<void(QImage&)>& ours,
                                  const std::function<void(const QImage&)>& peer, int calls,
                                  double (*clock)() = processCpuNs, int runs = 15)
{
    std::vector<double> a, b;
    for (int r = -1; r < runs; ++r) {
        double spent = 0;
        for (int i = 0; i < calls; ++i) {
            QImage c = source;
            c.detach();
            const double t0 = clock();
            ours(c);
            benchmark::DoNotOptimize(c.constBits());
            spent += clock() - t0;
        }
        const double t0 = clock();
        for (int i = 0; i < calls; ++i)
            peer(source);
        const double peerSpent = clock() - t0;
        if (r < 0)
            continue;
        a.push_back(spent / calls);
        b.push_back(peerSpent / calls);
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return {a[a.size() / 2], b[b.size() / 2]};
}

QImage qtGrey(const QImage& image)
{
    return image.convertToFormat(QImage::Format_Grayscale8);
}

void BM_ToGrayImageRows512(benchmark::State& state)
{
    const QImage source = sourceImage(512);
    for (auto _ : state) {
        state.PauseTiming();
        QImage image = source;
        image.detach();
        state.ResumeTiming();
        toGrayImage(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ToGrayImageRows512)->Unit(benchmark::kMicrosecond);

void BM_ToGrayPixelSetPixel512(benchmark::State& state)
{
    const QImage source = sourceImage(512);
    for (auto _ : state) {
        state.PauseTiming();
        QImage image = source;
        image.detach();
        state.ResumeTiming();
        toGrayByPixel(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ToGrayPixelSetPixel512)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const QImage source = sourceImage(512);
    // Both give the same grey for every pixel (alpha aside, which Qt's grey format has not).
    QImage ours = source;
    toGrayImage(ours);
    const QImage qt = qtGrey(source.convertToFormat(QImage::Format_RGB32));
    QImage byPixel = source;
    toGrayByPixel(byPixel);
    bool same = ours == byPixel;
    for (int y = 0; same && y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x)
            same = same && qRed(ours.pixel(x, y)) == qt.constScanLine(y)[x];
    }
    if (!same) {
        std::printf("toGrayImage and the peers disagree on the grey: no comparison\n");
        return 1;
    }
    std::printf("\ntoGrayImage of 512 x 512 ARGB32 (process CPU time, every thread, medians of 15 alternating runs; "
                "ratio = peer / ours)\n");
    const auto qtm = medians(
        source, [](QImage& c) { toGrayImage(c); }, [](const QImage& s) { benchmark::DoNotOptimize(qtGrey(s).constBits()); },
        10);
    const double ratio = qtm.second / qtm.first;
    std::printf("%-34s ours %9.0f us, Qt's conversion %9.0f us: ratio %.2f (goal at least 1.0) %s\n",
                "toGrayImage 512x512 ARGB32", qtm.first / 1e3, qtm.second / 1e3, ratio, ratio >= 1.0 ? "met" : "not met");
    // For information: the calling thread's clock alone, which misses the pool's share of Qt's work.
    const auto caller = medians(
        source, [](QImage& c) { toGrayImage(c); }, [](const QImage& s) { benchmark::DoNotOptimize(qtGrey(s).constBits()); },
        10, [] { return cpuNs(CLOCK_THREAD_CPUTIME_ID); });
    std::printf("%-34s ours %9.0f us, Qt's calling thread alone %9.0f us (its pool threads not counted; no goal)\n",
                "toGrayImage 512x512 ARGB32", caller.first / 1e3, caller.second / 1e3);
    const auto pm = medians(
        source, [](QImage& c) { toGrayImage(c); },
        [](const QImage& s) {
            QImage c = s;
            toGrayByPixel(c);
            benchmark::DoNotOptimize(c.constBits());
        },
        10);
    std::printf("%-34s ours %9.0f us, pixel/setPixel %9.0f us: ratio %.1f (for scale, no goal)\n",
                "toGrayImage 512x512 ARGB32", pm.first / 1e3, pm.second / 1e3, pm.second / pm.first);
    return 0;
}
