// How the letter reader stands in the window: the drawer page "Letter" with the index
// rail on the desktop shell, the narrow frame with its floating aids elsewhere, and the
// page's rows in either.

#include "features/letters/presentation/screens/reader/letter_reader_screen.h"

#include "features/letters/domain/letter_annotations_plan.h"
#include "features/letters/presentation/screens/reader/letter_anchor_links.h"
#include "features/letters/presentation/screens/reader/letter_reader_masthead.h"
#include "features/letters/presentation/screens/reader/letter_reader_mobile_scaffold.h"
#include "features/letters/presentation/screens/reader/letter_reader_references.h"
#include "features/letters/presentation/widgets/letter_index_aids.h"
#include "shared/navigation/app_router.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/state/shell_layout.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/feature_views/council_views.h"
#include "shared/widgets/pinch_font_size_gesture.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/view_factory.h"
#include "shared/widgets/widget_row.h"

#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// A view of the page's column in a frame of the column's side padding, `top` above it.
QWidget *letterReaderFramed(QWidget *view, int top, double padLeft, double padRight)
{
    // The frame has no parent yet, so the caller must hand it to an owner. Adding the view to its
    // layout makes the frame the view's parent.
    auto *frame = new QWidget;
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(int(padLeft), top, int(padRight), 0);
    column->addWidget(view);
    return frame;
}

} // namespace

// Puts the page into the frame that suits the window's width and what the letter has at this
// moment. It also sets m_desktop, which rebuildRows reads for its padding and gaps, so rows built
// for the other frame don't fit this one.
void LetterReaderScreen::buildFrame()
{
    // The shell's rule reads the window's width, not the page's.
    m_desktop = useDesktopShell(window()->width());
    m_framed = true;
    // Take the page back from the frame it was in.
    m_page->setParent(this);
    // Safe only after the page was taken back: a widget deletes its children, so the old scaffold
    // would take m_page along. The pointers are cleared because listenButton and railPlayer test
    // them before use.
    delete m_desktopScaffold;
    m_desktopScaffold = nullptr;
    m_rail = nullptr;
    delete m_mobileScaffold;
    m_mobileScaffold = nullptr;

    const bool withBody = m_data && m_data->body;
    std::function<void()> back;
    if (m_deps.navigation) {
        // The callback may outlive the router, so it holds a guarded pointer and then does
        // nothing. It also does nothing when there is no page to go back to.
        QPointer<AppRouter> router = m_deps.navigation;
        back = [router] {
            if (router && router->canPop()) {
                router->pop();
            }
        };
    }
    if (m_desktop) {
        DrawerUtilityScaffoldOptions options;
        options.rowView = m_page;
        options.forceMenuDestination = false;
        options.showBackButton = true;
        // With a body the rail always stands, carrying the rail player under the anchors
        // (none when the letter has none).
        LetterPageAidsLayer *aids = nullptr;
        QWidget *player = withBody ? makeRailPlayer() : nullptr;
        const bool withAnchors = withBody && m_anchors && !m_anchors->anchors.empty();
        if (withAnchors || player) {
            // The layer must be in the options before the scaffold is made from them; the rail is
            // put on it afterwards. Either anchors or a player is reason enough for it, so a
            // letter without anchors can still have a rail with the player alone.
            aids = new LetterPageAidsLayer;
            options.overlay = aids;
        }
        m_desktopScaffold = new DrawerUtilityScaffold(QStringLiteral("Letter"), nullptr, options, this);
        if (aids) {
            m_rail = new LetterIndexRail(
                m_page, withAnchors ? m_anchors->anchors : std::vector<LetterAnchorRef>(), player, aids, m_deps.ticker);
        }
        layout()->addWidget(m_desktopScaffold);
    } else {
        // Left unset, rather than an empty list, when there is nothing to jump to.
        std::optional<std::vector<LetterAnchorRef>> anchors;
        if (withBody && m_anchors && !m_anchors->anchors.empty()) {
            anchors = m_anchors->anchors;
        }
        m_mobileScaffold = new LetterReaderMobileScaffold(
            m_page, anchors, [this] { noteUserParagraphScroll(); }, back, m_deps.navStore, this, m_deps.ticker,
            withBody ? makeListenButton() : nullptr);
        layout()->addWidget(m_mobileScaffold);
    }
    // Changing a widget's parent hides it, so the page has to be shown again. The scaffold just
    // made stands above its older siblings, hence the raise that follows.
    m_page->show();
    m_pinch->raise();
}

