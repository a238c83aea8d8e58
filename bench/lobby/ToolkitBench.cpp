// toGrayImage on a 512 x 512 ARGB image: ours works through the rows (scanLine), the peer is the
// same conversion through pixel/setPixel, on the same pixels. Goal: ratio peer / ours at least 10.
// Single thread, CPU time, median of several alternating runs.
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

double threadCpuNs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// Median CPU time per call over runs, ours and the peer alternating. Each side converts a fresh
// copy of the source, made outside the timing.
std::pair<double, double> medians(const QImage& source, int calls, int runs = 9)
{
    std::vector<double> a, b;
    for (int r = 0; r < runs; ++r) {
        for (int side = 0; side < 2; ++side) {
            std::vector<QImage> copies(calls, source);
            for (QImage& c : copies)
                c.detach();
            const double t0 = threadCpuNs();
            for (QImage& c : copies) {
                if (side == 0)
                    toGrayImage(c);
                else
                    toGrayByPixel(c);
                benchmark::DoNotOptimize(c.constBits());
            }
            (side == 0 ? a : b).push_back((threadCpuNs() - t0) / calls);
        }
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return {a[a.size() / 2], b[b.size() / 2]};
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
    QImage ours = source;
    QImage peer = source;
    toGrayImage(ours);
    toGrayByPixel(peer);
    if (ours != peer) {
        std::printf("toGrayImage and the pixel/setPixel form disagree: no comparison\n");
        return 1;
    }
    std::printf("\ntoGrayImage of 512 x 512 ARGB32, same pixels on both sides (single thread, CPU time, medians; "
                "ratio = peer / ours)\n");
    const auto m = medians(source, 10);
    const double ratio = m.second / m.first;
    std::printf("%-34s ours %9.0f us, pixel/setPixel %9.0f us: ratio %.1f (goal at least 10) %s\n",
        "toGrayImage 512x512 ARGB32", m.first / 1e3, m.second / 1e3, ratio, ratio >= 10.0 ? "met" : "not met");
    return 0;
}
