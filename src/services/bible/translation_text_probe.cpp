/*
 * Finds out whether a translation can be read by loading one chapter of it and remembers the
 * answer by lower-cased id. canRead looks in the kept answers first and otherwise awaits the
 * reader given at construction, while known only looks and never starts a read.
 */
#include "services/bible/translation_text_probe.h"

#include "constants/bible_translations.h"
#include "services/bible/bible_json_service.h"
#include "utils/errors.h"
#include "utils/log.h"

namespace {

Task<QList<BibleVerseData>> readThroughTextService(QString translationId, QString bookId, int chapter)
{
    // The service takes the translation last, whereas ReadChapter takes it first.
    auto read = BibleJsonService::instance().getChapterVerses(bookId, chapter, translationId);
    co_return co_await read;
}

} // namespace

TranslationTextProbe &TranslationTextProbe::instance()
{
    static TranslationTextProbe probe;
    return probe;
}

TranslationTextProbe::TranslationTextProbe()
    : TranslationTextProbe(ReadChapter(readThroughTextService))
{ }

TranslationTextProbe::TranslationTextProbe(ReadChapter read)
    : m_read(std::move(read))
{ }

std::optional<bool> TranslationTextProbe::known(const QString &translationId) const
{
    const auto it = m_answers.constFind(translationId.toLower());
    return it != m_answers.constEnd() ? std::optional<bool>(*it) : std::nullopt;
}

Task<bool> TranslationTextProbe::canRead(QString translationId)
{
    const QString id = translationId.toLower();
    if (const std::optional<bool> answer = known(id)) {
        co_return *answer;
    }
    const BibleTranslation *entry = translationById(id);
    bool readable = false;
    // An id outside the table is not read at all; it is stored as unreadable.
    if (entry) {
        // The first chapter the translation holds: a New Testament alone starts at Matthew.
        const QString book = entry->testament == QLatin1String("NT") ? QStringLiteral("matthew") : QStringLiteral("genesis");
        try {
            auto read = m_read(id, book, 1);
            const QList<BibleVerseData> verses = co_await read;
            readable = !verses.isEmpty();
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[TranslationTextProbe] %1 cannot be read here: %2").arg(id, errorMessage(error)));
        }
    }
    // Stored only after the read has ended, so known gives none while it is running.
    m_answers.insert(id, readable);
    co_return readable;
}
