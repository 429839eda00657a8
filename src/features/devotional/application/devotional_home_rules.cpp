#include "features/devotional/application/devotional_home_rules.h"

#include "constants/bible_books.h"
#include "features/devotional/application/devotional_level_progress.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/domain/devotional_levels.h"
#include "services/bible_canon.h"
#include "services/reading_plans/fourfold_plan.h"
#include "services/reading_plans/weekly_reading_plan.h"

#include <algorithm>
#include <array>

namespace {

QString homeRulesText(StudyLanguage language, const char *english, const char *spanish)
{
    return QString::fromUtf8(language == StudyLanguage::es ? spanish : english);
}

QStringList localizedHomeCitations(const QStringList &citations, StudyLanguage language)
{
    QStringList shown;
    shown.reserve(citations.size());
    for (const QString &citation : citations) {
        shown.append(localizeCitation(citation, language));
    }
    return shown;
}

struct HomeTrackLabel
{
    const char *english;
    const char *spanish;
};

constexpr std::array kHomeTrackLabels = {
    HomeTrackLabel{"Epistles", "Epístolas"},
    HomeTrackLabel{"The Law", "La Ley"},
    HomeTrackLabel{"History", "Historia"},
    HomeTrackLabel{"Psalms", "Salmos"},
    HomeTrackLabel{"Poetry", "Poesía"},
    HomeTrackLabel{"Prophecy", "Profecía"},
    HomeTrackLabel{"Gospels", "Evangelios"},
};

} // namespace

DevotionalHomeShape devotionalHomeShapeFor(int windowWidth)
{
    DevotionalHomeShape shape;
    const bool medium = windowWidth >= kDevotionalHomeMediumWidth;
    const bool wide = windowWidth >= kDevotionalHomeWideWidth;
    shape.layout = wide ? DevotionalHomeLayout::wide : medium ? DevotionalHomeLayout::medium : DevotionalHomeLayout::narrow;
    shape.rail = wide;
    shape.monthCalendarInList = medium && !wide;
    shape.weekStripInList = !medium;
    shape.streakPill = !wide;
    shape.calendarTap = !wide;
    shape.maxContentWidth = wide ? 1180 : 760;
    return shape;
}

DevotionalGateKind devotionalGateKindFor(ScriptureReadingMode mode, bool hasActiveBook, bool activeBookFinished)
{
    switch (mode) {
    case ScriptureReadingMode::rovoder:
        return DevotionalGateKind::rovoderHeader;
    case ScriptureReadingMode::genreWeekly:
    case ScriptureReadingMode::ntYear:
    case ScriptureReadingMode::psalmsProverbs:
        return DevotionalGateKind::weeklyHeader;
    case ScriptureReadingMode::curated:
    case ScriptureReadingMode::shuffle:
    case ScriptureReadingMode::wholeCanon:
        return DevotionalGateKind::walkOnly;
    case ScriptureReadingMode::canonical:
        break;
    }
    if (!hasActiveBook) {
        return DevotionalGateKind::startCard;
    }
    return activeBookFinished ? DevotionalGateKind::finishedCard : DevotionalGateKind::readingHeader;
}

bool devotionalGateShowsWalk(DevotionalGateKind kind)
{
    return kind != DevotionalGateKind::startCard && kind != DevotionalGateKind::finishedCard;
}

