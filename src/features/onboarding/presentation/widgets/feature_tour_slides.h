#pragma once

#include "features/onboarding/presentation/widgets/tour_icon_pill.h"
#include "features/paths/application/paths_mode.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/feature_views/paths_views.h"
#include "shared/widgets/painted_text_widget.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class BibleTextSource;
class QScrollArea;
class QVBoxLayout;
class TickerProvider;

// The panel the tours' own slides hold their demo in: the surface at half alpha, a 1 px
// border, corners of 18.
CardDecoration featureTourPanelDecoration();

// The head of a tour's own slide, centred: the icon in a tinted 52 px disc, the title and
// the body.
class FeatureTourSlideHeader : public QWidget
{
    Q_OBJECT

public:
    FeatureTourSlideHeader(const QString &icon, const QString &title, const QString &body, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString body() const { return m_body; }

private:
    QString m_title;
    QString m_body;
};

// A vertical scroll view whose content is centred and at most `maxWidth` px wide, with the
// given space at the sides and above and below; answers the content's column.
QVBoxLayout *featureTourSlideColumn(QWidget *slide, int sides, int vertical, int maxWidth = 460);
// The same with its own space on each side.
QVBoxLayout *featureTourSlideColumn(QWidget *slide, QMargins margins, int maxWidth = 460);

// "Inside every study", upper-cased in small heavy muted capitals.
class _Kicker : public PaintedTextWidget
{
    Q_OBJECT

public:
    explicit _Kicker(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One of a study's views as a pill: a primary icon and its label.
class _ViewChip : public TourIconPill
{
    Q_OBJECT

public:
    _ViewChip(QString icon, const QString &label, QWidget *parent = nullptr);
};

// The studies tour: a sample study card of Romans 8:28 and the six views of a study.
class FeatureTourStudiesSlide : public QWidget
{
    Q_OBJECT

public:
    explicit FeatureTourStudiesSlide(QWidget *parent = nullptr);

    // Null while the study's card view is not installed.
    QWidget *studyCard() const { return m_card; }
    QList<_ViewChip *> chips() const { return m_chips; }

private:
    QWidget *m_card = nullptr;
    QList<_ViewChip *> m_chips;
};

// The paths tour: one trivia question of Genesis 1, or three catechism path tiles, behind
// the paths page's own mode switch. The pick stays while the mode changes.
class FeatureTourPathsSlide : public QWidget
{
    Q_OBJECT

public:
    explicit FeatureTourPathsSlide(BibleTextSource *text = nullptr, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    PathsMode mode() const { return m_mode; }
    void setMode(PathsMode mode);
    const std::optional<QString> &picked() const { return m_picked; }
    void pick(const QString &option);

    QWidget *modeSwitch() const { return m_switch; }
    // The content of each mode, built the first time the mode is shown.
    QWidget *triviaContent() const { return m_trivia; }
    QWidget *catechismContent() const { return m_catechism; }

    // Verses 14 up to the question's last of Genesis 1 in the KJV, through `text`.
    static Task<TriviaQuestionCardView::Verses> _loadVerses(BibleTextSource *text);

private:
    QWidget *_trivia();
    QWidget *_catechism();
    void showMode();

    BibleTextSource *m_text;
    TickerProvider *m_ticker;
    PathsMode m_mode = PathsMode::trivia;
    std::optional<QString> m_picked;
    QVBoxLayout *m_panel = nullptr;
    QWidget *m_switch = nullptr;
    QPointer<QWidget> m_trivia;
    QPointer<QWidget> m_catechism;
    TriviaQuestionCardView::Card m_question;
};

// The topics tour's second slide: the topics screen's history section.
class FeatureTourTopicsHistorySlide : public QWidget
{
    Q_OBJECT

public:
    explicit FeatureTourTopicsHistorySlide(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    // Null while the section's view is not installed.
    QWidget *section() const { return m_section; }

private:
    QWidget *m_section = nullptr;
};
