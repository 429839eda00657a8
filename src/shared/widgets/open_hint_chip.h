#pragma once

#include "shared/state/library_part_state.h"
#include "utils/color.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>

class AnimationController;
class QBrush;
class QPen;
class TickerProvider;
class TransformEffect;

// The kit's small labelled controls and badges.

// A tappable stadium of the kit: hover and press shading, the pointing hand while it has
// an action, Space and Enter with the focus; a base for the chips below.
class KitChip : public QAbstractButton
{
    Q_OBJECT

public:
    explicit KitChip(std::function<void()> onTap, QWidget *parent = nullptr);

    bool tappable() const { return m_tappable; }

protected:
    // Sets whether taps reach the action (the cursor and focus follow).
    void setTappable(bool tappable);
    // The pressed or hovered overlay for the chip's shape, in `ink`.
    void paintInk(QPainter &painter, const QRectF &shape, double radius, const QColor &ink) const;
    // The chip as a stadium holding its text: `line` round `fill`, the ink in `ink` over it,
    // then the text centred on one line in the chip's font and `textColour`.
    void paintStadiumChip(QPainter &painter, const QPen &line, const QBrush &fill, const QColor &ink, const QColor &textColour) const;

private:
    std::function<void()> m_onTap;
    bool m_tappable = false;
};

// "Open" with an outward arrow on the accent colour, 22 high, that pops in once (220 ms,
// overshooting to full size from 0.7). One button named by `accessibleLabel`.
class OpenHintChip : public KitChip
{
    Q_OBJECT

public:
    OpenHintChip(const QString &accessibleLabel, std::function<void()> onTap, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    // The pop-in's value now (0..1, overshooting).
    double popIn() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    AnimationController *m_pop;
    TransformEffect *m_effect;
    bool m_started = false;
};

// A bare text button: an optional icon, then the label, both semi-bold in the primary
// colour, 36 high with 12 px at the sides and the kit's hover and press ink. One button
// named by its label.
class KitTextButton : public KitChip
{
    Q_OBJECT

public:
    // `icon`: a Material symbol name, or empty for none.
    KitTextButton(const QString &label, const QString &icon, double iconSize, std::function<void()> onTap, QWidget *parent = nullptr);

    QString icon() const { return m_icon; }
    double iconSize() const { return m_iconSize; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    double m_iconSize;
};

// An icon and a bold label in a bordered stadium on the surface colour.
class LabeledPill : public KitChip
{
    Q_OBJECT

public:
    // `icon`: a Material symbol name, or empty for a label alone.
    LabeledPill(const QString &icon, const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double textStart() const;

    QString m_icon;
};

// "Free · works offline" with a crossed-out cloud, small and muted; not interactive.
class FreeOfflineBadge : public QWidget
{
    Q_OBJECT

public:
    explicit FreeOfflineBadge(const QString &label = QStringLiteral("Free · works offline"), QWidget *parent = nullptr);
    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
};

// One part (text or narration) of a downloadable collection: its icon (filled once
// installed) or, while downloading, a progress ring (spinning until there is a figure),
// and its label, in the accent ink when installed and muted when unavailable. Only an
// available or installed part with a callback takes taps. Announced as the label and
// the state ("Narration downloading").
class LibraryPartChip : public KitChip
{
    Q_OBJECT

public:
    LibraryPartChip(const QString &outlinedIcon, const QString &filledIcon, const QString &label, LibraryPartState state, double progress,
        std::function<void()> onTap, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~LibraryPartChip() override;

    LibraryPartState state() const { return m_state; }
    QString label() const { return m_label; }
    Color inkColor() const;
    bool showsRing() const { return m_state == LibraryPartState::busy; }
    bool ringSpins() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QString m_outlined;
    QString m_filled;
    QString m_label;
    LibraryPartState m_state;
    double m_progress;
    AnimationController *m_spin;
};

// The pair of part chips, "Text" and "Narration", at the trailing end, wrapping with 8
// between them when the row is too narrow.
class LibraryPartChips : public QWidget
{
    Q_OBJECT

public:
    LibraryPartChips(LibraryPartState textState, LibraryPartState narrationState, double textProgress, double narrationProgress,
        std::function<void()> onText, std::function<void()> onNarration, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    LibraryPartChip *textChip() const { return m_text; }
    LibraryPartChip *narrationChip() const { return m_narration; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    LibraryPartChip *m_text;
    LibraryPartChip *m_narration;
};

// One chip of the two-row marquee: a label, a colour and an action.
struct MarqueeChip
{
    QString label;
    Color color;
    std::function<void()> onTap;
};

// A marquee chip: a 38-high stadium tinted with the chip's colour, its label bold.
class MarqueeChipView : public KitChip
{
    Q_OBJECT

public:
    explicit MarqueeChipView(const MarqueeChip &chip, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    Color color() const { return m_color; }
    // The chip's look in its own coordinates; the hover and press shading only `withInk`.
    void paintFace(QPainter &painter, bool withInk) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_color;
};

// "Zoom: 125%" in a bordered stadium on the surface colour with a faint shadow.
class ZoomBadge : public QWidget
{
    Q_OBJECT

public:
    explicit ZoomBadge(double scale = 1.0, QWidget *parent = nullptr);

    void setScale(double scale);
    QString text() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_scale;
};
