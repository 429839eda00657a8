#pragma once

#include "features/insights/application/edition_verse_english.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/domain/orbit_relation.h"
#include "utils/color.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class AppRouter;
class EditionMapChip;
class OrbitCardFrame;
class QLabel;

// One stretch of a shown verse: tinted in a unit's colour or plain.
struct EditionVerseSpan
{
    QString text;
    std::optional<Color> tint;

    bool operator==(const EditionVerseSpan &) const = default;
};

// The tint of a unit's words: its colour at 30 % over the surface, opaque.
Color editionTintBackground(Color unitColor);

// The verse in its source language with each unit's base words tinted in the unit's colour
// (only `unitIndex`'s when given), 15.5 px at line height 1.6, 8 px below what precedes it.
class EditionTintedVerse : public QWidget
{
    Q_OBJECT

public:
    EditionTintedVerse(
        const QString &text, const OrbitGraph &graph, bool rtl, std::optional<int> unitIndex = std::nullopt, QWidget *parent = nullptr);

    const QList<EditionVerseSpan> &spans() const { return m_spans; }

private:
    QList<EditionVerseSpan> m_spans;
};

// The aligned English of the verse with the words that render each unit's base tinted the
// same way, and the English edition it is; no size without an alignment.
class EditionEnglishVerse : public QWidget
{
    Q_OBJECT

public:
    EditionEnglishVerse(const EditionVerseEnglish &english, const OrbitGraph &graph, std::optional<int> unitIndex = std::nullopt,
        QWidget *parent = nullptr);

    const QList<EditionVerseSpan> &spans() const { return m_spans; }
    // Empty without an alignment.
    QString caption() const { return m_caption; }

private:
    QList<EditionVerseSpan> m_spans;
    QString m_caption;
};

struct EditionVerseOrbitCardDeps
{
    // Default: the router the card is shown by.
    AppRouter *router = nullptr;
};

// The card of the node selected on a verse's graph: the verse with its units tinted, a
// unit with its readings and verdict, a reading with what it changes and who carries it,
// or a witness with how often it reads with the base and its edition page.
class EditionVerseOrbitCard : public QWidget
{
    Q_OBJECT

public:
    EditionVerseOrbitCard(const OrbitCardScope &scope, std::shared_ptr<const OrbitGraph> graph, bool rtl,
        std::shared_ptr<const EditionVerseEnglish> english, EditionVerseOrbitCardDeps deps = {}, QWidget *parent = nullptr);

    OrbitCardFrame *frame() const { return m_frame; }
    QString kindLabel() const;
    // The texts shown, in order (titles, sentences, meta lines, reading rows).
    QStringList shownTexts() const { return m_texts; }
    QList<EditionMapChip *> chips() const { return m_chips; }
    EditionTintedVerse *tintedVerse() const { return m_tinted; }
    EditionEnglishVerse *englishVerse() const { return m_english; }
    // Null without an edition page.
    QWidget *aboutButton() const { return m_about; }

private:
    QLabel *addText(QList<QWidget *> &body, const QString &text, double px, int weight, Color color, bool rtl = false);
    void addChips(QList<QWidget *> &body, const OrbitCardScope &scope, const QStringList &ids);
    AppRouter *router() const;

    std::shared_ptr<const OrbitGraph> m_graph;
    EditionVerseOrbitCardDeps m_deps;
    OrbitCardFrame *m_frame = nullptr;
    QStringList m_texts;
    QList<EditionMapChip *> m_chips;
    EditionTintedVerse *m_tinted = nullptr;
    EditionEnglishVerse *m_english = nullptr;
    QWidget *m_about = nullptr;
};
