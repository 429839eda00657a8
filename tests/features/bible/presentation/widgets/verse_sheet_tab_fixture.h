#pragma once

// What the tests of the verse sheet's study tabs share: a sheet state on John 3:16 that
// reports nothing and looks nothing up, and a stored passage with its verses.

#include "features/bible/application/verse_sheet/verse_sheet_state.h"
#include "models/bible_models.h"
#include "utils/task.h"

namespace VerseSheetTabFixture {

inline Task<OnlineVerseCommentary> noVoices()
{
    co_return OnlineVerseCommentary{};
}

inline VerseSheetModelDeps quietDeps()
{
    VerseSheetModelDeps deps;
    deps.onlineLookup = [](QString, QString, int, int) { return noVoices(); };
    deps.installedEntries = [](const QString &, int, int) { return QList<CommentaryEntry>(); };
    deps.installedReady = [] { return true; };
    deps.panelShown = [](const QString &) {};
    deps.panelHidden = [] {};
    deps.countAction = [](const QString &) {};
    return deps;
}

inline VerseSheetModelInputs onJohn316(CommentarySheetTab tab)
{
    VerseSheetModelInputs inputs;
    inputs.bookId = QStringLiteral("john");
    inputs.bookName = QStringLiteral("John");
    inputs.chapter = 3;
    inputs.verse = 16;
    inputs.translationId = QStringLiteral("kjv");
    inputs.commentaries = std::make_shared<const QList<CommentaryEntry>>();
    inputs.initialTab = tab;
    return inputs;
}

// A passage stored under `book` with one verse record per verse of its range.
inline BiblePassage passage(const QString &id, const QString &book, int chapter, int first, int last, const QString &text)
{
    BiblePassage value;
    value.id = id;
    value.reference = BibleReference{book, chapter, first, last == first ? std::nullopt : std::optional<int>(last)};
    value.text = text;
    for (int verse = first; verse <= last; ++verse) {
        value.verses.append(BibleVerse{id + '-' + QString::number(verse), BibleReference{book, chapter, verse, std::nullopt}, text});
    }
    return value;
}

} // namespace VerseSheetTabFixture
