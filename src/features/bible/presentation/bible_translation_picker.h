#pragma once

#include "utils/task.h"

#include <QString>

class AppRouter;
class BibleTelemetry;
class BibleTextSource;
class QWidget;
class TranslationStore;

// What the reader's translation picker changes.
struct TranslationPickerDeps
{
    TranslationStore *store = nullptr;
    BibleTextSource *text = nullptr;
    AppRouter *router = nullptr;
    BibleTelemetry *telemetry = nullptr;
};

inline const QString kTranslationNeedsConnection
    = QStringLiteral("This translation needs an internet connection — or download it from the translation menu for offline use.");

// Opens the translation dropdown under `context` (the header's pill) and applies the
// choice: a second translation or a pair with the current main one changes only the store;
// a new main translation is loaded first and then written to the route's `translation`,
// every other parameter kept. A translation that cannot be loaded never reaches the route:
// the store goes back to the pair it held (unless a newer choice was made meanwhile) and a
// snack bar says why.
Task<> openTranslationPicker(QWidget *context, TranslationPickerDeps deps, QString currentId);

// `location` with its `translation` parameter set to `id` (added at the end when absent),
// every other parameter kept in its order.
QString withReaderTranslation(const QString &location, const QString &id);
