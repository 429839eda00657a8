/*
 * Shows a verse's English against its original words in a scrolling column, with a switch between
 * words, rules and clauses. The panel state holds the inputs, alignment, selection and grammar:
 * taps go to it through guarded pointers, and its changed signal leads to refresh(). That replaces
 * the body when the status changes and, once ready, brings the views up to date. The words view is
 * updated in place, while the switch and the grammar views are built anew. Views dereference the
 * alignment, so they are made only in the ready status.
 */
#include "features/bible/presentation/widgets/word_study/original_text_panel.h"

#include "constants/bible_translations.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "features/bible/presentation/widgets/word_study/original_text_basis_note.h"
#include "features/lexicon/application/lexicon_preferences_store.h"
#include "features/lexicon/application/source_text/original_text_labels.h"
#include "features/lexicon/presentation/widgets/grammar_clauses_view.h"
#include "features/lexicon/presentation/widgets/grammar_original_grid.h"
#include "features/lexicon/presentation/widgets/grammar_painted_verse.h"
#include "features/lexicon/presentation/widgets/grammar_palette.h"
#include "features/lexicon/presentation/widgets/grammar_rule_body.h"
#include "features/lexicon/presentation/widgets/original_text_breakdown.h"
#include "services/word_study/lexicon_service.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_fonts.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kInterlinearLitAlpha = 0.22;
constexpr double kInterlinearUnderline = 2;

// Replaces `old` by `fresh` at the same place; the old one may be the view whose click
// brought the change, so it goes once its events are done.
void interlinearReplace(QVBoxLayout *column, QWidget *old, QWidget *fresh)
{
    if (old) {
        // The index has to be read before the removal, after which the layout no longer knows the
        // widget.
        const int at = column->indexOf(old);
        column->removeWidget(old);
        old->hide();
        old->deleteLater();
        // Without a fresh widget the call only removes the old one. An old widget that was not in
        // this column gives −1, and the fresh one then goes to the end.
        if (fresh) {
            column->insertWidget(at < 0 ? column->count() : at, fresh);
        }
        return;
    }
    if (fresh) {
        column->addWidget(fresh);
    }
}

// "Original text" and how the two sides answer a tap.
QWidget *interlinearSectionLabel()
{
    auto *label = new QWidget;
    auto *row = new QHBoxLayout(label);
    row->setContentsMargins(0, 6, 0, 2);
    row->setSpacing(8);
    row->addWidget(new MaterialGlyph(QStringLiteral("translate"), AppColors::textMuted(), 18, label), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(plainLabel(QStringLiteral("Original text"), 14, toQColor(AppColors::text()), nullptr, 700));
    column->addWidget(plainLabel(
        QStringLiteral(
            "Tap either the English or the original word — each highlights its match on the other side and shows the breakdown below."),
        12, toQColor(AppColors::textMuted())));
    row->addLayout(column, 1);
    return label;
}

} // namespace

VerseTabHeader *OriginalTextTabHeader::forVerse(bool expanded, std::function<void()> onToggleExpanded, QWidget *tipsLink)
{
    VerseTabHeader::Inputs inputs;
    inputs.assetIcon = QStringLiteral("assets/icons/alephalphasans.svg");
    inputs.title = QStringLiteral("Interlinear");
    inputs.expanded = expanded;
    inputs.onToggleExpanded = std::move(onToggleExpanded);
    inputs.trailing = tipsLink;
    return new VerseTabHeader(std::move(inputs));
}

// --- English line -----------------------------------------------------------------

