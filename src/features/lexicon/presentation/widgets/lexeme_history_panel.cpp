/*
 * Shows a word's history as a timeline and picks the panel's face from the state of its model. A
 * change in the model calls refresh, which either updates the reading in place or asks the face
 * slot for a face under a key. An insight passes from the panel through the result view to the
 * timeline, which matches eras to nodes and hands them text and verses. While there is no final
 * result the reading counts as streaming: the header spins and the verse chips are held back.
 */
#include "features/lexicon/presentation/widgets/lexeme_history_panel.h"

#include "features/lexicon/domain/lexeme_insight_texts.h"
#include "features/lexicon/presentation/widgets/lexeme_insight_controls.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/sign_in_notice.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/text_pill.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A node's layout leaves this left margin free, so paintEvent can draw the rail there: the dot
// covers x 1 to 11 of the 22 pixels.
constexpr int kRailWidth = 22;
constexpr double kRailDot = 10;

// Shared by the name label and by paintEvent, which centres the dot on this font's height; with a
// different font in one of them the dot would drift off the name.
QFont eraNameFont()
{
    QFont font = fontPx(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    return font;
}

// A small text in a rounded outline: the idle eras and "BEYOND THE CORPUS".
TextPill::Look historyTagLook(const QFont &font, Color border, Color ink)
{
    return {font, ink, border, std::nullopt, QMargins(7, 3, 7, 3)};
}

} // namespace

// One era: the rail (dot and line down to the node's bottom), the name with its badge, the
// text and the chips. Texts are set only when they change.
class LexemeHistoryTimeline::EraNode : public QWidget
{
public:
    // The name and the badge are set here and update does not touch them. The chip row starts
    // empty and hidden, in step with the empty m_verses that update compares against.
    EraNode(const LexemeHistoryEra &era, bool hebrew, QWidget *parent)
        : QWidget(parent)
        , m_era(era.era)
        , m_beyond(era.beyondCorpus)
    {
        auto *column = new QVBoxLayout(this);
        // The 14 pixels at the bottom belong to the node, so the rail line, drawn down to the
        // widget's edge, also bridges the gap to the next era.
        column->setContentsMargins(kRailWidth, 0, 0, 14);
        column->setSpacing(6);
        auto *title = new QHBoxLayout;
        title->setSpacing(8);
        title->addWidget(
            LexemeInsightViews::plainLabel(LexemeInsightTexts::eraName(era.era, hebrew).toUpper(), eraNameFont(), AppColors::text(), this));
        if (era.beyondCorpus) {
            QFont badge = fontPx(9.5, QFont::Bold);
            badge.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
            title->addWidget(new TextPill(LexemeInsightTexts::beyondCorpusBadge(),
                historyTagLook(badge, LexemeInsightViews::kBeyondGold, LexemeInsightViews::kBeyondGold), this));
        }
        title->addStretch(1);
        column->addLayout(title);
        m_text = LexemeInsightViews::plainLabel(era.text, fontPx(14), AppColors::text(), this);
        column->addWidget(m_text);
        m_chips = new WrapRow(6, 6, this);
        m_chips->hide();
        column->addWidget(m_chips);
    }

    const QString &era() const { return m_era; }

    // With showRefs false the verses count as none, so chips already shown disappear again and
    // return once it is true.
    void update(const LexemeHistoryEra &era, bool showRefs)
    {
        if (m_text->text() != era.text) {
            m_text->setText(era.text);
        }
        const QList<DetectedVerse> verses = showRefs ? LexemeInsightTexts::eraVerses(era) : QList<DetectedVerse>();
        // A streaming reply can come through here many times; equal verses keep the existing
        // chips.
        if (verses == m_verses) {
            return;
        }
        m_verses = verses;
        // Deleting the row deletes its chips and takes it out of the layout. The new row is
        // appended, which is the same place, because the chips are last in the column.
        delete m_chips;
        m_chips = new WrapRow(6, 6, this);
        for (const DetectedVerse &verse : verses) {
            m_chips->add(LexemeInsightViews::verseChip(verse, m_chips));
        }
        m_chips->setVisible(!verses.isEmpty());
        // The cast holds because the constructor installs a QVBoxLayout on this widget.
        static_cast<QVBoxLayout *>(layout())->addWidget(m_chips);
    }

