/*
 * Builds queue tracks through one shared helper and derives a track's subtitle and instrument
 * copies from its fields. The factories differ mainly in the kind they pass; the chapter one also
 * keeps the book id in hymnId and a first chapter number, where the other two pass 0. isQueueKind
 * tests for those same kinds, so a further queue kind needs an entry there as well as a factory.
 */
#include "services/audio/hymn_track.h"

namespace {

HymnTrack hymnQueueTrack(
    QString id, QString title, std::optional<QString> author, std::optional<QString> artwork, QString kind, QStringList queue, int chapter)
{
    HymnTrack track;
    // Read before id and queue are moved from below. A queue of a and b gives a; an empty queue
    // gives the id.
    track.uri = queue.isEmpty() ? id : queue.first();
    track.id = std::move(id);
    track.title = std::move(title);
    track.author = std::move(author);
    track.artwork = std::move(artwork);
    track.kind = std::move(kind);
    track.queue = std::move(queue);
    track.chapter = chapter;
    return track;
}

} // namespace

bool HymnTrack::isQueueKind() const
{
    return kind == kBible || kind == kConfession || kind == kLetter;
}

std::optional<QString> HymnTrack::displaySubtitle() const
{
    QStringList parts;
    // The choir wins over an instrument that is also set. An empty author counts as missing, so no
    // separator is left dangling.
    if (aiChoir) {
        parts.append(QStringLiteral("A.I. choir"));
    } else if (instrument) {
        parts.append(*instrument);
    }
    if (author && !author->isEmpty()) {
        parts.append(*author);
    }
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    return parts.join(QStringLiteral(" · "));
}

HymnTrack HymnTrack::copyWith(const QString &source, const QString &instrumentLabel) const
{
    // The id stays, so isCurrentTrack still matches after a change of instrument.
    HymnTrack copy = *this;
    copy.uri = source;
    copy.instrument = instrumentLabel;
    return copy;
}

HymnTrack HymnTrack::bibleChapter(
    QString id, QString bookName, QString translationCaps, QString bookId, QStringList queue, int firstChapter)
{
    HymnTrack track = hymnQueueTrack(
        std::move(id), std::move(bookName), std::move(translationCaps), kAppArtwork, kBible, std::move(queue), firstChapter);
    track.hymnId = std::move(bookId);
    return track;
}

HymnTrack HymnTrack::confession(QString id, QString title, std::optional<QString> author, std::optional<QString> artwork, QStringList queue)
{
    return hymnQueueTrack(std::move(id), std::move(title), std::move(author), std::move(artwork), kConfession, std::move(queue), 0);
}

HymnTrack HymnTrack::letter(QString id, QString title, std::optional<QString> author, std::optional<QString> artwork, QStringList queue)
{
    return hymnQueueTrack(std::move(id), std::move(title), std::move(author), std::move(artwork), kLetter, std::move(queue), 0);
}
