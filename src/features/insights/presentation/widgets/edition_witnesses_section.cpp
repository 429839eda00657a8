/*
 * Shows how the available editions read the contested verses of a passage, as a matrix of dots or
 * as a family map, followed by a legend, notes and variant readings. The section requests the
 * comparison as a future and swaps between a loading view, an error note and an EditionsBody as it
 * settles. The body builds its parts from the comparison in build(), and applyChoice() then sets
 * which of them are visible for the chosen tab. Members that point at optional parts are null when
 * a part was not built, so code using them has to check.
 */
#include "features/insights/presentation/widgets/edition_witnesses_section.h"

#include "config/edition_profiles.h"
#include "features/insights/application/insights_providers.h"
#include "features/insights/domain/edition_witnesses_texts.h"
#include "features/insights/presentation/widgets/edition_family_orbit_panel.h"
#include "features/insights/presentation/widgets/edition_text_basis_notes.h"
#include "features/insights/presentation/widgets/variation_readings_list.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/bible_route.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/insights_card.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/segmented_tabs.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "utils/log.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Shared by the header's labels and the rows' dot cells; a different width in one of them would
// shift the numbers off their dots.
constexpr int kVerseCell = 30;
// The chevron of a linked row and its spacing: the verse columns of every row line up.
constexpr int kChevronRoom = 24;
// An odd size, so the centre of a dot lies at 5.5, in the middle of a pixel.
constexpr double kDot = 11;

// `child` with `top` pixels above it, so that hiding it hides its gap too.
QWidget *withGap(QWidget *child, int top, int bottom = 0)
{
    // The box is parentless until the caller adds it to a layout. Adding the child moves it from
    // its earlier parent into the box, so the box must be kept by whoever wants to hide the two
    // together.
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, top, 0, bottom);
    column->setSpacing(0);
    column->addWidget(child);
    return box;
}

QString verseLabel(int chapter, int verse)
{
    return QStringLiteral("%1:%2").arg(chapter).arg(verse);
}

} // namespace

EditionWitnessDot::EditionWitnessDot(WitnessReading reading, QWidget *parent)
    : QWidget(parent)
    , m_reading(reading)
{
    setFixedSize(int(kDot), int(kDot));
}

