/*
 * Builds the wording, colours and links a verse sheet shows, and runs its listen button. The text
 * builders depend on their arguments alone. runVerseListen is a coroutine: it gathers the reader's
 * and the network's state, awaits the play callback, and turns a false result into a notice worded
 * by that earlier state. Its parameters are taken by value, so the coroutine frame owns them
 * across the wait.
 */
#include "features/bible/application/verse_sheet/verse_sheet_texts.h"

#include <QStringList>

#include <algorithm>
#include <array>

QString topicColorFor(const QString &name)
{
    static const std::array<const char *, 8> palette{
        "#E74C3C", "#3498DB", "#2ECC71", "#9B59B6", "#F39C12", "#1ABC9C", "#E91E63", "#00BCD4"};
    // The mask keeps 31 bits, and unsigned arithmetic gives an overflowing product a defined wrap.
    // For "Ab": 65, then 65 * 31 + 98 = 2113, and 2113 % 8 = 1 picks "#3498DB". Reordering or
    // resizing the palette would recolour existing names.
    quint32 h = 0;
    for (const QChar c : name) {
        h = (h * 31u + c.unicode()) & 0x7FFFFFFFu;
    }
    return QString::fromLatin1(palette[h % 8]);
}

VerseExegesisRequest verseExegesisRequest(
    const QString &reference, const std::optional<QString> &verseText, const QString &label, const QString &note)
{
    VerseExegesisRequest request;
    request.context.label = reference;
    request.context.description = QStringLiteral("the verse drawer for %1 in the Bible reader").arg(reference);
    if (!verseText) {
        request.context.summary = QStringLiteral("The reader is on %1.").arg(reference);
    } else {
        // The three values go in with one arg call, so a "%1" inside the verse text is not taken
        // for a placeholder.
        request.context.summary = QStringLiteral("%1 (%2): \"%3\"").arg(reference, label, *verseText);
        if (!note.isEmpty()) {
            request.context.summary += QLatin1Char('\n') + note;
        }
    }
    request.context.hint = QStringLiteral("Ask about %1\u2026").arg(reference);
    request.prompt = QStringLiteral("Exegete %1. Give me the passage in its context, what the key terms carry in the original, what it "
                                    "teaches, and how the confessions read it.")
                         .arg(reference);
    return request;
}

std::optional<QString> voicePagerLoadingLabel(int page, int voiceCount, bool loading)
{
    if (!loading) {
        return std::nullopt;
    }
    // Page 1 with 3 voices gives "2 / 4"; page 9 is clamped to 3 and gives "4 / 4".
    return QStringLiteral("%1 / %2 \u00B7 loading more").arg(std::clamp(page, 0, voiceCount) + 1).arg(voiceCount + 1);
}

QUrl netBibleNotesUri(const QString &host, const QString &bookName, int chapter, int verse)
{
    QStringList words;
    for (const QString &word : bookName.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        words.append(QString::fromLatin1(QUrl::toPercentEncoding(word)));
    }
    words.append(QStringLiteral("%1:%2").arg(chapter).arg(verse));
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    // The words are already encoded, and TolerantMode keeps their percent sequences; DecodedMode
    // would encode each "%" again.
    url.setPath(QStringLiteral("/bible/") + words.join(QLatin1Char('+')), QUrl::TolerantMode);
    return url;
}

Task<std::optional<VerseListenNotice>> runVerseListen(
    VerseListenDeps deps, VerseClipState state, QString bookName, QString bookId, int chapter, QString translationId, int verse)
{
    if (state != VerseClipState::idle) {
        deps.stop();
        co_return std::nullopt;
    }
    deps.countAction(QStringLiteral("listen_verse"));
    // readerChapter, dropPendingSeek and isOnline may be left empty; stop, countAction and play
    // are called without a test.
    const std::optional<int> readerChapter = deps.readerChapter ? deps.readerChapter() : std::nullopt;
    if (deps.dropPendingSeek) {
        deps.dropPendingSeek();
    }
    const bool otherChapter = readerChapter && *readerChapter != chapter;
    const bool online = deps.isOnline ? deps.isOnline() : true;
    auto playing = deps.play(bookId, chapter, otherChapter, translationId, verse);
    const bool played = co_await playing;
    if (played) {
        co_return std::nullopt;
    }
    const QString reference = QStringLiteral("%1 %2:%3").arg(bookName).arg(chapter).arg(verse);
    VerseListenNotice notice;
    if (online) {
        notice.text = QStringLiteral("This chapter's audio isn't timed verse by verse, so %1 can't play on its own.").arg(reference);
        notice.actionLabel = QStringLiteral("Play chapter");
        notice.listenChapter = otherChapter ? std::optional<int>(chapter) : std::nullopt;
        notice.persistent = true;
    } else {
        notice.text = QStringLiteral("Can't play %1 while offline.").arg(reference);
    }
    co_return notice;
}
