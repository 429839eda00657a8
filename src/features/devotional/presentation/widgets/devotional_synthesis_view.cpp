/*
 * Drives one synthesis board from a link to a playable game by swapping a single body widget
 * inside a column layout. `_start` asks the loader for a future and stores it. Previews and the
 * settled result then both lead to `rebuild`, which reads the stored future and preview, sets the
 * phase and hands a new body to `setBody`. The streaming board is the exception: while it is the
 * body, further previews update it in place so its rows survive. A run counter ties callbacks to
 * the load that created them, and Retry simply calls `_start` again.
 */
#include "features/devotional/presentation/widgets/devotional_synthesis_view.h"

#include "constants/bible_translations.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/presentation/widgets/devotional_synthesis_game.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/interpretive_sense_color.h"
#include "shared/widgets/analysis_reveal.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/feature_views/study_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/errors.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPreviewRowHeight = 52;

// The spacing is set on a copy of the label's font, so the copy has to be handed back with
// `setFont` to take effect.
QLabel *synthesisCaption(const QString &text, QWidget *parent)
{
    QLabel *caption = plainTextLabel(text, fontPx(11, QFont::Bold), AppColors::textMuted(), parent);
    QFont spaced = caption->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    caption->setFont(spaced);
    return caption;
}

} // namespace

