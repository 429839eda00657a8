/*
 * Decodes the Bible page's usage record from the snapshot's JSON and turns it into a card ready to
 * draw. BibleUsage::fromJson builds the whole record and hands each list to the decoder of its
 * element type, which refuses an entry without its identifying text. bibleUsageCard then reads the
 * finished record: a summary line, followed by up to three blocks of bars whose labels come from
 * the lookup tables through bibleLabel. The only state kept is those constant tables. Nothing here
 * sorts, so rows appear in the order of the reply's lists.
 */
#include "features/admin/application/admin_bible_models.h"

#include "features/admin/application/admin_json.h"

#include <algorithm>

using AdminJson::lenientInt;

namespace {

// "1 person", "0 people".
QString bibleUsagePeople(qint64 count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" person") : QStringLiteral(" people"));
}

} // namespace

std::optional<BibleSheetOpens> BibleSheetOpens::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const std::optional<QString> source = AdminJson::textOrNone(value, "source");
    // The source names the row, so an entry without it is refused, while its numbers go through
    // the lenient reader and do not decide whether the entry is kept.
    if (!source) {
        return std::nullopt;
    }
    // The values fill the struct in the order its fields are declared. Both counts are qint64, so
    // swapping them would compile and quietly exchange the two figures.
    return BibleSheetOpens{*source, lenientInt(value, "opens"), lenientInt(value, "people")};
}

std::optional<BiblePanelUsage> BiblePanelUsage::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const std::optional<QString> panel = AdminJson::textOrNone(value, "panel");
    if (!panel) {
        return std::nullopt;
    }
    // People come before opens in this struct, the reverse of BibleSheetOpens, so the argument
    // lists cannot be copied from one to the other.
    return BiblePanelUsage{*panel, lenientInt(value, "people"), lenientInt(value, "opens"), lenientInt(value, "avg_seconds")};
}

std::optional<BibleActionUsage> BibleActionUsage::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const std::optional<QString> action = AdminJson::textOrNone(value, "action");
    if (!action) {
        return std::nullopt;
    }
    return BibleActionUsage{*action, lenientInt(value, "taps"), lenientInt(value, "people")};
}

std::optional<BibleUsageDay> BibleUsageDay::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const std::optional<QString> day = AdminJson::textOrNone(value, "day");
    if (!day) {
        return std::nullopt;
    }
    // A day entry spells its drawer count sheet_people, while the enclosing record spells it
    // sheetPeople. The day stays the text that was sent and is not checked as a date.
    return BibleUsageDay{*day, lenientInt(value, "people"), lenientInt(value, "opens"), lenientInt(value, "sheet_people")};
}

std::optional<BibleUsage> BibleUsage::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    BibleUsage usage;
    usage.people = lenientInt(value, "people");
    usage.opens = lenientInt(value, "opens");
    usage.sheetPeople = lenientInt(value, "sheetPeople");
    usage.days = lenientInt(value, "days");
    // A value of the wrong type under one of these list keys ends the decoding with an error, so
    // the caller never receives a half-filled record.
    usage.sheets = AdminJson::listOf<BibleSheetOpens>(value, "sheets", &BibleSheetOpens::fromJson);
    usage.panels = AdminJson::listOf<BiblePanelUsage>(value, "panels", &BiblePanelUsage::fromJson);
    usage.actions = AdminJson::listOf<BibleActionUsage>(value, "actions", &BibleActionUsage::fromJson);
    usage.daily = AdminJson::listOf<BibleUsageDay>(value, "daily", &BibleUsageDay::fromJson);
    return usage;
}

std::optional<qint64> BibleUsage::sheetSharePercent() const
{
    // With 45 drawer users among 120 page users the exact share is 37.5 percent, which the summary
    // shows as 38%.
    return adminWholeShare(sheetPeople, people);
}

const AdminLabelTable &bibleSheetSourceLabels()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference. The key word_actions is also in the panel table under another label, so the table
    // passed to bibleLabel must match the kind of key.
    static const AdminLabelTable labels{
        {QStringLiteral("word"), QStringLiteral("Word (lexicon)")},
        {QStringLiteral("word_actions"), QStringLiteral("Word (no lexicon entry)")},
        {QStringLiteral("verse"), QStringLiteral("Verse")},
        {QStringLiteral("range"), QStringLiteral("Verse range")},
    };
    return labels;
}

