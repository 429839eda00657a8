/*
 * Turns stored day records into streaks, monthly counts and the marks of a week or month. The
 * common currency is the text from devotionalDateKey, a local date such as "2024-05-01", which
 * serves as set member and map key; its fixed width makes text order equal date order. The decode
 * functions read stored JSON through one lenient parser, and the week and month builders share
 * devotionalMarkForDay. No results are kept between calls: the caller passes in the current moment
 * and the data.
 */
#include "features/devotional/domain/devotional_day_marks.h"

#include "features/devotional/domain/devotional_json.h"
#include "utils/json.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <exception>

namespace {

// Parsed leniently: anything that is not JSON reads as nothing stored.
Json dayMarksStoredJson(const QString &stored)
{
    if (stored.isEmpty()) {
        // Becomes a JSON null, which the decoders turn into an empty result.
        return nullptr;
    }
    try {
        return parseJson(stored);
    } catch (const std::exception &) {
        return nullptr;
    }
}

// Fills from the right, so 7 in width 2 gives "07". Digits beyond the width are dropped, and a
// negative value would give characters that are no digits, so the caller checks the range first.
void writeDateKeyDigits(QChar *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = QChar(u'0' + value % 10);
        value /= 10;
    }
}

const QString &dayMarkWeekdayLetter(int isoWeekday)
{
    static const std::array<QString, 7> kLetters = {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("W"), QStringLiteral("T"),
        QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("S")};
    // An invalid date has weekday 0; the clamp turns it into 1, where at() would otherwise throw.
    return kLetters.at(std::size_t(std::clamp(isoWeekday, 1, 7) - 1));
}

DevotionalDayMark devotionalMarkForDay(const QSet<QString> &bankedDays, const QDate &day, const QMap<QString, int> &dayStepCounts,
    const QDate &today, const QSet<QString> &todaySteps)
{
    const QString key = devotionalDateKey(day);
    const bool banked = bankedDays.contains(key);
    DevotionalDayMark mark;
    mark.date = day;
    mark.label = dayMarkWeekdayLetter(day.dayOfWeek());
    // Today is never "missed": until banked it is pending, and its count comes from todaySteps,
    // not from dayStepCounts. If today is Wednesday, an unbanked Tuesday is missed, while Thursday
    // is future even if its key is banked.
    if (day == today) {
        mark.state = banked ? DevotionalDayState::todayDone : DevotionalDayState::todayPending;
        mark.done = int(todaySteps.size());
    } else {
        mark.state = day > today ? DevotionalDayState::future : banked ? DevotionalDayState::done : DevotionalDayState::missed;
        mark.done = dayStepCounts.value(key, 0);
    }
    return mark;
}

} // namespace

double DevotionalDayMark::progress() const
{
    // 3 of 4 gives 0.75 and 6 of 4 is held at 1. The test on total avoids a division by zero.
    return total <= 0 ? 0.0 : std::clamp(double(done) / double(total), 0.0, 1.0);
}

QDate devotionalLocalDate(const QDateTime &moment)
{
    // Only moments in UTC are converted; others keep the date they carry. 23:30 UTC on 1 March
    // counts as 2 March on a device one hour ahead.
    return moment.timeSpec() == Qt::UTC ? moment.toLocalTime().date() : moment.date();
}

QString devotionalDateKey(const QDate &date)
{
    const int year = date.year();
    if (year < 0 || year > 9999) {
        // Such years do not fit the ten-character buffer below; here the year may grow, as in
        // "12000-01-05".
        return QStringLiteral("%1-%2-%3")
            .arg(year, 4, 10, QLatin1Char('0'))
            .arg(date.month(), 2, 10, QLatin1Char('0'))
            .arg(date.day(), 2, 10, QLatin1Char('0'));
    }
    // Written digit by digit: the streak and the marks make hundreds of keys per call.
    QString key(10, Qt::Uninitialized);
    // The buffer starts uninitialised, so the writes below must cover all ten positions: 0 to 3,
    // 4, 5 to 6, 7, 8 to 9.
    QChar *out = key.data();
    writeDateKeyDigits(out, year, 4);
    out[4] = u'-';
    writeDateKeyDigits(out + 5, date.month(), 2);
    out[7] = u'-';
    writeDateKeyDigits(out + 8, date.day(), 2);
    return key;
}

QString devotionalDateKey(const QDateTime &moment)
{
    return devotionalDateKey(devotionalLocalDate(moment));
}

bool devotionalSameDay(const QDateTime &a, const QDateTime &b)
{
    return devotionalLocalDate(a) == devotionalLocalDate(b);
}

QSet<QString> decodeBankedDays(const QString &stored)
{
    return DevotionalJson::textSet(dayMarksStoredJson(stored));
}

QMap<QString, int> decodeDayStepCounts(const QString &stored)
{
    return DevotionalJson::intMap(dayMarksStoredJson(stored));
}

QMap<QString, QSet<QString>> decodeDayStepIds(const QString &stored)
{
    QMap<QString, QSet<QString>> ids;
    const Json json = dayMarksStoredJson(stored);
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            // A day whose value is not a list is skipped alone; the other days are still read.
            if (it->is_array()) {
                ids.insert(qs(it.key()), DevotionalJson::textSet(*it));
            }
        }
    }
    return ids;
}

