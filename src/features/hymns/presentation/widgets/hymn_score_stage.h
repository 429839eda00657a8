#pragma once

#include "shared/widgets/picture_cache.h"

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <memory>

class AnimationController;
class HymnProgressNotifier;
class HymnScoreMap;
class TickerProvider;

// The highlighted card behind the line of music being sung, below the engraved page: it
// stands behind the cursor's system and glides to the next one over 320 ms (at once with
// animations off). It follows the progress but repaints only when the system changes.
// Nothing without systems.
class HymnScoreStage : public QWidget
{
    Q_OBJECT

public:
    explicit HymnScoreStage(TickerProvider *ticker = nullptr, QWidget *parent = nullptr);
    ~HymnScoreStage() override;

    void setMap(std::shared_ptr<const HymnScoreMap> map);
    void setProgress(HymnProgressNotifier *progress);
    void setScale(double scale);
    void setAccent(const QColor &accent);

    // The system the card stands behind (or moves to).
    int system() const { return m_system; }
    // Where the card is drawn now, in this view's pixels; null without systems.
    QRectF cardRect() const;
    bool isMoving() const;

    // What a card of `card` looks like; its picture is painted again when it changes.
    struct CardLook
    {
        QRectF card;
        QColor accent;
        QColor surface;
        double ratio = 1;

        bool operator==(const CardLook &) const = default;
    };
    using CardPictures = PicturesForLook<CardLook>;
    // Paints the card, with its shadow, over `surface`: copied from `pictures` while the
    // card stands still, since every cursor frame repaints the part of it the cursor crosses.
    static void paintCard(QPainter &painter, const QRectF &card, const QColor &accent, const QColor &surface, CardPictures &pictures);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    std::shared_ptr<const HymnScoreMap> m_map;
    QPointer<HymnProgressNotifier> m_progress;
    double m_scale = 1;
    QColor m_accent;
    int m_system = 0;
    int m_fromSystem = 0;
    AnimationController *m_move;
    CardPictures m_cardPictures;
};