const AdminLabelTable &biblePanelLabels()
{
    static const AdminLabelTable labels{
        {QStringLiteral("commentaries"), QStringLiteral("Commentaries")},
        {QStringLiteral("passages"), QStringLiteral("Passages")},
        {QStringLiteral("creeds"), QStringLiteral("Creeds")},
        {QStringLiteral("hymns"), QStringLiteral("Hymns")},
        {QStringLiteral("letters"), QStringLiteral("Letters")},
        {QStringLiteral("interlinear"), QStringLiteral("Interlinear")},
        {QStringLiteral("analyze"), QStringLiteral("Analyze")},
        {QStringLiteral("topics"), QStringLiteral("Topics")},
        {QStringLiteral("notes"), QStringLiteral("Notes")},
        {QStringLiteral("studies"), QStringLiteral("Studies")},
        {QStringLiteral("word_study"), QStringLiteral("Word study")},
        {QStringLiteral("word_actions"), QStringLiteral("Word actions")},
        {QStringLiteral("range_commentaries"), QStringLiteral("Range · Commentaries")},
        {QStringLiteral("range_studies"), QStringLiteral("Range · Studies")},
        {QStringLiteral("range_references"), QStringLiteral("Range · References")},
        {QStringLiteral("range_topics"), QStringLiteral("Range · Topics")},
        {QStringLiteral("range_notes"), QStringLiteral("Range · Notes")},
    };
    return labels;
}

const AdminLabelTable &bibleActionLabels()
{
    static const AdminLabelTable labels{
        {QStringLiteral("share"), QStringLiteral("Share")},
        {QStringLiteral("copy"), QStringLiteral("Copy")},
        {QStringLiteral("mark_open"), QStringLiteral("Mark picker opened")},
        {QStringLiteral("mark_save"), QStringLiteral("Mark saved")},
        {QStringLiteral("mark_remove"), QStringLiteral("Mark removed")},
        {QStringLiteral("ask_assistant"), QStringLiteral("Ask the assistant")},
        {QStringLiteral("expand"), QStringLiteral("Panel expanded")},
        {QStringLiteral("word_to_verse"), QStringLiteral("Word → Verse")},
        {QStringLiteral("verse_to_word"), QStringLiteral("Verse → Word")},
        {QStringLiteral("new_study"), QStringLiteral("New study")},
        {QStringLiteral("topic_strip"), QStringLiteral("Topic strip tapped")},
        {QStringLiteral("chapter_prev"), QStringLiteral("Previous chapter")},
        {QStringLiteral("chapter_next"), QStringLiteral("Next chapter")},
        {QStringLiteral("listen"), QStringLiteral("Listen")},
        {QStringLiteral("listen_verse"), QStringLiteral("Verse played on its own")},
        {QStringLiteral("insights"), QStringLiteral("Book Insights")},
        {QStringLiteral("lexicon_toggle"), QStringLiteral("Lexicon underlines")},
        {QStringLiteral("reading_mode"), QStringLiteral("Reading mode")},
        {QStringLiteral("translation_switch"), QStringLiteral("Translation switched")},
        {QStringLiteral("parallel"), QStringLiteral("Parallel text set")},
        {QStringLiteral("passage_picker"), QStringLiteral("Passage picker")},
        {QStringLiteral("bookmark_add"), QStringLiteral("Verse bookmarked")},
        {QStringLiteral("bookmark_recolor"), QStringLiteral("Bookmark colour changed")},
        {QStringLiteral("bookmark_remove"), QStringLiteral("Bookmark removed")},
        {QStringLiteral("bookmark_open"), QStringLiteral("Bookmark opened")},
        {QStringLiteral("bookmark_filter"), QStringLiteral("Bookmarks narrowed to a colour")},
        {QStringLiteral("bookmark_sort"), QStringLiteral("Bookmark sort changed")},
        {QStringLiteral("places_open"), QStringLiteral("Bookmarks list")},
        {QStringLiteral("tab_new"), QStringLiteral("Passage opened in a new tab")},
        {QStringLiteral("tab_switch"), QStringLiteral("Tab switched")},
        {QStringLiteral("tab_close"), QStringLiteral("Tab closed")},
        {QStringLiteral("tab_list"), QStringLiteral("All tabs listed")},
        {QStringLiteral("grammar_rules"), QStringLiteral("Interlinear grammar rules")},
        {QStringLiteral("grammar_clauses"), QStringLiteral("Interlinear clauses")},
    };
    return labels;
}

QString bibleLabel(const AdminLabelTable &table, const QString &key)
{
    const auto found = table.constFind(key);
    // A key the table lacks still gets a readable label, so an entry newly added by the backend
    // shows up as a row before its wording is added here.
    return found != table.constEnd() ? *found : adminKeyLabel(key);
}

