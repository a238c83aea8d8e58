#pragma once
// A radio button shaped by an image mask, with its text on a centred label of its own style,
// reporting the pointer's enter, leave, press and release. GUI thread.
#include <QLabel>
#include <QRadioButton>

class QEnhancedRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit QEnhancedRadioButton(QWidget* parent = nullptr);

    // An empty path leaves the mask; an empty style hides the text label. The mask takes effect
    // when the button shows.
    void setMaskImage(QString imagePath, QString labelStyle, QSize labelSize);
    QLabel* textLabel() { return &textLabel_; }

signals:
    void enter();
    void leave();
    void press();
    void release();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyMaskImage();

    QLabel textLabel_;
    QString maskImagePath_; // a mask not worked out yet
};
