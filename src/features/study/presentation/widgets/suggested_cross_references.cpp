/*
 * Loads the cross references suggested for a passage and shows them as a list of rows to tap.
 * load() raises a generation number, shows a spinner and starts a coroutine, which hands its
 * result back to loaded(). A change of the study store or of the selected target only runs
 * rebuild(), which filters the list already held and fetches nothing. What rebuild() shows follows
 * from m_loading, m_suggestions and m_selectedTargetId, so these must be set before it is called.
 */
#include "features/study/presentation/widgets/suggested_cross_references.h"

#include "services/study/bible_study_store.h"
#include "services/study/verse_range_key.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/bible_passage_picker_views.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace {

// A one-pixel rule in the border colour at half strength.
class SuggestionDivider : public QWidget
{
public:
    explicit SuggestionDivider(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor rule = toQColor(AppColors::border());
        rule.setAlphaF(0.5F);
        painter.fillRect(rect(), rule);
    }
};

} // namespace

// --- row -------------------------------------------------------------------------------

SuggestedCrossReferenceRow::SuggestedCrossReferenceRow(
    const CrossReference &xref, bool selected, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_xref(xref)
    , m_selected(selected)
    , m_label(crossReferenceSuggestionLabel(xref))
{
    setFixedHeight(40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    markAsSemanticButton(this, m_label);
    setOnTap(std::move(onTap));
}

void SuggestedCrossReferenceRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = toQColor(AppColors::primary());
    // Selection wins over hover: a selected row keeps the 0.12 tint under the mouse, and an
    // unselected one gets 0.05 only while hovered.
    if (m_selected || underMouse()) {
        QColor tint = primary;
        tint.setAlphaF(m_selected ? 0.12F : 0.05F);
        painter.fillRect(rect(), tint);
    }
    const double x = 14;
    MaterialIcons::paint(painter, QRectF(x, (height() - 16) / 2.0, 16, 16),
        m_selected ? QStringLiteral("check_circle") : QStringLiteral("add_circle_outline"), primary, 16);
    double right = width() - 14;
    // The votes are drawn first because their width decides where the label must end. In a row 320
    // wide, right starts at 306; votes 20 wide move it to 278, which leaves the label 238 px from
    // x = 40. Without votes the label gets 266 px.
    if (m_xref.votes > 0) {
        const QString votes = QString::number(m_xref.votes);
        painter.setFont(fontPx(11.5));
        painter.setPen(toQColor(AppColors::textMuted()));
        const QRectF box(x + 24, 0, right - x - 24, height());
        painter.drawText(box, Qt::AlignVCenter | Qt::AlignRight, votes);
        right -= painter.fontMetrics().horizontalAdvance(votes) + 8;
    }
    painter.setFont(fontPx(13.5, QFont::DemiBold));
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(x + 26, 0, right - x - 26, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

// --- box -------------------------------------------------------------------------------

Task<> suggestedCrossReferencesRunLoad(
    QPointer<SuggestedCrossReferences> box, int generation, QString passageId, CrossReferenceService *service)
{
    // Stays empty if the load throws a std::exception. The failure is logged and the empty list
    // still delivered, so the box leaves its loading state and shows the message for no
    // references.
    QList<CrossReference> suggestions;
    try {
        auto loading = loadCrossReferenceSuggestions(passageId, service);
        suggestions = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[CrossReferences] suggestions for %1 failed: %2").arg(passageId, errorMessage(error)));
    }
    // The widget may have been destroyed during the await. QPointer is then null and the result is
    // dropped.
    if (box) {
        box->loaded(generation, std::move(suggestions));
    }
}

SuggestedCrossReferences::SuggestedCrossReferences(QString passageId, std::optional<QString> selectedTargetId,
    std::function<void(const CrossReference &)> onPick, CrossReferenceViewDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_passageId(std::move(passageId))
    , m_selectedTargetId(std::move(selectedTargetId))
    , m_onPick(std::move(onPick))
    , m_deps(deps)
{
    setObjectName(QStringLiteral("SuggestedCrossReferences"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new DecoratedBox(stainedGlassSurfaceDecoration(12), this);
    outer->addWidget(card);
    m_inside = new QVBoxLayout(card);
    m_inside->setContentsMargins(1, 1, 1, 1);
    m_inside->setSpacing(0);
    // rebuild() and load() use m_inside, so the layout must exist before the signal is connected
    // and the first load starts. With this as the receiver, the connection ends with the widget.
    if (BibleStudyStore *study = store()) {
        connect(study, &BibleStudyStore::changed, this, &SuggestedCrossReferences::rebuild);
    }
    load();
}

BibleStudyStore *SuggestedCrossReferences::store() const
{
    return m_deps.store ? m_deps.store : &AppStores::instance().study();
}

void SuggestedCrossReferences::setPassageId(const QString &passageId)
{
    // The same id returns early, so a repeated call neither restarts a load nor brings back the
    // spinner.
    if (passageId == m_passageId) {
        return;
    }
    m_passageId = passageId;
    load();
}

void SuggestedCrossReferences::setSelectedTargetId(std::optional<QString> selectedTargetId)
{
    // Two empty optionals compare equal, so clearing a selection that is already clear does
    // nothing.
    if (selectedTargetId == m_selectedTargetId) {
        return;
    }
    m_selectedTargetId = std::move(selectedTargetId);
    rebuild();
}

void SuggestedCrossReferences::load()
{
    // Each load gets its own number. If the passage changes while load 1 runs, m_generation
    // becomes 2; the result of load 1 arrives with 1 and is ignored, whichever load ends first.
    const int generation = ++m_generation;
    // Set before rebuild(), which shows the spinner on this flag. The former suggestions stay in
    // m_suggestions until the new ones arrive.
    m_loading = true;
    rebuild();
    fireAndForget(suggestedCrossReferencesRunLoad(QPointer<SuggestedCrossReferences>(this), generation, m_passageId, m_deps.service),
        QStringLiteral("[CrossReferences] suggestions"));
}

void SuggestedCrossReferences::loaded(int generation, QList<CrossReference> suggestions)
{
    if (generation != m_generation) {
        return;
    }
    m_suggestions = std::move(suggestions);
    m_loading = false;
    rebuild();
}

QList<CrossReference> SuggestedCrossReferences::visibleSuggestions() const
{
    const BibleStudyStore *study = store();
    const QStringList connected = study ? study->connectedRangeKeys(m_passageId) : QStringList();
    // Connected ranges and suggestions are compared by key, built from book, chapter, first and
    // last verse. The set keeps each lookup cheap, and the loop keeps the order of m_suggestions.
    const QSet<QString> keys(connected.begin(), connected.end());
    QList<CrossReference> visible;
    for (const CrossReference &xref : m_suggestions) {
        if (!keys.contains(verseRangeKey(xref.targetBook, xref.targetChapter, xref.targetVerseStart, xref.targetVerseEnd))) {
            visible.append(xref);
        }
    }
    return visible;
}

void SuggestedCrossReferences::rebuild()
{
    // A tap can lead back here while the tapped row is still running its handler, because m_onPick
    // may change the selection or the store. The old rows must therefore not be deleted on the
    // spot. m_rows is emptied as well, since it points to them.
    clearLayoutLater(m_inside);
    m_rows.clear();
    m_message.clear();
    QWidget *card = m_inside->parentWidget();
    if (m_loading) {
        m_inside->addStretch(1);
        m_inside->addWidget(new CircularProgress(22, 2, card, m_deps.ticker), 0, Qt::AlignCenter);
        m_inside->addStretch(1);
        return;
    }
    const QList<CrossReference> visible = visibleSuggestions();
    if (visible.isEmpty()) {
        // Nothing visible has two causes: no suggestion was loaded, or the filter removed each
        // one. The message tells them apart by the unfiltered list.
        m_message = m_suggestions.isEmpty() ? noCrossReferencesMessage()
                                            : QStringLiteral("Every suggested cross-reference is already connected.");
        QLabel *line = pickerLabel(m_message, 12, QFont::Normal, AppColors::textMuted(), card);
        line->setFont(fontPx(12.5));
        line->setAlignment(Qt::AlignCenter);
        line->setWordWrap(true);
        m_inside->addWidget(line, 1);
        return;
    }
    QScrollArea *scroll = plainScrollArea(card);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 4, 0, 4);
    rows->setSpacing(0);
    for (int i = 0; i < visible.size(); ++i) {
        // Dividers go between rows only. Three rows take 4 + 3 × 40 + 2 × 1 + 4 = 130 px and fit
        // the 158 px inside the box; four take 171 and scroll.
        if (i > 0) {
            rows->addWidget(new SuggestionDivider(list));
        }
        const CrossReference xref = visible[i];
        const bool selected = m_selectedTargetId && *m_selectedTargetId == xref.targetPassageId();
        // The handler holds its own copy of xref, so it stays valid when a later load replaces
        // m_suggestions.
        auto *row = new SuggestedCrossReferenceRow(
            xref, selected,
            [this, xref] {
                if (m_onPick) {
                    m_onPick(xref);
                }
            },
            list);
        rows->addWidget(row);
        m_rows.append(row);
    }
    // Takes up the spare height, so that a short list stays at the top.
    rows->addStretch(1);
    setPlainScrollContent(scroll, list);
    m_inside->addWidget(scroll, 1);
}
