#include "UI/Toolkit/CWFlickeringBackground.h"

#include "UI/Toolkit/StyleSheetOnce.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QTimerEvent>
#include <qdrawutil.h>

#include <algorithm>

namespace {

const char* const kBandPicture = ":/newLauncher/background/flicker.png";

// The band: its picture stretched to its size once, as a border image would draw it at every
// frame. The band is not marked opaque even when its picture is: Qt then works out at each move
// which widgets overlap it, which costs more than painting what lies beneath.
class BandLabel : public QLabel
{
public:
    explicit BandLabel(QWidget* parent) : QLabel(parent) {}

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        prepare();
    }

    void paintEvent(QPaintEvent*) override
    {
        prepare();
        QPainter painter(this);
        painter.drawPixmap(0, 0, stretched_);
    }

private:
    void prepare()
    {
        const qreal ratio = devicePixelRatioF();
        if (!stretched_.isNull() && stretched_.size() == size() * ratio && stretched_.devicePixelRatioF() == ratio)
            return;
        QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        const QPixmap source(kBandPicture);
        if (!source.isNull() && !image.isNull()) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            qDrawBorderPixmap(&painter, rect(), QMargins(), source, source.rect(), QMargins(), QTileRules());
        }
        const bool opaque = !image.isNull() && isOpaque(image);
        // Without alpha the band is a plain copy at each frame, not a blend.
        stretched_ = QPixmap::fromImage(opaque ? image.convertToFormat(QImage::Format_RGB32) : image);
    }

    static bool isOpaque(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(line[x]) != 255)
                    return false;
            }
        }
        return true;
    }

    QPixmap stretched_;
};

// Qt's animation timer would move the band 60 times a second, and each move repaints the whole
// row with every label over it: an idle post-match screen spent several percent of a core on it.
// The band moves 25 times a second on a timer of its own, which wakes the lobby only then; a
// soft band crossing a row in 2.5 s still reads as a smooth sweep.
const int kFrameMs = 40;

} // namespace

int CWFlickeringBackground::frameInterval()
{
    return kFrameMs;
}

int CWFlickeringBackground::frameCount() const
{
    // Whole frames of at least the frame interval in a sweep.
    return std::max(1, animation_->duration() / kFrameMs);
}

int CWFlickeringBackground::frameTime(int frame) const
{
    return int(qint64(frame) * animation_->duration() / frameCount());
}

CWFlickeringBackground::CWFlickeringBackground(QWidget* parent)
    : QWidget(parent), form_(new Form)
{
    if (objectName().isEmpty())
        setObjectName("CWFlickeringBackground");
    resize(1106, 196);
    setWindowTitle(QCoreApplication::translate("CWFlickeringBackground", "CWFlickeringBackground"));
    form_->container = new QWidget(this);
    form_->container->setObjectName("container");
    form_->container->setGeometry(0, 0, 401, 71);
    form_->container->setStyleSheet(QString());
    form_->lblBg = new BandLabel(form_->container);
    form_->lblBg->setObjectName("lblBg");
    form_->lblBg->setGeometry(0, 0, 401, 71);

    animation_.reset(new QPropertyAnimation(form_->lblBg, "pos"));
}

CWFlickeringBackground::~CWFlickeringBackground() = default;

void CWFlickeringBackground::setDuration(int ms)
{
    duration_ = ms;
}

void CWFlickeringBackground::start()
{
    form_->container->setFixedSize(size());
    form_->lblBg->setFixedSize(size());
    // A row restarted on every page load keeps its sheet: setting it again re-polishes the panel.
    setStyleSheetOnce(form_->container, "#container{background-color:rgba(195, 144, 80, 204);}");
    form_->container->show();
    form_->lblBg->show();
    const int w = width();
    animation_->setStartValue(QPoint(-w, 0));
    animation_->setEndValue(QPoint(w, 0));
    animation_->setDuration(duration_);
    animation_->start();
    animation_->setLoopCount(-1);
    // Paused, the curve still places the band when its time is set, and Qt's timer leaves it.
    animation_->pause();
    setTime_ = -1;
    started_ = true;
    frames_.stop();
    // Started on a page not shown yet: it sweeps once the page shows.
    if (isVisible())
        resumeFrames();
}

void CWFlickeringBackground::stop(bool showPanel)
{
    started_ = false;
    frames_.stop();
    animation_->stop();
    form_->container->setVisible(showPanel);
}

void CWFlickeringBackground::resumeFrames()
{
    sinceFrame_.start();
    frames_.start(kFrameMs, Qt::PreciseTimer, this);
}

void CWFlickeringBackground::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != frames_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    const int duration = animation_->duration();
    if (duration <= 0)
        return;
    // On from where the curve stands, within one sweep (the loop count never grows), to the
    // nearest of the sweep's fixed places: each sweep then draws the very same frames.
    const qint64 elapsed = sinceFrame_.restart();
    const int now = animation_->currentTime();
    if (now != setTime_)
        clock_ = now;
    clock_ = (clock_ + elapsed) % duration;
    const int frames = frameCount();
    const int frame = int((clock_ * frames + duration / 2) / duration) % frames;
    setTime_ = frameTime(frame);
    if (setTime_ == now)
        return;
    // The curve moves the band; Qt repaints where it was and where it is, within this tick: left
    // to the window's update request it would cost another turn of the event loop.
    animation_->setCurrentTime(setTime_);
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
}

void CWFlickeringBackground::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    frames_.stop();
}

void CWFlickeringBackground::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (started_ && !frames_.isActive())
        resumeFrames();
}
