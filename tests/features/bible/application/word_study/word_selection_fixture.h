#pragma once

#include "features/bible/application/word_study/word_selection_model.h"

#include <QHash>
#include <QStringList>

// A host that applies changes at once and records what the model asked of it, and a
// viewport that lays every built verse out as one row of equal word boxes.
class RecordingSelectionHost : public WordSelectionHost
{
public:
    void updateState(const std::function<void()> &change) override
    {
        calls.append(QStringLiteral("update"));
        change();
    }
    void syncDrawerSelectionHoldWithWordSelection() override { calls.append(QStringLiteral("drawer hold")); }
    void syncWordStudySheetForSelection() override { calls.append(QStringLiteral("sync")); }
    void scrollSelectedWordIntoView(const QString &wordId) override { calls.append(QStringLiteral("scroll ") + wordId); }
    void kickSelectionHandlesResolve() override { calls.append(QStringLiteral("kick handles")); }

    QStringList calls;
};

class TableViewport : public WordTokenViewport
{
public:
    static constexpr double kBoxWidth = 40.0;
    static constexpr double kBoxHeight = 20.0;
    static constexpr double kRowHeight = 30.0;

    // Verse `row` of the table: token i at x = 50 i.
    void place(const QString &verseId, int row, int tokenCount)
    {
        for (int i = 0; i < tokenCount; ++i) {
            rects.insert(key(verseId, i), QRectF(50.0 * i, kRowHeight * row, kBoxWidth, kBoxHeight));
        }
    }
    std::optional<QRectF> wordTokenGlobalRect(const QString &verseId, int tokenIndex) const override
    {
        const auto it = rects.constFind(key(verseId, tokenIndex));
        return it == rects.constEnd() ? std::nullopt : std::optional<QRectF>(it.value());
    }
    std::optional<QRectF> selectionHandleGlobalRect(bool start) const override { return start ? startHandle : endHandle; }

    static QString key(const QString &verseId, int tokenIndex) { return verseId + QLatin1Char('#') + QString::number(tokenIndex); }

    QHash<QString, QRectF> rects;
    std::optional<QRectF> startHandle;
    std::optional<QRectF> endHandle;
};

// A scope for `text` of the verse, tokenised as the reader does it.
inline VisibleVerseSelectionScope verseScopeOf(const QString &bookId, int chapter, int verse, const QString &text)
{
    return VisibleVerseSelectionScope{
        buildVerseInteractionId(bookId, chapter, verse), QStringLiteral("kjv"), bookId, chapter, verse, tokenizeVerseText(text)};
}
