/*
 * Tests the spend tab and its vendor cards, from backend JSON to the texts, bars and colours on
 * show. Small helpers parse a reply or a single vendor entry, and the widgets built from them are
 * read back through their labels and getters. The vendor's id decides which of three card types
 * the tab uses, and the cards then alternate between two columns on a wide window. A fixed clock
 * makes dates and remaining days repeatable.
 */
#include "features/admin/presentation/widgets/admin_spend_tab.h"

#include "features/admin/presentation/widgets/admin_billing_vendor_card.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_usage_bar_chart.h"
#include "features/admin/presentation/widgets/allowance_usage_card.h"
#include "features/admin/presentation/widgets/supadata_usage_card.h"
#include "shared/platform/external_link.h"
#include "shared/state/app_colors.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Noon on 1 March 2026 is the reference for remaining days: the cycle ending on 4 March at 00:00
// is 2.5 days away and is shown as "3 days left".
const FakeClock kSpendTabClock(QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC));

// The clock matters when the reply names no generatedAt, as the last case of the test without
// vendors relies on.
AdminBillingSnapshot spendTabSnapshot(const char *reply)
{
    return AdminBillingSnapshot::fromJson(parseJson(QByteArray(reply)), kSpendTabClock);
}

// An entry that cannot be parsed becomes a default vendor, so a mistake in the JSON shows up as a
// failed comparison and not as a crash.
VendorBilling spendTabVendor(const char *entry)
{
    return VendorBilling::fromJson(parseJson(QByteArray(entry))).value_or(VendorBilling{});
}

// Every label's text below `root`, in the order they were made.
QStringList spendTabTexts(const QWidget &root)
{
    // Hidden labels and empty ones are included, so the expected lists contain "" where a card
    // keeps a label without text. Text drawn by other widgets, such as the breakdown list, does
    // not appear.
    QStringList texts;
    for (const QLabel *label : root.findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    return texts;
}

// Formats times the same way on every machine; the tab receives it as a function through its deps.
QString spendTabTime(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

// Covers each card type and two edge cases: the third vendor reports no usage, and the last one's
// id differs from the fourth's in nothing but a capital letter. The monthly prices 9.99 and 25 add
// up to 34.99, which the tab rounds to "$35/mo".
const char kSpendTabFourVendors[] = R"({"hours":168,"generatedAt":"2026-03-01T14:05:00","totalSpendUsd":12.3,"vendors":[
    {"id":"openai","label":"OpenAI","source":"live","spendUsd":4.2,"units":1234567,"unitLabel":"tokens","monthlyUsd":9.99},
    {"id":"supabase","label":"Supabase","gauges":[{"label":"Database","used":3.46,"limit":8,"unit":"GB"}],"monthlyUsd":25},
    {"id":"resend","label":"Resend"},
    {"id":"supadata","label":"ignored","plan":{"name":"Basic","used":123,"limit":1000}},
    {"id":"Supadata","label":"Look-alike"}]})";

TEST(AdminSpendTab, TheTotalSubscriptionsCaptionCardsAndFootnoteFollowEachOther)
{
    QWidget window;
    window.resize(1400, 900);
    auto *tab = new AdminSpendTab(spendTabSnapshot(kSpendTabFourVendors), AdminSpendTabDeps{&spendTabTime, &kSpendTabClock}, &window);
    window.show();
    const QStringList texts = spendTabTexts(*tab);
    // The texts are checked by position next, so the test stops here if the list is too short.
    ASSERT_GE(texts.size(), 4);
    EXPECT_EQ(texts.mid(0, 4), (QStringList{"Total spend", "$12.30", "+ $35/mo subscriptions", "Last 7 days · updated 14:05"}));
    EXPECT_EQ(texts.last(), adminSpendFootnote());

    AdminColumns *columns = tab->columns();
    ASSERT_TRUE(columns->twoColumns());
    const QList<QWidget *> left = columns->leftColumn();
    const QList<QWidget *> right = columns->rightColumn();
    ASSERT_EQ(left.size(), 3);
    ASSERT_EQ(right.size(), 2);
    // Vendors 1, 3 and 5 stand on the left, 2 and 4 on the right, in the order of the reply.
    EXPECT_TRUE(qobject_cast<AdminBillingVendorCard *>(left[0]));
    EXPECT_TRUE(qobject_cast<AllowanceUsageCard *>(right[0]));
    // The e-mail vendor reports nothing: its card is empty and still takes its turn.
    auto *empty = qobject_cast<AllowanceUsageCard *>(left[1]);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->showsNothing());
    EXPECT_EQ(empty->height(), 0);
    EXPECT_TRUE(qobject_cast<SupadataUsageCard *>(right[1]));
    // The last vendor gets the generic card, which shows that ids are compared with regard to
    // case.
    EXPECT_TRUE(qobject_cast<AdminBillingVendorCard *>(left[2]));

    QWidget narrow;
    narrow.resize(420, 900);
    auto *stacked = new AdminSpendTab(spendTabSnapshot(kSpendTabFourVendors), AdminSpendTabDeps{&spendTabTime, &kSpendTabClock}, &narrow);
    narrow.show();
    EXPECT_FALSE(stacked->columns()->twoColumns());
    // In a single column all five cards stay on the left, the empty one included.
    EXPECT_EQ(stacked->columns()->leftColumn().size(), 5);
}

