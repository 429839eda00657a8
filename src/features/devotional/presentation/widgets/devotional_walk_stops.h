#pragma once

#include "features/devotional/data/collect_library.h"
#include "features/devotional/domain/devotional_step.h"
#include "features/devotional/domain/devotional_walk_text.h"
#include "features/devotional/domain/devotional_walk_values.h"
#include "models/commentary_entry.h"
#include "models/hymns/hymn.h"
#include "models/letters/letter.h"
#include "services/commentary/commentary_voice.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class HymnAudioPlaybackStore;
class HymnListCard;
class InteractiveCard;
class QLabel;
class QVBoxLayout;

// The content of the stops of the devotional walk, each a card that opens what it
// previews. Texts follow the devotional text family in scope of `parent` at construction;
// quotes, collects and commentary excerpts are drawn as plain text.

// The stained-glass card of the day's Scripture step: its icon, subtitle and minutes, the
// title, an excerpt of the detail in quotes, and a button that reads "Start reading" or,
// once done today, "Read today · open again". The whole card's tap runs `onOpen`.
class DevotionalScriptureHero : public QWidget
{
    Q_OBJECT

public:
    DevotionalScriptureHero(DevotionalStep step, bool done, std::function<void()> onOpen, QWidget *parent = nullptr);

    QString subtitleText() const;
    QString minutesText() const;
    QString titleText() const;
    // Empty without a detail.
    QString excerptText() const;
    QString buttonText() const;
    bool buttonShowsCheck() const { return m_done; }
    InteractiveCard *card() const { return m_card; }

private:
    class Face;

    bool m_done;
    InteractiveCard *m_card;
    Face *m_face;
};

// A commentator on the day's verse: portrait, name, "Puritans · on Psalm 23:1", an excerpt
// and "Read more"; a tap opens the verse sheet at the anchor. `openSheet` replaces the sheet
// (tests).
class DevotionalCommentaryStop : public QWidget
{
    Q_OBJECT

public:
    DevotionalCommentaryStop(DevotionalWalkCommentary commentary, DevotionalWalkAnchor anchor, QWidget *parent = nullptr,
        std::function<void(DevotionalWalkAnchor)> openSheet = {});

    QString authorText() const;
    QString lineText() const;
    QString excerptText() const;
    QString moreText() const;
    void open();

private:
    DevotionalWalkAnchor m_anchor;
    std::function<void(DevotionalWalkAnchor)> m_openSheet;
    QLabel *m_author;
    QLabel *m_line;
    QLabel *m_excerpt;
    QLabel *m_more;
};

// A pull quote from a letter, its author's avatar, "— author" and the source line; a tap
// opens the letter.
class DevotionalQuoteStop : public QWidget
{
    Q_OBJECT

public:
    DevotionalQuoteStop(DevotionalWalkQuote quote, QWidget *parent = nullptr, std::function<void(QString route)> push = {});

    QString quoteText() const;
    QString authorText() const;
    QString sourceText() const;
    QString route() const;
    void open();

private:
    QString m_route;
    std::function<void(QString)> m_push;
    QLabel *m_quote;
    QLabel *m_author;
    QLabel *m_source;
};

// The hymn of the day's card (no topic chips); a tap plays or pauses it through the app's
// hymn playback rule, or opens its sheet music or says the audio is unavailable.
class DevotionalHymnStop : public QWidget
{
    Q_OBJECT

public:
    DevotionalHymnStop(DevotionalWalkHymn hymn, QWidget *parent = nullptr, HymnAudioPlaybackStore *store = nullptr);

    HymnListCard *hymnCard() const { return m_hymnCard; }
    InteractiveCard *card() const { return m_card; }
    void open();

private:
    DevotionalWalkHymn m_hymn;
    HymnAudioPlaybackStore *m_store;
    HymnListCard *m_hymnCard;
    InteractiveCard *m_card;
};

// The day's collect in its 1662 words, or its modern rendering when there is one (shown
// first, with a "1662" / modern toggle); the footer names the prayer book or the modern
// rendering. A tap opens the prayer book at the collect.
class DevotionalCollectStop : public QWidget
{
    Q_OBJECT

public:
    DevotionalCollectStop(
        Collect collect, QString work, QString modernLabel, QWidget *parent = nullptr, std::function<void(QString route)> push = {});

    CommentaryTranslationVariant variant() const { return m_variant; }
    void setVariant(CommentaryTranslationVariant variant);
    QString titleText() const;
    QString bodyText() const;
    QString footerText() const;
    // Null without a modern text.
    QWidget *toggle() const { return m_toggle; }
    void open();

private:
    void _body();

    Collect m_collect;
    QString m_work;
    QString m_modernLabel;
    std::function<void(QString)> m_push;
    CommentaryTranslationVariant m_variant = CommentaryTranslationVariant::modern;
    QLabel *m_title;
    QWidget *m_toggle = nullptr;
    QLabel *m_text;
    QLabel *m_footer;
};
