/*
 * Supplies the fixed demo content of the showcase slides and the small pure formulas that animate
 * and size it. A marquee row follows a chain: the item count or a measured width gives the width
 * of one set, that width gives the loop's period, and marqueeShift() turns the position in the
 * loop into an offset. The content builders return fresh values, except the journal sample, which
 * is built once and shared. No function here has to be called before another.
 */
#include "features/onboarding/domain/showcase_content.h"

#include <algorithm>
#include <cmath>

QString showcasePortraitUrl(const QString &storageBase, const QString &key)
{
    QString base = storageBase;
    // Trailing slashes are dropped because the path added below begins with one: a base ending in
    // "//" still yields a single slash before "commentaries". The copy is needed since chop()
    // edits in place.
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    return base + QStringLiteral("/commentaries/portraits/") + key + QStringLiteral("-128.jpg");
}

namespace {

LibraryItem named(const char *name)
{
    return LibraryItem{QString::fromUtf8(name), std::nullopt};
}

LibraryItem person(const QString &base, const char *name, const char *key)
{
    return LibraryItem{QString::fromUtf8(name), showcasePortraitUrl(base, QString::fromLatin1(key))};
}

} // namespace

QList<LibraryShowcase> libraryShowcases(const QString &storageBase)
{
    const QString &b = storageBase;
    // Three of the fathers wrote both letters and expositions of Scripture, so they stand
    // in both rows.
    const LibraryItem chrysostom = person(b, "John Chrysostom", "john_chrysostom");
    const LibraryItem ambrose = person(b, "Ambrose of Milan", "ambrose");
    const LibraryItem basil = person(b, "Basil of Caesarea", "basil");
    // Each row is filled by position: title, icon, verse chip, items, comingSoon, tileAsset. The
    // last row is the one marked as coming soon, and its verse chip carries "Soon" in place of a
    // verse.
    return {
        {QStringLiteral("Hymns"), QStringLiteral("music_note_outlined"), QStringLiteral("Psalm 23:1"),
            {named("Amazing Grace"), named("Holy, Holy"), named("Rock of Ages"), named("Crown Him"), named("How Firm"),
                named("'Tis Midnight")},
            false, QStringLiteral("assets/onboarding/hymn_tile.svg")},
        {QStringLiteral("Commentaries"), QStringLiteral("menu_book_outlined"), QStringLiteral("Romans 8:1"),
            {person(b, "Matthew Henry", "matthew_henry"), person(b, "C. H. Spurgeon", "charles_spurgeon"),
                person(b, "C. I. Scofield", "cyrus_scofield"), person(b, "John Gill", "john_gill"), chrysostom, ambrose, basil},
            false, std::nullopt},
        {QStringLiteral("Letters"), QStringLiteral("mail_outlined"), QStringLiteral("John 3:16"),
            {person(b, "Clement of Rome", "clement_of_rome"), person(b, "Polycarp of Smyrna", "polycarp"), chrysostom,
                person(b, "Cyprian of Carthage", "cyprian"), ambrose, person(b, "Athanasius of Alexandria", "athanasius"), basil},
            false, std::nullopt},
        {QStringLiteral("Creeds"), QStringLiteral("shield_outlined"), QString::fromUtf8("Ephesians 2:8–9"),
            {named("Westminster"), named("Shorter Cat."), named("Apostles'"), named("Nicene"), named("Athanasian"), named("Scots")}, false,
            QStringLiteral("assets/onboarding/confession_tile.svg")},
        {QStringLiteral("Maps & References"), QStringLiteral("account_tree_outlined"), QStringLiteral("Soon"),
            {named("John 1:1"), named("Genesis 1:1"), named("Romans 5"), named("Cross-refs"), named("Topic graph"), named("Note map")},
            true, std::nullopt},
    };
}

QList<Color> libraryTilePalette(Color accent, Color primary)
{
    return {accent, primary, Color::argb(0xFF795548), Color::argb(0xFF673AB7), Color::argb(0xFFFFC107), Color::argb(0xFF3498DB)};
}

Color libraryTileColour(const QList<Color> &palette, int index)
{
    if (palette.isEmpty()) {
        return Color::transparent();
    }
    const int n = int(palette.size());
    // In C++ the remainder of a negative index is negative or zero, so n is added and the
    // remainder taken again: with six colours, index −1 gives −1, then 5, the last colour, and
    // index 8 gives 2.
    return palette.at(((index % n) + n) % n);
}

int libraryRowDirection(int index)
{
    return index % 2 == 0 ? -1 : 1;
}

