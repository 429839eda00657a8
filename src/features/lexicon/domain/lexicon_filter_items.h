#pragma once

#include "features/lexicon/application/lexicon_view_state.h"

#include <QList>
#include <QString>

#include <optional>

// What the lexicon filter bar holds for the page's view state.
struct LexiconFilterItems
{
    enum class Chip { book, cell, rendering };
    struct ChipItem
    {
        Chip chip;
        QString label;

        bool operator==(const ChipItem &) const = default;
    };

    // Nothing at all: reader depth without a filter.
    bool shown = false;
    // The measure switch, at scholar depth only.
    bool measureSwitch = false;
    // Book, cell and rendering, in that order; the rendering between “ and ”.
    QList<ChipItem> chips;

    bool operator==(const LexiconFilterItems &) const = default;
};

LexiconFilterItems lexiconFilterItems(LexiconDepth depth, const std::optional<QString> &bookLabel, const std::optional<QString> &cellLabel,
    const std::optional<QString> &rendering);

// The book filter's label: the book's name from the map of names, else the stored id.
QString lexiconBookFilterLabel(const QString &bookId, const QList<QPair<QString, QString>> &bookNames);
