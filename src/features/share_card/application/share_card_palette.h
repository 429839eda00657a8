#pragma once

#include "utils/color.h"

#include <QList>
#include <QString>

// One colour scheme of the cards: the fill, the text and the accent of rules, references,
// initials and ornaments.
struct ShareCardSwatch
{
    QString id;
    QString name;
    Color background;
    Color ink;
    Color accent;

    // The web address line: the accent at 72 %.
    Color wordmark() const;
};

// The twelve swatches in display order, navy first.
const QList<ShareCardSwatch> &shareCardSwatches();
// The swatch of `id`, or navy.
const ShareCardSwatch &shareCardSwatch(const QString &id);
// The position of `id` in the table, 0 when it is not there.
int shareCardSwatchIndex(const QString &id);
