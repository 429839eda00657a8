#pragma once

#include "features/lexicon/domain/lexicon_landing.h"

#include <QList>
#include <QWidget>

class DecoratedBox;

// The landing footer's two rows of corpus cards, one card per corpus in list order, of
// equal width and stretched to the tallest. An empty list shows nothing.

// The size of each corpus: words tagged, distinct words, books.
class LexiconCorpusOverviewCards : public QWidget
{
    Q_OBJECT

public:
    explicit LexiconCorpusOverviewCards(const QList<LexiconCorpusOverview> &overviews, QWidget *parent = nullptr);

    const QList<DecoratedBox *> &cards() const { return m_cards; }

private:
    QList<DecoratedBox *> m_cards;
};

// How far each corpus's 50 … 1,000 commonest words go, and how many words occur once.
class LexiconVocabularyShapeCards : public QWidget
{
    Q_OBJECT

public:
    explicit LexiconVocabularyShapeCards(const QList<LexiconVocabularyShape> &shapes, QWidget *parent = nullptr);

    const QList<DecoratedBox *> &cards() const { return m_cards; }

private:
    QList<DecoratedBox *> m_cards;
};