OriginalTextEnglishVerse::OriginalTextEnglishVerse(const OriginalTextAlignment &alignment, OriginalTextStyle style, QSet<QString> departing,
    std::function<void(int word)> onTap, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::current(320), parent)
    , m_tokens(alignment.english)
    , m_runs(originalTextEnglishRuns(alignment.english))
    , m_style(std::move(style))
    , m_departing(std::move(departing))
    , m_onTap(std::move(onTap))
{
    // Records where each token begins in the joined text: tokens of 2, 1 and 3 characters start at
    // 0, 2 and 3. Highlights, underlines and hit tests all turn a token index into text positions
    // through this list, so it must stay parallel to the tokens.
    for (const AlignedEnglishToken &token : m_tokens) {
        m_starts.append(int(m_text.size()));
        m_text += token.text;
    }
    setAccessibleName(m_text);
    // Without tracking, move events come only while a button is held, and the hand cursor would
    // not appear on hovering.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void OriginalTextEnglishVerse::setSelection(const OriginalTextSelection &selection)
{
    if (selection == m_selection) {
        return;
    }
    // The selection affects painting alone, so a repaint is enough and the line layout is kept.
    m_selection = selection;
    update();
}

void OriginalTextEnglishVerse::setStyle(const OriginalTextStyle &style)
{
    if (style == m_style) {
        return;
    }
    m_style = style;
    // Widths are clamped to at least 40 before they are compared, so −1 matches none of them and
    // the next layOut() runs again with the new font and line height.
    m_laidOutWidth = -1;
    updateGeometry();
    update();
}

QList<int> OriginalTextEnglishVerse::litWords() const
{
    QList<int> lit;
    // Walks the runs and not the tokens, so a run without a word, such as text that answers no
    // tap, is left out, and a run of several tokens is reported once by its word.
    for (const OriginalTextEnglishRun &run : m_runs) {
        if (run.word && m_selection.lightsEnglish(*run.word, m_tokens.at(*run.word))) {
            lit.append(*run.word);
        }
    }
    return lit;
}

QList<int> OriginalTextEnglishVerse::underlinedWords() const
{
    QList<int> underlined;
    for (const OriginalTextEnglishRun &run : m_runs) {
        // The conditional makes a temporary optional; binding it to a const reference keeps it
        // alive until the end of the iteration.
        const std::optional<QString> &strong = run.word ? m_tokens.at(*run.word).strong : std::nullopt;
        if (strong && m_departing.contains(*strong)) {
            underlined.append(*run.word);
        }
    }
    return underlined;
}

double OriginalTextEnglishVerse::lineHeightPx() const
{
    // Rounded up to whole pixels so the lines step evenly: a 17 px font at 1.5 gives 25.5, hence
    // 26.
    return std::ceil(fontPxOf(m_style.font) * m_style.lineHeight);
}

double OriginalTextEnglishVerse::layOut(double width) const
{
    // The layout is cached by width, and the methods that measure, hit-test or paint call this
    // first. A width below 40 is treated as 40, so a widget that has no size yet still gets a
    // usable layout.
    width = std::max(width, 40.0);
    if (width == m_laidOutWidth) {
        return m_height;
    }
    m_layout.setText(m_text);
    m_layout.setFont(m_style.font);
    QTextOption option;
    // Breaks between words where it can, and inside a word that is wider than the line, which
    // would otherwise run out of the widget.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    m_layout.setTextOption(option);
    const double lineHeight = lineHeightPx();
    double y = 0;
    m_layout.beginLayout();
    while (true) {
        // An invalid line means the whole text has been placed; that is the loop's only exit.
        QTextLine line = m_layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        // Every line as tall as the style's line height, its text in the middle, so lines
        // of the one font share a baseline grid.
        line.setPosition(QPointF(0, y + (lineHeight - line.height()) / 2));
        // Advances by the style's line height, not the line's own: with 26 against a natural 20,
        // lines sit at 3, 29 and 55, and three of them make a height of 78.
        y += lineHeight;
    }
    m_layout.endLayout();
    m_laidOutWidth = width;
    m_height = y;
    return m_height;
}

QList<QRectF> OriginalTextEnglishVerse::rangeRects(int from, int to) const
{
    QList<QRectF> rects;
    const double lineHeight = lineHeightPx();
    // Clips the range from..to (end excluded) to each line, so a wrapped word gives one rectangle
    // per line. With lines holding characters 0–9 and 10–19, the range 8 to 13 gives 8–10 and
    // 10–13. It reads the layout as it stands, so layOut() must have run before.
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        const int start = std::max(from, line.textStart());
        const int end = std::min(to, line.textStart() + line.textLength());
        if (start >= end) {
            continue;
        }
        const double left = line.cursorToX(start);
        const double right = line.cursorToX(end);
        // The same centring as in layOut(); the two formulas must change together or the
        // highlights drift off the text.
        const double top = i * lineHeight + (lineHeight - line.height()) / 2;
        // The smaller edge and the absolute difference keep the width positive where the end of a
        // range lies to the left of its start, as in right-to-left characters.
        rects.append(QRectF(std::min(left, right), top, std::abs(right - left), line.height()));
    }
    return rects;
}

