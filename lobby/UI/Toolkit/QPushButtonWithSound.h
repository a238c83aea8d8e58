#pragma once
// A push button with the hover and click sounds; silent while disabled. GUI thread.
#include <QPushButton>
#include <string>

class QPushButtonWithSound : public QPushButton
{
    Q_OBJECT

public:
    explicit QPushButtonWithSound(QWidget* parent = nullptr);

    void setHoverSoundKey(const std::string& key) { hoverSoundKey_ = key; }
    void setClickSoundKey(const std::string& key) { clickSoundKey_ = key; }

protected:
    void enterEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::string hoverSoundKey_ = "button_over";
    std::string clickSoundKey_ = "button_click";
};
