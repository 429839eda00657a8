#pragma once

#include "models/plate_entry.h"
#include "shared/widgets/reader_plate_block.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class AnimationController;
class QPainter;
class QTextLayout;
class QWidget;
class TickerProvider;

// The unfolding and folding of one verse's artwork: one controller, forward over
// `duration`, backward over 0.75 of it, with the composed size, spread, fade and settle.
class InlinePlateMotion final : public ReaderPlateMotion
{
    Q_OBJECT

public:
    static constexpr double kCloseShare = 0.75;

    // Starts unfolding at once when `expanded`; folded otherwise.
    InlinePlateMotion(TickerProvider &ticker, std::chrono::milliseconds duration, bool expanded);
    ~InlinePlateMotion() override;

    void setExpanded(bool expanded) override;
    bool expanded() const override { return m_expanded; }

    // Height share: rises a little past 1 before settling forward, eases in backward.
    double size() const;
    // Width share, 0.06 → 1.
    double spread() const;
    // Opacity: full from 0.7 of the way on forward; nothing below 0.4 backward.
    double fade() const;
    // The vertical shift as a share of the block's own height, −0.03 → 0.
    double settle() const;
    const AnimationController &controller() const { return *m_controller; }

private:
    std::unique_ptr<AnimationController> m_controller;
    std::chrono::milliseconds m_duration;
    bool m_expanded;
};

// The line of a plate's passage under its card: a book icon and the `ref` on a tinted
// chip. A press opens the reader at the plate's verse, or verse 1 of its chapter without
// the landing flash when it has none.
class PlatePassageChip
{
public:
    static QSizeF size(const PlateEntry &entry);
    static void paint(QPainter &painter, const PlateEntry &entry, QPointF topLeft);
    // "/bible?…" for the plate's passage.
    static QString location(const PlateEntry &entry);
    static void open(const PlateEntry &entry, QWidget *context);
};

// One plate's card: the picture (200 high, cover), the upper-cased title, the caption when
// there is one, the credit, the provenance when there is one, the collection and licence,
// and the passage chip. Laid out once per width.
class PlateCard
{
public:
    static constexpr double kPictureHeight = 200.0;
    static constexpr double kRadius = 12.0;

    PlateCard(PlateEntry entry, std::optional<QString> caption);
    ~PlateCard();
    PlateCard(PlateCard &&) noexcept;
    PlateCard &operator=(PlateCard &&) noexcept;

    double height(double width) const;
    // `picture` null paints the thumbnail's placeholder (`loading` picks its icon).
    void paint(QPainter &painter, const QRectF &card, const QImage &picture, bool loading) const;
    QRectF pictureRect(const QRectF &card) const;
    QRectF chipRect(const QRectF &card) const;
    const PlateEntry &entry() const { return m_entry; }
    // The text lines the card shows under its title, in order (tests read them).
    QStringList lines() const;

private:
    struct Layout;
    const Layout &layoutFor(double width) const;

    PlateEntry m_entry;
    std::optional<QString> m_caption;
    mutable std::unique_ptr<Layout> m_layout;
};

// The artwork of a verse, inline between it and the next: a card per plate and the "Hide
// artwork" button, painted by the prose row that carries it and shaped by its motion.
class InlinePlateBlock final : public ReaderPlateBlock
{
public:
    static constexpr double kAbove = 14.0;
    static constexpr double kBelow = 18.0;
    static constexpr double kCardGap = 14.0;
    static constexpr double kButtonGap = 6.0;

    // Captions from the app's plate index; `motion` null shows the block unfolded.
    InlinePlateBlock(QList<PlateEntry> plates, std::shared_ptr<const ReaderPlateMotion> motion, double devicePixelRatio = 1.0);
    ~InlinePlateBlock() override;

    double contentHeight(double width) const override;
    double height(double width) const override;
    void paint(QPainter &painter, QPointF topLeft, double width) const override;
    QRectF buttonRect(double width) const override;
    bool press(QPointF point, double width, QWidget *context) const override;

    const std::vector<PlateCard> &cards() const { return m_cards; }
    // Each card's box relative to the block's top left.
    QList<QRectF> cardRects(double width) const;
    // The source and decode width the cards' pictures are asked for at.
    int decodeWidth() const { return m_decodeWidth; }

private:
    QList<PlateEntry> m_plates;
    std::vector<PlateCard> m_cards;
    std::shared_ptr<const ReaderPlateMotion> m_motion;
    int m_decodeWidth;
    QStringList m_sources;
};