QString bibleUsageSummary(const BibleUsage &usage)
{
    // Emptiness looks at opens and the sheets, panels and actions lists. A record holding only a
    // people count or daily entries therefore still reads as having no activity.
    if (usage.isEmpty()) {
        return QStringLiteral("No Bible page activity recorded yet — rows appear once readers are on a build that reports it.");
    }
    QString drawers = QString::number(usage.sheetPeople) + QStringLiteral(" opened a drawer");
    // The percentage is left out when nobody is counted as opening the page, which avoids a share
    // of zero. With people 0 and sheetPeople 2 the part reads "2 opened a drawer", with no
    // brackets after it.
    if (const std::optional<qint64> share = usage.sheetSharePercent()) {
        drawers += QStringLiteral(" (") + QString::number(*share) + QStringLiteral("%)");
    }
    return bibleUsagePeople(usage.people) + QStringLiteral(" · ") + QString::number(usage.opens)
        + (usage.opens == 1 ? QStringLiteral(" page open") : QStringLiteral(" page opens")) + QStringLiteral(" · ") + drawers
        + QStringLiteral(" · ") + adminCounted(usage.days, QStringLiteral("day")) + QStringLiteral(" with activity");
}

QString biblePanelDetail(qint64 opens, qint64 avgSeconds)
{
    return adminDotJoined({adminCounted(opens, QStringLiteral("open")), adminSecondsPart(avgSeconds)});
}

QString bibleActionsMoreLine(const BibleUsage &usage)
{
    // The subtraction is signed, so a short list gives a negative number and not a huge one: 5
    // actions give -7 and no line, 13 give "+ 1 more action", 20 give "+ 8 more actions".
    const qsizetype hidden = usage.actions.size() - kBibleActionRowLimit;
    if (hidden < 1) {
        return {};
    }
    return QStringLiteral("+ ") + QString::number(hidden)
        + (hidden == 1 ? QStringLiteral(" more action") : QStringLiteral(" more actions"));
}

AdminUsageCardModel bibleUsageCard(const BibleUsage &usage, const QString &windowLabel)
{
    AdminUsageCardModel card;
    card.title = QStringLiteral("Bible page");
    card.windowLabel = windowLabel;
    card.summary = bibleUsageSummary(usage);
    // Each block's first entry fills a whole bar; the backend sends the largest first.
    if (!usage.sheets.isEmpty()) {
        AdminUsageBlock block{QStringLiteral("DRAWER OPENED FROM")};
        // The first entry's count is the scale for the whole block: if it has 80 people, a row
        // with 20 is drawn against 80. The emptiness check above is required, since first() must
        // not be called on an empty list.
        const qint64 full = usage.sheets.first().people;
        for (const BibleSheetOpens &sheet : usage.sheets) {
            block.rows.append({bibleLabel(bibleSheetSourceLabels(), sheet.source), sheet.people, full, false,
                adminCounted(sheet.opens, QStringLiteral("open"))});
        }
        card.blocks.append(block);
    }
    if (!usage.panels.isEmpty()) {
        AdminUsageBlock block{QStringLiteral("INSIDE THE DRAWER")};
        const qint64 full = usage.panels.first().people;
        for (const BiblePanelUsage &panel : usage.panels) {
            block.rows.append(
                {bibleLabel(biblePanelLabels(), panel.panel), panel.people, full, false, biblePanelDetail(panel.opens, panel.avgSeconds)});
        }
        card.blocks.append(block);
    }
    if (!usage.actions.isEmpty()) {
        AdminUsageBlock block{QStringLiteral("ACTIONS BY TAPS")};
        // This block scales by taps, unlike the two above, which scale by people. The scale and
        // the row values must use the same figure or the bars lose their meaning.
        const qint64 full = usage.actions.first().taps;
        // first(n) requires n to be no larger than the list, so the limit is capped by the size.
        // The type is spelled out because the limit is an int and the size a qsizetype.
        for (const BibleActionUsage &action : usage.actions.first(std::min<qsizetype>(usage.actions.size(), kBibleActionRowLimit))) {
            block.rows.append({bibleLabel(bibleActionLabels(), action.action), action.taps, full, false, bibleUsagePeople(action.people)});
        }
        block.more = bibleActionsMoreLine(usage);
        card.blocks.append(block);
    }
    // An empty record has none of the three lists, so its card holds just the title, the window
    // label and the empty-state sentence, with no note explaining bars that are not there.
    if (!usage.isEmpty()) {
        card.footnote = QStringLiteral(
            "Drawer and panel bars = people; the action bar = taps, with people as the detail. Panel time is how long a panel "
            "was the one on screen inside an open drawer, averaged per person. Reading is not counted: nothing is logged for "
            "scrolling or for chapters reached by scrolling. Guests are included; the clock stops while the app is in the "
            "background.");
    }
    return card;
}
