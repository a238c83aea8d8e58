#pragma once
// The window buttons in the upper right corner: 0 settings, 1 minimise, 2 close. The row only
// reports which one was clicked; some lobby modes hide the settings button.
#include <QWidget>
#include <cstddef>
#include <memory>

class CWSimpleButton;

// GUI thread.
class CWWidgetRightUpperButtons : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* background = nullptr;
        QWidget* right = nullptr;
        CWSimpleButton* set = nullptr;
        CWSimpleButton* min = nullptr;
        CWSimpleButton* close = nullptr;
    };

    explicit CWWidgetRightUpperButtons(QWidget* parent = nullptr);
    ~CWWidgetRightUpperButtons() override;

    // Modes 0, 1 and 3 show the settings button, 2 and 4 hide it, others change nothing.
    void setMode(int mode);
    const Form& form() const { return *ui_; }

signals:
    void clicked(size_t index);

public slots:
    void onSetClick();
    void onMinClick();
    void onCloseClick();

private:
    std::unique_ptr<Form> ui_;
};