DevotionalSynthesisErrorRetry::DevotionalSynthesisErrorRetry(const QString &message, std::function<void()> retry, QWidget *parent)
    : QWidget(parent)
    , m_message(message)
    , m_retry(new QPushButton(QStringLiteral("Retry"), this))
{
    setObjectName(QStringLiteral("DevotionalSynthesisErrorRetry"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(10);
    column->addStretch(1);
    QLabel *text = plainTextLabel(message, fontPx(14), AppColors::textMuted(), this, true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    m_retry->setFlat(true);
    m_retry->setCursor(Qt::PointingHandCursor);
    m_retry->setFont(fontPx(14, QFont::DemiBold));
    QPalette ink = m_retry->palette();
    ink.setColor(QPalette::ButtonText, toQColor(AppColors::primary()));
    m_retry->setPalette(ink);
    // An empty `retry` is accepted: the button then does nothing instead of throwing
    // `std::bad_function_call`.
    connect(m_retry, &QPushButton::clicked, this, [retry = std::move(retry)] {
        if (retry) {
            retry();
        }
    });
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

// An open row of the preview: the empty dot and the sense's label in a rounded box.
class DevotionalSynthesisStreamingBoard::_PreviewRow : public QWidget
{
public:
    explicit _PreviewRow(QString label)
        : m_label(std::move(label))
    {
        setObjectName(QStringLiteral("SynthesisPreviewRow"));
        setFixedHeight(kPreviewRowHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QString label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        // The half-pixel inset puts the 1-wide border on whole pixels: a stroke centred on 0.5
        // covers 0 to 1, so the edge stays crisp and is not clipped by the widget.
        box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        painter.fillPath(box, toQColor(AppColors::surface()));
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.drawPath(box);
        painter.setPen(QPen(toQColor(AppColors::textMuted()), 1.5));
        // The dot takes a 22-wide slot after a 16 margin, so its centre is at x = 27. Radius 10.25
        // plus half of the 1.5 pen gives 11, which fills the slot exactly.
        painter.drawEllipse(QPointF(16 + 11, height() / 2.0), 10.25, 10.25);
        painter.setPen(toQColor(AppColors::text()));
        painter.setFont(fontPx(15, QFont::DemiBold));
        // The label starts at 16 + 22 + 12 = 50. Taking 66 off the width ends it 16 short of the
        // right edge, matching the left margin.
        painter.drawText(QRectF(16 + 22 + 12, 0, width() - 66, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
    }

private:
    QString m_label;
};

DevotionalSynthesisStreamingBoard::DevotionalSynthesisStreamingBoard(
    const SynthesisPreview &preview, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_ticker(ticker)
    , m_stages(ViewFactory<AnalysisStageTickerView>::make(kStages, this, ticker))
    , m_column(new QVBoxLayout(this))
    , m_caption(synthesisCaption(kSensesCaption, this))
{
    setObjectName(QStringLiteral("DevotionalSynthesisStreamingBoard"));
    m_column->setContentsMargins(0, 4, 0, 12);
    m_column->setSpacing(12);
    if (m_stages) {
        m_column->addWidget(m_stages);
    }
    m_column->addWidget(m_caption);
    m_column->addStretch(1);
    // Comes last because `setPreview` places the card and rows relative to widgets already in the
    // column.
    setPreview(preview);
}

QStringList DevotionalSynthesisStreamingBoard::rowKeys() const
{
    return m_order;
}

void DevotionalSynthesisStreamingBoard::setPreview(const SynthesisPreview &preview)
{
    // Compared before `m_preview` is overwritten. The card is rebuilt only when its own inputs
    // change, so a preview that merely adds senses leaves it alone; `!m_card` covers the first
    // call.
    const bool textChanged = !m_card || preview.highlights != m_preview.highlights || preview.passageText != m_preview.passageText
        || preview.passageRef != m_preview.passageRef;
    m_preview = preview;
    if (textChanged) {
        QWidget *card = devotionalSynthesisHighlightCard(preview.passageRef, preview.passageText, preview.highlights);
        if (!card) {
            // An empty widget fills the card's place, so `m_card` is set from here on and a later
            // card can replace it by the same path.
            card = new QWidget;
        }
        card->setParent(this);
        if (m_card) {
            // `replaceWidget` returns the old layout item, which the caller then owns. Deleting it
            // frees only the item; the old card widget is released separately.
            delete m_column->replaceWidget(m_card, card);
            m_card->deleteLater();
        } else {
            m_column->insertWidget(1, card);
        }
        m_card = card;
    }
    m_caption->setVisible(!preview.senses.isEmpty());

    // Keys are kept once, in first-seen order: senses a, b, a give the rows a, b.
    QStringList order;
    for (const DevotionalSenseItem &sense : preview.senses) {
        if (!order.contains(sense.key)) {
            order.append(sense.key);
        }
    }
    // Drops rows whose sense is no longer in the preview, before positions are worked out below.
    // `take` also removes the hash entry, so a key that returns later gets a new row.
    for (const QString &gone : m_order) {
        if (!order.contains(gone)) {
            if (AnalysisReveal *row = m_rows.take(gone)) {
                m_column->removeWidget(row);
                row->deleteLater();
            }
        }
    }
    // Rows follow the caption in the preview's order; one already there keeps its reveal.
    const int first = m_column->indexOf(m_caption) + 1;
    // Going from a, c to a, b, c with the caption at index 2: a is put back at 3, b is created at
    // 4, and c is lifted out and put back at 5. The trailing stretch stays below them.
    for (int i = 0; i < order.size(); ++i) {
        const QString &key = order.at(i);
        AnalysisReveal *row = m_rows.value(key);
        if (!row) {
            // The search always finds a match, since each key in `order` was taken from these same
            // senses; with a repeated key the first sense supplies the label.
            const auto sense
                = std::find_if(preview.senses.begin(), preview.senses.end(), [&key](const DevotionalSenseItem &s) { return s.key == key; });
            // The delay grows with the row's position in the whole list: 0 ms for the first, 160
            // for the second, 320 for the third.
            row = new AnalysisReveal(new _PreviewRow(sense->label), kRowDelay * i, this, m_ticker);
            row->setObjectName(key);
            m_rows.insert(key, row);
        } else {
            m_column->removeWidget(row);
        }
        m_column->insertWidget(first + i, row);
    }
    m_order = order;
}

DevotionalSynthesisView::DevotionalSynthesisView(
    QString route, std::function<void()> onSolved, QWidget *parent, DevotionalSynthesisViewDeps deps)
    : QWidget(parent)
    , m_route(std::move(route))
    , m_link(DevotionalSynthesisLink::parse(m_route))
    , m_onSolved(std::move(onSolved))
    , m_deps(std::move(deps))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("DevotionalSynthesisView"));
    m_column->setContentsMargins(20, 12, 20, 12);
    m_column->setSpacing(10);
    _start();
}

DevotionalSynthesisView::~DevotionalSynthesisView() = default;

// The body's type tells what is on show, so this accessor and the two after it return null
// whenever another kind of body is in place.
DevotionalSynthesisGame *DevotionalSynthesisView::game() const
{
    return qobject_cast<DevotionalSynthesisGame *>(m_body);
}

DevotionalSynthesisStreamingBoard *DevotionalSynthesisView::streamingBoard() const
{
    return qobject_cast<DevotionalSynthesisStreamingBoard *>(m_body);
}

DevotionalSynthesisErrorRetry *DevotionalSynthesisView::errorView() const
{
    return qobject_cast<DevotionalSynthesisErrorRetry *>(m_body);
}

QString DevotionalSynthesisView::devotionalTranslation() const
{
    return m_deps.translationId ? m_deps.translationId() : AppStores::instance().devotionalTranslationIdProvider().translationId();
}

QString DevotionalSynthesisView::analysisTranslation() const
{
    return resolveAnalysisTranslation(devotionalTranslation());
}

void DevotionalSynthesisView::_start()
{
    // Callbacks keep the number of their own run. If run 1 is still pending when run 2 starts, its
    // late preview or result compares 1 with 2 and is ignored.
    const quint64 run = ++m_run;
    // An unplayable link becomes an already failed future, so `rebuild` shows it like a failed
    // load. The early return also keeps the optional book, chapter and verse below from being
    // dereferenced. Retry ends here again, because the link does not change.
    if (!m_link.isPlayable()) {
        Promise<DevotionalSynthesisData> failed;
        failed.setException(std::make_exception_ptr(StateError(kUnresolved)));
        m_future = failed.future();
        m_preview.reset();
        rebuild();
        return;
    }
    m_preview.reset();
    DevotionalSynthesisLoader &loader = m_deps.loader ? *m_deps.loader : DevotionalSynthesisLoader::instance();
    // The loader can outlive this view, so the preview callback holds a guarded pointer that turns
    // null once the view is destroyed.
    QPointer<DevotionalSynthesisView> self(this);
    m_future = loader.load(
        *m_link.book, *m_link.chapter, m_link.hard, analysisTranslation(), *m_link.verse, [self, run](const SynthesisPreview &preview) {
            if (self && self->m_run == run) {
                self->onPreview(preview);
            }
        });
    // Shows the spinner, or a preview delivered during `load`, without waiting for the future to
    // settle.
    rebuild();
    whenSettled(this, *m_future, [this, run] {
        if (m_run == run) {
            rebuild();
        }
    });
}

void DevotionalSynthesisView::onPreview(const SynthesisPreview &preview)
{
    // Stored even when no rebuild follows: a preview arriving before `load` has returned on a
    // first run finds no future yet, and the `rebuild` in `_start` picks it up.
    m_preview = preview;
    // A preview that comes after the board is ready changes nothing.
    if (m_future && !m_future->isReady()) {
        rebuild();
    }
}

void DevotionalSynthesisView::setBody(QWidget *body)
{
    if (m_note) {
        m_note->deleteLater();
        // Cleared by hand because `deleteLater` leaves the object alive, and the guarded pointer
        // set, until control returns to the event loop.
        m_note = nullptr;
    }
    if (m_body) {
        m_column->removeWidget(m_body);
        // Deletion must be deferred: a Retry click reaches this line from inside the error view's
        // own button signal, and deleting it at once would destroy the button and its handler
        // while they are still running.
        m_body->deleteLater();
    }
    m_body = body;
    if (body) {
        m_column->addWidget(body, 1);
    }
}

// Order of the checks matters: a settled future wins over a stored preview, and the error is ruled
// out before the value is dereferenced.
void DevotionalSynthesisView::rebuild()
{
    if (!m_future) {
        m_phase = Phase::notStarted;
        auto *spinner = new QWidget;
        auto *column = new QVBoxLayout(spinner);
        column->addWidget(new CircularProgress(28, 3, spinner, m_deps.ticker), 0, Qt::AlignCenter);
        setBody(spinner);
        return;
    }
    const auto state = m_future->state();
    if (state->done() && state->error) {
        m_phase = Phase::failed;
        QString message = kFallbackError;
        // An `exception_ptr` can be examined only by rethrowing it. A `StateError` supplies its
        // own sentence; other exceptions are swallowed here and leave the fallback text.
        try {
            std::rethrow_exception(state->error);
        } catch (const StateError &error) {
            message = error.message();
        } catch (...) { }
        setBody(new DevotionalSynthesisErrorRetry(message, [this] { _start(); }));
        return;
    }
    if (state->done()) {
        m_phase = Phase::ready;
        const DevotionalSynthesisData &data = *state->value;
        const QString devotional = devotionalTranslation();
        const QString analysed = resolveAnalysisTranslation(devotional);
        // The hint is shown unless the link is hard. `m_onSolved` is passed as a copy, so it
        // remains available for a later board.
        auto *game = new DevotionalSynthesisGame(data.senses, data.passageReference, data.passageText, devotionalSynthesisHighlights(data),
            m_onSolved, !_hard(), nullptr, m_deps.ticker);
        setBody(game);
        // The devotional id is lower-cased first, so a difference in its case alone, such as "KJV"
        // against "kjv", brings up no note. This has to follow `setBody`, which discards the
        // previous note and puts the game in the layout, where its index places the note directly
        // above it.
        if (analysed != devotional.toLower()) {
            if (QWidget *note = ViewFactory<AnalysisTranslationNoteView>::make(devotional, analysed, this)) {
                m_column->insertWidget(m_column->indexOf(game), note);
                m_note = note;
            }
        }
        return;
    }
    if (m_preview) {
        m_phase = Phase::previewing;
        // Reusing the board keeps rows already revealed; a new one would start their reveals over
        // with each preview.
        if (DevotionalSynthesisStreamingBoard *board = streamingBoard()) {
            board->setPreview(*m_preview);
        } else {
            setBody(new DevotionalSynthesisStreamingBoard(*m_preview, nullptr, m_deps.ticker));
        }
        return;
    }
    m_phase = Phase::waiting;
    auto *waiting = new QWidget;
    auto *column = new QVBoxLayout(waiting);
    column->setSpacing(10);
    column->addStretch(1);
    column->addWidget(new CircularProgress(28, 3, waiting, m_deps.ticker), 0, Qt::AlignHCenter);
    QLabel *text = plainTextLabel(kWeighing, fontPx(14), AppColors::textMuted(), waiting);
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch(1);
    setBody(waiting);
}
