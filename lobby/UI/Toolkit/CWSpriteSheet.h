#pragma once
// One cell of a sprite sheet (a grid of equal frames) stretched over the widget, optionally
// rotated about its centre. GUI thread.
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QGraphicsOpacityEffect;

class CWSpriteSheet : public QWidget
{
    Q_OBJECT

public:
    struct SharedSheet;
    struct FrameGrid;
    struct ScaledFrames;

    explicit CWSpriteSheet(QWidget* parent = nullptr);
    ~CWSpriteSheet() override;

    void loadSheet(std::string path);
    void loadSheetFromData(const uchar* data, uint length);
    void setFrameSize(int width, int height);
    void setFrameRange(int first, int last);
    void setFrame(int index);
    void setRowOrder(bool rowOrder);
    void setRotation(int degrees);
    double getAlpha() const { return alpha_; }
    void setAlpha(double alpha);

    int currentFrame() const { return current_; }
    int firstFrame() const { return first_; }
    int lastFrame() const { return last_; }
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    int rotation() const { return rotation_; }
    bool isLoaded() const { return loaded_; }
    // The pixels, once painted (a sheet file is decoded once and shared by every sprite of it, at
    // the size it is drawn at where that is smaller than the file).
    const QPixmap& sheet() const { return sheet_; }
    // The sheet rectangle the current frame is drawn from; null when there is nothing to draw.
    QRect sourceRect() const;
    // Whether two frames are known to draw the very same pixels (once the sheet is decoded);
    // a frame always looks like itself.
    bool looksAlike(int fromFrame, int toFrame);

    // While one is open (they nest), each window whose sprites step is painted once when the
    // last one closes: a timer stepping dozens of sprites costs one paint of the window.
    class RepaintBatch
    {
    public:
        RepaintBatch();
        ~RepaintBatch();
        RepaintBatch(const RepaintBatch&) = delete;
        RepaintBatch& operator=(const RepaintBatch&) = delete;
    };

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The frames' pixels or their numbering changed.
    virtual void framesChanged() {}

private:
    void validateFrameSize();
    // The current frame at `opacity`, within `area` of the sprite (the sheet's pixels fetched).
    void drawFrame(QPainter& painter, double opacity, const QRect& area);
    // The opacity the sprite paints itself at; none when its effect paints it.
    double straightOpacity() const;
    // Repaints an area of the sprite through Qt, its window painted when the open batches close.
    void repaintArea(const QRect& area);
    // Qt's effect only where child widgets must blend with the sprite; else the sprite paints
    // itself at its opacity.
    void choosePaintPath();
    // What lies under the sprite, copied from the device within a paint where Qt has just drawn
    // it; a tick's paint may then treat the sprite as opaque and draw it from the copy.
    void keepGround(QPainter& painter, const QRegion& area);
    void forgetGround();
    // Whether the sprite may paint its step over its kept ground alone in this tick: the ground is
    // known under the whole of it, and no other step of the tick (`steps`, window rectangles)
    // changes anything under it.
    bool mayPaintOverGround(const std::vector<QRect>& steps, std::size_t own) const;
    void setPaintsOverGround(bool over);
    // Where a step from one frame to another changes the widget; none when not known (the whole
    // widget then), an empty rectangle when neither frame draws anything.
    std::optional<QRect> changedArea(int fromFrame, int toFrame);
    // Worked out once per sheet file and frame grid; null while the pixels are not known.
    const FrameGrid* frameGrid();
    // The size of one cell in sheet_: the frame's, or smaller where the sheet was decoded at the
    // size it is drawn at.
    QSize cellInPixels() const { return pixelCell_.isValid() ? pixelCell_ : QSize(frameWidth_, frameHeight_); }
    // The sheet rectangle of a cell of the grid, in the file's cells and in the decoded pixels'.
    QRect cellRect(int cell) const;
    QRect cellInPixelsRect(int cell) const;
    // A rectangle of a frame in the widget, drawn stretched, with a pixel to spare on each side.
    QRect inWidget(const QRect& inFrame) const;
    // The cells drawn once at the widget's size and faded to the opacity, for a sprite drawn at a
    // size of its own; null where they are not kept (yet).
    const ScaledFrames* scaledFrames(double opacity);

    int current_ = 0; // counted from the first frame of the range

    QPixmap sheet_; // from the shared sheet on the first paint
    std::shared_ptr<SharedSheet> shared_; // none for a sheet given as data
    int generation_ = 0;                  // of the shared pixels sheet_ holds
    // The shared sheet's grid for this sprite's frames, as last found (a step asks for it several
    // times): good while the pixels' generation and the frame grid stay as they were.
    const FrameGrid* grid_ = nullptr;
    int gridGeneration_ = 0;
    quint64 gridKey_ = 0;
    QSize pixelCell_;                     // invalid: sheet_ holds the file's own cells
    QSize sheetSize_;
    bool loaded_ = false;
    int frameWidth_ = -1;
    int frameHeight_ = -1;
    bool rowOrder_ = true;
    int first_ = -1;
    int last_ = -1;
    double alpha_ = 1.0;
    QGraphicsOpacityEffect* effect_ = nullptr; // only while child widgets blend with the sprite
    int rotation_ = 0;
    std::shared_ptr<ScaledFrames> scaled_;
    // The kept ground: device pixels of the sprite's size, where they are known, and the sprite's
    // place in its window when they were copied.
    QImage ground_;
    QRegion groundKnown_;
    bool groundWhole_ = false;
    QPoint groundAt_;
    // Asked for by the steps of the open batches, not painted yet.
    QRegion stepped_;
    bool inBatch_ = false;
    bool paintsOverGround_ = false;
    QSize paintedSize_;
    int paintedOpacity_ = 256; // in 256ths
    int paintsAtSize_ = 0;
};
