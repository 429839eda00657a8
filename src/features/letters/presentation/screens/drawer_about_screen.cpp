/*
 * Builds a static credits page once, in the constructor: a series of titled sections stacked in
 * one column, which a scaffold then wraps. Two functions supply the credits as plain title,
 * licence and address records, and the constructor turns each record into a tappable row. The
 * editions and library sections and the legal row come from view factories instead. Nothing is
 * connected to a store, so the content stays as it was when the page was built.
 */
#include "features/letters/presentation/screens/drawer_about_screen.h"

#include "models/council.h"
#include "services/assets/asset_source.h"
#include "services/confessions/confession_data_credits.h"
#include "services/word_study/lexicon_sources.h"
#include "shared/platform/external_link.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_views/auth_views.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/social_links_bar.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kAboutMetaLabelWidth = 110;
// Passed as the paragraphs' line limit, high enough that none of the texts here comes near it.
constexpr int kAboutLongLines = 1000;

const QString kAboutProductLine = QStringLiteral(
    "Vellumar is a Scripture study workspace for reading passages, tracking topics, linking references, exploring diagrams, "
    "and opening confessions alongside the Bible.");
// Ends in a colon because the lexicon credits follow it directly, so they have to stay first in
// aboutDataSourceCredits.
const QString kAboutDataSourcesLine = QStringLiteral("Greek & Hebrew lexicons are provided under open licenses that require attribution:");
// The three editions this text derives tags from (BSB, KJV, WEB) are the ones credited by
// aboutWordStudyCredits; a change to one belongs in the other too.
const QString kAboutWordStudyLine = QStringLiteral(
    "Greek & Hebrew word study \u2014 Strong's tags, top renderings, and occurrence counts \u2014 is derived from Strong's-tagged "
    "English Bibles. The WEB has no tagged edition of its own, so each of its tags is inherited from the BSB or KJV where the "
    "English matches, and the word drawer names which. When you read a translation with no tagged text at all (CSB, NASB, "
    "NKJV), word study is aligned to the modern-English BSB and says so \u2014 a word the BSB renders differently has no tag to "
    "show.");
const QString kAboutCopyrightsLine = QStringLiteral(
    "Every publisher\u2019s notice for the Bible translations is on the Legal page, with the Terms of Service and the Privacy "
    "Policy.");

// The lexicons the app ships, in the order the page credits them: the Strong's
// dictionaries, the Greek New Testament lexicon, the Hebrew lexicon and the Latin parsing
// dictionary. Their credits are the word study's own, so both name a lexicon alike.
const char *const kAboutCreditedLexicons[] = {"hebrew-backup", "greek-primary", "hebrew-bdb", "latin-whitakers"};

QWidget *aboutParagraph(const QString &text, QWidget *parent)
{
    auto *label = new ElidedTextLabel(text, fontPx(14), toQColor(AppColors::textSecondary()), kAboutLongLines, 1.5, parent);
    label->setObjectName(QStringLiteral("AboutParagraph"));
    return label;
}

// Returns a new body without a parent and hands its empty layout back through `column`. Margins
// and spacing are zero, so every gap inside a section has to be added by the caller or by the row
// itself.
QWidget *aboutColumn(QVBoxLayout **column)
{
    auto *body = new QWidget;
    *column = new QVBoxLayout(body);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(0);
    return body;
}

} // namespace