    QStringList chipLabels() const
    {
        QStringList labels;
        for (const DetectedVerse &verse : m_verses) {
            labels.append(verse.label);
        }
        return labels;
    }

protected:
    // The dot's centre is at x = 10 / 2 + 1 = 6, and the line, 1.5 wide, spans 5.25 to 6.75. With
    // a name font 16 high the dot starts at y = 8 - 5 = 3 and the line at 13, right under it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Color dot = m_beyond ? LexemeInsightViews::kBeyondGold : AppColors::primary();
        const double x = kRailDot / 2 + 1;
        const double dotTop = QFontMetricsF(eraNameFont()).height() / 2 - kRailDot / 2;
        painter.fillRect(QRectF(x - 0.75, dotTop + kRailDot, 1.5, height() - dotTop - kRailDot), toQColor(AppColors::border()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(dot));
        painter.drawEllipse(QRectF(1, dotTop, kRailDot, kRailDot));
    }

private:
    QString m_era;
    bool m_beyond;
    QLabel *m_text = nullptr;
    WrapRow *m_chips = nullptr;
    QList<DetectedVerse> m_verses;
};

LexemeHistoryTimeline::LexemeHistoryTimeline(const LexemeHistoryInsight &insight, bool hebrew, bool showRefs, QWidget *parent)
    : QWidget(parent)
    , m_hebrew(hebrew)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    QFont italic = fontPx(13);
    italic.setItalic(true);
    // Created before setInsight runs, which writes to it. It stays last in the column, since nodes
    // are inserted ahead of it.
    m_summary = LexemeInsightViews::plainLabel(QString(), italic, AppColors::textMuted(), this);
    m_summary->hide();
    m_column->addWidget(m_summary);
    setInsight(insight, showRefs);
}

void LexemeHistoryTimeline::setInsight(const LexemeHistoryInsight &insight, bool showRefs)
{
    // Nodes stay while their era does; a reply that changes the list rebuilds from there.
    int keep = 0;
    // Counts the leading nodes whose era still matches. With nodes A, B, C and eras A, C it stops
    // at 1: C and B are deleted and a new C is built. Eras added at the end leave the earlier
    // nodes alone.
    while (keep < m_nodes.size() && keep < insight.eras.size() && m_nodes.at(keep)->era() == insight.eras.at(keep).era) {
        ++keep;
    }
    while (m_nodes.size() > keep) {
        delete m_nodes.takeLast();
    }
    for (int i = 0; i < insight.eras.size(); ++i) {
        if (i >= m_nodes.size()) {
            auto *node = new EraNode(insight.eras.at(i), m_hebrew, this);
            // A node has the same index in m_nodes and in the column, which keeps the summary
            // below the last era.
            m_column->insertWidget(i, node);
            m_nodes.append(node);
        }
        // Also needed for a node built just now, because its constructor adds no chips.
        m_nodes.at(i)->update(insight.eras.at(i), showRefs);
    }
    const QString summary = insight.summary.trimmed();
    if (m_summary->text() != summary) {
        m_summary->setText(summary);
    }
    m_summary->setVisible(!summary.isEmpty());
}

// The index must lie in 0 to nodeCount() - 1; it is not checked here.
QStringList LexemeHistoryTimeline::chipLabels(int node) const
{
    return m_nodes.at(node)->chipLabels();
}

QString LexemeHistoryTimeline::summaryText() const
{
    // isHidden reports whether the label itself was hidden, so the answer is right before the
    // window is on screen, when isVisible would be false.
    return m_summary->isHidden() ? QString() : m_summary->text();
}

LexemeHistoryResultView::LexemeHistoryResultView(const LexemeHistoryInsight &insight, bool hebrew, bool streaming, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_header = new LexemeInsightHeader(LexemeInsightTexts::historyTitle(), streaming, this);
    column->addWidget(m_header);
    m_timeline = new LexemeHistoryTimeline(insight, hebrew, !streaming, this);
    column->addWidget(m_timeline);
}

void LexemeHistoryResultView::setInsight(const LexemeHistoryInsight &insight, bool streaming)
{
    m_header->setBusy(streaming);
    m_timeline->setInsight(insight, !streaming);
}

LexemeHistoryCompactRow::LexemeHistoryCompactRow(
    const std::optional<QString> &error, bool loading, bool needsSignIn, std::function<void()> onGenerate, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QFont kicker = fontPx(10.5, QFont::Bold);
    kicker.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    texts->addWidget(LexemeInsightViews::plainLabel(LexemeInsightTexts::compactKicker(), kicker, AppColors::textMuted(), this));
    // Signed out the blurb says where to sign in, and there is nothing to tap.
    const bool signIn = error && needsSignIn;
    const QString blurb = signIn ? *error + QLatin1Char(' ') + SignInNotice::kWhere : error ? *error : LexemeInsightTexts::compactBlurb();
    m_blurb = LexemeInsightViews::plainLabel(blurb, fontPx(13), error ? LexemeInsightViews::kErrorRed : AppColors::textSecondary(), this);
    // At most two lines.
    m_blurb->setMaximumHeight(int(std::ceil(2 * QFontMetricsF(m_blurb->font()).lineSpacing())));
    texts->addWidget(m_blurb);
    row->addLayout(texts, 1);
    // m_button stays null in this case, so users of button() must expect that.
    if (signIn) {
        return;
    }
    if (loading) {
        m_button = new CircularProgress(18, 2, this);
    } else {
        m_button = new LexemeInsightButton(
            error ? LexemeInsightTexts::retryLabel() : LexemeInsightTexts::compactButton(), std::move(onGenerate), true, this);
    }
    row->addWidget(m_button, 0, Qt::AlignVCenter);
}