QRectF OriginalTextEnglishVerse::wordRect(int word) const
{
    // An index outside the tokens gives an empty rectangle. For a word that wraps, only the part
    // on its first line is returned.
    if (word < 0 || word >= m_tokens.size()) {
        return {};
    }
    layOut(width());
    const QList<QRectF> rects = rangeRects(m_starts.at(word), m_starts.at(word) + int(m_tokens.at(word).text.size()));
    return rects.isEmpty() ? QRectF() : rects.constFirst();
}

std::optional<int> OriginalTextEnglishVerse::wordAt(const QPointF &point) const
{
    layOut(width());
    const double lineHeight = lineHeightPx();
    const int index = int(std::floor(point.y() / lineHeight));
    if (point.y() < 0 || index >= m_layout.lineCount()) {
        return std::nullopt;
    }
    const QTextLine line = m_layout.lineAt(index);
    // The space beside the text belongs to no word; without this check xToCursor() would settle on
    // the nearest character, and a tap in the empty end of a line would pick its last word.
    if (point.x() < line.x() || point.x() > line.x() + line.naturalTextWidth()) {
        return std::nullopt;
    }
    // Asks for the character under the point and not the nearest gap between two, so the right
    // half of a word's last letter still counts as that word.
    const int cursor = line.xToCursor(point.x(), QTextLine::CursorOnCharacter);
    // Finds the last token starting at or before the character. With starts 0, 2, 3 and 6,
    // character 4 stops at the 6, index 3, so the token is 2.
    const auto after = std::upper_bound(m_starts.cbegin(), m_starts.cend(), cursor);
    const int token = int(after - m_starts.cbegin()) - 1;
    // The whole run answers for its word, whichever of its tokens from first to last was hit. A
    // run without a word returns nothing, as does a token in no run.
    for (const OriginalTextEnglishRun &run : m_runs) {
        if (token >= run.first && token <= run.last) {
            return run.word;
        }
    }
    return std::nullopt;
}

int OriginalTextEnglishVerse::heightForWidth(int width) const
{
    return int(std::ceil(layOut(width)));
}

QSize OriginalTextEnglishVerse::minimumSizeHint() const
{
    // Before the widget has a width, the height is taken for 320, the same assumption the
    // constructor gives its base class.
    return QSize(40, heightForWidth(width() > 0 ? width() : 320));
}

void OriginalTextEnglishVerse::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (double(width()) != m_laidOutWidth) {
        // The old height is read first because heightForWidth() lays the text out again and
        // overwrites it. The parent layout is told only when the height really changes, which
        // spares it a pass for each width that wraps the same way.
        const int before = int(std::ceil(m_height));
        if (heightForWidth(width()) != before) {
            updateGeometry();
        }
    }
}

