#pragma once
// The hero pick's count-down digit: one short text drawn large, pulsing (grow, shrink, rest) in
// an endless cycle. A new text is drawn only near the top of a pulse, so the change hides inside
// the animation. It never takes the mouse.
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class QPropertyAnimation;
class QSequentialAnimationGroup;

// GUI thread.
class CWWidgetCountdownTimer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double m_scale READ scale WRITE setScale)

public:
    explicit CWWidgetCountdownTimer(QWidget* parent = nullptr);
    ~CWWidgetCountdownTimer() override;

    // Stored and drawn at the next scale near the pulse's top; nothing is drawn yet.
    void setText(const QString& text);
    // Sets up and (re)starts the pulse; it pulses only while shown.
    void startAnimation();

    double scale() const { return m_scale; }
    void setScale(double s);

    QLabel* label() const { return label_; }
    QSequentialAnimationGroup* pulse() const { return m_pulse; }
    bool textPending() const { return m_textPending; }
    // The text last given, drawn or still waiting for the pulse's top.
    const QString& text() const { return m_text; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // An endless pulse nobody sees rests: a hidden page's digit would wake the lobby sixty
    // times a second.
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* label_ = nullptr;
    double m_scale = 1.0;
    double m_refScale = 1.0;
    QSize m_baseSize{-1, -1};
    bool m_textPending = false;
    QString m_text;
    QPropertyAnimation* m_growAnim = nullptr;
    QPropertyAnimation* m_shrinkAnim = nullptr;
    QPropertyAnimation* m_holdAnim = nullptr;
    QSequentialAnimationGroup* m_pulse = nullptr;
};
