#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class BibleStudyStore;
class BibleTextSource;
class DrawerUtilityScaffold;
class DrawerUtilitySection;
class LocationNavigator;
class QLabel;
class ReadingProgressService;
class ScreenFactory;

// One row of the history: the title in bold, the subtitle muted under it; a tap runs the
// row's action.
class _HistoryRow : public QWidget
{
    Q_OBJECT

public:
    _HistoryRow(const QString &title, const QString &subtitle, std::function<void()> onTap, QWidget *parent = nullptr);

    QString title() const;
    QString subtitle() const;
    void tap();

private:
    QLabel *m_title;
    QLabel *m_subtitle;
    std::function<void()> m_onTap;
};

struct DrawerHistoryDeps
{
    BibleStudyStore *study = nullptr; // the app's when left out
    BibleTextSource *text = nullptr; // the app's when left out
    ReadingProgressService *progress = nullptr; // the app's when left out
    // Where the rows lead; the page's router when left out.
    LocationNavigator *navigator = nullptr;
};

// "History" from the side drawer: the last reading place ("Reading"), the five notes
// changed last ("Recent Notes") and the five newest marks ("Recent Marks"), each opening
// the reader. The reading place is read again whenever the page is built; the lists follow
// the study store.
class DrawerHistoryScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRecentCount = 5;

    explicit DrawerHistoryScreen(DrawerHistoryDeps deps = {}, QWidget *parent = nullptr);

    static void registerScreen(ScreenFactory &screens);

    DrawerUtilityScaffold *scaffold() const { return m_scaffold; }
    // The section's rows, in order; none when it shows its empty line.
    QList<_HistoryRow *> rowsOf(const QString &sectionTitle) const;
    // The section's empty line, or an empty text when it lists rows.
    QString emptyTextOf(const QString &sectionTitle) const;

protected:
    // The reading place may have moved while the page was covered.
    void showEvent(QShowEvent *event) override;

private:
    BibleStudyStore &study() const;
    BibleTextSource &text() const;
    LocationNavigator *navigator() const;
    DrawerUtilitySection *sectionNamed(const QString &title) const;
    void rebuild();
    QWidget *readingBody();
    QWidget *recentNotesBody();
    QWidget *recentMarksBody();

    DrawerHistoryDeps m_deps;
    DrawerUtilityScaffold *m_scaffold;
    QWidget *m_column;
    QWidget *m_content = nullptr;
};
