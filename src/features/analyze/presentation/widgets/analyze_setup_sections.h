#pragma once

#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/domain/analyze_home_data.h"
#include "features/analyze/domain/analyze_setup_rules.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AnimatedHeightBox;
class AnimationController;
class KeyedCrossFade;
class TickerProvider;

// The legend of the seven senses of Scripture in the interpretive explainer: chips in a
// wrap, tinted by the sense colours, a wave of brightness running across them (1800 ms
// each way); still at 0.3 while animations are off.
class AnalyzeSensePalette : public QWidget
{
    Q_OBJECT

public:
    explicit AnalyzeSensePalette(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~AnalyzeSensePalette() override;

    // Chip i's fill opacity now.
    double chipOpacity(int index) const;
    AnimationController *pulse() const { return m_pulse; }
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;

private:
    void sync();

    AnimationController *m_pulse;
    QWidget *m_wrap;
    QList<QWidget *> m_chips;
};

// What the top card's sections hand back to the hub.
struct AnalyzeSectionActions
{
    std::function<void(const FeaturedVerse &)> onFeaturedVerse;
    std::function<void(const HeavyVerse &)> onHeavyVerse;
    std::function<void(const FeaturedTopicVerse &)> onTopicVerse;
    std::function<void()> onBrowseTopics;
};

// The interpretive explainer with the sense palette, then "Analysis of the day" with
// today's date and the featured card, whose tap hands its verse back.
class AnalyzeVerseWeightSection : public QWidget
{
    Q_OBJECT

public:
    AnalyzeVerseWeightSection(const AnalyzeHomeData &home, const std::optional<QString> &anchorLabel,
        std::function<void(const FeaturedVerse &)> onFeatured, QDate today, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
};

// How the two passages connect, with the reference type's three hue chips.
class AnalyzeReferenceSection : public QWidget
{
    Q_OBJECT

public:
    AnalyzeReferenceSection(AnalyzeHub::ReferenceType type, const std::optional<QString> &first, const std::optional<QString> &second,
        QWidget *parent = nullptr);
};

// What a synthesis of the cluster gives, with its two sample threads.
class AnalyzeSynthesisSection : public QWidget
{
    Q_OBJECT

public:
    AnalyzeSynthesisSection(const AnalyzeHomeData &home, const std::optional<QString> &anchorLabel, int count, QWidget *parent = nullptr);
};

// The topic analysis of the day (when there is one), then "Heaviest verses · Providence"
// with "Browse topics" and the two heavy-verse cards: a card grid inside the rails-as-grid
// marker, else a sideways row under the edge fade. The form is chosen when first shown.
class AnalyzeTopicWeightSection : public QWidget
{
    Q_OBJECT

public:
    AnalyzeTopicWeightSection(const AnalyzeHomeData &home, AnalyzeSectionActions actions, QDate today, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    // Whether the heavy verses stand in a grid (once shown).
    bool heavyAsGrid() const { return m_grid; }
    QList<QWidget *> heavyCards() const { return m_heavyCards; }

protected:
    bool event(QEvent *event) override;

private:
    void buildHeavy(bool grid);

    QList<HeavyVerse> m_heavy;
    std::function<void(const HeavyVerse &)> m_onHeavy;
    QWidget *m_heavyBody = nullptr;
    QList<QWidget *> m_heavyCards;
    bool m_built = false;
    bool m_grid = false;
};

// The section the top card shows for the selection: synthesis, reference, or in verse
// mode the interpretive or the topic section. `today` invalid: the local date now.
QWidget *analyzeTopCard(const AnalyzeQueryState &state, const AnalyzeHomeData &home, const AnalyzeSectionActions &actions, QDate today = {},
    TickerProvider *ticker = nullptr);

// The top card in a 250 ms cross-fade keyed by the mode (in verse mode by mode and weight
// kind) inside a box whose height follows over 250 ms from the top. The same key with
// other texts puts the new section in place without a fade. The last section made for
// each key is kept, hidden, while another shows, and comes back as it was when what it
// shows has not changed: a selection that goes from one passage to two and back, or new
// history, makes no section anew.
class AnalyzeTopCard : public QWidget
{
    Q_OBJECT

public:
    AnalyzeTopCard(const AnalyzeQueryState &state, const AnalyzeHomeData &home, AnalyzeSectionActions actions, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr, QDate today = {});

    void setInputs(const AnalyzeQueryState &state, const AnalyzeHomeData &home);
    KeyedCrossFade *switcher() const { return m_switch; }
    AnimatedHeightBox *box() const { return m_box; }

private:
    struct Kept
    {
        AnalyzeTopCardInputs inputs;
        QPointer<QWidget> view;
    };

    AnalyzeSectionActions m_actions;
    TickerProvider *m_ticker;
    QDate m_today;
    KeyedCrossFade *m_switch;
    AnimatedHeightBox *m_box;
    QHash<QString, Kept> m_kept;
};
