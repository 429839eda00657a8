#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

// A dated section of one book on the chronology time line. Years are BC-positive
// (see utils/bible_year_format.h); years "from creation" are a separate count.
struct Pericope
{
    // A book id, never empty.
    QString book;
    int startChapter = 0;
    int startVerse = 0;
    int endChapter = 0;
    int endVerse = 0;
    QString title;
    // The id of the era it belongs to.
    int era = 1;
    // The two ends of the date estimate; either may be missing.
    std::optional<int> low;
    std::optional<int> high;
    // "approximate" unless the file says otherwise; "prehistory" and "disputed" matter.
    QString confidence = QStringLiteral("approximate");
    // The year or years from creation.
    std::optional<int> amStart;
    std::optional<int> amEnd;

    // None for an entry without a start and end of two elements each or without a book;
    // a chapter or verse that is not a number throws JsonDecodeError.
    static std::optional<Pericope> fromJson(const Json &json);

    bool isPrehistory() const;
    bool isDisputed() const;
    // False only for a prehistory pericope without a count from creation.
    bool hasPlace() const;
    // The midpoint of the estimate, or `low` alone; none without `low`.
    std::optional<double> year() const;

    // "1446 BC", "1000 – 970 BC", "Before the record" or the count label.
    QString dateLabel() const;
    // "Year 1656 from creation", "Years 1656 – 1657 from creation", or empty.
    QString countLabel() const;
    // "verse 3", "verses 1–8", or "3:1 – 4:2" across chapters.
    QString verseLabel() const;
    // "Genesis 6", or "Genesis 6–9" across chapters.
    QString chapterLabel() const;
    // The book id as words: "1 Samuel".
    QString bookName() const;

    // Signed years between the two estimates: negative when the other lies above this
    // one's lower end, positive when this one's upper end lies above the other's lower
    // end, 0 otherwise; none when either has no date.
    std::optional<int> yearsFrom(const Pericope &other) const;

    bool operator==(const Pericope &) const = default;
};

// Over every field: two entries the data spells alike are one passage to a hash.
size_t qHash(const Pericope &pericope, size_t seed = 0);

struct BibleEraWorldEvent
{
    QString event;
    int year = 0;

    bool operator==(const BibleEraWorldEvent &) const = default;
};

// A named period of the time line with its world events.
struct BibleEra
{
    int id = 0;
    QString name;
    QString shortName;
    // First and last year, BC-positive: `from` is the larger for an era before Christ.
    int from = 0;
    int to = 0;
    int textShare = 1;
    int reach = 15;
    QString reading;
    QList<BibleEraWorldEvent> world;

    // The short name is read from the key "short".
    static BibleEra fromJson(const Json &json);

    // How far into the era a year lies, 0 to 1; 0 for an era shorter than a year.
    double fractionOf(double year) const;

    bool operator==(const BibleEra &) const = default;
};
