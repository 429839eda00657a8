#pragma once

#include "utils/color.h"

#include <QFont>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>

class QPainter;

// A painted legend of coloured squares and names in a row that wraps when the width runs
// out, as the lexicon's charts put under a bar of author groups. Laid out once for a width,
// painted as often as the view is.
class LexiconSwatchLegend
{
public:
    struct Entry
    {
        QString text;
        Color color;
    };

    LexiconSwatchLegend() = default;
    // The entries from `top`, lines of one text height apart.
    LexiconSwatchLegend(const QList<Entry> &entries, double width, double top);

    static QFont font();
    bool isEmpty() const { return m_entries.isEmpty(); }
    // Where the last line ends.
    double bottom() const { return m_bottom; }
    void paint(QPainter &painter, const Color &textColor) const;

private:
    struct Placed
    {
        Entry entry;
        QRectF swatch;
        QRectF text;
    };

    QList<Placed> m_entries;
    double m_bottom = 0;
};
