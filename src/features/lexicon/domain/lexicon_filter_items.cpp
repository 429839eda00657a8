/*
 * Works out whether the filter bar appears and what it contains, from the depth and up to three
 * active filters.
 */
#include "features/lexicon/domain/lexicon_filter_items.h"

LexiconFilterItems lexiconFilterItems(LexiconDepth depth, const std::optional<QString> &bookLabel, const std::optional<QString> &cellLabel,
    const std::optional<QString> &rendering)
{
    LexiconFilterItems items;
    // Tests whether the labels are present, not whether they have text: an empty label still
    // counts as a filter and gets a chip.
    const bool filtered = bookLabel || cellLabel || rendering;
    const bool scholar = depth == LexiconDepth::scholar;
    if (!scholar && !filtered) {
        return items;
    }
    items.shown = true;
    // A filter at another depth shows the bar with chips but no switch.
    items.measureSwitch = scholar;
    if (bookLabel) {
        items.chips.append({LexiconFilterItems::Chip::book, *bookLabel});
    }
    if (cellLabel) {
        items.chips.append({LexiconFilterItems::Chip::cell, *cellLabel});
    }
    if (rendering) {
        items.chips.append({LexiconFilterItems::Chip::rendering, QChar(0x201C) + *rendering + QChar(0x201D)});
    }
    return items;
}

QString lexiconBookFilterLabel(const QString &bookId, const QList<QPair<QString, QString>> &bookNames)
{
    // A linear search in which the first pair with the id wins.
    for (const auto &[id, name] : bookNames) {
        if (id == bookId) {
            return name;
        }
    }
    return bookId;
}
