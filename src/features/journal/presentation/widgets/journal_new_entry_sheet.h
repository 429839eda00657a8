#pragma once

#include "features/journal/application/journal_new_entries.h"
#include "shared/widgets/press_bounce.h"
#include "utils/task.h"

#include <QWidget>

#include <functional>
#include <optional>

class AnimatedGradientBorder;
class TickerProvider;

// One offer of a new entry: the kind's icon in a ringed circle (red for a video), the title
// above the description, and a chevron; the whole panel is one touch target. The stained-
// glass look is the empty journal's; without `flush` a margin of 12 follows the card.
class JournalKindOptionCard : public PressableBase
{
    Q_OBJECT

public:
    static constexpr int kHeight = 76;
    static constexpr int kMargin = 12;
    static constexpr double kRadius = 16;
    static constexpr Color kVideoRed = Color::rgb(0xD93025);

    JournalKindOptionCard(JournalKindOption option, std::function<void()> onTap, bool stainedGlass, bool flush, QWidget *parent = nullptr);

    const JournalKindOption &option() const { return m_option; }
    // The colour the kind's icon is drawn in.
    Color iconColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void tapDown() override;
    void tapReleased() override;
    void hoverChanged(bool hovered) override;

private:
    JournalKindOption m_option;
    bool m_stainedGlass;
    bool m_flush;
    bool m_pressed = false;
    bool m_hovered = false;
};

// An offer card inside the turning rainbow ring (radius 16, width 1.8, glow 5, the text
// colour at 35 % under it, a turn every 3.6 s), followed by a margin of 12. The ring turns
// only while shown and while the desktop animates.
class JournalCtaRing : public QWidget
{
    Q_OBJECT

public:
    explicit JournalCtaRing(JournalKindOptionCard *card, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    JournalKindOptionCard *card() const { return m_card; }
    AnimatedGradientBorder *ring() const { return m_ring; }

private:
    JournalKindOptionCard *m_card;
    AnimatedGradientBorder *m_ring;
};

// "New Entry" and the four offers in the order of the option list: the note alone, the
// other three each in a ring. A tap closes the sheet with the offer's kind.
class _NewJournalEntrySheet : public QWidget
{
    Q_OBJECT

public:
    explicit _NewJournalEntrySheet(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    QList<JournalKindOptionCard *> cards() const { return m_cards; }
    QList<JournalCtaRing *> rings() const { return m_rings; }

private:
    QList<JournalKindOptionCard *> m_cards;
    QList<JournalCtaRing *> m_rings;
};

// Opens the sheet on the root navigator of `context`; the tapped offer's kind, or none when
// it was dismissed.
Task<std::optional<JournalEntryKind>> showNewJournalEntrySheet(QWidget *context, TickerProvider *ticker = nullptr);
