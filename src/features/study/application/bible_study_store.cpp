#include "features/study/application/bible_study_store.h"

#include "data/bible_study_repository_factory.h"
#include "features/study/application/mint_id.h"
#include "services/bible/bible_text_source.h"
#include "services/preferences/preference_store.h"
#include "services/storage/commentary_storage_service.h"
#include "services/sync/sync_service.h"
#include "utils/clock.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// Whether a passage id ("john_3_16" or "john_3_16-18") takes in the verse.
bool passageCovers(const QString &passageId, const QString &bookId, int chapter, int verse)
{
    const QStringList parts = passageId.split(QLatin1Char('_'));
    if (parts.size() < 3 || parts.mid(0, parts.size() - 2).join(QLatin1Char('_')) != bookId) {
        return false;
    }
    bool ok = false;
    if (parts[parts.size() - 2].toInt(&ok) != chapter || !ok) {
        return false;
    }
    const QStringList verses = parts.last().split(QLatin1Char('-'));
    bool firstOk = false;
    bool lastOk = true;
    const int first = verses.first().toInt(&firstOk);
    const int last = verses.size() > 1 ? verses[1].toInt(&lastOk) : first;
    return firstOk && lastOk && verse >= first && verse <= last;
}

} // namespace

BibleStudyStore::BibleStudyStore()
    : BibleStudyStore(BibleStudyStoreDeps{})
{ }