// Draws one mark per reading state: filled for agreement, a ring for a difference, a ring with a
// centre for present, a ring with a dash for absent, a faint ring for not extant and a small text
// dot for unavailable. Shape tells most states apart, not colour alone.
void EditionWitnessDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor primary = toQColor(AppColors::primary());
    const QColor muted = toQColor(AppColors::textMuted());
    const QRectF box(0, 0, kDot, kDot);
    switch (m_reading) {
    case WitnessReading::agrees:
        painter.setPen(Qt::NoPen);
        painter.setBrush(primary);
        painter.drawEllipse(box);
        break;
    case WitnessReading::differs:
        painter.setPen(QPen(primary, 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on the path, so the ring is pulled in by half its width of 2: the
        // path runs from 1 to 10 and the stroke fills 0 to 11 without being clipped.
        painter.drawEllipse(box.adjusted(1, 1, -1, -1));
        break;
    case WitnessReading::present:
        painter.setPen(QPen(primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box.adjusted(1, 1, -1, -1));
        painter.setPen(Qt::NoPen);
        painter.setBrush(primary);
        // The inner dot is 4 wide around the centre at 5.5, so it spans 3.5 to 7.5 and leaves a
        // gap to the ring.
        painter.drawEllipse(QRectF(box.center() - QPointF(2, 2), QSizeF(4, 4)));
        break;
    case WitnessReading::absent: {
        painter.setPen(QPen(muted, 1));
        painter.setBrush(Qt::NoBrush);
        // Half of the 1 pixel pen, for the same reason as the wider rings.
        painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
        const double half = 3.5;
        painter.setPen(QPen(muted, 1.4, Qt::SolidLine, Qt::RoundCap));
        // The dash runs from 3 to 8, one pixel shorter at both ends than half suggests; the round
        // caps add 0.7 on either side and still stay clear of the ring.
        painter.drawLine(QPointF(box.center().x() - half + 1, box.center().y()), QPointF(box.center().x() + half - 1, box.center().y()));
        break;
    }
    case WitnessReading::notExtant: {
        QColor faint = muted;
        // Scales the alpha the muted colour already has instead of replacing it, so a translucent
        // theme colour stays fainter in proportion.
        faint.setAlphaF(faint.alphaF() * 0.45);
        painter.setPen(QPen(faint, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    }
    case WitnessReading::unavailable:
        painter.setPen(muted);
        painter.setFont(fontPx(12));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("·"));
        break;
    }
}

EditionMatrixHeader::EditionMatrixHeader(int chapter, const QList<int> &verses, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    // The left and right margins repeat those of an unlinked row, which keeps the verse numbers
    // above their dots.
    row->setContentsMargins(2, 0, kChevronRoom, 4);
    row->setSpacing(0);
    // Takes the place of the name column, pushing the fixed-width labels to the right edge.
    row->addStretch(1);
    for (const int verse : verses) {
        QLabel *label = plainTextLabel(verseLabel(chapter, verse), fontPx(10), AppColors::textMuted(), this);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(kVerseCell);
        row->addWidget(label);
    }
}

// Lays out one witness as a name, its abbreviation and a dot per verse, in the order of verses,
// which must be the list given to the header. The row can be pressed if an edition profile exists
// for its id; openEdition is then called without a check and has to be callable.
EditionMatrixRow::EditionMatrixRow(const EditionWitness &row, const QList<int> &verses, std::function<void(const QString &)> openEdition,
    QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_linked(editionProfileFor(row.id) != nullptr)
{
    auto *content = new QWidget;
    auto *line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    auto *name = new QWidget(content);
    auto *names = new QVBoxLayout(name);
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(0);
    QLabel *full = plainTextLabel(QString(), fontPx(12), m_linked ? AppColors::primary() : AppColors::text(), name);
    // Cut to 180 pixels, measured in the same font the label uses; the tooltip keeps the full
    // name.
    full->setText(QFontMetricsF(fontPx(12)).elidedText(row.name, Qt::ElideRight, 180));
    full->setToolTip(row.name);
    full->setMinimumWidth(0);
    // With an ignored width hint and no minimum, a long name gives way in a narrow row instead of
    // pushing the verse cells out of line.
    full->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    names->addWidget(full);
    names->addWidget(plainTextLabel(row.abbreviation, fontPx(10), AppColors::textMuted(), name));
    line->addWidget(name, 1);
    for (const int verse : verses) {
        auto *cell = new QWidget(content);
        cell->setFixedWidth(kVerseCell);
        auto *centre = new QHBoxLayout(cell);
        centre->setContentsMargins(0, 0, 0, 0);
        auto *dot = new EditionWitnessDot(row.readingOf(verse), cell);
        centre->addWidget(dot, 0, Qt::AlignCenter);
        m_dots.append(dot);
        line->addWidget(cell);
    }

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (m_linked) {
        // The callback and the id are copied into the press handler, since the row data is a
        // reference that may not outlive this constructor.
        PressableRow::Options options;
        options.insets = QMargins(2, 3, 2, 3);
        options.borderRadius = 8;
        options.semanticLabel = row.name + QStringLiteral(". Read its history.");
        auto *pressable = new PressableRow(
            content, [openEdition, id = row.id] { openEdition(id); }, options, this, ticker);
        m_pressable = pressable;
        outer->addWidget(pressable);
    } else {
        auto *plain = new QWidget(this);
        auto *inset = new QVBoxLayout(plain);
        // A row without a link has no chevron, so the same room is left blank on its right and its
        // dots stay in the columns of the linked rows.
        inset->setContentsMargins(2, 5, kChevronRoom, 5);
        inset->addWidget(content);
        outer->addWidget(plain);
    }
}

EditionWitnessesLegend::EditionWitnessesLegend(
    const std::optional<QString> &baseAbbreviation, const QList<EditionWitness> &available, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *wrap = new WrapRow(12, 4, this);
    wrap->setCentred(true);
    for (const auto &[reading, label] : editionLegendEntries(baseAbbreviation, available)) {
        auto *item = new QWidget;
        auto *line = new QHBoxLayout(item);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(4);
        line->addWidget(new EditionWitnessDot(reading, item), 0, Qt::AlignVCenter);
        line->addWidget(plainTextLabel(label, fontPx(10.5), AppColors::textSecondary(), item));
        // Fixed after both children are in the line, because the size hint is computed from them;
        // earlier it would not count the dot and the label.
        item->setFixedSize(item->sizeHint());
        wrap->add(item);
        m_labels.append(label);
    }
    column->addWidget(wrap);
}

EditionScrollsLine::EditionScrollsLine(const EditionWitness &scrolls, const QList<int> &verses, QWidget *parent)
    : QWidget(parent)
{
    const EditionScrollsText line = editionScrollsText(scrolls, verses);
    // The plain text is kept beside the markup, so it can be read back without tags or escapes.
    m_text = line.lead + line.names;
    auto *label = new QLabel(this);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setFont(fontPx(11.5));
    const QString muted = cssColor(AppColors::textMuted());
    const QString secondary = cssColor(AppColors::textSecondary());
    // The four values are filled in by one arg call, so a percent sign in the texts is not
    // expanded again.
    label->setText(
        QStringLiteral("<div style=\"line-height:140%\"><span style=\"color:%1\">%2</span><span style=\"color:%3\">%4</span></div>")
            .arg(muted, line.lead.toHtmlEscaped(), secondary, line.names.toHtmlEscaped()));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(label);
}

EditionsBody::EditionsBody(
    std::shared_ptr<const EditionWitnesses> comparison, int chapter, const QList<int> &verses, EditionsBodyDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_comparison(std::move(comparison))
    , m_chapter(chapter)
    , m_verses(verses)
    , m_deps(deps)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    build();
}

// Replaces the data and rebuilds the content from scratch. The tab choice and the chapter are left
// as they were, so the user's choice of tab outlasts the update.
void EditionsBody::setComparison(std::shared_ptr<const EditionWitnesses> comparison, const QList<int> &verses)
{
    m_comparison = std::move(comparison);
    m_verses = verses;
    build();
}

// Switching tabs changes visibility and does not rebuild, so a map that was already built is shown
// again as it was.
void EditionsBody::chooseFamilyMap(bool familyMap)
{
    m_familyMapChoice = familyMap;
    applyChoice();
}

// Recreates the content for the current comparison. Having no comparison leaves it empty, and
// having no available witness leaves a single note; both cases return before the tab choice is
// applied.
void EditionsBody::build()
{
    // Built again after the body is on screen: a new child shows only when told.
    replaceLaidContent(m_layout, m_content, new QWidget(this));
    QVBoxLayout *column = bareLayout(m_content);
    // These point into the content just replaced. They are cleared before the early returns, so
    // that neither the accessors nor applyChoice() reach the old widgets.
    m_tabs = nullptr;
    m_matrix = nullptr;
    m_rows.clear();
    m_mapBox = nullptr;
    m_familyMap = nullptr;
    m_summaryText.clear();
    m_legendBox = nullptr;
    m_legend = nullptr;
    m_scrolls = nullptr;
    m_notesBox = nullptr;
    m_notes = nullptr;
    m_readings = nullptr;
    m_noteText.clear();
    m_offered = false;
    if (!m_comparison) {
        return;
    }
    const EditionWitnesses &comparison = *m_comparison;
    const QList<EditionWitness> available = availableWitnesses(comparison);
    if (available.isEmpty()) {
        m_noteText = QStringLiteral(
            "The Greek and Hebrew editions are fetched on demand — connect, or download them from the Library, to compare readings.");
        column->addWidget(new InsightsCardNote(m_noteText, m_content));
        return;
    }
    const QList<int> contested = comparison.contestedVerses();
    // mid() stops at the end of the list, so fewer contested verses than the limit are simply all
    // shown. The full list is still needed for the count in the summary.
    const QList<int> shown = contested.mid(0, kEditionShownVerses);
    const bool single = m_verses.size() == 1;
    m_offered = editionFamilyMapOffered(comparison);

    // Without a contested verse there is no matrix, no tabs and no map box; a sentence further
    // down takes their place.
    if (!shown.isEmpty()) {
        if (m_offered) {
            m_tabs = new SegmentedTabs<bool>(
                {{false, QStringLiteral("Matrix"), QString(), QStringLiteral("Matrix tab")},
                    {true, QStringLiteral("Family map"), QString(), QStringLiteral("Family map tab")}},
                familyMapShown(), [this](const bool &value) { chooseFamilyMap(value); }, m_content, m_deps.ticker);
            column->addWidget(withGap(m_tabs, 0, 10));
        }
        m_matrix = new QWidget(m_content);
        auto *rows = new QVBoxLayout(m_matrix);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        rows->addWidget(new EditionMatrixHeader(m_chapter, shown, m_matrix));
        for (const EditionWitness &row : available) {
            auto *view = new EditionMatrixRow(
                row, shown, [this](const QString &id) { openEdition(id); }, m_matrix, m_deps.ticker);
            rows->addWidget(view);
            m_rows.append(view);
        }
        column->addWidget(m_matrix);
        if (m_offered) {
            // The map is built the first time it is shown and kept while the body lives.
            m_mapBox = new QWidget(m_content);
            auto *box = new QVBoxLayout(m_mapBox);
            box->setContentsMargins(0, 0, 0, 0);
            column->addWidget(m_mapBox);
        }
        // Gets the contested, selected and shown counts, so the text can account for contested
        // verses that were cut from the matrix.
        m_summaryText = editionContestSummary(int(contested.size()), int(m_verses.size()), int(shown.size()));
        QLabel *summary = plainTextLabel(m_summaryText, fontPx(11), AppColors::textMuted(), m_content, true);
        column->addWidget(withGap(summary, 6));
    }
    if (contested.isEmpty()) {
        m_summaryText = editionNoContestSentence(int(available.size()), int(m_verses.size()));
        QLabel *sentence = plainTextLabel(m_summaryText, fontPx(12.5), AppColors::textSecondary(), m_content, true);
        column->addWidget(withGap(sentence, 6, 6));
    }
    m_legend = new EditionWitnessesLegend(editionBaseAbbreviation(comparison), available, m_content);
    m_legendBox = withGap(m_legend, 8);
    column->addWidget(m_legendBox);
    bool septuagintShown = false;
    bool scrollsShown = false;
    // Goes over the available witnesses, so the two flags describe what this comparison really
    // shows. The scrolls line covers the whole selection, not just the verses in the matrix.
    for (const EditionWitness &row : available) {
        septuagintShown = septuagintShown || row.id == QLatin1String("swete");
        if (row.id == QLatin1String("dss")) {
            scrollsShown = true;
            m_scrolls = new EditionScrollsLine(row, m_verses, m_content);
            column->addWidget(withGap(m_scrolls, 6));
        }
    }
    if (!comparison.textBasis.isEmpty()) {
        EditionTextBasisNotes::Spec spec;
        spec.basis = comparison.textBasis;
        spec.bookId = comparison.bookId;
        spec.chapter = m_chapter;
        spec.verses = m_verses;
        // A single verse is passed even if it is not contested; with several, the notes follow the
        // contested verses in the matrix. One verse also has a higher limit, 12 instead of 6.
        spec.order = single ? m_verses : shown;
        spec.limit = single ? 12 : 6;
        spec.septuagintShown = septuagintShown;
        spec.scrollsShown = scrollsShown;
        // Copied for the handler below, which runs after the local reference to the comparison is
        // gone.
        const QString bookId = comparison.bookId;
        const int chapter = m_chapter;
        m_notes = new EditionTextBasisNotes(
            spec,
            [this, bookId, chapter](int verse) {
                // Resolved on the click: a navigator from the deps comes first, then the router
                // around the body. Without either the click is logged and nothing opens.
                LocationNavigator *navigator = m_deps.navigator ? m_deps.navigator : routerOf(this);
                if (!navigator) {
                    debugPrint(QStringLiteral("[EditionsBody] no navigator for a note of ") + bookId);
                    return;
                }
                BibleAtOptions options;
                options.openDrawer = true;
                options.drawerTab = QStringLiteral("interlinear");
                openBibleAt(*navigator, bookId, chapter, verse, options);
            },
            m_content, m_deps.ticker);
        m_notesBox = withGap(m_notes, 10);
        column->addWidget(m_notesBox);
    }
    // Needs both recorded readings and a verse in the matrix, so a passage without contested
    // verses has no list even if readings exist.
    if (!comparison.readings.isEmpty() && !shown.isEmpty()) {
        m_readings = new VariationReadingsList(
            comparison.readings, m_chapter, single ? m_verses : shown, single ? 12 : 6, !comparison.readings.isNewTestament(), m_content);
        column->addWidget(withGap(m_readings, 12));
    }
    // Room beyond the body's own height stays below it rather than between its parts.
    column->addStretch(1);
    // Has to come last, when the boxes it shows or hides exist. If the map was chosen before a
    // rebuild, this call also builds the new one.
    applyChoice();
}

// Brings the parts into line with the chosen tab. The matrix, legend and notes belong to the
// matrix view; the summary, scrolls line and readings are not touched and stay in both.
void EditionsBody::applyChoice()
{
    const bool map = familyMapShown();
    if (m_tabs) {
        m_tabs->setSelected(map);
    }
    if (m_matrix) {
        m_matrix->setVisible(!map);
    }
    if (m_mapBox) {
        // Runs once per build, as m_familyMap is cleared by build() alone; later switches reuse
        // the panel.
        if (map && !m_familyMap) {
            m_familyMap = new EditionFamilyOrbitPanel(m_comparison, m_chapter, {m_deps.router, m_deps.ticker}, m_mapBox);
            m_mapBox->layout()->addWidget(m_familyMap);
        }
        m_mapBox->setVisible(map);
    }
    if (m_legendBox) {
        m_legendBox->setVisible(!map);
    }
    if (m_notesBox) {
        m_notesBox->setVisible(!map);
    }
}

AppRouter *EditionsBody::router() const
{
    return m_deps.router ? m_deps.router : routerOf(this);
}

// Opens the edition's page at "/edition/" followed by the id. The router is looked up at that
// moment, and a missing one is logged instead of followed.
void EditionsBody::openEdition(const QString &id)
{
    const QString location = QStringLiteral("/edition/") + id;
    if (AppRouter *target = router()) {
        target->push(location);
    } else {
        debugPrint(QStringLiteral("[EditionsBody] no router for ") + location);
    }
}

EditionWitnessesSection::EditionWitnessesSection(
    const QString &bookId, int chapter, const QList<int> &verses, const QString &translationId, EditionsBodyDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_bookId(bookId)
    , m_chapter(chapter)
    , m_verses(verses)
    , m_deps(deps)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Providers from the deps replace the application's own, which lets a caller supply its own
    // source of comparisons.
    InsightsProviders &providers = m_deps.providers ? *m_deps.providers : AppStores::instance().insights();
    m_future = providers.editionWitnessesProvider(witnessesKey(bookId, chapter, verses, translationId));
    rebuild();
    // A future that is already settled was fully shown by the rebuild above. Otherwise that call
    // put up the loading view, and a second one replaces it on settling, with this widget as the
    // context of the callback.
    if (!m_future.isReady()) {
        whenSettled(this, m_future, [this] { rebuild(); });
    }
}

void EditionWitnessesSection::rebuild()
{
    // Deletion waits for the event loop, so the old view is taken out of the layout and hidden at
    // once; otherwise it could appear together with its successor.
    if (m_shown) {
        m_layout->removeWidget(m_shown);
        m_shown->hide();
        m_shown->deleteLater();
    }
    m_body = nullptr;
    m_noteText.clear();
    // Readiness is tested first, then the error, and the value is read last, since an unsettled or
    // failed future has none to give.
    m_loading = !m_future.isReady();
    if (m_loading) {
        m_shown = new InsightsCardLoading(this);
    } else if (m_future.hasError()) {
        m_noteText = QStringLiteral("Editions unavailable offline.");
        m_shown = new InsightsCardNote(m_noteText, this);
    } else {
        // One object per settled comparison, so that the family map knows it again.
        if (!m_comparison) {
            // The shared pointer holds its own copy of the value, which the body and the family
            // map panel then share.
            m_comparison = std::make_shared<const EditionWitnesses>(*settledValue(m_future));
        }
        m_body = new EditionsBody(m_comparison, m_chapter, m_verses, m_deps, this);
        m_shown = m_body;
    }
    m_layout->addWidget(m_shown);
}
