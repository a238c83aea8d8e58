#pragma once
// A labelled on/off switch; its images are swapped by rewriting the button's style sheet.
#include <QWidget>

class QLabel;
class QPushButton;

// GUI thread only.
class CWOnOffButton : public QWidget
{
    Q_OBJECT
public:
    explicit CWOnOffButton(QWidget* parent = nullptr);
    ~CWOnOffButton() override;

    // Applies the look; emits nothing.
    void setOn(bool on);
    bool isOn() const { return on_; }
    void setLabelText(const QString& text);

    QPushButton* button() const { return ui_.btn; }
    QLabel* label() const { return ui_.label; }

signals:
    void clicked();

public slots:
    void onBtnClicked();

private:
    void applyLook();

    struct Form
    {
        QWidget* bg_;
        QLabel* label;
        QPushButton* btn;
    };
    Form ui_;
    bool on_ = false;
};
