#pragma once
// The hero proficiency tip: a 152 x 152 tool-tip window with one picture that its owner fills.
// moveTip keeps it from running off the bottom of the main window.
#include <QDialog>

class QLabel;

// GUI thread.
class CWDialogProficiencyTips : public QDialog
{
    Q_OBJECT
public:
    explicit CWDialogProficiencyTips(QWidget* parent = nullptr);

    // Moves the tip to global (x, y), lifted to the main window's top + 600 when its bottom would
    // pass 750 pixels below the window's top; x is kept.
    void moveTip(int x, int y);
    // The same rule without a window: the y the tip takes for a window whose top is `top`.
    static int liftedY(int y, int top);
    QLabel* hero() const { return hero_; }

private:
    QLabel* hero_ = nullptr;
};
