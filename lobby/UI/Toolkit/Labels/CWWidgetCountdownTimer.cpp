/*
 * Makes a text pulse by animating the widget's m_scale property through growing, shrinking and
 * holding, one second per round, without end. setText only stores the text; setScale draws it into
 * a pixmap when the scale next comes near the reference set by startAnimation, and afterwards just
 * stretches that picture around the centre. The size from the last resize is the base for all
 * scaling. Hiding and showing the widget pass the group to restAnimationWhileHidden.
 */
#include "UI/Toolkit/Labels/CWWidgetCountdownTimer.h"
#include "UI/Toolkit/AnimationRest.h"

#include <QLabel>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QSequentialAnimationGroup>

#include <cmath>

namespace {

QPropertyAnimation* step(QObject* target, QObject* parent)
{
    return new QPropertyAnimation(target, "m_scale", parent);
}

void configure(QPropertyAnimation* a, QEasingCurve::Type curve, double from, double to, int ms)
{
    a->setEasingCurve(curve);
    a->setStartValue(from);
    a->setEndValue(to);
    a->setDuration(ms);
}

} // namespace

CWWidgetCountdownTimer::CWWidgetCountdownTimer(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetCountdownTimer");
    resize(100, 62);
    label_ = new QLabel(this);
    label_->setObjectName("label");
    label_->setGeometry(0, 0, 100, 62);
    label_->setAlignment(Qt::AlignCenter);
    // Makes the label stretch its pixmap to the size setScale gives it; otherwise the picture
    // would keep its drawn size.
    label_->setScaledContents(true);
    label_->setIndent(0);
    label_->setStyleSheet(QString::fromUtf8(
        "font: bold 36pt \"微软雅黑\";\ncolor: rgb(255, 255, 200);\nbackground: transparent;"));
    label_->move(0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The group owns the three steps once they are added; until then this widget does.
    m_pulse = new QSequentialAnimationGroup(this);
    m_growAnim = step(this, this);
    m_shrinkAnim = step(this, this);
    m_holdAnim = step(this, this);
}

CWWidgetCountdownTimer::~CWWidgetCountdownTimer()
{
    // The steps animate this widget: stop them before its members go.
    m_pulse->stop();
}

void CWWidgetCountdownTimer::setText(const QString& text)
{
    m_text = text;
    m_textPending = true;
}

void CWWidgetCountdownTimer::startAnimation()
{
    // Matches the peak of the pulse, so a waiting text is drawn when the label is close to its
    // largest.
    m_refScale = 1.2;
    configure(m_growAnim, QEasingCurve::InExpo, 0.4, 1.2, 500);
    configure(m_shrinkAnim, QEasingCurve::OutExpo, 1.2, 0.4, 300);
    configure(m_holdAnim, QEasingCurve::Linear, 0.4, 0.4, 200);
    m_pulse->stop();
    // Added once: a second start only restarts the same three steps.
    if (m_pulse->animationCount() == 0) {
        m_pulse->addAnimation(m_growAnim);
        m_pulse->addAnimation(m_shrinkAnim);
        m_pulse->addAnimation(m_holdAnim);
    }
    m_pulse->setLoopCount(-1);
    m_pulse->start();
    // Started first and paused afterwards, because a stopped animation cannot be paused.
    if (!isVisible())
        m_pulse->pause();
}

void CWWidgetCountdownTimer::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    restAnimationWhileHidden(m_pulse, event);
}

void CWWidgetCountdownTimer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    restAnimationWhileHidden(m_pulse, event);
}

void CWWidgetCountdownTimer::setScale(double s)
{
    // The hold step runs from 0.4 to 0.4 and normally ends here, so a text set meanwhile waits for
    // the next growth.
    if (s == m_scale)
        return;
    // Qt delays the resize event of a widget not yet shown, so a scale can arrive before
    // resizeEvent has stored a base size.
    if (m_baseSize.width() <= 0 || m_baseSize.height() <= 0)
        m_baseSize = size();
    const QSize scaled(qRound(m_baseSize.width() * s), qRound(m_baseSize.height() * s));
    if (m_textPending && std::fabs(s - m_refScale) < 0.1) {
        // Drawn once at the base size; from here on only scaled.
        label_->setPixmap(QPixmap());
        label_->setText(m_text);
        // The label may still have a scaled size from the last step; the text has to be laid out
        // at the base size before it is grabbed.
        label_->resize(m_baseSize);
        const QPixmap drawn = label_->grab(QRect(QPoint(0, 0), m_baseSize));
        label_->setPixmap(drawn);
        m_textPending = false;
    }
    // At base 100 x 62 and scale 1.2, scaled is 120 x 74, d is 20 x 12 and half is 10 x 6. The
    // label becomes 120 x 74 at (-10, -6), which keeps its centre in place. Using the rounded half
    // for both size and offset keeps the two in step.
    const QSize d = scaled - m_baseSize;
    const QSize half(qRound(d.width() / 2.0), qRound(d.height() / 2.0));
    label_->resize(m_baseSize + 2 * half);
    label_->move(-half.width(), -half.height());
    m_scale = s;
}

// A new size becomes the new base and the label fills it at once. m_scale stays as it was, so the
// pulse shows again with the next scale that differs from it.
void CWWidgetCountdownTimer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_baseSize = event->size();
    label_->move(0, 0);
    label_->resize(m_baseSize);
}
