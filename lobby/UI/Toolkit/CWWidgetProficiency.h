#pragma once
// A compact proficiency panel: the level as a large digit and the points within the level as a
// bar with a tool tip.
#include <QWidget>

struct HeroProfStructure;
class QLabel;
class QProgressBar;

// GUI thread only.
class CWWidgetProficiency : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetProficiency(QWidget* parent = nullptr);
    ~CWWidgetProficiency() override;

    // Shows the widget with the record; texts that are not numbers count as 0.
    void setProficiency(const HeroProfStructure& record);

    QLabel* number() const { return ui_.number; }
    QProgressBar* levelProgress() const { return ui_.levelProgress; }
    QWidget* proficiencyArea() const { return ui_.proficiency; }
    QWidget* levelArea() const { return ui_.level; }

private:
    struct Form
    {
        QWidget* container;
        QWidget* proficiency;
        QProgressBar* levelProgress;
        QWidget* level;
        QLabel* plus;
        QLabel* number;
    };
    Form ui_;
};