void OriginalTextEnglishVerse::paintEvent(QPaintEvent *)
{
    layOut(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor lit = toQColor(AppColors::primary());
    lit.setAlphaF(kInterlinearLitAlpha);
    // Highlights are filled before the text is drawn, so the letters stay on top at full strength.
    for (const OriginalTextEnglishRun &run : m_runs) {
        if (!run.word || !m_selection.lightsEnglish(*run.word, m_tokens.at(*run.word))) {
            continue;
        }
        const int start = m_starts.at(*run.word);
        for (const QRectF &rect : rangeRects(start, start + int(m_tokens.at(*run.word).text.size()))) {
            QPainterPath path;
            path.addRoundedRect(rect.adjusted(-2, 0, 2, 0), 4, 4);
            painter.fillPath(path, lit);
        }
    }

    // The layout is drawn with the painter's pen, so the text colour is set here and replaced for
    // the underlines afterwards.
    painter.setPen(toQColor(m_style.color));
    m_layout.draw(&painter, QPointF());

    // Over the highlight, where the BSB follows another witness for the word's id.
    QPen dotted(toQColor(AppColors::warning()), kInterlinearUnderline, Qt::DotLine, Qt::FlatCap);
    painter.setPen(dotted);
    for (const int word : underlinedWords()) {
        const int start = m_starts.at(word);
        for (const QRectF &rect : rangeRects(start, start + int(m_tokens.at(word).text.size()))) {
            const QFontMetricsF metrics(m_style.font);
            // Below the baseline, 0.6 of the descent and 1 px more: top 3, ascent 15 and descent 5
            // give 3 + 15 + 3 + 1 = 22.
            const double y = rect.top() + metrics.ascent() + metrics.descent() * 0.6 + 1;
            painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
        }
    }
}

void OriginalTextEnglishVerse::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? wordAt(event->position()) : std::nullopt;
    // A press beside the words is left unaccepted and so passes on to the parent widget.
    event->setAccepted(m_pressed.has_value());
}

