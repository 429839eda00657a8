#pragma once

#include "features/lexicon/domain/lexeme_connection_rows.h"
#include "features/topic_orbit/domain/orbit_graph.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class AppRouter;
class PaintedPressable;
class ReadingPreferencesStore;

// A word's orbit map as a list: "RENDERINGS" in your Bible with each rendering's verse
// chips (a chip goes to the reader at its verse, flashed each time) and the other
// renderings, "SAME ENGLISH NAME" and "NEARBY WORDS", whose rows open their words.
class LexemeConnectionsList : public QWidget
{
    Q_OBJECT

public:
    LexemeConnectionsList(
        const OrbitGraph &graph, ReadingPreferencesStore *reading = nullptr, AppRouter *router = nullptr, QWidget *parent = nullptr);

    QStringList headings() const { return m_headings; }
    QList<PaintedPressable *> verseChips() const { return m_chips; }
    // The rows of the related and nearby words, tappable or not.
    QList<QWidget *> wordRows() const { return m_words; }

private:
    AppRouter *router() const;

    AppRouter *m_router;
    QStringList m_headings;
    QList<PaintedPressable *> m_chips;
    QList<QWidget *> m_words;
};