DevotionalGate devotionalGateFor(const DevotionalGateInputs &inputs)
{
    const DevotionalReadingPlanStore &plan = inputs.readingPlan ? *inputs.readingPlan : DevotionalReadingPlanStore::instance();
    const BibleCanon &canon = inputs.canon ? *inputs.canon : BibleCanon::instance();
    const std::optional<QString> active = plan.activeBookId();
    const bool canonical = inputs.mode == ScriptureReadingMode::canonical;
    DevotionalGate gate;
    gate.kind = devotionalGateKindFor(inputs.mode, active.has_value(), canonical && active && plan.isBookFinished(*active));
    switch (gate.kind) {
    case DevotionalGateKind::rovoderHeader: {
        const FourfoldPlan &fourfold = inputs.sources.fourfold ? *inputs.sources.fourfold : FourfoldPlan::instance();
        gate.day = FourfoldPlan::dayFor(inputs.today, inputs.rovoderStart);
        gate.citations = localizedHomeCitations(fourfold.citationsForLoaded(inputs.today, inputs.rovoderStart), inputs.language);
        break;
    }
    case DevotionalGateKind::weeklyHeader: {
        const WeeklyReadingPlan *weekly = weeklyPlanForMode(inputs.mode, inputs.sources);
        gate.title = devotionalWeeklyPlanTitle(inputs.mode, inputs.language);
        gate.week = WeeklyReadingPlan::weekFor(inputs.today, inputs.weeklyStart);
        if (weekly) {
            gate.citations = localizedHomeCitations(weekly->citationsForLoaded(inputs.today, inputs.weeklyStart), inputs.language);
            gate.todayIndex = weekly->todayIndexForLoaded(inputs.today);
            if (const std::optional<QString> label = weekly->trackLabelForLoaded(inputs.today)) {
                gate.trackLabel = devotionalTrackLabel(*label, inputs.language);
            }
        }
        break;
    }
    case DevotionalGateKind::walkOnly:
    case DevotionalGateKind::startCard:
        break;
    case DevotionalGateKind::finishedCard: {
        gate.bookId = *active;
        gate.bookName = devotionalBookName(canon, *active, inputs.language);
        if (const std::optional<CanonBook> next = canon.nextAfter(*active)) {
            gate.nextBookId = next->id;
            gate.nextBookName = bookNameIn(inputs.language, next->id, next->name);
        }
        break;
    }
    case DevotionalGateKind::readingHeader:
        gate.bookId = *active;
        gate.bookName = devotionalBookName(canon, *active, inputs.language);
        gate.chapter = plan.chapterForBuild(inputs.todayKey, 1).value_or(1);
        gate.chapterCount = canon.chapterCount(*active);
        break;
    }
    return gate;
}

QString devotionalWeeklyPlanTitle(ScriptureReadingMode mode, StudyLanguage language)
{
    switch (mode) {
    case ScriptureReadingMode::genreWeekly:
        return homeRulesText(language, "Genre plan", "Plan por géneros");
    case ScriptureReadingMode::ntYear:
        return homeRulesText(language, "New Testament in a year", "Nuevo Testamento en un año");
    case ScriptureReadingMode::psalmsProverbs:
        return homeRulesText(language, "Psalms & Proverbs", "Salmos y Proverbios");
    case ScriptureReadingMode::curated:
    case ScriptureReadingMode::shuffle:
    case ScriptureReadingMode::wholeCanon:
    case ScriptureReadingMode::canonical:
    case ScriptureReadingMode::rovoder:
        break;
    }
    return {};
}

QString devotionalTrackLabel(const QString &label, StudyLanguage language)
{
    if (language != StudyLanguage::es) {
        return label;
    }
    for (const HomeTrackLabel &entry : kHomeTrackLabels) {
        if (label == QLatin1String(entry.english)) {
            return QString::fromUtf8(entry.spanish);
        }
    }
    return label;
}

QString devotionalBookName(const BibleCanon &canon, const QString &bookId, StudyLanguage language)
{
    return bookNameIn(language, bookId, canon.nameOf(bookId));
}

QStringList devotionalFinishedBooks(const QMap<QString, int> &completed, const BibleCanon &canon)
{
    QStringList finished;
    for (auto it = completed.cbegin(); it != completed.cend(); ++it) {
        const int chapters = canon.chapterCount(it.key());
        if (chapters >= 1 && it.value() >= chapters) {
            finished.append(it.key());
        }
    }
    return finished;
}

DevotionalBookFinishNotice devotionalBookFinishNotice(const BibleCanon &canon, const QString &bookId, StudyLanguage language)
{
    DevotionalBookFinishNotice notice;
    notice.finishedName = devotionalBookName(canon, bookId, language);
    if (const std::optional<CanonBook> next = canon.nextAfter(bookId)) {
        notice.nextBookId = next->id;
        notice.nextBookName = bookNameIn(language, next->id, next->name);
    }
    return notice;
}

std::optional<QString> DevotionalBookFinishWatch::look(const QStringList &finished)
{
    if (!m_baselineTaken) {
        m_baselineTaken = true;
        m_finished = finished;
        return std::nullopt;
    }
    if (m_finished.size() >= finished.size()) {
        return std::nullopt;
    }
    std::optional<QString> book;
    for (const QString &id : finished) {
        if (!m_finished.contains(id)) {
            book = id;
            break;
        }
    }
    m_finished = finished;
    return book;
}

std::optional<DevotionalBookFinishNotice> DevotionalBookFinishWatch::takePending()
{
    std::optional<DevotionalBookFinishNotice> pending = std::move(m_pending);
    m_pending.reset();
    return pending;
}

std::pair<int, int> devotionalHomeProgress(const DevotionalStreakStore &streak)
{
    const int total = int(devotionalLevelBaseIds(devotionalLevelType(1)).size());
    const int done = std::clamp(devotionalLevelProgress(streak, 1).first, 0, total);
    return {done, total};
}