void OriginalTextEnglishVerse::mouseMoveEvent(QMouseEvent *event)
{
    if (wordAt(event->position())) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

void OriginalTextEnglishVerse::mouseReleaseEvent(QMouseEvent *event)
{
    // Takes the pressed word and clears it in one step, so it is gone before the callback runs and
    // on each early return. A tap counts only if the left button is released on the word it was
    // pressed on; sliding to another word cancels it.
    const std::optional<int> pressed = std::exchange(m_pressed, std::nullopt);
    if (event->button() != Qt::LeftButton || !pressed || wordAt(event->position()) != pressed) {
        return;
    }
    if (m_onTap) {
        m_onTap(*pressed);
    }
}

void OriginalTextEnglishVerse::leaveEvent(QEvent *event)
{
    unsetCursor();
    QWidget::leaveEvent(event);
}

// --- Words view -------------------------------------------------------------------

OriginalTextWordsView::OriginalTextWordsView(
    OriginalTextPanelState &state, const OriginalTextPanelDeps &deps, OriginalTextStyle english, OriginalTextStyle script, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_script(std::move(script))
    , m_column(bareLayout(this))
{
    m_column->setSpacing(12);
    // The state must already hold an alignment and a reading, as the constructor and gridCard()
    // dereference them unchecked. The panel ensures this by making the view only when the status
    // is ready.
    const OriginalTextAlignment &alignment = *state.alignment();
    // Callbacks hold the state through a QPointer, which turns null when the state is destroyed,
    // so a late tap does nothing.
    QPointer<OriginalTextPanelState> owner(&state);
    m_english
        = new OriginalTextEnglishVerse(alignment, std::move(english), OriginalTextLabels::departingStrongs(alignment), [owner](int word) {
              if (owner) {
                  owner->tapEnglish(word);
              }
          });
    m_english->setSelection(state.selection());
    m_column->addWidget(new OriginalTextVerseCard(m_english));
    if (!alignment.textBasis.isEmpty()) {
        m_column->addWidget(new OriginalTextBasisNote(alignment.textBasis));
    }
    m_column->addWidget(interlinearSectionLabel());
    m_gridCard = gridCard();
    m_column->addWidget(m_gridCard);

    OriginalTextBreakdownDeps breakdown;
    // The two functions are copied into the lookup, which then does not depend on the deps
    // reference outliving this constructor.
    std::function<ValueStream<LexiconSources>(QString, QStringList)> lexicon = deps.lexicon;
    std::function<QStringList()> preferred = deps.preferredSourceIds;
    // The reader's order of sources is read at each lookup, so a change in the settings
    // applies to the next word.
    breakdown.lookup
        = [lexicon, preferred](QString strongId) { return lexicon(std::move(strongId), preferred ? preferred() : QStringList()); };
    breakdown.speech = deps.speech;
    breakdown.clock = deps.clock;
    breakdown.router = deps.router;
    m_breakdown = new OriginalTextBreakdown(breakdownInputs(), std::move(breakdown));
    m_column->addWidget(m_breakdown);
}

QWidget *OriginalTextWordsView::gridCard()
{
    const OriginalTextAlignment &alignment = *m_state.alignment();
    const GrammarReading &reading = *m_state.reading();
    // Notes what this grid is built from, so refresh() can tell whether another is needed.
    // Whatever new value the grid comes to depend on has to join the key, or a change to it would
    // leave the old grid standing.
    m_gridKey = GridKey{m_state.selection().originalIndex, m_state.selection().focusStrong, reading.matches, m_script.font};
    QPointer<OriginalTextPanelState> owner(&m_state);
    auto *holder = new QWidget;
    QVBoxLayout *column = bareLayout(holder);
    column->setSpacing(10);
    m_grid = new GrammarOriginalGrid(alignment, reading, m_script.font, m_state.selection().originalIndex, m_state.selection().focusStrong,
        [owner](int position, const AlignedOriginalToken &) {
            if (owner) {
                owner->tapOriginal(position);
            }
        });
    column->addWidget(m_grid);
    // The key explains the match strengths, so a verse without matches goes without it.
    if (!reading.matches.isEmpty()) {
        column->addWidget(new GrammarStrengthKey);
    }
    return new OriginalTextVerseCard(holder);
}

void OriginalTextWordsView::refresh(const OriginalTextStyle &english, const OriginalTextStyle &script)
{
    // Must come first: the key, the grid and the breakdown inputs below all read the script style
    // from this member.
    m_script = script;
    m_english->setStyle(english);
    m_english->setSelection(m_state.selection());
    // The grid is built again only when what it shows changed: the answers of the lexicons
    // and the sheet's expanding leave it be.
    const GridKey key{m_state.selection().originalIndex, m_state.selection().focusStrong, m_state.reading()->matches, m_script.font};
    if (key != m_gridKey) {
        QWidget *fresh = gridCard();
        interlinearReplace(m_column, m_gridCard, fresh);
        m_gridCard = fresh;
    }
    m_breakdown->setInputs(breakdownInputs());
}

OriginalTextBreakdown::Inputs OriginalTextWordsView::breakdownInputs()
{
    const OriginalTextAlignment &alignment = *m_state.alignment();
    OriginalTextBreakdown::Inputs inputs;
    // With no index the token and its notes stay unset, and the breakdown is left with the English
    // phrase and the no-source-word flag.
    const std::optional<int> index = m_state.breakdownIndex();
    if (index) {
        inputs.token = alignment.original.at(*index);
        QPointer<OriginalTextPanelState> owner(&m_state);
        // The callback keeps this number and not the selection, so its notes stay with the word
        // they were made for even if another is chosen meanwhile.
        const int position = *index;
        inputs.wordNotes = [owner, position]() -> QWidget * {
            // Checked when the notes are asked for, not when the callback is made, since the state
            // may by then be gone or have no reading.
            if (!owner || !owner->reading()) {
                return nullptr;
            }
            return new GrammarWordNotes(*owner->reading(), position, [owner](int rule) {
                if (owner) {
                    owner->show(InterlinearView::rules, rule);
                }
            });
        };
    }
    inputs.englishPhrase = m_state.englishPhrase();
    inputs.noSourceWord = m_state.noSourceWord();
    inputs.scriptStyle = m_script.font;
    return inputs;
}

// --- Panel ------------------------------------------------------------------------

OriginalTextPanel::OriginalTextPanel(OriginalTextPanelInputs inputs, OriginalTextPanelDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    // The key and the expanded flag below are read before the inputs are moved into the state.
    setObjectName(inputs.identityKey());
    // Dependencies the caller left out fall back to the app's own stores and lexicon service, so
    // the code further down uses them without a null check.
    if (!m_deps.reading) {
        m_deps.reading = &AppStores::instance().reading();
    }
    if (!m_deps.lexicon) {
        m_deps.lexicon = [](QString strongId, QStringList preferred) {
            return LexiconService::instance().lookupSourcesStaged(std::move(strongId), std::move(preferred));
        };
    }
    if (!m_deps.preferredSourceIds) {
        m_deps.preferredSourceIds = [] { return AppStores::instance().lexiconPreferences().preferredSourceIds(); };
    }
    m_englishStyle = originalTextEnglishStyle(*m_deps.reading);

    const bool expanded = inputs.expanded;
    m_state = new OriginalTextPanelState(std::move(inputs), m_deps.state, this);

    QVBoxLayout *outer = bareLayout(this);
    m_scroll = plainScrollArea(this);
    outer->addWidget(m_scroll);
    m_content = new QWidget;
    m_column = bareLayout(m_content);
    m_column->setSpacing(0);
    QPointer<OriginalTextPanelState> owner(m_state);
    m_header = OriginalTextTabHeader::forVerse(
        expanded,
        [owner] {
            // Looks the callback up in the state's current inputs at each click, so one replaced
            // through setInputs() takes effect without rebuilding the header.
            if (owner && owner->inputs().onToggleExpanded) {
                owner->inputs().onToggleExpanded();
            }
        },
        m_deps.tipsLink ? m_deps.tipsLink() : nullptr);
    m_column->addWidget(m_header);
    m_column->addStretch(1);
    setPlainScrollContent(m_scroll, m_content);

    // Connected before start(), because a load that answers at once emits its change during that
    // call and would otherwise be missed.
    connect(m_state, &OriginalTextPanelState::changed, this, [this] { refresh(); });
    connect(m_deps.reading, &ReadingPreferencesStore::changed, this, [this] { restyle(); });
    m_state->start();
    if (!m_shownStatus) {
        // The load has not answered at once: the spinner until it does.
        refresh();
    }
}

OriginalTextPanel::~OriginalTextPanel() = default;

void OriginalTextPanel::setInputs(OriginalTextPanelInputs inputs)
{
    // Read before the move below, which may leave the inputs emptied.
    const bool expanded = inputs.expanded;
    m_state->setInputs(std::move(inputs));
    m_header->setExpanded(expanded);
}

void OriginalTextPanel::setExpanded(bool expanded)
{
    // Changes one field of the current inputs and goes through setInputs(), which keeps the state
    // and the header in agreement.
    OriginalTextPanelInputs inputs = m_state->inputs();
    inputs.expanded = expanded;
    setInputs(std::move(inputs));
}

bool OriginalTextPanel::loading() const
{
    return m_state->status() == OriginalTextPanelState::Status::loading;
}

QString OriginalTextPanel::sourceNote() const
{
    return m_sourceNote ? m_sourceNote->text() : QString();
}

QString OriginalTextPanel::attribution() const
{
    return m_attribution ? m_attribution->text() : QString();
}

void OriginalTextPanel::restyle()
{
    m_englishStyle = originalTextEnglishStyle(*m_deps.reading);
    // The script style depends on whether the text is Hebrew, which is unknown until an alignment
    // is there; showAlignment() sets the style when one arrives.
    if (m_state->alignment()) {
        m_scriptStyle = originalTextScriptStyle(*m_deps.reading, m_state->alignment()->isHebrew);
    }
    if (m_shownStatus == OriginalTextPanelState::Status::ready) {
        refreshViews();
    }
}

void OriginalTextPanel::refresh()
{
    const OriginalTextPanelState::Status status = m_state->status();
    // The shown status starts unset, so the first call builds a body whatever the status is. Later
    // calls with the same status keep that body and, when ready, go on to update the views inside
    // it.
    if (m_shownStatus != status) {
        m_shownStatus = status;
        if (status == OriginalTextPanelState::Status::ready) {
            showAlignment();
        } else {
            showStatus();
        }
    }
    if (status == OriginalTextPanelState::Status::ready) {
        const OriginalTextAlignment &alignment = *m_state->alignment();
        // Set on each refresh and not once with the body, because the wording depends on whether
        // the grammar structure is present, and that can change while the status stays ready.
        m_attribution->setText(OriginalTextLabels::attribution(alignment, m_state->grammar().structure.has_value()));
        refreshViews();
    }
}

void OriginalTextPanel::showStatus()
{
    auto *body = new QWidget;
    QVBoxLayout *column = bareLayout(body);
    column->setContentsMargins(0, 24, 0, 24);
    // Loading shows the spinner; the other statuses that reach this method show the missing-text
    // message. Ready goes to showAlignment().
    if (m_state->status() == OriginalTextPanelState::Status::loading) {
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(new CircularProgress(28, 3, body));
        row->addStretch(1);
        column->addLayout(row);
        m_message.clear();
    } else {
        m_message = kMissingText;
        QLabel *label = plainLabel(m_message, 14, toQColor(AppColors::textSecondary()));
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(label);
    }
    placeBody(body);
}

void OriginalTextPanel::placeBody(QWidget *body)
{
    if (m_body) {
        interlinearReplace(m_column, m_body, body);
    } else {
        // Under the header, above the stretch that keeps a short body at the top.
        m_column->insertWidget(1, body);
    }
    m_body = body;
}

void OriginalTextPanel::showAlignment()
{
    const OriginalTextAlignment &alignment = *m_state->alignment();
    m_message.clear();
    // Has to be set before refreshViews(), which dereferences the script style.
    m_scriptStyle = originalTextScriptStyle(*m_deps.reading, alignment.isHebrew);
    auto *body = new QWidget;
    m_bodyColumn = bareLayout(body);
    m_bodyColumn->setSpacing(12);
    m_sourceNote
        = plainLabel(OriginalTextLabels::sourceLine(alignment, m_state->inputs().translationId), 12, toQColor(AppColors::textMuted()));
    m_bodyColumn->addWidget(m_sourceNote);
    // The two holders start empty and keep the places of the switch and the view in the column, so
    // refreshViews() can exchange their contents without disturbing the notes around them.
    m_switchHolder = new QWidget;
    bareLayout(m_switchHolder);
    m_bodyColumn->addWidget(m_switchHolder);
    m_viewHolder = new QWidget;
    bareLayout(m_viewHolder);
    m_bodyColumn->addWidget(m_viewHolder);
    m_attribution = plainLabel(QString(), 11, toQColor(AppColors::textMuted()));
    m_bodyColumn->addSpacing(8);
    m_bodyColumn->addWidget(m_attribution);
    m_bodyColumn->addSpacing(16);
    placeBody(body);
}

void OriginalTextPanel::refreshViews()
{
    OriginalTextGrammar &grammar = m_state->grammar();
    const OriginalTextAlignment &alignment = *m_state->alignment();
    const int rules = int(grammar.readingFor(alignment).matches.size());
    const int clauses = int(grammar.clausesFor(alignment).cards.size());
    QPointer<OriginalTextPanelState> owner(m_state);
    // The switch takes its view and counts at construction, so a new one replaces it at each
    // refresh.
    auto *viewSwitch = new GrammarViewSwitch(grammar.view, rules, clauses, [owner](InterlinearView view, int open) {
        if (owner) {
            owner->show(view, open);
        }
    });
    interlinearReplace(static_cast<QVBoxLayout *>(m_switchHolder->layout()), m_switch, viewSwitch);
    m_switch = viewSwitch;

    auto *views = static_cast<QVBoxLayout *>(m_viewHolder->layout());
    if (grammar.view == InterlinearView::words) {
        if (m_grammarView) {
            interlinearReplace(views, m_grammarView, nullptr);
            m_grammarView = nullptr;
        }
        // An existing words view is only refreshed, so its breakdown, with the lexicon answers
        // already read, survives a tap or a change of style.
        if (m_words) {
            m_words->refresh(m_englishStyle, *m_scriptStyle);
        } else {
            m_words = new OriginalTextWordsView(*m_state, m_deps, m_englishStyle, *m_scriptStyle);
            views->addWidget(m_words);
        }
        return;
    }
    if (m_words) {
        // A new breakdown when the words come back: its lexicon read and source choice
        // start afresh, the selection stays with the state.
        interlinearReplace(views, m_words, nullptr);
        m_words = nullptr;
    }
    // Built before the old one is taken out, so the replacement lands at the same place; the old
    // view may be the one whose tap led here and is deleted later.
    QWidget *fresh = grammarViewFor(grammar.view);
    interlinearReplace(views, m_grammarView, fresh);
    m_grammarView = fresh;
}

QWidget *OriginalTextPanel::grammarViewFor(InterlinearView view)
{
    OriginalTextGrammar &grammar = m_state->grammar();
    const OriginalTextAlignment &alignment = *m_state->alignment();
    QPointer<OriginalTextPanelState> owner(m_state);
    if (view == InterlinearView::rules) {
        GrammarRulesView::Inputs inputs;
        // The inputs carry addresses and not copies, so what they point to must be kept by the
        // state or its grammar; a local or temporary object here would leave the view with a
        // dangling pointer.
        inputs.alignment = &alignment;
        inputs.reading = &grammar.readingFor(alignment);
        inputs.openRule = grammar.openRule;
        inputs.onOpenRule = [owner](int rule) {
            if (owner) {
                owner->openRule(rule);
            }
        };
        inputs.structureMissing = grammar.structureMissing;
        inputs.scriptStyle = m_scriptStyle->font;
        inputs.englishStyle = m_englishStyle.font;
        inputs.router = m_deps.router;
        return new GrammarRulesView(inputs);
    }
    // Reached for each view other than rules. As refreshViews() deals with words itself, that
    // leaves clauses.
    GrammarClausesView::Inputs inputs;
    inputs.alignment = &alignment;
    inputs.reading = &grammar.readingFor(alignment);
    inputs.cards = &grammar.clausesFor(alignment);
    inputs.clauseNotes = &grammar.clauseNotesFor(alignment);
    inputs.openClause = grammar.openClause;
    inputs.onOpenClause = [owner](int clause) {
        if (owner) {
            owner->openClause(clause);
        }
    };
    inputs.onOpenRule = [owner](int rule) {
        if (owner) {
            // A rule tapped on a clause card lies in another view, so show() switches to rules
            // with that rule open, whereas the rules view above calls openRule() and stays where
            // it is.
            owner->show(InterlinearView::rules, rule);
        }
    };
    inputs.scriptStyle = m_scriptStyle->font;
    inputs.englishStyle = m_englishStyle.font;
    inputs.clausesMissing = grammar.clausesMissing;
    // Passed apart from the missing flag, so the view can tell clauses still on their way from
    // clauses that are not there.
    inputs.loading = !grammar.clausesLoaded;
    inputs.router = m_deps.router;
    return new GrammarClausesView(inputs);
}
