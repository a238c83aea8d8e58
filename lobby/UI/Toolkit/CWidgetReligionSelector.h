#pragma once
// A combo box that selects one hero religion, or all of them; emits the filter value.
#include <QWidget>

class QComboBox;

// GUI thread only.
class CWidgetReligionSelector : public QWidget
{
    Q_OBJECT
public:
    explicit CWidgetReligionSelector(QWidget* parent = nullptr);
    ~CWidgetReligionSelector() override;

    // The combo box follows and the filter value is emitted.
    void setCurrentIndex(int index);
    // 0 dark, 1 light; other values change nothing.
    void setBackgroundStyle(int style);

    QComboBox* combo() const { return religion_; }

signals:
    void sgIndexChanged(int religion);

public slots:
    void slIndexChanged(int index);

private:
    QWidget* widget_;
    QComboBox* religion_;
};
