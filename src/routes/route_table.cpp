/*
 * Maps a location such as /letters/12?section=a to the screen, page kind, shell layer, tab and
 * arguments that show it. The rows are written with RouteBuilder in groups, and the RouteTable
 * constructor flattens them into one list, giving each group its layer. resolve() and
 * routeRedirect() walk that list from the front and stop at the first row that fits, so a row of
 * fixed segments must stand before a parameter row that would also take its path. redirect()
 * follows redirects until the location settles and builds no match; resolve() builds the match and
 * follows no redirect.
 */
#include "routes/route_table.h"

#include "features/analyze/data/mock_analyze_repository.h"
#include "features/analyze/domain/analyze_see_all_kind.h"
#include "features/devotional/domain/leading_verse.h"
#include "features/library/domain/history_kind.h"
#include "features/paths/domain/trivia_play_request.h"
#include "features/study/domain/diagram_mode.h"
#include "models/feature_tour.h"
#include "services/deep_links/deep_link_service.h"
#include "services/navigation/tab_index.h"
#include "shared/navigation/app_redirect.h"
#include "shared/navigation/opened_from_menu.h"

#include <QSet>
#include <QStringList>
#include <QUrl>

namespace {

// Room for every book id of the canon, and for the header's title of an unknown one at a
// narrow window's width.
constexpr qsizetype kLongestUnknownBookId = 24;

// The quotes keep the printed form of a text apart from a missing value: the text null prints as
// "null" in quotes, an absent one as null without them.
QString inQuotes(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Reads the whole text as a decimal number. "12" gives 12; a missing text, an empty one, "12a" and
// a number too large for an int all give none, so callers choose the fallback with value_or() or
// pass the absence on.
std::optional<int> parseInt(const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    bool ok = false;
    const int value = text->toInt(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

// Path parameters arrive as plain strings and query values as optionals; wrapping the string here
// gives both the same parsing.
std::optional<int> parseInt(const QString &text)
{
    return parseInt(std::optional<QString>(text));
}

// The arguments of one route, in the order its screen takes them.
class Arguments
{
public:
    // An absent value is still added, as an invalid QVariant printed as null, so the screen's
    // argument list keeps its length and order.
    void text(const QString &name, const std::optional<QString> &value)
    {
        add(name, value ? QVariant(*value) : QVariant(), value ? inQuotes(*value) : QStringLiteral("null"));
    }
    void integer(const QString &name, const std::optional<int> &value)
    {
        add(name, value ? QVariant(*value) : QVariant(), value ? QString::number(*value) : QStringLiteral("null"));
    }
    void flag(const QString &name, bool value) { add(name, QVariant(value), value ? QStringLiteral("true") : QStringLiteral("false")); }
    // For types without a method of their own, such as enums and requests; the caller supplies the
    // printed form.
    void value(const QString &name, const QVariant &value, const QString &text) { add(name, value, text); }

    // Moves the list out, so this is the last call on an Arguments object.
    QList<RouteArgument> take() { return std::move(m_list); }

private:
    void add(const QString &name, const QVariant &value, const QString &text) { m_list.append(RouteArgument{name, value, text}); }

    QList<RouteArgument> m_list;
};

// An exact, case-sensitive comparison in which an absent value counts as false: view=full matches
// "full", while view=Full and a location without view do not.
bool isLiteral(const std::optional<QString> &value, const char *literal)
{
    return value && *value == QLatin1String(literal);
}

// Checks the stored type itself instead of asking whether it converts, so that an extra of another
// kind, such as a menu mark, is not taken for a rectangle.
std::optional<QRectF> rectangleOf(const QVariant &extra)
{
    if (extra.metaType() == QMetaType::fromType<QRectF>()) {
        return extra.toRectF();
    }
    if (extra.metaType() == QMetaType::fromType<QRect>()) {
        return QRectF(extra.toRect());
    }
    return std::nullopt;
}

// Empty parts are dropped, so doubled and trailing slashes make no difference: /letters//12/ gives
// letters and 12, and / gives an empty list. Patterns and paths are both split here, which keeps
// their segment counts comparable.
QStringList segmentsOf(const QString &path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

} // namespace

// One row of the table: the pattern it answers to, the page it asks for, and the functions that
// read a matched location. Each function may be empty, and callers test for that before they call
// it.
struct RouteTable::Route
{
    using ArgumentReader = std::function<void(Arguments &, const RouteState &)>;
    using KeyReader = std::function<std::optional<QString>(const RouteState &)>;
    using Redirect = std::function<std::optional<QString>(const RouteState &)>;
    using Adjust = std::function<void(RouteMatch &)>;
    using Accepts = std::function<bool(const QHash<QString, QString> &pathParameters)>;

    QString pattern;
    QString name;
    QString screen;
    // Set by build() from the group the row is in, not by the row itself.
    RouteLayer layer = RouteLayer::Root;
    PageKind kind = PageKind::Plain;
    PageOptions options;
    // The tab to highlight for a tab page. A row can still replace it for one match through
    // adjust, as the pinned creed does from the path, with Confessions as its fallback.
    std::optional<int> tab;
    ArgumentReader arguments;
    // Gives the screen a key of its own; without this function the match's screenKey is left
    // unset.
    KeyReader screenKey;
    // Returns the location to go to instead, or none to stay. It runs from routeRedirect(), not
    // from resolve().
    Redirect redirect;
    // Changes the finished match, for values that depend on the location and that a fixed row
    // cannot hold.
    Adjust adjust;
    // None: every path the pattern matches is this route's.
    Accepts accepts;
    // The pattern split once by build(), so that matching does not split it again for each lookup.
    QStringList segments;

    // The route's page options: the table's, with an expand taking its origin from a
    // rectangle given as the navigation's extra.
    PageOptions optionsFor(const RouteState &state) const
    {
        // Works on a copy, since the row is shared by all matches. Without a rectangle in the
        // extra, the expand has no origin.
        PageOptions result = options;
        if (result.transition == NestedPageTransition::Expand) {
            result.expandOrigin = rectangleOf(state.extra);
        }
        return result;
    }

    // Path parameters of a match; none when the path does not match the pattern.
    std::optional<QHash<QString, QString>> match(const QStringList &pathSegments) const
    {
        // Lengths must be equal, so a parameter stands for exactly one segment: /letters/:id takes
        // /letters/12 but neither /letters nor /letters/author/paul.
        if (pathSegments.size() != segments.size()) {
            return std::nullopt;
        }
        QHash<QString, QString> parameters;
        for (qsizetype i = 0; i < segments.size(); ++i) {
            const QString &expected = segments.at(i);
            // A segment with a leading colon is a parameter, stored under its name without the
            // colon. For :id and 12 the result holds id = 12.
            if (expected.startsWith(QLatin1Char(':'))) {
                // Decoding comes after the split, so a segment holding %2F yields a slash inside
                // the value and does not become two segments. Fixed segments are compared as they
                // arrive, undecoded and case-sensitive.
                parameters.insert(expected.mid(1), QUrl::fromPercentEncoding(pathSegments.at(i).toUtf8()));
            } else if (expected != pathSegments.at(i)) {
                return std::nullopt;
            }
        }
        // Runs last and sees the decoded values. A refusal reads like a mismatch, so the search
        // goes on: an insights book id of 25 characters is refused, no later row takes it, and
        // resolve() returns none.
        if (accepts && !accepts(parameters)) {
            return std::nullopt;
        }
        return parameters;
    }
};

namespace {

using TableRoute = RouteTable::Route;

// A compact way to write the table rows below.
class RouteBuilder
{
public:
    // The rest of the row keeps its defaults: a plain page without tab, arguments, key or
    // redirect. The chained calls below each set one part and return the builder itself.
    RouteBuilder(QString pattern, QString name, QString screen)
    {
        m_route.pattern = std::move(pattern);
        m_route.name = std::move(name);
        m_route.screen = std::move(screen);
    }

    RouteBuilder &plain()
    {
        m_route.kind = PageKind::Plain;
        return *this;
    }
    // The tab may be none, as for /analytics, whose page is instant but names no tab.
    RouteBuilder &instant(std::optional<int> tab)
    {
        m_route.kind = PageKind::Instant;
        m_route.tab = tab;
        return *this;
    }
    RouteBuilder &slideUp()
    {
        m_route.kind = PageKind::SlideUp;
        return *this;
    }
    RouteBuilder &nested()
    {
        m_route.kind = PageKind::Nested;
        return *this;
    }
    // A desktop nested page; `tab` is the highlighted tab (-1: none), left out: the tab the
    // location names.
    RouteBuilder &shell(std::optional<int> tab = std::nullopt)
    {
        // The kind that createPage() wraps in DesktopShellPage. That wrapper is what uses the tab
        // override here, and also the options that bar() and dock() set.
        m_route.kind = PageKind::DesktopNested;
        m_route.options.selectedIndexOverride = tab;
        return *this;
    }
    RouteBuilder &bar()
    {
        // Keeps the tab scaffold around the page at narrow widths as well, not just in the desktop
        // shell.
        m_route.options.mobileBottomNav = true;
        return *this;
    }
    RouteBuilder &dock()
    {
        // Handed to the scaffold factory as ownsAudioDock, so it has an effect only while the page
        // has a scaffold.
        m_route.options.ownsAudioDock = true;
        return *this;
    }
    RouteBuilder &anim()
    {
        // A fixed answer for the row; the diagram row decides it for each location in its adjust
        // function instead.
        m_route.options.forceAnimate = true;
        return *this;
    }
    RouteBuilder &expand()
    {
        // optionsFor() looks for this transition and only then reads an origin rectangle from the
        // navigation's extra.
        m_route.options.transition = NestedPageTransition::Expand;
        return *this;
    }
    RouteBuilder &args(TableRoute::ArgumentReader reader)
    {
        m_route.arguments = std::move(reader);
        return *this;
    }
    RouteBuilder &key(TableRoute::KeyReader reader)
    {
        m_route.screenKey = std::move(reader);
        return *this;
    }
    RouteBuilder &redirect(TableRoute::Redirect redirect)
    {
        m_route.redirect = std::move(redirect);
        return *this;
    }
    RouteBuilder &adjust(TableRoute::Adjust adjust)
    {
        m_route.adjust = std::move(adjust);
        return *this;
    }
    // A path the route refuses is matched on by the rows after it, and without one is the
    // router's "Page Not Found".
    RouteBuilder &accepts(TableRoute::Accepts accepts)
    {
        m_route.accepts = std::move(accepts);
        return *this;
    }

    // Returns a finished copy and leaves the builder as it was. The segments are derived here, so
    // the pattern has to be complete by now.
    TableRoute build(RouteLayer layer) const
    {
        TableRoute route = m_route;
        route.layer = layer;
        route.segments = segmentsOf(route.pattern);
        return route;
    }

private:
    TableRoute m_route;
};

using Rows = QList<RouteBuilder>;

// The confession reader of both reader routes: a new deep-link arrival builds a fresh
// reader even at the location already shown.
void confessionReaderArgs(Arguments &a, const RouteState &s, const QString &documentId)
{
    // The document id comes as a parameter because one route reads it from its path and the other
    // has it fixed; the rest is the same for both.
    a.text(QStringLiteral("documentId"), documentId);
    a.text(QStringLiteral("section"), s.query(QStringLiteral("section")));
    a.text(QStringLiteral("q"), s.query(QStringLiteral("q")));
    // Just view=full turns the full view on; a missing view or another value leaves it off.
    a.flag(QStringLiteral("fullView"), isLiteral(s.query(QStringLiteral("view")), "full"));
    // The pinned tab's row passes true here and is otherwise served by the same screen.
    a.flag(QStringLiteral("pinned"), false);
}

std::optional<QString> confessionReaderKey(const RouteState &s)
{
    return arrivalKey(s.uri, s.extra);
}

// The two names can differ: the route's parameter strong becomes the screen's argument strongId.
// Both are captured by value, because the returned reader outlives this call.
TableRoute::ArgumentReader pathText(const QString &parameter, const QString &argument)
{
    return [parameter, argument](Arguments &a, const RouteState &s) { a.text(argument, s.pathParameter(parameter)); };
}

// The argument bears the query parameter's own name, and a location without that parameter passes
// null.
TableRoute::ArgumentReader queryText(const QString &parameter)
{
    return [parameter](Arguments &a, const RouteState &s) { a.text(parameter, s.query(parameter)); };
}

// These rows go into the root layer, outside both shells, so neither the drawer host nor the tab
// scaffold surrounds them.
Rows fullWindowRoutes()
{
    return {
        RouteBuilder(QStringLiteral("/welcome"), QStringLiteral("welcome"), QStringLiteral("WelcomeScreen")).plain(),
        RouteBuilder(QStringLiteral("/profile-setup"), QStringLiteral("profile-setup"), QStringLiteral("ProfileSetupScreen")).plain(),
        RouteBuilder(QStringLiteral("/personalize"), QStringLiteral("personalize"), QStringLiteral("DevotionalSetupScreen")).plain(),
        RouteBuilder(QStringLiteral("/now-playing"), QStringLiteral("now-playing"), QStringLiteral("HymnNowPlayingScreen"))
            .slideUp()
            .args([](Arguments &a, const RouteState &s) {
                // Both values may be missing and are then passed as null.
                a.text(QStringLiteral("play"), s.query(QStringLiteral("play")));
                a.text(QStringLiteral("instrument"), s.query(QStringLiteral("instrument")));
            }),
    };
}

Rows legalRoutes()
{
    // Builds a reader that ignores the location: both legal routes use one screen, and the title
    // fixed in the row tells it which document to show.
    const auto document
        = [](const QString &title) { return [title](Arguments &a, const RouteState &) { a.text(QStringLiteral("document"), title); }; };
    return {
        RouteBuilder(QStringLiteral("/legal/terms"), QStringLiteral("legal-terms"), QStringLiteral("LegalDocumentScreen"))
            .plain()
            .args(document(QStringLiteral("Terms of Service"))),
        RouteBuilder(QStringLiteral("/legal/privacy"), QStringLiteral("legal-privacy"), QStringLiteral("LegalDocumentScreen"))
            .plain()
            .args(document(QStringLiteral("Privacy Policy"))),
    };
}

// One pattern serves all tours. The redirect judges the name before a page is built, and the
// argument reader turns the same name into the tour.
Rows featureTourRoutes()
{
    return {
        RouteBuilder(QStringLiteral("/tour/:tour"), QStringLiteral("feature-tour"), QStringLiteral("FeatureTourScreen"))
            .slideUp()
            .redirect([](const RouteState &s) -> std::optional<QString> {
                // A known name returns none, which means the location stands.
                if (FeatureTours::byName(s.pathParameter(QStringLiteral("tour")))) {
                    return std::nullopt;
                }
                // An unknown tour leads to the reader instead of an error page: /tour/nope becomes
                // /bible.
                return QStringLiteral("/bible");
            })
            .args([](Arguments &a, const RouteState &s) {
                // The redirect above lets only known tours through.
                const std::optional<FeatureTour> tour = FeatureTours::byName(s.pathParameter(QStringLiteral("tour")));
                // resolve() does not run the redirect, so a direct call with an unknown tour still
                // reaches this point; the Bible tour stands in and the optional is never read
                // while empty.
                const FeatureTour shown = tour.value_or(FeatureTour::bible);
                a.value(QStringLiteral("tour"), QVariant::fromValue(shown), featureTourName(shown));
            }),
    };
}

Rows tabRoutes()
{
    // Shortens the rows that share one form: an instant page with a fixed tab. The names are read
    // as Latin-1, so they have to stay plain ASCII or Latin-1 literals.
    const auto tab = [](const char *path, const char *name, const char *screen, int index) {
        return RouteBuilder(QString::fromLatin1(path), QString::fromLatin1(name), QString::fromLatin1(screen)).instant(index);
    };
    // The tab comes from the index given to each row, so moving a row does not change which tab is
    // highlighted. The patterns here do not overlap: the pinned creed has three segments and the
    // others one.
    return {
        tab("/devotional", "devotional", "DevotionalScreen", TabIndex::Devotional),
        tab("/studies", "studies", "ReadScreen", TabIndex::Studies).args([](Arguments &a, const RouteState &) {
            // Set by the row itself, so it does not depend on the location.
            a.flag(QStringLiteral("isTab"), true);
        }),
        tab("/topics", "topics", "TopicsScreen", TabIndex::Topics),
        tab("/bible", "bible", "BibleScreen", TabIndex::Bible),
        tab("/hymns", "hymns", "HymnsScreen", TabIndex::Hymns),
        tab("/analyze", "analyze", "AnalyzeScreen", TabIndex::Analyze),
        tab("/letters", "letters", "DrawerLettersScreen", TabIndex::Letters),
        tab("/library", "library", "LibraryScreen", TabIndex::Library),
        tab("/confessions", "confessions", "ConfessionsScreen", TabIndex::Confessions),
        tab("/confessions/pinned/:documentId", "confession-pinned", "ConfessionReaderScreen", TabIndex::Confessions)
            .args([](Arguments &a, const RouteState &s) {
                // These readings match those of confessionReaderArgs(), except that q is not read
                // here and pinned is true.
                a.text(QStringLiteral("documentId"), s.pathParameter(QStringLiteral("documentId")));
                a.text(QStringLiteral("section"), s.query(QStringLiteral("section")));
                a.flag(QStringLiteral("fullView"), isLiteral(s.query(QStringLiteral("view")), "full"));
                a.flag(QStringLiteral("pinned"), true);
            })
            .key([](const RouteState &s) -> std::optional<QString> {
                // The key names the document and leaves out the query, so a change of section or
                // view alone keeps the key, while another pinned document gets a new one. The
                // ordinary reader's key is made from the location and its extra instead.
                return QStringLiteral("pinned-creed-") + s.pathParameter(QStringLiteral("documentId"));
            })
            .adjust([](RouteMatch &m) { m.tabIndex = pinnedCreedTabFor(m.state.path).value_or(TabIndex::Confessions); }),
        tab("/councils", "councils", "CouncilsScreen", TabIndex::Councils),
        tab("/paths", "paths", "PathsScreen", TabIndex::Paths),
        tab("/journal", "journal", "JournalScreen", TabIndex::Journal),
        tab("/lexicon", "lexicon", "LexiconScreen", TabIndex::Lexicon),
        RouteBuilder(QStringLiteral("/analytics"), QStringLiteral("analytics"), QStringLiteral("AnalyticsScreen")).instant(std::nullopt),
    };
}

// Order matters for the letters: /letters/catalog has two segments like /letters/:id and stands
// before it, since otherwise catalog would be opened as a letter's id. /letters/author/:authorSlug
// has three segments and cannot clash with either.
Rows drawerUtilityOwnRoutes()
{
    return {
        RouteBuilder(QStringLiteral("/about"), QStringLiteral("about"), QStringLiteral("DrawerAboutScreen")).shell(-1),
        RouteBuilder(QStringLiteral("/account"), QStringLiteral("account"), QStringLiteral("AccountScreen")).shell(-1),
        RouteBuilder(QStringLiteral("/devotional/session"), QStringLiteral("devotional-session"), QStringLiteral("DevotionalSessionScreen"))
            .shell(-1)
            .args([](Arguments &a, const RouteState &s) {
                // The step is passed on as text, unparsed, and is null when the location has none.
                a.text(QStringLiteral("step"), s.query(QStringLiteral("step")));
                // A missing or non-numeric level becomes 1, so the screen receives a number in
                // each case: level=3 gives 3, level=x gives 1.
                a.integer(QStringLiteral("level"), parseInt(s.query(QStringLiteral("level"))).value_or(1));
            }),
        RouteBuilder(
            QStringLiteral("/devotional/synthesis"), QStringLiteral("devotional-synthesis"), QStringLiteral("DevotionalSynthesisScreen"))
            .shell(-1)
            .args([](Arguments &a, const RouteState &s) {
                a.text(QStringLiteral("book"), s.query(QStringLiteral("book")));
                // Unlike the level below, the chapter has no fallback: a missing or malformed one
                // arrives as null, so the screen can tell that none was given.
                a.integer(QStringLiteral("chapter"), parseInt(s.query(QStringLiteral("chapter"))));
                // The verse goes through leadingVerseOf() instead of parseInt(), and the result
                // may be none like the chapter's.
                a.integer(QStringLiteral("verse"), leadingVerseOf(s.query(QStringLiteral("verse"))));
                a.integer(QStringLiteral("level"), parseInt(s.query(QStringLiteral("level"))).value_or(1));
                // Written as hard=1; the value true does not count here.
                a.flag(QStringLiteral("hard"), isLiteral(s.query(QStringLiteral("hard")), "1"));
            }),
        RouteBuilder(QStringLiteral("/history"), QStringLiteral("history"), QStringLiteral("DrawerHistoryScreen")).shell(-1),
        RouteBuilder(QStringLiteral("/notes"), QStringLiteral("notes-index"), QStringLiteral("DrawerNotesScreen")).shell(-1),
        RouteBuilder(QStringLiteral("/hymns/catalog"), QStringLiteral("hymnal-catalog"), QStringLiteral("HymnalCatalogScreen"))
            .shell(TabIndex::Hymns)
            .bar(),
        RouteBuilder(QStringLiteral("/hymns/read/:hymnId"), QStringLiteral("hymn-read"), QStringLiteral("HymnSheetReaderScreen"))
            .shell(TabIndex::Hymns)
            .args([](Arguments &a, const RouteState &s) {
                // The id is part of the path and present in any match, while the title is an
                // optional query value that may be null.
                a.text(QStringLiteral("hymnId"), s.pathParameter(QStringLiteral("hymnId")));
                a.text(QStringLiteral("title"), s.query(QStringLiteral("title")));
            }),
        RouteBuilder(QStringLiteral("/hymns/score-demo"), QStringLiteral("hymn-score-demo"), QStringLiteral("HymnScoreDemoScreen"))
            .shell(TabIndex::Hymns)
            .args([](Arguments &a, const RouteState &s) {
                // Written as autoplay=true, unlike the flags elsewhere in the table that are
                // written as 1.
                a.flag(QStringLiteral("autoplay"), isLiteral(s.query(QStringLiteral("autoplay")), "true"));
            }),
        RouteBuilder(QStringLiteral("/letters/catalog"), QStringLiteral("letter-collection-catalog"),
            QStringLiteral("LetterCollectionCatalogScreen"))
            .shell(TabIndex::Letters)
            .bar(),
        RouteBuilder(
            QStringLiteral("/letters/author/:authorSlug"), QStringLiteral("letters-by-author"), QStringLiteral("LettersByAuthorScreen"))
            .shell(TabIndex::Letters)
            .bar()
            .args(pathText(QStringLiteral("authorSlug"), QStringLiteral("authorSlug"))),
        RouteBuilder(QStringLiteral("/letters/:id"), QStringLiteral("letter-reader"), QStringLiteral("LetterReaderScreen"))
            .shell(TabIndex::Letters)
            .dock()
            .args([](Arguments &a, const RouteState &s) {
                // The pattern calls it id, the screen letterId.
                a.text(QStringLiteral("letterId"), s.pathParameter(QStringLiteral("id")));
                // The paragraph to open at: a section id and the paragraph's index in it.
                a.text(QStringLiteral("section"), s.query(QStringLiteral("section")));
                // An index that is missing or not a number is passed as null, whether or not a
                // section was given.
                a.integer(QStringLiteral("paragraph"), parseInt(s.query(QStringLiteral("paragraph"))));
            }),
        RouteBuilder(QStringLiteral("/highlights"), QStringLiteral("highlights"), QStringLiteral("DrawerHighlightsScreen")).shell(-1),
        RouteBuilder(QStringLiteral("/sync-backup"), QStringLiteral("sync-backup"), QStringLiteral("DrawerSyncBackupScreen")).shell(-1),
        RouteBuilder(QStringLiteral("/export"), QStringLiteral("export"), QStringLiteral("ExportScreen")).shell(-1),
    };
}

// All these pages pass -1 as their tab, so the scaffold around them highlights none.
Rows libraryRoutes()
{
    return {
        RouteBuilder(
            QStringLiteral("/bible-audio/catalog"), QStringLiteral("bible-audio-catalog"), QStringLiteral("BibleAudioCatalogScreen"))
            .shell(-1),
        RouteBuilder(QStringLiteral("/bible-translations/catalog"), QStringLiteral("bible-translation-catalog"),
            QStringLiteral("BibleTranslationCatalogScreen"))
            .shell(-1),
        RouteBuilder(QStringLiteral("/library/lexicon"), QStringLiteral("library-lexicon"), QStringLiteral("LexiconDataCatalogScreen"))
            .shell(-1),
        RouteBuilder(
            QStringLiteral("/library/illustrations"), QStringLiteral("library-illustrations"), QStringLiteral("IllustrationsCatalogScreen"))
            .shell(-1),
        RouteBuilder(QStringLiteral("/library/timeline"), QStringLiteral("library-timeline"), QStringLiteral("LibraryTimelineScreen"))
            .shell(-1)
            .args(queryText(QStringLiteral("era"))),
        RouteBuilder(
            QStringLiteral("/library/history/:kind/:id"), QStringLiteral("library-history"), QStringLiteral("LibraryHistoryScreen"))
            .shell(-1)
            .anim()
            .args([](Arguments &a, const RouteState &s) {
                // The kind is turned from its path segment into an enum value here, so the screen
                // does not handle the raw text; the printed form uses the enum's name.
                const HistoryKind kind = historyKindFromSegment(s.pathParameter(QStringLiteral("kind")));
                a.value(QStringLiteral("kind"), QVariant::fromValue(kind), historyKindName(kind));
                // The second parameter stays text. In /library/history/x/y, x is read as the kind
                // and y as the id.
                a.text(QStringLiteral("id"), s.pathParameter(QStringLiteral("id")));
            }),
        RouteBuilder(QStringLiteral("/admin/billing"), QStringLiteral("admin-billing"), QStringLiteral("AdminBillingScreen")).shell(-1),
    };
}

// Each row here highlights no tab. The bottom links page alone expands, from a rectangle if the
// navigation passes one as its extra.
Rows settingsRoutes()
{
    return {
        RouteBuilder(QStringLiteral("/settings"), QStringLiteral("settings"), QStringLiteral("SettingsScreen")).shell(-1),
        RouteBuilder(QStringLiteral("/settings/reading"), QStringLiteral("settings-reading"), QStringLiteral("SettingsReadingScreen"))
            .shell(-1),
        RouteBuilder(QStringLiteral("/settings/notifications"), QStringLiteral("settings-notifications"),
            QStringLiteral("SettingsNotificationsScreen"))
            .shell(-1),
        RouteBuilder(QStringLiteral("/settings/legal"), QStringLiteral("settings-legal"), QStringLiteral("LegalNoticesScreen")).shell(-1),
        RouteBuilder(
            QStringLiteral("/settings/bottom-links"), QStringLiteral("settings-bottom-links"), QStringLiteral("SettingsBottomLinksScreen"))
            .shell(-1)
            .expand(),
    };
}

// Fixed rows stand before the parameter rows of the same length: /lexicon/quiz before
// /lexicon/:strong, /topics/quiz before /topics/:id, /paths/trivia/play before
// /paths/:setId/:index, and the fixed confession pages before /confessions/:documentId. Moved
// below, they would never be reached: /topics/quiz would open a topic with the id quiz. A new
// fixed row needs the same care.
Rows desktopDetailRoutes()
{
    const auto repository = [](Arguments &a, const RouteState &) {
        // Kept as a reference because its address is what the argument carries; a local copy would
        // leave the screen with a dangling pointer.
        const MockAnalyzeRepository &repo = MockAnalyzeRepository::builtIn();
        // The variant holds a pointer to the built-in repository, not a copy, and the printed form
        // names its translation.
        a.value(QStringLiteral("repository"), QVariant::fromValue(&repo),
            QStringLiteral("MockAnalyzeRepository(") + repo.translationId() + QLatin1Char(')'));
    };
    return {
        RouteBuilder(QStringLiteral("/analyze/stub"), QStringLiteral("analyze-stub"), QStringLiteral("AnalyzeStubScreen"))
            .shell()
            .args([](Arguments &a, const RouteState &s) {
                // Here the fallback is a visible title, so the argument is never null.
                a.text(QStringLiteral("title"), s.query(QStringLiteral("title")).value_or(QStringLiteral("Coming soon")));
            }),
        RouteBuilder(
            QStringLiteral("/analyze/browse-topics"), QStringLiteral("analyze-browse-topics"), QStringLiteral("AnalyzeBrowseTopicsScreen"))
            .shell(),
        RouteBuilder(QStringLiteral("/analyze/see-all/:kind"), QStringLiteral("analyze-see-all"), QStringLiteral("AnalyzeSeeAllScreen"))
            .shell()
            .args([](Arguments &a, const RouteState &s) {
                // Converted to the enum before the screen sees it, in the same way as the history
                // kind.
                const AnalyzeSeeAllKind kind = analyzeSeeAllKindFromSegment(s.pathParameter(QStringLiteral("kind")));
                a.value(QStringLiteral("kind"), QVariant::fromValue(kind), analyzeSeeAllKindName(kind));
            }),
        RouteBuilder(
            QStringLiteral("/analyze/my-analyses"), QStringLiteral("analyze-my-analyses"), QStringLiteral("AnalyzeMyAnalysesScreen"))
            .shell()
            .args(repository),
        RouteBuilder(QStringLiteral("/analyze/themes"), QStringLiteral("analyze-all-themes"), QStringLiteral("AnalyzeAllThemesScreen"))
            .shell()
            .args(repository),
        RouteBuilder(QStringLiteral("/chronology/era/:eraId"), QStringLiteral("chronology-era"), QStringLiteral("EraScreen"))
            .shell(TabIndex::Bible)
            .bar()
            .args([](Arguments &a, const RouteState &s) {
                // The path holds text but the screen takes a number. /chronology/era/4 gives 4,
                // and a segment that is not a number gives era 1, not an error page.
                a.integer(QStringLiteral("eraId"), parseInt(s.pathParameter(QStringLiteral("eraId"))).value_or(1));
            }),
        RouteBuilder(
            QStringLiteral("/commentaries/catalog"), QStringLiteral("commentary-catalog"), QStringLiteral("CommentaryCatalogScreen"))
            .shell(TabIndex::Library)
            .bar(),
        RouteBuilder(QStringLiteral("/analytics/:view"), QStringLiteral("analytics-focus"), QStringLiteral("AnalyticsFocusScreen"))
            .shell(TabIndex::Letters)
            .args([](Arguments &a, const RouteState &s) {
                // The fallback covers an empty value only; any other text is passed on unchanged.
                // /analytics/ does not come here, because its trailing slash is dropped and the
                // one-segment row takes it.
                const QString view = s.pathParameter(QStringLiteral("view"));
                a.text(QStringLiteral("view"), view.isEmpty() ? QStringLiteral("references") : view);
            }),
        RouteBuilder(QStringLiteral("/insights/:bookId"), QStringLiteral("insights"), QStringLiteral("InsightsScreen"))
            .shell(-1)
            .expand()
            // A book the canon does not know opens the page's own not-found state (its bare id
            // and no chapters); an id longer than any book's is no book at all.
            .accepts([](const QHash<QString, QString> &p) { return p.value(QStringLiteral("bookId")).size() <= kLongestUnknownBookId; })
            .args([](Arguments &a, const RouteState &s) {
                // A value that is present but unknown passes through as it is; just an empty one
                // is replaced by genesis.
                const QString book = s.pathParameter(QStringLiteral("bookId"));
                a.text(QStringLiteral("bookId"), book.isEmpty() ? QStringLiteral("genesis") : book);
                // The chapter, like the three values after it, may be null. A malformed chapter
                // counts as not given.
                a.integer(QStringLiteral("chapter"), parseInt(s.query(QStringLiteral("chapter"))));
                a.text(QStringLiteral("strong"), s.query(QStringLiteral("strong")));
                a.text(QStringLiteral("topic"), s.query(QStringLiteral("topic")));
                a.text(QStringLiteral("focus"), s.query(QStringLiteral("focus")));
                // Fixed to false, as the screen is a page of its own when it is opened by this
                // route.
                a.flag(QStringLiteral("embedded"), false);
            }),
        RouteBuilder(QStringLiteral("/commentary/summary/:authorId/:bookId/:chapter"), QStringLiteral("chapter-summary"),
            QStringLiteral("ChapterSummaryScreen"))
            .shell(-1)
            .anim()
            .args([](Arguments &a, const RouteState &s) {
                // The three path parameters are present in any match. For
                // /commentary/summary/x/genesis/3 the arguments are x, genesis and the number 3.
                a.text(QStringLiteral("authorId"), s.pathParameter(QStringLiteral("authorId")));
                a.text(QStringLiteral("bookId"), s.pathParameter(QStringLiteral("bookId")));
                // A chapter that is not a number becomes 1 instead of null, since the path
                // promises one.
                a.integer(QStringLiteral("chapter"), parseInt(s.pathParameter(QStringLiteral("chapter"))).value_or(1));
                // run=1 sets the flag; a location without it only opens the page with run false.
                a.flag(QStringLiteral("run"), isLiteral(s.query(QStringLiteral("run")), "1"));
            }),
        RouteBuilder(QStringLiteral("/commentary/compare/:bookId/:chapter"), QStringLiteral("chapter-compare"),
            QStringLiteral("ChapterCompareScreen"))
            .shell(-1)
            .anim()
            .args([](Arguments &a, const RouteState &s) {
                a.text(QStringLiteral("bookId"), s.pathParameter(QStringLiteral("bookId")));
                a.integer(QStringLiteral("chapter"), parseInt(s.pathParameter(QStringLiteral("chapter"))).value_or(1));
                // A missing lead becomes an empty text, so the argument prints as empty quotes and
                // not as null.
                a.text(QStringLiteral("lead"), s.query(QStringLiteral("lead")).value_or(QString()));
            }),
        RouteBuilder(QStringLiteral("/theologian/:authorId"), QStringLiteral("theologian"), QStringLiteral("TheologianScreen"))
            .shell(-1)
            .anim()
            .args([](Arguments &a, const RouteState &s) {
                a.text(QStringLiteral("authorId"), s.pathParameter(QStringLiteral("authorId")));
                // An optional query value beside the author from the path; null when the location
                // names no book.
                a.text(QStringLiteral("book"), s.query(QStringLiteral("book")));
            }),
        RouteBuilder(QStringLiteral("/edition/:editionId"), QStringLiteral("edition"), QStringLiteral("EditionScreen"))
            .shell(-1)
            .anim()
            .args(pathText(QStringLiteral("editionId"), QStringLiteral("editionId"))),
        RouteBuilder(QStringLiteral("/lexicon/quiz"), QStringLiteral("lexicon-quiz"), QStringLiteral("LexiconQuizScreen"))
            .shell(TabIndex::Lexicon)
            .args(queryText(QStringLiteral("set"))),
        RouteBuilder(QStringLiteral("/lexicon/:strong"), QStringLiteral("lexeme"), QStringLiteral("LexemeScreen"))
            .shell(TabIndex::Lexicon)
            .expand()
            .args(pathText(QStringLiteral("strong"), QStringLiteral("strongId"))),
        RouteBuilder(
            QStringLiteral("/confessions/catalog"), QStringLiteral("confession-catalog"), QStringLiteral("ConfessionCatalogScreen"))
            .shell(TabIndex::Confessions)
            .bar(),
        RouteBuilder(QStringLiteral("/confessions/saved"), QStringLiteral("confession-saved"), QStringLiteral("ConfessionSavedScreen"))
            .shell(TabIndex::Confessions)
            .bar(),
        RouteBuilder(
            QStringLiteral("/confessions/compare"), QStringLiteral("confession-compare"), QStringLiteral("ConfessionCompareScreen"))
            .shell(TabIndex::Confessions)
            .bar()
            .args([](Arguments &a, const RouteState &s) {
                // Either side may be missing on its own, and is then null.
                a.text(QStringLiteral("a"), s.query(QStringLiteral("a")));
                a.text(QStringLiteral("b"), s.query(QStringLiteral("b")));
            }),
        RouteBuilder(
            QStringLiteral("/paths/trivia/book/:bookId"), QStringLiteral("paths-trivia-book"), QStringLiteral("TriviaBookJourneyScreen"))
            .shell(TabIndex::Paths)
            .expand()
            .args(pathText(QStringLiteral("bookId"), QStringLiteral("bookId"))),
        RouteBuilder(QStringLiteral("/paths/trivia/play"), QStringLiteral("paths-trivia"), QStringLiteral("TriviaSessionScreen"))
            .shell(TabIndex::Paths)
            .expand()
            .args([](Arguments &a, const RouteState &s) {
                // The request is built from the whole query map at once, so single query names do
                // not appear in this row. The key that follows is the full location, so a change
                // in the query gives the session a new key.
                const TriviaPlayRequest request = TriviaPlayRequest::fromQuery(s.queryParameters);
                a.value(QStringLiteral("request"), QVariant::fromValue(request), inQuotes(request.describe()));
            })
            .key([](const RouteState &s) -> std::optional<QString> { return s.uri; }),
        RouteBuilder(QStringLiteral("/paths/:setId/:index"), QStringLiteral("path-session"), QStringLiteral("PathSessionScreen"))
            .shell(TabIndex::Paths)
            .args([](Arguments &a, const RouteState &s) {
                // Takes any two segments after /paths, so /paths/gospel/3 gives the set gospel and
                // the index 3. It therefore stands after /paths/trivia/play; the trivia book route
                // has four segments and does not compete.
                a.text(QStringLiteral("setId"), s.pathParameter(QStringLiteral("setId")));
                // An index that is not a number falls back to 1.
                a.integer(QStringLiteral("index"), parseInt(s.pathParameter(QStringLiteral("index"))).value_or(1));
            }),
        RouteBuilder(QStringLiteral("/confessions/quiz"), QStringLiteral("confession-quiz"), QStringLiteral("ConfessionQuizScreen"))
            .shell(TabIndex::Confessions)
            .args(queryText(QStringLiteral("doc"))),
        RouteBuilder(QStringLiteral("/confessions/westminster"), QStringLiteral("westminster-confession-legacy"),
            QStringLiteral("ConfessionReaderScreen"))
            .shell(TabIndex::Confessions)
            .dock()
            .args([](Arguments &a, const RouteState &s) { confessionReaderArgs(a, s, QStringLiteral("westminster-confession")); })
            .key(confessionReaderKey),
        RouteBuilder(
            QStringLiteral("/confessions/:documentId"), QStringLiteral("confession-reader"), QStringLiteral("ConfessionReaderScreen"))
            .shell(TabIndex::Confessions)
            .dock()
            .args([](Arguments &a, const RouteState &s) { confessionReaderArgs(a, s, s.pathParameter(QStringLiteral("documentId"))); })
            .key(confessionReaderKey),
        RouteBuilder(QStringLiteral("/councils/:councilId"), QStringLiteral("council"), QStringLiteral("CouncilScreen"))
            .shell(TabIndex::Councils)
            .bar()
            .anim()
            .args(pathText(QStringLiteral("councilId"), QStringLiteral("councilId"))),
        RouteBuilder(QStringLiteral("/diagram/:id"), QStringLiteral("diagram"), QStringLiteral("DiagramScreen"))
            .shell(TabIndex::Studies)
            .args([](Arguments &a, const RouteState &s) {
                // The pattern's id is the screen's passageId.
                a.text(QStringLiteral("passageId"), s.pathParameter(QStringLiteral("id")));
                // The optional goes to the conversion as it is, so a missing mode is settled there
                // and the argument always holds a mode.
                const DiagramMode mode = diagramModeFromQuery(s.query(QStringLiteral("mode")));
                a.value(QStringLiteral("mode"), QVariant::fromValue(mode), diagramModeName(mode));
            })
            .adjust([](RouteMatch &m) { m.options.forceAnimate = isLiteral(m.state.query(QStringLiteral("animate")), "1"); }),
        RouteBuilder(QStringLiteral("/journal/:id"), QStringLiteral("journal-detail"), QStringLiteral("JournalEntryDetailScreen"))
            .shell(TabIndex::Journal)
            .args(pathText(QStringLiteral("id"), QStringLiteral("entryId"))),
        RouteBuilder(QStringLiteral("/add-topic"), QStringLiteral("add-topic"), QStringLiteral("AddTopicScreen")).shell(TabIndex::Topics),
        RouteBuilder(QStringLiteral("/topics/quiz"), QStringLiteral("topic-quiz"), QStringLiteral("TopicQuizScreen"))
            .shell(TabIndex::Topics)
            .args(queryText(QStringLiteral("topic"))),
        RouteBuilder(QStringLiteral("/topics/:id"), QStringLiteral("topic-detail"), QStringLiteral("TopicDetailScreen"))
            .shell(TabIndex::Topics)
            .args(pathText(QStringLiteral("id"), QStringLiteral("topicId"))),
        RouteBuilder(QStringLiteral("/add-note"), QStringLiteral("add-note"), QStringLiteral("AddNoteScreen"))
            .shell(TabIndex::Studies)
            .args(queryText(QStringLiteral("passageId"))),
        RouteBuilder(QStringLiteral("/sign-in"), QStringLiteral("sign-in"), QStringLiteral("SignInScreen"))
            .shell(-1)
            .args(queryText(QStringLiteral("notice"))),
        RouteBuilder(QStringLiteral("/forgot-password"), QStringLiteral("forgot-password"), QStringLiteral("ForgotPasswordScreen"))
            .shell(-1),
        RouteBuilder(QStringLiteral("/sign-up"), QStringLiteral("sign-up"), QStringLiteral("SignUpScreen")).nested(),
        RouteBuilder(QStringLiteral("/verify-email"), QStringLiteral("verify-email"), QStringLiteral("VerifyEmailScreen"))
            .shell(-1)
            .args([](Arguments &a, const RouteState &s) {
                // A missing address becomes an empty text, not null.
                a.text(QStringLiteral("email"), s.query(QStringLiteral("email")).value_or(QString()));
                // Without a flow in the location, the page is opened for the sign-up flow.
                a.text(QStringLiteral("flow"), s.query(QStringLiteral("flow")).value_or(QStringLiteral("signup")));
            }),
        RouteBuilder(QStringLiteral("/add-reference"), QStringLiteral("add-reference"), QStringLiteral("AddReferenceScreen"))
            .shell(TabIndex::Studies)
            .args([](Arguments &a, const RouteState &s) {
                // The nine values are read one by one, so a missing or malformed one is null
                // without affecting the rest. With fromChapter=3&fromVerse=x the chapter is 3 and
                // the verse null.
                a.text(QStringLiteral("passageId"), s.query(QStringLiteral("passageId")));
                a.text(QStringLiteral("fromBook"), s.query(QStringLiteral("fromBook")));
                a.integer(QStringLiteral("fromChapter"), parseInt(s.query(QStringLiteral("fromChapter"))));
                a.integer(QStringLiteral("fromVerse"), parseInt(s.query(QStringLiteral("fromVerse"))));
                a.integer(QStringLiteral("fromVerseEnd"), parseInt(s.query(QStringLiteral("fromVerseEnd"))));
                a.text(QStringLiteral("toBook"), s.query(QStringLiteral("toBook")));
                a.integer(QStringLiteral("toChapter"), parseInt(s.query(QStringLiteral("toChapter"))));
                a.integer(QStringLiteral("toVerseStart"), parseInt(s.query(QStringLiteral("toVerseStart"))));
                a.integer(QStringLiteral("toVerseEnd"), parseInt(s.query(QStringLiteral("toVerseEnd"))));
            }),
    };
}

// Takes the function, not a translation id, since the rows are built once at construction while
// the reader's choice can change later. The lambdas hold their own copy of it, and it must not be
// empty when it is called.
Rows grammarRoutes(const std::function<QString()> &currentTranslation)
{
    // The location's translation, else the reader's, read once: a later switch of the
    // reader's translation leaves an open grammar page as it is.
    const auto translation = [currentTranslation](Arguments &a, const RouteState &s) {
        // An empty value counts as missing: ?translation= uses the reader's current translation,
        // just as a location without the parameter does.
        const std::optional<QString> given = s.query(QStringLiteral("translation"));
        // currentTranslation() is called only when the location names no translation, and its
        // result is stored in the match's arguments.
        a.text(QStringLiteral("translationId"), given && !given->isEmpty() ? *given : currentTranslation());
    };
    return {
        RouteBuilder(QStringLiteral("/grammar"), QStringLiteral("grammar"), QStringLiteral("GrammarLibraryScreen"))
            .shell(-1)
            .args([translation](Arguments &a, const RouteState &s) {
                // Just lang=hebrew sets the flag; another language or none leaves it false.
                a.flag(QStringLiteral("hebrew"), isLiteral(s.query(QStringLiteral("lang")), "hebrew"));
                translation(a, s);
            }),
        RouteBuilder(QStringLiteral("/grammar/rule/:rule"), QStringLiteral("grammar-rule"), QStringLiteral("GrammarRuleScreen"))
            .shell(-1)
            .args([translation](Arguments &a, const RouteState &s) {
                // Both rule pages read the same parameter under the same name, and differ in their
                // pattern and screen.
                a.text(QStringLiteral("ruleId"), s.pathParameter(QStringLiteral("rule")));
                translation(a, s);
            }),
        RouteBuilder(QStringLiteral("/grammar/places/:rule"), QStringLiteral("grammar-places"), QStringLiteral("GrammarPlacesScreen"))
            .shell(-1)
            .args([translation](Arguments &a, const RouteState &s) {
                a.text(QStringLiteral("ruleId"), s.pathParameter(QStringLiteral("rule")));
                translation(a, s);
            }),
    };
}

// Adds the rows at the end in the order written, which is the order in which resolve() tries them.
void append(std::vector<TableRoute> &routes, const Rows &rows, RouteLayer layer)
{
    for (const RouteBuilder &row : rows) {
        routes.push_back(row.build(layer));
    }
}

} // namespace

// Gives a table with the default translation, for callers that have none to offer.
RouteTable::RouteTable()
    : RouteTable(RouteTableDeps{})
{ }

RouteTable::RouteTable(RouteTableDeps deps)
    : m_deps(std::move(deps))
{
    // Has to happen before grammarRoutes() is called below, because its rows copy the function and
    // call it without a test.
    if (!m_deps.currentTranslationId) {
        m_deps.currentTranslationId = [] { return QStringLiteral("kjv"); };
    }
    // The calls fix both the layer of each group and the order of the whole list, which
    // routeNames() returns as it stands. A group moved to another layer is shown in another shell,
    // even though its rows do not change.
    append(m_routes, fullWindowRoutes(), RouteLayer::Root);
    append(m_routes, legalRoutes(), RouteLayer::Root);
    append(m_routes, featureTourRoutes(), RouteLayer::Root);
    append(m_routes, tabRoutes(), RouteLayer::InnerShell);
    append(m_routes, drawerUtilityOwnRoutes(), RouteLayer::OuterShell);
    append(m_routes, libraryRoutes(), RouteLayer::OuterShell);
    append(m_routes, settingsRoutes(), RouteLayer::OuterShell);
    append(m_routes, desktopDetailRoutes(), RouteLayer::OuterShell);
    append(m_routes, grammarRoutes(m_deps.currentTranslationId), RouteLayer::OuterShell);
}

// Defaulted here, where Route is a complete type, because destroying the rows needs its
// definition.
RouteTable::~RouteTable() = default;

// Finds the first row that fits and fills a match from it, in an order that matters: the state
// first, then the options, arguments and key that read it, and the adjust function last. Returns
// none when no row fits, which leaves the error to the caller.
std::optional<RouteMatch> RouteTable::resolve(const QString &location, const QVariant &extra) const
{
    const QString path = routePathOf(location);
    // Without this test a path lacking the leading slash would match as well, since the split
    // drops empty parts and letters/12 would give the same segments as /letters/12.
    if (!path.startsWith(QLatin1Char('/'))) {
        return std::nullopt;
    }
    const QStringList segments = segmentsOf(path);
    for (const Route &route : m_routes) {
        // Holds a value for a match even when the pattern has no parameters: the map is then
        // empty, which is different from none.
        std::optional<QHash<QString, QString>> parameters = route.match(segments);
        if (!parameters) {
            continue;
        }
        RouteMatch match;
        match.name = route.name;
        match.pattern = route.pattern;
        match.screen = route.screen;
        match.layer = route.layer;
        match.pageKind = route.kind;
        match.tabIndex = route.tab;
        // The parameters are moved into the state, so everything after this line reads them
        // through match.state. The state keeps the full location beside the bare path, together
        // with the parsed query and the extra.
        match.state = RouteState{location, path, std::move(*parameters), routeQueryOf(location), extra};
        match.options = route.optionsFor(match.state);
        // Rows without a reader, such as /notes, leave the argument list empty.
        if (route.arguments) {
            Arguments arguments;
            route.arguments(arguments, match.state);
            match.arguments = arguments.take();
        }
        // The path without its query: /letters/12?section=a and /letters/12?section=b share one
        // page key. Rows that have to tell such locations apart use screenKey.
        match.pageKey = path;
        if (route.screenKey) {
            match.screenKey = route.screenKey(match.state);
        }
        if (route.adjust) {
            // Runs after everything else is set, so it can overrule the row. The diagram row sets
            // forceAnimate from the query here, and the pinned creed picks its tab from the path.
            route.adjust(match);
        }
        return match;
    }
    return std::nullopt;
}

// Gives the redirect of the row that resolve() would pick for the same path, using the same walk.
// None means either that no row fits or that the row lets the location stand.
std::optional<QString> RouteTable::routeRedirect(const QString &location) const
{
    const QString path = routePathOf(location);
    const QStringList segments = segmentsOf(path);
    for (const Route &route : m_routes) {
        std::optional<QHash<QString, QString>> parameters = route.match(segments);
        if (!parameters) {
            continue;
        }
        // The first fitting row settles the matter: a later row that also fits is not asked for
        // its redirect.
        if (!route.redirect) {
            return std::nullopt;
        }
        // A redirect is given no extra, just an invalid variant, so it can decide by the location
        // alone.
        return route.redirect(RouteState{location, path, std::move(*parameters), routeQueryOf(location), QVariant()});
    }
    return std::nullopt;
}

// Follows redirects one at a time until a location stays put. A failure is not thrown but noted in
// the outcome's error, next to the last location reached and the number of redirects followed, so
// callers have to test the error before they use the location.
RedirectOutcome RouteTable::redirect(const QString &location, bool introCompleted) const
{
    RedirectOutcome outcome{location, 0, std::nullopt};
    // The starting location counts as visited, so a chain that returns to it is caught as well.
    QSet<QString> visited{location};
    while (true) {
        // The application's own redirect goes first and a row's redirect is asked only when that
        // one has no answer. It receives just the path, without the query. For /tour/nope with no
        // application redirect, the row answers /bible and the loop asks again about /bible.
        std::optional<QString> next = resolveAppRedirect(routePathOf(outcome.location), introCompleted);
        if (!next) {
            next = routeRedirect(outcome.location);
        }
        // A redirect to the location already reached counts as settled. It has to be tested before
        // the visited set, which contains that location and would report a loop.
        if (!next || *next == outcome.location) {
            return outcome;
        }
        // If /a leads to /b and /b back to /a, the second step finds /a in the set: the outcome
        // keeps /b, one redirect, and the error names /a.
        if (visited.contains(*next)) {
            outcome.error = QStringLiteral("redirect loop detected: ") + *next;
            return outcome;
        }
        // Stops chains that keep producing new locations, which the visited set cannot catch.
        // Exactly kRedirectLimit redirects are followed; the next one is refused and named in the
        // error, and the outcome stays at the last location followed.
        if (outcome.redirects == kRedirectLimit) {
            outcome.error = QStringLiteral("too many redirects: ") + *next;
            return outcome;
        }
        visited.insert(*next);
        outcome.location = *next;
        ++outcome.redirects;
    }
}

// Lists the names in table order, with nothing sorted or merged.
QStringList RouteTable::routeNames() const
{
    QStringList names;
    for (const Route &route : m_routes) {
        names << route.name;
    }
    return names;
}

// Compares names exactly and returns the pattern as it was written, with its colons, so the caller
// has to put values in place of the parameters. An unknown name gives none.
std::optional<QString> RouteTable::patternOf(const QString &name) const
{
    for (const Route &route : m_routes) {
        if (route.name == name) {
            return route.pattern;
        }
    }
    return std::nullopt;
}
