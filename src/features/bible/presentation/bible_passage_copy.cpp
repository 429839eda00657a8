/*
 * Reads verse text through coroutines, puts it on the clipboard with its reference and reports the
 * outcome in a snack. Both copy tasks load through verseTextOrEmpty, which turns a failed load and
 * a missing verse into the same empty string, so one emptiness test picks the message. The widget
 * pointer is tested after the last await, before the clipboard or a snack is touched. The text
 * source is held by reference across the awaits and must outlive the tasks.
 */
#include "features/bible/presentation/bible_passage_copy.h"

#include "features/bible/domain/passage_copy.h"
#include "services/bible/bible_text_source.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

void putOnClipboard(const QString &text)
{
    // Plain text only: no markup travels with a copied verse.
    auto *data = new QMimeData;
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace

// The strings are taken by value so the suspended coroutine owns its copies while the chapter
// loads.
Task<QString> verseTextOrEmpty(BibleTextSource &text, QString bookId, int chapter, QString translationId, int verse)
{
    try {
        auto loading = text.getChapterVerses(bookId, chapter, translationId);
        const QList<BibleVerseData> verses = co_await loading;
        for (const BibleVerseData &data : verses) {
            if (data.number == verse) {
                co_return QString(data.text);
            }
        }
    } catch (...) {
        // The caller tells the user the verse could not be copied.
    }
    co_return QString();
}

void showActionSnack(QWidget *context, const QString &message)
{
    if (!context) {
        return;
    }
    SnackSpec spec;
    spec.text = message;
    spec.duration = SnackDuration::brief;
    // It replaces whatever shows, a persistent snack too, rather than waiting behind it.
    SnackHost &snacks = SnackHost::of(context);
    snacks.hideCurrent();
    snacks.enqueue(std::move(spec));
}

Task<> copyBiblePassage(
    QPointer<QWidget> context, BibleTextSource &text, QString bookName, QString bookId, int chapter, QString translationId, int verse)
{
    auto fetching = verseTextOrEmpty(text, bookId, chapter, translationId, verse);
    const QString verseText = (co_await fetching).trimmed();
    // The widget may be destroyed while the text loads; the QPointer then reads null.
    if (!context) {
        co_return;
    }
    const QString reference = singleVerseReference(bookName, chapter, verse);
    if (verseText.isEmpty()) {
        showActionSnack(context, QStringLiteral("Couldn't copy ") + reference);
        co_return;
    }
    putOnClipboard(copiedPassageText(verseText, copiedReference(reference, translationId)));
    showActionSnack(context, QStringLiteral("Copied ") + reference);
}

// lastVerse comes before firstVerse. Both are ints, so swapped arguments still compile: for verses
// 3 to 5 the loop would test 5 <= 3, read nothing and report a failed copy.
Task<> copyBiblePassageRange(QPointer<QWidget> context, BibleTextSource &text, QString bookName, QString bookId, int chapter,
    QString translationId, int lastVerse, int firstVerse)
{
    QStringList kept;
    for (int verse = firstVerse; verse <= lastVerse; ++verse) {
        auto fetching = verseTextOrEmpty(text, bookId, chapter, translationId, verse);
        const QString verseText = (co_await fetching).trimmed();
        // An unreadable verse is left out of the list, so the join puts no double space in its
        // place.
        if (!verseText.isEmpty()) {
            kept.append(verseText);
        }
    }
    if (!context) {
        co_return;
    }
    const QString reference = verseRangeReference(bookName, chapter, firstVerse, lastVerse);
    if (kept.isEmpty()) {
        showActionSnack(context, QStringLiteral("Couldn't copy ") + reference);
        co_return;
    }
    putOnClipboard(copiedPassageText(kept.join(QLatin1Char(' ')), copiedReference(reference, translationId)));
    showActionSnack(context, QStringLiteral("Copied ") + reference);
}
