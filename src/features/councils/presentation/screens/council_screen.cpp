/*
 * Builds the page of one council and swaps its body as the index arrives. The constructor makes a
 * lasting column and header, then build() puts a spinner, a missing text or the dossier under
 * them; a pending index makes build() run again once it settles. The dossier's sections are
 * stacked by dossierBody(), which also records the widgets that offlineChanged() later updates in
 * place. The column is positioned by hand in placeColumn(), on each build and each resize.
 */
#include "features/councils/presentation/screens/council_screen.h"

#include "features/councils/application/council_dossier_texts.h"
#include "features/councils/application/council_offline_pack_service.h"
#include "features/councils/application/council_texts.h"
#include "features/councils/presentation/widgets/council_documents.h"
#include "features/councils/presentation/widgets/council_download_button.h"
#include "features/councils/presentation/widgets/council_figures.h"
#include "features/councils/presentation/widgets/council_panels.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/safe_area.h"
#include "shared/widgets/screen_factory.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kCouncilPageSide = 16;
constexpr int kCouncilPageBottom = 32;
constexpr int kCouncilHeadingBelow = 18;
constexpr int kCouncilDossierGap = 10;

QVBoxLayout *councilScreenColumn(QWidget *owner, int spacing = 0)
{
    // Giving the owner to the constructor installs the layout on it, so an owner must not have a
    // layout already.
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

QLabel *councilHeadingLine(const QString &text, const QFont &font, Color color, QWidget *parent, const char *name)
{
    QLabel *label = plainTextLabel(text, font, color, parent, true);
    label->setObjectName(QString::fromLatin1(name));
    // An empty text keeps its line.
    label->setMinimumHeight(QFontMetrics(font).height());
    return label;
}

} // namespace

// ---- Heading ----

CouncilDossierHeader::CouncilDossierHeader(const Council &council, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CouncilDossierHeader"));
    auto *column = councilScreenColumn(this, 4);
    // Replaces the zero margins set by the helper.
    column->setContentsMargins(0, 4, 0, kCouncilHeadingBelow);
    QFont kicker = fontPx(11, QFont::DemiBold);
    kicker.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    column->addWidget(councilHeadingLine(councilHeadingKicker(council), kicker, AppColors::accent(), this, "CouncilHeadingKicker"));
    QWidget *name = councilText(council.name, councilSerif(30, {.fontWeight = QFont::DemiBold, .height = 1.15}), this);
    name->setObjectName(QStringLiteral("CouncilHeadingName"));
    // Keeps one line of height even for an empty name: 30 * 1.15 is 34.5, rounded up to 35.
    name->setMinimumHeight(int(std::ceil(30 * 1.15)));
    column->addWidget(name);
    column->addWidget(
        councilHeadingLine(councilWhereAndWhen(council), fontPx(14), AppColors::textSecondary(), this, "CouncilHeadingWhereAndWhen"));
    column->addWidget(councilHeadingLine(councilConvenedLine(council), fontPx(13), AppColors::textMuted(), this, "CouncilHeadingConvened"));
}

// Takes the count as an argument so that the first build and a later refresh word the line the
// same way.
QString _dossierSummary(const Council &council, int offlineCount)
{
    return councilDossierSummary(council, offlineCount);
}

// ---- Screen ----

CouncilScreen::CouncilScreen(QString councilId, CouncilScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_councilId(std::move(councilId))
    , m_deps(std::move(deps))
    , m_future(m_deps.index ? *m_deps.index : AppStores::instance().councilIndexProvider())
{
    setObjectName(QStringLiteral("CouncilScreen"));
    // The fill is painted with the palette's Window colour, so this flag and the palette below
    // work together.
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, toQColor(AppColors::scaffold()));
    setPalette(page);

    // The column is a plain child with no layout around it; its geometry comes from placeColumn()
    // alone.
    m_column = new QWidget(this);
    m_columnLayout = councilScreenColumn(m_column);
    // Made once and kept across builds, which only change its title; the fallback title stands
    // until a council is found.
    m_header = new PageHeader(kCouncilFallbackTitle, kTitleSize, nullptr, nullptr, m_column);
    m_columnLayout->addWidget(m_header);

    // An index that has already settled is taken at once, so the first build shows the council or
    // the missing text without a spinner.
    m_index = settledValue(m_future);
    if (!m_index) {
        whenSettled(this, m_future, [this] {
            // The index never fails; a failed future still reads as the empty index.
            m_index = settledValue(m_future).value_or(CouncilIndex::fallback());
            build();
        });
    }
    // Runs in both cases: with an index this is the final page, without one it shows the spinner
    // until the callback above builds again.
    build();
}

