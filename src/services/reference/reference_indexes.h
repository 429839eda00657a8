#pragma once

#include "models/plate_entry.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

// Artwork tied to passages.
class PlateIndex
{
public:
    virtual ~PlateIndex() = default;
    static PlateIndex &instance();

    virtual bool isLoaded() const = 0;
    virtual bool isLoading() const = 0;
    virtual QCoro::Task<> ensureLoaded() = 0;
    // The chapter's first plate when it is anchored at the verse (a plate without a verse
    // counts for verse 1), else nothing.
    virtual QList<PlateEntry> markersForVerse(const QString &bookId, int chapter, int verse) const = 0;
    // The chapter's plates in index order; empty when none (or not loaded).
    //
    // Stand-in: no plate data ships, so the app's index answers nothing here.
    virtual QList<PlateEntry> forChapter(const QString &bookId, int chapter) const
    {
        Q_UNUSED(bookId);
        Q_UNUSED(chapter);
        return {};
    }
};
