#pragma once

#include "constants/study_language.h"
#include "features/devotional/application/devotional_reading_modes.h"
#include "features/devotional/domain/devotional_profile.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class BibleCanon;
class DevotionalReadingPlanStore;
class DevotionalStreakStore;

// What the devotional home decides without a display: its layout by window width, what
// stands where the day's walk goes, the plan headers' texts, the books newly finished in
// the book-by-book plan and the day's progress.

// The window's width classes; independent of the desktop shell's own width rule.
enum class DevotionalHomeLayout { narrow, medium, wide };

struct DevotionalHomeShape
{
    DevotionalHomeLayout layout = DevotionalHomeLayout::narrow;
    // The month calendar in the list (else the week strip); never in the list when wide.
    bool monthCalendarInList = false;
    bool weekStripInList = true;
    // The 360 px rail beside the list with the calendar, the statistics and the by-step report.
    bool rail = false;
    // The "Streak" pill and the calendar's tap both open the report the rail shows in full.
    bool streakPill = true;
    bool calendarTap = true;
    int maxContentWidth = 760;

    bool operator==(const DevotionalHomeShape &) const = default;
};

inline constexpr int kDevotionalHomeMediumWidth = 600;
inline constexpr int kDevotionalHomeWideWidth = 920;

DevotionalHomeShape devotionalHomeShapeFor(int windowWidth);

// What stands where the day's walk goes.
enum class DevotionalGateKind {
    // The one-year plan's day over the walk.
    rovoderHeader,
    // A weekly plan's week over the walk.
    weeklyHeader,
    // The walk alone (the verse modes).
    walkOnly,
    // Book by book with no book chosen: "Choose a book", no walk.
    startCard,
    // Book by book with the chosen book read to its end: no walk.
    finishedCard,
    // Book by book, a book under way: its chapter over the walk.
    readingHeader,
};

DevotionalGateKind devotionalGateKindFor(ScriptureReadingMode mode, bool hasActiveBook, bool activeBookFinished);
bool devotionalGateShowsWalk(DevotionalGateKind kind);

// Everything the gate shows, worked out at once.
struct DevotionalGate
{
    DevotionalGateKind kind = DevotionalGateKind::walkOnly;
    // rovoderHeader: the plan day; weeklyHeader: the plan week.
    int day = 0;
    int week = 0;
    QString title;
    QStringList citations;
    std::optional<int> todayIndex;
    std::optional<QString> trackLabel;
    // finishedCard and readingHeader: the active book.
    QString bookId;
    QString bookName;
    int chapter = 0;
    int chapterCount = 0;
    // finishedCard: the next book of the canon; none after the last book.
    std::optional<QString> nextBookId;
    std::optional<QString> nextBookName;

    bool operator==(const DevotionalGate &) const = default;
};

struct DevotionalGateInputs
{
    ScriptureReadingMode mode = ScriptureReadingMode::curated;
    std::optional<QDate> rovoderStart;
    std::optional<QDate> weeklyStart;
    QDate today;
    QString todayKey;
    StudyLanguage language = StudyLanguage::en;
    const DevotionalReadingPlanStore *readingPlan = nullptr;
    const BibleCanon *canon = nullptr;
    // The plans the headers read (each left out is the process's own).
    DevotionalReadingSources sources;
};

DevotionalGate devotionalGateFor(const DevotionalGateInputs &inputs);

// "Genre plan" / "Plan por géneros" and the other weekly plans' titles; empty for a mode
// without a weekly plan.
QString devotionalWeeklyPlanTitle(ScriptureReadingMode mode, StudyLanguage language);
// A weekly plan's track label in the language; a label outside the Spanish table stays as it is.
QString devotionalTrackLabel(const QString &label, StudyLanguage language);
// A book's display name in the language, from the canon's English name.
QString devotionalBookName(const BibleCanon &canon, const QString &bookId, StudyLanguage language);

// The books of the plan read to their end, in the order of the completed chapters: a
// book whose canon chapter count is at least 1 and reached.
QStringList devotionalFinishedBooks(const QMap<QString, int> &completed, const BibleCanon &canon);

// A book finished while the home was open, as the celebration names it.
struct DevotionalBookFinishNotice
{
    QString finishedName;
    std::optional<QString> nextBookId;
    std::optional<QString> nextBookName;

    bool operator==(const DevotionalBookFinishNotice &) const = default;
};

DevotionalBookFinishNotice devotionalBookFinishNotice(const BibleCanon &canon, const QString &bookId, StudyLanguage language);

// Which finished books the home has seen. The first look takes the baseline (books
// finished before are never announced); after it, a look that finds more finished books
// than the last answers the first one not seen before. A notice that cannot be shown now
// waits as pending; a later one replaces it.
class DevotionalBookFinishWatch
{
public:
    std::optional<QString> look(const QStringList &finished);

    bool baselineTaken() const { return m_baselineTaken; }
    const QStringList &finishedBooks() const { return m_finished; }

    void keepPending(DevotionalBookFinishNotice notice) { m_pending = std::move(notice); }
    const std::optional<DevotionalBookFinishNotice> &pending() const { return m_pending; }
    // The pending notice, cleared.
    std::optional<DevotionalBookFinishNotice> takePending();

private:
    bool m_baselineTaken = false;
    QStringList m_finished;
    std::optional<DevotionalBookFinishNotice> m_pending;
};

// Today's progress on level 1: (done, total), total the level's base steps and done
// clamped to it.
std::pair<int, int> devotionalHomeProgress(const DevotionalStreakStore &streak);
