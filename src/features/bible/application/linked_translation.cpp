/*
 * Reads a translation id from a /bible link and makes it the store's choice, but only once its
 * text has loaded, so a failed load leaves the reader's choice as it was.
 */
#include "features/bible/application/linked_translation.h"

#include "constants/bible_translations.h"
#include "features/bible/application/translation_store.h"
#include "services/bible/bible_text_source.h"
#include "utils/log.h"

#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

std::optional<QString> linkedTranslation(const QString &location)
{
    const QUrl url(location);
    // The path must match exactly: /bible/x names no translation, whatever its query says.
    if (url.path() != QLatin1String("/bible")) {
        return std::nullopt;
    }
    const QString id = QUrlQuery(url).queryItemValue(QStringLiteral("translation"), QUrl::FullyDecoded).toLower();
    if (id.isEmpty() || !translationById(id)) {
        return std::nullopt;
    }
    return id;
}

QCoro::Task<> followLinkedTranslation(TranslationStore *store, BibleTextSource *text, QString location)
{
    const QPointer<TranslationStore> guard(store);
    const std::optional<QString> id = linkedTranslation(location);
    if (!guard || !id || *id == guard->translationId()) {
        co_return;
    }
    const QString before = guard->translationId();
    try {
        co_await text->loadBibleData(*id);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LinkedTranslation] %1 did not load, the choice stays %2: %3")
                       .arg(*id, before, QString::fromUtf8(error.what())));
        co_return;
    }
    // The load takes time: if the store is gone there is nothing to set, and a translation chosen
    // meanwhile wins over the link.
    if (guard && guard->translationId() == before) {
        guard->setTranslationId(*id);
    }
}
