/*
 * Builds the commentary tab for one verse from a single set of inputs, read once in the
 * constructor. CommentaryTabContent groups the entries into voices and picks one state: inline
 * comparison, pager, progress indicator, or an empty text or notice above the translation notes.
 * The pager turns each voice into a page builder and adds the notes card as the last page. A page
 * change updates the footer, resets the built cards that were left, and then reaches the owner
 * through onPageChanged. Taps travel back through the callbacks in the inputs, since expansion,
 * the comparison flag and the page number are held outside the tab.
 */
#include "features/bible/presentation/widgets/commentary/commentary_tab.h"

#include "features/bible/application/verse_sheet/verse_sheet_texts.h"
#include "features/bible/presentation/widgets/commentary/commentary_consensus_button.h"
#include "features/bible/presentation/widgets/commentary/commentary_voice_card.h"
#include "features/bible/presentation/widgets/commentary/net_bible_notes_card.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "services/commentary/commentary_text.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/commentary_portrait.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

// The weight is a plain number cast to QFont::Weight, so 400 is normal and 700 is bold.
QLabel *commentaryTabLabel(const QString &text, double px, QColor color, int weight, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // QLabel's default format guesses whether a text is HTML; plain text shows angle brackets in a
    // caller's text as they are.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(fontPx(px, QFont::Weight(weight)));
    setTextColor(label, color);
    return label;
}

// "Retry" in the notice: one button for assistive technology.
class OnlineVoicesRetry : public PressableBase
{
public:
    OnlineVoicesRetry(std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
    {
        setOnTap(std::move(onTap));
        setFont(fontPx(12, QFont::Bold));
        markAsSemanticButton(this, QStringLiteral("Retry loading the online commentators"));
        // Measured with the font set above, so the font has to come first. The word is drawn
        // centred, which splits the extra 8 and 4 pixels evenly around it.
        setFixedSize(QFontMetrics(font()).horizontalAdvance(QStringLiteral("Retry")) + 8, QFontMetrics(font()).height() + 4);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(toQColor(AppColors::primary()));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Retry"));
    }
};

// The card of one commentator on the pager.
QWidget *commentaryVoiceCardFor(const CommentaryVoice &voice, const CommentaryTabInputs &inputs, QWidget *parent)
{
    // Made without a parent: the card's frame adopts it when CommentaryVoiceCard puts it in its
    // layout at the end.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A voice needs at least one entry here, because first() on an empty list is undefined. This
    // entry's author and portrait stand for the whole voice.
    const CommentaryEntry &first = voice.entries.first();
    // The copy callback holds a guarded pointer and its own copy of the voice, so a card deleted
    // in the meantime shows up as null and the text is still there to copy.
    QPointer<QWidget> anchor(content);
    column->addWidget(new CommentaryVoiceHeader(
        first.author, voice.period, new CommentaryPortrait(first.portrait), inputs.bookId,
        [anchor, voice] { fireAndForget(copyCommentaryVoice(anchor, voice), QStringLiteral("Commentaries")); }, content, inputs.router));

    // The label is rich text, so both parts are escaped. Upper-casing comes before escaping; the
    // other order would also capitalise the names of the entities that escaping writes. Passing
    // both values to one arg() call keeps a percent sign in a value from being read as a
    // placeholder.
    QString line
        = QStringLiteral("<span style=\"color:%1; font-size:11px; font-weight:700; letter-spacing:0.4px\">%2</span>")
              .arg(toQColor(AppColors::textSecondary()).name(), commentaryCategoryToLabel(voice.category).toUpper().toHtmlEscaped());
    if (const std::optional<QString> label = voice.sourceLabel()) {
        // Line breaks become spaces to keep the source on the category's line. A label that is
        // blank after cleaning is skipped, so no lone middle dot is left behind.
        const QString cleaned = sanitizeCommentaryText(*label).replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (!cleaned.trimmed().isEmpty()) {
            line += QStringLiteral("<span style=\"color:%1; font-size:12px\"> \u00B7 %2</span>")
                        .arg(toQColor(AppColors::textMuted()).name(), cleaned.toHtmlEscaped());
        }
    }
    auto *category = new QLabel(content);
    category->setObjectName(QStringLiteral("CommentaryVoiceCategory"));
    category->setTextFormat(Qt::RichText);
    category->setText(line);
    category->setWordWrap(true);
    // Room for two lines at 12 px: with a line spacing of 15 the limit is 32 pixels. A longer
    // source label is cut off there instead of taking height from the commentary.
    category->setMaximumHeight(2 * QFontMetrics(fontPx(12)).lineSpacing() + 2);
    column->addWidget(category);
    column->addSpacing(8);
    CommentaryVoiceBody::Inputs body;
    body.voice = voice;
    body.sanitize = sanitizeCommentaryText;
    body.expanded = inputs.expanded;
    body.onToggleExpanded = inputs.onToggleExpanded;
    body.memory = inputs.bodyMemory;
    auto *text = new CommentaryVoiceBody(std::move(body));
    auto *hint = new ScrollMoreHint(text, 28, content, inputs.ticker);
    // The body makes another text view on every rebuild and signals it, so the hint is moved to
    // that one instead of watching a view about to be deleted.
    QObject::connect(text, &CommentaryVoiceBody::textViewChanged, hint, &ScrollMoreHint::watch);
    column->addWidget(hint, 1);
    return new CommentaryVoiceCard(content, inputs.onToggleExpanded, inputs.expanded, parent, inputs.ticker);
}

} // namespace

