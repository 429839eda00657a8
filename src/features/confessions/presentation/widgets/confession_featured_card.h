#pragma once

#include "models/confession_document.h"
#include "shared/widgets/painted_text_widget.h"

#include <QString>
#include <QWidget>

#include <functional>

class ConfessionEmblem;
class ElidedTextLabel;
class InteractiveCard;

// A document's kind as a small capsule: the kind with its first letter upper-cased
// ("Creed"), small, bold and primary, on a light primary ground inside a faint primary rim.
class ConfessionKindChip : public PaintedTextWidget
{
    Q_OBJECT

public:
    explicit ConfessionKindChip(const QString &kind, QWidget *parent = nullptr);

    // "creed" → "Creed".
    static QString labelFor(const QString &kind);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A featured document on the stained-glass card background, pressing like a card: its
// emblem, serif title, origin (none where the document has none), kind chip and date label,
// laid out by the row or the grid that shows it. A tap runs the item's action.
class ConfessionFeaturedItem : public QWidget
{
    Q_OBJECT

public:
    ConfessionEmblem *emblem() const { return m_emblem; }
    ElidedTextLabel *titleLabel() const { return m_title; }
    // Null where the document has none.
    ElidedTextLabel *originLabel() const { return m_origin; }
    ConfessionKindChip *kindChip() const { return m_kind; }
    ElidedTextLabel *dateLabel() const { return m_date; }
    InteractiveCard *card() const { return m_card; }

protected:
    using QWidget::QWidget;

    // Makes `box`, with the parts laid out in it, the pressable card that fills the item,
    // named by the document's `title`.
    void fillWithCard(QWidget *box, std::function<void()> onTap, const QString &title);

    ConfessionEmblem *m_emblem = nullptr;
    ElidedTextLabel *m_title = nullptr;
    ElidedTextLabel *m_origin = nullptr;
    ConfessionKindChip *m_kind = nullptr;
    ElidedTextLabel *m_date = nullptr;

private:
    InteractiveCard *m_card = nullptr;
};

// The item of the narrow featured row, 150 wide, on the stained-glass card background and
// pressing like a card: centred, the emblem at 54, the serif title (two lines), the origin
// when the display entry has one (small, muted, two lines), then at the foot the kind chip
// and the date label. A tap runs `onTap`.
class ConfessionFeaturedCard : public ConfessionFeaturedItem
{
    Q_OBJECT

public:
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 214;
    static constexpr double kEmblemSize = 54;

    ConfessionFeaturedCard(const ConfessionDocument &document, std::function<void()> onTap, QWidget *parent = nullptr);
};

// The item of the wide featured grid: the same background and press; the emblem at 46
// beside the serif title (two lines), the origin (one line) and a row of the kind chip and
// the date label, the label giving up its room first.
class ConfessionFeaturedTile : public ConfessionFeaturedItem
{
    Q_OBJECT

public:
    static constexpr double kEmblemSize = 46;

    ConfessionFeaturedTile(const ConfessionDocument &document, std::function<void()> onTap, QWidget *parent = nullptr);
};
