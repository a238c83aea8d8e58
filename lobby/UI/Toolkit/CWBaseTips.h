#pragma once
// A lighter tip base with a parent: a frameless tool-tip widget placed like ITooltip. Only its
// subclasses are made.
#include <QWidget>

// GUI thread only; owned by its Qt parent.
class CWBaseTips : public QWidget
{
    Q_OBJECT
public:
    explicit CWBaseTips(QWidget* parent);
    ~CWBaseTips() override = 0;

    // Places the tip beside the cursor inside the main lobby window and shows it.
    void moveToCursor();
};
