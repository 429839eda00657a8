#pragma once

#include "features/lexicon/application/lexeme_insight_panel_model.h"
#include "models/detected_verse.h"
#include "shared/widgets/height_for_width_widget.h"
#include "utils/color.h"

#include <QFont>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AnimatedGradientBorder;
class CircularProgress;
class PaintedPressable;
class QLabel;
class QVBoxLayout;
class SignInNotice;

// The controls every AI panel of the lexeme page shares: its button inside the turning
// rainbow ring, the footer that invites or reports a failure above that button, the
// header over a reading, and the few text views a reading is laid out with. AI texts come
// from the network, so every one of them is shown as plain text.

// An outlined button with a sparkle and the label in the primary colour, inside the
// rainbow ring that turns once every 3.6 s; the compact one is smaller, at least 32 high,
// with a thinner ring.
class LexemeInsightButton : public QWidget
{
    Q_OBJECT

public:
    LexemeInsightButton(const QString &label, std::function<void()> onPress, bool compact, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    PaintedPressable *pressable() const { return m_pressable; }
    AnimatedGradientBorder *ring() const { return m_ring; }

private:
    QString m_label;
    PaintedPressable *m_pressable = nullptr;
    AnimatedGradientBorder *m_ring = nullptr;
};

// The error in red, else the invitation in muted text, and under it a full-width button:
// the label, or "Retry" after an error. A failure for want of a session shows the sign-in
// notice alone: no retry can help before a session exists.
class LexemeInsightFooter : public QWidget
{
    Q_OBJECT

public:
    LexemeInsightFooter(const std::optional<QString> &error, bool needsSignIn, const QString &invitation, const QString &buttonLabel,
        std::function<void()> onPress, QWidget *parent = nullptr);

    // Null while the sign-in notice shows.
    QLabel *textLabel() const { return m_text; }
    LexemeInsightButton *button() const { return m_button; }
    SignInNotice *signInNotice() const { return m_signIn; }

private:
    QLabel *m_text = nullptr;
    LexemeInsightButton *m_button = nullptr;
    SignInNotice *m_signIn = nullptr;
};

// A sparkle, the title in small letter-spaced capitals and, while busy, a small spinner.
class LexemeInsightHeader : public QWidget
{
    Q_OBJECT

public:
    LexemeInsightHeader(const QString &title, bool busy, QWidget *parent = nullptr);

    void setBusy(bool busy);
    bool busy() const;

private:
    CircularProgress *m_spinner = nullptr;
};

// A spinner and the panel's waiting text.
class LexemeInsightLoadingRow : public QWidget
{
    Q_OBJECT

public:
    explicit LexemeInsightLoadingRow(const QString &text, QWidget *parent = nullptr);
};

// A wrapping paragraph of runs in their own fonts and colours ("ἀγάπη — " in bold, then
// the line), laid out from the texts as they are: no markup is ever read from them.
class LexemeInsightParagraph : public HeightForWidthWidget
{
    Q_OBJECT

public:
    struct Run
    {
        QString text;
        QFont font;
        Color color;
    };

    explicit LexemeInsightParagraph(QList<Run> runs = {}, QWidget *parent = nullptr);
    ~LexemeInsightParagraph() override;

    // Lays the paragraph out again only when the texts differ.
    void setRuns(QList<Run> runs);
    QString text() const;

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Laid;
    const Laid &layoutFor(int width) const;

    QList<Run> m_runs;
    mutable std::unique_ptr<Laid> m_laid;
};

// The one face a panel shows in its column (idle, loading, a reading), swapped whole when
// its key changes and kept, to be updated in place, while it does not.
class LexemeInsightFaceSlot
{
public:
    explicit LexemeInsightFaceSlot(QVBoxLayout *column)
        : m_column(column)
    { }

    // Sets a reading panel up over its model: `slot` fills a bare column over the whole
    // panel, each change of the model reaches `onChanged`, a new session reaches the model,
    // and the model starts. The panel then shows its first face itself.
    template<typename T>
    static void startPanel(
        QWidget *panel, std::unique_ptr<LexemeInsightFaceSlot> &slot, LexemeInsightPanelModel<T> &model, std::function<void()> onChanged)
    {
        slot = std::make_unique<LexemeInsightFaceSlot>(bareColumn(panel));
        model.setOnChanged(std::move(onChanged));
        onSessionStart(panel, [&model] { model.sessionStarted(); });
        model.start();
    }

    // Shows what `make` builds unless the face of `key` is already shown; answers whether
    // it built a new one.
    bool show(const QString &key, const std::function<QWidget *()> &make);
    QWidget *current() const { return m_current; }
    const QString &key() const { return m_key; }

private:
    static QVBoxLayout *bareColumn(QWidget *panel);
    // Runs `fn` each time the user signs in while `panel` lives.
    static void onSessionStart(QWidget *panel, std::function<void()> fn);

    QVBoxLayout *m_column;
    QWidget *m_current = nullptr;
    QString m_key;
};

namespace LexemeInsightViews {

inline constexpr Color kErrorRed = Color::argb(0xFFC1554E);
inline constexpr Color kBeyondGold = Color::argb(0xFFB08A3A);

// A wrapping label that never reads its text as rich text.
QLabel *plainLabel(const QString &text, const QFont &font, const Color &color, QWidget *parent);
// A verse chip: its label; a tap opens the verse actions sheet over the chip's window.
QWidget *verseChip(const DetectedVerse &verse, QWidget *parent);
// Opens the verse actions sheet for `verse` over `context`.
void openVerseActions(QWidget *context, const DetectedVerse &verse);

} // namespace LexemeInsightViews
