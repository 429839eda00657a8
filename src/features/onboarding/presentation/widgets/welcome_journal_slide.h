#pragma once

#include "features/journal/application/journal_references_rules.h"
#include "features/onboarding/domain/showcase_content.h"
#include "features/onboarding/presentation/widgets/tour_icon_pill.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QWidget>

#include <memory>

class AnimatedHeightBox;
class JournalTabController;
class KeyedCrossFade;
class QVBoxLayout;
class TickerProvider;

// A pill naming a way in: its primary icon and its label. It does nothing when pressed.
class _SourceChip : public TourIconPill
{
    Q_OBJECT

public:
    _SourceChip(QString icon, const QString &label, QWidget *parent = nullptr);
};

// "Take the sermon home" with the two source chips.
class _JournalHeader : public QWidget
{
    Q_OBJECT

public:
    explicit _JournalHeader(QWidget *parent = nullptr);
};

// A summary bullet: a small primary dot and the text.
class _Bullet : public QWidget
{
    Q_OBJECT

public:
    explicit _Bullet(const QString &text, QWidget *parent = nullptr);
};

// A transcript line: its time in a narrow column and the text.
class _TimedRow : public QWidget
{
    Q_OBJECT

public:
    _TimedRow(const JournalShowcaseLine &line, QWidget *parent = nullptr);
};

// A quiz option as already answered: the answer's border, text and check in green, the
// others plain; taps change nothing.
class _QuizOption : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    _QuizOption(const JournalShowcaseOption &option, QWidget *parent = nullptr);

    const JournalShowcaseOption &option() const { return m_option; }
    Color borderColour() const;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double textWidth(int width) const;

    JournalShowcaseOption m_option;
};

// One timeline row: the rail's kind circle and its line down to the next row (none on the
// last), the kind label, the reference in the kind colour, the time and the gloss.
class _RefRow : public QWidget
{
    Q_OBJECT

public:
    _RefRow(const JournalShowcaseRef &ref, bool last, QWidget *parent = nullptr);

    bool isLast() const { return m_last; }
    const JournalShowcaseRef &ref() const { return m_ref; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    JournalShowcaseRef m_ref;
    bool m_last;
};

// The passages mode: the four cited passages as a timeline.
class _ScriptureTimeline : public QWidget
{
    Q_OBJECT

public:
    explicit _ScriptureTimeline(QWidget *parent = nullptr);

    const QList<_RefRow *> &rows() const { return m_rows; }

private:
    QList<_RefRow *> m_rows;
};

class JournalSummaryPreview : public QWidget
{
    Q_OBJECT

public:
    explicit JournalSummaryPreview(QWidget *parent = nullptr);
};

class JournalTranscriptPreview : public QWidget
{
    Q_OBJECT

public:
    explicit JournalTranscriptPreview(QWidget *parent = nullptr);
};

class JournalQuizPreview : public QWidget
{
    Q_OBJECT

public:
    explicit JournalQuizPreview(QWidget *parent = nullptr);

    const QList<_QuizOption *> &options() const { return m_options; }

private:
    QList<_QuizOption *> m_options;
};

// The topics mode: three taught topics as the journal's word rows with a tag.
class JournalTopicsPreview : public QWidget
{
    Q_OBJECT

public:
    explicit JournalTopicsPreview(QWidget *parent = nullptr);
};

// The references tab: the journal's mode pills over the view of the mode, cross-faded
// when the mode changes. It starts on the passages each time it is made.
class JournalReferencesPreview : public QWidget
{
    Q_OBJECT

public:
    explicit JournalReferencesPreview(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    JournalRefsMode mode() const { return m_mode; }
    void setMode(JournalRefsMode mode);
    // Null while the journal's pills are not installed.
    QWidget *pills() const { return m_pills; }
    KeyedCrossFade *fade() const { return m_fade; }

private:
    QWidget *viewFor(JournalRefsMode mode);
    void rebuildPills();

    JournalRefsMode m_mode = JournalRefsMode::passages;
    QVBoxLayout *m_column;
    QWidget *m_pills = nullptr;
    KeyedCrossFade *m_fade;
};

// A processed sermon in miniature: its title, the journal's tab grid and the tab's body,
// cross-faded by tab inside a height that follows the body. Opens on References.
class JournalEntryPreview : public QWidget
{
    Q_OBJECT

public:
    explicit JournalEntryPreview(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~JournalEntryPreview() override;

    JournalTabController &tabs() const { return *m_tabs; }
    // Null while the journal's grid is not installed.
    QWidget *grid() const { return m_grid; }
    KeyedCrossFade *fade() const { return m_fade; }
    AnimatedHeightBox *heightBox() const { return m_height; }
    // The body shown now.
    QWidget *body() const;

private:
    void _onTab();
    QWidget *_body(int index);

    TickerProvider *m_ticker;
    std::unique_ptr<JournalTabController> m_tabs;
    QWidget *m_grid = nullptr;
    KeyedCrossFade *m_fade;
    AnimatedHeightBox *m_height;
};

// The journal tour: "Take the sermon home" above the entry preview.
class WelcomeJournalSlide : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeJournalSlide(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    JournalEntryPreview *preview() const { return m_preview; }

private:
    JournalEntryPreview *m_preview;
};
