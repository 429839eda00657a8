/*
 * Decides whether a passage's stored text can be shown at once or has to be fetched in another
 * translation, and announces changes of the shown text. setInputs raises the generation number and
 * starts a detached load, which answers through finish. Each load carries its own copies of the
 * ids and the stored text, so it reads nothing from the object while it waits.
 */
#include "features/study/application/live_passage_text.h"

#include "services/bible/bible_text_source.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QPointer>

struct LivePassageTextLoad
{
    static Task<> run(QPointer<LivePassageText> owner, quint64 generation, BibleTextSource *source, QString passageId,
        QString translationId, QString stored)
    {
        QString text;
        try {
            auto load = source->getPassageById(passageId, translationId);
            text = (co_await load).trimmed();
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[StudyPassageText] %1 in %2 not read: %3").arg(passageId, translationId, errorMessage(error)));
        }
        // The pointer turns null when the object is destroyed during the wait, and the answer is
        // then dropped.
        if (owner) {
            owner->finish(generation, text.isEmpty() ? stored : text);
        }
    }
};

LivePassageText::LivePassageText(BibleTextSource *source, QObject *parent)
    : QObject(parent)
    , m_source(source ? source : &BibleTextSource::app())
{ }

void LivePassageText::setInputs(const BiblePassage &passage, const QString &translationId)
{
    if (m_started && passage.id == m_passageId && translationId == m_translationId) {
        return;
    }
    const bool first = !m_started;
    m_started = true;
    m_passageId = passage.id;
    m_translationId = translationId;
    m_stored = passage.text.trimmed();
    // Any load still out belongs to the inputs before these.
    const quint64 generation = ++m_generation;
    if (passage.translationId.compare(translationId, Qt::CaseInsensitive) == 0) {
        m_pending = false;
        show(m_stored);
        return;
    }
    m_pending = true;
    if (first) {
        show(m_stored);
    }
    ++m_fetches;
    fireAndForget(LivePassageTextLoad::run(QPointer<LivePassageText>(this), generation, m_source, passage.id, translationId, m_stored),
        QStringLiteral("study passage text"));
}

void LivePassageText::show(const QString &text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    emit textChanged(m_text);
}

void LivePassageText::finish(quint64 generation, const QString &text)
{
    // If load 1 answers after setInputs has moved on to generation 2, it is ignored and m_pending
    // stays set for load 2.
    if (generation != m_generation) {
        return;
    }
    // Cleared before show, so a slot on textChanged already sees isLoading() as false. When the
    // text is unchanged, loading ends without a signal.
    m_pending = false;
    show(text);
}