double libraryMarqueeSetWidth(int items)
{
    // Every tile counts with its gap, the last one too, so a second copy set right after the first
    // keeps the same spacing. Six tiles give 6 × 68 = 408; a negative count gives 0.
    return std::max(0, items) * (kLibraryItemWidth + kLibraryItemGap);
}

int libraryMarqueePeriodMs(double setWidth)
{
    const double ms = std::round(setWidth / kMarqueeSpeed * 1000.0);
    // Clamped while still a double, so a huge width cannot overflow the int. A 408 px set takes
    // 17000 ms; sets narrower than 192 px meet the floor and drift slower than kMarqueeSpeed,
    // those wider than 960 px meet the cap and drift faster.
    return int(std::clamp(ms, 8000.0, 40000.0));
}

double marqueeShift(double t, double setWidth, int direction)
{
    // For a 408 px set, the left drift runs from 0 to −408 and the right one from −408 to 0.
    // Neither goes above 0, so no gap opens before the first copy.
    return direction < 0 ? -t * setWidth : t * setWidth - setWidth;
}

std::pair<QList<Topic>, QList<Topic>> showcaseTopicRows(const QList<Topic> &topics)
{
    std::pair<QList<Topic>, QList<Topic>> rows;
    // With fewer than 30 topics all of them are dealt: of five, the first row gets positions 0, 2
    // and 4 and the second 1 and 3, so the first is longer by at most one.
    const qsizetype n = std::min<qsizetype>(30, topics.size());
    for (qsizetype i = 0; i < n; ++i) {
        (i % 2 == 0 ? rows.first : rows.second).append(topics.at(i));
    }
    return rows;
}

double topicMarqueeCycleWidth(double measuredSetWidth)
{
    return measuredSetWidth + kTopicPillGap;
}

int topicMarqueePeriodMs(double cycleWidth)
{
    const double ms = std::round(cycleWidth / kMarqueeSpeed * 1000.0);
    // The floor applies below 216 px and the cap above 1080 px; a 600 px cycle takes 25000 ms.
    return int(std::clamp(ms, 9000.0, 45000.0));
}

QList<DonutArc> lexiconDonutArcs(const QList<int> &counts, int colours, int total)
{
    QList<DonutArc> arcs;
    if (total <= 0) {
        return arcs;
    }
    double angle = -90;
    const double end = 270;
    long long sum = 0;
    // Counts past the number of colours get no arc of their own and stay out of sum as well, so
    // their share of the total falls to the remainder.
    const qsizetype n = std::min<qsizetype>(counts.size(), colours);
    for (qsizetype i = 0; i < n; ++i) {
        const int count = std::max(0, counts.at(i));
        sum += count;
        // Counts above the total stop at the full circle rather than wrap over it.
        const double sweep = std::min(double(count) / total * 360.0, end - angle);
        if (sweep > 0) {
            arcs.append(DonutArc{angle, sweep, int(i)});
        }
        angle += sweep;
    }
    if (sum < total) {
        // Counts 30 and 20 of 100 give sweeps of 108° and 72°, ending at 90°; the remainder starts
        // there and spans 180°. With 80 and 50 of 100 the second arc is clipped to 72° and sum is
        // 130, so no remainder is added.
        arcs.append(DonutArc{angle, double(total - sum) / total * 360.0, -1});
    }
    return arcs;
}

QList<ShowcaseWidgetImage> showcaseWidgetImages()
{
    return {
        {QStringLiteral("assets/onboarding/widget_letter.png"), QStringLiteral("Letter of the Day widget"), 868.0 / 409.0},
        {QStringLiteral("assets/onboarding/widget_verse.png"), QStringLiteral("Verse of the Day widget"), 409.0 / 407.0},
        {QStringLiteral("assets/onboarding/widget_streak.png"), QStringLiteral("Streak widget"), 409.0 / 407.0},
        {QStringLiteral("assets/onboarding/widget_hymn.png"), QStringLiteral("Hymn of the Day widget"), 868.0 / 409.0},
        {QStringLiteral("assets/onboarding/widget_lords_day.png"), QString::fromUtf8("Prepare for the Lord’s Day widget"), 560.0 / 263.0},
    };
}

double widgetGridRadius(double width)
{
    return width * 55.0 / 868.0;
}

double widgetGridGap(double width)
{
    return width * 25.0 / 434.0;
}

