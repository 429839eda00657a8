/*
 * Supplies a second translation's text for the verses of the reader. A block asks for its chapter,
 * which comes from a shared cache, straight from a text already loaded, or from a load started in
 * the background, with a placeholder shown meanwhile. When that load ends, well or not, the
 * revision moves on and the reader updates, so blocks are made again from the cache. Failed
 * chapters are released for another try when the reader moves to another place or asks for a
 * retry.
 */
#include "features/bible/presentation/screens/parallel/bible_screen_parallel.h"

#include "constants/bible_translations.h"
#include "features/bible/application/translation/parallel_chapter_cache.h"
#include "features/bible/domain/reading_surface/parallel_notice.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/parallel/bible_screen_parallel_host.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study.h"
#include "features/bible/presentation/widgets/reading_surface/parallel_verse_row.h"
#include "services/bible/bible_heading_service.h"
#include "services/bible/bible_paragraph_service.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/word_study/word_study_service.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_fonts.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/reading_font.h"
#include "theme/color_conversion.h"
#include "utils/log.h"

namespace {

const QString kNotIncluded = QStringLiteral("Not included in this edition.");
const QString kLoading = QStringLiteral("…");

} // namespace

BibleScreenParallel::BibleScreenParallel(BibleScreenParallelHost &reader)
    : m_reader(reader)
{ }

BibleScreenParallel::~BibleScreenParallel() = default;

// False while the second text is not loaded: what it holds is not known yet, so callers go on to
// load it.
bool BibleScreenParallel::lacksBook(const QString &bookId, const QString &secondId) const
{
    const BibleScreenDeps &deps = m_reader.deps();
    return deps.text->isBibleLoaded(secondId) && !deps.text->translationHasBook(bookId, secondId);
}

