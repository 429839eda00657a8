#pragma once

#include "features/bible/application/source_text/original_text_panel_state.h"
#include "features/lexicon/application/lexicon_speech.h"
#include "features/lexicon/presentation/widgets/original_text_breakdown.h"
#include "features/lexicon/presentation/widgets/original_text_style.h"
#include "services/word_study/lexicon_sources.h"
#include "shared/widgets/height_for_width_widget.h"
#include "utils/color.h"
#include "utils/value_stream.h"

#include <QFont>
#include <QPointer>
#include <QSet>
#include <QTextLayout>
#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;
class Clock;
class GrammarOriginalGrid;
class GrammarViewSwitch;
class OriginalTextVerseCard;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ReadingPreferencesStore;
class VerseTabHeader;

// The panel's header: the lexicon glyph, "Interlinear", the translators' notes link and the
// expand control.
namespace OriginalTextTabHeader {
// `tipsLink` is taken over; none leaves the header without it.
VerseTabHeader *forVerse(bool expanded, std::function<void()> onToggleExpanded, QWidget *tipsLink);
} // namespace OriginalTextTabHeader

// The verse in the English edition as one wrapping paragraph. A word and the punctuation up
// to the next blank are one tap target; a word is lit in the primary colour at 22 % when it
// is the selected one or carries the selected Strong's id, and dotted in the warning colour
// where the BSB departs from the Masoretic Text for its id.
class OriginalTextEnglishVerse : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    OriginalTextEnglishVerse(const OriginalTextAlignment &alignment, OriginalTextStyle style, QSet<QString> departing,
        std::function<void(int word)> onTap, QWidget *parent = nullptr);

    void setSelection(const OriginalTextSelection &selection);
    void setStyle(const OriginalTextStyle &style);
    const OriginalTextStyle &style() const { return m_style; }

    QString text() const { return m_text; }
    // Indexes of the English words lit now, and of those underlined.
    QList<int> litWords() const;
    QList<int> underlinedWords() const;
    // The word whose run lies under the point; none between runs and over plain tokens.
    std::optional<int> wordAt(const QPointF &point) const;
    // Where the word itself stands, on its first line.
    QRectF wordRect(int word) const;

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    double layOut(double width) const;
    double lineHeightPx() const;
    QList<QRectF> rangeRects(int from, int to) const;

    QList<AlignedEnglishToken> m_tokens;
    QList<int> m_starts;
    QList<OriginalTextEnglishRun> m_runs;
    QString m_text;
    OriginalTextStyle m_style;
    QSet<QString> m_departing;
    OriginalTextSelection m_selection;
    std::function<void(int)> m_onTap;
    std::optional<int> m_pressed;
    mutable QTextLayout m_layout;
    mutable double m_laidOutWidth = -1;
    mutable double m_height = 0;
};

struct OriginalTextPanelDeps
{
    OriginalTextPanelStateDeps state;
    // The staged lexicon read of an id in an order of sources; default the lexicon
    // service's.
    std::function<ValueStream<LexiconSources>(QString strongId, QStringList preferred)> lexicon;
    // Read at each lexicon read; default the reader's LexiconPreferencesStore.
    std::function<QStringList()> preferredSourceIds;
    // Default: the app's.
    ReadingPreferencesStore *reading = nullptr;
    // Default: the system's voices.
    SpeechEngineFactory speech;
    const Clock *clock = nullptr;
    // A new translators' notes link for the verse; none: the header has none.
    std::function<QWidget *()> tipsLink;
    AppRouter *router = nullptr;
};

// The words view: the English line in its card, the text-basis box, the section label, the
// Hebrew or Greek words in their grid and the breakdown of the selection. It lives while the
// words view is shown, so the breakdown keeps its lexicon read across taps.
class OriginalTextWordsView : public QWidget
{
    Q_OBJECT

public:
    OriginalTextWordsView(OriginalTextPanelState &state, const OriginalTextPanelDeps &deps, OriginalTextStyle english,
        OriginalTextStyle script, QWidget *parent = nullptr);

    // Shows the state's selection and grammar data in these styles.
    void refresh(const OriginalTextStyle &english, const OriginalTextStyle &script);

    OriginalTextEnglishVerse *englishVerse() const { return m_english; }
    GrammarOriginalGrid *grid() const { return m_grid; }
    OriginalTextBreakdown *breakdown() const { return m_breakdown; }

private:
    // What the grid was built from.
    struct GridKey
    {
        std::optional<int> selected;
        std::optional<QString> focus;
        QList<GrammarMatch> matches;
        QFont font;
        bool operator==(const GridKey &) const = default;
    };

    QWidget *gridCard();
    OriginalTextBreakdown::Inputs breakdownInputs();

    OriginalTextPanelState &m_state;
    OriginalTextStyle m_script;
    GridKey m_gridKey;
    QVBoxLayout *m_column;
    OriginalTextEnglishVerse *m_english;
    QWidget *m_gridCard = nullptr;
    GrammarOriginalGrid *m_grid = nullptr;
    OriginalTextBreakdown *m_breakdown = nullptr;
};

// The interlinear tab of the verse sheet for one verse: the header, the note naming the
// English edition, the Words / Rules / Clauses switch with the view shown, and the credits.
// While the alignment loads the header stands over a spinner; a verse the tagged text lacks
// shows "This verse is not in the original-language text behind this translation.". The
// alignment loads once per panel; changing the reading font restyles it in place.
class OriginalTextPanel : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kMissingText = QStringLiteral("This verse is not in the original-language text behind this translation.");

    explicit OriginalTextPanel(OriginalTextPanelInputs inputs, OriginalTextPanelDeps deps = {}, QWidget *parent = nullptr);
    ~OriginalTextPanel() override;

    // New inputs from the sheet: only the expanded flag, its toggle and the book name count.
    void setInputs(OriginalTextPanelInputs inputs);
    void setExpanded(bool expanded);

    OriginalTextPanelState &state() const { return *m_state; }
    VerseTabHeader *header() const { return m_header; }
    // The message shown in place of the alignment; empty otherwise.
    QString message() const { return m_message; }
    bool loading() const;
    QString sourceNote() const;
    QString attribution() const;
    GrammarViewSwitch *viewSwitch() const { return m_switch; }
    // Null unless the words view is shown.
    OriginalTextWordsView *wordsView() const { return m_words; }
    // The rules or clauses view shown; null on the words view.
    QWidget *grammarView() const { return m_grammarView; }
    QScrollArea *scrollArea() const { return m_scroll; }

private:
    void refresh();
    void showStatus();
    void placeBody(QWidget *body);
    void showAlignment();
    void refreshViews();
    QWidget *grammarViewFor(InterlinearView view);
    void restyle();

    OriginalTextPanelDeps m_deps;
    OriginalTextPanelState *m_state;
    OriginalTextStyle m_englishStyle;
    std::optional<OriginalTextStyle> m_scriptStyle;
    QScrollArea *m_scroll;
    QWidget *m_content;
    QVBoxLayout *m_column;
    VerseTabHeader *m_header;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyColumn = nullptr;
    std::optional<OriginalTextPanelState::Status> m_shownStatus;
    QString m_message;
    QLabel *m_sourceNote = nullptr;
    QLabel *m_attribution = nullptr;
    QWidget *m_switchHolder = nullptr;
    GrammarViewSwitch *m_switch = nullptr;
    QWidget *m_viewHolder = nullptr;
    OriginalTextWordsView *m_words = nullptr;
    QWidget *m_grammarView = nullptr;
    std::optional<InterlinearView> m_shownView;
    int m_shownOpen = -1;
};
