#pragma once

#include "utils/task.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class LibraryBulkInstallController;
class QWidget;
enum class LibraryCategory;

// What other features show of the library (features/library), filled by
// `installFeatureViews`.

// "Download all (3 · 40.1 MB)" for the items of a category not on the device, one size
// each (none when unknown): installs them in turn through the bulk install controller's
// walk (`installOne` of each index), then runs `onComplete`.
struct LibraryDownloadAllView
{
    static constexpr const char *name = "library download all button";
    using Signature = QWidget *(LibraryCategory category, QString noun, QList<std::optional<qint64>> sizes,
        std::function<Task<>(int index)> installOne, std::function<void()> onComplete, LibraryBulkInstallController *controller);
};

// What a page's link to the library's history is about.
enum class HistoryBacklinkSubject { creed, hymn, commentary, letterAuthor };

// The chip that opens the history entry of a creed (document id), a hymn (its id, none
// while no hymn plays), a commentator (commentator id) or a letter writer (author slug);
// it takes no room while the history has no entry for it.
struct HistoryBacklinkView
{
    static constexpr const char *name = "library history backlink";
    using Signature = QWidget *(HistoryBacklinkSubject subject, std::optional<QString> id, QWidget *parent);
};