TEST(AdminSpendTab, WithoutVendorsTheFootnoteFollowsTheCaption)
{
    // A missing monthly price and one of 0 both leave out the subscriptions line. The windows of
    // 24 hours and 1 hour have captions of their own in place of a count of days.
    for (const char *reply : {R"({"hours":24,"totalSpendUsd":0.5})", R"({"hours":1,"vendors":[{"id":"x","monthlyUsd":0}]})"}) {
        QWidget window;
        window.resize(1400, 900);
        auto *tab = new AdminSpendTab(spendTabSnapshot(reply), AdminSpendTabDeps{&spendTabTime, &kSpendTabClock}, &window);
        window.show();
        const QStringList texts = spendTabTexts(*tab).mid(0, 3);
        ASSERT_EQ(texts.size(), 3) << reply;
        EXPECT_FALSE(texts.join('\n').contains(QStringLiteral("subscriptions"))) << reply;
        EXPECT_TRUE(texts[2].startsWith(QStringLiteral("Today so far (UTC)")) || texts[2].startsWith(QStringLiteral("Last 60 min")))
            << reply;
    }
    // The window is never shown: the labels exist as soon as the tab is built, which is all this
    // case reads.
    QWidget window;
    auto *tab = new AdminSpendTab(spendTabSnapshot(R"({"hours":24,"totalSpendUsd":0.5})"), AdminSpendTabDeps{&spendTabTime}, &window);
    // An amount of 0.5 gets four decimals where 12.3 got two. The expected time comes from parsing
    // an empty reply with the same clock, so both sides use the same fallback for generatedAt.
    EXPECT_EQ(spendTabTexts(*tab),
        (QStringList{"Total spend", "$0.5000",
            "Today so far (UTC) · updated "
                + spendTabTime(AdminBillingSnapshot::fromJson(parseJson(QByteArray("{}")), kSpendTabClock).generatedAt.time()),
            adminSpendFootnote()}));
    EXPECT_TRUE(tab->columns()->leftColumn().isEmpty());
}

TEST(AdminSpendTab, TheGenericCardShowsItsFiguresPlanPartsHealthAndNote)
{
    AdminBillingVendorCard card(spendTabVendor(R"({"id":"openai","label":"OpenAI","source":"live","spendUsd":4.2,"units":1500,
        "unitLabel":"tokens","savedUsd":3.2,"series":[{"day":"2026-02-28","usd":1}],"plan":{"name":"Pro","used":940,"limit":1000},
        "breakdown":[{"label":"gpt-4o-mini","usd":0.0042},{"label":"gpt-4o","usd":1.5}],"warning":"usage API slow",
        "health":{"requests":200,"errors":3,"errorRate":0.015,"avgLatencyMs":840},"sourceNote":"From the usage API"})"));
    // Neither the daily series nor the breakdown is in this list, since they are not made of
    // labels. An errorRate of 0.015 is printed as 1.5%.
    EXPECT_EQ(spendTabTexts(card),
        (QStringList{"OpenAI", "$4.20", "1.5k tokens", "$3.20 saved by the shared cache", "Pro · 940 of 1000 credits used",
            "usage API slow", "200 calls · 840ms avg · 3 failed (1.5%)", "From the usage API"}));
    ASSERT_TRUE(card.planBar());
    // 940 of 1000 is 94%, high enough for the warning colour; the idle card below, at exactly 85%,
    // keeps the primary one.
    EXPECT_EQ(card.planBar()->fill(), AppColors::warning());
    ASSERT_TRUE(card.breakdownList());
    // The breakdown is read through its accessible name, which also shows that the entries keep
    // the order of the reply and are not sorted by amount.
    EXPECT_EQ(card.breakdownList()->accessibleName(), "gpt-4o-mini $0.0042, gpt-4o $1.50");
    EXPECT_FALSE(card.dashboardLink());

    AdminBillingVendorCard idle(spendTabVendor(R"({"plan":{"name":"Pro","used":850,"limit":1000},"health":{"requests":0}})"));
    // Without a label the title reads "null", and without a spend figure a dash takes its place.
    // With 0 requests no health line follows the plan. The last text is the empty source note.
    EXPECT_EQ(spendTabTexts(idle), (QStringList{"null", "—", "0 calls", "Pro · 850 of 1000 credits used", ""}));
    EXPECT_EQ(idle.planBar()->fill(), AppColors::primary());
    EXPECT_FALSE(idle.breakdownList());

    AdminBillingVendorCard unlimited(spendTabVendor(R"({"plan":{"name":"Free","used":12,"limit":0}})"));
    // A limit of 0 leaves the bar empty and in its normal colour, whatever was used.
    EXPECT_DOUBLE_EQ(unlimited.planBar()->fraction(), 0);
    EXPECT_EQ(unlimited.planBar()->fill(), AppColors::primary());
}