// The list is put together afresh on each call, and its order is the order on screen. Some entries
// are conditional, so its length can differ between builds and no caller should count on a fixed
// index.
QList<AboutDataCredit> aboutDataSourceCredits(const AssetSource *builtIn)
{
    QList<AboutDataCredit> credits;
    for (const char *sourceId : kAboutCreditedLexicons) {
        // An id without an attribution is skipped without notice, so a mistyped id in the table
        // shows up only as a missing credit.
        if (const std::optional<LexiconAttribution> credit = lexiconAttributionForSourceId(QString::fromLatin1(sourceId))) {
            credits.append({credit->work + QStringLiteral(" lexicons \u00b7 ") + credit->provider, credit->licence, credit->sourceUrl});
        }
    }
    // The parallels the BSB prints under its section headings are the app's cross references.
    credits.append(
        {QStringLiteral("Cross-references \u00b7 berean.bible"), QStringLiteral("Public Domain"), QStringLiteral("https://berean.bible/")});
    // The chronology is an adaptation of the dated event table (assets/licenses/bible_events.txt).
    credits.append({QStringLiteral("Chronology adapted from the dated events (passages, six ages, gospel harmony, reigns) \u00b7 "
                                   "Theographic Bible Metadata"),
        QStringLiteral("CC BY-SA 4.0"), QStringLiteral("https://github.com/robertrouse/theographic-bible-metadata")});
    // Only where the build holds the generated file: a build without it credits nothing.
    const AssetSource &assets = builtIn ? *builtIn : AssetSource::instance();
    // Only the file's presence is tested; it is not read. This is also the only credit that
    // `builtIn` influences: the lexicon and confession lookups take no asset source.
    if (assets.exists(kCouncilIndexAssetPath)) {
        credits.append(
            {QStringLiteral("The seven ecumenical councils: creeds, definitions and canons, ed. H. R. Percival "
                            "(Nicene and Post-Nicene Fathers II, vol. 14, 1900) \u00b7 Historical Christian Faith Writings Database"),
                QStringLiteral("Public Domain"), QStringLiteral("https://github.com/HistoricalChristianFaith/Writings-Database")});
    }
    // The letter collections are the backend's packs, generated with the build: their
    // scripture references are read from the editors' footnotes of the same editions.
    credits.append({QStringLiteral("Letters' scripture references, read from the editors' footnotes (Ante-Nicene and Nicene and "
                                   "Post-Nicene Fathers, 1885\u20131900) \u00b7 Historical Christian Faith Writings Database"),
        QStringLiteral("Public Domain"), QStringLiteral("https://github.com/HistoricalChristianFaith/Writings-Database")});
    // The sets the built-in creeds and confessions are made from, as far as this build ships them.
    for (const ConfessionDataCredit &credit : confessionDataCredits()) {
        credits.append({credit.title, credit.licence, credit.url});
    }
    return credits;
}

// A fixed list with no lookups or conditions, unlike the data credits: these three rows appear in
// every build.
QList<AboutDataCredit> aboutWordStudyCredits()
{
    return {
        {QStringLiteral("King James Version with Strong's numbers (KJV2006) \u00b7 CrossWire Bible Society"),
            QStringLiteral("Public Domain"), QStringLiteral("http://www.crosswire.org/~dmsmith/kjv2006/")},
        {QStringLiteral("Berean Standard Bible reverse interlinear \u00b7 berean.bible"), QStringLiteral("Public Domain"),
            QStringLiteral("https://berean.bible/")},
        {QStringLiteral("World English Bible, its tags inherited from the BSB and the KJV \u00b7 eBible.org"),
            QStringLiteral("Public Domain"), QStringLiteral("https://ebible.org/")},
    };
}

// The address is kept as a member and read only when the row is tapped, while title and licence
// live on in their labels alone.
_DataSourceLink::_DataSourceLink(const QString &title, const QString &licence, const QString &url, QWidget *parent)
    : PaintedPressable(parent)
    , m_url(url)
{
    setObjectName(QStringLiteral("DataSourceLink"));
    auto *outer = new QVBoxLayout(this);
    // The 8 below is what separates one credit from the next, because the column that holds the
    // rows has no spacing of its own.
    outer->setContentsMargins(0, 0, 0, 8);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_title = plainTextLabel(title, fontPx(14, QFont::DemiBold), AppColors::primary(), this, true);
    // The title takes all the spare width and the licence only what it needs. Both are aligned to
    // the top, so the licence stays level with the title's start when the title is taller.
    row->addWidget(m_title, 1, Qt::AlignTop);
    m_licence = plainTextLabel(licence, fontPx(11), AppColors::textMuted(), this);
    row->addWidget(m_licence, 0, Qt::AlignTop);
    outer->addLayout(row);
    // Capturing `this` is sound because the handler is stored in this same object and goes away
    // with it.
    setOnTap([this] { _open(); });
}

// Read back from the label, so it reports the text the row holds on screen; there is no second
// copy to keep in step.
QString _DataSourceLink::title() const
{
    return m_title->text();
}

QString _DataSourceLink::licence() const
{
    return m_licence->text();
}

// Nothing is returned, so a caller cannot learn from it whether a page was opened.
void _DataSourceLink::_open()
{
    // Only web addresses leave the app; anything else in a table does nothing.
    fireAndForget(openWebLink(m_url), QStringLiteral("[About] open link"));
}

_AboutMetaRow::_AboutMetaRow(const QString &label, const QString &value, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AboutMetaRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // 13 px, so that "Primary Modules" stands clear of its value inside the 110 px box.
    m_label = plainTextLabel(label, fontPx(13), AppColors::textMuted(), this);
    // A fixed width, not a minimum, so that the values of several rows would start at the same x
    // whatever their labels' lengths.
    m_label->setFixedWidth(kAboutMetaLabelWidth);
    row->addWidget(m_label, 0, Qt::AlignTop);
    m_value = plainTextLabel(value, fontPx(14, QFont::DemiBold), AppColors::text(), this, true);
    row->addWidget(m_value, 1, Qt::AlignTop);
}

