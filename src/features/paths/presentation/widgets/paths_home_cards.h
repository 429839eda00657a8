#pragma once

#include "features/paths/application/paths_mode.h"
#include "features/paths/domain/path_card_states.h"
#include "features/paths/domain/path_progress.h"
#include "features/paths/domain/study_path.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/press_bounce.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class PathProgressStore;
class PathsKicker;
class QLabel;
class PathsForSetProvider;
class PathsOfSet;
class WidgetPreferencesStore;

// The cards of the paths page and of its entry point in the devotional walk. Titles and
// range labels are drawn as plain text (they come from confession documents).

// One segment of the mode switch: a button that picks its mode, inert while shown.
class PathsModeSegment : public PressableBase
{
    Q_OBJECT

public:
    PathsModeSegment(PathsMode mode, bool selected, QWidget *parent = nullptr);

    PathsMode mode() const { return m_mode; }
    bool isSelected() const { return m_selected; }
    QString label() const;
    // The label's font: 13 px, heavy, shrunk until the label fits `width`.
    QFont fittedFont(double width) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PathsMode m_mode;
    bool m_selected;
};

// The two-segment switch at the top of the paths page: Bible Trivia, then Catechism. The
// shown mode's segment is filled and ignores taps; the other calls `onChanged`.
class PathsModeSwitch : public QWidget
{
    Q_OBJECT

public:
    PathsModeSwitch(PathsMode mode, std::function<void(PathsMode)> onChanged, QWidget *parent = nullptr);

    PathsMode mode() const { return m_mode; }
    PathsModeSegment *segment(PathsMode mode) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PathsMode m_mode;
    PathsModeSegment *m_trivia;
    PathsModeSegment *m_catechism;
};

// The heading of the catechism path list.
class PathsIntro : public QWidget
{
    Q_OBJECT

public:
    explicit PathsIntro(QWidget *parent = nullptr);

protected:
    // The texts follow the study language where the intro is shown.
    void showEvent(QShowEvent *event) override;

private:
    void applyTexts();

    PathsKicker *m_kicker;
    QLabel *m_title;
    QLabel *m_body;
};

struct PathsContinueInputs
{
    StudyPath path;
    PathProgress progress;
    PathsContinueMode mode = PathsContinueMode::start;
    QString setLabel;
    // No tap and no arrow disc without it.
    std::function<void()> onTap;
};

// The hero card under the heading: the active path to start or resume, a rest after
// today's path, or the whole set walked.
class PathsContinueCard : public HeightForWidthOf<PressableBase>
{
    Q_OBJECT

public:
    explicit PathsContinueCard(PathsContinueInputs inputs, QWidget *parent = nullptr);

    const PathsContinueInputs &inputs() const { return m_inputs; }
    QString kickerText() const;
    QString title() const;
    QString secondLine() const;
    bool showsArrow() const { return bool(m_inputs.onTap); }
    bool showsBar() const { return m_inputs.mode == PathsContinueMode::resume; }
    double barFraction() const;
    QString iconName() const;

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StudyLanguage language() const;
    double textWidth(double width) const;

    PathsContinueInputs m_inputs;
};

// Where the devotional card reads the current set and its progress. Left empty: the app's
// stores.
struct PathsDevotionalCardDeps
{
    PathProgressStore *progress = nullptr;
    WidgetPreferencesStore *widget = nullptr;
    PathsForSetProvider *paths = nullptr;
};

// The card that closes the devotional walk under "Go deeper in Paths": one line about the
// current set's next path; a tap opens the paths page.
class PathsDevotionalCard : public HeightForWidthOf<PressableBase>
{
    Q_OBJECT

public:
    explicit PathsDevotionalCard(PathsDevotionalCardDeps deps = {}, QWidget *parent = nullptr);
    ~PathsDevotionalCard() override;

    QString line() const;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void watchSet();
    void reload();
    Task<> load(std::shared_ptr<PathsOfSet> set, int generation);
    StudyLanguage language() const;

    PathsDevotionalCardDeps m_deps;
    std::shared_ptr<PathsOfSet> m_set;
    std::optional<QList<StudyPath>> m_paths;
    int m_generation = 0;
};
