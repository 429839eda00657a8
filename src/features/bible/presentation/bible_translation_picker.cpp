/*
 * Shows the translation dropdown, sorts its answer into cases and applies it to the store and the
 * route. Only a new main translation is loaded and reaches the route; the other choices end early.
 * A single translation enters the store before its load and is rolled back on failure, while a
 * pair with a new main one waits until the load succeeds. The widget and the store are watched
 * through QPointer, but the text source, router and telemetry are plain pointers that must outlive
 * the task.
 */
#include "features/bible/presentation/bible_translation_picker.h"

#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/translation/translation_choice.h"
#include "features/bible/presentation/widgets/translation/translation_dropdown.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/snack_host.h"
#include "utils/log.h"

#include <QPointer>
#include <QUrlQuery>

// With id "bsb", "/bible?translation=kjv&verse=3" becomes "/bible?translation=bsb&verse=3", and
// plain "/bible" becomes "/bible?translation=bsb".
QString withReaderTranslation(const QString &location, const QString &id)
{
    const qsizetype mark = location.indexOf(QLatin1Char('?'));
    const QString path = mark < 0 ? location : location.left(mark);
    QUrlQuery query(mark < 0 ? QString() : location.mid(mark + 1));
    QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyDecoded);
    bool found = false;
    // The loop does not stop at the first match, so a repeated parameter gets the same id
    // everywhere.
    for (auto &item : items) {
        if (item.first == QLatin1String("translation")) {
            item.second = id;
            found = true;
        }
    }
    if (!found) {
        items.append({QStringLiteral("translation"), id});
    }
    QUrlQuery rewritten;
    rewritten.setQueryItems(items);
    return path + QLatin1Char('?') + rewritten.toString(QUrl::FullyEncoded);
}

Task<> openTranslationPicker(QWidget *context, TranslationPickerDeps deps, QString currentId)
{
    QPointer<QWidget> alive(context);
    TranslationStore &store = *deps.store;
    TranslationParallelConfig config;
    config.enabled = store.isParallel();
    // The second translation remembered for the current main one comes first, with the store's
    // general second as fallback.
    config.secondId = store.secondFor(currentId).value_or(store.secondTranslationId());
    config.recentPairs = store.recentPairs();
    QPointer<TranslationStore> storeRef(&store);
    config.onToggle = [storeRef](bool on) {
        if (storeRef) {
            storeRef->setParallel(on);
        }
    };
    const std::optional<QString> answer = co_await showTranslationDropdown(context, currentId, config);

    // Tested before the answer is read as a translation id, since this entry shares the same
    // string result.
    if (answer == TranslationChoice::kCopyrights) {
        if (alive) {
            deps.router->push(QStringLiteral("/settings/legal"));
        }
        co_return;
    }
    if (!answer || *answer == currentId) {
        co_return;
    }
    if (const std::optional<QString> second = TranslationChoice::secondId(answer)) {
        deps.telemetry->action(QStringLiteral("parallel"));
        store.setSecondTranslationId(*second);
        co_return;
    }
    if (!alive) {
        co_return;
    }
    // Taken before setTranslationId overwrites the store, as this is the pair a failed load goes
    // back to.
    const TranslationPair before{store.translationId(), store.secondTranslationId()};
    const std::optional<TranslationPair> pair = parseTranslationPairSelection(answer);
    deps.telemetry->action(pair ? QStringLiteral("parallel") : QStringLiteral("translation_switch"));
    QString newId;
    if (!pair) {
        newId = answer->toLower();
        store.setTranslationId(newId);
    } else if (pair->primary.toLower() == currentId.toLower()) {
        // The main translation stays, so nothing is loaded and the route is left alone. The test
        // ignores case: "BSB" matches "bsb".
        store.setPair(pair->primary, pair->second);
        co_return;
    } else {
        newId = pair->primary.toLower();
    }
    // What the store holds once this choice is in it, to tell a newer choice apart.
    const TranslationPair chosen{store.translationId(), store.secondTranslationId()};

    bool loaded = true;
    try {
        co_await deps.text->loadBibleData(newId);
    } catch (const std::exception &error) {
        loaded = false;
        debugPrint(QStringLiteral("[TranslationPicker] %1 did not load: %2").arg(newId, QString::fromUtf8(error.what())));
    }
    // A pair has not entered the store at this point, so only a single translation has anything to
    // undo.
    if (!loaded) {
        // A choice made while this one loaded stays.
        if (storeRef && !pair && TranslationPair{storeRef->translationId(), storeRef->secondTranslationId()} == chosen) {
            storeRef->setPair(before.primary, before.second);
        }
        if (alive) {
            SnackSpec spec;
            spec.text = kTranslationNeedsConnection;
            spec.duration = SnackDuration::standard;
            fireAndForget(SnackHost::show(alive, spec), QStringLiteral("TranslationPicker"));
        }
        co_return;
    }
    if (!alive || !storeRef) {
        co_return;
    }
    // The pair enters the store before the route changes, so whatever follows the route finds both
    // translations in place.
    if (pair) {
        storeRef->setPair(pair->primary, pair->second);
    }
    // The location is read after the load, so parameters that changed meanwhile are kept.
    deps.router->go(withReaderTranslation(deps.router->location(), newId));
}