std::optional<QString> BibleScreenParallel::noticeFor(const QString &bookId, const QString &translationId) const
{
    const BibleScreenDeps &deps = m_reader.deps();
    const std::optional<QString> second = deps.translations->secondFor(translationId);
    if (!second || !lacksBook(bookId, *second)) {
        return std::nullopt;
    }
    // Falls back to the id in capitals, so "abc" without an abbreviation reads "ABC".
    const auto label = [](const QString &id) {
        const BibleTranslation *translation = translationById(id);
        return translation && !translation->abbreviation.isEmpty() ? translation->abbreviation : id.toUpper();
    };
    QString bookName = bookId;
    QString testament;
    bool secondHasTestament = false;
    // A failed lookup must not lose the notice: it is then made with what was found so far, at
    // worst the book's id as its name and no testament.
    try {
        if (const std::optional<BibleBookMeta> book = deps.text->getBookMeta(bookId, translationId)) {
            bookName = book->name;
            testament = book->testament;
        }
        for (const BibleBookMeta &book : deps.text->getBibleIndex(*second).books) {
            secondHasTestament = secondHasTestament || book.testament == testament;
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[BibleScreen] no book list for the second text: %1").arg(QString::fromUtf8(error.what())));
    }
    return parallelMissingBookNotice(label(*second), label(translationId), bookName, testament, secondHasTestament);
}

bool BibleScreenParallel::loadInFlight() const
{
    return m_cache && m_cache->anyLoading();
}

// Null means either that the chapter is not there yet or that the text lacks the book; blockFor()
// tells them apart with lacksBook(). The map belongs to the cache.
const QMap<int, BibleVerseData> *BibleScreenParallel::versesFor(const QString &bookId, int chapter, const QString &secondId)
{
    if (!m_cache) {
        m_cache = std::make_shared<ParallelChapterCache>();
    }
    const QString key = ParallelChapterCache::key(secondId, bookId, chapter);
    if (const QMap<int, BibleVerseData> *cached = m_cache->verses(key)) {
        return cached;
    }
    if (lacksBook(bookId, secondId)) {
        return nullptr;
    }
    // Each verse of a chapter asks here during one build; claiming the key lets only the first of
    // them start a load.
    if (!m_cache->beginLoad(key)) {
        return nullptr;
    }
    m_reader.ensureParagraphs(secondId);
    BibleTextSource *text = m_reader.deps().text;
    // A loaded text can answer within this build, which spares the reader a pass with
    // placeholders.
    if (text->isBibleLoaded(secondId)) {
        if (const std::optional<QList<BibleVerseData>> held = text->getChapterVersesSync(bookId, chapter, secondId)) {
            m_cache->landed(key, *held);
            return m_cache->verses(key);
        }
    }
    fireAndForget(load(key, bookId, chapter, secondId), QStringLiteral("BibleScreen"));
    return nullptr;
}

Task<> BibleScreenParallel::load(QString key, QString bookId, int chapter, QString secondId)
{
    // Tied to the reader, which owns this: gone with it.
    QPointer<QObject> alive(&m_reader.lifetime());
    BibleScreenParallelHost *reader = &m_reader;
    // An own share of the cache lets the result be recorded even if this object has gone during
    // the wait; until the check below, no member is touched after a co_await.
    std::shared_ptr<ParallelChapterCache> cache = m_cache;
    BibleTextSource *text = reader->deps().text;
    std::optional<QList<BibleVerseData>> verses;
    try {
        if (!text->isBibleLoaded(secondId)) {
            co_await text->loadBibleData(secondId);
        }
        // The book list says what the text has: nothing is asked for a book it lacks.
        if (text->translationHasBook(bookId, secondId)) {
            verses = co_await text->getChapterVerses(bookId, chapter, secondId);
        } else {
            // An empty list, unlike no value, counts as landed, so a missing book is not treated
            // as a failure.
            verses = QList<BibleVerseData>();
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[BibleScreen] second text not loaded: %1").arg(QString::fromUtf8(error.what())));
    }
    // An empty chapter is one the translation lacks; a thrown load may work later.
    if (verses) {
        cache->landed(key, *verses);
    } else {
        cache->failed(key);
    }
    if (!alive || !reader->mounted()) {
        co_return;
    }
    // Moves on after a failure too, since the cache has changed in either case.
    ++m_revision;
    reader->spotAfterSecondTextLanded();
    reader->updateState();
}

void BibleScreenParallel::notePlace(const QString &bookId, int chapter)
{
    const QString place = bookId + QLatin1Char('|') + QString::number(chapter);
    if (place == m_place) {
        return;
    }
    // The first place noted is no move. Going from "gen|1" to "gen|2" is one, and lets failed
    // chapters be tried again. No build is requested here, unlike in retryFailed().
    const bool moved = !m_place.isEmpty();
    m_place = place;
    if (moved && m_cache && m_cache->releaseFailed()) {
        ++m_revision;
    }
}

void BibleScreenParallel::retryFailed()
{
    if (m_cache && m_cache->releaseFailed()) {
        ++m_revision;
        m_reader.markNeedsBuild();
    }
}

std::shared_ptr<const ParallelVerseStyle> BibleScreenParallel::verseStyle(const QString &secondId)
{
    const ReadingPreferencesStore &reading = *m_reader.deps().reading;
    const BibleTranslation *translation = translationById(secondId);
    const QString fontId = verseFontId(translation, reading.fontFamily());
    // The reader's chosen weight goes only with the reader's chosen font; a translation that
    // brings its own font gets no weight from here.
    const std::optional<int> weight = fontId == reading.fontFamily() ? std::optional<int>(reading.fontWeight()) : std::nullopt;
    const QFont font = applyReadingFont(fontId, fontPx(ParallelVerseStyle::textSize(reading.fontSize())), weight);
    const QColor secondary = toQColor(AppColors::textSecondary());
    const QColor muted = toQColor(AppColors::textMuted());
    const QColor rule = toQColor(AppColors::border());
    const QString key
        = QStringList{font.toString(), secondary.name(QColor::HexArgb), muted.name(QColor::HexArgb), rule.name(QColor::HexArgb)}.join(
            QLatin1Char('|'));
    // Verses share one style object until the font or a colour changes. Only the latest style is
    // kept, and anything new that affects it must also go into the key, or stale styles would be
    // returned.
    if (m_style && key == m_styleKey) {
        return m_style;
    }
    QFont italic = font;
    italic.setItalic(true);
    QFont labelFont = fontPx(9.5);
    labelFont.setWeight(QFont::Bold);
    labelFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    auto style = std::make_shared<ParallelVerseStyle>();
    style->text = std::make_shared<FlowTextStyle>(font, secondary, 1.55);
    QFont quoted = font;
    // Quotations take their weight from the reading weight, or from 400 when the font is the
    // translation's own.
    quoted.setWeight(QFont::Weight(quotationFontWeight(weight.value_or(400))));
    style->quoted = std::make_shared<FlowTextStyle>(quoted, secondary, 1.55);
    style->placeholder = std::make_shared<FlowTextStyle>(italic, secondary, 1.55);
    style->label = std::make_shared<FlowTextStyle>(labelFont, muted, 1.4);
    style->rule = rule;
    m_style = style;
    m_styleKey = key;
    return style;
}

// Null when the second text lacks the book, which noticeFor() reports instead. Otherwise there is
// always a block, with a placeholder if the verse has no text to show.
std::shared_ptr<ParallelVerseBlock> BibleScreenParallel::blockFor(
    const QString &bookId, int chapter, const QString &secondId, int verseNumber, double gutter, Qt::LayoutDirection page)
{
    const QMap<int, BibleVerseData> *verses = versesFor(bookId, chapter, secondId);
    if (lacksBook(bookId, secondId)) {
        return nullptr;
    }
    const BibleTranslation *translation = translationById(secondId);
    ParallelVerseContent content;
    content.label = translation && !translation->abbreviation.isEmpty() ? translation->abbreviation : secondId.toUpper();
    content.rightToLeft = translation && translation->rightToLeft;
    content.pageDirection = page;
    if (!verses) {
        content.text = kLoading;
        content.placeholder = true;
    } else {
        const auto verse = verses->constFind(verseNumber);
        QString text;
        // The heading is split off before the text is cleaned, so a verse that held nothing but
        // its title ends up empty and is handled as missing below.
        if (verse != verses->constEnd() && !verse->text.trimmed().isEmpty()) {
            text = WordStudyService::cleanDisplayText(
                m_reader.deps().headings->splitTitle(bookId, chapter, verse->text, secondId, verseNumber).text)
                       .trimmed();
        }
        if (!text.isEmpty()) {
            content.text = text;
            // The spans are made against the cleaned text, the same string the block shows.
            content.typography = verseTypographySpan(text, m_reader.wordStudy().quotedWords(secondId, bookId, chapter, verseNumber),
                m_reader.wordStudy().smallCapsRuns(secondId, bookId, chapter, verseNumber));
        } else {
            // A missing verse shows the edition's own note on it when there is one, and the fixed
            // wording otherwise.
            const bool hasNote = verse != verses->constEnd() && verse->note && !verse->note->trimmed().isEmpty();
            content.text = hasNote ? verse->note->trimmed() : kNotIncluded;
            content.placeholder = true;
        }
    }
    // Uses the translation's full name where the visible label has the abbreviation, and must be
    // set after the text is final.
    content.accessibleText = (translation ? translation->name : content.label) + QStringLiteral(": ") + content.text;
    return std::make_shared<ParallelVerseBlock>(verseStyle(secondId), std::move(content), gutter);
}
