#include "UI/Toolkit/CWComplexProgressBar.h"

#include "UI/Toolkit/CWSimpleProgressBar.h"

#include <QCoreApplication>
#include <QResizeEvent>

#include <algorithm>
#include <cstdint>

CWComplexProgressBar::CWComplexProgressBar(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("CWComplexProgressBar");
    resize(300, 25);
    setWindowTitle(QCoreApplication::translate("CWComplexProgressBar", "CWComplexProgressBar"));
    const char* names[] = {"bar0", "bar1", "bar2"};
    for (int i = 0; i < 3; ++i) {
        bars_[i] = new CWSimpleProgressBar(this);
        bars_[i]->setObjectName(names[i]);
        bars_[i]->setGeometry(100 * i, 0, 100, 13);
    }
    bars_[2]->raise();
    bars_[0]->raise();
    bars_[1]->raise();
    // Until the first resize event the bars are laid to the design width.
    totalWidth_ = width();
}

CWComplexProgressBar::~CWComplexProgressBar() = default;

void CWComplexProgressBar::setSegments(const Segment& first, const Segment& second, const Segment& third)
{
    segments_[0] = first;
    segments_[1] = second;
    segments_[2] = third;
    for (int i = 0; i < 3; ++i) {
        bars_[i]->setKind(segments_[i].kind);
        bars_[i]->setText(segments_[i].text);
    }
    layoutBars();
}

void CWComplexProgressBar::resizeEvent(QResizeEvent* event)
{
    totalWidth_ = event->size().width();
    layoutBars();
}

void CWComplexProgressBar::layoutBars()
{
    const int w = totalWidth_;
    for (CWSimpleProgressBar* bar : bars_)
        bar->setBarHeight(height());
    // In 64 bits: the values are whole 32-bit figures of a server's answer.
    const int64_t sum = int64_t(segments_[0].value) + segments_[1].value + segments_[2].value;
    if (sum < 1) {
        bars_[0]->setX(0);
        bars_[0]->setBarWidth(w);
        bars_[1]->setBarWidth(0);
        bars_[2]->setBarWidth(0);
        return;
    }
    // A share is never less than nothing nor more than the whole bar.
    const auto share = [w, sum](int value) { return int(std::max<int64_t>(0, std::min<int64_t>(w, int64_t(value) * w / sum))); };
    const int first = share(segments_[0].value);
    const int second = std::min(share(segments_[1].value), w - first);
    const int third = w - first - second;
    // Neighbours of the same kind are kept one pixel apart.
    bars_[0]->setBarWidth(first - (segments_[0].kind == segments_[1].kind ? 1 : 0));
    bars_[0]->setX(-bars_[0]->barX());
    bars_[1]->setBarWidth(second - (segments_[1].kind == segments_[2].kind ? 1 : 0));
    bars_[1]->setX(first - bars_[1]->barX());
    bars_[2]->setBarWidth(third);
    bars_[2]->setX(first + second - bars_[2]->barX());
}