QList<DevotionalDayMark> welcomeDevotionalWeek()
{
    static const char *const letters[] = {"M", "T", "W", "T", "F", "S", "S"};
    QList<DevotionalDayMark> week;
    // A fixed Monday rather than the current date, so the demo week stays the same whenever it is
    // shown; the letters above start with Monday to match.
    const QDate monday(2026, 1, 5);
    for (int i = 0; i < 7; ++i) {
        DevotionalDayMark mark;
        mark.date = monday.addDays(i);
        mark.label = QString::fromLatin1(letters[i]);
        mark.total = 1;
        // Index 3, Thursday, plays the part of today: the days before it have done equal to total,
        // while it and the later ones stand at 0 of 1.
        if (i < 3) {
            mark.state = DevotionalDayState::done;
            mark.done = 1;
        } else {
            mark.state = i == 3 ? DevotionalDayState::todayPending : DevotionalDayState::future;
            mark.done = 0;
        }
        week.append(mark);
    }
    return week;
}

QList<DevotionalStep> welcomeDevotionalJourney()
{
    DevotionalStep step;
    step.id = QStringLiteral("scripture");
    step.kind = DevotionalStepKind::scripture;
    step.title = QStringLiteral("Scripture");
    step.subtitle = QStringLiteral("Psalm 23");
    step.minutes = 4;
    step.icon = QStringLiteral("menu_book");
    step.route = QStringLiteral("/bible");
    return {step};
}

const JournalShowcase &journalShowcase()
{
    // The lambda runs once, on the first call, and the returned reference stays valid until static
    // data is destroyed at exit.
    static const JournalShowcase showcase = [] {
        const auto u = [](const char *text) { return QString::fromUtf8(text); };
        JournalShowcase s;
        s.title = u("Why God Allows Evil: Kingdom Theodicy");
        s.summaryHeading = u("The argument in brief");
        s.summary = u("Evil is real, yet God sovereignly bends it toward redemption — never its author, always its master. The cross "
                      "is the proof: the worst act in history became the means of salvation.");
        s.bullets = {u("Joseph: “you meant evil… God meant it for good.”"), u("Creation brings order out of formless darkness."),
            u("The kingdom comes — God’s will done on earth.")};
        s.transcript = {
            {u("2:40"), u("The question every sufferer asks is simple: if God is good, why this?")},
            {u("2:55"), u("Turn to Genesis fifty. Joseph tells his brothers: you meant evil against me, but God meant it for good.")},
            {u("10:07"), u("Genesis opens with the earth formless and void, darkness over the face of the deep.")},
        };
        s.quizProgress = u("Question 1 of 3");
        s.quizQuestion = u("What does Joseph's story reveal about God and evil?");
        s.options = {{1, u("God is surprised by evil and reacts to it."), false}, {2, u("God sovereignly means it for good."), true},
            {3, u("Evil is only an illusion."), false}};
        // Times recur between the lists: Genesis 50:20 at 2:55 also stands in the transcript and
        // under Providence below, so a time changed here has to be changed there too.
        s.references = {
            {ReferenceKind::referenced, u("Genesis 50:20"), u("2:55"), u("Brothers' evil against Joseph; God meant it for good.")},
            {ReferenceKind::quoted, u("Genesis 1:1–2"), u("10:07"),
                u("Earth formless, empty, dark — akin to non-being before the Spirit moved.")},
            {ReferenceKind::referenced, u("2 Peter 1:4"), u("8:31"), u("Believers become partakers of the divine nature.")},
            {ReferenceKind::quoted, u("Matthew 6:10"), u("14:53"), u("Lord's Prayer: kingdom come, will done on earth.")},
        };
        // A church father and a reformer, cited from their own works.
        s.citations = {
            {u("menu_book"), u("Augustine — Enchiridion  ·  4:12"),
                u("God judged it better to bring good out of evil than to suffer no evil to exist."), u("Read in Letters")},
            {u("menu_book"), u("John Calvin — Institutes I.xvii  ·  12:40"), u("Providence does not merely permit evil; it governs it."),
                u("More from this author in Letters")},
            {u("shield_outlined"), u("Westminster Assembly — Confession 5.4  ·  21:08"),
                u("God ordains whatsoever comes to pass, yet is not the author of sin."), u("Open in Confessions")},
        };
        s.words = {
            {u("חָשַׁב"), u("ḥāshav · Hebrew · Genesis 50:20 · 3:20"),
                u("To devise, reckon — one verb for both the brothers’ plotting and God’s design.")},
            {u("θέλημα"), u("thelēma · Greek · Matthew 6:10 · 15:10"), u("Will — not a wish, but what is purposed and carried out.")},
        };
        s.topics = {
            {u("Providence"), u("2:55"), u("What men mean for evil, God turns for the good of His people.")},
            {u("Union with Christ"), u("8:31"), u("Partaking of the divine nature grounds the whole sermon.")},
            {u("Prayer"), u("14:53"), u("Praying the kingdom down into everyday obedience.")},
        };
        return s;
    }();
    return showcase;
}
