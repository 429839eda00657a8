#pragma once

#include "features/topics/domain/topic_scripture_rules.h"
#include "features/topics/presentation/widgets/topics_hover_button.h"
#include "models/bible_models.h"
#include "models/topic_verse_ref.h"
#include "utils/color.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

// The pieces of a topic's Scripture and Studies tabs and of its historical chart.

// "No Scripture is grounded in this topic yet." with room above and below.
class TopicScriptureEmpty : public QWidget
{
    Q_OBJECT

public:
    // 14 px in the section, 12.5 px in the by-book view.
    explicit TopicScriptureEmpty(double px = 14, QWidget *parent = nullptr);
};

// A verse as a pill: its citation, and after it "·" and the number of citing authors in
// the cited groups; muted for the AI-suggested group. One button for screen readers.
class TopicVerseChip : public QAbstractButton
{
    Q_OBJECT

public:
    TopicVerseChip(TopicVerseRef verse, Color group, bool muted, bool showCited, std::function<void()> onTap, QWidget *parent = nullptr);

    const TopicVerseRef &verse() const { return m_verse; }
    const TopicVerseChipLook &look() const { return m_look; }
    // "Romans 3:24", or "Romans 3:24 · 5" when the authors show.
    QString label() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TopicVerseRef m_verse;
    TopicVerseChipLook m_look;
    QString m_citation;
};

// One book of the by-book view: its name in 104 px, a bar of its share in the topic's
// colour, the count and a chevron; a tap opens the book's insights with the topic.
class TopicBookRow : public TopicsHoverButton
{
    Q_OBJECT

public:
    TopicBookRow(TopicBookCount book, Color colour, std::function<void()> onTap, QWidget *parent = nullptr);

    const TopicBookCount &book() const { return m_book; }
    // The bar's filled rectangle, in the row's coordinates.
    QRectF filledBar() const;
    QRectF track() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TopicBookCount m_book;
    Color m_colour;
};

// Where the topic's verses fall, book by book in canonical order: "2 books · 3 verses.
// Tap a book…" over one row per book; the empty text when no book has a verse. A row's
// tap reports "/insights/<book>?topic=<id>".
class TopicScriptureByBook : public QWidget
{
    Q_OBJECT

public:
    TopicScriptureByBook(const TopicScriptureSources &sources, QString topicId, Color colour,
        std::function<void(const QString &location)> navigate, QWidget *parent = nullptr);

    QList<TopicBookRow *> rows() const;
    // The summary line, or the empty text.
    QString headline() const { return m_headline; }

private:
    QString m_headline;
};

// One of the user's passages on the Studies tab: an open book, the reference, two lines
// of the text and a chevron, as one tappable card.
class TopicPassageCard : public QWidget
{
    Q_OBJECT

public:
    TopicPassageCard(const BiblePassage &passage, std::function<void()> onTap, QWidget *parent = nullptr);

    QString reference() const { return m_reference; }

private:
    QString m_reference;
};

// "WORD vs DEFINITION": a bar amber for the letters that use the topic's word, teal for
// those that teach its idea, and their counts under it.
class TopicWordDefinitionSplit : public QWidget
{
    Q_OBJECT

public:
    static constexpr Color kWordColour = Color::rgb(0xD8A33A);
    static constexpr Color kDefinitionColour = Color::rgb(0x2FA98C);

    TopicWordDefinitionSplit(int words, int definitions, QWidget *parent = nullptr);

    // The amber part of the bar's width (0 when both counts are 0).
    double wordFraction() const;
    QRectF barRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_words;
    int m_definitions;
};
