#pragma once

#include "models/hymns/hymn.h"

#include <QStringList>
#include <QWidget>

// Stand-in: the row card of a hymn in lists: its title, its author (or, without one, its
// first line), its meter and its traditions. The card draws no frame of its own; the
// list around it does.
class HymnListCard : public QWidget
{
    Q_OBJECT

public:
    HymnListCard(Hymn hymn, QStringList traditions, QStringList topicIds = {}, QWidget *parent = nullptr);

    const Hymn &hymn() const { return m_hymn; }
    // The lines shown, top to bottom.
    QStringList lines() const;

private:
    Hymn m_hymn;
    QStringList m_lines;
};