void CouncilScreen::build()
{
    ++m_builds;
    // Read before the old scroll area is let go, so that a rebuild can return to the same
    // position; 0 when there was none.
    const int scrolled = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
    if (m_body) {
        // deleteLater() destroys the old body only when control is back in the event loop. Hiding
        // it now takes it off the screen and out of the layout's space in the meantime.
        m_body->hide();
        m_body->deleteLater();
    }
    // These pointers lead into the old body and would dangle after its deletion. Clearing them all
    // also leaves the accessors null for whatever the new state does not show.
    m_body = nullptr;
    m_spinner = nullptr;
    m_missing = nullptr;
    m_scroll = nullptr;
    m_dossier = nullptr;
    m_summary = nullptr;
    m_documents = nullptr;
    m_button = nullptr;

    // byId() finds visible councils only, so a hidden council ends in the missing text like an
    // unknown id.
    m_council = m_index ? m_index->byId(m_councilId) : std::nullopt;
    m_header->setTitle(m_council ? m_council->name : kCouncilFallbackTitle);

    // The index is tested before the council because `m_council` is empty both while loading and
    // when the id is not found.
    if (!m_index) {
        m_body = new QWidget(m_column);
        auto *centre = councilScreenColumn(m_body);
        m_spinner = new CircularProgress(36, 3, m_body);
        centre->addWidget(m_spinner, 0, Qt::AlignCenter);
    } else if (!m_council) {
        m_body = new QWidget(m_column);
        auto *centre = councilScreenColumn(m_body);
        centre->setContentsMargins(24, 24, 24, 24);
        m_missing = plainTextLabel(councilMissingText(m_councilId), fontPx(14), AppColors::textMuted(), m_body, true);
        m_missing->setObjectName(QStringLiteral("CouncilMissing"));
        m_missing->setAlignment(Qt::AlignCenter);
        centre->addStretch(1);
        centre->addWidget(m_missing);
        centre->addStretch(1);
    } else {
        m_scroll = plainScrollArea(m_column);
        m_scroll->setObjectName(QStringLiteral("CouncilScroll"));
        m_dossier = dossierBody(*m_council);
        setPlainScrollContent(m_scroll, m_dossier);
        m_body = m_scroll;
    }
    // The stretch gives the body all the height that the header leaves.
    m_columnLayout->addWidget(m_body, 1);
    m_body->show();
    if (m_scroll) {
        m_scroll->verticalScrollBar()->setValue(scrolled);
    }
    placeColumn();
}