BibleStudyStore::BibleStudyStore(BibleStudyStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_repository(deps.repository)
    , m_sync(deps.sync)
    , m_commentaries(deps.commentaries)
    , m_prefs(deps.prefs)
    , m_text(deps.text)
    , m_clock(deps.clock ? *deps.clock : Clock::system())
{
    if (!m_repository) {
        m_ownRepository = createRepository();
        m_repository = m_ownRepository.get();
    }
}

BibleStudyStore::~BibleStudyStore() = default;

CommentaryStorageService &BibleStudyStore::commentaryStorage() const
{
    return m_commentaries ? *m_commentaries : CommentaryStorageService::instance();
}

SyncService &BibleStudyStore::sync() const
{
    return m_sync ? *m_sync : SyncService::instance();
}

PreferenceStore &BibleStudyStore::prefs() const
{
    if (m_prefs) {
        return *m_prefs;
    }
    PreferenceStore *device = m_repository->devicePreferences();
    return device ? *device : PreferenceStore::instance();
}

BibleTextSource &BibleStudyStore::text() const
{
    return m_text ? *m_text : BibleTextSource::app();
}

QString BibleStudyStore::mintId(const QString &prefix)
{
    return ::mintId(prefix, m_clock);
}

std::optional<BiblePassage> BibleStudyStore::getPassageById(const QString &passageId) const
{
    for (const BiblePassage &passage : m_data.passages) {
        if (passage.id == passageId) {
            return passage;
        }
    }
    return std::nullopt;
}

QList<Topic> BibleStudyStore::getTopicsForPassage(const QString &passageId) const
{
    const QStringList *ids = m_data.passageTopics.find(passageId);
    QList<Topic> topics;
    if (!ids) {
        return topics;
    }
    for (const Topic &topic : m_data.topics) {
        if (ids->contains(topic.id)) {
            topics.append(topic);
        }
    }
    return topics;
}

QList<ReferenceLink> BibleStudyStore::getReferencesForPassage(const QString &passageId) const
{
    QList<ReferenceLink> links;
    QSet<QString> seen;
    for (const ReferenceLink &link : m_data.references) {
        if (link.fromPassageId != passageId && link.toPassageId != passageId) {
            continue;
        }
        const QString other = link.fromPassageId == passageId ? link.toPassageId : link.fromPassageId;
        const QString key = QStringList{other, referenceTypeName(link.type), link.fromVerseNoteId.value_or(QString()),
            link.toVerseNoteId.value_or(QString())}
                                .join(QChar(0));
        if (seen.contains(key)) {
            continue;
        }
        seen.insert(key);
        links.append(link);
    }
    return links;
}

QList<StudyNote> BibleStudyStore::getNotesForPassage(const QString &passageId) const
{
    QList<StudyNote> notes;
    for (const StudyNote &note : m_data.notes) {
        if (note.passageId == passageId) {
            notes.append(note);
        }
    }
    return notes;
}

QCoro::Task<> BibleStudyStore::replaceData(BibleStudySnapshot snapshot)
{
    m_data = std::move(snapshot);
    auto persisting = persist();
    co_await persisting;
}

QList<Markup> BibleStudyStore::getReaderMarksForChapter(const QString &bookId, int chapter) const
{
    QList<Markup> marks;
    for (const Markup &mark : m_data.markups) {
        if (mark.bookId == bookId && mark.chapter == chapter) {
            marks.append(mark);
        }
    }
    return marks;
}

QCoro::Task<Markup> BibleStudyStore::addReaderMark(ReaderMarkInput input)
{
    Markup mark;
    mark.id = mintId(QStringLiteral("mark"));
    mark.type = input.type;
    mark.color = input.color;
    mark.createdAt = m_clock.nowMs();
    mark.selection = std::move(input.selection);
    mark.label = std::move(input.label);
    mark.animation = input.animation;
    mark.fill = input.fill;
    mark.translationId = std::move(input.translationId);
    mark.bookId = std::move(input.bookId);
    mark.chapter = input.chapter;
    mark.chapterVerseCount = input.chapterVerseCount;
    m_data.markups.append(mark);
    auto persisting = persist();
    co_await persisting;
    co_return mark;
}

QCoro::Task<> BibleStudyStore::updateMarkup(QString id, Markup mark)
{
    auto found = std::find_if(m_data.markups.begin(), m_data.markups.end(), [&id](const Markup &m) { return m.id == id; });
    if (found == m_data.markups.end()) {
        co_return;
    }
    *found = std::move(mark);
    auto persisting = persist();
    co_await persisting;
}

QCoro::Task<> BibleStudyStore::removeMarkup(QString id)
{
    const qsizetype removed = m_data.markups.removeIf([&id](const Markup &m) { return m.id == id; });
    if (removed == 0) {
        co_return;
    }
    auto persisting = persist();
    co_await persisting;
}

QCoro::Task<> BibleStudyStore::restoreMarkup(Markup mark)
{
    const bool present = std::any_of(m_data.markups.begin(), m_data.markups.end(), [&mark](const Markup &m) { return m.id == mark.id; });
    if (present) {
        co_return;
    }
    m_data.markups.append(std::move(mark));
    auto persisting = persist();
    co_await persisting;
}

QCoro::Task<std::optional<QString>> BibleStudyStore::ensurePassageForRange(
    QString bookId, int chapter, int firstVerse, int lastVerse, QString translationId, BibleTextSource *text)
{
    static const QRegularExpression bookPattern(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$"));
    if (!bookPattern.match(bookId).hasMatch() || chapter < 1 || firstVerse < 1 || lastVerse < firstVerse) {
        co_return std::nullopt;
    }
    const QString id = QStringLiteral("%1_%2_%3").arg(bookId).arg(chapter).arg(firstVerse)
        + (lastVerse > firstVerse ? QStringLiteral("-%1").arg(lastVerse) : QString());
    if (getPassageById(id)) {
        co_return id;
    }
    BibleTextSource &source = text ? *text : BibleTextSource::app();
    if (!source.isBibleLoaded(translationId)) {
        co_return std::nullopt;
    }
    QString bookName = bookId;
    for (const BibleBookMeta &book : source.getBibleIndex(translationId).books) {
        if (book.id == bookId) {
            bookName = book.name;
        }
    }
    QList<BibleVerseData> chapterVerses;
    if (const auto loaded = source.getChapterVersesSync(bookId, chapter, translationId)) {
        chapterVerses = *loaded;
    } else {
        try {
            auto reading = source.getChapterVerses(bookId, chapter, translationId);
            chapterVerses = co_await reading;
        } catch (const std::exception &) {
            co_return std::nullopt;
        }
    }
    BiblePassage passage;
    passage.id = id;
    passage.translationId = translationId;
    passage.reference
        = BibleReference{bookName, chapter, firstVerse, lastVerse > firstVerse ? std::optional<int>(lastVerse) : std::nullopt};
    QStringList texts;
    for (const BibleVerseData &verse : chapterVerses) {
        if (verse.number < firstVerse || verse.number > lastVerse) {
            continue;
        }
        passage.verses.append(BibleVerse{id + QLatin1Char('-') + QString::number(verse.number),
            BibleReference{bookName, chapter, verse.number, std::nullopt}, verse.text});
        texts.append(verse.text);
    }
    if (passage.verses.isEmpty()) {
        co_return std::nullopt;
    }
    passage.text = texts.join(QLatin1Char(' '));
    // Another call may have stored it while the chapter loaded.
    if (getPassageById(id)) {
        co_return id;
    }
    m_data.passages.append(passage);
    auto persisting = persist();
    co_await persisting;
    co_return id;
}

QList<CommentaryEntry> BibleStudyStore::getCommentariesForVerse(const QString &bookName, int chapter, int verse) const
{
    QList<CommentaryEntry> entries;
    const QString book = CommentaryCompactIndex::normalizedBookName(bookName);
    for (const CommentaryCompactIndexPtr &index : m_commentaryIndexes) {
        const QList<CommentaryCompactEntry> passages = index->passages(book, chapter, verse);
        int n = 0;
        for (const CommentaryCompactEntry &passage : passages) {
            ++n;
            entries.append({QStringLiteral("%1-%2-%3-%4-%5").arg(index->id, bookName).arg(chapter).arg(verse).arg(n),
                commentaryCategoryFromLabel(index->category), index->author, passage.work, passage.text, bookName, chapter, verse,
                index->portraitPath, index->period, index->source, index->sourceUrl});
        }
    }
    return entries;
}

bool BibleStudyStore::hasStudyForVerse(const QString &bookId, int chapter, int verse) const
{
    for (const ReferenceLink &link : m_data.references) {
        if (passageCovers(link.fromPassageId, bookId, chapter, verse) || passageCovers(link.toPassageId, bookId, chapter, verse)) {
            return true;
        }
    }
    for (const StudyNote &note : m_data.notes) {
        if (passageCovers(note.passageId, bookId, chapter, verse)) {
            return true;
        }
    }
    return false;
}
