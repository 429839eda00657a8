#pragma once

#include "models/bible_models.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Whether a translation's text can be had here at all, as a reader opening it would find:
// its first chapter read through the one text source (a built-in or downloaded file, a
// licensed pack on the device, or the configured backend's online text service). Asked
// once per run and kept for the run, whatever the answer: a default translation is chosen
// from it, and one that can never load must not be chosen.
class TranslationTextProbe
{
public:
    // Reads one chapter of the translation; an empty list or a throw means "not readable".
    using ReadChapter = std::function<Task<QList<BibleVerseData>>(QString translationId, QString bookId, int chapter)>;

    static TranslationTextProbe &instance();
    TranslationTextProbe(); // through BibleJsonService::instance()
    explicit TranslationTextProbe(ReadChapter read);

    Task<bool> canRead(QString translationId);
    // The kept answer; none before the first probe of the id has ended.
    std::optional<bool> known(const QString &translationId) const;

private:
    ReadChapter m_read;
    QHash<QString, bool> m_answers;
};
