#pragma once

#include "features/topics/domain/topic_detail_rules.h"
#include "models/hymns/hymn.h"
#include "services/topics/topic_summaries.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/painted_text_widget.h"
#include "utils/color.h"

#include <QAbstractButton>
#include <QList>

#include <functional>
#include <optional>

class HymnAudioPlaybackStore;

// The sections of a topic's page: the hero card, the related-material tabs and their
// grid, the hymn and letter cards and the tag of material an AI scan matched. None keeps
// state; the screen gives them their data and actions.

// A 36 px round button tinted from the topic's colour, for a light or a dark surface.
class TopicHeroIconButton : public QAbstractButton
{
    Q_OBJECT

public:
    TopicHeroIconButton(QString icon, const QString &tooltip, Color topic, std::function<void()> onPress, QWidget *parent = nullptr);

    const TopicHeroButtonColours &colours() const { return m_colours; }
    QSize sizeHint() const override { return QSize(36, 36); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    TopicHeroButtonColours m_colours;
};

// The top of a topic's page: a bar in its colour, the description in a frosted box when
// there is one, "N passages", and the edit and share buttons.
class TopicHeroCard : public QWidget
{
    Q_OBJECT

public:
    TopicHeroCard(std::optional<QString> description, int passages, Color colour, std::function<void()> onEdit,
        std::function<void()> onShare, QWidget *parent = nullptr);

    // The description box, or null without a description.
    QWidget *descriptionBox() const { return m_description; }
    QString passagesText() const { return m_passages; }
    TopicHeroIconButton *editButton() const { return m_edit; }
    TopicHeroIconButton *shareButton() const { return m_share; }

private:
    QWidget *m_description = nullptr;
    QString m_passages;
    TopicHeroIconButton *m_edit = nullptr;
    TopicHeroIconButton *m_share = nullptr;
};

// "Letters · Hymns · Scripture · Studies · Connections" as segments with counts (a hub
// icon on Connections), in one row from 560 px, else three; the selected one lighter.
// Tapping another segment reports its tab; the selected one does nothing.
class TopicRelatedMaterialTabs : public HeightForWidthWidget
{
    Q_OBJECT

public:
    struct Counts
    {
        int letters = 0;
        int hymns = 0;
        int scripture = 0;
        int notes = 0;
    };

    TopicRelatedMaterialTabs(
        TopicRelatedTab selected, Counts counts, std::function<void(TopicRelatedTab)> onSelect, QWidget *parent = nullptr);

    // The segments row by row as laid out now.
    QList<QList<TopicRelatedTab>> rows() const { return m_rows; }
    QAbstractButton *segment(TopicRelatedTab tab) const;

    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    QList<QAbstractButton *> m_segments;
    QList<QList<TopicRelatedTab>> m_rows;
};

// A tab's cards in 1, 2 or 3 columns by the width, 12 px apart; in a row every card is as
// tall as the tallest, and the last row's missing cells stay empty.
class TopicRelatedMaterialGrid : public HeightForWidthWidget
{
    Q_OBJECT

public:
    static constexpr int kGap = 12;

    explicit TopicRelatedMaterialGrid(QList<QWidget *> cards, QWidget *parent = nullptr);

    int columns() const { return m_columns; }
    QList<QWidget *> cards() const { return m_cards; }

    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int place(int width, bool apply) const;

    QList<QWidget *> m_cards;
    mutable int m_columns = 1;
};

// "Matched by AI", with " · uses the word" or " · teaches the idea" by the attestation.
class TopicAiMatchedTag : public PaintedTextWidget
{
    Q_OBJECT

public:
    explicit TopicAiMatchedTag(const std::optional<QString> &attestationKind, QWidget *parent = nullptr);
};

// What the hymn and letter cards do beyond their own drawing; empty members take the
// app's: the router of the card for locations, the app's one player for hymns.
struct TopicMaterialActions
{
    std::function<void(const QString &location)> navigate;
    std::function<void(const Hymn &hymn, const QStringList &traditions)> playHymn;
};

// A hymn of the topic: the hymn library's card that plays or pauses it in the app's
// player when the catalogue has it, else a card that opens the player page; the AI tag
// under it when the topic's scan matched it.
class TopicHymnCard : public QWidget
{
    Q_OBJECT

public:
    TopicHymnCard(const TopicHymnSummary &summary, std::optional<Hymn> catalogueHymn, QStringList traditions, QStringList topicIds,
        bool matchedByAi, TopicMaterialActions actions = {}, QWidget *parent = nullptr);

    // The card a tap lands on.
    QWidget *card() const { return m_card; }
    bool isNavigationCard() const { return m_navigation; }
    // The navigation card's detail line (empty when none shows).
    QString detail() const { return m_detail; }
    TopicAiMatchedTag *aiTag() const { return m_tag; }

private:
    QWidget *m_card = nullptr;
    bool m_navigation = false;
    QString m_detail;
    TopicAiMatchedTag *m_tag = nullptr;
};

// A letter of the topic: the author's avatar in the tradition's colour, the (short) title,
// the AI tag when matched, and the author, year and tradition; a tap opens the letter.
class TopicLetterCard : public QWidget
{
    Q_OBJECT

public:
    TopicLetterCard(const TopicLetterSummary &letter, std::optional<QString> portrait, bool matchedByAi, TopicMaterialActions actions = {},
        QWidget *parent = nullptr);

    QWidget *card() const { return m_card; }
    QString title() const { return m_title; }
    QString detail() const { return m_detail; }
    TopicAiMatchedTag *aiTag() const { return m_tag; }

private:
    QWidget *m_card = nullptr;
    QString m_title;
    QString m_detail;
    TopicAiMatchedTag *m_tag = nullptr;
};