// Records the addresses that would have been opened, so that no real browser starts. The opener's
// lambda captures this object, which therefore must outlive it.
struct SpendTabOpener
{
    ExternalLinkOpener opener()
    {
        ExternalLinkOpener value;
        // Agrees to every address, so a refusal in the test has to come from the code in front of
        // this hook.
        value.canOpen = [](const QUrl &) { return true; };
        value.open = [this](const QUrl &url) {
            opened << url.toString();
            return true;
        };
        return value;
    }
    QStringList opened;
};

TEST(AdminSpendTab, TheDashboardLinkHandsOnlyAWebPageToTheBrowser)
{
    SpendTabOpener recorder;
    // Declared after the recorder and so destroyed before it; the installed opener never refers to
    // a recorder that is gone.
    ScopedExternalLinkOpener scoped(recorder.opener());
    const struct
    {
        const char *address;
        bool opens;
    } links[] = {{"https://platform.example.com/usage", true}, {"file:///etc/passwd", false}, {"javascript:alert(1)", false}};
    for (const auto &l : links) {
        recorder.opened.clear();
        // The address is set on the struct directly, so the card meets it exactly as written,
        // without a pass through the JSON parser.
        VendorBilling vendor;
        vendor.dashboardUrl = QString::fromUtf8(l.address);
        AdminBillingVendorCard card(vendor);
        // The card needs its full height before the tap, because the tap aims at the centre of the
        // laid-out link.
        card.resize(500, card.sizeHint().height());
        card.show();
        // The link exists for all three addresses; the difference appears when it is tapped.
        ASSERT_TRUE(card.dashboardLink()) << l.address;
        TestSupport::tapCentre(card.dashboardLink());
        TestSupport::pumpFrame();
        EXPECT_EQ(recorder.opened, l.opens ? QStringList{QString::fromUtf8(l.address)} : QStringList{}) << l.address;
    }
}

TEST(AdminSpendTab, TheAllowanceCardShowsAGaugePerAllowanceOrWhyThereIsNone)
{
    AllowanceUsageCard card(spendTabVendor(R"({"id":"supabase","label":"Supabase","plan":{"name":"Pro"},"monthlyUsd":25,"gauges":[
        {"label":"Database","used":3.46,"limit":8,"unit":"GB","detail":"Postgres disk"},{"label":"Egress","used":250,"limit":100,"unit":"GB"},
        {"label":"Rows","used":1234.6,"limit":3000},{"label":"Auth","used":86,"limit":100},{"label":"Edge","used":85,"limit":100},
        {"label":"Storage","used":4,"limit":0}],"sourceNote":"Management API"})"));
    // Figures with a unit get a decimal when small (3.46 becomes 3.5GB) and none when large
    // (250GB). Figures without a unit are rounded to whole numbers, so 1234.6 reads 1235.
    EXPECT_EQ(spendTabTexts(card),
        (QStringList{"Supabase", "Pro · $25/mo", "Database", "3.5GB / 8.0GB", "Postgres disk", "Egress", "250GB / 100GB", "Rows",
            "1235 / 3000", "Auth", "86 / 100", "Edge", "85 / 100", "Storage", "4 / 0", "Management API"}));
    const QList<AdminGaugeRow *> rows = card.gaugeRows();
    ASSERT_EQ(rows.size(), 6);
    // The colour changes above 85%: 86 of 100 warns and 85 of 100 does not. A limit of 0 does not
    // warn either, although 4 were used.
    const Color fills[] = {
        AppColors::primary(), AppColors::warning(), AppColors::primary(), AppColors::warning(), AppColors::primary(), AppColors::primary()};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rows[i]->bar()->fill(), fills[i]) << i;
    }
    // 250 of 100 fills the bar completely and no further.
    EXPECT_DOUBLE_EQ(rows[1]->bar()->fraction(), 1);
    EXPECT_DOUBLE_EQ(rows[5]->bar()->fraction(), 0);

    AllowanceUsageCard failed(spendTabVendor(R"({"id":"resend","label":"Resend","warning":"quota endpoint timed out"})"));
    EXPECT_FALSE(failed.showsNothing());
    // With a warning and no gauges the card explains itself instead of vanishing; the trailing ""
    // is the empty source note.
    EXPECT_EQ(spendTabTexts(failed), (QStringList{"Resend", "Usage unavailable: quota endpoint timed out", ""}));

    AllowanceUsageCard nothing(spendTabVendor(R"({"id":"resend","label":"Resend","plan":{"name":"Free"}})"));
    // A plan name alone is not worth a card: no labels are made and the size hint is zero, so the
    // card takes no height in its column.
    EXPECT_TRUE(nothing.showsNothing());
    EXPECT_TRUE(spendTabTexts(nothing).isEmpty());
    EXPECT_EQ(nothing.sizeHint(), QSize(0, 0));
}

