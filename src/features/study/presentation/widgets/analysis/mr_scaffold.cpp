/*
 * Builds the fixed frame of the synthesis page once and lets the parts that vary be swapped within
 * it. The callbacks go straight to the back button, Save, the hub graph and the tab bar, so the
 * scaffold reports taps but changes no tab or selection by itself; its owner answers through the
 * setters. The note and the body each have a layout slot of their own, which keeps their place in
 * the column while their widgets come and go.
 */
#include "features/study/presentation/widgets/analysis/mr_scaffold.h"

#include "features/study/presentation/widgets/analysis/analysis_back_button.h"
#include "features/study/presentation/widgets/analysis/analysis_save_button.h"
#include "features/study/presentation/widgets/analysis/mr_hub_graph.h"
#include "features/study/presentation/widgets/analysis/reference_result_views.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *mrModeBadge(const QString &text, QWidget *parent)
{
    QLabel *badge = plainTextLabel(text, fontPx(10.5, QFont::Bold), AppColors::primary(), parent);
    badge->setObjectName(QStringLiteral("MrModeBadge"));
    badge->setContentsMargins(8, 2, 8, 2);
    // The selector names the badge's object name, so the style applies to this label alone;
    // renaming the object without changing the selector would lose the background.
    badge->setStyleSheet(
        QStringLiteral("QLabel#MrModeBadge { background: %1; border-radius: 9px; }").arg(cssColor(AppColors::primary().withOpacity(0.14))));
    return badge;
}

} // namespace

MrScaffold::MrScaffold(const QString &mode, const QString &sourceRef, Actions actions, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_badge(mode.toUpper())
    , m_ticker(ticker)
{
    setObjectName(QStringLiteral("MrScaffold"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(10);

    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    m_back = analysisBackButton(AppColors::text(), actions.onClose, this);
    row->addWidget(m_back);
    auto *title = new ElidedTextLabel(QStringLiteral("Synthesis"), fontPx(17, QFont::Bold), toQColor(AppColors::text()), 1, 1.2, this);
    row->addWidget(title, 1);
    row->addWidget(mrModeBadge(m_badge, this), 0, Qt::AlignVCenter);
    m_save = new AnalysisSaveButton(false, actions.onSave, this);
    row->addWidget(m_save, 0, Qt::AlignVCenter);
    column->addLayout(row);

    // Starts with no spokes and nothing selected, at the height of an empty hub, until setHub
    // brings the references.
    m_hub = new MrHubGraph(sourceRef, {}, -1, actions.onSelectSpoke, this, ticker);
    m_hub->setFixedHeight(int(mrHubBoxHeight(0)));
    column->addWidget(m_hub);

    m_noteSlot = new QVBoxLayout;
    m_noteSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_noteSlot);

    m_tabs = new RwSegmentedTabBar(kMrTabLabels, 0, actions.onTab, this, ticker);
    column->addWidget(m_tabs);

    m_bodySlot = new QVBoxLayout;
    m_bodySlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_bodySlot, 1);
}

MrScaffold::~MrScaffold() = default;

void MrScaffold::setSaved(bool saved)
{
    m_save->setSaved(saved);
}

void MrScaffold::setHub(const QList<MrSpoke> &spokes, int selected)
{
    // Spokes go first, as new cards are made with the old selection and setSelected then corrects
    // them. The height is fixed from the count each time: five spokes at 42 px each make a box of
    // 210 px.
    m_hub->setSpokes(spokes);
    m_hub->setSelected(selected);
    m_hub->setFixedHeight(int(mrHubBoxHeight(int(spokes.size()))));
}

void MrScaffold::setTranslationNote(const std::optional<std::pair<QString, QString>> &requestedAndAnalysed)
{
    // Equal texts, or none twice in a row, keep the present note, so repeated calls during an
    // analysis do not make it again.
    if (requestedAndAnalysed == m_noteTexts) {
        return;
    }
    m_noteTexts = requestedAndAnalysed;
    delete m_note;
    m_note = nullptr;
    if (requestedAndAnalysed) {
        m_note = new RwAnalysisTranslationNote(requestedAndAnalysed->first, requestedAndAnalysed->second, this);
        m_noteSlot->addWidget(m_note);
    }
}

void MrScaffold::setTab(int tab)
{
    m_tabs->setSelected(tab);
}

void MrScaffold::setBody(QWidget *body)
{
    // Setting the same body again must stop here, or the code below would delete the widget it is
    // about to show.
    if (body == m_body) {
        return;
    }
    if (m_body) {
        // Hiding takes the old body out of the layout at once, while its deletion waits for the
        // event loop. A tap inside the old body may be what led to this call, and its handler can
        // then still finish.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = body;
    if (body) {
        m_bodySlot->addWidget(body);
        // Shown explicitly, because a widget that is given a new parent starts out hidden.
        body->show();
    }
}