QString _AboutMetaRow::label() const
{
    return m_label->text();
}

QString _AboutMetaRow::value() const
{
    return m_value->text();
}

// Sections appear in the order they are added to `blocks`. `citations` is not kept: it is only
// handed to the source sections' factory, and null is a valid argument.
DrawerAboutScreen::DrawerAboutScreen(LibraryCitationsProvider *citations, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DrawerAboutScreen"));
    auto *body = new QWidget;
    auto *blocks = new QVBoxLayout(body);
    blocks->setContentsMargins(0, 0, 0, 0);
    blocks->setSpacing(16);

    // One pointer serves all the sections: each aboutColumn call redirects it to a new layout, so
    // a section's rows must be added before the next call.
    QVBoxLayout *column = nullptr;
    QWidget *product = aboutColumn(&column);
    column->addWidget(aboutParagraph(kAboutProductLine, product));
    blocks->addWidget(new DrawerUtilitySection(QStringLiteral("Vellumar"), product));

    QWidget *runtime = aboutColumn(&column);
    column->addSpacing(8);
    column->addWidget(
        new _AboutMetaRow(QStringLiteral("Primary Modules"), QStringLiteral("Bible, Maps, Topics, Analytics, Library"), runtime));
    blocks->addWidget(new DrawerUtilitySection(QStringLiteral("Current Runtime"), runtime));

    QWidget *data = aboutColumn(&column);
    column->addWidget(aboutParagraph(kAboutDataSourcesLine, data));
    column->addSpacing(10);
    // Called without an asset source, so the councils' credit depends on the app's own assets.
    for (const AboutDataCredit &credit : aboutDataSourceCredits()) {
        column->addWidget(new _DataSourceLink(credit.title, credit.licence, credit.url, data));
    }
    blocks->addWidget(new DrawerUtilitySection(QStringLiteral("Data Sources"), data));

    QWidget *wordStudy = aboutColumn(&column);
    column->addWidget(aboutParagraph(kAboutWordStudyLine, wordStudy));
    column->addSpacing(10);
    for (const AboutDataCredit &credit : aboutWordStudyCredits()) {
        column->addWidget(new _DataSourceLink(credit.title, credit.licence, credit.url, wordStudy));
    }
    blocks->addWidget(new DrawerUtilitySection(QStringLiteral("Word Study Sources"), wordStudy));

    for (QWidget *section : ViewFactory<AboutSourceSectionsView>::make(citations)) {
        blocks->addWidget(section);
    }

    QWidget *copyrights = aboutColumn(&column);
    column->addWidget(aboutParagraph(kAboutCopyrightsLine, copyrights));
    column->addSpacing(4);
    // The factory can return null, in which case the section keeps its paragraph and simply has no
    // link row.
    if (QWidget *legal = ViewFactory<LegalLinkRowView>::make(
            QStringLiteral("description"), QStringLiteral("Legal"), QStringLiteral("/settings/legal"), true)) {
        legal->setParent(copyrights);
        column->addWidget(legal);
    }
    blocks->addWidget(new DrawerUtilitySection(QStringLiteral("Translation Copyrights"), copyrights));

    // The layout already puts its own 16 between the last section and the links, so 12 more make a
    // gap of 28. Taking the spacing from the layout keeps the total at 28 if that spacing is
    // changed, as long as it does not exceed 28.
    blocks->addSpacing(28 - blocks->spacing());
    m_social = new SocialLinksBar(false, false, body);
    m_social->setWebsiteShown(false);
    blocks->addWidget(m_social, 0, Qt::AlignHCenter);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    m_scaffold = new DrawerUtilityScaffold(QStringLiteral("About"), body, DrawerUtilityScaffoldOptions(), this);
    page->addWidget(m_scaffold);
}

// Searches the whole widget tree, so the links of "Data Sources" and "Word Study Sources" come
// back in one list, together with any of the same class inside the factory's sections.
QList<_DataSourceLink *> DrawerAboutScreen::dataSourceLinks() const
{
    return findChildren<_DataSourceLink *>();
}

// The route match and the router are both ignored, and the screen is created without a parent or a
// citations provider; whoever calls the factory has to take ownership of it.
void registerDrawerAboutScreen(ScreenFactory &screens)
{
    screens.registerScreen(
        QStringLiteral("DrawerAboutScreen"), [](const RouteMatch &, AppRouter &) -> QWidget * { return new DrawerAboutScreen; });
}
