#include "features/bible/application/linked_translation.h"

#include "constants/bible_translations.h"
#include "features/bible/application/translation_store.h"

#include <QUrl>
#include <QUrlQuery>

std::optional<QString> linkedTranslation(const QString &location)
{
    const QUrl url(location);
    if (url.path() != QLatin1String("/bible")) {
        return std::nullopt;
    }
    const QString id = QUrlQuery(url).queryItemValue(QStringLiteral("translation"), QUrl::FullyDecoded).toLower();
    if (id.isEmpty() || !translationById(id)) {
        return std::nullopt;
    }
    return id;
}

void followLinkedTranslation(TranslationStore &store, const QString &location)
{
    const std::optional<QString> id = linkedTranslation(location);
    if (id && *id != store.translationId()) {
        store.setTranslationId(*id);
    }
}
