#pragma once

#include "features/study/application/analysis/topic_verse_weight_service.h"
#include "models/bible_models.h"
#include "models/study_records.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;
class BibleStudyStore;
class Clock;
class InteractiveCard;
class QToolButton;
class StudyCardBody;
class TickerProvider;

// The card of one saved study passage: the notes symbol, the reference and up to two
// lines of its text, a chevron, an optional delete button, and the study's summary below.
// Tapping the card opens; the delete button only deletes.
class PassageCardView : public QWidget
{
    Q_OBJECT

public:
    struct Data
    {
        BiblePassage passage;
        QList<Topic> topics;
        QList<ReferenceLink> references;
        int noteCount = 0;
        qint64 lastActivity = 0;
        std::optional<TopicVerseWeight> weight;
    };

    PassageCardView(const Data &data, std::function<void()> onOpen, std::function<void()> onDelete, const Clock *clock = nullptr,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    QString referenceText() const;
    // The passage's trimmed text; empty when it is only blanks.
    QString passageText() const;
    bool showsText() const;
    QToolButton *deleteButton() const { return m_delete; }
    InteractiveCard *card() const { return m_card; }
    StudyCardBody *body() const { return m_body; }

private:
    InteractiveCard *m_card = nullptr;
    QToolButton *m_delete = nullptr;
    StudyCardBody *m_body = nullptr;
    QString m_reference;
    QString m_text;
};

// A passage card fed by the study store: it gathers the passage's topics, kept links,
// notes, last activity and weighing, and builds its view again whenever the store changes.
// Opening pushes the passage's reference diagram ("/diagram/<id>", "?mode=" the mode).
class PassageCard : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        BibleStudyStore *store = nullptr;
        // Default: the router that shows the card.
        AppRouter *router = nullptr;
        const TopicVerseWeightService *weights = nullptr;
        const Clock *clock = nullptr;
        TickerProvider *ticker = nullptr;
    };

    PassageCard(BiblePassage passage, std::optional<QString> mode, std::function<void()> onDelete, Deps deps, QWidget *parent = nullptr);

    PassageCardView *view() const { return m_view; }
    QString route() const { return m_route; }

private:
    void rebuild();
    void open();

    BiblePassage m_passage;
    std::optional<QString> m_mode;
    std::function<void()> m_onDelete;
    Deps m_deps;
    QPointer<PassageCardView> m_view;
    QString m_route;
};