QSet<QString> decodeTodaySteps(const QString &stored, const QString &todayKey)
{
    const Json json = dayMarksStoredJson(stored);
    if (!json.is_object()) {
        return {};
    }
    const auto date = json.find("date");
    const auto ids = json.find("ids");
    // The steps count only for the day they were stored under: with "2024-05-01" stored and
    // "2024-05-02" as todayKey the result is empty, so a new day starts at zero without the old
    // record being deleted. The type is tested before get, which would throw on a date that is not
    // text.
    if (date == json.end() || !date->is_string() || qs(date->get<std::string>()) != todayKey || ids == json.end() || !ids->is_array()) {
        return {};
    }
    return DevotionalJson::textSet(*ids);
}

QMap<QString, QSet<QString>> pruneDayStepIds(const QMap<QString, QSet<QString>> &ids, const QDateTime &now)
{
    // Today and the 119 days before it make 120 days: on 2024-04-29 the first key kept is
    // "2024-01-01". Keys later than today are kept as well.
    const QString cutOff = devotionalDateKey(devotionalLocalDate(now).addDays(-119));
    QMap<QString, QSet<QString>> kept;
    for (auto it = ids.lowerBound(cutOff); it != ids.cend(); ++it) {
        // The keys arrive in ascending order, so the hint at the end spares a search for each
        // insert.
        kept.insert(kept.cend(), it.key(), it.value());
    }
    return kept;
}

int devotionalCurrentStreak(const QSet<QString> &bankedDays, const QDateTime &now)
{
    if (bankedDays.isEmpty()) {
        return 0;
    }
    QDate day = devotionalLocalDate(now);
    // A day still open does not break the streak. With 1, 2 and 3 May banked the result on 4 May
    // is 3; on 5 May it is 0, because 4 May is missing.
    if (!bankedDays.contains(devotionalDateKey(day))) {
        day = day.addDays(-1);
    }
    int streak = 0;
    while (bankedDays.contains(devotionalDateKey(day))) {
        ++streak;
        day = day.addDays(-1);
    }
    return streak;
}

int devotionalLongestStreak(const QSet<QString> &bankedDays)
{
    int longest = 0;
    for (const QString &key : bankedDays) {
        const std::optional<QDate> start = parseDevotionalDateKey(key);
        // Counts only from the first day of a run, so each run is walked once. Of 1, 2, 3, 7 and 8
        // May only 1 and 7 are starts, with runs of 3 and 2, and the answer is 3.
        if (!start || bankedDays.contains(devotionalDateKey(start->addDays(-1)))) {
            continue;
        }
        int run = 0;
        // Looks for the rebuilt key, so an entry spelled "2024-5-1" parses but adds nothing unless
        // "2024-05-01" is there too.
        for (QDate day = *start; bankedDays.contains(devotionalDateKey(day)); day = day.addDays(1)) {
            ++run;
        }
        longest = std::max(longest, run);
    }
    return longest;
}

int devotionalDaysBankedInMonth(const QSet<QString> &bankedDays, const QDate &dayInMonth)
{
    // Cutting the two day digits leaves a prefix such as "2024-05-". Keys are compared as text and
    // not parsed.
    const QString prefix = devotionalDateKey(QDate(dayInMonth.year(), dayInMonth.month(), 1)).chopped(2);
    return int(std::count_if(bankedDays.cbegin(), bankedDays.cend(), [&prefix](const QString &key) { return key.startsWith(prefix); }));
}

// Accepts dates that run over the month's end: "2024-02-30" goes from 1 January to 1 February,
// then 29 days on to 1 March. A leading minus makes a fourth part and gives none.
std::optional<QDate> parseDevotionalDateKey(const QString &key)
{
    const QList<QStringView> parts = QStringView(key).split(u'-');
    if (parts.size() != 3) {
        return std::nullopt;
    }
    bool yearOk = false;
    bool monthOk = false;
    bool dayOk = false;
    const int year = parts[0].toInt(&yearOk);
    const int month = parts[1].toInt(&monthOk);
    const int day = parts[2].toInt(&dayOk);
    if (!yearOk || !monthOk || !dayOk) {
        return std::nullopt;
    }
    // As a calendar that rolls over: month 13 is the next January, day 0 the month before's
    // last day.
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(qint64(day) - 1);
    // Year 0 ends here, since QDate has no such year.
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

QList<DevotionalDayMark> devotionalWeekMarks(
    const QSet<QString> &bankedDays, const QMap<QString, int> &dayStepCounts, const QDateTime &now, const QSet<QString> &todaySteps)
{
    const QDate today = devotionalLocalDate(now);
    // Weeks start on Monday: Wednesday, day 3, goes back two days, and Sunday, day 7, goes back
    // six and so closes its week.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    QList<DevotionalDayMark> marks;
    marks.reserve(7);
    for (int i = 0; i < 7; ++i) {
        marks.append(devotionalMarkForDay(bankedDays, monday.addDays(i), dayStepCounts, today, todaySteps));
    }
    return marks;
}

QList<DevotionalDayMark> devotionalMonthMarks(
    const QSet<QString> &bankedDays, const QMap<QString, int> &dayStepCounts, const QDateTime &now, const QSet<QString> &todaySteps)
{
    const QDate today = devotionalLocalDate(now);
    // The whole month is marked, including days still to come: 29 marks in February 2024.
    const int days = today.daysInMonth();
    QList<DevotionalDayMark> marks;
    marks.reserve(days);
    for (int day = 1; day <= days; ++day) {
        marks.append(devotionalMarkForDay(bankedDays, QDate(today.year(), today.month(), day), dayStepCounts, today, todaySteps));
    }
    return marks;
}
