#pragma once
// One bar made of three proportional segments, each with its own kind and text.
#include <QString>
#include <QWidget>

class CWSimpleProgressBar;

// GUI thread only.
class CWComplexProgressBar : public QWidget
{
    Q_OBJECT
public:
    struct Segment
    {
        int kind = 0; // the segment bar's image kind
        QString text;
        int value = 0;
    };

    explicit CWComplexProgressBar(QWidget* parent = nullptr);
    ~CWComplexProgressBar() override;

    void setSegments(const Segment& first, const Segment& second, const Segment& third);

    CWSimpleProgressBar* bar(int index) const { return bars_[index]; }

protected:
    // Re-lays the bars to the new width; not passed on.
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutBars();

    CWSimpleProgressBar* bars_[3];
    int totalWidth_;
    Segment segments_[3];
};
