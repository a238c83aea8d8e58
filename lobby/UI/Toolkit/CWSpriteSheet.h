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

class QGraphicsOpacityEffect;

class CWSpriteSheet : public QWidget
{
    Q_OBJECT

public:
    struct SharedSheet;
    struct FrameGrid;
    struct ScaledFrames;
    struct Placement;
    struct ComposedFrames;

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

    // Whether the sprite holds what lies under it in its window, over all of `area` (its own
    // coordinates): a step there can be drawn straight.
    bool knowsUnderlay(const QRect& area) const;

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

    // While one is open (they nest), frame changes of sprites collect their areas per window and
    // the last one to close repaints each window once: a timer stepping dozens of sprites then
    // costs one pass of the window's repaint bookkeeping instead of one per sprite. A step whose
    // surroundings are known (what lies under the sprite, kept from its last paints, and over it
    // only kept layer pictures) is drawn straight into the window's backing store and sent to the
    // screen, without a paint of the sprite or of the widgets around it.
    class RepaintBatch
    {
    public:
        RepaintBatch();
        ~RepaintBatch();
        RepaintBatch(const RepaintBatch&) = delete;
        RepaintBatch& operator=(const RepaintBatch&) = delete;
    };

    // The image a top-level window's widgets are painted into, where pixels may be drawn into it
    // or read from it directly (the window's size, a pixel per device pixel, whole bytes per
    // pixel); null where the window is painted otherwise.
    static QImage* windowBackingImage(QWidget* window);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The frames' pixels or their numbering changed.
    virtual void framesChanged() {}
    // The sprite is about to step: it keeps what lies under it from its paints on, so that even
    // its first step can be drawn straight.
    void keepUnderlayFromPaints() { keepsUnderlay_ = true; }

private:
    void validateFrameSize();
    // Whether the pixels the sprite holds are the shared sheet's current ones (always for a sheet
    // given as data). Defined beside the shared sheet, so the repaint code needs no sight of it.
    bool holdsCurrentPixels() const;
    // The current frame at `opacity`, within `area` of the sprite, the sprite's top-left corner at
    // `origin` of the painter (the sheet's pixels fetched).
    void drawFrame(QPainter& painter, double opacity, const QRect& area, QPoint origin);
    // The same from the cells `scaled` holds (as scaledFrames gives them), else from the sheet.
    void drawFrameFrom(QPainter& painter, const ScaledFrames* scaled, double opacity, const QRect& area,
                       QPoint origin);
    // The opacity the sprite paints itself at; none when its effect paints it.
    double straightOpacity() const;
    // Keeps what the window's backing store holds under the sprite where a paint of it from there
    // has just drawn everything beneath.
    void keepUnderlay(QPainter& painter, const QRegion& region);
    void dropUnderlay();
    // Clears the sprite's steps waiting in open batches, as it goes.
    void forgetSteps();
    // A step's area (in its window) drawn straight into the backing store image: what lies under,
    // the frame, the kept layer pictures over it; false when what the step found has gone. The
    // painter is begun on the image only when a step needs one.
    bool paintStraight(std::optional<QPainter>& painter, QImage& image, const QRect& inWindow);
    // The step's frame over what lies under it with what lies over it, composed once per frame over
    // the part the steps change and shared by the sprites of the same look; null where it is not
    // kept (the step then draws them). The pixels cover `area` of the sprite and lie at `at` in it.
    const QImage* composedFrame(const ScaledFrames* scaled, const QImage& image, const QRect& area, QPoint& at);
    // Repaints an area of the sprite, through an open batch where that paints the same pixels.
    void repaintArea(const QRect& area);
    // Where the sprite lies in `window` and what lies over it, kept from an earlier step while
    // the window has not been repainted through Qt since (`generation`), else worked out anew.
    const Placement& placementIn(QWidget* window, quint64 generation);
    // Fills in the layers over the sprite that a step must draw again, and the areas where
    // something over it can only be drawn by its own paint.
    void collectOverlays(Placement& placement) const;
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
    QGraphicsOpacityEffect* effect_ = nullptr;
    // The effect's state as its signals tell it: read at every step without reaching into it.
    bool effectInPath_ = false;
    double effectOpacity_ = 1.0;
    int rotation_ = 0;
    std::shared_ptr<ScaledFrames> scaled_;
    QSize paintedSize_;
    int paintedOpacity_ = 256; // in 256ths
    int paintsAtSize_ = 0;
    // What lies under the sprite, from the backing store: the pixels, where they are known (in
    // the sprite's coordinates) and the sprite's place in the window they were taken at. Kept only
    // by a sprite that steps.
    QImage underlay_;
    QRegion underlayKnown_;
    QRect underlayBounds_; // underlayKnown_ where it is one rectangle, else null
    QPoint underlayAt_;
    bool keepsUnderlay_ = false;
    bool underlayAsked_ = false; // a paint of the whole sprite was asked for to learn it
    // Kept for the steps; dropped when the sprite moves, is resized, shown, hidden or restacked.
    std::shared_ptr<Placement> placement_;
    // The composed frames the last step drew from, while what they are made of stays as it was.
    std::shared_ptr<ComposedFrames> composed_;
};