// Fills the source with makers of rows, not with rows. The page can call them after this method
// has returned, so they capture by value; a reference to a local here would dangle. Only the
// helpers gap and linkRowsBefore capture by reference, as they run within this call.
void LetterReaderScreen::rebuildRows()
{
    ++m_rowBuilds;
    auto &rows = m_source->rows;
    rows.clear();
    const double padLeft = 20.0;
    const double padRight = m_desktop ? kDesktopRightPad : 20.0;
    const auto gap = [&rows](double height) { rows.push_back([height] { return std::make_unique<LetterReaderSpacer>(height); }); };
    if (!m_desktop) {
        // Room for the app bar floating over the top.
        gap(LetterReaderMobileScaffold::kAppBarHeight);
    }
    gap(12.0);
    // Loading is tested before missing data, so a letter that hasn't arrived yet isn't reported as
    // not found.
    if (!m_loaded) {
        rows.push_back([] { return std::make_unique<LetterReaderSpacer>(24.0, QStringLiteral("Loading…")); });
    } else if (!m_data) {
        rows.push_back([] { return std::make_unique<LetterReaderSpacer>(24.0, kNotFoundMessage); });
    } else {
        const Letter letter = *m_data->letter;
        const auto portrait = m_data->portraitPath;
        // The column's side padding is the rows' own.
        const auto padded = [padLeft, padRight](std::unique_ptr<ReaderRow> row) -> std::unique_ptr<ReaderRow> {
            return std::make_unique<LetterInsetRow>(std::move(row), padLeft, padRight);
        };
        rows.push_back(
            [letter, portrait, padLeft, padRight] { return std::make_unique<LetterReaderMasthead>(letter, portrait, padLeft, padRight); });
        rows.push_back([letterId = letter.id]() -> std::unique_ptr<ReaderRow> {
            // The councils' link, as start-up installs it; none in a bare test harness.
            if (QWidget *backlink = ViewFactory<CouncilBacklinkView>::make(QString(), letterId, nullptr)) {
                return std::make_unique<WidgetRow>(backlink);
            }
            // A maker has to return a row, so one without height stands for no link.
            return std::make_unique<LetterReaderSpacer>(0.0);
        });
        const LetterAnnotationStores stores = m_deps.annotations;
        TickerProvider *ticker = m_deps.ticker;
        if (!m_data->refs.isEmpty() || !m_data->topicIds.isEmpty()) {
            const QList<LetterScriptureRef> refs = m_data->refs;
            const QStringList topicIds = m_data->topicIds;
            rows.push_back([refs, topicIds, stores, ticker, padLeft, padRight]() -> std::unique_ptr<ReaderRow> {
                // Whether the card is empty is known only once it is made, so the test sits inside
                // the maker. The card has no parent until it is framed, which is why the empty one
                // is deleted by hand.
                auto *card = new LetterReaderReferences(refs, topicIds, stores, nullptr, ticker);
                if (card->isEmptyCard()) {
                    // No passage and no known topic: the card takes no space, nor its gap.
                    delete card;
                    return std::make_unique<LetterReaderSpacer>(0.0);
                }
                // The card grows and shrinks as a group unfolds and folds again.
                auto row = std::make_unique<WidgetRow>(letterReaderFramed(card, 12, padLeft, padRight));
                row->followViewHeight();
                return row;
            });
        }
        gap(16.0);
        if (!m_data->body) {
            rows.push_back([padded] { return padded(std::make_unique<LetterReaderSpacer>(0.0, kBodyMissingMessage)); });
        } else {
            rows.push_back([stores, padLeft, padRight] {
                return std::make_unique<WidgetRow>(letterReaderFramed(new LetterAnnotationsToggle(stores), 0, padLeft, padRight));
            });
            gap(12.0);
            const LetterReadingStyle style = readingStyle();
            const bool linksShown = m_deps.reading->showLetterLinks();
            m_linksShown = linksShown;
            // With the switch off there are no slots, so the text rows follow one another
            // directly.
            const QList<LetterLinkRowSlot> rowSlots
                = linksShown ? letterLinkRowSlots(*m_data->body, m_data->refs) : QList<LetterLinkRowSlot>();
            const QString letterId = letter.id;
            int nextSlot = 0;
            // Adds the link rows that belong before the given text row. nextSlot lives on between
            // calls, so the slots must come in rising order of beforeTextRow: one out of order
            // would hold back all those after it. With slots before rows 1, 1 and 4, the call for
            // 0 adds none, the call for 1 adds two, those for 2 and 3 none, and the call for 4 the
            // last.
            const auto linkRowsBefore = [&](int textRow) {
                for (; nextSlot < rowSlots.size() && rowSlots[nextSlot].beforeTextRow == textRow; ++nextSlot) {
                    const LetterLinkRowSlot place = rowSlots[nextSlot];
                    rows.push_back([place, letterId, stores, padLeft, padRight] {
                        auto *links = new LetterAnchorLinks(letterId, place.anchorId, place.anchorLabel, place.editorialRefs, stores);
                        return std::make_unique<LetterAnchorLinksRow>(links, padLeft, padRight);
                    });
                }
            };
            int textRow = 0;
            for (auto &spec : letterReaderBodySpecs(*m_data->body, *m_anchors, style, padLeft, padRight)) {
                linkRowsBefore(textRow++);
                // The maker keeps the spec and gives each row a copy, so it can be called again
                // for the same row.
                rows.push_back([spec = std::move(spec)] { return std::make_unique<LetterTextRow>(spec); });
            }
            // textRow now equals the number of text rows, so this adds the links that stand after
            // the last paragraph: with five rows, numbered 0 to 4, those are the slots before row
            // 5.
            linkRowsBefore(textRow);
        }
        rows.push_back([letter, padded] { return padded(std::make_unique<LetterReaderFooter>(letter)); });
        if (!m_desktop && m_data->body) {
            gap(kNarrowEndGap);
        }
    }
    gap(28.0);
    // The frame is part of the key because the right padding may differ between the two, and with
    // it the line breaks, at the same reading style: "Cardo|17|400|wide" against
    // "Cardo|17|400|narrow".
    m_page->setLayoutKey(readingStyle().layoutKey() + (m_desktop ? QStringLiteral("|wide") : QStringLiteral("|narrow")));
    m_page->resetRows();
}