// The pill that leaves the comparison for the commentaries.
class ConsensusBackPill : public PressableBase
{
public:
    ConsensusBackPill(std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
    {
        setObjectName(QStringLiteral("ConsensusBackPill"));
        setOnTap(std::move(onTap));
        setFont(fontPx(12, QFont::Bold));
        markAsSemanticButton(this, QStringLiteral("Back to the commentaries"));
        // The 38 extra pixels are 10 at the left, 14 for the arrow, 4 of gap and 10 at the right.
        // paintEvent starts the text at 28 to match, so the two have to change together.
        setFixedSize(QFontMetrics(font()).horizontalAdvance(QStringLiteral("Commentaries")) + 20 + 18, QFontMetrics(font()).height() + 10);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Half a pixel in on each side, so that a one-pixel outline falls on whole pixels. Half
        // the box's height as the radius gives the round ends.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        paintOutlinedBox(painter, box, toQColor(AppColors::surfaceLight()), box.height() / 2);
        const QColor ink = toQColor(AppColors::textSecondary());
        MaterialIcons::paint(painter, QRectF(10, 0, 14, height()), QStringLiteral("arrow_back"), ink, 14);
        painter.setFont(font());
        painter.setPen(ink);
        painter.drawText(QRectF(28, 0, width() - 28, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Commentaries"));
    }
};

// The voice count leaves out the notes card: with 3 voices the pages are 0 to 3, and page 3 is the
// notes.
CommentaryVoicePager::CommentaryVoicePager(const CommentaryTabInputs &inputs, const QList<CommentaryVoice> &voices, QWidget *parent)
    : QWidget(parent)
    , m_voiceCount(int(voices.size()))
    , m_loading(inputs.loading)
{
    setObjectName(QStringLiteral("CommentaryVoicePager"));
    QList<PageView::PageBuilder> pages;
    for (const CommentaryVoice &voice : voices) {
        // The voice and the inputs are captured by value, because a page may be built long after
        // this constructor's references have ended.
        pages.append([voice, inputs] { return commentaryVoiceCardFor(voice, inputs, nullptr); });
    }
    NetBibleNotesCard::Inputs notes;
    notes.bookName = inputs.bookName;
    notes.chapter = inputs.chapter;
    notes.verse = inputs.verse;
    notes.onToggleExpanded = inputs.onToggleExpanded;
    notes.expanded = inputs.expanded;
    notes.launch = inputs.launch;
    // Appended after the voices, so without any voice it is page 0 and the pager still has
    // something to show.
    pages.append([notes] { return new NetBibleNotesCard(notes); });

    m_pages = new PageView(pages, inputs.page, this, inputs.ticker);
    if (inputs.pageController) {
        inputs.pageController->attach(m_pages);
    }
    // The footer starts from the page the view reports, not from the requested one, and counts the
    // notes card as a position of its own.
    m_footer = new PagerNavFooter(inputs.pageController, m_pages->currentPage(), m_voiceCount + 1, this);
    m_footer->setTooltips(QStringLiteral("Previous commentator"), QStringLiteral("Next commentator"));
    QSizePolicy keep = m_footer->sizePolicy();
    // The hidden footer keeps its space, so the card above has the same height with and without
    // voices. It is hidden when the notes card is the sole page.
    keep.setRetainSizeWhenHidden(true);
    m_footer->setSizePolicy(keep);
    m_footer->setVisible(m_voiceCount > 0);
    // Called by hand for the first page, since pageChanged is connected further down.
    follow(m_pages->currentPage());

    // Copied out of the inputs, which are a reference and may be gone when the signal fires.
    std::function<void(int)> changed = inputs.onPageChanged;
    connect(m_pages, &PageView::pageChanged, this, [this, changed](int page) {
        follow(page);
        // A card paged away from starts again in the modern wording, introductions closed.
        for (int i = 0; i < m_pages->count(); ++i) {
            // The isBuilt check keeps this loop from creating cards nobody has visited. The notes
            // card holds no voice body, so it passes through untouched.
            if (i != page && m_pages->isBuilt(i)) {
                for (CommentaryVoiceBody *body : m_pages->page(i)->findChildren<CommentaryVoiceBody *>()) {
                    body->startOver();
                }
            }
        }
        // Reported last: an owner that rebuilds the tab in reply finds this pager's own work
        // finished.
        if (changed) {
            changed(page);
        }
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_pages, 1);
    column->addSpacing(6);
    column->addWidget(m_footer);
}

// The loading label is written after the index, and just where voicePagerLoadingLabel gives one
// for this page; otherwise the position set by the index stands.
void CommentaryVoicePager::follow(int page)
{
    m_footer->setIndex(page);
    if (const std::optional<QString> label = voicePagerLoadingLabel(page, m_voiceCount, m_loading)) {
        m_footer->setPositionLabel(*label);
    }
}

OnlineVoicesNotice::OnlineVoicesNotice(std::function<void()> onRetry, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OnlineVoicesNotice"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 12);
    row->setSpacing(0);
    row->addWidget(new MaterialGlyph(QStringLiteral("cloud_off"), AppColors::textMuted(), 14, this));
    row->addSpacing(6);
    auto *text
        = commentaryTabLabel(QStringLiteral("Couldn't reach the online commentators."), 12, toQColor(AppColors::textMuted()), 400, this);
    // With an ignored width the text puts no minimum on the row. In a narrow panel the sentence is
    // cut off and the retry button keeps its full size.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(text, 1);
    row->addSpacing(8);
    m_retry = new OnlineVoicesRetry(std::move(onRetry), this);
    row->addWidget(m_retry);
}

// The label falls back to book, chapter and verse, as in "John 3:16". It is computed from
// m_inputs, which therefore has to stay declared before m_reference. The branches are tried in
// order: entries first, then loading, then empty, so voices already found are shown while others
// are still on their way.
CommentaryTabContent::CommentaryTabContent(CommentaryTabInputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_reference(!m_inputs.reference.isEmpty()
              ? m_inputs.reference
              : QStringLiteral("%1 %2:%3").arg(m_inputs.bookName).arg(m_inputs.chapter).arg(m_inputs.verse))
{
    setObjectName(QStringLiteral("CommentaryTabContent"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto header = [this](const QString &icon, const QString &title, QWidget *trailing) {
        m_header
            = new VerseTabHeader(VerseTabHeader::Inputs{icon, title, m_inputs.expanded, m_inputs.onToggleExpanded, trailing, {}}, this);
        return m_header;
    };

    if (!m_inputs.entries.isEmpty()) {
        const QList<CommentaryVoice> voices = groupCommentaryVoices(m_inputs.entries);
        // An open comparison also needs the callback that closes it and two voices to compare.
        // When the entries shrink to one voice, the tab shows the pager even though the flag is
        // still set.
        if (m_inputs.consensusOpen && m_inputs.onToggleComparison && voices.size() >= 2) {
            m_back = new ConsensusBackPill(m_inputs.onToggleComparison, nullptr);
            column->addWidget(header(QStringLiteral("donut_large"), QStringLiteral("Comparison"), m_back));
            auto *scroll = new QScrollArea(this);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidgetResizable(true);
            scroll->viewport()->setAutoFillBackground(false);
            auto *inner = new QWidget;
            auto *list = new QVBoxLayout(inner);
            list->setContentsMargins(0, 0, 0, 24);
            m_comparison = new CommentaryConsensusView(consensusConfig(voices), inner);
            list->addWidget(m_comparison);
            // Keeps a comparison shorter than the panel at its top instead of spreading it over
            // the height.
            list->addStretch(1);
            scroll->setWidget(inner);
            // The scroll area makes its widget opaque; the card paints the fill.
            inner->setAutoFillBackground(false);
            column->addWidget(scroll, 1);
            // Pager, notice and note line stay null in this state, so users of the accessors must
            // expect that.
            return;
        }
        column->addWidget(header(QStringLiteral("menu_book"), QStringLiteral("Commentaries"), compareView(voices)));
        // Voices and a failure can occur together, for instance with entries found locally; the
        // notice then stands above the pager instead of replacing it.
        if (m_inputs.onlineFailed) {
            m_notice = new OnlineVoicesNotice(m_inputs.onRetry, this);
            column->addWidget(m_notice);
        }
        if (!m_inputs.noteLine.isEmpty()) {
            auto *note = commentaryTabLabel(m_inputs.noteLine, 12, toQColor(AppColors::textMuted()), 400, this);
            note->setWordWrap(true);
            note->setContentsMargins(0, 0, 0, 8);
            m_note = note;
            column->addWidget(m_note);
        }
        m_pager = new CommentaryVoicePager(m_inputs, voices, this);
        column->addWidget(m_pager, 1);
        return;
    }
    // Reached without entries. No pager is made here, so the translation notes appear once loading
    // has ended.
    if (m_inputs.loading) {
        column->addWidget(header(QStringLiteral("menu_book"), QStringLiteral("Commentaries"), compareView({})));
        m_progress = new CircularProgress(28.0, 3.0, this, m_inputs.ticker);
        column->addStretch(1);
        column->addWidget(m_progress, 0, Qt::AlignCenter);
        column->addStretch(1);
        return;
    }
    column->addWidget(header(QStringLiteral("menu_book"), QStringLiteral("Commentaries"), nullptr));
    // After a failed request the notice takes the place of the empty text, since it is not known
    // that nobody comments on the verse.
    if (m_inputs.onlineFailed) {
        m_notice = new OnlineVoicesNotice(m_inputs.onRetry, this);
        column->addWidget(m_notice);
    } else {
        const QString empty = m_inputs.emptyText.isEmpty() ? QStringLiteral("No commentaries found for this verse.") : m_inputs.emptyText;
        m_empty = commentaryTabLabel(empty, 14, toQColor(AppColors::textMuted()), 400, this);
        m_empty->setContentsMargins(0, 0, 0, 12);
        column->addWidget(m_empty);
    }
    // With an empty voice list the pager holds the notes card alone and hides its footer.
    m_pager = new CommentaryVoicePager(m_inputs, {}, this);
    column->addWidget(m_pager, 1);
}

// Loading is tested before the number of voices, so the gathering button shows even with none yet,
// and it gets no tap handler. Once loading is over, fewer than two voices give null and the header
// has nothing trailing.
QWidget *CommentaryTabContent::compareView(const QList<CommentaryVoice> &voices)
{
    CommentaryConsensusButton::Config config;
    config.referenceLabel = m_reference;
    config.voices = voices;
    config.scope = ChapterScope{m_inputs.bookId, m_inputs.bookName, m_inputs.chapter};
    config.ticker = m_inputs.ticker;
    if (m_inputs.loading) {
        config.gathering = true;
        m_compare = new CommentaryConsensusButton(config);
        return m_compare;
    }
    if (voices.size() < 2) {
        return nullptr;
    }
    // The inspector compares inline; the bottom sheet and the range sheet's list open the
    // comparison in a sheet of its own.
    config.onTap = m_inputs.onToggleComparison;
    m_compare = new CommentaryConsensusButton(config);
    return m_compare;
}

// Takes the same reference, voices and chapter as the button in compareView, so the inline
// comparison and the button describe the same verse.
CommentaryConsensusView::Config CommentaryTabContent::consensusConfig(const QList<CommentaryVoice> &voices) const
{
    CommentaryConsensusView::Config config;
    config.referenceLabel = m_reference;
    config.voices = voices;
    config.scope = ChapterScope{m_inputs.bookId, m_inputs.bookName, m_inputs.chapter};
    config.ticker = m_inputs.ticker;
    return config;
}

// Both parameters are taken by value because a coroutine can outlive its caller's arguments; its
// frame keeps these copies across the wait.
Task<> copyCommentaryVoice(QPointer<QWidget> context, CommentaryVoice voice)
{
    if (!context) {
        co_return;
    }
    // The window's snack bar is taken first: the card may be rebuilt while the copy runs.
    QPointer<QWidget> window(context->window());
    QApplication::clipboard()->setText(commentaryVoiceCopyText(voice));
    // Setting the clipboard can run slots connected to its change signals, so the window is
    // checked once more before it is used.
    if (!window) {
        co_return;
    }
    auto showing
        = SnackHost::show(window, SnackSpec{QStringLiteral("Copied %1 on %2").arg(voice.author, voice.reference()), SnackDuration::brief});
    co_await showing;
}
