#pragma once
// One image drawn as a nine-grid: fixed corners, stretched edges and centre, one label per cell.
#include <QWidget>

#include <string>

class QLabel;

// GUI thread only.
class CWNineGridsBackGround : public QWidget
{
    Q_OBJECT
public:
    explicit CWNineGridsBackGround(QWidget* parent = nullptr);
    ~CWNineGridsBackGround() override;

    // Reads the image once for its size, keeps the path and the slice widths, lays the grid out.
    void setImage(const std::string& path, int top, int right, int bottom, int left);

    // Cells in the order leftTop, centerTop, rightTop, leftCenter, centerCenter, rightCenter,
    // leftBottom, centerBottom, rightBottom.
    QLabel* cell(int index) const { return cells_[index]; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateGrids();

    QLabel* cells_[9];
    std::string path_;
    int left_ = 0;
    int right_ = 0;
    int top_ = 0;
    int bottom_ = 0;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    int width_ = 0;
    int height_ = 0;
};