QString LexemeHistoryCompactRow::blurbText() const
{
    return m_blurb->text();
}

LexemeHistoryPanel::LexemeHistoryPanel(const QString &strongId, const QString &label, bool compact, std::function<QString()> digest,
    LexemeHistoryInsightService service, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_compact(compact)
    , m_hebrew(strongId.startsWith(QLatin1Char('H')))
    , m_model(std::make_unique<LexemeInsightPanelModel<LexemeHistoryInsight>>(
          lexemeHistorySource(std::move(service), strongId, std::move(digest))))
{
    // startPanel creates the slot before it starts the model, so a change reported during the
    // start finds m_faces ready. changed() follows refresh, so listeners see the new face. The
    // refresh below shows the first face without the signal.
    LexemeInsightFaceSlot::startPanel(this, m_faces, *m_model, [this] {
        refresh();
        Q_EMIT changed();
    });
    refresh();
}

// Defined here because the header only forward-declares LexemeInsightFaceSlot, and the unique_ptr
// needs the full type to delete it.
LexemeHistoryPanel::~LexemeHistoryPanel() = default;

QWidget *LexemeHistoryPanel::content() const
{
    return m_faces->current();
}

// Something to read wins over loading and error; those two count only while the model shows
// nothing.
void LexemeHistoryPanel::refresh()
{
    const std::optional<LexemeHistoryInsight> &shown = m_model->shown();
    const bool streaming = !m_model->result().has_value();
    if (shown) {
        // Partial replies and the final one share the key "result", so the timeline is fed in
        // place and not rebuilt for each piece.
        if (m_faces->key() == QLatin1String("result") && m_result) {
            m_result->setInsight(*shown, streaming);
            return;
        }
        m_faces->show(QStringLiteral("result"), [&]() -> QWidget * {
            m_result = new LexemeHistoryResultView(*shown, m_hebrew, streaming);
            if (!m_compact) {
                return m_result;
            }
            // In the compact form the face is the card and m_result sits inside it: content()
            // gives the card, resultView() the view.
            auto *card = new DecoratedBox(gradientCardDecoration(16));
            auto *inside = new QVBoxLayout(card);
            inside->setContentsMargins(14, 14, 14, 14);
            inside->addWidget(m_result);
            return card;
        });
        return;
    }
    // The show calls below discard the reading, so the pointer to it is dropped first.
    m_result = nullptr;
    const bool loading = m_model->loading();
    const std::optional<QString> error = m_model->error();
    const bool signIn = m_model->needsSignIn();
    const auto generate = [this] { m_model->generate(); };
    if (m_compact) {
        // The key holds what the row is built from, so a change in it builds a new row; loading
        // without an error gives "compact|1|0|". The error goes in last, so a percent sign in its
        // text cannot be taken for a later placeholder.
        m_faces->show(QStringLiteral("compact|%1|%2|%3").arg(loading).arg(signIn).arg(error.value_or(QString())),
            [&] { return new LexemeHistoryCompactRow(error, loading, signIn, generate); });
        return;
    }
    if (loading) {
        m_faces->show(QStringLiteral("loading"), [] { return new LexemeInsightLoadingRow(LexemeInsightTexts::historyLoading()); });
        return;
    }
    // The key leaves out the label and the language, which are fixed for the panel's life. The
    // builder may capture by reference, since show runs it before returning.
    m_faces->show(QStringLiteral("idle|%1|").arg(signIn) + error.value_or(QString()), [&] {
        auto *idle = new QWidget;
        auto *column = new QVBoxLayout(idle);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        auto *eras = new WrapRow(6, 6, idle);
        for (const QString &name : LexemeInsightTexts::eraNames(m_hebrew)) {
            eras->add(new TextPill(name, historyTagLook(fontPx(12), AppColors::border(), AppColors::textSecondary()), eras));
        }
        column->addWidget(eras);
        column->addWidget(new LexemeInsightFooter(
            error, signIn, LexemeInsightTexts::historyInvitation(m_label), LexemeInsightTexts::historyButton(), generate, idle));
        return idle;
    });
}