TEST(AdminSpendTab, TheTranscriptCardChartsTheCycleAndDetailsThePlan)
{
    SupadataUsageCard card(spendTabVendor(R"({"id":"supadata","label":"ignored","spendUsd":9,"sourceNote":"ignored too",
        "series":[{"day":"2026-02-28","units":5}],
        "periodSeries":[{"day":"2026-02-04","units":2},{"day":"2026-02-05","units":0},{"day":"2026-02-06","units":1}],
        "plan":{"name":"Basic","used":123,"limit":1000,"periodStart":"2026-02-04T00:00:00Z","periodEnd":"2026-03-04T00:00:00Z"},
        "unitLabel":"transcripts","health":{"requests":12,"errors":1,"avgLatencyMs":2300},"warning":"credits endpoint down"})"),
        &kSpendTabClock);
    ASSERT_TRUE(card.chart());
    // The dates come from periodSeries, not from series, whose single day is 28 February. The day
    // with 0 units in between keeps its place on the axis.
    EXPECT_EQ(card.chart()->axis()->labels(), (QStringList{"Feb 4", "Feb 5", "Feb 6"}));
    ASSERT_TRUE(card.details());
    // At 12.3% the bar has the plain text colour, unlike the primary colour of the other cards;
    // the warning colour still applies to the 90% case below.
    EXPECT_EQ(card.details()->bar()->fill(), AppColors::text());
    const QStringList texts = spendTabTexts(card);
    for (const char *shown : {"Supadata Used Credits", "Credits used in this billing cycle (Feb 4 – Mar 4), metered at our call sites.",
             "Usage Details", "12.30% of your limit used", "Resets Mar 4 · 3 days left", "123", "Used credits", "1000",
             "Max credits in plan", "12 transcripts metered · 2300ms avg · 1 failed", "Basic", "credits endpoint down"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(shown))) << shown;
    }
    // This card writes its own title and explanation, so the vendor's label, source note and spend
    // must not show up.
    for (const char *hidden : {"ignored", "ignored too", "$9.00"}) {
        EXPECT_FALSE(texts.contains(QString::fromUtf8(hidden))) << hidden;
    }

    SupadataUsageCard busy(spendTabVendor(R"({"plan":{"name":"Basic","used":900,"limit":1000}})"), &kSpendTabClock);
    // A plan without any series still gets its details, and a sentence stands in for the chart.
    EXPECT_FALSE(busy.chart());
    EXPECT_EQ(busy.details()->bar()->fill(), AppColors::warning());
    EXPECT_TRUE(spendTabTexts(busy).contains(QStringLiteral("No transcript calls metered yet")));
    EXPECT_TRUE(spendTabTexts(busy).contains(QStringLiteral("90.00% of your limit used")));

    SupadataUsageCard planless(spendTabVendor(R"({"series":[{"day":"2026-02-27","units":0}]})"), &kSpendTabClock);
    EXPECT_FALSE(planless.chart());
    EXPECT_FALSE(planless.details());
    // One day with 0 units gives no chart, and without a plan there are no details. What remains
    // is the title and a caption that does not mention a billing cycle, as no period is known.
    EXPECT_EQ(spendTabTexts(planless),
        (QStringList{"Supadata Used Credits", "Supadata publishes no per-day history, so this is our own count."}));
}

} // namespace