// Besides returning the page, this sets `m_summary`, `m_documents` and `m_button`, so build() must
// clear the old pointers before calling it. The page has no parent yet; the caller hands it to the
// scroll area.
QWidget *CouncilScreen::dossierBody(const Council &council)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("CouncilDossier"));
    auto *column = councilScreenColumn(page);
    column->setContentsMargins(kCouncilPageSide, 0, kCouncilPageSide, kCouncilPageBottom);
    const CouncilDossierDeps &deps = m_deps.dossier;
    const int offline = deps.offlineService().statusFor(council).offline;

    column->addWidget(new CouncilDossierHeader(council, page));
    column->addWidget(new CouncilQuestionPanel(council, page));
    column->addWidget(new CouncilRulingPanel(council, page));
    column->addWidget(new CouncilCondemnedPanel(council, page));
    // The whole panel is left out when there are no terms, so no empty heading remains.
    if (!council.terms.isEmpty()) {
        auto *terms = new CouncilPanel(
            QStringLiteral("The words it turned on"), new CouncilTermChips(council.terms, deps), CouncilPanel::kPadding, page);
        terms->setObjectName(QStringLiteral("CouncilTermsPanel"));
        column->addWidget(terms);
    }
    column->addWidget(new CouncilAftermathPanel(council.after, page));

    auto *documents = new QWidget;
    auto *documentsColumn = councilScreenColumn(documents, kCouncilDossierGap);
    m_summary = plainTextLabel(_dossierSummary(council, offline), fontPx(12.5), AppColors::textMuted(), documents, true);
    m_summary->setObjectName(QStringLiteral("CouncilDossierSummary"));
    documentsColumn->addWidget(m_summary);
    m_documents = new CouncilDocumentList(council.documents, deps, documents);
    documentsColumn->addWidget(m_documents);
    // A save or removal changes the counts, the badges and the summary: all read again.
    m_button = new CouncilDownloadButton(
        council, [this] { offlineChanged(); }, deps, documents);
    documentsColumn->addWidget(m_button);
    auto *dossier = new CouncilPanel(QStringLiteral("The dossier"), documents, CouncilPanel::kPadding, page);
    dossier->setObjectName(QStringLiteral("CouncilDocumentsPanel"));
    column->addWidget(dossier);

    column->addWidget(new CouncilCanonsPanel(council, page));
    // The spacings belong to the label and the strip and are added only with them; a council
    // without figures leaves no gap here.
    if (!council.figures.isEmpty()) {
        auto *label = new CouncilPanelLabel(QStringLiteral("Who was there"), std::nullopt, page);
        label->setObjectName(QStringLiteral("CouncilFiguresLabel"));
        column->addSpacing(4);
        column->addWidget(label);
        column->addSpacing(8);
        column->addWidget(new CouncilFiguresStrip(council.figures, deps, page));
        column->addSpacing(CouncilPanel::kMarginBelow);
    }
    column->addWidget(new CouncilReceptionNote(council, page));
    column->addWidget(new CouncilTopicChips(
        council.topicIds, [this](const QString &location) { m_deps.dossier.open(this, location); }, page));
    // Takes up spare height on a tall window, so the sections stay together at the top.
    column->addStretch(1);
    return page;
}

void CouncilScreen::offlineChanged()
{
    // Without a dossier on the page there is nothing to refresh, and the call is not counted.
    if (!m_council || !m_summary || !m_documents) {
        return;
    }
    ++m_offlineRefreshes;
    // Only the offline state changed: the rest of the dossier stays as built.
    m_summary->setText(_dossierSummary(*m_council, m_deps.dossier.offlineService().statusFor(*m_council).offline));
    m_documents->refresh();
}

void CouncilScreen::placeColumn()
{
    const QMarginsF insets = safeAreaInsets(this);
    const QRect safe = rect().adjusted(
        int(std::round(insets.left())), int(std::round(insets.top())), -int(std::round(insets.right())), -int(std::round(insets.bottom())));
    // Caps the column at 760 and centres it in the safe area: a safe width of 1000 gives 760 with
    // 120 on each side, while 400 is used in full. The lower bound of 0 covers insets wider than
    // the widget.
    const int width = std::min(kMaxColumnWidth, std::max(0, safe.width()));
    m_column->setGeometry(safe.left() + (safe.width() - width) / 2, safe.top(), width, safe.height());
}

void CouncilScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout follows the screen's size, so without this call the column would keep its old
    // geometry.
    placeColumn();
}

void registerCouncilScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("CouncilScreen"), [](const RouteMatch &match, AppRouter &) -> QWidget * {
        // A route without this argument gives an empty id, which build() looks up like any other.
        // The screen is returned without a parent, so the receiver has to give it one or delete
        // it.
        const RouteArgument *id = match.argument(QStringLiteral("councilId"));
        return new CouncilScreen(id ? id->value.toString() : QString());
    });
}
