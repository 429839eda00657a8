#pragma once

#include "utils/async.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class FigureIndex;
class InsightsCard;
class PatriarchIndex;

// The insights page's card of the patriarchs' lives ("Adam to Abraham"). It starts the
// index's load when built and keeps that one load; until it completes, and afterwards
// when nothing loaded, the card is hidden and takes no room.
class PatriarchCard : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("Adam to Abraham");

    // The app's index when null.
    explicit PatriarchCard(PatriarchIndex *index = nullptr, QWidget *parent = nullptr);

    // Genesis and 1 Chronicles.
    static bool coversBook(const QString &bookId);

    // Null until the index has loaded.
    InsightsCard *card() const { return m_card; }

private:
    void build();

    PatriarchIndex *m_index;
    SharedFuture<void> m_load;
    QPointer<InsightsCard> m_card;
};

// The insights page's "Kings & Prophets" card, for the books of the divided kingdom and
// its prophets; hidden until its figures have loaded.
class SynchronismCard : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("Kings & Prophets");

    explicit SynchronismCard(FigureIndex *index = nullptr, QWidget *parent = nullptr);

    // The 18 books of the kings and of the prophets of their time.
    static bool coversBook(const QString &bookId);

    InsightsCard *card() const { return m_card; }

private:
    void build();

    FigureIndex *m_index;
    SharedFuture<void> m_load;
    QPointer<InsightsCard> m_card;
};
