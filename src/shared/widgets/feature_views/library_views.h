#pragma once

#include <QCoroTask>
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
        std::function<QCoro::Task<>(int index)> installOne, std::function<void()> onComplete, LibraryBulkInstallController *controller);
};
